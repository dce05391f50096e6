// Routines and shared datasets of the main data module: the warning about
// entities without closing entries, the entities sharing the AUDESP code,
// the authoriser's sources in their order, the bank accounts' provider with
// its change log and reconcile actions, the chart reconcile box, the
// developer-mode report and the special users.
#include "chart/uIPCASP.h"
#include "core/data/BaseDados.h"
#include "core/data/FDQuery.h"
#include "core/data/Intercept.h"
#include "core/data/PastasUsuario.h"
#include "core/data/Tdm.h"
#include "core/data/TdmLog.h"
#include "core/data/Win1252.h"
#include "tests/support/DmAmbienteFake.h"
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// SetUp prepares only the databases and the environment. Each test creates the module itself
// through cria(), so rows and settings it needs at creation can be added first.
class TdmRotinasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LimpaGlobaisBaseDados();
    // The developer mode is set for the whole process and one test below switches it on, so it is
    // reset both before and after each test.
    Intercept::init({});
    exercicio = TestDatabase::create(TestDatabase::Schema::Exercise, QStringLiteral("KALO2025.FDB"));
    pcasp = TestDatabase::create(TestDatabase::Schema::Pcasp, QStringLiteral("TCE_PCASP.FDB"));
    amb.ini.insert(QStringLiteral("KALO/ano"), QStringLiteral("2025"));
    amb.caminhos.insert(QStringLiteral("B"), exercicio->folder() + u'/');
    amb.caminhos.insert(QStringLiteral("TB"), pcasp->folder() + u'/');
    // EMPRESA 1 makes entity 1 the client's own, and AUTORIZN and AUTORIZC are the last source
    // when an authoriser is looked up.
    executa(
        "INSERT INTO CADCLI (DB, EST, MEXER, CLNT1, EMPRESA, AUTORIZN, AUTORIZC) "
        "VALUES (0, 'BA', '2025', 'MUNICIPIO DE VODED', 1, 'JOSE PREFEITO', 'PREFEITO')");
    // Entities 1 to 3 share the code 77 and entity 4 has 12; 2 and 4 have GERA_AUDESP 'S', 3 and 4
    // have INCORPORADO 'S'. The expected texts and lists below depend on this mix, so a change
    // here affects several tests.
    executa(
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP, INCORPORADO) "
        "VALUES (1, 'PREFEITURA', '1', 77, 'N', 'N')");
    executa(
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP, INCORPORADO) "
        "VALUES (2, 'CAMARA', '2', 77, 'S', 'N')");
    executa(
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP, INCORPORADO) "
        "VALUES (3, 'FUNDO', '3', 77, 'N', 'S')");
    executa(
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP, INCORPORADO) "
        "VALUES (4, 'RPPS', '4', 12, 'S', 'S')");
  }
  void TearDown() override {
    LimpaGlobaisBaseDados();
    Intercept::init({});
  }
  // Runs on a connection of its own that ends with the statement, so it works before the module
  // exists and also changes data from outside while the module is in use.
  void executa(const char* sql) { exercicio->connect()->ExecSQL(QString::fromUtf8(sql)); }

  // Boxes raised during creation are discarded, so a test counts only those caused by its own
  // calls.
  std::unique_ptr<Tdm> cria() {
    auto m = std::make_unique<Tdm>(amb);
    m->DataModuleCreate();
    amb.caixas.clear();
    return m;
  }

  // The module is a local of each test, so it is gone before TearDown runs and before these
  // members are destroyed.
  std::unique_ptr<TestDatabase> exercicio, pcasp;
  DmAmbienteFake amb;
};

