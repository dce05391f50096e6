// Fields of the client dataset: typed access to the column of the current
// record, through the dataset that owns the values.
#include "core/data/DataSetField.h"

#include "core/data/ClientDataSet.h"
#include "core/data/EditMask.h"
#include "core/data/FirebirdError.h"
#include "core/data/Win1252.h"

#include <QLocale>

// The definition is copied, so setDisplayLabel, setEditMask and setRequired change this field's
// copy only. The dataset pointer is borrowed and must outlive the field.
TField::TField(TClientDataSet* dataSet, int index, const TFieldDef& def)
    : dataSet_(dataSet), index_(index), def_(def) {}

QVariant TField::Value() const { return dataSet_->fieldValue(index_); }
// Clear and the setAs functions all end here, so the ReadOnly test covers each of them.
void TField::setValue(const QVariant& v) {
  if (ReadOnly) throw EDatabaseError(QStringLiteral("O campo '%1' não pode ser alterado.").arg(def_.Name));
  dataSet_->setFieldValue(index_, v);
}
QVariant TField::OldValue() const { return dataSet_->fieldOldValue(index_); }
QVariant TField::NewValue() const { return dataSet_->fieldNewValue(index_); }
bool TField::Changed() const { return dataSet_->fieldChanged(index_); }

// Gives text for people, not for storage: dates come out as 31/01/2024 and milliseconds are
// dropped. The null test must come first, or a null float would show as "0" and a null boolean as
// "False".
QString fieldValueText(const QVariant& v, TFieldType type, int scale) {
  if (v.isNull()) return {};
  switch (type) {
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd:
      return v.value<Currency>().toPlainString();
    case TFieldType::ftFloat:
      return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case TFieldType::ftDate:
      return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case TFieldType::ftTime:
      return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case TFieldType::ftDateTime:
      return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case TFieldType::ftBoolean:
      return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case TFieldType::ftBlob:
      return Win1252::toUnicode(v.toByteArray());
    default:
      break;
  }
  (void)scale;
  return v.toString();
}

QString TField::AsString() const { return fieldValueText(Value(), def_.DataType, def_.Scale); }
// A mask set on a field that is not of a text type has no effect.
QString TField::DisplayText() const {
  if (def_.EditMask.isEmpty() || !isTextType(def_.DataType)) return AsString();
  return TEditMask(def_.EditMask).DisplayText(AsString());
}
// Null reads as 0, so only IsNull tells it from a stored zero. An exception from coerceToFieldType
// passes to the caller, here and in the typed getters below.
int TField::AsInteger() const {
  const QVariant v = Value();
  return v.isNull() ? 0 : coerceToFieldType(v, TFieldType::ftInteger).toInt();
}
qint64 TField::AsLargeInt() const {
  const QVariant v = Value();
  return v.isNull() ? 0 : coerceToFieldType(v, TFieldType::ftLargeint).toLongLong();
}
double TField::AsFloat() const {
  const QVariant v = Value();
  return v.isNull() ? 0.0 : coerceToFieldType(v, TFieldType::ftFloat).toDouble();
}
Currency TField::AsCurrency() const {
  const QVariant v = Value();
  return v.isNull() ? Currency() : coerceToFieldType(v, TFieldType::ftCurrency).value<Currency>();
}
QDate TField::AsDate() const {
  const QVariant v = Value();
  return v.isNull() ? QDate() : coerceToFieldType(v, TFieldType::ftDate).toDate();
}
QDateTime TField::AsDateTime() const {
  const QVariant v = Value();
  return v.isNull() ? QDateTime() : coerceToFieldType(v, TFieldType::ftDateTime).toDateTime();
}
bool TField::AsBoolean() const {
  const QVariant v = Value();
  return !v.isNull() && coerceToFieldType(v, TFieldType::ftBoolean).toBool();
}
// Stored bytes are returned as they are. Any other value goes through its display text, so a date
// gives the code-page bytes of "31/01/2024".
QByteArray TField::AsBytes() const {
  const QVariant v = Value();
  if (v.isNull()) return {};
  if (v.metaType().id() == QMetaType::QByteArray) return v.toByteArray();
  return Win1252::fromUnicode(AsString());
}
void TField::setAsString(const QString& v) {
  // An empty text clears a non-text field, as typing nothing into it does.
  if (v.isEmpty() && !isTextType(def_.DataType)) {
    setValue(QVariant());
    return;
  }
  // For a text field an empty string is handed on as such, not turned into null; Clear is the way
  // to ask for null.
  setValue(v);
}
