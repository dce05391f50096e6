// Text scrambler: hand-computed forms with the key "AB", round trips of the
// three forms, the properties that follow each other, and the failures.
#include "core/ui/DecodificadorPermissoes.h"
#include "core/ui/TEvCriptografa.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

const QString kKey = QStringLiteral("AB");

TEST(TEvCriptografa, BinaryAndHexFormsOfAbc) {
  // Reversed "cba"; masks (B+1), (A+2), (B+3) = 0x43, 0x43, 0x45.
  TEvCriptografa c(kKey);
  EXPECT_EQ(c.TextToCriptoBin(QStringLiteral("abc")), QStringLiteral(" !$"));
  EXPECT_EQ(c.TextToCriptoHex(QStringLiteral("abc")), QStringLiteral("202124"));
  EXPECT_EQ(c.CriptoHexToText(QStringLiteral("202124")), QStringLiteral("abc"));
  EXPECT_EQ(c.CriptoHexToText(QStringLiteral("2021245")), QStringLiteral("abc"))
      << "a trailing odd digit is ignored";
  EXPECT_EQ(c.CriptoHexToText(QStringLiteral("202124").toLower()), QStringLiteral("abc"));
}

TEST(TEvCriptografa, RoundTripsOfEveryForm) {
  TEvCriptografa c(QStringLiteral("#$%&"));
  for (const QString& text :
       {QStringLiteral("MASTER"), QStringLiteral("Ação é 100% çãõ"), QStringLiteral("a"),
        QStringLiteral("um texto mais longo que a chave, com espaços")}) {
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(c.CriptoBinToText(c.TextToCriptoBin(text)), text);
    EXPECT_EQ(c.CriptoHexToText(c.TextToCriptoHex(text)), text);
    EXPECT_EQ(c.Cripto128ToText(c.TextToCripto128(text)), text);
  }
  // The binary form keeps the upper byte of a character beyond Latin-1.
  const QString wide = QStringLiteral("€x");
  EXPECT_EQ(c.CriptoBinToText(c.TextToCriptoBin(wide)), wide);
}

TEST(TEvCriptografa, PropertiesFollowEachOther) {
  TEvCriptografa a(kKey);
  a.setText(QStringLiteral("abc"));
  EXPECT_EQ(a.CriptoBin(), QStringLiteral(" !$"));
  EXPECT_EQ(a.CriptoHex(), QStringLiteral("202124"));

  TEvCriptografa b(kKey);
  b.setCriptoHex(a.CriptoHex());
  EXPECT_EQ(b.Text(), QStringLiteral("abc"));
  EXPECT_EQ(b.CriptoBin(), a.CriptoBin());

  b.setKey(kKey);
  EXPECT_EQ(b.Text(), QStringLiteral("abc")) << "the same key keeps the texts";
  b.setKey(QStringLiteral("XY"));
  EXPECT_TRUE(b.Text().isEmpty());
  EXPECT_TRUE(b.CriptoBin().isEmpty());
  EXPECT_TRUE(b.CriptoHex().isEmpty());
}

TEST(TEvCriptografa, SaltedFormDiffersPerCallAndStillDecodes) {
  TEvCriptografa c(kKey);
  // Salt 0x10: ((16 + 97) mod 255) xor 65 = 0x30, ((48 + 98) mod 255) xor 66 = 0xD0.
  EXPECT_EQ(c.Cripto128ToText(QStringLiteral("1030D0")), QStringLiteral("ab"));
  QSet<QString> forms;
  for (int i = 0; i < 8; ++i) {
    const QString s = c.TextToCripto128(QStringLiteral("senha"));
    EXPECT_EQ(s.size(), 12);
    EXPECT_EQ(c.Cripto128ToText(s), QStringLiteral("senha"));
    forms.insert(s);
  }
  EXPECT_GT(forms.size(), 1);
  EXPECT_EQ(c.TextToCripto128(QStringLiteral("   ")), QString());
  EXPECT_EQ(c.TextToCripto128(QString()), QString());
}

TEST(TEvCriptografa, EmptyKeyAndBadInput) {
  TEvCriptografa c{QString()};
  EXPECT_THROW(c.TextToCriptoBin(QStringLiteral("abc")), EEvCriptografaError);
  EXPECT_THROW(c.TextToCriptoHex(QStringLiteral("abc")), EEvCriptografaError);
  EXPECT_THROW(c.CriptoHexToText(QStringLiteral("2021")), EEvCriptografaError);
  EXPECT_THROW(c.setText(QStringLiteral("abc")), EEvCriptografaError);
  EXPECT_TRUE(c.Text().isEmpty()) << "a refused text is not kept";
  EXPECT_EQ(c.TextToCripto128(QStringLiteral("abc")), QString());
  EXPECT_EQ(c.Cripto128ToText(QStringLiteral("1030D0")), QString());

  TEvCriptografa k(kKey);
  EXPECT_THROW(k.Cripto128ToText(QStringLiteral("10")), EEvCriptografaError);
  EXPECT_THROW(k.Cripto128ToText(QStringLiteral("10ZZ")), EEvCriptografaError);
  EXPECT_NO_THROW(k.CriptoHexToText(QStringLiteral("ZZ")));
}

}  // namespace

TEST(DecodificadorPermissoes, DecodesTheBinaryFormUnderTheInstallationKey) {
  const QString permissoes = QStringLiteral("NNNNNNNNNNNNNNNNNNNS");
  const TDesembaralha d = InstalaDecodificadorPermissoes(QStringLiteral("K7q2"));
  ASSERT_TRUE(d);
  EXPECT_EQ(d(TEvCriptografa(QStringLiteral("K7q2")).TextToCriptoBin(permissoes)), permissoes);
  EXPECT_NE(d(TEvCriptografa(QStringLiteral("outra")).TextToCriptoBin(permissoes)), permissoes);
  EXPECT_FALSE(InstalaDecodificadorPermissoes(QString()));
}
