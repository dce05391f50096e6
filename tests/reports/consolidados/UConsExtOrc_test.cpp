// The consolidated extra-budgetary statements on small sets of payments and
// receipts: the level codes of an account, which payments and receipts
// count, the period and up-to columns at the date bounds, the amounts to be
// paid, the other client database, the input checks and the printed page.
#include "reports/consolidados/UConsExtOrc.h"

#include "tests/core/reporting/RelatoriosFixture.h"
#include "tests/support/PdfTexto.h"

#include "core/ui/TEvDateEdit.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace {

using ConsExtOrc::TLinha;

// The result of fromString is dereferenced without a check, so v must be text that
// Currency::fromString accepts, such as "177.25", with a point before the cents.
Currency reais(const char* v) { return *Currency::fromString(QString::fromLatin1(v)); }

// Builds an expected line for comparison with Linhas(): no is the amount inside the period, ate
// the amount up to its final day. The title is read as UTF-8 while the code needs only Latin-1
// digits.
TLinha linha(int nivel, const char* codigo, const char* titulo, const char* no, const char* ate) {
  return {nivel, QString::fromLatin1(codigo), QString::fromUtf8(titulo), reais(no), reais(ate)};
}

// The nine levels end at characters 1, 2, 3, 4, 5, 7, 9, 11 and 13; a level's code is the prefix
// of that length filled with zeros to 13 characters.
TEST(ConsExtOrcNiveis, CodigosPorPrefixoEMascara) {
  using A = std::array<const char*, 9>;
  struct Caso {
    const char* conta;
    // Position k holds the code of level k + 1. An empty text means the level yields no code of
    // its own, because its digits are zeros or the account is empty.
    A codigos;
  } casos[] = {
      // Every level present.
      {"2188101010102",
       {"2000000000000", "2100000000000", "2180000000000", "2188000000000", "2188100000000", "2188101000000",
        "2188101010000", "2188101010100", "2188101010102"}},
      // "01" in characters 8-9 and zeros after: levels 1 to 7 only.
      {"2188101010000",
       {"2000000000000", "2100000000000", "2180000000000", "2188000000000", "2188100000000", "2188101000000",
        "2188101010000", "", ""}},
      // Zeros in characters 6-7 and 10-11: those levels repeat the one above.
      {"2188100010002",
       {"2000000000000", "2100000000000", "2180000000000", "2188000000000", "2188100000000", "",
        "2188100010000", "", "2188100010002"}},
      {"", {"", "", "", "", "", "", "", "", ""}},
  };
  for (const Caso& c : casos) {
    const auto codigos = ConsExtOrc::CodigosPorPrefixo(QString::fromLatin1(c.conta));
    // Every level is checked with EXPECT, so one wrong level does not hide the others, and the
    // failure text names the account and the level counted from 1.
    for (int k = 0; k < 9; ++k)
      EXPECT_EQ(codigos[k], QString::fromLatin1(c.codigos[k])) << c.conta << " level " << k + 1;
  }
  // The mask puts points at the same level ends: five single digits, then four pairs.
  EXPECT_EQ(ConsExtOrc::Mascara(QStringLiteral("2188101010102")), QStringLiteral("2.1.8.8.1.01.01.01.02"));
}

