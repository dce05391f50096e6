/*
 * Drives the trial-balance window, where the user picks month, balance type and entity and then
 * views, recalculates, filters, checks or prints the balance. The data module FDm holds the lines
 * and totals; the grid's model shows them through a list of positions that atualizaGrade rebuilds
 * after a load, a close or a filter change. FDm reports back through callbacks that showEvent
 * installs and the destructor removes: they write the memo, set the status label and lock the
 * controls. The index in the month list serves as the month number, 0 to 15, and goes unchanged
 * into the calls on FDm.
 */
#include "balance/TfrmBalanceteAUDESP.h"

#include <QBrush>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "balance/ContextoBalancete.h"
#include "balance/FormataValor.h"
#include "balance/ImprimeBalancete.h"
#include "balance/TFRMCHECKTITULO.h"
#include "balance/TFrmRazao.h"
#include "balance/TDmBalanceteAUDESP.h"
#include "core/services/FuncoesSistema.h"
#include "core/data/ClientDataSet.h"
#include "core/data/FDQuery.h"
#include "core/data/Tdm.h"
#include "chart/UBALANCETEDetalha.h"
#include "core/reporting/TAssinaturas.h"
#include "core/reporting/TFDefineAssina.h"
#include "core/reporting/TfrmLogImp.h"
#include "core/ui/TFLocalizaEmpGrupo.h"
#include "core/ui/TFrmPesquisaEmpresa.h"
#include "core/ui/Tfrmaguarde.h"
#include "core/services/CaminhosKALO.h"
#include "core/services/RotinasProcesso.h"
#include "core/services/FuncoesNumero.h"
#include "core/services/Mensagens.h"

namespace {

// The month list tells the window when it drops down (the closed months are
// coloured then).
class TComboMes : public QComboBox {
 public:
  explicit TComboMes(std::function<void()> aoAbrir) : FAoAbrir(std::move(aoAbrir)) {}
  // The callback comes before the base call so that the list opens with its colours already up to
  // date.
  void showPopup() override {
    if (FAoAbrir) FAoAbrir();
    QComboBox::showPopup();
  }

 private:
  std::function<void()> FAoAbrir;
};

}  // namespace

namespace {

struct TColuna {
  const char* campo;
  const char* titulo;
};
// The positions matter: data() right-aligns columns 6 to 9, the four amounts, by number. The field
// names are also compared as text there, so an entry renamed only here would show blank cells.
const TColuna kColunas[] = {{"BALCO", "Conta Contábil"},        {"UG", "Ent."},      {"TIPO", "Tp"},
                            {"TITCO", "Título da Conta"},       {"ISF", "ISF"},      {"GRUPO", "Gr."},
                            {"SALDO_INICIAL", "Saldo Inicial"}, {"DEBIT", "Débito"}, {"CREDI", "Crédito"},
                            {"SALDO_FINAL", "Saldo Final"},     {"D_C", "D/C"},      {"CC", "CC"}};

// The position is the month code used across the window: 0 for the opening balance, 1 to 12 for
// the months, 13 and 14 for the two closings and 15 for the whole year. An entry inserted or moved
// here would shift the tests made on RzMes->currentIndex().
const char* kMeses[] = {"Saldo Abertura",
                        "Janeiro",
                        "Fevereiro",
                        "Março",
                        "Abril",
                        "Maio",
                        "Junho",
                        "Julho",
                        "Agosto",
                        "Setembro",
                        "Outubro",
                        "Novembro",
                        "Dezembro",
                        "13º Mês - Encerramento Parcial",
                        "14º Mês - Encerramento Final",
                        "Acumulado do Ano"};

}  // namespace

TModeloBalancete::TModeloBalancete(TDmBalanceteAUDESP& dm, QObject* parent)
    : QAbstractTableModel(parent), FDm(dm) {}

// Swaps the map from grid rows to lines as a full model reset, so the view also drops its
// selection and current row. The positions point into FDm.Linhas() and have to be rebuilt when
// those lines change; data() reads them with at(), which throws on a position past the end.
void TModeloBalancete::recarrega(const std::vector<int>& indices) {
  beginResetModel();
  FIndices = indices;
  endResetModel();
}

int TModeloBalancete::columnCount(const QModelIndex&) const { return static_cast<int>(std::size(kColunas)); }

QVariant TModeloBalancete::headerData(int section, Qt::Orientation o, int role) const {
  if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
    return QString::fromUtf8(kColunas[section].titulo);
  return {};
}

// Serves one cell for one role. The grid row is first turned into a position in FDm.Linhas(), so
// colours and fonts follow the line itself and not its place in the filtered grid, apart from the
// alternating background.
QVariant TModeloBalancete::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const TLinhaBalancete& l = FDm.Linhas().at(static_cast<size_t>(linha(index.row())));
  const QString campo = QString::fromLatin1(kColunas[index.column()].campo);
  if (role == Qt::DisplayRole) {
    if (campo == u"BALCO") return l.BALCO;
    if (campo == u"UG") return l.UG;
    if (campo == u"TIPO") return l.TIPO;
    if (campo == u"TITCO") return l.TITCO;
    if (campo == u"ISF") return l.ISF;
    if (campo == u"GRUPO") return l.GRUPO;
    if (campo == u"SALDO_INICIAL") return FormataValor(l.SALDO_INICIAL);
    if (campo == u"DEBIT") return FormataValor(l.DEBIT);
    if (campo == u"CREDI") return FormataValor(l.CREDI);
    if (campo == u"SALDO_FINAL") return FormataValor(l.SALDO_FINAL);
    if (campo == u"D_C") return l.D_C;
    if (campo == u"CC") return l.CC();
  }
  if (role == Qt::TextAlignmentRole && index.column() >= 6 && index.column() <= 9)
    return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  if (role == Qt::BackgroundRole) {
    // An inverted balance is tested before the column colours and so paints the whole row red. The
    // foreground role makes the same test to turn the text white; the two have to agree to keep
    // the row readable.
    if (l.SaldoInvertido()) return QBrush(Qt::red);
    if (campo == u"DEBIT") return QBrush(QColor(0xA6, 0xCA, 0xF0));  // sky blue
    if (campo == u"CREDI") return QBrush(QColor(0xC0, 0xDC, 0xC0));  // money green
    // Record numbers count from 1: the first row is an odd one.
    return QBrush(index.row() % 2 ? QColor(0xF7, 0xF7, 0xEF) : QColor(0xEF, 0xEF, 0xE6));
  }
  if (role == Qt::ForegroundRole) {
    if (l.SaldoInvertido()) return QBrush(Qt::white);
    return QBrush(l.TIPO == u"S" ? QColor(Qt::black) : QColor(Qt::blue));
  }
  if (role == Qt::FontRole && l.TIPO == u"S") {
    QFont f;
    f.setBold(true);
    return f;
  }
  return {};
}

