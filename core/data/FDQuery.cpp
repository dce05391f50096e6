/*
 * Runs SQL on a Firebird attachment and hands out the rows as typed fields. Setting the text turns
 * :name markers into ?, preparing compiles it, binding builds the input message from the parameter
 * values, and opening or executing sends it. An open query keeps one row in a shared output
 * buffer; a field holds just its type and offsets into that buffer, so it answers for the row
 * fetched last. A statement runs in the query's own active transaction, else in the connection's
 * active default one, else in an auto transaction that the query starts and ends. Failure paths
 * end that auto transaction before the error leaves.
 */
#include "core/data/FDQuery.h"

#include "core/data/FDConnection.h"
#include "core/data/FbApi.h"
#include "core/data/Intercept.h"
#include "core/data/Win1252.h"

#include <cstring>

using namespace Firebird;

namespace {

// Returned, not thrown, so that the throw stands visibly at the caller.
EDatabaseError notOpen(const QString& what) {
  return EDatabaseError(QStringLiteral("%1: a consulta não está aberta.").arg(what));
}

QDate decodeDate(ISC_DATE d) {
  unsigned y, m, day;
  fbapi::util()->decodeDate(d, &y, &m, &day);
  return QDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(day));
}

// Firebird counts fractions in ten-thousandths of a second and QTime in milliseconds, so the last
// digit is dropped: 1239 becomes 123 ms.
QTime decodeTime(ISC_TIME t) {
  unsigned h, mi, s, frac;
  fbapi::util()->decodeTime(t, &h, &mi, &s, &frac);
  return QTime(static_cast<int>(h), static_cast<int>(mi), static_cast<int>(s), static_cast<int>(frac / 10));
}

ISC_DATE encodeDate(const QDate& d) {
  return fbapi::util()->encodeDate(static_cast<unsigned>(d.year()), static_cast<unsigned>(d.month()),
                                   static_cast<unsigned>(d.day()));
}

// The reverse of decodeTime: 123 ms goes out as 1230 ten-thousandths.
ISC_TIME encodeTime(const QTime& t) {
  return fbapi::util()->encodeTime(static_cast<unsigned>(t.hour()), static_cast<unsigned>(t.minute()),
                                   static_cast<unsigned>(t.second()), static_cast<unsigned>(t.msec()) * 10);
}

// Decides both where a marker's name ends and whether the character before a colon belongs to an
// identifier, so a change here moves both limits in parseParameters.
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// The largest text value a parameter carries (its length travels in two bytes).
constexpr qsizetype kMaxTextParam = 65535;
constexpr long kGdsImplementationLimit = 335544381L;  // isc_imp_exc

}  // namespace

// ---------------------------------------------------------------- params

TFDParam* TFDParams::FindParam(const QString& name) const {
  // Gives nullptr for an unknown name; ParamByName is the variant that throws.
  for (const auto& p : items_)
    if (mesmoNome(p->Name(), name)) return p.get();
  return nullptr;
}

TFDParam& TFDParams::ParamByName(const QString& name) const {
  if (TFDParam* p = FindParam(name)) return *p;
  throw EDatabaseError(QStringLiteral("Parâmetro '%1' não encontrado.").arg(name));
}

// Builds the list for a new text but carries over the objects whose names are still used, so their
// values survive the change. A name that appears several times gets one parameter: A, B, A gives
// two items, and the value of A serves both markers.
void TFDParams::rebuild(const QStringList& names) {
  std::vector<std::unique_ptr<TFDParam>> next;
  for (const QString& n : names) {
    bool dup = false;
    for (const auto& p : next) dup = dup || p->Name().compare(n, Qt::CaseInsensitive) == 0;
    if (dup) continue;
    std::unique_ptr<TFDParam> item;
    // Entries already moved out are null, hence the test of old before its name is read.
    for (auto& old : items_)
      if (old && old->Name().compare(n, Qt::CaseInsensitive) == 0) item = std::move(old);
    if (!item) item = std::make_unique<TFDParam>(n);
    next.push_back(std::move(item));
  }
  // Parameters that the new text does not name are destroyed here, so a reference to one of them
  // must not be kept across a change of SQL.
  items_ = std::move(next);
}

// ---------------------------------------------------------------- fields

bool TFDField::IsNull() const {
  // The getters all pass through this check before they read the buffer, so a closed query raises
  // an error instead of giving stale bytes. After the last row hasRow_ stays set, and the fields
  // go on answering for that row until Close().
  if (!owner_ || !owner_->opened_) throw notOpen(def_.Name);
  // An empty result has no row to answer from: a zero read from the empty
  // buffer would look like a real value.
  if (!owner_->hasRow_)
    throw EDatabaseError(QStringLiteral("%1: a consulta não retornou registros.").arg(def_.Name));
  // The null flag is a short stored apart from the value; when it is not zero the value bytes
  // carry no meaning.
  return *reinterpret_cast<const short*>(owner_->outBuffer_.constData() + nullOffset_) != 0;
}

