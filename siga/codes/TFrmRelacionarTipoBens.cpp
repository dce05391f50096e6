/*
 * Shows the local asset types in a grid whose court code column can be edited, with filter fields
 * above it and a hidden picker panel of nine fixed categories. A filter change ends in FILTRANDO,
 * which switches the dataset filter on or off; the callback set in the constructor then judges
 * each row from the current field contents. The picker rows are built in memory at the first show,
 * and a double click there writes the chosen code into the grid's current row through the model.
 * Edits stay pending in Cds until btnOKClick hands them over to be saved or btncancelarClick
 * throws them away.
 */
#include "siga/codes/TFrmRelacionarTipoBens.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include "core/data/Tdm.h"
#include "core/services/FuncoesTexto.h"

namespace {

// The position gives the code: the first entry is category 1 and the ninth is 9, as showEvent
// numbers them in this order. Reordering the entries changes the meaning of stored codes, and a
// change in their number must be matched in the range tested by EhCategoria.
const char* const kCategorias[] = {"Móveis, Utensílios e Mobiliários",
                                   "Máquinas, Motores e Geradores",
                                   "Equipamentos, Instrumentos, Instrumentos Musicais e Ferramentas",
                                   "Semoventes",
                                   "Biblioteca",
                                   "Imóveis",
                                   "Diversos bens móveis e Objeto de Arte",
                                   "Natureza industrial",
                                   "Veículos"};

QLineEdit* campo(QWidget* pai, QHBoxLayout* linha, const QString& nome, const QString& rotulo) {
  linha->addWidget(new QLabel(rotulo, pai));
  auto* e = new QLineEdit(pai);
  e->setObjectName(nome);
  linha->addWidget(e);
  return e;
}

// Zero is the lowest value and doubles as "no limit" in the row filter, so a code of 0 cannot be
// asked for.
QSpinBox* numero(QWidget* pai, QHBoxLayout* linha, const QString& nome, const QString& rotulo) {
  linha->addWidget(new QLabel(rotulo, pai));
  auto* e = new QSpinBox(pai);
  e->setObjectName(nome);
  e->setRange(0, 999999);
  linha->addWidget(e);
  return e;
}

}  // namespace

// Keeps the digits and tests them as a number, so "03" counts as category 3 while "12" is refused.
// An empty or null code leaves no digits, toInt fails and the answer is false, which is why
// unrelated rows are coloured as invalid.
bool TFrmRelacionarTipoBens::EhCategoria(const QString& codigo) {
  const QString d = SomenteNumeros(codigo);
  bool ok = false;
  const int n = d.toInt(&ok);
  return ok && n >= 1 && n <= 9;
}

