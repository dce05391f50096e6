// The column sets of the plan states, case by case: year boundaries, types
// and modes without answer, the points where the year is read, and the
// lists and texts that do not name the same columns.
#include "tests/chart/states/CasosConjunto.h"

using namespace casos;

namespace {

// Fixes, state by state, what ConjuntosContaCorrente answers for an exercise, a type and a mode:
// names for A, a select text for S, a key for G. Tables of cases go to Confere. Where a check
// needs more than that, the test fills a TContextoContaCorrente itself, with UFPlano choosing the
// set and Exercicio holding the year as text, and calls Responde, which writes into the QVariant
// it is given. The RR and PI tests register the sets before such a call. kISFAS is kISF with its
// alias, for select texts; the keys that use kISF take it bare.
const QString kISFAS = kISF + " AS ISF";

// RJ and the empty code fall to the default set, which looks at neither type nor year: type -5 and
// exercise "abc" are answered like the others. Its key joins the columns with || into one value,
// while the select text keeps them apart with commas. TCES is not among its modes.
TEST(ConjuntoPadrao, EstadosSemConjuntoEGO) {
  const QString s = "CONDIA_TCE.UG,CONDIA_TCE.BALCO, " + kISFAS + " ";
  const QString g = "CONDIA_TCE.UG||CONDIA_TCE.BALCO||" + kISF;
  for (const char* uf : {"RJ", ""})
    Confere(uf, {
                    {"2020", -5, "A", L({"UG", "BALCO", "ISF"})},
                    {"abc", 7, "S", s},
                    {"2020", 7, "G", g},
                    {"2020", 7, "TCES", Intocado{}},
                });
  // GO answers as SP.
  for (const auto& [ano, tipo, modo] : std::vector<std::tuple<const char*, int, const char*>>{
           {"2013", 8, "A"}, {"2021", 22, "S"}, {"2010", 38, "S"}, {"2020", 0, "G"}}) {
    // GO is compared with SP's own answer instead of a written-out text, so a change to SP's set
    // must hold for GO as well. Both contexts carry the same exercise and differ only in UFPlano.
    TContextoContaCorrente sp, go;
    sp.UFPlano = "SP";
    go.UFPlano = "GO";
    sp.Exercicio = go.Exercicio = ano;
    // Both values start equal, so a request that neither state answers still compares equal, while
    // one answered by only one of them shows up as a difference.
    QVariant a = QStringLiteral("antes"), b = QStringLiteral("antes");
    ConjuntosContaCorrente::Responde(sp, tipo, modo, a);
    ConjuntosContaCorrente::Responde(go, tipo, modo, b);
    EXPECT_EQ(a, b) << ano << ' ' << tipo << ' ' << modo;
  }
}

// The exercise is compared as text and never converted here, which is why this table has no Erro
// case. Only "2015" exactly picks the separate set: 2014 and 2016 share the other one, and a
// leading blank is enough to miss the match.
TEST(ConjuntoMT, AnoComoTexto) {
  // Type 28 is missing in 2015 only, and type 10 has a different list on each side. In the texts
  // of types 24 and 32, a CDCATEC of '339030' with a null SUBDESDOBRO gives '339030.00'; without
  // the COALESCE the null would wipe out the whole value. Type 32 names the result CDCATEC, type
  // 24 leaves it without an alias. For type 3 in 2015 the list names FORN_TIPO but the text does
  // not select it.
  Confere("MT",
          {
              {"2015", 28, "A", Intocado{}},
              {"2014", 28, "A", L({"UG", "BALCO", "CODDIVIDA_FUNDADA", "PROCESSO"})},
              {"2015", 10, "A",
               L({"UG", "BALCO", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "GRUPO_DES", "MES",
                  "EXERC_COMPET"})},
              {"2016", 10, "A",
               L({"UG", "BALCO", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "CDCATEC",
                  "SUBDESDOBRO", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "DECRETO_TIPOALT"})},
              // any text but "2015" takes the set of the other exercises, numbers or not
              {"abc", 28, "A", L({"UG", "BALCO", "CODDIVIDA_FUNDADA", "PROCESSO"})},
              {" 2015", 28, "S", Q({"UG", "BALCO", "CODDIVIDA_FUNDADA", "PROCESSO"})},
              {"2016", 35, "A", Intocado{}},
              {"2016", 67, "S", Intocado{}},
              {"2016", 84, "A", Intocado{}},
              {"2016", 3, "G", Intocado{}},
              {"2016", 3, "s", Intocado{}},
              {"2016", 3, "S", Q({"UG", "BALCO", "FORN_TIPO", "FORN_IDENT"})},
              {"2015", 3, "A", L({"UG", "BALCO", "FORN_TIPO", "FORN_IDENT"})},
              {"2015", 3, "S", Q({"UG", "BALCO", "FORN_IDENT"})},
              {"2016", 32, "S",
               Q({"UG", "BALCO", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV"}) +
                   ",CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00') AS CDCATEC," +
                   Q({"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "NDOC", "ANO_DOC", "FORN_TIPO",
                      "FORN_IDENT"},
                     2)},
              {"2016", 24, "S",
               Q({"UG", "BALCO", "NDOC", "ANO_DOC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
                  "CDPROJATIV"}) +
                   ",CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00')," +
                   Q({"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "FORN_TIPO", "FORN_IDENT"}, 1)},
              {"2015", 6, "S",
               Q({"UG", "BALCO", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"}) +
                   ",ORGAORECEBEDOR,ORGAOCONCESSOR"},
              {"2015", 0, "S", "CONDIA_TCE.UG,CONDIA_TCE.BALCO," + kISFAS + " "},
              {"2015", 12, "S", Q({"UG", "BALCO", "NDOC", "ANO_DOC", "FORN_IDENT", "FORN_TIPO"}, 1)},
          });
}

// The cases step through the exercises because the set of types changes with them: 25 and 28 have
// no answer in 2024 and get one in 2025. The last case asks for an unknown mode with exercise "x"
// and still raises, so the year is converted before the mode is judged.
TEST(ConjuntoRO, FaixasEChaves) {
  // The answered keys appear in the cases from 2024 on; G for type 0 in 2016 and type 4 in 2023 is
  // left alone. Expected texts keep their blanks as they are, such as the two before the first
  // column of type 4 in 2024, so they should not be tidied. In type 3 the COALESCE replaces only a
  // null FONCODIGO with '00'; an empty one stays empty.
  Confere("RO",
          {
              {"2016", 4, "S", "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODRE," + kISFAS},
              {"2016", 5, "A", Intocado{}},
              {"2016", 0, "G", Intocado{}},
              {"2017", 1, "A", L({"UG", "BALCO", "ISF"})},
              {"2020", 3, "S",
               "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.FONGRUPO,COALESCE(CONDIA_TCE.FONCODIGO,'00')AS "
               "FONCODIGO,"
               "COALESCE(CONDIA_TCE.FONRO,0)AS FONRO,CONDIA_TCE.VINGRUPO,CONDIA_TCE.VINCODIGO," +
                   kISFAS + " "},
              {"2020", 12, "A", Intocado{}},
              {"2021", 1, "S",
               " CONDIA_TCE.UG,CONDIA_TCE.BALCO," + kISFAS +
                   ",CONDIA_TCE.FONINDUSO,CONDIA_TCE.FONGRUPO,CONDIA_TCE.FONCODIGO,CONDIA_TCE.FONRO,"
                   "CONDIA_TCE.CODRE"},
              {"2023", 14, "S",
               " " + Q({"UG", "BALCO", "CONTRATO", "CONDIA_TCE.ANO_CONTRATO AS ANO_CONTRATO_TCE", "CONVENIO",
                        "CONDIA_TCE.ANO_CONV AS ANO_CONVENIO_TCE", "FORN_TIPO", "FORN_IDENT"},
                       1)},
              {"2023", 4, "G", Intocado{}},
              {"2024", 4, "S", "  CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODRE"},
              {"2024", 29, "G", Q({"UG", "BALCO", "CODLO"}, 1)},
              {"2024", 29, "S", " " + Q({"UG", "BALCO", "CODLO"}, 1)},
              {"2024", 25, "A", Intocado{}},
              {"2024", 28, "S", Intocado{}},
              {"2025", 28, "G",
               " " + Q({"UG", "BALCO", "CONTRATO_PNCP", "ATO_ANO", "NUMEROATO", "TIPO_MOV", "NUMCONTRATO",
                        "ANO_CONTRATO", "PROCESSO", "FORN_TIPO", "FORN_IDENT"})},
              {"2025", 25, "A",
               L({"UG", "BALCO", "FORN_TIPO", "FORN_IDENT", "PROCESSO", "ANO_CONV", "NUMCONV", "DTREF"})},
              {"2030", 10, "A", Intocado{}},
              {"2030", 44, "A", Intocado{}},
              {"x", 0, "Z", Erro{}},
          });
}

// No year is read, so "abc" is answered like 2020. For type 0 the list has three names, UG, BALCO
// and ISF, while the select text also brings VINGRUPO and VINCODIGO: names cannot be matched to
// columns by position. The key has the same five columns as the text, without the alias.
TEST(ConjuntoPR, SemAno) {
  Confere("PR", {
                    {"abc", 0, "A", L({"UG", "BALCO", "ISF"})},
                    {"abc", 0, "S", Q({"UG", "BALCO", "VINGRUPO", "VINCODIGO"}) + "," + kISFAS + " "},
                    {"2020", 0, "G", Q({"UG", "BALCO", "VINGRUPO", "VINCODIGO"}) + "," + kISF},
                    {"2020", 1, "A", Intocado{}},
                    {"2020", 16, "A", Intocado{}},
                    {"2020", -1, "S", Intocado{}},
                    {"2020", 2, "G", Intocado{}},
                    {"2020", 14, "S", Q({"UG", "BALCO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC"}, 1)},
                    {"2020", 3, "s", Intocado{}},
                });
}

// The year is converted only once type and mode lead to an answer that depends on it. With "abc",
// type 3 answers S but raises for G, and type 4 raises for A yet leaves the value alone for the
// unknown mode X. Moving the conversion to the front would break the cases that expect an answer
// for "abc".
TEST(ConjuntoPB, AnoSoNasRespostasQueDependemDele) {
  Confere("PB",
          {
              {"abc", 0, "G", QString("'Sem conta corrente'")},
              {"abc", 2, "A", L({"UG", "BALCO", "CODLO", "NDOC", "ANO_DOC"})},
              {"abc", 2, "S", Q({"UG", "BALCO", "CODLO", "NDOC"}, 1)},
              {"abc", 8, "S", Q({"UG", "BALCO", "CODLO", "ANO_DOC", "NDOC", "NUMLIQ"}) + "," + kISFAS + " "},
              {"2021", 3, "G", QString("COALESCE(VINCODIGO.VINCODIGO_TCE, '00')")},
              {"2022", 3, "G", QString("CONDIA_TCE.FONCODIGO")},
              {"abc", 3, "S", Q({"UG", "BALCO", "VINGRUPO", "VINCODIGO"}, 1)},
              {"abc", 3, "G", Erro{}},
              {"2016", 4, "G", QString("REPLACE(CONDIA_TCE.CODRE,'.','') ")},
              {"2017", 4, "A", L({"UG", "BALCO", "CODRE", "VINCODIGO_TCE"})},
              {"2021", 4, "S",
               QString("CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODRE,VINCODIGO.VINCODIGO_TCE")},
              {"2022", 4, "A", L({"UG", "BALCO", "CODRE", "FONCODIGO"})},
              {"abc", 4, "A", Erro{}},
              {"abc", 4, "X", Intocado{}},
              {"2016", 5, "G", "RIGHT('0000000000000'||CONDIA_TCE.CONTA,13)||" + kISF + " "},
              {"2017", 6, "G",
               QString("REPLACE(COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')||RIGHT('00'||CONDIA_TCE."
                       "CDFUNCAO,2)||"
                       "RIGHT('000'||CONDIA_TCE.CDSUBFUNCAO,3)||RIGHT('0000'||CONDIA_TCE.CDPROGRAMA,4)||"
                       "RIGHT('0000'||CONDIA_TCE.CDPROJATIV,4)||LEFT(CONDIA_TCE.CDCATEC,9),'.','')||"
                       "VINCODIGO.VINCODIGO_TCE")},
              {"abc", 6, "G", Erro{}},
              {"abc", 6, "S",
               Q({"UG", "BALCO", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "CDCATEC",
                  "VINCODIGO.VINCODIGO_TCE"},
                 1)},
              {"2020", 11, "A", Intocado{}},
              {"2020", 1, "g", Intocado{}},
          });
  // The key of revenues from 2017 (its runs of blanks carry no meaning).
  const QString g4b =
      "case when CONDIA_TCE.CODRE like '95%' then (select first 1 left(replace(D.CODRE, '.', ''), 8) from "
      "RECORC_DEDUCOES D where D.COD_TCE = CONDIA_TCE.CODRE) else coalesce((select first 1 RECDIS.COD_TCE "
      "from "
      "RECDIS inner join RECTAB on RECDIS.CODRE = RECTAB.CODRE where RECTAB.CODRENUMERO = CONDIA_TCE.CODRE), "
      "(replace(left(CONDIA_TCE.CODRE, 8), '.', ''))) end || VINCODIGO.VINCODIGO_TCE || "
      "VINCODIGO.VINCODIGO_TCE";
  // Both years must give the same key, although the list of type 4 changes in 2022. simplified()
  // reduces runs of blanks in the answer only, so g4b itself must be written with single blanks.
  // The order of cut and dot removal differs by branch: for codes starting with 95 the dots go
  // first, so a D.CODRE of '1.1.1.2.04' gives '111204'; in the fallback the cut to 8 comes first,
  // so the same text in CONDIA_TCE.CODRE gives '1112'.
  for (const char* ano : {"2017", "2022"}) {
    TContextoContaCorrente motor;
    motor.UFPlano = "PB";
    motor.Exercicio = ano;
    QVariant r;
    ConjuntosContaCorrente::Responde(motor, 4, "G", r);
    EXPECT_EQ(r.toString().simplified(), g4b) << ano;
  }
}

// The change falls between 2024 and 2025, where type 1 gains FONINDUSO and FONGRUPO before
// FONCODIGO.
TEST(ConjuntoAM, DuasFaixas) {
  // The key of type 19 ends in a class taken from FICHA_DES: 8000 to 8999 gives '2', and anything
  // else '1', including null, since a comparison with null is not true and falls to the ELSE. The
  // key of type 13 takes supplier data from the line first and from DF_CONTR when that is null, so
  // the query around it must join DESFOR under that alias as well as under its own name.
  Confere(
      "AM",
      {
          {"2024", 1, "A", L({"UG", "CODLO", "FONCODIGO"})},
          {"2025", 1, "A", L({"UG", "CODLO", "FONINDUSO", "FONGRUPO", "FONCODIGO"})},
          {"2024", 17, "G",
           QString(" CONDIA_TCE.UG, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.CODIF, CONDIA_TCE.FONCODIGO")},
          {"2025", 2, "A", L({"FONINDUSO", "FONGRUPO", "FONCODIGO", "BANCO", "AGENCIA", "CONTA"})},
          {"2025", 0, "G", Intocado{}},
          {"2025", 34, "A", Intocado{}},
          {"2025", 1, "a", Intocado{}},
          {"2025", 6, "G",
           QString(" CONDIA_TCE.UG, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, DESFOR.NOME, "
                   "CONDIA_TCE.CODIF ")},
          {"2020", 19, "G",
           QString(" CONDIA_TCE.UG, CONDIA_TCE.FONCODIGO, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO,  "
                   "SUBSTRING(CONDIA_TCE.CDCATEC FROM 3 FOR 1), CONDIA_TCE.ANO_DOC, CONDIA_TCE.NDOC, CASE "
                   "WHEN FICHA_DES "
                   ">= 8000 AND FICHA_DES < 9000 THEN '2' ELSE '1' END ")},
          {"2025", 13, "G",
           QString(" CONDIA_TCE.UG, COALESCE(CONDIA_TCE.CONTRATO, CONDIA_TCE.NUMCONTRATO), "
                   "CONDIA_TCE.ANO_CONTRATO, "
                   "CONDIA_TCE.CONTRATO_ADIT, CONDIA_TCE.CONTRATO_ADIT_ANO, COALESCE(CONDIA_TCE.FORN_IDENT, "
                   "DF_CONTR.AUDESP_NUMERO), COALESCE(CONDIA_TCE.FORN_TIPO, DF_CONTR.CODTIP), "
                   "COALESCE(DESFOR.NOME, "
                   "DF_CONTR.NOME) ")},
          {"2025", 33, "S",
           QString(" CONDIA_TCE.UG, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDACAO ")},
          {"x2025", 1, "A", Erro{}},
      });
}

// Up to 2023 the type is ignored: 14, 20 and even -7 give UG and BALCO, and an unknown mode leaves
// the value alone. From 2024 a request without a set is answered with an empty text instead, so
// the caller's earlier value is lost, as with type 20 or mode X.
TEST(ConjuntoMS, AteEDepoisDeDoisMilEVinteETres) {
  // Type 14 has two lists from 2024: A identifies the line by ANO_CONTRATO and NUMCONTRATO, A2 by
  // ANO_CONV and NUMCONV. Both name FORN_IDENT twice, so each list has eight entries. The NOME
  // subquery of type 16 orders by CODIF before FIRST 1, so when several suppliers match, the one
  // with the lowest CODIF is taken; with no match the name is null.
  Confere("MS",
          {
              {"2023", 14, "A", L({"UG", "BALCO"})},
              {"2023", -7, "S", QString("CONDIA_TCE.UG,CONDIA_TCE.BALCO")},
              {"2023", 20, "G", QString("CONDIA_TCE.UG,CONDIA_TCE.BALCO")},
              {"2023", 14, "A2", Intocado{}},
              {"2024", 14, "A",
               L({"UG", "BALCO", "ANO_CONTRATO", "NUMCONTRATO", "FORN_IDENT", "FORN_TIPO", "FORN_IDENT",
                  "TIPOATO"})},
              {"2024", 14, "A2",
               L({"UG", "BALCO", "ANO_CONV", "NUMCONV", "FORN_IDENT", "FORN_TIPO", "FORN_IDENT", "TIPOATO"})},
              {"2024", 13, "A2", QString("")},
              {"2024", 20, "A", QString("")},
              {"2024", -1, "S", QString("")},
              {"2024", 1, "X", QString("")},
              {"2024", 1, "S", Q({"UG", "BALCO", "CODRE", "FONINDUSO", "FONGRUPO", "FONCODIGO", "TIPO_MOV"})},
              {"2024", 2, "G", Q({"UG", "BALCO", "FONINDUSO", "FONGRUPO", "FONCODIGO"}, 1)},
              {"2024", 12, "G", Q({"UG", "BALCO", "ANO_DOC", "PROCESSO", "FORN_IDENT", "FORN_TIPO"}, 1)},
              {"2024", 16, "G", Q({"UG", "BALCO", "EXERC_COMPET", "FORN_IDENT", "FORN_TIPO"}, 1)},
              {"2024", 16, "S",
               QString("CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.EXERC_COMPET, CONDIA_TCE.FORN_IDENT, "
                       "CONDIA_TCE.FORN_TIPO, "
                       "(SELECT FIRST 1 X.NOME FROM DESFOR X WHERE X.AUDESP_NUMERO = (SELECT Z.NUMERO FROM "
                       "PEGA_NUMERO(CONDIA_TCE.FORN_IDENT) Z) AND X.AUDESP_TIPO = CONDIA_TCE.FORN_TIPO ORDER "
                       "BY X.CODIF) AS "
                       "NOME ")},
              {"2023", 1, "Z", Intocado{}},
              {"abc", 1, "A", Erro{}},
          });
}

// Type 0 has a list but empty texts for S and G. That still counts as an answer and overwrites the
// caller's value, unlike type 10 or -1, which leave it untouched. A query builder has to skip the
// empty text.
TEST(ConjuntoAC, TipoZeroVazio) {
  Confere("AC", {
                    {"abc", 0, "A", L({"UG", "BALCO"})},
                    {"abc", 0, "S", QString("")},
                    {"abc", 0, "G", QString("")},
                    {"2020", 10, "A", Intocado{}},
                    {"2020", -1, "G", Intocado{}},
                    {"2020", 1, "s", Intocado{}},
                    {"2020", 1, "G", Q({"UG", "BALCO", "FORN_TIPO", "FORN_IDENT"})},
                    {"2020", 7, "S",
                     Q({"UG", "BALCO", "NDOC", "ANO_DOC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
                        "CDPROJATIV", "CDCATEC", "FONGRUPO", "FORN_IDENT", "FORN_TIPO"},
                       1)},
                    {"2020", 9, "G", Q({"UG", "BALCO", "CONTRATO", "ANO_CONTRATO"})},
                });
}

TEST(ConjuntoPE, ChavesPorFaixa) {
  // Key of type 3 for 2014. The three zeros bring an 8-character CODRE up to 11: '11120431' gives
  // '11120431000', followed by the source code. Dots are removed at the end, so they count towards
  // the 11 characters.
  const char* const k3a = "REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)|| VINCODIGO.VINCODIGO_TCE), '.', '')";
  // Used from 2015 to 2017: the revenue part is the same, but the source comes from the line's own
  // VINGRUPO and VINCODIGO instead of the joined VINCODIGO table.
  const char* const k3b =
      "REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)), '.', '')";
  // Used from 2018 to 2020. Cutting CODRE to 8 characters first keeps RIGHT from dropping its
  // beginning: a ten-digit '1112043101' gives '11120431000' here, while the text before it gives
  // '12043101000'.
  const char* const k3c =
      "REPLACE((RIGHT(substring(CONDIA_TCE.CODRE from 1 for 8)||'000',11)||(CONDIA_TCE.VINGRUPO||"
      "CONDIA_TCE.VINCODIGO)), '.', '')";
  // Used from 2021: the revenue part stays and FONRO takes the place of the group and code pair.
  const char* const k3d =
      "REPLACE((RIGHT(substring(CONDIA_TCE.CODRE from 1 for 8)||'000',11)||(CONDIA_TCE.FONRO)), '.', '')";
  // The line's ISF wins over the chart's: null on the line and 'P' on the chart gives '2'. Any
  // other letter, or null in both places, gives '99', so this part never makes a joined key null.
  const QString cod =
      "CASE   WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1'   WHEN "
      "coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'P' THEN '2' ELSE '99' END";
  // Types 0, 1 and 6 are answered with exercise "abc". Type 2 raises for it in mode A but not in X
  // or s, so here the mode is checked before the year is converted. From 2021 FONRO replaces
  // VINGRUPO and VINCODIGO in types 2 and 5; the type 5 text for that year also leaves out
  // CDCATEC, which its list still names.
  Confere(
      "PE",
      {
          {"2020", 2, "A", L({"UG", "BALCO", "CDFUNCAO", "CDSUBFUNCAO", "CDCATEC", "VINGRUPO", "VINCODIGO"})},
          {"2021", 2, "A", L({"UG", "BALCO", "CDFUNCAO", "CDSUBFUNCAO", "CDCATEC", "FONRO"})},
          {"2014", 3, "G", QString(k3a)},
          {"2015", 3, "G", QString(k3b)},
          {"2017", 3, "G", QString(k3b)},
          {"2018", 3, "G", QString(k3c)},
          {"2020", 3, "G", QString(k3c)},
          {"2021", 3, "G", QString(k3d)},
          {"2021", 5, "S",
           QString("CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.ANO_DOC, CONDIA_TCE.CDFUNCAO, "
                   "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.FONRO ")},
          {"2020", 5, "S",
           Q({"UG", "BALCO", "ANO_DOC", "CDFUNCAO", "CDSUBFUNCAO", "CDCATEC", "VINGRUPO", "VINCODIGO"})},
          {"2021", 5, "A", L({"UG", "BALCO", "ANO_DOC", "CDFUNCAO", "CDSUBFUNCAO", "CDCATEC", "FONRO"})},
          {"abc", 1, "G", cod},
          {"abc", 0, "G", "CONDIA_TCE.UG||CONDIA_TCE.BALCO||" + cod + "  AS ISF "},
          {"abc", 6, "A",
           L({"UG", "BALCO", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML", "ISF"})},
          {"abc", 2, "A", Erro{}},
          {"abc", 2, "X", Intocado{}},
          {"abc", 2, "s", Intocado{}},
          {"2020", 8, "A", Intocado{}},
          {"2015", 7, "G", QString("(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO) ")},
      });
}

// Only some types convert the year: type 3 answers "abc", and types 39 and -1 leave the value
// alone without raising. For a type that does, the conversion comes before the mode is judged, so
// type 2 raises even for the unknown mode Z, the reverse of PE.
TEST(ConjuntoSP, OitoTiposLeemOAno) {
  // Each year-dependent type has its own boundary: type 2 gains the source columns in 2018, type
  // 30 gains three columns in 2020, and type 8 goes from 14 names in 2013 to 17 in 2014. One of
  // the new names, CA_COMPLETO, goes in between VINGRUPO and VINCODIGO, so later positions move.
  // Type 38 selects ANO_DOC twice, and the repetition is part of the expected text.
  Confere(
      "SP",
      {
          {"2013", 8, "A",
           L({"UG", "BALCO", "CDCATEC", "CODLO", "UO", "UE", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
              "CDPROJATIV", "FONGRUPO", "VINGRUPO", "VINCODIGO", "DATA_XML"})},
          {"2014", 8, "A",
           L({"UG", "BALCO", "CDCATEC", "CODLO", "UO", "UE", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
              "CDPROJATIV", "FONGRUPO", "VINGRUPO", "CA_COMPLETO", "VINCODIGO", "DATA_XML", "NUMEROATO",
              "TIPOATO"})},
          {"2017", 2, "A", L({"UG", "BALCO", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML"})},
          {"2018", 2, "S",
           Q({"UG", "BALCO", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML", "FONGRUPO",
              "VINGRUPO", "VINCODIGO"})},
          {"2020", 22, "A", L({"UG", "BALCO", "ANO_CONV", "NUMCONV", "DATA_XML", "FORN_TIPO", "FORN_IDENT"})},
          {"2021", 24, "A",
           L({"UG", "BALCO", "ANO_CONV", "NUMCONV", "FONGRUPO", "VINGRUPO", "VINCODIGO", "CA_COMPLETO",
              "DATA_XML", "FORN_TIPO", "FORN_IDENT"})},
          {"2020", 30, "S", Q({"UG", "BALCO", "ORGAORECEBEDOR", "BALCOC", "NATCONTRAPARTIDA", "DATA_XML"})},
          {"2019", 30, "S", Q({"UG", "BALCO", "ORGAORECEBEDOR"})},
          {"2010", 38, "S",
           Q({"UG", "BALCO", "FORN_TIPO", "FORN_IDENT", "CONTR_GESTAO", "ANO_CONTR_GESTAO", "NDOC", "ANO_DOC",
              "ANO_DOC", "DATA_XML"})},
          {"2010", 0, "G", Intocado{}},
          {"2010", 0, "S", "CONDIA_TCE.UG,CONDIA_TCE.BALCO," + kISFAS},
          {"abc", 2, "Z", Erro{}},
          {"abc", 3, "A", L({"UG", "BALCO", "FORN_TIPO", "FORN_IDENT"})},
          {"abc", 39, "A", Intocado{}},
          {"abc", -1, "A", Intocado{}},
          {"2010", 1, "a", Intocado{}},
      });
}

TEST(ConjuntoRR, AnoLidoDepoisDaResposta) {
  // Type 2 is answered with "abc", and an unknown type or mode with that exercise does not raise
  // either. In the text of type 5 an empty FONGRUPOTCE counts as missing: '' with a FONGRUPO of
  // '01' gives 1, and 0 when both are empty or null.
  Confere(
      "RR",
      {
          {"2010", 0, "S", QString("CONDIA_TCE.UG,CONDIA_TCE.BALCO ")},
          {"2010", 0, "G", Intocado{}},
          {"2018", 5, "S",
           "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODRE,CAST(COALESCE(NULLIF(FONGRUPO.FONGRUPOTCE, ''), "
           "NULLIF(FONGRUPO.FONGRUPO, ''), 0) AS INTEGER) AS FONGRUPO "},
          {"2019", 6, "G", Q({"UG", "BALCO", "CODRE", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"}, 1)},
          {"2019", 2, "S",
           Q({"UG", "BALCO", "FONINDUSO", "FONGRUPO", "FONCODIGO", "BANCO", "AGENCIA", "DVAGENCIA",
              "CONTA_XML", "DVCONTA_XML", "CONTA_TIPO"}) +
               "," + kISFAS + " "},
          {"2019", 10, "S", Q({"UG", "BALCO", "CODLO", "UO", "DATA_XML", "NDOC", "ANO_DOC"}, 1)},
          {"2019", 15, "G",
           Q({"UG", "BALCO", "CODLO", "UO", "NDOC", "ANO_DOC", "DATA_XML", "BANCO", "AGENCIA", "DVAGENCIA",
              "FORN_IDENT", "FONGRUPO", "FONCODIGO", "FONINDUSO", "CONTA_XML", "DVCONTA_XML", "CONTA_TIPO",
              "ORDPGSEQ", "NDOC_TIPO"},
             1)},
          {"2019", 13, "A",
           L({"UG", "BALCO", "CODLO", "UO", "DTREF", "ANO_DOC", "NDOC", "CONDIA_TCE.NDOC_TIPO"})},
          {"abc", 2, "A",
           L({"UG", "FONINDUSO", "FONGRUPO", "FONCODIGO", "BALCO", "BANCO", "AGENCIA", "DVAGENCIA",
              "CONTA_XML", "DVCONTA_XML", "CONTA_TIPO", "ISF"})},
          {"abc", 22, "A", Intocado{}},
          {"abc", 1, "X", Intocado{}},
          {"2010", 1, "g", Intocado{}},
      });
  // A year that is no number raises after the earlier answer was given.
  RegistraConjuntosContaCorrenteEstados();
  // Built by hand because this case has to show both the exception and the value left behind by
  // it.
  TContextoContaCorrente motor;
  motor.UFPlano = "RR";
  motor.Exercicio = "abc";
  QVariant r = QStringLiteral("antes");
  EXPECT_THROW(ConjuntosContaCorrente::Responde(motor, 1, "A", r), EConvertError);
  // The list has already replaced "antes" when the conversion fails, so a caller that catches
  // EConvertError must not take its value to be unchanged. Reading the year earlier would make
  // this check fail.
  EXPECT_EQ(r.toStringList(), L({"UG", "BALCO", "FONGRUPO", "ISF"}));
}

// In type 2 the account kind is worked out differently by year. A line with BALCO '111110100' and
// CONTA_TIPO '5' gives '0' in 2022, where that account prefix decides, and '1' in 2023, where '5'
// and '6' become '1' and '2' and the prefix no longer counts.
TEST(ConjuntoPI, QuatroTiposPorAno) {
  const QString fg = "CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER)";
  // Types 1 and 7 answer with "abc", while type 15 raises. Type 2 raises even for the unknown mode
  // X, since its year is converted whatever the mode.
  Confere("PI",
          {
              {"2010", 0, "S", QString("CONDIA_TCE.UG,CONDIA_TCE.BALCO ")},
              {"2010", 0, "G", Intocado{}},
              {"abc", 1, "G",
               Q({"UG", "FONINDUSO", "BALCO", "FONRO"}) + "," + fg + "," + kISF + ",CONDIA_TCE.IE"},
              {"abc", 1, "A", L({"UG", "FONINDUSO", "BALCO", "FONRO", "FONGRUPO", "ISF"})},
              {"2022", 2, "G",
               Q({"UG", "FONINDUSO", "BALCO", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML",
                  "CONTA"}) +
                   ",CASE   WHEN SUBSTRING(CONDIA_TCE.BALCO FROM 1 FOR 9) = '111110100' THEN '0'   ELSE "
                   "CONDIA_TCE.CONTA_TIPO END," +
                   kISF + ",CONDIA_TCE.FONRO," + fg + ",CONDIA_TCE.TIPO_MOV,CONDIA_TCE.IE "},
              {"2023", 2, "G",
               Q({"UG", "FONINDUSO", "BALCO", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML",
                  "CONTA"}) +
                   ",CASE     WHEN CONDIA_TCE.CONTA_TIPO = '5' THEN '1'     WHEN CONDIA_TCE.CONTA_TIPO = '6' "
                   "THEN '2'     "
                   "ELSE CONDIA_TCE.CONTA_TIPO   END AS CONTA_TIPO," +
                   kISF + ",CONDIA_TCE.FONRO," + fg + ",CONDIA_TCE.TIPO_MOV,CONDIA_TCE.IE "},
              {"abc", 2, "X", Erro{}},
              {"abc", 15, "A", Erro{}},
              {"2015", 15, "A", L({"UG", "BALCO", "CODLO", "UO", "DATA_XML", "ANO_DOC", "NDOC", "NUMLIQ"})},
              {"2016", 15, "G",
               Q({"UG", "BALCO", "CODLO", "UO", "DATA_XML", "NDOC", "ANO_DOC", "NDOC_TIPO", "NUMLIQ"}, 1)},
              {"2015", 16, "S",
               Q({"UG", "BALCO", "CODLO", "UO", "NDOC", "ANO_DOC", "DATA_XML", "BANCO", "AGENCIA",
                  "DVAGENCIA", "CONTA_XML", "DVCONTA_XML", "CONTA_TIPO", "ORDPGSEQ"},
                 2)},
              {"2021", 20, "G",
               Q({"UG", "BALCO"}) + "," + kISF + "," +
                   Q({"NDOC", "ANO_DOC", "CODLO", "ANO_DOC", "DATA_XML", "NUMLIQ", "IE"})},
              {"2022", 20, "A",
               L({"UG", "BALCO", "ISF", "ANO_DOC", "DATA_XML", "NUMLIQ", "TIPO_RECURSO", "FORN_IDENT"})},
              {"abc", 7, "A",
               L({"UG", "BALCO", "CDCATEC", "CODLO", "UO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
                  "CDPROJATIV", "FONRO", "FONGRUPO", "FONINDUSO"})},
              {"2020", 22, "A", Intocado{}},
          });
  // Type 2: the names are given before the year is read.
  RegistraConjuntosContaCorrenteEstados();
  TContextoContaCorrente motor;
  motor.UFPlano = "PI";
  motor.Exercicio = "20a3";
  QVariant r = QStringLiteral("antes");
  EXPECT_THROW(ConjuntosContaCorrente::Responde(motor, 2, "A", r), EConvertError);
  // "antes" would convert to a list of one entry, so a size of 13 proves that the names were
  // written before the exception.
  EXPECT_EQ(r.toStringList().size(), 13);
}

// Each case uses exercise "abc" and none raises, so the year plays no part in these answers. The
// indicator carries its alias in the text of type 3 and stands bare in the key of type 1, which
// can then go into a GROUP BY.
TEST(ConjuntoSE, UmConjuntoParaTodosOsAnos) {
  Confere("SE", {
                    {"abc", 0, "S", QString("CONDIA_TCE.UG,CONDIA_TCE.BALCO ")},
                    {"abc", 0, "G", Intocado{}},
                    {"abc", 1, "G", Q({"UG", "BALCO", "FONRO"}) + "," + kISF + ",CONDIA_TCE.IE"},
                    {"abc", 3, "S", Q({"UG", "BALCO", "FORN_IDENT"}) + "," + kISFAS},
                    {"abc", 2, "A",
                     L({"UG", "BALCO", "BANCO", "AGENCIA", "CONTA_XML", "DVCONTA_XML", "CONTA_TIPO", "ISF"})},
                    {"abc", 6, "G", Q({"UG", "BALCO", "CODRE", "FONRO"}, 1)},
                    {"abc", 22, "A", Intocado{}},
                    {"abc", 5, "", Intocado{}},
                });
}

// No year is read and G has no answer. The list of type 7 ends in two empty names that are part of
// it: six entries, against three columns in the select text, so code that walks the list must cope
// with blank names. In type 4 a null SUBDESDOBRO becomes '00', which keeps CDCATEC from turning
// null.
TEST(ConjuntoPA, SemChave) {
  Confere("PA", {
                    {"abc", 7, "A", L({"UG", "BALCO", "FORN_TIPO", "FORN_IDENT", "", ""})},
                    {"abc", 7, "S", Q({"UG", "BALCO", "FORN_IDENT"})},
                    {"abc", 4, "S",
                     Q({"UG", "BALCO", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV"}) +
                         ",CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00') AS CDCATEC," +
                         Q({"FONINDUSO", "FONGRUPO", "FONCODIGO"}, 1)},
                    {"abc", 12, "A", L({"UG", "BALCO", "EVTCE", "HISTOTCE"})},
                    {"abc", 1, "G", Intocado{}},
                    {"abc", 16, "A", Intocado{}},
                    {"abc", 19, "S", Intocado{}},
                });
}

}  // namespace
