// Main window: the generator chosen by exercise, the opening patterns and
// "Sair", the session values of the hand-off, caption and status bar.
#include "app/GeradorSIGA.h"
#include "app/TFrmPrincipalZORVA.h"
#include "core/data/BaseDados.h"
#include "core/data/TCadCli.h"
#include "core/services/FuncoesSistema.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestDatabase.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QToolBox>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

TEST(GeradorSIGA, PorExercicio) {
  const std::pair<int, const char*> casos[] = {
      {2019, "TfrmGeraArquivoTXT"},     {2021, "TfrmGeraArquivoTXT"},     {2022, "TfrmGeraArquivoTXT2021"},
      {2023, "TfrmGeraArquivoTXT2023"}, {2024, "TfrmGeraArquivoTXT2024"}, {2025, "TfrmGeraArquivoTXT2025"},
      {2026, "TfrmGeraArquivoTXT2025"},
  };
  for (const auto& [ano, classe] : casos)
    EXPECT_EQ(ClasseGeradorSIGA(ano), QString::fromLatin1(classe)) << ano;
}

class Principal : public ::testing::Test {
 protected:
  void SetUp() override {
    QCoreApplication::setApplicationVersion(QStringLiteral("2.5.1.7"));
    db_ = TestDatabase::exercise();
    c_ = db_->connect();
    c_->ExecSQL(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (15344)"));
    c_->ExecSQL(QStringLiteral("INSERT INTO TABDB (DB, NOME) VALUES (0, 'BASE 0')"));
    c_->ExecSQL(QStringLiteral("INSERT INTO TABDB (DB, NOME) VALUES (7, 'BASE 7')"));
    c_->ExecSQL(QStringLiteral(
        "INSERT INTO CADCLI (DB, MEXER, CLNT1) VALUES (0, '2024', 'PREFEITURA MUNICIPAL DE VODED')"));
    c_->ExecSQL(QStringLiteral(
        "INSERT INTO CADCLI (DB, MEXER, CLNT1) VALUES (7, '2022', 'CAMARA MUNICIPAL DE VODED')"));
    c_->ExecSQL(QStringLiteral(
        "INSERT INTO SENHA (CODIGO, DB, LOGIN, NOME, CPF, CARGO) VALUES ('X1', 0, 'MARIA', 'Maria da Silva', "
        "'12345678901', 'Contadora')"));
    cad_ = std::make_unique<TCadCli>(c_.get(), 0);
    LoginUsuario.clear();
    NomeUsuario.clear();
  }

  TAmbientePrincipal ambiente(TResultadoModulo r, bool liberado) {
    TAmbientePrincipal a;
    a.Conexao = c_.get();
    a.CadCli = cad_.get();
    a.Liberacao = [r, liberado](TResultadoModulo& out) {
      out = r;
      return liberado;
    };
    a.Termina = [this] { ++terminos_; };
    return a;
  }

  static TResultadoModulo aceito(const QString& db = QStringLiteral("0")) {
    TResultadoModulo r;
    r.Login = QStringLiteral("maria");
    r.NomeUsuario = QStringLiteral("Maria");
    r.Direitos = QStringLiteral("123");
    r.DB = db;
    r.Aceito = r.Respondido = r.Permitido = r.Logado = true;
    return r;
  }

  std::unique_ptr<TestDatabase> db_;
  std::unique_ptr<TFDConnection> c_;
  std::unique_ptr<TCadCli> cad_;
  int terminos_ = 0;
};

TEST_F(Principal, TituloEBarraDeStatus) {
  TFrmPrincipalZORVA w(ambiente(aceito(), true));
  w.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Tribunal de Contas do Estado da Voded - Versão: 2.5.1.7"));
  EXPECT_EQ(w.Painel[0]->text(), QStringLiteral("2024"));
  EXPECT_EQ(w.Painel[1]->text(), QStringLiteral("Versão: 2.5.1.7"));
  EXPECT_EQ(w.Painel[2]->text(), QStringLiteral("PREFEITURA MUNICIPAL DE VODED"));
  EXPECT_TRUE(w.Painel[3]->text().startsWith(QStringLiteral("Contabilidade - ")));
  EXPECT_EQ(w.Mexer, 2024);
  EXPECT_FALSE(w.ImportarTabelasXLS->isVisible());

  ASSERT_EQ(w.RzMenu->count(), 5);
  EXPECT_EQ(w.RzMenu->itemText(0), QStringLiteral("S I G A"));
  EXPECT_EQ(w.RzMenu->itemText(4), QStringLiteral("Relatórios"));
  EXPECT_EQ(w.RzMenu->currentIndex(), 0);
  auto* sig = w.findChild<QToolButton*>(QStringLiteral("spSIGA"));
  ASSERT_NE(sig, nullptr);
  EXPECT_EQ(sig->text(), QStringLiteral("Gerar Arquivos      "));
  auto* reten = w.findChild<QToolButton*>(QStringLiteral("BtnReten"));
  ASSERT_NE(reten, nullptr);
  EXPECT_EQ(reten->text(), QStringLiteral("Dem. Retenções \n por Fonte"));

  w.resize(1024, 700);
  QCoreApplication::processEvents();
  const QString arquivo = QStringLiteral(KALO_BINARY_DIR "/tela_principal.png");
  EXPECT_TRUE(w.grab().save(arquivo));
}

// Columns between the first and the last one holding a light pixel (the
// white title on the tabs' dark gradient); 0 without any.
int larguraDaTinta(const QImage& imagem) {
  int primeira = -1, ultima = -1;
  for (int x = 0; x < imagem.width(); ++x)
    for (int y = 0; y < imagem.height(); ++y) {
      const QColor c = imagem.pixelColor(x, y);
      if (c.red() > 200 && c.green() > 200 && c.blue() > 200) {
        if (primeira < 0) primeira = x;
        ultima = x;
        break;
      }
    }
  return primeira < 0 ? 0 : ultima - primeira + 1;
}

TEST_F(Principal, LegendasInteiras) {
  // A client name longer than the panel's design width.
  const QString nome =
      QStringLiteral("FUNDO MUNICIPAL DE PREVIDÊNCIA SOCIAL DOS SERVIDORES PÚBLICOS DE VODED");
  c_->ExecSQL(QStringLiteral("UPDATE CADCLI SET CLNT1 = '%1' WHERE DB = 0").arg(nome));
  TFrmPrincipalZORVA w(ambiente(aceito(), true));
  // A common desktop screen (the offscreen one is smaller).
  w.setWindowState(Qt::WindowNoState);
  w.resize(1366, 768);
  w.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(w.Painel[2]->text(), nome);
  EXPECT_EQ(w.Painel[3]->text(), QStringLiteral("Contabilidade - KALO Sistemas"));
  for (QLabel* p : w.Painel)
    EXPECT_GE(p->width(), p->fontMetrics().horizontalAdvance(p->text())) << p->objectName().toStdString();
  // The group titles fit the bar (the toolbox would cut them with "...").
  QFont negrito = w.RzMenu->font();
  negrito.setBold(true);
  for (int i = 0; i < w.RzMenu->count(); ++i)
    EXPECT_GE(w.RzMenu->width(), QFontMetrics(negrito).horizontalAdvance(w.RzMenu->itemText(i)) + 24)
        << w.RzMenu->itemText(i).toStdString();
  // Each tab draws its title whole ("Módulo Compras/Pat." keeps its final
  // "."): the title's ink on the tab is as wide as the title drawn alone.
  const auto abas = w.RzMenu->findChildren<QAbstractButton*>(QStringLiteral("qt_toolbox_toolboxbutton"));
  ASSERT_EQ(abas.size(), w.RzMenu->count());
  for (QAbstractButton* a : abas) {
    QImage sozinho(600, 40, QImage::Format_RGB32);
    sozinho.fill(Qt::black);
    {
      QPainter p(&sozinho);
      QFont f = a->font();
      f.setBold(true);
      p.setFont(f);
      p.setPen(Qt::white);
      p.drawText(2, 28, a->text());
    }
    EXPECT_GE(larguraDaTinta(a->grab().toImage()), larguraDaTinta(sozinho) - 1) << a->text().toStdString();
  }
  for (QToolButton* b : w.RzMenu->findChildren<QToolButton*>()) {
    if (b->objectName().isEmpty()) continue;
    for (const QString& linha : b->text().split(u'\n'))
      EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(linha)) << b->objectName().toStdString();
  }
}

