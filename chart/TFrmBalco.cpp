// Chart-of-accounts maintenance: the window (TFrmBalco).
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "chart/UBalco.h"
#include "chart/UimprimePlano.h"
#include "chart/Ulocalizabalco.h"
#include "core/data/BaseDados.h"
#include "core/data/FDQuery.h"
#include "core/data/Tdm.h"
#include "core/services/FuncoesSistema.h"
#include "core/services/Mensagens.h"

namespace {

// Runs the window that lists, adds, changes and removes accounts of the chart. The constructor
// builds the widgets and connects them, and the first showing calls FormShow, which loads the grid
// through carrega. Acao holds the mode: null while browsing, 'I' for a new account, 'A' for a
// change; editando switches the widgets to match. FEditada keeps the account being edited, and
// BtnOk_Click joins it with the screen, then has FLogica validate and store it before the grid is
// loaded again. Grid rows point back into FContas by an index stored in each cell, because sorting
// moves the rows.
const char* const kTitulos[] = {"Conta Contábil", "Descrição",     "Tipo",         "Sistema",
                                "Origem",         "Identificador", "Detalhamento", "Detalhamento ISF P",
                                "Encerra",        "Inverte Saldo"};

// The caption is only for display; the value stored with each item is what poeValor and valorDe
// work with, so captions can change without touching saved data.
QComboBox* comboValores(QWidget* pai, const char* nome,
                        const QList<std::pair<const char*, const char*>>& itens) {
  auto* c = new QComboBox(pai);
  c->setObjectName(QString::fromLatin1(nome));
  for (const auto& [texto, valor] : itens) c->addItem(QString::fromUtf8(texto), QString::fromLatin1(valor));
  return c;
}

// A value not among the items falls back to the first one. That is the blank item in most of these
// boxes, but ORÇAMENTÁRIO in CbSistema, where the blank comes last.
void poeValor(QComboBox* c, const QString& v) { c->setCurrentIndex(qMax(0, c->findData(v))); }
QString valorDe(const QComboBox* c) { return c->currentData().toString(); }

// Origin, system and identifier of a new account by the class digit, for the
// courts that fix them (Pernambuco and Tocantins).
void padraoPorClasse(TContaPlano& c, bool pe) {
  // Pernambuco's 1111 accounts get all four values here and return at once; otherwise the class 1
  // entry of the table below would replace them.
  if (pe && c.BALCO.startsWith(QStringLiteral("1111"))) {
    c.IDENTIFICADOR_SUP_FINAN = QStringLiteral("F");
    c.D_C = QStringLiteral("D");
    c.GRUPO = QStringLiteral("P");
    c.ESPECIFIC = QString::fromUtf8("(6) Domicílio Bancário");
    return;
  }
  // One entry per class from 1 to 8: the first letter is the origin, the second the system. A code
  // starting with 2 takes "CP", so origin C and system P. Classes 5 and 6 are empty and keep what
  // the caller had set.
  static const char* const kPadrao[] = {"DP", "CP", "DP", "CP", "", "", "DC", "CC"};
  // A code that does not start with a digit gives 0 and is turned away by the range test, as is
  // class 9, before the table is indexed.
  const int classe = c.BALCO.left(1).toInt();
  if (classe < 1 || classe > 8 || !*kPadrao[classe - 1]) return;
  c.D_C = QChar::fromLatin1(kPadrao[classe - 1][0]);
  c.GRUPO = QChar::fromLatin1(kPadrao[classe - 1][1]);
  if (pe && classe <= 2) {
    c.IDENTIFICADOR_SUP_FINAN = QStringLiteral("X");
    c.ESPECIFIC = QStringLiteral("(1) Atributo Financeiro");
  }
}

}  // namespace

