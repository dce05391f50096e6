// The FireDAC data module on a real exercise database: FDCnx follows the
// main connection, the previous exercise's database is built from KALO.INI,
// the saving routines keep several datasets in one transaction (a refused
// row undoes them all and the pending changes stay), module parameters, the
// client record and the direct command that reports its failure.
#include "core/data/ClientDataSet.h"
#include "core/data/DataSetProvider.h"
#include "core/data/FDQuery.h"
#include "core/data/Intercept.h"
#include "core/data/Tdm.h"
#include "core/services/BaseDadosFD.h"
#include "core/services/IniFile.h"
#include "tests/support/DmAmbienteFake.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A client dataset over CONFIG_KALO rows of one module.
struct Conjunto {
  // The module name goes to both the query's parameter and the client dataset's own, and rebuild
  // has to create MODULO in cds.Params before ParamByName can fill it. Open comes last, when
  // provider, filter and target table are all in place.
  Conjunto(TFDConnection& c, const char* nome, const char* modulo)
      : query(&c, TFDQuery::Kind::Plain), provider(&query) {
    query.setSQL(QStringLiteral("SELECT * FROM CONFIG_KALO WHERE MODULO = :MODULO"));
    query.ParamByName(QStringLiteral("MODULO")).setAsString(QString::fromLatin1(modulo));
    provider.UpdateTableName = QStringLiteral("CONFIG_KALO");
    cds.Name = QString::fromLatin1(nome);
    cds.Params.rebuild({QStringLiteral("MODULO")});
    cds.Params.ParamByName(QStringLiteral("MODULO")).setAsString(QString::fromLatin1(modulo));
    cds.setProvider(&provider);
    cds.Open();
  }
  // Post only adds the row to the dataset's change log; the table is untouched until one of the
  // saving routines runs. The key is therefore not checked here, which lets a test queue a
  // duplicate and have it refused at save time.
  void inclui(int pk, const char* modulo, const char* parametro) {
    cds.Append();
    cds.FieldByName(QStringLiteral("PK_CONFIG_KALO")).setAsInteger(pk);
    cds.FieldByName(QStringLiteral("DB")).setAsInteger(0);
    cds.FieldByName(QStringLiteral("MODULO")).setAsString(QString::fromLatin1(modulo));
    cds.FieldByName(QStringLiteral("PARAMETRO")).setAsString(QString::fromLatin1(parametro));
    cds.FieldByName(QStringLiteral("VALOR")).setAsString(QStringLiteral("S"));
    cds.Post();
  }
  // The order of these three matters: provider is built from the address of query, and destruction
  // runs backwards, so cds goes before the provider it was given and the provider before its
  // query.
  TFDQuery query;
  TDataSetProvider provider;
  TClientDataSet cds{TClientDataSet::Kind::Plain};
};

class DmFDTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Intercept::init({QStringLiteral("prog")});
    exercicio = TestDatabase::create(TestDatabase::Schema::Exercise, QStringLiteral("KALO2025.FDB"));
    // Year 2025 and the folder for kind B must together lead to the KALO2025.FDB created above;
    // change one and the other has to follow.
    amb.ini.insert(QStringLiteral("KALO/ano"), QStringLiteral("2025"));
    amb.caminhos.insert(QStringLiteral("B"), exercicio->folder() + u'/');
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to use the still
    // empty modulo and fd.
    ASSERT_TRUE(tmp.isValid());
    ctx.PastaExecutavel = tmp.path() + u'/';
    modulo = std::make_unique<Tdm>(amb);
    fd = std::make_unique<TDmFD>(*modulo, ctx);
    // A connection apart from FDCnx: Firebird shows a transaction only what others have committed,
    // so a count through it tells a committed save from one still open or undone.
    direta = exercicio->connect();
  }

  // Reads the first column of the first row, so the SQL has to return a row; SELECT COUNT(*) does
  // so even when nothing matches.
  int conta(const QString& sql) {
    TFDQuery q(direta.get());
    q.Open(sql);
    const int n = q.Fields(0).AsInteger();
    q.Close();
    return n;
  }
  // Inserts straight through direta, without a client dataset, so the row is in the table before
  // the code under test runs. DB is fixed at 0 and pk must be unused.
  void parametro(int pk, const char* modulo_, const char* nome, const char* valor) {
    TFDQuery q(direta.get());
    q.setSQL(
        QStringLiteral("INSERT INTO CONFIG_KALO (PK_CONFIG_KALO, DB, MODULO, PARAMETRO, VALOR) VALUES (:PK, "
                       "0, :M, :P, :V)"));
    q.ParamByName(QStringLiteral("PK")).setAsInteger(pk);
    q.ParamByName(QStringLiteral("M")).setAsString(QString::fromLatin1(modulo_));
    q.ParamByName(QStringLiteral("P")).setAsString(QString::fromLatin1(nome));
    q.ParamByName(QStringLiteral("V")).setAsString(QString::fromLatin1(valor));
    q.ExecSQL();
  }

  // Members are destroyed from the bottom up: direta and fd go before modulo, which fd was built
  // on, modulo before amb, and the database comes last.
  std::unique_ptr<TestDatabase> exercicio;
  DmAmbienteFake amb;
  QTemporaryDir tmp;
  TContextoCaminhos ctx;
  std::unique_ptr<Tdm> modulo;
  std::unique_ptr<TDmFD> fd;
  std::unique_ptr<TFDConnection> direta;
  MessageRecorder boxes;
};

