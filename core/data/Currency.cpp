#include "core/data/Currency.h"

#include <stdexcept>

namespace {

int64_t pow10(int n) {
  int64_t r = 1;
  while (n-- > 0) r *= 10;
  return r;
}

// Integer division rounded half away from zero.
int64_t divRound(__int128 num, __int128 den) {
  if (den < 0) {
    num = -num;
    den = -den;
  }
  __int128 q = num / den;
  __int128 r = num % den;
  if (r < 0) r = -r;
  if (2 * r >= den) q += (num < 0 ? -1 : 1);
  return static_cast<int64_t>(q);
}

}  // namespace

Currency Currency::fromScaled(int64_t value, int scale) {
  if (scale == kScale) return fromRaw(value);
  if (scale < kScale) return fromRaw(value * pow10(kScale - scale));
  return fromRaw(divRound(value, pow10(scale - kScale)));
}

Currency Currency::fromDouble(double value) {
  const double scaled = value * kOne;
  return fromRaw(static_cast<int64_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5));
}

std::optional<Currency> Currency::fromString(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  int i = 0;
  bool neg = false;
  if (t[0] == u'-' || t[0] == u'+') {
    neg = t[0] == u'-';
    ++i;
  }
  __int128 intPart = 0;
  int64_t frac = 0;
  int fracDigits = 0;
  bool anyDigit = false, inFrac = false, roundUp = false;
  for (; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c == u'.' || c == u',') {
      if (inFrac) return std::nullopt;
      inFrac = true;
    } else if (c.isDigit()) {
      anyDigit = true;
      const int d = c.digitValue();
      if (!inFrac) {
        intPart = intPart * 10 + d;
        if (intPart > (__int128)INT64_MAX / kOne) return std::nullopt;
      } else if (fracDigits < kScale) {
        frac = frac * 10 + d;
        ++fracDigits;
      } else if (fracDigits == kScale) {
        roundUp = d >= 5;
        ++fracDigits;
      }
    } else {
      return std::nullopt;
    }
  }
  if (!anyDigit) return std::nullopt;
  for (int k = std::min(fracDigits, kScale); k < kScale; ++k) frac *= 10;
  int64_t raw = static_cast<int64_t>(intPart) * kOne + frac + (roundUp ? 1 : 0);
  return fromRaw(neg ? -raw : raw);
}

int64_t Currency::toScaled(int scale) const {
  if (scale == kScale) return raw_;
  if (scale > kScale) return raw_ * pow10(scale - kScale);
  return divRound(raw_, pow10(kScale - scale));
}

Currency Currency::rounded(int decimals) const {
  if (decimals >= kScale) return *this;
  const int64_t f = pow10(kScale - decimals);
  return fromRaw(divRound(raw_, f) * f);
}

QString Currency::toString(int decimals) const {
  if (decimals < 0) decimals = 0;
  const int64_t v = rounded(std::min(decimals, kScale)).raw_;
  const uint64_t a = v < 0 ? static_cast<uint64_t>(-(v + 1)) + 1 : static_cast<uint64_t>(v);
  QString s = QString::number(a / kOne);
  if (decimals > 0) {
    QString f = QString::number(a % kOne).rightJustified(kScale, u'0');
    if (decimals < kScale) f.truncate(decimals);
    while (f.size() < decimals) f.append(u'0');
    s += u'.' + f;
  }
  return v < 0 ? u'-' + s : s;
}

QString Currency::toPlainString() const {
  QString s = toString(kScale);
  while (s.endsWith(u'0')) s.chop(1);
  if (s.endsWith(u'.')) s.chop(1);
  return s == u"-0" ? QStringLiteral("0") : s;
}

Currency operator*(Currency a, Currency b) {
  return Currency::fromRaw(divRound((__int128)a.raw_ * b.raw_, Currency::kOne));
}

Currency operator/(Currency a, Currency b) {
  if (b.raw_ == 0) throw std::domain_error("division by zero");
  return Currency::fromRaw(divRound((__int128)a.raw_ * Currency::kOne, b.raw_));
}
