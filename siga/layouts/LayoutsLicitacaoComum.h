// Field sources shared by the layouts of tenders, contracts, agreements and
// public works (uLayoutsLicitacao.cpp, uLayoutsContrato.cpp,
// uLayoutsConvenio.cpp, uLayoutsObra.cpp), beside the common ones of
// CamposComuns.h: the period of the run, the expense category, the budget
// sheets and the writer that keeps a failed file from ending the run.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "siga/engine/NumeroDoCodigo.h"
#include "siga/engine/SigaLayout.h"
#include "siga/layouts/CamposComuns.h"

class TSigaEscritores;

namespace siga::lic {

// The common field sources (texto, limpo, numero, data, anoMes, ...).
using namespace siga::campos;

// The exercise followed by the month of the run ("202503").
TSigaCampo periodo(const char* conteudo, TSigaFormato formato = TSigaFormato::Texto);
// The first n digits of the expense category, as a number in 8.
TSigaCampo categoria(const char* conteudo, const char* coluna);

// The budget sheets of the contracts and of the agreements: the columns of
// the sheet's classification (sheet alias given; P the project, CA the
// category, OG the organ, TA the unit), their inner joins and the fields of
// the two files, which share one record. The source of funds is the
// profile's (campos::fonteDaFicha).
QString colunasFicha(const TSigaContexto& r, const char* ficha);
QString juncoesFicha(const char* ficha);
std::vector<TSigaCampo> camposFicha(const char* conteudo, const char* coluna);

// LEFT JOIN of a lookup table on keys of another type (text columns holding
// the numbers of integer columns, "0012" for 12, or numbers against texts):
// no index serves the converted comparison, and a LEFT JOIN would read the
// whole table for every outer row. The join is written as an inner join
// (which the server hashes) on a derived table with every row of the table
// and, for each key of `origem` (a SELECT of the outer key values over a
// superset of the outer rows) without a match, one row of NULLs; a NULL key
// (also that of an outer row the joins before left empty) matches a row of
// NULLs, so rows and values are those of the LEFT JOIN. `chaves` are the
// table's key expressions over the alias T, already of the type they are
// compared as (numeroDoCodigo(u"T.PODER"_s)), in the order of `externas`;
// the alias exposes `colunas` of the table.
QString juncaoPorNumero(const QString& alias, const QString& tabela, const QStringList& chaves,
                        const QStringList& colunas, const QString& origem, const QStringList& externas);

// The monthly entity filter as the first condition of a WHERE clause: the
// court's queries remove every "AND" of the fragment.
QString semAnd(const QString& filtro);

// GravaErro with the file name of the run's current file in upper case.
void erro(TSigaEscritores& run, int seq, const QString& tipo, const QString& id, const QString& erro,
          const QString& solucao);

}  // namespace siga::lic