TEST_F(TdmRotinasTest, ClosingEntriesWarning) {
  // Entity 1: entries without closing; 2: with closing; 3 (incorporated):
  // entries without closing; 4: no entries at all.
  executa("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, IE) VALUES (1, 1, 1)");
  // Entity 2 passes with entries of IE 5 and 33, while entity 3, with a single one of IE 32, is
  // reported.
  executa("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, IE) VALUES (2, 2, 5)");
  executa("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, IE) VALUES (3, 2, 33)");
  executa("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, IE) VALUES (4, 3, 32)");
  executa("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (5, 'SO A CAMARA')");
  executa("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (5, 2)");
  auto m = cria();

  // The first argument tells how to read the second: 0 takes an entity number, 1 with an empty
  // text covers all entities, and 2 takes a group number.
  EXPECT_FALSE(m->verificaFinalizacao(0, QStringLiteral("1")));
  ASSERT_EQ(amb.caixas.size(), 1);
  // One entity gets its own wording, with lines parted by \r alone. Its title is spelled without
  // accents, unlike the title for several entities below, so the two must not be merged unnoticed.
  EXPECT_EQ(amb.caixas[0].texto,
            QStringLiteral("Não foram encontrados os lançamentos de finalização da entidade:\r"
                           "1-PREFEITURA\r\rIsso provavelmente causará diferenças no anexo!"));
  EXPECT_EQ(amb.caixas[0].titulo, QStringLiteral("Atencao"));
  EXPECT_EQ(amb.caixas[0].icone, TDmIcone::Aviso);

  amb.caixas.clear();
  EXPECT_FALSE(m->verificaFinalizacao(1, QString()));
  ASSERT_EQ(amb.caixas.size(), 1);
  // Entity 3 carries the suffix because its INCORPORADO is 'S'. Entity 2 has its closing entries
  // and 4 has no entries, so neither is listed.
  EXPECT_EQ(amb.caixas[0].texto,
            QStringLiteral(
                "Não foram encontrados os lançamentos de finalização das seguintes entidades:\r"
                "1-PREFEITURA\r3-FUNDO (Tipo:INCORPORADA)\r\r"
                "Isso provavelmente causará diferenças no anexo! Verifique se a entidade é incorporavel e se "
                "foi incorporada depois de finalizada! \rPossivel solução: Incorpore apenas a movimentação "
                "contábil da entidade novamente!"));
  EXPECT_EQ(amb.caixas[0].titulo, QStringLiteral("Atenção"));

  // A group whose entities all have closing entries, and an entity without
  // any entry: no box.
  amb.caixas.clear();
  EXPECT_TRUE(m->verificaFinalizacao(2, QStringLiteral("5")));
  EXPECT_TRUE(m->verificaFinalizacao(0, QStringLiteral("4")));
  EXPECT_TRUE(amb.caixas.isEmpty());

  // A failed query: its text in an error box, and False.
  executa("ALTER TABLE CONDIA_TCE DROP IE");
  EXPECT_FALSE(m->verificaFinalizacao(1, QString()));
  ASSERT_EQ(amb.caixas.size(), 1);
  EXPECT_EQ(amb.caixas[0].titulo, QStringLiteral("Erro"));
  EXPECT_EQ(amb.caixas[0].icone, TDmIcone::Erro);
}

TEST_F(TdmRotinasTest, EntitiesSharingTheAudespCode) {
  auto m = cria();
  // 1 is the client's prefecture (kept although GERA_AUDESP is 'N'), 2
  // generates with the same code, 3 does not generate, 4 has another code.
  EXPECT_EQ(m->UG_MESMO_COD_AUDESP(), QStringLiteral("(1,2)"));
  // Entity 1 now neither has TIPO '1' nor generates, yet it stays in the list, which therefore
  // does not shrink to an empty pair of brackets. The second call on the same module sees the
  // updates, so the list is read afresh.
  executa("UPDATE TABEMPRESA SET TIPO = '2' WHERE EMPRESA = 1");
  executa("UPDATE TABEMPRESA SET GERA_AUDESP = 'N' WHERE EMPRESA = 2");
  EXPECT_EQ(m->UG_MESMO_COD_AUDESP(), QStringLiteral("(1)"));
}

