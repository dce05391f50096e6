// TFrmFiltroRelatorio: see UFiltroRelatorio.h.
#include "reports/comum/UFiltroRelatorio.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/Tdm.h"
#include "core/reporting/TdmRelatorios.h"
#include "core/ui/TEvDateEdit.h"
#include "core/ui/TFLocalizaEmpGrupo.h"
#include "core/ui/TFrmPesquisaEmpresa.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds one row of caption, code edit, lookup button and description, and returns it hidden. The
// three out-pointers are written before use, so callers may pass unset fields; everything has the
// row as parent and dies with it. The row is hidden explicitly because it must stay out of sight
// when the scope box is shown: the starting scope 0 uses neither row.
QWidget* painelCodigo(QWidget* pai, const QString& nome, const QString& rotulo, QLineEdit** edit,
                      QToolButton** botao, const QString& dica, QLabel** descricao) {
  auto* p = new QWidget(pai);
  p->setObjectName(nome);
  auto* h = new QHBoxLayout(p);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(new QLabel(rotulo, p));
  *edit = new QLineEdit(p);
  (*edit)->setMaximumWidth(70);
  *botao = new QToolButton(p);
  (*botao)->setText(QStringLiteral("..."));
  (*botao)->setToolTip(dica);
  *descricao = new QLabel(QStringLiteral("???"), p);
  h->addWidget(*edit);
  h->addWidget(*botao);
  h->addWidget(*descricao, 1);
  p->hide();
  return p;
}

}  // namespace

