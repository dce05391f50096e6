// The main window (see TFrmPrincipalZORVA.h).
#include "app/TFrmPrincipalZORVA.h"

#include "app/GeradorSIGA.h"
#include "balance/ContextoBalancete.h"
#include "balance/TfrmBalanceteAUDESP.h"
#include "chart/UPlanoContas.h"
#include "core/data/BaseDados.h"
#include "core/data/FDQuery.h"
#include "core/data/Intercept.h"
#include "core/data/ReparosIniciais.h"
#include "core/data/System_log.h"
#include "core/data/TCadCli.h"
#include "core/data/Tdm.h"
#include "core/services/AppException.h"
#include "core/services/CaminhosKALO.h"
#include "core/services/EConvertError.h"
#include "core/services/FuncoesSistema.h"
#include "core/services/IniFile.h"
#include "core/services/Mensagens.h"
#include "core/services/MessageService.h"
#include "core/ui/ExibeModalComFundo.h"
#include "core/ui/TfrmCaminhoNotas.h"
#include "reports/UAnexos.h"
#include "reports/URelConciliacao.h"
#include "reports/consolidados/UConsDesOrc.h"
#include "reports/consolidados/UConsRecOrc.h"
#include "reports/demonstrativos/UAcompRetenFonte.h"
#include "reports/demonstrativos/URelContratos.h"
#include "reports/consolidados/UConsContRazao.h"
#include "reports/consolidados/UConsExtOrc.h"
#include "siga/codes/TfrmDigitacaoComplementar.h"
#include "siga/codes/JanelasCodigosTCE.h"
#include "siga/layouts/RotinasPlano.h"
#include "siga/generators/UGeraArquivoTXT2023.h"
#include "siga/generators/UGeraArquivoTXT2024.h"
#include "siga/generators/UGeraArquivoTXT2025.h"
#include "siga/generators/UGeraArquivoTXT2021.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QShowEvent>
#include <QTableView>
#include <QStatusBar>
#include <QTimer>
#include <QAbstractButton>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

// Builds the main window, receives the user and the client from the suite's main program and opens
// the program's other windows by class name. The constructor lays out the widgets, fills a
// process-wide table of window factories and ends with FormCreate, which runs the hand-off;
// FormShow follows on the first show and reads the exercise and the client name. Buttons and menu
// items hand a class name to Abre, which looks up the factory and shows the result as an MDI child
// or as a modal dialog. Outside services come in through TAmbientePrincipal, and the queries are
// skipped when it has no connection.
TFrmPrincipalZORVA* FrmPrincipalZORVA = nullptr;
// These globals hold the logged-in user's data outside any window object. FormCreate clears the
// three that come from the SENHA table before it queries, so a failed or empty lookup leaves them
// blank and not with an earlier user's data.
QString NomeUsuarioSenha;
QString CPFUsuario;
QString CargoUsuario;
QString DireitosUsuario;

