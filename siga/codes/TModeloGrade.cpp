/*
 * Shows a client dataset in a table view through a copy of its texts, and writes typed values back
 * to the dataset. Recarrega fills three parallel structures: field names, row texts and record
 * numbers; painting reads the first two, and VaiPara uses the third to get from a grid row back to
 * its record. An edit goes from the delegate's editor to setData, which moves the cursor, posts
 * the value and calls Recarrega. The model is empty until Recarrega is called for the first time,
 * and changes made directly to the dataset appear only after another call.
 */
#include "siga/codes/TModeloGrade.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include "core/data/ClientDataSet.h"
#include "core/reporting/DisplayFormat.h"
#include "core/ui/ColunasGrade.h"

TModeloGrade::TModeloGrade(TClientDataSet& cds, QList<TColunaGrade> colunas, QObject* parent)
    : QAbstractTableModel(parent), FCds(cds), FColunas(std::move(colunas)) {}

void TModeloGrade::Recarrega() {
  beginResetModel();
  FLinhas.clear();
  FRecNos.clear();
  FCampos.clear();
  if (FCds.Active()) {
    // A record still in edit or insert is posted first, because the walk below moves the cursor.
    // An exception from this post leaves Recarrega before the reset is ended.
    if (FCds.State() != TDataSetState::dsBrowse) FCds.Post();
    for (int i = 0; i < FCds.FieldCount(); ++i) FCampos << FCds.Fields(i).FieldName().toUpper();
    // The walk ends at the end of the dataset, so the position is kept here and restored
    // afterwards; a number outside 1 to RecordCount, as with no records, falls back to the first
    // record.
    const int atual = FCds.RecNo();
    for (FCds.First(); !FCds.Eof(); FCds.Next()) {
      QStringList linha;
      for (int i = 0; i < FCds.FieldCount(); ++i) linha << FCds.Fields(i).AsString();
      FLinhas << linha;
      FRecNos << FCds.RecNo();
    }
    if (atual > 0 && atual <= FCds.RecordCount())
      FCds.setRecNo(atual);
    else
      FCds.First();
  }
  endResetModel();
}

// Gives the position among the columns shown, ignoring case, or -1 for a field the grid doesn't
// show.
int TModeloGrade::ColunaDoCampo(const QString& campo) const {
  for (int i = 0; i < FColunas.size(); ++i)
    if (FColunas[i].Campo.compare(campo, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// Finds the field among all those of the dataset, so colour functions can also ask for fields that
// have no column. FCampos holds upper-case names, hence the conversion. An unknown field or a row
// outside the snapshot gives an empty text.
QString TModeloGrade::Texto(int linha, const QString& campo) const {
  const int i = FCampos.indexOf(campo.toUpper());
  if (linha < 0 || linha >= FLinhas.size() || i < 0) return {};
  return FLinhas[linha][i];
}

// Rows outside the snapshot are ignored, including the -1 of an invalid index, and the cursor
// isn't touched when it is already on the record.
void TModeloGrade::VaiPara(int linha) {
  if (linha >= 0 && linha < FRecNos.size() && FCds.RecNo() != FRecNos[linha]) FCds.setRecNo(FRecNos[linha]);
}

// A table has no child rows, so a valid parent must answer 0, here and in columnCount.
int TModeloGrade::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : FLinhas.size(); }
int TModeloGrade::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : FColunas.size();
}

QVariant TModeloGrade::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole: {
      const TColunaGrade& c = FColunas[index.column()];
      const QString texto = Texto(index.row(), c.Campo);
      if (c.Formato.isEmpty() || texto.isEmpty()) return texto;
      const std::optional<Currency> valor = DisplayFormat::toCurrency(texto);
      // A text that can't be read as an amount is shown as it is instead of being hidden.
      return valor ? DisplayFormat::formatFloat(c.Formato, *valor) : texto;
    }
    case Qt::EditRole:
      // The editor receives the field's text without the display format, so a formatted amount is
      // never written back as typed text.
      return Texto(index.row(), FColunas[index.column()].Campo);
    case Qt::TextAlignmentRole:
      if (!FColunas[index.column()].Formato.isEmpty()) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    case Qt::BackgroundRole:
      if (CorFundo) {
        const QColor c = CorFundo(index.row(), index.column());
        // An invalid colour means no choice for this cell, and the view then paints its own
        // background.
        if (c.isValid()) return c;
      }
      return {};
    case Qt::ForegroundRole:
      if (CorTexto) {
        const QColor c = CorTexto(index.row(), index.column());
        if (c.isValid()) return c;
      }
      // Black is given explicitly, so the text doesn't follow the palette of the desktop, which
      // could be light on these row colours.
      return QColor(Qt::black);
    default:
      return {};
  }
}

