// Start-up repairs: court codes of the budget sheets and certificates, the
// tenders' codes from the previous exercise, the user's copy of the tender
// numbers.
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/FDScript.h"
#include "core/data/ReparosIniciais.h"
#include "core/data/TdmAuxiliar.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

class RepairsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db = TestDatabase::exercise();
    conn = db->connect(false);
  }

  void run(TFDConnection& c, const char* script) { TFDScript(&c).ExecuteText(QString::fromUtf8(script)); }

  // Returns the first column of each row as text, in the order of the query. NULL becomes
  // "<null>", so that it can be told from an empty text, a difference that the repairs depend on.
  QStringList coluna(TFDConnection& c, const QString& sql) {
    TFDQuery q(&c);
    q.Open(sql);
    QStringList r;
    for (; !q.Eof(); q.Next())
      r << (q.Fields(0).IsNull() ? QStringLiteral("<null>") : q.Fields(0).AsString());
    q.Close();
    return r;
  }

  // The connection is declared last and so is destroyed before its database.
  std::unique_ptr<TestDatabase> db;
  std::unique_ptr<TFDConnection> conn;
};

TEST_F(RepairsTest, BudgetSheetsGetCodesOnlyWhenNoSheetHasOne) {
  // In DESDIS both NULL and '' count as having no code, so each sheet takes its BALCO_TCE. In
  // RECDIS the single 'MEU' is enough to leave the NULL of the other row as it is. The final
  // COMMIT ends the script's work before the repair runs.
  run(*conn,
      "INSERT INTO DESDIS (PK_DESDIS, BALCO_TCE, COD_TCE) VALUES (1, '3.3.90.30', NULL);"
      "INSERT INTO DESDIS (PK_DESDIS, BALCO_TCE, COD_TCE) VALUES (2, '3.3.90.39', '');"
      "INSERT INTO RECDIS (PK_RECDIS, BALCO_TCE, COD_TCE) VALUES (1, '1.1.1.2', NULL);"
      "INSERT INTO RECDIS (PK_RECDIS, BALCO_TCE, COD_TCE) VALUES (2, '1.1.1.3', 'MEU');"
      "COMMIT;");
  AtualizaCodigoTCEFichas(*conn);
  EXPECT_EQ(coluna(*conn, QStringLiteral("SELECT COD_TCE FROM DESDIS ORDER BY PK_DESDIS")),
            (QStringList{QStringLiteral("3.3.90.30"), QStringLiteral("3.3.90.39")}));
  // One sheet with a code typed by the user: the table is left alone.
  EXPECT_EQ(coluna(*conn, QStringLiteral("SELECT COD_TCE FROM RECDIS ORDER BY PK_RECDIS")),
            (QStringList{QStringLiteral("<null>"), QStringLiteral("MEU")}));
}

TEST_F(RepairsTest, CertificateTypesFirstRuleWinsAndPresentTypesStay) {
  // Row 6 mentions INSS but already has '04', so it is not classified again. The dotted 'F.G.T.S'
  // gets 05, while 'FGTS' without dots falls to 09, as do the NULL description of row 7 and
  // 'municipal'. Row 1 holds both INSS and FEDERAL and gets 01.
  run(*conn,
      "INSERT INTO DESFORCRC (PK_DESFORCRC, DESCCERTIDAO) VALUES (1, 'CND INSSE FEDERAL');"
      "INSERT INTO DESFORCRC (PK_DESFORCRC, DESCCERTIDAO) VALUES (2, 'DIVIDA ATIVA DA UNIÃO');"
      "INSERT INTO DESFORCRC (PK_DESFORCRC, DESCCERTIDAO) VALUES (3, 'FGTS');"
      "INSERT INTO DESFORCRC (PK_DESFORCRC, DESCCERTIDAO) VALUES (4, 'CERTIDAO F.G.T.S');"
      "INSERT INTO DESFORCRC (PK_DESFORCRC, DESCCERTIDAO) VALUES (5, 'DEBITOS TRABALHISTAS');"
      "INSERT INTO DESFORCRC (PK_DESFORCRC, DESCCERTIDAO, TIPOCERT_TCE) VALUES (6, 'INSS', '04');"
      "INSERT INTO DESFORCRC (PK_DESFORCRC, DESCCERTIDAO) VALUES (7, NULL);"
      "INSERT INTO DESFORCRC (PK_DESFORCRC, DESCCERTIDAO) VALUES (8, 'municipal');"
      "COMMIT;");
  AtualizaTipoCertidaoTCE(*conn);
  EXPECT_EQ(coluna(*conn, QStringLiteral("SELECT TIPOCERT_TCE FROM DESFORCRC ORDER BY PK_DESFORCRC")),
            (QStringList{"01", "02", "09", "05", "07", "04", "09", "09"}));
}