TFrmBalco::TFrmBalco(TFDConnection& conexao, TClienteTCE cliente, QWidget* parent)
    : TFormBase(parent), FConexao(conexao), FLogica(conexao, std::move(cliente)) {
  setObjectName(QStringLiteral("FrmBalco"));
  // The list and the edit area take the place between the base window's
  // action bar and its confirmation bar.
  auto* corpo = new QWidget(this);
  corpo->setObjectName(QStringLiteral("PnCorpo"));
  // Relies on the base window having a vertical layout with its spacer at position 2; the cast is
  // not checked.
  auto* base = static_cast<QVBoxLayout*>(layout());
  // takeAt hands the layout item over to the caller, so it has to be deleted here.
  delete base->takeAt(2);  // the base window's spacer
  base->insertWidget(2, corpo, 1);
  auto* g = new QGridLayout(corpo);

  DBGrid1 = new QTableWidget(this);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  // The column count, kTitulos and the value array in carrega must agree in number and order;
  // FormShow also hides column 7 by its position.
  DBGrid1->setColumnCount(10);
  QStringList titulos;
  for (const char* t : kTitulos) titulos << QString::fromUtf8(t);
  DBGrid1->setHorizontalHeaderLabels(titulos);
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->addWidget(DBGrid1, 1, 0, 1, 4);
  MemoFuncao = new QPlainTextEdit(this);
  MemoFuncao->setObjectName(QStringLiteral("MemoFuncao"));
  MemoFuncao->setReadOnly(true);
  g->addWidget(MemoFuncao, 2, 0, 1, 4);

  EdBalco = new QLineEdit(this);
  EdBalco->setObjectName(QStringLiteral("EdBalco"));
  EdTitco = new QLineEdit(this);
  EdTitco->setObjectName(QStringLiteral("EdTitco"));
  EdTitco->setMaxLength(90);
  CbOrigem = comboValores(this, "CbOrigem", {{"", ""}, {"DEVEDORA", "D"}, {"CREDORA", "C"}});
  CbTipo = comboValores(this, "CbTipo", {{"", ""}, {"SINTÉTICA(TÍTULO)", "S"}, {"ANALÍTICA", "A"}});
  CbSistema = comboValores(this, "CbSistema",
                           {{"ORÇAMENTÁRIO", "O"}, {"PATRIMONIAL", "P"}, {"COMPENSAÇÃO", "C"}, {"", ""}});
  // Left empty until FormShow, since one of its choices depends on the client.
  CbIdentificador = comboValores(this, "CbIdentificador", {});
  const std::pair<const char*, QWidget*> campos[] = {
      {"Conta Contábil", EdBalco}, {"Descrição", EdTitco},
      {"Origem", CbOrigem},        {"Tipo", CbTipo},
      {"Sistema", CbSistema},      {"Identificador Sup. Financeiro", CbIdentificador}};
  // Rows 1 and 2 hold the grid and the memo; the counter goes on past the fields to place
  // PnGrupos.
  int linha = 3;
  for (const auto& [rotulo, w] : campos) {
    g->addWidget(new QLabel(QString::fromUtf8(rotulo), this), linha, 0);
    g->addWidget(w, linha++, 1, 1, 3);
  }

  PnGrupos = new QFrame(this);
  PnGrupos->setObjectName(QStringLiteral("PnGrupos"));
  auto* hg = new QHBoxLayout(PnGrupos);
  for (int i = 0; i < 12; ++i) {
    E[i] = new QLineEdit(PnGrupos);
    E[i]->setObjectName(QStringLiteral("E%1").arg(i + 1));
    // LarguraGrupo counts groups from 1 while E counts from 0, so E[0] is the box named E1.
    const int largura = TBalco::LarguraGrupo(i + 1);
    E[i]->setMaxLength(largura);
    hg->addWidget(E[i]);
    // A full group moves on to the next open one, the last to the description.
    connect(E[i], &QLineEdit::textEdited, this, [this, i, largura](const QString& t) {
      // textEdited fires for typing only, so the texts that BtnIncluir_Click sets do not move the
      // focus. In a two-digit group "1" stays and "12" moves on.
      if (t.size() < largura || !t.back().isDigit()) return;
      for (int k = i + 1; k < 12; ++k)
        if (E[k]->isEnabled() && !E[k]->isHidden()) return E[k]->setFocus();
      EdTitco->setFocus();
    });
    // An empty group is written as zero, a two-digit group with two digits.
    connect(E[i], &QLineEdit::editingFinished, this, [this, i, largura] {
      const QString t = E[i]->text().trimmed();
      // In a two-digit group "5" becomes "05" and an empty text "00", which keeps the digits of
      // later groups in their places when the code is put together.
      if (t.size() < largura) E[i]->setText(t.rightJustified(largura, u'0'));
    });
  }
  PnGrupos->hide();
  g->addWidget(PnGrupos, linha++, 0, 1, 4);

  // The base window's buttons, with this window's captions; confirm and
  // cancel carry the names the browse and edit modes know them by.
  BtnIncluir->setText(QStringLiteral("Incluir"));
  BtnAlterar->setText(QStringLiteral("Alterar"));
  BtnExcluir->setText(QStringLiteral("Excluir"));
  BtnLocalizar->setText(QStringLiteral("Localizar"));
  BtnImprimir->setText(QStringLiteral("Imprimir"));
  BtnOk->setText(QStringLiteral("Confirmar"));
  BtnOk->setObjectName(QStringLiteral("btnOK"));
  BtnCancel->setText(QStringLiteral("Cancelar"));
  BtnCancel->setObjectName(QStringLiteral("btncancelar"));
  BtnSair->setText(QStringLiteral("Sair"));
  pnlBtnSair->show();

  connect(BtnIncluir, &QPushButton::clicked, this, [this] { BtnIncluir_Click(); });
  connect(BtnAlterar, &QPushButton::clicked, this, [this] { BtnAlterar_Click(); });
  connect(BtnExcluir, &QPushButton::clicked, this, [this] { BtnExcluir_Click(); });
  connect(BtnLocalizar, &QPushButton::clicked, this, [this] { BtnLocalizar_Click(); });
  connect(BtnImprimir, &QPushButton::clicked, this, [this] { BtnImprimir_Click(); });
  connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOk_Click(); });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancel_Click(); });
  connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] {
    // Only browsing follows the selection; during an edit a selection change must not overwrite
    // what was typed.
    if (Acao.isNull())
      if (const TContaPlano* c = Atual()) mostraConta(*c);
  });
  // Sorting moves the cells but not FContas, so after it a row number no longer equals the
  // account's index.
  connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int coluna) { DBGrid1->sortItems(coluna); });
  // A synthetic account has no system, origin nor identifier.
  connect(CbTipo, &QComboBox::currentIndexChanged, this, [this] {
    // mostraConta also changes this box while browsing, when the other boxes must stay disabled.
    if (Acao.isNull()) return;
    const bool sintetica = valorDe(CbTipo) == u"S";
    // Emptied as well as disabled, because contaDaTela reads the boxes whether or not they are
    // enabled.
    if (sintetica)
      for (QComboBox* c : {CbSistema, CbIdentificador, CbOrigem}) poeValor(c, QString());
    for (QComboBox* c : {CbSistema, CbIdentificador, CbOrigem}) c->setEnabled(!sintetica);
  });

  // The dialogs are opened through function members, so a caller can replace them and drive the
  // window without a modal loop. An empty code stands for a cancelled search.
  ExecutaLocaliza = [](Tfrmlocalizabalco& f) {
    return f.exec() == QDialog::Accepted ? f.BalcoEscolhido() : QString();
  };
  Imprime = [this] {
    // The client and FiltroCliente are read when printing starts, not when this function is
    // assigned, so the filter set further down still counts.
    TFrmimprimeplano f(FConexao, UsaSistemaTCE(TSistemaTCE::SIGA, FLogica.Cliente()), FiltroCliente, this);
    ExecutaImpressao(f);
  };
  ExecutaImpressao = [](TFrmimprimeplano& f) { f.exec(); };
  if (::dm && ::dm->CadCli) FiltroCliente = ::dm->CadCli->FiltraDB(QString(), QStringLiteral("WHERE"));
}

