// The lists of the commitments still unpaid at the end of the period,
// grouped by kind and by source of funds, one line per commitment (and per
// liquidation date): the processed remainders (the unliquidated balance of
// the appropriations marked as processed and every liquidated unpaid
// amount) and the not processed ones (the unliquidated balance of the
// other appropriations). Record layout A, style 2 signatures, landscape A4;
// no period line; the page number at the right of the title.
#pragma once

#include "reports/consultas/UConsulta.h"

class TdmRestosAPagar : public TdmConsulta {
 public:
  TdmRestosAPagar(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas = nullptr);

  TFiltroTelaA FiltroTela;

  void ImprimirRestosProcessados();
  void ImprimirRestosNaoProcessados();

  // The query of a list and its bound values (after the checks).
  static QString SQL(bool processados);
  void Liga(TFDQuery& q) const;

 private:
  void imprime(bool processados);
};