// dm and principal are kept, not copied, so both must outlive the window. The three openers are
// set only when there is a principal data module; otherwise they stay empty, and the places that
// call them test for that first.
TfrmBalanceteAUDESP::TfrmBalanceteAUDESP(TDmBalanceteAUDESP& dm, Tdm* principal, QWidget* parent)
    : TForm(parent), FDm(dm), FPrincipal(principal) {
  setObjectName(QStringLiteral("frmBalanceteAUDESP"));
  setWindowTitle(QStringLiteral("Gera"));
  montaTela();
  // Wide and tall enough for the grid's columns and a screenful of rows.
  resize(1280, 720);
  if (FPrincipal) {
    Tdm* d = FPrincipal;
    AbreLogImpressao = [this, d](const QString& origem) {
      TfrmLogImp f(*d, this);
      f._Origem = origem;
      f.exec();
    };
    AbreDefineAssinaturas = [this, d] {
      TAssinaturas a(*d);
      TFDefineAssina f(*d, a, this);
      f.exec();
    };
    AbreBalanceteDetalha = [this, d] {
      TFrmBalanceteDetalha f(*d, this);
      f.exec();
    };
  }
}

// The wait has to come first, since a check still running could report to this window. FDm lives
// on after it, and the callbacks hold a pointer to the window, so leaving them set would have FDm
// call into a destroyed object.
TfrmBalanceteAUDESP::~TfrmBalanceteAUDESP() {
  FDm.AguardaVerificacao();
  FDm._BloquearFunc = nullptr;
  FDm._EscreveMemo = nullptr;
  FDm._LimpaMemo = nullptr;
  FDm._AtualizaInconsistencias = nullptr;
}

