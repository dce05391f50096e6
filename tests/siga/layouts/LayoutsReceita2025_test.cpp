// The revenue, accounting-movement and reconciliation layouts of the monthly
// group on a small database: collected revenue with its deductions and
// parts, reversals, forecast updates, the movement per court account with
// and without the closing entries, the reconciliation kinds and the
// regularisations; the record length of every layout of the area and a
// writer whose query fails.
#include <QDir>
#include <QFile>

#include "core/data/DataSetField.h"
#include "tests/siga/SigaRunFixture.h"

namespace {

// The thirteen digits of the account are split into five single digits and four pairs,
// 1.1.1.1.1.50.00.00.00, followed by the entity 01, 00 and the account's sequence 03. The bank
// account of all three fixtures of the file is written this way, padded to 34 columns.
const QString kBanco = QStringLiteral("1.1.1.1.1.50.00.00.00.01.00.03");  // 1111150000000, entity 1, seq. 3

// Revenue of one bank account for March 2025, with rows that must stay out: entry 4 of February
// and entry 6 of another entity. The sign of an entry is read together with its code: on an
// ordinary code a negative amount is a reversal, on a 97 code (a deduction) a positive one is. The
// collected-revenue and reversal writers share out the same RECEIT rows by this rule.
class Receita : public SigaRunBase {
 protected:
  void SetUp() override {
    SigaRunBase::SetUp();
    // A piece of SQL put into the writers' queries. It relies on the alias ENT and the parameter
    // UNIDADE_FILTRO, so a query that takes it in must have both. Entity 3 drops out through it.
    run->FiltroMensalEntidade = QStringLiteral(" AND (ENT.CODAUDESP = :UNIDADE_FILTRO) ");
    run->FILTRO_BALCO_DESCON = {QStringLiteral("1111150")};
    exec(QStringLiteral(
        "INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BALCO_TCE, SEQUENCIAL) VALUES (1, '1', 1, "
        "'1111150000000', 3);"
        "INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BALCO_TCE, SEQUENCIAL) VALUES (9, '9', 3, "
        "'1111150000000', 1);"
        "INSERT INTO RECTAB (PK_RECTAB, CODRE, COD_TCE) VALUES (1, '11125001', '1.1.1.2.50.0.1');"
        "INSERT INTO RECTAB (PK_RECTAB, CODRE, COD_TCE, CODRE_ORIGEM) VALUES (2, '9711125001', '', NULL);"
        "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE, FONRO) VALUES (1, 10, 1, 'N', "
        "'11125001', 5);"
        "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE, FONRO) VALUES (2, 11, 1, 'N', "
        "'9711125001', 0);"
        "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE, FONRO) VALUES (3, 12, 3, 'N', "
        "'11125001', 0);"
        // two collections of one code and day: one record, the first history
        "INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, CONTA, HISTO) VALUES (1, 1, 10, "
        "'2025-03-05', 1000, "
        "'1', 'IPTU - Arrecadação');"
        "INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, CONTA, HISTO) VALUES (2, 2, 10, "
        "'2025-03-05', 250.50, "
        "'1', 'Outro');"
        "INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, CONTA, HISTO, FICHADEDUZ) "
        "VALUES (3, 3, 11, '2025-03-10', -200, '1', 'Dedução FUNDEB', 10);"
        "INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, CONTA, HISTO) VALUES (4, 4, 10, "
        "'2025-02-28', 99, '1', "
        "'Fevereiro');"
        "INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, CONTA, HISTO, NLANC_ANULA) "
        "VALUES (5, 5, 10, '2025-03-20', -50, '1', 'Estorno', 1);"
        "INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, CONTA, HISTO) VALUES (6, 6, 12, "
        "'2025-03-05', 1, '9', "
        "'Outra unidade');"
        "INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, CONTA, HISTO) VALUES (7, 7, 10, "
        "'2025-03-21', -30, "
        "'1', 'Estorno avulso');"
        "INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, CONTA, HISTO, FICHADEDUZ) "
        "VALUES (8, 8, 11, '2025-03-22', 20, '1', 'Dedução estornada', 10)"));
  }
};

// Entries of one code and day are merged: 1,000 + 250.50 = 1,250.50, with the history of the
// first. The reversals of 50 and 30 are not taken off, they belong to the other file. The
// deduction of -200 is written as a positive 200.00 under the code of the revenue it reduces,
// marked 2201 where a plain collection has 1000; a source of 0 leaves its four columns blank.
TEST_F(Receita, CollectedRevenueWithADeductionUnderTheDeductedCode) {
  run->GeraRecArrec();
  const QStringList esperado = {
      cabecalho(QStringLiteral("RecArrec")),
      QStringLiteral("1") + "  12" + num("11125001", 18) + "202503" + pad(kBanco, 34) + "0000000000125050" +
          "05032025" + "1000" + pad(QStringLiteral("IPTU - Arrecadação"), 255) + pad("5", 4) + num("2", 10),
      QStringLiteral("1") + "  12" + num("11125001", 18) + "202503" + pad(kBanco, 34) + "0000000000020000" +
          "10032025" + "2201" + pad(QStringLiteral("Dedução FUNDEB"), 255) + "    " + num("3", 10),
      QStringLiteral("9") + num("4", 10),
  };
  EXPECT_EQ(linhas(QStringLiteral("RecArrec_1.txt")), esperado);
  EXPECT_EQ(esperado[1].size(), 360);
  // The parts are numbered from 1 even when there is just one, so a second file would mean that
  // the data was split too early.
  EXPECT_FALSE(QFile::exists(saida->path() + QStringLiteral("/RecArrec_2.txt")));
  EXPECT_EQ(janela.Todos, 1);  // the family advances the run's bar once
}

// A line break inside the history would cut the record in two and a tab would upset its columns.
// The three control characters are removed without a blank in their place, and the text is padded
// to 255 after that, which keeps the record at 360.
TEST_F(Receita, AHistoryWithALineBreakAndATabStaysOneRecord) {
  exec(QStringLiteral(
      "UPDATE RECEIT SET HISTO = 'IPTU' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'Arrecadação' || "
      "ASCII_CHAR(9) || 'março' WHERE PK_RECEIT = 1"));
  run->GeraRecArrec();
  const QStringList l = linhas(QStringLiteral("RecArrec_1.txt"));
  // Header, two records and trailer. A break that got through would raise this count.
  ASSERT_EQ(l.size(), 4);
  EXPECT_EQ(l[1], QStringLiteral("1") + "  12" + num("11125001", 18) + "202503" + pad(kBanco, 34) +
                      "0000000000125050" + "05032025" + "1000" +
                      pad(QStringLiteral("IPTUArrecadaçãomarço"), 255) + pad("5", 4) + num("2", 10));
  EXPECT_EQ(l[2].size(), 360);
}

// A part takes 97 records: with header and trailer the first has 99 lines, and the 98th collection
// opens a second part.
TEST_F(Receita, NinetyEightCollectionsGiveTwoParts) {
  exec(QStringLiteral("DELETE FROM RECEIT"));
  // Each collection gets a code of its own, 10000001 to 10000098, because entries of one code and
  // day would be merged into a single record. The keys start above 100 to stay clear of the rows
  // of the set-up. The block has semicolons inside and is sent as one statement.
  dm->Conexao.ExecSQL(
      QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 98) DO BEGIN "
                     "INSERT INTO RECTAB (PK_RECTAB, CODRE) VALUES (100 + :I, '1' || LPAD(:I, 7, '0')); "
                     "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE) VALUES (100 + :I, 100 + "
                     ":I, 1, 'N', '1' || LPAD(:I, 7, '0')); "
                     "INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, CONTA) VALUES (100 + :I, "
                     "100 + :I, 100 + :I, "
                     "'2025-03-03', 1, '1'); "
                     "I = I + 1; END END"));
  run->GeraRecArrec();
  const QStringList p1 = linhas(QStringLiteral("RecArrec_1.txt")),
                    p2 = linhas(QStringLiteral("RecArrec_2.txt"));
  ASSERT_EQ(p1.size(), 99);
  ASSERT_EQ(p2.size(), 3);
  EXPECT_EQ(p2[0], cabecalho(QStringLiteral("RecArrec")));
  // The second part is a complete file: its own header, a numbering that starts again at 2 for the
  // first record, and a trailer that counts just its own lines.
  EXPECT_TRUE(p2[1].startsWith(QStringLiteral("1  12") + num("10000098", 18)));
  EXPECT_TRUE(p2[1].endsWith(num("2", 10)));
  EXPECT_EQ(p2[2], QStringLiteral("9") + num("3", 10));
}

