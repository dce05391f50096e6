// The basic registers, the budget structure, the budget and the assets as
// the generators of 2022 and of the older exercises write them: the record
// length of every layout per generator, and the records where these
// exercises differ from the current one (sources of funds of FONCODIGO, the
// chart with its court sequence on 18 characters and its parts of 97, the
// revenue items, the revenue kinds of the forecast, the appropriations by
// FONCODIGO with the keys already sent, the budget-guidelines law and its
// error rows, the fuel codes of the fleet).
#include <gtest/gtest.h>

#include <QFile>

#include "core/data/ClientDataSet.h"
#include "core/data/BaseDados.h"
#include "siga/generators/uDmGeraArquivoTXT.h"
#include "siga/generators/uDmGeraArquivoTXT2021.h"
#include "tests/siga/LayoutsOrcamento2025_erros.h"
#include "tests/siga/SigaRunFixture.h"

namespace {

// A run of n blanks, for fields that a record leaves empty. The count is part of the record
// length, so it has to match the width of the field.
QString sp(int n) { return QString(n, u' '); }

// The run of the generator of 2022, or of the older one for an exercise
// before it.
class CadastroAnterior : public SigaRunBase, public ::testing::WithParamInterface<int> {
 protected:
  // The order matters: usaExercicio writes into run and dm, which have to exist by then. Since it
  // runs for each test, a year changed in the middle of one test does not carry over to the next.
  void SetUp() override {
    SigaRunBase::SetUp();
    usaExercicio(GetParam());
  }
  // Picks the generator by the parameter: 2022 gets TDmGeraArquivoTXT2021, another year
  // TDmGeraArquivoTXT. Both are handed back as TDmGeraArquivoTXT2025, the type through which the
  // tests call them. The choice is made from GetParam(), so a later usaExercicio changes the year
  // but not the generator.
  std::unique_ptr<TDmGeraArquivoTXT2025> criaGerador() override {
    if (GetParam() == 2022) return std::make_unique<TDmGeraArquivoTXT2021>(*dm, janela);
    return std::make_unique<TDmGeraArquivoTXT>(*dm, janela);
  }
  int exercicio() const override { return GetParam(); }
  // Tells the tests which expectations apply. It looks at the parameter and not at ano_, so it
  // keeps its answer after usaExercicio has moved to another year.
  bool de2022() const { return GetParam() == 2022; }

  // The exercise of the run and of the database (the older generator serves
  // several).
  void usaExercicio(int ano, int m = 3) {
    // The year is held in several places: ano_ for the expected records, _Mexer and _Ano in the
    // run, DMExercicio in the data module and the global ExercicioAtual. They are set together,
    // and the month after them, so that generator and expectations speak of the same exercise.
    // Setting one alone would leave them in disagreement.
    ano_ = QString::number(ano);
    run->_Mexer = run->_Ano = ano_;
    dm->DMExercicio = ano_;
    ExercicioAtual = ano_;
    mes(m, ano);
  }
  const QString& ano() const { return ano_; }

  // Drops the header and keeps the trailer, which is why the expected lists end with a "9" record
  // and their numbers start at 2. An empty result is returned as it is, since removeFirst needs at
  // least one element.
  QStringList detalhes(const QString& arquivo) {
    QStringList l = linhas(arquivo);
    if (!l.isEmpty()) l.removeFirst();
    return l;
  }

  // The court's chart of accounts of these exercises, in the output folder.
  void planoDoTribunal(const QList<QPair<QString, int>>& contas) {
    // Writes the pairs of masked code and sequence as a dataset file and points the run to it. The
    // file name says 2019 for both parameters. An empty list gives a chart without rows, so no
    // account finds a sequence.
    TClientDataSet plano(TClientDataSet::Kind::Plain);
    plano.FieldDefs.Add(QStringLiteral("CODIGO"), TFieldType::ftString, 40);
    plano.FieldDefs.Add(QStringLiteral("SEQ"), TFieldType::ftInteger);
    plano.CreateDataSet();
    for (const auto& c : contas) plano.AppendRecord({c.first, c.second});
    run->ArquivoPlanoTCE = saida->path() + QStringLiteral("/PLANO_CONTAS_2019_BA.XML");
    plano.SaveToFile(run->ArquivoPlanoTCE);
  }