TFrmRelacionarTipoBens::TFrmRelacionarTipoBens(Tdm& dados, QWidget* parent)
    : TJanelaCodigos(dados, QStringLiteral("FrmRelacionarTipoBens"), QString(),
                     QStringLiteral("RELAÇÃO DE TIPO DE BEM DO KALO COM DETALHAMENTO DO TCE"), parent) {
  auto* filtros = new QHBoxLayout;
  EdCod = campo(this, filtros, QStringLiteral("EdCod"), QStringLiteral("Código KALO"));
  EdDesc = campo(this, filtros, QStringLiteral("EdDesc"), QStringLiteral("Descrição Tipo KALO"));
  EdDe = numero(this, filtros, QStringLiteral("EdDe"), QStringLiteral("De"));
  EdAte = numero(this, filtros, QStringLiteral("EdAte"), QStringLiteral("Até"));
  Corpo->addLayout(filtros);

  Sql.setSQL(
      QStringLiteral("SELECT CODIGO_TCE_TIP, CODIGO_TIP, DESCRICAO_TIP FROM PT_CADTIP "
                     "WHERE CODIGO_TIP IN (SELECT CODIGO_TIP_PAT FROM PT_CADPAT) ORDER BY CODIGO_TIP"));
  // CODIGO_TCE_TIP has to stay the first column: gridpesquisaDblClick writes to column 0 and the
  // background colouring marks column 0 when the code is invalid.
  montaGrade(QStringLiteral("cdsTIP"), QStringLiteral("DBGrid1"),
             {{QStringLiteral("CODIGO_TCE_TIP"), QStringLiteral(" Código TCE (F3)"), 110, true, {}, true},
              {QStringLiteral("CODIGO_TIP"), QStringLiteral(" Código"), 70},
              {QStringLiteral("DESCRICAO_TIP"), QStringLiteral(" Descrição"), 420}});
  somenteLeitura({QStringLiteral("CODIGO_TIP"), QStringLiteral("DESCRICAO_TIP")},
                 QStringLiteral("CODIGO_TIP"));
  ProibeInclusao(Cds);
  // The filter fields are compared as typed: quotes and "%" are plain characters.
  Cds.OnFilterRecord = [this](TClientDataSet& c, bool& aceita) {
    // Upper case on both sides makes the description search ignore case, and it matches anywhere
    // in the text.
    const QString desc = EdDesc->text().trimmed().toUpper();
    const TField& tce = c.FieldByName(QStringLiteral("CODIGO_TCE_TIP"));
    aceita = true;
    if (!desc.isEmpty())
      aceita = c.FieldByName(QStringLiteral("DESCRICAO_TIP")).AsString().toUpper().contains(desc);
    // Either limit drops the rows without a court code. With 3 in EdDe and 5 in EdAte, codes 3, 4
    // and 5 pass; with both at 0, rows with a null code stay visible too.
    if (aceita && EdDe->value() != 0) aceita = !tce.IsNull() && tce.AsInteger() >= EdDe->value();
    if (aceita && EdAte->value() != 0) aceita = !tce.IsNull() && tce.AsInteger() <= EdAte->value();
    // The local code must be equal as text, unlike the description: typing 1 finds type 1 but not
    // 10.
    if (aceita && !EdCod->text().trimmed().isEmpty())
      aceita = c.FieldByName(QStringLiteral("CODIGO_TIP")).AsString() == EdCod->text().trimmed();
  };

  const QColor claro = CorWin(8421631);
  // The current row is tested first, so its colour covers every column and turns red when its code
  // is not a category. In other rows an invalid code tints just the first column, and the rest
  // alternate by even and odd row.
  Modelo->CorFundo = [this, claro](int linha, int coluna) {
    const bool invalido = !EhCategoria(Modelo->Texto(linha, QStringLiteral("CODIGO_TCE_TIP")));
    if (Grade->currentIndex().isValid() && Grade->currentIndex().row() == linha)
      return invalido ? QColor(Qt::red) : CorWin(7124735);
    if (coluna == 0 && invalido) return claro;
    return CorWin(linha % 2 == 0 ? 12966618 : 16251385);
  };
  Modelo->CorTexto = [](int, int) { return QColor(Qt::black); };
  Grade->horizontalHeader()->setSectionsClickable(true);
  connect(Grade->horizontalHeader(), &QHeaderView::sectionClicked, this,
          &TFrmRelacionarTipoBens::DBGrid1TitleClick);
  Grade->installEventFilter(this);

  cdsXML.Name = QStringLiteral("cdsXML");
  cdsXML.FieldDefs.Add(QStringLiteral("Codigo"), TFieldType::ftInteger);
  cdsXML.FieldDefs.Add(QStringLiteral("Descr"), TFieldType::ftString, 250);
  cdsXML.CreateDataSet();
  cdsXML.setIndexFieldNames(QStringLiteral("CODIGO"));
  PnTipo = new QWidget(this);
  PnTipo->setObjectName(QStringLiteral("PnTipo"));
  auto* v = new QVBoxLayout(PnTipo);
  ModeloXML = new TModeloGrade(cdsXML,
                               {{QStringLiteral("Codigo"), QStringLiteral("Código TCE"), 80},
                                {QStringLiteral("Descr"), QStringLiteral("Descrição TCE"), 420}},
                               this);
  gridpesquisa = CriaGrade(PnTipo, QStringLiteral("gridpesquisa"), *ModeloXML);
  gridpesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
  gridpesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The callback reads gridpesquisa when a cell is painted, so it follows the current row without
  // being set again.
  ModeloXML->CorFundo = [this](int linha, int) {
    if (gridpesquisa->currentIndex().isValid() && gridpesquisa->currentIndex().row() == linha)
      return CorWin(10280695);
    return CorWin(linha % 2 == 0 ? 15134703 : 15726583);
  };
  v->addWidget(gridpesquisa, 1);
  BtnFec = new QPushButton(QStringLiteral("Fechar"), PnTipo);
  BtnFec->setObjectName(QStringLiteral("BtnFec"));
  v->addWidget(BtnFec);
  Corpo->insertWidget(Corpo->count() - 1, PnTipo, 1);
  PnTipo->hide();

  RzBitBtn1 = botao(QStringLiteral("RzBitBtn1"), QStringLiteral("Limpar"));
  btnOK = botao(QStringLiteral("btnOK"), QStringLiteral("&Salvar"));
  btncancelar = botao(QStringLiteral("btncancelar"), QStringLiteral("&Voltar"));
  connect(EdCod, &QLineEdit::textChanged, this, &TFrmRelacionarTipoBens::FILTRANDO);
  connect(EdDesc, &QLineEdit::textChanged, this, [this](const QString& t) {
    // Setting the text emits textChanged again, and that nested call finds the text already in
    // upper case, which ends the recursion. FILTRANDO then runs twice for one lower-case letter,
    // with the same result.
    if (t != t.toUpper()) EdDesc->setText(t.toUpper());  // the field is upper case
    FILTRANDO();
  });
  connect(EdDe, &QSpinBox::valueChanged, this, &TFrmRelacionarTipoBens::FILTRANDO);
  connect(EdAte, &QSpinBox::valueChanged, this, &TFrmRelacionarTipoBens::FILTRANDO);
  connect(RzBitBtn1, &QPushButton::clicked, this, &TFrmRelacionarTipoBens::RzBitBtn1Click);
  connect(btnOK, &QPushButton::clicked, this, &TFrmRelacionarTipoBens::btnOKClick);
  connect(btncancelar, &QPushButton::clicked, this, &TFrmRelacionarTipoBens::btncancelarClick);
  connect(BtnFec, &QPushButton::clicked, this, &TFrmRelacionarTipoBens::BtnFecClick);
  connect(gridpesquisa, &QTableView::doubleClicked, this, &TFrmRelacionarTipoBens::gridpesquisaDblClick);
  reabre();
  resize(760, 520);
}

