// Choice of the detailed accounts of the trial balance.
#include "chart/UBALANCETEDetalha.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "chart/ClassePrevidencia.h"
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/Tdm.h"
#include "core/services/Mensagens.h"

// Keeps two lists of chart accounts, those that may be detailed and those already chosen, and
// offers a window that moves accounts between them. Carrega reads both lists into memory and the
// filters work on that copy, so typing in a filter runs no query. A move writes to
// BALANCETE_DETALHA account by account, then reloads the lists and redraws both grids. The window
// loads its data when it is first shown, not when it is built.
bool TFiltroDetalha::aceita(const TContaDetalha& c) const {
  if (!conta.isEmpty() && !c.BALCO.startsWith(conta)) return false;
  // The queries deliver titles in upper case, so only the typed text is raised: "caixa" finds
  // "CAIXA GERAL".
  if (!nome.isEmpty() && !c.TITCO.contains(nome.toUpper())) return false;
  return especific.isEmpty() || c.ESPECIFIC == especific;
}

// The text is pasted straight after IN, so each list must keep its parentheses. Changing a list
// affects both the accounts offered and the detail kinds of the filter combos.
QString TBalanceteDetalha::ListaTags(const TClienteTCE& c) {
  // CADCLI.EST as typed, in any case.
  const QString est = c.EST.trimmed().toUpper();
  if (est == u"AM") return QStringLiteral("(2,3,6,13,22,23,25,99)");
  if (est == u"BA") return QStringLiteral("(2,3,6,22,23,25,99)");
  if (est == u"MS") return QStringLiteral("(1,2,3,4,5,6,14,22,23,25,99)");
  return QStringLiteral("(1,2,3,4,22,23,25,99)");
}

// The left join with B.BALCO IS NULL keeps just the accounts that are not chosen yet. The pension
// condition is joined by OR inside the same parentheses as the tags, so that this test applies to
// it as well.
QString TBalanceteDetalha::SqlDisponiveis() const {
  const QString lista = ListaTags(FCliente);
  QString previdencia;
  // From 2022 the Rio de Janeiro court details the pension-fund investments.
  if (FCliente.EST == u"RJ" && FCliente.MEXER >= 2022)
    previdencia = QStringLiteral(" OR ( ") +
                  TKALOPrevidencia(FCliente.EST, QString::number(FCliente.MEXER))
                      .GetContasRPPSSemISF({TRPPSContas::TRCFinanceiro, TRPPSContas::TRCPermanente},
                                           QStringLiteral("A"), true) +
                  u')';
  QString sql =
      QStringLiteral(
          "select A.balco,UPPER(A.TITCO) TITCO,A.ESPECIFIC FROM CONPLA_TCE A LEFT JOIN BALANCETE_DETALHA B "
          "ON B.BALCO=A.BALCO where ( A.TAG IN ") +
      lista + previdencia + QStringLiteral(") AND B.BALCO IS NULL ");
  // This half offers accounts through their second detail, renamed to ESPECIFIC so the columns of
  // both halves line up. UNION drops only identical rows, so an account whose two details differ
  // appears twice.
  if (UsaSistemaTCE(TSistemaTCE::ESFINGE_MS, FCliente))
    sql += QStringLiteral(
               "UNION select A.balco,UPPER(A.TITCO) TITCO,A.ESPECIFIC_P as ESPECIFIC FROM CONPLA_TCE A "
               "LEFT JOIN BALANCETE_DETALHA B ON B.BALCO=A.BALCO WHERE A.ESPECIFIC_P IS NOT NULL "
               "AND (SELECT * FROM PEGA_NUMERO(A.ESPECIFIC_P)) IN ") +
           lista + QStringLiteral(" AND B.BALCO IS NULL ");
  return sql;
}