// Creates all the widgets first and connects them at the end, so that filling the lists and
// setting first values runs no slot while the grid, its model or the labels do not exist yet. Tab
// 0 holds the balance and tab 1 the findings; other methods select them by these numbers, so the
// order of the addTab calls matters.
void TfrmBalanceteAUDESP::montaTela() {
  auto* v = new QVBoxLayout(this);
  auto* barra = new QHBoxLayout;
  barra->addWidget(new QLabel(QStringLiteral("   Balancete das Contas"), this), 1);
  btnLogImp = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QString(), this);
  btnLogImp->setObjectName(QStringLiteral("btnLogImp"));
  btnLogImp->setToolTip(QStringLiteral("Log de impressão"));
  barra->addWidget(btnLogImp);
  v->addLayout(barra);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  v->addWidget(PageControl1, 1);

  auto* pag0 = new QWidget;
  pag0->setObjectName(QStringLiteral("TabSheet2"));
  auto* v0 = new QVBoxLayout(pag0);
  auto* linha1 = new QHBoxLayout;
  auto nomeia = [](QWidget* w, const char* n) {
    w->setObjectName(QString::fromLatin1(n));
    return w;
  };
  RzMes = new TComboMes([this] { RzMesDropDown(); });
  nomeia(RzMes, "RzMes");
  for (const char* m : kMeses) RzMes->addItem(QString::fromUtf8(m));
  // Neither a month nor a type is chosen at first. The index -1 is what escolhasCompletas tests
  // for before a view or a recalculation.
  RzMes->setCurrentIndex(-1);
  RzMes->setMaxVisibleItems(16);
  COMBOTIPO = new QComboBox;
  nomeia(COMBOTIPO, "COMBOTIPO");
  COMBOTIPO->addItems({QStringLiteral("BALANCETE-ISOLADO"), QStringLiteral("BALANCETE-CONJUNTO"),
                       QStringLiteral("BALANCETE-CONSOLIDADO")});
  COMBOTIPO->setCurrentIndex(-1);
  linha1->addWidget(new QLabel(QStringLiteral("Mês de Referência")));
  linha1->addWidget(RzMes);
  linha1->addWidget(new QLabel(QStringLiteral("Tipo de Balancete Contábil")));
  linha1->addWidget(COMBOTIPO);
  Painelempresa = nomeia(new QWidget, "Painelempresa");
  auto* he = new QHBoxLayout(Painelempresa);
  he->addWidget(new QLabel(QStringLiteral("Entidade")));
  editempresa = new QLineEdit;
  nomeia(editempresa, "editempresa");
  // Digits only, so the toInt calls on this field get a number. The pattern also accepts an empty
  // text: Qt holds back editingFinished while a validator is not satisfied, and editempresaExit
  // could not clear the label otherwise.
  editempresa->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), editempresa));
  LABELEMPRESA = new QLabel(QStringLiteral("???"));
  nomeia(LABELEMPRESA, "LABELEMPRESA");
  btnconsultapre = new QPushButton(QStringLiteral("..."));
  nomeia(btnconsultapre, "btnconsultapre");
  btnconsultapre->setToolTip(QStringLiteral("Consulta tabela de Entidades"));
  he->addWidget(editempresa);
  he->addWidget(btnconsultapre);
  he->addWidget(LABELEMPRESA);
  linha1->addWidget(Painelempresa);
  checkEntidade = new QCheckBox(QStringLiteral("Mostrar Valores por Entidade"));
  nomeia(checkEntidade, "checkEntidade");
  checkEntidade->setChecked(true);
  linha1->addWidget(checkEntidade);
  PAINELGRUPO = nomeia(new QWidget, "PAINELGRUPO");
  auto* hg = new QHBoxLayout(PAINELGRUPO);
  hg->addWidget(new QLabel(QStringLiteral("Grupo de Entidade (Opcional)")));
  edgrupo = new QLineEdit;
  nomeia(edgrupo, "edgrupo");
  edgrupo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edgrupo));
  spgrupo = new QPushButton(QStringLiteral("..."));
  nomeia(spgrupo, "spgrupo");
  spgrupo->setToolTip(QStringLiteral("Consulta tabela de Grupo de Entidades"));
  LBLGRUPO = new QLabel(QStringLiteral("???"));
  nomeia(LBLGRUPO, "LBLGRUPO");
  hg->addWidget(edgrupo);
  hg->addWidget(spgrupo);
  hg->addWidget(LBLGRUPO);
  PAINELGRUPO->hide();
  linha1->addWidget(PAINELGRUPO);
  v0->addLayout(linha1);

  auto* linha2 = new QHBoxLayout;
  btnvisualizar = new QPushButton(QStringLiteral("Visualizar"));
  nomeia(btnvisualizar, "btnvisualizar");
  btnrecalcular = new QPushButton(QStringLiteral("Recalcular"));
  nomeia(btnrecalcular, "btnrecalcular");
  btnerros = new QPushButton(QStringLiteral("Inconsistências"));
  nomeia(btnerros, "btnerros");
  linha2->addWidget(btnvisualizar);
  linha2->addWidget(btnrecalcular);
  linha2->addWidget(btnerros);
  // Account fields take digits, "," and ";" only.
  const QRegularExpression contas(QStringLiteral("[0-9,;]*"));
  Edit1 = new QLineEdit;
  nomeia(Edit1, "Edit1");
  Edit1->setValidator(new QRegularExpressionValidator(contas, Edit1));
  btnlocconta = new QPushButton(QStringLiteral("Localizar"));
  nomeia(btnlocconta, "btnlocconta");
  linha2->addWidget(new QLabel(QStringLiteral("Localizar Conta")));
  linha2->addWidget(Edit1);
  linha2->addWidget(btnlocconta);
  combogrupo = new QComboBox;
  nomeia(combogrupo, "combogrupo");
  combogrupo->addItems({QString(), QStringLiteral("P - Patrimonial"), QStringLiteral("V - Variação"),
                        QStringLiteral("O - Orçamentário"), QStringLiteral("C - Controle")});
  linha2->addWidget(new QLabel(QStringLiteral("Natureza da informação")));
  linha2->addWidget(combogrupo);
  edfiltraconta = new QLineEdit;
  nomeia(edfiltraconta, "edfiltraconta");
  edfiltraconta->setValidator(new QRegularExpressionValidator(contas, edfiltraconta));
  edfiltraconta->setToolTip(QStringLiteral("Digite várias contas separando com \"ponto e virgula\" ( ; )"));
  linha2->addWidget(new QLabel(QStringLiteral("Filtrar Conta Iniciando")));
  linha2->addWidget(edfiltraconta);
  EditFiltraISF = new QComboBox;
  nomeia(EditFiltraISF, "EditFiltraISF");
  EditFiltraISF->addItems({QString(), QStringLiteral("F"), QStringLiteral("P")});
  linha2->addWidget(new QLabel(QStringLiteral("ISF")));
  linha2->addWidget(EditFiltraISF);
  EdSinteticaAnalitica = new QComboBox;
  nomeia(EdSinteticaAnalitica, "EdSinteticaAnalitica");
  EdSinteticaAnalitica->addItems({QString(), QStringLiteral("S"), QStringLiteral("A")});
  linha2->addWidget(new QLabel(QStringLiteral("Tp")));
  linha2->addWidget(EdSinteticaAnalitica);
  // atualizaStatus picks these by position: 0 while the check runs, 1 when it found nothing, 2
  // when it has findings.
  ilInconsistencias = {style()->standardIcon(QStyle::SP_BrowserReload),
                       style()->standardIcon(QStyle::SP_DialogApplyButton),
                       style()->standardIcon(QStyle::SP_MessageBoxWarning)};
  imgInconsImage = new QLabel;
  nomeia(imgInconsImage, "imgInconsImage");
  imgInconsImage->hide();
  linha2->addWidget(imgInconsImage);
  lblInconsLabel = new QLabel(QStringLiteral("Verificando Inconsistências..."));
  nomeia(lblInconsLabel, "lblInconsLabel");
  lblInconsLabel->hide();
  linha2->addWidget(lblInconsLabel);
  v0->addLayout(linha2);

  DBGrid1 = new QTableView;
  nomeia(DBGrid1, "DBGrid1");
  Modelo = new TModeloBalancete(FDm, DBGrid1);
  DBGrid1->setModel(Modelo);
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid1->setStyleSheet(
      QStringLiteral("QTableView { selection-background-color: #F7DE9C; "
                     "selection-color: black; }"));
  DBGrid1->setToolTip(
      QStringLiteral("Clique 2 vezes sobre a conta para visualizar os lançamentos do periodo !"));
  v0->addWidget(DBGrid1, 1);

  panelTotal = nomeia(new QWidget, "panelTotal");
  auto* ht = new QHBoxLayout(panelTotal);
  for (auto& t : Totais) {
    t = new QLabel;
    ht->addWidget(t);
  }
  v0->addWidget(panelTotal);
  v0->addWidget(new QLabel(QStringLiteral(
      "(Contas em vermelho)->Saldos finais invertidos em relação a sua natureza.\n Merecem uma análise "
      "mais detalhada. Pois podem conter erros na abertura ou nos lançamentos mensais.\nClique 2 "
      "vezes na linha em vermelho para visualizar os lançamentos do periodo e analise-os!")));
  auto* rodape = new QHBoxLayout;
  BitBtn3 = new QPushButton(QStringLiteral("&Imprimir"));
  nomeia(BitBtn3, "BitBtn3");
  btncancel = new QPushButton(QStringLiteral("Fecha&r"));
  nomeia(btncancel, "btncancel");
  rodape->addStretch();
  rodape->addWidget(BitBtn3);
  rodape->addWidget(btncancel);
  v0->addLayout(rodape);
  PageControl1->addTab(pag0, QStringLiteral("BALANCETE"));

  auto* pag1 = new QWidget;
  pag1->setObjectName(QStringLiteral("TabSheet1"));
  auto* v1 = new QVBoxLayout(pag1);
  v1->addWidget(new QLabel(QStringLiteral("   Inconsistências entre as Contas")));
  Memo1 = new QPlainTextEdit;
  nomeia(Memo1, "Memo1");
  Memo1->setReadOnly(true);
  v1->addWidget(Memo1, 1);
  auto* r1 = new QHBoxLayout;
  BitBtn1 = new QPushButton(QStringLiteral("&Imprimir"));
  nomeia(BitBtn1, "BitBtn1");
  BitBtn2 = new QPushButton(QStringLiteral("Fecha&r"));
  nomeia(BitBtn2, "BitBtn2");
  r1->addStretch();
  r1->addWidget(BitBtn1);
  r1->addWidget(BitBtn2);
  v1->addLayout(r1);
  PageControl1->addTab(pag1, QStringLiteral("VALIDAÇÕES"));

  // activated is emitted for the user's choice only, so the setCurrentIndex calls in this class do
  // not run the month and type slots. The filter lists use currentIndexChanged instead and react
  // to both.
  connect(COMBOTIPO, qOverload<int>(&QComboBox::activated), this, [this] { COMBOTIPOChange(); });
  connect(RzMes, qOverload<int>(&QComboBox::activated), this, [this] {
    // With no type chosen yet, picking a month presets the isolated one and empties the entity.
    // Otherwise the entity is looked up again, because the month takes part in the rule that
    // enables the recalculation button.
    if (COMBOTIPO->currentIndex() < 0) {
      COMBOTIPO->setCurrentIndex(0);
      COMBOTIPOChange();
      editempresa->clear();
      LABELEMPRESA->clear();
    } else if (!editempresa->text().trimmed().isEmpty()) {
      editempresaExit();
    }
  });
  connect(editempresa, &QLineEdit::editingFinished, this, [this] { editempresaExit(); });
  connect(edgrupo, &QLineEdit::editingFinished, this, [this] { EdgrupoExit(); });
  connect(btnconsultapre, &QPushButton::clicked, this, [this] { btnconsultapreClick(); });
  connect(spgrupo, &QPushButton::clicked, this, [this] { spgrupoClick(); });
  connect(btnLogImp, &QPushButton::clicked, this, [this] { btnLogImpClick(); });
  connect(btnvisualizar, &QPushButton::clicked, this, [this] { btnvisualizarClick(); });
  connect(btnrecalcular, &QPushButton::clicked, this, [this] { btnrecalcularClick(); });
  connect(btnerros, &QPushButton::clicked, this, [this] { btnerrosClick(); });
  connect(btnlocconta, &QPushButton::clicked, this, [this] { btnloccontaClick(); });
  connect(Edit1, &QLineEdit::returnPressed, this, [this] { btnloccontaClick(); });
  connect(edfiltraconta, &QLineEdit::textChanged, this, [this] { AplicaFiltro(); });
  connect(combogrupo, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { AplicaFiltro(); });
  connect(EditFiltraISF, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { AplicaFiltro(); });
  connect(EdSinteticaAnalitica, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this] { AplicaFiltro(); });
  // clicked is not emitted by setChecked, so COMBOTIPOChange can tick the box without a second
  // refresh of the grid.
  connect(checkEntidade, &QCheckBox::clicked, this, [this] { AplicaFiltro(); });
  // closeEvent may refuse the close while a check runs; the window then stays open on the first
  // tab.
  connect(btncancel, &QPushButton::clicked, this, [this] {
    PageControl1->setCurrentIndex(0);
    close();
  });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { PageControl1->setCurrentIndex(0); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
  PopImp = new QMenu(this);
  PopImp->setObjectName(QStringLiteral("PopImp"));
  BalanceteKALO = PopImp->addAction(QStringLiteral("Balancete KALO"));
  BalanceteKALO->setObjectName(QStringLiteral("BalanceteKALO"));
  TCEPE_AnexoVII = PopImp->addAction(QStringLiteral("TCE - Anexo VII"));
  TCEPE_AnexoVII->setObjectName(QStringLiteral("TCEPE_AnexoVII"));
  connect(BalanceteKALO, &QAction::triggered, this, [this] { imprimeBalancete(false); });
  connect(TCEPE_AnexoVII, &QAction::triggered, this, [this] { imprimeBalancete(true); });
}

