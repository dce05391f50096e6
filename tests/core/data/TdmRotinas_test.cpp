// Routines and shared datasets of the main data module: the warning about
// entities without closing entries, the entities sharing the AUDESP code,
// the authoriser's sources in their order, the bank accounts' provider with
// its change log and reconcile actions, the chart reconcile box, the
// developer-mode report and the special users.
#include "chart/uIPCASP.h"
#include "core/data/BaseDados.h"
#include "core/data/FDQuery.h"
#include "core/data/Intercept.h"
#include "core/data/PastasUsuario.h"
#include "core/data/Tdm.h"
#include "core/data/TdmLog.h"
#include "tests/support/DmAmbienteFake.h"
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TdmRotinasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LimpaGlobaisBaseDados();
    Intercept::init({});
    exercicio = TestDatabase::create(TestDatabase::Schema::Exercise, QStringLiteral("KALO2025.FDB"));
    pcasp = TestDatabase::create(TestDatabase::Schema::Pcasp, QStringLiteral("TCE_PCASP.FDB"));
    amb.ini.insert(QStringLiteral("KALO/ano"), QStringLiteral("2025"));
    amb.caminhos.insert(QStringLiteral("B"), exercicio->folder() + u'/');
    amb.caminhos.insert(QStringLiteral("TB"), pcasp->folder() + u'/');
    executa(
        "INSERT INTO CADCLI (DB, EST, MEXER, CLNT1, EMPRESA, AUTORIZN, AUTORIZC) "
        "VALUES (0, 'BA', '2025', 'MUNICIPIO DE VODED', 1, 'JOSE PREFEITO', 'PREFEITO')");
    executa(
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP, INCORPORADO) "
        "VALUES (1, 'PREFEITURA', '1', 77, 'N', 'N')");
    executa(
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP, INCORPORADO) "
        "VALUES (2, 'CAMARA', '2', 77, 'S', 'N')");
    executa(
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP, INCORPORADO) "
        "VALUES (3, 'FUNDO', '3', 77, 'N', 'S')");
    executa(
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP, INCORPORADO) "
        "VALUES (4, 'RPPS', '4', 12, 'S', 'S')");
  }
  void TearDown() override {
    LimpaGlobaisBaseDados();
    Intercept::init({});
  }
  void executa(const char* sql) { exercicio->connect()->ExecSQL(QString::fromUtf8(sql)); }

  std::unique_ptr<Tdm> cria() {
    auto m = std::make_unique<Tdm>(amb);
    m->DataModuleCreate();
    amb.caixas.clear();
    return m;
  }

  std::unique_ptr<TestDatabase> exercicio, pcasp;
  DmAmbienteFake amb;
};

TEST_F(TdmRotinasTest, ClosingEntriesWarning) {
  // Entity 1: entries without closing; 2: with closing; 3 (incorporated):
  // entries without closing; 4: no entries at all.
  executa("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, IE) VALUES (1, 1, 1)");
  executa("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, IE) VALUES (2, 2, 5)");
  executa("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, IE) VALUES (3, 2, 33)");
  executa("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, IE) VALUES (4, 3, 32)");
  executa("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (5, 'SO A CAMARA')");
  executa("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (5, 2)");
  auto m = cria();

  EXPECT_FALSE(m->verificaFinalizacao(0, QStringLiteral("1")));
  ASSERT_EQ(amb.caixas.size(), 1);
  EXPECT_EQ(amb.caixas[0].texto,
            QStringLiteral("Não foram encontrados os lançamentos de finalização da entidade:\r"
                           "1-PREFEITURA\r\rIsso provavelmente causará diferenças no anexo!"));
  EXPECT_EQ(amb.caixas[0].titulo, QStringLiteral("Atencao"));
  EXPECT_EQ(amb.caixas[0].icone, TDmIcone::Aviso);

  amb.caixas.clear();
  EXPECT_FALSE(m->verificaFinalizacao(1, QString()));
  ASSERT_EQ(amb.caixas.size(), 1);
  EXPECT_EQ(amb.caixas[0].texto,
            QStringLiteral(
                "Não foram encontrados os lançamentos de finalização das seguintes entidades:\r"
                "1-PREFEITURA\r3-FUNDO (Tipo:INCORPORADA)\r\r"
                "Isso provavelmente causará diferenças no anexo! Verifique se a entidade é incorporavel e se "
                "foi incorporada depois de finalizada! \rPossivel solução: Incorpore apenas a movimentação "
                "contábil da entidade novamente!"));
  EXPECT_EQ(amb.caixas[0].titulo, QStringLiteral("Atenção"));

  // A group whose entities all have closing entries, and an entity without
  // any entry: no box.
  amb.caixas.clear();
  EXPECT_TRUE(m->verificaFinalizacao(2, QStringLiteral("5")));
  EXPECT_TRUE(m->verificaFinalizacao(0, QStringLiteral("4")));
  EXPECT_TRUE(amb.caixas.isEmpty());

  // A failed query: its text in an error box, and False.
  executa("ALTER TABLE CONDIA_TCE DROP IE");
  EXPECT_FALSE(m->verificaFinalizacao(1, QString()));
  ASSERT_EQ(amb.caixas.size(), 1);
  EXPECT_EQ(amb.caixas[0].titulo, QStringLiteral("Erro"));
  EXPECT_EQ(amb.caixas[0].icone, TDmIcone::Erro);
}