TEST_F(DmFDTest, FDCnxFollowsTheMainConnectionWhateverTheIniSays) {
  // The year 1999 is a decoy: if FDCnx took its year from this INI, the path checked below could
  // not end in KALO2025.FDB.
  TIniFile(ctx.PastaExecutavel + QStringLiteral("KALO.INI"))
      .WriteString(QStringLiteral("KALO"), QStringLiteral("ANO"), QStringLiteral("1999"));
  fd->FDCnx.Open();
  // The test opens only FDCnx, yet the main connection has to be connected as well.
  EXPECT_TRUE(modulo->Conexao.Connected());
  EXPECT_EQ(fd->FDCnx.Params.Database, exercicio->folder() + QStringLiteral("/KALO2025.FDB"));
  EXPECT_EQ(fd->FDCnx.Params.UserName, QStringLiteral("VIBUICW6"));
}

TEST_F(DmFDTest, PreviousExerciseIsBuiltFromTheIniWithoutMainDatabases) {
  // The expected year is ANO less one, 2025 - 1 = 2024, in both the folder and the file name. An
  // empty server gives no prefix, and SO_Servidor decides the separator: LINUX in either case
  // gives slashes, empty gives backslashes.
  const struct {
    const char* servidor;
    const char* caminho;
    const char* so;
    const char* esperado;
  } casos[] = {
      {"", "/dados/", "LINUX", "/dados/ARQ2024/KALO2024.FDB"},
      {"srv01", "C:\\KALO\\", "", "srv01:C:\\KALO\\ARQ2024\\KALO2024.FDB"},
      {"srv01", "/srv/kalo/", "linux", "srv01:/srv/kalo/ARQ2024/KALO2024.FDB"},
  };
  for (const auto& c : casos) {
    // Each round writes to the same file, so all four keys are set again, the empty ones too;
    // otherwise LINUX from the first case would still hold in the second.
    TIniFile ini(ctx.PastaExecutavel + QStringLiteral("KALO.INI"));
    ini.WriteString(QStringLiteral("KALO"), QStringLiteral("ANO"), QStringLiteral("2025"));
    ini.WriteString(QStringLiteral("KALO"), QStringLiteral("Servidor"), QString::fromLatin1(c.servidor));
    ini.WriteString(QStringLiteral("KALO"), QStringLiteral("Caminho_Base_Dados"),
                    QString::fromLatin1(c.caminho));
    ini.WriteString(QStringLiteral("KALO"), QStringLiteral("SO_Servidor"), QString::fromLatin1(c.so));
    // The handler is called directly instead of opening FDCnxAnt, as only the text of the path
    // matters and no server srv01 has to exist.
    fd->FDCnxAntBeforeConnect();
    EXPECT_EQ(fd->FDCnxAnt.Params.Database, QString::fromLatin1(c.esperado)) << c.caminho;
  }
  // With the main module's previous-exercise connection set, that one wins.
  modulo->ConexaoAnt.Params.Database = QStringLiteral("/outro/KALO2024.FDB");
  // The INI still holds the last case, which would give srv01:/srv/kalo/ARQ2024/KALO2024.FDB, so
  // the result shows which source has priority.
  fd->FDCnxAntBeforeConnect();
  EXPECT_EQ(fd->FDCnxAnt.Params.Database, QStringLiteral("/outro/KALO2024.FDB"));
}