// Fixture for the tests below. The helpers insert rows straight into the tables, and each test
// then reads them through a data module or a window.
class ConsExtOrcTest : public RelatoriosTest {
 protected:
  // Runs before each test, after the base class's own SetUp. The chart is in place before a test
  // adds payments or receipts, and a test can still delete chart rows before it calls Le().
  void SetUp() override {
    RelatoriosTest::SetUp();
    insereCamaraEOutra();
    planoPassivo();
  }
  // A chart account with its parents at levels 1 to 9.
  void plano(const char* conta, const char* titulo, std::array<const char*, 9> pais = {}) {
    // The values are bound by position: code and title are P0 and P1, the nine parents P2 to P10.
    // The array must therefore stay in level order.
    QVariantList v{QString::fromLatin1(conta), QString::fromUtf8(titulo)};
    // A null pointer becomes an SQL NULL, so an account inserted without parents has N1 to N9 all
    // NULL.
    for (const char* p : pais) v << (p ? QVariant(QString::fromLatin1(p)) : QVariant());
    exec(QStringLiteral("INSERT INTO CONPLA_TCE (DB, BALCO, TITCO, N1, N2, N3, N4, N5, N6, N7, N8, N9) "
                        "VALUES (0, :P0, :P1, :P2, :P3, :P4, :P5, :P6, :P7, :P8, :P9, :P10)"),
         v);
  }
  // The chart of the passive accounts the fixtures use.
  void planoPassivo() {
    // Only three accounts carry their parents in N1 to N9. The account 2188101010000 does not, yet
    // the disbursement test expects its 20.00 at levels 1 to 7, the levels that its own digits
    // give.
    plano("2000000000000", "PASSIVO");
    plano("2100000000000", "PASSIVO CIRCULANTE");
    plano("2130000000000", "FORNECEDORES");
    plano("2131000000000", "FORNECEDORES NACIONAIS");
    plano("2131100000000", "FORNECEDORES A CURTO PRAZO");
    plano("2131101000000", "FORNECEDORES DO EXERCICIO");
    plano("2131101010000", "FORNECEDORES CONSOLIDACAO");
    // Levels 8 and 9 hold the same code. The expected lines of the amounts to be paid show it
    // once, at level 8, and no level 9.
    plano("2131101010200", "FORNECEDORES A PAGAR",
          {"2000000000000", "2100000000000", "2130000000000", "2131000000000", "2131100000000",
           "2131101000000", "2131101010000", "2131101010200", "2131101010200"});
    plano("2180000000000", "OBRIGACOES FISCAIS");
    // From level 4 down the code repeats, so an amount on this account stops at level 4 and does
    // not reach the lines of INSS.
    plano("2188000000000", "VALORES RESTITUIVEIS",
          {"2000000000000", "2100000000000", "2180000000000", "2188000000000", "2188000000000",
           "2188000000000", "2188000000000", "2188000000000", "2188000000000"});
    plano("2188100000000", "CONSIGNACOES");
    plano("2188101000000", "INSS");
    plano("2188101010000", "INSS RETIDO");
    plano("2188101010100", "INSS SERVIDORES");
    plano("2188101010102", "INSS SERVIDORES ATIVOS",
          {"2000000000000", "2100000000000", "2180000000000", "2188000000000", "2188100000000",
           "2188101000000", "2188101010000", "2188101010100", "2188101010102"});
  }
  // A sheet, its commitment and the commitment's payments (date, amount).
  void despesa(int db, int ficha, int empresa, const char* extra, const char* balco, const char* balcoTce,
               std::initializer_list<std::pair<QDate, const char*>> pagamentos) {
    // The sheet number also serves as the commitment's key PKEMP, so each call needs a number that
    // no other sheet or commitment of the test uses.
    exec(QStringLiteral("INSERT INTO DESDIS (DB, FICHA, EMPRESA, EXTRA, BALCO, BALCO_TCE) "
                        "VALUES (:P0, :P1, :P2, :P3, :P4, :P5)"),
         {db, ficha, empresa, QString::fromLatin1(extra), QString::fromLatin1(balco),
          QString::fromLatin1(balcoTce)});
    // P1 stands twice in the statement, for PKEMP and for FICHA, which is why three values fill
    // four columns.
    exec(QStringLiteral("INSERT INTO DESPES (DB, PKEMP, FICHA, EMPRESA, DATAE, VADEM) "
                        "VALUES (:P0, :P1, :P1, :P2, '2025-01-02', 5000)"),
         {db, ficha, empresa});
    // Payments take their ID from the running counter, so several calls in one test do not
    // collide.
    for (const auto& [data, valor] : pagamentos)
      exec(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, DB, PKEMP, DTLAN, VALOR) "
                          "VALUES (:P0, :P1, :P2, :P3, :P4)"),
           {++FPagamento, db, ficha, data, QString::fromLatin1(valor)});
  }
  // An extra-budgetary code, its revenue sheet and the sheet's entries.
  void receita(int ficha, const char* extraSheet, int codigo, const char* balco, const char* balcoTce,
               const char* codre,
               std::initializer_list<std::tuple<QDate, const char*, const char*>> entradas) {
    // Several sheets share one extra-budgetary code, so its row is inserted just once. The first
    // call decides balco and balcoTce; for a code that exists already, the values passed later are
    // ignored.
    if (!valor(QStringLiteral("SELECT 1 FROM EXTRA WHERE EXTRA = :P0"), {codigo}).isValid())
      exec(QStringLiteral(
               "INSERT INTO EXTRA (DB, EMPRESA, EXTRA, BALCO, BALCO_TCE) VALUES (0, 1, :P0, :P1, :P2)"),
           {codigo, QString::fromLatin1(balco), QString::fromLatin1(balcoTce)});
    // The revenue code is handled the same way, since most sheets here use "1100".
    if (!valor(QStringLiteral("SELECT 1 FROM RECTAB WHERE CODRE = :P0"), {QString::fromLatin1(codre)})
             .isValid())
      exec(QStringLiteral("INSERT INTO RECTAB (DB, CODRE, NOME) VALUES (0, :P0, 'RECEITA')"),
           {QString::fromLatin1(codre)});
    // FICHA_EXTRA ties the sheet to the EXTRA row above, and through it to the accounts. The
    // sheet's own EXTRA column is the "S" or "N" flag.
    exec(QStringLiteral("INSERT INTO RECDIS (DB, FICHA, EMPRESA, EXTRA, CODRE, FICHA_EXTRA) "
                        "VALUES (0, :P0, 1, :P1, :P2, :P3)"),
         {ficha, QString::fromLatin1(extraSheet), QString::fromLatin1(codre), codigo});
    for (const auto& [data, valor, conta] : entradas)
      exec(QStringLiteral(
               "INSERT INTO RECEIT (DB, FICHA, DTLAN, VAREC, CONTA) VALUES (0, :P0, :P1, :P2, :P3)"),
           {ficha, data, QString::fromLatin1(valor), QString::fromLatin1(conta)});
  }
  // Sheet 10 gives 107.00 in March and 157.25 up to it, without the 900.00 of 1 April. With the
  // 20.00 of sheet 11 the totals are 127.00 and 177.25.
  void fixtureDesembolsos() {
    const QDate mar15(2025, 3, 15), fev10(2025, 2, 10), mar31(2025, 3, 31), mar01(2025, 3, 1),
        abr01(2025, 4, 1);
    // Counted: entity 1 on the full account, entity 2 on a level-7 account.
    despesa(0, 10, 1, "S", "2188101", "2188101010102",
            {{mar15, "100.00"}, {fev10, "50.25"}, {mar31, "7.00"}, {abr01, "900.00"}});
    despesa(0, 11, 2, "S", "2188101", "2188101010000", {{mar01, "20.00"}});
    // Left out: a budget sheet, the accounts 3237 and 3211, another client database.
    despesa(0, 12, 1, "N", "2188101", "2188101010102", {{mar15, "1000.00"}});
    // This sheet and the next differ from the counted ones in BALCO alone. Their BALCO_TCE is the
    // counted account, so the exclusion has to look at BALCO.
    despesa(0, 13, 1, "S", "3237001", "2188101010102", {{mar15, "2000.00"}});
    despesa(0, 14, 1, "S", "3211001", "2188101010102", {{mar15, "3000.00"}});
    // Each amount left out is a different round thousand, so a total that is too high by 4000.00
    // points to this payment.
    despesa(1, 15, 1, "S", "2188101", "2188101010102", {{mar15, "4000.00"}});
  }
  // Without amounts to be paid, the counted receipts make 324.99 in March and 364.99 up to it:
  // 309.99 and 349.99 from sheet 20, plus 15.00 from sheet 24.
  void fixtureIngressos() {
    const QDate mar05(2025, 3, 5), fev28(2025, 2, 28), mar31(2025, 3, 31), abr01(2025, 4, 1),
        mar10(2025, 3, 10);
    // Links the bank account C1 to entity 1. The receipt on "XX" has no such row, and its 1000.00
    // is missing from every expected amount.
    exec(QStringLiteral("INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA) VALUES (1, 0, 'C1', 1)"));
    receita(20, "S", 5, "2188101", "2188101010102", "1100",
            {{mar05, "300.00", "C1"},
             {fev28, "40.00", "C1"},
             {mar31, "9.99", "C1"},
             {abr01, "800.00", "C1"},
             {mar05, "1000.00", "XX"}});
    receita(24, "S", 7, "2188", "2188000000000", "1100", {{mar10, "15.00", "C1"}});
    // Left out: the account 3237, the revenue codes 95 and 97, a budget sheet.
    receita(21, "S", 6, "3237001", "2188101010102", "1100", {{mar05, "500.00", "C1"}});
    // Code 5 exists since sheet 20, so the accounts passed here and below insert nothing. What
    // sets this sheet apart is its revenue code.
    receita(22, "S", 5, "2188101", "2188101010102", "9500", {{mar05, "70.00", "C1"}});
    receita(23, "S", 5, "2188101", "2188101010102", "9701", {{mar05, "71.00", "C1"}});
    receita(25, "N", 5, "2188101", "2188101010102", "1100", {{mar05, "80.00", "C1"}});
    // Commitments with amounts still to be paid at 31/03: 200 less 50 paid on
    // a liability account, dated in the period; 80 on another account, before it.
    exec(QStringLiteral("INSERT INTO DESDIS (DB, FICHA, EMPRESA, EXTRA) VALUES (0, 30, 1, 'N')"));
    // Dated inside the period, so its open 150.00 (200 less 50) counts in both columns, under the
    // account in BALCO_CREDITO.
    exec(
        QStringLiteral("INSERT INTO DESPES (DB, PKEMP, FICHA, EMPRESA, DATAE, VADEM, BALCO_CREDITO) "
                       "VALUES (0, 900, 30, 1, '2025-03-10', 200, '2188101010102')"));
    // Dated in January, so the 80.00 counts only in the up-to column. The credit account does not
    // begin with 2, and the amount goes to the fixed supplier account instead.
    exec(
        QStringLiteral("INSERT INTO DESPES (DB, PKEMP, FICHA, EMPRESA, DATAE, VADEM, BALCO_CREDITO) "
                       "VALUES (0, 901, 30, 1, '2025-01-15', 80, '6221301000000')"));
    // The fixed ID 1 stays below the counter's first value, 101, so this fixture can share a test
    // with the disbursements. The payment belongs to a budget sheet and adds nothing to that
    // statement.
    exec(
        QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, DB, PKEMP, DTLAN, VALOR) "
                       "VALUES (1, 0, 900, '2025-03-20', 50)"));
  }
  // The dates are given as dd/mm/yyyy text, as the window passes them, and both days belong to the
  // period.
  void periodo(TDmConsExtOrc& m) {
    m.Parametros.DataInicial = QStringLiteral("01/03/2025");
    m.Parametros.DataFinal = QStringLiteral("31/03/2025");
  }
  // Incremented before use, so the first payment gets 101.
  int FPagamento = 100;
};

