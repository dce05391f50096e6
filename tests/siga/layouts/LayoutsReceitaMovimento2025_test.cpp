// The fuel, unpaid-commitment, bank-movement, non-budget and personnel
// layouts of the monthly group on a small database, with their records
// written by hand from the court's field tables.
#include <QFile>

#include "core/data/DataSetField.h"
#include "tests/siga/SigaRunFixture.h"

namespace {

// Both account constants are 30 characters long, so pad(..., 34) adds four blanks to fill the
// account field. The closing groups have to agree with the fixture rows: "01" with EMPRESA 1 and
// "00.03" with SEQUENCIAL 3 of account '1' in Mensal. Changing that row without this constant
// breaks the bank-movement and personnel tests.
const QString kBanco = QStringLiteral("1.1.1.1.1.50.00.00.00.01.00.03");  // 1111150000000, entity 1, seq. 3
// The closing 07 matches column EXTRA of the row inserted by ExtraOrcamentario, not that row's
// primary key, which is 1.
const QString kExtra =
    QStringLiteral("2.1.8.8.1.01.01.00.00.01.00.07");  // 2188101010000, entity 1, account 7

// Common ground of the monthly tests: the entity filter and three bank accounts. Accounts '1' and
// '2' belong to entity 1, account '9' to entity 3. Restos and ExtraOrcamentario build on it, so a
// row added here reaches their tests too.
class Mensal : public SigaRunBase {
 protected:
  // The base SetUp has to come first, because the lines after it already use run and the test
  // database.
  void SetUp() override {
    SigaRunBase::SetUp();
    // This is a fragment of SQL, not a whole condition: it opens with AND, so it must follow an
    // existing condition, in a query that has the alias ENT and a value for the parameter
    // :UNIDADE_FILTRO.
    run->FiltroMensalEntidade = QStringLiteral(" AND (ENT.CODAUDESP = :UNIDADE_FILTRO) ");
    exec(
        QStringLiteral("INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BALCO_TCE, SEQUENCIAL) VALUES (1, "
                       "'1', 1, '1111150000000', 3);"
                       "INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BALCO_TCE, SEQUENCIAL) VALUES (2, "
                       "'2', 1, '1111150000000', 4);"
                       "INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BALCO_TCE, SEQUENCIAL) VALUES (9, "
                       "'9', 3, '1111150000000', 1)"));
  }
};

// Requisition lines are added up by vehicle within the month. For ABC1D23, 100.5 + 50 = 150.5 is
// written with three implied decimals as 0150500, and 600 + 300 = 900.00 with two as 90000.
TEST_F(Mensal, FuelOfTheVehicles) {
  exec(QStringLiteral(
      "INSERT INTO REQUI (PK_REQUI, REQUI, DTPAG, CODCCUSTO) VALUES (1, 1, '2025-03-12', 1);"
      "INSERT INTO REQUI (PK_REQUI, REQUI, DTPAG, CODCCUSTO) VALUES (2, 2, '2025-04-01', 1);"
      "INSERT INTO CENTROCUSTO (PK_CENTROCUSTO, CODCCUSTO) VALUES (1, 1);"
      "INSERT INTO CADEST (PK_CADEST, CADPRO) VALUES (1, '001');"
      "INSERT INTO DESTINO (PK_DESTINO, COD) VALUES (1, 1);"
      "INSERT INTO VEICULO (PK_VEICULO, PLACA, COMBUSTIVEL, DESTINO) VALUES (1, 'ABC1D23', 'G', 1);"
      "INSERT INTO VEICULO (PK_VEICULO, PLACA, COMBUSTIVEL, DESTINO) VALUES (2, 'XYZ9K88', 'E', 1);"
      "INSERT INTO ICADREQ (PK_ICADREQ, REQUI, CADPRO, PLACA, QUAN2, VATO2) VALUES (1, 1, '001', 'ABC1D23', "
      "100.5, 600);"
      "INSERT INTO ICADREQ (PK_ICADREQ, REQUI, CADPRO, PLACA, QUAN2, VATO2) VALUES (2, 1, '001', 'ABC1D23', "
      "50, 300);"
      "INSERT INTO ICADREQ (PK_ICADREQ, REQUI, CADPRO, PLACA, QUAN2, VATO2) VALUES (3, 1, '001', 'XYZ9K88', "
      "10, 61.9);"
      "INSERT INTO ICADREQ (PK_ICADREQ, REQUI, CADPRO, PLACA, QUAN2, VATO2) VALUES (4, 1, '001', 'XYZ9K88', "
      "0, 5);"
      "INSERT INTO ICADREQ (PK_ICADREQ, REQUI, CADPRO, PLACA, QUAN2, VATO2) VALUES (5, 2, '001', 'XYZ9K88', "
      "3, 5)"));
  run->GeraCombustivel();
  // The number that closes a record is its line number in the file, header included: the details
  // are 2 and 3, and the trailer carries 4, which is also the total of lines.
  const QStringList esperado = {
      cabecalho(QStringLiteral("Combustivel")),
      QStringLiteral("1") + "  12" + pad("ABC1D23", 15) + " 1" + "0150500" + "0000000000090000" + "202503" +
          num("2", 10),
      // a fuel letter the court does not know leaves the field blank
      QStringLiteral("1") + "  12" + pad("XYZ9K88", 15) + "  " + "0010000" + "0000000000006190" + "202503" +
          num("3", 10),
      QStringLiteral("9") + num("4", 10),
  };
  EXPECT_EQ(linhas(QStringLiteral("Combustivel.txt")), esperado);
  // The length is taken from the handwritten record: 1+4+15+2+7+16+6+10 = 61. Together with the
  // comparison above it fixes the length of the generated line as well.
  EXPECT_EQ(esperado[1].size(), 61);
}

// Adds commitments of 2024 and 2025 for the two layouts of unpaid commitments. Both tests read the
// same rows, so an amount changed here moves the expected values of both the December balance and
// the March cancellation.
class Restos : public Mensal {
 protected:
  void SetUp() override {
    Mensal::SetUp();
    exec(QStringLiteral(
        "INSERT INTO TABCATEC (PK_TABCATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, COD_TCE) "
        "VALUES (1, '3', '3', '90', '39', '00', '3.3.90.39.00');"
        "INSERT INTO TABCATEC (PK_TABCATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, COD_TCE) "
        "VALUES (2, '4', '4', '90', '52', '00', '4.4.90.52.00');"
        "INSERT INTO TABCATEC (PK_TABCATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) "
        "VALUES (4, '3', '2', '90', '21', '00');"
        "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, FONINDUSO, FONGRUPO, CATEGORIA, GRUPO, "
        "MODALIDADE, "
        "ELEMENTO, DESDOBRO) VALUES (101, 101, 1, 'N', '1', '500', '3', '3', '90', '39', '00');"
        "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, BALCO, FONINDUSO, FONGRUPO) "
        "VALUES (102, 102, 1, 'S', '3211101', '1', '500');"
        // a commitment of the exercise, partly paid
        "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (1, 101, '2025-02-10', 1000);"
        "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR) VALUES (1, 1, '2025-03-10', 400);"
        // expense group 2 of its former classification
        "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC_ANT) VALUES (4, 101, '2025-03-01', 200, "
        "'3.2.90.21.00');"
        // an unpaid commitment of 2024 with a cancellation in March
        "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, ANO_RESTO, CATEC_ANT, FRI, FRG) "
        "VALUES (3, 102, '2024-05-10', 800, 2024, '4.4.90.52.00', '2', '600');"
        "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, DATAE, VADEM, ANO_RESTO, CATEC_ANT) "
        "VALUES (5, 3, 102, '2025-03-18', -500, 2024, '4.4.90.52.00')"));
  }
};

// Checks the balances left at the end of the year. Commitment 3 keeps 800 - 500 = 300, commitment
// 1 keeps 1000 - 400 = 600, and commitment 4, without payments, its full 200. The commitment of
// 2024 comes ahead of those of 2025.
TEST_F(Restos, UnpaidCommitmentsOfDecember) {
  // Moves the run from March to December. The payment and the cancellation of March then lie
  // before the closing date and count in the balances.
  mes(12);
  run->GeraRestoPagar();
  // Builds a record from the parts that vary. The amount is written twice and followed by a third
  // amount field of 16 zeros, so none of these cases covers a balance that splits between the
  // first two fields. The length is 1+4+6+2+4+2+4+2+4+16+16+16+10 = 87.
  auto linha = [](const char* fonte, const char* natureza, const char* ano, const char* valor, int n) {
    const QString v = QString::fromLatin1(valor);
    return QStringLiteral("1") + "  12" + "202512" + " 1" + fonte + "00" + "0000" + natureza + ano + v + v +
           QString(16, u'0') + num(QString::number(n), 10);
  };
  const QStringList esperado = {
      cabecalho(QStringLiteral("RestoPagar")),
      linha("2600", " 2", "2024", "0000000000030000", 2),  // group 4 is written 2
      linha("1500", " 3", "2025", "0000000000060000", 3),
      linha("1500", " 4", "2025", "0000000000020000", 4),  // group 2 is written 4
      QStringLiteral("9") + num("5", 10),
  };
  EXPECT_EQ(linhas(QStringLiteral("RestoPagar.txt")), esperado);
  EXPECT_EQ(esperado[1].size(), 87);
}

// In March just one row qualifies, the cancellation of 18 March. Its stored -500 is written
// without sign as 50000. The source is 1500, that of sheet 102, because the cancellation row has
// no FRI or FRG; the 2600 of the commitment it cancels is not carried over.
TEST_F(Restos, CancellationsOfUnpaidCommitments) {
  run->GeraMovRestoPagar();
  // The two years side by side are that of the commitment, 2024, and that of the run, 2025. The
  // blanks that follow the source are part of the fixed width and must stay.
  const QStringList esperado = {
      cabecalho(QStringLiteral("MovRestoPagar")),
      QStringLiteral("1") + "  12" + "202503" + " 9" + "2024" + "2025" + "1500" + "  " + "    " + " 2" +
          "18032025" + "0000000000050000" + num("2", 10),
      QStringLiteral("9") + num("3", 10),
  };
  EXPECT_EQ(linhas(QStringLiteral("MovRestoPagar.txt")), esperado);
  EXPECT_EQ(esperado[1].size(), 67);
}

// Account '1' opens with 100 - 350 = -250, written as 25000, and account '2' with 500. The
// transfer of 1200 gives two records under the origin account c1, with the codes 2 and 8 and
// otherwise alike but for the line number; c2 gets its opening balance alone.
TEST_F(Mensal, BankMovementWithOpeningBalancesAndTransfersWrittenTwice) {
  // Two rows must stay out of the file: the credit of 999 of 15 March, which neither enters the
  // opening balance nor gets a record, and transfer 46, dated 2 April. Entry 4 is also dated in
  // March but counts as opening balance; what sets it apart from entry 3 is its NOME, 'Saldo de
  // balanco'.
  exec(
      QStringLiteral("INSERT INTO ORDCAI (PK_ORDCAI, CONTA, DTLAN, NOME, CREDI, DEBIT) VALUES (1, '1', "
                     "'2025-02-10', 'Depósito', 100, 0);"
                     "INSERT INTO ORDCAI (PK_ORDCAI, CONTA, DTLAN, NOME, CREDI, DEBIT) VALUES (2, '1', "
                     "'2025-02-20', 'Pagamento', 0, 350);"
                     "INSERT INTO ORDCAI (PK_ORDCAI, CONTA, DTLAN, NOME, CREDI, DEBIT) VALUES (3, '1', "
                     "'2025-03-15', 'Do mês', 999, 0);"
                     "INSERT INTO ORDCAI (PK_ORDCAI, CONTA, DTLAN, NOME, CREDI, DEBIT) VALUES (4, '2', "
                     "'2025-03-01', 'Saldo de balanco', 500, 0);"
                     "INSERT INTO TRANSFERENCIA (PK_TRANSFERENCIA, NTRANSF, DTLAN, NOME, TIPODOCFINAN, "
                     "CONTAORIGEM, CONTADESTINO, VALOR) "
                     "VALUES (1, 45, '2025-03-12', 'Transferência para FUNDEB', 3, '1', '2', 1200);"
                     "INSERT INTO TRANSFERENCIA (PK_TRANSFERENCIA, NTRANSF, DTLAN, NOME, CHEQN, "
                     "TIPODOCFINAN, CONTAORIGEM, VALOR) "
                     "VALUES (2, 46, '2025-04-02', 'Abril', '1', 2, '1', 10)"));
  run->GeraMovBancaria();
  const QString c1 = pad(kBanco, 34), c2 = pad(QStringLiteral("1.1.1.1.1.50.00.00.00.01.00.04"), 34);
  const QString inicial = pad(QStringLiteral("SALDO INICIAL"), 100);
  // The stored name has an accent and small letters; the file is expected to have plain capitals,
  // padded to the 100 characters of the history field.
  const QString transf = pad(QStringLiteral("TRANSFERENCIA PARA FUNDEB"), 100);
  const QStringList esperado = {
      cabecalho(QStringLiteral("MovBancaria")),
      // more debit than credit before the month: the absolute amount
      QStringLiteral("1") + "2025" + "  12" + c1 + "202503" + "0" + "0" + inicial + "01032025" +
          "0000000000025000" + "11111111" + "1" + QString(8, u' ') + num("2", 10),
      // a transfer without cheque number carries its own number as document
      QStringLiteral("1") + "2025" + "  12" + c1 + "202503" + "2" + "0" + transf + "12032025" +
          "0000000000120000" + num("45", 8) + "2" + num("45", 8) + num("3", 10),
      QStringLiteral("1") + "2025" + "  12" + c1 + "202503" + "8" + "0" + transf + "12032025" +
          "0000000000120000" + num("45", 8) + "2" + num("45", 8) + num("4", 10),
      // the balance entry counts whatever its date
      QStringLiteral("1") + "2025" + "  12" + c2 + "202503" + "0" + "0" + inicial + "01032025" +
          "0000000000050000" + "11111111" + "1" + QString(8, u' ') + num("5", 10),
      QStringLiteral("9") + num("6", 10),
  };
  EXPECT_EQ(linhas(QStringLiteral("MovBancaria.txt")), esperado);
  EXPECT_EQ(esperado[1].size(), 202);
}

// One non-budget account, sheet 7, fed from two sides: ledger entries in CONDIA_TCE, and a receipt
// and a payment whose sheets 301 and 302 point back to it through FICHA_EXTRA.
class ExtraOrcamentario : public Mensal {
 protected:
  void SetUp() override {
    Mensal::SetUp();
    // The February entry has both a debit of 30 and a credit of 100, so a difference between the
    // month and the accumulated column can be told apart on both files. The March entry has a
    // credit of 50 and no debit.
    exec(QStringLiteral(
        "INSERT INTO EXTRA (PK_EXTRA, EXTRA, EMPRESA, BALCO_TCE, BALCO) VALUES (1, 7, 1, '2188101010000', "
        "'2188101');"
        "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, IE, DEBIT, CREDI, FICHA_DES) VALUES (1, 1, "
        "'2188101010000', '2025-02-10', 6, 30, 100, 7);"
        "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, IE, DEBIT, CREDI, FICHA_DES) VALUES (2, 1, "
        "'2188101010000', '2025-03-10', 6, 0, 50, 7);"
        "INSERT INTO RECTAB (PK_RECTAB, CODRE) VALUES (301, '2188');"
        "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, FICHA_EXTRA, CODRE, BALCO) VALUES (301, 301, "
        "1, 'S', 7, '2188', '2188101');"
        "INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, CONTA) VALUES (31, 31, 301, "
        "'2025-03-08', 200, '1');"
        "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, FICHA_EXTRA, BALCO) VALUES (302, 302, 1, 'S', "
        "7, '2188101');"
        "INSERT INTO DESFOR (CODIF) VALUES (1);"
        "INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM) VALUES (21, 302, 1, '2025-03-01', 70);"
        "INSERT INTO ORDPAG (ORDPG, COMP) VALUES (1, 'S');"
        "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, DTLAN, VALOR, CONTA) VALUES (21, 1, 21, "
        "'2025-03-09', 70, '1')"));
  }
};

// Each record has the amount of the month and then the accumulated one. Receipts: 50 + 200 = 250
// in March, plus the 100 of February = 350. Disbursements: 70 in March, plus the 30 of February =
// 100.
TEST_F(ExtraOrcamentario, ReceiptsAndDisbursementsOfTheNonBudgetAccounts) {
  // Without this line neither file would be written, as the next test shows. It changes the
  // exercise that the generators look at but not the period, so the records still say 202503.
  run->_Mexer = QStringLiteral("2024");  // the generators of earlier exercises
  run->GeraIngressoExtOrc();
  run->GeraDesembExtOrc();
  const QStringList ingresso = {
      cabecalho(QStringLiteral("IngressoExtOrc")),
      QStringLiteral("1") + "  12" + "202503" + pad(kExtra, 34) + "0000000000025000" + "0000000000035000" +
          QString(24, u' ') + num("2", 10),
      QStringLiteral("9") + num("3", 10),
  };
  EXPECT_EQ(linhas(QStringLiteral("IngressoExtOrc.txt")), ingresso);
  EXPECT_EQ(ingresso[1].size(), 111);
  const QStringList desembolso = {
      cabecalho(QStringLiteral("DesembExtOrc")),
      QStringLiteral("1") + "  12" + "202503" + pad(kExtra, 34) + "0000000000007000" + "0000000000010000" +
          QString(24, u' ') + num("2", 10),
      QStringLiteral("9") + num("3", 10),
  };
  EXPECT_EQ(linhas(QStringLiteral("DesembExtOrc.txt")), desembolso);
}

// Runs on the same rows that give records in the test above, so the missing files come from the
// exercise and not from a lack of data. The window must not get a row for them either.
TEST_F(ExtraOrcamentario, TheCurrentGeneratorWritesNeitherFileFrom2025On) {
  run->GeraIngressoExtOrc();
  run->GeraDesembExtOrc();
  EXPECT_TRUE(janela.Linhas.isEmpty());
  EXPECT_FALSE(QFile::exists(saida->path() + QStringLiteral("/IngressoExtOrc.txt")));
  EXPECT_FALSE(QFile::exists(saida->path() + QStringLiteral("/DesembExtOrc.txt")));
}

// Six payments, three records. The origin of the resources has three outcomes here: replaced by 5
// on function 08 although the commitment says 2, left blank with an error row, and taken as stored
// on the commitment of 2024. A blank origin does not keep the record out of the file.
TEST_F(Mensal, PersonnelExpenditureWithTheOriginOfTheResources) {
  // Payments hang on commitment and NUMSUB, so the DESSUB rows with NUMSUB 2 are the ones the
  // payments refer to. The cheque 'A99' is reduced to its digits, 99. CODLO_ANT '339' matches no
  // row of TABUNIDADE, which leaves organ and unit blank in the last record.
  exec(QStringLiteral(
      "INSERT INTO TABORGAO (PK_TABORGAO, PODER, ORGAO, CODTCE) VALUES (1, 1, 1, '02');"
      "INSERT INTO TABUNIDADE (PK_TABUNIDADE, PODER, ORGAO, UNIDADE, CODTCE) VALUES (1, 1, 1, 1, '0201');"
      "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, FUNCAO, FONCODIGO, CATEC, PODER, ORGAO, "
      "UNIDADE) "
      "VALUES (201, 201, 1, 'N', 8, '29', '3.1.90.11.01', 1, 1, 1);"
      "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, FUNCAO, FONCODIGO, CATEC, PODER, ORGAO, "
      "UNIDADE) "
      "VALUES (202, 202, 1, 'N', 10, '14', '3.1.90.11.01', 1, 1, 1);"
      "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, BALCO, CATEC) VALUES (203, 203, 1, 'S', "
      "'3211101', '3.1.90.11.01');"
      "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, FUNCAO, FONCODIGO, CATEC, PODER, ORGAO, "
      "UNIDADE) "
      "VALUES (204, 204, 1, 'N', 10, '14', '3.3.90.39.01', 1, 1, 1);"
      "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, ORIG_RECURSO_PESSOAL_BA) VALUES (11, 201, 1001, "
      "'2025-01-15', '2');"
      "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE) VALUES (12, 202, 1002, '2025-02-01');"
      "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, ANO_RESTO, CFPRO_ANT, FRC, CODLO_ANT, "
      "ORIG_RECURSO_PESSOAL_BA) "
      "VALUES (13, 203, 998, '2024-12-10', 2024, '10.302', '14', '339', '1');"
      "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE) VALUES (14, 204, 1003, '2025-02-01');"
      "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ) VALUES (11, 11, 1, 1);"
      "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ) VALUES (12, 12, 1, 1);"
      "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ) VALUES (13, 13, 1, 1);"
      "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ) VALUES (14, 14, 1, 1);"
      "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ) VALUES (1, 11, 2, 1);"
      "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ) VALUES (2, 12, 2, 1);"
      "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ) VALUES (3, 13, 2, 1);"
      "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ) VALUES (4, 14, 2, 1);"
      "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, DTLAN, VALOR, CONTA, CHEQN, TIPODOCFINAN) "
      "VALUES (11, 11, 2, '2025-03-05', 2500, '1', '7788', '2');"
      "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, DTLAN, VALOR, CONTA, CHEQN, TIPODOCFINAN) "
      "VALUES (12, 12, 2, '2025-03-06', 800, '1', '7789', '5');"
      "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, DTLAN, VALOR, CONTA, CHEQN, TIPODOCFINAN) "
      "VALUES (13, 13, 2, '2025-03-07', 300, '1', 'A99', '9');"
      // a transfer between own accounts and a payment without document are not personnel payments
      "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, DTLAN, VALOR, CONTA, CHEQN) VALUES (14, 11, 2, "
      "'2025-03-08', 100, '1', 'DESCON-1');"
      "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, DTLAN, VALOR, CONTA) VALUES (15, 11, 2, "
      "'2025-03-09', 100, '1');"
      // a category outside the list
      "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, DTLAN, VALOR, CONTA, CHEQN) VALUES (16, 14, 2, "
      "'2025-03-09', 100, '1', '1')"));
  run->GeraDespPessoal();
  const QString cauda = pad(kBanco, 34);
  // The digit after the period is 1 for the commitments of 2025 and 2 for the one of 2024.
  // TIPODOCFINAN is recoded on the way: 2, 5 and 9 come out as 1, 3 and 5 in front of the cheque
  // number.
  const QStringList esperado = {
      cabecalho(QStringLiteral("DespPessoal")),
      // function 08: origin 5 whatever the commitment says
      QStringLiteral("1") + "  12" + "202503" + "1" + "   2" + " 201" + num("1001", 10) + "2025" +
          "05032025" + num("1001", 10) + cauda + "1" + num("7788", 8) + "0000000000250000" + "5" +
          QString(50, u' ') + num("2", 10),
      // function 10, source 14, no origin: a blank origin and an error row
      QStringLiteral("1") + "  12" + "202503" + "1" + "   2" + " 201" + num("1002", 10) + "2025" +
          "06032025" + num("1002", 10) + cauda + "3" + num("7789", 8) + "0000000000080000" + " " +
          QString(50, u' ') + num("3", 10),
      // an unpaid commitment whose former location has no court unit
      QStringLiteral("1") + "  12" + "202503" + "2" + "    " + "    " + num("998", 10) + "2024" + "07032025" +
          num("998", 10) + cauda + "5" + num("99", 8) + "0000000000030000" + "1" + QString(50, u' ') +
          num("4", 10),
      QStringLiteral("9") + num("5", 10),
  };
  EXPECT_EQ(linhas(QStringLiteral("DespPessoal.txt")), esperado);
  EXPECT_EQ(esperado[1].size(), 172);

  TClientDataSet& log = run->cdsXML_Erros;
  // Exactly one row: the commitments with an origin must not log anything. ASSERT stops the test
  // here, so the fields below are not read from an empty log.
  ASSERT_EQ(log.RecordCount(), 1);
  // log is a reference to the run's own dataset, so this moves its cursor to the row that
  // FieldByName reads.
  log.First();
  EXPECT_EQ(log.FieldByName(QStringLiteral("ARQUIVO")).AsString(), QStringLiteral("DESPPESSOAL.TXT"));
  EXPECT_EQ(log.FieldByName(QStringLiteral("SEQ")).AsInteger(), 40);
  EXPECT_EQ(log.FieldByName(QStringLiteral("TIPO")).AsString().trimmed(),
            QStringLiteral("DESPESA COM PESSOAL"));
  EXPECT_EQ(log.FieldByName(QStringLiteral("ID")).AsString().trimmed(),
            QStringLiteral("(EMPENHO: 1002 ANO: 2025)"));
  EXPECT_EQ(log.FieldByName(QStringLiteral("ERRO")).AsString().trimmed(),
            QStringLiteral("ORIGEM DO RECURSO TCE VAZIO"));
  // Unlike TIPO, ID and ERRO, this text is compared without trimming, down to the quotation mark
  // at its end.
  EXPECT_EQ(log.FieldByName(QStringLiteral("SOLUCAO")).AsString(),
            QStringLiteral("INFORME NO MODULO CONTAS, CADASTRO DE EMPENHO\""));
  // The error row also has to show in the window, although the file itself was written to its
  // trailer.
  EXPECT_EQ(janela.linha(QStringLiteral("DespPessoal.txt"))->Status, QStringLiteral("COM ERROS!"));
}

}  // namespace