// Turns the window into one for viewing and printing only: the recalculation, the check button and
// the findings tab go, while the filters and the balance print remain.
void TfrmBalanceteAUDESP::ModoPrincipal() {
  btnrecalcular->hide();
  btnerros->hide();
  PageControl1->setTabVisible(1, false);
}

// The order matters. The context is renewed first because COMBOTIPOChange reads the client's state
// from it; that call also closes the loaded balance and empties the grid. The callbacks are in
// place before the last step, since the view it may start can report through them.
void TfrmBalanceteAUDESP::showEvent(QShowEvent* e) {
  TForm::showEvent(e);
  setWindowTitle(QStringLiteral("Diário Razão (") + VersaoExe() + u')');
  PULA_MSG = false;
  if (FPrincipal) FDm.setContexto(ContextoBalanceteDoPrograma(*FPrincipal));
  COMBOTIPOChange();
  FDm._BloquearFunc = [this](bool v) { BloquearControles(v); };
  FDm._EscreveMemo = [this](const QString& t) { Memo1->appendPlainText(t); };
  FDm._LimpaMemo = [this] { Memo1->clear(); };
  FDm._AtualizaInconsistencias = [this](const QString& estado) { atualizaStatus(estado); };
  RzMesDropDown();
  // When the window is shown again with a month and a type still chosen, the balance loads at
  // once. Both tests ask for more than 0, so the opening balance and the isolated type, each at
  // index 0, wait for the button.
  if (RzMes->currentIndex() > 0 && COMBOTIPO->currentIndex() > 0) btnvisualizarClick();
}

// Takes "C" while a check runs and "OK" or "E" at its end. A different value gives the icon number
// -1: the label is shown, but its text, colour and picture stay as they were.
void TfrmBalanceteAUDESP::atualizaStatus(const QString& estado) {
  lblInconsLabel->show();
  const int icone = estado == u"C" ? 0 : estado == u"OK" ? 1 : estado == u"E" ? 2 : -1;
  if (icone >= 0) {
    imgInconsImage->setPixmap(ilInconsistencias[static_cast<size_t>(icone)].pixmap(16, 16));
    imgInconsImage->setProperty("indice", icone);
    imgInconsImage->show();
  }
  if (estado == u"C") {
    lblInconsLabel->setText(QStringLiteral("Verificando inconsistências..."));
    lblInconsLabel->setStyleSheet(QStringLiteral("color: black"));
  } else if (estado == u"OK") {
    lblInconsLabel->setText(QStringLiteral("Balancete sem inconsistências"));
    lblInconsLabel->setStyleSheet(QStringLiteral("color: rgb(45, 204, 112)"));
  } else if (estado == u"E") {
    lblInconsLabel->setText(QStringLiteral("Foram encontradas inconsistências"));
    lblInconsLabel->setStyleSheet(QStringLiteral("color: rgb(231, 75, 59)"));
    // Findings bring their own tab to the front, whatever tab the user was on.
    PageControl1->setCurrentIndex(1);
  }
}

// Mind the sense of the argument: false locks the controls and true releases them. Locking stores
// the state of each control and releasing puts it back, so a recalculation button that
// editempresaExit had disabled comes back disabled. A release with nothing stored does nothing.
// Each lock needs its release before the next one, because locking overwrites the stored states.
void TfrmBalanceteAUDESP::BloquearControles(bool pValue) {
  // A control and its stored state are tied by position alone, so both branches have to walk this
  // same list.
  QWidget* controles[] = {RzMes,         COMBOTIPO,     checkEntidade, editempresa, edgrupo,
                          btnvisualizar, btnrecalcular, btnerros,      BitBtn3,     btncancel};
  if (!pValue) {
    FStatusControles.clear();
    for (QWidget* w : controles) {
      FStatusControles.push_back(w->isEnabled());
      w->setEnabled(false);
    }
  } else if (FStatusControles.size() == std::size(controles)) {
    for (size_t i = 0; i < std::size(controles); ++i) controles[i]->setEnabled(FStatusControles[i]);
  }
}

// Fits the fields to the balance type: the isolated one shows the entity, the consolidated one the
// tick box for values per entity and, in the four states tested below, the group of entities. It
// ends by closing the loaded balance, which belonged to the earlier choice, and so leaves an empty
// grid until the next view.
void TfrmBalanceteAUDESP::COMBOTIPOChange() {
  Painelempresa->hide();
  checkEntidade->hide();
  const auto& c = FDm.Contexto().Cliente;
  const bool estadoGrupo = c.EST == u"BA" || c.EST == u"RR" || c.EST == u"AP" || c.EST == u"RS";
  PAINELGRUPO->setVisible(estadoGrupo && COMBOTIPO->currentIndex() == 2);
  // Without the entity panel the code becomes "0", which DBGrid1DblClick takes to mean no limit on
  // the entity.
  if (COMBOTIPO->currentIndex() == 0)
    Painelempresa->show();
  else
    editempresa->setText(QStringLiteral("0"));
  // The joint type is turned into the consolidated one after the warning. The test for index 2
  // below must stay after this block, so that the tick box also appears for a choice changed here.
  if (COMBOTIPO->currentIndex() == 1) {
    Aviso(QStringLiteral("Esse tipo de Balancete não é utilizado para seu estado (") + c.EST +
              QStringLiteral(") calcule o balancete isolado ou consolidado!!!"),
          TMsgDlgType::mtWarning);
    const QSignalBlocker b(COMBOTIPO);
    COMBOTIPO->setCurrentIndex(2);
  }
  // Lifts a block that editempresaExit may have set for the entity of the earlier choice; that
  // method sets it again if it still applies.
  btnrecalcular->setEnabled(true);
  if (COMBOTIPO->currentIndex() == 2) {
    checkEntidade->show();
    checkEntidade->setChecked(true);
  }
  FDm.Fecha();
  atualizaGrade();
}