// Builds the controls first, then connects them, then fills the hooks with their defaults. The
// hooks are public members, so a caller can replace any of them after construction; the lambdas
// capture this and must not outlive the window.
TFrmFiltroRelatorio::TFrmFiltroRelatorio(const TConfigFiltroRelatorio& config, TFDConnection& conexao,
                                         TCadCli* cadCli, Tdm* dm, QWidget* parent)
    : TForm(parent), FConexao(conexao), FCadCli(cadCli), FDm(dm) {
  setObjectName(config.Nome);
  setWindowTitle(config.Titulo.trimmed());
  setStyleSheet(QStringLiteral("TFrmFiltroRelatorio { background: #ECE9D8; }"));
  auto* v = new QVBoxLayout(this);
  PnTitulo = new QLabel(config.Titulo, this);
  PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
  PnTitulo->setStyleSheet(QStringLiteral(
      "color: white; font-weight: bold; background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #008080, "
      "stop:1 black); padding: 4px;"));
  v->addWidget(PnTitulo);

  auto* periodo = new QWidget(this);
  periodo->setObjectName(QStringLiteral("Panel13"));
  auto* hp = new QHBoxLayout(periodo);
  hp->addWidget(new QLabel(QStringLiteral("Período"), periodo));
  hp->addWidget(new QLabel(QStringLiteral("De"), periodo));
  edInicial = new TEvDateEdit(periodo);
  edInicial->setObjectName(QStringLiteral("edInicial"));
  hp->addWidget(edInicial);
  hp->addWidget(new QLabel(QStringLiteral("Até "), periodo));
  edFinal = new TEvDateEdit(periodo);
  edFinal->setObjectName(QStringLiteral("edFinal"));
  hp->addWidget(edFinal);
  v->addWidget(periodo);

  Panel15 = new QWidget(this);
  Panel15->setObjectName(QStringLiteral("Panel15"));
  auto* ve = new QVBoxLayout(Panel15);
  auto* radios = new QHBoxLayout;
  REntidade = new QButtonGroup(Panel15);
  const QString itens[] = {QStringLiteral("Consolidado"), QStringLiteral("Entidade   "),
                           QStringLiteral("Grupo      ")};
  // The button ids are the scope values themselves: 0 consolidated, 1 entity, 2 group. Escopo
  // returns the checked id unchanged and Parametros hands it on, so reordering the captions would
  // change the meaning of REntidade.
  for (int i = 0; i < 3; ++i) {
    auto* r = new QRadioButton(itens[i], Panel15);
    r->setObjectName(QStringLiteral("REntidade%1").arg(i));
    REntidade->addButton(r, i);
    radios->addWidget(r);
  }
  REntidade->button(0)->setChecked(true);
  ve->addLayout(radios);
  PAINELEMPRESA =
      painelCodigo(Panel15, QStringLiteral("PAINELEMPRESA"), QStringLiteral("Entidade"), &editempresa,
                   &SpeedButton4, QStringLiteral("Consulta tabela de Entidades"), &LABELEMPRESA);
  editempresa->setObjectName(QStringLiteral("editempresa"));
  SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
  LABELEMPRESA->setObjectName(QStringLiteral("LABELEMPRESA"));
  PAINELGRUPO =
      painelCodigo(Panel15, QStringLiteral("PAINELGRUPO"), QStringLiteral("Grupo de Entidade"), &edgrupo,
                   &spGrupo, QStringLiteral("Consulta tabela de Grupo de Entidades"), &Label16);
  edgrupo->setObjectName(QStringLiteral("edgrupo"));
  spGrupo->setObjectName(QStringLiteral("spGrupo"));
  Label16->setObjectName(QStringLiteral("Label16"));
  ve->addWidget(PAINELEMPRESA);
  ve->addWidget(PAINELGRUPO);
  // With the box hidden, button 0 remains checked, so such a window reports scope 0 with empty
  // codes.
  Panel15->setVisible(config.Escopo);
  v->addWidget(Panel15);

  auto* barra = new QHBoxLayout;
  BtnLayout = new QPushButton(QStringLiteral("&Layout "), this);
  BtnLayout->setObjectName(QStringLiteral("BtnLayout"));
  BtnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
  BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
  btncancel = new QPushButton(QStringLiteral("Fechar"), this);
  btncancel->setObjectName(QStringLiteral("btncancel"));
  for (QPushButton* b : {BtnLayout, BtnImprimir, btncancel}) {
    // In a dialog, Enter would otherwise press an auto-default button; here it has to move between
    // the fields without printing or closing.
    b->setAutoDefault(false);
    barra->addWidget(b);
  }
  v->addLayout(barra);

  // These four edits share the window's event filter, which does the key navigation; the exit
  // checks run for the two code edits only.
  for (QWidget* w : {static_cast<QWidget*>(edInicial), static_cast<QWidget*>(edFinal),
                     static_cast<QWidget*>(editempresa), static_cast<QWidget*>(edgrupo)})
    w->installEventFilter(this);
  // idClicked fires on a user's click, not on setChecked. Code that selects a scope itself must
  // call REntidadeClick to bring the rows up to date.
  connect(REntidade, &QButtonGroup::idClicked, this, [this] { REntidadeClick(); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
  connect(spGrupo, &QToolButton::clicked, this, [this] { spGrupoClick(); });
  connect(BtnLayout, &QPushButton::clicked, this, [this] { BtnLayoutClick(); });
  connect(BtnImprimir, &QPushButton::clicked, this, [this] { BtnImprimirClick(); });
  connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);

  // A lookup hook returns false on cancel and leaves both strings untouched; pesquisa relies on
  // that result to keep the typed code.
  PesquisaEmpresa = [this](QString& empresa, QString& nome) {
    TFrmPesquisaEmpresa w(&FConexao, this);
    if (w.exec() != QDialog::Accepted) return false;
    empresa = w.CampoAtual(QStringLiteral("EMPRESA")).toString();
    nome = w.CampoAtual(QStringLiteral("NOME")).toString();
    return true;
  };
  PesquisaGrupo = [this](QString& grupo, QString& descricao) {
    TFLocalizaEmpGrupo w(&FConexao, FCadCli, this);
    if (w.exec() != QDialog::Accepted) return false;
    grupo = w.CampoAtual(QStringLiteral("GRUPO")).toString();
    descricao = w.CampoAtual(QStringLiteral("DESCRICAO")).toString();
    return true;
  };
  // Without a Tdm, AbreLayout stays empty, which BtnLayoutClick tests for, and no reader is
  // installed in Assinaturas here.
  if (FDm) {
    Assinaturas.Instala(*FDm, this);
    AbreLayout = [this](const QString& formulario, TReport& relatorio) {
      TdmRelatorios rel(*FDm);
      rel.AbrirGerenciadorLayout(formulario, QString(), relatorio, relatorio);
    };
  }
}

// Besides navigation, the filter limits typing in the two code edits: "7" passes, "a" is
// swallowed, and keys that carry no text, such as the left arrow, pass. Pasted text does not come
// through here as key text, so leCodigo checks the digits again.
bool TFrmFiltroRelatorio::eventFilter(QObject* watched, QEvent* event) {
  auto* w = qobject_cast<QWidget*>(watched);
  if (event->type() == QEvent::KeyPress && w) {
    auto* k = static_cast<QKeyEvent*>(event);
    // Enter and Down move to the next control, Up to the previous one; the
    // key itself still reaches the control.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Down)
      focusNextChild();
    else if (k->key() == Qt::Key_Up)
      focusPreviousChild();
    else if ((w == editempresa || w == edgrupo) && !k->text().isEmpty() && k->key() != Qt::Key_Backspace &&
             !(k->text().size() == 1 && k->text()[0] >= u'0' && k->text()[0] <= u'9'))
      return true;  // digits only
  } else if (event->type() == QEvent::FocusOut) {
    // The exit check may open a modal lookup from inside this focus event, before the base class
    // sees it.
    if (w == editempresa) editempresaExit2();
    if (w == edgrupo) edgrupoExit();
  }
  return TForm::eventFilter(watched, event);
}

// checkedId is -1 when no button is checked; that counts as consolidated.
int TFrmFiltroRelatorio::Escopo() const { return REntidade->checkedId() < 0 ? 0 : REntidade->checkedId(); }

// Hiding a row does not clear its edit. Parametros may therefore carry an entity code together
// with scope 2, and the receiver must choose by REntidade, not by which code is filled.
void TFrmFiltroRelatorio::REntidadeClick() {
  PAINELEMPRESA->setVisible(Escopo() == 1);
  PAINELGRUPO->setVisible(Escopo() == 2);
}

bool TFrmFiltroRelatorio::leCodigo(const QString& sql, const QString& codigo, QString* valor) {
  // Nine digits at most keep toInt within range: 999999999 fits a 32-bit int, while ten digits
  // might not. Longer, empty or non-numeric text returns false without touching the database.
  bool numero = !codigo.isEmpty() && codigo.size() <= 9;
  for (QChar c : codigo) numero = numero && c.isDigit();
  if (!numero) return false;
  if (!FConexao.Connected()) FConexao.Open();
  TFDQuery q(&FConexao);
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("CODIGO")).setAsInteger(codigo.toInt());
  q.Open();
  const bool achou = !q.Eof();
  // valor is written only when a row was found and may be null when the caller just needs to know
  // whether the code exists.
  if (achou && valor) *valor = q.Fields(0).AsString();
  q.Close();
  return achou;
}

