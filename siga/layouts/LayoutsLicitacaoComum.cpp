/*
 * Builds pieces of SQL and record fields that layouts assemble into their own queries and files.
 * colunasFicha, juncoesFicha and camposFicha belong together: the first names columns through
 * aliases that the second joins, and the third reads those columns back by name. juncaoPorNumero
 * stands apart and writes a join that keeps unmatched outer rows. The functions that return SQL
 * only compose text; running it is left to the caller.
 */
#include "siga/layouts/LayoutsLicitacaoComum.h"

#include "core/services/FuncoesTexto.h"
#include "siga/engine/funcoes_tce.h"
#include "siga/layouts/CamposComuns.h"
#include "siga/layouts/SigaEscritores.h"

using F = TSigaFormato;
using namespace Qt::StringLiterals;

namespace siga::lic {

namespace {
QString L(const char* s) { return QString::fromUtf8(s); }
}  // namespace

// Joins the two texts as they are, so the month must already carry its leading zero to fill the 6
// places.
TSigaCampo periodo(const char* c, TSigaFormato formato) {
  return calculado(L(c), 6, formato, [](const TSigaLinha& l) { return l.run()._Mexer + l.run()._mes; });
}

TSigaCampo categoria(const char* c, const char* col) {
  const QString coluna = L(col);
  // Digits are taken before the cut, so the dots use up none of the eight places: "3.3.90.39.00"
  // gives "33903900".
  return calculado(L(c), 8, F::Numero, [coluna](const TSigaLinha& l) {
    return funcoes_tce::ExtraiDigitos(l.texto(coluna)).left(8);
  });
}

QString colunasFicha(const TSigaContexto& r, const char* ficha) {
  // A blank court category falls back to the sheet's own, and a blank PROJATIV_TCE to the local
  // project. Project type '4' is reported as '3'; a type outside 1 to 4 gives NULL because the
  // CASE has no ELSE.
  return QStringLiteral(
             "CASE WHEN COALESCE(CA.COD_TCE, '') <> '' THEN REPLACE(CA.COD_TCE, '.', '') ELSE "
             "REPLACE(%1.CATEC, '.', '') "
             "END AS CATEC, TA.CODTCE AS UNIDADE, COALESCE(NULLIF(TRIM(P.PROJATIV_TCE), ''), %1.PROJATIV) AS "
             "PROJATIV, "
             "CASE P.TIPO WHEN '1' THEN '1' WHEN '2' THEN '2' WHEN '3' THEN '3' WHEN '4' THEN '3' END AS "
             "TIPO_PROJATIV, "
             "%2 AS FONTE, %1.FUNCAO, %1.SUBFUNCAO, %1.PROGRAMA, %1.PODER, "
             "OG.CODTCE AS ORGAO")
      .arg(QLatin1String(ficha), campos::fonteDaFicha(r, ficha));
}

QString juncoesFicha(const char* ficha) {
  // Inner joins: a sheet lacking its project, category, organ or unit drops out of the file. The
  // category needs all five parts to match.
  return QStringLiteral(
             " INNER JOIN TABPROJATIV P ON P.PROJATIV = %1.PROJATIV "
             "INNER JOIN TABCATEC CA ON CA.CATEGORIA = %1.CATEGORIA AND CA.GRUPO = %1.GRUPO "
             "AND CA.MODALIDADE = %1.MODALIDADE AND CA.ELEMENTO = %1.ELEMENTO AND CA.DESDOBRO = %1.DESDOBRO "
             "INNER JOIN TABORGAO OG ON OG.PODER = %1.PODER AND OG.ORGAO = %1.ORGAO "
             "INNER JOIN TABUNIDADE TA ON TA.PODER = %1.PODER AND TA.ORGAO = %1.ORGAO AND TA.UNIDADE = "
             "%1.UNIDADE ")
      .arg(QLatin1String(ficha));
}

std::vector<TSigaCampo> camposFicha(const char* conteudo, const char* coluna) {
  // The order is that of the record. FICHA and the column named by coluna are not among those of
  // colunasFicha, so the layout's query must select them itself.
  return {
      unidade(),
      texto(conteudo, 16, coluna),
      texto("budget sheet", 10, "FICHA"),
      categoria("expense category", "CATEC"),
      numero("budget unit", 4, "UNIDADE"),
      calculado(QStringLiteral("exercise"), 4, F::Texto, [](const TSigaLinha& x) { return x.run()._Mexer; }),
      numero("kind of project or activity", 1, "TIPO_PROJATIV"),
      numero("project or activity", 4, "PROJATIV"),
      numero("source of funds", 4, "FONTE"),
      numero("function", 2, "FUNCAO"),
      numero("subfunction", 4, "SUBFUNCAO"),
      numero("programme", 4, "PROGRAMA"),
      numero("organ", 4, "ORGAO"),
      periodo("exercise and month", F::Numero),
  };
}

QString juncaoPorNumero(const QString& alias, const QString& tabela, const QStringList& chaves,
                        const QStringList& colunas, const QString& origem, const QStringList& externas) {
  QStringList k, nulos, vazias, lidas, naoNulas, iguais;
  for (qsizetype i = 0; i < chaves.size(); ++i) {
    const QString ki = u"K"_s + QString::number(i + 1);
    k << ki;
    nulos << u"NULL"_s;
    lidas << chaves[i];
    naoNulas << chaves[i] + u" IS NOT NULL"_s;
    // An ordinary "=" would never match the NULL keys. externas needs an entry for each of chaves,
    // at the same position.
    iguais << alias + u'.' + ki + u" IS NOT DISTINCT FROM "_s + externas[i];
  }
  QStringList x = k;
  for (const QString& c : colunas) {
    vazias << u"CAST(NULL AS TYPE OF COLUMN "_s + tabela + u'.' + c + u") AS "_s + c;
    lidas << u"T."_s + c;
    x << c;
  }
  const QString ks = k.join(u", "_s);
  QStringList semPar;
  for (const QString& ki : k) semPar << u"Z."_s + ki;
  // Table rows carry M = 1 and placeholders M = 0; only rows at their key's maximum stay. With
  // outer keys 12 and 15 and a table holding only 12, the placeholder of 12 loses to the real row,
  // while 15 keeps its row of NULLs. UNION, unlike UNION ALL, leaves one placeholder per key, so
  // outer rows are not multiplied.
  return u" INNER JOIN (SELECT "_s + x.join(u", "_s) + u" FROM (SELECT "_s + x.join(u", "_s) +
         u", M, MAX(M) OVER (PARTITION BY "_s + ks + u") AS MM FROM (SELECT "_s + semPar.join(u", "_s) +
         (vazias.isEmpty() ? QString() : u", "_s + vazias.join(u", "_s)) + u", 0 AS M FROM ("_s + origem +
         u" UNION SELECT "_s + nulos.join(u", "_s) + u" FROM RDB$DATABASE) Z ("_s + ks +
         u") UNION ALL SELECT "_s + lidas.join(u", "_s) + u", 1 FROM "_s + tabela + u" T WHERE "_s +
         naoNulas.join(u" AND "_s) + u") U) V WHERE M = MM) "_s + alias + u" ON "_s + iguais.join(u" AND "_s);
}

QString semAnd(const QString& filtro) {
  // Works on a copy by plain, case-sensitive text, so " AND E.EMPRESA = 1" becomes a bare
  // condition and an empty filter stays empty.
  QString f = filtro;
  return f.remove(QStringLiteral("AND"));
}

void erro(TSigaEscritores& run, int seq, const QString& tipo, const QString& id, const QString& texto,
          const QString& solucao) {
  run.GravaErro(Maiusculo(run.NomeArquivoTXT), seq, tipo, id, texto, solucao);
}

}  // namespace siga::lic