// Picks the QVariant type from the column's wire type: NULL gives an invalid QVariant, scaled
// integers give Currency, and text gives a QString. The typed getters fall back on this for what
// they do not decode themselves.
QVariant TFDField::Value() const {
  if (IsNull()) return QVariant();
  const char* p = owner_->outBuffer_.constData() + offset_;
  switch (sqlType_) {
    case SQL_TEXT: {
      // Octets are data, not text: trailing blanks are kept and nothing is converted.
      if (charSet_ == fbapi::kCharsetOctets) return QByteArray(p, length_);
      qsizetype n = length_;
      while (n > 0 && p[n - 1] == ' ') --n;  // CHAR values come without their padding
      return Win1252::toUnicode(p, n);
    }
    case SQL_VARYING: {
      // A VARYING value starts with a two-byte length, and its text follows at p + 2.
      const auto n = *reinterpret_cast<const unsigned short*>(p);
      if (charSet_ == fbapi::kCharsetOctets) return QByteArray(p + 2, n);
      return Win1252::toUnicode(p + 2, n);
    }
    case SQL_SHORT: {
      const short v = *reinterpret_cast<const short*>(p);
      // Firebird gives decimals as a negative scale: 12345 with scale -2 stands for 123.45, so the
      // sign is turned to get a count of decimals.
      if (sqlScale_ < 0) return QVariant::fromValue(Currency::fromScaled(v, -sqlScale_));
      return static_cast<int>(v);
    }
    case SQL_LONG: {
      const int v = *reinterpret_cast<const ISC_LONG*>(p);
      if (sqlScale_ < 0) return QVariant::fromValue(Currency::fromScaled(v, -sqlScale_));
      return v;
    }
    case SQL_INT64: {
      const qint64 v = *reinterpret_cast<const ISC_INT64*>(p);
      if (sqlScale_ < 0) {
        // Currency holds at most kScale decimals. A column with more comes as a double, divided by
        // ten once per decimal: with scale -6, 1234567 becomes 1.234567.
        if (-sqlScale_ > Currency::kScale) {
          double d = static_cast<double>(v);
          for (int i = 0; i < -sqlScale_; ++i) d /= 10.0;
          return d;
        }
        return QVariant::fromValue(Currency::fromScaled(v, -sqlScale_));
      }
      return v;
    }
    case SQL_FLOAT:
      return static_cast<double>(*reinterpret_cast<const float*>(p));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
      return *reinterpret_cast<const double*>(p);
    case SQL_TYPE_DATE:
      return decodeDate(*reinterpret_cast<const ISC_DATE*>(p));
    case SQL_TYPE_TIME:
      return decodeTime(*reinterpret_cast<const ISC_TIME*>(p));
    case SQL_TIMESTAMP: {
      const auto* ts = reinterpret_cast<const ISC_TIMESTAMP*>(p);
      return QDateTime(decodeDate(ts->timestamp_date), decodeTime(ts->timestamp_time));
    }
    case SQL_BOOLEAN:
      return *reinterpret_cast<const FB_BOOLEAN*>(p) != 0;
    case SQL_BLOB: {
      // The row holds only the blob's id. The content is fetched now, which needs the transaction
      // that read the row to be still alive.
      const QByteArray bytes = owner_->readBlob(reinterpret_cast<const unsigned char*>(p));
      // Subtype 1 is Firebird's text blob; other subtypes stay as bytes.
      if (subType_ == 1 && charSet_ != fbapi::kCharsetOctets) return Win1252::toUnicode(bytes);
      return bytes;
    }
    default:
      break;
  }
  throw EDataConversion(QStringLiteral("Tipo de campo não suportado em '%1'.").arg(def_.Name));
}

namespace {

// "dd/mm/yyyy" of a date column into t; false for a year the form cannot hold.
bool textoData(ISC_DATE data, char (&t)[10]) {
  // Writes ten characters with no terminator, so callers must pass the length along. For 5 March
  // 2024 the year digits come from 2024/1000 = 2, 2024/100%10 = 0, 2024/10%10 = 2 and 2024%10 = 4,
  // giving 05/03/2024.
  unsigned y, m, d;
  fbapi::util()->decodeDate(data, &y, &m, &d);
  if (y < 1 || y > 9999) return false;
  const char c[10] = {char('0' + d / 10),   char('0' + d % 10),       '/',
                      char('0' + m / 10),   char('0' + m % 10),       '/',
                      char('0' + y / 1000), char('0' + y / 100 % 10), char('0' + y / 10 % 10),
                      char('0' + y % 10)};
  std::memcpy(t, c, sizeof t);
  return true;
}

}  // namespace

// The typed getters decode the common column types straight from the fetch
// buffer; the other types go through Value(). The results are the same.
QString TFDField::AsString() const {
  // NULL reads as an empty string, so a caller that must tell the two apart has to ask IsNull().
  if (IsNull()) return {};
  const char* p = owner_->outBuffer_.constData() + offset_;
  switch (sqlType_) {
    case SQL_TEXT:
      if (charSet_ != fbapi::kCharsetOctets) {
        qsizetype n = length_;
        while (n > 0 && p[n - 1] == ' ') --n;
        return Win1252::toUnicode(p, n);
      }
      // Leaving the switch leads to the general route through Value(), which takes octets, scaled
      // numbers, times, blobs and the other remaining types.
      break;
    case SQL_VARYING:
      if (charSet_ != fbapi::kCharsetOctets)
        return Win1252::toUnicode(p + 2, *reinterpret_cast<const unsigned short*>(p));
      break;
    case SQL_SHORT:
      if (sqlScale_ == 0) return QString::number(*reinterpret_cast<const short*>(p));
      break;
    case SQL_LONG:
      if (sqlScale_ == 0) return QString::number(*reinterpret_cast<const ISC_LONG*>(p));
      break;
    case SQL_INT64:
      if (sqlScale_ == 0) return QString::number(*reinterpret_cast<const ISC_INT64*>(p));
      break;
    case SQL_TYPE_DATE: {
      char t[10];
      if (textoData(*reinterpret_cast<const ISC_DATE*>(p), t)) return QString::fromLatin1(t, 10);
      break;
    }
    default:
      break;
  }
  const QVariant v = Value();
  if (!v.isValid()) return {};
  // The column's own number of decimals is passed on, so the text follows the declared scale and
  // not the one Currency works with.
  if (v.metaType() == QMetaType::fromType<Currency>()) return v.value<Currency>().toString(def_.Scale);
  if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
  if (v.typeId() == QMetaType::QDateTime)
    return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
  if (v.typeId() == QMetaType::QByteArray) return Win1252::toUnicode(v.toByteArray());
  if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
  return v.toString();
}

