// The court-ordered debts demonstrative: the two typed lines of the entity
// (food-nature and other debts) with the balance-sheet value and the value
// of the court's list, from the document "CAD_PRECAT_JUDIC_MAGO0051.XML".
// Record layout A, style 1 signatures, landscape A4, no totals.
#pragma once

#include "reports/comum/UDemonstrativo.h"

class Tdm;

class TdmdPrecatoriosJudiciais : public TdmDemonstrativo {
 public:
  TdmdPrecatoriosJudiciais(Tdm& dm, IReportPipeline* assinaturas = nullptr);

  TFiltroTelaA FiltroTela;
  QString PastaDados;  // empty: the data folder of kind "D"

  void Imprimir();
  // The rows that print, after Prepara: those of the entity, or of the
  // consolidated choice (EMPRESA 0), by EMPRESA and CODIGO. False when the
  // document does not exist.
  bool Le();
  TMemoryPipeline pipeRel;

  static QString MsgSemDocumento() {
    return QStringLiteral("Faça a digitação para poder imprimir o relatório!");
  }

 private:
  Tdm& FDm;
};
