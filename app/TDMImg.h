// TDMImg: holder of the image lists of the program's icons.
// It holds nothing yet; start-up creates it in its place in the order of the
// modules so that the order and the ownership stay as the program needs them.
#pragma once

#include <QObject>

class TDMImg : public QObject {
 public:
  explicit TDMImg(QObject* parent = nullptr) : QObject(parent) { setObjectName(QStringLiteral("DMImg")); }
};