TEST_F(TdmRotinasTest, AuthoriserSourcesInOrder) {
  // The ordering officer of entity 2, used when no value range, period row or unit row fits.
  executa(
      "UPDATE TABEMPRESA SET NOME_ORDENA = 'ORDENADOR', CARGO_ORDENA = 'SECRETARIO', CPF_ORDENA = '111' "
      "WHERE EMPRESA = 2");
  // A value of 2000 lies between 1000 and 5000 and selects this row ahead of the entity's ordering
  // officer; the value 0 in the other cases lies outside.
  executa(
      "INSERT INTO TABAUTORIZVALOR (PK_TABAUTORIZVALOR, VALORINI, VALORFIM, NOME, CARGO, CPF) "
      "VALUES (1, 1000, 5000, 'POR VALOR', 'DIRETOR', '222')");
  // Bound to unit 020100, to the operation EMP and to the first half of the year, so it can serve
  // on 10/03/2025 but not on 10/09/2025.
  executa(
      "INSERT INTO ORDENPER (PK_ORDENPER, PERINICI, PERFINAL, CODLO, EMPRESA, TIPO, TIPO_OPERACAO, "
      "AUTORIZADOR_NOME, AUTORIZADOR_CARGO, CPF) VALUES (1, '2025-01-01', '2025-06-30', '020100', 2, 'D', "
      "'EMP', "
      "'DA UNIDADE', 'CHEFE', '333')");
  // Without CODLO the row fits any unit of entity 2, but a row naming the unit goes first: on
  // 10/03/2025 the answer is DA UNIDADE although this row covers that day too.
  executa(
      "INSERT INTO ORDENPER (PK_ORDENPER, PERINICI, PERFINAL, EMPRESA, TIPO, TIPO_OPERACAO, "
      "AUTORIZADOR_NOME) VALUES (2, '2025-01-01', '2025-12-31', 2, NULL, 'EMP', 'SEM UNIDADE')");
  // DTFIM lies long before the dates asked for, and the row is still used for unit 030100 when no
  // period row matches the operation.
  executa(
      "INSERT INTO TABAUTORIZADOR (PK_TABAUTORIZADOR, CODLO, DTFIM, NOME) VALUES (1, '030100', '2000-01-01', "
      "'ANTIGO')");
  auto m = cria();
  struct Caso {
    const char* campo;
    const char* data;
    const char* codlo;
    int entidade;
    double valor;
    const char* operacao;
    const char* esperado;
  };
  // The cases go down the chain of sources: value range, period row of the unit, period row
  // without unit, unit row, ordering officer of the entity, and finally the client's authoriser.
  // Entity 0 is answered like the client's own entity 1. The last case has no CPF in any source
  // and gives an empty text.
  const Caso casos[] = {
      {"NOME", "", "", 2, 2000, "EMP", "POR VALOR"},
      {"CPF", "", "", 2, 2000, "EMP", "222"},
      {"NOME", "10/03/2025", "020100", 2, 0, "EMP", "DA UNIDADE"},
      {"CARGO", "10/03/2025", "020100", 2, 0, "EMP", "CHEFE"},
      // after the period of the unit's row: the row without unit
      {"NOME", "10/09/2025", "020100", 2, 0, "EMP", "SEM UNIDADE"},
      // another operation kind: no period row; the unit's expired row
      {"NOME", "10/03/2025", "030100", 2, 0, "LIQ", "ANTIGO"},
      {"NOME", "10/03/2025", "", 2, 0, "LIQ", "ORDENADOR"},
      {"CPF", "", "", 2, 0, "", "111"},
      // the client's entity has no ordering officer: the client's authoriser
      {"NOME", "", "", 0, 0, "", "JOSE PREFEITO"},
      {"CARGO", "", "", 1, 0, "", "PREFEITO"},
      {"CPF", "", "", 1, 0, "", ""},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(m->Retorna_Autorizador(QString::fromLatin1(c.campo), QString::fromLatin1(c.data),
                                     QString::fromLatin1(c.codlo), c.entidade, c.valor,
                                     QString::fromLatin1(c.operacao)),
              QString::fromLatin1(c.esperado))
        << c.campo << " " << c.data << " " << c.codlo << " " << c.entidade;
  EXPECT_EQ(RetornaCabecalhoRelatorio(QStringLiteral("NOME"), 1, 0), QString());
}

// The initial-budget checks of a Sao Paulo client, over a small court chart.
class VerificacaoInicialTest : public TdmRotinasTest {
 protected:
  // The base SetUp must come first, since it creates the database that executa writes to. D is the
  // folder where the report appears and TD the one holding the chart. EST becomes 'SP' because
  // clients of other states are not checked.
  void SetUp() override {
    TdmRotinasTest::SetUp();
    amb.caminhos.insert(QStringLiteral("D"), dados.path() + u'/');
    amb.caminhos.insert(QStringLiteral("TD"), dados.path() + QStringLiteral("/ref/"));
    QDir(dados.path()).mkpath(QStringLiteral("ref"));
    executa("UPDATE CADCLI SET EST = 'SP'");
  }
  // The chart has this fixed name, with 2012 and BA in it, even for an SP client working in 2025.
  QString plano() const { return dados.filePath(QStringLiteral("ref/PLANO_CONTAS_2012_BA.XML")); }
  // Writes the chart as a dataset file with CONTA and TIPO, replacing an earlier one. The change
  // log is merged before saving, so the file holds the accounts as plain records.
  void gravaPlano(const QList<std::pair<const char*, const char*>>& contas) {
    TClientDataSet c(TClientDataSet::Kind::Plain);
    c.FieldDefs.Add(QStringLiteral("CONTA"), TFieldType::ftString, 15);
    c.FieldDefs.Add(QStringLiteral("TIPO"), TFieldType::ftString, 1);
    c.CreateDataSet();
    for (const auto& [conta, tipo] : contas)
      c.AppendRecord({QString::fromLatin1(conta), QString::fromLatin1(tipo)});
    c.MergeChangeLog();
    c.SaveToFile(plano());
  }
  // The chart of the cases below: analytic expense accounts (TIPO 2), one
  // synthetic one (TIPO 1) and revenue accounts.
  void planoPadrao() {
    // Codes are stored without dots and with a leading digit for the kind: 3 for expense, 4 for
    // revenue. Expense 3.3.90.30.01 becomes 333903001, and revenue 1.1.1.2.00.00 becomes
    // 411120000.
    gravaPlano({{"333903001", "2"}, {"344900000", "2"}, {"331901100", "1"}, {"411120000", "2"}});
  }
  // Returns the report line by line, decoded from Windows-1252. The text ends with \r\n, so
  // splitting leaves one empty element at the end, which is removed: "a\r\n" gives just "a". A
  // missing file gives a marker line, so a comparison fails with a readable difference.
  QStringList relatorio() const {
    QFile f(dados.filePath(QStringLiteral("ERAUDESP.TXT")));
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("(sem arquivo)")};
    const QByteArray b = f.readAll();
    EXPECT_TRUE(b.endsWith("\r\n"));
    QStringList l = Win1252::toUnicode(b).split(QStringLiteral("\r\n"));
    l.removeLast();
    return l;
  }
  QTemporaryDir dados;
};

