// Display formats of report fields (numbers, dates, edit masks).
#include "core/reporting/DisplayFormat.h"

#include <QStringList>

#include <cmath>

namespace DisplayFormat {
namespace {

// Splits a number format into its sections at ";" outside quotes.
QStringList splitSections(const QString& fmt) {
  // Quotes stay in the pieces because parseSection reads them again. The last piece is added even
  // when empty, so there is at least one section and callers may read sections[0].
  QStringList out;
  QString cur;
  QChar quote;
  for (QChar c : fmt) {
    if (!quote.isNull()) {
      // Only the same kind of quote closes the text, so an apostrophe inside double quotes is
      // kept.
      if (c == quote) quote = QChar();
      cur += c;
    } else if (c == u'\'' || c == u'"') {
      quote = c;
      cur += c;
    } else if (c == u';') {
      out << cur;
      cur.clear();
    } else {
      cur += c;
    }
  }
  out << cur;
  return out;
}

// What one section of a number format asks for, apart from the number itself. A section with
// hasDigits false is fixed text and shows no value.
struct NumberSection {
  QString prefix, suffix;
  bool thousands = false;
  int minInt = 0;  // forced integer digits ('0' placeholders)
  int minDec = 0;  // forced decimals
  int maxDec = 0;  // all decimal placeholders
  bool hasDigits = false;
};

// Reads the section once, left to right. "#,##0.00" gives thousands, minInt 1, minDec 2 and maxDec
// 2. Literals go to the prefix until the first placeholder and to the suffix after it, so text
// between digit places ends up behind the number.
NumberSection parseSection(const QString& s) {
  NumberSection ns;
  bool inDec = false, seenZero = false;
  int intPlaces = 0;
  QString* lit = &ns.prefix;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c == u'\'' || c == u'"') {
      const qsizetype end = s.indexOf(c, i + 1);
      // A quote that is never closed runs to the end of the section.
      const qsizetype stop = end < 0 ? s.size() : end;
      *lit += s.mid(i + 1, stop - i - 1);
      i = stop;
      continue;
    }
    if (c == u'0' || c == u'#') {
      ns.hasDigits = true;
      lit = &ns.suffix;
      if (inDec) {
        ++ns.maxDec;
        // A '0' also forces the decimals before it: "0.#0" shows two decimals, while "0.0#" forces
        // one and allows a second.
        if (c == u'0') ns.minDec = ns.maxDec;
      } else {
        ++intPlaces;
        if (c == u'0' && !seenZero) {
          seenZero = true;
          ns.minInt = 0;
        }
        // From the first '0' on, each integer place is forced, even a '#': "0##" asks for three
        // digits.
        if (seenZero) ++ns.minInt;
      }
    } else if (c == u'.' && !inDec &&
               (ns.hasDigits || (i + 1 < s.size() && (s[i + 1] == u'0' || s[i + 1] == u'#')))) {
      // The point counts as decimal only after or right before a placeholder; elsewhere, as in
      // "No. 0", it stays literal text. The comma follows the same rule.
      inDec = true;
      ns.hasDigits = true;
      lit = &ns.suffix;
    } else if (c == u',' && !inDec &&
               (ns.hasDigits || (i + 1 < s.size() && (s[i + 1] == u'0' || s[i + 1] == u'#')))) {
      ns.thousands = true;
    } else {
      *lit += c;
    }
  }
  return ns;
}

// The point goes where the digits left are a multiple of three: "1234567" gets one before the 2
// and one before the 5, giving "1.234.567".
QString groupThousands(const QString& digits) {
  QString out;
  const qsizetype n = digits.size();
  for (qsizetype i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += u'.';
    out += digits[i];
  }
  return out;
}

// intDigits/decDigits: the absolute value already rounded to the section.
QString applySection(const NumberSection& ns, QString intDigits, QString decDigits) {
  // A section such as "'nihil'" prints its text alone.
  if (!ns.hasDigits) return ns.prefix + ns.suffix;
  // Optional decimals ('#') drop their trailing zeros.
  while (decDigits.size() > ns.minDec && decDigits.endsWith(u'0')) decDigits.chop(1);
  while (intDigits.size() > 1 && intDigits.startsWith(u'0')) intDigits.remove(0, 1);
  // Without a forced integer digit a zero before the comma disappears: 0.5 under "#.00" gives
  // ",50".
  if (intDigits == QLatin1String("0") && ns.minInt == 0) intDigits.clear();
  while (intDigits.size() < ns.minInt) intDigits.prepend(u'0');
  QString body = ns.thousands ? groupThousands(intDigits) : intDigits;
  if (!decDigits.isEmpty()) body += u',' + decDigits;
  return ns.prefix + body + ns.suffix;
}

