// The SIGA generator window of the exercises 2025 and later: its controls,
// showing and closing (see UGeraArquivoTXT2025.h). The checks and the run
// are in UGeraArquivoTXT2025Geracao.cpp; what the data module drives and the
// error-log tab in UGeraArquivoTXT2025Janela.cpp.
#include "siga/generators/UGeraArquivoTXT2025.h"

#include "core/data/BaseDados.h"
#include "core/data/Tdm.h"
#include "core/services/AppException.h"
#include "core/services/CaminhosKALO.h"
#include "core/services/IniFile.h"
#include "core/services/Mensagens.h"
#include "core/ui/TEvDateEdit.h"
#include "siga/engine/ModeloLogErros.h"
#include "siga/generators/RelatorioErrosSIGA.h"
#include "siga/engine/funcoes_tce.h"
#include "siga/generators/uDmGeraArquivoTXT2025.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

// Set only by the public constructors; a window built through the protected constructor, as for
// another exercise, leaves it untouched. When two windows are created it names the later one.
TfrmGeraArquivoTXT2025* frmGeraArquivoTXT2025 = nullptr;

namespace {

const QString kDicaGrupos = QStringLiteral(
    "Estes controles de documentos funcionam de acordo com as\ropções \"Referência\", \"Responsábilidade "
    "pelo "
    "Envio\" e \"Tipo de Envio\".  \r(Escolha caso necessite gerar somente alguns dos grupos)");

QCheckBox* caixa(QWidget* pai, const char* nome, const QString& texto, bool marcada) {
  auto* c = new QCheckBox(texto, pai);
  c->setObjectName(QString::fromLatin1(nome));
  c->setChecked(marcada);
  return c;
}

QLineEdit* edicao(QWidget* pai, const char* nome) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  return e;
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto) {
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(QString::fromLatin1(nome));
  return b;
}

// Makes a folder ready for a file name to be appended: "C:/cfg" becomes "C:/cfg/". An empty folder
// stays empty, since a lone slash would turn it into the root of the drive.
QString comSeparador(const QString& pasta) {
  if (pasta.isEmpty() || pasta.endsWith(u'/') || pasta.endsWith(u'\\')) return pasta;
  return pasta + u'/';
}

}  // namespace

// Dereferences the global dm, so that data module must exist before a window is created this way.
TfrmGeraArquivoTXT2025::TfrmGeraArquivoTXT2025(QWidget* parent) : TfrmGeraArquivoTXT2025(*::dm, parent) {}

TfrmGeraArquivoTXT2025::TfrmGeraArquivoTXT2025(Tdm& dados, QWidget* parent)
    : TfrmGeraArquivoTXT2025(dados, QStringLiteral("frmGeraArquivoTXT2025"), parent) {
  frmGeraArquivoTXT2025 = this;
}

// Builds the controls but reads no settings and creates no data module; that waits for FormShow,
// so a caller can still change the folder members in between. The icons must exist before
// montaGeracao draws the legend, and PageControl1 before the tabs that take it as parent.
TfrmGeraArquivoTXT2025::TfrmGeraArquivoTXT2025(Tdm& dados, const QString& nome, QWidget* parent)
    : QWidget(parent), FDados(dados) {
  setObjectName(nome);
  setWindowTitle(QStringLiteral("Gerador de Arquivos TXT - S I G A"));
  PastaExecutavel = QCoreApplication::applicationDirPath();
  try {
    PastaINI = RetornaCaminhoINI(QStringLiteral("KALO.INI"));
  } catch (const ECaminhoError&) {
    // Without the suite's INI folder the settings are kept beside the program.
    PastaINI = comSeparador(PastaExecutavel);
  }
  montaIcones();
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(4, 4, 4, 4);
  montaCabecalho();
  v->addWidget(pTitulo);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  v->addWidget(PageControl1, 1);
  montaGeracao();
  montaEscolha();
  TabSQL = new QWidget(PageControl1);
  TabSQL->setObjectName(QStringLiteral("TabSQL"));
  auto* vs = new QVBoxLayout(TabSQL);
  Memo1 = new QPlainTextEdit(TabSQL);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  vs->addWidget(Memo1);
  PageControl1->addTab(TabSQL, QStringLiteral("SQL dos Arquivos"));
  montaLog();
  montaRodape();
  // montaRodape keeps its panel in a local variable, so it is fetched by object name; the name
  // here and there must stay equal or the lookup yields nullptr.
  v->addWidget(findChild<QWidget*>(QStringLiteral("PanelBotoes")));
  // Connected after the last tab is added, so building the pages cannot trigger TabErrosEnter.
  // Afterwards the handler runs whenever the error tab becomes the current one, by click or by
  // code.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
    if (PageControl1->widget(i) == TabErros) TabErrosEnter();
  });
}

