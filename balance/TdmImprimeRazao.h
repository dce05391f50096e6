// TdmImprimeRazao: the data of the ledger of an account of the trial
// balance: for every account and fund kind with entries in the period, the
// balance before the period and each entry with its running balance, in the
// order account, fund kind, entity, date. It reads the database only.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "balance/ImpressaoBalancete.h"
#include "core/data/Currency.h"
#include "core/reporting/MemoryPipeline.h"
#include "core/reporting/ReportModel.h"

class TFDConnection;

// The request of the ledger form.
struct TFiltros {
  QString editempresa;
  int REntidade = 0;          // 0 all entities, 1 one entity
  int Tag = 0;                // 13 partial closing, 14 final closing, others: ordinary period
  QStringList CheckListBox1;  // the ticked entry kinds ("4 - Movimentação" ...)
  QString dbbalco;
  QDate de, ate;
  QString COMBOISF;
};

struct TLancamentoRazao {
  QString BALCO, ISF, TIPO, TITCO, DISCRI;
  int UG = 0;
  QDate DATAE;
  Currency DEBIT, CREDI;
  Currency SALDO, SALDO_ANTERIOR;  // running balance after and before the entry
  QString D_C, D_C_ANTERIOR;
  QString CONTA;  // BALCO + "(" + ISF + ")"
};

class TdmImprimeRazao {
 public:
  explicit TdmImprimeRazao(TFDConnection& c) : FConexao(c) {}

  std::vector<TLancamentoRazao> PreparaRazao(const TFiltros& Param);

  // Prints the ledger of the request to the PDF file (a non-empty name) or
  // to the preview; no entries print a blank report.
  void ImprimiR(const TFiltros& Param, const TCabecalhoImpressao& Cabecalho, const QString& ArquivoPDF = {});
  // The report (Letter, a new page per account, one block per fund kind)
  // over the rows of PreparaRazao.
  TReport& Relatorio(const std::vector<TLancamentoRazao>& Linhas, const TCabecalhoImpressao& Cabecalho);
  TMemoryPipeline& Dados() { return FDados; }

 private:
  TFDConnection& FConexao;
  TMemoryPipeline FDados;
  TMemoryPipeline FAssinaturas;  // DBPAssinatura: the blocks of the print
  TReport FRelatorio;
};