void TFrmBalco::showEvent(QShowEvent* e) {
  TFormBase::showEvent(e);
  // A window can be hidden and shown many times; loading only on the first showing keeps the
  // selection and any edit in progress.
  if (!FMostrado) FormShow();
  FMostrado = true;
}

void TFrmBalco::FormShow() {
  setWindowTitle(QStringLiteral("Diário Razão (") + VersaoExe() + u')');
  setTitulo(QStringLiteral("   CADASTRO DE PLANO DE CONTAS"));
  // Has to be filled before carrega, which selects the first row and so makes mostraConta look up
  // the identifier among these items.
  CbIdentificador->clear();
  CbIdentificador->addItem(QString(), QString());
  CbIdentificador->addItem(QStringLiteral("FINANCEIRO"), QStringLiteral("F"));
  CbIdentificador->addItem(QStringLiteral("PERMANENTE"), QStringLiteral("P"));
  if (UsaSistemaTCE(TSistemaTCE::SIAPC, FLogica.Cliente()))
    CbIdentificador->addItem(QStringLiteral("MISTA"), QStringLiteral("X"));
  DBGrid1->setColumnHidden(7, !UsaSistemaTCE(TSistemaTCE::ESFINGE_MS, FLogica.Cliente()));
  carrega();
  // After the load, so that leaving edit mode can show the current account and clear Acao.
  editando(false);
}