  QString ano_;
};

// Runs the tests once with each generator; the names end in Exercicio2022 or Exercicio2019. Other
// years are reached inside the tests, through usaExercicio on the older generator.
INSTANTIATE_TEST_SUITE_P(Exercicios, CadastroAnterior, ::testing::Values(2022, 2019),
                         [](const auto& p) { return "Exercicio" + std::to_string(p.param); });

// A guard on the widths: a field added, dropped or resized shows here by file name, before one has
// to compare whole records.
TEST_P(CadastroAnterior, RecordLengthOfEveryLayout) {
  struct Caso {
    TSigaLayout layout;
    int tamanho;
  };
  // EspRec is the one layout whose length depends on the generator: in 2022 it has four more
  // characters, the blanks called fim in the test of the revenue items. The other lengths hold for
  // both.
  const Caso casos[] = {
      {run->LayoutFonte(), 107},
      {run->LayoutOrgao(), 96},
      {run->LayoutUnidOrca(), 99},
      {run->LayoutRespOrgao(), 69},
      {run->LayoutPrograma(), 211},
      {run->LayoutProjAtv(), 655},
      {run->LayoutEspRec(), de2022() ? 204 : 200},
      {run->LayoutEspDesp(), 136},
      {run->LayoutPrevRec(), 57},
      {run->LayoutDotacao(), 83},
      {run->LayoutMetasArrecada(), 257},
      {run->LayoutCronoDesemb(), 239},
      {run->LayoutProcesso_LDO(), 95},
      {run->LayoutPatrimonio(), 251},
      {run->LayoutFrota(), 150},
  };
  // The layout goes through LayoutDoPerfil first, so the length measured is that of the layout as
  // adapted to the run, not that of the bare definition.
  for (const Caso& c : casos)
    EXPECT_EQ(TamanhoRegistro(run->LayoutDoPerfil(c.layout)), c.tamanho) << c.layout.Arquivo.toStdString();
}

// ---------------------------------------------------------------- sources of funds and chart

TEST_P(CadastroAnterior, EverySourceOfFundsOfTheTableWithItsCodeTwice) {
  // A code such as '01' loses its leading zero and is set to the right in four characters, "   1",
  // twice in a row. The description is written in capitals without accents. The record adds up to
  // 1+4+4+4+80+4+10 = 107, the length given for Fonte above.
  exec(QStringLiteral(
      "INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC) VALUES ('01', 'Recursos Ordinários');"
      "INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC) VALUES ('15', 'Transferências do FUNDEB')"));
  run->GeraFonte();
  EXPECT_EQ(
      linhas("Fonte.txt"),
      (QStringList{
          cabecalho("Fonte"),
          "1" + num("12", 4) + "   1" + "   1" + pad("RECURSOS ORDINARIOS", 80) + ano() + num("2", 10),
          "1" + num("12", 4) + "  15" + "  15" + pad("TRANSFERENCIAS DO FUNDEB", 80) + ano() + num("3", 10),
          "9" + num("4", 10)}));
}

// A small chart in which each account stands for one rule of selection. The January and March
// tests read the same rows and differ in the month alone, so a change to one row has to be checked
// against both lists.
class ContaContAnterior : public CadastroAnterior {
 protected:
  // The prefix 1111102 marks the bank accounts' part of the chart. Account 1111102010000 therefore
  // gets no record of its own; in its place comes the account of DESCON that refers to it.
  void SetUp() override {
    CadastroAnterior::SetUp();
    // Two cash accounts (the second of nature 'X', without entries), the
    // bank accounts' account (its prefix is a bank prefix of the unit), a
    // non-budget sheet's account and a synthetic one.
    run->FILTRO_BALCO_DESCON = {QStringLiteral("1111102")};
    // ENVIADO_TCE holds a month: '03' is what brings an account into the March file, and '01'
    // keeps 'Caixa Filial' out of it. The year goes into the insertion dates through %1, so the
    // rows fit both parameters.
    exec(QStringLiteral(
             "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, ESCRITURACAO, ENVIADO_TCE) VALUES "
             "('1111101010000', 'Caixa', 'A', 'D', 'S', '03');"
             "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, ESCRITURACAO, ENVIADO_TCE) VALUES "
             "('1111101010100', 'Caixa Filial', 'A', 'X', 'N', '01');"
             "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, ESCRITURACAO, ENVIADO_TCE) VALUES "
             "('1111102010000', 'Bancos Conta Movimento', 'A', 'D', 'S', '03');"
             "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, ESCRITURACAO, ENVIADO_TCE) VALUES "
             "('2188101000000', 'Consignações', 'A', 'C', 'S', '03');"
             "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, ESCRITURACAO, ENVIADO_TCE) VALUES "
             "('1111100000000', 'Caixa e Equivalentes', 'S', 'D', 'N', '03');"
             // A bank account of the unit inserted in March and one of another unit.
             "INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BALCO, BALCO_TCE, SEQUENCIAL, NOME_COMPLETO, "
             "FONCODIGO, BANCO, AGENCIA, CONTAC, DT_INSERIR) VALUES (1, '1', 1, '1111102010000', "
             "'1111102010000', 7, 'Banco do Brasil CC 123', '01', '001', '1234-5', '12345-6', '%1-03-10');"
             "INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BALCO, BALCO_TCE, SEQUENCIAL, NOME_COMPLETO, "
             "FONCODIGO, DT_INSERIR) VALUES (2, '2', 3, '1111102010000', '1111102010000', 8, 'Instituto', "
             "'02', '%1-03-11');"
             "INSERT INTO EXTRA (PK_EXTRA, EXTRA, EMPRESA, BALCO_TCE, DESCRICAO) VALUES (1, 5, 1, "
             "'2188101000000', 'Consignações INSS')")
             .arg(ano()));
    // The court's chart: 18 characters of the masked code are its key, so
    // the entry of 15 characters matches no account.
    planoDoTribunal({{QStringLiteral("1.1.1.1.1.01.01.00"), 123},
                     {QStringLiteral("1.1.1.1.1.01.01"), 999},
                     {QStringLiteral("1.1.1.1.1.02.01.00"), 45}});
  }

