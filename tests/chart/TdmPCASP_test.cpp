// The PCASP data module's account filters: the code keys and the revenue
// filter of a row of the reference tables; building the engine leaves the
// main connection's open work alone. On a main data module over a test
// exercise and a PCASP database: the schema gate with its messages, the
// filters read from the reference tables and their failure box, the detail
// of a Mato Grosso sheet, and the installation row the predicates read once
// per connection.
// The test module first: its helper names a local "dm".
#include "tests/support/TdmDeTeste.h"

#include "chart/TdmPCASP.h"
#include "chart/PredicadosTCE.h"
#include "chart/uTPCASP.h"
#include "chart/uTPCASPDataKALO.h"
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/BaseDados.h"
#include "core/data/Tdm.h"
#include "tests/support/DmAmbienteFake.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <ostream>

// Tests the PCASP filters at three levels. The key and filter rules are plain functions of their
// arguments and need no database; the engine test uses two connections directly; the remaining
// tests ask a TdmPCASP that works through the global main module. For those, the fixture joins the
// module to an exercise and a reference database, and instala must run first to provide the
// installation row, the script number and the engine. Reference rows are written through a
// separate connection, so the tests can check that the module's own reference connection is closed
// after a question.
void PrintTo(const QString& s, std::ostream* os) { *os << '[' << s.toStdString() << ']'; }

namespace {

// The key is built from the digits without dots, and its length depends on the state. For BA,
// 3.3.90.30.01 gives 33903001 plus "00", and a further level such as .05 does not change it.
TEST(FiltroPCASP, ChaveDaDespesaPorEstado) {
  EXPECT_EQ(TdmPCASP::ChaveDespesa("BA", "3.3.90.30.01"), "3390300100");
  EXPECT_EQ(TdmPCASP::ChaveDespesa("BA", "3.3.90.30.01.05"), "3390300100");
  // RS keeps the last level, so the key is 3390300105.
  EXPECT_EQ(TdmPCASP::ChaveDespesa("RS", "3.3.90.30.01.05"),
            "339030010"
            "5");
  // MT stops at eight digits, 33903001, and the state is accepted in lower case.
  EXPECT_EQ(TdmPCASP::ChaveDespesa("mt", "3.3.90.30.01"),
            "3390300"
            "1");
}

// The same number of levels gives different lengths under the two structures: eight levels take 8
// digits with true and 10 with false. The pair of true and ten levels is the one the Bahia 2025
// filters further down depend on.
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
  // One year earlier the deduction rule does not apply and the row's own filter is returned
  // unchanged.
  EXPECT_EQ(TdmPCASP::FiltroReceita(2022, "1321.04.1.1", "9910.1", "/*CONTA*/ = '1'", "2", true),
            "/*CONTA*/ = '1'");
  // With the last argument false the deduction is ignored even in 2023. The row has no filter, so
  // one is made from its account.
  EXPECT_EQ(TdmPCASP::FiltroReceita(2023, "1321.04.1.1", "9910.1", "", "6211", false),
            "/*CONTA*/ LIKE '6211' ");
  // A filter of blanks counts as missing, and the quote in the account is doubled so that the
  // resulting SQL text stays well formed.
  EXPECT_EQ(TdmPCASP::FiltroReceita(2023, "1112", "", " ", "45'1", true), "/*CONTA*/ LIKE '45''1' ");
  // With neither filter nor account the result is empty, not a LIKE on an empty text.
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
  // Checked first, and fatally, because the transaction state means nothing on a closed
  // connection.
  ASSERT_TRUE(exercicio->Connected());
  EXPECT_TRUE(exercicio->InTransaction());
  EXPECT_FALSE(pcasp->Connected());  // nothing open there: closed as before
  // The rollback is the real proof: had building the engine committed the caller's work, the year
  // read below would be 2026.
  exercicio->Rollback();
  TFDQuery q(exercicio.get());
  q.Open(QStringLiteral("SELECT MEXER FROM CADCLI"));
  EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("2025"));
}