void TFrmBalco::carrega() {
  // Replaces the list that Atual points into, so a pointer taken before this call must not be used
  // after it.
  FContas = FLogica.Contas();
  // With sorting on, a row could move as soon as its first cell was set, and the remaining cells
  // would land in another account's row.
  DBGrid1->setSortingEnabled(false);
  DBGrid1->setRowCount(FContas.size());
  for (int l = 0; l < FContas.size(); ++l) {
    const TContaPlano& c = FContas[l];
    const QString v[] = {
        c.BALCO,     c.TITCO,       c.TIPO,    c.GRUPO,        c.D_C, c.IDENTIFICADOR_SUP_FINAN,
        c.ESPECIFIC, c.ESPECIFIC_P, c.ENCERRA, c.INVERTE_SALDO};
    // The font follows the account's class, by its first digit or by the
    // title row that names the class (drawn bold italic).
    static const std::pair<const char*, QColor> kClasses[] = {
        {"ATIVO", Qt::black},
        {"PASSIVO", QColor(0, 128, 0)},
        {"DESPESA", Qt::blue},
        {"RECEITAS", QColor(0, 128, 128)},
        {"RESULTADO DO EXERCICIO DIMINUITIVO", Qt::red},
        {"RESULTADO DO EXERCICIO AUMENTATIVO", Qt::blue}};
    // Code "3..." gives index 2, the colour of DESPESA. Classes 7 and 8 give 6 and 7, outside the
    // table, and keep the default colour, as does a code without a leading digit, which gives -1.
    int classe = c.BALCO.left(1).toInt() - 1;
    bool titulo = false;
    // The whole title must match, ignoring case, and a match overrides the class taken from the
    // code.
    for (int k = 0; k < 6; ++k)
      if (c.TITCO.compare(QLatin1String(kClasses[k].first), Qt::CaseInsensitive) == 0) {
        classe = k;
        titulo = true;
      }
    for (int k = 0; k < 10; ++k) {
      auto* item = new QTableWidgetItem(v[k]);
      // Ties the cell to its account in FContas whatever the sort order; Atual reads it from
      // column 0.
      item->setData(Qt::UserRole, l);
      item->setBackground(c.TIPO == u"S" ? QColor(0xF7, 0xDE, 0x9C) : QColor(0xEF, 0xEF, 0xE6));
      if (classe >= 0 && classe < 6) item->setForeground(kClasses[classe].second);
      if (titulo) {
        QFont f = item->font();
        f.setBold(true);
        f.setItalic(true);
        item->setFont(f);
      }
      DBGrid1->setItem(l, k, item);
    }
  }
  // Selecting the row fires currentCellChanged, which fills the fields below when no edit is open.
  if (!FContas.isEmpty()) DBGrid1->setCurrentCell(0, 0);
}

// Gives null when no row is selected. The pointer leads into FContas and lasts until the next
// carrega.
const TContaPlano* TFrmBalco::Atual() const {
  const int l = DBGrid1->currentRow();
  if (l < 0 || !DBGrid1->item(l, 0)) return nullptr;
  return &FContas[DBGrid1->item(l, 0)->data(Qt::UserRole).toInt()];
}

// Compares the text shown in column 0, so it works in any sort order. When the code is missing the
// selection stays where it was.
bool TFrmBalco::Localiza(const QString& balco) {
  for (int l = 0; l < DBGrid1->rowCount(); ++l)
    if (DBGrid1->item(l, 0) && DBGrid1->item(l, 0)->text() == balco) {
      DBGrid1->setCurrentCell(l, 0);
      return true;
    }
  return false;
}

