// Number, date and document routines; expected texts worked out by hand from
// the rounding and picture rules.
#include "core/services/FuncoesNumero.h"

#include "core/services/EConvertError.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Decimal comma, no thousands separator, and halves rounded away from zero. The half is judged on
// the value the double really holds: 0.125 is exact and goes up to 0,13, while 1.005 is stored
// slightly below the half and gives 1,00. A result that rounds to zero loses its minus sign.
TEST(FuncoesNumero, FormataDecimal) {
  const struct {
    double v;
    int casas;
    const char* esperado;
  } casos[] = {
      {2.5, 0, "3"},
      {-2.5, 0, "-3"},
      {1234.5, 2, "1234,50"},
      {0.125, 2, "0,13"},  // an exact half goes away from zero
      {1.005, 2, "1,00"},  // the double is 1.00499999999999989...
      {123456789012.34, 2, "123456789012,34"},
      {-0.001, 2, "0,00"},  // no "-0,00" in a field
      {0.0, 3, "0,000"},
      {9.995, 2, "9,99"},  // 9.99499999999999957...
      {99.5, 0, "100"},
      {1e-7, 4, "0,0000"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(FormataDecimal(c.v, c.casas), QString::fromLatin1(c.esperado)) << c.v << " " << c.casas;
}

// The comma belongs to the routine and not to the locale, since these texts must be the same on
// each machine. The C locale would write a point, the German one might add thousands points.
TEST(FuncoesNumero, FormataDecimalIgnoresTheProcessLocale) {
  // A default-constructed QLocale holds the current default, which has to be put back at the end
  // because it is shared by the whole process.
  const QLocale antes;
  QLocale::setDefault(QLocale::c());
  EXPECT_EQ(FormataDecimal(1234.5, 2), "1234,50");
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(FormataDecimal(1234567.25, 1), "1234567,3");
  QLocale::setDefault(antes);
}

// The raw number counts ten-thousandths: 12345 is 1.2345 and gives 1,23, while 12350 is 1.2350, an
// exact half in decimal, and goes up to 1,24. Being exact, amounts do not show the surprises of
// the double 1.005.
TEST(FuncoesNumero, FormataDecimalOfAnAmount) {
  EXPECT_EQ(FormataDecimal(Currency::fromRaw(12345), 2), "1,23");
  EXPECT_EQ(FormataDecimal(Currency::fromRaw(12350), 2), "1,24");
  EXPECT_EQ(FormataDecimal(Currency::fromRaw(-25000), 0), "-3");
  EXPECT_EQ(FormataDecimal(Currency(15) / Currency(10), 6), "1,500000");
  EXPECT_EQ(FormataDecimal(Currency::fromRaw(-10), 2), "0,00");
}

// Returns a number and not a text, with halves away from zero on both sides: -1.25 to one place is
// -1.3, not -1.2.
TEST(FuncoesNumero, Arredonda) {
  EXPECT_DOUBLE_EQ(Arredonda(2.5, 0), 3.0);
  EXPECT_DOUBLE_EQ(Arredonda(1234.567, 2), 1234.57);
  EXPECT_DOUBLE_EQ(Arredonda(-1.25, 1), -1.3);
}

// The result is filled with blanks on the left up to the length of the picture, here 18
// characters: 1.234,56 takes 8, so 10 blanks come before it. The number of decimals also comes
// from the picture. A longer number is not cut, so a column may get wider than its mask.
TEST(FuncoesNumero, FormataNumero) {
  const QString mascara = "###.###.###.##0,00";
  const struct {
    QString mascara;
    double v;
    QString esperado;
  } casos[] = {
      {mascara, 1234.56, QString(10, u' ') + "1.234,56"},
      {mascara, -12, QString(12, u' ') + "-12,00"},
      {mascara, -123, QString(11, u' ') + "-123,00"},  // "-." becomes " -"
      {mascara, 1234567.891, QString(6, u' ') + "1.234.567,89"},
      {mascara, 0, QString(14, u' ') + "0,00"},
      {"##0", 5, " 5,"},                // without a comma the text still ends in one
      {"#0,0", 123456.78, "123456,8"},  // longer than the picture: kept whole
  };
  for (const auto& c : casos) EXPECT_EQ(FormataNumero(c.mascara, c.v), c.esperado) << c.v;
}

// Null counts as zero, but a text that is no number throws, so bad input cannot pass for an amount
// of 0. Text is read with the decimal comma.
TEST(FuncoesNumero, VariantParaFloat) {
  EXPECT_EQ(VariantParaFloat(QVariant()), 0.0);
  EXPECT_EQ(VariantParaFloat(QVariant::fromValue(nullptr)), 0.0);
  EXPECT_EQ(VariantParaFloat(QVariant(12.5)), 12.5);
  EXPECT_EQ(VariantParaFloat(QVariant(7)), 7.0);
  EXPECT_EQ(VariantParaFloat(QVariant("12,5")), 12.5);
  EXPECT_THROW(VariantParaFloat(QVariant("doze")), EConvertError);
}

// Century years count as leap years only when divisible by 400, hence 28 days for February 1900. A
// month outside 1 to 12 throws.
TEST(FuncoesNumero, MonthsAndDates) {
  EXPECT_EQ(DiasDoMes(2, 2024), 29);
  EXPECT_EQ(DiasDoMes(2, 2023), 28);
  EXPECT_EQ(DiasDoMes(2, 1900), 28);
  EXPECT_EQ(DiasDoMes(12, 2025), 31);
  EXPECT_EQ(DiasDoMes(4, 2025), 30);
  EXPECT_THROW(DiasDoMes(13, 2025), EConvertError);
  EXPECT_EQ(NomeMes("1"), "Janeiro");
  // The name is expected without the cedilla.
  EXPECT_EQ(NomeMes("03"), "Marco");
  EXPECT_EQ(NomeMes("12"), "Dezembro");
  EXPECT_THROW(NomeMes("x"), EConvertError);
  EXPECT_THROW(NomeMes("13"), EConvertError);

  // The answer keeps the form of the input: with or without the slash, with a year of two or four
  // digits. 202501 less 13 months is 202312: twelve months lead to 202401 and one more crosses the
  // year. A two-digit year wraps from 00 to 99.
  const struct {
    const char* comp;
    int meses;
    const char* esperado;
  } casos[] = {
      {"01/2025", 1, "12/2024"}, {"202501", 13, "202312"}, {"01/00", 1, "12/99"},
      {"03/2025", 0, "03/2025"}, {"2501", 1, "2412"},      {"06/2025", 18, "12/2023"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(SubtraiMesCompetencia(c.comp, c.meses), QString::fromLatin1(c.esperado)) << c.comp;
  EXPECT_THROW(SubtraiMesCompetencia("ab/2025", 1), EConvertError);

  // Besides blanks and bare separators, 30/12/1899 counts as empty because it is day zero of the
  // Delphi date type. The next day, 31.12.1899, is already a date, and so is the text "0" not
  // empty.
  for (const char* vazia : {"30/12/1899", "  //  ", "", "   ", "/  /", "00.00.0000", "12301899"})
    EXPECT_TRUE(DataVazia(vazia)) << vazia;
  for (const char* cheia : {"01/01/2025", "31.12.1899", "0"}) EXPECT_FALSE(DataVazia(cheia)) << cheia;
}

// Worked check for 20000000108: the first nine digits with weights 10 to 2 give 20 + 2 = 22,
// remainder 0, and 11 - 0 = 11 becomes 0. With weights 11 to 2 the sum is 22 + 3 = 25, remainder
// 3, and 11 - 3 = 8. The check digits are therefore 08.
TEST(FuncoesNumero, Documents) {
  const struct {
    const char* doc;
    bool cpf;
    bool valido;
  } casos[] = {
      {"52998224725", true, true},
      {"52998224726", true, false},
      {"20000000108", true, true},  // first check digit 11 becomes 0
      {"20000000118", true, false},
      {"11111111111", true, true},  // the rule alone does not refuse repeated digits
      {"5299822472", true, false},  // too short
      {"11222333000181", false, true},
      {"11222333000182", false, false},
      {"11222333000191", false, false},
  };
  for (const auto& c : casos) EXPECT_EQ(c.cpf ? ValidaCPF(c.doc) : ValidaCNPJ(c.doc), c.valido) << c.doc;
  // Punctuation throws, while a wrong length merely returns false: callers have to strip the dots
  // and dashes first.
  EXPECT_THROW(ValidaCPF("529.982.247-25"), EConvertError);
  EXPECT_THROW(ValidaCNPJ("11.222.333/0001-81"), EConvertError);
}

}  // namespace
