// TEvDateRules: completion and checking of the dates typed in the date box.
#include "core/ui/TEvDateRules.h"

#include <QLocale>
#include <QStringList>

namespace {

QString LastTwo(const QString& part) {
  // Pads and cuts in one step: "5" gives "05", an empty part "00" and "123" gives "23".
  const QString s = QStringLiteral("00") + part;
  return s.right(2);
}

int NumberOf(const QString& s) {
  QString digits;
  for (QChar c : s)
    if (c.isDigit()) digits.append(c);
  return digits.isEmpty() ? 0 : digits.toInt();
}

QString Pad(int value, int width) { return QString::number(value).rightJustified(width, QLatin1Char('0')); }

}  // namespace

QChar TEvDateRules::LocaleSeparator() {
  const QString fmt = QLocale().dateFormat(QLocale::ShortFormat);
  for (QChar c : fmt)
    if (!c.isLetter()) return c;
  return QLatin1Char('/');
}

QString TEvDateRules::Normalize(const QString& text, QChar sep, int overCentury, const QDate& today) {
  QString kept;
  for (QChar c : text)
    if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == sep) kept.append(c);
  // Two extra separators guarantee three parts even for an empty text; whatever follows the third
  // part is ignored.
  kept.append(sep);
  kept.append(sep);
  const QStringList parts = kept.split(sep);
  const QString day = LastTwo(parts.value(0));
  const QString month = LastTwo(parts.value(1));
  QString year = parts.value(2);
  // A missing year becomes zero, not the current year, so that an empty text still counts as empty
  // and Complete can tell that the year is missing.
  if (year.isEmpty()) year = QStringLiteral("0000");
  if (year.size() > 4) year = year.left(4);

  int y = today.year();
  // With today in 2025 and overCentury 50, "98" moves y to 1925 and the next step builds "1998",
  // while "30" becomes "2030".
  if (overCentury > 0 && year.size() < 3 && year.toInt() > overCentury) y -= 100;
  // The missing leading digits come from y: in 2025, "7" becomes "2027" and "025" becomes "2025".
  if (year.size() < 4) year = Pad(y, 4).left(4 - year.size()) + year;
  return day + sep + month + sep + year;
}

TEvDateParts TEvDateRules::Parts(const QString& normalized, const QDate& today) {
  TEvDateParts p;
  // The parts are cut at fixed positions, so the text must come from Normalize or Complete, with
  // two-digit day and month.
  p.Day = NumberOf(normalized.mid(0, 2));
  p.Month = NumberOf(normalized.mid(3, 2));
  p.Year = NumberOf(normalized.mid(6, 4));
  if (normalized.size() == 8) p.Year += (today.year() / 100) * 100;
  return p;
}

bool TEvDateRules::IsEmptyText(const QString& text) {
  for (QChar c : text)
    if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) return false;
  return true;
}

bool TEvDateRules::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int TEvDateRules::DaysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A month out of range has no days, which also keeps the table index between 0 and 11.
  if (month < 1 || month > 12) return 0;
  if (month == 2 && IsLeapYear(year)) return 29;
  return kDays[month - 1];
}

bool TEvDateRules::IsValid(const TEvDateParts& p) {
  return p.Day > 0 && p.Month > 0 && p.Year > 0 && p.Month <= 12 && p.Day <= DaysInMonth(p.Year, p.Month);
}

QString TEvDateRules::Complete(const QString& normalized, QChar sep, const QDate& today) {
  TEvDateParts p = Parts(normalized, today);
  // The order matters: the day can be cut only when year and month are final, because February
  // depends on the year. "31/02/0000" ends as the 29th in 2024 and as the 28th in 2025.
  if (p.Year == 0) p.Year = today.year();
  if (p.Month == 0) p.Month = today.month();
  if (p.Month > 12) p.Month = 12;
  if (p.Day == 0) p.Day = today.day();
  const int last = DaysInMonth(p.Year, p.Month);
  // This follows the default for the day, since today's 31 may not exist in the typed month.
  if (p.Day > last) p.Day = last;
  return Pad(p.Day, 2) + sep + Pad(p.Month, 2) + sep + Pad(p.Year, 4);
}

QDate TEvDateRules::DateOf(const QString& text, QChar sep, int overCentury, const QDate& today) {
  const QString n = Normalize(text, sep, overCentury, today);
  if (IsEmptyText(n)) return QDate();
  const TEvDateParts p = Parts(n, today);
  // The check comes first because the parts may be impossible, such as month 13; nothing is
  // completed here.
  if (!IsValid(p)) return QDate();
  return QDate(p.Year, p.Month, p.Day);
}

QString TEvDateRules::DisplayFormat(QChar sep, bool century) {
  return QStringLiteral("dd") + sep + QStringLiteral("MM") + sep +
         (century ? QStringLiteral("yyyy") : QStringLiteral("yy"));
}

QString TEvDateRules::EditMask(QChar sep, bool century, QChar baseChar) {
  // The box's own separator is a literal of the mask; "\" keeps it so.
  const QString s = QStringLiteral("\\") + sep;
  return QStringLiteral("99") + s + QStringLiteral("99") + s +
         (century ? QStringLiteral("9999") : QStringLiteral("99")) + QLatin1Char(';') + baseChar;
}

QDate TEvDateRules::FirstGridDay(const QDate& active) {
  const QDate first(active.year(), active.month(), 1);
  // The remainder turns Sunday into 0, so a month that starts on Sunday begins the grid itself. 1
  // March 2025 is a Saturday (6), so its grid starts on 23 February.
  return first.addDays(-(first.dayOfWeek() % 7));  // Qt: Monday 1 .. Sunday 7
}

QDate TEvDateRules::StepMonths(const QDate& active, int months) {
  // Months are counted from zero so that division carries the year: January 2025 minus one is
  // 24299, which gives year 2024 and month 12.
  int total = active.year() * 12 + (active.month() - 1) + months;
  const int year = total / 12;
  const int month = total % 12 + 1;
  // 31 January 2025 plus one month is 28 February; a further step gives 28 March, as the original
  // day is not remembered.
  return QDate(year, month, qMin(active.day(), DaysInMonth(year, month)));
}

// Going through months keeps the cut of the day: 29 February 2024 plus one year is 28 February
// 2025.
QDate TEvDateRules::StepYears(const QDate& active, int years) { return StepMonths(active, years * 12); }

QString TEvDateRules::CalendarTitle(const QDate& active) {
  QString name = QLocale().monthName(active.month(), QLocale::LongFormat);
  if (!name.isEmpty()) name[0] = name.at(0).toUpper();
  return name + QLatin1Char('/') + QString::number(active.year());
}
