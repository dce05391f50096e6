// The budget cross-checks of a consistency check: the ledger's remainders to
// pay, collected revenue and liquidations against the accounts module, and
// the financial-asset identities of the MT and TO courts. They read the
// database only; findings go to the run's memo and raise its error flag.
#pragma once

class TExecucaoVerificacao;

// Months 0 to 12 of an isolated balance only; sets x.ERRO_SALDO_RESTOS when
// a remainders comparison fails.
void CONFERE_ORCAMENTARIO(TExecucaoVerificacao& x, int Mes, int TipoBalancete);
void CONFERE_ATIVO_FINANCEIRO(TExecucaoVerificacao& x, int Mes);
