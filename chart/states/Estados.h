// The per-state account-detail column sets: one table per plan state (the
// Estado*.cpp files of this folder), read by the one engine of
// ConjuntoTabelado.h and registered with the PCASP engine when this library
// is linked.
#pragma once

#include <vector>

struct TabelaEstado {
  const char* uf;
  const char* tabela;
};

// Every state's table, in the engine's order of the plan states.
const std::vector<TabelaEstado>& TabelasEstados();

// Registers every per-state set of this folder and the MSC fragments (done
// once at load; calling it again is harmless).
void RegistraConjuntosContaCorrenteEstados();
