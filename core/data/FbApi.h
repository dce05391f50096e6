// Internal helpers over the Firebird object API shared by the data layer's
// units: the status wrapper that turns a failed call into EFDDBEngineException.
#pragma once

#include "core/data/FirebirdError.h"

#include <firebird/Interface.h>

namespace fbapi {

Firebird::IMaster* master();
Firebird::IUtil* util();

// A status for one call sequence; check() throws when the last call failed.
class Status {
 public:
  Status() : raw_(master()->getStatus()), wrapper_(raw_) {}
  ~Status() { raw_->dispose(); }
  Status(const Status&) = delete;
  Status& operator=(const Status&) = delete;

  Firebird::CheckStatusWrapper* operator&() { return &wrapper_; }
  Firebird::CheckStatusWrapper* get() { return &wrapper_; }
  bool failed() const { return (wrapper_.getState() & Firebird::IStatus::STATE_ERRORS) != 0; }
  void check(const QString& context = {}) {
    if (failed()) throw EFDDBEngineException::fromStatus(&wrapper_, context);
  }
  void clear() { wrapper_.init(); }

 private:
  Firebird::IStatus* raw_;
  Firebird::CheckStatusWrapper wrapper_;
};

// Firebird character set numbers for the names the program uses.
unsigned charsetId(const QString& name);
constexpr unsigned kCharsetOctets = 1;

QByteArray defaultTpb(bool readOnly, bool wait, bool snapshot);

}  // namespace fbapi
