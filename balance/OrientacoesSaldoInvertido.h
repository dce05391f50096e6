// Advice written under an account that a consistency check lists with a
// balance inverted against its nature: what the inversion usually means for
// that kind of account and how the accountant sets it right.
#pragma once

#include <QString>

class TExecucaoVerificacao;

// Writes every block of advice whose condition holds for the account (its
// code and title as listed). Raises no flag: the listing rule does.
void ORIENTACOES_SALDO_INVERTIDO(TExecucaoVerificacao& x, const QString& BALCO, const QString& TITCO);
