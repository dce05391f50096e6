// What the tests of the MSC fragments share: the engine's context for a year,
// a number of levels and the two states.
#pragma once

#include "chart/uTPCASPContaCorrente.h"

namespace casos {

inline TContextoMSC MotorMSC(const QString& ano, int niveis, const QString& estado = "BA",
                             const QString& ufReceita = "BA") {
  TContextoMSC m;
  m.Exercicio = ano;
  m.Estado = estado;
  m.UFReceita = ufReceita;
  m.Niveis = [niveis] { return niveis; };
  return m;
}

}  // namespace casos