void TFrmBalco::mostraConta(const TContaPlano& c) {
  EdBalco->setText(c.BALCO);
  EdTitco->setText(c.TITCO);
  poeValor(CbOrigem, c.D_C);
  poeValor(CbTipo, c.TIPO);
  poeValor(CbSistema, c.GRUPO);
  poeValor(CbIdentificador, c.IDENTIFICADOR_SUP_FINAN);
  MemoFuncao->setPlainText(c.FUNCAO);
}

void TFrmBalco::editando(bool sim) {
  for (QWidget* w :
       std::initializer_list<QWidget*>{EdBalco, EdTitco, CbOrigem, CbTipo, CbSistema, CbIdentificador})
    w->setEnabled(sim);
  for (QPushButton* b : {BtnIncluir, BtnAlterar, BtnExcluir, BtnLocalizar, BtnImprimir, BtnSair})
    b->setEnabled(!sim);
  BtnOk->setEnabled(sim);
  BtnCancel->setEnabled(sim);
  // With the grid disabled the user cannot pick another row during an edit, so Atual still gives
  // the account to go back to on cancel.
  DBGrid1->setEnabled(!sim);
  // Leaving edit mode puts the current row's stored values back in the fields, which is how a
  // cancel discards the typing.
  if (!sim) {
    Acao = QChar();
    PnGrupos->hide();
    if (const TContaPlano* c = Atual()) mostraConta(*c);
  }
}

TContaPlano TFrmBalco::contaDaTela() const {
  // Starting from FEditada keeps the columns that have no field here, such as ESPECIFIC and
  // FUNCAO; a blank account would lose them on saving.
  TContaPlano c = FEditada;
  c.BALCO = EdBalco->text().trimmed();
  c.TITCO = EdTitco->text().trimmed();
  c.D_C = valorDe(CbOrigem);
  c.TIPO = valorDe(CbTipo);
  c.GRUPO = valorDe(CbSistema);
  c.IDENTIFICADOR_SUP_FINAN = valorDe(CbIdentificador);
  return c;
}

void TFrmBalco::focaCampo(const QString& campo) {
  // "E3" focuses E[2]. A field name starting with E must therefore be a group from E1 to E12; an
  // unknown name of another kind moves nothing.
  if (campo.startsWith(u'E')) return E[campo.mid(1).toInt() - 1]->setFocus();
  const std::pair<const char*, QWidget*> mapa[] = {
      {"BALCO", EdBalco}, {"TITCO", EdTitco}, {"D_C", CbOrigem}, {"TIPO", CbTipo}, {"GRUPO", CbSistema}};
  for (const auto& [nome, w] : mapa)
    if (campo == QLatin1String(nome)) w->setFocus();
}