// A reversal that names its entry takes the date from there: entry 5 of 20 March reverses entry 1
// and carries 05032025 first, its own date after the amount. Without a link its own date stands in
// both places. Amounts are written without their sign.
TEST_F(Receita, ReversalsCarryTheDateOfTheCollectionTheyReverse) {
  run->GeraEstorRec();
  const QString h = pad(QStringLiteral("Estorno"), 255);
  // chopped(4) takes off the extension, since cabecalho wants the bare name. The reversed
  // deduction keeps its own code here, with 17 for 97, whereas the collected deduction goes under
  // the code it reduces; the empty court code leads to the local one.
  const QStringList esperado = {
      cabecalho(QStringLiteral("EstorRec.txt").chopped(4)),
      QStringLiteral("1") + "  12" + num("11125001", 18) + "202503" + pad(kBanco, 34) + "05032025" +
          "0000000000005000" + "20032025" + "1000" + h + pad("5", 4) + num("2", 10),
      QStringLiteral("1") + "  12" + num("11125001", 18) + "202503" + pad(kBanco, 34) + "21032025" +
          "0000000000003000" + "21032025" + "1000" + pad(QStringLiteral("Estorno avulso"), 255) +
          pad("5", 4) + num("3", 10),
      // a reversed deduction: positive entry of a 97 code, written as 17...
      QStringLiteral("1") + "  12" + num("1711125001", 18) + "202503" + pad(kBanco, 34) + "22032025" +
          "0000000000002000" + "22032025" + "2201" + pad(QStringLiteral("Dedução estornada"), 255) + "    " +
          num("4", 10),
      QStringLiteral("9") + num("5", 10),
  };
  EXPECT_EQ(linhas(QStringLiteral("EstorRec.txt")), esperado);
  EXPECT_EQ(esperado[1].size(), 368);
}