// Both accounts share levels 1 to 7, where the amounts add up to 127.00. The 20.00 ends at level
// 7, which leaves 107.00 for levels 8 and 9.
TEST_F(ConsExtOrcTest, DesembolsosPorNivel) {
  fixtureDesembolsos();
  TDmConsDesExtOrc m(dm->Conexao, *dm->CadCli);
  periodo(m);
  ASSERT_TRUE(m.Le());
  // 2188101010102: 100,00 + 7,00 in March (the final day counts), 50,25 before;
  // 2188101010000: 20,00 on the first day.
  const std::vector<TLinha> esperadas{
      linha(1, "2000000000000", "PASSIVO", "127.00", "177.25"),
      linha(2, "2100000000000", "PASSIVO CIRCULANTE", "127.00", "177.25"),
      linha(3, "2180000000000", "OBRIGACOES FISCAIS", "127.00", "177.25"),
      linha(4, "2188000000000", "VALORES RESTITUIVEIS", "127.00", "177.25"),
      linha(5, "2188100000000", "CONSIGNACOES", "127.00", "177.25"),
      linha(6, "2188101000000", "INSS", "127.00", "177.25"),
      linha(7, "2188101010000", "INSS RETIDO", "127.00", "177.25"),
      linha(8, "2188101010100", "INSS SERVIDORES", "107.00", "157.25"),
      linha(9, "2188101010102", "INSS SERVIDORES ATIVOS", "107.00", "157.25"),
  };
  // Compares order as well as content: a parent comes right before its children.
  EXPECT_EQ(m.Linhas(), esperadas);
  // The total equals the level 1 line. Adding up all nine lines would count the same payment once
  // per level.
  EXPECT_EQ(m.TotalNoMes(), reais("127.00"));
  EXPECT_EQ(m.TotalAteMes(), reais("177.25"));
  EXPECT_TRUE(mensagens.texts().isEmpty());
}

