/*
 * Composes the Firebird queries for the programmes, indicators and actions of the plan, and
 * numbers the plan rows that lack a court code. Each Sql function compares the exercise with
 * kPrimeiroExercicioPLA and builds its text for one of two sets of tables, out of fragments
 * returned by the small helpers. The fragments depend on fixed aliases (P, S, AC, G, X), so a
 * helper and the query around it must change together. CarregaProgramasPPA binds the date and runs
 * the programme query. The numbering is separate: it works table by table inside one transaction
 * and is retried as a whole.
 */
#include "siga/layouts/RotinasPlano.h"

#include <stdexcept>

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/services/Mensagens.h"

namespace plano {

namespace {

// ---------------------------------------------------------------- up to 2025

// A law of PPA_CADASTRO in force at the date D (lines without a law belong
// to the initial law).
QString leiEmVigor(const QString& fk, const QString& d) {
  // Both arguments are SQL expressions, pasted in unquoted. A law without a start date counts as
  // in force; a key that finds no law does not.
  return QStringLiteral(
             "(%1 IS NULL OR EXISTS (SELECT 1 FROM PPA_CADASTRO LV WHERE LV.PK_PPA_CADASTRO = %1 "
             "AND (LV.DTINIALT IS NULL OR LV.DTINIALT <= %2)))")
      .arg(fk, d);
}

// An exclusion ('EX') of the alteration table under a law in force at D.
QString excluida(const QString& tabela, const QString& chave, const QString& valor, const QString& d) {
  // The inner join means that an exclusion without a law has no effect, and one whose law starts
  // after D is ignored until D reaches that date.
  return QStringLiteral(
             "EXISTS (SELECT 1 FROM %1 EX INNER JOIN PPA_CADASTRO LE ON LE.PK_PPA_CADASTRO = "
             "EX.FK_PPA_CADASTRO "
             "WHERE EX.%2 = %3 AND EX.SITUACAO = 'EX' AND (LE.DTINIALT IS NULL OR LE.DTINIALT <= %4))")
      .arg(tabela, chave, valor, d);
}

// New lines not excluded and initial lines of a law in force, not excluded.
QString linhaValida(const QString& a, const QString& tabelaAlt, const QString& chave, const QString& d) {
  // The law's date is tested for 'IN' lines only; 'NV' lines pass without it, and any other kind
  // is dropped. The outer parentheses keep the OR together, so the exclusion test covers both
  // kinds and callers may add further conditions with AND.
  return QStringLiteral("((%1.TIPO_LANC = 'NV') OR (%1.TIPO_LANC = 'IN' AND %2)) AND NOT %3")
      .arg(a, leiEmVigor(a + QStringLiteral(".FK_PPA_CADASTRO"), d),
           excluida(tabelaAlt, chave, a + u'.' + chave, d));
}

// The alias P must be PPA_PROGRAMA in the query that takes this condition, and flag is one of its
// column names.
QString programaValido(const QString& flag, const QString& d) {
  return QStringLiteral("P.%1 = 'S' AND %2")
      .arg(flag,
           linhaValida(QStringLiteral("P"), QStringLiteral("PPA_PROGALT"), QStringLiteral("CODPROG"), d));
}

// Being scalar subselects, they give NULL years when no such law exists, instead of removing the
// programmes from the result.
const char* const kCiclo2025 =
    "(SELECT FIRST 1 C.ANOINI FROM PPA_CADASTRO C WHERE C.MODULO = 'PPA' AND C.TIPO_LANC = 'NV') AS ANOINI, "
    "(SELECT FIRST 1 C.ANOFIM FROM PPA_CADASTRO C WHERE C.MODULO = 'PPA' AND C.TIPO_LANC = 'NV') AS ANOFIM";

// ---------------------------------------------------------------- from 2026

const char* const kCiclo2026 =
    "(SELECT FIRST 1 C.ANO1 FROM PLA_CICLOPPA C) AS ANOINI, (SELECT FIRST 1 C.ANO4 FROM PLA_CICLOPPA C) AS "
    "ANOFIM";

// The actions of the initial law and, UNION ALL, those of the alteration
// laws valid at D.
QString acoes2026(const QString& d) {
  // The text is one member of a WITH clause; the queries that open with it refer to it as AC. Both
  // halves call the same procedure, so their columns line up under SELECT *.
  return QStringLiteral(
             "AC AS (SELECT * FROM PLA_PPA_LISTA_ACOES('I', %1) UNION ALL SELECT * FROM "
             "PLA_PPA_LISTA_ACOES('A', %1))")
      .arg(d);
}

// The cast gives the parameter a type even inside EXTRACT, where Firebird could not infer one.
// YEARDAY counts from 0, so for 31 March 2025 it is 89, and the date less 89 days is 1 January.
const QString kData = QStringLiteral("CAST(:DTFIM AS DATE)");
// 1 January of the year of the month's last day.
const QString kPrimeiroDia =
    QStringLiteral("(CAST(:DTFIM AS DATE) - EXTRACT(YEARDAY FROM CAST(:DTFIM AS DATE)))");

// ", SUM(COALESCE(<column of year i>, 0)) AS ANOi" for the four years; the
// pattern holds %1 where the year goes.
QString anos(const char* padrao) {
  // Two replacements per year: for i = 1 the pattern "V.ANO%1" becomes "V.ANO1" and then goes into
  // the sum named ANO1. The text starts with a comma, so it must follow at least one column.
  QString s;
  for (int i = 1; i <= 4; ++i)
    s += QStringLiteral(", SUM(COALESCE(%1, 0)) AS ANO%2").arg(QString::fromLatin1(padrao).arg(i)).arg(i);
  return s;
}

// S is the left-joined table of sums; a programme without lines has no row there and shows zeros
// instead of NULL.
const char* const kColunasTotais =
    "COALESCE(S.ANO1, 0) AS ANO1, COALESCE(S.ANO2, 0) AS ANO2, COALESCE(S.ANO3, 0) AS ANO3, "
    "COALESCE(S.ANO4, 0) AS ANO4, "
    "COALESCE(S.ANO1, 0) + COALESCE(S.ANO2, 0) + COALESCE(S.ANO3, 0) + COALESCE(S.ANO4, 0) AS TOTALPROG";

// The procedure that lists the plan's lines by the rule of laws: the details
// of the actions when the plan is kept in detail, else the actions.
const char* listaAcoes(bool detalhado) {
  return detalhado ? "PLA_PPA_LISTA_ACOES_DET" : "PLA_PPA_LISTA_ACOES";
}

// A movement of kind 'E' of the action or detail (column chave of the
// movement table) under a law valid at D; one without a law counts always.
QString excluidaPorMovimento(const char* tabela, const char* chave, const QString& valor, const QString& d) {
  // The left join keeps movements without a law, and the test on a null DTVIG lets them through
  // together with laws that have no date.
  return QStringLiteral(
             "EXISTS (SELECT 1 FROM %1 MV LEFT JOIN AUTORCAM LM ON LM.PK_AUTORCAM = MV.FK_AUTORCAM "
             "WHERE MV.%2 = %3 AND MV.TIPO = 'E' AND (LM.DTVIG IS NULL OR LM.DTVIG <= %4))")
      .arg(QLatin1String(tabela), QLatin1String(chave), valor, d);
}

// The four yearly amounts of each programme of 2026 (FK_PLA_PPAPROG, ANO1 to
// ANO4): the initial amounts of the lines of the initial law, live, and the
// amounts that the alteration laws valid at D brought in, less what a
// movement valid at D excluded. A plan kept in detail holds its amounts in
// the details of the actions; any other plan in the actions themselves.
QString totais2026(bool detalhado, const QString& d) {
  const QString lista = QString::fromLatin1(listaAcoes(detalhado));
  // Only the procedure's name is filled in here; the list letter and the date stay open as %2 and
  // %3, since the text is used once for 'I' and once for 'A'. Lines of 'ALT' laws are left out
  // because the next query brings their amounts, which would otherwise count twice. IS DISTINCT
  // FROM keeps lines whose TIPOLEI is null.
  const QString iniciais = QStringLiteral(
                               "SELECT X.FK_PLA_PPAPROG, X.ANO1_INICIAL AS ANO1, X.ANO2_INICIAL AS ANO2, "
                               "X.ANO3_INICIAL AS ANO3, X.ANO4_INICIAL AS ANO4 FROM %1('%2', %3) X "
                               "WHERE X.EXCLUIDO = 'N' AND X.TIPOLEI IS DISTINCT FROM 'ALT'")
                               .arg(lista);
  // Unlike the exclusions, a line here needs a law with a date: the inner join and DTVIG <= D drop
  // the others. In a detailed plan both the detail and its action must be live.
  const QString alteracoes =
      detalhado
          ? QStringLiteral(
                "SELECT A.FK_PLA_PPAPROG, D.VLR1_INI, D.VLR2_INI, D.VLR3_INI, D.VLR4_INI FROM "
                "PLA_PPAACOESDET D "
                "INNER JOIN PLA_PPAACOES A ON A.PK_PLA_PPAACOES = D.FK_PLA_PPAACOES "
                "INNER JOIN AUTORCAM L ON L.PK_AUTORCAM = D.FK_AUTORCAM "
                "WHERE L.TIPOLEI = 'ALT' AND L.DTVIG <= %1 AND COALESCE(D.EXCLUIDO, 'N') = 'N' "
                "AND COALESCE(A.EXCLUIDO, 'N') = 'N' AND NOT %2")
                .arg(d, excluidaPorMovimento("PLA_PPAACOESDETMOV", "FK_PLA_PPAACOESDET",
                                             QStringLiteral("D.PK_PLA_PPAACOESDET"), d))
          : QStringLiteral(
                "SELECT A.FK_PLA_PPAPROG, A.VLR1_INI, A.VLR2_INI, A.VLR3_INI, A.VLR4_INI FROM PLA_PPAACOES A "
                "INNER JOIN AUTORCAM L ON L.PK_AUTORCAM = A.FK_AUTORCAM "
                "WHERE L.TIPOLEI = 'ALT' AND L.DTVIG <= %1 AND COALESCE(A.EXCLUIDO, 'N') = 'N' AND NOT %2")
                .arg(d, excluidaPorMovimento("PLA_PPAACOESMOV", "FK_PLA_PPAACOES",
                                             QStringLiteral("A.PK_PLA_PPAACOES"), d));
  // UNION ALL matters: two actions of one programme with 100 each must add up to 200, and UNION
  // would merge them into one row. The column names come from the first SELECT, so the VLRn_INI
  // amounts are summed as ANOn by their position.
  return QStringLiteral(
             "SELECT V.FK_PLA_PPAPROG%1 FROM (%2 UNION ALL %3 UNION ALL %4) V GROUP BY V.FK_PLA_PPAPROG")
      .arg(anos("V.ANO%1"), iniciais.arg(QStringLiteral("I"), d), iniciais.arg(QStringLiteral("A"), d),
           alteracoes);
}

// The flag enters the SQL as a column name, which cannot be a bound parameter, so only the two
// known columns pass. The comparison is case-sensitive.
void confereFlag(const QString& flag) {
  if (flag != u"PPA" && flag != u"LDO")
    throw std::invalid_argument("flag of the plan programmes: PPA or LDO");
}

}  // namespace

QString SqlProgramasPPA(int exercicio, const QString& flag, bool detalhado) {
  confereFlag(flag);
  if (exercicio < kPrimeiroExercicioPLA) {
    // Used twice below, so the alterations of an action that is itself not valid do not count
    // either. The detalhado argument plays no part in this branch.
    const QString acao =
        linhaValida(QStringLiteral("A"), QStringLiteral("PPA_ACAOALT"), QStringLiteral("CODACAO"), kData);
    // Each year adds the action's own amount and its alterations: 1000 with an alteration of -200
    // gives 800. EMPRESA and CODLOCAL come from the action with the lowest key, valid or not. A
    // programme without valid actions still gives a row, with zero totals.
    return QStringLiteral(
               "SELECT P.CODPROG, P.PROGRAMA, T.NOME, CAST(SUBSTRING(P.OBJETIVO FROM 1 FOR 250) AS "
               "VARCHAR(250)) AS "
               "OBJETIVO, CAST(SUBSTRING(P.JUSTIF FROM 1 FOR 250) AS VARCHAR(250)) AS JUSTIF, "
               "(SELECT FIRST 1 A.EMPRESA FROM PPA_ACOES A WHERE A.CODPROG = P.CODPROG ORDER BY "
               "A.PK_PPA_ACOES) AS "
               "EMPRESA, (SELECT FIRST 1 A.PODER || A.ORGAO || A.UNIDADE FROM PPA_ACOES A WHERE A.CODPROG = "
               "P.CODPROG ORDER BY A.PK_PPA_ACOES) AS CODLOCAL, %1, %2 "
               "FROM PPA_PROGRAMA P INNER JOIN TABPROGRAMA T ON T.PROGRAMA = P.PROGRAMA "
               "LEFT JOIN (SELECT V.CODPROG%3 FROM ("
               "SELECT A.CODPROG, A.ANO1, A.ANO2, A.ANO3, A.ANO4 FROM PPA_ACOES A WHERE %4 "
               "UNION ALL SELECT A.CODPROG, X.ANO1, X.ANO2, X.ANO3, X.ANO4 FROM PPA_ACAOALT X "
               "INNER JOIN PPA_ACOES A ON A.CODACAO = X.CODACAO "
               "INNER JOIN PPA_CADASTRO L ON L.PK_PPA_CADASTRO = X.FK_PPA_CADASTRO "
               "WHERE COALESCE(X.SITUACAO, '') <> 'EX' AND (L.DTINIALT IS NULL OR L.DTINIALT <= %5) AND %4"
               ") V GROUP BY V.CODPROG) S ON S.CODPROG = P.CODPROG "
               "WHERE %6 ORDER BY P.PROGRAMA")
        .arg(QLatin1String(kColunasTotais), QLatin1String(kCiclo2025), anos("V.ANO%1"), acao, kData,
             programaValido(flag, kData));
  }
  // CODPROG is here the court code, the column that AtualizaCodigoTCEPPA fills. The EXISTS drops a
  // programme that has no action in AC, unlike the branch above, which keeps it with zeros.
  return QStringLiteral(
             "WITH %1 SELECT P.CODTCE AS CODPROG, T.PROGRAMA, T.NOME, "
             "CAST(SUBSTRING(P.OBJETIVO FROM 1 FOR 250) AS VARCHAR(250)) AS OBJETIVO, "
             "CAST(SUBSTRING(P.JUSTIF FROM 1 FOR 250) AS VARCHAR(250)) AS JUSTIF, "
             "(SELECT FIRST 1 AC.EMPRESA FROM AC WHERE AC.FK_PLA_PPAPROG = P.PK_PLA_PPAPROG) AS EMPRESA, "
             "(SELECT FIRST 1 AC.CODLO FROM AC WHERE AC.FK_PLA_PPAPROG = P.PK_PLA_PPAPROG) AS CODLOCAL, %2, "
             "%3 "
             "FROM PLA_PPAPROG P INNER JOIN TABPROGRAMA T ON T.PK_TABPROGRAMA = P.FK_TABPROGRAMA "
             "LEFT JOIN (%4) S ON S.FK_PLA_PPAPROG = P.PK_PLA_PPAPROG "
             "WHERE P.%5 = 'S' AND EXISTS (SELECT 1 FROM AC WHERE AC.FK_PLA_PPAPROG = P.PK_PLA_PPAPROG) "
             "ORDER BY T.PROGRAMA")
      .arg(acoes2026(kData), QLatin1String(kColunasTotais), QLatin1String(kCiclo2026),
           totais2026(detalhado, kData), flag);
}

// One row per programme, its indicators left-joined (a programme without
// indicators gives one row whose CODMETA is null).
QString SqlIndicadoresPPA(int exercicio) {
  // Only the alterations get a COALESCE: an indicator without any keeps its own values, while a
  // programme without indicators keeps NULL in these columns.
  const char* const valores =
      "G.INDICER + COALESCE(X.INDICER, 0) AS INDICER, G.INDICEF + COALESCE(X.INDICEF, 0) AS INDICEF, "
      "G.ANO1 + COALESCE(X.ANO1, 0) AS ANO1, G.ANO2 + COALESCE(X.ANO2, 0) AS ANO2, "
      "G.ANO3 + COALESCE(X.ANO3, 0) AS ANO3, G.ANO4 + COALESCE(X.ANO4, 0) AS ANO4";
  // The suffix is part of the source column only; the sums keep the plain names, so the
  // expressions in valores fit both generations of tables.
  auto somas = [](const char* a, const char* sufixo) {
    QString s;
    for (const char* c : {"INDICER", "INDICEF", "ANO1", "ANO2", "ANO3", "ANO4"})
      s += QStringLiteral(", SUM(COALESCE(%1.%2%3, 0)) AS %2")
               .arg(QLatin1String(a), QLatin1String(c), QLatin1String(sufixo));
    return s;
  };
  if (exercicio < kPrimeiroExercicioPLA) {
    // Here the law must be in force for 'NV' lines as well, so linhaValida does not fit.
    const QString meta = QStringLiteral("M.TIPO_LANC IN ('NV', 'IN') AND %1 AND NOT %2")
                             .arg(leiEmVigor(QStringLiteral("M.FK_PPA_CADASTRO"), kData),
                                  excluida(QStringLiteral("PPA_METAALT"), QStringLiteral("CODMETA"),
                                           QStringLiteral("M.CODMETA"), kData));
    // Alterations are summed per indicator before the join. An INDICEF of 80 with alterations of 5
    // and 3 gives 88; joining the single rows would count the 80 twice.
    return QStringLiteral(
               "SELECT P.PROGRAMA, G.CODMETA, G.INDICADOR, G.UNIDADEMEDIDA, %1, %2 "
               "FROM PPA_PROGRAMA P INNER JOIN TABPROGRAMA T ON T.PROGRAMA = P.PROGRAMA "
               "LEFT JOIN (SELECT M.CODPROG, M.CODMETA, M.INDICADOR, M.UNIDADEMEDIDA%3 FROM PPA_METAS M "
               "WHERE %4 "
               "GROUP BY 1, 2, 3, 4) G ON G.CODPROG = P.PROGRAMA "
               "LEFT JOIN (SELECT A.CODMETA%5 FROM PPA_METAALT A INNER JOIN PPA_CADASTRO L ON "
               "L.PK_PPA_CADASTRO = "
               "A.FK_PPA_CADASTRO WHERE COALESCE(A.SITUACAO, '') <> 'EX' AND (L.DTINIALT IS NULL OR "
               "L.DTINIALT <= %6) "
               "GROUP BY A.CODMETA) X ON X.CODMETA = G.CODMETA "
               "WHERE %7 ORDER BY P.PROGRAMA, G.CODMETA")
        .arg(QLatin1String(valores), QLatin1String(kCiclo2025), somas("M", ""), meta, somas("A", ""), kData,
             programaValido(QStringLiteral("PPA"), kData));
  }
  // The conditions on P are those of SqlProgramasPPA for the flag PPA, so both queries return the
  // same programmes at the same date.
  return QStringLiteral(
             "WITH %1 SELECT T.PROGRAMA, G.CODMETA, G.INDICADOR, G.UNIDADEMEDIDA, %2, %3 "
             "FROM PLA_PPAPROG P INNER JOIN TABPROGRAMA T ON T.PK_TABPROGRAMA = P.FK_TABPROGRAMA "
             "LEFT JOIN (SELECT M.PROGRAMA, M.NUMINDMOV AS CODMETA, CI.INDICADOR_SIGLA AS INDICADOR, "
             "U.SIGLA AS UNIDADEMEDIDA%4 FROM PLA_PPA_LISTA_METAS('I', %5) M "
             "LEFT JOIN PLA_PPACADINDICADOR CI ON CI.PK_PLA_PPACADINDICADOR = M.FK_PLA_PPACADINDICADOR "
             "LEFT JOIN PPA_CADUNIMEDIDA U ON U.PK_PPA_CADUNIMEDIDA = CI.FK_PPA_CADUNIMEDIDA "
             "WHERE M.EXCLUIDO = 'N' GROUP BY 1, 2, 3, 4) G ON G.PROGRAMA = T.PROGRAMA "
             "LEFT JOIN (SELECT A.NUMINDMOV%6 FROM PLA_PPA_LISTA_METAS('A', %5) A WHERE A.EXCLUIDO = 'N' "
             "GROUP BY A.NUMINDMOV) X ON X.NUMINDMOV = G.CODMETA "
             "WHERE P.PPA = 'S' AND EXISTS (SELECT 1 FROM AC WHERE AC.FK_PLA_PPAPROG = P.PK_PLA_PPAPROG) "
             "ORDER BY T.PROGRAMA, G.CODMETA")
      .arg(acoes2026(kData), QLatin1String(valores), QLatin1String(kCiclo2026), somas("M", "_INICIAL"), kData,
           somas("A", "_INICIAL"));
}

QString SqlAcoesPPA(int exercicio, bool detalhado) {
  // These columns follow CODACAO in both queries, and ORDER BY 2, 1 sorts by position: PROJATIV
  // first, then the action. Moving a column changes the sort.
  const QString colunas = QStringLiteral(
      "COALESCE(NULLIF(TRIM(PA.PROJATIV_TCE), ''), PA.PROJATIV) AS PROJATIV, PA.NOME, PA.INDICADOR, "
      "PA.UNIDADEMEDIDA");
  if (exercicio < kPrimeiroExercicioPLA) {
    // Validity is tested at 1 January, not at DTFIM: for a run of March 2025, an alteration law
    // starting on 15 February 2025 has no effect.
    return QStringLiteral(
               "SELECT A.CODACAO, %1 FROM PPA_ACOES A INNER JOIN TABPROJATIV PA ON PA.PROJATIV = A.PROJATIV "
               "INNER JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA "
               "= "
               "A.EMPRESA WHERE P.LDO = 'S' AND ENT.CODAUDESP = :UNIDADE AND %2 ORDER BY 2, 1")
        .arg(colunas, linhaValida(QStringLiteral("A"), QStringLiteral("PPA_ACAOALT"),
                                  QStringLiteral("CODACAO"), kPrimeiroDia));
  }
  // The lines of the initial law that it brought in (a movement 'I') and
  // those of the alteration laws valid on 1 January that one of them
  // brought in ('A'): the details of a plan kept in detail, else the actions.
  const char* const lista = listaAcoes(detalhado);
  const char* const chave = detalhado ? "PK_PLA_PPAACOESDET" : "PK_PLA_PPAACOES";
  // Filled in two steps: the key column and the procedure now, the list letter and the date later.
  // The letter is also kept as MOV, to be compared with the kind of the movement.
  const QString linhas = QStringLiteral(
                             "SELECT X.%1 AS CHAVE, X.CODTCE, X.EMPRESA, X.FK_PLA_PPAPROG, X.FK_TABPROJATIV, "
                             "X.EXCLUIDO, CAST('%3' AS VARCHAR(1)) AS MOV FROM %2('%3', %4) X")
                             .arg(QLatin1String(chave), QLatin1String(lista));
  // Ends at the movement's key column on purpose; the query below completes it with "= AC.CHAVE".
  const QString movimento = detalhado ? QStringLiteral("PLA_PPAACOESDETMOV MV WHERE MV.FK_PLA_PPAACOESDET")
                                      : QStringLiteral("PLA_PPAACOESMOV MV WHERE MV.FK_PLA_PPAACOES");
  // EXISTS instead of a join keeps an action with several matching movements on a single row.
  return QStringLiteral(
             "WITH AC AS (%1 UNION ALL %2) SELECT AC.CODTCE AS CODACAO, %3 FROM AC "
             "INNER JOIN TABPROJATIV PA ON PA.PK_TABPROJATIV = AC.FK_TABPROJATIV "
             "INNER JOIN PLA_PPAPROG P ON P.PK_PLA_PPAPROG = AC.FK_PLA_PPAPROG "
             "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = AC.EMPRESA "
             "WHERE P.LDO = 'S' AND AC.EXCLUIDO = 'N' AND ENT.CODAUDESP = :UNIDADE "
             "AND EXISTS (SELECT 1 FROM %4 = AC.CHAVE AND MV.TIPO = AC.MOV) ORDER BY 2, 1")
      .arg(linhas.arg(QStringLiteral("I"), kPrimeiroDia), linhas.arg(QStringLiteral("A"), kPrimeiroDia),
           colunas, movimento);
}

// Only a number shorter than four characters is padded: "901" becomes "0901" and gives "3", while
// "9001" stays as it is and gives "4". "12" becomes "0012" and gives the empty text, so the
// padding decides the result.
QString TipoAcaoPPA(const QString& projativ) {
  QString c = projativ.trimmed();
  if (!c.isEmpty() && c.size() < 4) {
    bool numero = false;
    c.toInt(&numero);
    if (numero) c = c.rightJustified(4, u'0');
  }
  if (c.size() >= 2 && c[0] == u'0' && c[1] == u'9') return QStringLiteral("3");
  if (c.startsWith(u'1')) return QStringLiteral("1");
  if (c.startsWith(u'2')) return QStringLiteral("2");
  if (c.startsWith(u'9')) return QStringLiteral("4");
  return {};
}

bool PPADetalhado(TFDConnection& conexao) {
  TFDQuery q(&conexao);
  // One 'S' among the flags is enough, even if others are null. An empty CONFIG_PPA returns no row
  // and so means a plan not kept in detail.
  q.Open(QStringLiteral(
      "SELECT FIRST 1 1 FROM CONFIG_PPA WHERE 'S' IN (MOSTRAR_FRI, MOSTRAR_FRG, MOSTRAR_FRC, MOSTRAR_FONRO, "
      "MOSTRAR_FSTN, MOSTRAR_VG, MOSTRAR_VC, MOSTRAR_C, MOSTRAR_G, MOSTRAR_M, MOSTRAR_E)"));
  return !q.Eof();
}

std::vector<ProgramaPPA> CarregaProgramasPPA(TFDConnection& conexao, int exercicio, const QString& flag,
                                             const QDate& data) {
  TFDQuery q(&conexao);
  // The && reads CONFIG_PPA only from the first PLA exercise on; before it the detail setting has
  // no effect on the query.
  q.setSQL(SqlProgramasPPA(exercicio, flag, exercicio >= kPrimeiroExercicioPLA && PPADetalhado(conexao)));
  q.ParamByName(QStringLiteral("DTFIM")).setAsDate(data);
  std::vector<ProgramaPPA> out;
  for (q.Open(); !q.Eof(); q.Next()) {
    ProgramaPPA p;
    p.CODPROG = q.FieldByName(QStringLiteral("CODPROG")).AsLargeInt();
    p.PROGRAMA = q.FieldByName(QStringLiteral("PROGRAMA")).AsString();
    p.NOMEPROGRAMA = q.FieldByName(QStringLiteral("NOME")).AsString();
    p.OBJETIVO = q.FieldByName(QStringLiteral("OBJETIVO")).AsString();
    p.JUSTIFICATIVA = q.FieldByName(QStringLiteral("JUSTIF")).AsString();
    p.LOCAL = q.FieldByName(QStringLiteral("CODLOCAL")).AsString();
    p.EMPRESA = q.FieldByName(QStringLiteral("EMPRESA")).AsInteger();
    p.TOTALPROG = q.FieldByName(QStringLiteral("TOTALPROG")).AsCurrency();
    out.push_back(std::move(p));
  }
  return out;
}

// ---------------------------------------------------------------- court codes

namespace {

// Names are pasted into SQL as identifiers and also looked up in the system tables, which store
// unquoted names in upper case.
struct TabelaCodigo {
  const char* tabela;
  const char* chave;
  const char* gerador;
};
const TabelaCodigo kTabelasCodigo[] = {
    {"PLA_PPAPROG", "PK_PLA_PPAPROG", "GEN_PLA_PPAPROG_CODTCE"},
    {"PLA_PPAACOES", "PK_PLA_PPAACOES", "GEN_PLA_PPAACOES_CODTCE"},
    {"PLA_PPAINDICADOR", "PK_PLA_PPAINDICADOR", "GEN_PLA_PPAINDICADOR_CODTCE"},
};

// Closes the query before returning, since numeraTabela goes on using the same one. The sql must
// contain the parameter :NOME.
bool existe(TFDQuery& q, const char* sql, const char* nome) {
  q.setSQL(QString::fromLatin1(sql));
  q.ParamByName(QStringLiteral("NOME")).setAsString(QString::fromLatin1(nome));
  q.Open();
  const bool ok = !q.Eof();
  q.Close();
  return ok;
}

void numeraTabela(TFDConnection& conexao, TFDTransaction& tx, const TabelaCodigo& t) {
  TFDQuery q(&conexao, TFDQuery::Kind::Plain);
  q.setTransaction(&tx);
  // A database without the table or its generator is passed over without an error, and the other
  // tables are still numbered.
  if (!existe(q, "SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :NOME", t.tabela) ||
      !existe(q, "SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :NOME", t.gerador))
    return;
  const QString tabela = QString::fromLatin1(t.tabela), gerador = QString::fromLatin1(t.gerador);
  // The highest code needs its own subselect because the outer WHERE sees only rows without one.
  // GEN_ID with step 0 reads the generator without moving it. The aggregate returns one row even
  // when nothing matches, so the fields can be read at once.
  q.Open(QStringLiteral("SELECT COUNT(*), (SELECT COALESCE(MAX(CODTCE), 0) FROM %1), GEN_ID(%2, 0) FROM %1 "
                        "WHERE CODTCE IS NULL")
             .arg(tabela, gerador));
  const qint64 semCodigo = q.Fields(0).AsLargeInt(), maior = q.Fields(1).AsLargeInt(),
               atual = q.Fields(2).AsLargeInt();
  q.Close();
  if (semCodigo == 0) return;
  // Codes typed by hand above the generator: move it up first, never down,
  // so a number another workstation drew stays drawn.
  if (maior > atual) {
    // With the generator at 40 and a highest code of 57 the step is 17, and the next number drawn
    // is 58. Generators stand outside transactions: a rollback does not take this step back, it
    // only leaves a gap.
    q.setSQL(QStringLiteral("SELECT GEN_ID(%1, CAST(:PASSO AS BIGINT)) FROM RDB$DATABASE").arg(gerador));
    q.ParamByName(QStringLiteral("PASSO")).setAsLargeInt(maior - atual);
    q.Open();
    q.Close();
  }
  // The ORDER BY makes the numbers follow the key: rows 10, 12 and 15 with the generator at 57 get
  // 58, 59 and 60.
  q.ExecSQL(QStringLiteral("UPDATE %1 SET CODTCE = GEN_ID(%2, 1) WHERE CODTCE IS NULL ORDER BY %3")
                .arg(tabela, gerador, QString::fromLatin1(t.chave)));
}

}  // namespace

bool AtualizaCodigoTCEPPA(TFDConnection& conexao, QString* erro) {
  // Two workstations numbering at once: the second waits for the first and
  // its update then conflicts; it starts again and finds nothing to number.
  constexpr int kTentativas = 3;
  QString mensagem;
  for (int tentativa = 0; tentativa < kTentativas; ++tentativa) {
    // A new transaction for each attempt, so that the retry starts from what the other workstation
    // has committed.
    TFDTransaction tx(&conexao);
    try {
      tx.StartTransaction();
      for (const TabelaCodigo& t : kTabelasCodigo) numeraTabela(conexao, tx, t);
      tx.Commit();
      return true;
    } catch (const std::exception& e) {
      // Each failed attempt overwrites the text, so the caller receives the message of the last
      // one. Any std::exception leads to a retry, not only an update conflict.
      mensagem = QString::fromUtf8(e.what());
      try {
        // StartTransaction itself may have failed, and then there is nothing to roll back.
        if (tx.Active()) tx.Rollback();
      } catch (const std::exception&) {
        // The rollback of a lost connection fails as well: the first message says why.
      }
    }
  }
  // The caller may pass null when only the result matters; on success *erro is left as it was.
  if (erro) *erro = mensagem;
  return false;
}

// The warning appears only after all attempts have failed, and the function then returns normally.
void AtualizaCodigoTCEPPA(TFDConnection& conexao) {
  QString erro;
  if (!AtualizaCodigoTCEPPA(conexao, &erro))
    Mensagem(QStringLiteral("Não foi possível atualizar os códigos do TCE do PPA.\r") + erro,
             TMsgDlgType::mtWarning, mbOK);
}

}  // namespace plano
