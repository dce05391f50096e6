// The conversion error of text-to-number routines: raised where a text that
// should hold an integer does not, and carried up to the caller (the global
// handler shows it). The message is the Portuguese one of the suite.
#pragma once

#include <QString>

#include <stdexcept>

class EConvertError : public std::runtime_error {
 public:
  explicit EConvertError(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

// Integer conversion with the suite's rules: leading blanks and a sign are
// accepted, anything else that is not a decimal digit raises EConvertError
// with "'<texto>' não é um valor inteiro válido".
int StrToInt(const QString& texto);