TfrmGeraArquivoTXT2025::~TfrmGeraArquivoTXT2025() {
  // FormDestroy: the global variable no longer names this window.
  if (frmGeraArquivoTXT2025 == this) frmGeraArquivoTXT2025 = nullptr;
  // The report was built on the data module's cdsXML_Erros, so it goes first. The data module is
  // then deleted by hand, while the window it refers to still has its members, instead of being
  // left to the QWidget base.
  FRelatorio.reset();
  delete DmGera;
  DmGera = nullptr;
}

void TfrmGeraArquivoTXT2025::montaIcones() {
  // State images of the file list: being filled, written, with errors, no
  // data, not generated.
  const QColor cores[5] = {QColor(0xF0, 0xC0, 0x20), QColor(0x20, 0xA0, 0x40), QColor(0xD0, 0x20, 0x20),
                           QColor(0x90, 0x90, 0x90), QColor(0xFF, 0xFF, 0xFF)};
  // Pairs each colour with its state: cores[i] paints the icon stored at FIcones[ordem[i]]. The
  // state value itself is the index, so a state used here must lie between 0 and 4, the bounds of
  // FIcones.
  const int ordem[5] = {ISigaJanela::Preenchendo, ISigaJanela::Gerado, ISigaJanela::ComErros,
                        ISigaJanela::SemDados, ISigaJanela::NaoDisponivel};
  for (int i = 0; i < 5; ++i) {
    QPixmap p(14, 14);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QColor(0x40, 0x40, 0x40));
    g.setBrush(cores[i]);
    g.drawEllipse(1, 1, 12, 12);
    g.end();
    FIcones[ordem[i]] = QIcon(p);
  }
}

void TfrmGeraArquivoTXT2025::montaCabecalho() {
  pTitulo = new QLabel(QStringLiteral("S I G A  -  "), this);
  pTitulo->setObjectName(QStringLiteral("pTitulo"));
  pTitulo->setAlignment(Qt::AlignCenter);
  pTitulo->setStyleSheet(QStringLiteral("font: bold 14pt; padding: 6px;"));
}

