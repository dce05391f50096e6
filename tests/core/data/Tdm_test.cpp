// The main data module on real databases: the opening with its boxes and
// deferred end, the connection events, the previous exercise, and the
// shared routines.
#include "core/data/BaseDados.h"
#include "core/data/FDQuery.h"
#include "core/data/Tdm.h"
#include "tests/support/DmAmbienteFake.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// Title shared by the missing-database and missing-library boxes; the month lock box has a title
// of its own.
const QString kCaixaBase = QStringLiteral("Erro na Base de Dados");

// Gives each test its own exercise and reference databases plus a fake environment that records
// boxes, errors and requests to end. Tests put their rows in first and then call cria(), because
// the opening reads them.
class TdmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Values such as MascaraPlano and EstadoCliente are globals that outlive a test, so they are
    // cleared before and after; otherwise the result would depend on the test order.
    LimpaGlobaisBaseDados();
    exercicio = TestDatabase::create(TestDatabase::Schema::Exercise, QStringLiteral("KALO2025.FDB"));
    pcasp = TestDatabase::create(TestDatabase::Schema::Pcasp, QStringLiteral("TCE_PCASP.FDB"));
    // The year picks the file name: 2025 leads to KALO2025.FDB, which is the file created above.
    amb.ini.insert(QStringLiteral("KALO/ano"), QStringLiteral("2025"));
    // The folders end in a slash because the file name is appended directly to them.
    amb.caminhos.insert(QStringLiteral("B"), exercicio->folder() + u'/');
    amb.caminhos.insert(QStringLiteral("BA1"), exercicio->folder() + u'/');
    amb.caminhos.insert(QStringLiteral("TB"), pcasp->folder() + u'/');
  }
  void TearDown() override { LimpaGlobaisBaseDados(); }

  // Adds the client row through a connection of its own, closed on return. Call it before cria():
  // the state given here decides the mask and the court system that the opening sets.
  void cliente(const QString& est) {
    auto c = exercicio->connect();
    TFDQuery q(c.get());
    q.setSQL(
        QStringLiteral("INSERT INTO CADCLI (DB, EST, MEXER, CLNT1, SIGAP_USAPODER, EMPRESA) "
                       "VALUES (0, :EST, '2025', 'MUNICIPIO DE VODED', 'O', 1)"));
    q.ParamByName(QStringLiteral("EST")).setAsString(est);
    q.ExecSQL();
  }
  void executa(const QString& sql) { exercicio->connect()->ExecSQL(sql); }

  // Creation as start-up does it: an error of the opening goes to the
  // global handler and the module stays.
  std::unique_ptr<Tdm> cria() {
    // The module works on the fixture's amb, so a test can change paths or INI values after the
    // opening and see the effect on the next connection.
    auto m = std::make_unique<Tdm>(amb);
    try {
      m->DataModuleCreate();
    } catch (const std::exception& e) {
      // The error is handed on and not rethrown, so the caller still gets a module and can check
      // how far a failed opening came.
      amb.TrataExcecao(e);
    }
    return m;
  }

  std::unique_ptr<TestDatabase> exercicio, pcasp;
  DmAmbienteFake amb;
};

TEST_F(TdmTest, VodedClientSetsTheCourtChartMask) {
  cliente(QStringLiteral("BA"));
  auto m = cria();
  EXPECT_TRUE(amb.caixas.isEmpty());
  EXPECT_TRUE(amb.erros.isEmpty()) << amb.erros.join(u'\n').toStdString();
  EXPECT_EQ(amb.terminos, 0);
  // The mask, the levels and the size must agree: five one-digit groups and four two-digit groups
  // make 9 levels and 5 + 4 x 2 = 13 digits.
  EXPECT_EQ(MascaraPlano, QStringLiteral("!9.9.9.9.9.99.99.99.99;0;_"));
  EXPECT_EQ(NiveisPlano, 9);
  EXPECT_EQ(TamanhoConta, 13);
  EXPECT_EQ(BD_SistemaTCE, QStringLiteral("SIGA"));
  EXPECT_EQ(EstadoCliente, QStringLiteral("BA"));
  EXPECT_EQ(SigapUsaPoder, QStringLiteral("O"));
  EXPECT_EQ(m->DMExercicio, QStringLiteral("2025"));
  // ConexaoPCASP's preparation sets the exercise again from the INI.
  EXPECT_EQ(ExercicioAtual, QStringLiteral("2025"));
  ASSERT_TRUE(m->CadCli);
  EXPECT_EQ(m->CadCli->CLNT1(), QStringLiteral("MUNICIPIO DE VODED"));
  // The exercise database stays attached; the reference database is let go.
  EXPECT_TRUE(m->Conexao.Connected());
  EXPECT_FALSE(m->ConexaoPCASP.Connected());
}