// An empty code is accepted and just clears the name. An unknown one clears the old name before
// the lookup opens, so cancelling cannot leave the name of another entity beside the code.
void TFrmFiltroRelatorio::editempresaExit2() {
  const QString codigo = editempresa->text().trimmed();
  if (codigo.isEmpty()) {
    LABELEMPRESA->clear();
    return;
  }
  QString nome;
  if (leCodigo(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = :CODIGO"), codigo, &nome)) {
    LABELEMPRESA->setText(nome);
    return;
  }
  LABELEMPRESA->clear();
  SpeedButton4Click();
}

// Checks existence only, hence the null valor; the description label is filled by the lookup, not
// by typing a valid code.
void TFrmFiltroRelatorio::edgrupoExit() {
  const QString codigo = edgrupo->text().trimmed();
  if (codigo.isEmpty()) return;
  if (!leCodigo(QStringLiteral("SELECT DESCRICAO FROM TABEMPGRUPO WHERE GRUPO = :CODIGO"), codigo, nullptr))
    spGrupoClick();
}

// Shared by both lookup buttons and both failed exit checks. The strings are local, so edit and
// label change together on OK and not at all on cancel or with an empty hook.
void TFrmFiltroRelatorio::pesquisa(const std::function<bool(QString&, QString&)>& janela, QLineEdit* codigo,
                                   QLabel* descricao) {
  QString c, d;
  if (janela && janela(c, d)) {
    codigo->setText(c);
    descricao->setText(d);
  }
  // Focus returns to the edit after either outcome, so leaving it again repeats the exit check on
  // whatever code it then holds.
  if (codigo->isEnabled()) codigo->setFocus();
}

void TFrmFiltroRelatorio::SpeedButton4Click() { pesquisa(PesquisaEmpresa, editempresa, LABELEMPRESA); }

void TFrmFiltroRelatorio::spGrupoClick() { pesquisa(PesquisaGrupo, edgrupo, Label16); }

// The window's object name, set from config.Nome, is the form key. The report is passed by
// reference, so the layout manager works on the caller's own object, which must outlive the
// window's use of it.
void TFrmFiltroRelatorio::BtnLayoutClick() {
  if (Relatorio && AbreLayout) AbreLayout(objectName(), *Relatorio);
}

// Works on a copy of the flags and takes it over only when Le succeeds; otherwise the three
// members keep the values they had before the click.
void TFrmFiltroRelatorio::DefineRegioesAssinatura() {
  bool regioes[3] = {RegiaoESQ, RegiaoCEN, RegiaoDIR};
  if (!Assinaturas.Le(editempresa->text(), regioes)) return;
  RegiaoESQ = regioes[0];
  RegiaoCEN = regioes[1];
  RegiaoDIR = regioes[2];
}

// Dates and codes go out as typed, without conversion or checks, so validating them is left to
// whoever receives the record.
TParametrosFiltro TFrmFiltroRelatorio::Parametros() const {
  TParametrosFiltro p;
  p.DataInicial = edInicial->text();
  p.DataFinal = edFinal->text();
  p.EditEmpresa = editempresa->text();
  p.EdGrupo = edgrupo->text();
  p.RegionEsq = RegiaoESQ;
  p.RegionCen = RegiaoCEN;
  p.RegionDir = RegiaoDIR;
  p.REntidade = Escopo();
  return p;
}

// The signature flags must be settled first because Parametros copies them into the record. The
// window stays open afterwards, and each click takes a new snapshot of the fields.
void TFrmFiltroRelatorio::BtnImprimirClick() {
  DefineRegioesAssinatura();
  if (Imprime) Imprime(Parametros());
}