void TfrmGeraArquivoTXT2025::montaGeracao() {
  TabGeracao = new QWidget(PageControl1);
  TabGeracao->setObjectName(QStringLiteral("TabGeracao"));
  auto* v = new QVBoxLayout(TabGeracao);
  auto* titulo = new QLabel(QStringLiteral("Gerador de Arquivos TXT"), TabGeracao);
  titulo->setObjectName(QStringLiteral("Label4"));
  titulo->setStyleSheet(QStringLiteral("font: bold 11pt;"));
  v->addWidget(titulo);

  auto* g = new QGridLayout;
  v->addLayout(g);
  // Row counter of the grid: l++ stands in the last addWidget of a row, so the CPF and legal act
  // fields share row 2 and the date falls to row 3. A new field must keep that pattern.
  int l = 0;
  g->addWidget(new QLabel(QStringLiteral("Mês de Referência:"), TabGeracao), l, 0);
  cboMes = new QComboBox(TabGeracao);
  cboMes->setObjectName(QStringLiteral("cboMes"));
  // Entries start with two digits, as in "03 - " plus the month name. mostraCk13 looks at the
  // leading "12", and leINI finds the saved month by the whole text, so changing the format loses
  // months already saved.
  for (int m = 1; m <= 12; ++m)
    cboMes->addItem(QString::number(m).rightJustified(2, u'0') + QStringLiteral(" - ") +
                    funcoes_tce::MesPorExtenso(QString::number(m)));
  cboMes->setCurrentIndex(-1);
  g->addWidget(cboMes, l++, 1);
  g->addWidget(new QLabel(QStringLiteral("Nome do Secretário Municipal Resnponsável:"), TabGeracao), l, 0);
  edNome = edicao(TabGeracao, "edNome");
  g->addWidget(edNome, l++, 1, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("CPF: (99999999999)"), TabGeracao), l, 0);
  edCPF = edicao(TabGeracao, "edCPF");
  // Room for eleven digits plus the two dots and the hyphen of a punctuated CPF: 11 + 3 = 14.
  edCPF->setMaxLength(14);
  g->addWidget(edCPF, l, 1);
  g->addWidget(new QLabel(QStringLiteral("Tipo de Ato Juridico:"), TabGeracao), l, 2);
  cbAto = new QComboBox(TabGeracao);
  cbAto->setObjectName(QStringLiteral("cbAto"));
  // Editable, so that leINI can put back a saved text that matches none of the four entries.
  cbAto->setEditable(true);
  cbAto->addItems({QStringLiteral("1 - Lei"), QStringLiteral("2 - Decreto"), QStringLiteral("3 - Portaria"),
                   QStringLiteral("4 - Outros")});
  cbAto->setCurrentIndex(-1);
  g->addWidget(cbAto, l++, 3);
  g->addWidget(new QLabel(QStringLiteral("Dt. Ini. Mandato:"), TabGeracao), l, 0);
  evDtInicio = new TEvDateEdit(TabGeracao);
  evDtInicio->setObjectName(QStringLiteral("evDtInicio"));
  evDtInicio->setPlaceholderText(QStringLiteral("00/00/0000"));
  g->addWidget(evDtInicio, l++, 1);

  GroupCaminho = new QGroupBox(QStringLiteral(" Salvo Arquivos em: "), TabGeracao);
  GroupCaminho->setObjectName(QStringLiteral("GroupCaminho"));
  auto* hc = new QHBoxLayout(GroupCaminho);
  edCaminho = edicao(GroupCaminho, "edCaminho");
  btnAbrir = botao(GroupCaminho, "btnAbrir", QStringLiteral("..."));
  hc->addWidget(edCaminho, 1);
  hc->addWidget(btnAbrir);
  v->addWidget(GroupCaminho);

  auto* he = new QHBoxLayout;
  GroupEntidade = new QGroupBox(QStringLiteral("  Entidade Contábil  "), TabGeracao);
  GroupEntidade->setObjectName(QStringLiteral("GroupEntidade"));
  auto* hent = new QHBoxLayout(GroupEntidade);
  edEmpresa = edicao(GroupEntidade, "edEmpresa");
  // Accepts an empty box or up to nine digits; the largest value, 999999999, still fits in a
  // signed 32-bit integer.
  edEmpresa->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edEmpresa));
  edEmpresa->setMaximumWidth(80);
  btnEntidade = botao(GroupEntidade, "btnEntidade", QStringLiteral("..."));
  lblNome = new QLabel(GroupEntidade);
  lblNome->setObjectName(QStringLiteral("lblNome"));
  hent->addWidget(edEmpresa);
  hent->addWidget(btnEntidade);
  hent->addWidget(lblNome, 1);
  he->addWidget(GroupEntidade, 3);
  GroupUnidade = new QGroupBox(QStringLiteral("  Unidade Gestora  "), TabGeracao);
  GroupUnidade->setObjectName(QStringLiteral("GroupUnidade"));
  auto* hu = new QHBoxLayout(GroupUnidade);
  edUnidade = edicao(GroupUnidade, "edUnidade");
  hu->addWidget(edUnidade);
  he->addWidget(GroupUnidade, 1);
  v->addLayout(he);

  auto* ho = new QHBoxLayout;
  ChCheio = caixa(TabGeracao, "ChCheio", QStringLiteral("Mostrar Somente os Arquivos Preenchidos"), false);
  CkPastas = caixa(TabGeracao, "CkPastas", QStringLiteral("Criar pasta por Entidade e Ano+Mês"), false);
  ckGerarArquivosEmBranco =
      caixa(TabGeracao, "ckGerarArquivosEmBranco", QStringLiteral("Gerar Arquivos em Branco?"), false);
  Ck13 = caixa(TabGeracao, "Ck13", QStringLiteral("Gerar MOVCONTA.TXT com 13º e 14º em Dezembro"), false);
  ho->addWidget(ChCheio);
  ho->addWidget(CkPastas);
  ho->addWidget(ckGerarArquivosEmBranco);
  ho->addWidget(Ck13);
  ho->addStretch(1);
  v->addLayout(ho);

  GrupoDocumentos = new QGroupBox(QStringLiteral("Grupo de Documentos"), TabGeracao);
  GrupoDocumentos->setObjectName(QStringLiteral("GrupoDocumentos"));
  auto* gd = new QGridLayout(GrupoDocumentos);
  CheckPRO = caixa(GrupoDocumentos, "CheckPRO", QStringLiteral("Programa PPA"), true);
  CheckBAS = caixa(GrupoDocumentos, "CheckBAS", QStringLiteral("Cadastros Básicos"), true);
  CheckORC = caixa(GrupoDocumentos, "CheckORC", QStringLiteral("Orçamento"), true);
  CheckMEN = caixa(GrupoDocumentos, "CheckMEN", QStringLiteral("Contábil"), true);
  CkConsolidado =
      caixa(GrupoDocumentos, "CkConsolidado", QStringLiteral("Contábil Consolidado - Pref."), true);
  CkConsumo = caixa(GrupoDocumentos, "CkConsumo", QStringLiteral("Consumo"), true);
  CkLicit = caixa(GrupoDocumentos, "CkLicit", QStringLiteral("Licitações"), true);
  CkContratos = caixa(GrupoDocumentos, "CkContratos", QStringLiteral("Contratos"), true);
  CkConv = caixa(GrupoDocumentos, "CkConv", QStringLiteral("Convênios"), true);
  CheckTOD = caixa(GrupoDocumentos, "CheckTOD", QStringLiteral("Marcar Todos"), true);
  QCheckBox* grupos[] = {CheckPRO,  CheckBAS, CheckORC,    CheckMEN, CkConsolidado,
                         CkConsumo, CkLicit,  CkContratos, CkConv};
  int i = 0;
  for (QCheckBox* c : grupos) {
    c->setToolTip(kDicaGrupos);
    // Five boxes a row: index 4 gives row 0, column 4, and the ninth box, index 8, gives row 1,
    // column 3. That leaves row 1, column 4 for CheckTOD, so a tenth group would land on the same
    // cell.
    gd->addWidget(c, i / 5, i % 5);
    ++i;
  }
  gd->addWidget(CheckTOD, 1, 4);
  v->addWidget(GrupoDocumentos);

  lstArqs = new QTreeWidget(TabGeracao);
  lstArqs->setObjectName(QStringLiteral("lstArqs"));
  lstArqs->setRootIsDecorated(false);
  lstArqs->setColumnCount(7);
  lstArqs->setHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Tipo de Arquivo"),
                            QStringLiteral("Registros"), QStringLiteral("Data"), QStringLiteral("Tamanho"),
                            QStringLiteral("Status"), QString()});
  lstArqs->header()->resizeSection(0, 170);
  lstArqs->header()->resizeSection(1, 320);
  v->addWidget(lstArqs, 1);

  auto* legenda = new QHBoxLayout;
  const std::pair<int, const char*> itens[] = {{ISigaJanela::Gerado, "Gerado com Sucesso"},
                                               {ISigaJanela::ComErros, "Dados incorretos no arquivo"},
                                               {ISigaJanela::Preenchendo, "Sendo Preenchido"},
                                               {ISigaJanela::SemDados, "Nenhuma Informação Encontrada"},
                                               {ISigaJanela::NaoDisponivel, "Não Gerado"}};
  for (const auto& [estado, texto] : itens) {
    auto* img = new QLabel(TabGeracao);
    img->setPixmap(FIcones[estado].pixmap(14, 14));
    legenda->addWidget(img);
    legenda->addWidget(new QLabel(QString::fromUtf8(texto), TabGeracao));
    legenda->addSpacing(12);
  }
  legenda->addStretch(1);
  v->addLayout(legenda);

  pBase = new QWidget(TabGeracao);
  pBase->setObjectName(QStringLiteral("pBase"));
  auto* vb = new QVBoxLayout(pBase);
  vb->setContentsMargins(0, 0, 0, 0);
  lblStatus = new QLabel(pBase);
  lblStatus->setObjectName(QStringLiteral("lblStatus"));
  GParte = new QProgressBar(pBase);
  GParte->setObjectName(QStringLiteral("GParte"));
  GTodos = new QProgressBar(pBase);
  GTodos->setObjectName(QStringLiteral("GTodos"));
  vb->addWidget(lblStatus);
  vb->addWidget(GParte);
  vb->addWidget(GTodos);
  pBase->setVisible(false);
  v->addWidget(pBase);

  mmoLista = new QPlainTextEdit(TabGeracao);
  mmoLista->setObjectName(QStringLiteral("mmoLista"));
  mmoLista->setVisible(false);

  PageControl1->addTab(TabGeracao, QStringLiteral("Geração de Arquivos"));

  // The clicked and activated signals fire for user actions only. Setting a box or the month from
  // code, as leINI does, therefore runs none of these slots, which is why FormShow calls
  // mostraCk13 itself.
  connect(CheckTOD, &QCheckBox::clicked, this, &TfrmGeraArquivoTXT2025::CheckTODClick);
  connect(cboMes, &QComboBox::activated, this, &TfrmGeraArquivoTXT2025::CboMesChange);
  connect(btnAbrir, &QPushButton::clicked, this, &TfrmGeraArquivoTXT2025::btnAbrirClick);
  connect(btnEntidade, &QPushButton::clicked, this, &TfrmGeraArquivoTXT2025::btnEntidadeClick);
  connect(lstArqs, &QTreeWidget::itemDoubleClicked, this, &TfrmGeraArquivoTXT2025::LstArqsDblClick);
  // These eight inputs pass their key presses through eventFilter, which turns Enter and, for some
  // of them, the arrows into focus moves; edEmpresa is also watched for losing the focus.
  for (QWidget* w : std::initializer_list<QWidget*>{cboMes, cbAto, edNome, edCPF, evDtInicio, edUnidade,
                                                    edEmpresa, edCaminho})
    w->installEventFilter(this);
}

