#include "core/data/Win1252.h"

#include <gtest/gtest.h>

namespace {

// Texts longer than a block of plain ASCII, with the characters that need
// the table where a block begins, in its middle and in the short tail.
TEST(Win1252, EveryCharacterIsEncodedWhereverItFallsInTheText) {
  struct Caso {
    QString texto;
    QByteArray bytes;
  };
  const QString a16 = QStringLiteral("ABCDEFGHIJKLMNOP");
  const Caso casos[] = {
      {a16 + a16, QByteArray("ABCDEFGHIJKLMNOPABCDEFGHIJKLMNOP")},
      {QStringLiteral("Ação") + a16, QByteArray("A\xE7\xE3o") + "ABCDEFGHIJKLMNOP"},
      {a16 + QStringLiteral("ABCDEFG€IJKLMNOP"), QByteArray("ABCDEFGHIJKLMNOPABCDEFG\x80IJKLMNOP")},
      {a16 + QStringLiteral("x→y"), QByteArray("ABCDEFGHIJKLMNOPx?y")},
      {a16 + QStringLiteral("ABCDEFGHIJKLMNO\u2014"), QByteArray("ABCDEFGHIJKLMNOPABCDEFGHIJKLMNO\x97")},
      {QString(), QByteArray()},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(Win1252::fromUnicode(c.texto), c.bytes) << c.texto.toStdString();
    QByteArray junto("12");
    Win1252::appendFromUnicode(junto, c.texto);
    EXPECT_EQ(junto, QByteArray("12") + c.bytes) << c.texto.toStdString();
    EXPECT_EQ(Win1252::toUnicode(c.bytes), QString(c.texto).replace(u'→', u'?'));
  }
}

}  // namespace
