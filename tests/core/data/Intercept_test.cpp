// House rules of the queries: key and DB field definitions, developer mode,
// and the transaction a query starts for itself.
#include "core/data/FDQuery.h"
#include "core/data/FDScript.h"
#include "core/data/Intercept.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class QueryRules : public ::testing::Test {
 protected:
  void SetUp() override {
    db = TestDatabase::exercise();
    conn = db->connect();
    TFDScript(conn.get())
        .ExecuteText(QStringLiteral("CREATE TABLE R (PK_R INTEGER NOT NULL PRIMARY KEY, DB INTEGER NOT NULL, "
                                    "DB_ORIGEM INTEGER NOT NULL,"
                                    " NOME VARCHAR(10) NOT NULL);"));
  }
  void TearDown() override { Intercept::init({QStringLiteral("ruzad")}); }

  QMap<QString, bool> required(TFDQuery::Kind kind) {
    TFDQuery q(conn.get(), kind);
    q.Open(QStringLiteral("SELECT PK_R AS pk_r, DB AS Db, DB_ORIGEM, NOME FROM R"));
    QMap<QString, bool> out;
    for (int i = 0; i < q.FieldCount(); ++i)
      out[q.Fields(i).FieldName().toUpper()] = q.Fields(i).Def().Required;
    return out;
  }

  std::unique_ptr<TestDatabase> db;
  std::unique_ptr<TFDConnection> conn;
};

TEST_F(QueryRules, KeyAndDbDefinitionsAreNotRequiredWhateverTheCase) {
  struct Case {
    QStringList args;
    bool keyRequired;
  };
  const Case cases[] = {
      {{"ruzad"}, false},
      {{"ruzad", "KALO"}, false},
      {{"ruzad", "design"}, false},                      // the first argument names the main program
      {{"ruzad", "KALO", "design"}, true},               // the developer sees the server's constraints
      {{"ruzad", "KALO", "design", "ignorapk"}, false},  // unless told to ignore them
      {{"ruzad", "design", "ignorapk"}, false},
      {{"ruzad", "KALO", "Design"}, false},  // the argument is case-sensitive
  };
  for (const auto& c : cases) {
    Intercept::init(c.args);
    const auto r = required(TFDQuery::Kind::Standard);
    EXPECT_EQ(r["PK_R"], c.keyRequired) << c.args.join(' ').toStdString();
    EXPECT_EQ(r["DB"], c.keyRequired) << c.args.join(' ').toStdString();
    EXPECT_TRUE(r["DB_ORIGEM"]);
    EXPECT_TRUE(r["NOME"]);
  }
  Intercept::init({QStringLiteral("ruzad")});
  EXPECT_TRUE(required(TFDQuery::Kind::Plain)["PK_R"]);
  EXPECT_TRUE(required(TFDQuery::Kind::Released)["PK_R"]);
}

TEST_F(QueryRules, ClosingAReleasedQueryLeavesNoTransactionBehind) {
  conn->ExecSQL(QStringLiteral("INSERT INTO R VALUES (1, 1, 1, 'a')"));
  {
    TFDQuery q(conn.get(), TFDQuery::Kind::Released);
    q.Open(QStringLiteral("SELECT * FROM R"));
    EXPECT_FALSE(q.Eof());
    q.Close();
  }
  TFDQuery mon(conn.get());
  mon.Open(
      QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"
                     " AND MON$TRANSACTION_ID <> CURRENT_TRANSACTION"));
  EXPECT_EQ(mon.Fields(0).AsInteger(), 0);
  EXPECT_FALSE(conn->InTransaction());
}

}  // namespace
