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

// The predicates, each by the name of its court system (the one list the
// enumeration, the named forms and their definitions are made from).
#define KALO_PREDICADOS_TCE(X) \
  X(SIGA)                      \
  X(ESFINGE_MS)                \
  X(PCASP)                     \
  X(MCASP)                     \
  X(ECONTAS_PA)                \
  X(SIMAM)                     \
  X(AUDESP)                    \
  X(SICAP_TO)                  \
  X(SICAP_AL)                  \
  X(SAGRES_PE)                 \
  X(SAGRES_PI)                 \
  X(SAGRES_RR)                 \
  X(SAGRES_PB)                 \
  X(SAGRES_SE)                 \
  X(SICOM_MS)                  \
  X(SAEPC)                     \
  X(SICOM_MG)                  \
  X(APLIC)                     \
  X(SIGFIS)                    \
  X(SIAPC)                     \
  X(SIGAP)                     \
  X(SIM)                       \
  X(ECONTAS_AM)

enum class TSistemaTCE {
#define KALO_ENUMERA_TCE(nome) nome,
  KALO_PREDICADOS_TCE(KALO_ENUMERA_TCE)
#undef KALO_ENUMERA_TCE
};

// The pure answer; when true and the predicate records a name, *sistema gets it.
bool UsaSistemaTCE(TSistemaTCE predicado, const TClienteTCE& cliente, QString* sistema = nullptr);

// The installation as the predicates see it, read through the main data
// module (CADCLI of the current client database and the PCASP engine).
TClienteTCE LeClienteTCE(Tdm& dm);
// The same, with the CADCLI row read once per connection of dm.Conexao: it
// is read again only after the connection was opened anew or the client
// database changed. The predicates without arguments answer from it.
TClienteTCE ClienteDaConexao(Tdm& dm);

// Named forms. With a client: pure. Without: reads through the main data
// module (false when there is none) and records in SistemaTCE.
#define KALO_PREDICADO_TCE(nome)                                                               \
  inline bool Usa_##nome(const TClienteTCE& c) { return UsaSistemaTCE(TSistemaTCE::nome, c); } \
  bool Usa_##nome();
KALO_PREDICADOS_TCE(KALO_PREDICADO_TCE)
#undef KALO_PREDICADO_TCE

// Whether the installation works with resource destination codes (FONRO);
// habilFonro is the accounting-module parameter CONTAS/HABIL_FONRO = "S".
bool Usa_Fonro(const TClienteTCE& c, bool habilFonro);