TEST_F(TdmTest, ChartDatasetTakesTheCourtMaskEachTimeItOpens) {
  cliente(QStringLiteral("BA"));
  // The account has 13 digits, the full length of the BA mask, so each position of the mask is
  // filled.
  executa(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO) VALUES ('1111100000000', 'CAIXA')"));
  auto m = cria();
  m->CDSCONPLA.Open();
  TField& balco = m->CDSCONPLA.FieldByName(QStringLiteral("BALCO"));
  EXPECT_EQ(balco.EditMask(), QStringLiteral("!9.9.9.9.9.99.99.99.99;0;_"));
  // The mask changes only what is shown: the stored value keeps its plain digits, while the
  // display text groups them as 1.1.1.1.1.00.00.00.00.
  EXPECT_EQ(balco.AsString(), QStringLiteral("1111100000000"));
  EXPECT_EQ(balco.DisplayText(), QStringLiteral("1.1.1.1.1.00.00.00.00"));
  EXPECT_EQ(m->CDSCONPLA.FieldByName(QStringLiteral("TITCO")).EditMask(), QString());
  // The mask is applied while opening, so the dataset has to be closed and opened again before a
  // change of the global shows. The field is then looked up anew.
  m->CDSCONPLA.Close();

  MascaraPlano.clear();  // a client whose state has no court chart mask
  m->CDSCONPLA.Open();
  EXPECT_EQ(m->CDSCONPLA.FieldByName(QStringLiteral("BALCO")).EditMask(), QString());
  EXPECT_EQ(m->CDSCONPLA.FieldByName(QStringLiteral("BALCO")).DisplayText(), QStringLiteral("1111100000000"));
}

TEST_F(TdmTest, OtherStateLeavesTheMaskEmpty) {
  cliente(QStringLiteral("SP"));
  auto m = cria();
  EXPECT_TRUE(amb.erros.isEmpty()) << amb.erros.join(u'\n').toStdString();
  EXPECT_EQ(MascaraPlano, QString());
  EXPECT_EQ(NiveisPlano, 0);
  EXPECT_EQ(TamanhoConta, 0);
  // The state is filled in although there is no mask, so the opening went on to its end.
  EXPECT_EQ(EstadoCliente, QStringLiteral("SP"));
}

TEST_F(TdmTest, MissingExerciseDatabaseShowsItsBoxAndAsksToEnd) {
  cliente(QStringLiteral("BA"));
  // Only KALO2025.FDB exists, so the year 2031 leads to a file that is not there, and the client
  // row is never read.
  amb.ini.insert(QStringLiteral("KALO/ano"), QStringLiteral("2031"));
  auto m = cria();
  // This must stop the test when no box was shown, since the next lines read the first entry.
  // Further boxes are allowed.
  ASSERT_GE(amb.caixas.size(), 1);
  // The text, then where the file was looked for and why it did not open.
  EXPECT_EQ(amb.caixas[0].texto,
            QStringLiteral("Base de Dados do sistema não encontrada KALO2031.FDB!!! O Sistema será "
                           "finalizado.\r\rProcurada em: ") +
                exercicio->folder() +
                QStringLiteral("/KALO2031.FDB\rMotivo: o arquivo não existe nesse caminho."));
  EXPECT_EQ(amb.caixas[0].titulo, kCaixaBase);
  EXPECT_EQ(amb.caixas[0].icone, TDmIcone::Erro);
  // The request to end is only counted by the fake and the code runs on, which is why a connection
  // attempt still follows.
  EXPECT_EQ(amb.terminos, 1);
  // The connection attempt that follows fails and goes to the global handler.
  EXPECT_EQ(amb.erros.size(), 1);
  EXPECT_FALSE(m->CadCli);
  EXPECT_EQ(m->getConexaoAnterior(), nullptr);
}

