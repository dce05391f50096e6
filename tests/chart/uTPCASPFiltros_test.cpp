// The standard filters of sources of funds, by state and year, written out
// by hand from the court's rules.
#include "chart/uTPCASPFiltros.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <ostream>

// Pins the SQL conditions that TFiltrosFonte builds for a state and a year. One table of cases
// compares whole strings, and the tests after it check fragments, the mode that joins several
// filters, and the check box that one call fills and a later call reads. Comparison is character
// by character, so spaces and brackets in the expected texts count. The printer below must stay in
// the global namespace beside QString, where GoogleTest finds it by argument-dependent lookup; its
// brackets make empty or space-edged texts visible in a failure.
void PrintTo(const QString& s, std::ostream* os) { *os << '[' << s.toStdString() << ']'; }

namespace {

// The OR group is bracketed before the AND, so TIPO_KALO restricts all five classifications. Alias
// A is written into the text, so the constant serves only cases whose first alias is A.
const QString kInfantilA =
    "(A.CFPRO LIKE '12.365%' OR A.CFPRO LIKE '12.367%' OR A.CFPRO LIKE '12.368%' OR A.CFPRO LIKE '12.122%' "
    "OR "
    "A.CFPRO LIKE '12.272%') AND A.TIPO_KALO IN ('CR')";
// Unlike the constant above, 12.361 and 12.366 count whatever the TIPO_KALO, while the four
// classifications shared with it need 'EF'. The outermost brackets are required because the cases
// append an AND to this text.
const QString kFundamentalA =
    "(A.CFPRO LIKE '12.361%' OR A.CFPRO LIKE '12.366%' OR ((A.CFPRO LIKE '12.367%' OR A.CFPRO LIKE '12.368%' "
    "OR "
    "A.CFPRO LIKE '12.122%' OR A.CFPRO LIKE '12.272%') AND A.TIPO_KALO = 'EF'))";
// Correlated on both group and code, so a row passes through its own vincodigo entry. The column
// goes through upper(), so a mark stored in lower case matches too.
const QString kVA =
    "exists (select z.vingrupo from vincodigo z where z.vingrupo = A.VINGRUPO and z.vincodigo = A.VINCODIGO "
    "and "
    "upper(z.filtropadrao) = 'COVID19')";
const QString kVB =
    "exists (select z.vingrupo from vincodigo z where z.vingrupo = B.VINGRUPO and z.vincodigo = B.VINCODIGO "
    "and "
    "upper(z.filtropadrao) = 'COVID19')";
// There is no alias A twin of this condition: the cases expect the evcodigo lookup just where the
// second alias is given.
const QString kEB =
    "exists (select z.evgrupo from evcodigo z where z.evgrupo = B.EVGRUPO and z.evcodigo = B.EVCODIGO and "
    "upper(z.filtropadrao) = 'COVID19')";

// One row of the table: the arguments of a FiltroPadronizado call and the full text it has to
// return. An empty alias means that side of the query is absent.
struct Caso {
  const char* nome;
  const char* estado;
  int ano;
  const char* alias1;
  const char* alias2;
  int modo;
  // Held as QString, unlike the other texts, so that a row can join the shared constants with +.
  QString esperado;
};

class Padronizado : public testing::TestWithParam<Caso> {};

TEST_P(Padronizado, MontaACondicao) {
  const Caso& c = GetParam();
  EXPECT_EQ(TFiltrosFonte(c.estado, c.ano).FiltroPadronizado(c.alias1, c.alias2, c.modo), c.esperado);
}

// In LIKE, '_' stands for exactly one character: mode 0 in 2019 accepts '1.111' and '2.111'
// through '_.111%', while 2020 expects '1.111%' and drops the second. With both aliases, modes 11
// and 14 join an A form and a B form with OR, but mode 10 in BA uses B alone and in MT takes
// coalesce(B.FONRO,A.FONRO). An alias that is empty or blank gives an empty text, as does mode 18.
// The name of a row becomes the test's name, so it must be unique and hold just letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Tabela, Padronizado,
    testing::Values(
        Caso{"CrecheProprios2025", "BA", 2025, "DESDIS", "", 0,
             "((DESDIS.CFPRO LIKE '12.365%' OR DESDIS.CFPRO LIKE '12.367%' OR DESDIS.CFPRO LIKE '12.368%' OR "
             "DESDIS.CFPRO LIKE '12.122%' OR DESDIS.CFPRO LIKE '12.272%') AND DESDIS.TIPO_KALO IN ('CR') AND "
             "(DESDIS.FONTE_STN LIKE '_.500%' OR DESDIS.FONTE_STN LIKE '_.502%' OR DESDIS.FONTE_STN LIKE "
             "'_.503%') "
             "AND COALESCE(DESDIS.COMPFR_STN,0) = 1001)"},
        Caso{"CrecheProprios2019", "BA", 2019, "A", "", 0,
             "(" + kInfantilA +
                 " AND (A.FONTE_STN LIKE '_.111%' OR (A.FONTE_STN LIKE '_.001%' AND A.TIPO_MSC = 'ED')))"},
        Caso{"CrecheProprios2020", "BA", 2020, "A", "", 0,
             "(" + kInfantilA +
                 " AND (A.FONTE_STN LIKE '1.111%' OR (A.FONTE_STN LIKE '_.001%' AND A.TIPO_MSC = 'ED')))"},
        Caso{"FundebOutrosCreche2022IgualAZero", "BA", 2022, "A", "", 7,
             "(" + kInfantilA + " AND (A.FONTE_STN LIKE '_.54%') AND COALESCE(A.COMPFR_STN,0) = 0)"},
        Caso{"FundebOutrosFundamental2022DiferenteDe1070", "BA", 2022, "A", "", 9,
             "(" + kFundamentalA + " AND (A.FONTE_STN LIKE '_.54%') AND COALESCE(A.COMPFR_STN,0) <> 1070)"},
        Caso{"FundebMagisterio2021", "BA", 2021, "A", "", 6,
             "(" + kFundamentalA +
                 " AND (A.FONTE_STN LIKE '_.112%' OR A.FONTE_STN LIKE '_.114%' OR A.FONTE_STN LIKE "
                 "'_.116.0060%' OR "
                 "A.FONTE_STN LIKE '_.117.0060%' OR A.FONTE_STN LIKE '_.118%' OR A.FONTE_STN LIKE "
                 "'_.129.0060%'))"},
        Caso{"FundebMagisterio2020SemOsNovos", "BA", 2020, "A", "", 6,
             "(" + kFundamentalA +
                 " AND (A.FONTE_STN LIKE '_.112%' OR A.FONTE_STN LIKE '_.114%' OR A.FONTE_STN LIKE "
                 "'_.116.0060%' OR "
                 "A.FONTE_STN LIKE '_.117.0060%'))"},
        Caso{"EnsinoVinculado2019", "BA", 2019, "A", "", 3,
             "(A.FUNCAO = '12' AND (A.FONTE_STN LIKE '_.120%' OR A.FONTE_STN LIKE '_.121%' OR A.FONTE_STN "
             "LIKE "
             "'_.122%' OR A.FONTE_STN LIKE '_.272%' OR A.FONTE_STN LIKE '_.123%' OR A.FONTE_STN LIKE "
             "'_.124%' OR "
             "A.FONTE_STN LIKE '_.125%' OR A.FONTE_STN LIKE '_.130%' OR A.FONTE_STN LIKE '_.140%' OR "
             "A.FONTE_STN "
             "LIKE '_.150%' OR A.FONTE_STN LIKE '_.190%'))"},
        Caso{"Saude2019", "BA", 2019, "A", "", 11,
             "(A.FUNCAO = '10' AND (A.FONTE_STN LIKE '_.211%' OR (A.FONTE_STN LIKE '_.001%' AND A.TIPO_MSC = "
             "'SD')))"},
        Caso{"Saude2021", "BA", 2021, "A", "", 11,
             "(A.FUNCAO = '10' AND (A.FONTE_STN LIKE '1.211%' OR (A.FONTE_STN LIKE '1.001%' AND A.TIPO_MSC = "
             "'SD')))"},
        Caso{"Saude2022", "BA", 2022, "A", "", 11,
             "(A.FUNCAO = '10' AND (A.FONTE_STN LIKE '1.500%' OR A.FONTE_STN LIKE '1.502%' OR A.FONTE_STN "
             "LIKE "
             "'1.503%') AND COALESCE(A.COMPFR_STN,0) = 1002)"},
        Caso{"SaudeSegundoAlias2022", "BA", 2022, "A", "B", 11,
             "((A.FUNCAO = '10' AND (A.FONTE_STN LIKE '1.500%' OR A.FONTE_STN LIKE '1.502%' OR A.FONTE_STN "
             "LIKE "
             "'1.503%') AND COALESCE(A.COMPFR_STN,0) = 1002) OR (A.BALCO LIKE '3211%' AND B.CFPRO_ANT LIKE "
             "'10%' AND "
             "(B.FONTE_STN LIKE '1.500%' OR B.FONTE_STN LIKE '1.502%' OR B.FONTE_STN LIKE '1.503%') AND "
             "COALESCE(B.COMPFR_STN,0) = 1002))"},
        Caso{"NaoVinculado2021", "BA", 2021, "A", "", 13,
             "(A.FUNCAO IS NOT NULL AND (A.FONTE_STN LIKE '_.001%' OR A.FONTE_STN LIKE '_.090%' OR "
             "A.FONTE_STN LIKE "
             "'_.910%') AND COALESCE(A.TIPO_MSC, 'N') = 'N')"},
        Caso{"NaoVinculado2022", "BA", 2022, "A", "", 13,
             "(A.FUNCAO IS NOT NULL AND (A.FONTE_STN LIKE '_.50_%' OR A.FONTE_STN LIKE '_.880%') AND "
             "COALESCE(A.COMPFR_STN, '0') = '0')"},
        Caso{"EmendaIndividualDuasFormas", "BA", 2025, "A", "B", 14,
             "((A.FUNCAO IS NOT NULL AND A.COMPFR_STN = '3110') OR (A.BALCO LIKE '3211%' AND B.COMPFR_STN = "
             "'3110'))"},
        Caso{"EmendaBancadaSoSegundoAlias", "BA", 2025, "", "B", 15,
             "(BALCO LIKE '3211%' AND B.COMPFR_STN = '3120')"},
        Caso{"CovidVodedComOsDoisUsaSoOSegundo", "BA", 2025, "A", "B", 10, "(" + kVB + " OR " + kEB + ")"},
        Caso{"CovidSaoPauloPrimeiroAlias", "SP", 2025, "A", "", 10, "(" + kVA + " OR (A.VINGRUPO = '312'))"},
        Caso{"CovidRioGrandeNorteSegundo", "RN", 2025, "", "B", 10,
             "(" + kVB + " OR " + kEB + " OR (B.FONCODIGO = '919'))"},
        Caso{"CovidMatoGrossoPrimeiro", "MT", 2025, "A", "", 10,
             "((A.FONRO IN (72000,73000,74000,75000,76000) OR (A.FONRO IN (77000,80000) AND exists (select "
             "first 1 "
             "xf.fonro from fonro xf where xf.fonro = A.FONRO and xf.filtropadrao = 'COVID19'))))"},
        Caso{
            "CovidMatoGrossoOsDois", "MT", 2025, "A", "B", 10,
            "((coalesce(B.FONRO,A.FONRO) IN (72000,73000,74000,75000,76000) OR (coalesce(B.FONRO,A.FONRO) IN "
            "(77000,80000) AND exists (select first 1 xf.fonro from fonro xf where xf.fonro = "
            "coalesce(B.FONRO,A.FONRO) and xf.filtropadrao = 'COVID19'))))"},
        Caso{"CovidRioGrandeSulOsDois", "RS", 2025, "A", "B", 10,
             "((coalesce(B.FONRO,A.FONRO) IN (3140,3150,3160)) OR " + kEB + ")"},
        Caso{"CovidRioGrandeSulSegundo", "RS", 2025, "", "B", 10, "(B.FONRO IN (3140,3150,3160))"},
        Caso{"SemAliasNada", "BA", 2025, "", "", 0, ""},
        Caso{"CovidSemAliasNada", "BA", 2025, " ", "", 10, ""},
        Caso{"ModoDesconhecido", "BA", 2025, "A", "B", 18, ""}),
    [](const testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

// Mode 3 with the second alias alone. Fragments are checked instead of the full text, because the
// point is which columns take part.
TEST(Padronizado, VinculadoDe2021NoSegundoAliasTrocaFuncaoPelaClassificacaoSemBalco) {
  const QString f = TFiltrosFonte("BA", 2021).FiltroPadronizado("", "B", 3);
  // Mode 15 with the same aliases does expect BALCO LIKE '3211%' in the table above, so its
  // absence is a trait of this mode and year, not of the second alias.
  EXPECT_FALSE(f.contains("BALCO"));
  EXPECT_FALSE(f.contains("FUNCAO"));
  // A classification such as '12.362' has its dot at position 3, so three characters from position
  // 4 give '362', one of the accepted values.
  EXPECT_TRUE(
      f.contains("B.CFPRO_ANT LIKE '12%' AND SUBSTRING(B.CFPRO_ANT FROM 4 FOR 3) IN ('362','363','364')"));
  // Source _.001 is not enough alone: TIPO_MSC must be 'N', and a null there counts as 'N'.
  EXPECT_TRUE(f.contains("B.FONTE_STN LIKE '_.001%' AND COALESCE(B.TIPO_MSC,'N') = 'N'"));
  // From 2021 to 2022 the source codes change: the _.001 term disappears and COMPFR_STN equal to
  // 0, or null, takes over the narrowing.
  const QString f22 = TFiltrosFonte("BA", 2022).FiltroPadronizado("A", "", 3);
  EXPECT_TRUE(f22.contains("A.FONTE_STN LIKE '_.576%'"));
  // The closing brackets are part of the check: they show that the COMPFR_STN test covers the
  // whole source list and not just its last entry.
  EXPECT_TRUE(f22.contains("A.FONTE_STN LIKE '_.503%') AND COALESCE(A.COMPFR_STN,0) = 0)"));
  EXPECT_FALSE(f22.contains("_.001"));
}

// The two alias forms of mode 12 carry different lists, so one can't be produced from the other by
// swapping the alias.
TEST(Padronizado, SaudeVinculada2022SegundoAliasTemOsUltimosTermosProprios) {
  const QString f = TFiltrosFonte("BA", 2022).FiltroPadronizado("A", "B", 12);
  EXPECT_TRUE(f.contains(
      "(A.FONTE_STN LIKE '2.500%' OR A.FONTE_STN LIKE '2.502%') AND COALESCE(A.COMPFR_STN,0) = 1002"));
  // For B, 502 is accepted with any leading character and 503 joins the same group, whereas the A
  // group above requires a leading 2 and ends at 502.
  EXPECT_TRUE(
      f.contains("(B.FONTE_STN LIKE '2.500%' OR B.FONTE_STN LIKE '_.502%' OR B.FONTE_STN LIKE '_.503%') AND "
                 "COALESCE(B.COMPFR_STN,0) = 1002"));
  // 2020 and 2021: the second form's list has no _.560.
  const QString f21 = TFiltrosFonte("BA", 2021).FiltroPadronizado("A", "B", 12);
  // Counts occurrences in the joined text: 2 would mean that both forms carry the code, 0 that the
  // first form lost it too.
  EXPECT_EQ(f21.count("_.560"), 1);
}

// The expected text is assembled from single-mode calls, so this test fixes how the parts are
// joined and leaves their content to the table.
TEST(Padronizado, ModoDezesseisJuntaAsEscolhidas) {
  const TFiltrosFonte f("BA", 2025);
  const QString esperado =
      "(" + f.FiltroPadronizado("DESDIS", "", 0) + " OR " + f.FiltroPadronizado("DESDIS", "", 11) + ")";
  // The unknown 20 sits between two valid modes to show that an empty part is skipped without
  // leaving a stray OR, and that the order of the list is kept.
  EXPECT_EQ(f.FiltroPadronizado("DESDIS", "", 16, TListaFiltros::Numeros({0, 20, 11})), esperado);
  // Mode 16 inside its own list adds nothing, so it can't call itself without end. With no part
  // left the result is an empty text, not a pair of empty brackets.
  EXPECT_EQ(f.FiltroPadronizado("DESDIS", "", 16, TListaFiltros::Numeros({20, 16})), "");
  EXPECT_EQ(f.FiltroPadronizado("DESDIS", "", 16), "");  // no list
}

// The position of an item in the box is the mode it selects, so the order of filling and the mode
// numbers must change together.
TEST(Padronizado, CaixaDeMarcarPreenchidaEEscolhida) {
  QListWidget caixa;
  caixa.addItem("sobra");
  const TFiltrosFonte f("BA", 2025);
  // Mode 17 is a command to fill the box and returns no condition. Going from the one leftover
  // item to 16 shows that old content is cleared first.
  EXPECT_EQ(f.FiltroPadronizado("A", "", 17, TListaFiltros::Caixa(&caixa)), "");
  ASSERT_EQ(caixa.count(), 16);
  EXPECT_EQ(caixa.item(0)->text(), QString::fromUtf8("Ensino Infantil - Creche (R.Próprios-25%)"));
  EXPECT_EQ(caixa.item(15)->text(), QString::fromUtf8("Transf.União Emenda Parlam. bancada"));
  // Items 3 and 10 are ticked, so mode 16 must give the texts of modes 3 and 10, in that order.
  caixa.item(3)->setCheckState(Qt::Checked);
  caixa.item(10)->setCheckState(Qt::Checked);
  EXPECT_EQ(f.FiltroPadronizado("A", "", 16, TListaFiltros::Caixa(&caixa)),
            "(" + f.FiltroPadronizado("A", "", 3) + " OR " + f.FiltroPadronizado("A", "", 10) + ")");

  // The same box is refilled for another method, with mode 9 filling and mode 8 joining. The ticks
  // made earlier must not survive, or the next check would find more than one part.
  EXPECT_EQ(f.FiltroEnsinoSaude("X", 9, TListaFiltros::Caixa(&caixa)), "");
  ASSERT_EQ(caixa.count(), 8);
  EXPECT_EQ(caixa.item(7)->text(), QString::fromUtf8("Recurso não Vinculado"));
  caixa.item(1)->setCheckState(Qt::Checked);
  EXPECT_EQ(f.FiltroEnsinoSaude("X", 8, TListaFiltros::Caixa(&caixa)),
            "(" + f.FiltroEnsinoSaude("X", 1) + ")");
  // A list of numbers is not a box for these modes.
  EXPECT_EQ(f.FiltroEnsinoSaude("X", 8, TListaFiltros::Numeros({1})), "");

  // Here the fill and join modes are 4 and 3, just above the three items numbered 0 to 2.
  EXPECT_EQ(f.FiltroCovidEmendas("X", 4, TListaFiltros::Caixa(&caixa)), "");
  ASSERT_EQ(caixa.count(), 3);
  caixa.item(2)->setCheckState(Qt::Checked);
  // The inner brackets come from the item and the outer ones from the join, which adds them even
  // around a single part.
  EXPECT_EQ(f.FiltroCovidEmendas("X", 3, TListaFiltros::Caixa(&caixa)), "((X.COMPFR_STN = '3120'))");
}

TEST(EnsinoSaude, ItensPorAno) {
  EXPECT_EQ(TFiltrosFonte("BA", 2025).FiltroEnsinoSaude("X", 2),
            "(X.FONTE_STN LIKE '_.54%' AND X.COMPFR_STN = '1070')");
  // COALESCE matters for the unequal test: in SQL NULL <> 1070 is unknown, so without it rows with
  // no COMPFR_STN would be lost.
  EXPECT_EQ(TFiltrosFonte("BA", 2025).FiltroEnsinoSaude("X", 3),
            "(X.FONTE_STN LIKE '_.54%' AND COALESCE(X.COMPFR_STN,0) <> 1070)");
  EXPECT_EQ(
      TFiltrosFonte("BA", 2021).FiltroEnsinoSaude("X", 3),
      "((X.FONTE_STN LIKE '_.113%' OR X.FONTE_STN LIKE '_.115%' OR X.FONTE_STN LIKE '_.116.0040%' OR "
      "X.FONTE_STN LIKE '_.117.0040%' OR X.FONTE_STN LIKE '_.119%' OR X.FONTE_STN LIKE '_.129.0040%'))");
  EXPECT_EQ(TFiltrosFonte("BA", 2025).FiltroEnsinoSaude("X", 7),
            "(X.CONTA IS NOT NULL AND (X.FONTE_STN LIKE '_.50_%' OR X.FONTE_STN LIKE '_.880%') AND "
            "COALESCE(X.COMPFR_STN, '0') = '0')");
  EXPECT_EQ(TFiltrosFonte("RS", 2021).FiltroEnsinoSaude("X", 4), "(X.FONRO IN (3140,3150,3160))");
  // The year matters as well as the state: from 2021 to 2022 two FONTE_STN codes are added beside
  // the fixed FONRO list.
  EXPECT_EQ(TFiltrosFonte("RS", 2022).FiltroEnsinoSaude("X", 4),
            "(((X.FONRO IN (3140,3150,3160)) OR X.FONTE_STN LIKE '_.602%' OR X.FONTE_STN LIKE '_.603%'))");
  EXPECT_EQ(TFiltrosFonte("BA", 2025).FiltroEnsinoSaude("", 0), "");
  EXPECT_EQ(TFiltrosFonte("BA", 2025).FiltroCovidEmendas("X", 1), "(X.COMPFR_STN = '3110')");
  EXPECT_EQ(TFiltrosFonte("MT", 2021).FiltroCovidEmendas("X", 0),
            "(X.FONRO IN (72000,73000,74000,75000,76000,77000,80000))");
}

// The leading and trailing spaces are part of the result, which is meant to be set inside a larger
// query.
TEST(RecursoLivre, PorEstado) {
  // Comparing as integers makes leading zeros irrelevant: codes '1', '01' and '0001' all match the
  // literal 01.
  EXPECT_EQ(TFiltrosFonte("BA", 2025).FiltroRecursoLivre("D"),
            " ( CAST(D.FONCODIGO AS INTEGER) IN (0,01) ) ");
  EXPECT_EQ(TFiltrosFonte("SP", 2025).FiltroRecursoLivre("D"),
            " ( CAST(D.FONGRUPO AS INTEGER) IN (1,4,91,94) ) ");
  EXPECT_EQ(TFiltrosFonte("MG", 2025).FiltroRecursoLivre("D"),
            " ( CAST(D.VINGRUPO AS INTEGER) IN (000,001) ) ");
  // Codes 90 to 93 count in GO only with one of three VINGRUPO values, while the first five codes
  // need nothing more.
  EXPECT_EQ(
      TFiltrosFonte("GO", 2025).FiltroRecursoLivre("D"),
      " ((CAST(D.FONCODIGO AS INTEGER) IN (0,5,16,17,89)) OR  (CAST(D.FONCODIGO AS INTEGER) IN (90,91,92,93) "
      "AND D.VINGRUPO IN ('024','028','032'))) ");
  // These eight states give an empty text, so code that puts the result after an AND has to test
  // for that first.
  for (const char* uf : {"SC", "AC", "AL", "DF", "ES", "PE", "PR", "SE"})
    EXPECT_EQ(TFiltrosFonte(uf, 2025).FiltroRecursoLivre("D"), "") << uf;
}

// Valid numbers match the 16 box items, 0 to 15. Values just outside both ends give an empty text
// instead of failing.
TEST(Legendas, SoDeZeroAQuinze) {
  EXPECT_EQ(DescricaoGrupoFonte(13), QString::fromUtf8("Recurso não Vinculado"));
  EXPECT_EQ(DescricaoGrupoFonte(16), "");
  EXPECT_EQ(DescricaoGrupoFonte(-1), "");
}

}  // namespace
