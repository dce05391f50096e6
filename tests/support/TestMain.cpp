// Entry point of every test program: a QApplication on the offscreen
// platform, fixed locale and time zone, then GoogleTest.
#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("TZ", "America/Bahia", 0);
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("RUZ-AD"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
