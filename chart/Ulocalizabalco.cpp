// Account lookup: see Ulocalizabalco.h.
#include "chart/Ulocalizabalco.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "core/data/BaseDados.h"
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/services/FiltrosSQL.h"
#include "core/services/FuncoesSistema.h"
#include "core/ui/TDBEdit.h"

// Searches the court's chart of accounts by optional criteria and lets the user pick one result.
// Sql turns a TPesquisaBalco into a statement plus its named values, Procura binds them and reads
// the records, and the window shows them in a grid. FormShow runs the first search and
// BtnProcurar_Click the later ones, both limited to FFilterDataSet when it is not empty. Results
// stay in FContas, while FLinhas maps each grid row to an index in it; preencheGrade rebuilds the
// map and the grid, so it has to follow any new search before Escolhida is used.
QString TLocalizaBalco::Sql(const TPesquisaBalco& p, QVariantMap* valores) {
  QString sql = QStringLiteral(
      "select CONPLA_TCE.BALCO,TIPO,CONPLA_TCE.TITCO,CONPLA_TCE.D_C,CONPLA_TCE.GRUPO,"
      "CONPLA_TCE.ESPECIFIC,CONPLA_TCE.ESPECIFIC_P, USUARIO,CAST(SUBSTRING(FUNCAO FROM 1 FOR 400) AS "
      "VARCHAR(500)) FUNCAO, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN ");
  // The balance column exists in both branches, as a typed NULL when not wanted, so it stays at
  // position 10 for Procura.
  if (p.mostraSaldo) {
    // Debits minus credits of the account. An account without entries gets NULL rather than zero,
    // because SUM over no rows is NULL.
    sql += QStringLiteral(
        ", CAST((SELECT SUM(X.DEBIT-X.CREDI) FROM CONDIA_TCE X WHERE X.BALCO = CONPLA_TCE.BALCO AND "
        "X.DB = CONPLA_TCE.DB");
    // The entity narrows the balance and not the list of accounts, and has no effect when balances
    // are off. Text that is not a number converts to 0.
    if (!p.entidade.trimmed().isEmpty()) {
      sql += QStringLiteral(" AND X.UG = :ENTIDADE ");
      valores->insert(QStringLiteral("ENTIDADE"), p.entidade.trimmed().toInt());
    }
    sql += QStringLiteral(") AS NUMERIC(14,2)) SALDODIARIO ");
  } else {
    sql += QStringLiteral(", CAST(NULL AS NUMERIC(14,2)) SALDODIARIO ");
  }
  QStringList c;
  auto liga = [&](const QString& nome, const QVariant& v) { valores->insert(nome, v); };
  if (!p.sistema.trimmed().isEmpty()) {
    // An empty GRUPO (synthetic accounts) matches every system, a null one none.
    c << QStringLiteral("(GRUPO='' OR GRUPO=:SISTEMA)");
    liga(QStringLiteral("SISTEMA"), p.sistema.trimmed());
  }
  if (!p.isf.trimmed().isEmpty()) {
    c << QStringLiteral("(IDENTIFICADOR_SUP_FINAN=:ISF)");
    liga(QStringLiteral("ISF"), p.isf.trimmed());
  }
  if (!p.descricao.trimmed().isEmpty()) {
    const TFiltroSQL f = MontaFiltroLikeE(QStringLiteral("TITCO"), p.descricao);
    // The helper may produce no condition; adding an empty one would leave a dangling AND. Its
    // names and values are parallel lists.
    if (!f.Vazio()) {
      c << f.Sql;
      for (int i = 0; i < f.Nomes.size(); ++i) liga(f.Nomes[i], f.Valores[i]);
    }
  }
  if (!p.codigo.trimmed().isEmpty()) {
    c << QStringLiteral("BALCO LIKE :CODIGO");
    // The code is matched as a prefix: 11 becomes 11% and finds the accounts whose code starts
    // with 11.
    liga(QStringLiteral("CODIGO"), p.codigo.trimmed() + u'%');
  }
  if (!p.especific.trimmed().isEmpty()) {
    c << QStringLiteral(" ESPECIFIC =:ESPECIFIC");
    liga(QStringLiteral("ESPECIFIC"), p.especific);
  }
  // An empty list means no restriction. Two accounts give IN (:CONTA0, :CONTA1), each with its own
  // bound value.
  if (!p.contas.isEmpty()) {
    QStringList marcas;
    for (int i = 0; i < p.contas.size(); ++i) {
      marcas << QStringLiteral(":CONTA%1").arg(i);
      liga(QStringLiteral("CONTA%1").arg(i), p.contas[i]);
    }
    c << QStringLiteral("CONPLA_TCE.BALCO IN (") + marcas.join(QStringLiteral(", ")) + u')';
  }
  sql += QStringLiteral(" from CONPLA_TCE ");
  if (!c.isEmpty()) sql += QStringLiteral(" WHERE ") + c.join(QStringLiteral(" AND "));
  return sql + QStringLiteral(" ORDER BY BALCO");
}

