// Change log of applied bank-account changes: the exact LOG_DB texts, the
// row written in the transaction of the change, the databases that log by
// trigger.
#include "core/data/DataSetProvider.h"
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/FDScript.h"
#include "core/data/System_log.h"
#include "core/data/TdmLog.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class ChangeLogTest : public ::testing::Test {
 protected:
  // Builds the chain from bottom to top: the query reads DESCON, the provider wraps the query, and
  // the client data set holds the rows and the pending changes. Each link keeps working with the
  // one below, so the order of creation matters.
  void SetUp() override {
    db = TestDatabase::exercise();
    conn = db->connect(false);
    // Account 2 has a NULL balance, to show how empty values are logged. The login is stored as
    // 'maria' while the session says "Maria", so the CPF is found only if the case of the name is
    // ignored.
    TFDScript(conn.get())
        .ExecuteText(QStringLiteral(
            "INSERT INTO DESCON (PK_DESCON, CONTA, NOME, SALDO) VALUES (1, '0001', 'Banco A', 1234.5);"
            "INSERT INTO DESCON (PK_DESCON, CONTA, NOME, SALDO) VALUES (2, '0002', 'Banco B', NULL);"
            "INSERT INTO SENHA (CODIGO, DB, LOGIN, NOME, CPF) VALUES ('X1', 0, 'maria', 'MARIA', "
            "'123.456.789-00');"
            "COMMIT;"));
    query = std::make_unique<TFDQuery>(conn.get());
    query->setSQL(QStringLiteral("SELECT PK_DESCON, CONTA, NOME, SALDO FROM DESCON ORDER BY PK_DESCON"));
    provider = std::make_unique<TDataSetProvider>(query.get());
    // Names the table that the changes are written to; the query alone only says where the rows
    // are read from.
    provider->UpdateTableName = QStringLiteral("DESCON");
    cds = std::make_unique<TClientDataSet>(TClientDataSet::Kind::Plain);
    cds->setProvider(provider.get());
    cds->Open();
    log = std::make_unique<TdmLog>(*conn);
    log->NomeUsuarioSessao = [] { return QStringLiteral("Maria"); };
  }

  // Applies the pending changes and returns the number of errors. The table name goes in lower
  // case, yet the log rows are expected to say DESCON. The 0 tolerates no error, unlike the -1
  // used in the test of the failed change.
  int aplica() {
    return AplicaAlteracoesComLog(*cds, 0, log.get(), QStringLiteral("Maria"), QStringLiteral("descon"));
  }

  struct Linha {
    QString usuario, cpf, acao, tabela, texto;
  };
  // Reads the log through the data connection, in key order, so that rows[0] is the first one
  // written. The columns of the SELECT follow the members of Linha, which are filled by position.
  QList<Linha> linhasLog() {
    TFDQuery q(conn.get());
    q.Open(QStringLiteral("SELECT USUARIO, CPF, ACAO, TABELA, LOG FROM LOG_DB ORDER BY PK_LOG_DB"));
    QList<Linha> r;
    for (; !q.Eof(); q.Next())
      r.append({q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsString(),
                q.Fields(3).AsString(), q.Fields(4).AsString()});
    q.Close();
    return r;
  }

  // Keeps apart three results that would otherwise look alike: no row, a NULL, and a text that may
  // be empty.
  QString valor(const QString& sql) {
    TFDQuery q(conn.get());
    q.Open(sql);
    const QString v = q.Eof()                ? QStringLiteral("<nenhum>")
                      : q.Fields(0).IsNull() ? QStringLiteral("<null>")
                                             : q.Fields(0).AsString();
    q.Close();
    return v;
  }

  // The order of these members matters: they are destroyed from last to first, so the log, the
  // data set, the provider and the query go before the connection, and the connection before the
  // database.
  std::unique_ptr<TestDatabase> db;
  std::unique_ptr<TFDConnection> conn;
  std::unique_ptr<TFDQuery> query;
  std::unique_ptr<TDataSetProvider> provider;
  std::unique_ptr<TClientDataSet> cds;
  std::unique_ptr<TdmLog> log;
};