TEST_F(TdmRotinasTest, EntitiesSharingTheAudespCode) {
  auto m = cria();
  // 1 is the client's prefecture (kept although GERA_AUDESP is 'N'), 2
  // generates with the same code, 3 does not generate, 4 has another code.
  EXPECT_EQ(m->UG_MESMO_COD_AUDESP(), QStringLiteral("(1,2)"));
  executa("UPDATE TABEMPRESA SET TIPO = '2' WHERE EMPRESA = 1");
  executa("UPDATE TABEMPRESA SET GERA_AUDESP = 'N' WHERE EMPRESA = 2");
  EXPECT_EQ(m->UG_MESMO_COD_AUDESP(), QStringLiteral("(1)"));
}

TEST_F(TdmRotinasTest, AuthoriserSourcesInOrder) {
  executa(
      "UPDATE TABEMPRESA SET NOME_ORDENA = 'ORDENADOR', CARGO_ORDENA = 'SECRETARIO', CPF_ORDENA = '111' "
      "WHERE EMPRESA = 2");
  executa(
      "INSERT INTO TABAUTORIZVALOR (PK_TABAUTORIZVALOR, VALORINI, VALORFIM, NOME, CARGO, CPF) "
      "VALUES (1, 1000, 5000, 'POR VALOR', 'DIRETOR', '222')");
  executa(
      "INSERT INTO ORDENPER (PK_ORDENPER, PERINICI, PERFINAL, CODLO, EMPRESA, TIPO, TIPO_OPERACAO, "
      "AUTORIZADOR_NOME, AUTORIZADOR_CARGO, CPF) VALUES (1, '2025-01-01', '2025-06-30', '020100', 2, 'D', "
      "'EMP', "
      "'DA UNIDADE', 'CHEFE', '333')");
  executa(
      "INSERT INTO ORDENPER (PK_ORDENPER, PERINICI, PERFINAL, EMPRESA, TIPO, TIPO_OPERACAO, "
      "AUTORIZADOR_NOME) VALUES (2, '2025-01-01', '2025-12-31', 2, NULL, 'EMP', 'SEM UNIDADE')");
  executa(
      "INSERT INTO TABAUTORIZADOR (PK_TABAUTORIZADOR, CODLO, DTFIM, NOME) VALUES (1, '030100', '2000-01-01', "
      "'ANTIGO')");
  auto m = cria();
  struct Caso {
    const char* campo;
    const char* data;
    const char* codlo;
    int entidade;
    double valor;
    const char* operacao;
    const char* esperado;
  };
  const Caso casos[] = {
      {"NOME", "", "", 2, 2000, "EMP", "POR VALOR"},
      {"CPF", "", "", 2, 2000, "EMP", "222"},
      {"NOME", "10/03/2025", "020100", 2, 0, "EMP", "DA UNIDADE"},
      {"CARGO", "10/03/2025", "020100", 2, 0, "EMP", "CHEFE"},
      // after the period of the unit's row: the row without unit
      {"NOME", "10/09/2025", "020100", 2, 0, "EMP", "SEM UNIDADE"},
      // another operation kind: no period row; the unit's expired row
      {"NOME", "10/03/2025", "030100", 2, 0, "LIQ", "ANTIGO"},
      {"NOME", "10/03/2025", "", 2, 0, "LIQ", "ORDENADOR"},
      {"CPF", "", "", 2, 0, "", "111"},
      // the client's entity has no ordering officer: the client's authoriser
      {"NOME", "", "", 0, 0, "", "JOSE PREFEITO"},
      {"CARGO", "", "", 1, 0, "", "PREFEITO"},
      {"CPF", "", "", 1, 0, "", ""},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(m->Retorna_Autorizador(QString::fromLatin1(c.campo), QString::fromLatin1(c.data),
                                     QString::fromLatin1(c.codlo), c.entidade, c.valor,
                                     QString::fromLatin1(c.operacao)),
              QString::fromLatin1(c.esperado))
        << c.campo << " " << c.data << " " << c.codlo << " " << c.entidade;
  EXPECT_EQ(RetornaCabecalhoRelatorio(QStringLiteral("NOME"), 1, 0), QString());
}

TEST_F(TdmRotinasTest, InitialBudgetChecksOnlyForSaoPauloAndTheirFailureLine) {
  QTemporaryDir dados;
  amb.caminhos.insert(QStringLiteral("D"), dados.path() + u'/');
  amb.caminhos.insert(QStringLiteral("TD"), dados.path() + QStringLiteral("/ref/"));
  auto m = cria();
  const QString relatorio = dados.filePath(QStringLiteral("ERAUDESP.TXT"));
  EXPECT_FALSE(m->LOA_VERIFICACAO_INICIAL());
  EXPECT_FALSE(QFile::exists(relatorio));

  // A Sao Paulo client without the court's chart: the failure is written as
  // the last line, shown, and counts as a finding.
  executa("UPDATE CADCLI SET EST = 'SP'");
  EXPECT_TRUE(m->LOA_VERIFICACAO_INICIAL());
  QFile f(relatorio);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList linhas = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(linhas.size(), 2);
  EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("FALHA-> "))) << linhas[1].toStdString();
  EXPECT_TRUE(linhas[1].contains(QStringLiteral("PLANO_CONTAS_2012_BA.XML")));
  ASSERT_EQ(amb.caixas.size(), 1);
  EXPECT_EQ(amb.caixas[0].titulo, QStringLiteral("Atenção"));
  EXPECT_EQ(amb.caixas[0].icone, TDmIcone::Aviso);
}