// Splits |value| rounded to `decimals` into integer and decimal digits.
void splitCurrency(Currency value, int decimals, QString& intDigits, QString& decDigits) {
  // Rounding cannot go finer than the scale of Currency. Places the format asks for beyond it are
  // filled with zeros below. The sign is dropped here and is left to formatFloat.
  const int d = std::min(decimals, Currency::kScale);
  const QString plain = value.abs().rounded(d).toString(d);
  const qsizetype dot = plain.indexOf(u'.');
  intDigits = dot < 0 ? plain : plain.left(dot);
  decDigits = dot < 0 ? QString() : plain.mid(dot + 1);
  while (decDigits.size() < decimals) decDigits += u'0';
}

const char* const kMonths[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                               "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
const char* const kMonthsShort[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                    "jul", "ago", "set", "out", "nov", "dez"};
const char* const kDays[] = {"segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                             "sexta-feira",   "sábado",      "domingo"};
const char* const kDaysShort[] = {"seg", "ter", "qua", "qui", "sex", "sáb", "dom"};

int runLength(const QString& f, qsizetype i, QChar c) {
  // Only the text is put in lower case, so the caller must pass c in lower case already.
  int n = 0;
  while (i + n < f.size() && f[i + n].toLower() == c) ++n;
  return n;
}

QString two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }
// "d"/"m" (no padding) or "dd"/"mm" (two digits).
QString numero(int v, int n) { return n == 1 ? QString::number(v) : two(v); }
// "ddd"/"mmm" the short name, longer runs the full name (1-based index).
QString nome(int n, const char* const* curtos, const char* const* longos, int i) {
  // The index counts from 1. Qt numbers weekdays from Monday, which is why the day tables begin
  // with "segunda".
  return QString::fromUtf8(n == 3 ? curtos[i - 1] : longos[i - 1]);
}

// A whole number within the range of amounts.
bool cabeEmValor(qlonglong v) { return v >= -922337203685477 && v <= 922337203685477; }

// The places that take a character of the text. formatMask treats them alike and does not check
// that a digit place receives a digit.
bool isMaskChar(QChar c) {
  switch (c.unicode()) {
    case 'L':
    case 'l':
    case 'A':
    case 'a':
    case 'C':
    case 'c':
    case '0':
    case '9':
    case '#':
      return true;
    default:
      return false;
  }
}

}  // namespace

// Picks the section by the value: the first for positive, the second for negative, the third for
// zero. An absent or empty section falls back to the first.
QString formatFloat(const QString& fmt, Currency value) {
  if (fmt.isEmpty()) return value.toPlainString().replace(u'.', u',');
  const QStringList sections = splitSections(fmt);
  const NumberSection pos = parseSection(sections[0]);
  QString i, d;
  splitCurrency(value, pos.maxDec, i, d);
  // Zero is judged after rounding to the first section's decimals and before the sign is looked
  // at, so -0.004 under "0.00;(0.00)" prints "0,00" and not "(0,00)".
  const bool roundsToZero = value.abs().rounded(std::min(pos.maxDec, Currency::kScale)).isZero();
  if (roundsToZero) {
    if (sections.size() >= 3 && !sections[2].isEmpty()) {
      const NumberSection z = parseSection(sections[2]);
      // The digits are split again because the zero section may have other decimals than the
      // first.
      splitCurrency(Currency(), z.maxDec, i, d);
      return applySection(z, i, d);
    }
    return applySection(pos, i, d);  // no "-0,00"
  }
  if (value.isNegative()) {
    if (sections.size() >= 2 && !sections[1].isEmpty()) {
      const NumberSection neg = parseSection(sections[1]);
      splitCurrency(value, neg.maxDec, i, d);
      // The negative section carries its own sign, so none is added: -1234.5 under
      // "#,##0.00;(#,##0.00)" gives "(1.234,50)".
      return applySection(neg, i, d);
    }
    // The minus stands before the prefix: -5 under "R$ 0.00" gives "-R$ 5,00".
    return u'-' + applySection(pos, i, d);
  }
  return applySection(pos, i, d);
}

