// Administration of a database: the connection text, scripts, versions and,
// through the server, backup, restore and the suite user.
#include "core/data/FDQuery.h"
#include "core/data/FDScriptsUtils.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// Each text goes in through ParamsConfig and is split by setParamsConfig; the three accessors are
// read only after that call.
TEST(FDScriptsConfig, SplitsServerPortAndDatabase) {
  struct Case {
    const char* text;
    const char* server;
    const char* port;
    const char* db;
  };
  // The colon of a drive letter must not pass for the one that ends the server:
  // "C:\DADOS\EXER.FDB" stays whole and gets localhost and 3050, while "srv:/dados/exer.fdb"
  // splits at its colon and gets only the default port.
  const Case cases[] = {
      {"192.168.0.10/3050:C:\\DADOS\\EXER.FDB", "192.168.0.10", "3050", "C:\\DADOS\\EXER.FDB"},
      {"C:\\DADOS\\EXER.FDB", "localhost", "3050", "C:\\DADOS\\EXER.FDB"},
      {"srv/3051:/dados/exer.fdb", "srv", "3051", "/dados/exer.fdb"},
      {"EXER.FDB", "localhost", "3050", "EXER.FDB"},
      {"srv:/dados/exer.fdb", "srv", "3050", "/dados/exer.fdb"},
  };
  for (const auto& c : cases) {
    // A new object for each case keeps a server or port of the previous case from standing in for
    // a default.
    TFDScripts s;
    s.ParamsConfig.Server_Port_Database = QString::fromUtf8(c.text);
    s.setParamsConfig();
    EXPECT_EQ(s.vServer(), c.server) << c.text;
    EXPECT_EQ(s.vPort(), c.port) << c.text;
    EXPECT_EQ(s.pDatabase(), c.db) << c.text;
  }
}

TEST(FDScriptsConfig, NamesReleasesFromServerTextAndDiskStructure) {
  QString desc, sigla, client;
  // The function returns whether it knew the text and fills the three outputs. The LI-V3.0 text
  // leaves client empty, whereas the two WI-V texts give the digits after the V, such as
  // 2.5.9.27139.
  ASSERT_TRUE(TFDScripts::releaseOfServerText("LI-V3.0.11.33703 Firebird 3.0", &desc, &sigla, &client));
  EXPECT_EQ(desc, "FireBird 3.0");
  EXPECT_EQ(sigla, "FB30");
  EXPECT_EQ(client, "");
  ASSERT_TRUE(TFDScripts::releaseOfServerText("WI-V2.5.9.27139 Firebird 2.5", &desc, &sigla, &client));
  EXPECT_EQ(client, "2.5.9.27139");
  ASSERT_TRUE(TFDScripts::releaseOfServerText("WI-V5.0.1.1469 Firebird 5.0", &desc, &sigla, &client));
  EXPECT_EQ(client, "5.0.1.1469");
  EXPECT_FALSE(TFDScripts::releaseOfServerText("Servidor X", &desc, &sigla, &client));
  // A known structure number maps to a release, 11.2 to 2.5. An unknown one such as 14.0 is not
  // refused: the number itself goes into both the description and the short name.
  TFDScripts::releaseOfOds("11.2", &desc, &sigla);
  EXPECT_EQ(desc, "FireBird 2.5");
  TFDScripts::releaseOfOds("14.0", &desc, &sigla);
  EXPECT_EQ(desc, "FireBird OSD 14.0");
  EXPECT_EQ(sigla, "14.0");
}