// Runs the statement from Sql and copies each row into a record, so the result does not depend on
// the query once it is closed.
QVector<TContaLocalizada> TLocalizaBalco::Procura(const TPesquisaBalco& p) {
  QVariantMap valores;
  TFDQuery q(&FConexao, TFDQuery::Kind::Released);
  q.setSQL(Sql(p, &valores));
  for (auto it = valores.cbegin(); it != valores.cend(); ++it) q.ParamByName(it.key()).setValue(it.value());
  q.Open();
  QVector<TContaLocalizada> r;
  for (; !q.Eof(); q.Next()) {
    TContaLocalizada c;
    // Follows the order of the first ten columns in Sql. A column added there must be added here
    // too, and the balance index 10 moved.
    QString* campos[] = {&c.BALCO,     &c.TIPO,        &c.TITCO,   &c.D_C,    &c.GRUPO,
                         &c.ESPECIFIC, &c.ESPECIFIC_P, &c.USUARIO, &c.FUNCAO, &c.IDENTIFICADOR_SUP_FINAN};
    for (int i = 0; i < 10; ++i) *campos[i] = q.Fields(i).AsString().trimmed();
    // Keeps a missing balance apart from a zero one; the grid leaves the first blank.
    c.temSaldo = !q.Fields(10).IsNull();
    if (c.temSaldo) c.SALDODIARIO = q.Fields(10).AsCurrency();
    r.append(c);
  }
  q.Close();
  return r;
}

namespace {

// Collects the first column of each row as trimmed text, for filling the combo boxes.
QStringList lista(TFDConnection& c, const QString& sql) {
  QStringList r;
  TFDQuery q(&c, TFDQuery::Kind::Released);
  q.Open(sql);
  for (; !q.Eof(); q.Next()) r << q.Fields(0).AsString().trimmed();
  q.Close();
  return r;
}

}  // namespace

QStringList TLocalizaBalco::Sistemas() {
  return lista(FConexao, QStringLiteral("select distinct grupo from CONPLA_tce where grupo is not null"));
}

QStringList TLocalizaBalco::Especificacoes() {
  return lista(FConexao, QStringLiteral("SELECT DISTINCT CONPLA_TCE.ESPECIFIC FROM CONPLA_TCE WHERE "
                                        "CONPLA_TCE.ESPECIFIC IS NOT NULL"));
}

