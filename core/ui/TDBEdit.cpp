// TDBEdit and TDBGridEditor: see TDBEdit.h.
#include "core/ui/TDBEdit.h"

#include "core/data/ClientDataSet.h"

// Carries values between dataset fields or grid models and line edits, converting them through
// edit masks. Both controls use the two free functions here, so a value is shown and read back by
// the same rules. TDBEdit loads in DataChange and writes in UpdateRecord, which losing the focus
// triggers after typing. TDBGridEditor stores the mask on the editor it creates, and its later
// calls look for it there.
void MostraNaMascara(QLineEdit& edit, const TEditMask& mascara, const QString& valor) {
  edit.setInputMask(mascara.InputMask());
  edit.setText(mascara.IsEmpty() ? valor : mascara.EditText(valor));
}

QString TextoDaMascara(const QLineEdit& edit, const TEditMask& mascara) {
  // The displayed text holds the blank character at the empty positions,
  // which tells them apart from typed blanks.
  return mascara.IsEmpty() ? edit.text() : mascara.StoredText(edit.displayText());
}

TDBEdit::TDBEdit(QWidget* parent) : QLineEdit(parent) {}

void TDBEdit::setDataField(TClientDataSet* dataSet, const QString& fieldName) {
  FDataSet = dataSet;
  FCampo = fieldName;
  DataChange();
}

TField* TDBEdit::Field() const {
  if (!FDataSet || !FDataSet->Active() || FCampo.isEmpty()) return nullptr;
  return FDataSet->FindField(FCampo);
}

void TDBEdit::DataChange() {
  TField* f = Field();
  // The mask is taken again at each load, since the field behind the name may have changed or
  // gone.
  FMascara = TEditMask(f ? f->EditMask() : QString());
  // An open dataset without records still has the field, but there is no value to show, so the
  // edit is emptied.
  MostraNaMascara(*this, FMascara, f && !FDataSet->IsEmpty() ? f->AsString() : QString());
  setModified(false);
}

void TDBEdit::UpdateRecord() {
  TField* f = Field();
  if (!f) return;
  const QString valor = TextoDaMascara(*this, FMascara);
  if (valor == f->AsString()) return;
  // Only a browsing dataset is switched to edit; a record already being inserted or edited stays
  // in its state.
  if (FDataSet->State() == TDataSetState::dsBrowse) FDataSet->Edit();
  f->setAsString(valor);
  setModified(false);
}

void TDBEdit::focusOutEvent(QFocusEvent* e) {
  // Text set by the program does not count as modified, so merely passing through the edit writes
  // nothing.
  if (isModified()) UpdateRecord();
  QLineEdit::focusOutEvent(e);
}

TDBGridEditor::TDBGridEditor(TMascaraDe mascaraDe, QObject* parent)
    : QStyledItemDelegate(parent), FMascaraDe(std::move(mascaraDe)) {}

QWidget* TDBGridEditor::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
  const QString mascara = FMascaraDe ? FMascaraDe(index) : QString();
  if (mascara.isEmpty()) return QStyledItemDelegate::createEditor(parent, option, index);
  auto* e = new QLineEdit(parent);
  e->setFrame(false);
  // Keeping the mask on the editor lets loading and storing use the same one.
  e->setProperty("kaloMascara", mascara);
  return e;
}

void TDBGridEditor::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* e = qobject_cast<QLineEdit*>(editor);
  const QVariant mascara = editor->property("kaloMascara");
  // An editor made by the base class has no such property and is left to the base class.
  if (!e || !mascara.isValid()) {
    QStyledItemDelegate::setEditorData(editor, index);
    return;
  }
  MostraNaMascara(*e, TEditMask(mascara.toString()), index.data(Qt::EditRole).toString());
}

void TDBGridEditor::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  auto* e = qobject_cast<QLineEdit*>(editor);
  const QVariant mascara = editor->property("kaloMascara");
  if (!e || !mascara.isValid()) {
    QStyledItemDelegate::setModelData(editor, model, index);
    return;
  }
  model->setData(index, TextoDaMascara(*e, TEditMask(mascara.toString())), Qt::EditRole);
}
