// The cash flow demonstrative: the money received in the period (the
// monthly transfers from the executive and the extra-budgetary receipts)
// against the money spent (budget and extra-budgetary payments, transfers
// given back), with the opening and closing cash balances. Record layout C,
// style 2 signatures, landscape A4.
#pragma once

#include "reports/consultas/UConsulta.h"

class TdmFluxoFinanceiro : public TdmConsulta {
 public:
  TdmFluxoFinanceiro(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas = nullptr);

  TFiltroTelaC FiltroTela;

  void Imprimir();

  QString SQL() const;
  void Liga(TFDQuery& q) const;

  static const QStringList& Campos();
};