TEST_F(TdmRotinasTest, StandardPlanNeedsTheEngine) {
  auto m = cria();
  m->PCASP_OBJ.reset();
  EXPECT_THROW(m->BD_Usa_MCASP(), EDatabaseError);
}

TEST_F(TdmRotinasTest, BankAccountsProviderLogsAndReconciles) {
  executa("INSERT INTO DESCON (PK_DESCON, BANCO, CONTA, EMPRESA) VALUES (10, '001', '1234', 1)");
  auto m = cria();
  m->garanteConexao();
  TdmLog log(m->Conexao);
  m->Log = &log;
  NomeUsuario = QStringLiteral("ANA");
  QStringList traduzidos;
  m->TrataErroBanco = [&](const QString& t) { traduzidos << t; };

  m->cdsDESCONCorrente.setCommandText(QStringLiteral("SELECT * FROM DESCON WHERE EMPRESA = :EMPRESA"));
  m->cdsDESCONCorrente.Params.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(1);
  m->cdsDESCONCorrente.Open();
  ASSERT_EQ(m->cdsDESCONCorrente.RecordCount(), 1);
  m->cdsDESCONCorrente.Edit();
  m->cdsDESCONCorrente.FieldByName(QStringLiteral("CONTA")).setAsString(QStringLiteral("9999"));
  m->cdsDESCONCorrente.Post();
  EXPECT_EQ(m->AplicaDESCONCorrente(), 0);
  {
    auto c = exercicio->connect();
    TFDQuery q(c.get());
    q.Open(QStringLiteral("SELECT CONTA FROM DESCON WHERE PK_DESCON = 10"));
    EXPECT_EQ(q.Fields(0).AsString().trimmed(), QStringLiteral("9999"));
    q.Close();
    q.Open(QStringLiteral("SELECT USUARIO, TABELA, ACAO FROM LOG_DB"));
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.Fields(0).AsString().trimmed(), QStringLiteral("ANA"));
    EXPECT_EQ(q.Fields(1).AsString().trimmed(), QStringLiteral("DESCON"));
    EXPECT_EQ(q.Fields(2).AsString().trimmed(), QStringLiteral("ALTEROU"));
  }

  // A refused change goes to the translator; an insert is kept for
  // correction, a delete is given up.
  TReconcileAction acao = TReconcileAction::raSkip;
  const EDatabaseError erro(QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"PK_DESCON\""));
  m->cdsDESCONCorrente.OnReconcileError(m->cdsDESCONCorrente, erro, TUpdateKind::ukInsert, acao);
  EXPECT_EQ(acao, TReconcileAction::raCorrect);
  m->cdsDESCONCorrente.OnReconcileError(m->cdsDESCONCorrente, erro, TUpdateKind::ukModify, acao);
  EXPECT_EQ(acao, TReconcileAction::raCorrect);
  m->cdsDESCONCorrente.OnReconcileError(m->cdsDESCONCorrente, erro, TUpdateKind::ukDelete, acao);
  EXPECT_EQ(acao, TReconcileAction::raCancel);
  EXPECT_EQ(traduzidos.size(), 3);
  EXPECT_EQ(traduzidos.value(0), erro.Message());
  m->cdsDESCONCorrente.Close();
  m->Log = nullptr;
}

