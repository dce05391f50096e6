// Start-up: the eleven modules in their order, the boxes of a missing
// exercise or reference database and the end that waits for the loop.
#include "app/TInicioPrograma.h"
#include "core/data/BaseDados.h"
#include "core/data/FDQuery.h"
#include "core/data/Tdm.h"
#include "tests/support/DmAmbienteFake.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestDatabase.h"
#include "core/services/FalhaFirebird.h"
#include "core/services/RotinasProcesso.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>

namespace {

const QStringList kOrdem = {QStringLiteral("dm"),
                            QStringLiteral("FrmPrincipalZORVA"),
                            QStringLiteral("dmPCASP"),
                            QStringLiteral("dmCidades"),
                            QStringLiteral("dmExer"),
                            QStringLiteral("DmBalanceteAUDESP"),
                            QStringLiteral("dmRelatorios"),
                            QStringLiteral("DMImg"),
                            QStringLiteral("dmAcompRetenFonte"),
                            QStringLiteral("dmLog"),
                            QStringLiteral("DmFD")};

// The installation's reasons of a database that is there but does not open.
class AmbienteInicio : public DmAmbienteFake {
 public:
  TDmFalhaConexao DescreveFalhaAbertura(const QString& caminho, const std::exception& erro) override {
    const TFalhaFirebird f = ::DescreveFalhaAbertura(caminho, erro);
    return {caminho, f.Motivo, f.Original};
  }
};

class InicioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LimpaGlobaisBaseDados();
    exercicio = TestDatabase::create(TestDatabase::Schema::Exercise, QStringLiteral("KALO2025.FDB"));
    pcasp = TestDatabase::create(TestDatabase::Schema::Pcasp, QStringLiteral("TCE_PCASP.FDB"));
    exercicio->connect()->ExecSQL(
        QStringLiteral("INSERT INTO CADCLI (DB, EST, MEXER, CLNT1, EMPRESA) VALUES (0, 'BA', '2025', "
                       "'MUNICIPIO DE VODED', 1)"));
    pcasp->connect()->ExecSQL(
        QStringLiteral("INSERT INTO ESTADOS_PCASP (UF, UTILIZA_RECEITA_PADRAO, UTILIZA_DESPESA_PADRAO, "
                       "UTILIZA_PLANO_PADRAO, "
                       "EXERC_INICIAL) VALUES ('BA', 'N', 'N', 'N', '2013')"));
    amb.ini.insert(QStringLiteral("KALO/ano"), QStringLiteral("2025"));
    amb.caminhos.insert(QStringLiteral("B"), exercicio->folder() + u'/');
    amb.caminhos.insert(QStringLiteral("TB"), pcasp->folder() + u'/');
  }
  void TearDown() override { LimpaGlobaisBaseDados(); }

  // The hand-off of the program's own main window has its own tests; here
  // a plain frame takes its place in the order.
  void prepara(TInicioPrograma& inicio) {
    inicio.CriaPrincipal = [] {
      auto w = std::make_unique<QMainWindow>();
      w->setObjectName(QStringLiteral("FrmPrincipalZORVA"));
      return w;
    };
  }

  std::unique_ptr<TestDatabase> exercicio, pcasp;
  AmbienteInicio amb;
};

TEST_F(InicioTest, CreatesTheElevenModulesInOrder) {
  TInicioPrograma inicio(amb);
  prepara(inicio);
  inicio.CriaModulos();
  EXPECT_EQ(inicio.ModulosCriados(), kOrdem);
  EXPECT_TRUE(amb.caixas.isEmpty());
  EXPECT_TRUE(amb.erros.isEmpty()) << amb.erros.join(u'\n').toStdString();
  EXPECT_EQ(amb.terminos, 0);
  ASSERT_NE(inicio.dm(), nullptr);
  EXPECT_EQ(dm, inicio.dm());
  EXPECT_TRUE(inicio.dm()->PCASP_OBJ);  // the engine of the client's state
  EXPECT_NE(inicio.FrmPrincipal(), nullptr);
}

