// Report header and signer lookups over a small registry: entities with and
// without their own header data (MNOME 'T'), with and without a logo, the
// signers by period and the fallbacks to the client's columns.
#include "core/reporting/TCabecalhoRelatorio.h"
#include "tests/core/reporting/RelatoriosFixture.h"

namespace {

class CabecalhoTest : public RelatoriosTest {
 protected:
  void SetUp() override {
    RelatoriosTest::SetUp();
    // Gives the client's record its own accountant and treasurer, the values expected when an
    // entity has none.
    exec(QStringLiteral(
        "UPDATE CADCLI SET CONN = 'JOAO CLIENTE', CON = 'CONTADOR DO CLIENTE', CPFCON = '999', "
        "TESN = 'TESOUREIRO CLIENTE', TES = 'TESOUREIRO'"));
    // 1: the client's entity (prefecture); 2: own header, no logo;
    // 3: own header with logo; 4: the client's header.
    exec(
        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, DB, TIPO, NOME, NOME_ADMIN1, CARGO_ADMIN1) "
                       "VALUES (1, 0, 1, 'PREFEITURA', 'ADM PREFEITURA', 'ADMINISTRADOR')"));
    // The accountant of entity 2 has a name, CRC and CPF but no title, which leaves the title to
    // be composed from the role and the CRC.
    exec(QStringLiteral(
        "INSERT INTO TABEMPRESA (EMPRESA, DB, MNOME, NOME, ENDERECO, CGC, NOME_CONT, CRC_CONT, UF_CRC_CONT, "
        "CPF_CONT, NOME_AUTORID, CARGO_AUTORID) VALUES (2, 0, 'T', 'CAMARA', 'RUA DA CAMARA', "
        "'22.222.222/0001-22', 'ANA', '123', 'BA', '111', 'PRESIDENTE', 'VEREADOR PRESIDENTE')"));
    exec(QStringLiteral(
        "INSERT INTO TABEMPRESA (EMPRESA, DB, MNOME, NOME, CGC) VALUES (3, 0, 'T', 'FUNDO', '33')"));
    exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, DB, MNOME, NOME) VALUES (4, 0, 'N', 'AUTARQUIA')"));
    // The logo bytes are plain text and no real image: the tests only need to tell whose logo was
    // loaded, "CLI" for the client's or "E3" for that of entity 3.
    exec(QStringLiteral("INSERT INTO LOGO (PK_LOGO, EMPRESA, DB, LOGO, MOSTRA) VALUES (1, 1, 0, :P0, 'S')"),
         {QByteArray("CLI")});
    exec(QStringLiteral("INSERT INTO LOGO (PK_LOGO, EMPRESA, DB, LOGO, MOSTRA) VALUES (3, 3, 0, :P0, 'S')"),
         {QByteArray("E3")});
    // The period row covers March 2025 and names an authority but gives no title, so within the
    // period the name comes from here and the title from the entity.
    exec(QStringLiteral(
        "INSERT INTO ORDENPER (PK_ORDENPER, DB, PERINICI, PERFINAL, EMPRESA, TIPO, AUTORIZADOR_NOME) "
        "VALUES (1, 0, '2025-03-01', '2025-03-31', 2, 'M', 'PRESIDENTE INTERINO')"));
    cab = std::make_unique<TCabecalhoRelatorio>(*dm);
  }
  // An empty dataset gives an empty string, so a logo that was not loaded fails the comparison and
  // no field is read without a row.
  QString logo() {
    return cab->CdsLogo.IsEmpty()
               ? QString()
               : QString::fromLatin1(cab->CdsLogo.FieldByName(QStringLiteral("LOGO")).AsBytes());
  }
  std::unique_ptr<TCabecalhoRelatorio> cab;
};

// Retorna_Entidade() also loads CdsLogo for the entity asked for, so it must be called before
// logo(). "CNPJ" is answered from the column named CGC.
TEST_F(CabecalhoTest, OwnHeaderWithoutLogoGetsTheClientsLogo) {
  EXPECT_EQ(cab->Retorna_Entidade(QStringLiteral("NOME"), 2), QStringLiteral("CAMARA"));
  EXPECT_EQ(logo(), QStringLiteral("CLI"));
  EXPECT_EQ(cab->Retorna_Entidade(QStringLiteral("CNPJ"), 2), QStringLiteral("22.222.222/0001-22"));
}

