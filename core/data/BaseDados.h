// Process-wide values of the main data module (unit BaseDados): the court's
// account mask of the client's state, the client's state and exercise, the
// signed-in user and the modes of other states' court systems. Written at
// start-up (opening of Tdm, module hand-off) and read everywhere on the UI
// thread.
#pragma once

#include <QString>

class Tdm;

// The one main data module of the run (created first at start-up).
extern Tdm* dm;

extern QString MascaraPlano;   // edit mask of the court account code
extern int NiveisPlano;        // levels of the account code
extern int TamanhoConta;       // digits of the account code
extern QString BD_SistemaTCE;  // court system last recognised by a BD_Usa_* predicate
extern QString SigapUsaPoder;  // CADCLI.SIGAP_USAPODER
extern QString ExercicioAtual;
extern QString EstadoCliente;
extern bool UsaAUDESP;
extern bool UsaSistemaEstadualA;
extern bool UsaSistemaEstadualB;
extern bool IncluiEncerramento;
extern QString NomeUsuario;   // session user name (module hand-off)
extern QString LoginUsuario;  // session login (module hand-off)

// Mask, levels and digits of the Voded court's chart of accounts.
inline constexpr const char* kMascaraPlanoSIGA = "!9.9.9.9.9.99.99.99.99;0;_";

// Puts every global back to its value before the opening (tests start each
// case from a clean run).
void LimpaGlobaisBaseDados();