bool TModeloGrade::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole || SomenteLeitura || !FColunas[index.column()].Editavel)
    return false;
  // Leaving an editor without changing anything ends here, so the record isn't put in edit and no
  // change becomes pending.
  if (Texto(index.row(), FColunas[index.column()].Campo) == value.toString()) return false;
  try {
    // Edit acts on the dataset's current record, so the cursor must reach this row first.
    VaiPara(index.row());
    FCds.Edit();
    TField& f = FCds.FieldByName(FColunas[index.column()].Campo);
    QString texto = value.toString();
    // Text longer than the field is cut: "ABCDE" in a field of size 3 is posted as "ABC".
    if (isTextType(f.DataType()) && f.Size() > 0) texto = texto.left(f.Size());
    // An empty edit mask ("  /  /    ") clears the field.
    QString resto = texto;
    // Only the mask characters are taken out for the test. In a date field "__/__/____" leaves
    // nothing and clears the field, while in a text field a lone "/" is a value and is kept.
    resto.remove(u'/').remove(u'_');
    if (resto.trimmed().isEmpty() && !isTextType(f.DataType()))
      f.Clear();
    else if (texto.isEmpty())
      f.Clear();
    else
      f.setAsString(texto);
    FCds.Post();
  } catch (const std::exception& e) {
    if (ErroEdicao) ErroEdicao(e);
    return false;
  }
  // The whole snapshot is read again because posting can change other fields or the visible rows.
  // The reset also drops the grid's selection and current index.
  Recarrega();
  return true;
}

Qt::ItemFlags TModeloGrade::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (index.isValid() && !SomenteLeitura && FColunas[index.column()].Editavel) f |= Qt::ItemIsEditable;
  return f;
}

QVariant TModeloGrade::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < FColunas.size())
    return FColunas[section].Titulo;
  return QAbstractTableModel::headerData(section, orientation, role);
}

// With Ctrl held only the three clipboard keys pass, so Ctrl+5 is refused although 5 is a digit.
// Without it, the text of the key must be one ASCII digit; keys that produce no text, such as F2,
// fail that test.
bool TeclaDeCodigo(const QKeyEvent& tecla) {
  if (tecla.modifiers() & Qt::ControlModifier)
    return tecla.key() == Qt::Key_C || tecla.key() == Qt::Key_V || tecla.key() == Qt::Key_X;
  switch (tecla.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return true;
    default:
      break;
  }
  const QString t = tecla.text();
  return t.size() == 1 && t[0] >= u'0' && t[0] <= u'9';
}

TDelegadoGrade::TDelegadoGrade(TModeloGrade& modelo, QObject* parent)
    : QStyledItemDelegate(parent), FModelo(modelo) {}

QWidget* TDelegadoGrade::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
  const TColunaGrade& c = FModelo.Colunas()[index.column()];
  if (!c.Lista.isEmpty()) {
    auto* combo = new QComboBox(parent);
    // The list only suggests values: being editable, the combo also accepts and shows a text that
    // isn't in it.
    combo->setEditable(true);
    combo->addItems(c.Lista);
    return combo;
  }
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  if (c.SoDigitos && editor) editor->installEventFilter(const_cast<TDelegadoGrade*>(this));
  return editor;
}

void TDelegadoGrade::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    // Works on the text and not on a list index, so a stored value missing from the list still
    // appears; setModelData returns the text in the same way.
    combo->setCurrentText(index.data(Qt::EditRole).toString());
    return;
  }
  QStyledItemDelegate::setEditorData(editor, index);
}

void TDelegadoGrade::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const {
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    model->setData(index, combo->currentText(), Qt::EditRole);
    return;
  }
  QStyledItemDelegate::setModelData(editor, model, index);
}

bool TDelegadoGrade::eventFilter(QObject* alvo, QEvent* evento) {
  if (evento->type() == QEvent::KeyPress && !TeclaDeCodigo(*static_cast<QKeyEvent*>(evento))) {
    const int k = static_cast<QKeyEvent*>(evento)->key();
    // Moving and leaving the editor stay with the grid.
    if (k != Qt::Key_Tab && k != Qt::Key_Escape && k != Qt::Key_Up && k != Qt::Key_Down &&
        k != Qt::Key_Left && k != Qt::Key_Right && k != Qt::Key_Delete)
      return true;
  }
  return QStyledItemDelegate::eventFilter(alvo, evento);
}

QTableView* CriaGrade(QWidget* pai, const QString& nome, TModeloGrade& modelo) {
  auto* grade = new QTableView(pai);
  grade->setObjectName(nome);
  grade->setModel(&modelo);
  // A view doesn't take ownership of its delegate, so the grid is made its parent and deletes it.
  grade->setItemDelegate(new TDelegadoGrade(modelo, grade));
  grade->setSelectionMode(QAbstractItemView::SingleSelection);
  grade->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                         QAbstractItemView::EditKeyPressed);
  grade->verticalHeader()->setDefaultSectionSize(18);
  // Widths can only be set after setModel, when the columns exist. A Largura of 0 keeps the
  // default width.
  for (int i = 0; i < modelo.Colunas().size(); ++i)
    if (modelo.Colunas()[i].Largura > 0) grade->setColumnWidth(i, modelo.Colunas()[i].Largura);
  AjustaColunasAosTitulos(grade);
  return grade;
}
