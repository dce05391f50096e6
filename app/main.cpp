// Program entry: the module of the suite that produces what the state's
// municipal audit court demands.
#include <QApplication>

#include "core/data/Intercept.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("RUZ-AD"));
  Intercept::init(QApplication::arguments());
  return 0;
}
