// Pension-fund account filters: the ranges by year and state, the table
// prefix, and the account check on a real chart.
#include "chart/ClassePrevidencia.h"

#include <gtest/gtest.h>

#include <ostream>

#include "core/data/TCadCli.h"
#include "tests/support/TestDatabase.h"

// Checks the SQL conditions that select pension investment and loss accounts, first as text and
// then against stored accounts. The text tests build TKALOPrevidencia from a state and a year and
// compare the whole string, so a change of spacing in the builder fails here too. The last test
// inserts a client and two accounts and asks ContaRPPSIsValid about them. PrintTo puts brackets
// around a failed value so that its outer blanks can be seen.
void PrintTo(const QString& s, std::ostream* os) { *os << '[' << s.toStdString() << ']'; }

namespace {

using T = TRPPSContas;

TEST(Previdencia, AplicacoesFinanceirasPorAnoEEstado) {
  const QString so114 =
      "((  (/*TABELA*/BALCO LIKE '114%')  )  AND ((/*TABELA*/IDENTIFICADOR_SUP_FINAN IN ('X','F')) )  )  AND "
      "NOT ( "
      "(/*TABELA*/BALCO LIKE '1149%') ) ";
  // The second argument asks for the wider ranges, but state and year decide whether they apply:
  // MS changes between 2024 and 2025, BA between 2025 and 2026, so both still get 114 alone here.
  EXPECT_EQ(TKALOPrevidencia("MS", "2024").GetContasAplicacao(false, true, false), so114);
  EXPECT_EQ(TKALOPrevidencia("BA", "2025").GetContasAplicacao(false, true, false), so114);
  const QString longo =
      "((  (/*TABELA*/BALCO LIKE '114%')  OR  (/*TABELA*/BALCO LIKE '1213%') OR (/*TABELA*/BALCO LIKE "
      "'1223%')  )  "
      "AND ((/*TABELA*/IDENTIFICADOR_SUP_FINAN IN ('X','F')) )  )  AND NOT ( (/*TABELA*/BALCO LIKE '1149%')  "
      "OR  "
      "(/*TABELA*/BALCO LIKE '1213199%') OR (/*TABELA*/BALCO LIKE '1229%') ) ";
  EXPECT_EQ(TKALOPrevidencia("MS", "2025").GetContasAplicacao(false, true, false), longo);
  EXPECT_EQ(TKALOPrevidencia("SP", "2025").GetContasAplicacao(false, true, false), longo);
  EXPECT_EQ(TKALOPrevidencia("BA", "2026").GetContasAplicacao(false, true, false), longo);
  EXPECT_EQ(TKALOPrevidencia("BA", "2026").GetContasAplicacao(false, false, false), so114);
  EXPECT_TRUE(TKALOPrevidencia("BA", "2025")
                  .GetContasAplicacao(true, false, true)
                  .contains("IN ('X','P'))  OR (/*TABELA*/TIPO = 'S') )"));
}

TEST(Previdencia, PerdasEPrefixoDaTabela) {
  const TKALOPrevidencia p("BA", "2025");
  EXPECT_EQ(p.GetContasPerdas(false, true),
            "((  (/*TABELA*/BALCO LIKE '1149%')  )  AND ((/*TABELA*/IDENTIFICADOR_SUP_FINAN IN ('X','P')  OR "
            "(/*TABELA*/TIPO = 'S') ))  ) ");
  EXPECT_EQ(p.GetContasRPPS(T::TRCPerdas, "A", false, false),
            "((  (A.BALCO LIKE '1149%')  )  AND ((A.IDENTIFICADOR_SUP_FINAN IN ('X','P') ))  ) ");
  EXPECT_EQ(p.GetContasRPPS(T::TRCPerdas, "", false, false),
            "((  (BALCO LIKE '1149%')  )  AND ((IDENTIFICADOR_SUP_FINAN IN ('X','P') ))  ) ");
  // Passing the marker itself as the prefix must give back the same text: a name such as A gets a
  // dot after it, while the marker and the empty prefix do not.
  EXPECT_EQ(p.GetContasRPPS(T::TRCPerdas, "/*TABELA*/", false, false), p.GetContasPerdas(false, false));
  EXPECT_EQ(p.GetContasRPPS(T::TRCTodosTipos, "/*TABELA*/", false, false),
            " (" + p.GetContasAplicacao(false, false, false) + " OR " +
                p.GetContasAplicacao(true, false, false) + " OR " + p.GetContasPerdas(false, false) + " )");
}

TEST(Previdencia, SemISFPeloPedidoDoChamador) {
  // BA still has the short range by year in 2025, yet here, for 2022, the last argument alone
  // brings in 1213 and 1223.
  const TKALOPrevidencia p("BA", "2022");
  // Without the IDENTIFICADOR_SUP_FINAN condition the financial and permanent types share the same
  // ranges, which must appear once.
  EXPECT_EQ(p.GetContasRPPSSemISF({T::TRCFinanceiro, T::TRCPermanente}, "A", true),
            " ( (A.BALCO LIKE '114%')  OR  (A.BALCO LIKE '1213%') OR (A.BALCO LIKE '1223%') ) ");
  EXPECT_EQ(p.GetContasRPPSSemISF({T::TRCPerdas}, "A", false), " ( (A.BALCO LIKE '1149%') ) ");
  EXPECT_EQ(p.GetContasRPPSSemISF({T::TRCTodosTipos, T::TRCPerdas}, "A", false),
            " ( (A.BALCO LIKE '114%')  OR  (A.BALCO LIKE '1149%') ) ");
}

TEST(Previdencia, TamanhoNivel) {
  // The index is the level and the value its prefix length: one digit per level up to 5, then two,
  // so level 6 gives 7 and level 13 gives 21. Level 0 stands for the full 21.
  const int esperados[] = {21, 1, 2, 3, 4, 5, 7, 9, 11, 13, 15, 17, 19, 21};
  for (int n = 0; n <= 13; ++n) EXPECT_EQ(TamanhoNivel(static_cast<qint16>(n)), esperados[n]) << n;
}

TEST(Previdencia, ContaValidaNoPlano) {
  auto db = TestDatabase::exercise();
  auto c = db->connect();
  c->ExecSQL("INSERT INTO CADCLI (DB, EST, MEXER, CGC, PCASP) VALUES (0, 'BA', '2025', '1', 'S')");
  c->ExecSQL(
      "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, IDENTIFICADOR_SUP_FINAN) VALUES "
      "('1141101010000', 'APLICACAO', 'A', 'F')");
  c->ExecSQL(
      "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, IDENTIFICADOR_SUP_FINAN) VALUES "
      "('1149101010000', 'PERDA', 'A', 'P')");
  TCadCli cadcli(c.get(), 0);
  auto p = TKALOPrevidencia::New(&cadcli);
  EXPECT_TRUE(p->ContaRPPSIsValid({T::TRCFinanceiro}, "1141101010000", 0));
  EXPECT_FALSE(p->ContaRPPSIsValid({T::TRCPermanente}, "1141101010000", 0));
  EXPECT_FALSE(
      p->ContaRPPSIsValid({T::TRCFinanceiro}, "1141", 0));  // level 0 needs the analytic account itself
  EXPECT_TRUE(p->ContaRPPSIsValid({T::TRCFinanceiro}, "1141999", 4));  // level 4: prefix 1141
  // One matching type in the list is enough: 1149 is excluded from the permanent investments but
  // accepted as a loss.
  EXPECT_TRUE(p->ContaRPPSIsValid({T::TRCPermanente, T::TRCPerdas}, "1149101010000", 0));
  EXPECT_FALSE(p->ContaRPPSIsValid({T::TRCFinanceiro}, "1149101010000", 0));  // a loss is never an investment
  EXPECT_FALSE(p->ContaRPPSIsValid({T::TRCTodosTipos}, "", 0));
  EXPECT_FALSE(p->ContaRPPSIsValid({T::TRCTodosTipos}, "", 3));
  // The quotes must count as part of the account number; read as SQL, the OR would hold for stored
  // rows.
  EXPECT_FALSE(p->ContaRPPSIsValid({T::TRCTodosTipos}, "1' OR '1'='1", 0));
  TKALOPrevidencia::New(nullptr);
}

}  // namespace
