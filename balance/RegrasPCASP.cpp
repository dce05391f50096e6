// PCASP identities and the journal against the accounts module.
#include "balance/RegrasGrupos.h"

namespace {
bool aindaNao(const TExecucaoVerificacao&) { return false; }
void nada(TExecucaoVerificacao&) {}
}  // namespace

TRegraBalancete RegraPCASPGrupos() {
  return {QStringLiteral("RegraPCASPGrupos"), TTipoRegra::Impeditivo, aindaNao, nada};
}

TRegraBalancete RegraPCASPObrigacoes() {
  return {QStringLiteral("RegraPCASPObrigacoes"), TTipoRegra::Impeditivo, aindaNao, nada};
}

TRegraBalancete RegraDisponibilidadeCaixa() {
  return {QStringLiteral("RegraDisponibilidadeCaixa"), TTipoRegra::Impeditivo, aindaNao, nada};
}

TRegraBalancete RegraDotacaoCronograma() {
  return {QStringLiteral("RegraDotacaoCronograma"), TTipoRegra::Impeditivo, aindaNao, nada};
}

TRegraBalancete RegraSaldosIniciaisExtras() {
  return {QStringLiteral("RegraSaldosIniciaisExtras"), TTipoRegra::Impeditivo, aindaNao, nada};
}
