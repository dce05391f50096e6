// The demonstrative of the remainders to pay against the financial
// availability: the money at the end of the period (cash and banks, the
// financial credits of the extra-budgetary sheets) against what weighs on it
// (consignations, unpaid commitments of earlier years and of the exercise,
// cancelled remainders, expenses of earlier years), ending in the balance.
// Twelve lines in four groups, the subtotals and the balance in bold; record
// layout A, style 1 signatures, landscape A4.
#pragma once

#include "core/data/Currency.h"
#include "reports/comum/UDemonstrativo.h"

#include <vector>

class TFDQuery;

struct TLinhaRestos {
  int Grupo = 0;
  int Ordem = 0;
  QString Descricao;
  Currency Valor;
};

class TdmdRestosXDisponibilidade : public TdmDemonstrativo {
 public:
  TdmdRestosXDisponibilidade(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas = nullptr);

  TFiltroTelaA FiltroTela;

  void Imprimir();

  // The query and its bound values, after Prepara.
  QString SQL() const;
  void Liga(TFDQuery& q) const;
  // The twelve lines in print order.
  std::vector<TLinhaRestos> Le();

  static bool Negrito(int ordem) { return ordem == 3 || ordem == 6 || ordem == 12; }

 private:
  void montaCorpo();

  TMemoryPipeline pipeRelatorio;
};
