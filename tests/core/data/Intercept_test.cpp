// House rules of the queries: key and DB field definitions, developer mode,
// the transaction a query starts for itself, persistent fields and the size
// of the resource-application code.
#include "core/data/FDQuery.h"
#include "core/data/FDScript.h"
#include "core/data/Intercept.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class QueryRules : public ::testing::Test {
 protected:
  // All four columns are NOT NULL on the server, so a field that comes out as not required was
  // relaxed by the query and not by the table.
  void SetUp() override {
    db = TestDatabase::exercise();
    conn = db->connect();
    TFDScript(conn.get())
        .ExecuteText(QStringLiteral("CREATE TABLE R (PK_R INTEGER NOT NULL PRIMARY KEY, DB INTEGER NOT NULL, "
                                    "DB_ORIGEM INTEGER NOT NULL,"
                                    " NOME VARCHAR(10) NOT NULL);"));
  }
  // The modes set by Intercept::init outlast a test, so each one ends by going back to the plain
  // program arguments.
  void TearDown() override { Intercept::init({QStringLiteral("ruzad")}); }

  // Opens R with a query of the given kind and returns the Required flag of each field. Names
  // become upper case as map keys, so the checks can look up "PK_R" although the SELECT aliases it
  // pk_r.
  QMap<QString, bool> required(TFDQuery::Kind kind) {
    TFDQuery q(conn.get(), kind);
    q.Open(QStringLiteral("SELECT PK_R AS pk_r, DB AS Db, DB_ORIGEM, NOME FROM R"));
    QMap<QString, bool> out;
    for (int i = 0; i < q.FieldCount(); ++i)
      out[q.Fields(i).FieldName().toUpper()] = q.Fields(i).Def().Required;
    return out;
  }

  // The database is declared before the connection, so the connection is destroyed first.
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
    // DB_ORIGEM starts like DB but stays required in every case: the rule takes DB as a whole
    // name, not as a prefix. NOME shows that ordinary NOT NULL columns are not relaxed either.
    EXPECT_TRUE(r["DB_ORIGEM"]);
    EXPECT_TRUE(r["NOME"]);
  }
  // With the same plain arguments the Standard query relaxes the key, while Plain and Released
  // keep what the server says.
  Intercept::init({QStringLiteral("ruzad")});
  EXPECT_TRUE(required(TFDQuery::Kind::Plain)["PK_R"]);
  EXPECT_TRUE(required(TFDQuery::Kind::Released)["PK_R"]);
}

TEST(DeveloperMode, OnlyABuildWithTheDeveloperModeHonoursDesignAndIgnorapk) {
  struct Case {
    QStringList args;
    bool build, design, ignoraPk;
  };
  // The build flag is an argument, so one run covers both sorts of build. Position and case count:
  // "design" is read as the third argument and "ignorapk" as the fourth, and "IGNORAPK" is not
  // recognised. With the flag false both modes stay off whatever the arguments say.
  const Case cases[] = {
      {{"ruzad", "KALO", "design", "ignorapk"}, true, true, true},
      {{"ruzad", "KALO", "x", "ignorapk"}, true, false, true},  // read, without effect outside design
      {{"ruzad", "KALO", "design", "IGNORAPK"}, true, true, false},
      {{"ruzad", "KALO", "design"}, true, true, false},
      {{"ruzad", "KALO", "design", "ignorapk"}, false, false, false},
      {{"ruzad", "KALO", "x", "ignorapk"}, false, false, false},
  };
  for (const auto& c : cases) {
    const Intercept::Modos m = Intercept::leModos(c.args, c.build);
    EXPECT_EQ(m.Design, c.design) << c.args.join(' ').toStdString() << " build " << c.build;
    EXPECT_EQ(m.IgnoraPK, c.ignoraPk) << c.args.join(' ').toStdString() << " build " << c.build;
  }
}

TEST_F(QueryRules, ClosingAReleasedQueryLeavesNoTransactionBehind) {
  // Runs outside an explicit transaction, so its own must have ended as well or the count below
  // would include it.
  conn->ExecSQL(QStringLiteral("INSERT INTO R VALUES (1, 1, 1, 'a')"));
  {
    TFDQuery q(conn.get(), TFDQuery::Kind::Released);
    q.Open(QStringLiteral("SELECT * FROM R"));
    EXPECT_FALSE(q.Eof());
    q.Close();
  }
  // Counts the transactions of this same connection. The monitoring query needs one for itself,
  // which CURRENT_TRANSACTION leaves out, so 0 means that neither the insert nor the released
  // query left one open.
  TFDQuery mon(conn.get());
  mon.Open(
      QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"
                     " AND MON$TRANSACTION_ID <> CURRENT_TRANSACTION"));
  EXPECT_EQ(mon.Fields(0).AsInteger(), 0);
  // The monitoring query is still open here, so this also shows that the transaction a query
  // starts for itself is not reported as one started by the caller.
  EXPECT_FALSE(conn->InTransaction());
}

class PersistentQueryFields : public QueryRules {
 protected:
  // The base SetUp comes first because it creates conn. VINCODIGO is declared with 10 characters,
  // so a size of 10 in the tests means the server's size was kept.
  void SetUp() override {
    QueryRules::SetUp();
    conn->ExecSQL(
        QStringLiteral("CREATE TABLE V (PK_V INTEGER NOT NULL, VINCODIGO VARCHAR(10), NOME CHAR(8))"));
    conn->ExecSQL(QStringLiteral("INSERT INTO V VALUES (1, '1234', 'ab')"));
  }
  // Left at their defaults, ftUnknown and 0 stand for a definition that gives only the name: the
  // Standard query then keeps the column's own size, as the case with 10 shows.
  static TFieldDef def(const char* name, TFieldType type = TFieldType::ftUnknown, int size = 0) {
    TFieldDef d;
    d.Name = QString::fromLatin1(name);
    d.DataType = type;
    d.Size = size;
    return d;
  }
};