TEST_F(ChangeLogTest, ModifyOfOneAmountGivesOldKeyAndBothAmounts) {
  // Edit works on the current row, so the account has to be located first.
  ASSERT_TRUE(cds->Locate(QStringLiteral("PK_DESCON"), 1));
  cds->Edit();
  cds->FieldByName(QStringLiteral("SALDO")).setAsCurrency(*Currency::fromString(QStringLiteral("99.9")));
  cds->Post();
  ASSERT_EQ(aplica(), 0);

  const auto rows = linhasLog();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].usuario, QStringLiteral("Maria"));
  EXPECT_EQ(rows[0].cpf, QStringLiteral("123.456.789-00"));
  EXPECT_EQ(rows[0].acao, QStringLiteral("ALTEROU"));
  EXPECT_EQ(rows[0].tabela, QStringLiteral("DESCON"));
  // Only the changed field appears. Both amounts get two decimals, whatever was typed: 1234.5
  // becomes 1234.50 and 99.9 becomes 99.90. The key did not change, so the header has only the old
  // one.
  EXPECT_EQ(rows[0].texto, QStringLiteral("Old PK: PK_DESCON=1\r\n\r\n---[ Campo(s) Alterado(s) ]---\r\n\r\n"
                                          "SALDO -> Old=1234.50 -> New=99.90\r\n"));
  EXPECT_EQ(valor(QStringLiteral("SELECT SALDO FROM DESCON WHERE PK_DESCON = 1")), QStringLiteral("99.90"));
}

TEST_F(ChangeLogTest, InsertListsFilledFieldsAndKeepsApostrophes) {
  cds->Append();
  cds->FieldByName(QStringLiteral("PK_DESCON")).setAsInteger(5);
  cds->FieldByName(QStringLiteral("CONTA")).setAsString(QStringLiteral("0005"));
  // The name holds an apostrophe and pieces of SQL. It has to arrive unchanged both in DESCON and
  // in the log text, so it must travel as a value and not as part of a statement.
  cds->FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("D'Ávila ' ) ; --"));
  cds->FieldByName(QStringLiteral("SALDO")).setAsCurrency(Currency(10));
  cds->Post();
  ASSERT_EQ(AplicaAlteracoesComLog(*cds, 0, log.get(), QStringLiteral("O'Brien"), QStringLiteral("DESCON")),
            0);

  const auto rows = linhasLog();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].usuario, QStringLiteral("O'Brien"));
  // A user without a row in SENHA does not stop the log; the row is written with an empty CPF.
  EXPECT_EQ(rows[0].cpf, QString());  // no such user in SENHA
  EXPECT_EQ(rows[0].acao, QStringLiteral("INCLUIU"));
  // An insert has no old key, so the header starts at the arrow, and the filled fields follow in
  // the order of the query.
  EXPECT_EQ(rows[0].texto,
            QStringLiteral(" -> New PK: PK_DESCON=5\r\n\r\n---[ Registro Incluído ]---\r\n\r\n"
                           "PK_DESCON=5\r\nCONTA=0005\r\nNOME=D'Ávila ' ) ; --\r\nSALDO=10.00\r\n"));
  EXPECT_EQ(valor(QStringLiteral("SELECT NOME FROM DESCON WHERE PK_DESCON = 5")),
            QStringLiteral("D'Ávila ' ) ; --"));
}

TEST_F(ChangeLogTest, DeleteListsOldValuesAndClearedFieldSaysApagou) {
  // The delete is made before the edit, and the log rows are expected in that same order.
  ASSERT_TRUE(cds->Locate(QStringLiteral("PK_DESCON"), 2));
  cds->Delete();
  ASSERT_TRUE(cds->Locate(QStringLiteral("PK_DESCON"), 1));
  cds->Edit();
  // Clearing a field sets it to NULL, which a modification logs as "Apagou" in place of the new
  // value.
  cds->FieldByName(QStringLiteral("NOME")).Clear();
  cds->Post();
  ASSERT_EQ(aplica(), 0);

  const auto rows = linhasLog();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].acao, QStringLiteral("EXCLUIU"));
  // SALDO of account 2 is NULL and is left out of the list, so a deleted record shows only the
  // fields that had a value.
  EXPECT_EQ(rows[0].texto, QStringLiteral("Old PK: PK_DESCON=2\r\n\r\n---[ Registro Excluído ]---\r\n\r\n"
                                          "PK_DESCON=2\r\nCONTA=0002\r\nNOME=Banco B\r\n"));
  EXPECT_EQ(rows[1].texto, QStringLiteral("Old PK: PK_DESCON=1\r\n\r\n---[ Campo(s) Alterado(s) ]---\r\n\r\n"
                                          "NOME -> Old=Banco A -> New=Apagou\r\n"));
}