TEST_F(InicioTest, MissingExerciseDatabaseEndsOnlyAfterEveryModule) {
  amb.ini.insert(QStringLiteral("KALO/ano"), QStringLiteral("2031"));
  TInicioPrograma inicio(amb);
  prepara(inicio);
  inicio.CriaModulos();
  ASSERT_EQ(amb.caixas.size(), 1);
  EXPECT_EQ(amb.caixas[0].texto,
            QStringLiteral("Base de Dados do sistema não encontrada KALO2031.FDB!!! O Sistema será "
                           "finalizado.\r\rProcurada em: ") +
                exercicio->folder() +
                QStringLiteral("/KALO2031.FDB\rMotivo: o arquivo não existe "
                               "nesse caminho."));
  EXPECT_EQ(amb.caixas[0].titulo, QStringLiteral("Erro na Base de Dados"));
  EXPECT_GE(amb.terminos, 1);
  EXPECT_EQ(inicio.ModulosCriados(), kOrdem);
  EXPECT_NE(inicio.FrmPrincipal(), nullptr);
  EXPECT_NE(inicio.dmLog(), nullptr);
}

// Each start-up failure gives its one box: the connection that fails after
// it, the PCASP engine that cannot be built and the module hand-off of the
// real main window (which would ask a main program that is not there) add
// none.
struct FalhaInicio {
  const char* nome;
  std::function<void(DmAmbienteFake&, const QString& pastaExercicio)> prepara;
  const char* inicioDoTexto;
};

class InicioUmaCaixa : public InicioTest, public ::testing::WithParamInterface<FalhaInicio> {};

TEST_P(InicioUmaCaixa, OneFailureOneBox) {
  GetParam().prepara(amb, exercicio->folder());
  MessageRecorder outras;
  {
    TInicioPrograma inicio(amb);  // the program's own main window
    inicio.CriaModulos();
    EXPECT_EQ(inicio.ModulosCriados(), kOrdem);
    EXPECT_NE(inicio.FrmPrincipal(), nullptr);
  }
  ASSERT_EQ(amb.caixas.size(), 1);
  EXPECT_TRUE(amb.caixas[0].texto.startsWith(QString::fromUtf8(GetParam().inicioDoTexto)))
      << amb.caixas[0].texto.toStdString();
  EXPECT_EQ(amb.caixas[0].titulo, QStringLiteral("Erro na Base de Dados"));
  EXPECT_TRUE(amb.erros.isEmpty()) << amb.erros.join(u'\n').toStdString();
  EXPECT_TRUE(outras.texts().isEmpty()) << outras.texts().join(u'\n').toStdString();
  EXPECT_GE(amb.terminos, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Falhas, InicioUmaCaixa,
    ::testing::Values(
        FalhaInicio{
            "IniAusente",
            [](DmAmbienteFake& a, const QString& p) { a.iniAusente = p + QStringLiteral("/KALO.INI"); },
            "Arquivo de configuração KALO.INI não encontrado!!! O Sistema será finalizado.\r\rProcurado "
            "em: "},
        // Neither year 2007 nor a relative path: the file is named.
        FalhaInicio{"IniIlegivel",
                    [](DmAmbienteFake& a, const QString& p) {
                      a.iniIlegivel = {p + QStringLiteral("/KALO.INI"), QStringLiteral("permissão negada"),
                                       QStringLiteral("Permission denied")};
                    },
                    "Arquivo de configuração KALO.INI não pôde ser lido!!! O Sistema será finalizado.\r\r"
                    "Arquivo: "},
        FalhaInicio{"BaseAusente",
                    [](DmAmbienteFake& a, const QString&) {
                      a.ini.insert(QStringLiteral("KALO/ano"), QStringLiteral("2031"));
                    },
                    "Base de Dados do sistema não encontrada KALO2031.FDB!!! O Sistema será "
                    "finalizado.\r\rProcurada em: "},
        FalhaInicio{"PcaspAusente",
                    [](DmAmbienteFake& a, const QString& p) {
                      a.caminhos.insert(QStringLiteral("TB"), p + QStringLiteral("/sem_tabdef/"));
                    },
                    "Base de Dados com o plano de contas  não encontrada TCE_PCASP.FDB!!! O Sistema será "
                    "finalizado.\r\rProcurada em: "}),
    [](const ::testing::TestParamInfo<FalhaInicio>& i) { return std::string(i.param.nome); });

// Overwrites part of a database file with a pattern.
void estraga(const QString& arquivo, qint64 inicio, qint64 tamanho, char byte) {
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.seek(inicio));
  ASSERT_EQ(f.write(QByteArray(tamanho, byte)), tamanho);
}