// isVisible is false for a panel whose window is not on screen, while isVisibleTo tells whether it
// would show together with the window, so either one is enough. The list is empty when the panel
// is hidden or the field blank; a group typed earlier therefore stops counting once the panel
// goes.
std::vector<int> TfrmBalanceteAUDESP::entidadesDoGrupo() {
  if (!PAINELGRUPO->isVisible() && !PAINELGRUPO->isVisibleTo(this)) return {};
  if (edgrupo->text().trimmed().isEmpty()) return {};
  return FDm.EntidadesDoGrupo(edgrupo->text().trimmed().toInt());
}

// The totals come from FDm and are not summed again for the rows that pass the filter. The panel
// is therefore hidden as soon as one of the four filters holds a value, and returns when all of
// them are empty.
void TfrmBalanceteAUDESP::AplicaFiltro() {
  panelTotal->setVisible(edfiltraconta->text().isEmpty() && combogrupo->currentText().isEmpty() &&
                         EditFiltraISF->currentText().isEmpty() &&
                         EdSinteticaAnalitica->currentText().isEmpty());
  atualizaGrade();
}

// Collects the positions of the lines the filter accepts and hands them to the model; the lines in
// FDm stay untouched and in their order. If only the second and fifth lines pass, the list is {1,
// 4}, and the second grid row shows the line at position 4. It has to run after each change of
// FDm.Linhas(), or the model keeps positions of the earlier lines.
void TfrmBalanceteAUDESP::atualizaGrade() {
  std::vector<int> indices;
  const TFiltroBalancete f = TDmBalanceteAUDESP::retorna_filtro(
      COMBOTIPO->currentIndex(), checkEntidade->isChecked(), entidadesDoGrupo(), editempresa->text(),
      edfiltraconta->text(), combogrupo->currentText(), EditFiltraISF->currentText(),
      EdSinteticaAnalitica->currentText());
  const auto& linhas = FDm.Linhas();
  for (size_t i = 0; i < linhas.size(); ++i)
    if (f.Vazio() || f.Aceita(linhas[i])) indices.push_back(static_cast<int>(i));
  Modelo->recarrega(indices);
  const TTotaisBalancete& t = FDm.Totais();
  Totais[0]->setText(FormataValor(t.SALDO_INICIAL));
  Totais[1]->setText(FormataValor(t.DEBIT));
  Totais[2]->setText(FormataValor(t.CREDI));
  Totais[3]->setText(FormataValor(t.SALDO_FINAL));
}

// Stops at the first missing choice with a warning, in the order month, type, entity. The entity
// is asked for the isolated type only, as the other types carry "0" in that field.
bool TfrmBalanceteAUDESP::escolhasCompletas() {
  if (RzMes->currentIndex() < 0) {
    Aviso(QStringLiteral("Especifique o Mês de Referência!"), TMsgDlgType::mtWarning);
    return false;
  }
  if (COMBOTIPO->currentIndex() < 0) {
    Aviso(QStringLiteral("Especifique o tipo de balancete!"), TMsgDlgType::mtWarning);
    return false;
  }
  if (COMBOTIPO->currentIndex() == 0 && editempresa->text().trimmed().isEmpty()) {
    Aviso(QStringLiteral("Especifique a Entidade Contabil!"), TMsgDlgType::mtWarning);
    return false;
  }
  return true;
}

// Loads the chosen balance and redraws the grid. The account filter is cleared before the choices
// are tested, so a view refused for a missing choice has still emptied it. The other filters keep
// their values and apply to the new lines.
void TfrmBalanceteAUDESP::btnvisualizarClick() {
  panelTotal->show();
  {
    // Without the blocker, clear() would run AplicaFiltro through textChanged and redraw the grid
    // from the lines about to be replaced.
    const QSignalBlocker b(edfiltraconta);
    edfiltraconta->clear();
  }
  FDm.FILTRAR_DETALHE = false;
  if (!escolhasCompletas()) return;
  // btnrecalcularClick sets PULA_MSG around its own call, since it has already made this same
  // verification.
  if (!PULA_MSG) FDm.VERIFICA_MESMO_CODIGO_AUDESP(editempresa->text(), COMBOTIPO->currentIndex());
  FDm.VISUALIZAR(editempresa->text(), RzMes->currentIndex(), COMBOTIPO->currentIndex(),
                 PAINELGRUPO->isVisibleTo(this), edgrupo->text(), Painelempresa->isVisibleTo(this), false);
  atualizaGrade();
}

