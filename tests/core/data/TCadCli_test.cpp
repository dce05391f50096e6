// The client-database record on real exercise databases: the DB filter, the
// structure boundary, the schema repair, the settings read and the module
// parameters.
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/TCadCli.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class CadCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db = TestDatabase::exercise();
    conn = db->connect();
  }
  void exec(const QString& sql) { conn->ExecSQL(sql); }
  // The UPDATE has no WHERE, so it sets NROSCRIPT in every row of VERSAO and inserts none.
  void versao(int n) {
    TFDQuery q(conn.get());
    q.setSQL(QStringLiteral("UPDATE VERSAO SET NROSCRIPT = :N"));
    q.ParamByName(QStringLiteral("N")).setAsInteger(n);
    q.ExecSQL();
  }
  // USER_SESSION variables belong to one database session, so the query must run on conn, the
  // connection that TCadCli also receives; another session would not see the value. The CAST gives
  // the untyped parameter a type, and RDB$DATABASE serves as a table with exactly one row.
  QString contexto(const QString& chave) {
    TFDQuery q(conn.get());
    q.setSQL(
        QStringLiteral("SELECT RDB$GET_CONTEXT('USER_SESSION', CAST(:K AS VARCHAR(80))) FROM RDB$DATABASE"));
    q.ParamByName(QStringLiteral("K")).setAsString(chave);
    q.Open();
    return q.Fields(0).AsString();
  }
  // Counts the column in the system catalogue, which keeps unquoted names in upper case. Both
  // arguments must therefore be given in upper case, or an existing column is reported as missing.
  bool temColuna(const QString& tabela, const QString& coluna) {
    TFDQuery q(conn.get());
    q.setSQL(QStringLiteral(
        "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T AND RDB$FIELD_NAME = :C"));
    q.ParamByName(QStringLiteral("T")).setAsString(tabela);
    q.ParamByName(QStringLiteral("C")).setAsString(coluna);
    q.Open();
    return q.Fields(0).AsInteger() == 1;
  }
  // Members are destroyed in reverse order, so conn closes before the database it points to goes
  // away. Swapping these two lines would turn that round.
  std::unique_ptr<TestDatabase> db;
  std::unique_ptr<TFDConnection> conn;
};

// One call of FiltraDB: db goes to the constructor, alias and tipo to the call, and esperado is
// compared blank for blank. nome becomes the suffix of the test name, so it must be unique and
// hold only letters, digits or underscores.
struct FiltroCaso {
  const char* nome;
  int db;
  const char* alias;
  const char* tipo;
  const char* esperado;
};

class FiltraDBTest : public CadCliTest, public ::testing::WithParamInterface<FiltroCaso> {};

TEST_P(FiltraDBTest, BuildsTheClientDatabaseCondition) {
  const FiltroCaso& c = GetParam();
  // The stored row has DB 0 while most cases ask for 3: the condition follows the number handed to
  // the constructor and needs no row of that number.
  exec(QStringLiteral("INSERT INTO CADCLI (DB, EST, MEXER) VALUES (0, 'BA', '2025')"));
  TCadCli cli(conn.get(), c.db);
  EXPECT_EQ(cli.FiltraDB(QString::fromLatin1(c.alias), QString::fromLatin1(c.tipo)),
            QString::fromLatin1(c.esperado));
}

// Alias and keyword are trimmed before use: "  B " and " AND " give "  AND B.DB = 3 ". With a
// keyword the text starts with two blanks, without one it starts with a single blank, and it ends
// with a blank so that more SQL can follow. 0 is a real base and is filtered; -1 gives an empty
// text.
INSTANTIATE_TEST_SUITE_P(Casos, FiltraDBTest,
                         ::testing::Values(FiltroCaso{"AliasEWhere", 3, "A", "WHERE", "  WHERE A.DB = 3 "},
                                           FiltroCaso{"SoAnd", 3, "", "AND", "  AND DB = 3 "},
                                           FiltroCaso{"SoAlias", 3, "CC", "", " CC.DB = 3 "},
                                           FiltroCaso{"NadaAlemDoNumero", 3, "", "", " DB = 3 "},
                                           FiltroCaso{"BrancosAparados", 3, "  B ", " AND ",
                                                      "  AND B.DB = 3 "},
                                           FiltroCaso{"ZeroEhUmaBase", 0, "", "WHERE", "  WHERE DB = 0 "},
                                           FiltroCaso{"SemBase", -1, "A", "WHERE", ""}),
                         [](const auto& caso) { return std::string(caso.param.nome); });

TEST_F(CadCliTest, StructureBoundaryIsBetween15343And15344) {
  // At 15343 the number 5 is not taken over: DB() answers -1 and the filter is empty, so queries
  // built with it stay free of a DB condition. One step higher, the same 5 is kept.
  versao(15343);
  {
    TCadCli cli(conn.get(), 5);
    EXPECT_FALSE(cli.EstruturaDB());
    EXPECT_EQ(cli.DB(), -1);
    EXPECT_EQ(cli.FiltraDB(QStringLiteral("A"), QStringLiteral("WHERE")), QString());
    // The session still receives the number handed over.
    EXPECT_EQ(contexto(QStringLiteral("_DB")), QStringLiteral("5"));
  }
  versao(15344);
  // A new object is built after the version was raised, so the result rests on the version found
  // at construction.
  TCadCli cli(conn.get(), 5);
  EXPECT_TRUE(cli.EstruturaDB());
  EXPECT_EQ(cli.DB(), 5);
  EXPECT_EQ(cli.NROSCRIPT(), 15344);
}

