// The withholdings by source demonstrative ("DEMONSTRATIVO DE ACOMPANHAMENTO
// DE RETENÇÕES POR FONTE"): from 1 January of the exercise up to a date, what
// was withheld into the extra-budgetary sheets (the revenue collected into
// them), what was paid out of them and the balance, per entity, sheet, source
// of funds and, optionally, bank account; on request with the manual journal
// entries of those sheets and the opening balances of the entities and of
// the sheets' court accounts. TdmAcompRetenFonte builds and prints it.
#pragma once

#include "core/data/Currency.h"
#include "reports/comum/UDemonstrativo.h"

#include <QList>

struct TFiltroRetencoes {
  int _rentidade = 0;  // 0 all entities, 1 one entity, 2 one group
  QString _editempresa, _edgrupo;
  QString _DataFinal;  // "Situação Até", "dd/mm/yyyy"
  bool _CKASSINA = true;
  bool _CkDetalhaConta = true;
  bool _CkLancManualDiario = false;
  QList<int> _Fichas;  // the chosen sheets; empty: all
  bool _CkMostrarSaldoInicial = false;
};

class TdmAcompRetenFonte : public TdmDemonstrativo {
 public:
  // assinaturas: the signature row the window's check left (may be null).
  TdmAcompRetenFonte(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas = nullptr);

  TFiltroRetencoes _FiltrosTela;

  void Imprimir();
  // Checks the input, runs the statements and fills CdsRel_Final; false
  // after a message (nothing is printed then).
  bool Le();

  QString SQL() const;
  void Liga(TFDQuery& q) const;

  // The report's rows, ordered by entity, sheet, source and bank account,
  // with BALCO_TCE and SALDO_TCE on the first row of each entity's sheet and
  // SALDO_ANT on the first row of each entity.
  TMemoryPipeline CdsRel_Final;
  Currency SomaSaldoInicial() const { return FSomaSaldoIni; }

  static QString MsgInformeData() { return QStringLiteral("Informe a Data!"); }
  static QString FonteDiario() { return QStringLiteral("Diário"); }

 private:
  void montaCorpo();
  void saldosIniciais(QList<QVariantList>& linhas, const QStringList& campos);
  TFiltroSQL FCondicao;  // scope and chosen sheets
  TFiltroSQL FEscopo;    // scope alone
  QDate FIni, FFim;
  Currency FSomaSaldoIni;
};