void TFrmBalco::BtnIncluir_Click() {
  // An empty text means the action is allowed; otherwise it holds the reason to show.
  const QString recusa = FLogica.Recusa(TAcaoBalco::Incluir);
  if (!recusa.isEmpty()) return Aviso(recusa, TMsgDlgType::mtWarning);
  Tfrmlocalizabalco f(FConexao, this, UsaSistemaTCE(TSistemaTCE::ESFINGE_MS, FLogica.Cliente()));
  // Limits the search to accounts that may take a child.
  f.FFilterDataSet = FLogica.CandidatosPai();
  const QString pai = ExecutaLocaliza(f);
  if (pai.isEmpty()) return BtnCancel_Click();
  const QString codigo = FLogica.PropoeCodigo(pai);
  if (codigo.isEmpty()) {
    Aviso(QString::fromUtf8("Não há código livre abaixo da conta escolhida! Verifique!"),
          TMsgDlgType::mtWarning);
    return BtnCancel_Click();
  }
  // Starts blank so that nothing from an earlier edit reaches the new account.
  FEditada = {};
  FEditada.BALCO = codigo;
  FEditada.TIPO = QStringLiteral("A");
  const TClienteTCE& cli = FLogica.Cliente();
  const bool pe = UsaSistemaTCE(TSistemaTCE::SAGRES_PE, cli);
  if (pe || UsaSistemaTCE(TSistemaTCE::SICAP_TO, cli)) {
    // Set before the class table is applied, because classes 5 and 6 have no entry there and would
    // otherwise have no origin.
    FEditada.D_C = QStringLiteral("D");
    padraoPorClasse(FEditada, pe);
  } else {
    FEditada.D_C = QStringLiteral("D");
    if (UsaSistemaTCE(TSistemaTCE::SIAPC, cli)) {
      const int classe = codigo.left(1).toInt();
      // A code of class 2 gets P, class 5 gets O and class 7 gets C.
      FEditada.GRUPO = classe <= 4   ? QStringLiteral("P")
                       : classe <= 6 ? QStringLiteral("O")
                                     : QStringLiteral("C");
      // 1111 must be tested before the single digit 1, or those accounts would get P instead of F.
      FEditada.IDENTIFICADOR_SUP_FINAN = codigo.startsWith(QStringLiteral("1111")) ? QStringLiteral("F")
                                         : codigo.startsWith(u'1') || codigo.startsWith(u'2')
                                             ? QStringLiteral("P")
                                             : QString();
    }
  }
  // Set before mostraConta, so that the CbTipo handler already treats the change as part of an
  // edit.
  Acao = u'I';
  editando(true);
  mostraConta(FEditada);
  // The code of a new account is typed in the group boxes, and BtnOk_Click builds it from them.
  EdBalco->setEnabled(false);
  const QStringList grupos = TBalco::Grupos(codigo);
  // The length of the proposed code decides how many boxes show; the rest are hidden and later
  // count as empty.
  const int n = TBalco::NumeroGrupos(codigo.size());
  // The parent's own groups stay as they are: a group is locked when the
  // parent fills it (groups 4 and 5 together; group 8 also when the parent
  // fills group 9); group 12 stays open.
  const QStringList doPai = TBalco::Grupos(pai);
  auto preenchido = [&](int i) {
    const QString g = doPai.value(i);
    // A group counts as filled when it has a digit other than zero: "01" does, "00" and a missing
    // group do not.
    return !g.isEmpty() && g.count(u'0') != g.size();
  };
  for (int i = 0; i < 12; ++i) {
    E[i]->setText(grupos.value(i));
    E[i]->setVisible(i < n);
    // Here i counts from 0, so 3 and 4 are groups 4 and 5. A parent that fills only groups 1 to 3
    // locks those three and leaves the others open; one that fills group 5 but not 4 locks both.
    const bool travado = i == 11            ? false
                         : i == 3 || i == 4 ? preenchido(3) || preenchido(4)
                         : i == 7           ? preenchido(7) || preenchido(8)
                                            : preenchido(i);
    E[i]->setEnabled(!travado);
  }
  PnGrupos->show();
  EdTitco->setFocus();
}

void TFrmBalco::BtnAlterar_Click() {
  const TContaPlano* c = Atual();
  if (!c) return;
  const QString recusa = FLogica.Recusa(TAcaoBalco::Alterar, c->BALCO);
  if (!recusa.isEmpty()) return Aviso(recusa, TMsgDlgType::mtWarning);
  // A copy, so that editing does not touch the list the grid is drawn from.
  FEditada = *c;
  Acao = u'A';
  editando(true);
  // An existing account keeps its code; only its other fields can change.
  EdBalco->setEnabled(false);
  const TClienteTCE& cli = FLogica.Cliente();
  // An account with USUARIO empty is taken as belonging to the standard chart, except in Alagoas
  // and Paraná, which have their own limits below.
  const bool livre = !c->USUARIO.isEmpty() || UsaSistemaTCE(TSistemaTCE::SICAP_AL, cli) ||
                     UsaSistemaTCE(TSistemaTCE::SIMAM, cli);
  if (!livre) {
    // A standard account of the court's chart only switches between synthetic and analytic.
    QString sistema;
    // The loop stops at the first system that fits. If none does, the text stays empty, and
    // SistemaTCE is emptied with it.
    for (TSistemaTCE p : {TSistemaTCE::SICAP_TO, TSistemaTCE::SAGRES_PE, TSistemaTCE::SIAPC})
      if (UsaSistemaTCE(p, cli, &sistema)) break;
    SistemaTCE = sistema;
    Aviso(QStringLiteral("A conta a ser alterada é uma conta padrão do plano de contas ") + sistema +
              QStringLiteral(
                  ". Portanto só será possível alterar o tipo da conta entre \"Analitica\" ou \"Sintética\" "
                  "as outras informações não poderão sofrer alterações!"),
          TMsgDlgType::mtWarning);
    for (QWidget* w : std::initializer_list<QWidget*>{EdTitco, CbOrigem, CbSistema, CbIdentificador})
      w->setEnabled(false);
  } else if (UsaSistemaTCE(TSistemaTCE::SICAP_AL, cli)) {
    // Alagoas leaves the title, origin and identifier open.
    CbTipo->setEnabled(false);
    CbSistema->setEnabled(false);
  } else if (UsaSistemaTCE(TSistemaTCE::SIMAM, cli)) {
    // Paraná leaves the title, type and identifier open.
    CbSistema->setEnabled(false);
    CbOrigem->setEnabled(false);
  } else if (UsaSistemaTCE(TSistemaTCE::SAGRES_PE, cli)) {
    // Reached only for accounts with USUARIO filled, since the others were handled above; just the
    // title remains open.
    for (QWidget* w : std::initializer_list<QWidget*>{CbSistema, CbOrigem, CbIdentificador, CbTipo})
      w->setEnabled(false);
  }
}

