#include "core/data/Currency.h"

#include <gtest/gtest.h>

TEST(Currency, ParsesAndPrintsExactly) {
  struct Case {
    const char* in;
    const char* two;
    const char* plain;
  };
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
  for (const char* bad : {"", "1.2.3", "1e5", "abc", "1 000"})
    EXPECT_FALSE(Currency::fromString(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(Currency, ScalesAndRoundsHalfAwayFromZero) {
  EXPECT_EQ(Currency::fromScaled(12345, 2).toString(2), "123.45");
  EXPECT_EQ(Currency::fromScaled(123455, 5).raw(), 12346);
  EXPECT_EQ(Currency::fromScaled(-123455, 5).raw(), -12346);
  EXPECT_EQ(Currency::fromString("2.345")->toScaled(2), 235);
  EXPECT_EQ(Currency::fromString("-2.345")->toScaled(2), -235);
  EXPECT_EQ((*Currency::fromString("0.1") + *Currency::fromString("0.2")), *Currency::fromString("0.3"));
  EXPECT_EQ((*Currency::fromString("10") / Currency(3)).toString(4), "3.3333");
  EXPECT_EQ((*Currency::fromString("1.5") * *Currency::fromString("1.5")).toString(4), "2.2500");
  EXPECT_THROW((void)(Currency(1) / Currency(0)), std::domain_error);
}