TEST_F(TdmTest, YearMissingFromTheIniLooksFor2007) {
  // Without a year in the INI the opening falls back to 2007 and so to KALO2007.FDB. No client row
  // is needed, as the exercise database is not reached.
  amb.ini.clear();
  auto m = cria();
  ASSERT_GE(amb.caixas.size(), 1);
  EXPECT_TRUE(
      amb.caixas[0].texto.startsWith(QStringLiteral("Base de Dados do sistema não encontrada KALO2007.FDB!!! "
                                                    "O Sistema será finalizado.\r\rProcurada em: ")))
      << amb.caixas[0].texto.toStdString();
}

TEST_F(TdmTest, MissingPcaspDatabaseShowsItsBoxAndLeavesTheEngineEmpty) {
  cliente(QStringLiteral("BA"));
  // Only the reference database is moved out of reach; the exercise database still opens, so the
  // failure comes later in the opening.
  amb.caminhos.insert(QStringLiteral("TB"), exercicio->folder() + QStringLiteral("/nao_existe/"));
  auto m = cria();
  ASSERT_EQ(amb.caixas.size(), 1);
  EXPECT_EQ(
      amb.caixas[0].texto,
      QStringLiteral("Base de Dados com o plano de contas  não encontrada TCE_PCASP.FDB!!! O Sistema será "
                     "finalizado.\r\rProcurada em: ") +
          exercicio->folder() +
          QStringLiteral("/nao_existe/TCE_PCASP.FDB\rMotivo: o arquivo não existe nesse caminho."));
  EXPECT_EQ(amb.caixas[0].titulo, kCaixaBase);
  EXPECT_EQ(amb.terminos, 1);
  EXPECT_FALSE(m->PCASP_OBJ);
  // The opening left at the engine: the record exists, the state is unset.
  EXPECT_TRUE(m->CadCli);
  // Shows the order of the opening: the client record and the mask come before the engine, the
  // client's state after it.
  EXPECT_EQ(MascaraPlano, QStringLiteral("!9.9.9.9.9.99.99.99.99;0;_"));
  EXPECT_EQ(EstadoCliente, QString());
}

TEST_F(TdmTest, MissingClientLibraryIsToldAndTheOpeningGoesOn) {
  cliente(QStringLiteral("BA"));
  // Only the fake's answer changes. The real library is still there, so the databases can open and
  // the client record is loaded despite the box.
  amb.biblioteca = false;
  auto m = cria();
  ASSERT_GE(amb.caixas.size(), 1);
  EXPECT_EQ(
      amb.caixas[0].texto,
      QStringLiteral(
          "Um arquivo DLL necessário para o correto funcionamento do sistema não foi encontrado "
          "(dbxfb.dlll) !!! \r\rSOLUÇÃO:\rFaça atualização do sistema utilizando o atualizador "
          "automático e marque a opção \"Biblioteca para Conexão Nova\" .\r\rO Sistema será finalizado."));
  EXPECT_EQ(amb.caixas[0].titulo, kCaixaBase);
  EXPECT_GE(amb.terminos, 1);
  EXPECT_TRUE(m->CadCli);
}

TEST_F(TdmTest, ReconnectWithTag33GivesNoMissingDatabaseBox) {
  cliente(QStringLiteral("BA"));
  auto m = cria();
  amb.caixas.clear();
  // The year is read from the INI again at each connection, so the reopening looks for
  // KALO2031.FDB and fails.
  amb.ini.insert(QStringLiteral("KALO/ano"), QStringLiteral("2031"));
  m->Conexao.Close();  // as the global handler does after a lost connection
  // With this tag the failure reaches the caller as an exception only, with no box and no request
  // to end.
  m->Conexao.Tag = 33;
  EXPECT_THROW(m->Conexao.Open(), EDatabaseError);
  EXPECT_TRUE(amb.caixas.isEmpty());
  EXPECT_EQ(amb.terminos, 0);
}

TEST_F(TdmTest, ConnectingSetsTheSessionContext) {
  cliente(QStringLiteral("BA"));
  auto m = cria();
  // Set after the opening, so only a new connection can carry it. The apostrophe checks that the
  // name reaches the session unbroken.
  NomeUsuario = QStringLiteral("JOANA D'ARC");
  // A value other than 0, so that the check below proves that connecting resets the tag.
  m->Conexao.Tag = 1;
  m->Conexao.Close();  // the next connection renews the session
  m->garanteConexao();
  EXPECT_EQ(m->Conexao.Tag, 0);
  // The query has to run on the module's own connection, because USER_SESSION values belong to one
  // connection and another would not see them.
  TFDQuery q(&m->Conexao);
  q.Open(QStringLiteral(
      "SELECT RDB$GET_CONTEXT('USER_SESSION', 'SESSION_USER'), RDB$GET_CONTEXT('USER_SESSION', '_DB'), "
      "RDB$GET_CONTEXT('USER_SESSION', 'SESSION_TIPOCNX') FROM RDB$DATABASE"));
  EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("JOANA D'ARC"));
  EXPECT_EQ(q.Fields(1).AsString(), QStringLiteral("-1"));
  EXPECT_EQ(q.Fields(2).AsString(), QStringLiteral("TERMINAL"));
}