TEST_F(CadCliTest, SchemaRepairAddsTheMissingColumnsOnce) {
  exec(QStringLiteral("ALTER TABLE CADCLI DROP CID"));
  exec(QStringLiteral("ALTER TABLE CADCLI DROP CIDADE_IBGE"));
  exec(QStringLiteral("ALTER TABLE TABEMPRESA DROP TIPO"));
  // The INSERT can name only columns that still exist at this point; CID and CIDADE_IBGE have just
  // been dropped.
  exec(QStringLiteral(
      "INSERT INTO CADCLI (DB, EST, MEXER, CLNT1) VALUES (0, 'BA', '2025', 'PREFEITURA DE VODED')"));
  // Confirms the starting point. If the drop had not worked, the checks below would pass without
  // any repair.
  ASSERT_FALSE(temColuna(QStringLiteral("CADCLI"), QStringLiteral("CID")));

  // The columns are looked up before any getter is called, so construction alone must have
  // repaired the schema. With -1 the record still reads the row stored under DB 0.
  TCadCli primeiro(conn.get(), -1);
  EXPECT_TRUE(temColuna(QStringLiteral("CADCLI"), QStringLiteral("CID")));
  EXPECT_TRUE(temColuna(QStringLiteral("CADCLI"), QStringLiteral("CIDADE_IBGE")));
  EXPECT_TRUE(temColuna(QStringLiteral("TABEMPRESA"), QStringLiteral("TIPO")));
  EXPECT_EQ(primeiro.CLNT1(), QStringLiteral("PREFEITURA DE VODED"));

  // A repaired database is read again without a further ALTER (which would
  // fail on the existing column and stop the repair).
  exec(QStringLiteral("UPDATE CADCLI SET CID = 'VODED'"));
  TCadCli segundo(conn.get(), -1);
  EXPECT_EQ(segundo.CIDADE(), QStringLiteral("VODED"));
  EXPECT_EQ(segundo.Estado(), QStringLiteral("BA"));
}

TEST_F(CadCliTest, SettingsFollowTheClientDatabaseAndAreReadOnlyOnSwitch) {
  exec(
      QStringLiteral("INSERT INTO CADCLI (DB, EST, MEXER, SEMXML, PCASP, CICLO_PPA) VALUES (1, 'BA', '2025', "
                     "'S', 'N', 2022)"));
  exec(
      QStringLiteral("INSERT INTO CADCLI (DB, EST, MEXER, SEMXML, PCASP, CICLO_PPA) VALUES (2, 'MS', '2024', "
                     "'N', 'S', 2026)"));
  // The texts 'S' and 'N' come back as true and false: base 1 has SEMXML 'S' and PCASP 'N'.
  TCadCli cli(conn.get(), 1);
  EXPECT_EQ(cli.Estado(), QStringLiteral("BA"));
  EXPECT_TRUE(cli.SEMXML());
  EXPECT_FALSE(cli.PCASP());
  EXPECT_EQ(cli.CICLO_PPA(), 2022);

  // Changed by plain SQL behind the object's back, so a difference would show only if the row were
  // read again.
  exec(QStringLiteral("UPDATE CADCLI SET EST = 'AP' WHERE DB = 1"));
  cli.refreshConnection(1);  // same number: the cache stays
  EXPECT_EQ(cli.Estado(), QStringLiteral("BA"));

  // A different number drops the kept values: the getters now answer from row 2, and the session
  // variable _DB moves with them.
  cli.refreshConnection(2);
  EXPECT_EQ(cli.Estado(), QStringLiteral("MS"));
  EXPECT_EQ(cli.Exercicio(), QStringLiteral("2024"));
  EXPECT_TRUE(cli.PCASP());
  EXPECT_EQ(contexto(QStringLiteral("_DB")), QStringLiteral("2"));
}

