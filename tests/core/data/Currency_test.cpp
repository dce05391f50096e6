/*
 * Checks Currency, a fixed-point amount held as an integer count of ten-thousandths, so 1.2346 is
 * raw 12346. The tests go from text and scaled integers to floating values, then to the limits of
 * the range, arithmetic that passes them and amounts read from database columns. Ties round away
 * from zero, and a value is rounded a single time, straight to the decimals asked. Error texts are
 * compared through one helper that turns a thrown ECurrencyError into its message. The last test
 * needs the test database; the others run in memory.
 */
#include "core/data/Currency.h"
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

TEST(Currency, ParsesAndPrintsExactly) {
  struct Case {
    const char* in;
    const char* two;
    const char* plain;
  };
  // A comma is taken as the decimal separator. A fifth decimal is rounded on input: 0.00005
  // becomes raw 1, which prints as 0.0001 in plain form but as 0.00 with two decimals.
  const Case cases[] = {
      {"12.5", "12.50", "12.5"},
      {"-0.005", "-0.01", "-0.005"},
      {"1234,56", "1234.56", "1234.56"},
      {"0.00005", "0.00", "0.0001"},
      {"-7", "-7.00", "-7"},
      {"922337203685477.5807", "922337203685477.58", "922337203685477.5807"},
  };
  for (const auto& c : cases) {
    const auto v = Currency::fromString(QString::fromLatin1(c.in));
    ASSERT_TRUE(v.has_value()) << c.in;
    EXPECT_EQ(v->toString(2), c.two) << c.in;
    EXPECT_EQ(v->toPlainString(), c.plain) << c.in;
  }
  // Text input takes neither exponents nor spaces between digit groups, and empty text is a
  // refusal, not zero.
  for (const char* bad : {"", "1.2.3", "1e5", "abc", "1 000"})
    EXPECT_FALSE(Currency::fromString(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(Currency, ScalesAndRoundsHalfAwayFromZero) {
  EXPECT_EQ(Currency::fromScaled(12345, 2).toString(2), "123.45");
  // 123455 with five decimals is 1.23455, or 12345.5 ten-thousandths, a tie that goes to 12346;
  // the negative mirrors it.
  EXPECT_EQ(Currency::fromScaled(123455, 5).raw(), 12346);
  EXPECT_EQ(Currency::fromScaled(-123455, 5).raw(), -12346);
  EXPECT_EQ(Currency::fromString("2.345")->toScaled(2), 235);
  EXPECT_EQ(Currency::fromString("-2.345")->toScaled(2), -235);
  EXPECT_EQ((*Currency::fromString("0.1") + *Currency::fromString("0.2")), *Currency::fromString("0.3"));
  EXPECT_EQ((*Currency::fromString("10") / Currency(3)).toString(4), "3.3333");
  EXPECT_EQ((*Currency::fromString("1.5") * *Currency::fromString("1.5")).toString(4), "2.2500");
  EXPECT_THROW((void)(Currency(1) / Currency(0)), std::domain_error);
}

namespace {

const Currency kMaximo = Currency::fromRaw(Currency::kMaxRaw);

// Gives back a fixed text when nothing was thrown, so a missing error shows up as a plain
// mismatch. Exceptions of unrelated types pass through and fail the test.
QString erroDe(const std::function<void()>& f) {
  try {
    f();
  } catch (const ECurrencyError& e) {
    return e.Message();
  }
  return QStringLiteral("(sem erro)");
}

}  // namespace

TEST(Currency, FloatingValuesRoundOnceFromTheNumberTheyPrintAs) {
  struct Case {
    double in;
    int decimals;
    const char* out;
  };
  const Case cases[] = {
      {1234.56495, 2, "1234.56"},  // not 1234.5650 and then 1234.57
      {1234.56495, 4, "1234.5650"},
      {2.675, 2, "2.68"},  // binary 2.67499999...
      {-2.675, 2, "-2.68"},
      {0.1 + 0.2, 2, "0.30"},
      {1.5e-5, 4, "0.0000"},
      {5e-5, 4, "0.0001"},
      {-4.9e-300, 2, "0.00"},
      {1234.5, 0, "1235.00"},
      {920000000000000.0, 2, "920000000000000.00"},
      {922337203685477.5, 4, "922337203685477.5000"},
  };
  for (const auto& c : cases) {
    const auto v = Currency::tryFromDouble(c.in, c.decimals);
    ASSERT_TRUE(v.has_value()) << c.in;
    // The case with 0 decimals is printed with two, so 1235.00 proves that the value itself was
    // rounded and not just its text.
    EXPECT_EQ(v->toString(c.decimals == 0 ? 2 : c.decimals), c.out) << c.in;
    EXPECT_EQ(Currency::fromDouble(c.in, c.decimals), *v) << c.in;
  }
  EXPECT_EQ(Currency::fromDouble(1234.56495).rounded(2).toString(2), "1234.57");  // two roundings differ
}

TEST(Currency, RefusesWhatIsNoAmountOrBeyondTheRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  // The largest amount is 922337203685477.5807, so 922337203685478.0 is the first whole number
  // past it.
  for (double d : {nan, inf, -inf, 1e300, -1e300, 922337203685478.0, -922337203685478.0, 1e19})
    EXPECT_FALSE(Currency::tryFromDouble(d).has_value()) << d;
  // NaN and the infinities are reported as no amount at all, while a finite number that is too
  // large gets the message about the limit.
  EXPECT_EQ(erroDe([&] { Currency::fromDouble(nan); }), "O valor nan não é um valor monetário válido.");
  EXPECT_EQ(erroDe([&] { Currency::fromDouble(-inf); }), "O valor -inf não é um valor monetário válido.");
  EXPECT_EQ(erroDe([] { Currency::fromDouble(1e300); }),
            "O valor 1.0000000000000001e+300 está fora do limite dos valores monetários "
            "(±922.337.203.685.477,5807).");
  // The limit applies after rounding: a tail of .58075 rounds up to .5808 and is refused, while
  // .58074 below rounds down to .5807 and is exactly the maximum.
  for (const char* bad : {"922337203685477.5808", "922337203685477.9999", "-922337203685477.5808",
                          "922337203685477.58075", "9223372036854775807", "99999999999999999999999"})
    EXPECT_FALSE(Currency::fromString(QString::fromLatin1(bad)).has_value()) << bad;
  EXPECT_EQ(Currency::fromString("922337203685477.58074")->raw(), Currency::kMaxRaw);
  EXPECT_EQ(Currency::fromString("-922337203685477.5807")->raw(), -Currency::kMaxRaw);
  EXPECT_EQ(Currency::fromInteger(-922337203685477).toString(2), "-922337203685477.00");
  EXPECT_EQ(
      erroDe([] { Currency::fromInteger(922337203685478); }),
      "O valor 922337203685478 está fora do limite dos valores monetários (±922.337.203.685.477,5807).");
}

TEST(Currency, ArithmeticBeyondTheRangeRaises) {
  const Currency centesimo = *Currency::fromString("0.0001");
  // The range is symmetric. The second case gives raw INT64_MIN, which would fit in 64 bits but is
  // still refused. The last one builds that raw value directly, since fromRaw lets it in, and
  // fails on negation because its positive does not fit.
  const std::pair<const char*, std::function<void()>> operacoes[] = {
      {"922337203685477.5807 + 0.0001", [&] { (void)(kMaximo + centesimo); }},
      {"-922337203685477.5807 - 0.0001", [&] { (void)(-kMaximo - centesimo); }},
      {"922337203685477.5807 * 2", [&] { (void)(kMaximo * int64_t{2}); }},
      {"922337203685477.5807 * 1.5", [&] { (void)(kMaximo * *Currency::fromString("1.5")); }},
      {"922337203685477.5807 / 0.5", [&] { (void)(kMaximo / *Currency::fromString("0.5")); }},
      {"0 - -922337203685477.5808", [] { (void)-Currency::fromRaw(INT64_MIN); }},
  };
  for (const auto& [texto, operacao] : operacoes)
    EXPECT_EQ(erroDe(operacao), QStringLiteral("O resultado de %1 está fora do limite dos valores monetários "
                                               "(±922.337.203.685.477,5807).")
                                    .arg(QString::fromUtf8(texto)))
        << texto;
  Currency soma = kMaximo;
  EXPECT_THROW(soma += centesimo, ECurrencyError);
  EXPECT_EQ(soma, kMaximo);  // unchanged
  // Rounding to whole units would give 922337203685478, which is no longer a valid amount.
  EXPECT_THROW((void)kMaximo.rounded(0), ECurrencyError);
  EXPECT_EQ(kMaximo.toString(0), "922337203685478");  // the text form never overflows
  EXPECT_EQ(kMaximo.toString(2), "922337203685477.58");
  EXPECT_EQ((kMaximo - centesimo + centesimo), kMaximo);
  EXPECT_EQ((-kMaximo).abs(), kMaximo);
}

// Columns read as amounts: floating and scaled columns are rounded once,
// straight to the decimals asked, and a column beyond the range raises.
TEST(Currency, ColumnsRoundOnceToTheDecimalsAsked) {
  // Locals are destroyed in reverse order, so the query goes before the connection it points to,
  // and the connection before the database.
  auto db = TestDatabase::exercise();
  auto conn = db->connect(false);
  TFDQuery q(conn.get());
  q.Open(QStringLiteral(
      "SELECT CAST(1234.56495 AS DOUBLE PRECISION), CAST(2.675 AS DOUBLE PRECISION), "
      "CAST(1.234950 AS NUMERIC(18,6)), CAST(-1.234950 AS NUMERIC(18,6)), CAST(12.5 AS NUMERIC(15,2)), "
      "CAST(NULL AS DOUBLE PRECISION), CAST(1e300 AS DOUBLE PRECISION), CAST(9223372036854775807 AS BIGINT), "
      "CAST(-1000000000000000.05 AS NUMERIC(18,2)) FROM RDB$DATABASE"));
  ASSERT_FALSE(q.Eof());
  struct Case {
    int coluna;
    int decimais;
    const char* valor;
  };
  // Column 2 holds 1.234950: two decimals give 1.23 and four give 1.2350, printed without the
  // trailing zero. Column 5 is NULL and reads as zero.
  const Case cases[] = {
      {0, 2, "1234.56"}, {0, 4, "1234.565"}, {1, 2, "2.68"}, {2, 2, "1.23"}, {2, 4, "1.235"},
      {3, 2, "-1.23"},   {4, 2, "12.5"},     {4, 0, "13"},   {5, 2, "0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(q.Fields(c.coluna).AsCurrency(c.decimais).toPlainString(), c.valor)
        << c.coluna << " " << c.decimais;
  EXPECT_EQ(q.Fields(2).AsCurrency().rounded(2).toPlainString(), "1.24");  // what two roundings give
  EXPECT_EQ(erroDe([&] { q.Fields(6).AsCurrency(2); }),
            "O valor 1.0000000000000001e+300 está fora do limite dos valores monetários "
            "(±922.337.203.685.477,5807).");
  // Both remaining columns fit their own 64-bit storage and overflow only when brought to four
  // decimals: the BIGINT is multiplied by 10000, the NUMERIC with two decimals by 100.
  EXPECT_EQ(
      erroDe([&] { q.Fields(7).AsCurrency(); }),
      "O valor 9223372036854775807 está fora do limite dos valores monetários (±922.337.203.685.477,5807).");
  EXPECT_EQ(
      erroDe([&] { q.Fields(8).AsCurrency(); }),
      "O valor -1000000000000000.05 está fora do limite dos valores monetários (±922.337.203.685.477,5807).");
}