Tfrmlocalizabalco::Tfrmlocalizabalco(TFDConnection& conexao, QWidget* parent, bool esfingeMS)
    : TForm(parent), FLogica(conexao), FMascara(MascaraPlano) {
  setObjectName(QStringLiteral("frmlocalizabalco"));
  setWindowTitle(QStringLiteral("Pesquisar Conta do Plano"));
  auto* g = new QGridLayout(this);
  auto* titulo = new QLabel(QStringLiteral("   LOCALIZA PLANO DE CONTAS"), this);
  titulo->setObjectName(QStringLiteral("PnTitulo"));
  g->addWidget(titulo, 0, 0, 1, 4);
  g->addWidget(new QLabel(QStringLiteral("LOCALIZAR POR"), this), 1, 0, 1, 4);
  auto edit = [&](const char* nome) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
  };
  auto combo = [&](const char* nome) {
    auto* c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
  };
  EdCodigo = edit("EdCodigo");
  EdDescricao = edit("EdDescricao");
  EdEntidade = edit("EdEntidade");
  MostraNaMascara(*EdCodigo, FMascara, QString());
  // Routes the key presses of these fields through eventFilter, which gives the arrow keys their
  // meaning.
  for (QLineEdit* e : {EdCodigo, EdDescricao, EdEntidade}) e->installEventFilter(this);
  CbSistema = combo("CbSistema");
  CbEspecific = combo("CbEspecific");
  CbISF = combo("CbISF");
  CbISF->addItems({QString(), QStringLiteral("P"), QStringLiteral("F")});
  ChkSaldo = new QCheckBox(QStringLiteral("Mostrar Saldo das Contas"), this);
  ChkSaldo->setObjectName(QStringLiteral("ChkSaldo"));
  ChkUsuario = new QCheckBox(QString::fromUtf8("Filtrar contas inseridas pelo usuário"), this);
  ChkUsuario->setObjectName(QStringLiteral("ChkUsuario"));
  int linha = 2;
  const std::pair<const char*, QWidget*> campos[] = {
      {"Código", EdCodigo},     {"Descrição", EdDescricao},
      {"Sistema", CbSistema},   {"Detalhamento (Conta  Corrente)", CbEspecific},
      {"Entidade", EdEntidade}, {"ISF", CbISF}};
  QWidget* anterior = nullptr;
  for (const auto& [rotulo, w] : campos) {
    g->addWidget(new QLabel(QString::fromUtf8(rotulo), this), linha, 0);
    g->addWidget(w, linha++, 1);
    if (anterior) setTabOrder(anterior, w);  // the fields in the order they are shown
    anterior = w;
  }
  g->addWidget(ChkUsuario, linha, 0);
  g->addWidget(ChkSaldo, linha++, 1);
  auto botao = [&](const char* nome, const char* texto) {
    auto* b = new QPushButton(QString::fromUtf8(texto), this);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
  };
  BtnProcurar = botao("BtnProcurar", "&Procurar");
  BtnConfirmar = botao("BtnConfirmar", "&Confirmar");
  BtnCancelar = botao("BtnCancelar", "Cancela&r");
  BtnNovo = botao("BtnNovo", "&Novo");
  BtnNovo->hide();  // no use of the lookup offers it
  g->addWidget(BtnProcurar, 2, 2);
  Grade = new QTableWidget(this);
  Grade->setObjectName(QStringLiteral("DBGrid1"));
  Grade->setColumnCount(9);
  Grade->setHorizontalHeaderLabels(
      {QString::fromUtf8("Conta Contábil"), QStringLiteral("Tipo"), QString::fromUtf8("Descrição"),
       QStringLiteral("D/C"), QStringLiteral("Identificador"), QStringLiteral("Grupo"),
       QStringLiteral("Detalhamento"), QStringLiteral("Detalhamento P"), QStringLiteral("Saldo")});
  Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Detalhamento P is shown only when the caller passes esfingeMS; the column is still filled, so
  // the numbering stays the same.
  Grade->setColumnHidden(7, !esfingeMS);
  g->addWidget(Grade, linha++, 0, 1, 4);
  MemoFuncao = new QPlainTextEdit(this);
  MemoFuncao->setObjectName(QStringLiteral("MemoFuncao"));
  MemoFuncao->setReadOnly(true);
  g->addWidget(MemoFuncao, linha++, 0, 1, 4);
  g->addWidget(BtnNovo, linha, 1);
  g->addWidget(BtnConfirmar, linha, 2);
  g->addWidget(BtnCancelar, linha, 3);

  connect(BtnProcurar, &QPushButton::clicked, this, [this] { BtnProcurar_Click(); });
  connect(BtnConfirmar, &QPushButton::clicked, this, [this] { BtnConfirmar_Click(); });
  connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(Grade, &QTableWidget::cellDoubleClicked, this, [this] { BtnConfirmar_Click(); });
  for (QLineEdit* e : {EdCodigo, EdDescricao, EdEntidade})
    connect(e, &QLineEdit::returnPressed, this, [this] {
      // Enter searches and moves the focus to the grid, where the arrow keys then walk through the
      // results.
      BtnProcurar_Click();
      Grade->setFocus();
    });
  for (QComboBox* c : {CbSistema, CbISF})
    connect(c, &QComboBox::currentTextChanged, this, [this] {
      // FormShow refills CbSistema, which changes its text; the flag keeps those changes from
      // starting searches with half-filled lists.
      if (!FPreenchendo) BtnProcurar_Click();
    });
  // Works on the records already loaded, so toggling it needs no new query.
  connect(ChkUsuario, &QCheckBox::toggled, this, [this] { preencheGrade(); });
  connect(Grade, &QTableWidget::currentCellChanged, this, [this](int l) {
    // The row can be -1 when the grid has no current cell, hence the bounds test before going
    // through FLinhas to the record.
    MemoFuncao->setPlainText(l >= 0 && l < FLinhas.size() ? FContas[FLinhas[l]].FUNCAO : QString());
  });
}

void Tfrmlocalizabalco::showEvent(QShowEvent* e) {
  TForm::showEvent(e);
  FormShow();
}

// Up and Down move to the previous or next field. Returning true stops the key here, so the field
// itself does not receive it.
bool Tfrmlocalizabalco::eventFilter(QObject* alvo, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    if (tecla == Qt::Key_Up || tecla == Qt::Key_Down) {
      focusNextPrevChild(tecla == Qt::Key_Down);
      return true;
    }
  }
  return TForm::eventFilter(alvo, e);
}