  // Puts together a record of 185 characters. The caller must pass seq with 5 characters, fonte
  // with 4 and dadosBanco with 26, blanks included, since these three are not padded here; a
  // shorter text would shift the fields behind it.
  QString conta(const char* mascara, const char* tipo, const QString& mes, const QString& seq,
                const QString& fonte, const char* titulo, const char* banco, const char* natureza,
                const char* lancamentos, const QString& dadosBanco, const char* n) {
    return "1" + ano() + num("12", 4) + pad(mascara, 34) + tipo + ano() + mes + sp(34) + seq + fonte +
           pad(titulo, 50) + pad(banco, 4) + natureza + lancamentos + dadosBanco + num(n, 10);
  }
};

INSTANTIATE_TEST_SUITE_P(Exercicios, ContaContAnterior, ::testing::Values(2022, 2019),
                         [](const auto& p) { return "Exercicio" + std::to_string(p.param); });

// January lists the chart as a whole, whatever month ENVIADO_TCE names, and also the bank account
// inserted in March. Left out are the synthetic account, the bank account of entity 3 and the two
// chart accounts represented by a bank account and by a non-budget sheet.
TEST_P(ContaContAnterior, JanuaryListsTheChartTheBankAccountsAndTheNonBudgetSheets) {
  EXPECT_TRUE(run->ArquivoPlanoTCE.endsWith(QStringLiteral("PLANO_CONTAS_2019_BA.XML")));
  mes(1, ano().toInt());
  run->GeraContaCont();
  const QStringList l = linhas("ContaCont_1.txt");
  const QString bancoVazio = sp(26);
  // The first digit after the account tells the three origins apart: 5 for a chart account, 1 for
  // a bank account, 6 for a non-budget sheet. ESCRITURACAO 'S' and 'N' become 1 and 2. Agency
  // '1234-5' and account '12345-6' lose their hyphens, and bank '001' its zeros.
  EXPECT_EQ(l, (QStringList{
                   cabecalho("ContaCont"),
                   conta("1.1.1.1.1.01.01.00.00.00.00.00", "5", "01", num("123", 5), sp(4), "CAIXA", "N", "D",
                         "1", bancoVazio, "2"),
                   // 'X' is written "M"; the entry of 15 characters is not its sequence.
                   conta("1.1.1.1.1.01.01.01.00.00.00.00", "5", "01", sp(5), sp(4), "CAIXA FILIAL", "N", "M",
                         "2", bancoVazio, "3"),
                   conta("1.1.1.1.1.02.01.00.00.01.00.07", "1", "01", num("45", 5), "   1",
                         "BANCO DO BRASIL CC 123", "S", "D", "1",
                         "   1" + pad("12345", 12) + pad("123456", 10), "4"),
                   conta("2.1.8.8.1.01.00.00.00.01.00.05", "6", "01", sp(5), sp(4), "CONSIGNACOES INSS", "N",
                         "C", "1", bancoVazio, "5"),
                   "9" + num("6", 10),
               }));
  // Stops before l[1] is read if the file came out empty or with a header alone.
  ASSERT_GE(l.size(), 2);
  EXPECT_EQ(l[1].size(), 185);
  EXPECT_FALSE(QFile::exists(saida->path() + QStringLiteral("/ContaCont_2.txt")));
}

// No month is set here, so the run stays in March, the default of usaExercicio. Two accounts
// remain: 'Caixa', marked '03', and the bank account inserted on 10 March. The non-budget sheet is
// absent although its chart account is marked '03' too.
TEST_P(ContaContAnterior, LaterMonthsListTheAccountsSentInTheMonthAndTheNewBankAccounts) {
  run->GeraContaCont();
  EXPECT_EQ(linhas("ContaCont_1.txt"), (QStringList{
                                           cabecalho("ContaCont"),
                                           conta("1.1.1.1.1.01.01.00.00.00.00.00", "5", "03", num("123", 5),
                                                 sp(4), "CAIXA", "N", "D", "1", sp(26), "2"),
                                           conta("1.1.1.1.1.02.01.00.00.01.00.07", "1", "03", num("45", 5),
                                                 "   1", "BANCO DO BRASIL CC 123", "S", "D", "1",
                                                 "   1" + pad("12345", 12) + pad("123456", 10), "3"),
                                           "9" + num("4", 10),
                                       }));
}

// Checks both sides of the limit: 97 accounts still fit in one file, and the 98th opens a second
// one. A full part has 99 lines, that is header, 97 records and trailer.
TEST_P(CadastroAnterior, TheChartGoesInPartsOf97Records) {
  mes(1, ano().toInt());
  // No account inserted here starts with 0, so this prefix takes none of them out as a bank
  // account and the count of records equals the count of rows.
  run->FILTRO_BALCO_DESCON = {QStringLiteral("0")};
  planoDoTribunal({});
  // Inserts the accounts numbered de to ate, both included, with one Firebird block. The code is
  // 1111101 followed by the number on six digits, so number 98 gives 1111101000098.
  auto contas = [&](int de, int ate) {
    dm->Conexao.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = %1; BEGIN WHILE (I <= %2) DO "
                                       "BEGIN INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, ESCRITURACAO) "
                                       "VALUES ('1111101' || LPAD(:I, 6, '0'), 'Conta', 'A', 'D', 'S'); "
                                       "I = I + 1; END END")
                            .arg(de)
                            .arg(ate));
  };
  contas(1, 97);
  run->GeraContaCont();
  QStringList p1 = linhas("ContaCont_1.txt");
  EXPECT_EQ(p1.size(), 99);
  EXPECT_EQ(p1.last(), "9" + num("99", 10));
  EXPECT_FALSE(QFile::exists(saida->path() + QStringLiteral("/ContaCont_2.txt")));

  // Adds one account to the 97 already there and generates again. The first part has 99 lines as
  // before, so the second run replaces the file and does not append to it.
  contas(98, 98);
  run->GeraContaCont();
  p1 = linhas("ContaCont_1.txt");
  const QStringList p2 = linhas("ContaCont_2.txt");
  EXPECT_EQ(p1.size(), 99);
  ASSERT_EQ(p2.size(), 3);
  EXPECT_EQ(p2[0], cabecalho("ContaCont"));
  // The 98th account: 1111101000098 and six zeros.
  EXPECT_EQ(p2[1].mid(9, 34), pad("1.1.1.1.1.01.00.00.98.00.00.00", 34));
  EXPECT_EQ(p2[1].right(10), num("2", 10));
  EXPECT_EQ(p2[2], "9" + num("3", 10));
}