// A database file that is there but does not open: one box naming the file
// and its real cause, the end, and nothing of what follows from it. The
// same file goes from held by another process of the embedded engine, to
// damaged pages, to a damaged header.
TEST_F(InicioTest, ADatabaseThatIsThereButDoesNotOpenGetsOneBoxWithItsCause) {
  const QString arquivo = amb.caminhos.value(QStringLiteral("B")) + QStringLiteral("KALO2025.FDB");
  ASSERT_TRUE(QFile::exists(arquivo));
  const auto umaCaixa = [&](const char* motivo) {
    amb.caixas.clear();
    amb.erros.clear();
    amb.terminos = 0;
    MessageRecorder outras;
    {
      TInicioPrograma inicio(amb);  // the program's own main window
      inicio.CriaModulos();
      EXPECT_EQ(inicio.ModulosCriados(), kOrdem);
    }
    ASSERT_EQ(amb.caixas.size(), 1) << motivo;
    EXPECT_EQ(amb.caixas[0].texto, QStringLiteral("A Base de Dados ") + arquivo +
                                       QStringLiteral(" não pôde ser aberta!!! O Sistema será finalizado.\r\r"
                                                      "Motivo: ") +
                                       QString::fromUtf8(motivo) + u'.');
    EXPECT_EQ(amb.caixas[0].titulo, QStringLiteral("Erro na Base de Dados"));
    EXPECT_FALSE(amb.caixas[0].detalhe.isEmpty());  // the engine's own text
    EXPECT_TRUE(amb.erros.isEmpty()) << amb.erros.join(u'\n').toStdString();
    EXPECT_TRUE(outras.texts().isEmpty()) << outras.texts().join(u'\n').toStdString();
    EXPECT_GE(amb.terminos, 1);
    LimpaGlobaisBaseDados();
  };

  // Another program's embedded engine (its own lock folder) holds the file.
  const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
  ASSERT_FALSE(isql.isEmpty()) << "isql-fb (firebird3.0-utils) is needed";
  QTemporaryDir travas;
  QProcess outro;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("FIREBIRD_LOCK"), travas.path());
  outro.setProcessEnvironment(env);
  outro.start(isql, {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), arquivo});
  ASSERT_TRUE(outro.waitForStarted());
  outro.write("SELECT 'ABERTA' FROM RDB$DATABASE;\n");
  QByteArray saida;
  while (!saida.contains("ABERTA") && outro.state() == QProcess::Running) {
    outro.waitForReadyRead(200);
    saida += outro.readAllStandardOutput();
  }
  ASSERT_EQ(outro.state(), QProcess::Running) << outro.readAllStandardError().toStdString();
  umaCaixa("o arquivo da base de dados está em uso por outro programa");
  outro.closeWriteChannel();
  ASSERT_TRUE(outro.waitForFinished(10000));

  estraga(arquivo, 3 * 8192, 20 * 16384, '\xFF');
  umaCaixa("o arquivo da base de dados está danificado");
  estraga(arquivo, 0, 48, 'X');
  umaCaixa("o arquivo não é uma base de dados Firebird válida ou está danificado");
}