TEST_F(CadCliTest, FieldsByNameAndWrites) {
  exec(QStringLiteral("INSERT INTO CADCLI (DB, EST, CHAVE, TRAVA) VALUES (4, 'BA', 'K-1', 'S')"));
  TCadCli cli(conn.get(), 4);
  EXPECT_EQ(cli.GetCampo(QStringLiteral("CHAVE")), QStringLiteral("K-1"));
  // The exception is caught by hand because its text is compared too, including the line break
  // \r\n in the middle.
  try {
    cli.GetCampo(QStringLiteral("NAO_EXISTE"));
    FAIL() << "missing column accepted";
  } catch (const ECadCliCampo& e) {
    EXPECT_EQ(e.Message(),
              QStringLiteral("Campo: NAO_EXISTE não encontrado na tabela cadcli.\r\n"
                             "Por favor atualizar o sistema ou entra em contato com o nosso suporte"));
  }
  // The apostrophe would end a literal if the value were pasted into the SQL text; it has to come
  // back unchanged.
  cli.SetCampo(QStringLiteral("CHAVE"), QStringLiteral("O'BRIEN"));
  EXPECT_EQ(cli.CHAVE(), QStringLiteral("O'BRIEN"));
  // A null QString is stored as NULL, not as an empty text. The getter could not show the
  // difference, so the column is queried directly below.
  cli.SetCampo(QStringLiteral("CHAVE"), QString());
  TFDQuery q(conn.get());
  q.Open(QStringLiteral("SELECT CHAVE FROM CADCLI WHERE DB = 4"));
  EXPECT_TRUE(q.Fields(0).IsNull());
  q.Close();
  // A column name that is not a plain identifier never reaches the statement.
  EXPECT_THROW(cli.SetCampo(QStringLiteral("CHAVE = 'X' --"), QStringLiteral("Y")), ECadCliCampo);
}

TEST_F(CadCliTest, ModuleParametersWithTheEntityLevel) {
  exec(QStringLiteral("INSERT INTO CADCLI (DB, EST) VALUES (1, 'BA')"));
  exec(
      QStringLiteral("INSERT INTO CONFIG_KALO (PK_CONFIG_KALO, DB, MODULO, PARAMETRO, VALOR, PARAMETROPOR) "
                     "VALUES (10, 1, 'ZORVA', 'LIMITE', ' 12 ', 'E')"));
  exec(
      QStringLiteral("INSERT INTO CONFIG_KALO (PK_CONFIG_KALO, DB, MODULO, PARAMETRO, VALOR) "
                     "VALUES (11, 2, 'ZORVA', 'OUTRO', 'DE OUTRA BASE')"));
  // FK_CONFIG_KALO 10 ties this row to the parameter LIMITE, whose PARAMETROPOR is 'E', and gives
  // entity 3 its own value.
  exec(QStringLiteral(
      "INSERT INTO CONFIG_KALO_EMPRESA (PK_CONFIG_KALO_EMPRESA, DB, FK_CONFIG_KALO, EMPRESA, VALOR) "
      "VALUES (1, 1, 10, 3, '30')"));
  // No entity callback is set yet, so LIMITE answers with the general value, ' 12 ' trimmed to
  // "12". OUTRO belongs to base 2 and stays invisible to base 1, and the module name is matched
  // with its case.
  TCadCli cli(conn.get(), 1);
  EXPECT_EQ(cli.RETORNA_PARAMETRO(QStringLiteral("ZORVA"), QStringLiteral("LIMITE")), QStringLiteral("12"));
  EXPECT_EQ(cli.RETORNA_PARAMETRO(QStringLiteral("ZORVA"), QStringLiteral("OUTRO")), QString());
  EXPECT_EQ(cli.RETORNA_PARAMETRO(QStringLiteral("zorva"), QStringLiteral("LIMITE")), QString());

  QString empresa = QStringLiteral("3");
  // The lambda holds empresa by reference, so assigning to the variable changes the entity of the
  // next call.
  cli.EmpresaParametro = [&] { return empresa; };
  EXPECT_EQ(cli.RETORNA_PARAMETRO(QStringLiteral("ZORVA"), QStringLiteral("LIMITE")), QStringLiteral("30"));
  // Entity 4 has no row of its own, so the answer falls back from the entity level to the general
  // "12".
  empresa = QStringLiteral("4");
  EXPECT_EQ(cli.RETORNA_PARAMETRO(QStringLiteral("ZORVA"), QStringLiteral("LIMITE")), QStringLiteral("12"));
}

TEST_F(CadCliTest, DisconnectedConnectionGivesEmptyAnswersAndRefusesWrites) {
  exec(QStringLiteral("INSERT INTO CADCLI (DB, EST, CHAVE, TRAVA) VALUES (0, 'BA', 'K', 'N')"));
  TCadCli cli(conn.get(), -1);
  // Read while the connection is open; the value is kept, and that is why TRAVA can still answer
  // "N" after the close below, when CHAVE gives an empty text.
  EXPECT_EQ(cli.TRAVA(), QStringLiteral("N"));
  conn->Close();
  EXPECT_EQ(cli.CHAVE(), QString());
  EXPECT_EQ(cli.RETORNA_PARAMETRO(QStringLiteral("A"), QStringLiteral("B")), QString());
  // A write that cannot be made is told, and the kept value stays the stored one.
  EXPECT_THROW(cli.SetCampo(QStringLiteral("CHAVE"), QStringLiteral("X")), ECadCliCampo);
  EXPECT_THROW(cli.setTRAVA(QStringLiteral("S")), ECadCliCampo);
  EXPECT_EQ(cli.TRAVA(), QStringLiteral("N"));
  // Reopened to look at the stored row itself: neither of the refused writes may have reached it.
  conn->Open();
  TFDQuery q(conn.get());
  q.Open(QStringLiteral("SELECT CHAVE, TRAVA FROM CADCLI"));
  EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("K"));
  EXPECT_EQ(q.Fields(1).AsString(), QStringLiteral("N"));
}

}  // namespace
