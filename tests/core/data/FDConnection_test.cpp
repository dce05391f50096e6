// Connection, statements, transactions and scripts on real databases, in
// embedded mode and through the server the test command starts.
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/FDScript.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QFile>

#include <stdexcept>

namespace {

// Exercises the connection layer on real Firebird databases: value binding, statements, nested and
// separate transactions, scripts, blobs and error reporting. The ConnectionTest cases run once per
// Mode, and the mode decides whether connections are opened embedded or through the server. SetUp
// creates table T and procedure SOMA as the owner and then opens conn, which the tests work
// through, often using count() to see what survived a commit or rollback. The plain tests at the
// end need no fixture and cover failing connects, connect hooks, database creation and address
// parsing.
enum class Mode { Embedded, Server };

class ConnectionTest : public ::testing::TestWithParam<Mode> {
 protected:
  void SetUp() override {
    // The check comes before any database is made; a skip in SetUp also keeps the test body from
    // running.
    if (GetParam() == Mode::Server && !TestDatabase::serverAvailable())
      GTEST_SKIP() << "no Firebird server for this run (KALO_TEST_SERVER unset)";
    db = TestDatabase::exercise();
    // The table is made by the database's owner; the suite user only gets rights on it.
    comoDono(QStringLiteral(
        "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), SIGLA CHAR(4),"
        " VALOR NUMERIC(15,2), TAXA NUMERIC(18,4), DATA DATE, MOMENTO TIMESTAMP, REAL_ DOUBLE PRECISION,"
        " ATIVO BOOLEAN, OBS BLOB SUB_TYPE TEXT, BIN BLOB SUB_TYPE BINARY, GRANDE BIGINT);"
        "GRANT ALL ON T TO VIBUICW6;"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE SOMA (ATE INTEGER) RETURNS (N INTEGER, TOTAL NUMERIC(15,2)) AS\n"
        "BEGIN N = 0; TOTAL = 0; WHILE (N < ATE) DO BEGIN N = N + 1; TOTAL = TOTAL + 0.5; SUSPEND; END "
        "END^\n"
        "SET TERM ; ^\n"
        "GRANT EXECUTE ON PROCEDURE SOMA TO VIBUICW6;"));
    // Opened last, when the owner's attachment is already gone and the table, procedure and grants
    // are in place.
    conn = db->connect(GetParam() == Mode::Server);
  }

  // Runs a script as the database's owner on an attachment of its own.
  void comoDono(const QString& script) {
    // Embedded in both modes. The attachment ends with this function, so it holds nothing on T
    // when the tests start.
    auto owner = db->connect(false);
    TFDScript(owner.get()).ExecuteText(script);
  }

  // The condition is appended as it stands, so it must begin with a space. Counting on conn
  // includes rows its open transaction has not committed.
  long long count(const QString& where = {}) {
    TFDQuery q(conn.get());
    q.Open(QStringLiteral("SELECT COUNT(*) FROM T") + where);
    return q.Fields(0).AsLargeInt();
  }

  // A commit trigger refuses transactions that wrote the row 99 (made while
  // no other attachment holds the table); conn is made anew after it.
  void recusaCommitDe99() {
    // The insert trigger marks the transaction in its own context and the commit trigger looks for
    // that mark. Row 99 therefore goes in without complaint and the failure appears at commit,
    // which is the moment the callers want to test.
    conn.reset();
    comoDono(QStringLiteral(
        "CREATE EXCEPTION E_RECUSA 'recusado';"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER T_MARCA FOR T AFTER INSERT AS DECLARE I INTEGER; BEGIN\n"
        "  IF (NEW.ID = 99) THEN I = RDB$SET_CONTEXT('USER_TRANSACTION', 'RECUSA', '1'); END^\n"
        "CREATE TRIGGER T_RECUSA ON TRANSACTION COMMIT AS BEGIN\n"
        "  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'RECUSA') = '1') THEN EXCEPTION E_RECUSA; END^\n"
        "SET TERM ; ^\n"));
    conn = db->connect(GetParam() == Mode::Server);
  }