TEST_F(ConsExtOrcTest, CodigosQueOPlanoNaoTem) {
  fixtureDesembolsos();
  // A level the chart lacks prints no line; an account of which the chart
  // has no level at all prints on its own code, so the total still shows.
  exec(QStringLiteral("DELETE FROM CONPLA_TCE WHERE BALCO = '2188101010100'"));
  // The chart has none of the levels 1 to 7 that this code's digits give, so the whole branch is
  // unknown to it.
  despesa(0, 16, 1, "S", "5111101", "5111101010000", {{QDate(2025, 3, 20), "12.00"}});
  TDmConsDesExtOrc m(dm->Conexao, *dm->CadCli);
  periodo(m);
  ASSERT_TRUE(m.Le());
  // Eight lines remain of the nine, as level 8 is gone, and the unknown account adds one. The
  // assertion also guards the indexes used below.
  ASSERT_EQ(m.Linhas().size(), 9u);
  EXPECT_EQ(m.Linhas()[6], linha(7, "2188101010000", "INSS RETIDO", "127.00", "177.25"));
  EXPECT_EQ(m.Linhas()[7], linha(9, "2188101010102", "INSS SERVIDORES ATIVOS", "107.00", "157.25"));
  // The unknown account prints at level 1 with its full code and an empty title.
  EXPECT_EQ(m.Linhas()[8], linha(1, "5111101010000", "", "12.00", "12.00"));
  // 127.00 + 12.00 in the period; the up-to total is 177.25 + 12.00.
  EXPECT_EQ(m.TotalNoMes(), reais("139.00"));
  EXPECT_EQ(m.TotalAteMes(), reais("189.25"));
}

