// Field kinds and definitions shared by the query layer and the client
// datasets. Values travel as QVariant:
//   ftString, ftFixedChar, ftMemo -> QString      ftSmallint, ftInteger -> int
//   ftLargeint -> qint64                          ftFloat -> double
//   ftBCD, ftFMTBcd, ftCurrency -> Currency       ftBoolean -> bool
//   ftDate -> QDate   ftTime -> QTime   ftDateTime -> QDateTime (local time)
//   ftBlob -> QByteArray                          null -> an invalid QVariant
#pragma once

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
};

const char* fieldTypeName(TFieldType t);
bool isTextType(TFieldType t);
bool isExactNumericType(TFieldType t);
// Converts a value to the QVariant form of the given field kind; throws
// EDataConversion when it cannot.
QVariant coerceToFieldType(const QVariant& v, TFieldType t, int scale = 0);