void TfrmGeraArquivoTXT2025::montaEscolha() {
  TabEscolha = new QWidget(PageControl1);
  TabEscolha->setObjectName(QStringLiteral("TabEscolha"));
  auto* v = new QVBoxLayout(TabEscolha);
  auto* nota =
      new QLabel(QStringLiteral("  Mesmo marcando todos os TXT's, o sistema só irá gerar os que forem "
                                "referentes ao Tipo de Arquivo escolhido."),
                 TabEscolha);
  v->addWidget(nota);
  CheckBoxTXT = caixa(TabEscolha, "CheckBoxTXT", QStringLiteral("Marcar/Desmarcar Todos."), true);
  v->addWidget(CheckBoxTXT);
  // Four columns, filled top to bottom and then left to right.
  const QStringList& nomes = TDmGeraArquivoTXT2025::NomesChecklist();
  // Rounds up so that four columns hold every name: 10 names give 13 / 4 = 3 rows. Item 4 then
  // goes to row 4 % 3 = 1, column 4 / 3 = 1. An empty list gives zero rows, but the loop does not
  // run then, so nothing is divided by zero.
  const int linhas = static_cast<int>((nomes.size() + 3) / 4);
  CheckTXT = new QTableWidget(linhas, 4, TabEscolha);
  CheckTXT->setObjectName(QStringLiteral("CheckTXT"));
  CheckTXT->horizontalHeader()->setVisible(false);
  CheckTXT->verticalHeader()->setVisible(false);
  CheckTXT->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  CheckTXT->setShowGrid(false);
  CheckTXT->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int i = 0; i < nomes.size(); ++i) {
    auto* item = new QTableWidgetItem(nomes[i]);
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    item->setCheckState(Qt::Checked);
    CheckTXT->setItem(i % linhas, i / linhas, item);
    // Keyed in upper case, so a lookup has to convert its name the same way. The table owns the
    // items and the hash only points at them, so clearing the table would leave dangling pointers
    // here.
    FItensTXT.insert(nomes[i].toUpper(), item);
  }
  v->addWidget(CheckTXT, 1);
  PageControl1->addTab(TabEscolha, QStringLiteral("Escolha os Arquivos"));
  connect(CheckBoxTXT, &QCheckBox::clicked, this, &TfrmGeraArquivoTXT2025::CheckBoxTXTClick);
}

