// Sequential numbers of the bank accounts: numbering from the greatest
// number plus one per court code and entity, closed accounts left out, the
// numbering discarded when the window closes without "Gravar", typed numbers
// saved with one change-log row each, a refused row failing the whole save,
// the court account file (accounts matched by the digits of their full
// number), the numbers of another exercise's database applied through the
// main data module with a change-log row per account, the wait window of
// the long actions, and the filters that take the typed text as it is.
#include "siga/codes/TFrmContaBancaria.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "core/data/FDQuery.h"
#include "core/data/Tdm.h"
#include "core/data/TdmLog.h"
#include "tests/support/DmAmbienteFake.h"
#include "tests/support/EsperaObservada.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/RecusaNaSessao.h"
#include "tests/support/TdmDeTeste.h"
#include "tests/support/TestDatabase.h"

// The expected log rows begin with CONTADOR because SetUp puts that name in this global.
extern QString NomeUsuario;  // the session user (core/data/BaseDados.h)

namespace {

// Thirteen digits, the form a court file code takes once its dots and its tail are dropped:
// 1.1.1.1.1.19.01.00.00 gives 1111119010000.
constexpr const char* kA = "1111119010000";
constexpr const char* kB = "1111119020000";

// Each test gets a fresh exercise database with nine accounts and a data module connected to it.
// The window under test works on that module's connection, and the helpers read the outcome back
// as plain strings, so a whole table can be compared in one expectation.
class ContaBancaria : public ::testing::Test {
 protected:
  // The rows are picked so that each rule has an account that would show it broken: 13 is closed
  // with a number above the open ones, 15 is closed without one, 16 differs from the rest in court
  // code, 17 in entity, and 18 in bank. Changing a row here changes the expected lists of several
  // tests.
  void SetUp() override {
    db = TestDatabase::exercise();
    dm = TdmDeTeste(ambiente, db->params());
    dm->Conexao.ExecSQL(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')"));
    dm->Conexao.ExecSQL(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CAMARA')"));
    // pk, entity, court code, number, closed, bank, account, full account, name
    conta(10, 1, kA, 2, false, "001", "101", "12.345-6", "CONTA MOVIMENTO");
    conta(11, 1, kA, 1, false, "001", "102", "22.222-2", "FUNDEB");
    // The quote and the percent sign are there for the filter test, where either could be taken as
    // syntax instead of text.
    conta(12, 1, kA, 0, false, "001", "103", "33.333-3", "D'AVILA 100%");
    conta(13, 1, kA, 9, true, "001", "104", "44.444-4", "ENCERRADA");
    conta(14, 1, kA, 0, false, "104", "105", "55.555-5", "SAUDE");
    conta(15, 1, kA, 0, true, "104", "106", "66.666-6", "ENCERRADA SEM NUMERO");
    conta(16, 1, kB, 0, false, "001", "107", "77.777-7", "OUTRO CODIGO");
    conta(17, 2, kA, 0, false, "001", "108", "88.888-8", "CAMARA");
    conta(18, 1, kA, 0, false, "000", "109", "", "CAIXA");
    NomeUsuario = QStringLiteral("CONTADOR");
  }
  // Inserts one account. A seq of 0 stands for no number and fechada for a fixed closing date;
  // both are stored as NULL otherwise.
  void conta(int pk, int ent, const char* balco, int seq, bool fechada, const char* banco, const char* numero,
             const char* contac, const char* nome) {
    TFDQuery q(&dm->Conexao);
    q.setSQL(QStringLiteral(
        "INSERT INTO DESCON (PK_DESCON, EMPRESA, BALCO_TCE, SEQUENCIAL, DATA_ENCERRA, BANCO, CONTA, "
        "CONTAC, NOME_COMPLETO) VALUES (:PK, :E, :B, :S, :D, :BANCO, :C, :CC, :N)"));
    q.ParamByName(QStringLiteral("PK")).setAsInteger(pk);
    q.ParamByName(QStringLiteral("E")).setAsInteger(ent);
    q.ParamByName(QStringLiteral("B")).setAsString(QString::fromLatin1(balco));
    // NULL and not 0, so that an account without a number reads back as an empty string, as in
    // "12=".
    if (seq)
      q.ParamByName(QStringLiteral("S")).setAsInteger(seq);
    else
      q.ParamByName(QStringLiteral("S")).Clear();
    if (fechada)
      q.ParamByName(QStringLiteral("D")).setAsDate(QDate(2024, 12, 31));
    else
      q.ParamByName(QStringLiteral("D")).Clear();
    q.ParamByName(QStringLiteral("BANCO")).setAsString(QString::fromLatin1(banco));
    q.ParamByName(QStringLiteral("C")).setAsString(QString::fromLatin1(numero));
    q.ParamByName(QStringLiteral("CC")).setAsString(QString::fromLatin1(contac));
    q.ParamByName(QStringLiteral("N")).setAsString(QString::fromLatin1(nome));
    q.ExecSQL();
  }
  // "pk=number" of every account, in key order.
  QStringList numeros() {
    // Reads through the window's own connection, so changes pending there would show too; tests
    // about discarded numbers therefore close the window or let the save fail first.
    TFDQuery q(&dm->Conexao);
    q.Open(QStringLiteral("SELECT PK_DESCON, SEQUENCIAL FROM DESCON ORDER BY PK_DESCON"));
    QStringList out;
    for (; !q.Eof(); q.Next()) out << q.Fields(0).AsString() + u'=' + q.Fields(1).AsString();
    return out;
  }
  // One string per change-log row, oldest first, with the seven columns joined by a bar. Sections
  // 0 to 2 are thus user, action and table.
  QStringList logs() {
    TFDQuery q(&dm->Conexao);
    q.Open(QStringLiteral(
        "SELECT USUARIO, ACAO, TABELA, LOG, SQL, NOMEARQ, WEB FROM LOG_DB ORDER BY PK_LOG_DB"));
    QStringList out;
    for (; !q.Eof(); q.Next()) {
      QStringList l;
      for (int i = 0; i < 7; ++i) l << q.Fields(i).AsString();
      out << l.join(u'|');
    }
    return out;
  }
  // The caller owns the window, so leaving the caller's block destroys it; several tests use that
  // to read the table after the window is gone.
  std::unique_ptr<TFrmContaBancaria> abre() {
    auto f = std::make_unique<TFrmContaBancaria>(*dm);
    f->show();
    return f;
  }
  // Finds the grid row by account number, since the row position depends on the grid's order and
  // filters. Gives -1 when the account is not listed.
  static int linhaDaConta(TFrmContaBancaria& f, const char* conta) {
    for (int i = 0; i < f.Modelo->rowCount(); ++i)
      if (f.Modelo->Texto(i, QStringLiteral("CONTA")) == QString::fromLatin1(conta)) return i;
    return -1;
  }

  // Records, with each box, whether a wait window was on screen.
  struct Caixas : MessageRecorder {
    // Runs parallel to the recorded boxes: entry i belongs to box i.
    QList<bool> comEspera;
    int Show(const TMessageRequest& r) override {
      // Sampled before the box is handed on, so the value is the state at the moment the message
      // appears.
      comEspera << EsperaObservada::visivel();
      return MessageRecorder::Show(r);
    }
  };

  // Declaration order matters: dm is built from ambiente and db, and members are destroyed in
  // reverse, so the module goes before the database it is connected to.
  DmAmbienteFake ambiente;
  std::unique_ptr<TestDatabase> db;
  std::unique_ptr<Tdm> dm;
  Caixas caixas;
};

// What numeros() gives right after SetUp; tests that must change nothing compare against it.
const QStringList kAntes = {"10=2", "11=1", "12=", "13=9", "14=", "15=", "16=", "17=", "18="};

// For code kA in entity 1 the greatest open number is 2, so accounts 12 and 14 get 3 and 4. If the
// closed account 13 counted, they would get 10 and 11. Accounts 16 and 17 each start their own
// group and get 1.
TEST_F(ContaBancaria, NumbersFollowTheGreatestOpenNumberPerCodeAndEntity) {
  // Has to exist before the click, since it counts the wait windows shown during its life.
  EsperaObservada espera;
  {
    auto f = abre();
    EXPECT_EQ(f->Modelo->rowCount(), 8);  // the cash account (bank 000) is not listed
    f->BtnCriarSequencial->click();
    EXPECT_EQ(caixas.texts().last(),
              QStringLiteral("Processo Finalizado !\nApós Conferência Confirme Gravar !"));
    // The wait window covered the numbering and was gone for its message.
    EXPECT_EQ(espera.mostradas, 1);
    EXPECT_FALSE(caixas.comEspera.last());
    // Shown, not yet stored for other connections.
    EXPECT_EQ(f->Modelo->Texto(linhaDaConta(*f, "103"), QStringLiteral("SEQUENCIAL")), QStringLiteral("3"));
    f->BtnConfirma->click();
    EXPECT_EQ(caixas.texts().last(), QStringLiteral("Salvo com sucesso!"));
  }
  // Closed accounts 13 and 15 neither count nor get a number; 16 has its own code.
  EXPECT_EQ(numeros(), (QStringList{"10=2", "11=1", "12=3", "13=9", "14=4", "15=", "16=1", "17=1", "18="}));
  const QStringList l = logs();
  // One row for each account that received a number: 12, 14, 16 and 17. Accounts 10 and 11 keep
  // theirs and are not logged.
  ASSERT_EQ(l.size(), 4);
  EXPECT_EQ(l[0].section(u'|', 0, 2), QStringLiteral("CONTADOR|ALTEROU|DESCON"));
  EXPECT_TRUE(
      l.contains(QStringLiteral("CONTADOR|ALTEROU|DESCON|Aplicação:: ZORVA2018.exe  ---[ Campo(s) "
                                "Alterado(s) ]---  SEQUENCIAL -> Old=-> New=4|UPDATE DESCON SET SEQUENCIAL = "
                                "4|ZORVA2018.exe|N")));
}

TEST_F(ContaBancaria, ClosingWithoutGravarKeepsEveryNumber) {
  {
    auto f = abre();
    f->cbent->setCurrentIndex(1);  // entity 001 only
    f->BtnCriarSequencial->click();
    f->BtnFechar->click();
  }
  EXPECT_EQ(numeros(), kAntes);
  EXPECT_TRUE(logs().isEmpty());
  // The connection outlives the window, so a transaction left open here would take in whatever the
  // module ran next.
  EXPECT_FALSE(dm->Conexao.InTransaction());
}

TEST_F(ContaBancaria, ATypedNumberIsSavedWithOneLogRow) {
  auto f = abre();
  const int linha = linhaDaConta(*f, "101");
  // Column 0 is the editable number; setData with EditRole goes the same way as typing in the
  // grid.
  ASSERT_TRUE(f->Modelo->setData(f->Modelo->index(linha, 0), QStringLiteral("5"), Qt::EditRole));
  f->BtnConfirma->click();
  // Comparing the whole list also proves that no other box came up.
  EXPECT_EQ(caixas.texts(), QStringList{QStringLiteral("Salvo com sucesso!")});
  EXPECT_EQ(numeros()[0], QStringLiteral("10=5"));
  ASSERT_EQ(logs().size(), 1);
  EXPECT_TRUE(
      logs()[0].contains(QStringLiteral("SEQUENCIAL -> Old=2-> New=5|UPDATE DESCON SET SEQUENCIAL = 5|")));
  f->BtnConfirma->click();  // nothing new: no second row for the same change
  EXPECT_EQ(logs().size(), 1);
}

// Two numbers are typed and one of the two rows is then removed from the table, so its update
// finds nothing to change. The other update is valid by itself but must be undone with it.
TEST_F(ContaBancaria, ARefusedRowSavesAndLogsNothing) {
  auto f = abre();
  ASSERT_TRUE(
      f->Modelo->setData(f->Modelo->index(linhaDaConta(*f, "101"), 0), QStringLiteral("5"), Qt::EditRole));
  ASSERT_TRUE(
      f->Modelo->setData(f->Modelo->index(linhaDaConta(*f, "102"), 0), QStringLiteral("6"), Qt::EditRole));
  // Must come after the window has loaded and the number was typed, so that the grid still holds a
  // row the table lacks.
  dm->Conexao.ExecSQL(QStringLiteral("DELETE FROM DESCON WHERE PK_DESCON = 11"));
  f->BtnConfirma->click();
  EXPECT_EQ(caixas.texts().last(), QStringLiteral("Erro ao Gravar o Registro!"));
  EXPECT_EQ(caixas.boxes().last().Caption, QStringLiteral("Erro"));
  EXPECT_FALSE(caixas.texts().contains(QStringLiteral("Salvo com sucesso!")));
  // Account 10 is still there and could have taken the 5; it keeps 2 because the save is one unit.
  EXPECT_EQ(numeros()[0], QStringLiteral("10=2"));
  EXPECT_TRUE(logs().isEmpty());
}

// Here the log insert fails, not the account update. A number must not be stored without its log
// row, so the update is undone as well, yet the typed value stays in the grid for another attempt.
TEST_F(ContaBancaria, ANumberKeptAfterAFailedSaveIsSavedByTheNextGravar) {
  // Gives back a switch: true makes inserts into LOG_DB fail, false lets them through again.
  const auto recusaLog =
      recusaNaSessao(dm->Conexao, QStringLiteral("LOG_DB"), QStringLiteral("BEFORE INSERT"));
  recusaLog(true);
  auto f = abre();
  ASSERT_TRUE(
      f->Modelo->setData(f->Modelo->index(linhaDaConta(*f, "101"), 0), QStringLiteral("5"), Qt::EditRole));
  f->BtnConfirma->click();
  EXPECT_EQ(caixas.texts(), QStringList{QStringLiteral("Erro ao Gravar o Registro!")});
  EXPECT_EQ(numeros()[0], QStringLiteral("10=2"));
  // Still 5 in the grid while the table says 2; without this pending edit the next Gravar would
  // have nothing to save.
  EXPECT_EQ(f->Modelo->Texto(linhaDaConta(*f, "101"), QStringLiteral("SEQUENCIAL")), QStringLiteral("5"));

  recusaLog(false);
  f->BtnConfirma->click();
  EXPECT_EQ(caixas.texts().last(), QStringLiteral("Salvo com sucesso!"));
  EXPECT_EQ(numeros()[0], QStringLiteral("10=5"));
  ASSERT_EQ(logs().size(), 1);
  // The old value is still 2, since the failed attempt left neither a number nor a log row behind.
  EXPECT_TRUE(
      logs()[0].contains(QStringLiteral("SEQUENCIAL -> Old=2-> New=5|UPDATE DESCON SET SEQUENCIAL = 5|")));

  // A numbering undone by a failed save is no longer shown as if stored.
  recusaLog(true);
  f->BtnCriarSequencial->click();
  // Account 10 now holds 5, the greatest open number of its group, so the numbering goes on with
  // 6.
  EXPECT_EQ(f->Modelo->Texto(linhaDaConta(*f, "103"), QStringLiteral("SEQUENCIAL")), QStringLiteral("6"));
  f->BtnConfirma->click();
  EXPECT_EQ(caixas.texts().last(), QStringLiteral("Erro ao Gravar o Registro!"));
  // Unlike a typed number, a generated one goes back to empty after the failure.
  EXPECT_EQ(f->Modelo->Texto(linhaDaConta(*f, "103"), QStringLiteral("SEQUENCIAL")), QString());
  EXPECT_EQ(numeros()[2], QStringLiteral("12="));
}

TEST_F(ContaBancaria, FiltersTakeTheTypedTextLiterallyAndBlockTheNumbering) {
  auto f = abre();
  // Unescaped, the quote would end a text literal in a filter expression.
  f->EdNome->setText(QStringLiteral("D'AVILA 100%"));
  ASSERT_EQ(f->Modelo->rowCount(), 1);
  EXPECT_EQ(f->Modelo->Texto(0, QStringLiteral("CONTA")), QStringLiteral("103"));
  // As a wildcard this would match all eight rows; as text it matches the one name that contains
  // it.
  f->EdNome->setText(QStringLiteral("%"));
  EXPECT_EQ(f->Modelo->rowCount(), 1);
  f->EdNome->setText(QStringLiteral("'"));
  EXPECT_EQ(f->Modelo->rowCount(), 1);
  f->EdNome->clear();
  f->EdContaContabil->setText(QString::fromLatin1(kB));
  EXPECT_EQ(f->Modelo->rowCount(), 1);
  f->BtnCriarSequencial->click();  // only clears the filters
  EXPECT_TRUE(
      caixas.texts().last().startsWith(QStringLiteral("Existe(m) filtro(s) selecionado(s) no Grid!")));
  EXPECT_TRUE(f->EdContaContabil->text().isEmpty());
  EXPECT_EQ(f->Modelo->rowCount(), 8);
  // Had the refused click numbered anything, this save would store it and the comparison would
  // fail.
  f->BtnConfirma->click();
  EXPECT_EQ(numeros(), kAntes);
}

// The lines come in pairs, code then name. From 1.1.1.1.1.19.01.00.00.00.00.03 the first thirteen
// digits become ContaTCE and the last two Sec. Tag names match in either case, as the third pair
// shows.
TEST(LeArquivoContasTCETest, CodeNumberAndAccountOfTheCourtFile) {
  const QList<TContaArquivoTCE> contas = LeArquivoContasTCE(
      {"  <cd_contacontabil>1.1.1.1.1.19.01.00.00.00.00.03</cd_contacontabil>",
       "<nm_contacontabil>12.345-6 CONTA MOVIMENTO</nm_contacontabil>",
       "<cd_contacontabil>1.1.1.1.1.19.02.00.00.00.00.00</cd_contacontabil>",  // number 00: left out
       "<nm_contacontabil>99999 IGNORADA</nm_contacontabil>",
       "<CD_CONTACONTABIL>1.1.1.1.1.19.02.00.00.00.00.07</CD_CONTACONTABIL>",
       "<nm_contacontabil>SEM NUMERO</nm_contacontabil>"});
  ASSERT_EQ(contas.size(), 2);
  EXPECT_EQ(contas[0].ContaTCE, QStringLiteral("1111119010000"));
  EXPECT_EQ(contas[0].Sec, QStringLiteral("03"));
  // The digits of the number that leads the name, 12.345-6, without its punctuation.
  EXPECT_EQ(contas[0].Conta, QStringLiteral("123456"));
  EXPECT_EQ(contas[1].ContaTCE, QStringLiteral("1111119020000"));
  EXPECT_EQ(contas[1].Sec, QStringLiteral("07"));
  // A name with no leading number still yields an entry, with an empty account.
  EXPECT_EQ(contas[1].Conta, QString());
}

// Account 12 becomes 33.333-X, which is 33333 by digits on both sides and so takes 7; account 10
// matches by 123456 and takes 4. The file's names play no part: D AVILA differs from D'AVILA 100%.
TEST_F(ContaBancaria, TheCourtFileSetsTheNumbersOfItsAccounts) {
  // A full number with a letter: the file carries only its digits.
  dm->Conexao.ExecSQL(QStringLiteral("UPDATE DESCON SET CONTAC = '33.333-X' WHERE PK_DESCON = 12"));
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("contas.xml"));
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(
      "<cd_contacontabil>1.1.1.1.1.19.01.00.00.00.00.07</cd_contacontabil>\n"
      "<nm_contacontabil>33.333-X D AVILA</nm_contacontabil>\n"
      "<cd_contacontabil>1.1.1.1.1.19.01.00.00.00.00.04</cd_contacontabil>\n"
      "<nm_contacontabil>12.345-6 CONTA MOVIMENTO</nm_contacontabil>\n");
  // Closing flushes the text to disk before the window reads it.
  f.close();
  EsperaObservada espera;
  auto w = abre();
  // Takes the place of the file dialog, which would otherwise wait for a user.
  w->EscolheArquivo = [arquivo] { return arquivo; };
  w->btnSeqArquivo->click();
  // No click on Gravar here: this button saves by itself.
  EXPECT_EQ(caixas.texts().last(), QStringLiteral("Salvo com sucesso!"));
  EXPECT_EQ(numeros()[0], QStringLiteral("10=4"));
  EXPECT_EQ(numeros()[2], QStringLiteral("12=7"));
  const QStringList l = logs();
  ASSERT_EQ(l.size(), 2);
  EXPECT_TRUE(l.join(u'\n').contains(QStringLiteral("Old=-> New=7")));
  EXPECT_TRUE(l.join(u'\n').contains(QStringLiteral("Old=2-> New=4")));
  EXPECT_EQ(espera.mostradas, 1);
  EXPECT_FALSE(EsperaObservada::visivel());
}

// Another exercise's database: each account of the same court code and
// account takes that database's number, through the main data module's
// bank-account dataset, and each changed account gets its change-log row.
TEST_F(ContaBancaria, AnotherDatabaseSetsTheNumbersWithALogRowPerAccount) {
  auto outra = TestDatabase::create(TestDatabase::Schema::Exercise, QStringLiteral("KALO2024.FDB"));
  {
    // Lives in its own block so that this connection is closed before the module opens the same
    // database.
    auto c = outra->connect();
    // pk, entity, court code, number, account
    for (const char* sql : {"INSERT INTO DESCON (PK_DESCON, EMPRESA, BALCO_TCE, SEQUENCIAL, BANCO, CONTA) "
                            "VALUES (500, 1, '1111119010000', 5, '001', '101')",
                            "INSERT INTO DESCON (PK_DESCON, EMPRESA, BALCO_TCE, SEQUENCIAL, BANCO, CONTA) "
                            "VALUES (501, 1, '1111119010000', 8, '001', '103')",
                            "INSERT INTO DESCON (PK_DESCON, EMPRESA, BALCO_TCE, SEQUENCIAL, BANCO, CONTA) "
                            "VALUES (502, 1, '1111119010000', 1, '001', '102')",
                            "INSERT INTO DESCON (PK_DESCON, EMPRESA, BALCO_TCE, SEQUENCIAL, BANCO, CONTA) "
                            "VALUES (503, 1, '1111119020000', 6, '001', '103')"})
      c->ExecSQL(QString::fromLatin1(sql));
  }
  TdmLog log(dm->Conexao);
  // The module keeps a bare pointer to this local log and outlives the test body, hence the reset
  // to null at the end.
  dm->Log = &log;
  dm->ConectaBase.Params = db->params();
  // As the program's: connecting the spare connection closes the main one.
  dm->ConectaBase.BeforeConnect = [this](TFDConnection&) { dm->Conexao.Close(); };
  bool esperaAoConectar = false;
  // Notes whether the wait window is already up when the other database has just been connected.
  dm->ConectaBase.AfterConnect = [&](TFDConnection&) { esperaAoConectar = EsperaObservada::visivel(); };
  EsperaObservada espera;
  {
    auto w = abre();
    w->EscolheArquivo = [&] { return outra->path(); };
    w->btnSeqArquivo->click();
    EXPECT_EQ(caixas.texts().last(), QStringLiteral("Salvo com sucesso!"));
    // The grid of the still open window shows the new number, although the main connection was
    // closed on the way.
    EXPECT_EQ(w->Modelo->Texto(linhaDaConta(*w, "103"), QStringLiteral("SEQUENCIAL")), QStringLiteral("8"));
  }
  EXPECT_TRUE(esperaAoConectar);
  EXPECT_FALSE(EsperaObservada::visivel());
  EXPECT_FALSE(dm->ConectaBase.Connected());
  // 101 and 103 of the first code change; 102 keeps 1; 503 has another code.
  {
    // A new connection sees only committed data, so these numbers are really stored.
    auto c = db->connect();
    TFDQuery q(c.get());
    q.Open(QStringLiteral("SELECT PK_DESCON, SEQUENCIAL FROM DESCON ORDER BY PK_DESCON"));
    QStringList r;
    for (; !q.Eof(); q.Next()) r << q.Fields(0).AsString() + u'=' + q.Fields(1).AsString();
    EXPECT_EQ(r, (QStringList{"10=5", "11=1", "12=8", "13=9", "14=", "15=", "16=", "17=", "18="}));
  }
  const QStringList l = logs();
  // Account 102 has 1 in both databases, so it brings no row.
  ASSERT_EQ(l.size(), 2);
  for (const QString& linha : l)
    EXPECT_EQ(linha.section(u'|', 0, 2), QStringLiteral("CONTADOR|ALTEROU|DESCON")) << linha.toStdString();
  // These rows are worded differently from the window's own: a space stands before the arrow, and
  // a missing number reads "Em branco" where the window leaves it empty.
  EXPECT_TRUE(l.join(u'\n').contains(QStringLiteral("SEQUENCIAL -> Old=2 -> New=5")));
  EXPECT_TRUE(l.join(u'\n').contains(QStringLiteral("SEQUENCIAL -> Old=Em branco -> New=8")));
  dm->Log = nullptr;
}

TEST_F(ContaBancaria, AnUnreadableDatabaseIsToldAndChangesNothing) {
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("QUEBRADA.FDB"));
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Plain text under a database extension: the file exists and opens, but connecting to it must
  // fail.
  f.write("isto nao e um banco de dados");
  f.close();
  dm->ConectaBase.Params = db->params();
  // With no hook, the attempt does not close the main connection, which numeros() reads
  // afterwards.
  dm->ConectaBase.BeforeConnect = nullptr;
  auto w = abre();
  w->EscolheArquivo = [&] { return arquivo; };
  w->btnSeqArquivo->click();
  EXPECT_EQ(caixas.texts().last(),
            QStringLiteral("Erro ao Conectar com o arquivo de banco de dados!\nFeche a Aplicação e "
                           "tente novamente!"));
  EXPECT_EQ(numeros(), kAntes);
  EXPECT_FALSE(EsperaObservada::visivel());
}

}  // namespace