TEST_F(TdmTest, PreviousExerciseConnection) {
  cliente(QStringLiteral("BA"));
  auto m = cria();
  EXPECT_EQ(m->getConexaoAnterior(), nullptr);  // no KALO2024.FDB yet
  auto anterior = TestDatabase::create(TestDatabase::Schema::Exercise, QStringLiteral("KALO2024.FDB"));
  // The earlier null result is not kept: once the folder holds the file for 2025 - 1 = 2024, the
  // next call finds it.
  amb.caminhos.insert(QStringLiteral("BA1"), anterior->folder() + u'/');
  TFDConnection* a = m->getConexaoAnterior();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->Connected());
  EXPECT_EQ(a->Params.Database, anterior->folder() + QStringLiteral("/KALO2024.FDB"));
  // A second call returns the same connection, still open, and not a new one.
  EXPECT_EQ(m->getConexaoAnterior(), a);
  EXPECT_TRUE(a->Connected());
}

// One row of the mask table. The name becomes part of the test's name, so it must be unique and
// free of spaces and punctuation.
struct MascaraCaso {
  const char* nome;
  const char* entrada;
  const char* esperado;
};
// Needs no database or module, as MASCARA_PLANO is static.
class MascaraTest : public ::testing::TestWithParam<MascaraCaso> {};

TEST_P(MascaraTest, CourtDottedForm) {
  EXPECT_EQ(Tdm::MASCARA_PLANO(QString::fromLatin1(GetParam().entrada)),
            QString::fromLatin1(GetParam().esperado));
}

// The result has 5 one-digit and 7 two-digit groups, 19 digits in all. Separators are dropped,
// short input is filled with zeros on the right and digits past the 19th are cut: "1,2.3" becomes
// 123 and then 1.2.3.0.0.00 and so on.
INSTANTIATE_TEST_SUITE_P(Casos, MascaraTest,
                         ::testing::Values(MascaraCaso{"Curto", "1111", "1.1.1.1.0.00.00.00.00.00.00.00"},
                                           MascaraCaso{"Vazio", "", "0.0.0.0.0.00.00.00.00.00.00.00"},
                                           MascaraCaso{"JaMascarado", "1.2.3.4.5.67.89.01.23.45.67.89",
                                                       "1.2.3.4.5.67.89.01.23.45.67.89"},
                                           MascaraCaso{"ComVirgula", "1,2.3",
                                                       "1.2.3.0.0.00.00.00.00.00.00.00"},
                                           MascaraCaso{"DigitosAlemDo19", "12345678901234567890123",
                                                       "1.2.3.4.5.67.89.01.23.45.67.89"}),
                         [](const auto& caso) { return std::string(caso.param.nome); });

