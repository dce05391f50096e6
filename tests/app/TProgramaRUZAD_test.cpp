// The whole program started in-process on a demo installation made by
// kalo_makedemo, with the stand-in main program answering the real module
// hand-off with the keys the installation got: the main window appears with
// its caption and the client's data, the start-up seams are in place and no
// box is shown.
#include "app/TFrmPrincipalZORVA.h"
#include "app/TInicioPrograma.h"
#include "app/TProgramaRUZAD.h"
#include "core/data/BaseDados.h"
#include "core/data/FDConnection.h"
#include "core/data/TdmLog.h"
#include "core/services/FuncoesBanco.h"
#include "core/services/IniFile.h"
#include "tests/support/DmAmbienteFake.h"
#include "tests/support/MessageRecorder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBox>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class ProgramaDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(inst_.isValid());
    QProcess makedemo;
    makedemo.start(QStringLiteral(KALO_MAKEDEMO_EXE), {inst_.path()});
    ASSERT_TRUE(makedemo.waitForFinished(180000));
    ASSERT_EQ(makedemo.exitCode(), 0) << makedemo.readAll().toStdString();

    const TIniFile ini(inst_.filePath(QStringLiteral("KALO.INI")));
    chave_ = ini.ReadString(QStringLiteral("MODULO"), QStringLiteral("ChaveVerificacao"), {});
    cripto_ = ini.ReadString(QStringLiteral("MODULO"), QStringLiteral("ChaveCripto"), {});
    servidor_ = QStringLiteral("kalo-programa-%1").arg(QCoreApplication::applicationPid());

    amb_.ini.insert(QStringLiteral("KALO/ano"), QStringLiteral("2025"));
    amb_.caminhos.insert(QStringLiteral("B"), inst_.filePath(QStringLiteral("ARQ2025")) + u'/');
    amb_.caminhos.insert(QStringLiteral("TB"), inst_.filePath(QStringLiteral("TABDEF")) + u'/');
    LimpaGlobaisBaseDados();
  }

  void TearDown() override {
    if (principal_.state() != QProcess::NotRunning) {
      principal_.kill();
      principal_.waitForFinished(5000);
    }
    qunsetenv("KALO_MODULO_CHAVE");
    qunsetenv("KALO_MODULO_CRIPTO");
    qunsetenv("KALO_MODULO_SERVIDOR");
    LimpaGlobaisBaseDados();
  }

  // The stand-in reads the keys from the installation's INI; the module, run
  // from the test's folder, gets the same ones from its environment. The
  // module's installation is the test's folder (where it looks for KALO.INI).
  void iniciaPrincipal(const QStringList& args) {
    principal_.start(QStringLiteral(KALO_PRINCIPAL_EXE),
                     QStringList{QStringLiteral("--ini"), inst_.filePath(QStringLiteral("KALO.INI")),
                                 QStringLiteral("--servidor"), servidor_, QStringLiteral("--instalacao"),
                                 QCoreApplication::applicationDirPath()} +
                         args);
    ASSERT_TRUE(principal_.waitForStarted(10000));
    while (!principal_.canReadLine() && principal_.state() == QProcess::Running)
      principal_.waitForReadyRead(200);
    ASSERT_EQ(principal_.readLine().trimmed(), QByteArray("pronto"))
        << principal_.readAllStandardError().toStdString();
    qputenv("KALO_MODULO_CHAVE", chave_.toUtf8());
    qputenv("KALO_MODULO_CRIPTO", cripto_.toUtf8());
    qputenv("KALO_MODULO_SERVIDOR", servidor_.toUtf8());
  }

  // The stand-in with CONTADOR signed in on client database 0, and the
  // application prepared as main() does.
  void iniciaContador() {
    iniciaPrincipal(
        {QStringLiteral("--login"), QStringLiteral("CONTADOR"), QStringLiteral("--db"), QStringLiteral("0")});
    TProgramaRUZAD::PreparaAplicacao(*qApp);
  }
  // Starts the program, whose end is counted instead of taken.
  static void inicia(TProgramaRUZAD& programa, int& terminos) {
    contaTerminos(programa, terminos);
    programa.Inicia();
    QCoreApplication::processEvents();
  }

  // The program's own main window, whose end is counted instead of taken.
  static void contaTerminos(TProgramaRUZAD& programa, int& terminos) {
    programa.Inicio().CriaPrincipal = [&terminos] {
      TAmbientePrincipal a = TFrmPrincipalZORVA::AmbientePadrao();
      a.Termina = [&terminos] { ++terminos; };
      return std::make_unique<TFrmPrincipalZORVA>(std::move(a));
    };
  }

  QTemporaryDir inst_;
  QString chave_, cripto_, servidor_;
  DmAmbienteFake amb_;
  QProcess principal_;
};