// Recalculates in stages, each of which can end the run: complete choices, the user's Yes, no
// accounts reported as missing, and the calculation's own result. Only after the last one is the
// balance shown again and the title accounts verified.
void TfrmBalanceteAUDESP::btnrecalcularClick() {
  // The wait window of the checks before the recalculation, freed on every
  // way out; the recalculation shows its own.
  auto aguarde = std::make_unique<Tfrmaguarde>(this);
  aguarde->show();
  aguarde->Detalhe(QStringLiteral("Verificações Iniciais"));
  panelTotal->show();
  {
    const QSignalBlocker b(edfiltraconta);
    edfiltraconta->clear();
  }
  FDm.FILTRAR_DETALHE = false;
  if (!escolhasCompletas()) return;
  TMessageRequest r;
  r.Caption = QStringLiteral("Atenção");
  r.Text = QStringLiteral("Recalcular ") + COMBOTIPO->currentText() + QStringLiteral(" Referente a ") +
           RzMes->currentText() + u'?';
  r.Type = TMsgDlgType::mtConfirmation;
  r.Buttons = mbYes | mbNo;
  r.DefaultButton = mbNo;
  // Any answer other than Yes, closing the box included, returns before anything is calculated.
  if (messageService().Show(r) != mrYes) return;
  FDm.VERIFICA_MESMO_CODIGO_AUDESP(editempresa->text(), COMBOTIPO->currentIndex());
  QStringList faltam;
  // The list of missing accounts replaces the whole text of the memo and its tab comes forward, so
  // the user sees why nothing was calculated.
  if (FDm.CONTAS_INEXISTENTES_COM_LANCAMENTO(editempresa->text(), faltam, COMBOTIPO->currentIndex())) {
    Memo1->setPlainText(faltam.join(u'\n'));
    PageControl1->setCurrentIndex(1);
    return;
  }
  aguarde.reset();
  bool calculado = false;
  {
    std::unique_ptr<Tfrmaguarde> calculo;
    // The progress window is created at the first report, so a calculation that reports nothing
    // shows none. The callback refers to the local calculo and therefore must not stay in FDm
    // beyond this block.
    FDm._Aguarde = [this, &calculo](const QString& detalhe, int posicao, int maximo) {
      if (!calculo) {
        calculo = std::make_unique<Tfrmaguarde>(this);
        calculo->show();
      }
      calculo->Posicao(posicao, maximo);
      calculo->Detalhe(detalhe);
    };
    // Locals are destroyed in reverse order, so limpa empties the callback before calculo goes. As
    // a destructor it also does so when CALCULA_BALANCETE throws.
    struct TLimpa {
      TDmBalanceteAUDESP& dm;
      ~TLimpa() { dm._Aguarde = nullptr; }
    } limpa{FDm};
    calculado = FDm.CALCULA_BALANCETE(RzMes->currentIndex(), COMBOTIPO->currentIndex(), editempresa->text());
  }
  if (!calculado) return;
  // Set only for this one call, so that the next view the user asks for makes the verification
  // again.
  PULA_MSG = true;
  btnvisualizarClick();
  PULA_MSG = false;
  // This runs once the new balance is already on screen: a failure brings a warning but does not
  // undo the calculation.
  TFRMCHECKTITULO titulos(*FDm.Contexto().Conexao);
  titulos.ArquivoPDF = ArquivoTitulos;
  if (!titulos.VERIFICA_LANCAMENTOS_TITULO())
    Aviso(QStringLiteral(
              "Os lançamentos mostrados anteriormente em contas títulos podem prejudicar o balancete!"),
          TMsgDlgType::mtWarning);
  // The view above put the totals panel back on screen. For the consolidated type AplicaFiltro
  // hides it again if one of the remaining filters is still set.
  if (COMBOTIPO->currentIndex() == 2 && checkEntidade->isVisibleTo(this)) AplicaFiltro();
}

// With a balance loaded, only the check runs again over it. Without one there is nothing to check,
// so the button does a full view instead.
void TfrmBalanceteAUDESP::btnerrosClick() {
  panelTotal->show();
  if (FDm.Aberto())
    FDm.INCONSISTENCIAS(editempresa->text(), Painelempresa->isVisibleTo(this), RzMes->currentIndex(),
                        COMBOTIPO->currentIndex(), false);
  else
    btnvisualizarClick();
}

// Searches the rows of the grid and not all the lines of FDm, so an account hidden by a filter is
// reported as not found. The text is a prefix: "111" stops at the first row whose code begins with
// it, and an empty field at the first row.
void TfrmBalanceteAUDESP::btnloccontaClick() {
  if (!FDm.Aberto()) return;
  const QString t = Edit1->text();
  for (int r = 0; r < Modelo->rowCount(); ++r) {
    if (FDm.Linhas().at(static_cast<size_t>(Modelo->linha(r))).BALCO.startsWith(t, Qt::CaseInsensitive)) {
      DBGrid1->selectRow(r);
      DBGrid1->scrollTo(Modelo->index(r, 0));
      return;
    }
  }
  Aviso(QStringLiteral("Conta não localizada!"), TMsgDlgType::mtWarning);
}

// While the state is "C" a check is running and will report to this window, so it has to stay.
// ignore() is what keeps it open: a close event counts as accepted unless told otherwise, and
// returning alone would let it close.
void TfrmBalanceteAUDESP::closeEvent(QCloseEvent* e) {
  if (FDm.LInconsistencias == u"C") {
    Aviso(QStringLiteral("Aguarde a verificação de inconsistência antes de fechar a janela!!"),
          TMsgDlgType::mtWarning);
    e->ignore();
    return;
  }
  TForm::closeEvent(e);
}

// Esc in a Qt dialog arrives here without a close event, so the test of closeEvent is needed a
// second time.
void TfrmBalanceteAUDESP::reject() {
  if (FDm.LInconsistencias == u"C") {
    Aviso(QStringLiteral("Aguarde a verificação de inconsistência antes de fechar a janela!!"),
          TMsgDlgType::mtWarning);
    return;
  }
  TForm::reject();
}

// Reads the lock date afresh at each opening of the list, so a lock changed in the meantime shows
// the next time. The colours only inform: a locked month can still be picked. Without a connection
// or a lock date MESTRAVA stays -1 and nothing is coloured.
void TfrmBalanceteAUDESP::RzMesDropDown() {
  MESTRAVA = -1;
  if (TFDConnection* c = FDm.Contexto().Conexao) {
    TFDQuery q(c);
    q.setSQL(QStringLiteral("SELECT FIRST 1 TRAVA FROM CADCLI"));
    q.Open();
    const QString trava = q.Eof() ? QString() : q.Fields(0).AsString().trimmed();
    // TRAVA holds the date of the lock, "dd/mm/yyyy".
    if (!trava.isEmpty()) MESTRAVA = trava.mid(3, 2).toInt() - 1;
  }
  for (int i = 0; i < RzMes->count(); ++i) {
    // A lock date in April gives 4 - 1 = 3, so items 0 to 3, the opening balance to March, are
    // marked. A date in January gives 0, which fails the first test and marks nothing, not even
    // the opening balance.
    const bool travado = MESTRAVA >= 1 && i <= MESTRAVA;
    // The empty QVariant removes a colour set by an earlier call, so a month that is no longer
    // locked looks normal again.
    RzMes->setItemData(i, travado ? QVariant(QColor(Qt::red)) : QVariant(), Qt::ForegroundRole);
    RzMes->setItemData(i, travado ? QVariant(QColor(Qt::white)) : QVariant(), Qt::BackgroundRole);
  }
}

// Copies the form's choices as they stand now. The balance print, the findings print and the
// heading of the ledger all start from it, so a field added here reaches the three. Visibility is
// asked relative to the window, which gives the same answer while the window itself is hidden.
TPedidoImpressaoBalancete TfrmBalanceteAUDESP::pedidoImpressao() const {
  TPedidoImpressaoBalancete p;
  p.EDITEMPRESA = editempresa->text();
  p.RzMesITEMINDEX = RzMes->currentIndex();
  p.RZMESTEXT = RzMes->currentText();
  p.COMBOTIPOITEMINDEX = COMBOTIPO->currentIndex();
  p.COMBOTIPOTEXT = COMBOTIPO->currentText();
  p.PAINELEMPRESAVISIBLE = Painelempresa->isVisibleTo(this);
  p.EDFILTRACONTATEXT = edfiltraconta->text();
  p.LABELEMPRESACaption = LABELEMPRESA->text();
  p.PAINELGRUPOVISIBLE = PAINELGRUPO->isVisibleTo(this);
  p.EDGRUPOTEXT = edgrupo->text();
  return p;
}

