// Edit masks: the QLineEdit form of the suite's masks, and the text a field
// keeps for what was typed, with and without the mask's literals.
#include "core/data/EditMask.h"

#include <gtest/gtest.h>

namespace {

const QString kPlano = QStringLiteral("!9.9.9.9.9.99.99.99.99;0;_");
const QString kData = QStringLiteral("99/99/9999;1;_");

TEST(EditMask, TranslatesToTheLineEditNotation) {
  struct Case {
    QString mask, input;
    bool save, leading;
    QChar blank;
  };
  const Case cases[] = {
      {kPlano, QStringLiteral("0.0.0.0.0.00.00.00.00;_"), false, true, u'_'},
      {kData, QStringLiteral("00/00/0000;_"), true, false, u'_'},
      // required digits and letters, case switches, another blank
      {QStringLiteral("000-LL;0;*"), QStringLiteral("999-AA;*"), false, false, u'*'},
      {QStringLiteral(">Ll<>Aa<Cc"), QStringLiteral(">Aa!Nn<Xx;_"), true, false, u'_'},
      // literals that the line edit would read as mask characters, an
      // escaped mask character, the blank literal and the escaped ';'
      {QStringLiteral("N\\9_x\\;#;1;_"), QStringLiteral("\\N\\9 \\x\\;#;_"), true, false, u'_'},
      {QString(), QString(), true, false, u'_'},
  };
  for (const auto& c : cases) {
    const TEditMask m(c.mask);
    EXPECT_EQ(m.InputMask(), c.input) << c.mask.toStdString();
    EXPECT_EQ(m.SaveLiterals(), c.save) << c.mask.toStdString();
    EXPECT_EQ(m.LeadingBlanks(), c.leading) << c.mask.toStdString();
    EXPECT_EQ(m.BlankChar(), c.blank) << c.mask.toStdString();
  }
}

TEST(EditMask, StoredTextWithAndWithoutLiterals) {
  struct Case {
    QString mask, edit, stored;
  };
  const Case cases[] = {
      // ";0;": only the typed characters
      {kPlano, QStringLiteral("1.1.1.1.1.00.00.00.00"), QStringLiteral("1111100000000")},
      // "!": the positions left empty at the start are dropped, the later
      // ones are blanks of the text
      {kPlano, QStringLiteral("_._.3.4.5.67.89.01.23"), QStringLiteral("34567890123")},
      {kPlano, QStringLiteral("1.2.3.4.5.67.8_.__.__"), QStringLiteral("12345678     ")},
      // without "!" the empty end is dropped
      {QStringLiteral("9.9.9.9.9.99.99.99.99;0;_"), QStringLiteral("1.2.3.4.5.67.8_.__.__"),
       QStringLiteral("12345678")},
      {kPlano, QStringLiteral("_._._._._.__.__.__.__"), QString()},
      // ";1;": the literals are kept, empty positions become blanks
      {kData, QStringLiteral("01/02/2025"), QStringLiteral("01/02/2025")},
      {kData, QStringLiteral("01/0_/____"), QStringLiteral("01/0 /    ")},
      {kData, QStringLiteral("__/__/____"), QString()},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TEditMask(c.mask).StoredText(c.edit), c.stored)
        << c.mask.toStdString() << " " << c.edit.toStdString();
}

TEST(EditMask, EditAndDisplayTextOfAKeptValue) {
  struct Case {
    QString mask, stored, edit, display;
  };
  const Case cases[] = {
      {kPlano, QStringLiteral("1111100000000"), QStringLiteral("1.1.1.1.1.00.00.00.00"),
       QStringLiteral("1.1.1.1.1.00.00.00.00")},
      // a short value fills from the end under "!", from the start without it
      {kPlano, QStringLiteral("34567890123"), QStringLiteral("_._.3.4.5.67.89.01.23"),
       QStringLiteral(" . .3.4.5.67.89.01.23")},
      {QStringLiteral("9.9.9.9.9.99.99.99.99;0;_"), QStringLiteral("12345678"),
       QStringLiteral("1.2.3.4.5.67.8_.__.__"), QStringLiteral("1.2.3.4.5.67.8 .  .  ")},
      {kData, QStringLiteral("01/02/2025"), QStringLiteral("01/02/2025"), QStringLiteral("01/02/2025")},
      {kData, QString(), QStringLiteral("__/__/____"), QString()},
  };
  for (const auto& c : cases) {
    const TEditMask m(c.mask);
    EXPECT_EQ(m.EditText(c.stored), c.edit) << c.mask.toStdString() << " " << c.stored.toStdString();
    EXPECT_EQ(m.DisplayText(c.stored), c.display) << c.mask.toStdString() << " " << c.stored.toStdString();
    EXPECT_EQ(m.StoredText(m.EditText(c.stored)), c.stored) << c.mask.toStdString();
  }
}

}  // namespace
