// Exact money: a signed 64-bit count of ten-thousandths, the four decimals of
// the suite's currency type. NUMERIC columns arrive as scaled integers and are
// converted here without passing through floating point.
#pragma once

#include <QMetaType>
#include <QString>
#include <cstdint>
#include <optional>

class Currency {
 public:
  static constexpr int kScale = 4;
  static constexpr int64_t kOne = 10000;

  constexpr Currency() = default;
  constexpr Currency(int units) : raw_(static_cast<int64_t>(units) * kOne) {}  // NOLINT

  static constexpr Currency fromRaw(int64_t raw) {
    Currency c;
    c.raw_ = raw;
    return c;
  }
  // A value stored with `scale` decimals (NUMERIC(p,scale)), rounded half away
  // from zero when the scale exceeds four.
  static Currency fromScaled(int64_t value, int scale);
  static Currency fromDouble(double value);
  // Accepts "-12.5", "12,50", "1234"; thousands separators are not accepted.
  static std::optional<Currency> fromString(const QString& text);

  constexpr int64_t raw() const { return raw_; }
  // The value with `scale` decimals, rounded half away from zero.
  int64_t toScaled(int scale) const;
  double toDouble() const { return static_cast<double>(raw_) / kOne; }
  // Rounded half away from zero to `decimals` (0..4).
  Currency rounded(int decimals) const;
  // Plain form with a dot and exactly `decimals` decimals ("-1234.50").
  QString toString(int decimals = 2) const;
  // Shortest plain form ("12.5", "3", "-0.0001").
  QString toPlainString() const;

  constexpr bool isZero() const { return raw_ == 0; }
  constexpr bool isNegative() const { return raw_ < 0; }
  constexpr Currency abs() const { return fromRaw(raw_ < 0 ? -raw_ : raw_); }

  constexpr Currency operator-() const { return fromRaw(-raw_); }
  constexpr Currency& operator+=(Currency o) {
    raw_ += o.raw_;
    return *this;
  }
  constexpr Currency& operator-=(Currency o) {
    raw_ -= o.raw_;
    return *this;
  }
  friend constexpr Currency operator+(Currency a, Currency b) { return fromRaw(a.raw_ + b.raw_); }
  friend constexpr Currency operator-(Currency a, Currency b) { return fromRaw(a.raw_ - b.raw_); }
  friend constexpr Currency operator*(Currency a, int64_t n) { return fromRaw(a.raw_ * n); }
  // Product of two amounts, rounded to four decimals.
  friend Currency operator*(Currency a, Currency b);
  // Quotient rounded to four decimals; division by zero throws std::domain_error.
  friend Currency operator/(Currency a, Currency b);
  friend constexpr auto operator<=>(Currency a, Currency b) = default;
  friend constexpr bool operator==(Currency a, Currency b) = default;

 private:
  int64_t raw_ = 0;
};

Q_DECLARE_METATYPE(Currency)
