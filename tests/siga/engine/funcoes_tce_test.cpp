// Field formatters of the SIGA records: one table of cases per formatter, the
// expected fields written by hand from the court's layout rules.
#include "siga/engine/funcoes_tce.h"

#include "core/services/EConvertError.h"

#include <gtest/gtest.h>

#include <ostream>

// Readable failures: the field as text, between brackets to show the blanks.
void PrintTo(const QString& s, std::ostream* os) { *os << '[' << s.toStdString() << ']'; }

using namespace funcoes_tce;

namespace {

// Shared by the tables of the formatters that take a text and a width. The name becomes part of
// the test's name, so it must be unique within its table and use only letters, digits and
// underscores.
struct CasoTexto {
  const char* nome;
  QString entrada;
  int largura;
  QString esperado;
};

std::string nomeCaso(const char* nome) { return nome; }

// Works for any case struct with a "nome" member, so each table passes its own struct type here
// instead of writing a name generator.
template <typename T>
std::string nomeDoParam(const testing::TestParamInfo<T>& info) {
  return nomeCaso(info.param.nome);
}

// --- BrancosDireita / BrancosEsquerda / NumeroBrancosEsquerda ---------------

struct CasoBrancos {
  const char* nome;
  bool direita;
  int largura;
  QString entrada;
  QString esperado;
};

class Brancos : public testing::TestWithParam<CasoBrancos> {};

// One body serves both directions; the flag picks the function. Note that the width is the first
// argument here, while the number formatters below take it last.
TEST_P(Brancos, AlinhaECortaNaLargura) {
  const CasoBrancos& c = GetParam();
  const QString r = c.direita ? BrancosDireita(c.largura, c.entrada) : BrancosEsquerda(c.largura, c.entrada);
  EXPECT_EQ(r, c.esperado);
}

// The side changes only where the blanks go, not what is cut: both functions keep the first
// characters. "12345" in width 3 gives "123" even when aligned to the right. Width 0 gives an
// empty field.
INSTANTIATE_TEST_SUITE_P(Tabela, Brancos,
                         testing::Values(CasoBrancos{"DireitaCortaOExcesso", true, 5, "ABCDEFG", "ABCDE"},
                                         CasoBrancos{"DireitaCompletaComBrancos", true, 5, "AB", "AB   "},
                                         CasoBrancos{"DireitaTextoVazio", true, 3, "", "   "},
                                         CasoBrancos{"DireitaLarguraZero", true, 0, "AB", ""},
                                         CasoBrancos{"EsquerdaCompletaComBrancos", false, 5, "AB", "   AB"},
                                         CasoBrancos{"EsquerdaMantemOsPrimeiros", false, 3, "12345", "123"}),
                         nomeDoParam<CasoBrancos>);

class NumeroBrancos : public testing::TestWithParam<CasoTexto> {};

// Non-digits go first, then leading zeros, then blanks fill the left: "00.123-4" becomes "001234",
// then "1234", then four blanks and "1234" in width 8. A text of zeros keeps one "0", but a text
// without digits gives just blanks.
TEST_P(NumeroBrancos, DigitosSemZerosAEsquerdaAlinhadosADireita) {
  const CasoTexto& c = GetParam();
  EXPECT_EQ(NumeroBrancosEsquerda(c.entrada, c.largura), c.esperado);
}

// The 19-digit case rules out a passage through floating point, since a double cannot hold that
// many digits exactly. An overlong number keeps its first digits, unlike ValorZerosSemSinal, which
// keeps the last ones.
INSTANTIATE_TEST_SUITE_P(Tabela, NumeroBrancos,
                         testing::Values(CasoTexto{"PontuacaoEZerosSaem", "00.123-4", 8, "    1234"},
                                         CasoTexto{"VazioDaBrancos", "", 4, "    "},
                                         CasoTexto{"SemDigitoDaBrancos", "abc", 3, "   "},
                                         CasoTexto{"SoZerosDaZero", "000", 3, "  0"},
                                         CasoTexto{"MaisLongoMantemOsPrimeiros", "12345", 3, "123"},
                                         CasoTexto{"NumeroLongoSemPerderDigitos", "1234567890123456789", 19,
                                                   "1234567890123456789"}),
                         nomeDoParam<CasoTexto>);

// --- ValorZerosSemSinal / ValorZerosComSinal --------------------------------

class ZerosSemSinal : public testing::TestWithParam<CasoTexto> {};

TEST_P(ZerosSemSinal, ValorAbsolutoNaLarguraExata) {
  const CasoTexto& c = GetParam();
  EXPECT_EQ(ValorZerosSemSinal(c.entrada, c.largura), c.esperado);
}

// A negative text gets one digit less than the width. "-123456" in width 4 keeps the last three
// digits, "456", and a zero takes the place of the sign: "0456". The positive "123456" gives
// "3456" in the same width.
INSTANTIATE_TEST_SUITE_P(Tabela, ZerosSemSinal,
                         testing::Values(CasoTexto{"Positivo", "1.234,56", 10, "0000123456"},
                                         CasoTexto{"NegativoPerdeOSinal", "-1.234,56", 10, "0000123456"},
                                         CasoTexto{"MaisLongoMantemOsUltimos", "123456", 4, "3456"},
                                         CasoTexto{"NegativoTemLarguraMenosUm", "-123456", 4, "0456"},
                                         CasoTexto{"ZeroNegativo", "-0,00", 5, "00000"},
                                         CasoTexto{"BrancosSaem", " 12,30 ", 6, "001230"}),
                         nomeDoParam<CasoTexto>);

TEST(ZerosSemSinalMoeda, ArredondaParaCentavosAntesDePreencher) {
  // 1234,565 rounds half away from zero to 1234,57; -12,345 to -12,35.
  EXPECT_EQ(ValorZerosSemSinal(Currency::fromRaw(12345650), 10), "0000123457");
  // The raw value counts ten-thousandths, so -123450 is -12,3450. It rounds to -12,35 and loses
  // its sign, leaving the digits 1235, filled to six positions.
  EXPECT_EQ(ValorZerosSemSinal(Currency::fromRaw(-123450), 6), "001235");
  EXPECT_EQ(ValorZerosSemSinal(Currency(), 4), "0000");
}

class ZerosComSinal : public testing::TestWithParam<CasoTexto> {};

// Here the width is a minimum: longer digits come out whole, so a caller that needs a fixed record
// length must make sure that the value fits.
TEST_P(ZerosComSinal, SinalNaPrimeiraPosicaoSemCortar) {
  const CasoTexto& c = GetParam();
  EXPECT_EQ(ValorZerosComSinal(c.entrada, c.largura), c.esperado);
}

// The sign replaces the first position instead of being added. "-1.234,56" is filled to
// "0000123456" and becomes "-000123456". When the digits already fill the width the sign costs a
// digit: "-123456" in width 6 gives "-23456". A negative zero gets no sign.
INSTANTIATE_TEST_SUITE_P(Tabela, ZerosComSinal,
                         testing::Values(CasoTexto{"Negativo", "-1.234,56", 10, "-000123456"},
                                         CasoTexto{"Positivo", "1.234,56", 10, "0000123456"},
                                         CasoTexto{"NuncaCorta", "1234567890123", 10, "1234567890123"},
                                         CasoTexto{"DigitosEnchemALarguraESinalToma", "-123456", 6, "-23456"},
                                         CasoTexto{"ZeroNegativoSemSinalNoMeio", "-0,00", 5, "00000"},
                                         CasoTexto{"LarguraMenorQueOTexto", "12", 1, "12"}),
                         nomeDoParam<CasoTexto>);

TEST(ZerosComSinalMoeda, ArredondaEMarcaONegativo) {
  // -12,3450 rounds to -12,35, is filled to "00001235", and the sign then takes the first zero.
  EXPECT_EQ(ValorZerosComSinal(Currency::fromRaw(-123450), 8), "-0001235");
  EXPECT_EQ(ValorZerosComSinal(Currency::fromRaw(12345650), 10), "0000123457");
}

// An empty text is an error, not a zero, and a minus sign is accepted at the front but not between
// digits.
TEST(ZerosComSinalErro, TextoQueNaoEhNumeroLevantaConversao) {
  EXPECT_THROW(ValorZerosComSinal("abc", 5), EConvertError);
  EXPECT_THROW(ValorZerosComSinal("", 5), EConvertError);
  EXPECT_THROW(ValorZerosComSinal("12-3", 5), EConvertError);
}

// --- FormataCampo -----------------------------------------------------------

struct CasoCampo {
  const char* nome;
  QString tipo;
  QString valor;
  int largura;
  QString esperado;
};

class Campo : public testing::TestWithParam<CasoCampo> {};

// The type code selects the rule, so the same width means different things: an exact length for S,
// a minimum for N and V.
TEST_P(Campo, FormataPeloTipo) {
  const CasoCampo& c = GetParam();
  EXPECT_EQ(FormataCampo(c.tipo, c.valor, c.largura), c.esperado);
}

// V reads just the first "width" characters, then writes two decimals without cutting.
// "1234567,891" in width 8 is read as "1234567," and gives "1234567,00", ten characters. "-1234,5"
// in width 5 is read as "-1234"; "1234,00" has no spare zero, so the sign replaces the 1 and gives
// "-234,00". Type codes are case-sensitive: "s" falls to the rule for other types, which cuts but
// does not fill, so "AB" stays "AB".
INSTANTIATE_TEST_SUITE_P(
    Tabela, Campo,
    testing::Values(CasoCampo{"S_TiraCRLFECompleta", "S", "AB\r\nCD", 6, "ABCD  "},
                    CasoCampo{"S_Corta", "S", "ABCDEFG", 3, "ABC"},
                    CasoCampo{"N_TiraSinaisEPoeZeros", "N", "12.345-6", 9, "000123456"},
                    CasoCampo{"N_NuncaCorta", "N", "(71) 3333-4444", 5, "7133334444"},
                    CasoCampo{"ZeroADireita_PoeZerosADireita", "ZeroADireita", "12", 5, "12000"},
                    CasoCampo{"ZeroADireita_TiraSinais", "ZeroADireita", "1.2", 2, "12"},
                    CasoCampo{"V_DuasCasasComVirgula", "V", "12,5", 8, "00012,50"},
                    CasoCampo{"V_NegativoSinalNaFrente", "V", "-12,5", 8, "-0012,50"},
                    CasoCampo{"V_MeioCentavoSobe", "V", "0,005", 6, "000,01"},
                    CasoCampo{"V_MeioCentavoNegativo", "V", "-0,005", 6, "-00,01"},
                    CasoCampo{"V_ArredondaSemErroBinario", "V", "2,345", 6, "002,35"},
                    CasoCampo{"V_LeSoALarguraENaoCorta", "V", "1234567,891", 8, "1234567,00"},
                    CasoCampo{"V_NegativoSemFolgaPerdeODigito", "V", "-1234,5", 5, "-234,00"},
                    CasoCampo{"D_ComBarras", "D", "5/3/2025", 10, "05/03/2025"},
                    CasoCampo{"D_ISO", "D", "2025-03-05", 10, "05/03/2025"},
                    CasoCampo{"DSBarra_SemBarras", "DSBarra", "05/03/2025", 8, "05032025"},
                    CasoCampo{"CPFSemPontos_CPF", "CPFSemPontos", "123.456.789-09", 11, "12345678909"},
                    CasoCampo{"CPFSemPontos_CNPJ", "CPFSemPontos", "12.345.678/0001-95", 14,
                              "12345678000195"},
                    CasoCampo{"CPFSemPontos_PoeZeros", "CPFSemPontos", "1.234-5", 8, "00012345"},
                    CasoCampo{"OutroTipo_Corta", "X", "ABCDEFG", 3, "ABC"},
                    CasoCampo{"OutroTipo_TiraCRLF", "X", "A\r\nB", 5, "AB"},
                    CasoCampo{"TipoDiferenciaMaiusculas", "s", "AB", 4, "AB"}),
    nomeDoParam<CasoCampo>);

class CampoErro : public testing::TestWithParam<CasoCampo> {};

TEST_P(CampoErro, ValorQueNaoConverteLevantaErro) {
  const CasoCampo& c = GetParam();
  EXPECT_THROW(FormataCampo(c.tipo, c.valor, c.largura), EConvertError);
}

// V takes a decimal comma but no thousands separator, so "1.234,56" fails here although
// ValorZerosSemSinal accepts it. An empty value fails as well, and a date must exist in the
// calendar: 31/02 is not moved into March.
INSTANTIATE_TEST_SUITE_P(Tabela, CampoErro,
                         testing::Values(CasoCampo{"V_Letras", "V", "abc", 5, ""},
                                         CasoCampo{"V_Vazio", "V", "", 5, ""},
                                         CasoCampo{"V_SeparadorDeMilhar", "V", "1.234,56", 10, ""},
                                         CasoCampo{"D_DiaInexistente", "D", "31/02/2025", 10, ""},
                                         CasoCampo{"DSBarra_Letras", "DSBarra", "xx", 8, ""}),
                         nomeDoParam<CasoCampo>);

// --- LimpaTextoTCE ----------------------------------------------------------

struct CasoLimpa {
  const char* nome;
  QString entrada;
  QString esperado;
};

class LimpaTexto : public testing::TestWithParam<CasoLimpa> {};

// The cleaned text has no width of its own; the length can shrink, as when a hyphen goes, or grow,
// as when "°" becomes "o".
TEST_P(LimpaTexto, LimpaParaOTribunal) {
  const CasoLimpa& c = GetParam();
  EXPECT_EQ(LimpaTextoTCE(c.entrada), c.esperado);
}

// The order of the steps shows in the results. Capitals come before the symbol table, so the "e"
// put for "&" and the "o" put for "º" stay small. The hyphen of "Cia. - São" goes before blanks
// are shortened, leaving one blank, while "§" goes afterwards and leaves both of its blanks. Runs
// of blanks are shortened but not always to one: five become two. Letters outside the map, such as
// "æ", keep their case.
INSTANTIATE_TEST_SUITE_P(
    Tabela, LimpaTexto,
    testing::Values(CasoLimpa{"AcentosEComercialHifenBarra", "  Ação & Cia. - São João/BA ",
                              "ACAO e CIA. SAO JOAOBA"},
                    CasoLimpa{"OrdinalEDoisPontos", "Rua 1º: nº 5", "RUA 1o No 5"},
                    CasoLimpa{"AspasEBarraInvertidaSaem", "D'Ávila \"Filho\"\\", "DAVILA FILHO"},
                    CasoLimpa{"CincoBrancosViramDois", "a     b", "A  B"},
                    CasoLimpa{"SimbolosDaTabela", "x;y|z~w^v`u", "X.Y Z W V U"},
                    CasoLimpa{"OrdinalFemininoEGrau", "1ª série 25°C", "1a SERIE 25oC"},
                    CasoLimpa{"LetrasForaDoMapaFicam", "Æther Øre æ ø Ð ŝ", "ÆTHER ØRE æ ø Ð ŝ"},
                    CasoLimpa{"EsseTzetViraBranco", "Straße", "STRA E"},
                    CasoLimpa{"ParagrafoDepoisDoCorte", "Art. § 2", "ART.  2"},
                    CasoLimpa{"TravessaoEEuro", "R€ 5–6", "R 5 6"},
                    CasoLimpa{"SinaisGraficosViramBrancos", "x¨´·þ¦y", "X   Y"},
                    CasoLimpa{"LFFicaCRSai", "a\r\nb", "A\nB"},
                    CasoLimpa{"ControlesNasPontasSaem", "\tabc\t ", "ABC"},
                    CasoLimpa{"YComAcento", "ýÿÝ", "YYY"}),
    nomeDoParam<CasoLimpa>);

// The record writer cleans in place: after what the record already holds,
// and with the line breaks removed first when the field asks for it.
TEST(LimpaTextoNoRegistro, AcrescentaDepoisDoQueHaviaESemQuebras) {
  // The breaks are removed without putting a blank in their place, so "Linha um\nLinha  dois"
  // comes out as "LINHA UMLINHA DOIS". With the flag off, CR still goes but LF stays in the field.
  const struct {
    const char* entrada;
    bool semQuebras;
    const char* esperado;
  } casos[] = {
      {"  Ação & Cia. - São João/BA ", false, "1ACAO e CIA. SAO JOAOBA"},
      {"a\r\n b", false, "1A\n B"},
      {"a\r\n b", true, "1A B"},
      {"\n\n  Linha um\nLinha  dois\n", true, "1LINHA UMLINHA DOIS"},
      {"", true, "1"},
  };
  for (const auto& c : casos) {
    // The "1" stands for what the record already holds. Trimming or replacing must start after it,
    // and an empty input must leave it unchanged.
    QString r = QStringLiteral("1");
    AcrescentaLimpoTCE(r, QString::fromUtf8(c.entrada), c.semQuebras);
    EXPECT_EQ(r, QString::fromUtf8(c.esperado)) << c.entrada;
    // Besides the fixed text, the result must equal the separate functions applied in sequence, so
    // a change to one path that the other does not follow fails here.
    if (!c.semQuebras) {
      EXPECT_EQ(r.mid(1), LimpaTextoTCE(QString::fromUtf8(c.entrada)));
    } else {
      EXPECT_EQ(r.mid(1), LimpaTextoTCE(RemoveQuebraLinha(QString::fromUtf8(c.entrada))));
    }
  }
}

// --- ExtraiDigitos, RemoveQuebraLinha, ValidaCPFCNPJ ------------------------

TEST(Digitos, ExtraiSoOsAlgarismosETiraQuebras) {
  // Neither function puts anything in place of what it removes, so a text without digits gives an
  // empty string and the parts around a break are joined.
  EXPECT_EQ(ExtraiDigitos("CPF: 529.982.247-25"), "52998224725");
  EXPECT_EQ(ExtraiDigitos("sem"), "");
  EXPECT_EQ(RemoveQuebraLinha("a\r\nb\nc\rd"), "abcd");
}

struct CasoDocumento {
  const char* nome;
  QString documento;
  bool valido;
};

class Documento : public testing::TestWithParam<CasoDocumento> {};

// Punctuation is ignored, so the number of digits decides which document is checked: 11 for a CPF,
// 14 for a CNPJ. Other lengths, the empty text included, are invalid and raise no error.
TEST_P(Documento, ConfereOsDigitos) {
  const CasoDocumento& c = GetParam();
  EXPECT_EQ(ValidaCPFCNPJ(c.documento), c.valido);
}

// A check digit of ten is written as zero. For 100.000.001 the first weighted sum is 1*10 + 1*2 =
// 12, whose remainder by 11 is 1; 11 - 1 = 10 gives 0. The second sum is 1*11 + 1*3 = 14,
// remainder 3, and gives 8, so the document ends in 08.
INSTANTIATE_TEST_SUITE_P(Tabela, Documento,
                         testing::Values(CasoDocumento{"CPFValido", "529.982.247-25", true},
                                         CasoDocumento{"CPFDigitoErrado", "529.982.247-24", false},
                                         CasoDocumento{"CPFDigitoDezViraZero", "100.000.001-08", true},
                                         CasoDocumento{"CNPJValido", "11.222.333/0001-81", true},
                                         CasoDocumento{"CNPJDigitoErrado", "11.222.333/0001-82", false},
                                         CasoDocumento{"DezDigitos", "5299822472", false},
                                         CasoDocumento{"TrezeDigitos", "1122233300018", false},
                                         CasoDocumento{"Vazio", "", false}),
                         nomeDoParam<CasoDocumento>);

// --- Datas e meses ----------------------------------------------------------

TEST(Datas, DataSemBarras) {
  // 30/12/1899 is day zero of a Delphi TDateTime, so it counts as "no date" and gives an empty
  // text, just like an invalid QDate.
  EXPECT_EQ(DataSemBarras(QDate(1899, 12, 30)), "");
  EXPECT_EQ(DataSemBarras(QDate()), "");
  EXPECT_EQ(DataSemBarras(QDate(2025, 3, 5)), "05032025");
}

TEST(Datas, UltimoDiaDoMes) {
  EXPECT_EQ(RetornaUltimoDiaMes(2, 2024), 29);
  EXPECT_EQ(RetornaUltimoDiaMes(2, 2023), 28);
  // 1900 divides by 4 and by 100 but not by 400, so it is no leap year; 2000 divides by 400 and is
  // one. A test by 4 alone would pass the other cases and fail this one.
  EXPECT_EQ(RetornaUltimoDiaMes(2, 1900), 28);
  EXPECT_EQ(RetornaUltimoDiaMes(2, 2000), 29);
  EXPECT_EQ(RetornaUltimoDiaMes(4, 2025), 30);
  EXPECT_EQ(RetornaUltimoDiaMes(12, 2025), 31);
  // A month out of range raises an error here, while MesPorExtenso answers it with an empty text.
  EXPECT_THROW(RetornaUltimoDiaMes(13, 2025), EConvertError);
}

// The text is converted to a number first, so "3" and "03" name the same month. Numbers outside 1
// to 12 give an empty name; text that is no number raises the conversion error.
TEST(Datas, MesPorExtenso) {
  EXPECT_EQ(MesPorExtenso("3"), "Março");
  EXPECT_EQ(MesPorExtenso("03"), "Março");
  EXPECT_EQ(MesPorExtenso("12"), "Dezembro");
  EXPECT_EQ(MesPorExtenso("0"), "");
  EXPECT_EQ(MesPorExtenso("13"), "");
  EXPECT_THROW(MesPorExtenso("abc"), EConvertError);
}

}  // namespace