// Fills the picker at the first show only; FMostrado keeps later shows from rebuilding it. Codes
// run from 1 in the order of kCategorias, so "Semoventes" gets 4.
void TFrmRelacionarTipoBens::showEvent(QShowEvent* e) {
  TJanelaCodigos::showEvent(e);
  if (FMostrado) return;
  FMostrado = true;
  cdsXML.EmptyDataSet();
  int codigo = 1;
  for (const char* d : kCategorias) {
    cdsXML.Append();
    cdsXML.FieldByName(QStringLiteral("Codigo")).setAsInteger(codigo++);
    cdsXML.FieldByName(QStringLiteral("Descr")).setAsString(QString::fromUtf8(d));
    cdsXML.Post();
  }
  cdsXML.First();
  ModeloXML->Recarrega();
}

void TFrmRelacionarTipoBens::FILTRANDO() {
  const bool algum = !EdDesc->text().trimmed().isEmpty() || EdDe->value() != 0 || EdAte->value() != 0 ||
                     !EdCod->text().trimmed().isEmpty();
  // A row still being edited is posted before the filter changes, so the typed code is kept in the
  // dataset when the visible rows are worked out again.
  if (Cds.State() == TDataSetState::dsEdit) Cds.Post();
  // With all four fields blank or zero the filter is switched off rather than run with nothing to
  // test.
  Cds.setFiltered(algum);
  Cds.Resync();
  Modelo->Recarrega();
}

void TFrmRelacionarTipoBens::RzBitBtn1Click() {
  // Without the blockers each cleared field would signal and filter the rows again; this way the
  // four are reset together and FILTRANDO runs once.
  const QSignalBlocker b1(EdCod), b2(EdDesc), b3(EdDe), b4(EdAte);
  EdCod->clear();
  EdDesc->clear();
  EdDe->setValue(0);
  EdAte->setValue(0);
  FILTRANDO();
}

void TFrmRelacionarTipoBens::btnOKClick() {
  SalvaSilencioso(Cds, FDm.Conexao, QStringLiteral("OK!"));
  Modelo->Recarrega();
}

// The order goes from the inside out: the row being edited is cancelled, then the posted but
// unsaved changes are dropped, then an open transaction is rolled back, and last the dataset and
// the window close.
void TFrmRelacionarTipoBens::btncancelarClick() {
  if (Cds.Active()) {
    if (Cds.State() != TDataSetState::dsBrowse) Cds.Cancel();
    Cds.CancelUpdates();
  }
  if (FDm.Conexao.InTransaction()) FDm.Conexao.Rollback();
  Cds.Close();
  close();
}

void TFrmRelacionarTipoBens::BtnFecClick() { PnTipo->hide(); }

void TFrmRelacionarTipoBens::AlternaPesquisa() {
  if (PnTipo->isVisible()) {
    PnTipo->hide();
    return;
  }
  PnTipo->show();
  if (ModeloXML->rowCount() > 0) gridpesquisa->setCurrentIndex(ModeloXML->index(0, 0));
}

void TFrmRelacionarTipoBens::gridpesquisaDblClick() {
  const QModelIndex atual = gridpesquisa->currentIndex();
  if (!atual.isValid() || Modelo->rowCount() == 0) return;
  // Without a current row in the main grid the code goes to the first row. The write uses the
  // model's setData, the same entry point a cell editor uses, and leaves the change pending until
  // it is saved.
  const int linha = Grade->currentIndex().isValid() ? Grade->currentIndex().row() : 0;
  Modelo->setData(Modelo->index(linha, 0), ModeloXML->Texto(atual.row(), QStringLiteral("Codigo")),
                  Qt::EditRole);
}

// The clicked position is looked up in the model's column list, so the sort field follows the
// order given to montaGrade.
void TFrmRelacionarTipoBens::DBGrid1TitleClick(int coluna) {
  Cds.setIndexFieldNames(Modelo->Colunas()[coluna].Campo);
  Modelo->Recarrega();
}

// Returning true consumes F3, so the grid itself does not handle it; other keys and objects go on
// to the base class.
bool TFrmRelacionarTipoBens::eventFilter(QObject* alvo, QEvent* evento) {
  if (alvo == Grade && evento->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(evento);
    if (k->key() == Qt::Key_F3) {
      AlternaPesquisa();
      return true;
    }
  }
  return TJanelaCodigos::eventFilter(alvo, evento);
}
