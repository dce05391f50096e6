// The PCASP data module's account filters: the code keys and the revenue
// filter of a row of the reference tables; building the engine leaves the
// main connection's open work alone.
#include "chart/TdmPCASP.h"
#include "chart/uTPCASP.h"
#include "chart/uTPCASPDataKALO.h"
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <ostream>

void PrintTo(const QString& s, std::ostream* os) { *os << '[' << s.toStdString() << ']'; }

namespace {

TEST(FiltroPCASP, ChaveDaDespesaPorEstado) {
  EXPECT_EQ(TdmPCASP::ChaveDespesa("BA", "3.3.90.30.01"), "3390300100");
  EXPECT_EQ(TdmPCASP::ChaveDespesa("BA", "3.3.90.30.01.05"), "3390300100");
  EXPECT_EQ(TdmPCASP::ChaveDespesa("RS", "3.3.90.30.01.05"),
            "339030010"
            "5");
  EXPECT_EQ(TdmPCASP::ChaveDespesa("mt", "3.3.90.30.01"),
            "3390300"
            "1");
}

TEST(FiltroPCASP, TamanhoDoCodigoDaReceita) {
  EXPECT_EQ(TdmPCASP::TamanhoCodigoReceita(true, 10), 12);
  EXPECT_EQ(TdmPCASP::TamanhoCodigoReceita(true, 8), 8);
  EXPECT_EQ(TdmPCASP::TamanhoCodigoReceita(false, 11), 16);
  EXPECT_EQ(TdmPCASP::TamanhoCodigoReceita(false, 8), 10);
  EXPECT_EQ(TdmPCASP::TamanhoCodigoReceita(false, 7), 8);
}

TEST(FiltroPCASP, ReceitaDaLinha) {
  // The deductions of 1321.04 from 2023 do not look at the row.
  EXPECT_EQ(TdmPCASP::FiltroReceita(2023, "1321.04.1.1", "9910.1", "/*CONTA*/ = '1'", "2", true),
            " /*CONTA*/ LIKE '46511%' ");
  EXPECT_EQ(TdmPCASP::FiltroReceita(2022, "1321.04.1.1", "9910.1", "/*CONTA*/ = '1'", "2", true),
            "/*CONTA*/ = '1'");
  EXPECT_EQ(TdmPCASP::FiltroReceita(2023, "1321.04.1.1", "9910.1", "", "6211", false),
            "/*CONTA*/ LIKE '6211' ");
  EXPECT_EQ(TdmPCASP::FiltroReceita(2023, "1112", "", " ", "45'1", true), "/*CONTA*/ LIKE '45''1' ");
  EXPECT_EQ(TdmPCASP::FiltroReceita(2023, "1112", "", "", "", true), "");
}

TEST(MotorPCASP, ConstruirOMotorNaoEncerraOTrabalhoAbertoDaConexaoPrincipal) {
  auto exercicioDb = TestDatabase::exercise();
  auto pcaspDb = TestDatabase::pcasp();
  auto exercicio = exercicioDb->connect();
  auto pcasp = pcaspDb->connect();
  exercicio->ExecSQL(
      QStringLiteral("INSERT INTO CADCLI (DB, EST, MEXER, PCASP) VALUES (0, 'BA', '2025', 'S')"));
  pcasp->ExecSQL(
      QStringLiteral("INSERT INTO ESTADOS_PCASP (UF, UTILIZA_RECEITA_PADRAO, UTILIZA_DESPESA_PADRAO, "
                     "UTILIZA_PLANO_PADRAO, EXERC_INICIAL) VALUES ('BA', 'N', 'N', 'N', '2014')"));
  // A caller's transaction is open with a change not yet decided.
  exercicio->StartTransaction();
  exercicio->ExecSQL(QStringLiteral("UPDATE CADCLI SET MEXER = '2026'"));
  auto dados = std::make_shared<TPCASPDataKALO>(*exercicio, *pcasp);
  TPCASP motor(QStringLiteral("BA"), QStringLiteral("2025"), dados, -1);
  ASSERT_TRUE(exercicio->Connected());
  EXPECT_TRUE(exercicio->InTransaction());
  EXPECT_FALSE(pcasp->Connected());  // nothing open there: closed as before
  exercicio->Rollback();
  TFDQuery q(exercicio.get());
  q.Open(QStringLiteral("SELECT MEXER FROM CADCLI"));
  EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("2025"));
}

}  // namespace
