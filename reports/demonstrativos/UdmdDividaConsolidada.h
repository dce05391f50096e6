// The demonstrative of the consolidated net debt: the seven lines of the
// third four-month period that the fiscal-responsibility module stores for
// its consolidated debt report (ANEXO_RGF_02), in the court's order, with
// record layout A, style 1 signatures, landscape A4. Without the stored
// figures it asks for the print of that report first and prints nothing.
#pragma once

#include "core/data/Currency.h"
#include "reports/comum/UDemonstrativo.h"

#include <vector>

class TFDQuery;

struct TLinhaDividaConsolidada {
  int Ordem = 0;
  QString Descricao;
  Currency Valor;
};

class TdmdDividaConsolidada : public TdmDemonstrativo {
 public:
  TdmdDividaConsolidada(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas = nullptr);

  TFiltroTelaA FiltroTela;

  void Imprimir();

  // The query and its bound values (the bench fetches the same statement).
  QString SQL() const;
  void Liga(TFDQuery& q) const;
  // The lines in print order; empty when nothing is stored (or the table
  // of the fiscal-responsibility report does not exist).
  std::vector<TLinhaDividaConsolidada> Le();

  static QString MsgSemDados();

 private:
  void montaCorpo();

  TMemoryPipeline pipeRel;
};