// Returns false only when VerificaAssinatura refuses. Without a principal data module, or when Le
// finds nothing, the answer is still true and r stays as the caller passed it, so true does not
// promise filled signature blocks.
bool TfrmBalanceteAUDESP::leAssinaturas(const QString& chave, std::array<TAssinaturaImpressao, 3>& r) {
  if (!FPrincipal) return true;
  TAssinaturas a(*FPrincipal);
  if (!a.VerificaAssinatura(chave)) return false;
  TBlocoAssinatura blocos[3];
  if (a.Le(chave, QString(), blocos))
    for (int i = 0; i < 3; ++i) r[i] = {blocos[i].Faz, blocos[i].Nome, blocos[i].Cargo, blocos[i].CPF};
  return true;
}

// Prints the balance or, with anexoPE, the annex. The printer object knows nothing of this window
// and is given callbacks for signatures, detail settings, publishing and stored documents. It is
// local, so it ends together with this call.
void TfrmBalanceteAUDESP::imprimeBalancete(bool anexoPE) {
  TImprimeBalancete imp(FDm);
  imp.ArquivoPDF = ArquivoImpressao;
  TPedidoImpressaoBalancete p = pedidoImpressao();
  imp.LeAssinaturas = [this](const QString& chave, std::array<TAssinaturaImpressao, 3>& blocos) {
    return leAssinaturas(chave, blocos);
  };
  imp.DefineAssinaturas = [this] {
    if (AbreDefineAssinaturas) AbreDefineAssinaturas();
  };
  imp.ConfiguraDetalhe = [this] {
    if (AbreBalanceteDetalha) AbreBalanceteDetalha();
  };
  // Publishing and the stored documents work through the principal data module. Without one, these
  // callbacks stay unset.
  if (FPrincipal) {
    Tdm* dm = FPrincipal;
    const TDesembaralha desembaralha = Desembaralha;
    imp.Publica = [dm, desembaralha](const TPublicacaoBalancete& w) {
      SALVA_WEB(*dm, w.ENTIDADE, w.SIGLA, w.SUBGRUPO, w.TITULO, w.PERIODO, w.Relatorio, desembaralha);
    };
    imp.PublicaTCE = [dm, desembaralha](const QString& rreo, const QString& sigla, const QString& titulo,
                                        const QString& periodo, const QString& arquivo) {
      SALVA_WEB_TCE(*dm, rreo, sigla, titulo, periodo, arquivo, desembaralha);
    };
    imp.CaminhoBase = [](const QString& tipo) { return RetornaCaminhoBase(tipo); };
    imp.Documentos.Existe = [dm](const QString& n) { return dm->XML_DB_EXISTE(n); };
    imp.Documentos.Carrega = [dm](TClientDataSet& c, const QString& n) { dm->LOAD_XML_DB(c, n); };
    imp.Documentos.Grava = [dm](TClientDataSet& c, const QString& n) { return dm->SAVE_XML_DB(c, n); };
  }
  if (!anexoPE) {
    // The balance print gets the positions of the rows in the grid, so it follows the filters set
    // on screen. The annex further down gets no such list.
    std::vector<int> linhas;
    for (int r = 0; r < Modelo->rowCount(); ++r) linhas.push_back(Modelo->linha(r));
    imp.IMPRIMIR_BALANCETE(p, &linhas);
    return;
  }
  if (!p.PAINELEMPRESAVISIBLE) {
    // The joint and consolidated annexes carry the client's name and entity.
    TFDQuery q(FDm.Contexto().Conexao);
    q.setSQL(QStringLiteral("SELECT FIRST 1 EMPRESA, CLNT1 FROM CADCLI"));
    q.Open();
    if (!q.Eof()) {
      p.EDITEMPRESA = q.Fields(0).AsString().trimmed();
      p.LABELEMPRESACaption = q.Fields(1).AsString().trimmed();
    }
  }
  imp.IMPRIMIR_BALANCETE_PE_ANX7(p);
}

// The menu with two prints appears only for the whole-year entry, index 15, and for clients that
// pass Usa_SAGRES_PE; all others print the balance straight away. The annex is captioned VII for
// 2022 and VI from 2023 on, while the action behind it stays the same. popup() returns at once,
// and the print starts from the action the user picks.
void TfrmBalanceteAUDESP::BitBtn3Click() {
  PageControl1->setCurrentIndex(0);
  const TClienteTCE& c = FDm.Contexto().Cliente;
  if (Usa_SAGRES_PE(c) && RzMes->currentIndex() == 15) {
    TCEPE_AnexoVII->setText(c.MEXER < 2023 ? QStringLiteral("TCE - Anexo VII")
                                           : QStringLiteral("TCE - Anexo VI"));
    PopImp->popup(BitBtn3->mapToGlobal(QPoint(0, BitBtn3->height())));
    return;
  }
  imprimeBalancete(false);
}

// Prints the memo exactly as it stands, so it also serves for the list of missing accounts that
// btnrecalcularClick puts there.
void TfrmBalanceteAUDESP::BitBtn1Click() {
  TImprimeBalancete imp(FDm);
  imp.ArquivoPDF = ArquivoErros;
  imp.IMPRIMIR_ERROS(pedidoImpressao(), Memo1->toPlainText());
}

// Produces the ledger of the clicked account for the chosen month. It works out the period, writes
// it with the account, fund kind and entity into a ledger form, and presses that form's OK button
// from code; the form is not opened for input here.
void TfrmBalanceteAUDESP::DBGrid1DblClick() {
  if (!FDm.Aberto() || !DBGrid1->currentIndex().isValid()) return;
  const TLinhaBalancete& l =
      FDm.Linhas().at(static_cast<size_t>(Modelo->linha(DBGrid1->currentIndex().row())));
  // A line without a D/C letter is taken as a synthetic account, for which no ledger is made.
  if (l.D_C.trimmed().isEmpty()) {
    Aviso(QStringLiteral(
              "PARA EMITIR O RAZÃO DA CONTA! CLIQUE DUAS VEZES SOBRE UMA CONTA ANALITICA! ESSA CONTA "
              "É SINTÉTICA!"),
          TMsgDlgType::mtInformation);
    return;
  }
  const int m = RzMes->currentIndex();
  const int y = FDm.Contexto().Ano;
  QDate de, ate;
  // The closings have no fixed day, so the date of a closing entry marks the end of the period:
  // kinds 32 and 33 for month 13, kind 34 for months 14 and 15. If there is no such entry the
  // period is unknown, and the method ends with a warning.
  if (m >= 13) {
    TFDQuery q(FDm.Contexto().Conexao);
    q.setSQL(m == 13 ? QStringLiteral("SELECT FIRST 1 DATAE FROM CONDIA_TCE WHERE (IE>=32 AND IE<=33)")
                     : QStringLiteral("SELECT FIRST 1 DATAE FROM CONDIA_TCE WHERE IE=34"));
    q.Open();
    if (q.Eof()) {
      Aviso(m == 13
                ? QStringLiteral("Não foi encontrado nenhum lançamento de encerramento! Portanto não será "
                                 "possível calcular o balancete!")
                : QStringLiteral("Não foi encontrado nenhum lançamento de finalização! Portanto não será "
                                 "possível calcular o balancete!"),
            TMsgDlgType::mtWarning);
      return;
    }
    ate = q.Fields(0).AsDate();
    // For an entry dated 31 December, month 14 runs from 1 to 31 December, while month 15 goes
    // back to 2 January.
    de = m == 15 ? QDate(y, 1, 2) : QDate(ate.year(), ate.month(), 1);
  } else if (m == 0) {
    de = ate = QDate(y, 1, 1);
  } else {
    // 1 January is the day of the opening balance, month 0 above, so January starts on the 2nd.
    // March runs from the 1st to the 31st.
    de = QDate(y, m, m == 1 ? 2 : 1);
    ate = QDate(y, m, DiasDoMes(m, y));
  }
  TFrmRazao razao(*FDm.Contexto().Conexao, TImprimeBalancete(FDm).Cabecalho(pedidoImpressao()), this);
  razao.ArquivoPDF = ArquivoRazao;
  // The consolidated choice carries the entity "0": the ledger then covers
  // every entity, as the journal holds no lines of entity 0.
  const QString entidade = editempresa->text().trimmed();
  if (!entidade.isEmpty() && entidade != u"0") {
    razao.editempresa->setText(entidade);
    razao.setREntidade(1);
  }
  razao.dbbalco->setText(l.BALCO);
  razao.COMBOISF->setCurrentText(l.ISF);
  razao.MarcaTiposDoMes(m);
  razao.de->setDate(de);
  razao.ate->setDate(ate);
  razao.btnok->click();
}