TEST_F(ProgramaDemo, StartsWithTheMainWindowAndNoBoxes) {
  // Each installation gets its own keys of the hand-off.
  EXPECT_EQ(chave_.size(), 18);
  EXPECT_EQ(cripto_.size(), 4);
  iniciaContador();
  MessageRecorder caixas;
  int terminos = 0;
  {
    TProgramaRUZAD programa(amb_);
    inicia(programa, terminos);

    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'\n').toStdString();
    EXPECT_TRUE(amb_.caixas.isEmpty());
    EXPECT_TRUE(amb_.erros.isEmpty()) << amb_.erros.join(u'\n').toStdString();
    EXPECT_EQ(terminos, 0);

    auto* janela = qobject_cast<TFrmPrincipalZORVA*>(programa.FrmPrincipal());
    ASSERT_NE(janela, nullptr);
    EXPECT_TRUE(janela->Liberado());
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(janela->windowTitle(),
              QStringLiteral("Tribunal de Contas do Estado da Voded - Versão: 1.0.0.0"));
    EXPECT_EQ(janela->Painel[0]->text(), QStringLiteral("2025"));
    EXPECT_EQ(janela->Painel[1]->text(), QStringLiteral("Versão: 1.0.0.0"));
    EXPECT_EQ(janela->Painel[2]->text(), QStringLiteral("MUNICÍPIO DE SÃO JOÃO DO VODED"));
    // The user handed over, looked up in SENHA of the demo.
    EXPECT_EQ(LoginUsuario, QStringLiteral("CONTADOR"));
    EXPECT_EQ(NomeUsuarioSenha, QStringLiteral("Maria Aparecida dos Santos"));
    EXPECT_EQ(CargoUsuario, QStringLiteral("Contadora"));

    EXPECT_EQ(dmLog, programa.Inicio().dmLog());
    ASSERT_NE(dmLog, nullptr);
    // Voded uses the chart structure of 2018 from that year on.
    EXPECT_TRUE(PCASP_UtilizaEstrutura2018());
  }
  EXPECT_EQ(dmLog, nullptr);
}

TEST_F(ProgramaDemo, TheSuitesUserMaySwitchTheLockOfTheEntities) {
  // As the entities window does around its changes, with the suite's user.
  TFDConnection c;
  c.Params.Database = inst_.filePath(QStringLiteral("ARQ2025/KALO2025.FDB"));
  c.Params.UserName = QStringLiteral("VIBUICW6");
  c.Open();
  for (const char* estado : {"INACTIVE", "ACTIVE"})
    EXPECT_NO_THROW(c.ExecSQL(QStringLiteral("ALTER TRIGGER TU_TABEMPRESA_BLOQUEIO_ENTIDADE ") +
                              QString::fromLatin1(estado)))
        << estado;
  c.Close();
}

TEST_F(ProgramaDemo, ARefusedHandOffShowsItsBoxesAndNoWindow) {
  const QString soPrincipal = QString::fromUtf8(TfrmJXQModulo::kMsgSoPrincipal);
  const QString semPermissao = QString::fromUtf8(TfrmJXQModulo::kMsgSemPermissao);
  const std::pair<QStringList, QStringList> casos[] = {
      {{QStringLiteral("--permissao"), QStringLiteral("F")}, {semPermissao}},
      // Same user, same socket, every field echoed right: without the key's
      // digest of the challenge it is not the main program.
      {{QStringLiteral("--eco")}, {soPrincipal, semPermissao}},
  };
  for (const auto& [args, esperadas] : casos) {
    iniciaPrincipal(args);
    MessageRecorder caixas;
    TProgramaRUZAD::PreparaAplicacao(*qApp);
    int terminos = 0;
    {
      TProgramaRUZAD programa(amb_);
      inicia(programa, terminos);
      EXPECT_EQ(caixas.texts(), esperadas) << args.join(u' ').toStdString();
      ASSERT_NE(programa.FrmPrincipal(), nullptr);
      EXPECT_FALSE(programa.FrmPrincipal()->isVisible());
      EXPECT_EQ(LoginUsuario, QString());
      EXPECT_EQ(terminos, 1);
    }
    principal_.kill();
    principal_.waitForFinished(5000);
    LimpaGlobaisBaseDados();
  }
}