// Runs each time the window is shown: reloads the combo lists and searches with just the balance
// option and the restricted list, whatever is still typed in the other fields.
void Tfrmlocalizabalco::FormShow() {
  setWindowTitle(QStringLiteral("Diário Razão (") + VersaoExe() + u')');
  // The user filter is not offered for a restricted list.
  ChkUsuario->setVisible(FFilterDataSet.isEmpty());
  // A restricted list (parents of a new account) shows the balances.
  if (!FFilterDataSet.isEmpty()) ChkSaldo->setChecked(true);
  // Raised before the first clear and lowered after the last insertion, so the whole refill is
  // covered.
  FPreenchendo = true;
  CbSistema->clear();
  // The blank first entry stands for no filter, since Sql skips empty criteria.
  CbSistema->addItem(QString());
  CbSistema->addItems(FLogica.Sistemas());
  CbEspecific->clear();
  CbEspecific->addItem(QString());
  CbEspecific->addItems(FLogica.Especificacoes());
  FPreenchendo = false;
  TPesquisaBalco p;
  p.mostraSaldo = ChkSaldo->isChecked();
  p.contas = FFilterDataSet;
  FContas = FLogica.Procura(p);
  preencheGrade();
}

void Tfrmlocalizabalco::BtnProcurar_Click() {
  TPesquisaBalco p;
  // Must be read before the field is reset further down, or the typed code would be lost to this
  // search.
  p.codigo = TextoDaMascara(*EdCodigo, FMascara);
  p.descricao = EdDescricao->text();
  p.sistema = CbSistema->currentText();
  p.isf = CbISF->currentText();
  p.especific = CbEspecific->currentText();
  p.entidade = EdEntidade->text();
  p.mostraSaldo = ChkSaldo->isChecked();
  p.contas = FFilterDataSet;
  // The code is emptied after each search while the other criteria stay, so a following search by
  // system is not limited to the old prefix.
  MostraNaMascara(*EdCodigo, FMascara, QString());
  FContas = FLogica.Procura(p);
  preencheGrade();
}

void Tfrmlocalizabalco::preencheGrade() {
  // With the user filter ticked, only records with a USUARIO get a row. If just the third of three
  // has one, FLinhas is {2} and grid row 0 shows FContas[2].
  FLinhas.clear();
  for (int i = 0; i < FContas.size(); ++i)
    if (!ChkUsuario->isChecked() || !FContas[i].USUARIO.isEmpty()) FLinhas.append(i);
  Grade->setColumnHidden(8, !ChkSaldo->isChecked());
  Grade->setRowCount(FLinhas.size());
  for (int l = 0; l < FLinhas.size(); ++l) {
    const TContaLocalizada& c = FContas[FLinhas[l]];
    // In the order of the column headings, which differs from the record order: the identifier
    // comes before the group here.
    const QString valores[] = {c.BALCO,
                               c.TIPO,
                               c.TITCO,
                               c.D_C,
                               c.IDENTIFICADOR_SUP_FINAN,
                               c.GRUPO,
                               c.ESPECIFIC,
                               c.ESPECIFIC_P,
                               c.temSaldo ? c.SALDODIARIO.toString(2) : QString()};
    for (int k = 0; k < 9; ++k) {
      auto* item = new QTableWidgetItem(valores[k]);
      if (c.TIPO == u"S") {
        item->setForeground(Qt::red);
        item->setBackground(QColor(0xD9, 0xEC, 0xEC));
      }
      // The table takes ownership of the item and deletes the one it replaces.
      Grade->setItem(l, k, item);
    }
  }
  // Selects the first result so that confirming works at once; an empty result leaves nothing to
  // choose.
  if (!FLinhas.isEmpty()) Grade->setCurrentCell(0, 0);
}

// The pointer refers into FContas and is valid only until the next search replaces the records. It
// is null when no row is current.
const TContaLocalizada* Tfrmlocalizabalco::Escolhida() const {
  const int l = Grade->currentRow();
  return l >= 0 && l < FLinhas.size() ? &FContas[FLinhas[l]] : nullptr;
}

QString Tfrmlocalizabalco::BalcoEscolhido() const {
  const TContaLocalizada* c = Escolhida();
  return c ? c->BALCO : QString();
}

void Tfrmlocalizabalco::BtnConfirmar_Click() {
  // Without a chosen account the window stays open, so an accepted dialog has had an account
  // selected.
  if (Escolhida()) accept();
}
