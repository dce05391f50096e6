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

// The list of field definitions of a dataset (its structure).
class TFieldDefs {
 public:
  TFieldDef& Add(const QString& name, TFieldType type, int size = 0, bool required = false);
  void Add(const TFieldDef& def) { items_.append(def); }
  int Count() const { return static_cast<int>(items_.size()); }
  TFieldDef& operator[](int i) { return items_[i]; }
  const TFieldDef& operator[](int i) const { return items_[i]; }
  int IndexOf(const QString& name) const;  // case-insensitive, -1 when missing
  TFieldDef* Find(const QString& name);
  void Clear() { items_.clear(); }
  const QList<TFieldDef>& items() const { return items_; }

 private:
  QList<TFieldDef> items_;
};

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
  TClientDataSet* dataSet_;
  int index_;
  TFieldDef def_;
  TProviderFlags flags_ = kDefaultProviderFlags;
};

// Text of a value as a field shows it (empty for null).
QString fieldValueText(const QVariant& v, TFieldType type, int scale);