  // Declared before conn so that the connection is destroyed first, while its database still
  // exists.
  std::unique_ptr<TestDatabase> db;
  std::unique_ptr<TFDConnection> conn;
};

TEST_P(ConnectionTest, BindsAndReadsEveryKindOfValue) {
  TFDQuery ins(conn.get());
  ins.setSQL(QStringLiteral(
      "INSERT INTO T (ID, NOME, SIGLA, VALOR, TAXA, DATA, MOMENTO, REAL_, ATIVO, OBS, BIN, GRANDE)"
      " VALUES (:ID, :NOME, :SIGLA, :VALOR, :TAXA, :DATA, :MOMENTO, :REAL, :ATIVO, :OBS, :BIN, :GRANDE)"));
  ASSERT_EQ(ins.Params().Count(), 12);
  const QString name = QStringLiteral("D'Ávila – ação € \"x\"");
  // The length is given because the first byte is zero; without it the array would end there and
  // be empty.
  QByteArray bin("\x00\x01\xFF\x80", 4);
  ins.ParamByName("ID").setAsInteger(1);
  ins.ParamByName("NOME").setAsString(name);
  ins.ParamByName("SIGLA").setAsString("BA");
  ins.ParamByName("VALOR").setAsCurrency(*Currency::fromString("-1234.56"));
  // One ten-thousandth is the smallest step of Currency, raw value 1, and TAXA has just enough
  // decimals to keep it.
  ins.ParamByName("TAXA").setAsCurrency(*Currency::fromString("0.0001"));
  ins.ParamByName("DATA").setAsDate(QDate(2025, 3, 31));
  ins.ParamByName("MOMENTO").setAsDateTime(QDateTime(QDate(2025, 1, 2), QTime(13, 14, 15, 160)));
  ins.ParamByName("REAL").setAsFloat(2.5);
  ins.ParamByName("ATIVO").setAsBoolean(true);
  // Longer than a Firebird VARCHAR can be, so it checks that long text reaches the blob whole.
  ins.ParamByName("OBS").setAsString(QString(40000, u'ç'));
  ins.ParamByName("BIN").setAsBytes(bin);
  // Beyond the range of 32 bits, so any narrowing on the way would show.
  ins.ParamByName("GRANDE").setAsLargeInt(9000000000LL);
  EXPECT_EQ(ins.ExecSQL(), 1);

  TFDQuery q(conn.get());
  // N has no value yet, so the comparison is with null and matches no row; this Open serves to
  // create the parameter that is filled in below.
  q.Open(QStringLiteral("SELECT * FROM T WHERE NOME = :N"));
  // the statement is prepared again for new text; the parameter binds by name
  q.Close();
  q.ParamByName("N").setAsString(name);
  q.Open();
  ASSERT_FALSE(q.Eof());
  EXPECT_EQ(q.FieldByName("ID").AsInteger(), 1);
  EXPECT_EQ(q.FieldByName("NOME").AsString(), name);
  EXPECT_EQ(q.FieldByName("SIGLA").AsString(), "BA");  // CHAR without its padding
  EXPECT_EQ(q.FieldByName("VALOR").AsCurrency(), *Currency::fromString("-1234.56"));
  EXPECT_EQ(q.FieldByName("VALOR").AsString(), "-1234.56");
  EXPECT_EQ(q.FieldByName("VALOR").DataType(), TFieldType::ftBCD);
  EXPECT_EQ(q.FieldByName("TAXA").AsCurrency().raw(), 1);
  EXPECT_EQ(q.FieldByName("DATA").AsDate(), QDate(2025, 3, 31));
  EXPECT_EQ(q.FieldByName("MOMENTO").AsDateTime(), QDateTime(QDate(2025, 1, 2), QTime(13, 14, 15, 160)));
  EXPECT_DOUBLE_EQ(q.FieldByName("REAL_").AsFloat(), 2.5);
  EXPECT_TRUE(q.FieldByName("ATIVO").AsBoolean());
  EXPECT_EQ(q.FieldByName("OBS").AsString(), QString(40000, u'ç'));
  EXPECT_EQ(q.FieldByName("OBS").DataType(), TFieldType::ftMemo);
  EXPECT_EQ(q.FieldByName("BIN").AsBytes(), bin);
  EXPECT_EQ(q.FieldByName("GRANDE").AsLargeInt(), 9000000000LL);
  EXPECT_EQ(q.FieldByName("NOME").Def().OriginTable, "T");
  // ID is the primary key and declared NOT NULL, which the field reports as Required.
  EXPECT_TRUE(q.FieldByName("ID").Def().Required);
  q.Next();
  EXPECT_TRUE(q.Eof());
}

TEST_P(ConnectionTest, NullsTravelBothWays) {
  TFDQuery ins(conn.get());
  ins.setSQL(
      QStringLiteral("INSERT INTO T (ID, NOME, VALOR, DATA, OBS) VALUES (:ID, :NOME, :VALOR, :DATA, :OBS)"));
  // The other four parameters are left unset and must be stored as null.
  ins.ParamByName("ID").setAsInteger(7);
  ins.ExecSQL();
  TFDQuery q(conn.get());
  // The condition on NOME makes the server confirm the null; an empty string would not match and
  // the result would have no row.
  q.Open(QStringLiteral("SELECT NOME, VALOR, DATA, OBS FROM T WHERE ID = 7 AND NOME IS NULL"));
  ASSERT_FALSE(q.Eof());
  for (int i = 0; i < q.FieldCount(); ++i) {
    EXPECT_TRUE(q.Fields(i).IsNull()) << q.Fields(i).FieldName().toStdString();
    EXPECT_FALSE(q.Fields(i).Value().isValid());
  }
  // Read as a value, a null gives zero or empty text, so IsNull is what tells it apart from a
  // stored zero.
  EXPECT_EQ(q.FieldByName("VALOR").AsCurrency(), Currency());
  EXPECT_EQ(q.FieldByName("NOME").AsString(), QString());
}

TEST_P(ConnectionTest, ParameterMarkersInsideTextAndCommentsAreLeftAlone) {
  QStringList names;
  // Each marker outside quotes and comments becomes one question mark and adds one upper-cased
  // name, in order. ID occurs twice and is listed twice, so names and question marks stay in step;
  // the line comment ends at the newline, which is why the first :ID counts.
  const QString out = TFDQuery::parseParameters(
      QStringLiteral("SELECT ':X', \"A:B\" FROM T -- :C\n WHERE ID = :ID /* :D */ AND X=:ID||:e_1"), &names);
  EXPECT_EQ(names, (QStringList{"ID", "ID", "E_1"}));
  EXPECT_EQ(out, QStringLiteral("SELECT ':X', \"A:B\" FROM T -- :C\n WHERE ID = ? /* :D */ AND X=?||?"));
}

TEST_P(ConnectionTest, ExecSqlReportsRowsAffectedAndProceduresAnswer) {
  for (int i = 1; i <= 5; ++i)
    conn->ExecSQL(QStringLiteral("INSERT INTO T (ID, VALOR) VALUES (%1, %1.5)").arg(i));
  TFDQuery upd(conn.get());
  EXPECT_EQ(upd.ExecSQL(QStringLiteral("UPDATE T SET NOME = 'x' WHERE ID > :N")), 0);  // :N null
  upd.ParamByName("N").setAsInteger(2);
  // Rows 3, 4 and 5 have an ID above 2.
  EXPECT_EQ(upd.ExecSQL(), 3);

  TFDQuery sp(conn.get());
  sp.setSQL(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('SESSION_USER', :V)"));
  sp.ParamByName("V").setAsString(QStringLiteral("JOÃO"));
  sp.ExecSQL();
  TFDQuery ctx(conn.get());
  // USER_SESSION values belong to the attachment, not the transaction, so a second query on conn
  // can read what the first one set.
  ctx.Open(QStringLiteral("SELECT RDB$GET_CONTEXT('USER_SESSION', 'SESSION_USER') FROM RDB$DATABASE"));
  EXPECT_EQ(ctx.Fields(0).AsString(), QStringLiteral("JOÃO"));

  TFDQuery sel(conn.get());
  sel.setSQL(QStringLiteral("SELECT N, TOTAL FROM SOMA(:ATE)"));
  sel.ParamByName("ATE").setAsInteger(4);
  sel.Open();
  int rows = 0;
  Currency last;
  for (; !sel.Eof(); sel.Next()) {
    ++rows;
    last = sel.FieldByName("TOTAL").AsCurrency();
  }
  // SOMA returns one row per step and adds 0.5 each time: four rows, the last with TOTAL 2.
  EXPECT_EQ(rows, 4);
  EXPECT_EQ(last, Currency(2));
  TFDQuery exec(conn.get());
  // Run with EXECUTE PROCEDURE, the same procedure answers with a single row that is read like a
  // query's.
  exec.Open(QStringLiteral("EXECUTE PROCEDURE SOMA(1)"));
  ASSERT_FALSE(exec.Eof());
  EXPECT_EQ(exec.FieldByName("N").AsInteger(), 1);
}

TEST_P(ConnectionTest, AStatementOutsideATransactionCommitsByItself) {
  TFDQuery(conn.get()).ExecSQL(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
  EXPECT_FALSE(conn->InTransaction());
  // A second attachment sees committed rows only; counting on conn would not prove that the insert
  // was committed.
  auto other = db->connect(GetParam() == Mode::Server);
  TFDQuery q(other.get());
  q.Open(QStringLiteral("SELECT COUNT(*) FROM T"));
  EXPECT_EQ(q.Fields(0).AsInteger(), 1);
}

TEST_P(ConnectionTest, ARoutineCommitDoesNotEndItsCallersTransaction) {
  conn->StartTransaction();  // the caller's transaction
  conn->ExecSQL(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
  {
    // Started inside an open transaction, the guard adds a level to it. Leaving the block ends
    // that level and the real transaction stays open, so row 1 and row 2 share its fate.
    TFDTransactionGuard inner(*conn);  // a routine that commits its own work
    conn->ExecSQL(QStringLiteral("INSERT INTO T (ID) VALUES (2)"));
  }
  EXPECT_TRUE(conn->InTransaction());
  conn->Rollback();  // the caller changes its mind: both rows go
  EXPECT_EQ(count(), 0);

  // A second, independent transaction on the same connection.
  TFDTransaction own(conn.get());
  own.StartTransaction();
  conn->StartTransaction();
  TFDQuery q(conn.get());
  // From here q works in own rather than in the connection's transaction, so the commit on conn
  // leaves row 3 undecided and the rollback of own removes it.
  q.setTransaction(&own);
  q.ExecSQL(QStringLiteral("INSERT INTO T (ID) VALUES (3)"));
  conn->Commit();
  EXPECT_TRUE(own.Active());
  own.Rollback();
  EXPECT_EQ(count(), 0);
}

TEST_P(ConnectionTest, AnInnerRollbackUndoesTheWholeTransaction) {
  conn->StartTransaction();
  conn->ExecSQL(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
  try {
    TFDTransactionGuard inner(*conn);
    // The exception leaves the guard's scope without a commit. That condemns the outer transaction
    // as well, so the later Commit raises instead of saving row 1 alone, and nothing remains open
    // afterwards.
    conn->ExecSQL(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));  // key violation
  } catch (const EFDDBEngineException& e) {
    EXPECT_TRUE(e.HasGdsCode(335544665L)) << e.Message().toStdString();  // unique_key_violation
  }
  EXPECT_THROW(conn->Commit(), EDatabaseError);
  EXPECT_FALSE(conn->InTransaction());
  EXPECT_EQ(count(), 0);
}

TEST_P(ConnectionTest, AFailingScriptInOneTransactionLeavesNothing) {
  TFDScript s(conn.get());
  s.AutoCommitDDL = false;
  try {
    s.ExecuteText(
        QStringLiteral("INSERT INTO T (ID) VALUES (1);\nINSERT INTO T (ID) VALUES (2);\nINSERT INTO "
                       "X_NAO_EXISTE VALUES (3);"));
    FAIL() << "the script should fail";
  } catch (const EFDDBEngineException& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("X_NAO_EXISTE"))) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains(QStringLiteral("linha 3"))) << e.Message().toStdString();
  }
  EXPECT_EQ(count(), 0);
  // "COMMIT" inside the script keeps what came before it.
  s.ExecuteText(QStringLiteral(
      "INSERT INTO T (ID) VALUES (1);\ncommit;\n/* ; */ INSERT INTO T (ID, NOME) VALUES (2, 'a;b');"));
  // Both rows are in, so neither the semicolon in the comment nor the one inside 'a;b' split a
  // statement. Reusing ID 1 also relies on the failed script having left nothing.
  EXPECT_EQ(count(), 2);
  EXPECT_THROW(s.ExecuteText(QStringLiteral("INSERT INTO T (ID) VALUES (5);\nSELEKT 1 FROM T;")),
               EFDDBEngineException);
  // Row 5 was inserted before the misspelt statement and is undone with it; the two earlier rows
  // were already committed.
  EXPECT_EQ(count(), 2);
}

TEST_P(ConnectionTest, ASyntaxErrorCarriesFirebirdsTextAndCodes) {
  TFDQuery q(conn.get());
  try {
    q.Open(QStringLiteral("SELEC * FROM T"));
    FAIL();
  } catch (const EFDDBEngineException& e) {
    EXPECT_EQ(e.SqlCode(), -104);
    EXPECT_TRUE(e.HasGdsCode(335544569L));  // dsql_error
    EXPECT_TRUE(e.Message().contains(QStringLiteral("SELEC"))) << e.Message().toStdString();
  }
  // A statement that fails to prepare must not leave behind the transaction opened for it.
  EXPECT_FALSE(conn->InTransaction());
}

TEST_P(ConnectionTest, TheSecretsOfAStatementLeaveNoTraceInItsError) {
  TFDQuery q(conn.get(), TFDQuery::Kind::Plain);
  q.ParamCheck = false;
  // The secret is listed with and without its quotes, and the expected context shows each form
  // replaced by the same four asterisks, quotes included.
  q.Secrets = {QStringLiteral("'Oculta9'"), QStringLiteral("Oculta9")};
  try {
    // The bare word is the syntax error, so Firebird's own message would name the secret. That is
    // why the message and what() are checked as well as the statement text.
    q.ExecSQL(QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE 'a' Oculta9 'Oculta9'"));
    ADD_FAILURE() << "the statement was accepted";
  } catch (const EFDDBEngineException& e) {
    for (const QString& texto : {e.Message(), e.Context(), QString::fromUtf8(e.what())})
      EXPECT_FALSE(texto.contains(QStringLiteral("Oculta9"))) << texto.toStdString();
    EXPECT_EQ(e.Context(), QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE 'a' **** ****"));
    EXPECT_EQ(e.SqlCode(), -104);
  }
}

TEST_P(ConnectionTest, ClosingTheConnectionCommitsWhatIsOpenUnlessAnInnerRoutineUndidIt) {
  conn->StartTransaction();
  conn->ExecSQL(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
  conn->Close();
  EXPECT_FALSE(conn->Connected());
  conn->Open();
  EXPECT_EQ(count(), 1);

  // An inner routine rolled its part back: closing must not keep the rest.
  conn->StartTransaction();
  conn->ExecSQL(QStringLiteral("INSERT INTO T (ID) VALUES (2)"));
  conn->StartTransaction();
  conn->ExecSQL(QStringLiteral("INSERT INTO T (ID) VALUES (3)"));
  // Rolling back the inner level condemns the outer one. Closing then discards rows 2 and 3, and
  // the count stays at the 1 committed earlier.
  conn->Rollback();
  EXPECT_TRUE(conn->TransactionDoomed());
  conn->Close();
  conn->Open();
  EXPECT_FALSE(conn->TransactionDoomed());
  EXPECT_EQ(count(), 1);
}

TEST_P(ConnectionTest, ACommitThatFailsOnClosingIsReportedNotSwallowed) {
  recusaCommitDe99();
  conn->StartTransaction();
  conn->ExecSQL(QStringLiteral("INSERT INTO T (ID) VALUES (99)"));
  try {
    conn->Close();
    ADD_FAILURE() << "closing kept quiet about the refused commit";
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("recusado"))) << e.what();
  }
  // The error is raised, yet the connection is closed all the same and can be opened again.
  EXPECT_FALSE(conn->Connected());
  conn->Open();
  EXPECT_EQ(count(), 0);

  // Destroyed with the same work open: the refusal reaches OnLostCommit.
  QStringList ouvidos;
  const auto anterior = TFDConnection::OnLostCommit;
  // A destructor cannot pass the refusal on as an exception, so this hook receives it. It is
  // shared by all connections, hence the saved value.
  TFDConnection::OnLostCommit = [&](const TFDConnection& c, const EDatabaseError& e) {
    ouvidos << c.Name + u':' + e.Message();
  };
  {
    auto outra = db->connect(GetParam() == Mode::Server);
    outra->Name = QStringLiteral("Outra");
    outra->StartTransaction();
    outra->ExecSQL(QStringLiteral("INSERT INTO T (ID) VALUES (99)"));
  }
  // Put back before the assertions, since a failing ASSERT returns at once and would leave a
  // handler that refers to a destroyed list.
  TFDConnection::OnLostCommit = anterior;
  ASSERT_EQ(ouvidos.size(), 1);
  EXPECT_TRUE(ouvidos[0].startsWith(QStringLiteral("Outra:"))) << ouvidos[0].toStdString();
  EXPECT_TRUE(ouvidos[0].contains(QStringLiteral("recusado"))) << ouvidos[0].toStdString();
  EXPECT_EQ(count(), 0);
}

TEST_P(ConnectionTest, ATransactionReleasedWithoutCommitIsUndone) {
  {
    // Declared before the query, so it outlives it; its destructor finds the transaction still
    // active and undoes it.
    TFDTransaction tx(conn.get());
    tx.StartTransaction();
    TFDQuery q(conn.get());
    q.setTransaction(&tx);
    q.ExecSQL(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
    q.setTransaction(nullptr);
  }
  EXPECT_EQ(count(), 0);
  // An exception that is not a database error leaves a script's work undone.
  try {
    TFDTransaction tx(conn.get());
    tx.StartTransaction();
    TFDQuery q(conn.get());
    q.setTransaction(&tx);
    q.ExecSQL(QStringLiteral("INSERT INTO T (ID) VALUES (2)"));
    // Unwinding destroys the transaction without a commit, which must undo row 2 whatever the type
    // of the exception.
    throw std::runtime_error("interrompido");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(count(), 0);
}

TEST_P(ConnectionTest, CommitTogetherKeepsBothOrNeither) {
  recusaCommitDe99();
  auto other = db->connect(GetParam() == Mode::Server);
  // esperados is the running total in T. The first case leaves two rows; in the others the partner
  // of 99 is a valid row that must vanish too, so the total stays at 2.
  struct Caso {
    const char* nome;
    int idAqui, idAli;
    long long esperados;
  } casos[] = {{"both commit", 1, 2, 2},
               {"the second refuses: the first is undone too", 3, 99, 2},
               {"the first refuses: the second is undone too", 99, 4, 2}};
  for (const Caso& c : casos) {
    conn->StartTransaction();
    other->StartTransaction();
    conn->ExecSQL(QStringLiteral("INSERT INTO T (ID) VALUES (%1)").arg(c.idAqui));
    other->ExecSQL(QStringLiteral("INSERT INTO T (ID) VALUES (%1)").arg(c.idAli));
    if (c.idAqui == 99 || c.idAli == 99)
      EXPECT_THROW(TFDConnection::CommitTogether({conn.get(), other.get()}), EDatabaseError) << c.nome;
    else
      TFDConnection::CommitTogether({conn.get(), other.get()});
    // After success or refusal neither connection may be left inside a transaction, or the next
    // case would start nested in it.
    EXPECT_FALSE(conn->InTransaction()) << c.nome;
    EXPECT_FALSE(other->InTransaction()) << c.nome;
    EXPECT_EQ(count(), c.esperados) << c.nome;
  }
}

TEST_P(ConnectionTest, AFieldOfAnEmptyResultRaisesAndTheLastRowStaysReadable) {
  conn->ExecSQL(QStringLiteral("INSERT INTO T (ID, NOME) VALUES (7, 'sete')"));
  TFDQuery q(conn.get());
  q.Open(QStringLiteral("SELECT ID, NOME FROM T WHERE ID = 0"));
  EXPECT_TRUE(q.Eof());
  EXPECT_THROW(q.Fields(0).AsInteger(), EDatabaseError);
  EXPECT_THROW(q.FieldByName(QStringLiteral("NOME")).IsNull(), EDatabaseError);
  q.Open(QStringLiteral("SELECT ID, NOME FROM T"));
  // T has a single row, so this step reaches the end. Eof turns true while the fields keep the
  // values of the row just left.
  q.Next();
  EXPECT_TRUE(q.Eof());
  EXPECT_EQ(q.Fields(0).AsInteger(), 7);
  EXPECT_EQ(q.Fields(1).AsString(), QStringLiteral("sete"));
}

TEST_P(ConnectionTest, ABlobOfARowWhoseTransactionEndedFailsCleanly) {
  conn->ExecSQL(QStringLiteral("INSERT INTO T (ID, OBS) VALUES (1, 'texto longo')"));
  // Blob contents are fetched through the transaction that read the row. Both cases read the field
  // once, end that transaction in a different way and expect the second read to raise rather than
  // return stale or empty text.
  struct Caso {
    const char* nome;
    bool emTransacao;
  } casos[] = {{"the statement's own transaction ended with the last row", false},
               {"the connection's transaction was committed", true}};
  for (const Caso& c : casos) {
    if (c.emTransacao) conn->StartTransaction();
    TFDQuery q(conn.get());
    q.Open(QStringLiteral("SELECT OBS FROM T"));
    EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("texto longo")) << c.nome;
    if (c.emTransacao)
      conn->Commit();
    else
      q.Next();
    EXPECT_THROW(q.Fields(0).AsString(), EDatabaseError) << c.nome;
  }
  // Inside a transaction still open the last row's blob is read.
  conn->StartTransaction();
  // Eof is reached here as well, but the connection's transaction is still open, so the content
  // can be fetched.
  TFDQuery q(conn.get());
  q.Open(QStringLiteral("SELECT OBS FROM T"));
  q.Next();
  EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("texto longo"));
  q.Close();
  conn->Commit();
}

TEST_P(ConnectionTest, ATextParameterOfSixtyFourKilobytesIsRefused) {
  TFDQuery q(conn.get());
  q.setSQL(QStringLiteral("SELECT CHAR_LENGTH(CAST(:X AS VARCHAR(32000))) FROM RDB$DATABASE"));
  // One byte per letter gives 65536 bytes, one more than a 16-bit length can express. It must be
  // refused, since a wrapped length would send an empty text.
  q.ParamByName(QStringLiteral("X")).setAsString(QString(65536, u'a'));
  try {
    q.Open();
    FAIL() << "a 64 KiB text went through";
  } catch (const EFDDBEngineException& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("65536 bytes excede o limite")))
        << e.Message().toStdString();
  }
  // The refusal comes after work has begun, so nothing may stay open; the same query is then used
  // again with a shorter text.
  EXPECT_FALSE(conn->HasOpenWork());
  q.ParamByName(QStringLiteral("X")).setAsString(QString(1000, u'a'));
  q.Open();
  EXPECT_EQ(q.Fields(0).AsInteger(), 1000);
}