// The sign of the update becomes a column, 1 for an increase and 2 for a decrease, and the amount
// loses it: -300 gives 2 and 30000 cents. Entry 3 falls out by its entity and entry 4 by its date
// in April. Empty and null court codes are told apart in this file, so a change that treats both
// alike breaks the second or the third record.
TEST_F(Receita, ForecastUpdatesOfTheMonth) {
  exec(QStringLiteral(
      "INSERT INTO RECALP (PK_RECALP, FICHA, DTLAN, VALOR) VALUES (1, 10, '2025-03-15', 5000);"
      "INSERT INTO RECALP (PK_RECALP, FICHA, DTLAN, VALOR) VALUES (2, 11, '2025-03-16', -300);"
      "INSERT INTO RECALP (PK_RECALP, FICHA, DTLAN, VALOR) VALUES (3, 12, '2025-03-16', 7);"
      "INSERT INTO RECALP (PK_RECALP, FICHA, DTLAN, VALOR) VALUES (4, 10, '2025-04-01', 8);"
      // a revenue whose court code was never set
      "INSERT INTO RECTAB (PK_RECTAB, CODRE, COD_TCE, CODRE_ORIGEM) VALUES (3, '9712500000', NULL, "
      "NULL);"
      "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE) VALUES (4, 13, 1, 'N', "
      "'9712500000');"
      "INSERT INTO RECALP (PK_RECALP, FICHA, DTLAN, VALOR) VALUES (5, 13, '2025-03-17', 40)"));
  run->GeraAPrevRec();
  // The last code goes with the revenue code written: 17 at the front brings 2201, while the
  // deduction whose court code is blank gets 1000.
  const QStringList esperado = {
      cabecalho(QStringLiteral("APrevRec")),
      QStringLiteral("1") + "2025" + "  12" + pad("11125001", 18) + "1" + "0000000000500000" + "202503" +
          "1000" + num("2", 10),
      // a court code set empty is written empty: no local code in its place
      QStringLiteral("1") + "2025" + "  12" + QString(18, u' ') + "2" + "0000000000030000" + "202503" +
          "1000" + num("3", 10),
      // a court code never set falls back to the local code (a deduction: "1" for its "97")
      QStringLiteral("1") + "2025" + "  12" + pad("1712500000", 18) + "1" + "0000000000004000" + "202503" +
          "2201" + num("4", 10),
      QStringLiteral("9") + num("5", 10),
  };
  EXPECT_EQ(linhas(QStringLiteral("APrevRec.txt")), esperado);
  EXPECT_EQ(esperado[1].size(), 64);
}