// ---------------------------------------------------------------- revenue and expense items

TEST_P(CadastroAnterior, RevenueItemsOfTheRevenueTable) {
  // The five rows are one case each: a synthetic item that lends its name, the item that refers to
  // it by CODRE_ORIGEM, one with a court code in COD_TCE and no origin, a deduction, and a code
  // 9999.
  exec(QStringLiteral(
      "INSERT INTO RECTAB (PK_RECTAB, CODRE, NOMRE, VALIDO, TIPO) VALUES (1, '1112010100', 'Imposto "
      "Predial', 'N', 'S');"
      "INSERT INTO RECTAB (PK_RECTAB, CODRE, CODRE_ORIGEM, NOMRE, VALIDO, TIPO) VALUES (2, '11120101', "
      "'1112010100', 'IPTU Principal', 'S', 'A');"
      "INSERT INTO RECTAB (PK_RECTAB, CODRE, COD_TCE, NOMRE, VALIDO, TIPO) VALUES (3, '17180111', "
      "'1.7.1.8.01.1.1.00.00.01', 'FUNDEB', 'S', 'A');"
      "INSERT INTO RECTAB (PK_RECTAB, CODRE, NOMRE, VALIDO, TIPO) VALUES (4, '97110000', 'Dedução FUNDEB', "
      "'S', 'A');"
      "INSERT INTO RECTAB (PK_RECTAB, CODRE, NOMRE, VALIDO, TIPO) VALUES (5, '99990000', 'A classificar', "
      "'S', 'A')"));
  // These four blanks are the whole difference between the lengths 204 and 200 of EspRec.
  const QString fim = de2022() ? sp(4) : QString();
  // ano() is read when the lambda is called, not when it is defined. The same lambda therefore
  // writes 2017 after usaExercicio(2017), whereas itens, built earlier, keeps the year of the
  // parameter.
  auto item = [&](const char* codigo, const char* nome, const char* curto, const char* n) {
    return "1" + num("12", 4) + num(codigo, 18) + pad(nome, 150) + num(curto, 12) + ano() + "1" + fim +
           num(n, 10);
  };
  // The name is the origin item's; a court code of 14 digits keeps its first
  // 12 in the short field; no deduction from 2018 on, never 9999.
  const QStringList itens = {item("1112010100", "IMPOSTO PREDIAL", "1112010100", "2"),
                             item("17180111000001", "", "171801110000", "3")};
  // The item with CODRE 11120101 is written under its origin's code, 1112010100, and with the
  // origin's name. The court code 1.7.1.8.01.1.1.00.00.01 becomes 17180111000001, cut to
  // 171801110000 in the short field; without an origin its name stays blank.
  run->GeraEspRec();
  EXPECT_EQ(detalhes("EspRec.txt"), itens + QStringList{"9" + num("4", 10)});
  // The rest applies to the older generator, which serves several years.
  if (de2022()) return;
  usaExercicio(2017);
  run->GeraEspRec();
  // In 2017 the deduction 97110000 appears as a third item, which moves the trailer to 5. The
  // first two are built again with item, because those in itens have the year 2019.
  EXPECT_EQ(detalhes("EspRec.txt"), (QStringList{item("1112010100", "IMPOSTO PREDIAL", "1112010100", "2"),
                                                 item("17180111000001", "", "171801110000", "3"),
                                                 item("97110000", "", "97110000", "4"), "9" + num("5", 10)}));
}