TEST_F(ChangeLogTest, RolledBackChangeLeavesNoLogRow) {
  ASSERT_TRUE(cds->Locate(QStringLiteral("PK_DESCON"), 1));
  cds->Edit();
  cds->FieldByName(QStringLiteral("CONTA")).setAsString(QStringLiteral("9999"));
  cds->Post();
  // The caller's own transaction surrounds the whole application. aplica has to work inside it
  // without committing, or the rollback could not take back both the change and its log row.
  conn->StartTransaction();
  ASSERT_EQ(aplica(), 0);
  conn->Rollback();
  EXPECT_TRUE(linhasLog().isEmpty());
  EXPECT_EQ(valor(QStringLiteral("SELECT CONTA FROM DESCON WHERE PK_DESCON = 1")), QStringLiteral("0001"));
}

TEST_F(ChangeLogTest, FailedChangeIsNotLoggedAndStaysPending) {
  // Two accounts with one key: the database refuses the insert.
  cds->Append();
  // Key 1 already belongs to the first account, but the client data set accepts it; the refusal
  // comes only when the insert reaches the database.
  cds->FieldByName(QStringLiteral("PK_DESCON")).setAsInteger(1);
  cds->FieldByName(QStringLiteral("CONTA")).setAsString(QStringLiteral("0009"));
  cds->Post();
  ASSERT_TRUE(cds->Locate(QStringLiteral("PK_DESCON"), 2));
  cds->Edit();
  cds->FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Banco C"));
  cds->Post();
  // With -1 errors do not stop the run: the insert fails and is counted, and the later edit of
  // account 2 is still applied.
  EXPECT_EQ(AplicaAlteracoesComLog(*cds, -1, log.get(), QStringLiteral("Maria"), QStringLiteral("DESCON")),
            1);
  const auto rows = linhasLog();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].acao, QStringLiteral("ALTEROU"));
  // The refused insert stays in the data set and can be corrected and applied again, while the
  // edit that went through is no longer pending.
  EXPECT_EQ(cds->ChangeCount(), 1);
}