TEST_F(PersistentQueryFields, CodeFieldOfTheReleasingQueryHasSizeFour) {
  struct Case {
    const char* what;
    TFDQuery::Kind kind;
    QList<TFieldDef> persistent;
    int size;
  };
  // Released gives VINCODIGO size 4 as soon as it is among the persistent fields, in whatever case
  // it is written, and even over a given size of 7. If it is not listed, the size stays 10.
  // Standard has no such rule: it takes a given size of 6 and otherwise keeps 10.
  const Case cases[] = {
      {"no persistent fields", TFDQuery::Kind::Released, {}, 10},
      {"persistent VINCODIGO", TFDQuery::Kind::Released, {def("VINCODIGO")}, 4},
      {"name in another case", TFDQuery::Kind::Released, {def("NOME"), def("VinCodigo")}, 4},
      {"a size of its own", TFDQuery::Kind::Released, {def("VINCODIGO", TFieldType::ftString, 7)}, 4},
      {"persistent fields without it", TFDQuery::Kind::Released, {def("NOME")}, 10},
      {"the standard query", TFDQuery::Kind::Standard, {def("VINCODIGO")}, 10},
      {"the standard query, a size given",
       TFDQuery::Kind::Standard,
       {def("VINCODIGO", TFieldType::ftString, 6)},
       6},
  };
  for (const auto& c : cases) {
    TFDQuery q(conn.get(), c.kind);
    for (const TFieldDef& d : c.persistent) q.PersistentFields.Add(d);
    q.setSQL(QStringLiteral("SELECT VINCODIGO, NOME, PK_V FROM V"));
    for (int vez = 0; vez < 2; ++vez) {  // the definitions stay for the next open
      q.Open();
      EXPECT_EQ(q.FieldByName(QStringLiteral("VINCODIGO")).Size(), c.size) << c.what;
      EXPECT_EQ(q.FieldByName(QStringLiteral("VINCODIGO")).AsString(), QStringLiteral("1234")) << c.what;
      // NOME is CHAR(8), yet 'ab' comes back without its padding.
      EXPECT_EQ(q.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("ab")) << c.what;
      // PK_V is in none of the persistent lists and can still be reached, so the list adds to the
      // columns of the result and does not restrict them.
      EXPECT_EQ(q.FieldByName(QStringLiteral("PK_V")).AsInteger(), 1) << c.what;
      q.Close();
    }
  }
}

TEST_F(PersistentQueryFields, LongerValueThanThePersistentSizeIsRefused) {
  // Six characters fit the column's 10 but not the size of 4 the released query imposes. The value
  // is refused with an exception and not cut to "1234".
  conn->ExecSQL(QStringLiteral("UPDATE V SET VINCODIGO = '123456'"));
  TFDQuery q(conn.get(), TFDQuery::Kind::Released);
  q.PersistentFields.Add(def("VINCODIGO"));
  EXPECT_THROW(q.Open(QStringLiteral("SELECT VINCODIGO FROM V")), EDatabaseError);
  // A failed Open must also end the transaction it started.
  EXPECT_FALSE(conn->InTransaction());
  // The same query object works again after the failure: without the persistent field the size is
  // 10 once more and all six characters are read.
  q.PersistentFields.Clear();
  q.Open(QStringLiteral("SELECT VINCODIGO FROM V"));
  EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("123456"));
}

TEST_F(PersistentQueryFields, CaptionAndMaskReachTheColumnAndMismatchesAreRefused) {
  TFDQuery q(conn.get());
  q.Name = QStringLiteral("qrV");
  // Written in lower case on purpose: it has to match the column NOME. The definition carries no
  // size, only a type, a caption and a mask.
  TFieldDef nome = def("nome", TFieldType::ftString);
  nome.DisplayLabel = QStringLiteral("Nome");
  nome.EditMask = QStringLiteral(">LL;1;_");
  q.PersistentFields.Add(nome);
  q.Open(QStringLiteral("SELECT * FROM V"));
  EXPECT_EQ(q.FieldByName(QStringLiteral("NOME")).DisplayLabel(), QStringLiteral("Nome"));
  EXPECT_EQ(q.FieldByName(QStringLiteral("NOME")).EditMask(), QStringLiteral(">LL;1;_"));
  // A column without a persistent definition uses its own name as caption.
  EXPECT_EQ(q.FieldByName(QStringLiteral("PK_V")).DisplayLabel(), QStringLiteral("PK_V"));
  q.Close();

  struct Case {
    TFieldDef persistent;
    const char* message;
  };
  // Both messages begin with the Name given to the query above. CODIGO is not a column of V. PK_V
  // exists but is an integer, so a definition that asks for text is refused instead of converted.
  const Case cases[] = {
      {def("CODIGO"), "qrV: campo 'CODIGO' não encontrado."},
      {def("PK_V", TFieldType::ftString),
       "qrV: tipo incompatível no campo 'PK_V', esperado: ftString, atual: ftInteger."},
  };
  for (const auto& c : cases) {
    q.PersistentFields.Clear();
    q.PersistentFields.Add(c.persistent);
    // The exact message is compared, so the exception is caught by hand; an Open that succeeds has
    // to be reported as a failure explicitly.
    try {
      q.Open(QStringLiteral("SELECT * FROM V"));
      ADD_FAILURE() << c.message;
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
    }
    // The refused Open leaves the query closed, which lets the next case change the list and open
    // it again.
    EXPECT_FALSE(q.Active());
  }
}

}  // namespace