class TenderCopyTest : public RepairsTest {
 protected:
  // A second, separate exercise database plays the previous year; the tests fill it on their own
  // before they run the copy.
  void SetUp() override {
    RepairsTest::SetUp();
    anteriorDb = TestDatabase::exercise();
    anterior = anteriorDb->connect(false);
  }
  // The repairs receive a function and not a connection. The pointer it returns still belongs to
  // the fixture, and the lambda captures this, so it is valid only while the fixture lives.
  std::function<TFDConnection*()> previous() {
    return [this] { return anterior.get(); };
  }
  std::unique_ptr<TestDatabase> anteriorDb;
  std::unique_ptr<TFDConnection> anterior;
};

TEST_F(TenderCopyTest, CopiesByEntityAndTenderIntoEmptyColumnsOnly) {
  // Entities 1 and 2 have the same process and tender numbers but different codes, so a copy that
  // ignored the entity would bring 999 where 123 belongs. CADLIC is matched by entity and process
  // number.
  run(*anterior,
      "INSERT INTO CADLICITACAO (PK_CADLICITACAO, EMPRESA, PROCLIC, NLICITACAO, CODTCE, ESPECIETCE_NRO) "
      "VALUES (70, 1, '10/2024', '5', '123', 4);"
      "INSERT INTO CADLICITACAO (PK_CADLICITACAO, EMPRESA, PROCLIC, NLICITACAO, CODTCE) VALUES (71, 2, "
      "'10/2024', '5', '999');"
      "INSERT INTO CADLIC (PK_CADLIC, EMPRESA, PROCLIC, CODTCE, TIPOOBJETO_TCE) VALUES (80, 1, '7/2024', "
      "'L7', 'OB');"
      "COMMIT;");
  // Only row 1 finds its tender without a code of its own. Row 2 differs in tender number, row 3
  // belongs to entity 3, which has nothing in the previous year, and row 4 has 'MEU', which must
  // survive although the previous year holds 999 for it.
  run(*conn,
      "INSERT INTO CADLICITACAO (PK_CADLICITACAO, EMPRESA, PROCLIC, NLICITACAO) VALUES (1, 1, '10/2024', "
      "'5');"
      "INSERT INTO CADLICITACAO (PK_CADLICITACAO, EMPRESA, PROCLIC, NLICITACAO) VALUES (2, 1, '10/2024', "
      "'6');"
      "INSERT INTO CADLICITACAO (PK_CADLICITACAO, EMPRESA, PROCLIC, NLICITACAO) VALUES (3, 3, '10/2024', "
      "'5');"
      "INSERT INTO CADLICITACAO (PK_CADLICITACAO, EMPRESA, PROCLIC, NLICITACAO, CODTCE) VALUES (4, 2, "
      "'10/2024', '5', 'MEU');"
      "INSERT INTO CADLIC (PK_CADLIC, EMPRESA, PROCLIC, CODTCE) VALUES (1, 1, '7/2024', NULL);"
      "COMMIT;");
  ExecutaVerificacoesIniciais(*conn, previous());
  // In SQL, joining a NULL gives NULL, so COALESCE turns a missing ESPECIETCE_NRO into -1 and
  // keeps the text readable. Row 1 receives both columns, "123|4".
  EXPECT_EQ(coluna(*conn, QStringLiteral("SELECT CODTCE || '|' || COALESCE(ESPECIETCE_NRO, -1) FROM "
                                         "CADLICITACAO WHERE CODTCE IS NOT NULL ORDER BY 1")),
            (QStringList{"123|4", "MEU|-1"}));
  EXPECT_EQ(coluna(*conn, QStringLiteral(
                              "SELECT PK_CADLICITACAO FROM CADLICITACAO WHERE CODTCE IS NULL ORDER BY 1")),
            (QStringList{"2", "3"}));
  // Joined without COALESCE: had either column stayed empty, the result would be "<null>" instead
  // of "L7|OB".
  EXPECT_EQ(coluna(*conn, QStringLiteral("SELECT CODTCE || '|' || TIPOOBJETO_TCE FROM CADLIC")),
            QStringList{"L7|OB"});
  // A second start changes nothing more.
  ExecutaVerificacoesIniciais(*conn, previous());
  EXPECT_EQ(coluna(*conn, QStringLiteral("SELECT COUNT(*) FROM CADLICITACAO WHERE CODTCE IS NULL")),
            QStringList{"2"});
}

