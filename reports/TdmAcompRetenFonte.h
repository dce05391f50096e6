// TdmAcompRetenFonteInicio: the place of the withholdings demonstrative's
// module in the start-up order (no work at creation). The demonstrative's
// window makes a data module of its own (TdmAcompRetenFonte) for every print
// and every use of the layout manager.
#pragma once

#include <QObject>

class TdmAcompRetenFonteInicio : public QObject {
 public:
  explicit TdmAcompRetenFonteInicio(QObject* parent = nullptr) : QObject(parent) {
    setObjectName(QStringLiteral("dmAcompRetenFonte"));
  }
};