TEST_F(DmFDTest, ReferenceConnectionTakesServerPortAndPathOfTheMainModule) {
  modulo->ConexaoPCASP.Params.Database = QStringLiteral("srv01/30500:/dados/TCE_PCASP.FDB");
  // The user name is set on Conexao and not on ConexaoPCASP, so the check below shows that it
  // comes from the main connection while the path comes from the reference one.
  modulo->Conexao.Params.UserName = QStringLiteral("VIBUICW6");
  fd->FDCnxTcePcaspBeforeConnect();
  EXPECT_EQ(fd->FDCnxTcePcasp.Params.Database, QStringLiteral("srv01/30500:/dados/TCE_PCASP.FDB"));
  EXPECT_EQ(fd->FDCnxTcePcasp.Params.UserName, QStringLiteral("VIBUICW6"));
}

TEST_F(DmFDTest, RefusedRowOfTheSecondDatasetUndoesTheFirstToo) {
  // Key 10 is committed beforehand, so the clash appears only when the second dataset is applied,
  // after the row of the first has been accepted.
  parametro(10, "B", "EXISTE", "S");
  fd->FDCnx.Open();
  Conjunto a(fd->FDCnx, "cdsA", "A"), b(fd->FDCnx, "cdsB", "B");
  a.inclui(1, "A", "P1");
  b.inclui(10, "B", "DUPLICADO");  // the key is taken: the row is refused

  EXPECT_FALSE(fd->SalvarQuery(fd->FDCnx, {&a.cds, &b.cds}, 0));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONFIG_KALO WHERE MODULO = 'A'")), 0);
  EXPECT_FALSE(fd->FDCnx.InTransaction());
  // Nothing typed is lost: both changes wait to be corrected and saved.
  EXPECT_EQ(a.cds.ChangeCount(), 1);
  EXPECT_EQ(b.cds.ChangeCount(), 1);

  // This overload takes no connection. Its last argument picks how a failure is told: true returns
  // false, false raises EDatabaseError.
  EXPECT_FALSE(fd->SalvarQuery({&a.cds, &b.cds}, 0, true));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONFIG_KALO WHERE MODULO = 'A'")), 0);
  EXPECT_EQ(a.cds.ChangeCount(), 1);
  try {
    // Every refused attempt has to leave both change logs as they were, since the next one saves
    // the same two pending rows again.
    fd->SalvarQuery({&a.cds, &b.cds}, 0, false);
    ADD_FAILURE() << "expected the error of cdsB";
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("cdsB: cdsB(1) - ApplyUpdates: Erro: ")))
        << e.Message().toStdString();
  }
  EXPECT_FALSE(fd->SalvarFDQuery({&a.cds, &b.cds}, true));
  try {
    // SalvarFDQuery reports the same refusal without the leading "cdsB: " that SalvarQuery puts
    // before it.
    fd->SalvarFDQuery({&a.cds, &b.cds}, false);
    ADD_FAILURE() << "expected the error of cdsB";
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("cdsB(1) - ApplyUpdates: Erro: ")))
        << e.Message().toStdString();
  }
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONFIG_KALO WHERE MODULO = 'A'")), 0);
  // Five saves have been refused by now; a transaction left open by one of them would show here.
  EXPECT_FALSE(fd->FDCnx.InTransaction());

  // Corrected, the same save goes through and empties both change logs.
  b.cds.Edit();
  // Key 11 is free. The count below asks for 1 and 11 and leaves out 10, which was in the table
  // from the start.
  b.cds.FieldByName(QStringLiteral("PK_CONFIG_KALO")).setAsInteger(11);
  b.cds.Post();
  EXPECT_TRUE(fd->SalvarQuery(fd->FDCnx, {&a.cds, &b.cds}, 0));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONFIG_KALO WHERE PK_CONFIG_KALO IN (1, 11)")), 2);
  EXPECT_EQ(a.cds.ChangeCount() + b.cds.ChangeCount(), 0);
}

