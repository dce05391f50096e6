// São Paulo advice on commitments to pay, FUNDEB and bank details; the extra-budgetary origin.
#include "balance/RegrasGrupos.h"

namespace {
bool aindaNao(const TExecucaoVerificacao&) { return false; }
void nada(TExecucaoVerificacao&) {}
}  // namespace

TRegraBalancete RegraRestosAPagarModulo() {
  return {QStringLiteral("RegraRestosAPagarModulo"), TTipoRegra::Impeditivo, aindaNao, nada};
}

TRegraBalancete RegraRepasseFundeb() {
  return {QStringLiteral("RegraRepasseFundeb"), TTipoRegra::Impeditivo, aindaNao, nada};
}

TRegraBalancete RegraFichasExtras() {
  return {QStringLiteral("RegraFichasExtras"), TTipoRegra::Impeditivo, aindaNao, nada};
}

TRegraBalancete RegraDetalhamentosRestituiveis() {
  return {QStringLiteral("RegraDetalhamentosRestituiveis"), TTipoRegra::Impeditivo, aindaNao, nada};
}