// Same text as AsString(), but written into the caller's string, so a loop over many rows can
// reuse one string's storage. Whatever the fast branches do not handle is left to AsString() at
// the end.
void TFDField::AsStringTo(QString& destino) const {
  if (IsNull()) {
    destino.resize(0);
    return;
  }
  const char* p = owner_->outBuffer_.constData() + offset_;
  // Fills t from its right end, so the digits need no reversing. For -42 it stores 2 at index 23,
  // 4 at 22 and the sign at 21, and then copies 24 - 21 = 3 characters. The longest qint64 takes
  // 20 characters, so 24 are enough.
  const auto inteiro = [&destino](qint64 v) {
    char t[24];
    int k = 24;
    // Negated as unsigned, because the lowest qint64 has no positive counterpart in the signed
    // type.
    quint64 n = v < 0 ? 0 - static_cast<quint64>(v) : static_cast<quint64>(v);
    // A do loop, so that zero still writes one digit.
    do {
      t[--k] = static_cast<char>('0' + n % 10);
      n /= 10;
    } while (n > 0);
    if (v < 0) t[--k] = '-';
    destino.resize(24 - k);
    for (int i = k; i < 24; ++i) destino[i - k] = QLatin1Char(t[i]);
  };
  switch (sqlType_) {
    case SQL_TEXT:
      if (charSet_ != fbapi::kCharsetOctets) {
        qsizetype n = length_;
        while (n > 0 && p[n - 1] == ' ') --n;
        return Win1252::toUnicode(p, n, destino);
      }
      break;
    case SQL_VARYING:
      if (charSet_ != fbapi::kCharsetOctets)
        return Win1252::toUnicode(p + 2, *reinterpret_cast<const unsigned short*>(p), destino);
      break;
    case SQL_SHORT:
      if (sqlScale_ == 0) return inteiro(*reinterpret_cast<const short*>(p));
      break;
    case SQL_LONG:
      if (sqlScale_ == 0) return inteiro(*reinterpret_cast<const ISC_LONG*>(p));
      break;
    case SQL_INT64:
      if (sqlScale_ == 0) return inteiro(*reinterpret_cast<const ISC_INT64*>(p));
      break;
    case SQL_TYPE_DATE: {
      char t[10];
      // A year outside 1 to 9999 does not fit the ten characters and is left to AsString().
      if (!textoData(*reinterpret_cast<const ISC_DATE*>(p), t)) break;
      destino.resize(10);
      for (int i = 0; i < 10; ++i) destino[i] = QLatin1Char(t[i]);
      return;
    }
    default:
      break;
  }
  destino = AsString();
}

int TFDField::AsInteger() const { return static_cast<int>(AsLargeInt()); }

// NULL gives 0. Plain integer columns are read directly, scaled ones are rounded to a whole
// number, and text must hold an integer or an error is raised.
qint64 TFDField::AsLargeInt() const {
  if (IsNull()) return 0;
  if (sqlScale_ == 0) {
    const char* p = owner_->outBuffer_.constData() + offset_;
    switch (sqlType_) {
      case SQL_SHORT:
        return *reinterpret_cast<const short*>(p);
      case SQL_LONG:
        return *reinterpret_cast<const ISC_LONG*>(p);
      case SQL_INT64:
        return *reinterpret_cast<const ISC_INT64*>(p);
      default:
        break;
    }
  }
  const QVariant v = Value();
  if (!v.isValid()) return 0;
  // After rounded(0) the raw value is a whole multiple of kOne, so this division drops nothing.
  // Dividing without rounding first would cut the decimals off.
  if (v.metaType() == QMetaType::fromType<Currency>())
    return v.value<Currency>().rounded(0).raw() / Currency::kOne;
  bool ok = false;
  const qint64 r = v.toLongLong(&ok);
  // Text that does not convert as it stands gets a second try without its surrounding blanks
  // before it is refused.
  if (!ok) {
    const QString s = v.toString().trimmed();
    const qint64 r2 = s.toLongLong(&ok);
    if (!ok) throw EDataConversion(QStringLiteral("'%1' não é um valor inteiro válido.").arg(s));
    return r2;
  }
  return r;
}

// NULL gives 0.0. The conversion is asked without its ok flag, so text that is no number also
// gives 0.0, where AsLargeInt() throws.
double TFDField::AsFloat() const {
  const QVariant v = Value();
  if (!v.isValid()) return 0.0;
  if (v.metaType() == QMetaType::fromType<Currency>()) return v.value<Currency>().toDouble();
  return v.toDouble();
}

Currency TFDField::AsCurrency() const { return AsCurrency(Currency::kScale); }

// Reads the stored number itself instead of going through Value(), which would already have fitted
// it to kScale or made it a double; a second rounding of such a result could differ in the last
// decimal.
Currency TFDField::AsCurrency(int decimals) const {
  if (IsNull()) return {};
  const char* p = owner_->outBuffer_.constData() + offset_;
  // Exact and floating columns are rounded once, from the number they hold.
  switch (sqlType_) {
    case SQL_SHORT:
      // Column scale and wanted decimals go in together: 12345 with scale -3 is 12.345, and it is
      // taken to two decimals in one step when decimals is 2.
      return Currency::fromScaled(*reinterpret_cast<const short*>(p), -sqlScale_, decimals);
    case SQL_LONG:
      return Currency::fromScaled(*reinterpret_cast<const ISC_LONG*>(p), -sqlScale_, decimals);
    case SQL_INT64:
      return Currency::fromScaled(*reinterpret_cast<const ISC_INT64*>(p), -sqlScale_, decimals);
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
      return Currency::fromDouble(AsFloat(), decimals);
    default:
      break;
  }
  const QVariant v = Value();
  if (!v.isValid()) return {};
  if (v.metaType() == QMetaType::fromType<Currency>()) return v.value<Currency>().rounded(decimals);
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
      return Currency::fromInteger(v.toLongLong());
    case QMetaType::Double:
      return Currency::fromDouble(v.toDouble(), decimals);
    default:
      break;
  }
  // Text columns arrive here; text that does not parse as a number raises the error below instead
  // of counting as zero.
  if (auto c = Currency::fromString(v.toString())) return c->rounded(decimals);
  throw EDataConversion(QStringLiteral("'%1' não é um valor numérico válido.").arg(v.toString()));
}

// NULL gives an invalid QDate. A timestamp gives its date part, and its time is dropped.
QDate TFDField::AsDate() const {
  if (IsNull()) return {};
  const char* p = owner_->outBuffer_.constData() + offset_;
  if (sqlType_ == SQL_TYPE_DATE) return decodeDate(*reinterpret_cast<const ISC_DATE*>(p));
  if (sqlType_ == SQL_TIMESTAMP) return decodeDate(reinterpret_cast<const ISC_TIMESTAMP*>(p)->timestamp_date);
  const QVariant v = Value();
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
  return v.toDate();
}

QDateTime TFDField::AsDateTime() const {
  const QVariant v = Value();
  if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
  // A time without a date is placed on 30 December 1899, the day that counts as zero in TDateTime
  // values. NULL falls through and gives an invalid QDateTime.
  if (v.typeId() == QMetaType::QTime) return QDateTime(QDate(1899, 12, 30), v.toTime());
  return v.toDateTime();
}

// Text is true when, trimmed and in any case, it reads T, S, TRUE or 1; other text is false, and
// so is NULL.
bool TFDField::AsBoolean() const {
  const QVariant v = Value();
  if (v.typeId() == QMetaType::QString) {
    const QString s = v.toString().trimmed().toUpper();
    return s == u"T" || s == u"S" || s == u"TRUE" || s == u"1";
  }
  return v.toBool();
}