// Stands in for the SIGA generator while its run writes: it refuses to close.
class FilhoOcupado : public QWidget {
 public:
  bool ocupado = true;
  int pedidos = 0;

 protected:
  void closeEvent(QCloseEvent* e) override {
    ++pedidos;
    if (ocupado)
      e->ignore();
    else
      QWidget::closeEvent(e);
  }
};

TEST_F(Principal, FecharAJanelaPrincipalPassaPelosFilhos) {
  TFrmPrincipalZORVA w(ambiente(aceito(), true));
  w.show();
  QPointer<FilhoOcupado> filho = new FilhoOcupado;
  w.AbreFilhoMDI(filho);
  QCoreApplication::processEvents();
  // As "Sair" does: the child gets the request (the run's stop) and the frame stays.
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.isVisible());
  ASSERT_FALSE(filho.isNull());
  EXPECT_EQ(filho->pedidos, 1);
  EXPECT_EQ(terminos_, 0);
  // Once the run has ended, closing goes through.
  filho->ocupado = false;
  EXPECT_TRUE(w.close());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(filho.isNull());
}

TEST_F(Principal, SessaoDaLiberacao) {
  TFrmPrincipalZORVA w(ambiente(aceito(QStringLiteral(" 7 ")), true));
  EXPECT_TRUE(w.Liberado());
  EXPECT_EQ(LoginUsuario, QStringLiteral("maria"));
  EXPECT_EQ(NomeUsuario, QStringLiteral("Maria"));
  EXPECT_EQ(DireitosUsuario, QStringLiteral("123"));
  // The SENHA row is found whatever the case of the login.
  EXPECT_EQ(NomeUsuarioSenha, QStringLiteral("Maria da Silva"));
  EXPECT_EQ(CPFUsuario, QStringLiteral("12345678901"));
  EXPECT_EQ(CargoUsuario, QStringLiteral("Contadora"));
  EXPECT_EQ(cad_->DB(), 7);
  w.FormShow();
  EXPECT_EQ(w.Mexer, 2022);
  EXPECT_EQ(terminos_, 0);
}

