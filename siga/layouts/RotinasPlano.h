// Routines of the multi-year plan (PPA) and the budget-guidelines law (LDO)
// that the SIGA layouts of the plan group read, and the numbering of the
// court codes of the plan tables.
//
// The plan lives in two generations of tables: up to the exercise 2025 the
// PPA_* tables (initial law lines 'IN', new lines 'NV', alterations with
// SITUACAO 'EX' for an exclusion, laws in PPA_CADASTRO in force from
// DTINIALT); from 2026 on the PLA_* tables read through the procedures
// PLA_PPA_LISTA_ACOES, PLA_PPA_LISTA_ACOES_DET (a plan kept in detail) and
// PLA_PPA_LISTA_METAS ('I' initial law, 'A' alterations valid at a date),
// with the laws in AUTORCAM and what each law did to an action or a detail
// in the movements PLA_PPAACOESMOV and PLA_PPAACOESDETMOV.
//
// The loaders are queries with named parameters (:DTFIM the reference
// date, :UNIDADE the court unit of the run) so that the layouts stream
// them through the SIGA engine.
#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "core/data/Currency.h"

class TFDConnection;

namespace plano {

// The exercise from which the PLA_* tables hold the plan.
constexpr int kPrimeiroExercicioPLA = 2026;

// Programmes of the plan whose flag column ("PPA" or "LDO") is 'S': CODPROG,
// PROGRAMA, NOME, OBJETIVO and JUSTIF (first 250 characters), EMPRESA and
// LOCAL of the first action, the yearly sums ANO1 to ANO4, TOTALPROG and the
// plan cycle ANOINI, ANOFIM; ordered by PROGRAMA. Reference date :DTFIM.
// From 2026 the yearly sums are the initial amounts of the initial law plus
// what the alteration laws valid at the date brought in, read from the
// details of the actions when the plan is kept in detail (PPADetalhado).
// A flag other than "PPA" or "LDO" raises std::invalid_argument.
QString SqlProgramasPPA(int exercicio, const QString& flag, bool detalhado);

// Indicators of the programmes of SqlProgramasPPA(exercicio, "PPA"): PROGRAMA,
// CODMETA, INDICADOR, UNIDADEMEDIDA, INDICER, INDICEF, ANO1 to ANO4 (initial
// plus alterations), ANOINI, ANOFIM; programmes in their order, indicators
// by code; a programme without indicators gives one row with CODMETA null.
// Reference date :DTFIM.
QString SqlIndicadoresPPA(int exercicio);

// Actions of the programmes marked for the budget-guidelines law (LDO = 'S')
// in force at 1 January of the exercise of :DTFIM, of the entities of the
// court unit :UNIDADE: CODACAO, PROJATIV (court code, else the local one),
// NOME, INDICADOR, UNIDADEMEDIDA; ordered by PROJATIV. Each project or
// activity is kept once by the reader (the first row of its code). From 2026
// the lines that their law brought in (a movement of the action, or of the
// detail when the plan is kept in detail).
QString SqlAcoesPPA(int exercicio, bool detalhado);

// Kind of action of a project or activity code: "0" then "9" gives "3";
// "1" gives "1", "2" gives "2", "9" gives "4"; anything else the empty text.
// A local code held as a number ("901") is read with its leading zeros.
QString TipoAcaoPPA(const QString& projativ);

// True when the plan is kept in detail (any display flag of CONFIG_PPA is "S").
bool PPADetalhado(TFDConnection& conexao);

// One programme as the plan layouts read it.
struct ProgramaPPA {
  qint64 CODPROG = 0;
  QString PROGRAMA, NOMEPROGRAMA, OBJETIVO, JUSTIFICATIVA, LOCAL;
  int EMPRESA = 0;
  Currency TOTALPROG;
};
// The programmes of SqlProgramasPPA at a date, for the windows and checks
// that want them whole.
std::vector<ProgramaPPA> CarregaProgramasPPA(TFDConnection& conexao, int exercicio, const QString& flag,
                                             const QDate& data);

// Gives every row of PLA_PPAPROG, PLA_PPAACOES and PLA_PPAINDICADOR without a
// court code (CODTCE null) the next number of its generator, in the order of
// the primary key, all inside one transaction. The numbers come from the
// generators themselves, so two workstations starting together never hand
// out one code twice; a generator behind the codes typed by hand is first
// moved up to the table's highest code. A table without such rows is left
// untouched. On failure everything is rolled back, the Firebird message goes
// to *erro and false is returned.
bool AtualizaCodigoTCEPPA(TFDConnection& conexao, QString* erro);
// The same for the main window's start-up: a failure is shown to the user
// and start-up goes on.
void AtualizaCodigoTCEPPA(TFDConnection& conexao);

}  // namespace plano
