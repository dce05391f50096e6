/*
 * Show stores the request before it picks a result, so boxes answered from the script are recorded
 * too; a scripted answer is used up and returned even when the box lacks that button.
 */
#include "tests/support/MessageRecorder.h"

MessageRecorder::MessageRecorder() { setMessageService(this); }
MessageRecorder::~MessageRecorder() { setMessageService(nullptr); }

int MessageRecorder::Show(const TMessageRequest& request) {
  boxes_.append(request);
  if (!script_.isEmpty()) return script_.takeFirst();
  const TMsgDlgButtons b = request.Buttons;
  if (b & mbYes) return mrYes;
  if (b & mbOK) return mrOk;
  if (b & mbRetry) return mrRetry;
  if (b & mbAbort) return mrAbort;
  if (b & mbCancel) return mrCancel;
  return mrOk;
}

QStringList MessageRecorder::texts() const {
  QStringList out;
  for (const auto& r : boxes_) out << r.Text;
  return out;
}