// Value() has already turned text into Unicode, so it is encoded back to Win1252 here. Octets and
// binary blobs come through unchanged, while a CHAR has lost its padding by then.
QByteArray TFDField::AsBytes() const {
  const QVariant v = Value();
  if (v.typeId() == QMetaType::QString) return Win1252::fromUnicode(v.toString());
  return v.toByteArray();
}

// ---------------------------------------------------------------- query

TFDQuery::TFDQuery(TFDConnection* connection, Kind kind) : kind_(kind) { setConnection(connection); }

TFDQuery::~TFDQuery() {
  // Close() throws when the commit of an auto transaction fails, and an exception that left a
  // destructor would end the program.
  try {
    Close();
    Unprepare();
  } catch (const EDatabaseError&) {
  }
  // Done whatever happened above, since the connection keeps a plain pointer to each registered
  // query and would otherwise be left with a dangling one.
  if (connection_) connection_->unregisterQuery(this);
}

void TFDQuery::setConnection(TFDConnection* c) {
  if (c == connection_) return;
  // Cursor, statement and auto transaction belong to the old attachment, so they must be ended
  // before connection_ changes. If this throws, the query stays registered where it was.
  Close();
  Unprepare();
  if (connection_) connection_->unregisterQuery(this);
  connection_ = c;
  if (connection_) connection_->registerQuery(this);
}

void TFDQuery::setSQL(const QString& sql) {
  // Setting the same text again changes nothing: the prepared statement stays, and so does an open
  // cursor.
  if (sql == sql_) return;
  Close();
  Unprepare();
  sql_ = sql;
  // ParamCheck counts at this moment, so changing it later does not touch a text already set. With
  // it off, colons reach the server as written and the query has no parameters.
  if (ParamCheck) {
    processedSql_ = parseParameters(sql_, &paramOrder_);
  } else {
    processedSql_ = sql_;
    paramOrder_.clear();
  }
  params_.rebuild(paramOrder_);
}

// Copies the text with each :name replaced by ?, and lists the names in marker order, repeats
// included, because the server numbers the ? marks. For "A = :id or B = ':x' or C = :id" it gives
// "A = ? or B = ':x' or C = ?" with the names ID, ID.
QString TFDQuery::parseParameters(const QString& sql, QStringList* names) {
  names->clear();
  QString out;
  out.reserve(sql.size());
  const qsizetype n = sql.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = sql[i];
    if (c == u'\'' || c == u'"') {  // quoted text or identifier
      qsizetype j = i + 1;
      while (j < n) {
        // A doubled quote is a quote character inside the text, as in 'it''s', and does not end
        // it. Text left unclosed runs to the end of the statement.
        if (sql[j] == c) {
          if (j + 1 < n && sql[j + 1] == c) {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      out += sql.mid(i, j - i + 1);
      i = j;
    } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
      // Comments are copied whole, so that a colon or a quote inside one is not taken for a marker
      // or the start of a text.
      qsizetype j = sql.indexOf(u'\n', i);
      if (j < 0) j = n - 1;
      out += sql.mid(i, j - i + 1);
      i = j;
    } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
      qsizetype j = sql.indexOf(QStringLiteral("*/"), i + 2);
      j = j < 0 ? n - 1 : j + 1;
      out += sql.mid(i, j - i + 1);
      i = j;
    } else if (c == u':' && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == u'_') &&
               (i == 0 || !isIdentChar(sql[i - 1]))) {
      // A marker needs a letter or underscore after the colon and no identifier character before
      // it, so 10:30 and a:b stay as they are.
      qsizetype j = i + 1;
      while (j < n && isIdentChar(sql[j])) ++j;
      names->append(sql.mid(i + 1, j - i - 1).toUpper());
      out += u'?';
      // The loop adds one itself. For ":id)" the name ends at j = 3, i becomes 2, and the next
      // round reads the bracket at 3.
      i = j - 1;
    } else {
      out += c;
    }
  }
  return out;
}

// Chooses the transaction for one statement and tells through owner whose it is; a null owner
// means the auto transaction. Calling it again during the same run gives the same auto
// transaction, so preparing, writing blobs and executing share one.
ITransaction* TFDQuery::useTransaction(TFDTransaction** owner) {
  if (!connection_ || !connection_->Connected())
    throw EDatabaseError(QStringLiteral("Conexão com a base de dados não está aberta."));
  if (owner) *owner = nullptr;
  if (transaction_ && transaction_->Active()) {
    if (owner) *owner = transaction_;
    return transaction_->handle();
  }
  // A query that has a transaction of its own does not fall back on the default one: while its own
  // is inactive, it runs in an auto transaction.
  if (!transaction_ && connection_->Transaction().Active()) {
    if (owner) *owner = &connection_->Transaction();
    return connection_->Transaction().handle();
  }
  // No transaction holds this statement: it starts one for itself and ends
  // it when it is done (after ExecSQL, or when the cursor closes).
  if (!autoTx_) {
    const QByteArray tpb = fbapi::defaultTpb(false, true, false);
    fbapi::Status st;
    autoTx_ = connection_->attachment()->startTransaction(
        &st, static_cast<unsigned>(tpb.size()), reinterpret_cast<const unsigned char*>(tpb.constData()));
    st.check();
  }
  return autoTx_;
}

// Does nothing when the statement ran in somebody else's transaction, so callers can call it
// without checking. A failed commit is rolled back and then raised.
void TFDQuery::endAutoTransaction(bool commit) {
  if (!autoTx_) return;
  ITransaction* t = autoTx_;
  // Cleared before anything can fail, so the query never tries to end the same transaction twice.
  autoTx_ = nullptr;
  fbapi::Status st;
  if (commit) {
    t->commit(&st);
    if (!st.failed()) return;
    // The error is copied first, then the transaction is undone so that it does not stay open on
    // the server.
    EFDDBEngineException e = EFDDBEngineException::fromStatus(st.get());
    fbapi::Status st2;
    t->rollback(&st2);
    // A successful commit or rollback gives up the interface by itself; after a failure the
    // reference is still ours to release.
    if (st2.failed()) t->release();
    throw e;
  }
  // Callers roll back while already raising an error, so a failure here is dropped in favour of
  // theirs.
  t->rollback(&st);
  if (st.failed()) t->release();
}