namespace {

// The columns are read by position, so each statement passed here must select code, title and
// detail in that order.
QVector<TContaDetalha> le(TFDConnection& c, const QString& sql) {
  QVector<TContaDetalha> r;
  TFDQuery q(&c);
  q.Open(sql);
  for (; !q.Eof(); q.Next())
    r.append({q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed(),
              q.Fields(2).AsString().trimmed()});
  q.Close();
  // The statements carry no ORDER BY, so the order of the grids is made here. Two rows of the same
  // account may come in either order.
  std::sort(r.begin(), r.end(),
            [](const TContaDetalha& a, const TContaDetalha& b) { return a.BALCO < b.BALCO; });
  return r;
}

}  // namespace

// Visiveis sees only what was read here, so this must run again after Adiciona or Retira.
void TBalanceteDetalha::Carrega() {
  FDisponiveis = le(FConexao, SqlDisponiveis());
  // The chosen list is not limited by tag: a chosen account stays visible even if its tag is not
  // in the state's list. A chosen code that has no row in CONPLA_TCE does not appear.
  FDetalhadas =
      le(FConexao, QStringLiteral(" select A.balco,UPPER(A.TITCO) TITCO,A.ESPECIFIC FROM CONPLA_TCE A "
                                  "INNER JOIN BALANCETE_DETALHA B ON B.BALCO=A.BALCO"));
}

QStringList TBalanceteDetalha::Especificacoes() {
  QStringList r;
  TFDQuery q(&FConexao);
  q.Open(QStringLiteral("select distinct ESPECIFIC FROM CONPLA_TCE WHERE TAG IN ") + ListaTags(FCliente));
  for (; !q.Eof(); q.Next()) r << q.Fields(0).AsString().trimmed();
  q.Close();
  return r;
}

QVector<TContaDetalha> TBalanceteDetalha::Visiveis(bool disponiveis, const TFiltroDetalha& filtro) const {
  QVector<TContaDetalha> r;
  for (const TContaDetalha& c : disponiveis ? FDisponiveis : FDetalhadas)
    if (filtro.aceita(c)) r.append(c);
  return r;
}

// RDB$DATABASE is Firebird's one-row system table, so the select yields one row to insert, or none
// when the account is already chosen.
void TBalanceteDetalha::Adiciona(const QString& balco) {
  TFDQuery q(&FConexao);
  // An account listed twice (by its tag and, for MS, by its second
  // detail) is chosen once.
  q.setSQL(QStringLiteral(
      "insert into BALANCETE_DETALHA (BALCO) select :BALCO from RDB$DATABASE where not exists (select 1 "
      "from BALANCETE_DETALHA where BALCO = :BALCO)"));
  q.ParamByName(QStringLiteral("BALCO")).setValue(balco);
  q.ExecSQL();
}

// Deleting a code that is not there changes no row, so an account listed twice can be removed
// twice without harm.
void TBalanceteDetalha::Retira(const QString& balco) {
  TFDQuery q(&FConexao);
  q.setSQL(QStringLiteral("delete from BALANCETE_DETALHA where BALCO = :BALCO"));
  q.ParamByName(QStringLiteral("BALCO")).setValue(balco);
  q.ExecSQL();
}

// ----- window ----------------------------------------------------------------

namespace {

// The column order is relied on elsewhere: Atualiza fills the cells by index and move takes the
// account code from column 0.
QTableWidget* grade(QWidget* pai, const char* nome) {
  auto* g = new QTableWidget(0, 3, pai);
  g->setObjectName(QString::fromLatin1(nome));
  g->setHorizontalHeaderLabels(
      {QStringLiteral("Conta"), QStringLiteral("Descrição"), QStringLiteral("Detalhamento")});
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->horizontalHeader()->setStretchLastSection(true);
  return g;
}

QLineEdit* edicao(QWidget* pai, const char* nome) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  return e;
}

}  // namespace