// The second argument names the runs, so a report shows Embedded or Server instead of an index.
INSTANTIATE_TEST_SUITE_P(Modes, ConnectionTest, ::testing::Values(Mode::Embedded, Mode::Server),
                         [](const auto& p) { return p.param == Mode::Embedded ? "Embedded" : "Server"; });

TEST(ConnectionErrors, AMissingDatabaseFileRaisesFirebirdsText) {
  TFDConnection c;
  c.Params.Database = QStringLiteral("/tmp/nao-existe/KALO2025.FDB");
  try {
    c.Open();
    FAIL();
  } catch (const EFDDBEngineException& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("KALO2025.FDB"))) << e.Message().toStdString();
    EXPECT_NE(e.ErrorCode(), 0);
  }
  EXPECT_FALSE(c.Connected());
}

TEST(ConnectionErrors, AWrongPasswordAndAnUnreachableServerRaise) {
  // The password is checked by the server; an embedded connection would not refuse a wrong one.
  if (!TestDatabase::serverAvailable()) GTEST_SKIP() << "no Firebird server for this run";
  auto db = TestDatabase::exercise();
  TFDConnection c;
  c.Params = db->params(true);
  c.Params.Password = QStringLiteral("errada");
  try {
    c.Open();
    FAIL();
  } catch (const EFDDBEngineException& e) {
    EXPECT_TRUE(e.HasGdsCode(335544472L)) << e.Message().toStdString();  // login
  }
  TFDConnection far;
  far.Params = db->params(true);
  // The other settings are kept, so the address with its unused port is the sole reason for the
  // failure.
  far.Params.Database = QStringLiteral("127.0.0.1/3999:") + db->path();
  EXPECT_THROW(far.Open(), EFDDBEngineException);
}

