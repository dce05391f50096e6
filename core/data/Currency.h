// Exact money: a signed 64-bit count of ten-thousandths, the four decimals of
// the suite's currency type. NUMERIC columns arrive as scaled integers and are
// converted here without passing through floating point. The range is
// ±922 337 203 685 477.5807; a value or a result beyond it raises
// ECurrencyError instead of wrapping around.
#pragma once

#include <QMetaType>
#include <QString>
#include <cstdint>
#include <optional>

#include "core/data/FirebirdError.h"

// A value that is no amount (NaN, infinity) or an amount beyond the range of
// the money type, converted or computed.
class ECurrencyError : public EDataConversion {
 public:
  using EDataConversion::EDataConversion;
};

class Currency {
 public:
  static constexpr int kScale = 4;
  static constexpr int64_t kOne = 10000;
  static constexpr int64_t kMaxRaw = INT64_MAX;  // the range is symmetric

  constexpr Currency() = default;
  constexpr Currency(int units) : raw_(static_cast<int64_t>(units) * kOne) {}  // NOLINT

  static constexpr Currency fromRaw(int64_t raw) {
    Currency c;
    c.raw_ = raw;
    return c;
  }
  // A value stored with `scale` decimals (NUMERIC(p,scale)), rounded half away
  // from zero once, straight to `decimals` (0..4) when the scale exceeds them.
  static Currency fromScaled(int64_t value, int scale, int decimals = kScale);
  // A whole number of units; ECurrencyError beyond the range.
  static Currency fromInteger(int64_t units);
  // A floating value read as the decimal number it prints as (2.675 is
  // 2.675, not 2.67499999...) and rounded half away from zero once, straight
  // to `decimals` (0..4). NaN, infinities and values beyond the range give
  // nothing (tryFromDouble) or raise ECurrencyError (fromDouble).
  static std::optional<Currency> tryFromDouble(double value, int decimals = kScale);
  static Currency fromDouble(double value, int decimals = kScale);
  // Accepts "-12.5", "12,50", "1234"; thousands separators, exponents and
  // values beyond the range are not accepted.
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
  constexpr Currency abs() const { return raw_ < 0 ? -*this : *this; }

  // The arithmetic raises ECurrencyError when the result leaves the range.
  constexpr Currency operator-() const {
    if (raw_ < -kMaxRaw) estouro(u'-', 0, raw_);
    return fromRaw(-raw_);
  }
  constexpr Currency& operator+=(Currency o) { return *this = *this + o; }
  constexpr Currency& operator-=(Currency o) { return *this = *this - o; }
  friend constexpr Currency operator+(Currency a, Currency b) {
    int64_t r = 0;
    if (__builtin_add_overflow(a.raw_, b.raw_, &r) || r < -kMaxRaw) estouro(u'+', a.raw_, b.raw_);
    return fromRaw(r);
  }
  friend constexpr Currency operator-(Currency a, Currency b) {
    int64_t r = 0;
    if (__builtin_sub_overflow(a.raw_, b.raw_, &r) || r < -kMaxRaw) estouro(u'-', a.raw_, b.raw_);
    return fromRaw(r);
  }
  friend constexpr Currency operator*(Currency a, int64_t n) {
    int64_t r = 0;
    if (__builtin_mul_overflow(a.raw_, n, &r) || r < -kMaxRaw) estouro(u'*', a.raw_, n, true);
    return fromRaw(r);
  }
  // Product of two amounts, rounded to four decimals.
  friend Currency operator*(Currency a, Currency b);
  // Quotient rounded to four decimals; division by zero throws std::domain_error.
  friend Currency operator/(Currency a, Currency b);
  friend constexpr auto operator<=>(Currency a, Currency b) = default;
  friend constexpr bool operator==(Currency a, Currency b) = default;

 private:
  // Raises the error of an operation whose result leaves the range; b is a
  // whole number when inteiro is set, else a raw amount.
  [[noreturn]] static void estouro(char16_t operacao, int64_t a, int64_t b, bool inteiro = false);

  int64_t raw_ = 0;
};

Q_DECLARE_METATYPE(Currency)
