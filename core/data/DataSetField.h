// Field definitions and fields of the in-memory client dataset. A field is a
// view on one column of the dataset's current record (or of its edit buffer);
// it holds no value of its own.
#pragma once

#include "core/data/Currency.h"
#include "core/data/FieldTypes.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

class TClientDataSet;

class TField {
 public:
  TField(TClientDataSet* dataSet, int index, const TFieldDef& def);

  const QString& FieldName() const { return def_.Name; }
  TFieldType DataType() const { return def_.DataType; }
  int Size() const { return def_.Size; }
  int Precision() const { return def_.Precision; }
  int Scale() const { return def_.Scale; }
  const TFieldDef& Def() const { return def_; }
  int Index() const { return index_; }
  TClientDataSet* DataSet() const { return dataSet_; }

  // Caption (the field's name when none was given) and edit mask.
  QString DisplayLabel() const { return def_.DisplayLabel.isEmpty() ? def_.Name : def_.DisplayLabel; }
  void setDisplayLabel(const QString& label) { def_.DisplayLabel = label; }
  const QString& EditMask() const { return def_.EditMask; }
  void setEditMask(const QString& mask) { def_.EditMask = mask; }
  // The value as it is shown: a text field with an edit mask gets its
  // literals back (EditMask.h); otherwise AsString().
  QString DisplayText() const;

  bool Required() const { return def_.Required; }
  void setRequired(bool on) { def_.Required = on; }
  TProviderFlags ProviderFlags() const { return flags_; }
  void setProviderFlags(TProviderFlags flags) { flags_ = flags; }
  bool ReadOnly = false;

  // Current value (edit buffer while editing); null is an invalid QVariant.
  QVariant Value() const;
  void setValue(const QVariant& v);
  // Value before the record's first unapplied change (the current value of
  // an unchanged record, null for an inserted one).
  QVariant OldValue() const;
  // The value the change log holds for this field: null unless the field was
  // changed (or the record inserted). Changed() tells an assigned null apart.
  QVariant NewValue() const;
  bool Changed() const;

  bool IsNull() const { return Value().isNull(); }
  void Clear() { setValue(QVariant()); }

  QString AsString() const;
  int AsInteger() const;
  qint64 AsLargeInt() const;
  double AsFloat() const;
  Currency AsCurrency() const;
  QDate AsDate() const;
  QDateTime AsDateTime() const;
  bool AsBoolean() const;
  QByteArray AsBytes() const;

  void setAsString(const QString& v);
  void setAsInteger(int v) { setValue(v); }
  void setAsLargeInt(qint64 v) { setValue(v); }
  void setAsFloat(double v) { setValue(v); }
  void setAsCurrency(Currency v) { setValue(QVariant::fromValue(v)); }
  void setAsDate(const QDate& v) { setValue(v); }
  void setAsDateTime(const QDateTime& v) { setValue(v); }
  void setAsBoolean(bool v) { setValue(v); }
  void setAsBytes(const QByteArray& v) { setValue(v); }

 private:
  friend class TClientDataSet;
  TClientDataSet* dataSet_;
  int index_;
  TFieldDef def_;
  TProviderFlags flags_ = kDefaultProviderFlags;
};

// Text of a value as a field shows it (empty for null).
QString fieldValueText(const QVariant& v, TFieldType type, int scale);
