// TEvDateRules: the typing rules of the date box (TEvDateEdit) without any
// widget, so that they can be checked against a table of typed texts: how a
// partial text is completed ("5/3" -> "05/03/<ano>"), the century of a
// two-digit year, what counts as empty or valid, the completion of an
// impossible date, and the grid of the drop-down calendar.
#pragma once

#include <QChar>
#include <QDate>
#include <QString>

struct TEvDateParts {
  int Day = 0;
  int Month = 0;
  int Year = 0;
};

class TEvDateRules {
 public:
  // The locale's date separator ("/" for pt-BR).
  static QChar LocaleSeparator();

  // Keeps digits and separators and rebuilds "dd S mm S yyyy" (10 characters).
  // overCentury 1..99: a typed year of one or two digits above it is taken
  // from the previous century; 0 turns the rule off.
  static QString Normalize(const QString& text, QChar sep, int overCentury, const QDate& today);

  // Day, month and year of a normalised text (8 characters: two-digit year of
  // today's century).
  static TEvDateParts Parts(const QString& normalized, const QDate& today);
  static bool IsEmptyText(const QString& text);  // no digit 1 to 9
  static bool IsValid(const TEvDateParts& p);
  static int DaysInMonth(int year, int month);
  static bool IsLeapYear(int year);

  // The completed form of an invalid text, from today's date (AssumeDefault).
  static QString Complete(const QString& normalized, QChar sep, const QDate& today);

  // The date of a text, or a null date when it is empty or invalid.
  static QDate DateOf(const QString& text, QChar sep, int overCentury, const QDate& today);

  // Display format and edit mask of the box ("dd/MM/yyyy", "99/99/9999;_").
  static QString DisplayFormat(QChar sep, bool century);
  static QString EditMask(QChar sep, bool century, QChar baseChar);

  // Calendar: the Sunday on or before the first day of the date's month.
  static QDate FirstGridDay(const QDate& active);
  // Month (or year) step of the calendar's up-down button; the day is cut to
  // the new month's length.
  static QDate StepMonths(const QDate& active, int months);
  static QDate StepYears(const QDate& active, int years);
  // "Janeiro/2025": the locale's month name with an upper-case first letter.
  static QString CalendarTitle(const QDate& active);
};