TEST(ConnectionErrors, HooksRunAroundTheConnectAndCreateMakesAWin1252Database) {
  QTemporaryDir dir;
  TFDConnection c;
  c.Params.Database = dir.path() + QStringLiteral("/NOVA.FDB");
  // The argument is the page size. The new database is left connected, so the query can run at
  // once.
  c.CreateDatabase(8192);
  TFDQuery q(&c);
  q.Open(
      QStringLiteral("SELECT TRIM(RDB$CHARACTER_SET_NAME), MON$PAGE_SIZE FROM RDB$DATABASE, MON$DATABASE"));
  EXPECT_EQ(q.Fields(0).AsString(), "WIN1252");
  EXPECT_EQ(q.Fields(1).AsInteger(), 8192);
  q.Close();
  c.Close();
  QStringList seen;
  // The hooks are set after the creation and the close, so seen records just the next Open.
  // Connected prints as 0 or 1, which shows that the first hook runs before the attachment exists
  // and the second after it.
  c.BeforeConnect = [&](TFDConnection& x) { seen << QStringLiteral("before:%1").arg(x.Connected()); };
  c.AfterConnect = [&](TFDConnection& x) { seen << QStringLiteral("after:%1").arg(x.Connected()); };
  c.Open();
  EXPECT_EQ(seen, (QStringList{"before:0", "after:1"}));
}