void TfrmGeraArquivoTXT2025::montaLog() {
  TabErros = new QWidget(PageControl1);
  TabErros->setObjectName(QStringLiteral("TabErros"));
  auto* v = new QVBoxLayout(TabErros);
  auto* h = new QHBoxLayout;
  h->addWidget(new QLabel(QStringLiteral("Arquivo:"), TabErros));
  CbArq = new QComboBox(TabErros);
  CbArq->setObjectName(QStringLiteral("CbArq"));
  CbArq->setMinimumWidth(220);
  h->addWidget(CbArq);
  h->addStretch(1);
  btnVisualizar = botao(TabErros, "btnVisualizar", QStringLiteral("Imprimir"));
  h->addWidget(btnVisualizar);
  v->addLayout(h);
  FModeloLog = new TModeloLogErros(this);
  DBGridLog = new QTableView(TabErros);
  DBGridLog->setObjectName(QStringLiteral("DBGridLog"));
  DBGridLog->setModel(FModeloLog);
  DBGridLog->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
  v->addWidget(DBGridLog, 1);
  Memo3 = new QPlainTextEdit(TabErros);
  Memo3->setObjectName(QStringLiteral("Memo3"));
  Memo3->setReadOnly(true);
  Memo3->setMaximumHeight(90);
  v->addWidget(Memo3);
  PageControl1->addTab(TabErros, QStringLiteral("Log de Erros"));
  connect(CbArq, &QComboBox::activated, this, &TfrmGeraArquivoTXT2025::CbArqChange);
  connect(btnVisualizar, &QPushButton::clicked, this, &TfrmGeraArquivoTXT2025::BtnVisualizarClick);
  connect(DBGridLog, &QTableView::clicked, this, &TfrmGeraArquivoTXT2025::DBGridLogCellClick);
  // The selection model must be taken after setModel, because giving the view a model replaces it.
  // currentChanged covers moves by keyboard, while clicked covers a click on the row already
  // current; a click on another row can reach DBGridLogCellClick twice.
  connect(DBGridLog->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& atual) { DBGridLogCellClick(atual); });
}