void TFrmBalco::BtnExcluir_Click() {
  const TContaPlano* c = Atual();
  if (!c) return;
  // Copied for the calls below, so that the code does not depend on the pointer into FContas.
  const QString balco = c->BALCO;
  const QString recusa = FLogica.Recusa(TAcaoBalco::Excluir, balco);
  if (!recusa.isEmpty()) return Aviso(recusa, TMsgDlgType::mtWarning);
  // Stricter than the test for changes: USUARIO must be exactly T or A, not merely filled.
  if (c->USUARIO != u"T" && c->USUARIO != u"A")
    return Aviso(
        QString::fromUtf8("Não é permitida a exclusão de contas que não foram inseridas pelo próprio "
                          "usuário! Exclusão cancelada!"),
        TMsgDlgType::mtWarning);
  if (Pergunta(QStringLiteral("Excluir Codigo Patrimonial?"), TMsgDlgType::mtConfirmation, mbOK | mbCancel) !=
      mrOk)
    return;
  // Returns the error text, empty on success; the grid is reloaded only then.
  const QString erro = FLogica.Exclui(balco);
  if (!erro.isEmpty()) return Aviso(erro, TMsgDlgType::mtWarning);
  carrega();
}

void TFrmBalco::BtnLocalizar_Click() {
  // FFilterDataSet is not set here, unlike in BtnIncluir_Click, because the search is not for a
  // parent account.
  Tfrmlocalizabalco f(FConexao, this, UsaSistemaTCE(TSistemaTCE::ESFINGE_MS, FLogica.Cliente()));
  const QString balco = ExecutaLocaliza(f);
  if (!balco.isEmpty()) Localiza(balco);
}

void TFrmBalco::BtnImprimir_Click() {
  if (Imprime) Imprime();
}

bool TFrmBalco::BtnOk_Click() {
  // Without an open edit there is nothing to save; true is returned only after a successful save.
  if (Acao.isNull()) return false;
  TContaPlano c = contaDaTela();
  QStringList grupos;
  // Only a new account takes its code from the groups. For a change the list stays empty and the
  // code comes from EdBalco.
  if (Acao == u'I' && !PnGrupos->isHidden())
    for (int i = 0; i < 12; ++i) grupos << (E[i]->isHidden() ? QString() : E[i]->text().trimmed());
  if (!grupos.isEmpty()) c.BALCO = TBalco::CodigoDosGrupos(grupos);
  TErroBalco erro = FLogica.Valida(c, Acao == u'I', grupos);
  // Storing is tried only when validation found nothing, and both kinds of error share the
  // handling below.
  if (erro.vazio()) erro = FLogica.Grava(c, Acao == u'I');
  if (!erro.vazio()) {
    Aviso(erro.Mensagem, TMsgDlgType::mtWarning);
    focaCampo(erro.Campo);
    // Acao is untouched, so the edit stays open with the typed values and can be corrected.
    return false;
  }
  // Cleared before the reload so that selecting a row refreshes the fields again.
  Acao = QChar();
  carrega();
  // Must come between carrega, which selects the first row, and editando(false), which shows the
  // current one; this way the saved account ends up on screen.
  Localiza(c.BALCO);
  editando(false);
  return true;
}

// Also the way out of BtnIncluir_Click when no parent is chosen or no code is free.
void TFrmBalco::BtnCancel_Click() {
  FEditada = {};
  editando(false);
}