// Entries per court account for the movement file. Three sources decide how an account is written:
// DESCON for bank accounts, EXTRA for non-budget ones, and the plain court code for the rest.
// CONPLA_TCE supplies the financial mark. Rows 6 and 7 belong to another entity and another month;
// rows 8 and 9 serve the December test.
class Movimento : public SigaRunBase {
 protected:
  void SetUp() override {
    SigaRunBase::SetUp();
    run->FiltroMensalEntidade = QStringLiteral(" AND (ENT.CODAUDESP = :UNIDADE_FILTRO) ");
    run->FILTRO_BALCO_DESCON = {QStringLiteral("1111150")};
    exec(
        QStringLiteral("INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BALCO_TCE, SEQUENCIAL) VALUES (1, "
                       "'1', 1, '1111150000000', 3);"
                       "INSERT INTO CONPLA_TCE (BALCO, TIPO, IDENTIFICADOR_SUP_FINAN, SEQ_TCE) VALUES "
                       "('1111150000000', 'A', 'F', 2);"
                       "INSERT INTO CONPLA_TCE (BALCO, TIPO, IDENTIFICADOR_SUP_FINAN, SEQ_TCE) VALUES "
                       "('2111101010000', 'A', 'F', 5);"
                       "INSERT INTO CONPLA_TCE (BALCO, TIPO, IDENTIFICADOR_SUP_FINAN, SEQ_TCE) VALUES "
                       "('2188101010000', 'A', 'F', 9);"
                       "INSERT INTO CONPLA_TCE (BALCO, TIPO, IDENTIFICADOR_SUP_FINAN, SEQ_TCE) VALUES "
                       "('2311101000000', 'A', 'P', 7);"
                       "INSERT INTO CONPLA_TCE (BALCO, TIPO, IDENTIFICADOR_SUP_FINAN, SEQ_TCE) VALUES "
                       "('6221301000000', 'A', 'X', 8);"
                       "INSERT INTO EXTRA (PK_EXTRA, EXTRA, EMPRESA, BALCO_TCE, BALCO) VALUES (1, 7, 1, "
                       "'2188101010000', '2188101');"
                       "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES "
                       "(1, 1, '2111101010000', '2025-03-10', 5, 100, 0);"
                       "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES "
                       "(2, 1, '2111101010000', '2025-03-12', 5, 0, 300);"
                       "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, IE, DEBIT, CREDI, CONTA) "
                       "VALUES (3, 1, '1111150000000', '2025-03-11', 5, 300, 0, '1');"
                       "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, IE, DEBIT, CREDI, "
                       "FICHA_DES) VALUES (4, 1, '2188101010000', '2025-03-11', 6, 0, 40, 7);"
                       "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES "
                       "(5, 1, '2311101000000', '2025-03-01', 0, 0, 1000);"
                       "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES "
                       "(6, 3, '2111101010000', '2025-03-10', 5, 1, 0);"
                       "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES "
                       "(7, 1, '2111101010000', '2025-02-10', 5, 9, 0);"
                       "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES "
                       "(8, 1, '2111101010000', '2025-12-05', 5, 10, 0);"
                       "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES "
                       "(9, 1, '6221301000000', '2025-12-31', 33, 50, 0)"));
  }
};

