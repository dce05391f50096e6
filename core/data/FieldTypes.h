// Field kinds and definitions shared by the query layer and the client
// datasets. Values travel as QVariant:
//   ftString, ftFixedChar, ftMemo -> QString      ftSmallint, ftInteger -> int
//   ftLargeint -> qint64                          ftFloat -> double
//   ftBCD, ftFMTBcd, ftCurrency -> Currency       ftBoolean -> bool
//   ftDate -> QDate   ftTime -> QTime   ftDateTime -> QDateTime (local time)
//   ftBlob -> QByteArray                          null -> an invalid QVariant
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

enum class TFieldType {
  ftUnknown,
  ftString,
  ftFixedChar,
  ftSmallint,
  ftInteger,
  ftLargeint,
  ftBoolean,
  ftFloat,
  ftCurrency,
  ftBCD,
  ftFMTBcd,
  ftDate,
  ftTime,
  ftDateTime,
  ftMemo,
  ftBlob,
};

// Provider flags of a field: which statements of ApplyUpdates use it.
enum TProviderFlag : unsigned {
  pfInUpdate = 1,
  pfInWhere = 2,
  pfInKey = 4,
  pfHidden = 8,
};
using TProviderFlags = unsigned;
constexpr TProviderFlags kDefaultProviderFlags = pfInUpdate | pfInWhere;

struct TFieldDef {
  QString Name;  // name in the result set (alias)
  TFieldType DataType = TFieldType::ftUnknown;
  int Size = 0;           // characters of text fields
  int Precision = 0;      // digits of exact numbers
  int Scale = 0;          // decimals of exact numbers
  bool Required = false;  // NOT NULL in the database
  QString OriginTable;    // relation the column comes from, empty for expressions
  QString OriginField;    // column name in that relation
  QString DisplayLabel;   // caption of the field (empty: its name)
  QString EditMask;       // edit mask of the field (EditMask.h), empty for none
};

// A list of field definitions: the structure of a dataset, or the
// persistent fields a query or client dataset is given before it opens.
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

// Matches persistent fields to the columns of a result by name (without
// regard to case) and gives each column what its persistent field says:
// caption, edit mask and, for text, the size. A persistent field without a
// column, or whose kind (ftUnknown: any) does not fit the column's, raises
// EDatabaseError naming the dataset; so does a text size that differs from
// the column's when sizeMustMatch is set. Columns without a persistent
// field stay as they are.
void applyPersistentFields(const TFieldDefs& persistent, QList<TFieldDef>& columns, const QString& owner,
                           bool sizeMustMatch);

const char* fieldTypeName(TFieldType t);
// Field and parameter names compare without case. Names of different
// lengths are told apart before their letters are folded.
inline bool mesmoNome(const QString& a, const QString& b) {
  return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isTextType(TFieldType t);
bool isExactNumericType(TFieldType t);
// Converts a value to the QVariant form of the given field kind; throws
// EDataConversion when it cannot.
QVariant coerceToFieldType(const QVariant& v, TFieldType t, int scale = 0);
