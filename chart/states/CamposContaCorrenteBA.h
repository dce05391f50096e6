// Account-detail column sets of the Voded court (plan state "BA"): the
// detail types of the exercises up to 2015 and the renumbered ones from 2016.
// Modes "A" (column names) and "S" (select list over CONDIA_TCE); the court
// has no key mode. Registered with the engine when this library is linked.
#pragma once

#include "chart/uTPCASPContaCorrente.h"

class TCamposContaCorrenteBA : public IConjuntoContaCorrente {
 public:
  void CamposContaCorrente(const TContextoContaCorrente& motor, int Tipo, const QString& Modo,
                           QVariant& Resultado) const override;
};

// Registers every per-state set of this folder (done once at load; calling it
// again is harmless).
void RegistraConjuntosContaCorrenteEstados();