TEST_F(CabecalhoTest, OwnHeaderWithLogoGetsItsOwn) {
  EXPECT_EQ(cab->Retorna_Entidade(QStringLiteral("CNPJ"), 3), QStringLiteral("33"));
  EXPECT_EQ(logo(), QStringLiteral("E3"));
}

TEST_F(CabecalhoTest, AnEntityWithoutOwnHeaderPrintsTheClients) {
  // Entity 1 is called just "PREFEITURA", so this longer name shows that the header comes from the
  // client's record and not from the entity's row.
  EXPECT_EQ(cab->Retorna_Entidade(QStringLiteral("NOME"), 4), QStringLiteral("PREFEITURA DE TESTE"));
  EXPECT_EQ(cab->Retorna_Entidade(QStringLiteral("ENDERECO"), 4), QStringLiteral("RUA DO CLIENTE, 1"));
  EXPECT_EQ(logo(), QStringLiteral("CLI"));
  // A header field without a value gives an empty string; QString compares null and empty as
  // equal, so either passes.
  EXPECT_EQ(cab->Retorna_Entidade(QStringLiteral("TELEFONE"), 4), QString());
}

// `nome` becomes the test's name and must be unique. `data` is day/month/year, and an empty one
// asks for the signer without a date.
struct CargoCaso {
  const char* nome;
  const char* cargo;
  const char* campo;
  int entidade;
  const char* data;
  const char* esperado;
};

// CabecalhoTest is already a gtest fixture, so only the parameter interface is added; the registry
// is filled anew for each case.
class RetornaCargoTest : public CabecalhoTest, public ::testing::WithParamInterface<CargoCaso> {};

TEST_P(RetornaCargoTest, GivesTheSigner) {
  const CargoCaso& c = GetParam();
  EXPECT_EQ(cab->Retorna_Cargo(QString::fromLatin1(c.cargo), QString::fromLatin1(c.campo), c.entidade,
                               QString::fromLatin1(c.data)),
            QString::fromUtf8(c.esperado));
}

// The cases follow the order of the sources. On 15/03/2025 the March period applies and gives
// "PRESIDENTE INTERINO"; on 15/04/2025 it has ended and the entity's "PRESIDENTE" returns. Entity
// 4 has no signers, so its accountant comes from the client and its ADMIN1 from entity 1, while
// the treasurer's CPF stays empty. A role not known by name reads the column given in `campo`
// directly, here CGC.
INSTANTIATE_TEST_SUITE_P(
    Casos, RetornaCargoTest,
    ::testing::Values(
        CargoCaso{"ContadorSemCargoLevaAPalavraECrc", "CONTADOR", "CARGO", 2, "", "CONTADOR - CRC: 123/BA"},
        CargoCaso{"ContadorDaEntidade", "CONTADOR", "CPF", 2, "", "111"},
        CargoCaso{"ContadorSemNomeUsaOCliente", "CONTADOR", "NOME", 4, "", "JOAO CLIENTE"},
        CargoCaso{"EntidadeZeroEhADoCliente", "CONTADOR", "CARGO", 0, "", "CONTADOR DO CLIENTE"},
        CargoCaso{"PeriodoVigente", "AUTORIDADE", "NOME", 2, "15/03/2025", "PRESIDENTE INTERINO"},
        CargoCaso{"ForaDoPeriodoUsaAEntidade", "AUTORIDADE", "NOME", 2, "15/04/2025", "PRESIDENTE"},
        CargoCaso{"PeriodoSemCargoUsaAEntidade", "AUTORIDADE", "CARGO", 2, "15/03/2025",
                  "VEREADOR PRESIDENTE"},
        CargoCaso{"TesoureiroDoClienteSemCpf", "TESOUREIRO", "CPF", 4, "", ""},
        CargoCaso{"AdminCaiNaPrefeitura", "ADMIN1", "NOME", 4, "", "ADM PREFEITURA"},
        CargoCaso{"OutroCargoLeAColunaNomeada", "QUALQUER", "CGC", 2, "", "22.222.222/0001-22"}),
    [](const auto& caso) { return std::string(caso.param.nome); });

}  // namespace