// Only widgets and connections are made here. The grids and combos stay empty until FormShow.
TFrmBalanceteDetalha::TFrmBalanceteDetalha(Tdm& modulo, QWidget* parent)
    : TForm(parent), FLogica(modulo.Conexao, LeClienteTCE(modulo)) {
  setObjectName(QStringLiteral("FrmBalanceteDetalha"));
  setWindowTitle(QStringLiteral("Detalhar Conta no balancete"));
  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("CONTAS DISPONÍVEIS"), this), 0, 0);
  g->addWidget(new QLabel(QStringLiteral("CONTAS QUE MOSTRARÃO DETALHAMENTO  NO BALANCETE"), this), 0, 2);
  EdContaDisp = edicao(this, "EdContaDisp");
  EdNomeDisp = edicao(this, "EdNomeDisp");
  EdContaDet = edicao(this, "EdContaDet");
  EdNomeDet = edicao(this, "EdNomeDet");
  CbTagDisp = new QComboBox(this);
  CbTagDisp->setObjectName(QStringLiteral("CbTagDisp"));
  CbTagDet = new QComboBox(this);
  CbTagDet->setObjectName(QStringLiteral("CbTagDet"));
  auto* filtrosDisp = new QVBoxLayout;
  auto* filtrosDet = new QVBoxLayout;
  // The first pair spells out its type so that the following ones can be plain braces and each
  // pointer converts to QWidget*.
  for (auto [l, w] : {std::pair<const char*, QWidget*>{"Filtrar conta", EdContaDisp},
                      {"Filtrar nome", EdNomeDisp},
                      {"Filtrar TAGs (Disponíveis)", CbTagDisp}}) {
    filtrosDisp->addWidget(new QLabel(QString::fromUtf8(l), this));
    filtrosDisp->addWidget(w);
  }
  for (auto [l, w] : {std::pair<const char*, QWidget*>{"Filtrar conta", EdContaDet},
                      {"Filtrar nome", EdNomeDet},
                      {"Filtrar TAGs (Disponíveis)", CbTagDet}}) {
    filtrosDet->addWidget(new QLabel(QString::fromUtf8(l), this));
    filtrosDet->addWidget(w);
  }
  g->addLayout(filtrosDisp, 1, 0);
  g->addLayout(filtrosDet, 1, 2);
  GradeDisponiveis = grade(this, "GradeDisponiveis");
  GradeDetalhadas = grade(this, "GradeDetalhadas");
  g->addWidget(GradeDisponiveis, 2, 0);
  g->addWidget(GradeDetalhadas, 2, 2);
  auto* meio = new QVBoxLayout;
  const std::pair<const char*, void (TFrmBalanceteDetalha::*)()> botoes[] = {
      {">>", &TFrmBalanceteDetalha::BtnAdicionaTodas_Click},
      {">", &TFrmBalanceteDetalha::BtnAdiciona_Click},
      {"<", &TFrmBalanceteDetalha::BtnRetira_Click},
      {"<<", &TFrmBalanceteDetalha::BtnRetiraTodas_Click}};
  for (const auto& [texto, acao] : botoes) {
    auto* b = new QPushButton(QString::fromLatin1(texto), this);
    b->setObjectName(QStringLiteral("Btn") + QString::fromLatin1(texto));
    // acao is a structured binding, and the capture with an initializer gives the lambda its own
    // copy, which outlives the loop.
    connect(b, &QPushButton::clicked, this, [this, acao = acao] { (this->*acao)(); });
    meio->addWidget(b);
  }
  g->addLayout(meio, 2, 1);
  g->addWidget(
      new QLabel(
          QStringLiteral("Contas localizadas do lado direito serão detalhadas na impressão do balancete!"),
          this),
      3, 0, 1, 3);
  auto* fechar = new QPushButton(QStringLiteral("Fecha&r"), this);
  fechar->setObjectName(QStringLiteral("BtnFechar"));
  // The moves have run their statements by then, so closing has nothing left to save.
  connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
  g->addWidget(fechar, 4, 2, Qt::AlignRight);
  for (QLineEdit* e : {EdContaDisp, EdNomeDisp, EdContaDet, EdNomeDet})
    connect(e, &QLineEdit::textChanged, this, [this] { Atualiza(); });
  for (QComboBox* c : {CbTagDisp, CbTagDet})
    connect(c, &QComboBox::currentTextChanged, this, [this] { Atualiza(); });
  resize(1000, 600);
}

