// Client-dataset XML packets. The text is decoded first (Windows-1252 unless
// the declaration says UTF-8) and only then handed to QXmlStreamReader, so the
// old plain documents, which carry code-page bytes without saying so, read
// with their accents intact.
#include "core/data/DataPacket.h"

#include "core/data/Currency.h"
#include "core/data/FirebirdError.h"
#include "core/data/Win1252.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>
#include <QXmlStreamReader>

namespace {

// Raises the error with which readFields, readRows and read reject a document. It does not return,
// so the code after a call may rely on the condition just tested.
[[noreturn]] void invalid(const QString& detail) {
  throw EDatabaseError(QStringLiteral("Arquivo XML inválido: %1").arg(detail));
}

// Lower-casing both attributes lets "dateTime" and "fixedFMT", as fieldTypeAttribute writes them,
// match here. An unlisted name gives ftUnknown, which readFields turns into an error.
TFieldType typeFromAttributes(const QString& fieldType, const QString& subtype) {
  const QString t = fieldType.toLower();
  const QString s = subtype.toLower();
  if (t == u"string" || t == u"string.uni")
    return s == u"fixedchar" ? TFieldType::ftFixedChar : TFieldType::ftString;
  if (t == u"i1" || t == u"i2" || t == u"ui1" || t == u"ui2") return TFieldType::ftSmallint;
  if (t == u"i4" || t == u"ui4") return TFieldType::ftInteger;
  if (t == u"i8" || t == u"ui8") return TFieldType::ftLargeint;
  if (t == u"r8" || t == u"r4") return s == u"money" ? TFieldType::ftCurrency : TFieldType::ftFloat;
  if (t == u"fixed") return TFieldType::ftBCD;
  if (t == u"fixedfmt") return TFieldType::ftFMTBcd;
  if (t == u"boolean") return TFieldType::ftBoolean;
  if (t == u"date") return TFieldType::ftDate;
  if (t == u"time") return TFieldType::ftTime;
  if (t == u"datetime" || t == u"sqldatetime") return TFieldType::ftDateTime;
  if (t == u"bin.hex") return (s == u"text" || s == u"widetext") ? TFieldType::ftMemo : TFieldType::ftBlob;
  return TFieldType::ftUnknown;
}

// Returns the first format that yields a valid time. The leading one is the form encodeValue
// writes: "14:05:09250" is 14:05:09.250. If none fits, the invalid QTime makes decodeValue report
// failure.
QTime parseTime(const QString& s) {
  for (const char* f : {"HH:mm:sszzz", "HH:mm:ss", "HH:mm:ss.zzz", "HH:mm"}) {
    const QTime t = QTime::fromString(s, QString::fromLatin1(f));
    if (t.isValid()) return t;
  }
  return {};
}

QDate parseDate(const QString& s) {
  for (const char* f : {"yyyyMMdd", "yyyy-MM-dd"}) {
    const QDate d = QDate::fromString(s, QString::fromLatin1(f));
    if (d.isValid()) return d;
  }
  return {};
}

// White space is dropped first, so hex split into groups still decodes. Hex wins where both
// readings are possible: "ABCD" gives the two bytes AB CD, not the three that Base64 would give.
// Empty text matches the pattern and is a valid empty value.
QByteArray decodeHex(const QString& text, bool* ok) {
  static const QRegularExpression hex(QStringLiteral("^([0-9A-Fa-f]{2})*$"));
  const QString compact = text.simplified().remove(u' ');
  if (hex.match(compact).hasMatch()) {
    *ok = true;
    return QByteArray::fromHex(compact.toLatin1());
  }
  // Some writers put Base64 in bin.hex attributes; accept it when it decodes.
  auto r = QByteArray::fromBase64Encoding(compact.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  *ok = static_cast<bool>(r);
  return r ? *r : QByteArray();
}

// Failure is reported through *ok, so that readRows can name the field and line in its message.
// Text keeps its outer blanks, while numbers, dates and booleans are trimmed. An empty attribute
// fails for an integer, date or boolean; null is expressed by leaving the attribute out.
QVariant decodeValue(const QString& text, const TFieldDef& def, const QString& subtype, bool* ok) {
  *ok = true;
  switch (def.DataType) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftUnknown:
      return text;
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger: {
      const int v = text.trimmed().toInt(ok);
      return v;
    }
    case TFieldType::ftLargeint:
      return text.trimmed().toLongLong(ok);
    case TFieldType::ftFloat: {
      QString s = text.trimmed();
      // A decimal comma is accepted too: "1,5" reads as 1.5. Text with both signs, such as
      // "1.234,5", becomes "1.234.5" and fails.
      s.replace(u',', u'.');
      return s.toDouble(ok);
    }
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd: {
      QString s = text.trimmed();
      auto c = Currency::fromString(s);
      // Exponent forms ("1.5E-5") of r8 Money columns; never NaN, an infinity
      // or a value beyond the range of amounts.
      if (!c && s.contains(u'e', Qt::CaseInsensitive)) {
        // The *ok set here is not the verdict: it is overwritten after this block, so a number
        // that parses but does not fit Currency still fails.
        const double d = s.toDouble(ok);
        if (*ok) c = Currency::tryFromDouble(d);
      }
      *ok = c.has_value();
      return c ? QVariant::fromValue(*c) : QVariant();
    }
    case TFieldType::ftBoolean: {
      const QString s = text.trimmed().toUpper();
      if (s == u"TRUE" || s == u"1") return true;
      if (s == u"FALSE" || s == u"0") return false;
      *ok = false;
      return {};
    }
    case TFieldType::ftDate: {
      const QDate d = parseDate(text.trimmed());
      *ok = d.isValid();
      return d;
    }
    case TFieldType::ftTime: {
      const QTime t = parseTime(text.trimmed());
      *ok = t.isValid();
      return t;
    }
    case TFieldType::ftDateTime: {
      const QString s = text.trimmed();
      // Without a 'T' the whole text must be a date and the time stays midnight. With one,
      // "20240131T14:05:09250" splits at index 8 and both halves must be valid.
      const qsizetype sep = s.indexOf(u'T');
      const QDate d = parseDate(sep < 0 ? s : s.left(sep));
      QTime t(0, 0);
      if (sep >= 0) t = parseTime(s.mid(sep + 1));
      *ok = d.isValid() && t.isValid();
      return QDateTime(d, t);
    }
    case TFieldType::ftMemo: {
      // decodeHex sets *ok, and readRows discards the text when it is false. WideText bytes are
      // read as UTF-16, two per unit, so ten bytes give five units and an odd last byte is
      // dropped.
      const QByteArray bytes = decodeHex(text, ok);
      if (subtype.compare(u"WideText", Qt::CaseInsensitive) == 0)
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
      return Win1252::toUnicode(bytes);
    }
    case TFieldType::ftBlob:
      return decodeHex(text, ok);
  }
  return text;
}

// The text between "<?xml" and "?>" when the document starts with one.
QByteArray declarationOf(const QByteArray& xml, qsizetype* end) {
  *end = 0;
  // Only white space may precede the declaration. If there is none, or it is never closed, *end
  // stays 0 and read keeps the whole input as the body.
  const qsizetype start = xml.indexOf("<?xml");
  if (start < 0 || xml.left(start).trimmed().size() > 0) return {};
  const qsizetype close = xml.indexOf("?>", start);
  if (close < 0) return {};
  *end = close + 2;
  return xml.mid(start, close - start);
}

// Expects the reader on the FIELDS start tag. Each pass must consume its whole element, because
// readNextStartElement returns false at the first end tag it meets and would end the loop early.
// p.fields and subtypes grow together, so readRows can use one index for both.
void readFields(QXmlStreamReader& r, TDataPacket& p, QStringList& subtypes) {
  while (r.readNextStartElement()) {
    if (r.name() != u"FIELD") {
      r.skipCurrentElement();
      continue;
    }
    const auto a = r.attributes();
    TFieldDef d;
    d.Name = a.value(QLatin1String("attrname")).toString();
    if (d.Name.isEmpty()) invalid(QStringLiteral("campo sem nome (linha %1)").arg(r.lineNumber()));
    const QString type = a.value(QLatin1String("fieldtype")).toString();
    const QString sub = a.value(QLatin1String("SUBTYPE")).toString();
    d.DataType = typeFromAttributes(type, sub);
    if (d.DataType == TFieldType::ftUnknown)
      invalid(QStringLiteral("tipo de campo \"%1\" não suportado no campo %2").arg(type, d.Name));
    // A missing or non-numeric attribute reads as 0. For such a field write puts 18 as a decimal's
    // width and 1 as a memo's or blob's, and leaves out a string's.
    const int width = a.value(QLatin1String("WIDTH")).toInt();
    const int decimals = a.value(QLatin1String("DECIMALS")).toInt();
    if (d.DataType == TFieldType::ftBCD || d.DataType == TFieldType::ftFMTBcd) {
      d.Precision = width;
      d.Scale = decimals;
    } else if (isTextType(d.DataType) && d.DataType != TFieldType::ftMemo) {
      // The width of string.uni is halved: 40 gives Size 20. write then emits plain "string" with
      // WIDTH 20, which is not halved on the next read, so the size stays stable.
      d.Size = type.compare(u"string.uni", Qt::CaseInsensitive) == 0 ? width / 2 : width;
    } else if (d.DataType == TFieldType::ftMemo || d.DataType == TFieldType::ftBlob) {
      d.Size = width;
    }
    d.Required = a.value(QLatin1String("required")).compare(u"true", Qt::CaseInsensitive) == 0;
    p.fields.append(d);
    subtypes.append(sub);
    while (r.readNextStartElement()) {
      // A nested dataset carries FIELDS of its own; this program never wrote one.
      if (r.name() == u"FIELDS") invalid(QStringLiteral("campo aninhado %1 não suportado").arg(d.Name));
      r.skipCurrentElement();
    }
  }
}

// Needs p.fields filled beforehand, since the field's type decides how a value is decoded. Each
// row gets one slot per field up front; a field without an attribute keeps an invalid QVariant and
// a false present flag.
void readRows(QXmlStreamReader& r, TDataPacket& p, const QStringList& subtypes) {
  while (r.readNextStartElement()) {
    if (r.name() != u"ROW") {
      r.skipCurrentElement();
      continue;
    }
    TPacketRow row;
    row.values.resize(p.fields.size());
    row.present.fill(false, p.fields.size());
    for (const QXmlStreamAttribute& at : r.attributes()) {
      const QString name = at.name().toString();
      if (name == u"RowState") {
        bool ok = false;
        row.rowState = at.value().toInt(&ok);
        if (!ok)
          invalid(
              QStringLiteral("RowState \"%1\" (linha %2)").arg(at.value().toString()).arg(r.lineNumber()));
        continue;
      }
      // Names match regardless of case and the first matching field takes the value. An attribute
      // that fits no field is ignored without an error.
      for (int i = 0; i < p.fields.size(); ++i) {
        if (p.fields[i].Name.compare(name, Qt::CaseInsensitive) != 0) continue;
        bool ok = false;
        QVariant v = decodeValue(at.value().toString(), p.fields[i], subtypes[i], &ok);
        if (!ok)
          invalid(QStringLiteral("valor \"%1\" do campo %2 (linha %3)")
                      .arg(at.value().toString(), p.fields[i].Name)
                      .arg(r.lineNumber()));
        row.values[i] = v;
        row.present[i] = true;
        break;
      }
    }
    p.rows.append(row);
    r.skipCurrentElement();
  }
}

QString escape(const QString& s) {
  QString out;
  out.reserve(s.size() + 8);
  for (const QChar c : s) {
    switch (c.unicode()) {
      case '&':
        out += u"&amp;";
        break;
      case '<':
        out += u"&lt;";
        break;
      case '>':
        out += u"&gt;";
        break;
      case '"':
        out += u"&quot;";
        break;
      // An XML parser turns a literal line break or tab inside an attribute into a space, so these
      // three characters are written as numeric references to survive the next read.
      case '\r':
        out += u"&#13;";
        break;
      case '\n':
        out += u"&#10;";
        break;
      case '\t':
        out += u"&#9;";
        break;
      default:
        // A character outside the code page travels as a reference instead
        // of becoming '?'.
        if (c.unicode() >= 0x80 && !Win1252::canEncode(QString(c)))
          out += QStringLiteral("&#%1;").arg(c.unicode());
        else
          out += c;
    }
  }
  return out;
}

// Writes the forms decodeValue expects for the same type. Only the default branch, which carries
// free text, goes through escape.
QString encodeValue(const QVariant& v, const TFieldDef& def) {
  switch (def.DataType) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
      return QString::number(v.toLongLong());
    case TFieldType::ftFloat:
      // Picks the fewest digits that still read back as the same double, so 0.1 is written as
      // "0.1".
      return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd:
      return v.value<Currency>().toPlainString();
    case TFieldType::ftBoolean:
      return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case TFieldType::ftDate:
      return v.toDate().toString(QStringLiteral("yyyyMMdd"));
    case TFieldType::ftTime:
      return v.toTime().toString(QStringLiteral("HH:mm:sszzz"));
    case TFieldType::ftDateTime:
      return v.toDateTime().toString(QStringLiteral("yyyyMMddTHH:mm:sszzz"));
    case TFieldType::ftMemo:
      // The code-page bytes go with the "Text" subtype from fieldTypeAttribute, so a memo that was
      // read as WideText is written back in this form.
      return QString::fromLatin1(Win1252::fromUnicode(v.toString()).toHex().toUpper());
    case TFieldType::ftBlob:
      return QString::fromLatin1(v.toByteArray().toHex().toUpper());
    default:
      return escape(v.toString());
  }
}

}  // namespace