TEST_P(CadastroAnterior, TheSyntheticExpenseItemTakesItsDetailDigitsByExercise) {
  // Digits 7 and 8 are "01", digits 10 and 11 "00".
  exec(QStringLiteral(
      "INSERT INTO TABCATEC (PK_TABCATEC, CATEC, NOME, TIPO_CAT) VALUES (1, '3.1.90.11.01.00.00', "
      "'Vencimentos', 'S')"));
  // The code without dots is cut to eight digits and written twice. The length is
  // 1+4+8+8+100+4+1+10 = 136. The flag before the line number is what the exercises disagree on.
  auto item = [&](const char* flag) {
    return "1" + num("12", 4) + "31901101" + "31901101" + pad("VENCIMENTOS", 100) + ano() + flag +
           num("2", 10);
  };
  run->GeraEspDesp();
  EXPECT_EQ(detalhes("EspDesp.txt"), (QStringList{item("1"), "9" + num("3", 10)}));
  if (de2022()) return;
  // The same row, unchanged, is generated again for 2018: the flag goes from 1 to 2 and the codes
  // stay the same. The difference comes from the exercise, not from the data.
  usaExercicio(2018);
  run->GeraEspDesp();
  EXPECT_EQ(detalhes("EspDesp.txt"), (QStringList{item("2"), "9" + num("3", 10)}));
}

// A deduction changes in two ways on its way to the file: the leading 9 of 97110000 becomes 1, and
// -2000 is written without sign as 200000. The item 91110000 keeps its code, and its kind depends
// on the year: 2300 in 2019 and 2022, 1000 in 2018.
TEST_P(CadastroAnterior, TheForecastWritesADeductionAsRevenueWithTheKindOfTheExercise) {
  exec(QStringLiteral(
      "INSERT INTO RECTAB (PK_RECTAB, CODRE, NOMRE, VALIDO, TIPO) VALUES (1, '97110000', 'Dedução', 'S', "
      "'A');"
      "INSERT INTO RECTAB (PK_RECTAB, CODRE, NOMRE, VALIDO, TIPO) VALUES (2, '91110000', 'Operações de "
      "crédito', 'S', 'A');"
      "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, CODRE, EXTRA, TOTOR) VALUES (1, 1, 1, '97110000', 'N', "
      "-2000);"
      "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, CODRE, EXTRA, TOTOR) VALUES (2, 2, 1, '91110000', 'N', "
      "10)"));
  // Leaves the run without this filter, so that no entity condition from it takes part in choosing
  // the two sheets.
  run->FiltroOrcEntidade.clear();
  auto prev = [&](const char* codigo, const char* valor, const char* tipo, const char* n) {
    return "1" + ano() + num("12", 4) + num(codigo, 18) + valor + tipo + num(n, 10);
  };
  struct Caso {
    int exercicio;
    const char* tipo91;
  };
  // 2018 is tried with the older generator alone; the generator of 2022 gets its own year and
  // nothing else.
  const std::vector<Caso> casos =
      de2022() ? std::vector<Caso>{{2022, "2300"}} : std::vector<Caso>{{2019, "2300"}, {2018, "1000"}};
  // The file is generated anew for each year from the same rows. The order follows the stored
  // codes, 91110000 before 97110000, although the second is written as 17110000. The year is added
  // to the message to tell which round failed.
  for (const Caso& c : casos) {
    usaExercicio(c.exercicio, 1);
    run->GeraPrevRec();
    EXPECT_EQ(detalhes("PrevRec.txt"),
              (QStringList{prev("91110000", "0000000000001000", c.tipo91, "2"),
                           prev("17110000", "0000000000200000", "2201", "3"), "9" + num("4", 10)}))
        << c.exercicio;
  }
}

// ---------------------------------------------------------------- appropriations

