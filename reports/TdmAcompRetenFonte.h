// TdmAcompRetenFonte: report data module of the withholdings by source of funds (no work at creation).
// It holds nothing yet; start-up creates it in its place in the order of the
// modules so that the order and the ownership stay as the program needs them.
#pragma once

#include <QObject>

class TdmAcompRetenFonte : public QObject {
 public:
  explicit TdmAcompRetenFonte(QObject* parent = nullptr) : QObject(parent) {
    setObjectName(QStringLiteral("dmAcompRetenFonte"));
  }
};
