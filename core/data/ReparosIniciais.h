// Start-up data repairs run by the main window each time it is shown: the
// court codes of the expense and revenue budget sheets (DESDIS, RECDIS), the
// court type of the supplier certificates (DESFORCRC) and, through
// TdmAuxiliar, the tenders' court codes copied from the previous exercise.
// They run silently and are idempotent; every update touches only rows that
// are still without a code, so two workstations starting together cannot
// overwrite each other or a code typed in the meantime.
#pragma once

#include <functional>

class TFDConnection;

// Repair 1: COD_TCE := BALCO_TCE on every sheet of a table in which no
// sheet has a court code yet (DESDIS, then RECDIS).
void AtualizaCodigoTCEFichas(TFDConnection& conexao);
// Repair 2: the two-digit court certificate type from the description.
void AtualizaTipoCertidaoTCE(TFDConnection& conexao);
// Repair 3: creates TdmAuxiliar, runs VerificacoesIniciais, frees it.
void ExecutaVerificacoesIniciais(TFDConnection& conexao,
                                 const std::function<TFDConnection*()>& getConexaoAnterior);
// The three repairs in order (the main window's FormShow).
void ExecutaReparosIniciais(TFDConnection& conexao,
                            const std::function<TFDConnection*()>& getConexaoAnterior);