// One record per account, with debits and credits summed apart and not netted: account
// 2111101010000 has 100.00 against 300.00. The account's tail shows the source: entity and
// sequence (01.00.03) for the bank, entity and EXTRA number (01.00.07) for the entry with
// FICHA_DES 7, zeros for a plain account.
TEST_F(Movimento, PlainBankAndNonBudgetAccountsOfTheMonth) {
  run->GeraMovConta();
  const QStringList esperado = {
      cabecalho(QStringLiteral("MovConta")),
      QStringLiteral("1") + "2025" + "  12" + pad(kBanco, 34) + "3" + "202503" + "0000000000030000" +
          "0000000000000000" + "1" + num("2", 10),
      QStringLiteral("1") + "2025" + "  12" + pad("2.1.1.1.1.01.01.00.00.00.00.00", 34) + "3" + "202503" +
          "0000000000010000" + "0000000000030000" + "1" + num("3", 10),
      QStringLiteral("1") + "2025" + "  12" + pad("2.1.8.8.1.01.01.00.00.01.00.07", 34) + "3" + "202503" +
          "0000000000000000" + "0000000000004000" + "1" + num("4", 10),
      // an equity account is neither financial nor permanent
      QStringLiteral("1") + "2025" + "  12" + pad("2.3.1.1.1.01.00.00.00.00.00.00", 34) + "1" + "202503" +
          "0000000000000000" + "0000000000100000" + "4" + num("5", 10),
      QStringLiteral("9") + num("6", 10),
  };
  EXPECT_EQ(linhas(QStringLiteral("MovConta.txt")), esperado);
  EXPECT_EQ(esperado[1].size(), 93);
}

// December holds an ordinary entry of 10.00 and one of 50.00 dated the 31st with IE 33. The second
// counts as a closing entry and must stay out until the option is set; otherwise the ordinary
// month would already show the closed accounts.
TEST_F(Movimento, DecemberClosingEntriesOnlyWithTheThirteenthMonthOption) {
  mes(12);
  // The numbers 2 and 3 are fixed in the two lines. This works for both runs because the closing
  // account sorts after the ordinary one and does not push it down.
  const QString comum = QStringLiteral("1") + "2025" + "  12" + pad("2.1.1.1.1.01.01.00.00.00.00.00", 34) +
                        "3" + "202512" + "0000000000001000" + "0000000000000000" + "1" + num("2", 10);
  const QString encerramento = QStringLiteral("1") + "2025" + "  12" +
                               pad("6.2.2.1.3.01.00.00.00.00.00.00", 34) + "2" + "202512" +
                               "0000000000005000" + "0000000000000000" + "4" + num("3", 10);
  run->GeraMovConta();
  EXPECT_EQ(linhas(QStringLiteral("MovConta.txt")),
            (QStringList{cabecalho(QStringLiteral("MovConta")), comum, QStringLiteral("9") + num("3", 10)}));
  // The same month is generated again with nothing but the option changed, so the extra record can
  // come from nowhere else.
  run->_Ck13 = true;
  run->GeraMovConta();
  EXPECT_EQ(linhas(QStringLiteral("MovConta.txt")),
            (QStringList{cabecalho(QStringLiteral("MovConta")), comum, encerramento,
                         QStringLiteral("9") + num("4", 10)}));
}