namespace {

using TAbertura = TFrmPrincipalZORVA::TAbertura;

// The maker of the suite as the fourth status panel names it.
constexpr const char* kEmpresaSistema = "KALO Sistemas";

// One button of the navigation bar. nome becomes the widget's object name, and classe is the key
// that Abre looks up: it must match a registered name letter for letter, or the click only shows
// the unavailable message.
struct TBotaoNavegacao {
  const char* nome;
  const char* texto;
  const char* dica;
  const char* classe;  // nullptr: the SIGA generator of the year
  TAbertura abertura;
};

struct TGrupoNavegacao {
  const char* titulo;
  std::initializer_list<TBotaoNavegacao> botoes;
};

// The trailing blanks of the captions align the texts beside the glyphs.
const TGrupoNavegacao kGrupos[] = {
    {"S I G A", {{"spSIGA", "Gerar Arquivos      ", "Impressão dos Anexos", nullptr, TAbertura::FilhoMDI}}},
    {"Cadastros Básicos",
     {{"BtnUnidOrc", "Unidades Orç.       ", "", "TFSigfisUnidade", TAbertura::Modal},
      {"BtnOrgao", "Órgãos Orç.           ", "", "TFrmOrgao", TAbertura::Modal},
      {"BtnEnt", "Entidades               ", "Relacionamento de Entidades Contábeis", "TFSIGFISEntidade",
       TAbertura::ModalComFundo},
      {"BtnContaCont", " Plano Contábil       ", "Reenvio de Contas Contábeis", "TFrmEnvio",
       TAbertura::Modal}}},
    {"Módulo Contas",
     {{"SeqCC", "Conta Corrente      ", "", "TFrmContaBancaria", TAbertura::ModalComFundo},
      {"BtnCatecTCE", "Despesas TCE         ", "", "TFrmTipoCatec", TAbertura::FilhoMDI},
      {"BtnRec", "Receitas TCE          ", "", "TFrmReceitaTCE", TAbertura::FilhoMDI},
      {"BtnConcilia", "Conciliação             ", "", "TFrmConcilia", TAbertura::FilhoMDI},
      {"SbProjAtiv", "Projeto e Ativ.       ", "", "TFrmProjAtivTCE", TAbertura::FilhoMDI},
      {"BtnRP", "Restos a Pagar     ", "", "TFrmRP", TAbertura::FilhoMDI}}},
    {"Módulo Compras/Pat.",
     {{"SbTipoBem", "Tipo de Bens         ",
       "Relacionamento de Tipo de Bem do KALO com Detalhamento de Bem do TCE", "TFrmRelacionarTipoBens",
       TAbertura::Modal},
      {"BtnLicit", "Licitações Avulsas ", "Cadastro de Licitações Avulsas", "TFrmLicitacaoSitua",
       TAbertura::Modal},
      {"BtnLicitInteg", "Licitações Integ.    ", "Licitações Integradas", "TFrmLicitacaoInteg",
       TAbertura::Modal}}},
    {"Relatórios",
     {{"SbBalanco", "Balanço                    ", "Relação de cheques emitidos e não descontados.",
       "TFrmAnexos", TAbertura::FilhoMDI},
      {"SBBal", "Balancete Verific.   ", "Calculo e Impressão do Balancete de Verificação",
       "TfrmBalanceteAUDESP", TAbertura::Modal},
      {"sb", "Dem. Contas Banc.", "Relação de cheques emitidos e não descontados.", "TFrmRelConciliacao",
       TAbertura::Modal},
      {"SbContratos", "Dem. Contratos     ", "Relação de Valores Pertencentes a Terceiros",
       "TFrmRelContratos", TAbertura::Modal},
      {"BtnReten", "Dem. Retenções \n por Fonte", "", "TFrmAcompRetenFonte", TAbertura::Modal},
      {"BtnConsRecOrc", "Dem. Consolidado \n Receita Orç.", "Dem. Consolidado da  Receita Orçamentária",
       "TFrmConsRecOrc", TAbertura::Modal},
      {"BtnConsDesOrc", "Dem. Consolidado \n Despesa Orç.", "Dem. Consolidado da  Despesa Orçamentária",
       "TFrmConsDesOrc", TAbertura::Modal},
      {"SpeedButton2", "Dem. Consolidado \n Desembolso Extra", "", "TFrmConsDesExtOrc", TAbertura::Modal},
      {"BtnConsIngExtOrc", "Dem. Consolidado \n Ingressos Extra", "", "TFrmConsIngExtOrc", TAbertura::Modal},
      {"BtnConsContRazao", "Dem. Consolidado \n Contas do Razão", "", "TFrmConsContRazao",
       TAbertura::Modal}}},
};

// The table is a local static: it is built on first use, so a registration made before any window
// exists works too, and every main window shares the same factories.
QHash<QString, TFrmPrincipalZORVA::TFabricaJanela>& registro() {
  static QHash<QString, TFrmPrincipalZORVA::TFabricaJanela> r;
  return r;
}

// Watches the window of an MDI frame: once the window has closed itself (a
// QDialog's Escape or "Fechar" only hides it), its frame closes as well. The
// check waits for the event loop, so a close begun by the frame itself (and
// a minimised frame, which hides its window) is left alone.
class TQuadroDoFilho : public QObject {
 public:
  // The watcher is a child of the frame and dies with it. The inner window is held by a QPointer
  // since it may be deleted earlier, while the timer check is still pending.
  TQuadroDoFilho(QMdiSubWindow* quadro, QWidget* janela)
      : QObject(quadro), FQuadro(quadro), FJanela(janela) {}

 protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override {
    // A spontaneous hide comes from the window system, as when the program is minimised, and says
    // nothing about the dialog being finished.
    if (alvo == FJanela && evento->type() == QEvent::Hide && !evento->spontaneous()) {
      // The frame is the timer's context object, so a frame deleted before the event loop returns
      // cancels the check and the raw pointer is not used.
      QTimer::singleShot(0, FQuadro, [quadro = FQuadro, janela = FJanela] {
        if (quadro->isHidden() || quadro->isMinimized() || quadro->isShaded()) return;
        if (!janela || janela->isHidden()) quadro->close();
      });
    }
    return false;
  }

 private:
  QMdiSubWindow* FQuadro;
  QPointer<QWidget> FJanela;
};

// Start-up steps report through here: the application's handler takes the exception when it
// exists, otherwise a plain error box shows it. Control then returns to the caller, which decides
// whether the start goes on.
void trataErro(const std::exception& e) {
  if (TfrmAppException* h = TfrmAppException::instance()) {
    h->AppException(e);
    return;
  }
  Aviso(QString::fromUtf8(e.what()), TMsgDlgType::mtError);
}

}  // namespace

// Registering a class again replaces its factory. The constructor skips its defaults for classes
// already in the table, so a factory set before the window is created wins, and one set afterwards
// takes effect at the next opening.
void TFrmPrincipalZORVA::RegistraJanela(const QString& classe, TFabricaJanela fabrica) {
  registro().insert(classe, std::move(fabrica));
}

// After a removal Abre answers that the window is unavailable until the class is registered again;
// the next main window's constructor does so for the classes it knows.
void TFrmPrincipalZORVA::RemoveJanela(const QString& classe) { registro().remove(classe); }

QString TFrmPrincipalZORVA::GetBuildInfo() { return VersaoExe(); }