TEST(DatabaseAddress, ParsesServerPortAndPath) {
  struct Case {
    const char* text;
    const char* server;
    const char* port;
    const char* path;
  };
  const Case cases[] = {
      {"/dados/KALO2025.FDB", "", "", "/dados/KALO2025.FDB"},
      {"C:\\KALO\\KALO2025.FDB", "", "", "C:\\KALO\\KALO2025.FDB"},
      {"servidor:/dados/KALO2025.FDB", "servidor", "", "/dados/KALO2025.FDB"},
      {"servidor/3051:C:\\KALO\\KALO2025.FDB", "servidor", "3051", "C:\\KALO\\KALO2025.FDB"},
      {"10.0.0.5/3050:D:/BASES/KALO2024.FDB", "10.0.0.5", "3050", "D:/BASES/KALO2024.FDB"},
  };
  for (const auto& c : cases) {
    // A colon ends the server part, and a slash before it separates the port. The single letter in
    // C: is a drive, so that address has no server, while servidor/3051:C: gives server, port and
    // a path that keeps its own colon. toString must rebuild the text exactly.
    const auto a = TFDDatabaseAddress::parse(QString::fromUtf8(c.text));
    EXPECT_EQ(a.Server, c.server) << c.text;
    EXPECT_EQ(a.Port, c.port) << c.text;
    EXPECT_EQ(a.Path, c.path) << c.text;
    EXPECT_EQ(a.toString(), c.text);
  }
}

}  // namespace
