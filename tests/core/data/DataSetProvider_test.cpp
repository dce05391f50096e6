// Provider over a Firebird query: opening copies the rows, ApplyUpdates
// writes inserts, changes and deletions with bound values, and a refused
// change reaches OnReconcileError without losing the others.
#include "core/data/DataSetProvider.h"
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/Intercept.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// Runs a client dataset against a real Firebird table and checks both sides after each step. SetUp
// builds the chain from the bottom up: a database with three CLIENTE rows, a connection, a query,
// a provider over the query, and cds, which copies the rows when opened. The tests edit that copy,
// call ApplyUpdates, and compare the rows read back by table() with the change log left in cds.
// What ApplyUpdates returns is the number of refused changes; its argument is how many of them are
// tolerated, with -1 for no limit.
class ProviderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Intercept::init({QStringLiteral("prog")});
    // Inserted rows take their DB value from this source: the tests append without setting DB and
    // still expect 3 in the last column of table().
    Intercept::setClientDbSource([] { return 3; });
    db = TestDatabase::empty();
    conn = db->connect();
    conn->ExecSQL(QStringLiteral(
        "CREATE TABLE CLIENTE (PK_CLIENTE INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40) NOT NULL, "
        "VALOR NUMERIC(15,2), DB INTEGER, CONSTRAINT UNQ_CLIENTE_NOME UNIQUE (NOME))"));
    conn->ExecSQL(QStringLiteral("INSERT INTO CLIENTE VALUES (1, 'Ana', 10.50, 3)"));
    conn->ExecSQL(QStringLiteral("INSERT INTO CLIENTE VALUES (2, 'Bia', 20, 3)"));
    conn->ExecSQL(QStringLiteral("INSERT INTO CLIENTE VALUES (3, 'Caio', NULL, 3)"));
    query = std::make_unique<TFDQuery>(conn.get());
    query->setSQL(QStringLiteral("SELECT * FROM CLIENTE ORDER BY PK_CLIENTE"));
    provider = std::make_unique<TDataSetProvider>(query.get());
    cds.Name = QStringLiteral("cdsCliente");
    cds.setProvider(provider.get());
    cds.Open();
  }
  // The source is shared by the whole process, so it is emptied here; otherwise later tests would
  // go on seeing 3.
  void TearDown() override { Intercept::setClientDbSource({}); }

  // NAME=VALUE lines of the table, in key order.
  QStringList table() {
    // A query of its own reads the server's rows, not the copy in cds. It runs on conn, so it also
    // sees what an open transaction there has written.
    TFDQuery q(conn.get());
    q.Open(QStringLiteral("SELECT PK_CLIENTE, NOME, VALOR, DB FROM CLIENTE ORDER BY PK_CLIENTE"));
    QStringList out;
    for (; !q.Eof(); q.Next())
      out << QStringLiteral("%1|%2|%3|%4")
                 .arg(q.Fields(0).AsString(), q.Fields(1).AsString(),
                      q.Fields(2).IsNull() ? QStringLiteral("null") : q.Fields(2).AsCurrency().toString(2),
                      q.Fields(3).AsString());
    return out;
  }
  TField& f(const char* name) { return cds.FieldByName(QString::fromUtf8(name)); }

  // Destruction runs in reverse order, so cds goes before the provider, query and connection it
  // was built on, and the database goes last.
  std::unique_ptr<TestDatabase> db;
  std::unique_ptr<TFDConnection> conn;
  std::unique_ptr<TFDQuery> query;
  std::unique_ptr<TDataSetProvider> provider;
  TClientDataSet cds;
};

TEST_F(ProviderTest, OpenCopiesRowsAndFlagsTheKey) {
  ASSERT_EQ(cds.RecordCount(), 3);
  EXPECT_EQ(f("NOME").AsString(), QStringLiteral("Ana"));
  // Raw values count ten-thousandths: 105000 is 10.50.
  EXPECT_EQ(f("VALOR").AsCurrency(), Currency::fromRaw(105000));
  EXPECT_EQ(f("PK_CLIENTE").ProviderFlags(), TProviderFlags(pfInUpdate | pfInWhere | pfInKey));
  EXPECT_EQ(cds.keyFieldName(), QStringLiteral("PK_CLIENTE"));
  EXPECT_EQ(cds.ChangeCount(), 0);
}