void TfrmGeraArquivoTXT2025::montaRodape() {
  auto* painel = new QWidget(this);
  painel->setObjectName(QStringLiteral("PanelBotoes"));
  auto* h = new QHBoxLayout(painel);
  BtnImportar = botao(painel, "BtnImportar", QStringLiteral("Sequência de Importação"));
  btnGeraArq = botao(painel, "btnGeraArq", QStringLiteral("Gerar Arquivos"));
  BitParar = botao(painel, "BitParar", QStringLiteral("Fechar"));
  h->addWidget(BtnImportar);
  h->addStretch(1);
  h->addWidget(btnGeraArq);
  h->addWidget(BitParar);
  connect(BtnImportar, &QPushButton::clicked, this, &TfrmGeraArquivoTXT2025::BtnImportarClick);
  connect(btnGeraArq, &QPushButton::clicked, this, &TfrmGeraArquivoTXT2025::BtnGeraArqClick);
  connect(BitParar, &QPushButton::clicked, this, &TfrmGeraArquivoTXT2025::BitPararClick);
}

// ---------------------------------------------------------------- show and close

void TfrmGeraArquivoTXT2025::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Show events also arrive when a minimised or hidden window comes back; what the user has typed
  // must not be overwritten by the saved inputs then.
  if (FMostrado) return;
  // Set before the call, so a show event arriving while FormShow is still running does not start
  // it again.
  FMostrado = true;
  FormShow();
}

