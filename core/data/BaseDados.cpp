// Process-wide values of the main data module: see BaseDados.h.
#include "core/data/BaseDados.h"

// Holds the process-wide globals in their empty start state, which LimpaGlobaisBaseDados restores
// for the values below dm.
Tdm* dm = nullptr;

QString MascaraPlano;
int NiveisPlano = 0;
int TamanhoConta = 0;
QString BD_SistemaTCE;
QString SigapUsaPoder;
QString ExercicioAtual;
QString EstadoCliente;
bool UsaAUDESP = false;
bool UsaSistemaEstadualA = false;
bool UsaSistemaEstadualB = false;
bool IncluiEncerramento = false;
QString NomeUsuario;
QString LoginUsuario;

// A new global needs its own line here, or its value carries over from one test case to the next.
void LimpaGlobaisBaseDados() {
  MascaraPlano.clear();
  NiveisPlano = 0;
  TamanhoConta = 0;
  BD_SistemaTCE.clear();
  SigapUsaPoder.clear();
  ExercicioAtual.clear();
  EstadoCliente.clear();
  UsaAUDESP = UsaSistemaEstadualA = UsaSistemaEstadualB = IncluiEncerramento = false;
  NomeUsuario.clear();
  LoginUsuario.clear();
}
