// TdmAnexo29: the list of the unpaid commitments at a date ("RELAÇÃO DE
// RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS"), item 0 of the annex list:
// each commitment still not liquidated (its unliquidated rest) and each
// liquidation still unpaid, grouped by kind and by source of funds, A4
// landscape, with the three signature blocks of the entity.
#pragma once

#include "reports/comum/UDemonstrativo.h"

struct TFiltroAnexo29 {
  QString DATAE2;  // "dd/mm/yyyy" as typed
  QString Entidade;
  bool RegiaoESQ = false, RegiaoCEN = false, RegiaoDIR = false;
  bool lblCons = false;
};

class TdmAnexo29 : public TdmDemonstrativo {
 public:
  TdmAnexo29(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas = nullptr);

  TFiltroAnexo29 screen;

  // Builds the rows from screen and prints them; result stays empty.
  void Imprimir(QString& result);
  void Imprimir() {
    QString r;
    Imprimir(r);
  }
  // Checks screen (a message and false when it is wrong) and reads the rows
  // into CdsInscr.
  bool Le();

  // The query and its bound values after the checks (the bench fetches it raw).
  QString SQL() const;
  void Liga(TFDQuery& q) const;

  TMemoryPipeline CdsInscr;

  static QString MsgInformeData();

 private:
  void montaCorpo();
};