TEST_P(CadastroAnterior, AppropriationsBySourceCodeAndTheKeysAlreadySent) {
  // Sheets 10, 11 and 12 differ from one another in source or project, so each has a key of its
  // own. Sheet 13 is the control for the entity filter. Commitments 1 and 2 are dated before the
  // insertion of their sheets, which is what makes those keys count as already sent in March.
  exec(QStringLiteral(
           "INSERT INTO TABORGAO (PK_TABORGAO, PODER, ORGAO, CODTCE, NOME) VALUES (1, 2, 3, '03', "
           "'Educação');"
           "INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, PODER, ORGAO, UNIDADE, CODTCE, NOME) VALUES (1, "
           "'020301', 2, 3, 1, '0301', 'Fundo');"
           "INSERT INTO TABPROJATIV (PK_TABPROJATIV, PROJATIV, PROJATIV_TCE, NOME, TIPO) VALUES (1, 2010, "
           "'2010', 'Ensino', '2');"
           "INSERT INTO TABPROJATIV (PK_TABPROJATIV, PROJATIV, PROJATIV_TCE, NOME, TIPO) VALUES (2, 2011, "
           "'2011', 'Merenda', '2');"
           "INSERT INTO TABCATEC (PK_TABCATEC, CATEC, COD_TCE, NOME, TIPO_CAT, CATEGORIA, GRUPO, MODALIDADE, "
           "ELEMENTO, DESDOBRO) VALUES (1, '3.3.90.30.00', '', 'Material de Consumo', 'S', '3', '3', '90', "
           "'30', '00');"
           // The budget law's sheet and two sheets created in March without
           // appropriation, each with its own source code.
           "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
           "DESDOBRO, PODER, ORGAO, UNIDADE, CODLO, PROJATIV, FONCODIGO, FUNCAO, SUBFUNCAO, PROGRAMA, DOTAC, "
           "EXTRA, DT_INSERIR) VALUES (10, 10, 1, '3.3.90.30.00', '3', '3', '90', '30', '00', 2, 3, 1, "
           "'020301', 2010, '01', 12, 361, 10, 150000, 'N', '%1-01-02');"
           "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
           "DESDOBRO, PODER, ORGAO, UNIDADE, CODLO, PROJATIV, FONCODIGO, FUNCAO, SUBFUNCAO, PROGRAMA, DOTAC, "
           "EXTRA, DT_INSERIR) VALUES (11, 11, 1, '3.3.90.30.00', '3', '3', '90', '30', '00', 2, 3, 1, "
           "'020301', 2010, '02', 12, 361, 10, 0, 'N', '%1-03-05');"
           "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
           "DESDOBRO, PODER, ORGAO, UNIDADE, CODLO, PROJATIV, FONCODIGO, FUNCAO, SUBFUNCAO, PROGRAMA, DOTAC, "
           "EXTRA, DT_INSERIR) VALUES (12, 12, 1, '3.3.90.30.00', '3', '3', '90', '30', '00', 2, 3, 1, "
           "'020301', 2011, '01', 12, 361, 10, 0, 'N', '%1-03-06');"
           // A sheet of the pension fund, whose entity is of another unit.
           "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
           "DESDOBRO, PODER, ORGAO, UNIDADE, CODLO, PROJATIV, FONCODIGO, FUNCAO, SUBFUNCAO, PROGRAMA, DOTAC, "
           "EXTRA, DT_INSERIR) VALUES (13, 13, 3, '3.3.90.30.00', '3', '3', '90', '30', '00', 2, 3, 1, "
           "'020301', 2010, '03', 12, 361, 10, 1000.5, 'N', '%1-01-02');"
           // February commitments of sheets 11 and 12, a March one of sheet 10 on sub-element 07.
           "INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, DATAE, DESDOBRO) VALUES (1, 1, 11, '%1-02-10', '00');"
           "INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, DATAE, DESDOBRO) VALUES (2, 1, 12, '%1-02-11', '00');"
           "INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, DATAE, DESDOBRO) VALUES (3, 1, 10, '%1-03-15', '07')")
           .arg(ano()));
  // The prefecture (kind 1) keeps the monthly filter: the appropriations of
  // the entities of its unit only.
  run->FiltroMensalEntidade = QStringLiteral(" AND (ENT.CODAUDESP = :UNIDADE_FILTRO) ");
  // Builds the 83 characters of a record. What varies between the sheets is the category with its
  // sub-element, the project, the source and the amount; unit 301, function 12, subfunction 361,
  // programme 10 and organ 3 are common to them.
  auto dot = [&](const char* cat, const char* projativ, const char* fonte, const QString& valor,
                 const char* n) {
    return "1" + num("12", 4) + cat + " 301" + ano() + "2" + projativ + fonte + "12" + " 361" + "  10" +
           valor + " " + "000000" + "000000" + "   3" + num(n, 10);
  };
  const QString zero(16, u'0');
  // January takes the sheets of the unit whatever their insertion date: 11 and 12 date from March
  // and still appear, with amount zero. Sheet 10 has 150000.00, written as 15000000.
  mes(1, ano().toInt());
  run->GeraDotacao();
  EXPECT_EQ(linhas("Dotacao.txt"),
            (QStringList{cabecalho("Dotacao"), dot("33903000", "2010", "   1", "0000000015000000", "2"),
                         dot("33903000", "2010", "   2", zero, "3"),
                         dot("33903000", "2011", "   1", zero, "4"), "9" + num("5", 10)}));
  // March: both sheets of the month were carried by February commitments and
  // are not sent again; the month's new sub-element is.
  mes(3, ano().toInt());
  // The one record comes from the commitment of 15 March on sheet 10: its DESDOBRO '07' turns
  // 33903000 into 33903007, a key not sent before. It goes with amount zero, since the 150000
  // already went under the first key.
  run->GeraDotacao();
  EXPECT_EQ(
      linhas("Dotacao.txt"),
      (QStringList{cabecalho("Dotacao"), dot("33903007", "2010", "   1", zero, "2"), "9" + num("3", 10)}));
}