// Collects the real services from the global data module. ::dm is read here, once, so it must
// exist before a main window is built with the default environment; without it the connection and
// the two database steps stay empty. The pointers are borrowed, so the data module has to outlive
// the window.
TAmbientePrincipal TFrmPrincipalZORVA::AmbientePadrao() {
  TAmbientePrincipal a;
  a.PastaIni = RetornaCaminhoINI(QStringLiteral("KALO.INI"));
  a.ModoDesign = Intercept::ModoDesign();
  // One file for every setting of the start: the hand-off's keys, the help
  // and the developer mode's client database.
  const QString ini = ArquivoIniKALO();
  a.ArquivoAjuda = TIniFile(ini).ReadString(QStringLiteral("KALO"), QStringLiteral("Ajuda"), {});
  TFDConnection* conexao = ::dm ? &::dm->Conexao : nullptr;
  a.Conexao = conexao;
  a.CadCli = ::dm ? ::dm->CadCli.get() : nullptr;
  const bool design = a.ModoDesign;
  a.Liberacao = [ini, design, conexao](TResultadoModulo& r) {
    TfrmJXQModulo frmJXQModulo(LeConfigModulo(ini), design, ini, conexao);
    const bool ok = frmJXQModulo.MODULO_LIBERADO();
    r = frmJXQModulo.Resultado();
    return ok;
  };
  if (conexao) {
    a.AtualizaCodigoTCEPPA = [conexao] { plano::AtualizaCodigoTCEPPA(*conexao); };
    a.ReparosIniciais = [conexao] {
      ExecutaReparosIniciais(*conexao, [] { return ::dm ? ::dm->getConexaoAnterior() : nullptr; });
    };
  }
  return a;
}

TFrmPrincipalZORVA::TFrmPrincipalZORVA(QWidget* parent) : TFrmPrincipalZORVA(AmbientePadrao(), parent) {}

