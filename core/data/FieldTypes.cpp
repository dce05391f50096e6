// Names of the field kinds and the conversion of values to the QVariant form
// each kind travels in (see the table in FieldTypes.h).
#include "core/data/FieldTypes.h"

#include "core/data/Currency.h"
#include "core/data/FirebirdError.h"
#include "core/data/Win1252.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>
#include <limits>

const char* fieldTypeName(TFieldType t) {
  switch (t) {
    case TFieldType::ftUnknown:
      return "ftUnknown";
    case TFieldType::ftString:
      return "ftString";
    case TFieldType::ftFixedChar:
      return "ftFixedChar";
    case TFieldType::ftSmallint:
      return "ftSmallint";
    case TFieldType::ftInteger:
      return "ftInteger";
    case TFieldType::ftLargeint:
      return "ftLargeint";
    case TFieldType::ftBoolean:
      return "ftBoolean";
    case TFieldType::ftFloat:
      return "ftFloat";
    case TFieldType::ftCurrency:
      return "ftCurrency";
    case TFieldType::ftBCD:
      return "ftBCD";
    case TFieldType::ftFMTBcd:
      return "ftFMTBcd";
    case TFieldType::ftDate:
      return "ftDate";
    case TFieldType::ftTime:
      return "ftTime";
    case TFieldType::ftDateTime:
      return "ftDateTime";
    case TFieldType::ftMemo:
      return "ftMemo";
    case TFieldType::ftBlob:
      return "ftBlob";
  }
  // The switch has no default, so a compiler can warn about a kind added to the enum but not here;
  // this line answers for values outside the enum.
  return "ftUnknown";
}

bool isTextType(TFieldType t) {
  return t == TFieldType::ftString || t == TFieldType::ftFixedChar || t == TFieldType::ftMemo;
}

// Kinds whose values travel as Currency. ftFloat is not among them, since it travels as a double.
bool isExactNumericType(TFieldType t) {
  return t == TFieldType::ftBCD || t == TFieldType::ftFMTBcd || t == TFieldType::ftCurrency;
}

namespace {

// Never returns, which lets callers such as toDateTime end with it. The kind is read as UTF-8
// because words like "monetário" carry accents.
[[noreturn]] void fail(const QVariant& v, const char* what) {
  throw EDataConversion(
      QStringLiteral("'%1' não é um valor %2 válido.").arg(v.toString(), QString::fromUtf8(what)));
}

bool isCurrency(const QVariant& v) { return v.metaType() == QMetaType::fromType<Currency>(); }

// Refuses a fraction instead of rounding it: a Currency of 12.00 gives 12, while 12.50 raises the
// error. Types without a case of their own are read as text, so " 42 " gives 42 and an empty
// string fails.
qint64 toInt64(const QVariant& v) {
  if (isCurrency(v)) {
    const Currency c = v.value<Currency>();
    if (c.raw() % Currency::kOne != 0) fail(QVariant(c.toPlainString()), "inteiro");
    return c.raw() / Currency::kOne;
  }
  switch (v.metaType().id()) {
    case QMetaType::Bool:
      return v.toBool() ? 1 : 0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
      return v.toLongLong();
    case QMetaType::ULongLong: {
      const qulonglong u = v.toULongLong();
      if (u > static_cast<qulonglong>(std::numeric_limits<qint64>::max())) fail(v, "inteiro");
      return static_cast<qint64>(u);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
      const double d = v.toDouble();
      // The limit lies just under 2^63, about 9.223e18, so the cast below cannot overflow; NaN and
      // infinities are refused as well.
      if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) > 9.2e18) fail(v, "inteiro");
      return static_cast<qint64>(d);
    }
    default:
      break;
  }
  bool ok = false;
  const qint64 r = v.toString().trimmed().toLongLong(&ok);
  if (!ok) fail(v, "inteiro");
  return r;
}