// ---------------------------------------------------------------- budget-guidelines law

TEST_P(CadastroAnterior, EveryGuidelinesLawWithAnErrorRowForWhatItLacks) {
  // Law 1 has no publication date, law 2 is complete, and law 3 is of kind 'AL' and must not
  // appear. ANOINI differs between the first two, and yet both are listed in either exercise.
  exec(QStringLiteral(
      "INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, MODULO, TIPO_LANC, LEI, ANOINI, DTENVIO, DTAPROV) VALUES "
      "(1, 'LDO', 'NV', 'Lei 1.234/2021', 2022, '2021-04-15', '2021-06-30');"
      "INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, MODULO, TIPO_LANC, LEI, ANOINI, DTENVIO, DTAPROV, DTPUBL) "
      "VALUES (2, 'LDO', 'NV', '987', 2019, '2018-04-01', '2018-06-01', '2018-07-01');"
      "INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, MODULO, TIPO_LANC, LEI) VALUES (3, 'LDO', 'AL', '988')"));
  gera(QStringLiteral("Processo_LDO.txt"), &TDmGeraArquivoTXT2025::GeraProcesso_LDO);
  // The validity runs from 1 January to 31 December of the exercise of the run; it is not taken
  // from ANOINI of the law.
  const QString vigencia = num("12", 4) + ano() + "0101" + ano() + "3112" + ano();
  // The number of the law is reduced to its digits, so 'Lei 1.234/2021' becomes 12342021. The
  // missing publication date leaves eight blanks, and the record is written all the same.
  EXPECT_EQ(
      detalhes("Processo_LDO.txt"),
      (QStringList{"1" + vigencia + "15042021" + "30062021" + num("12342021", 36) + sp(8) + num("2", 10),
                   "1" + vigencia + "01042018" + "01062018" + num("987", 36) + "01072018" + num("3", 10),
                   "9" + num("4", 10)}));
  // One error row in all, for the missing date of law 1. Law 3 also lacks its dates but logs
  // nothing, since it is left out by its kind.
  EXPECT_EQ(errosDaGeracao(run->cdsXML_Erros),
            QStringList{QStringLiteral("PROCESSO_LDO.TXT|15|LEI DE LDO|0|DATA PUBLICAÇÃO, NÃO PREENCHIDA|"
                                       "INFORME NO MODULO PPA/LDO MENU \"PROGRAMAS LDO\" - \"LEI LDO\"")});
  // Makes sure the window has a row for the file before the next line reads its status through the
  // pointer.
  ASSERT_NE(janela.linha("Processo_LDO.txt"), nullptr);
  EXPECT_EQ(janela.linha("Processo_LDO.txt")->Status, QStringLiteral("COM ERROS!"));
}

// ---------------------------------------------------------------- assets

