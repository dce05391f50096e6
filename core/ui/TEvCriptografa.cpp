// TEvCriptografa: scrambling rules shared with the suite's other programs;
// any change here makes the values they stored unreadable.
#include "core/ui/TEvCriptografa.h"

#include <QRandomGenerator>

namespace {

// The position of a digit is its value, both when ByteParaHex picks one and when HexParaByte
// searches for it, so the order must stay.
const QString kDigitos = QStringLiteral("0123456789ABCDEF");

bool Vazio(const QString& s) { return s.trimmed().isEmpty(); }

int ValorHexEstrito(const QString& s, int pos) {
  if (pos + 1 >= s.size())
    throw EEvCriptografaError(QStringLiteral("Texto criptografado incompleto: \"%1\".").arg(s));
  bool ok = false;
  const int v = s.mid(pos, 2).toInt(&ok, 16);
  // toInt alone would take a blank or a sign, reading "+5" as 5, so these are refused by hand.
  if (!ok || s.mid(pos, 2).contains(QLatin1Char(' ')) || s.mid(pos, 2).contains(QLatin1Char('+')) ||
      s.mid(pos, 2).contains(QLatin1Char('-')))
    throw EEvCriptografaError(QStringLiteral("\"%1\" não é um valor hexadecimal válido.").arg(s.mid(pos, 2)));
  return v;
}

}  // namespace

TEvCriptografa::TEvCriptografa(const QString& key) : FKey(key) {}

void TEvCriptografa::setKey(const QString& value) {
  if (value == FKey) return;
  FKey = value;
  FText.clear();
  FCriptoBin.clear();
  FCriptoHex.clear();
}

void TEvCriptografa::setText(const QString& value) {
  if (value == FText) return;
  // Both forms are computed before a field changes, so the error for an empty key leaves the
  // previous text and its forms in place.
  const QString bin = TextToCriptoBin(value);
  const QString hex = TextToCriptoHex(value);
  FText = value;
  FCriptoBin = bin;
  FCriptoHex = hex;
}

void TEvCriptografa::setCriptoBin(const QString& value) {
  if (value == FCriptoBin) return;
  const QString text = CriptoBinToText(value);
  FCriptoHex = TextToCriptoHex(text);
  FText = text;
  FCriptoBin = value;
}

void TEvCriptografa::setCriptoHex(const QString& value) {
  if (value == FCriptoHex) return;
  const QString text = CriptoHexToText(value);
  // The binary form is rebuilt from the recovered text, while the hex form is kept as it was
  // given, lower case included.
  FCriptoBin = TextToCriptoBin(text);
  FText = text;
  FCriptoHex = value;
}

void TEvCriptografa::requireKey() const {
  if (FKey.isEmpty()) throw EEvCriptografaError(QStringLiteral("Chave de criptografia não informada."));
}

QString TEvCriptografa::InverteTexto(const QString& s) {
  QString r;
  r.reserve(s.size());
  for (qsizetype i = s.size() - 1; i >= 0; --i) r.append(s.at(i));
  return r;
}

QString TEvCriptografa::ByteParaHex(int value) {
  QString r;
  r.append(kDigitos.at((value >> 4) & 0x0F));
  r.append(kDigitos.at(value & 0x0F));
  return r;
}

int TEvCriptografa::HexParaByte(QChar high, QChar low) {
  // A character that is no hex digit is worth -1, as in the other programs.
  const int h = static_cast<int>(kDigitos.indexOf(high.toUpper()));
  const int l = static_cast<int>(kDigitos.indexOf(low.toUpper()));
  return 16 * h + l;
}

// Positions count from 1: position n uses the key character after n mod L,
// so the first character uses the key's second one.
QString TEvCriptografa::XorComChave(const QString& s) const {
  requireKey();
  const qsizetype L = FKey.size();
  QString out(s.size(), QChar());
  for (qsizetype i = 0; i < s.size(); ++i) {
    const qsizetype n = i + 1;
    const int k = FKey.at(n % L).unicode();
    // With the key "AB", n = 1 takes "B" (66) and the mask is 67. It stays below 256, so only the
    // low byte of a character changes.
    const int mask = (k + static_cast<int>(n)) % 256;
    out[i] = QChar(static_cast<char16_t>(s.at(i).unicode() ^ mask));
  }
  return out;
}

QString TEvCriptografa::TextToCriptoBin(const QString& SText) const {
  return XorComChave(InverteTexto(SText));
}

QString TEvCriptografa::CriptoBinToText(const QString& SText) const {
  // The same masks at the same positions cancel out, so the XOR is undone first and the reversal
  // last, the opposite order of TextToCriptoBin.
  return InverteTexto(XorComChave(SText));
}

QString TEvCriptografa::TextToCriptoHex(const QString& SText) const {
  const QString bin = TextToCriptoBin(SText);
  QString r;
  r.reserve(bin.size() * 2);
  // Two digits hold just the low byte, so this form restores characters up to code 255.
  for (QChar c : bin) r.append(ByteParaHex(c.unicode() & 0xFF));
  return r;
}

QString TEvCriptografa::CriptoHexToText(const QString& SText) const {
  requireKey();
  QString bin;
  for (qsizetype i = 0; i + 1 < SText.size(); i += 2) {
    // The pair "G5" is worth 16 * -1 + 5 = -11; the double remainder turns it into 245, a valid
    // character code.
    const int v = ((HexParaByte(SText.at(i), SText.at(i + 1)) % 256) + 256) % 256;
    bin.append(QChar(static_cast<char16_t>(v)));
  }
  return CriptoBinToText(bin);
}

QString TEvCriptografa::TextToCripto128(const QString& SText) const {
  if (Vazio(SText) || Vazio(FKey)) return QString();
  const qsizetype L = FKey.size();
  // The random start value goes out as the first two digits, because Cripto128ToText needs it to
  // undo the first character.
  int a = static_cast<int>(QRandomGenerator::global()->bounded(256));
  QString r = ByteParaHex(a);
  qsizetype i = 0;
  for (QChar c : SText) {
    i = i < L ? i + 1 : 1;
    // Each result feeds the next character. Start 200, text "A" (65), key "K" (75): 265 % 255 =
    // 10, and 10 ^ 75 = 65, so the output is the start "C8" followed by "41".
    a = ((a + c.unicode()) % 255) ^ FKey.at(i - 1).unicode();
    QString h = QString::number(a, 16).toUpper();
    if (h.size() < 2) h.prepend(QLatin1Char('0'));
    r.append(h);
  }
  return r;
}

QString TEvCriptografa::Cripto128ToText(const QString& SText) const {
  if (Vazio(SText) || Vazio(FKey)) return QString();
  const qsizetype L = FKey.size();
  int a = ValorHexEstrito(SText, 0);
  qsizetype p = 2;  // 0-based: the first pair after the salt
  qsizetype i = 0;
  QString r;
  do {
    const int c = ValorHexEstrito(SText, p);
    i = i < L ? i + 1 : 1;
    const int e = c ^ FKey.at(i - 1).unicode();
    // Undoes the sum modulo 255. With a = 200 and e = 10 the sum had wrapped, so 10 - 200 + 255 =
    // 65, the "A" again.
    const int code = e > a ? e - a : e - a + 255;
    r.append(QChar(static_cast<char16_t>(code)));
    // The scrambled value, not the decoded one, is the next link, as in TextToCripto128.
    a = c;
    p += 2;
  } while (p + 1 < SText.size());
  return r;
}