TFrmPrincipalZORVA::TFrmPrincipalZORVA(TAmbientePrincipal ambiente, QWidget* parent)
    : QMainWindow(parent), FAmbiente(std::move(ambiente)) {
  setObjectName(QStringLiteral("FrmPrincipalZORVA"));
  setWindowTitle(QStringLiteral("TCM - BA"));
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(0xEC, 0xE9, 0xD8));
  setPalette(p);
  // With a default in place the later calls of Termina need no check; calling an empty
  // std::function would throw.
  if (!FAmbiente.Termina) FAmbiente.Termina = [] { QCoreApplication::quit(); };
  // The global is set before FormCreate so that code called during the start can already reach the
  // window.
  FrmPrincipalZORVA = this;

  auto* central = new QWidget(this);
  auto* v = new QVBoxLayout(central);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  setCentralWidget(central);
  // montaBanner casts the central widget's layout and appends to it, so the layout must be
  // installed by now; calling it before corpo is added puts the banner on top.
  montaBanner();
  auto* corpo = new QHBoxLayout;
  corpo->setContentsMargins(0, 0, 0, 0);
  v->addLayout(corpo, 1);
  montaNavegacao();
  MdiArea = new QMdiArea(central);
  MdiArea->setObjectName(QStringLiteral("MdiArea"));
  // montaNavegacao does not place its panel in a layout; it is fetched here by object name, so the
  // name must stay the same in both places.
  corpo->addWidget(findChild<QWidget*>(QStringLiteral("RzPanel2")));
  corpo->addWidget(MdiArea, 1);
  montaMenu();
  montaStatus();
  setWindowState(Qt::WindowMaximized);

  // The defaults below go in only where the table has no entry yet. The folder is copied into the
  // factory, which outlives this window in the shared table.
  if (!registro().contains(QStringLiteral("TfrmCaminhoNotas"))) {
    const QString pasta = FAmbiente.PastaIni;
    RegistraJanela(QStringLiteral("TfrmCaminhoNotas"),
                   [pasta](QWidget* pai) { return new TfrmCaminhoNotas(pasta, pai); });
  }
  if (!registro().contains(QStringLiteral("TfrmDigitacaoComplementar"))) {
    // ::dm is tested when the window is opened, not now. A factory that returns null makes Abre
    // stop without a message.
    RegistraJanela(QStringLiteral("TfrmDigitacaoComplementar"), [](QWidget* pai) -> QWidget* {
      return ::dm ? new TfrmDigitacaoComplementar(*::dm, pai) : nullptr;
    });
  }
  // The generators of 2022 and of the exercises before it.
  if (!registro().contains(QStringLiteral("TfrmGeraArquivoTXT2021"))) {
    // The generators ignore the parent: they open as MDI children, and addSubWindow gives them to
    // their frame.
    RegistraJanela(QStringLiteral("TfrmGeraArquivoTXT2021"),
                   [](QWidget*) -> QWidget* { return ::dm ? new TfrmGeraArquivoTXT2021(*::dm) : nullptr; });
  }
  if (!registro().contains(QStringLiteral("TfrmGeraArquivoTXT"))) {
    RegistraJanela(QStringLiteral("TfrmGeraArquivoTXT"),
                   [](QWidget*) -> QWidget* { return ::dm ? new TfrmGeraArquivoTXT(*::dm) : nullptr; });
  }
  // The SIGA generator of the exercises 2025 and later, the single maximised child.
  if (!registro().contains(QStringLiteral("TfrmGeraArquivoTXT2025"))) {
    RegistraJanela(QStringLiteral("TfrmGeraArquivoTXT2025"),
                   [](QWidget*) -> QWidget* { return ::dm ? new TfrmGeraArquivoTXT2025(*::dm) : nullptr; });
  }
  // The generators of the exercises 2024 and 2023, each for its exercise alone.
  if (!registro().contains(QStringLiteral("TfrmGeraArquivoTXT2024"))) {
    RegistraJanela(QStringLiteral("TfrmGeraArquivoTXT2024"),
                   [](QWidget*) -> QWidget* { return ::dm ? new TfrmGeraArquivoTXT2024(*::dm) : nullptr; });
  }
  if (!registro().contains(QStringLiteral("TfrmGeraArquivoTXT2023"))) {
    RegistraJanela(QStringLiteral("TfrmGeraArquivoTXT2023"),
                   [](QWidget*) -> QWidget* { return ::dm ? new TfrmGeraArquivoTXT2023(*::dm) : nullptr; });
  }
  // The code windows are registered by their own routine; this callback applies the same rule, so
  // an entry already in the table is kept.
  RegistraJanelasCodigosTCE([this](const QString& classe, TFabricaJanela f) {
    if (!registro().contains(classe)) RegistraJanela(classe, std::move(f));
  });
  if (!registro().contains(QStringLiteral("TFPlanoContas"))) {
    RegistraJanela(QStringLiteral("TFPlanoContas"),
                   [](QWidget* pai) -> QWidget* { return ::dm ? new TFPlanoContas(*::dm, pai) : nullptr; });
  }
  // The trial balance as the main window opens it: recalculation, checker
  // button and the tab of the findings page hidden.
  if (!registro().contains(QStringLiteral("TfrmBalanceteAUDESP"))) {
    RegistraJanela(QStringLiteral("TfrmBalanceteAUDESP"), [](QWidget* pai) -> QWidget* {
      if (!::dm || !DmBalanceteAUDESP) return nullptr;
      auto* j = new TfrmBalanceteAUDESP(*DmBalanceteAUDESP, ::dm, pai);
      j->setProperty("tag", 99);
      if (j->DBGrid1) j->DBGrid1->setProperty("tag", 99);
      j->ModoPrincipal();
      // The portal publication checks the login's right with the installed decoder.
      j->Desembaralha = DecodificadorPermissao();
      return j;
    });
  }
  // The year-end annex list, the single maximised child.
  if (!registro().contains(QStringLiteral("TFrmAnexos"))) {
    RegistraJanela(QStringLiteral("TFrmAnexos"), [](QWidget*) -> QWidget* {
      return ::dm ? new TFrmAnexos(::dm->Conexao, ::dm->CadCli.get(), ::dm) : nullptr;
    });
  }
  // The issued and uncashed cheques demonstrative.
  if (!registro().contains(QStringLiteral("TFrmRelConciliacao"))) {
    RegistraJanela(QStringLiteral("TFrmRelConciliacao"), [](QWidget* pai) -> QWidget* {
      return ::dm && ::dm->CadCli ? new TFrmRelConciliacao(::dm->Conexao, *::dm->CadCli, pai) : nullptr;
    });
  }
  // The contracts and the withholdings by source demonstratives.
  if (!registro().contains(QStringLiteral("TFrmRelContratos"))) {
    RegistraJanela(QStringLiteral("TFrmRelContratos"), [](QWidget* pai) -> QWidget* {
      return ::dm && ::dm->CadCli ? new TFrmRelContratos(::dm->Conexao, *::dm->CadCli, ::dm, pai) : nullptr;
    });
  }
  if (!registro().contains(QStringLiteral("TFrmAcompRetenFonte"))) {
    RegistraJanela(QStringLiteral("TFrmAcompRetenFonte"), [](QWidget* pai) -> QWidget* {
      return ::dm && ::dm->CadCli ? new TFrmAcompRetenFonte(::dm->Conexao, *::dm->CadCli, ::dm, pai)
                                  : nullptr;
    });
  }
  // The consolidated statements of budget revenue and expenditure.
  if (!registro().contains(QStringLiteral("TFrmConsRecOrc"))) {
    RegistraJanela(QStringLiteral("TFrmConsRecOrc"), [](QWidget* pai) -> QWidget* {
      return ::dm && ::dm->CadCli ? new TFrmConsRecOrc(::dm->Conexao, *::dm->CadCli, ::dm, pai) : nullptr;
    });
  }
  if (!registro().contains(QStringLiteral("TFrmConsDesOrc"))) {
    RegistraJanela(QStringLiteral("TFrmConsDesOrc"), [](QWidget* pai) -> QWidget* {
      return ::dm && ::dm->CadCli ? new TFrmConsDesOrc(::dm->Conexao, *::dm->CadCli, ::dm, pai) : nullptr;
    });
  }
  // The consolidated extra-budgetary statements and ledger accounts.
  if (!registro().contains(QStringLiteral("TFrmConsDesExtOrc"))) {
    RegistraJanela(QStringLiteral("TFrmConsDesExtOrc"), [](QWidget* pai) -> QWidget* {
      return ::dm && ::dm->CadCli ? new TFrmConsDesExtOrc(::dm->Conexao, *::dm->CadCli, ::dm, pai) : nullptr;
    });
  }
  if (!registro().contains(QStringLiteral("TFrmConsIngExtOrc"))) {
    RegistraJanela(QStringLiteral("TFrmConsIngExtOrc"), [](QWidget* pai) -> QWidget* {
      return ::dm && ::dm->CadCli ? new TFrmConsIngExtOrc(::dm->Conexao, *::dm->CadCli, ::dm, pai) : nullptr;
    });
  }
  if (!registro().contains(QStringLiteral("TFrmConsContRazao"))) {
    RegistraJanela(QStringLiteral("TFrmConsContRazao"), [](QWidget* pai) -> QWidget* {
      return ::dm && ::dm->CadCli ? new TFrmConsContRazao(::dm->Conexao, *::dm->CadCli, ::dm, pai) : nullptr;
    });
  }
  FormCreate();
}