TEST_P(CadastroAnterior, AnAssetIsReportedUnderItsCommitmentsOrganElseItsDestinations) {
  // Two assets in the same sector, hence with the same destination. The first is linked to
  // commitment 7, whose sheet is in organ 3; the second has no commitment. Any difference in organ
  // between their records can thus come only from the commitment.
  exec(
      QStringLiteral(
          "INSERT INTO TABORGAO (PK_TABORGAO, PODER, ORGAO, CODTCE, NOME) VALUES (1, 2, 3, '03', "
          "'Educação');"
          "INSERT INTO TABORGAO (PK_TABORGAO, PODER, ORGAO, CODTCE, NOME) VALUES (2, 2, 4, '04', 'Saúde');"
          "INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, PODER, ORGAO, UNIDADE, CODTCE, NOME) VALUES (1, "
          "'020301', 2, 3, 1, '0301', 'Fundo');"
          "INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, PODER, ORGAO, UNIDADE, CODTCE, NOME) VALUES (2, "
          "'020401', 2, 4, 1, '0401', 'Fundo de Saúde');"
          "INSERT INTO PT_CADTIP (CODIGO_TIP, CODIGO_TCE_TIP) VALUES (1, '04');"
          // The destination is in organ 4; its sector names no custodian.
          "INSERT INTO PT_CADPATD (CODIGO_DES, EMPRESA_DES, PODER_DES, ORGAO_DES, UNIDADE_DES, "
          "RESPONSA_DES, CPF_DES) VALUES (1, 1, 2, 4, 1, 'Ana Souza', '123.456.789-09');"
          "INSERT INTO PT_CADPATS (CODIGO_SET, CODIGO_DES_SET, RESPONSA_SET, CPF_SET) VALUES (1, 1, '', '');"
          "INSERT INTO PT_CADPAT (CODIGO_PAT, CHAPA_PAT, DATAE_PAT, CODIGO_TIP_PAT, CODIGO_SET_ATU_PAT, "
          "DISCR_PAT) VALUES (1, '000123', '%1-03-10', 1, 1, 'Mesa');"
          "INSERT INTO PT_CADPAT (CODIGO_PAT, CHAPA_PAT, DATAE_PAT, CODIGO_TIP_PAT, CODIGO_SET_ATU_PAT, "
          "DISCR_PAT) VALUES (2, '000124', '%1-03-20', 1, 1, 'Cadeira');"
          // The first asset was bought on a commitment of a sheet of organ 3.
          "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA) VALUES (10, 10, 1, "
          "2, 3, 1, 'N');"
          "INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, DATAE, DESDOBRO) VALUES (7, 1, 10, '%1-03-01', '00');"
          "INSERT INTO PT_CADPAT_EMPEN (PK_PT_CADPAT_EMPEN, CODIGO_PAT_PTE, PKEMP_PTE, NEMPG_PTE) VALUES (1, "
          "1, 7, 345)")
          .arg(ano()));
  run->FiltroOrcEntidade.clear();
  // The name of the file and the method that writes it are passed together, so the two have to
  // belong to each other.
  gera(QStringLiteral("Patrimonio.txt"), &TDmGeraArquivoTXT2025::GeraPatrimonio);
  auto bem = [&](const char* chapa, const char* nome, const QString& empenho, const char* dia,
                 const char* orgao, const char* unidade, const char* n) {
    // The custodian's name and number are fixed here because both assets get them from the
    // destination, the sector's own fields being empty; the number is written without punctuation.
    // empenho must come in with 10 characters, either a number or blanks, for the record to keep
    // its 251.
    return "1" + num("12", 4) + ano() + pad(chapa, 15) + " 4" + pad(nome, 100) + empenho + "2" +
           QString(16, u'0') + pad("ANA SOUZA", 50) + pad("12345678909", 14) + dia + "03" + ano() + sp(8) +
           orgao + unidade + num(n, 10);
  };
  // Asset 1 goes under organ 3 and unit 301, through its commitment 345. Asset 2 has ten blanks in
  // place of a commitment and falls back on organ 4 and unit 401 of its destination.
  EXPECT_EQ(detalhes("Patrimonio.txt"),
            (QStringList{bem("000123", "MESA", num("345", 10), "10", "   3", " 301", "2"),
                         bem("000124", "CADEIRA", sp(10), "20", "   4", " 401", "3"), "9" + num("4", 10)}));
  // Neither the empty custodian of the sector nor the missing commitment of the second asset is an
  // error, because the destination makes up for both.
  EXPECT_TRUE(errosDaGeracao(run->cdsXML_Erros).isEmpty());
}

// ---------------------------------------------------------------- fleet

TEST_P(CadastroAnterior, TheFuelCodesOfTheseExercises) {
  // Five vehicles, one for each letter tried. Vehicle 1 has its fields filled and is compared as a
  // whole record; the others have little more than plate, fuel and year.
  exec(QStringLiteral(
      "INSERT INTO VEICULO (PK_VEICULO, PLACA, COMBUSTIVEL, RENAVAM, CHASSI, ANO, AQUISICAO, "
      "CODIGO_TIPO_VEI, CODIGO_MARCA_VEI) VALUES (1, 'ABC1D23', 'F', '00123456789', '9BW-ZZZ377VT004251', "
      "2020, '2020-05-04', 6, 12);"
      "INSERT INTO VEICULO (PK_VEICULO, PLACA, COMBUSTIVEL, ANO) VALUES (2, 'P2', 'G', 2018);"
      "INSERT INTO VEICULO (PK_VEICULO, PLACA, COMBUSTIVEL, ANO) VALUES (3, 'P3', 'A', 2018);"
      "INSERT INTO VEICULO (PK_VEICULO, PLACA, COMBUSTIVEL, ANO) VALUES (4, 'P4', 'D', 2018);"
      "INSERT INTO VEICULO (PK_VEICULO, PLACA, COMBUSTIVEL, ANO) VALUES (5, 'P5', 'X', 2018)"));
  run->GeraFrota();
  const QStringList l = detalhes("Frota.txt");
  // Five vehicles and the trailer. The test stops here if a line is missing, because the indexes
  // below reach up to l[4].
  ASSERT_EQ(l.size(), 6);
  // Without a linked asset: value zero, no write-off date.
  EXPECT_EQ(l[0], "1" + num("12", 4) + pad("ABC1D23", 15) + " 6" + " 12" + " 5" + "0000" +
                      num("123456789", 20) + pad("9BWZZZ377VT004251", 25) + "2020" + "N" + sp(16) +
                      QString(16, u'0') + "2" + sp(10) + "04052020" + sp(8) + num("2", 10));
  QStringList combustiveis;
  // The fuel code starts at position 25, after 1+4+15+2+3 characters of record type, unit, plate,
  // vehicle type and make. The loop skips l[0], already compared in full, and stops before the
  // trailer.
  for (int i = 1; i < 5; ++i) combustiveis << l[i].mid(25, 2);
  // G, A and D give 1, 2 and 3. The unknown letter X falls back to 1, the same code as G, so it is
  // not left blank.
  EXPECT_EQ(combustiveis, (QStringList{" 1", " 2", " 3", " 1"}));
}

}  // namespace