// Shows the entity's name and, for clients in SP, decides whether its balance may be recalculated
// here. An empty field only clears the label; an unknown code clears it and opens the search.
void TfrmBalanceteAUDESP::editempresaExit() {
  // The search window takes the focus from the field, which makes Qt emit editingFinished again.
  // Without this test the lookup would start a second time from inside the search.
  if (FValidandoEntidade) return;
  const QString codigo = editempresa->text().trimmed();
  if (codigo.isEmpty()) {
    LABELEMPRESA->clear();
    return;
  }
  TFDConnection* c = FDm.Contexto().Conexao;
  if (!c) return;
  TFDQuery q(c);
  q.setSQL(QStringLiteral("SELECT NOME, GERA_AUDESP, CODAUDESP FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
  q.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(codigo.toInt());
  q.Open();
  if (q.Eof()) {
    LABELEMPRESA->clear();
    btnconsultapreClick();
    return;
  }
  LABELEMPRESA->setText(q.Fields(0).AsString().trimmed());
  const TContextoBalancete& ctx = FDm.Contexto();
  // For other states the recalculation button is left as it is.
  if (ctx.Cliente.EST != u"SP") return;
  // An entity whose balance is imported from its own SIGA file is not
  // recalculated here.
  bool habilita =
      codigo.toInt() == ctx.EmpresaCliente.trimmed().toInt() || q.Fields(1).AsString().trimmed() == u"S";
  // With type "G" an entity that failed the first test still passes if it shares its CODAUDESP
  // with the client's own entity, or if the month is the opening balance or not chosen yet.
  // codaudesp is copied before Close(), because the query object is used again for the second
  // lookup.
  if (!habilita && ctx.TipoBalancCliente == u"G") {
    const int codaudesp = q.Fields(2).AsInteger();
    q.Close();
    q.setSQL(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
    q.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(ctx.EmpresaCliente.trimmed().toInt());
    q.Open();
    habilita = (!q.Eof() && q.Fields(0).AsInteger() == codaudesp) || RzMes->currentIndex() <= 0;
  }
  btnrecalcular->setEnabled(habilita);
  if (!habilita)
    Aviso(QStringLiteral("O botão recalcular será desabilitado, pois, os valores serão calculados sobre a "
                         "importação do balancete individual de cada entidade!!!"),
          TMsgDlgType::mtWarning);
}

// Works like editempresaExit, with its own flag against a second entry, but has no effect on the
// recalculation button. The grid is not redrawn here: a new group counts from the next filter
// change or view.
void TfrmBalanceteAUDESP::EdgrupoExit() {
  if (FValidandoGrupo) return;
  const QString codigo = edgrupo->text().trimmed();
  if (codigo.isEmpty()) {
    LBLGRUPO->clear();
    return;
  }
  TFDConnection* c = FDm.Contexto().Conexao;
  if (!c) return;
  TFDQuery q(c);
  q.setSQL(QStringLiteral("SELECT DESCRICAO FROM TABEMPGRUPO WHERE GRUPO = :GRUPO"));
  q.ParamByName(QStringLiteral("GRUPO")).setAsInteger(codigo.toInt());
  q.Open();
  if (!q.Eof()) {
    LBLGRUPO->setText(q.Fields(0).AsString().trimmed());
    return;
  }
  LBLGRUPO->clear();
  spgrupoClick();
}

// The flag stays set until the focus is back in the field, so the focus changes around the dialog
// do not start editempresaExit. Cancelling leaves the typed code in place. A code chosen here does
// not pass through the rules of editempresaExit, so the recalculation button keeps its state.
void TfrmBalanceteAUDESP::btnconsultapreClick() {
  FValidandoEntidade = true;
  {
    TFrmPesquisaEmpresa pesquisa(FDm.Contexto().Conexao, this);
    if (pesquisa.exec() == QDialog::Accepted) {
      editempresa->setText(pesquisa.CampoAtual(QStringLiteral("EMPRESA")).toString().trimmed());
      LABELEMPRESA->setText(pesquisa.CampoAtual(QStringLiteral("NOME")).toString().trimmed());
    }
  }
  // The search window is already destroyed at this point, as its block has ended, so the focus
  // returns to a window that is free again.
  if (editempresa->isEnabled()) editempresa->setFocus();
  FValidandoEntidade = false;
}

// The counterpart of btnconsultapreClick for the group, guarded by FValidandoGrupo. Without a
// principal data module the search receives a null in place of CadCli.
void TfrmBalanceteAUDESP::spgrupoClick() {
  FValidandoGrupo = true;
  {
    TFLocalizaEmpGrupo pesquisa(FDm.Contexto().Conexao, FPrincipal ? FPrincipal->CadCli.get() : nullptr,
                                this);
    if (pesquisa.exec() == QDialog::Accepted) {
      edgrupo->setText(pesquisa.CampoAtual(QStringLiteral("GRUPO")).toString().trimmed());
      LBLGRUPO->setText(pesquisa.CampoAtual(QStringLiteral("DESCRICAO")).toString().trimmed());
    }
  }
  if (edgrupo->isEnabled()) edgrupo->setFocus();
  FValidandoGrupo = false;
}

// The log window gets this window's object name as its origin. The constructor sets that name, so
// changing it there also changes the origin passed here. Without a principal data module the
// button does nothing.
void TfrmBalanceteAUDESP::btnLogImpClick() {
  if (AbreLogImpressao) AbreLogImpressao(objectName());
}
