// The program in a process of its own on a demo installation: Ctrl+C and
// SIGTERM end it through its loop with exit status 0 and its databases
// detached; and a second demo command beside an installation in use leaves
// that installation's databases alone and makes a fresh one beside it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

#include "core/services/IniFile.h"

namespace {

// One demo installation for the whole suite (making it takes a while).
class Instalacao : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    pasta_ = new QTemporaryDir;
    ASSERT_TRUE(pasta_->isValid());
    // As the demo command: the program is copied into the installation
    // here, so the maker does not tell to copy it.
    QProcess makedemo;
    makedemo.start(QStringLiteral(KALO_MAKEDEMO_EXE), {QStringLiteral("--programa-instalado"), inst()});
    ASSERT_TRUE(makedemo.waitForFinished(300000));
    const QString saida = QString::fromUtf8(makedemo.readAll());
    ASSERT_EQ(makedemo.exitCode(), 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Base do exercício 2025"))) << saida.toStdString();
    EXPECT_FALSE(saida.contains(QStringLiteral("copie-o"))) << saida.toStdString();
    // The program reads KALO.INI from its own folder.
    ASSERT_TRUE(QFile::copy(QStringLiteral(RUZAD_EXE), inst() + QStringLiteral("/ruzad")));
    QFile(inst() + QStringLiteral("/ruzad")).setPermissions(QFileDevice::ExeOwner | QFileDevice::ReadOwner);
  }
  static void TearDownTestSuite() {
    delete pasta_;
    pasta_ = nullptr;
  }
  static QString inst() { return pasta_->path() + QStringLiteral("/demo"); }

  void TearDown() override {
    for (QProcess* p : {&programa_, &principal_})
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(5000);
      }
  }

  // The stand-in main program with the signed-in user, then the module.
  void inicia() {
    const TIniFile ini(inst() + QStringLiteral("/KALO.INI"));
    const QString servidor = QStringLiteral("kalo-encerramento-%1").arg(QCoreApplication::applicationPid());
    principal_.start(QStringLiteral(KALO_PRINCIPAL_EXE),
                     {QStringLiteral("--ini"), inst() + QStringLiteral("/KALO.INI"),
                      QStringLiteral("--servidor"), servidor, QStringLiteral("--login"),
                      QStringLiteral("CONTADOR"), QStringLiteral("--db"), QStringLiteral("0")});
    ASSERT_TRUE(principal_.waitForStarted(10000));
    while (!principal_.canReadLine() && principal_.state() == QProcess::Running)
      principal_.waitForReadyRead(200);
    ASSERT_EQ(principal_.readLine().trimmed(), QByteArray("pronto"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KALO_MODULO_CHAVE"),
               ini.ReadString(QStringLiteral("MODULO"), QStringLiteral("ChaveVerificacao"), {}));
    env.insert(QStringLiteral("KALO_MODULO_CRIPTO"),
               ini.ReadString(QStringLiteral("MODULO"), QStringLiteral("ChaveCripto"), {}));
    env.insert(QStringLiteral("KALO_MODULO_SERVIDOR"), servidor);
    programa_.setProcessEnvironment(env);
    programa_.setWorkingDirectory(inst());
    programa_.setProcessChannelMode(QProcess::MergedChannels);
    programa_.start(inst() + QStringLiteral("/ruzad"), {QStringLiteral("KALO")});
    ASSERT_TRUE(programa_.waitForStarted(10000));
    while (!saida_.contains("RUZ-AD em execução") && programa_.state() == QProcess::Running) {
      programa_.waitForReadyRead(500);
      saida_ += programa_.readAll();
    }
    ASSERT_TRUE(saida_.contains("RUZ-AD em execução")) << saida_.toStdString();
  }

  static QTemporaryDir* pasta_;
  QProcess principal_, programa_;
  QByteArray saida_;
};

QTemporaryDir* Instalacao::pasta_ = nullptr;

class Sinal : public Instalacao, public ::testing::WithParamInterface<int> {};

TEST_P(Sinal, EndsTheProgramCleanly) {
  inicia();
  ASSERT_EQ(::kill(static_cast<pid_t>(programa_.processId()), GetParam()), 0);
  ASSERT_TRUE(programa_.waitForFinished(60000)) << saida_.toStdString();
  saida_ += programa_.readAll();
  EXPECT_EQ(programa_.exitStatus(), QProcess::NormalExit) << saida_.toStdString();
  EXPECT_EQ(programa_.exitCode(), 0) << saida_.toStdString();
  EXPECT_TRUE(saida_.contains("RUZ-AD encerrado; bases de dados fechadas.")) << saida_.toStdString();
}

INSTANTIATE_TEST_SUITE_P(CtrlCESigterm, Sinal, ::testing::Values(SIGINT, SIGTERM),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return std::string(i.param == SIGINT ? "SIGINT" : "SIGTERM");
                         });

TEST(DemoAoLado, AnInstallationInUseIsLeftAndAFreshOneIsMade) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QString inst = pasta.path() + QStringLiteral("/demo");
  ASSERT_TRUE(QDir().mkpath(inst + QStringLiteral("/ARQ2025")));
  QFile marca(inst + QStringLiteral("/ARQ2025/KALO2025.FDB"));
  ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
  marca.write("base em uso");
  marca.close();
  // A running demo holds its installation's lock.
  const int fd = ::open((inst + QStringLiteral(".em-uso")).toLocal8Bit().constData(), O_CREAT | O_RDWR, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);

  QProcess demo;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("KALO_DEMO_PREPARADO"), QStringLiteral("1"));
  env.insert(QStringLiteral("KALO_DEMO_SEM_INICIAR"), QStringLiteral("1"));
  env.insert(QStringLiteral("KALO_DEMO_BUILD"), QStringLiteral(KALO_BUILD_DIR));
  demo.setProcessEnvironment(env);
  demo.start(QStringLiteral("bash"), {QStringLiteral(KALO_SOURCE_DIR "/scripts/demo"), inst});
  ASSERT_TRUE(demo.waitForFinished(300000));
  const QString err = QString::fromUtf8(demo.readAllStandardError());
  EXPECT_EQ(demo.exitCode(), 0) << err.toStdString();
  ::close(fd);

  EXPECT_TRUE(err.contains(QStringLiteral("A instalação de demonstração em %1 está em uso").arg(inst)))
      << err.toStdString();
  // The installation in use keeps its database; the new one is complete.
  ASSERT_TRUE(marca.open(QIODevice::ReadOnly));
  EXPECT_EQ(marca.readAll(), QByteArray("base em uso"));
  EXPECT_TRUE(QFileInfo(inst + QStringLiteral("-2/KALO.INI")).isFile());
  EXPECT_TRUE(QFileInfo(inst + QStringLiteral("-2/ARQ2025/KALO2025.FDB")).size() > 1000);
  EXPECT_TRUE(QFileInfo(inst + QStringLiteral("-2/ruzad")).isExecutable());
}

}  // namespace