// Reconciliation items of March for an open account and for one closed on 31 January. The items
// hold the account as 19 digits without dots, 1111150000000 followed by 010003, and the files must
// show it in the dotted form of kBanco. The regularisation carries the ORIGEM and REG_ORIGEM of
// item 1, CHQ and 77.
class Conciliacao : public SigaRunBase {
 protected:
  void SetUp() override {
    SigaRunBase::SetUp();
    run->FiltroMensalEntidade = QStringLiteral(" AND (ENT.CODAUDESP = :UNIDADE_FILTRO) ");
    exec(QStringLiteral(
        "INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BALCO_TCE, SEQUENCIAL) VALUES (1, '1', 1, "
        "'1111150000000', 3);"
        "INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BALCO_TCE, SEQUENCIAL, DATA_ENCERRA) "
        "VALUES (2, '2', 1, '1111150000000', 4, '2025-01-31');"
        "INSERT INTO CONCILIACAO_RJ (PK_CONCILIACAO_RJ, EMPRESA, DATAREF, CONTA, SEQUENCIAL, DATALANC, "
        "CHEQN, "
        "CONTA_CONTABIL, TIPO, DESCRICAO, VALOR, ORIGEM, REG_ORIGEM) VALUES (1, 1, '2025-03-31', '1', 1, "
        "'2025-03-10', "
        "'000123', '1111150000000010003', '2', 'Cheque não compensado', 150, 'CHQ', 77);"
        "INSERT INTO CONCILIACAO_RJ (PK_CONCILIACAO_RJ, EMPRESA, DATAREF, CONTA, SEQUENCIAL, CONTA_CONTABIL, "
        "TIPO, "
        "DESCRICAO, VALOR) VALUES (2, 1, '2025-03-31', '1', 2, '1111150000000010003', '3', 'Saldo bancário', "
        "5000);"
        "INSERT INTO CONCILIACAO_RJ (PK_CONCILIACAO_RJ, EMPRESA, DATAREF, CONTA, SEQUENCIAL, DATALANC, "
        "CHEQN, "
        "CONTA_CONTABIL, TIPO, DESCRICAO, VALOR) VALUES (3, 1, '2025-03-31', '1', 3, '2025-03-15', 'TED', "
        "'1111150000000010003', '8', 'Tarifa', 12.5);"
        // an item of a closed account is left out
        "INSERT INTO CONCILIACAO_RJ (PK_CONCILIACAO_RJ, EMPRESA, DATAREF, CONTA, SEQUENCIAL, DATALANC, "
        "CONTA_CONTABIL, "
        "TIPO, DESCRICAO, VALOR) VALUES (4, 1, '2025-03-31', '2', 4, '2025-03-15', '1111150000000010004', "
        "'1', 'X', 1);"
        "INSERT INTO REGULARIZACAO_RJ (PK_REGULARIZACAO_RJ, ORIGEM, REG_ORIGEM, EMPRESA, SEQ_CONCILIA, "
        "COMPETREG, "
        "DATAREG, DESCRICAO, CHEQN, VALOR, DATAREF) VALUES (1, 'CHQ', 77, 1, 1, '2025-03-20', '2025-03-20', "
        "'Compensação do cheque', '000123', 150, '2025-03-31')"));
  }
};