TEST_F(ProviderTest, InsertModifyDeleteLandInTheDatabase) {
  cds.Append();
  // A new row gets a negative key on Append. The same number is written to the table, so it sorts
  // ahead of 1 and can be located again after reopening.
  const qint64 tempKey = f("PK_CLIENTE").AsLargeInt();
  ASSERT_LT(tempKey, 0);
  f("NOME").setAsString(QStringLiteral("D'Ávila ção"));
  f("VALOR").setAsCurrency(Currency::fromRaw(12345600));
  cds.Post();
  ASSERT_TRUE(cds.Locate(QStringLiteral("PK_CLIENTE"), 2));
  cds.Edit();
  f("VALOR").Clear();
  // Quotes and a semicolon in the text would break the statement if the value were pasted into it;
  // bound, they arrive as plain characters.
  f("NOME").setAsString(QStringLiteral("Bia \"B\"; DROP TABLE CLIENTE"));
  cds.Post();
  ASSERT_TRUE(cds.Locate(QStringLiteral("PK_CLIENTE"), 3));
  cds.Delete();

  EXPECT_EQ(cds.ApplyUpdates(0), 0);
  EXPECT_EQ(cds.ChangeCount(), 0);
  EXPECT_EQ(table(), (QStringList{QStringLiteral("%1|D'Ávila ção|1234.56|3").arg(tempKey), "1|Ana|10.50|3",
                                  "2|Bia \"B\"; DROP TABLE CLIENTE|null|3"}));
  // The dataset read again shows the same text.
  cds.Close();
  cds.Open();
  ASSERT_TRUE(cds.Locate(QStringLiteral("PK_CLIENTE"), tempKey));
  EXPECT_EQ(f("NOME").AsString(), QStringLiteral("D'Ávila ção"));
}

TEST_F(ProviderTest, KeyViolationReachesReconcileAndOtherChangesStay) {
  cds.Append();
  f("NOME").setAsString(QStringLiteral("Ana"));  // unique name taken
  cds.Post();
  ASSERT_TRUE(cds.Locate(QStringLiteral("PK_CLIENTE"), 3));
  cds.Edit();
  f("VALOR").setAsCurrency(Currency(7));
  cds.Post();

  QList<TUpdateKind> kinds;
  QString seenName, message;
  cds.OnReconcileError = [&](TClientDataSet& d, const EDatabaseError& e, TUpdateKind kind,
                             TReconcileAction& action) {
    kinds << kind;
    seenName = d.FieldByName(QStringLiteral("NOME")).AsString();
    message = e.Message();
    // raSkip leaves the refused insert in the change log, so the next ApplyUpdates tries it again.
    action = TReconcileAction::raSkip;
  };
  EXPECT_EQ(cds.ApplyUpdates(-1), 1);
  EXPECT_EQ(kinds, QList<TUpdateKind>{TUpdateKind::ukInsert});
  EXPECT_EQ(seenName, QStringLiteral("Ana"));
  EXPECT_FALSE(message.isEmpty());
  EXPECT_EQ(table(), (QStringList{"1|Ana|10.50|3", "2|Bia|20.00|3", "3|Caio|7.00|3"}));
  // The refused insert waits in the change log; the applied change left it.
  ASSERT_EQ(cds.ChangeCount(), 1);
  EXPECT_EQ(cds.Delta()[0].kind, TUpdateKind::ukInsert);

  cds.OnReconcileError = [](TClientDataSet&, const EDatabaseError&, TUpdateKind, TReconcileAction& a) {
    a = TReconcileAction::raCancel;
  };
  // The insert fails again and still counts as one error, but raCancel discards it: the log
  // empties and the appended row leaves cds, back to three records.
  EXPECT_EQ(cds.ApplyUpdates(-1), 1);
  EXPECT_EQ(cds.ChangeCount(), 0);
  EXPECT_EQ(cds.RecordCount(), 3);
}

TEST_F(ProviderTest, StopAtFirstErrorRollsEverythingBack) {
  ASSERT_TRUE(cds.Locate(QStringLiteral("PK_CLIENTE"), 1));
  cds.Delete();
  cds.Append();
  // The name belongs to row 2, so the insert is refused. With no error tolerated, the valid
  // deletion of row 1 is undone too and both changes stay pending.
  f("NOME").setAsString(QStringLiteral("Bia"));
  cds.Post();
  EXPECT_EQ(cds.ApplyUpdates(0), 1);
  EXPECT_EQ(table(), (QStringList{"1|Ana|10.50|3", "2|Bia|20.00|3", "3|Caio|null|3"}));
  EXPECT_EQ(cds.ChangeCount(), 2);
}