TEST_F(DmFDTest, ASaveOverTwoConnectionsKeepsBothOrNeither) {
  // The commit of a transaction that wrote the parameter RECUSA is refused.
  direta->ExecSQL(QStringLiteral("CREATE EXCEPTION E_RECUSA 'commit recusado'"));
  // The insert itself succeeds and only leaves a mark in the transaction's context. The mark lives
  // as long as that transaction, so a later save starts without it.
  direta->ExecSQL(QStringLiteral(
      "CREATE TRIGGER CONFIG_MARCA FOR CONFIG_KALO AFTER INSERT AS DECLARE I INTEGER; BEGIN "
      "IF (NEW.PARAMETRO = 'RECUSA') THEN I = RDB$SET_CONTEXT('USER_TRANSACTION', 'RECUSA', '1'); END"));
  // Runs at commit and raises if the mark is there. Both datasets are thus applied without error,
  // and the failure comes at the last moment, when a rollback of one side alone would no longer be
  // enough.
  direta->ExecSQL(QStringLiteral(
      "CREATE TRIGGER CONFIG_RECUSA ON TRANSACTION COMMIT AS BEGIN "
      "IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'RECUSA') = '1') THEN EXCEPTION E_RECUSA; END"));
  fd->FDCnx.Open();
  // A second connection to the same database has a transaction of its own. If a were simply
  // committed before b, the refusal of b would leave row 1 behind; the count of 0 below excludes
  // that.
  auto segunda = exercicio->connect();
  Conjunto a(fd->FDCnx, "cdsA", "A"), b(*segunda, "cdsB", "B");
  a.inclui(1, "A", "P1");
  b.inclui(2, "B", "RECUSA");

  EXPECT_FALSE(fd->SalvarQuery({&a.cds, &b.cds}, 0, true));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONFIG_KALO WHERE PK_CONFIG_KALO IN (1, 2)")), 0);
  EXPECT_FALSE(fd->FDCnx.InTransaction());
  EXPECT_FALSE(segunda->InTransaction());
  EXPECT_EQ(a.cds.ChangeCount(), 1);
  EXPECT_EQ(b.cds.ChangeCount(), 1);

  b.cds.Edit();
  // P2 does not set the mark, so the same pending row now passes the commit trigger.
  b.cds.FieldByName(QStringLiteral("PARAMETRO")).setAsString(QStringLiteral("P2"));
  b.cds.Post();
  EXPECT_TRUE(fd->SalvarQuery({&a.cds, &b.cds}, 0, false));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONFIG_KALO WHERE PK_CONFIG_KALO IN (1, 2)")), 2);
  EXPECT_EQ(a.cds.ChangeCount() + b.cds.ChangeCount(), 0);
}

TEST_F(DmFDTest, SingleDatasetSaveAndItsErrors) {
  // The dataset is built over direta and FDCnx is not opened here, so the save has to go through
  // the dataset's own connection.
  Conjunto a(*direta, "cdsA", "A");
  EXPECT_TRUE(fd->SalvarQuery(a.cds, 0, false)) << "nothing pending";
  a.inclui(5, "A", "P5");
  EXPECT_TRUE(fd->SalvarQuery(a.cds, 0, false));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONFIG_KALO WHERE PK_CONFIG_KALO = 5")), 1);

  // With no provider there is no way to a connection. The failure follows the same rule as a
  // refused row: false, or an exception whose text begins with the dataset's Name.
  TClientDataSet semConexao(TClientDataSet::Kind::Plain);
  semConexao.Name = QStringLiteral("cdsSolto");
  EXPECT_FALSE(fd->SalvarQuery(semConexao, 0, true));
  try {
    fd->SalvarQuery(semConexao, 0, false);
    ADD_FAILURE();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("cdsSolto: Conexão não foi definida"));
  }
}