// A newer main window may have taken over the global; only the window it still points to clears
// it.
TFrmPrincipalZORVA::~TFrmPrincipalZORVA() {
  if (FrmPrincipalZORVA == this) FrmPrincipalZORVA = nullptr;
}

void TFrmPrincipalZORVA::montaBanner() {
  auto* painel2 = new QWidget(centralWidget());
  painel2->setObjectName(QStringLiteral("painel2"));
  painel2->setFixedHeight(71);
  painel2->setAutoFillBackground(true);
  QPalette p = painel2->palette();
  p.setColor(QPalette::Window, Qt::black);
  painel2->setPalette(p);
  auto* h = new QHBoxLayout(painel2);
  h->setContentsMargins(8, 0, 0, 0);
  auto* Image1 = new QLabel(QStringLiteral("Tribunal de Contas do Estado da Voded  -  S I G A"), painel2);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setStyleSheet(QStringLiteral("color: white; font: bold 16pt;"));
  h->addWidget(Image1, 1);
  SpeedButton1 = new QToolButton(painel2);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(QStringLiteral("Sair"));
  SpeedButton1->setAutoRaise(true);
  SpeedButton1->setCursor(Qt::PointingHandCursor);
  SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  SpeedButton1->setStyleSheet(QStringLiteral("color: white; font: bold 12pt \"Tahoma\";"));
  SpeedButton1->setFixedWidth(52);
  connect(SpeedButton1, &QToolButton::clicked, this, &TFrmPrincipalZORVA::SpeedButton1Click);
  h->addWidget(SpeedButton1);
  static_cast<QVBoxLayout*>(centralWidget()->layout())->addWidget(painel2);
}

// Builds the toolbox from kGrupos in two passes: it creates the pages and buttons at the design
// size, then measures the texts with the final font and widens the bar. The help button goes in
// last, below the toolbox, and takes no part in the measuring.
void TFrmPrincipalZORVA::montaNavegacao() {
  auto* RzPanel2 = new QWidget(centralWidget());
  RzPanel2->setObjectName(QStringLiteral("RzPanel2"));
  RzPanel2->setFixedWidth(171);
  auto* v = new QVBoxLayout(RzPanel2);
  v->setContentsMargins(0, 0, 0, 0);
  RzMenu = new QToolBox(RzPanel2);
  RzMenu->setObjectName(QStringLiteral("RzMenu"));
  RzMenu->setStyleSheet(QStringLiteral(
      "QToolBox::tab { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #008080, stop:1 black);"
      " color: white; font-weight: bold; border: 1px solid #00807F; }"
      "QToolBox::tab:hover { color: #FF8040; }"));
  for (const TGrupoNavegacao& g : kGrupos) {
    auto* pagina = new QWidget(RzMenu);
    auto* pv = new QVBoxLayout(pagina);
    pv->setContentsMargins(5, 5, 5, 5);
    for (const TBotaoNavegacao& b : g.botoes) {
      auto* bt = new QToolButton(pagina);
      bt->setObjectName(QString::fromLatin1(b.nome));
      bt->setText(QString::fromUtf8(b.texto));
      if (*b.dica) bt->setToolTip(QString::fromUtf8(b.dica));
      bt->setAutoRaise(true);
      bt->setCursor(Qt::PointingHandCursor);
      bt->setFixedSize(157, 50);
      if (b.classe) {
        // The class name is resolved at the click, not here, so the factories may be registered
        // later, as the constructor does.
        const QString classe = QString::fromLatin1(b.classe);
        const TAbertura a = b.abertura;
        connect(bt, &QToolButton::clicked, this, [this, classe, a] { Abre(classe, a); });
      } else {
        // The SIGA button has no fixed class: the exercise is known only after FormShow has read
        // it.
        connect(bt, &QToolButton::clicked, this, &TFrmPrincipalZORVA::SpSIGAClick);
      }
      pv->addWidget(bt);
    }
    pv->addStretch();
    RzMenu->addItem(pagina, QString::fromUtf8(g.titulo));
  }
  RzMenu->setCurrentIndex(0);
  // The tabs draw their titles in bold (the style sheet): they measure them
  // in bold too, or a title that fits is cut at its plain width ("Pat.").
  for (QAbstractButton* aba :
       RzMenu->findChildren<QAbstractButton*>(QStringLiteral("qt_toolbox_toolboxbutton"))) {
    QFont f = aba->font();
    f.setBold(true);
    aba->setFont(f);
  }
  v->addWidget(RzMenu, 1);
  // The group titles and the button captions are shown whole: the bar
  // widens past its design width when the screen's font needs it (the
  // toolbox would cut a title with "...", a button would clip its caption).
  QFont negrito = RzMenu->font();
  negrito.setBold(true);
  const QFontMetrics fmTitulo(negrito);
  // 171 px is the design width and the floor. A title of 123 px or a caption of 133 px still fits
  // it (123 + 48, 133 + 24 + 14); anything wider widens the bar.
  int largura = 171;
  for (const TGrupoNavegacao& g : kGrupos) {
    // A tab keeps 15 px on each side of its contents, the label 4 and 8 px
    // more, and the frame 1 px each side: 44 px beside the title, and a
    // few to spare for the rounding of the bold width.
    largura = std::max(largura, fmTitulo.horizontalAdvance(QString::fromUtf8(g.titulo)) + 48);
    for (const TBotaoNavegacao& b : g.botoes) {
      int texto = 0;
      for (const QString& linha : QString::fromUtf8(b.texto).split(u'\n'))
        texto = std::max(texto, QFontMetrics(RzMenu->font()).horizontalAdvance(linha));
      // A caption counts with its widest line. 24 px leave room around it in the button and 14 px
      // are the bar's width beside the button: a line of 160 px gives a bar of 198 and buttons of
      // 184.
      largura = std::max(largura, texto + 24 + 14);
    }
  }
  // The buttons follow the bar, 14 px narrower as at the design size (171 and 157). Tool buttons
  // without an object name do not come from kGrupos and keep their width.
  for (QToolButton* bt : RzMenu->findChildren<QToolButton*>())
    if (!bt->objectName().isEmpty()) bt->setFixedWidth(largura - 14);
  RzPanel2->setFixedWidth(largura);
  auto* Panel5 = new QWidget(RzPanel2);
  Panel5->setObjectName(QStringLiteral("Panel5"));
  Panel5->setFixedHeight(56);
  auto* h = new QHBoxLayout(Panel5);
  BitHelp = new QToolButton(Panel5);
  BitHelp->setObjectName(QStringLiteral("BitHelp"));
  BitHelp->setText(QStringLiteral("Arquivo de Help"));
  BitHelp->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
  BitHelp->setAutoRaise(true);
  connect(BitHelp, &QToolButton::clicked, this, &TFrmPrincipalZORVA::BitHelpClick);
  h->addWidget(BitHelp);
  v->addWidget(Panel5);
}