const QString kCabecalho = QStringLiteral(
    "Compare os códigos abaixo com as tabelas contábeis do Tribunal de Contas e corrija-os antes de gerar os "
    "arquivos.");

TEST_F(VerificacaoInicialTest, OnlySaoPauloAfter2005IsChecked) {
  planoPadrao();
  // Both updates hit the same database, so the second one has to set EST back to 'SP' before it
  // tries the year 2005, which is still outside the check.
  for (const char* cliente :
       {"UPDATE CADCLI SET EST = 'BA'", "UPDATE CADCLI SET EST = 'SP', MEXER = '2005'"}) {
    executa(cliente);
    // A new module for each client row, so that no setting read earlier is carried over.
    auto m = cria();
    EXPECT_FALSE(m->LOA_VERIFICACAO_INICIAL()) << cliente;
    EXPECT_FALSE(QFile::exists(dados.filePath(QStringLiteral("ERAUDESP.TXT")))) << cliente;
    EXPECT_TRUE(amb.caixas.isEmpty()) << cliente;
  }
}

TEST_F(VerificacaoInicialTest, CleanBudgetWritesOnlyTheFirstLine) {
  planoPadrao();
  // Both reserve codes are present here; the old 9999 is rewritten only when 0999 is missing.
  executa("INSERT INTO TABPROJATIV (PROJATIV) VALUES ('0999')");
  executa("INSERT INTO TABPROJATIV (PROJATIV) VALUES ('9999')");
  // Passes each check: the project begins with 2, the group 10 is accepted, and the parts joined
  // behind a 3 give 333903001, an analytic account of the chart.
  executa(
      "INSERT INTO DESORC (FICHA, PROJATIV, FONGRUPO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) "
      "VALUES (1, 2001, '10', '3', '3', '90', '30', '01')");
  // 9.9.99.99.99 is the contingency reserve, not an account of the chart.
  executa(
      "INSERT INTO DESORC (FICHA, PROJATIV, FONGRUPO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) "
      "VALUES (2, 999, '099', '9', '9', '99', '99', '99')");
  executa("INSERT INTO RECTAB (CODRE) VALUES ('1.1.1.2.00.00')");
  executa("INSERT INTO RECORC (FICHA, CODRE, EMPRESA) VALUES (1, '1.1.1.2.00.00', 1)");
  auto m = cria();
  // False means that nothing was found. The report is written all the same, with its heading as
  // the only line.
  EXPECT_FALSE(m->LOA_VERIFICACAO_INICIAL());
  EXPECT_EQ(relatorio(), QStringList{kCabecalho});
  EXPECT_TRUE(amb.caixas.isEmpty());
  // With 0999 present the 9999 code is left alone.
  TFDQuery q(&m->Conexao);
  q.Open(QStringLiteral("SELECT COUNT(*) FROM TABPROJATIV WHERE PROJATIV = '9999'"));
  EXPECT_EQ(q.Fields(0).AsInteger(), 1);
}

