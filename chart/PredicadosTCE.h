// Court-system predicates: which state audit-court system the installation
// reports to, from the client's state (CADCLI.EST) and exercise year. Each
// predicate that answers true records the system's name in SistemaTCE
// (chart maintenance shows it).
//
// Two forms of each: the pure form answers from a TClienteTCE the caller read
// once (the trial-balance checker uses it on its worker thread; it records
// nothing), and the form without arguments reads the installation through
// the main data module and records the name, on the UI thread.
#pragma once

#include <QString>

class Tdm;

// What the predicates look at.
struct TClienteTCE {
  QString EST;               // CADCLI.EST as stored
  int MEXER = 0;             // exercise year
  QString PCASP;             // CADCLI.PCASP
  QString ESFINGE_MS;        // CADCLI.ESFINGE_MS; empty where the column does not exist
  bool PlanoPadrao = false;  // UtilizaPlanoPadrao of the PCASP engine
};

// Name of the court system recorded by the last predicate that answered true.
extern QString SistemaTCE;

enum class TSistemaTCE {
  SIGA,
  ESFINGE_MS,
  PCASP,
  MCASP,
  ECONTAS_PA,
  SIMAM,
  AUDESP,
  SICAP_TO,
  SICAP_AL,
  SAGRES_PE,
  SAGRES_PI,
  SAGRES_RR,
  SAGRES_PB,
  SAGRES_SE,
  SICOM_MS,
  SAEPC,
  SICOM_MG,
  APLIC,
  SIGFIS,
  SIAPC,
  SIGAP,
  SIM,
  ECONTAS_AM,
};

// The pure answer; when true and the predicate records a name, *sistema gets it.
bool UsaSistemaTCE(TSistemaTCE predicado, const TClienteTCE& cliente, QString* sistema = nullptr);

// The installation as the predicates see it, read through the main data
// module (CADCLI of the current client database and the PCASP engine).
TClienteTCE LeClienteTCE(Tdm& dm);

// Named forms. With a client: pure. Without: reads through the main data
// module (false when there is none) and records in SistemaTCE.
#define KALO_PREDICADO_TCE(nome)                                                               \
  inline bool Usa_##nome(const TClienteTCE& c) { return UsaSistemaTCE(TSistemaTCE::nome, c); } \
  bool Usa_##nome();
KALO_PREDICADO_TCE(SIGA)
KALO_PREDICADO_TCE(ESFINGE_MS)
KALO_PREDICADO_TCE(PCASP)
KALO_PREDICADO_TCE(MCASP)
KALO_PREDICADO_TCE(ECONTAS_PA)
KALO_PREDICADO_TCE(SIMAM)
KALO_PREDICADO_TCE(AUDESP)
KALO_PREDICADO_TCE(SICAP_TO)
KALO_PREDICADO_TCE(SICAP_AL)
KALO_PREDICADO_TCE(SAGRES_PE)
KALO_PREDICADO_TCE(SAGRES_PI)
KALO_PREDICADO_TCE(SAGRES_RR)
KALO_PREDICADO_TCE(SAGRES_PB)
KALO_PREDICADO_TCE(SAGRES_SE)
KALO_PREDICADO_TCE(SICOM_MS)
KALO_PREDICADO_TCE(SAEPC)
KALO_PREDICADO_TCE(SICOM_MG)
KALO_PREDICADO_TCE(APLIC)
KALO_PREDICADO_TCE(SIGFIS)
KALO_PREDICADO_TCE(SIAPC)
KALO_PREDICADO_TCE(SIGAP)
KALO_PREDICADO_TCE(SIM)
KALO_PREDICADO_TCE(ECONTAS_AM)
#undef KALO_PREDICADO_TCE

// Whether the installation works with resource destination codes (FONRO);
// habilFonro is the accounting-module parameter CONTAS/HABIL_FONRO = "S".
bool Usa_Fonro(const TClienteTCE& c, bool habilFonro);
