// The field sources that the layouts of every group share: a column under
// the court's name of the field in the usual formats, a date written
// ddmmyyyy, the year and month of a row, the kind of a document, and the
// table of fields put together from runs of fields that several layouts
// share. The helpers of one group (uLayoutsCampos.h, LayoutsLicitacaoComum.h)
// build on these.
#pragma once

#include <initializer_list>
#include <vector>

#include "siga/engine/SigaContexto.h"
#include "siga/engine/SigaLayout.h"

namespace siga::campos {

TSigaCampo texto(const char* conteudo, int largura, const char* coluna);
TSigaCampo limpo(const char* conteudo, int largura, const char* coluna);  // cleaned for the court
TSigaCampo longo(const char* conteudo, int largura, const char* coluna);  // line breaks removed, cleaned
TSigaCampo numero(const char* conteudo, int largura, const char* coluna);
TSigaCampo digitos(const char* conteudo, int largura, const char* coluna);
TSigaCampo valor(const char* conteudo, const char* coluna);  // amount in cents, 16
TSigaCampo branco(const char* conteudo, int largura);
TSigaCampo fixo(const char* conteudo, int largura, const char* valor);
// DataSemBarras of a date column in 8; blanks for an empty date.
TSigaCampo data(const char* conteudo, const char* coluna);
// The row's year followed by its month in two digits, as a number in 6.
TSigaCampo anoMes(const char* conteudo, const char* ano, const char* mes);
// "2" for a document of 14 digits (CNPJ), else "1", as a number in 1.
TSigaCampo tipoDocumento(const char* conteudo, const char* coluna);

// ---- SQL fragments

// The columns that hold the source of funds of a budget sheet of alias
// `alias` in the run's exercise: its code, or its use and group.
std::vector<QString> colunasDaFonte(const TSigaContexto& r, const char* alias);
// The source of funds of the sheet as one text: the code, or use and group
// joined.
QString fonteDaFicha(const TSigaContexto& r, const char* alias);

// The runs of fields one after the other, as one table.
std::vector<TSigaCampo> juntos(std::initializer_list<std::vector<TSigaCampo>> partes);

}  // namespace siga::campos
