// TdmRelatorioTCE: the reports that the audit court asks for by STN source
// of funds, items 30 to 36 of the annex list. The list creates one instance
// per print, fills the selection fields and calls Imprimir; Selected chooses
// the report:
//   30  unprocessed remainders of the mandate's last year, obligations up to April
//   31  floating debt: remainders, debt services and deposits, opening to end date
//   32  cancelled processed remainders (one line per liquidation)
//   33  cancelled unprocessed remainders
//   34  restitutable values (deposits and consignments) per account and creditor
//   35  bank accounts and financial investments, from the reconciliation
//   36  remainders to pay against the financial availability (art. 42 of the LRF)
// Any other value prints nothing.
//
// Every value of a query is bound: the entity, the entities of a group, the
// client database, the dates and the budget unit. The dates and the entity
// are checked before any query; bad input gets a message and prints nothing.
#pragma once

#include "core/data/Currency.h"
#include "core/reporting/MemoryPipeline.h"
#include "core/services/FiltrosSQL.h"
#include "reports/comum/UDemonstrativo.h"

#include <QString>
#include <array>

class TdmRelatorioTCE : public TdmDemonstrativo {
 public:
  TdmRelatorioTCE(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas = nullptr);

  // ----- selection fields (written by the caller before Imprimir)
  int Selected = -1;
  QString Entidade;        // as typed; empty (or "0", "00"): all entities
  QString GrupoEntidade;   // entity-group code; empty: none
  QString Secretaria;      // six-character budget unit narrowing item 36's remainders
  QString DataIni;         // read by no report
  QString DataFim;         // "dd.mm.yyyy"
  bool MetaDados = false;  // accepted and ignored
  bool RegiaoEsq = false, RegiaoCen = false, RegiaoDir = false;

  void Imprimir();

  // Checks the selection and reads the chosen report's rows into its
  // pipeline without printing. False after a message when there is nothing
  // to print (bad input, no rows, no typed amounts).
  bool Le();

  // The report's query and its bound values (the bench fetches them raw);
  // valid after a successful Le.
  QString SQL() const;
  void Liga(TFDQuery& q) const;

  // ----- rows of the reports
  TMemoryPipeline qryRestosProcExeAtual_e_Ant_Fonte;     // 30
  TMemoryPipeline cdsDemDivFlutuante;                    // 31
  TMemoryPipeline qryRestosPagarProcENaoProcCancelados;  // 32, 33
  TMemoryPipeline qryValoresRestituiveis;                // 34
  TMemoryPipeline qryRelContasAplicFinc;                 // 35
  TMemoryPipeline cdsDemRestosPagarDisponFinanceira;     // 36

  // Item 35's grand totals, each account counted once.
  Currency FSaldoExtrato, FConciliacaoBancaria, FSaldoContabil;
  // Item 34's foot total.
  Currency FTotalFontes;

  // Item 36: the typed amounts (in the order of the document's first seven
  // fields) and the running results.
  std::array<Currency, 7> FValoresDigitados{};
  Currency FDisponibilidadeCaixaLiquida, FSaldo;

  static QString MsgSemRegistros();
  static QString MsgSemDigitacao();
  static QString MsgGrupoVazio(const QString& grupo);
  static QString MsgSemFinalizacao(bool umaEntidade, const QString& linhas);

  // Item 31's warning about the entities of the selection that have journal
  // lines but no closing entries; the print goes on.
  void VerificaLancamentosFinalizacao();

 private:
  bool valida();
  // Entity, group and client-database conditions, the entity on
  // colunaEntidade and the client database on aliasDB (empty: none).
  TFiltroSQL filtro(const QString& colunaEntidade, const QString& aliasDB) const;
  static QString junta(const TFiltroSQL& f);

  static bool construido(int item);
  // Runs the report's query into destino; with exigeLinhas, no rows is the
  // message and false.
  bool leConsulta(TMemoryPipeline& destino, bool exigeLinhas);
  QString SQL30() const;
  QString SQL32() const;
  QString colunaEntidade() const;
  QString aliasDB() const;
  bool le30();
  bool le31();
  void monta31();
  QString SQL31Restos() const;
  QString SQL31Diario(bool depositos) const;
  bool le32();
  void monta30();
  void monta32(bool naoProcessados);
  bool le34();
  bool le35();
  bool le36();
  bool leDigitados();
  Currency valorUnico(const QString& sql, const TFiltroSQL& f, bool comAno);

  void monta34();
  void monta35();
  void monta36();

  int FEntidadeNum = 0;
  QList<int> FGrupo;
};