// The main data module of the program over a test exercise database and a
// PCASP reference database, with the engine of the installation's state.
class ModuloPCASP : public testing::Test {
 protected:
  void SetUp() override {
    exercicioDb_ = TestDatabase::exercise();
    pcaspDb_ = TestDatabase::pcasp();
    modulo_ = TdmDeTeste(ambiente_, exercicioDb_->params());
    // Without a handler, the connection opens with just the parameters set on the next line, those
    // of the test database.
    modulo_->ConexaoPCASP.BeforeConnect = nullptr;
    modulo_->ConexaoPCASP.Params = pcaspDb_->params();
    ::dm = modulo_.get();
    // A second connection to the reference database, used to prepare rows while the module's own
    // one stays closed.
    pcasp_ = pcaspDb_->connect();
    pcasp_->ExecSQL(
        QStringLiteral("INSERT INTO ESTADOS_PCASP (UF, UTILIZA_RECEITA_PADRAO, UTILIZA_DESPESA_PADRAO, "
                       "UTILIZA_PLANO_PADRAO, EXERC_INICIAL) VALUES ('BA', 'N', 'N', 'N', '2014')"));
  }
  // The module belongs to the fixture and is destroyed after this, so the global pointer must not
  // outlive it.
  void TearDown() override { ::dm = nullptr; }