TEST_F(ConsExtOrcTest, IngressosComESemValoresAPagar) {
  fixtureIngressos();
  TDmConsIngExtOrc m(dm->Conexao, *dm->CadCli);
  periodo(m);
  // CkPagar is still untouched here, so the two open commitments of the fixture must not show.
  ASSERT_TRUE(m.Le());
  // 2188101010102: 300,00 + 9,99 in March, 40,00 before; 2188000000000 (its
  // levels 5 to 9 repeat level 4): 15,00.
  const std::vector<TLinha> receitas{
      linha(1, "2000000000000", "PASSIVO", "324.99", "364.99"),
      linha(2, "2100000000000", "PASSIVO CIRCULANTE", "324.99", "364.99"),
      linha(3, "2180000000000", "OBRIGACOES FISCAIS", "324.99", "364.99"),
      linha(4, "2188000000000", "VALORES RESTITUIVEIS", "324.99", "364.99"),
      linha(5, "2188100000000", "CONSIGNACOES", "309.99", "349.99"),
      linha(6, "2188101000000", "INSS", "309.99", "349.99"),
      linha(7, "2188101010000", "INSS RETIDO", "309.99", "349.99"),
      linha(8, "2188101010100", "INSS SERVIDORES", "309.99", "349.99"),
      linha(9, "2188101010102", "INSS SERVIDORES ATIVOS", "309.99", "349.99"),
  };
  EXPECT_EQ(m.Linhas(), receitas);
  EXPECT_EQ(m.TotalNoMes(), reais("324.99"));
  EXPECT_EQ(m.TotalAteMes(), reais("364.99"));

  // To be paid: 150,00 (in the period) under its liability account, 80,00
  // (before it) under the fixed account 2131101010200.
  m.Parametros.CkPagar = true;
  // The same module reads a second time. Le() has to replace the earlier lines and totals: 324.99
  // + 150.00 gives 474.99, whereas adding to the old result would give 799.98.
  ASSERT_TRUE(m.Le());
  // The supplier branch sorts between 2100000000000 and 2180000000000 by code, so level 3 appears
  // twice. The up-to total is 364.99 + 150.00 + 80.00 = 594.99.
  const std::vector<TLinha> comAPagar{
      linha(1, "2000000000000", "PASSIVO", "474.99", "594.99"),
      linha(2, "2100000000000", "PASSIVO CIRCULANTE", "474.99", "594.99"),
      linha(3, "2130000000000", "FORNECEDORES", "0.00", "80.00"),
      linha(4, "2131000000000", "FORNECEDORES NACIONAIS", "0.00", "80.00"),
      linha(5, "2131100000000", "FORNECEDORES A CURTO PRAZO", "0.00", "80.00"),
      linha(6, "2131101000000", "FORNECEDORES DO EXERCICIO", "0.00", "80.00"),
      linha(7, "2131101010000", "FORNECEDORES CONSOLIDACAO", "0.00", "80.00"),
      linha(8, "2131101010200", "FORNECEDORES A PAGAR", "0.00", "80.00"),
      linha(3, "2180000000000", "OBRIGACOES FISCAIS", "474.99", "514.99"),
      linha(4, "2188000000000", "VALORES RESTITUIVEIS", "474.99", "514.99"),
      linha(5, "2188100000000", "CONSIGNACOES", "459.99", "499.99"),
      linha(6, "2188101000000", "INSS", "459.99", "499.99"),
      linha(7, "2188101010000", "INSS RETIDO", "459.99", "499.99"),
      linha(8, "2188101010100", "INSS SERVIDORES", "459.99", "499.99"),
      linha(9, "2188101010102", "INSS SERVIDORES ATIVOS", "459.99", "499.99"),
  };
  EXPECT_EQ(m.Linhas(), comAPagar);
  EXPECT_EQ(m.TotalNoMes(), reais("474.99"));
  EXPECT_EQ(m.TotalAteMes(), reais("594.99"));
}