TEST_F(ChangeLogTest, LogOnItsOwnConnectionIsKeptWithTheChangeOrNotAtAll) {
  // The log module writes on a second connection; a commit trigger refuses
  // the transaction that wrote the table named in FALHA_COMMIT.
  TFDScript(conn.get())
      .ExecuteText(QStringLiteral(
          "CREATE TABLE FALHA_COMMIT (ALVO VARCHAR(10));"
          "CREATE EXCEPTION E_FALHA_COMMIT 'commit recusado';"
          "SET TERM ^ ;\n"
          "CREATE TRIGGER FALHA_DADOS FOR DESCON AFTER INSERT OR UPDATE OR DELETE AS DECLARE I INTEGER; "
          "BEGIN\n"
          "  IF (EXISTS(SELECT 1 FROM FALHA_COMMIT WHERE ALVO = 'DESCON')) THEN\n"
          "    I = RDB$SET_CONTEXT('USER_TRANSACTION', 'RECUSA', '1'); END^\n"
          "CREATE TRIGGER FALHA_LOG FOR LOG_DB AFTER INSERT AS DECLARE I INTEGER; BEGIN\n"
          "  IF (EXISTS(SELECT 1 FROM FALHA_COMMIT WHERE ALVO = 'LOG_DB')) THEN\n"
          "    I = RDB$SET_CONTEXT('USER_TRANSACTION', 'RECUSA', '1'); END^\n"
          "CREATE TRIGGER FALHA_RECUSA ON TRANSACTION COMMIT AS BEGIN\n"
          "  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'RECUSA') = '1') THEN EXCEPTION E_FALHA_COMMIT; END^\n"
          "SET TERM ; ^\n"));
  // Replaces the fixture's log module, which wrote on the data connection, by one on a connection
  // of its own. The change and its log row then belong to two different transactions.
  auto conexaoLog = db->connect(false);
  log = std::make_unique<TdmLog>(*conexaoLog);
  log->NomeUsuarioSessao = [] { return QStringLiteral("Maria"); };
  const char* alvos[] = {"DESCON", "LOG_DB"};
  int contas = 0;
  for (const char* alvo : alvos) {
    // Gives "7701" in the first round and "7702" in the second, so each round really changes the
    // account and its value can be told from the one before.
    const QString conta = QStringLiteral("77%1").arg(++contas, 2, 10, QLatin1Char('0'));
    const QString antes = valor(QStringLiteral("SELECT CONTA FROM DESCON WHERE PK_DESCON = 1"));
    // Counts are compared with the start of the round, because the first round leaves a log row
    // behind when it succeeds.
    const auto linhasAntes = linhasLog().size();
    ASSERT_TRUE(cds->Locate(QStringLiteral("PK_DESCON"), 1));
    cds->Edit();
    cds->FieldByName(QStringLiteral("CONTA")).setAsString(conta);
    cds->Post();
    // Runs outside a transaction, so it is committed and the log connection can see it too.
    conn->ExecSQL(QStringLiteral("INSERT INTO FALHA_COMMIT (ALVO) VALUES ('%1')").arg(QLatin1String(alvo)));
    // Whichever side refuses its commit, the caller gets an exception, neither the account nor the
    // log has changed, and the edit is still pending for another try.
    EXPECT_THROW(aplica(), EDatabaseError) << alvo;
    EXPECT_EQ(valor(QStringLiteral("SELECT CONTA FROM DESCON WHERE PK_DESCON = 1")), antes) << alvo;
    EXPECT_EQ(linhasLog().size(), linhasAntes) << alvo;
    EXPECT_EQ(cds->ChangeCount(), 1) << alvo;
    // Removes the refusal, so the second try runs with the same pending change and no new edit.
    conn->ExecSQL(QStringLiteral("DELETE FROM FALHA_COMMIT"));
    // The next try applies the change and its log row once.
    EXPECT_EQ(aplica(), 0) << alvo;
    EXPECT_EQ(valor(QStringLiteral("SELECT CONTA FROM DESCON WHERE PK_DESCON = 1")), conta) << alvo;
    EXPECT_EQ(linhasLog().size(), linhasAntes + 1) << alvo;
    EXPECT_EQ(cds->ChangeCount(), 0) << alvo;
  }
  // The log module works on conexaoLog, a local that ends with this test, while the log belongs to
  // the fixture and would outlive it. It is released first.
  log.reset();
}

TEST_F(ChangeLogTest, DatabaseThatLogsByTriggerGetsOnlyTheSession) {
  // The trigger sits on another table and does nothing; that it exists is enough to mark a
  // database that logs by trigger. The application then writes no row to LOG_DB, which would
  // otherwise record the change twice.
  TFDScript(conn.get())
      .ExecuteText(QStringLiteral(
          "SET TERM ^ ;\n"
          "CREATE TRIGGER TLOG_CADCLI FOR CADCLI ACTIVE AFTER UPDATE POSITION 0 AS BEGIN END^\n"
          "SET TERM ; ^\n"));
  ASSERT_TRUE(cds->Locate(QStringLiteral("PK_DESCON"), 1));
  cds->Edit();
  cds->FieldByName(QStringLiteral("CONTA")).setAsString(QStringLiteral("0101"));
  cds->Post();
  ASSERT_EQ(aplica(), 0);
  EXPECT_TRUE(linhasLog().isEmpty());
  // The session context belongs to one connection, so it is read through the connection that
  // applied the change. This is how a trigger could learn the user's name.
  EXPECT_EQ(valor(QStringLiteral("SELECT RDB$GET_CONTEXT('USER_SESSION', 'SESSION_USER') FROM RDB$DATABASE")),
            QStringLiteral("Maria"));
  EXPECT_EQ(valor(QStringLiteral("SELECT CONTA FROM DESCON WHERE PK_DESCON = 1")), QStringLiteral("0101"));
}

