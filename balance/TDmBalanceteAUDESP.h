// TDmBalanceteAUDESP: trial-balance data module (no work at creation).
// It holds nothing yet; start-up creates it in its place in the order of the
// modules so that the order and the ownership stay as the program needs them.
#pragma once

#include <QObject>

class TDmBalanceteAUDESP : public QObject {
 public:
  explicit TDmBalanceteAUDESP(QObject* parent = nullptr) : QObject(parent) { setObjectName(QStringLiteral("DmBalanceteAUDESP")); }
};