// A commitment whose BALCO_CREDITO is NULL does not go to the fixed supplier account. It prints
// first, on a line with empty code and title, and still counts in the totals.
TEST_F(ConsExtOrcTest, ValorAPagarSemContaNaoSomeDoTotal) {
  fixtureIngressos();
  exec(
      QStringLiteral("INSERT INTO DESPES (DB, PKEMP, FICHA, EMPRESA, DATAE, VADEM) "
                     "VALUES (0, 902, 30, 1, '2025-03-05', 25)"));
  TDmConsIngExtOrc m(dm->Conexao, *dm->CadCli);
  periodo(m);
  m.Parametros.CkPagar = true;
  ASSERT_TRUE(m.Le());
  // The 15 lines of the previous case plus the one without an account.
  ASSERT_EQ(m.Linhas().size(), 16u);
  EXPECT_EQ(m.Linhas().front(), linha(1, "", "", "25.00", "25.00"));
  EXPECT_EQ(m.Linhas()[1], linha(1, "2000000000000", "PASSIVO", "474.99", "594.99"));
  // 474.99 + 25.00, and 594.99 + 25.00 up to the month, as the commitment is dated within March.
  EXPECT_EQ(m.TotalNoMes(), reais("499.99"));
  EXPECT_EQ(m.TotalAteMes(), reais("619.99"));
}

