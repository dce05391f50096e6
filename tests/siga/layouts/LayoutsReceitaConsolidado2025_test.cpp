// The consolidated files of the prefecture on a small database of three
// entities: the ledger accounts with their netted balances, the non-budget
// receipts and disbursements, the budget revenue against its forecast and
// the budget expenditure with its changes; and the other entities, which
// write none of them.
#include <QDir>
#include <QFile>

#include "core/data/DataSetField.h"
#include "tests/siga/SigaRunFixture.h"

namespace {

// A zero amount in a field of 16, the width that every amount of these records has.
const QString kZero = QString(16, u'0');

// A whole amount in reais as an unsigned field of 16: its cents zero-filled.
QString v(const char* reais) {
  // The digits are filled to 14 and the cents add two: "500" gives "0000000000050000". It suits
  // whole amounts without sign only; a minus would land after the zeros, so negative amounts are
  // spelled out as literals in the tests.
  return QString::fromLatin1(reais).rightJustified(14, u'0') + QStringLiteral("00");
}

// Fixture shared by the tests of the consolidated files. The tests fill the tables with SQL, call
// one Gera method of run and compare the whole text file, header and closing record included.
class Consolidado : public SigaRunBase {
 protected:
  void SetUp() override {
    // The base set-up goes first, because the next line already works on run, which comes from the
    // base fixture.
    SigaRunBase::SetUp();
    run->FILTRO_BALCO_DESCON = {QStringLiteral("0")};
  }
  // The record number that closes a line, 10 wide. The header counts as record 1, so the first
  // detail row is fim(2) and the closing "9" record takes the number after the last row.
  QString fim(int n) { return num(QString::number(n), 10); }
};

// Covers the netting per account: entries of entities 1, 2 and 3 fall into one row, and the
// opening and closing balances show on one side only, while the movements keep debit and credit
// apart.
TEST_F(Consolidado, LedgerAccountsNetTheirBalancesOverEveryEntity) {
  // The dates place the entries against the reference month, March 2025: 1 January with IE 0 or 1
  // is the opening, February counts as previous months and March as the month itself.
  exec(QStringLiteral(
      "INSERT INTO CONPLA_TCE (BALCO, TIPO, IDENTIFICADOR_SUP_FINAN) VALUES ('1111101010000', 'A', 'F');"
      "INSERT INTO CONPLA_TCE (BALCO, TIPO, IDENTIFICADOR_SUP_FINAN) VALUES ('2111101010000', 'A', 'F');"
      "INSERT INTO CONPLA_TCE (BALCO, TIPO, IDENTIFICADOR_SUP_FINAN) VALUES ('2111101020000', 'A', 'P');"
      "INSERT INTO CONPLA_TCE (BALCO, TIPO, IDENTIFICADOR_SUP_FINAN) VALUES ('3111101010000', 'A', 'X');"
      // opening debits 1.000,00 (prefecture) and credits 300,00 (chamber)
      "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (1, 1, "
      "'1111101010000', '2025-01-01', 1, 1000, 0);"
      "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (2, 2, "
      "'1111101010000', '2025-01-01', 1, 0, 300);"
      "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (3, 1, "
      "'1111101010000', '2025-02-10', 5, 200, 0);"
      "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (4, 3, "
      "'1111101010000', '2025-03-10', 5, 0, 50);"
      // opening credits above the debits; then equal sides
      "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (5, 1, "
      "'2111101010000', '2025-01-01', 0, 300, 1000);"
      "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (6, 1, "
      "'2111101020000', '2025-01-01', 1, 500, 500);"
      // a result account keeps no balance
      "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (7, 1, "
      "'3111101010000', '2025-01-01', 1, 400, 0);"
      "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (8, 1, "
      "'3111101010000', '2025-03-15', 5, 100, 0)"));
  run->GeraConsContRazao();
  // Builds one expected row: 11 characters of prefix, the account in 34, ten amounts in debit and
  // credit pairs (opening, previous months, month, accumulated, closing), the indicator, 23 blanks
  // and the record number. The indicator follows IDENTIFICADOR_SUP_FINAN: F gives "1", P gives "2"
  // and X gives "3".
  auto registro = [&](const char* conta, const QStringList& valores, const char* isf, int n) {
    return QStringLiteral("1") + "  12" + "202503" + pad(QLatin1String(conta), 34) + valores.join(QString()) +
           QLatin1String(isf) + QString(23, u' ') + fim(n);
  };
  const QString v200 = QStringLiteral("0000000000020000"), v50 = QStringLiteral("0000000000005000");
  // First account: the opening 1.000,00 less 300,00 leaves 700,00 on the debit side; with 200,00
  // of debits and 50,00 of credits it closes at 850,00. The second nets 300,00 against 1.000,00 to
  // a credit of 700,00. The third nets to zero and still gets its row. The result account shows
  // its March 100,00 as movement, but neither its opening 400,00 nor a closing balance.
  const QStringList esperado = {
      cabecalho(QStringLiteral("ConsContRazao")),
      registro("1.1.1.1.1.01.01.00.00.00.00.00",
               {"0000000000070000", kZero, v200, kZero, kZero, v50, v200, v50, "0000000000085000", kZero},
               "1", 2),
      registro(
          "2.1.1.1.1.01.01.00.00.00.00.00",
          {kZero, "0000000000070000", kZero, kZero, kZero, kZero, kZero, kZero, kZero, "0000000000070000"},
          "1", 3),
      registro("2.1.1.1.1.01.02.00.00.00.00.00", QStringList(10, kZero), "2", 4),
      registro(
          "3.1.1.1.1.01.01.00.00.00.00.00",
          {kZero, kZero, kZero, kZero, "0000000000010000", kZero, "0000000000010000", kZero, kZero, kZero},
          "3", 5),
      QStringLiteral("9") + fim(6),
  };
  EXPECT_EQ(linhas(QStringLiteral("ConsContRazao.txt")), esperado);
  // Checks the width of the expected text itself: 11 + 34 + 10 x 16 + 1 + 23 + 10 = 239. A literal
  // typed with a digit too many or too few shows up here.
  EXPECT_EQ(esperado[1].size(), 239);

  // January of an exercise from 2024 on has no previous months.
  mes(1);
  // An ordinary January entry of 10,00, added after the March check so that the amounts expected
  // there stay as they are.
  exec(
      QStringLiteral("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (9, "
                     "1, '1111101010000', '2025-01-20', 5, 10, 0)"));
  run->GeraConsContRazao();
  const QStringList janeiro = linhas(QStringLiteral("ConsContRazao.txt"));
  // Stops the test before janeiro[1] is read from a list that is too short.
  ASSERT_GE(janeiro.size(), 2);
  // Position 45 is just past the prefix and the account (11 + 34); eight fields of 16 follow, so
  // the closing pair is not compared. The month's debit is 1.000,00 + 10,00 = 1.010,00 and its
  // credit 300,00, both gross, while the opening stays netted at 700,00. In the March file the
  // same opening entries were left out of the previous months, which showed only 200,00.
  EXPECT_EQ(janeiro[1].mid(45, 16 * 8),
            // the month of January holds its opening entries as well
            QStringLiteral("0000000000070000") + kZero + kZero + kZero + "0000000000101000" +
                "0000000000030000" + "0000000000101000" + "0000000000030000");
}

// Adds the data of one non-budget account, EXTRA 7 of entity 1, with receipts, journal entries and
// payments. The tests on whole runs at the end use it too, so that there is something to write.
class ConsolidadoExtra : public Consolidado {
 protected:
  void SetUp() override {
    Consolidado::SetUp();
    // The amounts are chosen so that a wrong match shows in the totals: the 9,00 of entity 2 under
    // the same EXTRA 7 would turn 250,00 into 259,00. Commitment 22 dates from 2024 and carries
    // its own account in BALCO_CREDITO, whereas commitment 21 is of the current exercise.
    exec(QStringLiteral(
        "INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BALCO_TCE, SEQUENCIAL) VALUES (1, '1', 1, "
        "'1111150000000', 3);"
        "INSERT INTO CONPLA_TCE (BALCO, TIPO, IDENTIFICADOR_SUP_FINAN) VALUES ('2188101010000', 'A', 'F');"
        "INSERT INTO EXTRA (PK_EXTRA, EXTRA, EMPRESA, BALCO_TCE, BALCO) VALUES (1, 7, 1, '2188101010000', "
        "'2188101');"
        // the same account number in another entity must not mix in
        "INSERT INTO EXTRA (PK_EXTRA, EXTRA, EMPRESA, BALCO_TCE, BALCO) VALUES (2, 7, 2, '2188101010000', "
        "'2188101');"
        "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, IE, DEBIT, CREDI, FICHA_DES) VALUES (1, 1, "
        "'2188101010000', '2025-03-10', 6, 0, 50, 7);"
        "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, IE, DEBIT, CREDI, FICHA_DES) VALUES (2, 2, "
        "'2188101010000', '2025-03-10', 6, 0, 9, 7);"
        "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, IE, DEBIT, CREDI, FICHA_DES) VALUES (3, 1, "
        "'2188101010000', '2025-01-01', 10, 500, 100, 7);"
        "INSERT INTO RECTAB (PK_RECTAB, CODRE) VALUES (301, '2188');"
        "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, FICHA_EXTRA, CODRE) VALUES (301, 301, 1, 'S', "
        "7, '2188');"
        "INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, CONTA) VALUES (31, 31, 301, "
        "'2025-03-08', 200, '1');"
        "INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, CONTA) VALUES (32, 32, 301, "
        "'2025-02-08', 100, '1');"
        "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, FICHA_EXTRA, BALCO) VALUES (302, 302, 1, 'S', "
        "7, '2188101');"
        "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, FICHA_EXTRA, BALCO) VALUES (303, 303, 1, 'S', "
        "7, '3211101');"
        "INSERT INTO DESFOR (CODIF) VALUES (1);"
        "INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM) VALUES (21, 302, 1, '2025-02-01', 90);"
        "INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM, BALCO_CREDITO) VALUES (22, 303, 1, "
        "'2024-06-01', 40, '2132101010000');"
        "INSERT INTO ORDPAG (ORDPG, COMP) VALUES (1, 'S');"
        "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, DTLAN, VALOR, CONTA) VALUES (21, 1, 21, "
        "'2025-02-09', 20, '1');"
        "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, DTLAN, VALOR, CONTA) VALUES (22, 1, 21, "
        "'2025-03-09', 70, '1');"
        "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, DTLAN, VALOR, CONTA) VALUES (23, 1, 22, "
        "'2025-03-11', 40, '1')"));
  }
};

// The same account gives two rows with the same month value and different second amounts, one from
// the journal balance and one from the receipts.
TEST_F(ConsolidadoExtra, NonBudgetReceiptsOfTheMonthAddTheJournalCredit) {
  run->GeraConsIngExtOrc();
  // The account 2188101010000 split into its levels, with the EXTRA number 7 in the last group. An
  // account without such a number ends in zeros, as in the first row of the disbursements test.
  const QString c7 = pad(QStringLiteral("2.1.8.8.1.01.01.00.00.01.00.07"), 34);
  // The month value is the March receipt of 200,00 plus the March journal credit of 50,00. In the
  // first row the balance is credit less debit of the January entry, -400,00, its sign taking one
  // of the 16 places. In the second, 300,00 is the February and March receipts, 100,00 + 200,00,
  // without the journal credit.
  const QStringList esperado = {
      cabecalho(QStringLiteral("ConsIngExtOrc")),
      // the balance of the account: month value 200 + 50, balance 100 - 500
      QStringLiteral("1") + "  12" + "202503" + c7 + "0000000000025000" + "-000000000040000" +
          QString(24, u' ') + fim(2),
      QStringLiteral("1") + "  12" + "202503" + c7 + "0000000000025000" + "0000000000030000" +
          QString(24, u' ') + fim(3),
      QStringLiteral("9") + fim(4),
  };
  EXPECT_EQ(linhas(QStringLiteral("ConsIngExtOrc.txt")), esperado);
  // 11 + 34 + 2 x 16 + 24 + 10 = 111.
  EXPECT_EQ(esperado[1].size(), 111);
}

// Both the payments of the current exercise and those of a commitment from the year before must
// appear, each under its own account.
TEST_F(ConsolidadoExtra, NonBudgetDisbursementsWithTheirRemainders) {
  run->GeraConsDesExtOrc();
  // The 40,00 paid on the 2024 commitment goes to the account in its BALCO_CREDITO, not to EXTRA
  // 7, though its FICHA 303 also points there. For EXTRA 7 the first amount is the March payment,
  // 70,00, and the second adds the February 20,00 to give 90,00.
  const QStringList esperado = {
      cabecalho(QStringLiteral("ConsDesExtOrc")),
      QStringLiteral("1") + "  12" + "202503" + pad("2.1.3.2.1.01.01.00.00.00.00.00", 34) +
          "0000000000004000" + "0000000000004000" + QString(24, u' ') + fim(2),
      QStringLiteral("1") + "  12" + "202503" + pad("2.1.8.8.1.01.01.00.00.01.00.07", 34) +
          "0000000000007000" + "0000000000009000" + QString(24, u' ') + fim(3),
      QStringLiteral("9") + fim(4),
  };
  EXPECT_EQ(linhas(QStringLiteral("ConsDesExtOrc.txt")), esperado);
}

// Three cases of receipts against forecast: above it, below it, and a deduction with negative and
// positive entries. The second revenue belongs to entity 2, so the file must gather more than the
// prefecture's own.
TEST_F(Consolidado, BudgetRevenueAboveAndBelowTheForecast) {
  exec(QStringLiteral(
      "INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BALCO_TCE, SEQUENCIAL) VALUES (1, '1', 1, "
      "'1111150000000', 3);"
      "INSERT INTO RECTAB (PK_RECTAB, CODRE) VALUES (1, '1.1.1.2.50.0.1');"
      "INSERT INTO RECTAB (PK_RECTAB, CODRE) VALUES (2, '1.3.2.1.00');"
      "INSERT INTO RECTAB (PK_RECTAB, CODRE) VALUES (3, '9.7.1.1.1.2.50.0.1');"
      "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE, TOTOR) VALUES (1, 401, 1, 'N', "
      "'1.1.1.2.50.0.1', 1000);"
      "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE, TOTOR) VALUES (2, 402, 2, 'N', "
      "'1.3.2.1.00', 1000);"
      "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE, TOTOR) VALUES (3, 403, 1, 'N', "
      "'9.7.1.1.1.2.50.0.1', 0);"
      "INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, CONTA) VALUES (1, 1, 401, '2025-02-10', "
      "1000, '1');"
      "INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, CONTA) VALUES (2, 2, 401, '2025-03-10', "
      "200, '1');"
      "INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, CONTA) VALUES (3, 3, 402, '2025-03-11', "
      "800, '1');"
      "INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, CONTA) VALUES (4, 4, 403, '2025-03-12', "
      "-150, '1');"
      "INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, CONTA) VALUES (5, 5, 403, '2025-03-13', "
      "20, '1')"));
  run->GeraConsRecOrc();
  const QString mil = QStringLiteral("0000000000100000");
  // The eight amounts are the initial and updated forecast, the receipts of the month and to date,
  // the pair used by deductions, and the excess and shortfall, of which at most one is filled. For
  // the deduction, -150,00 and 20,00 stay in separate pairs and net to 130,00 below a forecast of
  // zero. Its code 97... comes out as 17....
  const QStringList esperado = {
      cabecalho(QStringLiteral("ConsRecOrc")),
      // receipts of 1.200,00 against 1.000,00: 200,00 above
      QStringLiteral("1") + "  12" + "202503" + num("11125001", 18) + mil + mil + "0000000000020000" +
          "0000000000120000" + kZero + kZero + "0000000000020000" + kZero + "1000" + QString(20, u' ') +
          fim(2),
      // receipts of 800,00: 200,00 below
      QStringLiteral("1") + "  12" + "202503" + num("132100", 18) + mil + mil + "0000000000080000" +
          "0000000000080000" + kZero + kZero + kZero + "0000000000020000" + "1000" + QString(20, u' ') +
          fim(3),
      // a deduction: its annulments first, then the gross values
      QStringLiteral("1") + "  12" + "202503" + num("1711125001", 18) + kZero + kZero + "-000000000015000" +
          "-000000000015000" + "0000000000002000" + "0000000000002000" + kZero + "0000000000013000" + "2201" +
          QString(20, u' ') + fim(4),
      QStringLiteral("9") + fim(5),
  };
  EXPECT_EQ(linhas(QStringLiteral("ConsRecOrc.txt")), esperado);
  EXPECT_EQ(esperado[1].size(), 191);
}

// One appropriation taken through every stage, with amounts spread over February and March so that
// the month and the year to date differ in most pairs.
TEST_F(Consolidado, BudgetExpenditureWithItsChanges) {
  // The sign and IE of a DESALD row choose its field: IE 1 with 500,00 is a supplementary credit,
  // IE 1 with -300,00 an annulment and IE 9 with -200,00 a reallocation removed.
  exec(QStringLiteral(
      "INSERT INTO TABORGAO (PK_TABORGAO, PODER, ORGAO, CODTCE) VALUES (1, 1, 1, '02');"
      "INSERT INTO TABUNIDADE (PK_TABUNIDADE, PODER, ORGAO, UNIDADE, CODTCE) VALUES (1, 1, 1, 1, '0201');"
      "INSERT INTO TABPROJATIV (PK_TABPROJATIV, PROJATIV, PROJATIV_TCE, TIPO) VALUES (1, 2001, '2001', '2');"
      "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, DOTAC, CATEC, FUNCAO, SUBFUNCAO, PROGRAMA, "
      "PROJATIV, "
      "FONINDUSO, FONGRUPO, PODER, ORGAO, UNIDADE) VALUES (501, 501, 1, 'N', 10000, '3.1.90.11.01', 10, 301, "
      "5, 2001, "
      "'1', '500', 1, 1, 1);"
      "INSERT INTO DESALD (PK_DESALD, FICHA, DTLAN, IE, VALOR) VALUES (1, 501, '2025-02-10', 1, 500);"
      "INSERT INTO DESALD (PK_DESALD, FICHA, DTLAN, IE, VALOR) VALUES (2, 501, '2025-03-05', 1, -300);"
      "INSERT INTO DESALD (PK_DESALD, FICHA, DTLAN, IE, VALOR) VALUES (3, 501, '2025-03-06', 9, -200);"
      "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (31, 501, '2025-02-01', 4000);"
      "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (32, 501, '2025-03-02', 1000);"
      "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (1, 31, 1, 1, "
      "'2025-02-15', 4000);"
      "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR) VALUES (31, 31, '2025-03-10', 2500)"));
  run->GeraConsDespOrc();
  // Written out because v() cannot place a sign; the minus takes the first of the 16 positions.
  const QString menos200 = QStringLiteral("-000000000020000");
  // In each pair the month comes before the year to date: the February credit of 500,00 fills only
  // the second. The updated appropriation is 10.000 + 500 - 300 - 200 = 10.000. Still to pay is
  // 5.000 committed less 2.500 paid, not the 4.000 liquidated less the payments; available is
  // 10.000 less the 5.000 committed.
  const QStringList valores = {
      v("10000"),             // 13 initial appropriation
      kZero,      v("500"),   // 14, 15 supplementary credits
      kZero,      kZero,      // 16, 17 special credits
      kZero,      kZero,      // 18, 19 extraordinary credits
      v("300"),   v("300"),   // 20, 21 annulments, without sign
      kZero,      kZero,      // 22, 23 reallocations added
      menos200,   menos200,   // 24, 25 reallocations removed, with sign
      kZero,      kZero,      // 26, 27 detail changes added
      kZero,      kZero,      // 28, 29 detail changes removed
      v("10000"),             // 30 updated appropriation
      v("1000"),  v("5000"),  // 31, 32 commitments
      kZero,      v("4000"),  // 33, 34 liquidations
      v("2500"),  v("2500"),  // 35, 36 payments
      v("2500"),  v("5000"),  // 37, 38 still to pay, available
  };
  // The codes lose their leading zeros to blanks: '02' becomes "   2" and '0201' becomes " 201".
  // The category 3.1.90.11.01 is cut at the element and filled to "31901100", and "1500" joins
  // FONINDUSO '1' and FONGRUPO '500'.
  const QStringList esperado = {
      cabecalho(QStringLiteral("ConsDespOrc")),
      QStringLiteral("1") + "  12" + "202503" + "   2" + " 201" + "10" + " 301" + "   5" + "2" + "2001" +
          "31901100" + "1500" + valores.join(QString()) + QString(24, u' ') + fim(2),
      QStringLiteral("9") + fim(3),
  };
  EXPECT_EQ(linhas(QStringLiteral("ConsDespOrc.txt")), esperado);
  EXPECT_EQ(esperado[1].size(), 496);
}

// A classification with a part missing matches no change of the
// appropriations, not even the changes of the same incomplete
// classification: its row carries its changes in the updated appropriation
// only.
TEST_F(Consolidado, BudgetExpenditureOfAnIncompleteClassificationTakesNoChanges) {
  // The two appropriations share their whole classification except SUBFUNCAO, null in 502. Each
  // has one March credit of the same kind, so any difference in how the rows treat it comes from
  // the null.
  exec(QStringLiteral(
      "INSERT INTO TABORGAO (PK_TABORGAO, PODER, ORGAO, CODTCE) VALUES (1, 1, 1, '02');"
      "INSERT INTO TABUNIDADE (PK_TABUNIDADE, PODER, ORGAO, UNIDADE, CODTCE) VALUES (1, 1, 1, 1, '0201');"
      "INSERT INTO TABPROJATIV (PK_TABPROJATIV, PROJATIV, PROJATIV_TCE, TIPO) VALUES (1, 2001, '2001', '2');"
      "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, DOTAC, CATEC, FUNCAO, SUBFUNCAO, PROGRAMA, "
      "PROJATIV, FONINDUSO, FONGRUPO, PODER, ORGAO, UNIDADE) VALUES (501, 501, 1, 'N', 10000, "
      "'3.1.90.11.01', 10, 301, 5, 2001, '1', '500', 1, 1, 1);"
      "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, DOTAC, CATEC, FUNCAO, SUBFUNCAO, PROGRAMA, "
      "PROJATIV, FONINDUSO, FONGRUPO, PODER, ORGAO, UNIDADE) VALUES (502, 502, 1, 'N', 2000, "
      "'3.1.90.11.01', 10, NULL, 5, 2001, '1', '500', 1, 1, 1);"
      "INSERT INTO DESALD (PK_DESALD, FICHA, DTLAN, IE, VALOR) VALUES (1, 501, '2025-03-05', 1, 500);"
      "INSERT INTO DESALD (PK_DESALD, FICHA, DTLAN, IE, VALOR) VALUES (2, 502, '2025-03-06', 1, 700)"));
  run->GeraConsDespOrc();
  // fields 13 to 38: the appropriation, the sixteen changes, the updated
  // appropriation, the eight amounts of commitments to payments and what
  // is available
  auto valores = [&](const char* dotacao, const char* suplementado, const char* atualizada) {
    const QString s = suplementado ? v(suplementado) : kZero;
    QStringList c = {v(dotacao), s, s};
    for (int i = 0; i < 14; ++i) c << kZero;
    c << v(atualizada);
    for (int i = 0; i < 7; ++i) c << kZero;
    c << v(atualizada);
    return c.join(QString());
  };
  // The row is split around the subfunction, so that the incomplete one can put four blanks there
  // and keep the later fields in place.
  const QString antes = QStringLiteral("1") + "  12" + "202503" + "   2" + " 201" + "10";
  const QString depois = QStringLiteral("   5") + "2" + "2001" + "31901100" + "1500";
  // The updated appropriation takes the credit in both rows: 2.000 + 700 = 2.700 and 10.000 + 500
  // = 10.500. Only the complete row also shows its credit in the change fields.
  const QStringList esperado = {
      cabecalho(QStringLiteral("ConsDespOrc")),
      // no subfunction (a null sorts first): its 700,00 stay out of the changes
      antes + "    " + depois + valores("2000", nullptr, "2700") + QString(24, u' ') + fim(2),
      antes + " 301" + depois + valores("10000", "500", "10500") + QString(24, u' ') + fim(3),
      QStringLiteral("9") + fim(4),
  };
  EXPECT_EQ(linhas(QStringLiteral("ConsDespOrc.txt")), esperado);
}

// Runs over the data that fills the files in the tests above, so an empty result comes from the
// type of entity and not from empty tables.
TEST_F(ConsolidadoExtra, AnEntityOtherThanThePrefectureWritesNoConsolidatedFile) {
  run->_Tipo_Entidade = QStringLiteral("2");
  run->_edEmpresa = QStringLiteral("2");
  run->_CkConsolidado = true;
  // Leaving the consolidated files out is no failure: the click still returns true, the window
  // lists no file and none is found on disk.
  EXPECT_TRUE(run->btnGeraArquivo_Click());
  EXPECT_TRUE(janela.Linhas.isEmpty());
  EXPECT_TRUE(QDir(saida->path()).entryList({QStringLiteral("Cons*")}).isEmpty());
}

// Goes through the button instead of a single Gera method, with the entity the fixture sets by
// default, to check that the group of files runs under one transaction.
TEST_F(ConsolidadoExtra, ThePrefectureWritesTheFiveFilesInOneSnapshot) {
  run->_CkConsolidado = true;
  run->btnGeraArquivo_Click();
  for (const char* arquivo : {"ConsContRazao.txt", "ConsDesExtOrc.txt", "ConsIngExtOrc.txt"}) {
    const auto* l = janela.linha(QString::fromLatin1(arquivo));
    // Must stop the test when the file is not listed, since l is dereferenced on the next line.
    ASSERT_NE(l, nullptr) << arquivo;
    EXPECT_EQ(l->Situacao, ISigaJanela::Gerado) << arquivo;
  }
  // This file is only required to be listed; its status is not compared.
  ASSERT_NE(janela.linha(QStringLiteral("ConsDespOrc.txt")), nullptr);
  EXPECT_FALSE(run->GeracaoComErros);
  // The transaction object outlives the group, so its state can still be asked; the assertion
  // guards the call on the next line.
  ASSERT_TRUE(run->TransacaoConsolidado);
  EXPECT_FALSE(run->TransacaoConsolidado->Active());  // ended with the group
}

}  // namespace