QString formatFloat(const QString& fmt, double value) {
  // A value that is not a finite number prints blank.
  if (std::isnan(value) || std::isinf(value)) return {};
  // Rounded once, straight to the decimals of the section that shows it.
  int casas = Currency::kScale;
  if (!fmt.isEmpty()) {
    const QStringList sections = splitSections(fmt);
    const bool negativa = value < 0 && sections.size() >= 2 && !sections[1].isEmpty();
    // Rounding in two steps could change the result: 0.00499996 taken to four decimals is 0.0050,
    // which may then go up to 0.01, while one step to two decimals gives 0.00.
    casas = std::min(parseSection(sections[negativa ? 1 : 0]).maxDec, Currency::kScale);
  }
  if (const auto c = Currency::tryFromDouble(value, casas)) return formatFloat(fmt, *c);
  // Beyond the range of exact amounts (never an amount of these books).
  return QString::number(value, 'f', 0);
}

// Reads the format in runs of the same letter, without regard to case; the length of the run
// chooses between number, short name and full name. Words must be quoted, or their letters count
// as codes: 'dd "de" mmmm' gives "05 de março".
QString formatDateTime(const QString& fmt, const QDateTime& value) {
  if (!value.isValid()) return {};
  const QString f = fmt.isEmpty() ? QStringLiteral("dd/mm/yyyy") : fmt;
  const QDate dt = value.date();
  const QTime tm = value.time();
  QString out;
  bool lastWasHour = false;
  for (qsizetype i = 0; i < f.size();) {
    const QChar c = f[i];
    const QChar lc = c.toLower();
    if (c == u'"' || c == u'\'') {
      const qsizetype end = f.indexOf(c, i + 1);
      const qsizetype stop = end < 0 ? f.size() : end;
      out += f.mid(i + 1, stop - i - 1);
      // The loop has no step of its own, so each branch moves i; here it goes past the closing
      // quote.
      i = stop + 1;
      continue;
    }
    const int n = runLength(f, i, lc);
    switch (lc.unicode()) {
      case 'd':
        out += n <= 2 ? numero(dt.day(), n) : nome(n, kDaysShort, kDays, dt.dayOfWeek());
        i += n;
        lastWasHour = false;
        continue;
      case 'm':
        // "m" means minutes only right after an hour: "hh:mm" shows minutes, "dd/mm" the month.
        // "n" means minutes wherever it stands.
        if (lastWasHour && n <= 2) {
          out += numero(tm.minute(), n);
        } else {
          out += n <= 2 ? numero(dt.month(), n) : nome(n, kMonthsShort, kMonths, dt.month());
        }
        i += n;
        lastWasHour = false;
        continue;
      case 'y':
        // One or two letters give the year's last two digits, three or more the full year.
        out += n <= 2 ? two(dt.year() % 100) : QString::number(dt.year());
        i += n;
        lastWasHour = false;
        continue;
      case 'h':
        out += numero(tm.hour(), n);
        i += n;
        lastWasHour = true;
        continue;
      case 'n':
        out += numero(tm.minute(), n);
        i += n;
        lastWasHour = false;
        continue;
      case 's':
        out += numero(tm.second(), n);
        i += n;
        lastWasHour = false;
        continue;
      case 'z':
        out += n >= 3 ? QStringLiteral("%1").arg(tm.msec(), 3, 10, QLatin1Char('0'))
                      : QString::number(tm.msec());
        i += n;
        continue;
      default:
        out += c;  // separators and any other character stand as written
        ++i;
        // "hh:mm": the separator does not end the hour context
        if (c != u':' && c != u' ') lastWasHour = false;
        continue;
    }
  }
  return out;
}