TEST_F(Principal, RecusaTerminaSemSessao) {
  MessageRecorder rec;
  TFrmPrincipalZORVA w(ambiente(aceito(QStringLiteral("7")), false));
  EXPECT_FALSE(w.Liberado());
  QCoreApplication::processEvents();
  EXPECT_EQ(terminos_, 1);
  EXPECT_TRUE(LoginUsuario.isEmpty());
  EXPECT_EQ(cad_->DBInformado(), -1);
}

TEST_F(Principal, BaseDoClienteInvalidaParaOInicio) {
  // A number that is missing, not an integer or cut by its field never
  // leaves every client database open: one box (the conversion error) and
  // the end, without the numbering of the plan.
  struct Caso {
    QString db;
    bool cortado;
  };
  const Caso casos[] = {{QStringLiteral("sete"), false},
                        {QString(), false},
                        {QStringLiteral("   "), false},
                        {QStringLiteral("12a"), false},
                        {QStringLiteral("12345"), true}};
  for (const Caso& c : casos) {
    MessageRecorder rec;
    terminos_ = 0;
    bool numerou = false;
    TResultadoModulo r = aceito(c.db);
    r.DBCortado = c.cortado;
    TAmbientePrincipal a = ambiente(r, true);
    a.AtualizaCodigoTCEPPA = [&] { numerou = true; };
    TFrmPrincipalZORVA w(a);
    QCoreApplication::processEvents();
    const std::string rotulo = "'" + c.db.toStdString() + "'";
    ASSERT_EQ(rec.boxes().size(), 1) << rotulo;
    EXPECT_TRUE(rec.texts().at(0).contains(QStringLiteral("'") + c.db.trimmed() +
                                           QStringLiteral("' não é um valor inteiro válido")))
        << rec.texts().at(0).toStdString();
    EXPECT_FALSE(w.Liberado()) << rotulo;
    EXPECT_EQ(terminos_, 1) << rotulo;
    EXPECT_FALSE(numerou) << rotulo;
    EXPECT_EQ(cad_->DBInformado(), -1) << rotulo;
  }
}

TEST_F(Principal, BaseValidaNumeraOPlano) {
  MessageRecorder rec;
  bool numerou = false;
  TAmbientePrincipal a = ambiente(aceito(QStringLiteral("7")), true);
  a.AtualizaCodigoTCEPPA = [&] { numerou = true; };
  TFrmPrincipalZORVA w(a);
  EXPECT_TRUE(w.Liberado());
  EXPECT_TRUE(numerou);
  EXPECT_TRUE(rec.texts().isEmpty());
}

TEST_F(Principal, ModoDesenvolvimentoSemBaseNaoTroca) {
  // The developer mode without DebugDB nor TABDB rows has no client
  // database to switch to: the start goes on unrestricted.
  MessageRecorder rec;
  TAmbientePrincipal a = ambiente(aceito(QString()), true);
  a.ModoDesign = true;
  TFrmPrincipalZORVA w(a);
  EXPECT_TRUE(w.Liberado());
  EXPECT_TRUE(rec.texts().isEmpty());
  EXPECT_EQ(cad_->DBInformado(), -1);
}

