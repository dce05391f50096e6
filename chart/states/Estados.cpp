// Registration of the per-state column sets.
#include "chart/states/Estados.h"

#include <memory>

#include "chart/states/ConjuntoTabelado.h"
#include "chart/states/InformacoesMSC.h"

// Pairs plan-state codes with their table texts, passes each pair to the account-detail engine as
// a TConjuntoTabelado, then hands over the MSC tables. This runs during static initialisation, and
// the exported C function repeats it on request. The table pointers hold addresses of literals, so
// they are set before that initialisation starts.
extern const char* const kTabelaAC;
extern const char* const kTabelaAM;
extern const char* const kTabelaBA;
extern const char* const kTabelaMT;
extern const char* const kTabelaMG;
extern const char* const kTabelaMS;
extern const char* const kTabelaPA;
extern const char* const kTabelaPB;
extern const char* const kTabelaPR;
extern const char* const kTabelaPE;
extern const char* const kTabelaPI;
extern const char* const kTabelaRO;
extern const char* const kTabelaRR;
extern const char* const kTabelaSE;
extern const char* const kTabelaSP;

const std::vector<TabelaEstado>& TabelasEstados() {
  // Built at the first call, so the list is complete even when the load-time initialiser below
  // asks for it.
  static const std::vector<TabelaEstado> k = {
      {"AC", kTabelaAC}, {"AM", kTabelaAM}, {"BA", kTabelaBA}, {"MT", kTabelaMT}, {"MG", kTabelaMG},
      {"MS", kTabelaMS}, {"PA", kTabelaPA}, {"PB", kTabelaPB}, {"PR", kTabelaPR}, {"PE", kTabelaPE},
      {"PI", kTabelaPI}, {"RO", kTabelaRO}, {"RR", kTabelaRR}, {"SE", kTabelaSE}, {"SP", kTabelaSP},
  };
  return k;
}

void RegistraConjuntosContaCorrenteEstados() {
  for (const TabelaEstado& t : TabelasEstados())
    ConjuntosContaCorrente::Registra(
        QString::fromLatin1(t.uf), std::make_shared<TConjuntoTabelado>(QString::fromLatin1(t.uf), t.tabela));
  // The loop builds new state sets on each call; the MSC object is the same one every time.
  InformacoesMSC::Registra(InformacoesMSC::Tabelas());
}

// The engine finds the sets by their plan state; the linker keeps this object
// (see CMakeLists.txt) so that linking the library is enough.
extern "C" void kalo_registra_conjuntos_estados() { RegistraConjuntosContaCorrenteEstados(); }

namespace {
const bool kRegistrado = (RegistraConjuntosContaCorrenteEstados(), true);
}
