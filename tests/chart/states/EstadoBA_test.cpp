// The Voded court's account-detail column sets, reached through the engine
// of a BA installation: linking this folder's library is what registers them.
#include "chart/states/Estados.h"
#include "chart/uTPCASPContaCorrente.h"

#include <gtest/gtest.h>

#include <ostream>

#include "chart/uTPCASP.h"
#include "core/services/EConvertError.h"

// Checks the column lists (mode A) and select texts (mode S) that a BA engine answers, on both
// sides of the change of table at 2016. Each request goes through pede, which builds a new TPCASP
// and hands back the value it was given, so a test that starts from "antes" can tell an unanswered
// request from an answered one. PrintTo stays outside the unnamed namespace so that GoogleTest
// finds it beside QString by argument-dependent lookup.
void PrintTo(const QString& s, std::ostream* os) { *os << '[' << s.toStdString() << ']'; }

namespace {

class SemLinhas : public IPCASPDataAccess {
 public:
  TDataPacket RetornaDados(const QString&, const QVariantMap&) override { return {}; }
  TDataPacket RetornaDadosPCASP(const QString&, const QVariantMap&) override { return {}; }
  void Desconecta() override {}
};

// inicial is taken by value: the engine writes into this copy, which is then returned. The default
// is a null QVariant, whose toStringList() is empty, so a request without answer fails against an
// expected list of names.
QVariant pede(const char* ano, int tipo, const char* modo, QVariant inicial = {}) {
  TPCASP motor("BA", ano, std::make_shared<SemLinhas>(), 0);
  motor.CamposContaCorrente(tipo, modo, inicial);
  return inicial;
}

const QStringList kOrcamento = {"UG",       "BALCO",    "CDCATEC",     "CODLO",      "UO",
                                "UE",       "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV",
                                "FONGRUPO", "VINGRUPO", "VINCODIGO"};

TEST(ConjuntoBA, RegistradoAoLigarABiblioteca) { ASSERT_NE(ConjuntosContaCorrente::Conjunto("BA"), nullptr); }

TEST(ConjuntoBA, AteDoisMilEQuinze) {
  EXPECT_EQ(pede("2015", 0, "A").toStringList(), QStringList({"UG", "BALCO", "ISF"}));
  EXPECT_EQ(
      pede("2015", 0, "S").toString(),
      "CONDIA_TCE.UG,CONDIA_TCE.BALCO,COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF");
  // The year also matters inside the older table: type 8 gives the 13 names of kOrcamento plus
  // DATA_XML in 2013, 14 in all, and 16 in 2014.
  EXPECT_EQ(pede("2013", 8, "A").toStringList(), kOrcamento + QStringList{"DATA_XML"});
  EXPECT_EQ(pede("2014", 8, "A").toStringList(),
            kOrcamento + QStringList({"DATA_XML", "NUMEROATO", "TIPOATO"}));
  EXPECT_EQ(pede("2010", 27, "A").toStringList(), kOrcamento);
  EXPECT_EQ(pede("2010", 23, "S").toString(),
            "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.ANO_CONV,CONDIA_TCE.NUMCONV,CONDIA_TCE.DATA_XML,"
            "CONDIA_TCE.FORN_TIPO,CONDIA_TCE.FORN_IDENT");
  EXPECT_EQ(pede("2010", 34, "A").toStringList(),
            QStringList({"UG", "BALCO", "FONGRUPO", "VINGRUPO", "VINCODIGO", "ORGAOCONCESSOR",
                         "ORGAORECEBEDOR", "MES", "ANO_DOC", "CODCONTRIBUICAO"}));
  EXPECT_EQ(pede("2010", 26, "A", "antes").toString(), "antes");  // between the answered 25 and 27
  EXPECT_EQ(pede("2010", 9, "A", "antes").toString(), "antes");
}

TEST(ConjuntoBA, DeDoisMilEDezesseis) {
  // The types shift in 2016: 0 has no answer any more, and the list it gave in 2015 comes from
  // type 1.
  EXPECT_EQ(pede("2016", 0, "A", "antes").toString(), "antes");
  EXPECT_EQ(pede("2016", 1, "A").toStringList(), QStringList({"UG", "BALCO", "ISF"}));
  EXPECT_EQ(pede("2025", 4, "S").toString(),
            "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CDCATEC,CONDIA_TCE.CODLO,CONDIA_TCE.UO,CONDIA_TCE.UE,"
            "CONDIA_TCE.CDFUNCAO,CONDIA_TCE.CDSUBFUNCAO,CONDIA_TCE.CDPROGRAMA,CONDIA_TCE.CDPROJATIV,"
            "CONDIA_TCE.FONGRUPO,CONDIA_TCE.VINGRUPO,CONDIA_TCE.VINCODIGO");
  // Type 9 reads the line's own indicator, without the chart.
  EXPECT_EQ(pede("2016", 9, "S").toString(),
            "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.FONGRUPO,CONDIA_TCE.ISF");
  EXPECT_EQ(pede("2016", 10, "A").toStringList(), pede("2016", 11, "A").toStringList());
  EXPECT_EQ(pede("2016", 12, "A", "antes").toString(), "antes");
  EXPECT_EQ(pede("2016", 18, "A").toStringList(),
            QStringList({"UG", "BALCO", "CODRE", "FONGRUPO", "VINGRUPO", "VINCODIGO"}));
  EXPECT_EQ(pede("2025", 99, "S").toString(), "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.FICHA_DES");
}

TEST(ConjuntoBA, SemModoDeChave) {
  EXPECT_EQ(pede("2025", 1, "G", "antes").toString(), "antes");
  EXPECT_EQ(pede("2010", 1, "s", "antes").toString(), "antes");
  // Type 1 in mode A has an answer in a valid year, so the exception comes from converting the
  // exercise to a number.
  EXPECT_THROW(pede("20x5", 1, "A"), EConvertError);
}

}  // namespace