// Three items for three conversions. The kind is translated for the court (2 to 4, 8 to 9) or kept
// (3). The document column depends on CHEQN: '000123' is a number, so the item gets 1 and 123; a
// null or a text such as TED gives 5 and the item's sequence.
TEST_F(Conciliacao, TheKindsOfReconciliationItem) {
  run->GeraConcilia();
  const QStringList esperado = {
      cabecalho(QStringLiteral("Concilia")),
      // kind 2 is written 4; a cheque number is the document
      QStringLiteral("1") + "2025" + "  12" + pad(kBanco, 34) + "202503" + "0" + "4" +
          pad(QStringLiteral("CHEQUE NAO COMPENSADO"), 100) + "10032025" + "0000000000015000" + num("1", 8) +
          "1" + num("123", 8) + num("2", 10),
      // a balance stands on the last day of the month; no cheque: kind 5, the sequence
      QStringLiteral("1") + "2025" + "  12" + pad(kBanco, 34) + "202503" + "0" + "3" +
          pad(QStringLiteral("SALDO BANCARIO"), 100) + "31032025" + "0000000000500000" + num("2", 8) + "5" +
          num("2", 8) + num("3", 10),
      // kind 8 is written 9; a document without digits is not a cheque
      QStringLiteral("1") + "2025" + "  12" + pad(kBanco, 34) + "202503" + "0" + "9" +
          pad(QStringLiteral("TARIFA"), 100) + "15032025" + "0000000000001250" + num("3", 8) + "5" +
          num("3", 8) + num("4", 10),
      QStringLiteral("9") + num("5", 10),
  };
  EXPECT_EQ(linhas(QStringLiteral("Concilia.txt")), esperado);
  EXPECT_EQ(esperado[1].size(), 202);
}

// The record joins two rows: the date 10032025 and the kind come from the item, 20032025, the text
// and the amount from the regularisation. The kind stays 2 here, although the reconciliation file
// writes 4 for the same item.
TEST_F(Conciliacao, RegularisationsWithTheirItem) {
  run->GeraRegulariza();
  const QStringList esperado = {
      cabecalho(QStringLiteral("Regulariza")),
      QStringLiteral("1") + "2025" + "  12" + pad(kBanco, 34) + "202503" + " " + "2" + "10032025" +
          "20032025" + num("1", 8) + "202503" + pad(QStringLiteral("COMPENSACAO DO CHEQUE"), 100) +
          "0000000000015000" + num("2", 10),
      QStringLiteral("9") + num("3", 10),
  };
  EXPECT_EQ(linhas(QStringLiteral("Regulariza.txt")), esperado);
  EXPECT_EQ(esperado[1].size(), 207);
}

// Both functions are static, so no run is needed. The years cover each branch of the leap-year
// rule: 2024 divides by 4, 2000 by 400, and 2100 by 100 but not by 400, which leaves it 28 days.
// The month is accepted with or without its leading zero.
TEST(ReceitaRotinas, LastDayOfTheMonthAndInvalidCharacters) {
  const struct {
    const char* mes;
    const char* ano;
    const char* dia;
  } dias[] = {
      {"02", "2024", "29"}, {"2", "2000", "29"},  {"02", "2025", "28"}, {"2", "2100", "28"},
      {"01", "2025", "31"}, {"04", "2025", "30"}, {"12", "2025", "31"}, {"11", "2025", "30"},
  };
  for (const auto& d : dias)
    EXPECT_EQ(TDmGeraArquivoTXT2025::UltimoDiaDoMes(QLatin1String(d.mes), QLatin1String(d.ano)),
              QLatin1String(d.dia))
        << d.mes << "/" << d.ano;
  // Quotes and date separators are dropped and the digits close up, which turns a quoted SQL date
  // into the eight digits of the files.
  EXPECT_EQ(TDmGeraArquivoTXT2025::RemoveCaracterInvalido(QStringLiteral("'31.03.2025'")),
            QStringLiteral("31032025"));
  EXPECT_EQ(TDmGeraArquivoTXT2025::RemoveCaracterInvalido(QStringLiteral("12/3-")), QStringLiteral("123"));
}

// ---------------------------------------------------------------- the envelope of the area

