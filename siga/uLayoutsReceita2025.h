// Pieces shared by the layouts of revenue, accounting movement, bank and
// non-budget flows, personnel expenditure and the consolidated files
// (uLayoutsReceita2025.cpp, uLayoutsReceitaMovimento2025.cpp,
// uLayoutsConsolidado2025.cpp).
#pragma once

#include <memory>
#include <vector>

#include "siga/uDmGeraArquivoTXT2025.h"

namespace siga_receita {

// SQL of a composite court account: the court account, the entity in two
// digits and the bank account's sequential code (or the non-budget account)
// in four, zero-filled and cut to their last digits. The arguments are fixed
// column names of the queries.
QString contaComposta(const char* balco, const char* empresa, const char* numero);
// SQL of the court revenue code of an appropriation: the court code, else
// the origin code, else the local code, without dots.
QString codigoReceita(const char* tabela, const char* ficha);
// A deduction code (97...) is written as "1" followed by its characters 2 to 14.
QString codigoSemDeducao(const QString& codigo);
// "ddmmyyyy" of a date column, empty for a null date.
QString data(const TSigaLinha& l, const QString& coluna);
// "yyyymm" of a date column, empty for a null date.
QString anoMes(const TSigaLinha& l, const QString& coluna);
// The row's ANO followed by its MES in two digits.
QString anoMesDaLinha(const TSigaLinha& l);
// A court account in the chart's dotted mask, 34 positions.
TSigaCampo conta(const char* coluna);
// A signed amount of 16 positions ("-" in the first position when negative).
TSigaCampo comSinal(const char* conteudo, const char* coluna);
// The reference period "yyyymm" of the run, 6 positions.
TSigaCampo periodoDoMes();
// A composite court account split into its court account (:CONTA), entity
// (:UG) and account number (:NUMERO), for the per-row queries.
QList<QPair<QString, QVariant>> partesDaConta(const QString& composta);
// A date field "ddmmyyyy" of 8 positions.
TSigaCampo campoData(const char* conteudo, const char* coluna);
// The court revenue kind of the row's CODRE, 4 positions.
TSigaCampo tipoReceita(const char* conteudo);
// The two last fields of the non-budget flows: the month value computed per
// row, the value up to the month and 24 blanks; signed or not.
std::vector<TSigaCampo> camposFluxo(const char* doMes, const char* ateMes, const char* colunaAte,
                                    std::shared_ptr<Currency> mesValor, bool comSinal);
// The value of the second query's column (zero without a row); closes it.
Currency valorDaConsulta2(TDmGeraArquivoTXT2025& r, const char* coluna);
// The exercise of the client database record (the run's exercise without one).
int exercicioDoCliente(const TDmGeraArquivoTXT2025& r);

}  // namespace siga_receita