// The cases cover an empty date, an edit mask left blank, a day that does not exist and an initial
// date after the final one. The last is reported as an invalid initial date.
TEST_F(ConsExtOrcTest, DatasRuinsNaoImprimem) {
  fixtureDesembolsos();
  struct Caso {
    const char *ini, *fim;
    QString mensagem;
  } casos[] = {
      {"", "31/03/2025", TDmConsExtOrc::MsgDataInicial()},
      {"  /  /    ", "31/03/2025", TDmConsExtOrc::MsgDataInicial()},
      {"01/03/2025", "", TDmConsExtOrc::MsgDataFinal()},
      {"01/03/2025", "31/02/2025",
       TdmDemonstrativo::MsgDataInvalida(QStringLiteral("final"), QStringLiteral("31.02.2025"))},
      {"01/04/2025", "31/03/2025",
       TdmDemonstrativo::MsgDataInvalida(QStringLiteral("inicial"), QStringLiteral("01.04.2025"))},
  };
  for (const Caso& c : casos) {
    // Messages pile up in the fixture, so they are cleared to let each case compare with its own
    // message alone.
    mensagens.clear();
    TDmConsDesExtOrc m(dm->Conexao, *dm->CadCli);
    m.Parametros.DataInicial = QString::fromLatin1(c.ini);
    m.Parametros.DataFinal = QString::fromLatin1(c.fim);
    // All cases share one file name, which works because none of them may create the file.
    m.ArquivoPDF = pasta + QStringLiteral("ruim.pdf");
    m.Imprimir();
    // Exactly one message is expected, so the checks must stop at the first bad date.
    EXPECT_EQ(mensagens.texts(), QStringList{c.mensagem}) << c.ini << " " << c.fim;
    EXPECT_FALSE(QFile::exists(m.ArquivoPDF));
  }
}

// Both fixtures are loaded together, and each statement must still give the figures it gives
// alone.
TEST_F(ConsExtOrcTest, PaginaComTituloLinhasTotalEAssinatura) {
  fixtureDesembolsos();
  fixtureIngressos();
  // Declared outside the loop because the modules receive only its address and must find it alive
  // while they print.
  TMemoryPipeline assinantes;
  defineAssinantes(assinantes, {{"JOSE PREFEITO", "PREFEITO", "111.444.777-35"}});
  struct Caso {
    bool ingressos;
    const char *titulo, *coluna, *linha, *total;
  } casos[] = {
      {false, "DEMONSTRATIVO CONSOLIDADO DE DESEMBOLSOS EXTRAORÇAMENTÁRIOS",
       "CONTA CONTÁBIL DESEMBOLSOS NO MÊS DESEMBOLSOS ATÉ O MÊS",
       "2.1.8.8.1.01.01.01.02 INSS SERVIDORES ATIVOS 107,00 157,25", "TOTAL GERAL 127,00 177,25"},
      {true, "DEMONSTRATIVO CONSOLIDADO DE INGRESSOS EXTRAORÇAMENTÁRIOS",
       "CONTA CONTÁBIL INGRESSOS NO MÊS INGRESSOS ATÉ O MÊS",
       "2.1.8.8.1.01.01.01.02 INSS SERVIDORES ATIVOS 309,99 349,99", "TOTAL GERAL 324,99 364,99"},
  };
  for (const Caso& c : casos) {
    // Held by the base type, so both statements go through the same steps and differ only in the
    // class created.
    std::unique_ptr<TDmConsExtOrc> m;
    if (c.ingressos)
      m = std::make_unique<TDmConsIngExtOrc>(dm->Conexao, *dm->CadCli, &assinantes);
    else
      m = std::make_unique<TDmConsDesExtOrc>(dm->Conexao, *dm->CadCli, &assinantes);
    periodo(*m);
    m->Parametros.RegionEsq = true;
    m->ArquivoPDF = pasta + (c.ingressos ? QStringLiteral("ing.pdf") : QStringLiteral("des.pdf"));
    m->Imprimir();
    const QString t = TextoPdf(m->ArquivoPDF);
    EXPECT_TRUE(t.contains(QString::fromUtf8(c.titulo))) << t.toStdString();
    // The search text stops before the accented letter, while the comparison covers the whole line
    // of column titles.
    EXPECT_EQ(LinhaCom(t, QStringLiteral("CONTA CONT")), QString::fromUtf8(c.coluna));
    // Checks the masked code and the decimal comma together, as they appear on the page.
    EXPECT_EQ(LinhaCom(t, QStringLiteral("2.1.8.8.1.01.01.01.02")), QString::fromLatin1(c.linha));
    EXPECT_EQ(LinhaCom(t, QStringLiteral("GERAL")), QString::fromLatin1(c.total));
    EXPECT_EQ(LinhaCom(t, QStringLiteral("Exerc")), QStringLiteral("Balanço Exercício: 2025"));
    EXPECT_TRUE(t.contains(QStringLiteral("JOSE PREFEITO")));
  }
}

}  // namespace