// Does nothing when already prepared. Preparing needs a transaction too: when it starts an auto
// transaction, that one stays open until the statement is run or the query is closed.
void TFDQuery::Prepare() {
  if (statement_) return;
  if (sql_.trimmed().isEmpty()) throw EDatabaseError(QStringLiteral("Comando SQL vazio."));
  ITransaction* tx = useTransaction();
  const QByteArray text = Win1252::fromUnicode(processedSql_);
  fbapi::Status st;
  // The length 0 tells the client library that the text ends at its terminating zero.
  statement_ = connection_->attachment()->prepare(&st, tx, 0, text.constData(),
                                                  static_cast<unsigned>(connection_->Params.SQLDialect),
                                                  IStatement::PREPARE_PREFETCH_METADATA);
  if (st.failed()) {
    statement_ = nullptr;
    // The error is built before the auto transaction ends, and statement_ is null by now, so a
    // later Prepare() starts afresh.
    EFDDBEngineException e = engineError(st.get());
    endAutoTransaction(false);
    throw e;
  }
}

void TFDQuery::Unprepare() {
  // The cursor was opened from this statement, so it has to go first.
  if (cursor_) Close();
  if (outMeta_) {
    outMeta_->release();
    outMeta_ = nullptr;
  }
  if (statement_) {
    fbapi::Status st;
    statement_->free(&st);
    // free() gives up the interface when it succeeds; only after a failure is it released by hand.
    if (st.failed()) statement_->release();
    statement_ = nullptr;
  }
}

// Builds the input message in two passes: the first picks a type and length for each value, the
// second writes the values at the offsets that result. The caller owns the returned metadata and
// must release it.
IMessageMetadata* TFDQuery::bindParameters(QByteArray& buffer) {
  fbapi::Status st;
  IMessageMetadata* meta = statement_->getInputMetadata(&st);
  st.check();
  struct Release {
    IMessageMetadata* m;
    ~Release() { m->release(); }
  } releaseMeta{meta};
  const unsigned count = meta->getCount(&st);
  st.check();
  // A ? written by hand in the text is counted by the server but has no name in paramOrder_, so it
  // ends in this error.
  if (count != static_cast<unsigned>(paramOrder_.size()))
    throw EDatabaseError(
        QStringLiteral("O comando tem %1 parâmetros e %2 marcadores.").arg(count).arg(paramOrder_.size()));
  // Describe each parameter by the type of the value it carries; the server
  // converts to the column's type, as it does for literals.
  IMetadataBuilder* b = meta->getBuilder(&st);
  st.check();
  struct ReleaseBuilder {
    IMetadataBuilder* b;
    ~ReleaseBuilder() {
      if (b) b->release();
    }
  } releaseBuilder{b};
  // Keeps the encoded texts from the first pass, so the length declared there and the bytes copied
  // later are the same.
  std::vector<QByteArray> encoded(count);
  const unsigned connCharset = fbapi::charsetId(connection_->Params.CharacterSet);
  for (unsigned i = 0; i < count; ++i) {
    const TFDParam& p = params_.ParamByName(paramOrder_[static_cast<int>(i)]);
    const QVariant& v = p.Value();
    // The lowest bit of a Firebird type code only says whether the value can be null; it is masked
    // off to compare the type itself.
    const unsigned described = meta->getType(&st, i) & ~1u;
    if (!v.isValid() || v.isNull()) continue;  // keeps the described type, flagged null below
    if (described == SQL_BLOB) continue;       // filled with a blob id below
    const int t = v.typeId();
    if (v.metaType() == QMetaType::fromType<Currency>()) {
      // Currency travels as its raw integer with the matching scale, so no decimal passes through
      // a floating type.
      b->setType(&st, i, SQL_INT64);
      b->setLength(&st, i, 8);
      b->setScale(&st, i, -Currency::kScale);
    } else if (t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::UInt ||
               t == QMetaType::Short) {
      b->setType(&st, i, SQL_INT64);
      b->setLength(&st, i, 8);
      b->setScale(&st, i, 0);
    } else if (t == QMetaType::Double || t == QMetaType::Float) {
      b->setType(&st, i, SQL_DOUBLE);
      b->setLength(&st, i, 8);
      b->setScale(&st, i, 0);
    } else if (t == QMetaType::QDate) {
      b->setType(&st, i, SQL_TYPE_DATE);
      b->setLength(&st, i, 4);
      b->setScale(&st, i, 0);
    } else if (t == QMetaType::QTime) {
      b->setType(&st, i, SQL_TYPE_TIME);
      b->setLength(&st, i, 4);
      b->setScale(&st, i, 0);
    } else if (t == QMetaType::QDateTime) {
      b->setType(&st, i, SQL_TIMESTAMP);
      b->setLength(&st, i, 8);
      b->setScale(&st, i, 0);
    } else if (t == QMetaType::Bool) {
      b->setType(&st, i, SQL_BOOLEAN);
      b->setLength(&st, i, 1);
      b->setScale(&st, i, 0);
    } else {
      const bool bytes = t == QMetaType::QByteArray;
      encoded[i] = bytes ? v.toByteArray() : Win1252::fromUnicode(v.toString());
      // The length of a text value travels in two bytes: a longer one would
      // arrive cut to what those bytes can tell.
      if (encoded[i].size() > kMaxTextParam)
        throw EFDDBEngineException(
            QStringLiteral("Parâmetro '%1' com %2 bytes excede o limite de %3 bytes de um valor de texto; "
                           "grave-o em um campo BLOB.")
                .arg(p.Name())
                .arg(encoded[i].size())
                .arg(kMaxTextParam),
            {kGdsImplementationLimit}, -901);
      b->setType(&st, i, SQL_VARYING);
      b->setCharSet(&st, i, bytes ? fbapi::kCharsetOctets : connCharset);
      // An empty text is declared one byte long; its real length, 0, goes into the two-byte
      // prefix.
      b->setLength(&st, i, static_cast<unsigned>(std::max<qsizetype>(1, encoded[i].size())));
      b->setScale(&st, i, 0);
    }
    st.check();
  }
  IMessageMetadata* m = b->getMetadata(&st);
  b->release();
  // Tells the guard that the builder is already released; without this it would be released a
  // second time on leaving.
  releaseBuilder.b = nullptr;
  st.check();
  buffer.fill('\0', static_cast<qsizetype>(m->getMessageLength(&st)));
  char* base = buffer.data();
  for (unsigned i = 0; i < count; ++i) {
    const TFDParam& p = params_.ParamByName(paramOrder_[static_cast<int>(i)]);
    const QVariant& v = p.Value();
    char* data = base + m->getOffset(&st, i);
    auto* nullFlag = reinterpret_cast<short*>(base + m->getNullOffset(&st, i));
    if (!v.isValid() || v.isNull()) {
      *nullFlag = -1;
      continue;
    }
    *nullFlag = 0;
    const unsigned type = m->getType(&st, i) & ~1u;
    // Until it is returned the metadata belongs to this method, so an error while writing a value
    // must release it on the way out.
    try {
      switch (type) {
        case SQL_INT64: {
          qint64 raw = 0;
          if (v.metaType() == QMetaType::fromType<Currency>())
            raw = v.value<Currency>().raw();
          else
            raw = v.toLongLong();
          std::memcpy(data, &raw, sizeof raw);
          break;
        }
        case SQL_DOUBLE: {
          const double d = v.toDouble();
          std::memcpy(data, &d, sizeof d);
          break;
        }
        case SQL_TYPE_DATE: {
          const ISC_DATE d = encodeDate(v.toDate());
          std::memcpy(data, &d, sizeof d);
          break;
        }
        case SQL_TYPE_TIME: {
          const ISC_TIME tm = encodeTime(v.toTime());
          std::memcpy(data, &tm, sizeof tm);
          break;
        }
        case SQL_TIMESTAMP: {
          const QDateTime dt = v.toDateTime();
          ISC_TIMESTAMP ts{encodeDate(dt.date()), encodeTime(dt.time())};
          std::memcpy(data, &ts, sizeof ts);
          break;
        }
        case SQL_BOOLEAN:
          *reinterpret_cast<FB_BOOLEAN*>(data) = v.toBool() ? FB_TRUE : FB_FALSE;
          break;
        case SQL_VARYING: {
          const QByteArray& e = encoded[i];
          // The narrowing loses nothing, because the first pass refused texts above kMaxTextParam.
          const auto len = static_cast<unsigned short>(e.size());
          std::memcpy(data, &len, sizeof len);
          std::memcpy(data + 2, e.constData(), static_cast<size_t>(e.size()));
          break;
        }
        // The content is written to a new blob, and only its id goes into the message. The blob is
        // created in the transaction the statement runs in, since useTransaction() gives the same
        // one again. Empty content makes an empty blob, not NULL.
        case SQL_BLOB: {
          const QByteArray bytes =
              v.typeId() == QMetaType::QByteArray ? v.toByteArray() : Win1252::fromUnicode(v.toString());
          ISC_QUAD id{};
          ITransaction* tx = useTransaction();
          IBlob* blob = connection_->attachment()->createBlob(&st, tx, &id, 0, nullptr);
          st.check();
          // A segment's length must fit in 16 bits, so the content goes in pieces: 70000 bytes are
          // sent as 32768, 32768 and 4464.
          for (qsizetype off = 0; off < bytes.size(); off += 32768) {
            const auto chunk = static_cast<unsigned>(std::min<qsizetype>(32768, bytes.size() - off));
            blob->putSegment(&st, chunk, bytes.constData() + off);
            if (st.failed()) {
              fbapi::Status st2;
              // Cancelling discards the half-written blob. The cleanup uses its own status, so st
              // keeps the first error for the check() below.
              blob->cancel(&st2);
              if (st2.failed()) blob->release();
              blob = nullptr;
              break;
            }
          }
          if (blob) {
            blob->close(&st);
            if (st.failed()) blob->release();
          }
          st.check();
          std::memcpy(data, &id, sizeof id);
          break;
        }
        default:
          throw EDataConversion(QStringLiteral("Parâmetro '%1' de tipo não suportado.").arg(p.Name()));
      }
    } catch (...) {
      m->release();
      throw;
    }
  }
  return m;
}

