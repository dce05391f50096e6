// TdmPCASP: data module of the chart of accounts (no work at creation).
// It holds nothing yet; start-up creates it in its place in the order of the
// modules so that the order and the ownership stay as the program needs them.
#pragma once

#include <QObject>

class TdmPCASP : public QObject {
 public:
  explicit TdmPCASP(QObject* parent = nullptr) : QObject(parent) { setObjectName(QStringLiteral("dmPCASP")); }
};
