// The PCASP engine on real databases: the data access reads CADCLI on the
// exercise database and ESTADOS_PCASP on the PCASP reference database, with
// bound values, and leaves both disconnected after the construction.
#include "chart/uTPCASPDataKALO.h"

#include <gtest/gtest.h>

#include <ostream>

#include "chart/uTPCASP.h"
#include "tests/support/TestDatabase.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '[' << s.toStdString() << ']'; }

namespace {

class MotorNoBanco : public testing::Test {
 protected:
  // Each test starts with new databases holding one client and one row for PE. That row says yes
  // to the standard revenue and no to the standard expense, and sets 2014 as the first exercise.
  void SetUp() override {
    exercicioDb_ = TestDatabase::exercise();
    pcaspDb_ = TestDatabase::pcasp();
    exercicio_ = exercicioDb_->connect();
    pcasp_ = pcaspDb_->connect();
    exercicio_->ExecSQL(QStringLiteral(
        "INSERT INTO CADCLI (DB, EST, MEXER, CGC, PCASP) VALUES (0, 'PE', '2013', '11222333000181', 'S')"));
    pcasp_->ExecSQL(
        QStringLiteral("INSERT INTO ESTADOS_PCASP (UF, UTILIZA_RECEITA_PADRAO, UTILIZA_DESPESA_PADRAO, "
                       "UTILIZA_PLANO_PADRAO, "
                       "EXERC_INICIAL) VALUES ('PE', 'S', 'N', 'N', '2014')"));
    dados_ = std::make_shared<TPCASPDataKALO>(*exercicio_, *pcasp_);
  }

  // Members are destroyed in reverse order: first the data access, then the connections, and the
  // databases last.
  std::unique_ptr<TestDatabase> exercicioDb_, pcaspDb_;
  std::unique_ptr<TFDConnection> exercicio_, pcasp_;
  std::shared_ptr<TPCASPDataKALO> dados_;
};

TEST_F(MotorNoBanco, ConfiguraPeloEstadoEDeixaAsConexoesFechadas) {
  TPCASP motor(QStringLiteral("PE"), QStringLiteral("2013"), dados_, -1);
  EXPECT_TRUE(motor.PCASPAtivo());
  // The revenue flag 'S' leads to SP, while the expense flag 'N' keeps PE.
  EXPECT_EQ(motor.UFReceita(), "SP");
  EXPECT_EQ(motor.UFDespesa(), "PE");
  EXPECT_EQ(motor.UFPlano(), "SP");
  EXPECT_TRUE(motor.UtilizaPlanoPadrao());
  EXPECT_FALSE(exercicio_->Connected());
  EXPECT_FALSE(pcasp_->Connected());
  // The PCASP database connects again on demand: 2014 is after 2013.
  EXPECT_FALSE(motor.UtilizaPCASP());
  EXPECT_TRUE(pcasp_->Connected());
}

TEST_F(MotorNoBanco, EstadoComAspaVaiComoParametro) {
  // The quote would break a statement built by joining text. No row matches this state, so it
  // remains its own plan state.
  TPCASP motor(QStringLiteral("P'"), QStringLiteral("2025"), dados_, 0);
  EXPECT_EQ(motor.UFPlano(), "P'");
  EXPECT_FALSE(motor.UtilizaPlanoPadrao());
}

TEST_F(MotorNoBanco, DoisClientesSemDBRecusa) {
  exercicio_->ExecSQL(
      QStringLiteral("INSERT INTO CADCLI (DB, EST, MEXER, CGC, PCASP) VALUES (1, 'PE', '2013', '1', 'N')"));
  // With two clients, -1 leaves the choice open and the construction throws; naming DB 1 picks the
  // row whose PCASP is 'N'.
  EXPECT_THROW(TPCASP(QStringLiteral("PE"), QStringLiteral("2013"), dados_, -1), EPCASP);
  TPCASP segundo(QStringLiteral("PE"), QStringLiteral("2013"), dados_, 1);
  EXPECT_FALSE(segundo.PCASPAtivo());
}

}  // namespace