void TFrmPrincipalZORVA::montaMenu() {
  QMenu* rel = menuBar()->addMenu(QStringLiteral("      Relacionamento das Tabelas"));
  rel->setObjectName(QStringLiteral("RelacionamentodasTabelas1"));
  QAction* ent = rel->addAction(QStringLiteral("Relacionamento das Entidades Contábeis"));
  ent->setObjectName(QStringLiteral("RelacionamentodasEntidadesContbeisKALOSAGRES1"));
  connect(ent, &QAction::triggered, this,
          [this] { Abre(QStringLiteral("TFSIGFISEntidade"), TAbertura::ModalComFundo); });
  QAction* plano = rel->addAction(QStringLiteral("Relacionamento do Plano de Contas"));
  plano->setObjectName(QStringLiteral("RelacionamentodoPlanodeContas1"));
  connect(plano, &QAction::triggered, this,
          [this] { Abre(QStringLiteral("TFPlanoContas"), TAbertura::ModalComFundo); });
  rel->addSeparator();
  rel->addAction(QStringLiteral("---"))->setObjectName(QStringLiteral("N2"));
  rel->addAction(QStringLiteral("Gera TXT 2021"))->setObjectName(QStringLiteral("GeraTXT20211"));

  QMenu* uti = menuBar()->addMenu(QStringLiteral("      Utilitários"));
  uti->setObjectName(QStringLiteral("Utilitarios1"));
  QAction* seq = uti->addAction(QStringLiteral("Código Sequencial das Contas Correntes"));
  seq->setObjectName(QStringLiteral("CodigoSequencialdasContasCorrentes1"));
  connect(seq, &QAction::triggered, this,
          [this] { Abre(QStringLiteral("TFrmContaBancaria"), TAbertura::ModalComFundo); });
  uti->addSeparator();
  QAction* notas = uti->addAction(QStringLiteral("Caminho do Editor de Texto (Bloco de Notas)"));
  notas->setObjectName(QStringLiteral("CaminhodoEditordeTexto1"));
  connect(notas, &QAction::triggered, this,
          [this] { Abre(QStringLiteral("TfrmCaminhoNotas"), TAbertura::ModalComFundo); });
  // Kept in a member because FormShow shows the item only in developer mode.
  ImportarTabelasXLS = uti->addAction(QStringLiteral("Importar Tabelas de XLS"));
  ImportarTabelasXLS->setObjectName(QStringLiteral("ImportarTabelasdeXLS1"));
  connect(ImportarTabelasXLS, &QAction::triggered, this,
          [this] { Abre(QStringLiteral("TfrmImportaXLS"), TAbertura::ModalComFundo); });
  uti->addSeparator();
  QAction* dig = uti->addAction(QStringLiteral("Digitação Complementar"));
  dig->setObjectName(QStringLiteral("DigitacaoComplementar1"));
  connect(dig, &QAction::triggered, this,
          [this] { Abre(QStringLiteral("TfrmDigitacaoComplementar"), TAbertura::ModalComFundo); });
}

// Creates the four panels of the status bar. FormShow later fills the first three by index with
// the exercise, the version and the client name, so their order counts; the last one gets its text
// here.
void TFrmPrincipalZORVA::montaStatus() {
  QStatusBar* s = statusBar();
  s->setObjectName(QStringLiteral("StatusBar1"));
  const int larguras[4] = {142, 150, 400, 40};
  for (int i = 0; i < 4; ++i) {
    Painel[i] = new QLabel(s);
    Painel[i]->setObjectName(QStringLiteral("Painel%1").arg(i + 1));
    Painel[i]->setFrameShape(QFrame::Panel);
    Painel[i]->setFrameShadow(QFrame::Sunken);
    // The design widths are the least: a longer client name or version
    // widens its panel instead of being cut.
    Painel[i]->setMinimumWidth(larguras[i]);
    if (i != 2) Painel[i]->setAlignment(Qt::AlignCenter);
    s->addWidget(Painel[i]);
  }
  const QString empresa = QCoreApplication::organizationName().trimmed();
  Painel[3]->setText(QStringLiteral("Contabilidade - ") +
                     (empresa.isEmpty() ? QString::fromUtf8(kEmpresaSistema) : empresa));
}

