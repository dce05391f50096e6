// Text routines of the shared helpers, one table per family; the SIGA fields
// depend on these exact results.
#include "core/services/FuncoesTexto.h"

#include <gtest/gtest.h>

namespace {

// The accented literals are UTF-8, so they are decoded as such before being compared.
QString u8(const char* s) { return QString::fromUtf8(s); }

// ZerosEsquerda keeps the digits alone, fills with zeros and then takes the last characters, so
// "1234567" in 4 loses its front and gives 4567. ZerosEsquerdaInt pads the sign like any
// character: -7 in 3 is "0-7". PreencheDireita does not cut, and it adds the whole filler once for
// each missing character: "a" with "xy" to 3 lacks two, gets "xyxy" and ends with 5 characters.
TEST(FuncoesTexto, Padding) {
  const struct {
    QString obtido;
    QString esperado;
  } casos[] = {
      {ZerosEsquerda("12.3-4", 6), "001234"},
      {ZerosEsquerda("1234567", 4), "4567"},
      {ZerosEsquerda("abc", 3), "000"},
      {ZerosEsquerda("12", 0), ""},
      {ZerosEsquerdaInt(7, 3), "007"},
      {ZerosEsquerdaInt(-7, 3), "0-7"},
      {ZerosEsquerdaInt(123456, 4), "3456"},
      {EspacosEsquerda("abc", 5), "  abc"},
      {EspacosEsquerda("abcdef", 3), "def"},
      {PreencheDireita("ab", "*", 5), "ab***"},
      {PreencheDireita("abcdef", "*", 3), "abcdef"},
      {PreencheDireita("a", "xy", 3), "axyxy"},
      {Espacos(3), "   "},
      {Espacos(-1), ""},
      {ReplicaCaractere(4, u'-'), "----"},
      {ReplicaCaractere(0, u'-'), ""},
  };
  for (const auto& c : casos) EXPECT_EQ(c.obtido, c.esperado);
  EXPECT_EQ(Espacos(255).size(), 255);
}

// The texts of 300 and 301 characters go past 255, the limit of a Delphi short string, to show
// that nothing is cut there.
TEST(FuncoesTexto, CuttingAndTesting) {
  const QString longo = QString(290, u'a') + "0123456789";
  EXPECT_EQ(Direita(longo, 10), "0123456789");
  EXPECT_EQ(Direita("abc", 10), "abc");
  EXPECT_EQ(Direita("abc", 0), "");
  EXPECT_TRUE(EstaEmBranco(""));
  EXPECT_TRUE(EstaEmBranco("   "));
  EXPECT_FALSE(EstaEmBranco(" a"));
  EXPECT_FALSE(EstaEmBranco(QString(300, u' ') + "a"));
  EXPECT_FALSE(EstaEmBranco("\t"));  // only code 32 is a blank
  EXPECT_EQ(IIFStr(true, "S", "N"), "S");
  EXPECT_EQ(IIFStr(false, "S", "N"), "N");
  EXPECT_EQ(IIFVariant(false, 1, "x").toString(), "x");
  EXPECT_EQ(TextoAposSeparador("101 - Gabinete do Prefeito", "-"), "Gabinete do Prefeito");
  // Without the separator the whole text comes back, trimmed.
  EXPECT_EQ(TextoAposSeparador("  sem separador ", "-"), "sem separador");
  EXPECT_EQ(QuebraLinha(), "\r");
}

// Three routines, one rule: only the characters 0 to 9 remain, and other Unicode digits are
// dropped.
TEST(FuncoesTexto, Digits) {
  const struct {
    QString entrada;
    QString esperado;
  } casos[] = {
      {"12.345.678/0001-90", "12345678000190"},
      {"abc", ""},
      {u8("R$ 1,5 ٣"), "15"},  // an Arabic-Indic digit is not 0-9
  };
  for (const auto& c : casos) {
    EXPECT_EQ(SomenteNumeros(c.entrada), c.esperado);
    EXPECT_EQ(ExtraiNumeros(c.entrada), c.esperado);
    EXPECT_EQ(SomenteDigitosRegEx(c.entrada), c.esperado);
  }
  EXPECT_TRUE(IsNumero("5"));
  EXPECT_TRUE(IsNumero("12"));  // a piece of "0123456789"
  // The test is for a piece of the run of digits and not for a number: "12" stands in it, "21"
  // does not. It fits single characters best.
  EXPECT_FALSE(IsNumero("21"));
  EXPECT_FALSE(IsNumero(""));
  EXPECT_FALSE(IsNumero("a"));
}

// Maiusculo changes a to z alone, so accented letters stay in lower case: "ação" gives "AçãO".
// RemoveAcentos covers both cases but leaves º and ª as they are.
TEST(FuncoesTexto, CaseAndAccents) {
  EXPECT_EQ(Maiusculo(u8("ação")), u8("AçãO"));
  EXPECT_EQ(Maiusculo(QString(300, u'z')), QString(300, u'Z'));
  EXPECT_EQ(Maiusculo("Rua 7-b"), "RUA 7-B");
  EXPECT_EQ(RemoveAcentos(u8("Ação Ñandú ÿ Åö")), "Acao Nandu y Ao");
  EXPECT_EQ(RemoveAcentos(u8("º ª")), u8("º ª"));
  EXPECT_EQ(TrocaEspacoPorSublinhado("a b  c"), "a_b__c");
  EXPECT_EQ(RemoveEspacos(" a b "), "ab");
}

// In each row one character is replaced by exactly one, so the text keeps its length and a
// fixed-width field keeps its columns: the comma, the blank and the asterisk in "Cia, *teste*"
// become three blanks. Unlike RemoveAcentos, this routine turns º and ª into letters.
TEST(FuncoesTexto, SpecialCharacters) {
  const struct {
    const char* entrada;
    const char* esperado;
  } casos[] = {
      {"Ação & Cia, *teste*", "Acao E Cia   teste "},
      {"Nº 5 – 1ª", "No 5 – 1a"},
      {"João‡", "Joaoc"},
      {"\"aspas\" 'simples' <tag>", " aspas   simples   tag "},
      {"ÎÑñ€", "ÎÑñ€"},  // not in the table: they stay
      {"ÁÉÍÓÚ Ç", "AEIOU C"},
      {"x\fy²", "x y "},
      {"Ω", " "},  // no Windows-1252 form: read as "?", then a blank
  };
  for (const auto& c : casos)
    EXPECT_EQ(RetiraCaracteresEspeciais(u8(c.entrada)), u8(c.esperado)) << c.entrada;
}

}  // namespace