TEST_F(VerificacaoInicialTest, EachKindOfFindingHasItsLine) {
  planoPadrao();
  executa("INSERT INTO TABPROJATIV (PROJATIV) VALUES ('9999')");
  // 1: the project code begins with 5; 2: no group of the source, and the
  // account 3.4.4.90.52.99 is found by zeroing its digits back to 344900000;
  // 3: a group outside the list; 4: a wrong reserve code found nowhere;
  // 5: a synthetic account.
  executa(
      "INSERT INTO DESORC (FICHA, PROJATIV, FONGRUPO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) "
      "VALUES (1, 5001, '10', '3', '3', '90', '30', '01')");
  // 3.4.4.90.52.99 gives 344905299, which is not in the chart. Setting digits to zero from the
  // right reaches 344900000, which is analytic, so the sheet gets only the line about its missing
  // group.
  executa(
      "INSERT INTO DESORC (FICHA, PROJATIV, FONGRUPO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) "
      "VALUES (2, 2001, NULL, '4', '4', '90', '52', '99')");
  executa(
      "INSERT INTO DESORC (FICHA, PROJATIV, FONGRUPO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) "
      "VALUES (3, 2001, '3', '3', '3', '90', '30', '01')");
  // The sub-item is 00 instead of 99, so the exemption for the reserve does not apply, and no
  // zeroed form is in the chart. The group '0' is accepted.
  executa(
      "INSERT INTO DESORC (FICHA, PROJATIV, FONGRUPO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) "
      "VALUES (4, 2001, '0', '9', '9', '99', '99', '00')");
  // 331901100 is in the chart, but with TIPO 1: being found is not enough, the account must be
  // analytic.
  executa(
      "INSERT INTO DESORC (FICHA, PROJATIV, FONGRUPO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) "
      "VALUES (5, 2001, '99', '3', '1', '90', '11', '00')");
  // Revenue: 1.1.1.2.50.0.1 is found as 411120000; 9.9.9.9 is not in the
  // chart; 8.8 is in no revenue sheet (no line).
  executa("INSERT INTO RECTAB (CODRE) VALUES ('1.1.1.2.50.0.1')");
  executa("INSERT INTO RECTAB (CODRE) VALUES ('9.9.9.9')");
  executa("INSERT INTO RECTAB (CODRE) VALUES ('8.8')");
  executa("INSERT INTO RECORC (FICHA, CODRE, EMPRESA) VALUES (1, '1.1.1.2.50.0.1', 1)");
  // EMPRESA is NULL, so this sheet causes two lines: one for its unknown code and one for the
  // missing entity.
  executa("INSERT INTO RECORC (FICHA, CODRE, EMPRESA) VALUES (2, '9.9.9.9', NULL)");

  auto m = cria();
  EXPECT_TRUE(m->LOA_VERIFICACAO_INICIAL());
  EXPECT_TRUE(amb.caixas.isEmpty());
  // The order is part of the check: project codes first, then the groups of all expense sheets,
  // then their accounts, then the revenue codes and last the revenue sheets. The OBS line follows
  // sheet 4 alone, because its code is a malformed reserve, and not sheet 5.
  const QStringList esperado = {
      kCabecalho,
      QStringLiteral(
          "-> TABELA DA DESPESA - PROJETO/ATIVIDADE INVÁLIDO PARA AUDESP ->5001 (DEVEM COMEÇAR COM "
          "0,1,2)! Entre nos cadastrados auxiliares - Tabela da despesa - Funcional programática - "
          "Projeto/Atividade e altere o código 5001 (DEVEM COMEÇAR COM 0,1,2)!"),
      QStringLiteral("->FICHA DA DESPESA 2 SEM GRUPO DA FONTE DE RECURSO!"),
      QStringLiteral("->FICHA DA DESPESA 3 COM GRUPO DA FONTE DE RECURSO INVÁLIDO! ->3"),
      QStringLiteral(
          "-> FICHA DA DESPESA - CATEGORIA INVÁLIDA PARA AUDESP:9.9.99.99.00 FICHA:4 ALTERE PARA UMA "
          "CLASSIFICAÇÃO VÁLIDA."),
      QStringLiteral("OBS:RESERVA DE CONTINGÊNCIA DEVE SER:9.9.99.99.99 E RESERVA DO RPPS: 7.7.99.99.99"),
      QStringLiteral(
          "-> FICHA DA DESPESA - CATEGORIA INVÁLIDA PARA AUDESP:3.1.90.11.00 FICHA:5 ALTERE PARA UMA "
          "CLASSIFICAÇÃO VÁLIDA."),
      QStringLiteral(
          "->CODIGO DE RECEITA INVÁLIDO PARA AUDESP:9999 SOLUÇÃO: ENTRE NO MÓDULO "
          "ORÇAMENTO->CADASTROS AUXILIARES->TABELA DA RECEITA E ALTERE O CÓDIGO DE RECEITA PARA UM "
          "CÓDIGO VÁLIDO"),
      QStringLiteral("->FICHA DA RECEITA 2 SEM ESPECIFICAÇÃO DA ENTIDADE !"),
  };
  EXPECT_EQ(relatorio(), esperado);
  // Without 0999 the old 9999 code became 0999, and that was committed.
  TFDQuery q(&m->Conexao);
  // LIST joins all codes into one text, so "0999" alone proves that the old row was renamed and no
  // second one was added.
  q.Open(QStringLiteral("SELECT LIST(PROJATIV) FROM TABPROJATIV"));
  EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("0999"));
  EXPECT_FALSE(m->Conexao.InTransaction());
  // QrAux1 is shared by the module's routines, so the check must leave it closed.
  EXPECT_FALSE(m->QrAux1.Active());
}