// How a user closes a window: Escape, the window's own "Sair"/"Fechar", or
// the close button of its title bar or MDI frame.
enum class TFecho { Escape, Botao, Quadro };

void fecha(QWidget& janela, TFecho como, QWidget* quadro) {
  if (como == TFecho::Escape) {
    QWidget* alvo = janela.focusWidget() ? janela.focusWidget() : &janela;
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(alvo, &tecla);
    return;
  }
  if (como == TFecho::Botao) {
    for (const char* legenda : {"Sair (Esc)", "Sair", "Sai&r", "Fechar"}) {
      for (QAbstractButton* b : janela.findChildren<QAbstractButton*>()) {
        if (b->isVisible() && b->isEnabled() && b->text() == QString::fromUtf8(legenda)) {
          b->click();
          return;
        }
      }
    }
  }
  (quadro ? quadro : &janela)->close();
}

TEST_F(ProgramaDemo, EveryEntryOfTheNavigationOpensAndClosesWithTheProgramAlive) {
  iniciaContador();
  MessageRecorder caixas;
  int terminos = 0;
  TProgramaRUZAD programa(amb_);
  inicia(programa, terminos);
  auto* principal = qobject_cast<TFrmPrincipalZORVA*>(programa.FrmPrincipal());
  ASSERT_NE(principal, nullptr);
  ASSERT_TRUE(principal->isVisible());

  // The buttons of the navigation bar and the items of the menu.
  std::vector<std::pair<QString, std::function<void()>>> entradas;
  for (QToolButton* b : principal->RzMenu->findChildren<QToolButton*>())
    if (!b->objectName().isEmpty()) entradas.emplace_back(b->objectName(), [b] { b->click(); });
  for (QAction* menu : principal->menuBar()->actions())
    if (menu->menu())
      for (QAction* a : menu->menu()->actions())
        if (!a->isSeparator() && a->isVisible() && !a->objectName().isEmpty())
          entradas.emplace_back(a->objectName(), [a] { a->trigger(); });
  ASSERT_GE(entradas.size(), 24U);

  for (const auto& [nome, abre] : entradas) {
    for (TFecho como : {TFecho::Escape, TFecho::Botao, TFecho::Quadro}) {
      const std::string rotulo = nome.toStdString() + " / " + std::to_string(static_cast<int>(como));
      // A modal window runs its own loop: it is closed from there, as the
      // user would, once it is shown over the background windows.
      bool modal = false;
      int tentativas = 0;
      QTimer vigia;
      vigia.setInterval(20);
      QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || m->inherits("TFrmFundo")) return;
        modal = true;
        // Escape must close a modal window; after a few tries it is closed
        // by its title bar so that the run goes on, and the check fails.
        fecha(*m, ++tentativas > 10 ? TFecho::Quadro : como, nullptr);
      });
      vigia.start();
      abre();
      vigia.stop();
      QCoreApplication::processEvents();
      EXPECT_LE(tentativas, 10) << rotulo;
      EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << rotulo;

      if (!modal) {
        if (QMdiSubWindow* quadro = principal->MdiArea->activeSubWindow()) {
          ASSERT_NE(quadro->widget(), nullptr) << rotulo;
          fecha(*quadro->widget(), como, quadro);
          QCoreApplication::processEvents();
          QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
          // A window that does not close on Escape keeps its frame; none is
          // left empty.
          for (QMdiSubWindow* q : principal->MdiArea->subWindowList())
            EXPECT_TRUE(q->widget() && q->widget()->isVisible()) << rotulo;
          if (como != TFecho::Escape) EXPECT_TRUE(principal->MdiArea->subWindowList().isEmpty()) << rotulo;
          principal->MdiArea->closeAllSubWindows();
        }
      }
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QCoreApplication::processEvents();
      EXPECT_TRUE(principal->isVisible()) << rotulo;
      EXPECT_EQ(terminos, 0) << rotulo;
    }
  }
}

}  // namespace
