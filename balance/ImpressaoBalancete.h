// Pieces shared by the prints of the trial balance and of the ledger: the
// client block of the page header and the signature blocks of the summary
// band (the reports' one builder, BandaAssinaturas, over the pipeline
// DBPAssinatura), both filled from what the caller read (the main data
// module's header lookups and signature settings).
#pragma once

#include <QString>
#include <QVariant>
#include <array>

#include "core/data/Currency.h"
#include "core/reporting/ReportModel.h"

class TMemoryPipeline;

struct TAssinaturaImpressao {
  bool Faz = false;
  QString Nome, Cargo, CPF;
};

struct TCabecalhoImpressao {
  QString CLNT1, ENDERE, CGC, MEXER;
  // Left, centre and right.
  std::array<TAssinaturaImpressao, 3> Assinaturas;
};

// Name (12 pt), address, CNPJ and "Exercício:" from the top of the band;
// returns the height they take.
double BlocoCliente(TReportBand& banda, const TCabecalhoImpressao& c, double largura);
// The signature blocks below what the report's summary holds: `dados`
// (named DBPAssinatura in the report, kept by the caller as long as the
// report) gets the row of the blocks, none when no block is to print (the
// report then goes without signatures).
void AdicionaAssinaturas(TReport& relatorio, TMemoryPipeline& dados, const TCabecalhoImpressao& c);

inline QVariant ValorRelatorio(Currency c) { return QVariant::fromValue(c); }
