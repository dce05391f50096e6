// MG: three tables by year, the court's modes with the source of funds.
#include "tests/chart/states/CasosConjunto.h"

using namespace casos;

namespace {

// Checks MG's answers by exercise, type and mode, including TCES (select text) and TCEG (key),
// which may embed an expression for the source of funds. Each case handed to Confere gives the
// exercise, type, mode and expected result, and a fifth value where that expression is needed.
// kFonte plays that part: it is an arbitrary text with a blank at each end, so its exact place in
// the answer can be seen. The three tests cover the year boundaries, the way texts end, and the
// requests that get no answer or raise.
const char* const kFonte = " F.A||F.B ";

TEST(ConjuntoMG, TabelasPorAno) {
  // An ANO_DOC that is null or equal to CADCLI.MEXER gives '10000'; any other is prefixed with
  // '2', so 2022 against a MEXER of 2023 gives '22022'. Without the IS NULL test a null year would
  // reach the ELSE and make the whole result null.
  const QString tiporec =
      "CASE WHEN ((CONDIA_TCE.ANO_DOC = (SELECT FIRST 1 CADCLI.MEXER FROM CADCLI)) OR (CONDIA_TCE.ANO_DOC IS "
      "NULL)) "
      "THEN '10000' ELSE '2'||CONDIA_TCE.ANO_DOC END AS TIPORECURSO ";
  // Shared start of the type 20 text for 2023 and 2024, which differ only in TIPORECURSO. It ends
  // in a comma, so an expression must follow. NULLIF turns an empty CDACAO into null, so both
  // empty and null come out as '0000'.
  const QString tces20de2023 =
      Q({"UG", "BALCO", "CDCATEC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV"}) +
      ",COALESCE(NULLIF(CONDIA_TCE.CDACAO, ''), '0000') AS CDACAO," + kFonte + " AS FONTERECURSO," +
      Q({"FORN_IDENT", "FORN_TIPO", "FONINDUSO", "FONGRUPO", "FONCODIGO", "VINGRUPO"}) +
      ",COALESCE(CONDIA_TCE.FONRO,0) AS FONRO,CONDIA_TCE.ANO_DOC,";
  // Cases sit in pairs around each boundary: type 29 has no answer in 2020 and 5 names in 2021,
  // and type 32 starts in 2023. The newest table still varies by year: type 29 has 9 names in 2023
  // and 13 in 2025, where PROCESSO, DTREF, NUMEROATO and ATO_DATA come in after DIVIDACONSOLIDADA.
  Confere("MG", {
                    {"2020", 0, "A", L({"UG", "BALCO", "ISF"})},
                    {"2020", 0, "S", "CONDIA_TCE.UG,CONDIA_TCE.BALCO," + kISF + " AS ISF "},
                    {"2020", 0, "G", Intocado{}},
                    {"2020", 0, "TCES", Intocado{}},
                    {"2010", 13, "TCEG", Q({"UG", "BALCO", "CDPROGRAMA", "CDPROJATIV", "CDACAO"}, 1)},
                    {"2020", 29, "A", Intocado{}},
                    {"2021", 29, "A", L({"UG", "BALCO", "FONCODIGO", "VINGRUPO", "ISF"})},
                    {"2022", 31, "S",
                     Q({"UG", "BALCO", "CODRE", "FONCODIGO", "VINGRUPO", "VINCODIGO", "COMPFR_STN"}, 1)},
                    {"2022", 32, "A", Intocado{}},
                    {"2023", 32, "A",
                     L({"UG", "BALCO", "ISF", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "VINGRUPO",
                        "VINCODIGO", "CONTA"})},
                    {"2023", 33, "A", Intocado{}},
                    {"2023", 29, "A",
                     L({"UG", "BALCO", "DIVIDACONSOLIDADA", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO",
                        "VINGRUPO", "ISF"})},
                    {"2024", 29, "TCEG",
                     Q({"UG", "BALCO", "FONINDUSO", "FONGRUPO", "FONCODIGO"}) +
                         ",COALESCE(CONDIA_TCE.FONRO,0),CONDIA_TCE.VINGRUPO," + kFonte + "," + kISF + " ",
                     kFonte},
                    {"2025", 29, "A",
                     L({"UG", "BALCO", "DIVIDACONSOLIDADA", "PROCESSO", "DTREF", "NUMEROATO", "ATO_DATA",
                        "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "VINGRUPO", "ISF"})},
                    {"2023", 20, "TCES", tces20de2023 + tiporec, kFonte},
                    {"2024", 20, "TCES", tces20de2023 + "CONDIA_TCE.TIPO_RECURSO TIPORECURSO ", kFonte},
                    {"2024", 20, "A",
                     L({"UG", "BALCO", "CDCATEC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
                        "CDPROJATIV", "CDACAO", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "VINGRUPO",
                        "VINCODIGO", "FORN_IDENT", "FORN_TIPO", "ANO_DOC", "TIPO_RECURSO"})},
                });
}

TEST(ConjuntoMG, FinsDosTextosEFonte) {
  // For type 12 the key and the select text differ only in the alias: TCEG goes into a GROUP BY,
  // which takes no AS, while TCES names the column FONTERECURSO. In type 16 the source enters the
  // key only when the indicator is 'F'; other lines get null there and group together.
  Confere(
      "MG",
      {
          // a text that ends in the source expression ends where it ends
          {"2020", 12, "TCEG", "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODRE," + QString(kFonte), kFonte},
          {"2020", 12, "TCES",
           "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODRE," + QString(kFonte) + " AS FONTERECURSO ",
           kFonte},
          {"2020", 24, "S", Q({"UG", "BALCO", "CODLO"}, 1)},
          {"2020", 24, "G", Q({"UG", "BALCO", "CODLO"})},
          {"2020", 24, "TCES", Q({"UG", "BALCO", "CODLO"})},
          {"2020", 14, "G",
           Q({"UG", "BALCO", "CDCATEC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV"}) +
               ",COALESCE(CONDIA_TCE.CDACAO, '0000')," +
               Q({"VINGRUPO", "VINCODIGO", "FONCODIGO", "NDOC", "ANO_DOC"}, 2)},
          {"2023", 11, "TCES",
           Q({"UG", "BALCO", "CDCATEC", "TABUNIDADE.CODTCE", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
              "CDPROJATIV", "CDACAO"}) +
               "," + kFonte + " AS FONTERECURSO," + Q({"FONINDUSO", "FONGRUPO", "FONCODIGO"}) +
               ",COALESCE(CONDIA_TCE.FONRO,0) AS FONRO  ",
           kFonte},
          {"2021", 16, "TCEG",
           "CONDIA_TCE.UG,CONDIA_TCE.BALCO," + kISF + ",CASE   WHEN " + kISF + " = 'F' THEN " + kFonte +
               "   ELSE NULL END ",
           kFonte},
          // the lists and the texts need not name the same columns
          {"2020", 19, "A", L({"UG", "BALCO", "FORN_IDENT", "FORN_TIPO"})},
          {"2020", 19, "TCES", Q({"UG", "BALCO", "FORN_IDENT"}, 1)},
          {"2023", 28, "S",
           Q({"UG", "BALCO", "FONINDUSO", "FONGRUPO", "FONCODIGO"}) +
               ",COALESCE(CONDIA_TCE.FONRO,0) AS FONRO,CONDIA_TCE.VINGRUPO "},
      });
}

TEST(ConjuntoMG, ModosETiposSemResposta) {
  // AP is answered for type 17 in 2023, but not for type 16 or in 2022, and modes are matched by
  // case. The last two cases show that the year is converted first: "abc" raises even with the
  // unknown mode Q.
  Confere("MG", {
                    {"2023", 17, "AP", L({"UG", "BALCO", "ISF", "CONTA"})},
                    {"2023", 0, "TCES", Intocado{}},
                    {"2025", 24, "G", Q({"UG", "BALCO", "CODLO"})},
                    {"2023", 19, "TCEG", Q({"UG", "BALCO", "FORN_IDENT"}, 1)},
                    {"2022", 17, "AP", Intocado{}},
                    {"2023", 16, "AP", Intocado{}},
                    {"2023", 17, "ap", Intocado{}},
                    {"2023", 17, "tces", Intocado{}},
                    {"2023", 17, "", Intocado{}},
                    {"2023", 5, "A", Intocado{}},
                    {"2023", -1, "A", Intocado{}},
                    {"2020", 1, "S", Intocado{}},
                    {"20x3", 11, "A", Erro{}},
                    {"abc", 1, "Q", Erro{}},
                });
}

}  // namespace