class FDScriptsDb : public ::testing::Test {
 protected:
  // Table S is created through execScripts itself, so a failure here already shows the script's
  // error text and stops the test before its body runs.
  void SetUp() override {
    db = TestDatabase::exercise();
    s.ParamsConfig.Server_Port_Database = db->path();
    s.ParamsConfig.User_Name = QStringLiteral("SYSDBA");
    s.setParamsConfig();
    ASSERT_TRUE(s.execScripts(QStringLiteral("CREATE TABLE S (ID INTEGER, T VARCHAR(20));"), 1, false, true))
        << s.pErrorScriptExec.toStdString();
  }
  // Reads through a connection of its own, so it sees just what the scripts committed. The tests
  // call closeCnx on s before they call it.
  QStringList rows() {
    auto c = db->connect();
    TFDQuery q(c.get());
    q.Open(QStringLiteral("SELECT T FROM S ORDER BY ID"));
    QStringList out;
    for (; !q.Eof(); q.Next()) out << q.Fields(0).AsString();
    return out;
  }
  // Declared before s, so the scripts object is destroyed while its database still exists.
  std::unique_ptr<TestDatabase> db;
  TFDScripts s;
};

// The marks ! and & introduce macros in FireDAC-style commands; here they have to reach the table
// as plain characters. The script carries its own commit between the two inserts, and both rows
// must be there after closeCnx.
TEST_F(FDScriptsDb, RunsScriptsThatCommitByThemselvesAndKeepMarksUnchanged) {
  EXPECT_TRUE(s.execScripts(
      QStringLiteral("INSERT INTO S VALUES (1, 'a!b&c');\ncommit;\nINSERT INTO S VALUES (2, '!!');"), 2,
      false, false));
  s.closeCnx();
  EXPECT_EQ(rows(), (QStringList{"a!b&c", "!!"}));
  // A script of blanks has nothing to run and counts as success.
  EXPECT_TRUE(s.execScripts(QStringLiteral("   "), 3, true, true));
}

TEST_F(FDScriptsDb, AFailingScriptInATransactionLeavesNothingAndItsMessage) {
  // The first insert is valid and the second names a table that does not exist, so an empty S
  // afterwards shows that the first was undone too.
  EXPECT_FALSE(s.execScripts(QStringLiteral("INSERT INTO S VALUES (1, 'a');\nINSERT INTO NAO_HA VALUES (1);"),
                             7, true, true));
  EXPECT_TRUE(s.pErrorScriptExec.contains(QStringLiteral("NAO_HA"))) << s.pErrorScriptExec.toStdString();
  // The number passed with the script can still be read after the failure, which tells the caller
  // which script stopped.
  EXPECT_EQ(s.NroScriptExec(), 7);
  s.closeCnx();
  EXPECT_TRUE(rows().isEmpty());
}

TEST_F(FDScriptsDb, ReadsTheDiskStructure) {
  // Called before GetParams is read: structure 12.0 is reported as release 3.0, in line with the
  // naming by releaseOfOds.
  EXPECT_EQ(s.getVrsDB(), "FireBird 3.0");
  EXPECT_EQ(s.GetParams.GetODS, "12.0");
  EXPECT_EQ(s.GetParams.GetDescPageSize, "Pag. 8192");
}

