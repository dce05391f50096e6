/*
 * Builds the ledger request form in code, lists the entry kinds found in the journal and turns the
 * state of the controls into the filters of the print. The texts of the kind list are also data:
 * TituloIE puts the number first, MarcaTiposDoMes reads it back to choose the ticks, and Filtros
 * passes on the ticked texts. Since the controls are read only when the button is clicked, they
 * and ArquivoPDF must be set before that.
 */
#include "balance/TFrmRazao.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "balance/TdmImprimeRazao.h"
#include "core/data/FDQuery.h"

TFrmRazao::TFrmRazao(TFDConnection& conexao, TCabecalhoImpressao cabecalho, QWidget* parent)
    : TForm(parent), FConexao(conexao), FCabecalho(std::move(cabecalho)) {
  setObjectName(QStringLiteral("FrmRazao"));
  setWindowTitle(QStringLiteral("Impressão da Razão Patrimonial"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  editempresa = new QLineEdit;
  editempresa->setObjectName(QStringLiteral("editempresa"));
  form->addRow(QStringLiteral("Entidade"), editempresa);
  auto* grupo = new QGroupBox;
  grupo->setObjectName(QStringLiteral("REntidade"));
  auto* gl = new QHBoxLayout(grupo);
  // The position is the value that REntidade() returns: 0 Consolidado, 1 Entidade, 2 Grupo.
  // Reordering the texts would change the meaning of the filter.
  const char* const opcoes[] = {"Consolidado", "Entidade   ", "Grupo      "};
  for (int i = 0; i < 3; ++i) {
    REntidadeOpcoes[i] = new QRadioButton(QString::fromLatin1(opcoes[i]));
    gl->addWidget(REntidadeOpcoes[i]);
  }
  REntidadeOpcoes[0]->setChecked(true);
  layout->addWidget(grupo);
  dbbalco = new QLineEdit;
  dbbalco->setObjectName(QStringLiteral("dbbalco"));
  form->addRow(QStringLiteral("Conta"), dbbalco);
  COMBOISF = new QComboBox;
  COMBOISF->setObjectName(QStringLiteral("COMBOISF"));
  COMBOISF->addItems({QStringLiteral("F"), QStringLiteral("P"), QStringLiteral("-")});
  // Must come before setCurrentText: only an editable combo accepts a text that is not among its
  // items, and here it lets the field start empty instead of on "F".
  COMBOISF->setEditable(true);
  COMBOISF->setCurrentText(QString());
  form->addRow(QStringLiteral("ISF"), COMBOISF);
  de = new QDateEdit;
  de->setObjectName(QStringLiteral("de"));
  de->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  ate = new QDateEdit;
  ate->setObjectName(QStringLiteral("ate"));
  ate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  form->addRow(QStringLiteral("Período de"), de);
  form->addRow(QStringLiteral("até"), ate);
  CheckListBox1 = new QListWidget;
  CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
  layout->addWidget(CheckListBox1);
  btnok = new QPushButton(QStringLiteral("&Imprimir"));
  btnok->setObjectName(QStringLiteral("btnok"));
  layout->addWidget(btnok);
  connect(btnok, &QPushButton::clicked, this, &TFrmRazao::btnokClick);
  // Comes last because it fills CheckListBox1, which must exist by then; it also queries the
  // journal, so the connection has to be usable when the form is created.
  FormCreate();
}

QString TFrmRazao::TituloIE(int ie) {
  switch (ie) {
    case 1:
      return QStringLiteral("1 - Saldos Iniciais");
    case 2:
      return QStringLiteral("2 - Saldos Orçamentários");
    case 4:
      return QStringLiteral("4 - Movimentação");
    case 10:
      return QStringLiteral("10 - Independente/ate Dezembro");
    case 13:
      return QStringLiteral("13 - Ajuste Conta Corrente");
    case 32:
      return QStringLiteral("32 - Independente/no 13");
    case 33:
      return QStringLiteral("33 - Encerramento Parcial(13)");
    case 34:
      return QStringLiteral("34 - Encerramento Final(14)");
    default:
      return QString::number(ie) + QStringLiteral(" - Ajuste");
  }
}

// Clears the list first, so calling it again does not duplicate the kinds, but it does lose the
// ticks.
void TFrmRazao::FormCreate() {
  CheckListBox1->clear();
  TFDQuery q(&FConexao);
  q.setSQL(QStringLiteral("select distinct ie from condia_tce"));
  q.Open();
  for (; !q.Eof(); q.Next()) {
    // Passing the list as parent both inserts the item and gives the list its ownership. A null
    // kind is shown as "-".
    auto* item = new QListWidgetItem(
        q.Fields(0).IsNull() ? QStringLiteral("-") : TituloIE(q.Fields(0).AsInteger()), CheckListBox1);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
}

int TFrmRazao::REntidade() const {
  for (int i = 0; i < 3; ++i)
    if (REntidadeOpcoes[i]->isChecked()) return i;
  return 0;
}

// An index out of range is clamped: -1 selects option 0 and 5 selects option 2.
void TFrmRazao::setREntidade(int i) { REntidadeOpcoes[qBound(0, i, 2)]->setChecked(true); }

void TFrmRazao::MarcaTiposDoMes(int mes) {
  Tag = mes >= 13 && mes <= 15 ? mes : 0;
  for (int i = 0; i < CheckListBox1->count(); ++i) {
    QListWidgetItem* item = CheckListBox1->item(i);
    // Two characters are enough for kinds of one or two digits: "4 - Movimentação" gives "4 " and
    // then 4, "32 - ..." gives 32. The "-" of a null kind does not convert and counts as 0, so it
    // is treated as an ordinary kind.
    const int tipo = item->text().left(2).trimmed().toInt();
    const bool fecho = tipo == 32 || tipo == 33 || tipo == 34;
    bool marca;
    // Month 13 takes kinds 32 and 33, month 14 only 34, and 15 takes everything. Other months take
    // all but those three: for month 5, a list with 1, 4, 13 and 34 gets 1, 4 and 13 ticked. Ticks
    // made earlier are overwritten.
    if (mes == 13)
      marca = tipo == 32 || tipo == 33;
    else if (mes == 14)
      marca = tipo == 34;
    else if (mes == 15)
      marca = true;
    else
      marca = !fecho;
    item->setCheckState(marca ? Qt::Checked : Qt::Unchecked);
  }
}

TFiltros TFrmRazao::Filtros() const {
  TFiltros f;
  f.editempresa = editempresa->text();
  f.REntidade = REntidade();
  f.Tag = Tag;
  // The whole text of each ticked kind is passed, not just its number; with no ticks the list is
  // empty.
  for (int i = 0; i < CheckListBox1->count(); ++i)
    if (CheckListBox1->item(i)->checkState() == Qt::Checked)
      f.CheckListBox1 << CheckListBox1->item(i)->text();
  f.dbbalco = dbbalco->text();
  f.de = de->date();
  f.ate = ate->date();
  f.COMBOISF = COMBOISF->currentText();
  return f;
}

void TFrmRazao::btnokClick() {
  TdmImprimeRazao dm(FConexao);
  dm.ImprimiR(Filtros(), FCabecalho, ArquivoPDF);
}