// Called from FormShow and not from the constructor, where a virtual call would not yet reach the
// override of a derived window. The window is passed twice: as the ISigaJanela the generator
// drives and as its parent.
TDmGeraArquivoTXT2025* TfrmGeraArquivoTXT2025::CriaGerador(Tdm& dados) {
  return new TDmGeraArquivoTXT2025(dados, *this, this);
}

// Prepares the generator, then the exercise, then the saved inputs. aplicaDebug follows leINI
// because its folder replaces the saved one, and mostraCk13 because it depends on the month just
// read. Errors are reported here, since an exception must not pass from showEvent into Qt's event
// handling.
void TfrmGeraArquivoTXT2025::FormShow() {
  try {
    if (!DmGera) {
      DmGera = CriaGerador(FDados);
      // leINI appends the file name directly, so the separator must be there first; a folder set
      // after construction may lack it.
      PastaINI = comSeparador(PastaINI);
      DmGera->PastaINI = PastaINI;
      if (!PastaLogErros.isEmpty()) DmGera->PastaLogErros = PastaLogErros;
      FRelatorio = std::make_unique<TRelatorioErrosSIGA>(DmGera->cdsXML_Erros);
    }
    PageControl1->setCurrentIndex(0);
    alteraAbaErros(false);
    Exercicio = FDados.CampoCliente(QStringLiteral("MEXER")).trimmed();
    // A field holding only spaces has been trimmed to empty by now, so it too is replaced by the
    // exercise of the data module.
    if (Exercicio.isEmpty()) Exercicio = FDados.DMExercicio;
    pTitulo->setText(QStringLiteral("S I G A  -  ") + Exercicio);
    leINI();
    aplicaDebug();
    mostraCk13();
    CheckBoxTXTClick();
  } catch (const std::exception& e) {
    if (TratadorExcecaoInstalado())
      TfrmAppException::instance()->AppException(e);
    else
      Aviso(QString::fromUtf8(e.what()), TMsgDlgType::mtError);
  }
}

// Fills the inputs from MIRVOPARAM.INI; a missing key gives an empty text, which clears its field.
// Only two options are read, and the other check boxes keep their present state. Setting edEmpresa
// here does not start the entity check, which waits for the focus to leave it.
void TfrmGeraArquivoTXT2025::leINI() {
  const TIniFile ini(PastaINI + QStringLiteral("MIRVOPARAM.INI"));
  const QString s = QStringLiteral("MIRVO");
  auto le = [&](const char* chave) { return ini.ReadString(s, QString::fromLatin1(chave), QString()); };
  // Only the word TRUE counts, in upper or lower case and with blanks around it: " true " ticks
  // the box, while "1" or a missing key leaves it unticked.
  auto booleano = [&](const char* chave) {
    return ini.ReadString(s, QString::fromLatin1(chave), QStringLiteral("FALSE")).trimmed().toUpper() ==
           QStringLiteral("TRUE");
  };
  edNome->setText(le("NOME"));
  edCPF->setText(le("CPF"));
  cbAto->setCurrentText(le("TIPO"));
  edCaminho->setText(le("CAMINHO"));
  edUnidade->setText(le("UNIDADE"));
  edEmpresa->setText(le("COD_ENT"));
  lblNome->setText(le("NOME_ENT"));
  // findText wants the whole entry, with its two digits and the month name. A missing or different
  // text gives -1, which leaves no month selected.
  cboMes->setCurrentIndex(cboMes->findText(le("PERIODO")));
  // The date is kept as dd/mm/yyyy whatever the machine's locale.
  if (const QDate d = QDate::fromString(le("DATA").trimmed(), QStringLiteral("dd/MM/yyyy")); d.isValid())
    evDtInicio->setDateValue(d);
  else
    evDtInicio->setDateText(le("DATA"));
  edUnidade->setText(le("COD_UNIDADE"));
  ChCheio->setChecked(booleano("CHEIO"));
  CkPastas->setChecked(booleano("PASTAAUTOMATICA"));
}

