// The one exception type of the data layer. It carries the status vector of
// the Firebird client (GDS codes in order), the SQL code and the text that the
// client formats, so the error translators can work from either.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <exception>
#include <string>

namespace Firebird {
class IStatus;
}

class EDatabaseError : public std::exception {
 public:
  explicit EDatabaseError(QString message) : message_(std::move(message)), utf8_(message_.toStdString()) {}
  const char* what() const noexcept override { return utf8_.c_str(); }
  const QString& Message() const { return message_; }

 protected:
  QString message_;
  std::string utf8_;
};

// A value that cannot be turned into the requested kind.
class EDataConversion : public EDatabaseError {
 public:
  using EDatabaseError::EDatabaseError;
};

class EFDDBEngineException : public EDatabaseError {
 public:
  EFDDBEngineException(QString message, QVector<long> gdsCodes, int sqlCode)
      : EDatabaseError(std::move(message)), gds_(std::move(gdsCodes)), sqlCode_(sqlCode) {}

  // Builds the exception from a failed call's status, with an optional context
  // line (the SQL text or the database) kept apart from Firebird's text.
  static EFDDBEngineException fromStatus(Firebird::IStatus* status, const QString& context = {});

  // First GDS code of the vector (isc_arg_gds entries), 0 when none.
  long ErrorCode() const { return gds_.isEmpty() ? 0 : gds_.first(); }
  const QVector<long>& GdsCodes() const { return gds_; }
  bool HasGdsCode(long code) const { return gds_.contains(code); }
  int SqlCode() const { return sqlCode_; }
  const QString& Context() const { return context_; }
  // Each non-empty text of secrets becomes "****" in the message and the context.
  void Hide(const QStringList& secrets);

 private:
  QVector<long> gds_;
  int sqlCode_ = 0;
  QString context_;
};
