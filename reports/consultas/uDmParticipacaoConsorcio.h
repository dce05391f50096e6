// The participation in public consortia: for each apportionment contract
// with a consortium signed in the period (a contract whose debit account
// begins with 7123109; the consortium is its supplier), what the contract
// foresaw with its amendments, what was transferred, what was accounted for
// and what remains unpaid. One page section per contract; record layout D,
// style 2 signatures, landscape A4, no logo, period line or mark.
#pragma once

#include "reports/consultas/UConsulta.h"

class TDmParticipacaoConsorcio : public TdmConsulta {
 public:
  TDmParticipacaoConsorcio(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas = nullptr);

  TFiltroTelaD FiltroTela;

  void Imprimir();

  QString SQL() const;
  void Liga(TFDQuery& q) const;

  static const QStringList& Valores();
};
