// The court-system predicates as a table of installations (state as stored,
// exercise) and the answer of every predicate, with the system recorded.
#include "chart/PredicadosTCE.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>

// Runs UsaSistemaTCE for each predicate in kTodos against a table of installations, and Usa_Fonro
// against a smaller table of its own. A Caso lists just the predicates that must answer true, so
// each row also proves that the others in kTodos answer false for that installation. The state is
// passed on exactly as spelled, because some predicates depend on its case.
void PrintTo(const QString& s, std::ostream* os) { *os << '[' << s.toStdString() << ']'; }

namespace {

using S = TSistemaTCE;

struct Caso {
  const char* nome;
  TClienteTCE cliente;
  // The predicates that answer true, with the name they record ("" for none).
  std::map<S, QString> verdadeiros;
};

// A row spells out only what departs from the defaults, such as the fourth argument "S", which
// turns ESFINGE_MS on for MS in 2024.
TClienteTCE cli(const char* est, int ano, const char* pcasp = "N", const char* esfinge = "",
                bool padrao = false) {
  return {QString::fromLatin1(est), ano, QString::fromLatin1(pcasp), QString::fromLatin1(esfinge), padrao};
}

// A predicate missing from this list is not checked at all, even when a row names it in
// verdadeiros, so a new enum value has to be added here.
const S kTodos[] = {S::SIGA,      S::ESFINGE_MS, S::PCASP,    S::MCASP,     S::ECONTAS_PA, S::SIMAM,
                    S::AUDESP,    S::SICAP_TO,   S::SICAP_AL, S::SAGRES_PE, S::SAGRES_PI,  S::SAGRES_RR,
                    S::SAGRES_PB, S::SAGRES_SE,  S::SICOM_MS, S::SAEPC,     S::SICOM_MG,   S::APLIC,
                    S::SIGFIS,    S::SIAPC,      S::SIGAP,    S::SIM,       S::ECONTAS_AM};

class Predicados : public testing::TestWithParam<Caso> {};

TEST_P(Predicados, RespondemPeloEstadoEAno) {
  const Caso& c = GetParam();
  for (S p : kTodos) {
    // Set afresh for each predicate, so that a name written by one call cannot pass for the answer
    // of the next.
    QString sistema = QStringLiteral("anterior");
    const bool usa = UsaSistemaTCE(p, c.cliente, &sistema);
    const auto esperado = c.verdadeiros.find(p);
    SCOPED_TRACE(static_cast<int>(p));
    // This has to be fatal: once it passes, a true usa guarantees that esperado points at an
    // entry, and reading it at end() would be undefined.
    ASSERT_EQ(usa, esperado != c.verdadeiros.end());
    if (usa)
      EXPECT_EQ(sistema, esperado->second.isEmpty() ? QStringLiteral("anterior") : esperado->second);
    else
      EXPECT_EQ(sistema, "anterior");  // a false answer records nothing
  }
}

// Some rows sit on either side of a limit: PR gets SIMAM from 2012, and AL changes its recorded
// name from SICAP to SIAP in 2022. Letter case matters too: ba, mg and ms lose predicates that BA,
// MG and MS have, while al and pr keep theirs. The last argument turns nome into the test name, so
// it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Tabela, Predicados,
    testing::Values(
        Caso{"VodedSIGA", cli("BA", 2025), {{S::SIGA, "SIGA"}}},
        Caso{"VodedMinusculoNaoEhSIGA", cli("ba", 2025), {}},
        Caso{"PCASPEPlanoPadrao",
             cli("BA", 2025, "S", "", true),
             {{S::SIGA, "SIGA"}, {S::PCASP, ""}, {S::MCASP, "MCASP"}}},
        Caso{"Alagoas2021SICAP", cli("AL", 2021), {{S::SICAP_AL, "SICAP"}}},
        Caso{"Alagoas2022SIAP", cli("al", 2022), {{S::SICAP_AL, "SIAP"}}},
        Caso{"Parana2011SemSIMAM", cli("PR", 2011), {}},
        Caso{"Parana2012SIMAM", cli("pr", 2012), {{S::SIMAM, "SIMAM"}}},
        Caso{"SaoPaulo2005SemAUDESP", cli("SP", 2005), {}},
        Caso{"SaoPaulo2006AUDESP", cli("SP", 2006), {{S::AUDESP, "AUDESP"}}},
        Caso{"MS2024SemChave", cli("MS", 2024), {{S::SICOM_MS, "SICOM"}}},
        Caso{"MS2024ComChave", cli("MS", 2024, "N", "S"), {{S::SICOM_MS, "SICOM"}, {S::ESFINGE_MS, ""}}},
        Caso{"MS2025Esfinge", cli("MS", 2025), {{S::SICOM_MS, "SICOM"}, {S::ESFINGE_MS, ""}}},
        Caso{"MSMinusculoSoSICOM", cli("ms", 2025), {{S::SICOM_MS, "SICOM"}}},
        Caso{"MinasComoGuardado", cli("MG", 2025), {{S::SICOM_MG, "SICOM"}}},
        Caso{"MinasMinusculoNao", cli("mg", 2025), {}},
        Caso{"Para", cli("PA", 2025), {{S::ECONTAS_PA, "ECONTAS"}}},
        Caso{"Amazonas", cli("AM", 2025), {{S::ECONTAS_AM, "ECONTAS"}}},
        Caso{"Tocantins", cli("TO", 2025), {{S::SICAP_TO, "SICAP"}}},
        Caso{"Pernambuco", cli("PE", 2025), {{S::SAGRES_PE, "SAGRES"}}},
        Caso{"Piaui", cli("PI", 2025), {{S::SAGRES_PI, "SAGRES"}}},
        Caso{"Roraima", cli("RR", 2025), {{S::SAGRES_RR, "SAGRES"}}},
        Caso{"Paraiba", cli("PB", 2025), {{S::SAGRES_PB, "SAGRES"}}},
        Caso{"Sergipe", cli("SE", 2025), {{S::SAGRES_SE, "SAGRES"}}},
        Caso{"Goias", cli("GO", 2025), {{S::SAEPC, "SAEPC"}}},
        Caso{"MatoGrosso", cli("MT", 2025), {{S::APLIC, "APLIC"}}},
        Caso{"RioDeJaneiro", cli("RJ", 2025), {{S::SIGFIS, "SIGFIS"}}},
        Caso{"RioGrandeDoSul", cli("RS", 2025), {{S::SIAPC, "SIAPC"}}},
        Caso{"Rondonia", cli("RO", 2025), {{S::SIGAP, "SIGAP"}}},
        Caso{"Ceara", cli("CE", 2025), {{S::SIM, "SIM"}}}, Caso{"SantaCatarinaNenhum", cli("SC", 2025), {}}),
    [](const testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

// Several states are tested on both sides of their first year: PI 2020, PE 2021, AL 2022 and MG
// 2023. MG counts only in capitals, while ro passes in lower case.
TEST(UsaFonro, PelaOrdemDasRegras) {
  struct C {
    TClienteTCE c;
    // habil is passed as the second argument of Usa_Fonro; for BA in 2025 it alone decides the
    // answer.
    bool habil, esperado;
  } casos[] = {
      {cli("MT", 2014, "S"), false, true},  // MT with the PCASP
      {cli("MT", 2013), false, true},       // MT in 2013
      {cli("MT", 2014), false, false},      // MT otherwise goes on, and nothing else holds
      {cli("BA", 2025), true, true},        // the module parameter
      {cli("BA", 2025), false, false},     {cli("ro", 2010), false, true},  {cli("PI", 2019), false, false},
      {cli("PI", 2020), false, true},      {cli("PE", 2020), false, false}, {cli("PE", 2021), false, true},
      {cli("CE", 2000), false, true},      {cli("AL", 2021), false, false}, {cli("AL", 2022), false, true},
      {cli("MG", 2022), false, false},     {cli("MG", 2023), false, true},  {cli("mg", 2023), false, false},
  };
  for (const C& c : casos)
    EXPECT_EQ(Usa_Fonro(c.c, c.habil), c.esperado) << c.c.EST.toStdString() << ' ' << c.c.MEXER;
}

}  // namespace