TEST_F(Principal, AjudaAusente) {
  MessageRecorder rec;
  TAmbientePrincipal a = ambiente(aceito(), true);
  a.ArquivoAjuda = QDir::temp().filePath(QStringLiteral("nao-existe-ajuda.chm"));
  TFrmPrincipalZORVA w(a);
  w.BitHelp->click();
  ASSERT_EQ(rec.boxes().size(), 1);
  EXPECT_EQ(rec.boxes().at(0).Caption, QStringLiteral("Arquivo de Ajuda"));
  EXPECT_EQ(rec.boxes().at(0).Type, TMsgDlgType::mtWarning);
  EXPECT_EQ(rec.texts().at(0), QString::fromUtf8(kMsgAjudaAusente));
}

TEST_F(Principal, SairFechaOFilhoDepoisTermina) {
  TFrmPrincipalZORVA w(ambiente(aceito(), true));
  w.show();
  QPointer<QWidget> primeiro = new QWidget;
  w.AbreFilhoMDI(primeiro);
  QPointer<QWidget> segundo = new QWidget;
  w.AbreFilhoMDI(segundo);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The open child is closed (and freed) before the next one is shown.
  EXPECT_TRUE(primeiro.isNull());
  ASSERT_FALSE(segundo.isNull());
  EXPECT_TRUE(w.MdiArea->activeSubWindow()->isMaximized());

  w.SpeedButton1->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(segundo.isNull());
  EXPECT_EQ(terminos_, 0);
  w.SpeedButton1->click();
  EXPECT_EQ(terminos_, 1);
}

// The contracts and withholdings demonstratives are registered: their
// buttons no longer say the function is missing.
TEST_F(Principal, DemonstrativosDeContratosERetencoesDisponiveis) {
  MessageRecorder rec;
  TFrmPrincipalZORVA w(ambiente(aceito(), true));
  w.show();
  QCoreApplication::processEvents();
  for (const char* botao : {"SbContratos", "BtnReten"}) {
    auto* b = w.findChild<QToolButton*>(QString::fromLatin1(botao));
    ASSERT_NE(b, nullptr) << botao;
    b->click();
  }
  EXPECT_EQ(rec.texts(), QStringList());
}

TEST_F(Principal, FuncoesAindaAusentesAvisam) {
  MessageRecorder rec;
  TFrmPrincipalZORVA w(ambiente(aceito(), true));
  w.show();
  QCoreApplication::processEvents();
  // A button whose window this version lacks says so.
  TFrmPrincipalZORVA::RemoveJanela(QStringLiteral("TFrmConsContRazao"));
  w.findChild<QToolButton*>(QStringLiteral("BtnConsContRazao"))->click();
  // A version without the generator of the exercise says so.
  TFrmPrincipalZORVA::RemoveJanela(QStringLiteral("TfrmGeraArquivoTXT2024"));
  w.findChild<QToolButton*>(QStringLiteral("spSIGA"))->click();
  EXPECT_EQ(rec.texts(), (QStringList{QString::fromUtf8(TFrmPrincipalZORVA::kMsgIndisponivel),
                                      QStringLiteral("O gerador do SIGA do exercício 2024 ainda não está "
                                                     "disponível nesta versão.")}));

  // A registered generator opens as the MDI child.
  TFrmPrincipalZORVA::RegistraJanela(QStringLiteral("TfrmGeraArquivoTXT2024"), [](QWidget*) {
    auto* g = new QWidget;
    g->setObjectName(QStringLiteral("frmGeraArquivoTXT2024"));
    return g;
  });
  rec.clear();
  w.findChild<QToolButton*>(QStringLiteral("spSIGA"))->click();
  TFrmPrincipalZORVA::RemoveJanela(QStringLiteral("TfrmGeraArquivoTXT2024"));
  EXPECT_TRUE(rec.texts().isEmpty());
  ASSERT_NE(w.MdiArea->activeSubWindow(), nullptr);
  EXPECT_EQ(w.MdiArea->activeSubWindow()->widget()->objectName(), QStringLiteral("frmGeraArquivoTXT2024"));
}

TEST_F(Principal, MenuDoModoDesenvolvimento) {
  TAmbientePrincipal a = ambiente(aceito(), true);
  a.ModoDesign = true;
  TFrmPrincipalZORVA w(a);
  w.show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(w.ImportarTabelasXLS->isVisible());
}

}  // namespace