TEST(ChangeLogText, ValueTexts) {
  // NULL and an empty text both read "Em branco". Amounts are rounded to two decimals with a point
  // and no thousands separator: -1234567.899 gives -1234567.90. Integers get no decimals at all.
  struct Caso {
    const char* nome;
    QVariant valor;
    TFieldType tipo;
    const char* esperado;
  } casos[] = {
      {"null", QVariant(), TFieldType::ftString, "Em branco"},
      {"empty text", QString(), TFieldType::ftString, "Em branco"},
      {"date", QDate(2025, 12, 31), TFieldType::ftDate, "31/12/2025"},
      {"boolean", true, TFieldType::ftBoolean, "True"},
      {"float", 1234.5, TFieldType::ftFloat, "1234.50"},
      {"large currency, no grouping",
       QVariant::fromValue(*Currency::fromString(QStringLiteral("-1234567.899"))), TFieldType::ftBCD,
       "-1234567.90"},
      {"integer", 1234567, TFieldType::ftInteger, "1234567"},
      {"timestamp", QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)), TFieldType::ftDateTime,
       "02/01/2025 03:04:05"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(TextoValorCampo(c.valor, c.tipo), QString::fromUtf8(c.esperado)) << c.nome;
}

TEST(ChangeLogText, ModifyOfTheKeyAndTablesWithoutKey) {
  // The old and new values and the changed flags of the record below are matched to these fields
  // by position, so the lists must have the same length and order.
  QList<TFieldDef> campos(2);
  campos[0].Name = QStringLiteral("PK_X");
  campos[0].DataType = TFieldType::ftInteger;
  campos[1].Name = QStringLiteral("NOME");
  campos[1].DataType = TFieldType::ftString;
  TDeltaRecord d;
  d.kind = TUpdateKind::ukModify;
  // The key goes from 1 to 7 and the name stays the same, so the header shows both keys.
  d.oldValues = {1, QStringLiteral("a")};
  d.newValues = {7, QStringLiteral("a")};
  d.changed = {true, false};
  QString acao;
  EXPECT_EQ(MontaLinhasLog(campos, d, {QStringLiteral("PK_X")}, {}, acao).first(),
            QStringLiteral("Old PK: PK_X=1 -> New PK: PK_X=7"));
  // PK_Y is not among the fields; its value is shown as -1 on both sides instead of raising an
  // error.
  EXPECT_EQ(MontaLinhasLog(campos, d, {QStringLiteral("PK_Y")}, {}, acao).first(),
            QStringLiteral("Old PK: PK_Y=-1 -> New PK: PK_Y=-1"));
  // Without key names the header is replaced by a fixed message, so a table without a key still
  // gives a text to log.
  EXPECT_EQ(MontaLinhasLog(campos, d, {}, {}, acao).first(),
            QStringLiteral("Tabela não existe... Erro no processo de LOG"));
  EXPECT_EQ(acao, QStringLiteral("ALTEROU"));
}

TEST(ChangeLogText, ShortPermissionStringLeavesLabelsEmpty) {
  const QStringList b = BlocoPermissoes(QStringLiteral("SN"), QStringLiteral("New"));
  ASSERT_EQ(b.size(), 32);
  EXPECT_EQ(b[1], QStringLiteral("----- Permissões de Módulos -> Início New -----------------------"));
  EXPECT_EQ(b[2], QStringLiteral("Contas = S"));
  EXPECT_EQ(b[3], QStringLiteral("Compras = N"));
  EXPECT_EQ(b[4], QStringLiteral("Patrimônio = "));
  EXPECT_EQ(b[29], QStringLiteral("Publicar Relatório no Controle Interno = "));
}

}  // namespace