TEST_F(TdmRotinasTest, ChartReconcileBoxSkipsTheRecord) {
  auto m = cria();
  TReconcileAction acao = TReconcileAction::raAbort;
  m->CDSCONPLA.OnReconcileError(m->CDSCONPLA, EDatabaseError(QStringLiteral("lock conflict")),
                                TUpdateKind::ukModify, acao);
  EXPECT_EQ(acao, TReconcileAction::raSkip);
  ASSERT_EQ(amb.caixas.size(), 1);
  EXPECT_EQ(amb.caixas[0].texto,
            QStringLiteral("Atenção: O seguinte erro ocorreu: \r\rlock conflict\r\rOperação Cancelada !!!"));
}

TEST_F(TdmRotinasTest, DeveloperReportIsShownAndSpecialUsersAreSettings) {
  amb.ini.insert(QStringLiteral("KALO/usuarios_master"), QStringLiteral(" suporte , ADMIN"));
  amb.ini.insert(QStringLiteral("KALO/cnpj_master"), QStringLiteral("00.000.000/0001-91"));
  auto m = cria();
  LoginUsuario = QStringLiteral("Suporte");
  EXPECT_TRUE(m->USUARIO_MASTER());
  LoginUsuario = QStringLiteral("maria");
  EXPECT_FALSE(m->USUARIO_MASTER());

  // The empty required field of a post in the developer mode reaches a box.
  Intercept::init({QStringLiteral("ruzad"), QStringLiteral("1"), QStringLiteral("design")});
  TClientDataSet cds;
  cds.Name = QStringLiteral("cdsTeste");
  cds.FieldDefs.Add(QStringLiteral("NOME"), TFieldType::ftString, 20, true);
  cds.CreateDataSet();
  cds.Append();
  EXPECT_ANY_THROW(cds.Post());  // the report comes before the required-field check
  ASSERT_EQ(amb.caixas.size(), 1);
  EXPECT_EQ(amb.caixas[0].texto,
            QStringLiteral("** ANALISE APENAS EM DESIGN        **\r"
                           "** CAMPOS REQUERIDOS SEM PREENCHER **\r**cdsTeste**\rNOME()\r"));
}

