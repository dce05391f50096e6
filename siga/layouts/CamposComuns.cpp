/*
 * Builds the field descriptions that layouts list as their tables. Plain columns only name their
 * format and width, while dates, year-month pairs and document kinds carry a function that
 * computes the text from each row. The SQL helpers choose the source-of-funds columns from the
 * run's profile, and juntos joins runs of fields into one table.
 */
#include "siga/layouts/CamposComuns.h"

#include "core/services/FuncoesTexto.h"
#include "siga/engine/SigaMotor.h"
#include "siga/engine/funcoes_tce.h"

using F = TSigaFormato;

namespace siga::campos {

namespace {
QString L(const char* s) { return QString::fromUtf8(s); }
}  // namespace

TSigaCampo texto(const char* c, int w, const char* col) { return campo(L(c), w, F::Texto, L(col)); }
TSigaCampo limpo(const char* c, int w, const char* col) { return campo(L(c), w, F::LimpaTexto, L(col)); }
TSigaCampo longo(const char* c, int w, const char* col) { return campo(L(c), w, F::QuebraLimpa, L(col)); }
TSigaCampo numero(const char* c, int w, const char* col) { return campo(L(c), w, F::Numero, L(col)); }
TSigaCampo digitos(const char* c, int w, const char* col) { return campo(L(c), w, F::Digitos, L(col)); }
TSigaCampo valor(const char* c, const char* col) { return montante(L(c), 16, L(col)); }
TSigaCampo branco(const char* c, int w) { return brancos(L(c), w); }
TSigaCampo fixo(const char* c, int w, const char* v) { return constante(L(c), w, L(v)); }

TSigaCampo data(const char* c, const char* col) {
  // The lambda runs later, once per row, so it holds its own copy of the column name.
  const QString coluna = L(col);
  return calculado(L(c), 8, F::Texto, [coluna](const TSigaLinha& l) {
    return funcoes_tce::DataSemBarras(l.bruto(coluna).toDate());
  });
}

TSigaCampo anoMes(const char* c, const char* ano, const char* mes) {
  const QString a = L(ano), m = L(mes);
  return calculado(L(c), 6, F::Numero, [a, m](const TSigaLinha& l) {
    // The month is padded so the result keeps six digits: year 2025 and month 3 give 202503, where
    // plain joining would give 20253.
    return l.texto(a).trimmed() + ZerosEsquerda(l.texto(m).trimmed(), 2);
  });
}

TSigaCampo tipoDocumento(const char* c, const char* col) {
  const QString coluna = L(col);
  return calculado(L(c), 1, F::Numero, [coluna](const TSigaLinha& l) {
    return TSigaMotor::EscolheCPFCNPJ(l.texto(coluna), QStringLiteral("1"), QStringLiteral("2"));
  });
}

std::vector<TSigaCampo> juntos(std::initializer_list<std::vector<TSigaCampo>> partes) {
  std::vector<TSigaCampo> r;
  // Fields are appended in the order of the runs, which becomes their order in the table.
  for (const auto& p : partes) r.insert(r.end(), p.begin(), p.end());
  return r;
}

std::vector<QString> colunasDaFonte(const TSigaContexto& r, const char* alias) {
  const QString a = QLatin1String(alias);
  // Callers must accept one or two columns, depending on the profile.
  if (r.perfil().FonteCodigoUnico) return {a + QStringLiteral(".FONCODIGO")};
  return {a + QStringLiteral(".FONINDUSO"), a + QStringLiteral(".FONGRUPO")};
}

QString fonteDaFicha(const TSigaContexto& r, const char* alias) {
  const std::vector<QString> colunas = colunasDaFonte(r, alias);
  // With alias F the two-column form gives "F.FONINDUSO || F.FONGRUPO". In SQL a null on either
  // side makes the joined text null.
  return colunas.size() == 1 ? colunas[0] : colunas[0] + QStringLiteral(" || ") + colunas[1];
}

}  // namespace siga::campos