namespace DataPacket {

// Type and subtype count as a pair: "r8" alone is a float, with "Money" an amount. subtype must
// not be null; it is cleared first so that no earlier value stays behind for a type without one.
QString fieldTypeAttribute(const TFieldDef& def, QString* subtype) {
  subtype->clear();
  switch (def.DataType) {
    case TFieldType::ftFixedChar:
      *subtype = QStringLiteral("FixedChar");
      return QStringLiteral("string");
    case TFieldType::ftSmallint:
      return QStringLiteral("i2");
    case TFieldType::ftInteger:
      return QStringLiteral("i4");
    case TFieldType::ftLargeint:
      return QStringLiteral("i8");
    case TFieldType::ftBoolean:
      return QStringLiteral("boolean");
    case TFieldType::ftFloat:
      return QStringLiteral("r8");
    case TFieldType::ftCurrency:
      *subtype = QStringLiteral("Money");
      return QStringLiteral("r8");
    case TFieldType::ftBCD:
      return QStringLiteral("fixed");
    case TFieldType::ftFMTBcd:
      return QStringLiteral("fixedFMT");
    case TFieldType::ftDate:
      return QStringLiteral("date");
    case TFieldType::ftTime:
      return QStringLiteral("time");
    case TFieldType::ftDateTime:
      return QStringLiteral("dateTime");
    case TFieldType::ftMemo:
      *subtype = QStringLiteral("Text");
      return QStringLiteral("bin.hex");
    case TFieldType::ftBlob:
      *subtype = QStringLiteral("Binary");
      return QStringLiteral("bin.hex");
    default:
      return QStringLiteral("string");
  }
}

// Settles the encoding and decodes the bytes, then walks the elements once, handing the same
// reader to readFields and readRows. Failures leave through an exception, so the caller gets no
// half-filled packet.
TDataPacket read(const QByteArray& input) {
  QByteArray xml = input;
  bool utf8 = false;
  // The mark has to go before declarationOf runs, which accepts nothing but white space in front
  // of the declaration.
  if (xml.startsWith("\xEF\xBB\xBF")) {
    utf8 = true;
    xml.remove(0, 3);
  }
  qsizetype declEnd = 0;
  const QByteArray decl = declarationOf(xml, &declEnd);
  static const QRegularExpression enc(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']+)[\"']"));
  const auto m = enc.match(QString::fromLatin1(decl));
  // A named encoding overrides the byte-order mark; without a name the mark's verdict stands.
  // Names other than the two UTF-8 spellings, ISO-8859-1 for instance, lead to Windows-1252.
  if (m.hasMatch())
    utf8 = m.captured(1).compare(u"UTF-8", Qt::CaseInsensitive) == 0 ||
           m.captured(1).compare(u"UTF8", Qt::CaseInsensitive) == 0;
  // XML allows a declaration only at the very start, so one preceded by blanks would be a parse
  // error if it stayed in. The encoding it names no longer applies to the decoded text either.
  const QByteArray body = xml.mid(declEnd);
  if (body.trimmed().isEmpty()) invalid(QStringLiteral("documento vazio"));
  const QString text = utf8 ? QString::fromUtf8(body) : Win1252::toUnicode(body);

  QXmlStreamReader r(text);
  TDataPacket p;
  QStringList subtypes;
  bool sawMetadata = false;
  if (!r.readNextStartElement()) invalid(r.hasError() ? r.errorString() : QStringLiteral("documento vazio"));
  if (r.name() != u"DATAPACKET")
    invalid(QStringLiteral("elemento raiz \"%1\" não é DATAPACKET").arg(r.name().toString()));
  // readNextStartElement returns false at an end tag and also on a parse error, so malformed XML
  // first just ends the nested loops. The hasError test after them reports it, for instance when a
  // file is cut off inside ROWDATA.
  while (r.readNextStartElement()) {
    if (r.name() == u"METADATA") {
      sawMetadata = true;
      while (r.readNextStartElement()) {
        if (r.name() == u"FIELDS") {
          readFields(r, p, subtypes);
        } else if (r.name() == u"PARAMS") {
          p.changeLog = r.attributes().value(QLatin1String("CHANGE_LOG")).toString();
          r.skipCurrentElement();
        } else {
          r.skipCurrentElement();
        }
      }
    } else if (r.name() == u"ROWDATA") {
      if (!sawMetadata) invalid(QStringLiteral("ROWDATA antes de METADATA"));
      readRows(r, p, subtypes);
    } else {
      r.skipCurrentElement();
    }
  }
  if (r.hasError())
    invalid(QStringLiteral("%1 (linha %2, coluna %3)")
                .arg(r.errorString())
                .arg(r.lineNumber())
                .arg(r.columnNumber()));
  // Comes after the hasError test, so that damaged XML is reported with its position and not as
  // missing fields.
  if (!sawMetadata || p.fields.isEmpty()) invalid(QStringLiteral("sem definição de campos (METADATA)"));
  return p;
}

QByteArray write(const TDataPacket& p) {
  QString s;
  s += u"<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
  for (const TFieldDef& d : p.fields) {
    QString sub;
    const QString type = fieldTypeAttribute(d, &sub);
    // The two-argument arg fills both markers at once. With chained calls, a "%2" inside a field's
    // name would be taken for a marker.
    s += QStringLiteral("<FIELD attrname=\"%1\" fieldtype=\"%2\"").arg(escape(d.Name), type);
    if (d.Required) s += u" required=\"true\"";
    if (d.DataType == TFieldType::ftBCD || d.DataType == TFieldType::ftFMTBcd) {
      s += QStringLiteral(" DECIMALS=\"%1\" WIDTH=\"%2\"")
               .arg(d.Scale)
               .arg(d.Precision > 0 ? d.Precision : 18);
    } else {
      if (!sub.isEmpty()) s += QStringLiteral(" SUBTYPE=\"%1\"").arg(sub);
      if (d.DataType == TFieldType::ftString || d.DataType == TFieldType::ftFixedChar) {
        if (d.Size > 0) s += QStringLiteral(" WIDTH=\"%1\"").arg(d.Size);
      } else if (d.DataType == TFieldType::ftMemo || d.DataType == TFieldType::ftBlob) {
        s += QStringLiteral(" WIDTH=\"%1\"").arg(d.Size > 0 ? d.Size : 1);
      }
    }
    s += u"/>";
  }
  s += u"</FIELDS>";
  if (p.changeLog.isEmpty())
    s += u"<PARAMS/>";
  else
    s += QStringLiteral("<PARAMS CHANGE_LOG=\"%1\"/>").arg(escape(p.changeLog));
  s += u"</METADATA><ROWDATA>";
  for (const TPacketRow& row : p.rows) {
    s += u"<ROW";
    if (row.rowState != 0) s += QStringLiteral(" RowState=\"%1\"").arg(row.rowState);
    // A row may hold fewer values than there are fields, and a missing present flag counts as
    // true. Nulls must be skipped here because encodeValue would write a null integer as 0.
    for (int i = 0; i < p.fields.size() && i < row.values.size(); ++i) {
      const bool present = i < row.present.size() ? row.present[i] : true;
      if (!present || row.values[i].isNull()) continue;
      s += QStringLiteral(" %1=\"%2\"").arg(p.fields[i].Name, encodeValue(row.values[i], p.fields[i]));
    }
    s += u"/>";
  }
  s += u"</ROWDATA></DATAPACKET>";
  // The document names no encoding, so read will decode it as Windows-1252; the bytes have to be
  // in that code page.
  return Win1252::fromUnicode(s);
}

}  // namespace DataPacket