TEST_F(TdmRotinasTest, InMemoryPlanDatasetsHaveTheirFields) {
  auto m = cria();
  m->CdsRiscos.CreateDataSet();
  m->CdsRiscos.AppendRecord(
      {2, QStringLiteral("B"), 1.5, QStringLiteral("X"), 2.0, 2025, QString(), QString()});
  m->CdsRiscos.AppendRecord(
      {1, QStringLiteral("A"), 1.0, QStringLiteral("Y"), 3.0, 2025, QString(), QString()});
  m->CdsRiscos.First();
  EXPECT_EQ(m->CdsRiscos.FieldByName(QStringLiteral("DESC1")).AsString(), QStringLiteral("A"));
  EXPECT_EQ(m->CdsRiscos.FieldByName(QStringLiteral("SQL")).Size(), 256);
  EXPECT_EQ(m->CdsAcao.FieldDefs.Find(QStringLiteral("TIPOACAO"))->Size, 20);
  EXPECT_EQ(m->CdsPrograma.FieldDefs.Find(QStringLiteral("CODPROG"))->DataType, TFieldType::ftLargeint);
  EXPECT_EQ(m->CdsMetas.FileName, QStringLiteral("LDOMETAS.XML"));
}

}  // namespace

namespace {

class PastaUsuarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(raiz.isValid());
    exe = raiz.filePath(QStringLiteral("Programas/KALO 8/"));
    QDir().mkpath(exe);
    appdata = raiz.filePath(QStringLiteral("perfil"));
    antesAppdata = qEnvironmentVariable("APPDATA");
    antesDominio = qEnvironmentVariable("USERDOMAIN");
    qputenv("APPDATA", appdata.toUtf8());
    qputenv("USERDOMAIN", "quendral");
    grava(exe + QStringLiteral("system.ini"), "[x]\n");
  }
  void TearDown() override {
    qputenv("APPDATA", antesAppdata.toUtf8());
    qputenv("USERDOMAIN", antesDominio.toUtf8());
  }
  static void grava(const QString& arquivo, const char* texto) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
  }
  QTemporaryDir raiz;
  QString exe, appdata, antesAppdata, antesDominio;
};

TEST_F(PastaUsuarioTest, TerminalServicesGiveTheUserFolder) {
  // Without the switch: the executable's folder.
  grava(exe + QStringLiteral("KALO.INI"), "[KALO]\nano=2025\n");
  EXPECT_EQ(camIniUsr(exe), exe);
  EXPECT_FALSE(QFile::exists(appdata + QStringLiteral("/Quendral/KALO_8/system.ini")));

  grava(exe + QStringLiteral("KALO.INI"), "[Kalo]\r\nTerminal_Services = S\r\n");
  EXPECT_EQ(camIniUsr(exe), appdata + QStringLiteral("/Quendral/KALO_8/"));
  EXPECT_TRUE(QFile::exists(appdata + QStringLiteral("/Quendral/KALO_8/system.ini")));
  // The maker's own domain keeps one folder per installation.
  EXPECT_EQ(camIniUsr(exe, QStringLiteral("QUENDRAL")), appdata + QStringLiteral("/Quendral/KALO_8/KALO_8/"));
  EXPECT_EQ(GetEnvVarValue(QStringLiteral("USERDOMAIN")), QStringLiteral("quendral"));
}

TEST_F(PastaUsuarioTest, OtherFoldersAndFailuresKeepTheExecutablesFolder) {
  const QString outro = raiz.filePath(QStringLiteral("Programas/Outro/"));
  QDir().mkpath(outro);
  grava(outro + QStringLiteral("KALO.INI"), "[KALO]\nTERMINAL_SERVICES=S\n");
  EXPECT_EQ(camIniUsr(outro), outro);
  // No system.ini to copy: the executable's folder.
  QFile::remove(exe + QStringLiteral("system.ini"));
  grava(exe + QStringLiteral("KALO.INI"), "[KALO]\nTERMINAL_SERVICES=S\n");
  EXPECT_EQ(camIniUsr(exe), exe);
  EXPECT_EQ(GetEnvVarValue(QStringLiteral("KALO_VARIAVEL_QUE_NAO_EXISTE")), QString());
}

}  // namespace