// Runs the hand-off and applies its result. A refusal or a bad client number ends the program,
// while a failure in the user lookup or in the code update is only reported and the start goes on.
// FLiberado keeps the outcome.
void TFrmPrincipalZORVA::FormCreate() {
  // The client object starts with -1, below the numbers that FormShow accepts as a chosen client;
  // the number handed over replaces it further down.
  if (FAmbiente.CadCli) FAmbiente.CadCli->refreshConnection(-1);
  TResultadoModulo r;
  bool liberado = false;
  try {
    // An environment without a release step counts as refused, and so does an exception, which
    // goes to the log and not to a message box.
    liberado = FAmbiente.Liberacao && FAmbiente.Liberacao(r);
  } catch (const std::exception& e) {
    qWarning().noquote() << "Troca com o programa principal interrompida:" << QString::fromUtf8(e.what());
    liberado = false;
  }
  FLiberado = liberado;
  if (!liberado) {
    // As the suite does: the end takes effect once the event loop runs.
    QTimer::singleShot(0, qApp, FAmbiente.Termina);
    return;
  }
  LoginUsuario = r.Login;
  NomeUsuario = r.NomeUsuario;
  DireitosUsuario = r.Direitos.left(3);
  NomeUsuarioSenha.clear();
  CPFUsuario.clear();
  CargoUsuario.clear();
  try {
    if (FAmbiente.Conexao) {
      TFDQuery q(FAmbiente.Conexao);
      // Both sides are raised to upper case, so the login matches whatever its case; should
      // several rows match, the first one counts.
      q.setSQL(QStringLiteral("SELECT NOME, CPF, CARGO FROM SENHA WHERE UPPER(LOGIN) = UPPER(:LOGIN)"));
      q.ParamByName(QStringLiteral("LOGIN")).setAsString(LoginUsuario);
      q.Open();
      if (!q.Eof()) {
        NomeUsuarioSenha = q.FieldByName(QStringLiteral("NOME")).AsString();
        CPFUsuario = q.FieldByName(QStringLiteral("CPF")).AsString();
        CargoUsuario = q.FieldByName(QStringLiteral("CARGO")).AsString();
      }
      q.Close();
    }
  } catch (const std::exception& e) {
    trataErro(e);
  }
  // The client database handed over decides what the user sees: a number
  // that is missing, not an integer or cut by its field stops the start
  // (with the conversion error's box) instead of leaving every client
  // database open. Only the developer mode may have none.
  try {
    // DBCortado catches a number that may still look valid after the cut. kRespDB has room for 11
    // hex digits, so a six-digit number (12 hex digits) arrives shortened, and what is left could
    // name another client.
    const QString db = r.DB.trimmed();
    if (r.DBCortado || (db.isEmpty() && !FAmbiente.ModoDesign))
      throw EConvertError(QStringLiteral("'") + db + QStringLiteral("' não é um valor inteiro válido"));
    // An empty number gets this far only in developer mode; the -1 set at the top then stays.
    if (!db.isEmpty()) {
      const int n = StrToInt(db);
      if (FAmbiente.CadCli) FAmbiente.CadCli->refreshConnection(n);
    }
  } catch (const std::exception& e) {
    trataErro(e);
    // FLiberado was set to true above, so a stop at this point has to take it back.
    FLiberado = false;
    QTimer::singleShot(0, qApp, FAmbiente.Termina);
    return;
  }
  try {
    // The update waits until the client has been settled by refreshConnection(n); its failure does
    // not stop the program.
    if (FAmbiente.AtualizaCodigoTCEPPA) FAmbiente.AtualizaCodigoTCEPPA();
  } catch (const std::exception& e) {
    trataErro(e);
  }
}

void TFrmPrincipalZORVA::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // FormShow must run once. Spontaneous events come from the window system, as on restoring the
  // window, and the flag covers a later hide and show by the program.
  if (!event->spontaneous() && !FMostrado) {
    FMostrado = true;
    FormShow();
  }
}

// Completes the window with the data of the chosen client. The query and the repairs each have
// their own try, so an error in the query still leaves the version texts, the menu item and the
// repairs to be done.
void TFrmPrincipalZORVA::FormShow() {
  try {
    if (FAmbiente.Conexao) {
      TFDQuery q(FAmbiente.Conexao);
      // Without a chosen client the query has no filter and the first row of CADCLI is taken.
      const int db = FAmbiente.CadCli ? FAmbiente.CadCli->DB() : -1;
      if (db >= 0) {
        q.setSQL(QStringLiteral("SELECT MEXER, CLNT1 FROM CADCLI WHERE DB = :DB"));
        q.ParamByName(QStringLiteral("DB")).setAsInteger(db);
      } else {
        q.setSQL(QStringLiteral("SELECT MEXER, CLNT1 FROM CADCLI"));
      }
      q.Open();
      if (!q.Eof()) {
        const QString mexer = q.FieldByName(QStringLiteral("MEXER")).AsString();
        // The number drives the choice of generator in SpSIGAClick, while the panel shows the
        // field's text as it is; a text that is no number gives 0.
        Mexer = mexer.trimmed().toInt();
        Painel[0]->setText(mexer);
        Painel[2]->setText(q.FieldByName(QStringLiteral("CLNT1")).AsString());
      }
      q.Close();
    }
  } catch (const std::exception& e) {
    trataErro(e);
  }
  setWindowTitle(QStringLiteral("Tribunal de Contas do Estado da Voded - Versão: ") + GetBuildInfo());
  Painel[1]->setText(QStringLiteral("Versão: ") + GetBuildInfo());
  ImportarTabelasXLS->setVisible(FAmbiente.ModoDesign);
  try {
    if (FAmbiente.ReparosIniciais) FAmbiente.ReparosIniciais();
  } catch (const std::exception& e) {
    trataErro(e);
  }
}