// Reads the statement's output columns into fields_ and sizes the row buffer. It runs at each
// Open() and rebuilds the fields, so a TFDField reference from an earlier opening must not be used
// afterwards.
void TFDQuery::describeFields() {
  fields_.clear();
  if (outMeta_) {
    outMeta_->release();
    outMeta_ = nullptr;
  }
  fbapi::Status st;
  outMeta_ = statement_->getOutputMetadata(&st);
  st.check();
  const unsigned count = outMeta_->getCount(&st);
  outBuffer_.fill('\0', static_cast<qsizetype>(outMeta_->getMessageLength(&st)));
  fields_.resize(count);
  for (unsigned i = 0; i < count; ++i) {
    TFDField& f = fields_[i];
    f.owner_ = this;
    // The nullable bit is removed here, which lets the getters compare sqlType_ with the plain
    // type codes.
    f.sqlType_ = outMeta_->getType(&st, i) & ~1u;
    f.length_ = outMeta_->getLength(&st, i);
    f.sqlScale_ = outMeta_->getScale(&st, i);
    f.subType_ = outMeta_->getSubType(&st, i);
    f.charSet_ = outMeta_->getCharSet(&st, i);
    f.offset_ = outMeta_->getOffset(&st, i);
    f.nullOffset_ = outMeta_->getNullOffset(&st, i);
    TFieldDef& d = f.def_;
    d.Name = Win1252::toUnicode(QByteArray(outMeta_->getAlias(&st, i)));
    d.OriginTable = Win1252::toUnicode(QByteArray(outMeta_->getRelation(&st, i)));
    d.OriginField = Win1252::toUnicode(QByteArray(outMeta_->getField(&st, i)));
    d.Required = !outMeta_->isNullable(&st, i);
    const bool octets = f.charSet_ == fbapi::kCharsetOctets;
    switch (f.sqlType_) {
      case SQL_TEXT:
        d.DataType = octets ? TFieldType::ftBlob : TFieldType::ftFixedChar;
        d.Size = static_cast<int>(f.length_);
        break;
      case SQL_VARYING:
        d.DataType = octets ? TFieldType::ftBlob : TFieldType::ftString;
        d.Size = static_cast<int>(f.length_);
        break;
      case SQL_SHORT:
      case SQL_LONG:
      case SQL_INT64:
        if (f.sqlScale_ < 0) {
          // Mirrors the getters: more decimals than Currency holds are announced as floating, the
          // rest as an exact decimal.
          d.DataType = -f.sqlScale_ > Currency::kScale ? TFieldType::ftFloat : TFieldType::ftBCD;
          d.Scale = -f.sqlScale_;
          // The number of digits that the integer type can hold for any value: 4 for 16 bits, 9
          // for 32 and 18 for 64.
          d.Precision = f.sqlType_ == SQL_SHORT ? 4 : f.sqlType_ == SQL_LONG ? 9 : 18;
        } else {
          d.DataType = f.sqlType_ == SQL_SHORT  ? TFieldType::ftSmallint
                       : f.sqlType_ == SQL_LONG ? TFieldType::ftInteger
                                                : TFieldType::ftLargeint;
        }
        break;
      case SQL_FLOAT:
      case SQL_DOUBLE:
      case SQL_D_FLOAT:
        d.DataType = TFieldType::ftFloat;
        break;
      case SQL_TYPE_DATE:
        d.DataType = TFieldType::ftDate;
        break;
      case SQL_TYPE_TIME:
        d.DataType = TFieldType::ftTime;
        break;
      case SQL_TIMESTAMP:
        d.DataType = TFieldType::ftDateTime;
        break;
      case SQL_BOOLEAN:
        d.DataType = TFieldType::ftBoolean;
        break;
      case SQL_BLOB:
        d.DataType = (f.subType_ == 1 && !octets) ? TFieldType::ftMemo : TFieldType::ftBlob;
        break;
      default:
        d.DataType = TFieldType::ftUnknown;
        break;
    }
    if (kind_ == Kind::Standard && d.Required && Intercept::relaxesRequired(d.Name)) d.Required = false;
  }
  st.check();
  applyPersistentFieldDefs();
}