TEST_F(ProviderTest, ChangesAppliedInsideACallersTransactionWaitForItsOutcome) {
  ASSERT_TRUE(cds.Locate(QStringLiteral("PK_CLIENTE"), 2));
  cds.Edit();
  f("VALOR").setAsCurrency(Currency(25));
  cds.Post();
  cds.Append();
  f("NOME").setAsString(QStringLiteral("Duda"));
  cds.Post();
  const qint64 novo = f("PK_CLIENTE").AsLargeInt();

  // A later step of the caller fails: the rollback keeps both changes pending.
  conn->StartTransaction();
  EXPECT_EQ(cds.ApplyUpdates(0), 0);
  // Sending the insert again would violate the key and the unique name; 0 shows that changes
  // already sent are held back until the transaction ends.
  EXPECT_EQ(cds.ApplyUpdates(0), 0);  // applied once only while the caller decides
  conn->Rollback();
  EXPECT_EQ(cds.ChangeCount(), 2);
  EXPECT_EQ(table(), (QStringList{"1|Ana|10.50|3", "2|Bia|20.00|3", "3|Caio|null|3"}));
  ASSERT_TRUE(cds.Locate(QStringLiteral("PK_CLIENTE"), 2));
  EXPECT_EQ(f("VALOR").AsCurrency(), Currency(25));  // as typed

  // Saved again, the outer commit takes them out of the change log.
  conn->StartTransaction();
  EXPECT_EQ(cds.ApplyUpdates(0), 0);
  // The updates have run, yet the log keeps them, because a rollback could still undo them.
  EXPECT_EQ(cds.ChangeCount(), 2);
  conn->Commit();
  EXPECT_EQ(cds.ChangeCount(), 0);
  EXPECT_EQ(table(), (QStringList{QStringLiteral("%1|Duda|null|3").arg(novo), "1|Ana|10.50|3",
                                  "2|Bia|25.00|3", "3|Caio|null|3"}));
}

TEST_F(ProviderTest, RowChangedByAnotherUserIsReported) {
  // The row goes behind the dataset's back. cds still holds its copy, so the edit works locally
  // and the update then matches no row.
  conn->ExecSQL(QStringLiteral("DELETE FROM CLIENTE WHERE PK_CLIENTE = 2"));
  ASSERT_TRUE(cds.Locate(QStringLiteral("PK_CLIENTE"), 2));
  cds.Edit();
  f("NOME").setAsString(QStringLiteral("Bianca"));
  cds.Post();
  QString message;
  cds.OnReconcileError = [&](TClientDataSet&, const EDatabaseError& e, TUpdateKind, TReconcileAction&) {
    message = e.Message();
  };
  EXPECT_EQ(cds.ApplyUpdates(-1), 1);
  EXPECT_TRUE(message.startsWith(QStringLiteral("Registro não encontrado ou alterado por outro usuário")))
      << message.toStdString();
  EXPECT_EQ(cds.ChangeCount(), 1);
}

TEST_F(ProviderTest, WhereChangedFindsConcurrentEdits) {
  provider->UpdateMode = TUpdateMode::upWhereChanged;
  // In this mode the update also compares the old value of the changed field. Row 1 was read as
  // 10.50 but now holds 99, so its update finds nothing and 99 stays; row 2 still holds 20 and
  // becomes 21.
  conn->ExecSQL(QStringLiteral("UPDATE CLIENTE SET VALOR = 99 WHERE PK_CLIENTE = 1"));
  ASSERT_TRUE(cds.Locate(QStringLiteral("PK_CLIENTE"), 1));
  cds.Edit();
  f("VALOR").setAsCurrency(Currency(11));
  cds.Post();
  ASSERT_TRUE(cds.Locate(QStringLiteral("PK_CLIENTE"), 2));
  cds.Edit();
  f("VALOR").setAsCurrency(Currency(21));
  cds.Post();
  EXPECT_EQ(cds.ApplyUpdates(-1), 1);
  EXPECT_EQ(table(), (QStringList{"1|Ana|99.00|3", "2|Bia|21.00|3", "3|Caio|null|3"}));
}

}  // namespace