namespace {

// The window hands the period, the consolidated signature flags and the
// box "Listar Valores a Pagar" to its data module.
TEST_F(ConsExtOrcTest, JanelaDosIngressosPassaAsEscolhas) {
  fixtureIngressos();
  TFrmConsIngExtOrc w(dm->Conexao, *dm->CadCli, nullptr);
  EXPECT_EQ(w.PnTitulo->text(), QStringLiteral("  Dem. Consolidado Ingressos Extra Orçamentários"));
  // isHidden() tells whether the panel itself was hidden. isVisible() would be false for any child
  // here, since the test never shows the window.
  EXPECT_TRUE(w.Panel15->isHidden());
  // ASSERT ends the test on a null pointer, before the next line dereferences it.
  ASSERT_NE(w.CkAPagar, nullptr);
  EXPECT_FALSE(w.CkAPagar->isChecked());
  QStringList codigos;
  // Stands in for the signature check: it records the code it is asked about and turns on the
  // outer two regions. Leaving the middle one off reveals a mix-up in the order of the three
  // flags.
  w.Assinaturas.VerificaAssinatura = [&codigos](const QString& codigo, bool regioes[3]) {
    codigos << codigo;
    regioes[0] = regioes[2] = true;
    regioes[1] = false;
    return true;
  };
  w.edInicial->setDateValue(QDate(2025, 3, 1));
  w.edFinal->setDateValue(QDate(2025, 3, 31));
  w.CkAPagar->setChecked(true);
  w.ArquivoPDF = pasta + QStringLiteral("janela.pdf");
  // click() runs the connected slots before it returns, so every choice must be set beforehand and
  // the results can be read right after.
  w.BtnImprimir->click();
  // One entry means the signature check was asked once for the print.
  EXPECT_EQ(codigos, QStringList{QStringLiteral("0")});
  const TDmConsExtOrc::TParametros& p = w.DmDados()->Parametros;
  EXPECT_EQ(p.DataInicial, QStringLiteral("01/03/2025"));
  EXPECT_EQ(p.DataFinal, QStringLiteral("31/03/2025"));
  EXPECT_TRUE(p.CkPagar);
  EXPECT_TRUE(p.RegionEsq && !p.RegionCen && p.RegionDir);
  // 594.99 includes the amounts to be paid; with the box ignored it would be 364.99. This shows
  // that the choice reached the reading and not just the parameter.
  EXPECT_EQ(w.DmDados()->TotalAteMes(), reais("594.99"));
  EXPECT_TRUE(QFile::exists(w.ArquivoPDF));
  TFrmConsDesExtOrc d(dm->Conexao, *dm->CadCli, nullptr);
  EXPECT_EQ(d.PnTitulo->text(), QStringLiteral("  Dem. Consolidado Desembolsos Extra Orçamentários"));
  // The disbursement window has no such box and leaves the pointer null, so code common to both
  // windows must test it before use.
  EXPECT_EQ(d.CkAPagar, nullptr);
}

}  // namespace