TEST_F(RepairsTest, NoPreviousDatabaseCopiesNothingAndShowsNothing) {
  run(*conn,
      "INSERT INTO CADLICITACAO (PK_CADLICITACAO, EMPRESA, PROCLIC, NLICITACAO) VALUES (1, 1, '10/2024', "
      "'5'); COMMIT;");
  // The function may return null, which means there is no previous database. The repairs must then
  // finish without an exception and leave the tender without a code.
  ExecutaReparosIniciais(*conn, [] { return static_cast<TFDConnection*>(nullptr); });
  TdmAuxiliar aux(*conn, [] { return static_cast<TFDConnection*>(nullptr); });
  QStringList mensagens;
  aux.Mensagem = [&](const QString& t) { mensagens << t; };
  EXPECT_FALSE(aux.ImportaCODTCE());
  // Silence is specific to a missing database. When one exists but holds no numbers, ImportaCODTCE
  // returns false as well but shows a message.
  EXPECT_TRUE(mensagens.isEmpty());
  EXPECT_EQ(coluna(*conn, QStringLiteral("SELECT COUNT(*) FROM CADLICITACAO WHERE CODTCE IS NULL")),
            QStringList{"1"});
}

TEST_F(TenderCopyTest, ImportaCODTCEFillsBlankNumbersOfTheSameTender) {
  run(*anterior,
      "INSERT INTO CADLICITACAO (PK_CADLICITACAO, EMPRESA, PROCLIC, NLICITACAO, CODTCE) VALUES (70, 1, "
      "'10/2024', '5', '123');"
      "INSERT INTO CADLICITACAO (PK_CADLICITACAO, EMPRESA, PROCLIC, NLICITACAO, CODTCE) VALUES (71, 2, "
      "'10/2024', '5', '999');"
      "COMMIT;");
  // A code made of one blank counts as empty and is replaced by 123. Row 2 belongs to an entity
  // the previous year lacks and keeps its '', and row 3 has another tender number and keeps its
  // NULL.
  run(*conn,
      "INSERT INTO CADLICITACAO (PK_CADLICITACAO, EMPRESA, PROCLIC, NLICITACAO, CODTCE) VALUES (1, 1, "
      "'10/2024', '5', ' ');"
      "INSERT INTO CADLICITACAO (PK_CADLICITACAO, EMPRESA, PROCLIC, NLICITACAO, CODTCE) VALUES (2, 3, "
      "'10/2024', '5', '');"
      "INSERT INTO CADLICITACAO (PK_CADLICITACAO, EMPRESA, PROCLIC, NLICITACAO, CODTCE) VALUES (3, 1, "
      "'10/2024', '6', NULL);"
      "COMMIT;");
  TdmAuxiliar aux(*conn, previous());
  QStringList mensagens;
  aux.Mensagem = [&](const QString& t) { mensagens << t; };
  EXPECT_TRUE(aux.ImportaCODTCE());
  EXPECT_EQ(mensagens, QStringList{QStringLiteral("Registros importados com sucesso.")});
  EXPECT_EQ(
      coluna(*conn,
             QStringLiteral("SELECT COALESCE(CODTCE, '<null>') FROM CADLICITACAO ORDER BY PK_CADLICITACAO")),
      (QStringList{"123", "", "<null>"}));
  // In the system table 0 means that the trigger is active. The import must end with the update
  // trigger of the table switched on, or later changes to tenders would go by without it.
  EXPECT_EQ(
      coluna(
          *conn,
          QStringLiteral(
              "SELECT RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'TBU_CADLICITACAO'")),
      QStringList{"0"});
}

// The previous database is reachable here but no tender was put into it, so the user is told that
// nothing was found.
TEST_F(TenderCopyTest, ImportaCODTCEWithoutNumbersInThePreviousYearSaysSo) {
  TdmAuxiliar aux(*conn, previous());
  QStringList mensagens;
  aux.Mensagem = [&](const QString& t) { mensagens << t; };
  EXPECT_FALSE(aux.ImportaCODTCE());
  EXPECT_EQ(mensagens, QStringList{QStringLiteral("ATENÇÃO!\r\rRegistros não encontrados para importação.")});
}

}  // namespace
