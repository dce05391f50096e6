// Pieces shared by the prints of the trial balance and of the ledger: the
// client block of the page header and the three signature regions of the
// summary band, both filled from what the caller read (the main data
// module's header lookups and signature settings).
#pragma once

#include <QString>
#include <QVariant>
#include <array>

#include "core/data/Currency.h"
#include "core/reporting/ReportModel.h"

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
// The signature regions (name 8 pt, office and CPF 7 pt) at the given top;
// those without their flag are hidden. Returns the height they take.
double RegioesAssinatura(TReportBand& banda, const TCabecalhoImpressao& c, double top, double largura);

inline QVariant ValorRelatorio(Currency c) { return QVariant::fromValue(c); }
