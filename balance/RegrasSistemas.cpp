// System groups, opening and closing months, inverted balances and alerts.
#include "balance/RegrasGrupos.h"

namespace {
bool aindaNao(const TExecucaoVerificacao&) { return false; }
void nada(TExecucaoVerificacao&) {}
}  // namespace

TRegraBalancete RegraSistemasCompensadoOrcamentario() {
  return {QStringLiteral("RegraSistemasCompensadoOrcamentario"), TTipoRegra::Impeditivo, aindaNao, nada};
}

TRegraBalancete RegraAberturaEncerramento() {
  return {QStringLiteral("RegraAberturaEncerramento"), TTipoRegra::Impeditivo, aindaNao, nada};
}

TRegraBalancete RegraRestosInvertidos() {
  return {QStringLiteral("RegraRestosInvertidos"), TTipoRegra::Impeditivo, aindaNao, nada};
}

TRegraBalancete RegraSaldosInvertidos() {
  return {QStringLiteral("RegraSaldosInvertidos"), TTipoRegra::Impeditivo, aindaNao, nada};
}

TRegraBalancete RegraAdiantamentos() {
  return {QStringLiteral("RegraAdiantamentos"), TTipoRegra::Impeditivo, aindaNao, nada};
}

TRegraBalancete RegraMovimentoEncerramento() {
  return {QStringLiteral("RegraMovimentoEncerramento"), TTipoRegra::Impeditivo, aindaNao, nada};
}
