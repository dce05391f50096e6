// Typing rules of the date box, as a table of typed texts with a fixed
// "today" (2025-06-15), and the grid and steps of the calendar.
#include "core/ui/TEvDateRules.h"

#include <gtest/gtest.h>

namespace {

// The table's results depend on this date: a missing year is taken from it as 2025, a missing
// month as 06 and a missing day as 15.
const QDate kToday(2025, 6, 15);
const QChar kSep(u'/');

struct TypedCase {
  const char* name;
  const char* typed;
  // Limit for two-digit years: with 50, a typed 99 becomes 1999 while 49 and 50 itself stay at
  // 2049 and 2050; with 0, 99 stays at 2099.
  int overCentury;
  // Decides what happens to a date that isn't valid: true lets Complete repair it, false refuses
  // it.
  bool assumeDefault;
  const char* expected;  // date after leaving the box, "" = empty, "refused" = stays
};

// The order of the checks matters. Emptiness comes before validity, so 00/00/0000 leaves the box
// blank instead of being refused, and only an invalid text reaches Complete. "5/3" becomes
// 05/03/0000, fails IsValid, and is then completed to 05/03/2025 or refused.
QString Leave(const TypedCase& c) {
  const QString n = TEvDateRules::Normalize(QString::fromUtf8(c.typed), kSep, c.overCentury, kToday);
  if (TEvDateRules::IsEmptyText(n)) return QString();
  if (TEvDateRules::IsValid(TEvDateRules::Parts(n, kToday))) return n;
  if (!c.assumeDefault) return QStringLiteral("refused");
  return TEvDateRules::Complete(n, kSep, kToday);
}

class TypedDates : public ::testing::TestWithParam<TypedCase> {};

// A null QString equals an empty one in Qt, so the rows that expect "" match the null string Leave
// returns for an empty box.
TEST_P(TypedDates, LeavingTheBox) { EXPECT_EQ(Leave(GetParam()), QString::fromUtf8(GetParam().expected)); }

// A short year replaces only the last digits of 2025: 7 gives 2027 and 999 gives 2999. Completion
// cuts a day or month that is too high to the last one possible. Each row's name becomes a test
// name, so it must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, TypedDates,
    ::testing::Values(TypedCase{"DayAndMonthOnly", "5/3", 0, true, "05/03/2025"},
                      TypedCase{"DayAndMonthOnlyWithoutDefault", "5/3", 0, false, "refused"},
                      TypedCase{"MaskBlanks", "5_/3_/____", 0, true, "05/03/2025"},
                      TypedCase{"FullDate", "01/02/2024", 0, false, "01/02/2024"},
                      TypedCase{"TwoDigitYearCurrentCentury", "01/02/99", 0, false, "01/02/2099"},
                      TypedCase{"OverCenturyAbove", "01/02/99", 50, false, "01/02/1999"},
                      TypedCase{"OverCenturyBelow", "01/02/49", 50, false, "01/02/2049"},
                      TypedCase{"OverCenturyEqualStays", "01/02/50", 50, false, "01/02/2050"},
                      TypedCase{"OverCenturyIgnoresThreeDigits", "01/02/999", 50, false, "01/02/2999"},
                      TypedCase{"OneDigitYear", "01/02/7", 0, false, "01/02/2027"},
                      TypedCase{"February31WithDefault", "31/02/2025", 0, true, "28/02/2025"},
                      TypedCase{"February31LeapYear", "31/02/2024", 0, true, "29/02/2024"},
                      TypedCase{"February31WithoutDefault", "31/02/2025", 0, false, "refused"},
                      TypedCase{"February29Of1900", "29/02/1900", 0, false, "refused"},
                      TypedCase{"February29Of2000", "29/02/2000", 0, false, "29/02/2000"},
                      TypedCase{"Month13BecomesDecember", "10/13/2025", 0, true, "10/12/2025"},
                      TypedCase{"DayOnlyTakesThisMonth", "9", 0, true, "09/06/2025"},
                      TypedCase{"MissingDayTakesToday", "00/04/2025", 0, true, "15/04/2025"},
                      TypedCase{"OnlyZerosIsEmpty", "00/00/0000", 0, false, ""},
                      TypedCase{"NothingIsEmpty", "__/__/____", 0, false, ""},
                      TypedCase{"LettersAreDropped", "1a2/0b3/2025", 0, false, "12/03/2025"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(TEvDateRules, NormalisedTextsAndTwoDigitYearReading) {
  EXPECT_EQ(TEvDateRules::Normalize("5/3", kSep, 0, kToday), "05/03/0000");
  // Surplus digits are dropped from the left, so 123 keeps 23; the missing year is only written as
  // 0000 here.
  EXPECT_EQ(TEvDateRules::Normalize("123/4", kSep, 0, kToday), "23/04/0000");
  const TEvDateParts p = TEvDateRules::Parts("01/02/07", kToday);
  EXPECT_EQ(p.Year, 2007);
  // DateOf doesn't cut the day as Complete does: 31 April yields an invalid QDate, not 30 April.
  EXPECT_FALSE(TEvDateRules::DateOf("31/04/2025", kSep, 0, kToday).isValid());
  EXPECT_EQ(TEvDateRules::DateOf("30/04/2025", kSep, 0, kToday), QDate(2025, 4, 30));
}

TEST(TEvDateRules, MaskAndFormatFollowCentury) {
  EXPECT_EQ(TEvDateRules::DisplayFormat(kSep, true), "dd/MM/yyyy");
  EXPECT_EQ(TEvDateRules::DisplayFormat(kSep, false), "dd/MM/yy");
  // The backslash makes the separator a literal in Qt's input mask, and the character after the
  // semicolon is the one shown for blanks.
  EXPECT_EQ(TEvDateRules::EditMask(kSep, true, u'_'), "99\\/99\\/9999;_");
  EXPECT_EQ(TEvDateRules::EditMask(kSep, false, u'#'), "99\\/99\\/99;#");
}

TEST(TEvDateRules, CalendarGridAndSteps) {
  // 1 January 2025 is a Wednesday: the grid starts on Sunday 29 December 2024.
  EXPECT_EQ(TEvDateRules::FirstGridDay(QDate(2025, 1, 20)), QDate(2024, 12, 29));
  // 1 June 2025 is a Sunday: the grid starts on that day.
  EXPECT_EQ(TEvDateRules::FirstGridDay(QDate(2025, 6, 10)), QDate(2025, 6, 1));
  // The day number is kept and cut to the last day of the target month, here from 31 to 28.
  EXPECT_EQ(TEvDateRules::StepMonths(QDate(2025, 1, 31), 1), QDate(2025, 2, 28));
  EXPECT_EQ(TEvDateRules::StepMonths(QDate(2025, 12, 5), 1), QDate(2026, 1, 5));
  EXPECT_EQ(TEvDateRules::StepMonths(QDate(2025, 1, 5), -1), QDate(2024, 12, 5));
  EXPECT_EQ(TEvDateRules::StepYears(QDate(2024, 2, 29), 1), QDate(2025, 2, 28));
  EXPECT_EQ(TEvDateRules::StepYears(QDate(2024, 3, 1), -10), QDate(2014, 3, 1));
  EXPECT_EQ(TEvDateRules::CalendarTitle(QDate(2025, 2, 1)), "Fevereiro/2025");
}

}  // namespace
