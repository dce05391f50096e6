/*
 * Short builders for the fields of a fixed-width record, plus helpers that report errors and run a
 * finished layout. The builders turn literals into strings and return field descriptions; those
 * with a computed value hold a function that is evaluated later, against the current row.
 * geraLayout hands the layout to the run and turns database and conversion failures into an entry
 * in the error list.
 */
#include "siga/LayoutsLicitacaoComum.h"

#include "core/data/FirebirdError.h"
#include "core/services/EConvertError.h"
#include "core/services/FuncoesTexto.h"
#include "siga/funcoes_tce.h"
#include "siga/uDmGeraArquivoTXT2025.h"

using F = TSigaFormato;

namespace siga::lic {

namespace {
// The literals may hold accented letters, so they are read as UTF-8.
QString L(const char* s) { return QString::fromUtf8(s); }
}  // namespace

TSigaCampo texto(const char* c, int w, const char* col) { return campo(L(c), w, F::Texto, L(col)); }
TSigaCampo limpo(const char* c, int w, const char* col) { return campo(L(c), w, F::LimpaTexto, L(col)); }
TSigaCampo longo(const char* c, int w, const char* col) { return campo(L(c), w, F::QuebraLimpa, L(col)); }
TSigaCampo numero(const char* c, int w, const char* col) { return campo(L(c), w, F::Numero, L(col)); }
TSigaCampo digitos(const char* c, int w, const char* col) { return campo(L(c), w, F::Digitos, L(col)); }
// Amounts have a fixed width of 16, so no width is passed.
TSigaCampo valor(const char* c, const char* col) { return montante(L(c), 16, L(col)); }
TSigaCampo branco(const char* c, int w) { return brancos(L(c), w); }
TSigaCampo fixo(const char* c, int w, const char* v) { return constante(L(c), w, L(v)); }

// The column name is copied into the function, which runs long after this call, when the row is
// formatted. The raw value is taken so that the date is not parsed back from text.
TSigaCampo data(const char* c, const char* col) {
  const QString coluna = L(col);
  return calculado(L(c), 8, F::Texto, [coluna](const TSigaLinha& l) {
    return funcoes_tce::DataSemBarras(l.bruto(coluna).toDate());
  });
}

// The month is filled to two digits: year 2025 and month 3 give 202503, which fits the width of 6.
TSigaCampo anoMes(const char* c, const char* ano, const char* mes) {
  const QString a = L(ano), m = L(mes);
  return calculado(L(c), 6, F::Numero, [a, m](const TSigaLinha& l) {
    return l.texto(a).trimmed() + ZerosEsquerda(l.texto(m).trimmed(), 2);
  });
}

// Taken from the run and not from the row, so it is the same for each record of a file.
TSigaCampo periodo(const char* c, TSigaFormato formato) {
  return calculado(L(c), 6, formato, [](const TSigaLinha& l) { return l.run()._Mexer + l.run()._mes; });
}

TSigaCampo tipoDocumento(const char* c, const char* col) {
  const QString coluna = L(col);
  return calculado(L(c), 1, F::Numero, [coluna](const TSigaLinha& l) {
    return TDmGeraArquivoTXT2025::EscolheCPFCNPJ(l.texto(coluna), QStringLiteral("1"), QStringLiteral("2"));
  });
}

// Punctuation goes before the cut: 12.345.678-9 becomes 123456789 and then 12345678.
TSigaCampo categoria(const char* c, const char* col) {
  const QString coluna = L(col);
  return calculado(L(c), 8, F::Numero, [coluna](const TSigaLinha& l) {
    return funcoes_tce::ExtraiDigitos(l.texto(coluna)).left(8);
  });
}

// Works on a copy and removes every upper-case AND, wherever it stands, so it suits a filter of
// one condition: " AND X = 1" leaves "X = 1" with blanks before it.
QString semAnd(const QString& filtro) {
  QString f = filtro;
  return f.remove(QStringLiteral("AND"));
}

// Files the entry under the file the run is writing at the moment, whereas geraLayout takes the
// name from the layout.
void erro(TDmGeraArquivoTXT2025& run, int seq, const QString& tipo, const QString& id, const QString& texto,
          const QString& solucao) {
  run.GravaErro(Maiusculo(run.NomeArquivoTXT), seq, tipo, id, texto, solucao);
}

// Only these two kinds of exception are caught; others pass through to the caller. After a caught
// one the function returns normally, so the next layout can still be generated.
void geraLayout(TDmGeraArquivoTXT2025& run, const TSigaLayout& layout) {
  QString mensagem;
  try {
    run.GeraLayout(layout);
    return;
  } catch (const EDatabaseError& e) {
    mensagem = e.Message();
  } catch (const EConvertError& e) {
    mensagem = e.message();
  }
  // The engine already removed the partial file and listed it with errors.
  run.GravaErro(
      Maiusculo(layout.Arquivo), 0, QStringLiteral("ERRO NA GERAÇÃO DO ARQUIVO"),
      QStringLiteral("(ARQUIVO: %1)").arg(layout.Arquivo), mensagem.left(256),
      QStringLiteral("O ARQUIVO NÃO FOI GERADO. CORRIJA OS DADOS OU A ESTRUTURA DA BASE INDICADOS NO ERRO "
                     "E GERE O ARQUIVO NOVAMENTE"));
}

}  // namespace siga::lic
