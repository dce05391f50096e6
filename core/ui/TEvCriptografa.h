// TEvCriptografa: the suite's text scrambler. It hides the texts that the
// suite's programs exchange or keep (hand-off fields, user codes and rights
// in SENHA) from casual reading; it is not a cipher. Three forms: binary
// (same length as the text), hex (two digits per character) and salted
// ("128", different on each call). The key is an installation setting and is
// always given by the caller; both sides only need the same key.
#pragma once

#include <QString>

#include <stdexcept>

class EEvCriptografaError : public std::invalid_argument {
 public:
  explicit EEvCriptografaError(const QString& message)
      : std::invalid_argument(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

class TEvCriptografa {
 public:
  explicit TEvCriptografa(const QString& key);

  const QString& Key() const { return FKey; }
  const QString& Text() const { return FText; }
  const QString& CriptoBin() const { return FCriptoBin; }
  const QString& CriptoHex() const { return FCriptoHex; }

  // A different key forgets the texts scrambled with the previous one.
  void setKey(const QString& value);
  void setText(const QString& value);
  void setCriptoBin(const QString& value);
  void setCriptoHex(const QString& value);

  // The binary and hex forms raise EEvCriptografaError for an empty key.
  QString TextToCriptoBin(const QString& SText) const;
  QString CriptoBinToText(const QString& SText) const;
  QString TextToCriptoHex(const QString& SText) const;
  // Bad digits count as -1 (never raises for them); a trailing odd digit is ignored.
  QString CriptoHexToText(const QString& SText) const;
  // Empty (or blank) text or key give an empty text.
  QString TextToCripto128(const QString& SText) const;
  // Raises EEvCriptografaError for a non-hex digit or an input too short.
  QString Cripto128ToText(const QString& SText) const;

 private:
  static QString InverteTexto(const QString& s);
  static QString ByteParaHex(int value);
  static int HexParaByte(QChar high, QChar low);
  QString XorComChave(const QString& s) const;
  void requireKey() const;

  QString FKey;
  QString FText;
  QString FCriptoBin;
  QString FCriptoHex;
};