TEST_F(TdmTest, MonthLockOfAnEntity) {
  cliente(QStringLiteral("BA"));
  // The date closes its month and those before it: with 2025-03-31, months 3 and 2 are locked and
  // month 4 is free. Entity 3 has no date and is never locked.
  executa(QStringLiteral(
      "INSERT INTO TABEMPRESA (EMPRESA, NOME, TRAVADIARIO) VALUES (1, 'PREFEITURA', '2025-03-31')"));
  executa(QStringLiteral(
      "INSERT INTO TABEMPRESA (EMPRESA, NOME, TRAVADIARIO) VALUES (2, 'CAMARA', '2025-12-31')"));
  executa(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (3, 'RPPS')"));
  auto m = cria();
  amb.caixas.clear();
  EXPECT_TRUE(m->TRAVA_ENTIDADE(QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2025")));
  // Checked before the later calls, which may add boxes of their own.
  ASSERT_EQ(amb.caixas.size(), 1);
  EXPECT_EQ(amb.caixas[0].texto, QStringLiteral("Entidade com mês já fechado ou enviado ao TCE!!!"));
  EXPECT_EQ(amb.caixas[0].titulo, QStringLiteral("Procedimento Bloqueado"));
  EXPECT_TRUE(m->TRAVA_ENTIDADE(QStringLiteral("1"), QStringLiteral("2"), QString()));
  EXPECT_FALSE(m->TRAVA_ENTIDADE(QStringLiteral("1"), QStringLiteral("4"), QString()));
  EXPECT_FALSE(m->TRAVA_ENTIDADE(QStringLiteral("3"), QStringLiteral("1"), QString()));
  // All entities: the highest month counts as a number (12, not "3").
  EXPECT_TRUE(m->TRAVA_ENTIDADE(QStringLiteral("0"), QStringLiteral("11"), QString()));
  // With no date left in the table there is no highest month, and that must count as unlocked.
  executa(QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = NULL"));
  EXPECT_FALSE(m->TRAVA_ENTIDADE(QStringLiteral("0"), QStringLiteral("1"), QString()));
}

TEST_F(TdmTest, ParametersUnitsAndGroups) {
  cliente(QStringLiteral("BA"));
  executa(
      QStringLiteral("INSERT INTO CONFIG_KALO (PK_CONFIG_KALO, DB, MODULO, PARAMETRO, VALOR) VALUES (1, 7, "
                     "'ZORVA', 'X', ' sim ')"));
  executa(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (5, 'CONSOLIDADO MUNICIPAL')"));
  executa(QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (5, 1)"));
  executa(QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (5, 3)"));
  auto m = cria();
  // No client-database filter at this level.
  EXPECT_EQ(m->RETORNA_PARAMETRO(QStringLiteral("ZORVA"), QStringLiteral("X")), QStringLiteral("sim"));
  // The quotes must be compared as plain text. Joined into the SQL, ''='' would be true for each
  // row and a value would come back.
  EXPECT_EQ(m->RETORNA_PARAMETRO(QStringLiteral("ZORVA"), QStringLiteral("' OR ''='")), QString());
  EXPECT_EQ(Tdm::RETORNA_UNIDADE(QStringLiteral("02"), QStringLiteral("001")), QStringLiteral("02001"));

  // The marker text tells an output left untouched from one that was emptied.
  QString descricao = QStringLiteral("antes"), filtro = QStringLiteral("antes");
  m->MontaFiltroGrupo(QStringLiteral("TABEMPRESA.EMPRESA"), 5, descricao, filtro);
  EXPECT_EQ(descricao, QStringLiteral("CONSOLIDADO MUNICIPAL"));
  // The brackets keep the OR terms together when the filter is combined with other conditions.
  EXPECT_EQ(filtro, QStringLiteral("(TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=3)"));
  descricao = QStringLiteral("antes");
  // Group 9 does not exist: the description keeps its old text, but the filter left from group 5
  // is emptied.
  m->MontaFiltroGrupo(QStringLiteral("TABEMPRESA.EMPRESA"), 9, descricao, filtro);
  EXPECT_EQ(descricao, QStringLiteral("antes"));
  EXPECT_EQ(filtro, QString());

  // The length comes from the global: 4 digits get 9 zeros to reach 13, and a length of 0 adds
  // nothing.
  TamanhoConta = 13;
  EXPECT_EQ(CompletaZerosConta(QStringLiteral("1111")), QStringLiteral("1111000000000"));
  TamanhoConta = 0;
  EXPECT_EQ(CompletaZerosConta(QStringLiteral("1111")), QStringLiteral("1111"));
}

TEST_F(TdmTest, CourtSystemPredicatesKeepTheLastName) {
  cliente(QStringLiteral("MS"));
  auto m = cria();
  // These predicates also write: a true answer stores its system name in BD_SistemaTCE, a false
  // one leaves it alone. Two can be true for the same client, so the order of the calls decides
  // which name remains.
  EXPECT_TRUE(m->BD_Usa_SICOM_MS());
  EXPECT_EQ(BD_SistemaTCE, QStringLiteral("SICOM"));
  EXPECT_FALSE(m->BD_Usa_SIGA());
  EXPECT_EQ(BD_SistemaTCE, QStringLiteral("SICOM"));
  // From 2025 on every MS client uses E-SFINGE.
  EXPECT_TRUE(m->BD_Usa_ESFINGE_MS());
  EXPECT_EQ(BD_SistemaTCE, QStringLiteral("E-SFINGE"));
}

}  // namespace