TEST_F(VerificacaoInicialTest, UnreadableChartIsAnOutdatedReferenceTable) {
  // prepara puts the chart into the state to be tested, and erro is a fragment that the reported
  // error must contain.
  struct Caso {
    const char* o_que;
    std::function<void()> prepara;
    const char* erro;  // part of the error text
  };
  const Caso casos[] = {
      {"missing", [] {}, "PLANO_CONTAS_2012_BA.XML"},
      {"corrupt",
       [this] {
         // Plain text under the chart's name: the file can be opened but is not a dataset.
         QFile f(plano());
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write("CONTA;TIPO\r\n333903001;2\r\n");
       },
       "inválido"},
      {"without the CONTA field",
       [this] {
         // A well-formed dataset file whose only field is CODIGO, so reading it succeeds and the
         // failure comes from the missing CONTA.
         TClientDataSet c(TClientDataSet::Kind::Plain);
         c.FieldDefs.Add(QStringLiteral("CODIGO"), TFieldType::ftString, 15);
         c.CreateDataSet();
         c.AppendRecord({QStringLiteral("333903001")});
         c.MergeChangeLog();
         c.SaveToFile(plano());
       },
       "CONTA"},
  };
  for (const auto& c : casos) {
    // Removes the chart left by the previous case; for the "missing" case this is the whole
    // preparation.
    QFile::remove(plano());
    c.prepara();
    auto m = cria();
    // True also covers a check that could not be completed, so callers cannot take it as a sign
    // that the budget was examined.
    EXPECT_TRUE(m->LOA_VERIFICACAO_INICIAL()) << c.o_que;
    ASSERT_EQ(amb.caixas.size(), 2) << c.o_que;
    const QString tabdef =
        QStringLiteral("Tabdef está desatualizado! Atualize o TABDEF! O seguinte erro ocorreu:");
    EXPECT_TRUE(amb.caixas[0].texto.startsWith(tabdef)) << c.o_que;
    // The part behind the fixed prefix is the bare error. The same text must return in the second
    // box and behind "FALHA-> " in the report.
    const QString erro = amb.caixas[0].texto.mid(tabdef.size());
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.erro))) << c.o_que << ": " << erro.toStdString();
    EXPECT_EQ(amb.caixas[0].titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(amb.caixas[0].icone, TDmIcone::Aviso);
    // The check ends with that error: the failure line and its own box.
    EXPECT_EQ(amb.caixas[1].texto, erro) << c.o_que;
    EXPECT_EQ(relatorio(), (QStringList{kCabecalho, QStringLiteral("FALHA-> ") + erro})) << c.o_que;
    EXPECT_FALSE(m->QrAux1.Active());
  }
}

TEST_F(TdmRotinasTest, StandardPlanNeedsTheEngine) {
  auto m = cria();
  // With the engine object taken away, the call must raise EDatabaseError instead of following an
  // empty pointer.
  m->PCASP_OBJ.reset();
  EXPECT_THROW(m->BD_Usa_MCASP(), EDatabaseError);
}

TEST_F(TdmRotinasTest, BankAccountsProviderLogsAndReconciles) {
  executa("INSERT INTO DESCON (PK_DESCON, BANCO, CONTA, EMPRESA) VALUES (10, '001', '1234', 1)");
  auto m = cria();
  m->garanteConexao();
  // The log is declared after the module and so is destroyed before it. That is why m->Log is set
  // back to nullptr at the end of the test.
  TdmLog log(m->Conexao);
  m->Log = &log;
  NomeUsuario = QStringLiteral("ANA");
  QStringList traduzidos;
  // Replaces the translator with one that collects the texts, so the test can count what was
  // passed on.
  m->TrataErroBanco = [&](const QString& t) { traduzidos << t; };

  // The command text introduces the parameter, so it is set first; the value has to follow before
  // Open sends the query.
  m->cdsDESCONCorrente.setCommandText(QStringLiteral("SELECT * FROM DESCON WHERE EMPRESA = :EMPRESA"));
  m->cdsDESCONCorrente.Params.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(1);
  m->cdsDESCONCorrente.Open();
  ASSERT_EQ(m->cdsDESCONCorrente.RecordCount(), 1);
  m->cdsDESCONCorrente.Edit();
  m->cdsDESCONCorrente.FieldByName(QStringLiteral("CONTA")).setAsString(QStringLiteral("9999"));
  m->cdsDESCONCorrente.Post();
  // Post changes only the client dataset. This call carries the change to the database and has the
  // log record it.
  EXPECT_EQ(m->AplicaDESCONCorrente(), 0);
  {
    // A separate connection sees only committed data, so these reads prove that both the account
    // and its log entry were committed.
    auto c = exercicio->connect();
    TFDQuery q(c.get());
    q.Open(QStringLiteral("SELECT CONTA FROM DESCON WHERE PK_DESCON = 10"));
    EXPECT_EQ(q.Fields(0).AsString().trimmed(), QStringLiteral("9999"));
    q.Close();
    q.Open(QStringLiteral("SELECT USUARIO, TABELA, ACAO FROM LOG_DB"));
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.Fields(0).AsString().trimmed(), QStringLiteral("ANA"));
    EXPECT_EQ(q.Fields(1).AsString().trimmed(), QStringLiteral("DESCON"));
    EXPECT_EQ(q.Fields(2).AsString().trimmed(), QStringLiteral("ALTEROU"));
  }

  // A refused change goes to the translator; an insert is kept for
  // correction, a delete is given up.
  TReconcileAction acao = TReconcileAction::raSkip;
  const EDatabaseError erro(QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"PK_DESCON\""));
  m->cdsDESCONCorrente.OnReconcileError(m->cdsDESCONCorrente, erro, TUpdateKind::ukInsert, acao);
  EXPECT_EQ(acao, TReconcileAction::raCorrect);
  m->cdsDESCONCorrente.OnReconcileError(m->cdsDESCONCorrente, erro, TUpdateKind::ukModify, acao);
  EXPECT_EQ(acao, TReconcileAction::raCorrect);
  // A refused deletion leaves nothing to correct, so the change is cancelled and the record stays.
  m->cdsDESCONCorrente.OnReconcileError(m->cdsDESCONCorrente, erro, TUpdateKind::ukDelete, acao);
  EXPECT_EQ(acao, TReconcileAction::raCancel);
  EXPECT_EQ(traduzidos.size(), 3);
  EXPECT_EQ(traduzidos.value(0), erro.Message());
  m->cdsDESCONCorrente.Close();
  m->Log = nullptr;
}