// Rounds to the field's decimals when scale lies between 1 and kScale - 1; any other scale leaves
// the value at Currency's full precision. Types other than Currency, floating point and text must
// be whole numbers, as they pass through toInt64.
Currency toCurrency(const QVariant& v, int scale) {
  Currency c;
  const bool arredonda = scale > 0 && scale < Currency::kScale;
  if (isCurrency(v)) {
    c = v.value<Currency>();
  } else if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float) {
    // Rounded once, straight to the field's decimals.
    const auto d = Currency::tryFromDouble(v.toDouble(), arredonda ? scale : Currency::kScale);
    if (!d) fail(v, "monetário");
    return *d;
  } else if (v.metaType().id() == QMetaType::QString || v.metaType().id() == QMetaType::QByteArray) {
    const auto parsed = Currency::fromString(v.toString().trimmed());
    if (!parsed) fail(v, "numérico");
    c = *parsed;
  } else {
    c = Currency::fromInteger(toInt64(v));
  }
  if (arredonda) c = c.rounded(scale);
  return c;
}

double toDouble(const QVariant& v) {
  if (isCurrency(v)) return v.value<Currency>().toDouble();
  bool ok = false;
  double d = 0;
  if (v.metaType().id() == QMetaType::QString) {
    QString s = v.toString().trimmed();
    // A decimal comma is accepted, so "1,5" gives 1.5. Thousands separators are not: "1.234,5"
    // turns into "1.234.5" and fails.
    s.replace(u',', u'.');
    d = s.toDouble(&ok);
  } else {
    d = v.toDouble(&ok);
  }
  if (!ok) fail(v, "numérico");
  return d;
}

// Text must be one of the listed words in either case, where S and N are the Portuguese yes and
// no; anything else, blank included, raises the error. Other types count as true when their whole
// number is not zero, so a double of 0.5 is an error and not true.
bool toBool(const QVariant& v) {
  if (v.metaType().id() == QMetaType::Bool) return v.toBool();
  if (v.metaType().id() == QMetaType::QString) {
    const QString s = v.toString().trimmed().toUpper();
    if (s == u"TRUE" || s == u"T" || s == u"S" || s == u"1") return true;
    if (s == u"FALSE" || s == u"F" || s == u"N" || s == u"0") return false;
    fail(v, "lógico");
  }
  return toInt64(v) != 0;
}

QDateTime toDateTime(const QVariant& v) {
  if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime();
  if (v.metaType().id() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
  if (v.metaType().id() == QMetaType::QString) {
    const QString s = v.toString().trimmed();
    // A format has to fit the whole text, so a longer one cannot match a bare date. With slashes
    // the day comes first: "05/03/2024" is 5 March, at midnight.
    for (const char* f : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "yyyy-MM-ddTHH:mm:ss.zzz",
                          "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"}) {
      const QDateTime dt = QDateTime::fromString(s, QString::fromLatin1(f));
      if (dt.isValid()) return dt;
    }
  }
  fail(v, "de data");
}

}  // namespace

// Gives a value the form its field kind travels in, or throws EDataConversion when it does not
// fit. Null and invalid values both become an invalid QVariant, whatever the kind; scale matters
// just for the exact numeric kinds.
QVariant coerceToFieldType(const QVariant& v, TFieldType t, int scale) {
  if (!v.isValid() || v.isNull()) return QVariant();
  switch (t) {
    case TFieldType::ftUnknown:
      return v;
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftMemo:
      // Currency comes before the general toString() because QVariant has no built-in text form
      // for a custom type. Dates are written day first, in formats that toDateTime can read back.
      if (isCurrency(v)) return v.value<Currency>().toPlainString();
      if (v.metaType().id() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
      if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
      return v.toString();
    case TFieldType::ftSmallint: {
      const qint64 i = toInt64(v);
      // The range is checked on the 64-bit value before narrowing, so 40000 raises an error
      // instead of wrapping to a negative number.
      if (i < -32768 || i > 32767) fail(v, "inteiro");
      return static_cast<int>(i);
    }
    case TFieldType::ftInteger: {
      const qint64 i = toInt64(v);
      if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) fail(v, "inteiro");
      return static_cast<int>(i);
    }
    case TFieldType::ftLargeint:
      return toInt64(v);
    case TFieldType::ftBoolean:
      return toBool(v);
    case TFieldType::ftFloat:
      return toDouble(v);
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd:
      return QVariant::fromValue(toCurrency(v, scale));
    case TFieldType::ftDate:
      if (v.metaType().id() == QMetaType::QDate) return v.toDate();
      return toDateTime(v).date();
    case TFieldType::ftTime:
      if (v.metaType().id() == QMetaType::QTime) return v.toTime();
      // Text has to be a bare time, and text with a date in it is refused; a QDateTime value, by
      // contrast, gives its time part below.
      if (v.metaType().id() == QMetaType::QString) {
        for (const char* f : {"HH:mm:ss.zzz", "HH:mm:ss", "HH:mm"}) {
          const QTime tm = QTime::fromString(v.toString().trimmed(), QString::fromLatin1(f));
          if (tm.isValid()) return tm;
        }
        fail(v, "de hora");
      }
      return toDateTime(v).time();
    case TFieldType::ftDateTime:
      return toDateTime(v);
    case TFieldType::ftBlob:
      // Bytes pass through unchanged; any other value is turned into text and stored in
      // Windows-1252.
      if (v.metaType().id() == QMetaType::QByteArray) return v.toByteArray();
      return Win1252::fromUnicode(v.toString());
  }
  return v;
}

