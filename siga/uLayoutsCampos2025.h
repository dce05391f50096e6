// Field sources that the plan and budget layouts share: the usual formats of
// a column under the court's name of the field.
#pragma once

#include "siga/SigaLayout.h"
#include "siga/uDmGeraArquivoTXT2025.h"

namespace siga::orcamento {

// A number right-aligned with blanks.
inline TSigaCampo numero(const char* conteudo, int largura, const char* coluna) {
  return campo(QString::fromLatin1(conteudo), largura, TSigaFormato::Numero, QString::fromLatin1(coluna));
}

// Free text cleaned for the court.
inline TSigaCampo texto(const char* conteudo, int largura, const char* coluna) {
  return campo(QString::fromLatin1(conteudo), largura, TSigaFormato::LimpaTexto, QString::fromLatin1(coluna));
}

// An amount in 16, without sign.
inline TSigaCampo valor(const char* conteudo, const char* coluna) {
  return montante(QString::fromLatin1(conteudo), 16, QString::fromLatin1(coluna));
}

// A date as "ddmmyyyy", blanks when there is none.
inline TSigaCampo data(const char* conteudo, const char* coluna) {
  return campo(QString::fromLatin1(conteudo), 8, TSigaFormato::Digitos, QString::fromLatin1(coluna));
}

// The exercise of the run (_Mexer), as the budget layouts write it.
inline TSigaCampo mexer() {
  return calculado(QStringLiteral("exercise"), 4, TSigaFormato::Numero,
                   [](const TSigaLinha& l) { return l.run()._Mexer; });
}

}  // namespace siga::orcamento
