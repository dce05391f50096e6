/*
 * Converts, rounds and prints money held as a whole number of ten-thousandths. Conversions and the
 * operators defined here compute in 128 bits, so an intermediate product can exceed 64 bits, and
 * noLimite narrows the result back to the symmetric range. divRound does the rounding for numeric
 * input, while fromString rounds on the digits it reads. The optional-returning conversions give
 * nothing for a bad value; the others raise ECurrencyError with the value or the operation in the
 * text.
 */
#include "core/data/Currency.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace {

const char* const kLimite = "(±922.337.203.685.477,5807)";

[[noreturn]] void foraDoLimite(const QString& valor) {
  throw ECurrencyError(QStringLiteral("O valor %1 está fora do limite dos valores monetários %2.")
                           .arg(valor, QString::fromUtf8(kLimite)));
}

// The raw value when it lies in the range.
std::optional<int64_t> noLimite(__int128 raw) {
  // The lowest 64-bit value is refused although it would fit, so that every amount accepted here
  // can be negated.
  if (raw > Currency::kMaxRaw || raw < -Currency::kMaxRaw) return std::nullopt;
  return static_cast<int64_t>(raw);
}

// The result is 64 bits wide, which holds powers up to 10^18; callers must keep n within that.
int64_t pow10(int n) {
  int64_t r = 1;
  while (n-- > 0) r *= 10;
  return r;
}

// Integer division rounded half away from zero.
__int128 divRound(__int128 num, __int128 den) {
  // The sign moves to the numerator, whose sign then decides the direction of rounding. It cannot
  // be read from q, which may be 0: -5 / 10 gives q = 0, r = 5, and becomes -1. Likewise -25 / 10
  // gives -3 and 24 / 10 gives 2.
  if (den < 0) {
    num = -num;
    den = -den;
  }
  __int128 q = num / den;
  __int128 r = num % den;
  if (r < 0) r = -r;
  if (2 * r >= den) q += (num < 0 ? -1 : 1);
  return q;
}

// A result of the arithmetic, checked against the range.
Currency resultado(__int128 raw, char16_t operacao, Currency a, Currency b) {
  if (const auto r = noLimite(raw)) return Currency::fromRaw(*r);
  throw ECurrencyError(
      QStringLiteral("O resultado de %1 %2 %3 está fora do limite dos valores monetários %4.")
          .arg(a.toPlainString(), QString(QChar(operacao)), b.toPlainString(), QString::fromUtf8(kLimite)));
}

}  // namespace

// Raised by the inline operators of the header. Negation passes 0 as a, so its message reads as a
// subtraction from zero. With inteiro a factor 3 prints as 3 instead of 0.0003.
void Currency::estouro(char16_t operacao, int64_t a, int64_t b, bool inteiro) {
  const QString segundo = inteiro ? QString::number(b) : fromRaw(b).toPlainString();
  throw ECurrencyError(
      QStringLiteral("O resultado de %1 %2 %3 está fora do limite dos valores monetários %4.")
          .arg(fromRaw(a).toPlainString(), QString(QChar(operacao)), segundo, QString::fromUtf8(kLimite)));
}

Currency Currency::fromScaled(int64_t value, int scale, int decimals) {
  decimals = std::clamp(decimals, 0, static_cast<int>(kScale));
  scale = std::max(scale, 0);
  __int128 raw = value;
  // With no excess decimals the scaling is exact: 12345 at scale 2 becomes raw 1234500. Otherwise
  // it rounds to the wanted decimals and scales up: 2675 at scale 3 with 2 decimals gives 268,
  // then raw 26800, which is 2.68.
  if (scale <= decimals)
    raw *= pow10(kScale - scale);
  else
    raw = divRound(value, pow10(std::min(scale - decimals, 18))) * pow10(kScale - decimals);
  if (const auto r = noLimite(raw)) return fromRaw(*r);
  // The value as its column holds it ("-12.345").
  QString texto = QString::number(value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value));
  // texto holds the digits without sign, taken as unsigned because the lowest 64-bit value has no
  // positive counterpart.
  if (scale > 0) {
    texto = texto.rightJustified(scale + 1, u'0');
    texto.insert(texto.size() - scale, u'.');
  }
  foraDoLimite(value < 0 ? u'-' + texto : texto);
}

Currency Currency::fromInteger(int64_t units) {
  if (const auto r = noLimite(static_cast<__int128>(units) * kOne)) return fromRaw(*r);
  foraDoLimite(QString::number(units));
}

std::optional<Currency> Currency::tryFromDouble(double value, int decimals) {
  if (!std::isfinite(value)) return std::nullopt;
  decimals = std::clamp(decimals, 0, static_cast<int>(kScale));
  if (value == 0) return Currency();
  // The shortest digits that read back as this value ("1.23456495e+03"):
  // the number the value was written as, before binary rounding.
  char texto[40];
  const auto [fim, ec] = std::to_chars(texto, texto + sizeof texto, value, std::chars_format::scientific);
  if (ec != std::errc()) return std::nullopt;
  __int128 digitos = 0;
  int casas = 0;  // digits after the point of the mantissa
  bool ponto = false;
  const char* p = texto;
  const bool negativo = *p == '-';
  if (negativo) ++p;
  for (; p < fim && *p != 'e'; ++p) {
    if (*p == '.') {
      ponto = true;
    } else {
      digitos = digitos * 10 + (*p - '0');
      if (ponto) ++casas;
    }
  }
  int expoente = 0;
  // from_chars takes a minus sign but not a plus, so the plus of "e+03" is skipped.
  if (p < fim) std::from_chars(p + 1 + (p[1] == '+'), fim, expoente);
  // value = digitos * 10^k with k counted in units of 10^-decimals.
  const int k = expoente - casas + decimals;
  __int128 q = 0;
  // For 2.675 with 2 decimals the text is 2.675e+00: digitos 2675, casas 3, k = 0 - 3 + 2 = -1.
  // Dividing by 10 gives 268, which is 2.68.
  if (k >= 0) {
    if (k > 20) return std::nullopt;  // at least 10^20 units: beyond the range
    // The power is split in two because 10^19 and 10^20 do not fit the result of pow10.
    q = digitos * static_cast<__int128>(pow10(std::min(k, 18))) * pow10(k - std::min(k, 18));
  } else if (-k <= 18) {
    q = divRound(digitos, pow10(-k));
  }  // else: under half a unit of the last decimal
  const auto raw = noLimite((negativo ? -q : q) * pow10(kScale - decimals));
  if (!raw) return std::nullopt;
  return fromRaw(*raw);
}

