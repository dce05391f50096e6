// The summary of the budget changes of the period: one page that totals the
// budget-change entries by kind (supplementary and special credits by
// source, extraordinary credits, QDD changes, reallocations, transpositions
// and transfers of appropriations) and their grand total. Record layout D,
// style 2 signatures, landscape A4; the mark "CONSOLIDADO" is not shown and
// the period line keeps the word "PERÍODO".
#pragma once

#include "reports/consultas/UConsulta.h"

class TDmAlteracaoOrcamentariaResumo : public TdmConsulta {
 public:
  TDmAlteracaoOrcamentariaResumo(TFDConnection& conexao, TCadCli& cadCli,
                                 IReportPipeline* assinaturas = nullptr);

  TFiltroTelaD FiltroTela;
  // The grand total of the last print: the sum of the fourteen values.
  Currency VarTotal;

  void Imprimir();

  QString SQL() const;
  void Liga(TFDQuery& q) const;

  // The fourteen value columns in print order.
  static const QStringList& Campos();
};