// Lets the persistent field definitions override what the server described, then adapts the row
// layout when a text column changed size.
void TFDQuery::applyPersistentFieldDefs() {
  if (kind_ == Kind::Released) Intercept::sizeCodeField(PersistentFields);
  if (PersistentFields.Count() == 0) return;
  QList<TFieldDef> defs;
  // The definitions go out as a list and are read back by position, so the list has to keep the
  // order and number of the columns.
  for (const TFDField& f : fields_) defs << f.def_;
  applyPersistentFields(PersistentFields, defs, Name.isEmpty() ? QStringLiteral("Consulta") : Name, false);
  // A text column given another size is asked from the server in that size:
  // the message layout changes, so every field takes its place again.
  fbapi::Status st;
  IMetadataBuilder* builder = nullptr;
  for (size_t i = 0; i < fields_.size(); ++i) {
    TFDField& f = fields_[i];
    f.def_ = defs[static_cast<qsizetype>(i)];
    const bool text =
        (f.sqlType_ == SQL_TEXT || f.sqlType_ == SQL_VARYING) && f.charSet_ != fbapi::kCharsetOctets;
    // Only text columns with a different size need a new layout; the builder is created for the
    // first of them.
    if (!text || f.def_.Size == static_cast<int>(f.length_)) continue;
    if (!builder) {
      builder = outMeta_->getBuilder(&st);
      st.check();
    }
    builder->setLength(&st, static_cast<unsigned>(i), static_cast<unsigned>(f.def_.Size));
    st.check();
  }
  if (!builder) return;
  IMessageMetadata* meta = builder->getMetadata(&st);
  builder->release();
  st.check();
  // The old layout is released only after the new one is known to be good, so outMeta_ stays
  // usable if building fails.
  outMeta_->release();
  outMeta_ = meta;
  outBuffer_.fill('\0', static_cast<qsizetype>(outMeta_->getMessageLength(&st)));
  for (size_t i = 0; i < fields_.size(); ++i) {
    TFDField& f = fields_[i];
    const auto n = static_cast<unsigned>(i);
    // Widening one column moves those after it, so offsets are read again for all of them, not
    // just for the resized one.
    f.length_ = outMeta_->getLength(&st, n);
    f.offset_ = outMeta_->getOffset(&st, n);
    f.nullOffset_ = outMeta_->getNullOffset(&st, n);
  }
  st.check();
}

// Runs the statement and stands on its first row. A select keeps a server cursor; other statements
// are executed once, and their single row is treated as a result of one row.
void TFDQuery::Open() {
  if (cursor_ || (opened_ && eof_)) Close();
  Prepare();
  TFDTransaction* owner = nullptr;
  ITransaction* tx = useTransaction(&owner);
  QByteArray inBuffer;
  fbapi::Status st;
  IMessageMetadata* inMeta = nullptr;
  try {
    inMeta = bindParameters(inBuffer);
    // Must come before the execution, because the server writes its rows in the layout of
    // outMeta_.
    describeFields();
  } catch (const EDatabaseError&) {
    if (inMeta) inMeta->release();
    endAutoTransaction(false);
    throw;
  }
  hasRow_ = false;
  const unsigned type = statement_->getType(&st);
  const bool isSelect = type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
  if (isSelect) {
    cursor_ = statement_->openCursor(&st, tx, inMeta, inBuffer.data(), outMeta_, 0);
    inMeta->release();
    if (st.failed()) {
      cursor_ = nullptr;
      EFDDBEngineException e = engineError(st.get());
      endAutoTransaction(false);
      throw e;
    }
    // Remembered so that a later blob read can tell whether the transaction that produced the row
    // is still the same.
    cursorTx_ = tx;
    cursorOwner_ = owner;
    opened_ = true;
    eof_ = false;
    // Fetches the first row at once. For an empty result it leaves eof_ set and hasRow_ false, so
    // the fields refuse to answer.
    Next();
    return;
  }
  // EXECUTE PROCEDURE and RETURNING give at most one row.
  statement_->execute(&st, tx, inMeta, inBuffer.data(), outMeta_, outBuffer_.data());
  inMeta->release();
  if (st.failed()) {
    EFDDBEngineException e = engineError(st.get());
    endAutoTransaction(false);
    throw e;
  }
  opened_ = true;
  // With no output columns there is nothing to read, so the query is at its end and an auto
  // transaction is committed right below.
  eof_ = fields_.empty();
  hasRow_ = !eof_;
  cursorTx_ = tx;
  cursorOwner_ = owner;
  if (eof_) {
    cursorTx_ = nullptr;
    endAutoTransaction(true);
  }
  // Stands in for a cursor: the next Next() only marks the end. An auto transaction stays open
  // until Close(), which keeps the row's blobs readable but also means that the statement's work
  // is not committed before then.
  singleRow_ = !eof_;
}