// Walks the mask, and each place takes the next character of the text. "000.000" turns "123456"
// into "123.456", and so it does "123.456", because a literal already in the text is used up
// rather than doubled. The walk ends with the mask, so surplus text is not shown.
QString formatMask(const QString& mask, const QString& text) {
  if (text.isEmpty()) return {};
  const QStringList fields = mask.split(u';');
  QString m = fields[0];
  // The third field of the mask gives the character for unfilled places, a space by default. The
  // second field is not read.
  const QChar blank = fields.size() >= 3 && !fields[2].isEmpty() ? fields[2][0] : QChar(u' ');
  bool leadingBlanks = false;
  if (m.startsWith(u'!')) {
    // A leading "!" puts the blanks of a short text in front: "!0000" with "12" gives two blanks
    // and then "12". Without it they follow the text.
    leadingBlanks = true;
    m.remove(0, 1);
  }
  // Positions to fill, to know where a short text starts.
  int places = 0;
  for (qsizetype i = 0; i < m.size(); ++i) {
    if (m[i] == u'\\') {
      // An escaped character is a literal, so it must not be counted as a place.
      ++i;
      continue;
    }
    if (isMaskChar(m[i])) ++places;
  }
  int valueChars = 0;
  {
    // Literal characters already in the text do not take a place.
    QString lits;
    for (QChar c : m)
      if (!isMaskChar(c) && c != u'<' && c != u'>' && c != u'\\') lits += c;
    for (QChar c : text)
      if (!lits.contains(c)) ++valueChars;
  }
  // A text with more characters than places would give a negative number, hence the floor at zero.
  int skip = leadingBlanks ? std::max(0, places - valueChars) : 0;
  QString out;
  qsizetype t = 0;
  int caseMode = 0;  // 1 upper, -1 lower
  for (qsizetype i = 0; i < m.size(); ++i) {
    const QChar c = m[i];
    if (c == u'>') {
      caseMode = 1;
      continue;
    }
    if (c == u'<') {
      // "<>" ends the case change and takes up two characters; a lone "<" starts lower case.
      caseMode = (i + 1 < m.size() && m[i + 1] == u'>') ? 0 : -1;
      if (caseMode == 0) ++i;
      continue;
    }
    if (c == u'\\' && i + 1 < m.size()) {
      const QChar lit = m[++i];
      if (t < text.size() && text[t] == lit) ++t;
      out += lit;
      continue;
    }
    if (!isMaskChar(c)) {
      if (t < text.size() && text[t] == c) ++t;
      out += c;
      continue;
    }
    if (skip > 0) {
      --skip;
      out += blank;
      continue;
    }
    if (t < text.size()) {
      QChar v = text[t++];
      if (caseMode > 0)
        v = v.toUpper();
      else if (caseMode < 0)
        v = v.toLower();
      out += v;
    } else {
      out += blank;
    }
  }
  return out;
}

// An empty result means "no amount", which callers can tell from a real zero. Null values and
// types that are not numbers or text give it.
std::optional<Currency> toCurrency(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return std::nullopt;
  // The id of a user type is known only at run time, so Currency cannot be a case of the switch
  // below.
  if (value.metaType() == QMetaType::fromType<Currency>()) return value.value<Currency>();
  switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULongLong:
      // Whole numbers outside the range are refused before fromInteger sees them.
      if (!cabeEmValor(value.toLongLong())) return std::nullopt;
      return Currency::fromInteger(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
      return Currency::tryFromDouble(value.toDouble());
    case QMetaType::QString:
      return Currency::fromString(value.toString());
    default:
      return std::nullopt;
  }
}

// Chooses the formatter by the type held in the variant. Null gives an empty text for each type,
// and an empty format means that type's usual look.
QString format(const QVariant& value, const QString& fmt) {
  if (!value.isValid() || value.isNull()) return {};
  if (value.metaType() == QMetaType::fromType<Currency>()) return formatFloat(fmt, value.value<Currency>());
  switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULongLong:
      // A whole number too large for an amount keeps its own digits, without the format.
      if (fmt.isEmpty() || !cabeEmValor(value.toLongLong())) return value.toString();
      return formatFloat(fmt, Currency::fromInteger(value.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
      return formatFloat(fmt, value.toDouble());
    case QMetaType::QDate:
      return formatDateTime(fmt, QDateTime(value.toDate(), QTime(0, 0)));
    case QMetaType::QDateTime:
      return formatDateTime(fmt.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : fmt, value.toDateTime());
    case QMetaType::QTime:
      // formatDateTime prints nothing for an invalid date, so the time is joined to a fixed valid
      // day. That day shows only if the format asks for date parts.
      return formatDateTime(fmt.isEmpty() ? QStringLiteral("hh:nn:ss") : fmt,
                            QDateTime(QDate(1899, 12, 30), value.toTime()));
    case QMetaType::Bool: {
      const QStringList parts = fmt.split(u';');
      // The format holds the two words, the one for true first: "Pago;Aberto" shows "Pago" for
      // true.
      if (parts.size() >= 2) return value.toBool() ? parts[0] : parts[1];
      return value.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    }
    case QMetaType::QString: {
      const QString s = value.toString();
      if (fmt.isEmpty()) return s;
      // A number kept as text under a number format (a "#" or a "," shows it).
      if (fmt.contains(u'#') || fmt.contains(u',')) {
        // A text that is no number falls through to the mask, where "#" is a place as well.
        if (const auto c = Currency::fromString(s)) return formatFloat(fmt, *c);
      }
      return formatMask(fmt, s);
    }
    default:
      return value.toString();
  }
}

}  // namespace DisplayFormat