TEST_F(InicioTest, AMissingHandOffKeyGivesOneBoxNamingIt) {
  // The databases are there; the installation lacks the hand-off's keys.
  qunsetenv("KALO_MODULO_CHAVE");
  qunsetenv("KALO_MODULO_CRIPTO");
  MessageRecorder caixas;
  {
    TInicioPrograma inicio(amb);  // the program's own main window
    inicio.CriaModulos();
    EXPECT_EQ(inicio.ModulosCriados(), kOrdem);
  }
  EXPECT_TRUE(amb.caixas.isEmpty());
  EXPECT_TRUE(amb.erros.isEmpty()) << amb.erros.join(u'\n').toStdString();
  ASSERT_EQ(caixas.texts().size(), 1) << caixas.texts().join(u'\n').toStdString();
  EXPECT_EQ(caixas.texts().at(0),
            QStringLiteral("A chave \"ChaveVerificacao\" da seção [MODULO] do arquivo KALO.INI "
                           "não foi informada!!!\rOperação Cancelada!!!"));
}

// The trial connection of a local database file attaches nothing, and the
// PCASP engine lets go of the reference database only: each database is
// attached once by the start. Attachment numbers of a database grow by one
// for each attachment; a probe held open keeps the database (and its own
// system attachments) up meanwhile.
class AmbienteTentativaReal : public DmAmbienteFake {
 public:
  bool TestaConexaoBase(const QString& arquivo, const QString& tipo) override {
    QString t = tipo;
    t[t.indexOf(u'D')] = u'B';
    return ::TestaConexaoCaminho(CaminhoBase(t) + arquivo);
  }
};

qint64 numeroConexao(TFDConnection& c) {
  TFDQuery q(&c);
  q.Open(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
  return q.Fields(0).AsLargeInt();
}

TEST_F(InicioTest, EachDatabaseIsAttachedOnce) {
  AmbienteTentativaReal real;
  real.ini = amb.ini;
  real.caminhos = amb.caminhos;
  auto sondaExercicio = exercicio->connect();
  auto sondaPcasp = pcasp->connect();
  const qint64 antesExercicio = numeroConexao(*sondaExercicio);
  const qint64 antesPcasp = numeroConexao(*sondaPcasp);

  TInicioPrograma inicio(real);
  prepara(inicio);
  inicio.CriaModulos();
  ASSERT_TRUE(real.caixas.isEmpty());
  ASSERT_TRUE(inicio.dm()->PCASP_OBJ);
  ASSERT_TRUE(inicio.dm()->Conexao.Connected());
  EXPECT_EQ(numeroConexao(inicio.dm()->Conexao), antesExercicio + 1);
  EXPECT_FALSE(inicio.dm()->ConexaoPCASP.Connected());
  auto depois = pcasp->connect();
  EXPECT_EQ(numeroConexao(*depois), antesPcasp + 2);  // the start's one, then this probe
}

TEST_F(InicioTest, MissingPcaspDatabaseEndsOnlyAfterEveryModule) {
  amb.caminhos.insert(QStringLiteral("TB"), exercicio->folder() + QStringLiteral("/sem_tabdef/"));
  TInicioPrograma inicio(amb);
  prepara(inicio);
  inicio.CriaModulos();
  ASSERT_EQ(amb.caixas.size(), 1);
  EXPECT_EQ(
      amb.caixas[0].texto,
      QStringLiteral("Base de Dados com o plano de contas  não encontrada TCE_PCASP.FDB!!! O Sistema será "
                     "finalizado.\r\rProcurada em: ") +
          exercicio->folder() +
          QStringLiteral("/sem_tabdef/TCE_PCASP.FDB\rMotivo: o arquivo não existe nesse caminho."));
  EXPECT_EQ(amb.terminos, 1);
  EXPECT_EQ(inicio.ModulosCriados(), kOrdem);
  ASSERT_NE(inicio.dm(), nullptr);
  EXPECT_FALSE(inicio.dm()->PCASP_OBJ);
}

}  // namespace