TEST_F(TdmRotinasTest, ChartReconcileBoxSkipsTheRecord) {
  auto m = cria();
  // Starts as raAbort, so raSkip can only have been set by the handler.
  TReconcileAction acao = TReconcileAction::raAbort;
  m->CDSCONPLA.OnReconcileError(m->CDSCONPLA, EDatabaseError(QStringLiteral("lock conflict")),
                                TUpdateKind::ukModify, acao);
  EXPECT_EQ(acao, TReconcileAction::raSkip);
  ASSERT_EQ(amb.caixas.size(), 1);
  EXPECT_EQ(amb.caixas[0].texto,
            QStringLiteral("Atenção: O seguinte erro ocorreu: \r\rlock conflict\r\rOperação Cancelada !!!"));
}

TEST_F(TdmRotinasTest, DeveloperReportIsShownAndSpecialUsersAreSettings) {
  // The list is parted at commas, its entries are trimmed, and case is ignored: " suporte "
  // matches the login "Suporte".
  amb.ini.insert(QStringLiteral("KALO/usuarios_master"), QStringLiteral(" suporte , ADMIN"));
  amb.ini.insert(QStringLiteral("KALO/cnpj_master"), QStringLiteral("00.000.000/0001-91"));
  auto m = cria();
  LoginUsuario = QStringLiteral("Suporte");
  EXPECT_TRUE(m->USUARIO_MASTER());
  // The same module answers differently after the login changes, so the login is read at each
  // call.
  LoginUsuario = QStringLiteral("maria");
  EXPECT_FALSE(m->USUARIO_MASTER());

  // The empty required field of a post in the developer mode reaches a box.
  Intercept::init({QStringLiteral("ruzad"), QStringLiteral("1"), QStringLiteral("design")});
  TClientDataSet cds;
  // The name is printed in the report as **cdsTeste**, so it must be set for the expected text to
  // match.
  cds.Name = QStringLiteral("cdsTeste");
  cds.FieldDefs.Add(QStringLiteral("NOME"), TFieldType::ftString, 20, true);
  cds.CreateDataSet();
  cds.Append();
  EXPECT_ANY_THROW(cds.Post());  // the report comes before the required-field check
  // The dataset does not belong to the module, yet its report arrives in the module's boxes: the
  // hook works for all datasets of the process.
  ASSERT_EQ(amb.caixas.size(), 1);
  EXPECT_EQ(amb.caixas[0].texto,
            QStringLiteral("** ANALISE APENAS EM DESIGN        **\r"
                           "** CAMPOS REQUERIDOS SEM PREENCHER **\r**cdsTeste**\rNOME()\r"));
}