  // The installation row, the exercise's script number and the engine.
  void instala(const char* est, const char* mexer, const char* pcasp, int script = 18618) {
    // The three values are replaced in one call, so a value containing a percent mark would not be
    // taken for a later placeholder.
    modulo_->Conexao.ExecSQL(QStringLiteral("INSERT INTO CADCLI (DB, EST, MEXER, PCASP) VALUES (0, '%1', "
                                            "'%2', '%3')")
                                 .arg(est, mexer, pcasp));
    // Leaves one row in the exercise's VERSAO, the script number. The reference database has a
    // VERSAO table of its own, where the tests put NROVERSAO.
    modulo_->Conexao.ExecSQL(QStringLiteral("DELETE FROM VERSAO"));
    modulo_->Conexao.ExecSQL(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (%1)").arg(script));
    auto dados = std::make_shared<TPCASPDataKALO>(modulo_->Conexao, modulo_->ConexaoPCASP);
    modulo_->PCASP_OBJ =
        std::make_shared<TPCASP>(QString::fromLatin1(est), QString::fromLatin1(mexer), dados, -1);
    modulo_->garanteConexao();
  }

  // Order matters on destruction, which runs backwards: the module goes before the databases and
  // the environment it was built with, and the message recorder goes last.
  MessageRecorder msgs_;
  DmAmbienteFake ambiente_;
  std::unique_ptr<TestDatabase> exercicioDb_, pcaspDb_;
  std::unique_ptr<Tdm> modulo_;
  std::unique_ptr<TFDConnection> pcasp_;
  TdmPCASP pcaspDm_;
};

// The expected messages are compared whole, so spaces, accents and the \r between sentences are
// part of the expectation.
const QString kScriptAntigo = QString::fromUtf8(
    "Para utilizar essa versão do contas será necessário ATUALIZAR O TABDEF no mínimo para o script 18618 "
    "!\rO script atual do seu banco de dados é 18617.\rO módulo será finalizado.");
const QString kEventosAntigos = QString::fromUtf8(
    "Para utilizar esse módulo! É necessário ATUALIZAR OS \"Eventos Contábeis\" no mínimo para a Versão "
    "8.21.0.2623 !\rA versão atual é 8.21.0.2622.\rO módulo será finalizado!");
const QString kSemEventos = QString::fromUtf8(
    "Para utilizar a versão desse módulo! É necessário ATUALIZAR O \"Eventos Contábeis\" no mínimo para a "
    "Versão 8.21.0. 2623 !\rO módulo será finalizado!");

// 18617 is one below the minimum. The argument decides whether the refusal is shown, not whether
// it happens.
TEST_F(ModuloPCASP, ScriptAntigoDoExercicioRecusaComOuSemMensagem) {
  instala("BA", "2025", "S", 18617);
  EXPECT_FALSE(pcaspDm_.TABDEF_OK_PCASP(false));
  EXPECT_TRUE(msgs_.texts().isEmpty());
  EXPECT_FALSE(pcaspDm_.TABDEF_OK_PCASP(true));
  EXPECT_EQ(msgs_.texts(), QStringList({kScriptAntigo}));
  EXPECT_FALSE(modulo_->ConexaoPCASP.Connected());  // the reference database is not asked
}

// The default script number, 18618, passes the first check, so the events version decides: 2622 is
// refused and 2623 accepted.
TEST_F(ModuloPCASP, VersaoDosEventosSoComPCASP) {
  instala("BA", "2025", "S");
  pcasp_->ExecSQL(QStringLiteral("INSERT INTO VERSAO (NROVERSAO) VALUES (2622)"));
  EXPECT_FALSE(pcaspDm_.TABDEF_OK_PCASP(false));
  EXPECT_TRUE(msgs_.texts().isEmpty());
  EXPECT_FALSE(pcaspDm_.TABDEF_OK_PCASP(true));
  EXPECT_EQ(msgs_.texts(), QStringList({kEventosAntigos}));
  EXPECT_FALSE(modulo_->ConexaoPCASP.Connected());
  // Without this, the message of the refused call would still be in the list when the accepted one
  // is checked.
  msgs_.clear();
  // The same module sees the new number, so the version is read again at the next question and not
  // kept from the first.
  pcasp_->ExecSQL(QStringLiteral("UPDATE VERSAO SET NROVERSAO = 2623"));
  EXPECT_TRUE(pcaspDm_.TABDEF_OK_PCASP(true));
  EXPECT_TRUE(msgs_.texts().isEmpty());
  EXPECT_FALSE(modulo_->ConexaoPCASP.Connected());
}

// Version 1 is far below the minimum, yet with PCASP set to 'N' the gate opens without a message.
TEST_F(ModuloPCASP, SemPCASPOsEventosNaoContam) {
  instala("BA", "2025", "N");
  pcasp_->ExecSQL(QStringLiteral("INSERT INTO VERSAO (NROVERSAO) VALUES (1)"));
  EXPECT_TRUE(pcaspDm_.TABDEF_OK_PCASP(true));
  EXPECT_TRUE(msgs_.texts().isEmpty());
}

TEST_F(ModuloPCASP, BaseDosEventosInacessivelAvisaMesmoSemMensagem) {
  instala("BA", "2025", "S");
  // Changed after instala, so the engine is built while the reference database can still be
  // reached. The suffix then names a database that does not exist.
  modulo_->ConexaoPCASP.Params.Database = exercicioDb_->params().Database + QStringLiteral(".nao-existe");
  // Unlike an old version, a database that cannot be read shows its message even when the argument
  // asks for silence.
  EXPECT_FALSE(pcaspDm_.TABDEF_OK_PCASP(false));
  ASSERT_EQ(msgs_.boxes().size(), 1);
  EXPECT_EQ(msgs_.texts(), QStringList({kSemEventos}));
  EXPECT_FALSE(modulo_->ConexaoPCASP.Connected());
}

TEST_F(ModuloPCASP, FiltrosDaReceitaEDaDespesaLidosDasTabelasDoEstado) {
  instala("BA", "2025", "S");
  // Bahia 2025 has ten levels of the 2018 structure: the revenue key is the
  // code's first 12 digits; the expense key the first 8 and "00".
  for (const char* sql : {
           "INSERT INTO TABRECEITA (CODRE, UF, ANO, FILTRO_VARIACAO, FILTRO_COMPETEN, CONTA_VARIACAO, "
           "CONTA_COMPETEN) VALUES ('111250110100', 'BA', '2025', ' /*CONTA*/ LIKE ''4112%'' ', '', "
           "'411250000', '621200000')",
           "INSERT INTO TABRECEITA (CODRE, UF, ANO, CONTA_VARIACAO) VALUES ('111250110100', 'SP', '2025', "
           "'999')",
           "INSERT INTO TABRECEITA (CODRE, UF, ANO, CONTA_VARIACAO) VALUES ('132104110100', 'BA', '2025', "
           "'455')",
           "INSERT INTO TABCATEC (CATEC, UF, ANO, EMPENHO_DEBITO, EMPENHO_CREDITO, CONTA_VARIACAO, "
           "CONTA_COMPETEN) VALUES ('3390300100', 'BA', '2025', ' /*CONTA*/ LIKE ''6221301%'' ', "
           "' /*CONTA*/ LIKE ''6221302%'' ', '332300000', '622130100')",
       })
    pcasp_->ExecSQL(QString::fromLatin1(sql));
  // Tracing the first row: 1112.50.1.1.01.00.00 without dots, cut to 12 digits, is 111250110100,
  // whose BA row has a variation filter, returned as stored. The second row finds FILTRO_COMPETEN
  // empty and builds the filter from CONTA_COMPETEN. The SP row has the same code, so it would
  // show up here if the state were not part of the search. DD and CD return the bare account, not
  // a condition.
  struct Caso {
    const char *tipo, *filtro, *codigo, *dedutora, *esperado;
  } casos[] = {
      {"R", "V", "1112.50.1.1.01.00.00", "", " /*CONTA*/ LIKE '4112%' "},
      {"R", "C", "1112.50.1.1.01.00.00", "", "/*CONTA*/ LIKE '621200000' "},
      {"R", "V", "1321.04.1.1.01.00.00", "", "/*CONTA*/ LIKE '455' "},
      {"R", "V", "1321.04.1.1.01.00.00", "9910.01", " /*CONTA*/ LIKE '46511%' "},
      {"R", "V", "1112.50.1.1.09.00.00", "", ""},  // not in the table
      {"D", "ED", "3.3.90.30.01.05", "", " /*CONTA*/ LIKE '6221301%' "},
      {"D", "EC", "3.3.90.30.01", "", " /*CONTA*/ LIKE '6221302%' "},
      {"D", "DD", "3.3.90.30.01", "", "332300000"},
      {"D", "CD", "3.3.90.30.01", "", "622130100"},
      {"D", "XX", "3.3.90.30.01", "", ""},
      {"D", "ED", " ", "", ""},
      {"X", "V", "1112.50.1.1.01.00.00", "", ""},
  };
  // The case is printed on failure, since the line number is the same for all of them.
  for (const Caso& c : casos)
    EXPECT_EQ(pcaspDm_.RETORNA_FILTRO_PCASP(c.tipo, c.filtro, c.codigo, c.dedutora), c.esperado)
        << c.tipo << ' ' << c.filtro << ' ' << c.codigo;
  // Unknown kinds, blank codes and codes outside the table give an empty filter without a box; a
  // box is kept for a failed read.
  EXPECT_TRUE(msgs_.texts().isEmpty());
  EXPECT_FALSE(modulo_->ConexaoPCASP.Connected());
}

TEST_F(ModuloPCASP, FiltroQueNaoPodeSerLidoFicaVazioComAviso) {
  instala("BA", "2025", "S");
  modulo_->ConexaoPCASP.Params.Database = exercicioDb_->params().Database + QStringLiteral(".nao-existe");
  // The empty result looks the same as a code outside the table, so the box is what tells the user
  // that the read failed.
  EXPECT_EQ(pcaspDm_.RETORNA_FILTRO_PCASP("D", "ED", "3.3.90.30.01", ""), "");
  EXPECT_EQ(msgs_.texts(), QStringList({QString::fromUtf8("Não foi possível retornar o filtro do PCASP.")}));
  EXPECT_EQ(msgs_.boxes()[0].Type, TMsgDlgType::mtInformation);
  EXPECT_FALSE(modulo_->ConexaoPCASP.Connected());
}

// Sheet 1 qualifies by its amount of 1500 and sheet 2 by credit OR despite an amount of 0. Sheet 3
// has a null amount and another credit, so neither condition holds.
TEST_F(ModuloPCASP, DetalhaSoMatoGrossoNoNivelMComDotacaoOuCreditoOR) {
  instala("MT", "2025", "S");
  modulo_->Conexao.ExecSQL(QStringLiteral("UPDATE CADCLI SET TCEMT_NIVELDETALHA = 'M'"));
  for (const char* sql : {
           "INSERT INTO DESDIS (PK_DESDIS, FICHA, DOTAC, CREDITO) VALUES (1, 1, 1500, 'SU')",
           "INSERT INTO DESDIS (PK_DESDIS, FICHA, DOTAC, CREDITO) VALUES (2, 2, 0, 'OR')",
           "INSERT INTO DESDIS (PK_DESDIS, FICHA, DOTAC, CREDITO) VALUES (3, 3, NULL, 'SU')",
       })
    modulo_->Conexao.ExecSQL(QString::fromLatin1(sql));
  EXPECT_TRUE(pcaspDm_.AtivaNivelDetalha("1"));
  EXPECT_TRUE(pcaspDm_.AtivaNivelDetalha("2"));
  EXPECT_FALSE(pcaspDm_.AtivaNivelDetalha("3"));
  EXPECT_FALSE(pcaspDm_.AtivaNivelDetalha("9"));  // no such sheet
  // A text with quotes is compared as a sheet number and matches none.
  EXPECT_FALSE(pcaspDm_.AtivaNivelDetalha("1' OR '1'='1"));
  // Sheet 1 was accepted above, so the changed level alone explains the refusal, and it takes
  // effect without reconnecting.
  modulo_->Conexao.ExecSQL(QStringLiteral("UPDATE CADCLI SET TCEMT_NIVELDETALHA = 'E'"));
  EXPECT_FALSE(pcaspDm_.AtivaNivelDetalha("1"));
}

// The level is 'M' and the sheet meets both conditions, so the state is the sole reason for the
// refusal.
TEST_F(ModuloPCASP, ForaDeMatoGrossoNaoDetalha) {
  instala("BA", "2025", "S");
  modulo_->Conexao.ExecSQL(QStringLiteral("UPDATE CADCLI SET TCEMT_NIVELDETALHA = 'M'"));
  modulo_->Conexao.ExecSQL(
      QStringLiteral("INSERT INTO DESDIS (PK_DESDIS, FICHA, DOTAC, CREDITO) VALUES (1, 1, 1500, 'OR')"));
  EXPECT_FALSE(pcaspDm_.AtivaNivelDetalha("1"));
}

TEST_F(ModuloPCASP, InstalacaoLidaUmaVezPorConexao) {
  instala("PR", "2011", "N");
  // This is a global that an earlier test may have filled, and the test checks below that it is
  // still empty.
  SistemaTCE.clear();
  EXPECT_FALSE(Usa_SIMAM());
  // Changed behind the open connection: the predicates keep the row they read.
  auto outra = exercicioDb_->connect();
  // Written through another connection, so nothing tells the module's connection that the row has
  // changed.
  outra->ExecSQL(QStringLiteral("UPDATE CADCLI SET MEXER = '2012', EST = 'SP'"));
  EXPECT_FALSE(Usa_SIMAM());
  EXPECT_FALSE(Usa_AUDESP());
  EXPECT_EQ(SistemaTCE, "");
  // A new connection reads it again.
  modulo_->Conexao.Close();
  EXPECT_TRUE(Usa_AUDESP());
  EXPECT_EQ(SistemaTCE, "AUDESP");
  EXPECT_FALSE(Usa_SIMAM());
}

}  // namespace