Currency Currency::fromDouble(double value, int decimals) {
  // Only after the attempt fails is the cause sorted out: not finite, or beyond the range.
  if (const auto c = tryFromDouble(value, decimals)) return *c;
  if (!std::isfinite(value))
    throw ECurrencyError(
        QStringLiteral("O valor %1 não é um valor monetário válido.").arg(QString::number(value)));
  foraDoLimite(QString::number(value, 'g', 17));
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
      // Dot and comma both mark the decimals, so "1.234,56" is refused at its second mark, while
      // "1.234" is read as one unit and a fraction.
      if (inFrac) return std::nullopt;
      inFrac = true;
    } else if (c.isDigit()) {
      anyDigit = true;
      const int d = c.digitValue();
      if (!inFrac) {
        intPart = intPart * 10 + d;
        // Tested after each digit, so a long run of digits stops here before intPart can overflow.
        if (intPart > (__int128)INT64_MAX / kOne) return std::nullopt;
      } else if (fracDigits < kScale) {
        frac = frac * 10 + d;
        ++fracDigits;
      } else if (fracDigits == kScale) {
        // The fifth decimal alone decides the rounding: "1.23449" keeps 2344 and rounds up to
        // 1.2345. Later digits are checked but have no effect.
        roundUp = d >= 5;
        ++fracDigits;
      }
    } else {
      return std::nullopt;
    }
  }
  // Refuses a lone sign or separator; ".5" and "5." pass.
  if (!anyDigit) return std::nullopt;
  // Fills up to four decimals: "12,5" leaves frac at 5, which becomes 5000.
  for (int k = std::min(fracDigits, kScale); k < kScale; ++k) frac *= 10;
  const __int128 raw = intPart * kOne + frac + (roundUp ? 1 : 0);
  const auto r = noLimite(neg ? -raw : raw);
  if (!r) return std::nullopt;
  return fromRaw(*r);
}

int64_t Currency::toScaled(int scale) const {
  if (scale == kScale) return raw_;
  if (scale > kScale) {
    const __int128 r = static_cast<__int128>(raw_) * pow10(scale - kScale);
    if (r > INT64_MAX || r < INT64_MIN)
      foraDoLimite(toPlainString() + QStringLiteral(" (%1 decimais)").arg(scale));
    return static_cast<int64_t>(r);
  }
  // Dropping decimals cannot overflow: raw 12345 at scale 2 gives 123.
  return static_cast<int64_t>(divRound(raw_, pow10(kScale - scale)));
}

Currency Currency::rounded(int decimals) const {
  if (decimals >= kScale) return *this;
  const int64_t f = pow10(kScale - std::max(decimals, 0));
  // Rounding up can leave the range: the largest amount, ending in 477.5807, would become 478 at 0
  // decimals and raises.
  if (const auto r = noLimite(divRound(raw_, f) * f)) return fromRaw(*r);
  foraDoLimite(toPlainString() + QStringLiteral(" arredondado a %1 decimais").arg(decimals));
}

QString Currency::toString(int decimals) const {
  if (decimals < 0) decimals = 0;
  const int casas = std::min(decimals, kScale);
  const __int128 v = divRound(raw_, pow10(kScale - casas));  // in units of the last decimal shown
  const auto a = static_cast<quint64>(v < 0 ? -v : v);
  const auto unidade = static_cast<quint64>(pow10(casas));
  QString s = QString::number(a / unidade);
  if (decimals > 0) {
    // The padding keeps leading zeros of the fraction: 1.05 leaves a remainder of 5, shown as
    // "05". Beyond four decimals zeros are appended.
    QString f = QString::number(a % unidade).rightJustified(casas, u'0');
    while (f.size() < decimals) f.append(u'0');
    s += u'.' + f;
  }
  // The sign comes from the rounded value, so -0.004 with 2 decimals prints as 0.00 without a
  // minus.
  return v < 0 ? u'-' + s : s;
}

QString Currency::toPlainString() const {
  QString s = toString(kScale);
  while (s.endsWith(u'0')) s.chop(1);
  if (s.endsWith(u'.')) s.chop(1);
  return s == u"-0" ? QStringLiteral("0") : s;
}

Currency operator*(Currency a, Currency b) {
  // The raw product counts units of 10^-8, hence the division by kOne: 0.01 * 0.005 is 100 * 50 =
  // 5000, which rounds to raw 1, or 0.0001.
  return resultado(divRound((__int128)a.raw_ * b.raw_, Currency::kOne), u'*', a, b);
}

Currency operator/(Currency a, Currency b) {
  if (b.raw_ == 0) throw std::domain_error("division by zero");
  // Scaling the dividend first keeps the four decimals: 1 / 3 is 10^8 / 30000 = 3333, or 0.3333.
  return resultado(divRound((__int128)a.raw_ * Currency::kOne, b.raw_), u'/', a, b);
}
