// The budget cross-checks of a consistency check: the ledger's remainders to
// pay, collected revenue, liquidations and budget payments against the
// accounts module, the financial-asset identities of the MT and TO courts and
// the extra-budgetary sheets against the withholdings behind them. They read
// the database only; findings go to the run's memo and raise its error flag.
#pragma once

class TExecucaoVerificacao;

// Months 0 to 12 of an isolated balance only; sets x.ERRO_SALDO_RESTOS when
// a remainders comparison fails.
void CONFERE_ORCAMENTARIO(TExecucaoVerificacao& x, int Mes, int TipoBalancete);
void CONFERE_ATIVO_FINANCEIRO(TExecucaoVerificacao& x, int Mes);
// São Paulo only: each extra-budgetary sheet of a restitutable account
// (2188_01) against the balance of its withholdings at the month's end.
void CONFERE_FICHAS_EXTRAS(TExecucaoVerificacao& x, int Mes);