TEST_F(Receita, SigaRecordLengthsReceita) {
  // Lengths of the area's layouts, including those for which this file generates no data. The
  // movement, for example, is 1 + 4 + 4 + 34 + 1 + 6 + 16 + 16 + 1 + 10 = 93. A layout that
  // changes needs its number here changed with it.
  const struct {
    const char* arquivo;
    TSigaLayout layout;
    int tamanho;
  } layouts[] = {
      {"RecArrec", run->LayoutRecArrec(), 360},
      {"EstorRec", run->LayoutEstorRec(), 368},
      {"APrevRec", run->LayoutAPrevRec(), 64},
      {"MovConta", run->LayoutMovConta(), 93},
      {"Concilia", run->LayoutConcilia(), 202},
      {"Regulariza", run->LayoutRegulariza(), 207},
      {"Combustivel", run->LayoutCombustivel(), 61},
      {"RestoPagar", run->LayoutRestoPagar(), 87},
      {"MovRestoPagar", run->LayoutMovRestoPagar(), 67},
      {"MovBancaria", run->LayoutMovBancaria(), 202},
      {"IngressoExtOrc", run->LayoutIngressoExtOrc(), 111},
      {"DesembExtOrc", run->LayoutDesembExtOrc(), 111},
      {"DespPessoal", run->LayoutDespPessoal(), 172},
      {"ConsContRazao", run->LayoutConsContRazao(), 239},
      {"ConsIngExtOrc", run->LayoutConsIngExtOrc(), 111},
      {"ConsDesExtOrc", run->LayoutConsDesExtOrc(), 111},
      {"ConsRecOrc", run->LayoutConsRecOrc(), 191},
      {"ConsDespOrc", run->LayoutConsDespOrc(), 496},
  };
  for (const auto& l : layouts) {
    EXPECT_EQ(TamanhoRegistro(l.layout), l.tamanho) << l.arquivo;
    // The layout holds the plain name with its extension. For the collected revenue the part
    // number comes in later: the layout says RecArrec.txt, the files are RecArrec_1.txt and so on.
    EXPECT_EQ(l.layout.Arquivo, QString::fromLatin1(l.arquivo) + QStringLiteral(".txt"));
  }
}

// Without the column HISTO the query of the collected revenue cannot run. The failure must show in
// three places, the window's line, the run's error flag and the log, and must neither leave a file
// nor stop the writers that follow.
TEST_F(Receita, AFailingQueryListsItsFileWithErrorsAndTheRunGoesOn) {
  exec(QStringLiteral("ALTER TABLE RECEIT DROP HISTO"));
  // Goes through gera with the file name and the method, not straight to the method as elsewhere,
  // as the failure is meant to be caught and listed.
  gera(QStringLiteral("RecArrec.txt"), &TDmGeraArquivoTXT2025::GeraRecArrec);
  const auto* rec = janela.linha(QStringLiteral("RecArrec.txt"));
  // Stops here if the window has no such line, as the checks below follow the pointer.
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->Situacao, ISigaJanela::ComErros);
  EXPECT_EQ(rec->Status, QStringLiteral("COM ERROS!"));
  // The pattern takes in numbered parts as well, so a half-written RecArrec_1.txt would be found.
  EXPECT_TRUE(QDir(saida->path()).entryList({QStringLiteral("RecArrec*")}).isEmpty());
  EXPECT_TRUE(run->GeracaoComErros);
  TClientDataSet& log = run->cdsXML_Erros;
  // One failure gives one row. The count is an ASSERT because the fields are read from that row
  // after First.
  ASSERT_EQ(log.RecordCount(), 1);
  log.First();
  EXPECT_EQ(log.FieldByName(QStringLiteral("ARQUIVO")).AsString(), QStringLiteral("RECARREC.TXT"));
  EXPECT_TRUE(log.FieldByName(QStringLiteral("ERRO")).AsString().contains(QStringLiteral("HISTO")));

  // the next writer works as if nothing happened
  exec(QStringLiteral(
      "INSERT INTO RECALP (PK_RECALP, FICHA, DTLAN, VALOR) VALUES (1, 10, '2025-03-15', 5000)"));
  // Its rows come from RECALP, which still has its columns. Header, one record and trailer, listed
  // as generated, show that the earlier failure did not spread to this file's own status.
  run->GeraAPrevRec();
  EXPECT_EQ(linhas(QStringLiteral("APrevRec.txt")).size(), 3);
  EXPECT_EQ(janela.linha(QStringLiteral("APrevRec.txt"))->Situacao, ISigaJanela::Gerado);
}

}  // namespace
