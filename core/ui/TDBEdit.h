// Data controls over the client datasets: TDBEdit, an edit bound to one
// field of a dataset's current record, and TDBGridEditor, the cell editor of
// a grid whose columns are fields. Both honour the field's edit mask
// (core/data/EditMask.h): the QLineEdit gets the mask in its own notation,
// and the text reaches the field with or without the mask's literals, as
// the mask says.
#pragma once

#include "core/data/EditMask.h"

#include <QLineEdit>
#include <QStyledItemDelegate>
#include <functional>

class TClientDataSet;
class TField;

// Puts a field value into an edit through a mask (none: the plain text).
void MostraNaMascara(QLineEdit& edit, const TEditMask& mascara, const QString& valor);
// The value an edit's text gives through a mask.
QString TextoDaMascara(const QLineEdit& edit, const TEditMask& mascara);

class TDBEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TDBEdit(QWidget* parent = nullptr);

  // The dataset and the name of the field shown; the edit reads the field
  // at once when the dataset is open.
  void setDataField(TClientDataSet* dataSet, const QString& fieldName);
  TClientDataSet* DataSet() const { return FDataSet; }
  const QString& DataField() const { return FCampo; }
  // The bound field, or null (no dataset, closed, or no such field).
  TField* Field() const;

  // Shows the current record's value (after a scroll or a reopen).
  void DataChange();
  // Writes the edit's text to the field, putting the record in edit first;
  // an unchanged text writes nothing.
  void UpdateRecord();

 protected:
  void focusOutEvent(QFocusEvent* e) override;

 private:
  TClientDataSet* FDataSet = nullptr;
  QString FCampo;
  TEditMask FMascara;
};

// Cell editor of a grid: the edit mask of each cell's column comes from
// MascaraDe (typically the EditMask of the field the column shows); the
// model's edit role carries the field's value.
class TDBGridEditor : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using TMascaraDe = std::function<QString(const QModelIndex&)>;
  explicit TDBGridEditor(TMascaraDe mascaraDe, QObject* parent = nullptr);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 private:
  TMascaraDe FMascaraDe;
};
