// The consolidated ledger accounts ("DEMONSTRATIVO CONSOLIDADO DAS CONTAS DO
// RAZÃO"): for every entity of the current client database together, each
// account of the court's chart with entries in the court journal, with the
// balance before the period, the debit and credit movements of the period
// and up to its end, and the balance carried to the next month. Bank
// accounts get one line per entity and bank account, extra-budgetary
// accounts one line per entity and extra-budgetary code. The lines are
// grouped under the nine levels of the chart with a subtotal at each level;
// lines whose balances are all zero are left out. TDmConsContRazao builds
// and prints it; TFrmConsContRazao is the window of the main window's button
// "Contas do Razão".
#pragma once

#include "core/data/Currency.h"
#include "reports/comum/UDemonstrativo.h"
#include "reports/comum/UFiltroRelatorio.h"

#include <QDate>
#include <QString>
#include <memory>
#include <vector>

namespace ConsContRazao {

// The last day before the period: what the balance before the period takes
// (with the opening entries, whatever their date in the period).
QDate DataCorte(const QDate& inicial);
// "29 de fevereiro de 2024": the last day of the final date's month.
QString DataAssinatura(const QDate& final);

// The sums of one line's entries and the balances worked out from them.
struct TSaldos {
  Currency DEVANT, CREANT, DEVMOV, CREMOV, DEVSAL, CRESAL, DEBITOMES, CREDITOMES;
  bool Zerado() const;
  bool operator==(const TSaldos&) const = default;
};
// debAnt, creAnt: before the period; debMov, creMov: of the period; the
// account's nature "D" keeps the balances on the debit side.
TSaldos Calcula(const QString& dc, Currency debAnt, Currency creAnt, Currency debMov, Currency creMov);

}  // namespace ConsContRazao

class TDmConsContRazao : public TdmDemonstrativo {
 public:
  TDmConsContRazao(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas = nullptr);

  QString _TipoRelatorio;
  QString _CodEMP;             // not read: the statement is consolidated
  QString _DataIni, _DataFim;  // "dd/mm/yyyy"
  QString _Grupo;              // not read
  bool _RegiaoESQ = false, _RegiaoCEN = false, _RegiaoDIR = false;
  bool _DataRodape = false;

  void Imprimir();
  // Checks the dates and computes the lines; false after a message.
  bool Le();

  QString SQL() const;
  void Liga(TFDQuery& q) const;

  // One row per printed line: TIPO, ORDEM, BALCO, NOME_CONTA, D_C, the eight
  // amounts, N1..N9 and N1NOME..N9NOME, BALCO_ORIGEM, CONTABANCARIA.
  TMemoryPipeline CdsAnalitico;

  static QString MsgDataInicial() { return QStringLiteral("Entre com a data inicial"); }
  static QString MsgDataFinal() { return QStringLiteral("Entre com a data final"); }
  // The file of the annex prints beside the program, removed around a print.
  static QString ArquivoAnexos();

 private:
  void montaCorpo();
};

class TFrmConsContRazao : public TFrmFiltroRelatorio {
  Q_OBJECT
 public:
  TFrmConsContRazao(TFDConnection& conexao, TCadCli& cadCli, Tdm* dm, QWidget* parent = nullptr);
  ~TFrmConsContRazao() override;

  TDmConsContRazao* DmDados() const { return FDados.get(); }
  QString ArquivoPDF;  // tests: print to this file

 private:
  std::unique_ptr<TDmConsContRazao> FDados;
};