void TFrmPrincipalZORVA::AbreFilhoMDI(QWidget* janela) {
  if (QMdiSubWindow* atual = MdiArea->activeSubWindow(); atual && atual->isVisible()) atual->close();
  setUpdatesEnabled(false);
  // The frame owns its window: it frees the window with itself, and it
  // closes when the window closes (its "Fechar", Escape), or an empty frame
  // would stay behind.
  janela->setAttribute(Qt::WA_DeleteOnClose, false);
  QMdiSubWindow* sub = MdiArea->addSubWindow(janela);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  // The watcher goes in after addSubWindow, which supplies the frame, and before the window is
  // shown. A closed inner window is only hidden, and that hide event is what starts the closing of
  // the frame.
  janela->installEventFilter(new TQuadroDoFilho(sub, janela));
  sub->showMaximized();
  MdiArea->setActiveSubWindow(sub);
  setUpdatesEnabled(true);
}

// Common entry for buttons and menu items. It makes a new window at each call and reuses none. An
// unknown class, and a window that is no dialog in a modal mode, end with the same message; a null
// from the factory ends silently.
void TFrmPrincipalZORVA::Abre(const QString& classe, TAbertura abertura) {
  const auto it = registro().constFind(classe);
  if (it == registro().constEnd()) {
    Aviso(QString::fromUtf8(kMsgIndisponivel), TMsgDlgType::mtInformation);
    return;
  }
  QWidget* janela = (*it)(this);
  if (!janela) return;
  if (abertura == TAbertura::FilhoMDI) {
    AbreFilhoMDI(janela);
    return;
  }
  // A modal window belongs to this routine alone: it is freed here once it
  // has closed, never by its own close.
  std::unique_ptr<QDialog> dialogo(qobject_cast<QDialog*>(janela));
  if (!dialogo) {
    // The cast gave null, so the unique_ptr owns nothing and the window has to be deleted by hand.
    delete janela;
    Aviso(QString::fromUtf8(kMsgIndisponivel), TMsgDlgType::mtInformation);
    return;
  }
  // With the attribute on, the close would delete the dialog and the unique_ptr would delete it a
  // second time.
  dialogo->setAttribute(Qt::WA_DeleteOnClose, false);
  if (abertura == TAbertura::Modal) {
    dialogo->exec();
  } else {
    ExibeModalComFundo(dialogo.get());
  }
}

void TFrmPrincipalZORVA::SpSIGAClick() {
  // The year in the class name is not always the exercise: 2022 gives TfrmGeraArquivoTXT2021, and
  // 2026 gives TfrmGeraArquivoTXT2025, as any year after 2024 does.
  const QString classe = ClasseGeradorSIGA(Mexer);
  // Tested here, before Abre, so that the message can name the exercise and not only say that the
  // window is unavailable.
  if (!registro().contains(classe)) {
    Aviso(QStringLiteral("O gerador do SIGA do exercício %1 ainda não está disponível nesta versão.")
              .arg(Mexer),
          TMsgDlgType::mtInformation);
    return;
  }
  Abre(classe, TAbertura::FilhoMDI);
}

void TFrmPrincipalZORVA::SpeedButton1Click() {
  // The button works in two stages: with a child open it closes only that child, and a further
  // click ends the program.
  if (QMdiSubWindow* atual = MdiArea->activeSubWindow(); atual && atual->isVisible()) {
    atual->close();
    return;
  }
  termina();
}

void TFrmPrincipalZORVA::termina() { FAmbiente.Termina(); }

// A child may refuse to close, and closed frames can stay in the list until their deferred
// deletion, so visibility and not an empty list tells whether all have gone.
bool TFrmPrincipalZORVA::EncerraJanelas() {
  MdiArea->closeAllSubWindows();
  const QList<QMdiSubWindow*> restam = MdiArea->subWindowList();
  return std::none_of(restam.begin(), restam.end(), [](QMdiSubWindow* s) { return s->isVisible(); });
}

void TFrmPrincipalZORVA::closeEvent(QCloseEvent* event) {
  // One child that refuses to close is enough to keep the main window open.
  if (!EncerraJanelas()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

void TFrmPrincipalZORVA::BitHelpClick() {
  AbreHelp(QStringLiteral("::/IDH_Topic2080.htm"), FAmbiente.ArquivoAjuda);
}

// findChildren searches the whole tree, so the tool buttons of an open child window are switched
// as well. SpeedButton1 is left alone so that the user can still leave. The toolbox tabs are no
// QToolButtons and keep working.
void TFrmPrincipalZORVA::HabilitaNavegacao(bool habilita) {
  for (QAction* a : menuBar()->findChildren<QAction*>()) a->setEnabled(habilita);
  for (QToolButton* b : findChildren<QToolButton*>())
    if (b != SpeedButton1) b->setEnabled(habilita);
}