TEST(FDScriptsServer, BackupAndRestoreRoundTripAndMaskTheUsers) {
  // Backup and restore go through the server with the administrator's password, so a run without
  // either one skips the test instead of failing it.
  if (!TestDatabase::serverAvailable() || qEnvironmentVariable("KALO_FB_ADMIN_PASSWORD").isEmpty())
    GTEST_SKIP() << "no Firebird server for this run";
  auto db = TestDatabase::exercise();
  {
    // The inner block ends this connection before the backup starts.
    auto c = db->connect();
    c->ExecSQL(QStringLiteral("CREATE TABLE B (ID INTEGER, NOME VARCHAR(20))"));
    c->ExecSQL(QStringLiteral("INSERT INTO B VALUES (1, 'Feira de Santana')"));
  }
  TFDScripts s;
  // The run's server: "host/port", or a host on the default port.
  const QString servidor = TestDatabase::serverHost();
  // A host that already has a port is kept: "srv/3051" gives "srv/3051:" and the path, while "srv"
  // gives "srv/3050:" and the path.
  s.ParamsConfig.Server_Port_Database =
      (servidor.contains(u'/') ? servidor : servidor + QStringLiteral("/3050")) + u':' + db->path();
  s.ParamsConfig.User_Name = QStringLiteral("SYSDBA");
  s.ParamsConfig.Password = qEnvironmentVariable("KALO_FB_ADMIN_PASSWORD");
  s.setParamsConfig();
  EXPECT_TRUE(s.getVrsFD().contains(QStringLiteral("3.0")));
  EXPECT_EQ(s.GetParams.GetSiglaFD, "FB30");

  const QString fbk = db->folder() + QStringLiteral("/copia.fbk");
  QStringList lines;
  ASSERT_TRUE(s.execBackup(fbk, false, &lines)) << s.pErrorBackupExec.toStdString();
  EXPECT_TRUE(QFile::exists(fbk));
  EXPECT_FALSE(lines.isEmpty());
  // The lines handed back must not name the user the backup ran as.
  for (const QString& l : lines) EXPECT_FALSE(l.contains(QStringLiteral("SYSDBA"))) << l.toStdString();
  // A file name of blanks is refused, and a null list is accepted when the caller wants no output
  // lines.
  EXPECT_FALSE(s.execBackup(QStringLiteral("  "), false, nullptr));

  {
    // Emptying B means that the row found later can only come from the backup. The block also ends
    // this connection before the restore over the same database.
    TFDConnection c;
    c.Params = db->params(true);
    c.Params.UserName = QStringLiteral("SYSDBA");
    c.Params.Password = s.ParamsConfig.Password;
    c.Open();
    c.ExecSQL(QStringLiteral("DELETE FROM B"));
  }
  ASSERT_TRUE(s.execRestore(fbk, true, &lines)) << s.pErrorRestoreExec.toStdString();
  TFDConnection c;
  c.Params = db->params(true);
  c.Params.UserName = QStringLiteral("SYSDBA");
  c.Params.Password = s.ParamsConfig.Password;
  c.Open();
  TFDQuery q(&c);
  q.Open(QStringLiteral("SELECT NOME FROM B"));
  ASSERT_FALSE(q.Eof());
  EXPECT_EQ(q.Fields(0).AsString(), "Feira de Santana");
  // The query is closed before the connection it reads through.
  q.Close();
  c.Close();

  // The suite user exists (the test command made it): nothing is added.
  s.ParamsConfig.User_Name = QStringLiteral("VIBUICW6");
  s.ParamsConfig.Password = TestDatabase::suitePassword();
  s.ParamsConfig.Default_Password = qEnvironmentVariable("KALO_FB_ADMIN_PASSWORD");
  s.setParamsConfig();
  // For a user that already exists the call reports success, so repeating it does no harm.
  EXPECT_TRUE(s.verifFD_addUsrDB());

  // A CREATE USER that fails (a reserved word as the name) names no password.
  s.ParamsConfig.User_Name = QStringLiteral("SELECT");
  // The apostrophe makes the password need quoting inside the SQL text. Quoting may double it, so
  // the checks below look for "Senha9", the part after it, which reads the same either way.
  s.ParamsConfig.Password = QStringLiteral("Nova'Senha9");
  s.setParamsConfig();
  try {
    s.verifFD_addUsrDB();
    ADD_FAILURE() << "CREATE USER SELECT was accepted";
  } catch (const EFDDBEngineException& e) {
    // The password must be missing from all three texts an exception offers, as a caller may show
    // or record any of them.
    for (const QString& texto : {e.Message(), e.Context(), QString::fromUtf8(e.what())})
      EXPECT_FALSE(texto.contains(QStringLiteral("Senha9"))) << texto.toStdString();
    // The context still shows the statement up to the word PASSWORD, so the failure can be
    // understood without the value.
    EXPECT_TRUE(e.Context().startsWith(QStringLiteral("CREATE USER SELECT PASSWORD "))) << e.what();
  }
}

}  // namespace