void TFrmBalanceteDetalha::showEvent(QShowEvent* e) {
  TForm::showEvent(e);
  // Qt sends a show event each time the window reappears; the flag keeps the loading to the first.
  // It is set before FormShow, so a show event arriving during the load does not start another.
  if (!FMostrado) {
    FMostrado = true;
    FormShow();
  }
}

void TFrmBalanceteDetalha::FormShow() {
  const QStringList tipos = FLogica.Especificacoes();
  for (QComboBox* c : {CbTagDisp, CbTagDet}) {
    // Clearing and filling a combo changes its current text, which would call Atualiza before the
    // lists are loaded. With signals blocked, one redraw at the end suffices.
    c->blockSignals(true);
    c->clear();
    // The blank first entry stands for no filter on the detail kind.
    c->addItem(QString());
    c->addItems(tipos);
    c->blockSignals(false);
  }
  FLogica.Carrega();
  Atualiza();
}

TFiltroDetalha TFrmBalanceteDetalha::filtro(bool disponiveis) const {
  if (disponiveis) return {EdContaDisp->text(), EdNomeDisp->text(), CbTagDisp->currentText()};
  return {EdContaDet->text(), EdNomeDet->text(), CbTagDet->currentText()};
}

void TFrmBalanceteDetalha::Atualiza() {
  for (bool disp : {true, false}) {
    QTableWidget* g = disp ? GradeDisponiveis : GradeDetalhadas;
    const QVector<TContaDetalha> linhas = FLogica.Visiveis(disp, filtro(disp));
    // The position is kept across a redraw, with no current row counting as row 0. If row 5 was
    // current and 3 rows remain, row 2 becomes current, so repeated clicks on a move button keep
    // working.
    const int atual = std::max(0, g->currentRow());
    g->setRowCount(static_cast<int>(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r) {
      g->setItem(r, 0, new QTableWidgetItem(linhas[r].BALCO));
      g->setItem(r, 1, new QTableWidgetItem(linhas[r].TITCO));
      g->setItem(r, 2, new QTableWidgetItem(linhas[r].ESPECIFIC));
    }
    if (!linhas.isEmpty()) g->setCurrentCell(std::min(atual, static_cast<int>(linhas.size()) - 1), 0);
  }
}

// All four buttons end here; the name hides QWidget::move within this class.
void TFrmBalanceteDetalha::move(bool adiciona, bool todas) {
  QTableWidget* g = adiciona ? GradeDisponiveis : GradeDetalhadas;
  const int atual = g->currentRow();
  if (atual < 0) return;
  if (todas && Pergunta(adiciona ? QStringLiteral("Adicionar todas as contas para detalhamento?")
                                 : QStringLiteral("Deseja retirar detalhamento de todas as contas?"),
                        TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
    return;
  // The range starts at the current row and covers only what the filter shows. With row 4 current
  // out of 10, a move of all takes rows 4 to 9; a single move takes row 4.
  const int fim = todas ? g->rowCount() : atual + 1;
  for (int r = atual; r < fim; ++r) {
    // The grid is not redrawn inside the loop, so the row numbers stay valid while the table
    // changes.
    const QString balco = g->item(r, 0)->text();
    adiciona ? FLogica.Adiciona(balco) : FLogica.Retira(balco);
  }
  FLogica.Carrega();
  Atualiza();
}

void TFrmBalanceteDetalha::BtnAdiciona_Click() { move(true, false); }
void TFrmBalanceteDetalha::BtnAdicionaTodas_Click() { move(true, true); }
void TFrmBalanceteDetalha::BtnRetira_Click() { move(false, false); }
void TFrmBalanceteDetalha::BtnRetiraTodas_Click() { move(false, true); }
