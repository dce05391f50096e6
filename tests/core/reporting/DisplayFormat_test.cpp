// Display formats of report fields: number sections with Brazilian
// separators, edit masks of codes, date formats.
#include "core/reporting/DisplayFormat.h"

#include <gtest/gtest.h>

namespace {

// Checks the exact text printed for a value under a layout's format string, one table row per
// test. The rows of kCases pass through the parameterized DisplayFormatTable, which hands value
// and format to DisplayFormat::format and compares the result. Amounts are built from decimal text
// by money, so no binary rounding enters before the formatter. A separate test covers the
// conversion to Currency, including values that have none.
struct FormatCase {
  const char* name;
  QVariant value;
  const char* format;
  const char* expected;
};

// The text must be a valid number with a point as decimal separator, because the parsed optional
// is dereferenced at once.
Currency money(const char* text) { return *Currency::fromString(QString::fromLatin1(text)); }

class DisplayFormatTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DisplayFormatTable, FormatsLikeTheLayouts) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(DisplayFormat::format(c.value, QString::fromUtf8(c.format)).toStdString(),
            std::string(c.expected));
}

// The sign is settled after rounding: -0.005 gives -0,01, but -0.004 gives 0,00 without a minus
// even though its format has a negative section. A second section brings its own sign or
// parentheses, so "#,0.00;#,0.00" prints -5 as 5,00. Masks fill in bare digits and leave a code
// that already has its punctuation unchanged. In "DD/MM/YYYY HH:MM" the first MM is the month and
// the one after the hours is the minutes.
const FormatCase kCases[] = {
    {"ThousandsAndDecimals", QVariant::fromValue(money("1234.5")), "#,##0.00", "1.234,50"},
    {"Millions", QVariant::fromValue(money("1234567.891")), "#,##0.00", "1.234.567,89"},
    {"NegativeOneSection", QVariant::fromValue(money("-1234.5")), "#,##0.00", "-1.234,50"},
    {"Zero", QVariant::fromValue(Currency()), "#,##0.00", "0,00"},
    {"SmallBelowOne", QVariant::fromValue(money("0.5")), "#,##0.00", "0,50"},
    {"HalfCentRoundsAwayFromZero", QVariant::fromValue(money("0.005")), "#,##0.00", "0,01"},
    {"NegativeHalfCent", QVariant::fromValue(money("-0.005")), "#,##0.00", "-0,01"},
    {"NegativeRoundingToZeroHasNoSign", QVariant::fromValue(money("-0.004")), "#,0.00;-#,0.00", "0,00"},
    {"NegativeInParentheses", QVariant::fromValue(money("-1234.5")), "#,0.00;(#,0.00)", "(1.234,50)"},
    {"PositiveWithParenthesesSection", QVariant::fromValue(money("1234.5")), "#,0.00;(#,0.00)", "1.234,50"},
    {"NegativeWithoutSign", QVariant::fromValue(money("-5")), "#,0.00;#,0.00", "5,00"},
    {"ZeroSection", QVariant::fromValue(Currency()), "#,0.00;-#,0.00;'zero'", "zero"},
    {"NoThousands", QVariant::fromValue(money("1234.5")), "0.00", "1234,50"},
    {"NoDecimalsRounds", QVariant::fromValue(money("1234.5")), "#,##0", "1.235"},
    {"OptionalDecimals", QVariant::fromValue(money("12.5")), "#,##0.##", "12,5"},
    {"QuotedPrefix", QVariant::fromValue(money("10")), "'R$ '#,##0.00", "R$ 10,00"},
    {"Integer", QVariant(1234567), "#,##0", "1.234.567"},
    {"IntegerNoFormat", QVariant(42), "", "42"},
    {"Double", QVariant(1234.5), "#,##0.00", "1.234,50"},
    {"NumericText", QVariant(QStringLiteral("1234.5")), "#,##0.00", "1.234,50"},
    {"Null", QVariant(), "#,##0.00", ""},
    {"CnpjDigits", QVariant(QStringLiteral("12345678000199")), "00.000.000/0000-00", "12.345.678/0001-99"},
    {"CnpjAlreadyFormatted", QVariant(QStringLiteral("12.345.678/0001-99")), "00.000.000/0000-00",
     "12.345.678/0001-99"},
    {"CpfNoSaveLiterals", QVariant(QStringLiteral("12345678901")), "000.000.000-00;0;_", "123.456.789-01"},
    {"AccountDetailMask", QVariant(QStringLiteral("123456")), "!99.9999;0;_", "12.3456"},
    {"EmptyText", QVariant(QString()), "00.000.000/0000-00", ""},
    {"Date", QVariant(QDate(2025, 3, 7)), "dd/mm/yyyy", "07/03/2025"},
    {"DateTimeUpperCase", QVariant(QDateTime(QDate(2025, 3, 7), QTime(14, 5))), "DD/MM/YYYY HH:MM",
     "07/03/2025 14:05"},
    {"DateInWords", QVariant(QDate(2025, 3, 7)), "dd \"de\" mmmm \"de\" yyyy", "07 de março de 2025"},
    {"ShortYearMonthName", QVariant(QDate(2024, 12, 31)), "d/mmm/yy", "31/dez/24"},
};

INSTANTIATE_TEST_SUITE_P(Formats, DisplayFormatTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FormatCase>& i) {
                           // The name becomes part of the test's name, so it must be unique in the
                           // table and hold only letters, digits and underscores.
                           return std::string(i.param.name);
                         });

TEST(DisplayFormat, ToCurrencyIsExact) {
  // Summing 0.1 ten times in double is not 1; through Currency it is.
  Currency sum;
  for (int i = 0; i < 10; ++i) sum += *DisplayFormat::toCurrency(QVariant(0.1));
  EXPECT_EQ(sum, Currency(1));
  // Text that is no number and a null value both give nullopt, which a caller can tell apart from
  // an amount of zero.
  EXPECT_EQ(DisplayFormat::toCurrency(QVariant(QStringLiteral("abc"))), std::nullopt);
  EXPECT_EQ(DisplayFormat::toCurrency(QVariant()), std::nullopt);
}

}  // namespace