// For ftBCD and ftFMTBcd a size of 2 means Scale 2 with Precision 18, and Size is left alone; for
// other kinds it is the Size. Names are not checked for duplicates. Use the returned reference
// before the next Add, since appending may move the items.
TFieldDef& TFieldDefs::Add(const QString& name, TFieldType type, int size, bool required) {
  TFieldDef d;
  d.Name = name;
  d.DataType = type;
  if (isExactNumericType(type) && type != TFieldType::ftCurrency) {
    d.Precision = 18;
    d.Scale = size;  // the library's Size of a BCD field is its scale
  } else {
    d.Size = size;
  }
  d.Required = required;
  items_.append(d);
  return items_.last();
}

int TFieldDefs::IndexOf(const QString& name) const {
  for (int i = 0; i < items_.size(); ++i)
    if (mesmoNome(items_[i].Name, name)) return i;
  return -1;
}

// Returns a pointer into the list, or null for an unknown name; like the reference from Add, it
// may not outlive a later Add.
TFieldDef* TFieldDefs::Find(const QString& name) {
  const int i = IndexOf(name);
  return i < 0 ? nullptr : &items_[i];
}

namespace {

// Kinds a persistent field may take from a column without a mismatch.
int kindFamily(TFieldType t) {
  // Kinds with the same number are interchangeable, such as ftInteger and ftLargeint. The others
  // get 10 plus their own enum value, which keeps them apart from each other and from 1 to 3:
  // ftMemo does not match ftString.
  switch (t) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
      return 1;
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
      return 2;
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd:
      return 3;
    default:
      return 10 + static_cast<int>(t);
  }
}

}  // namespace

// Checks the declared fields against the columns of a result and copies their presentation
// settings onto them. A declared field without a column is an error, while a column without a
// declared field stays as it is. The column keeps its own DataType even when the declared kind
// differs within the family.
void applyPersistentFields(const TFieldDefs& persistent, QList<TFieldDef>& columns, const QString& owner,
                           bool sizeMustMatch) {
  for (const TFieldDef& p : persistent.items()) {
    TFieldDef* column = nullptr;
    for (TFieldDef& c : columns)
      if (c.Name.compare(p.Name, Qt::CaseInsensitive) == 0) column = &c;
    if (!column) throw EDatabaseError(QStringLiteral("%1: campo '%2' não encontrado.").arg(owner, p.Name));
    if (p.DataType != TFieldType::ftUnknown && kindFamily(p.DataType) != kindFamily(column->DataType))
      throw EDatabaseError(QStringLiteral("%1: tipo incompatível no campo '%2', esperado: %3, atual: %4.")
                               .arg(owner, p.Name, QLatin1String(fieldTypeName(p.DataType)),
                                    QLatin1String(fieldTypeName(column->DataType))));
    // A declared Size of 0 means no size was given. With 40 declared and a column of 60,
    // sizeMustMatch raises an error; otherwise the column's Size becomes 40.
    if (p.Size > 0 && kindFamily(column->DataType) == 1 && p.Size != column->Size) {
      if (sizeMustMatch)
        throw EDatabaseError(
            QStringLiteral("%1: tamanho incompatível no campo '%2', esperado: %3, atual: %4.")
                .arg(owner, p.Name)
                .arg(p.Size)
                .arg(column->Size));
      column->Size = p.Size;
    }
    column->DisplayLabel = p.DisplayLabel;
    column->EditMask = p.EditMask;
  }
}
