// The program speaks Brazilian Portuguese whatever the machine's locale:
// numbers and dates as in Brazil, and Qt's own dialogs in Portuguese.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QLocale>

#include "core/services/MsgPTBR.h"

namespace {

TEST(Portugues, LocaleAndQtCataloguesWhateverTheMachine) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_TRUE(InstalaPortugues(*QCoreApplication::instance())) << "qt6-translations-l10n not installed";
  const QLocale l;
  EXPECT_EQ(l.name(), QStringLiteral("pt_BR"));
  EXPECT_EQ(l.toString(1234567.5, 'f', 2), QStringLiteral("1.234.567,50"));
  EXPECT_EQ(l.toString(QDate(2025, 3, 9), QLocale::ShortFormat), QStringLiteral("09/03/2025"));
  EXPECT_EQ(l.toDouble(QStringLiteral("12,5")), 12.5);
  // A text of Qt's file dialog that the program's own table does not hold.
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Procurar em:"));
  // The program's own library texts still win over Qt's.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Sim"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("Ok"));
}

}  // namespace