TEST_F(TdmRotinasTest, InMemoryPlanDatasetsHaveTheirFields) {
  auto m = cria();
  // The module supplies the field definitions; the dataset can take records only after this call.
  m->CdsRiscos.CreateDataSet();
  m->CdsRiscos.AppendRecord(
      {2, QStringLiteral("B"), 1.5, QStringLiteral("X"), 2.0, 2025, QString(), QString()});
  m->CdsRiscos.AppendRecord(
      {1, QStringLiteral("A"), 1.0, QStringLiteral("Y"), 3.0, 2025, QString(), QString()});
  // The record with 1 and "A" was appended second but comes first, so the dataset is sorted and
  // does not keep the order of insertion.
  m->CdsRiscos.First();
  EXPECT_EQ(m->CdsRiscos.FieldByName(QStringLiteral("DESC1")).AsString(), QStringLiteral("A"));
  EXPECT_EQ(m->CdsRiscos.FieldByName(QStringLiteral("SQL")).Size(), 256);
  // The definitions are checked directly, without creating these datasets.
  EXPECT_EQ(m->CdsAcao.FieldDefs.Find(QStringLiteral("TIPOACAO"))->Size, 20);
  EXPECT_EQ(m->CdsPrograma.FieldDefs.Find(QStringLiteral("CODPROG"))->DataType, TFieldType::ftLargeint);
  EXPECT_EQ(m->CdsMetas.FileName, QStringLiteral("LDOMETAS.XML"));
}

}  // namespace

namespace {

// Redirects APPDATA and USERDOMAIN into a temporary folder. The environment belongs to the whole
// process, so the earlier values are kept and put back in TearDown; the folders below are
// therefore made outside the real user profile.
class PastaUsuarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(raiz.isValid());
    exe = raiz.filePath(QStringLiteral("Programas/KALO 8/"));
    QDir().mkpath(exe);
    appdata = raiz.filePath(QStringLiteral("perfil"));
    antesAppdata = qEnvironmentVariable("APPDATA");
    antesDominio = qEnvironmentVariable("USERDOMAIN");
    qputenv("APPDATA", appdata.toUtf8());
    qputenv("USERDOMAIN", "quendral");
    // This file is the one copied to the user folder; without it camIniUsr falls back to the
    // executable's folder.
    grava(exe + QStringLiteral("system.ini"), "[x]\n");
  }
  void TearDown() override {
    qputenv("APPDATA", antesAppdata.toUtf8());
    qputenv("USERDOMAIN", antesDominio.toUtf8());
  }
  // Opening with WriteOnly truncates, so a second call replaces the whole KALO.INI and no earlier
  // setting survives. ASSERT_TRUE returns from the function it stands in, which is why this one
  // must return void.
  static void grava(const QString& arquivo, const char* texto) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
  }
  QTemporaryDir raiz;
  QString exe, appdata, antesAppdata, antesDominio;
};

TEST_F(PastaUsuarioTest, TerminalServicesGiveTheUserFolder) {
  // Without the switch: the executable's folder.
  grava(exe + QStringLiteral("KALO.INI"), "[KALO]\nano=2025\n");
  EXPECT_EQ(camIniUsr(exe), exe);
  // Without the switch nothing may be created or copied in the profile either.
  EXPECT_FALSE(QFile::exists(appdata + QStringLiteral("/Quendral/KALO_8/system.ini")));

  // Section and key are found regardless of case, and the blanks around "=" do not matter. The
  // blank in the installation folder's name becomes an underscore in the user path.
  grava(exe + QStringLiteral("KALO.INI"), "[Kalo]\r\nTerminal_Services = S\r\n");
  EXPECT_EQ(camIniUsr(exe), appdata + QStringLiteral("/Quendral/KALO_8/"));
  EXPECT_TRUE(QFile::exists(appdata + QStringLiteral("/Quendral/KALO_8/system.ini")));
  // The maker's own domain keeps one folder per installation.
  EXPECT_EQ(camIniUsr(exe, QStringLiteral("QUENDRAL")), appdata + QStringLiteral("/Quendral/KALO_8/KALO_8/"));
  // The environment holds the domain in lower case while the call above passes it in upper case,
  // so that comparison ignores case too. On a match the installation's name is added once more to
  // the path.
  EXPECT_EQ(GetEnvVarValue(QStringLiteral("USERDOMAIN")), QStringLiteral("quendral"));
}

TEST_F(PastaUsuarioTest, OtherFoldersAndFailuresKeepTheExecutablesFolder) {
  const QString outro = raiz.filePath(QStringLiteral("Programas/Outro/"));
  QDir().mkpath(outro);
  grava(outro + QStringLiteral("KALO.INI"), "[KALO]\nTERMINAL_SERVICES=S\n");
  EXPECT_EQ(camIniUsr(outro), outro);
  // No system.ini to copy: the executable's folder.
  QFile::remove(exe + QStringLiteral("system.ini"));
  grava(exe + QStringLiteral("KALO.INI"), "[KALO]\nTERMINAL_SERVICES=S\n");
  EXPECT_EQ(camIniUsr(exe), exe);
  // A variable that is not set gives an empty text, not an error.
  EXPECT_EQ(GetEnvVarValue(QStringLiteral("KALO_VARIAVEL_QUE_NAO_EXISTE")), QString());
}

}  // namespace