void TFDQuery::Next() {
  if (singleRow_) {
    singleRow_ = false;
    eof_ = true;
    return;
  }
  if (!cursor_) {
    eof_ = true;
    return;
  }
  // One status object is kept for all the fetches, instead of building one per row.
  if (!fetchStatus_) fetchStatus_ = std::make_unique<fbapi::Status>();
  fbapi::Status& st = *fetchStatus_;
  st.clear();
  const int r = cursor_->fetchNext(&st, outBuffer_.data());
  if (st.failed()) {
    // Copied before Close(), which ends the cursor and the auto transaction the error came from.
    EFDDBEngineException e = engineError(st.get());
    Close();
    throw e;
  }
  if (r != IStatus::RESULT_OK) {
    eof_ = true;
    // The rows are all read: close the cursor now so an auto-started
    // transaction ends, but keep the fields' last description and row. The
    // blobs of that row can no longer be read through the ended transaction.
    fbapi::Status st2;
    cursor_->close(&st2);
    if (st2.failed()) cursor_->release();
    cursor_ = nullptr;
    // With an owner the handle is kept, so the last row's blobs stay readable for as long as that
    // transaction lives.
    if (!cursorOwner_) cursorTx_ = nullptr;
    endAutoTransaction(true);
    return;
  }
  hasRow_ = true;
}

// Can be called at any time, also on a query that was never opened. It commits an auto
// transaction, including one that only Prepare() had started.
void TFDQuery::Close() {
  singleRow_ = false;
  if (cursor_) {
    fbapi::Status st;
    cursor_->close(&st);
    if (st.failed()) cursor_->release();
    cursor_ = nullptr;
  }
  opened_ = false;
  eof_ = true;
  hasRow_ = false;
  cursorTx_ = nullptr;
  cursorOwner_ = nullptr;
  // Comes last because the commit can throw; by then the query is already in its closed state.
  endAutoTransaction(true);
}

// Executes without keeping a result: an output row is received and dropped. With an auto
// transaction the work is committed before this returns, and a failed commit is undone and raised.
long long TFDQuery::ExecSQL() {
  Close();
  Prepare();
  ITransaction* tx = useTransaction();
  QByteArray inBuffer;
  fbapi::Status st;
  IMessageMetadata* inMeta = nullptr;
  try {
    inMeta = bindParameters(inBuffer);
  } catch (const EDatabaseError&) {
    endAutoTransaction(false);
    throw;
  }
  // A statement with RETURNING writes a row even here, so it needs a buffer to write to.
  IMessageMetadata* out = statement_->getOutputMetadata(&st);
  QByteArray outBuf;
  if (!st.failed() && out) outBuf.fill('\0', static_cast<qsizetype>(out->getMessageLength(&st)));
  statement_->execute(&st, tx, inMeta, inBuffer.data(), out, outBuf.data());
  inMeta->release();
  if (out) out->release();
  if (st.failed()) {
    EFDDBEngineException e = engineError(st.get());
    endAutoTransaction(false);
    throw e;
  }
  // A separate status, so that failing to get the count does not turn an executed statement into
  // an error.
  fbapi::Status st2;
  rowsAffected_ = static_cast<long long>(statement_->getAffectedRecords(&st2));
  endAutoTransaction(true);
  return rowsAffected_;
}

QByteArray TFDQuery::readBlob(const unsigned char* blobId) const {
  QByteArray out;
  if (!connection_ || !connection_->Connected()) throw notOpen(Name);
  if (!cursorTransactionAlive())
    throw EDatabaseError(QStringLiteral("%1: a transação em que o registro foi lido já terminou; "
                                        "o conteúdo do campo BLOB não pode mais ser lido.")
                             .arg(Name.isEmpty() ? QStringLiteral("Consulta") : Name));
  fbapi::Status st;
  ISC_QUAD id;
  // Copied out because the id comes as plain bytes from the row buffer.
  std::memcpy(&id, blobId, sizeof id);
  IBlob* blob = connection_->attachment()->openBlob(&st, cursorTx_, &id, 0, nullptr);
  if (st.failed()) throw engineError(st.get());
  char buf[32768];
  for (;;) {
    unsigned got = 0;
    const int r = blob->getSegment(&st, sizeof buf, buf, &got);
    if (st.failed()) break;
    // Appended before the result is judged: a segment longer than buf comes in parts, with
    // RESULT_SEGMENT saying that more follows.
    out.append(buf, got);
    if (r == IStatus::RESULT_NO_DATA) break;
    if (r != IStatus::RESULT_OK && r != IStatus::RESULT_SEGMENT) break;
  }
  if (st.failed()) {
    EFDDBEngineException e = engineError(st.get());
    // After a failed read the blob is only released, not closed, and the error was copied
    // beforehand.
    blob->release();
    throw e;
  }
  blob->close(&st);
  if (st.failed()) blob->release();
  return out;
}

// Compares handles instead of asking Active(): an owner that committed and started again is
// active, but in another transaction, where this row's blob ids no longer count.
bool TFDQuery::cursorTransactionAlive() const {
  if (!cursorTx_) return false;
  if (cursorOwner_) return cursorOwner_->handle_ == cursorTx_;
  return cursorTx_ == autoTx_;
}

void TFDQuery::connectionClosing() {
  // The attachment goes away: drop the handles without talking to it again
  // beyond what closes them cleanly.
  try {
    // A commit that fails here has already been undone by endAutoTransaction(); its error stops at
    // this point so that the statement below is still freed.
    Close();
  } catch (const EDatabaseError&) {
  }
  // Close() clears cursor_ before its commit can throw, so this does not go through Close() a
  // second time.
  Unprepare();
}

// When several columns share a name the first one wins. The pointer is good until the fields are
// described again at the next Open().
TFDField* TFDQuery::FindField(const QString& name) {
  for (auto& f : fields_)
    if (mesmoNome(f.def_.Name, name)) return &f;
  return nullptr;
}

TFDField& TFDQuery::FieldByName(const QString& name) {
  if (TFDField* f = FindField(name)) return *f;
  throw EDatabaseError(QStringLiteral("Campo '%1' não encontrado.").arg(name));
}

QStringList TFDQuery::FieldNames() const {
  QStringList out;
  for (const auto& f : fields_) out << f.def_.Name;
  return out;
}

// Attaches the text as the caller wrote it, with its :names, and passes Secrets to Hide() before
// the exception leaves. Engine errors about this statement should be built here, so that step is
// not skipped.
EFDDBEngineException TFDQuery::engineError(Firebird::IStatus* status) const {
  EFDDBEngineException e = EFDDBEngineException::fromStatus(status, sql_);
  e.Hide(Secrets);
  return e;
}
