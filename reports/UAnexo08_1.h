// TdmAnexo08_1: the comparison of the budgeted with the collected revenue
// ("COMPARATIVO DA RECEITA ORCADA COM A ARRECADADA"), item 1 of the annex
// list: one row per level of the revenue classification and of the revenue
// deductions (a level that repeats its parent's code gives no row), with the
// budgeted amount (initial or updated), the collected amount and the
// differences for more and for less, and the grand total of the revenue.
#pragma once

#include "core/data/Currency.h"
#include "reports/comum/UDemonstrativo.h"

struct TFiltroAnexo08_1 {
  QString Entidade;  // empty: all entities
  bool lblCons = false;
  QString DataINI, DataFIM;  // "dd.mm.yyyy"
  TFiltroSQL VarFILTROR;     // scope of the closing record over RECDIS
  bool RegiaoESQ = false, RegiaoCEN = false, RegiaoDIR = false;
  int Atualizada = 0;  // 1: the updated forecast; 0: the initial one
};

struct TTotaisAnexo08_1 {
  Currency Orcada, Arrecadada, DifMais, DifMenos;
};

class TdmAnexo08_1 : public TdmDemonstrativo {
 public:
  TdmAnexo08_1(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas = nullptr);

  TFiltroAnexo08_1 Filtro;

  // "&Confirmar": checks the input, reads the rows and the totals and fills
  // the total labels; false after a message.
  bool btnokClick();
  void ImprimeRelatorio();
  void Imprimir() {
    if (btnokClick()) ImprimeRelatorio();
  }

  // The appropriations with their levels (one pass; the level rows are
  // summed from it) and the grand total.
  QString SQL() const;
  QString SQLTotal() const;
  void Liga(TFDQuery& q) const;

  TMemoryPipeline QueryAnexo10;
  TTotaisAnexo08_1 Totais;

 private:
  void montaCorpo();
  QString condicoes() const;
  void leNiveis();
};