TEST_F(DmFDTest, BuscaParametroNeedsExactlyOneRow) {
  parametro(1, "ZORVA", "UNICO", "valor");
  parametro(2, "ZORVA", "DOBRADO", "um");
  parametro(3, "zorva", "dobrado", "dois");
  // Module and name are matched without regard to case, so Zorva/unico finds ZORVA/UNICO. For the
  // same reason DOBRADO and dobrado count as two rows, and the default "pad" comes back instead of
  // either value.
  EXPECT_EQ(fd->BuscaParametro(QStringLiteral("Zorva"), QStringLiteral("unico"), QStringLiteral("pad")),
            QStringLiteral("valor"));
  EXPECT_EQ(fd->BuscaParametro(QStringLiteral("ZORVA"), QStringLiteral("DOBRADO"), QStringLiteral("pad")),
            QStringLiteral("pad"));
  // The quotes are part of the name looked for; taken as a plain value it matches no row, so the
  // default is returned.
  EXPECT_EQ(fd->BuscaParametro(QStringLiteral("ZORVA"), QStringLiteral("' OR 1=1 --"), QStringLiteral("pad")),
            QStringLiteral("pad"));
}

TEST_F(DmFDTest, AtualizaClienteFillsTheRecordFromCadcli) {
  direta->ExecSQL(
      QStringLiteral("INSERT INTO CADCLI (DB, EMPRESA, MEXER, CGC, CLNT1, CID, ENDERE) "
                     "VALUES (0, 7, '2025', '12.345.678/0001-90', 'MUNICIPIO DE VODED', 'VODED', 'RUA A')"));
  // The table is emptied first so that 15400 is the only script number AtualizaCliente can find.
  direta->ExecSQL(QStringLiteral("DELETE FROM VERSAO"));
  direta->ExecSQL(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (15400)"));
  fd->AtualizaCliente();
  EXPECT_EQ(fd->FCliente.CGC, QStringLiteral("12.345.678/0001-90"));
  EXPECT_EQ(fd->FCliente.CLNT1, QStringLiteral("MUNICIPIO DE VODED"));
  EXPECT_EQ(fd->FCliente.CID, QStringLiteral("VODED"));
  EXPECT_EQ(fd->FCliente.ENDERE, QStringLiteral("RUA A"));
  EXPECT_EQ(fd->FCliente.MEXER, QStringLiteral("2025"));
  EXPECT_EQ(fd->FCliente.EMPRESA, 7);
  EXPECT_EQ(fd->FCliente.NROSCRIPT, 15400);
  // The record has to be filled without any message box being shown.
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(DmFDTest, ExecDiretoCommitsOrReportsTheFailure) {
  // The quotes in the value of :P must reach the column unchanged; the count below writes the same
  // text as an SQL literal, with each quote doubled.
  fd->ExecDireto(
      TComandoSQL("INSERT INTO CONFIG_KALO (PK_CONFIG_KALO, DB, MODULO, PARAMETRO) VALUES (50, 0, :M, :P)")
          .Valor("M", "X")
          .Valor("P", "Y' OR 'a'='a"),
      false);
  EXPECT_EQ(
      conta(QStringLiteral(
          "SELECT COUNT(*) FROM CONFIG_KALO WHERE PK_CONFIG_KALO = 50 AND PARAMETRO = 'Y'' OR ''a''=''a'")),
      1);
  // Key 50 is taken by the first command, so this one fails, and the last argument true turns the
  // failure into an exception.
  EXPECT_THROW(
      fd->ExecDireto(
          "INSERT INTO CONFIG_KALO (PK_CONFIG_KALO, DB, MODULO, PARAMETRO) VALUES (50, 0, 'X', 'Z')", true),
      EDatabaseError);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONFIG_KALO WHERE PK_CONFIG_KALO = 50")), 1);
}

TEST_F(DmFDTest, CopyDataCopiesStructureAndRows) {
  parametro(1, "A", "P1", "x");
  parametro(2, "A", "P2", "y");
  // Opened after the two inserts, because the rows are read at Open.
  Conjunto a(*direta, "cdsA", "A");
  TClientDataSet copia(TClientDataSet::Kind::Plain);
  ASSERT_TRUE(fd->CopyData(a.cds, copia));
  ASSERT_EQ(copia.RecordCount(), 2);
  EXPECT_EQ(copia.FieldCount(), a.cds.FieldCount());
  // Locate also moves copia to the P2 row, which the next line reads; hence the ASSERT.
  ASSERT_TRUE(copia.Locate(QStringLiteral("PARAMETRO"), QStringLiteral("P2")));
  EXPECT_EQ(copia.FieldByName(QStringLiteral("VALOR")).AsString(), QStringLiteral("y"));
}

}  // namespace
