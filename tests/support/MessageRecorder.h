// Test stand-in for the message boxes: records every box and answers from a
// script (first scripted answer first; without a script, the first button of
// the box in the order Yes, OK, ...). Installs itself while it lives.
#pragma once

#include "core/services/MessageService.h"

#include <QList>
#include <QStringList>

class MessageRecorder : public IMessageService {
 public:
  MessageRecorder();
  ~MessageRecorder() override;

  int Show(const TMessageRequest& request) override;

  void answer(int modalResult) { script_.append(modalResult); }
  const QList<TMessageRequest>& boxes() const { return boxes_; }
  QStringList texts() const;
  void clear() {
    boxes_.clear();
    script_.clear();
  }

 private:
  QList<TMessageRequest> boxes_;
  QList<int> script_;
};
