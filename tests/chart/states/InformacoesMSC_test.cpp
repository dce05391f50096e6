// The MSC information fragments: the forms of the texts in every block, the
// exact texts of the labelled expressions, the revenue join by levels and
// state, and the fragments by entity type.
#include "chart/states/InformacoesMSC.h"
#include "tests/chart/states/CasosMSC.h"

#include <gtest/gtest.h>

#include <ostream>

#include "core/services/EConvertError.h"

// GoogleTest finds this by argument-dependent lookup, so it must stay in the global namespace,
// where QString lives; inside the unnamed namespace below it would not be picked up. The brackets
// make leading and trailing blanks visible in a failure message.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '[' << s.toStdString() << ']'; }

namespace {

// The texts as the fragments must carry them.
const QString kEnt = " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG ";
// The journal's indicator wins over the chart's, and whatever is not 'F', null included, counts as
// '2'. Account 1111101 with a null isf and 'F' in the chart gives '1'; account 4111101 gives null.
// Alias X is not joined by the fragments, so the caller's query has to supply it.
const QString kFP =
    "case when (a.balco like '1%' or a.balco like '2%') then (case coalesce(a.isf, "
    "X.IDENTIFICADOR_SUP_FINAN) "
    "when 'F' then '1' else '2' end) else null end";
// The test is numeric, so '0000' and a null both become NULL, while '1001' passes through
// unchanged.
const QString kCF =
    "CASE WHEN CAST(COALESCE(A.COMPFR_STN, '0') AS INTEGER) = 0 THEN NULL ELSE A.COMPFR_STN END";
// There is no ELSE: a TIPO_MSC other than 'ED' or 'SD' yields null.
const QString kES = "CASE WHEN A.TIPO_MSC = 'ED' THEN '1' WHEN A.TIPO_MSC = 'SD' THEN '2' END";
// It looks at the chart's matrix account, not at the journal's account: 211110100 gives '1'
// whatever its indicator, an account under 22 only with 'F', and 111110100 gives null.
const QString kDCB =
    "case when B.CONTA_MATRIZ like '21%' THEN '1' when B.CONTA_MATRIZ like '22%' AND coalesce(a.isf, "
    "X.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1' else null end";
// The sense is inverted: an account found in the annex gives null, the others give 1. The exercise
// compared is the one stored in CADCLI, not the year passed by the caller.
const QString kDCR =
    "case when exists (select first 1 x.balco from stn_sql x where x.ANEXO = 'RGF02' AND x.ITEM <=19 AND "
    "x.BALCO LIKE '2%' AND x.EXERCICIO=(select first 1 cadcli.mexer from cadcli) and x.balco = a.balco) then "
    "null else 1 end";
// The two blanks between the joins are expected, since each join carries its own leading and
// trailing blank and the comparison is exact.
const QString kFuncao =
    " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN TABFUNCAOSUBFUNCAO E ON E.FUNCAO = A.CDFUNCAO "
    "AND "
    "E.SUBFUNCAO = A.CDSUBFUNCAO ";
// Alias D is the category table here but the revenue table in type 6, so a text that reads D only
// makes sense beside the join of its own type.
const QString kCategoria =
    " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN TABCATEC D ON D.CATEC = A.CDCATEC  LEFT JOIN "
    "TABFUNCAOSUBFUNCAO E ON E.FUNCAO = A.CDFUNCAO AND E.SUBFUNCAO = A.CDSUBFUNCAO ";

using casos::MotorMSC;

// The answer, or "antes" when nothing was assigned.
QString msc(const TContextoMSC& m, int tipo, const QString& modo) {
  // A null QVariant would also read as "", so a marker is needed to tell an empty answer, as type
  // 0 gives, from a result that was left untouched.
  QVariant r = QStringLiteral("antes");
  InformacoesMSC::Tabelas()->CamposInformacaoMSC(m, tipo, modo, r);
  return r.toString();
}

// Nine levels have a revenue rule, so tests that ignore levels get NR from a joined row; with 7
// the type 6 texts would carry NULL instead.
QString msc(const QString& ano, int tipo, const QString& modo, int niveis = 9) {
  return msc(MotorMSC(ano, niveis), tipo, modo);
}

// The shapes checked here are what lets a caller paste the fragments into its query without adding
// punctuation of its own.
TEST(InformacoesMSC, FormasDosFragmentosEmTodoBloco) {
  // "abc" stands for a year that is not a number: the block is chosen without converting it, and
  // it gets texts like any exercise that has no block of its own.
  for (const char* ano : {"2017", "2018", "2019", "2020", "2021", "2023", "abc"}) {
    const int ultimo = QString(ano) == u"2018" ? 8 : 9;
    for (int tipo = -1; tipo <= 10; ++tipo) {
      SCOPED_TRACE(testing::Message() << ano << " tipo " << tipo);
      if (tipo < 0 || tipo > ultimo) {
        for (const char* modo : {"S", "L", "G"}) EXPECT_EQ(msc(ano, tipo, modo), "antes");
        continue;
      }
      // Type 0 is a valid request answered with empty text, which leaves the caller's query as it
      // was; the types outside the range assign nothing at all.
      if (tipo == 0) {
        for (const char* modo : {"S", "L", "G"}) EXPECT_EQ(msc(ano, tipo, modo), "");
        continue;
      }
      const QString s = msc(ano, tipo, "S"), l = msc(ano, tipo, "L"), g = msc(ano, tipo, "G");
      EXPECT_TRUE(s.startsWith(" C.CONTA_MATRIZ AS PO, ")) << s.toStdString();
      // The caller's next column follows directly, so the list must end in a comma and a blank.
      EXPECT_TRUE(s.endsWith(", ") && !s.endsWith(",  ")) << s.toStdString();
      EXPECT_TRUE(l.startsWith(kEnt)) << l.toStdString();
      // This holds at the default 9 levels. For 2019 at 8 levels the type 6 join ends without a
      // blank, so what a caller appends should start with one.
      EXPECT_TRUE(l.endsWith(' ')) << l.toStdString();
      // The fragment continues a grouping list that already has items, hence the comma at the
      // start.
      EXPECT_TRUE(g.startsWith(" ,C.CONTA_MATRIZ")) << g.toStdString();
      EXPECT_TRUE(g.endsWith(' ') && !g.endsWith("  ")) << g.toStdString();
      // No other mode answers.
      for (const char* modo : {"A", "s", "", "LL"}) EXPECT_EQ(msc(ano, tipo, modo), "antes");
    }
  }
}

// S and G must change together: an expression selected under an alias in S is repeated without the
// alias in G. Constants such as '0' DC need no grouping.
TEST(InformacoesMSC, TextosDosBlocos) {
  const struct {
    const char* ano;
    int tipo;
    const char* modo;
    QString esperado;
  } casos[] = {
      {"2020", 1, "S", " C.CONTA_MATRIZ AS PO, "},
      {"2020", 1, "G", " ,C.CONTA_MATRIZ "},
      {"2020", 1, "L", kEnt},
      {"2018", 3, "S", " C.CONTA_MATRIZ AS PO, " + kFP + " FP, '0' DC, "},
      {"2018", 3, "G", " ,C.CONTA_MATRIZ," + kFP + " "},
      {"2018", 7, "S",
       " C.CONTA_MATRIZ AS PO, E.CONTA_MATRIZ AS FS, A.FONTE_STN AS FR, SUBSTRING(D.CONTA_MATRIZ FROM 1 FOR "
       "8) AS "
       "ND, "},
      {"2018", 7, "L", kCategoria},
      {"2018", 8, "S", " C.CONTA_MATRIZ AS PO, " + kFP + " FP, '0' AS DC, A.FONTE_STN AS FR, "},
      {"2019", 7, "L", kFuncao},
      {"2019", 8, "S", " C.CONTA_MATRIZ AS PO, " + kFP + " FP, A.FONTE_STN AS FR, " + kDCB + " DC, "},
      {"2019", 8, "G", " ,C.CONTA_MATRIZ," + kFP + ",A.FONTE_STN," + kDCB + " "},
      {"2019", 9, "S",
       " C.CONTA_MATRIZ AS PO, E.CONTA_MATRIZ AS FS, A.FONTE_STN AS FR, A.CDCATEC_STN AS ND, " + kES +
           " AS ES, A.ANO_DOC AS AI, "},
      {"2019", 9, "G", " ,C.CONTA_MATRIZ,E.CONTA_MATRIZ,A.FONTE_STN,A.CDCATEC_STN," + kES + ",A.ANO_DOC "},
      {"2021", 9, "S",
       " C.CONTA_MATRIZ AS PO, E.CONTA_MATRIZ AS FS, A.FONTE_STN AS FR, " + kCF +
           " CF, A.CDCATEC_STN AS ND, " + kES + " AS ES, A.ANO_DOC AS AI, "},
      {"2020", 4, "G", " ,C.CONTA_MATRIZ," + kFP + ",A.FONTE_STN "},
      {"2020", 6, "S", " C.CONTA_MATRIZ AS PO, A.FONTE_STN FR, " + kCF + " CF, D.CONTA_MATRIZ AS NR, "},
      // Every other exercise: the complement from type 4, DC from the annex,
      // not among the grouping items, no ES.
      {"2017", 3, "S", " C.CONTA_MATRIZ AS PO, " + kFP + " FP, " + kDCR + " DC, "},
      {"2023", 3, "G", " ,C.CONTA_MATRIZ," + kFP + " "},
      {"2023", 4, "G", " ,C.CONTA_MATRIZ," + kFP + ",A.FONTE_STN," + kCF + " "},
      {"2023", 8, "S", " C.CONTA_MATRIZ AS PO, " + kFP + " FP, A.FONTE_STN AS FR, " + kDCR + " DC, "},
      {"2023", 8, "G", " ,C.CONTA_MATRIZ," + kFP + ",A.FONTE_STN "},
      {"2023", 6, "S",
       " C.CONTA_MATRIZ AS PO, A.FONTE_STN FR, " + kCF +
           " CF, COALESCE(D.CONTA_MATRIZ, RE.CONTA_MATRIZ) AS NR, "},
      {"2023", 9, "S",
       " C.CONTA_MATRIZ AS PO, E.CONTA_MATRIZ AS FS, A.FONTE_STN AS FR, " + kCF +
           " CF, A.CDCATEC_STN AS ND, A.ANO_DOC AS AI, "},
      {"2023", 9, "L", kFuncao},
  };
  for (const auto& c : casos)
    EXPECT_EQ(msc(c.ano, c.tipo, c.modo), c.esperado) << c.ano << " " << c.tipo << c.modo;
}

// The branches of the revenue code for 8 levels, as the court's other
// states read it.
const QString kCaso8 =
    "CASE WHEN A.CODRE LIKE '97%' THEN replace(A.CODRE, '9', '1') ||'00' WHEN (A.CODRE LIKE '9%') AND "
    "(A.CODRE "
    "NOT LIKE '97%') AND (A.CODRE NOT LIKE '999%') THEN substring(A.CODRE from 2 for 8) ||'00' WHEN (A.CODRE "
    "LIKE "
    "'999%') THEN A.CODRE ||'0' ELSE  substring(A.CODRE from 1 for 8)||'00' END";

TEST(JuncaoReceitaMSC, TextosInteiros) {
  // At 8 levels D is matched directly by number: revenue 1112500123 is cut to 11125001 and becomes
  // 1112500100.
  EXPECT_EQ(msc("2018", 6, "L", 8),
            kEnt + " LEFT JOIN RECTAB D ON D.CODRENUMERO = substring(A.CODRE FROM 1 FOR 8)||'00' ");
  // Above 8 levels the code matches F first, and D is the row F originates from. D stays the alias
  // that NR reads in both forms.
  EXPECT_EQ(msc("2018", 6, "L", 10),
            kEnt +
                " LEFT JOIN RECTAB F ON F.CODRENUMERO = substring(A.CODRE FROM 1 FOR "
                "12)||'00'  LEFT JOIN RECTAB D ON D.CODRE = F.CODRE_ORIGEM ");
  // 2019 at 8 levels ends at the condition of validity, with no blank.
  EXPECT_EQ(msc("2019", 6, "L", 8),
            kEnt + " LEFT JOIN RECTAB D ON D.CODRENUMERO =  " + kCaso8 + " AND D.VALIDO = 'S'");
  // The order of the branches matters, as '97' and '999' codes also start with 9. In a '97' code
  // every 9 becomes 1, so 97125001 gives 1712500100; 911125001 loses its first digit and gives
  // 1112500100; a '999' code is kept whole with one zero added.
  EXPECT_EQ(msc("2020", 6, "L", 8), kEnt + " LEFT JOIN RECTAB D ON D.CODRENUMERO =  " + kCaso8 +
                                        " AND D.VALIDO = 'S' AND D.CONTA_MATRIZ IS NOT NULL ");
  // The chain has three steps, F by number, D as the origin of F and RE as the origin of D, so
  // that NR can fall back to RE when D has no matrix account. Validity is required of F alone.
  EXPECT_EQ(
      msc("2023", 6, "L", 11),
      kEnt +
          " LEFT JOIN RECTAB F ON F.CODRENUMERO = CASE WHEN A.CODRE LIKE '97%' THEN replace(A.CODRE, '9', "
          "'1') "
          "||'00' WHEN (A.CODRE LIKE '9%') AND (A.CODRE NOT LIKE '97%') AND (A.CODRE NOT LIKE '999%') THEN "
          "substring(A.CODRE from 2 for 14) ||'00' WHEN (A.CODRE LIKE '999%') THEN A.CODRE ||'0' ELSE  "
          "substring(A.CODRE from 1 for 14)||'00' END AND F.VALIDO = 'S' AND F.CONTA_MATRIZ IS NOT NULL LEFT "
          "JOIN RECTAB D ON D.CODRE = F.CODRE_ORIGEM  LEFT JOIN RECTAB RE ON RE.CODRE = D.CODRE_ORIGEM ");
  // 9 levels: eight characters and four zeros.
  EXPECT_TRUE(msc("2021", 6, "L", 9)
                  .contains("THEN substring(A.CODRE from 2 for 8) ||'0000' WHEN (A.CODRE LIKE '999%') THEN "
                            "A.CODRE ||'0' ELSE  "
                            "substring(A.CODRE from 1 for 8)||'0000' END AND F.VALIDO = 'S'"));
}

// These cases look for marks of each variant instead of whole texts, and each expectation states
// exactly when its mark may appear, so a variant leaking into another state or level fails too.
TEST(JuncaoReceitaMSC, VariantesPorNiveisEEstado) {
  // The number comes from the deduction table with its dots removed, so 1.1.1.2.50.0.1 gives
  // 1112500100. A code with no row there gives null and joins nothing.
  const QString pbExato =
      "WHEN A.CODRE LIKE '9%' AND A.CODRE NOT LIKE '999%' THEN (SELECT FIRST 1 SUBSTRING(REPLACE(Z.CODRE, "
      "'.', '') "
      "FROM 1 FOR 8)||'00' FROM RECORC_DEDUCOES Z WHERE Z.COD_TCE = A.CODRE )";
  const QString pega =
      "WHEN (A.CODRE LIKE '999%') THEN (SELECT (SELECT H.NUMERO FROM PEGA_NUMERO(Y.CODRE_ORIGEM) H) FROM "
      "RECTAB Y "
      "WHERE Y.CODRENUMERO = A.CODRE)";
  // Ten characters and two zeros make the same twelve positions as the usual eight and four at
  // this level, but keep two more digits of the code.
  const QString pa = "ELSE  substring(A.CODRE from 1 for 10)||'00' END";
  const QString msDecimo = "(substring(a.codre from 10 for 1) <> '')";
  // This serves codes of nine characters or fewer: 911125001 drops its 9 and gets six zeros,
  // giving the fourteen positions 11125001000000.
  const QString msVazio =
      "WHEN (A.CODRE LIKE '9%') and (substring(a.codre from 10 for 1) = '') AND (A.CODRE NOT LIKE '97%') AND "
      "(A.CODRE NOT LIKE '999%') THEN substring(A.CODRE from 2 for 12) ||'000000'";
  for (const char* ano : {"2018", "2019", "2020", "2023"}) {
    const QString bloco = ano;
    for (int n = 7; n <= 11; ++n)
      for (const char* receita : {"PB", "SP"})
        for (const char* estado : {"PA", "MS", "BA"}) {
          SCOPED_TRACE(testing::Message()
                       << ano << " n=" << n << " receita " << receita << " estado " << estado);
          // The state and the revenue state are set apart because the rules follow different ones:
          // PB's depends on the revenue state, PA's and MS's on the state itself.
          const TContextoMSC m = MotorMSC(ano, n, estado, receita);
          const QString l = msc(m, 6, "L"), s = msc(m, 6, "S"), g = msc(m, 6, "G");
          if (n == 7) {
            // No revenue rule: the entity's join alone, nothing appended to
            // what the result held, and NR without a revenue row.
            EXPECT_EQ(l, kEnt);
            // The NULL placeholder keeps the NR column in the result, so a caller that reads it by
            // name still finds it.
            EXPECT_TRUE(s.endsWith(" NULL AS NR, ")) << s.toStdString();
            EXPECT_TRUE(g.endsWith(",NULL ")) << g.toStdString();
            continue;
          }
          EXPECT_TRUE(l.startsWith(kEnt + " LEFT JOIN RECTAB ")) << l.toStdString();
          EXPECT_EQ(l.contains("LEFT JOIN RECTAB F ON"), n > 8);
          EXPECT_EQ(l.contains("LEFT JOIN RECTAB D ON D.CODRE = F.CODRE_ORIGEM"), n > 8);
          EXPECT_EQ(l.endsWith(" LEFT JOIN RECTAB RE ON RE.CODRE = D.CODRE_ORIGEM "), bloco == u"2023");
          EXPECT_FALSE(s.contains("NULL AS NR"));
          // The 2018 join is a plain substring with no variant by state, so the remaining checks
          // do not apply.
          if (bloco == u"2018") {
            EXPECT_FALSE(l.contains("CASE"));
            EXPECT_FALSE(l.contains("VALIDO"));
            continue;
          }
          const bool desde2020 = bloco != u"2019";
          EXPECT_EQ(l.contains("CONTA_MATRIZ IS NOT NULL"), desde2020);
          EXPECT_EQ(l.contains(pbExato), QString(receita) == u"PB" && n == 8);
          // PB's own branch at 8 levels covers every code starting with 9 except '999', '97'
          // included, so the usual '97' branch must be absent.
          EXPECT_EQ(l.contains("LIKE '97%' THEN replace"), !(QString(receita) == u"PB" && n == 8));
          EXPECT_EQ(l.contains(pega), bloco == u"2023" && n == 8 && QString(receita) != u"PB");
          EXPECT_EQ(l.contains(pa), QString(estado) == u"PA" && n == 9 && desde2020);
          const bool ms = QString(estado) == u"MS" && n == 10 && desde2020;
          EXPECT_EQ(l.contains(msDecimo), ms);
          EXPECT_EQ(l.contains(msVazio), ms);
          // Both forms fill fourteen positions, but 2023 keeps two digits fewer: 9112233445566
          // gives 11223344550000 there and 11223344556600 in 2020.
          if (ms)
            EXPECT_TRUE(l.contains(bloco == u"2023"
                                       ? "<> '') AND (A.CODRE NOT LIKE '97%') AND (A.CODRE NOT LIKE "
                                         "'999%') THEN substring(A.CODRE from 2 for 10) ||'0000'"
                                       : "<> '') AND (A.CODRE NOT LIKE '97%') AND (A.CODRE NOT LIKE "
                                         "'999%') THEN substring(A.CODRE from 2 for 12) ||'00'"));
        }
  }
}

TEST(JuncaoReceitaMSC, NiveisSoQuandoOTipo6Pede) {
  // The levels convert the year; only the revenue texts read them, and a
  // failure there assigns nothing.
  TContextoMSC m = MotorMSC("abc", 8);
  // A function that throws shows when the levels are asked for: type 4 must still answer, type 6
  // must let the error through.
  m.Niveis = []() -> int { throw EConvertError("'abc' não é um valor inteiro válido"); };
  EXPECT_EQ(msc(m, 4, "S"), " C.CONTA_MATRIZ AS PO, " + kFP + " FP, A.FONTE_STN FR, " + kCF + " CF, ");
  QVariant r = QStringLiteral("antes");
  EXPECT_THROW(InformacoesMSC::Tabelas()->CamposInformacaoMSC(m, 6, "L", r), EConvertError);
  EXPECT_EQ(r.toString(), "antes");
}

// By entity type.
QVariant porTipo(const QString& ano, int tipo, const QString& modo) {
  // The variant is returned as it is because mode "A" answers with a list of column names, not
  // with text.
  QVariant r = QStringLiteral("antes");
  InformacoesMSC::Tabelas()->CamposInformacaoMSCTipoEntidade(ano, tipo, modo, r);
  return r;
}

// Types without a case of their own, and entities with no type, fall to '10131', the same code as
// type 1.
const QString kPO =
    "CASE WHEN C.TIPO = 1 THEN '10131' WHEN C.TIPO = 2 THEN '20231' WHEN C.TIPO = 8 THEN '10132' ELSE "
    "'10131' END";
// Unlike the other table's expression, the fallback indicator is read from alias B, so the caller
// must join the chart under that name as well.
const QString kFPB =
    "case when (a.balco like '1%' or a.balco like '2%') then (case coalesce(a.isf, "
    "B.IDENTIFICADOR_SUP_FINAN) "
    "when 'F' then '1' else '2' end) else null end";
// The complement is characters 5 to 8: 15001001 gives 1001 and 15000000 gives NULL. A short 1500
// leaves an empty text, which has to be caught before the cast to integer, as that would fail on
// it. A null source is read as zeros and gives NULL.
const QString kCO =
    "CASE   WHEN CAST(SUBSTRING(COALESCE(A.FONRO, '00000000') FROM 5 FOR 4) AS varchar(4)) = '' THEN NULL   "
    "WHEN "
    "CAST(SUBSTRING(COALESCE(A.FONRO, '00000000') FROM 5 FOR 4) AS INTEGER) = 0 THEN NULL   ELSE "
    "SUBSTRING(A.FONRO "
    "FROM 5 FOR 4) END";
const QString kFR = "SUBSTRING(A.FONRO FROM 1 FOR 4)";

TEST(InformacoesMSCTipoEntidade, PorAnoTipoEModo) {
  // For 2021 no type or mode is answered, not even type 0, so the result keeps its marker.
  for (int tipo = 0; tipo <= 9; ++tipo)
    for (const char* modo : {"A", "S", "L", "G"}) EXPECT_EQ(porTipo("2021", tipo, modo).toString(), "antes");
  // The year is converted to a number here, so the letter O in place of a zero raises an error,
  // whereas the other table accepts "abc".
  EXPECT_THROW(porTipo("2O25", 1, "S"), EConvertError);

  EXPECT_EQ(porTipo("2022", 0, "A").toStringList(), QStringList({"UG", "BALCO"}));
  for (const char* modo : {"S", "L", "G"}) EXPECT_EQ(porTipo("2024", 0, modo).toString(), "");
  EXPECT_EQ(porTipo("2024", 10, "S").toString(), "antes");
  EXPECT_EQ(porTipo("2024", 1, "a").toString(), "antes");
  EXPECT_EQ(porTipo("2024", 5, "L").toString(), kEnt);

  EXPECT_EQ(porTipo("2024", 2, "S").toString(), " " + kPO + " AS PO, " + kFPB + " FP, ");
  // The source and complement columns reach type 2 in 2025; in 2024 the same type has only PO and
  // FP.
  EXPECT_EQ(porTipo("2025", 2, "S").toString(),
            " " + kPO + " AS PO, " + kFPB + " FP, " + kFR + " FR, " + kCO + " CO, ");
  EXPECT_EQ(porTipo("2025", 2, "G").toString(), " ," + kPO + "," + kFPB + "," + kFR + "," + kCO + " ");
  EXPECT_EQ(porTipo("2025", 2, "A").toStringList(), QStringList({"UG", "BALCO", "ISF"}));
  EXPECT_EQ(porTipo("2026", 3, "S").toString(),
            " " + kPO + " AS PO, " + kFPB + " FP, '0' DC, " + kFR + " FR, " + kCO + " CO, ");
  EXPECT_EQ(porTipo("2023", 3, "S").toString(), " " + kPO + " AS PO, " + kFPB + " FP, '0' DC, ");

  // Function and subfunction: joined in FS, two grouping items.
  EXPECT_EQ(porTipo("2024", 7, "S").toString(), " " + kPO + " AS PO, A.CDFUNCAO||A.CDSUBFUNCAO AS FS, " +
                                                    kFR + " FR, " + kCO + " CO, A.CDCATEC AS ND, ");
  EXPECT_EQ(porTipo("2024", 7, "G").toString(),
            " ," + kPO + ",A.CDFUNCAO,A.CDSUBFUNCAO," + kFR + "," + kCO + ",A.CDCATEC ");
  EXPECT_EQ(porTipo("2025", 9, "A").toStringList(),
            QStringList({"UG", "BALCO", "CDCATEC", "CDFUNCAO", "CDSUBFUNCAO", "FONRO", "ANO_DOC", "NDOC"}));
  // NR is cut straight from the journal's code, 1112500123 giving 11125001, with no revenue table
  // and no levels involved.
  EXPECT_EQ(porTipo("2022", 6, "S").toString(),
            " " + kPO + " PO, " + kFR + " FR, " + kCO + " CO, SUBSTRING(A.CODRE FROM 1 FOR 8) AS NR, ");
  // DC is decided by the journal's account rather than by the chart's matrix account, and being
  // built from row values it is repeated in the grouping.
  EXPECT_EQ(porTipo("2022", 8, "G").toString(),
            " ," + kPO + "," + kFPB + "," + kFR +
                ",case when A.BALCO like '21%' THEN '1' when A.BALCO like '22%' AND coalesce(a.isf, "
                "B.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1' else null end ");
}

}  // namespace