void TfrmGeraArquivoTXT2025::aplicaDebug() {
  // The marker of the support team's machines: the SQL of the run is shown
  // and the files go to a fixed folder of the user, away from the real ones.
  const bool debug = QFileInfo::exists(QDir(PastaExecutavel).filePath(QStringLiteral("tce_debug.config")));
  // Set both ways, so a second FormShow without the marker hides the tab again. Hiding keeps the
  // page in PageControl1, so indexOf still finds it.
  PageControl1->setTabVisible(PageControl1->indexOf(TabSQL), debug);
  if (debug) edCaminho->setText(QDir::homePath() + QStringLiteral("/TCE_GerarArquivos/"));
}

// Keeps Ck13 in step with the month. With no month selected the text is empty and counts as not
// December. The box is cleared before it is hidden; otherwise a tick made in December would stay
// set, unseen, after a change to another month.
void TfrmGeraArquivoTXT2025::mostraCk13() {
  const bool dezembro = cboMes->currentText().startsWith(QStringLiteral("12"));
  if (!dezembro) Ck13->setChecked(false);
  Ck13->setVisible(dezembro);
}

void TfrmGeraArquivoTXT2025::alteraAbaErros(bool visivel) {
  PageControl1->setTabVisible(PageControl1->indexOf(TabErros), visivel);
}

void TfrmGeraArquivoTXT2025::closeEvent(QCloseEvent* event) {
  // The data module is still writing: closing now would free it under the
  // run. The close asks for the stop instead; the user closes afterwards.
  if (FExecutando) {
    if (DmGera) DmGera->GeracaoCancelada = true;
    event->ignore();
    return;
  }
  // The inputs are saved while the data module is still alive; the destructor does not save, so
  // deleting the window without closing it loses them.
  FormClose();
  QWidget::closeEvent(event);
}

// Hands the inputs to the data module and has it write the INI. A window never shown has no DmGera
// and returns at once, so its unfilled fields do not replace the saved settings. A failure is
// reported but does not stop closeEvent.
void TfrmGeraArquivoTXT2025::FormClose() {
  if (!DmGera) return;
  try {
    PassaParametros();
    DmGera->GravaINI();
  } catch (const std::exception& e) {
    Aviso(QString::fromUtf8(e.what()), TMsgDlgType::mtError);
  }
}

// ---------------------------------------------------------------- keyboard and leaving the entity

void TfrmGeraArquivoTXT2025::moveFoco(QWidget* atual, bool avanca) {
  // The focus reasons matter: a move out of edEmpresa made here carries Tab or Backtab, so
  // eventFilter takes it as the user leaving the box and checks the entity. With a plain
  // setFocus() that check would be skipped.
  if (QWidget* w = atual->nextInFocusChain(); avanca && w)
    w->setFocus(Qt::TabFocusReason);
  else if (QWidget* p = atual->previousInFocusChain(); !avanca && p)
    p->setFocus(Qt::BacktabFocusReason);
}

// Runs before the watched control sees the event. Returning true swallows the key; other events,
// the focus loss included, go on to the control.
bool TfrmGeraArquivoTXT2025::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && watched == edEmpresa) {
    // Only the user leaving the box checks the entity: the focus that a
    // refused check moves by itself, or a switch to another window, does not.
    const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
    if (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason ||
        r == Qt::ShortcutFocusReason)
      EdEmpresaExit();
  } else if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    auto* w = qobject_cast<QWidget*>(watched);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // Enter goes straight to the entity box, past the folder button. Up and Down are not handled
    // for this field and stay with the control.
    if (watched == edCaminho) {
      if (enter) {
        edEmpresa->setFocus();
        return true;
      }
    } else if (watched == cboMes || watched == cbAto) {
      // The combo boxes keep Up and Down for choosing an entry, so only Enter moves on.
      if (enter) {
        moveFoco(w, true);
        return true;
      }
    } else if (w && (enter || k->key() == Qt::Key_Down)) {
      // For the five remaining inputs Down acts as Enter and Up goes back; from edEmpresa either
      // direction also starts the entity check through the focus loss.
      moveFoco(w, true);
      return true;
    } else if (w && k->key() == Qt::Key_Up) {
      moveFoco(w, false);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
