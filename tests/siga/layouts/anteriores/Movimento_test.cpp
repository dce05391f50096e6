// The commitment, liquidation and payment layouts of the generators of 2022
// and of the older exercises: the commitment record with the sheet's own
// source of funds and no tracking code, its parts of 97, the movements and
// liquidations with and without sign, the court's kinds of financial
// document of these exercises, and the non-budget payments.
#include "siga/generators/uDmGeraArquivoTXT.h"
#include "siga/generators/uDmGeraArquivoTXT2021.h"
#include "siga/layouts/anteriores/VariantesAnteriores.h"
#include "tests/siga/layouts/LayoutsDespesaFixture.h"

namespace {

template <class Exercicio>
class Anteriores : public Exercicio {
 protected:
  // A date of the run's exercise ("03-10" is the 10th of March).
  QByteArray dia(const char* mesDia) const {
    // The inserting helpers take const char*, so callers pass constData() of this result. The
    // pointer is valid until the end of the calling expression, long enough for the insert but not
    // to be kept in a variable.
    return QByteArray::number(this->exercicio()) + '-' + QByteArray(mesDia);
  }
  QString ano() const { return QString::number(this->exercicio()); }
};

using De2022 = SigaRunDoExercicio<TDmGeraArquivoTXT2021, 2022, DespesaRun>;
using De2019 = SigaRunDoExercicio<TDmGeraArquivoTXT, 2019, DespesaRun>;
using Geradores = ::testing::Types<De2022, De2019>;

template <class E>
class Empenhos : public Anteriores<E> {};
TYPED_TEST_SUITE(Empenhos, Geradores);

TYPED_TEST(Empenhos, TheSheetsOwnSourceOfFundsAndNoTrackingCode) {
  // The CODTCE of the two tenders ends in different fields: 0007 of L-1 (CC01) in the 36 positions
  // after the commitment number, 0042 of L-2 (IN01) in the 16 near the end of the record.
  this->exec(QStringLiteral(
      "INSERT INTO CADLICITACAO (PK_CADLICITACAO, NLICITACAO, CODTCE, MODLIC) VALUES (1, 'L-1', '0007', "
      "'CC01');"
      "INSERT INTO CADLICITACAO (PK_CADLICITACAO, NLICITACAO, CODTCE, MODLIC) VALUES (2, 'L-2', '0042', "
      "'IN01');"
      "INSERT INTO CONTRATOS (CODIGO, CONTRATONUM) VALUES (5, '12/2019')"));
  // A tender and a contract; an unenforceable process on an apportioned
  // sheet (modality 71) with a contract; a waiver tender of a supplier
  // without document.
  this->empenho(101, 15, 10, 1, this->dia("03-10").constData(), "1234.56", "30",
                "NUMLIC, CONTRATO, TPEM, PRODU", "'L-1', 5, 'ES', 'Material de expediente'");
  // Of the two texts given here PROCLIC, 77/2019, reaches the row; 99/2018 in CONTRATO_TCE does
  // not: the contract's 16 positions are blank and the first of the closing flags is N.
  this->empenho(102, 16, 11, 3, this->dia("03-20").constData(), "500", "30",
                "FUNDLEGAL, PROCLIC, CONTRATO_TCE, TPEM", "'INEXIGIBILIDADE', '77/2019', '99/2018', 'GL'");
  this->empenho(103, 17, 10, 2, this->dia("03-21").constData(), "10", "30", "NUMLIC", "'L-2'");
  this->run->GeraEmpenho();

  const QString a = this->ano(), comp = a + QStringLiteral("03");
  // The sheet's source of funds "09" in four; the four positions of the
  // tracking code and the ten of an earlier exercise's competence blank.
  const QString fonte10 = QStringLiteral("   9") + QString(4 + 10, u' ');
  // Sheet 11 is expected with a blank source as well: eighteen blanks, the same width as fonte10,
  // so that the fields after it keep their positions.
  const QString fonte11 = QString(4 + 4 + 10, u' ');
  const QString fim = QStringLiteral("0") + "12" + " 361" + "   3";
  // The digit before the date follows TPEM: 1 for ES, 2 for GL, and 3 for the commitment that
  // passes none. The digit after the supplier's document is 2 for one of fourteen digits and 1 for
  // one of eleven, which is padded to fourteen.
  const QStringList esperado = {
      this->cabecalho("Empenho"),
      QStringLiteral("1") + "  12" + " 301" + num("15", 10) + pad("0007", 36) + a + "2" + "2010" + fonte10 +
          "33903000" + "0000000000123456" + pad("MATERIAL DE EXPEDIENTE", 255) + "1" + "1003" + a +
          pad("12/2019", 16) + pad("PAPELARIA CENTRAL LTDA", 50) + comp + "11222333000181" + "2" + "   3" +
          QString(16, u' ') + fim + "S" + "S" + num("2", 10),
      QStringLiteral("1") + "  12" + " 301" + num("16", 10) + QString(36, u' ') + a + "2" + "2010" + fonte11 +
          "33903000" + "0000000000050000" + QString(255, u' ') + "2" + "2003" + a + QString(16, u' ') +
          pad("MARIA LIMA", 50) + comp + pad("52998224725", 14) + "1" + "   3" + pad("77/2019", 16) + fim +
          "N" + "S" + num("3", 10),
      QStringLiteral("1") + "  12" + " 301" + num("17", 10) + QString(36, u' ') + a + "2" + "2010" + fonte10 +
          "33903000" + "0000000000001000" + QString(255, u' ') + "3" + "2103" + a + QString(16, u' ') +
          pad("JOSE DA SILVA", 50) + comp + pad("11111111111", 14) + "1" + "   3" + pad("0042", 16) + fim +
          "N" + "S" + num("4", 10),
      QStringLiteral("9") + num("5", 10),
  };
  EXPECT_EQ(this->linhas("Empenho_1.txt"), esperado);
  EXPECT_EQ(esperado[1].size(), 500);
  // An invalid document is reported but does not drop the row: commitment 17 stays in the file
  // with 11111111111, as record 4, and the window shows the file as ComErros.
  EXPECT_EQ(this->erros(), QStringList{"EMPENHO_1.TXT|40|EMPENHOS|(FORN. 2 - EMP. 17)|CPF/CNPJ INVALIDO"});
  EXPECT_EQ(this->janela.linha("Empenho_1.txt")->Situacao, ISigaJanela::ComErros);
}

TYPED_TEST(Empenhos, NinetySevenCommitmentsAreOnePartAndNinetyEightTwo) {
  // Both sides of the limit. 97 comes first, while no earlier pass has written an Empenho_2.txt
  // that could be taken for a second part.
  for (const int n : {97, 98}) {
    // The keys of the block start at 1 on each pass, so rows left from the previous one would
    // collide.
    this->exec(QStringLiteral("DELETE FROM DESPES"));
    this->dm->Conexao.ExecSQL(
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
            "INSERT INTO DESPES (PKEMP, EMPRESA, NEMPG, FICHA, CODIF, DATAE, VADEM, CATEGORIA, "
            "GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC) VALUES (:I, 1, :I, 10, 1, '%2', 1, '3', "
            "'3', '90', '30', '00', '3.3.90.30.00'); I = I + 1; END END")
            .arg(n)
            .arg(QString::fromLatin1(this->dia("03-05"))));
    this->run->GeraEmpenho();
    const QStringList p1 = this->linhas("Empenho_1.txt");
    // In both passes the first part is full: header, 97 details and closing record. The 97th
    // detail is therefore record 98.
    ASSERT_EQ(p1.size(), 99) << n;
    EXPECT_TRUE(p1[1].endsWith(num("2", 10)));
    EXPECT_TRUE(p1[97].endsWith(num("98", 10)));
    EXPECT_EQ(p1[98], QStringLiteral("9") + num("99", 10));
    if (n == 97) {
      EXPECT_EQ(this->linhas("Empenho_2.txt"), QStringList{"<sem arquivo>"});
    } else {
      // The 98th commitment opens the second part under a header of its own; its record number
      // starts again at 2, while the commitment number stays 98.
      const QStringList p2 = this->linhas("Empenho_2.txt");
      ASSERT_EQ(p2.size(), 3);
      EXPECT_EQ(p2[0], this->cabecalho("Empenho"));
      EXPECT_TRUE(p2[1].startsWith(QStringLiteral("1  12 301") + num("98", 10)));
      EXPECT_TRUE(p2[1].endsWith(num("2", 10)));
      EXPECT_EQ(p2[2], QStringLiteral("9") + num("3", 10));
    }
  }
}

// A reduction of 234.56: unsigned in the movement, signed in the liquidation.
TYPED_TEST(Empenhos, AReductionIsUnsignedInTheMovementAndSignedInTheLiquidation) {
  this->empenho(101, 15, 10, 1, this->dia("02-10").constData(), "1000");
  // The reduction has the number 0 and names commitment 101 through PKEMPA; the row of MovEmp
  // shows 15, the number of that commitment.
  this->empenho(201, 0, 10, 1, this->dia("03-25").constData(), "-234.56", "30", "PKEMPA, PRODU",
                "101, 'Anulação'");
  this->exec(QStringLiteral(
                 "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (1, 101, 1, 1, "
                 "'%1', 1000);"
                 "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (2, 101, 2, 2, "
                 "'%2', -234.56)")
                 .arg(QString::fromLatin1(this->dia("03-12")), QString::fromLatin1(this->dia("03-28"))));
  this->run->GeraMovEmp();
  this->run->GeraLiqEmp();
  const QString a = this->ano(), comp = a + QStringLiteral("03");
  EXPECT_EQ(this->linhas("MovEmp.txt"),
            (QStringList{this->cabecalho("MovEmp"),
                         QStringLiteral("1") + "  12" + " 301" + num("15", 10) + a + "   3" + "D" + "2503" +
                             a + "0000000000023456" + pad("ANULACAO", 255) + comp + num("2", 10),
                         QStringLiteral("9") + num("3", 10)}));
  const QString fim = a + comp + "   3" + "         0";
  // The minus takes the first of the sixteen positions, as in -000000000023456, so both rows keep
  // the length of 77. The groups 301 and 15 come before the 12 here, whereas MovEmp has the 12
  // first.
  EXPECT_EQ(this->linhas("LiqEmp.txt"), (QStringList{this->cabecalho("LiqEmp"),
                                                     QStringLiteral("1") + " 301" + num("15", 10) + "  12" +
                                                         "1203" + a + "0000000000100000" + fim + num("2", 10),
                                                     QStringLiteral("1") + " 301" + num("15", 10) + "  12" +
                                                         "2803" + a + "-000000000023456" + fim + num("3", 10),
                                                     QStringLiteral("9") + num("4", 10)}));
}

// The court's kinds of financial document of a payment: "98" was added in
// 2023 and is "1" (any other code) here.
TYPED_TEST(Empenhos, KindOfFinancialDocumentOfTheseExercises) {
  this->empenho(101, 15, 10, 1, this->dia("03-10").constData(), "100");
  // The first text of each pair is pasted into the insert as SQL, which is why the codes carry
  // their own quotes and NULL has none.
  const std::pair<const char*, const char*> casos[] = {
      {"'2'", "1"}, {"'3'", "2"}, {"'5'", "3"}, {"'6'", "4"}, {"'98'", "1"}, {"'4'", "1"}, {"NULL", "1"},
  };
  int n = 0;
  for (const auto& [tipo, esperado] : casos) {
    ++n;
    // Each case is paid by an order of its own, 701 to 707, on the same day and for the same
    // amount, so the rows differ in little but the kind.
    this->rateio(n, 700 + n, 101, 15, 1, this->dia("03-14").constData(), "1", "'1'", tipo);
  }
  this->run->GeraPagEmp2_OR();
  const QStringList l = this->linhas("PagEmp2_OR.txt");
  ASSERT_EQ(l.size(), n + 2);
  EXPECT_EQ(l[1], QStringLiteral("1") + "  12" + " 301" + num("15", 10) + "1403" + this->ano() + this->ano() +
                      "0000000000000100" + DespesaRun::contaBanco() + "1" + "       1" + num("701", 20) +
                      this->ano() + "03" + "   3" + num("1", 10) + "1" + "0" + num("2", 10));
  EXPECT_EQ(l[1].size(), 142);
  const TSigaLayout layout = this->run->LayoutPagEmp2_OR();
  // The first row was compared whole; here two fields are enough. The order number is checked
  // before the kind, which proves that case i stands in row i + 1, after the header.
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(campoDe(layout, l[i + 1], 11), num(QString::number(701 + i), 20));
    EXPECT_EQ(campoDe(layout, l[i + 1], 9), QString::fromLatin1(casos[i].second)) << casos[i].first;
  }
}

// The non-budget payments: the kind of payment, and a document's kind and
// number from the digits of its text, whatever its financial document.
TYPED_TEST(Empenhos, NonBudgetPayments) {
  // The two sheets differ in BALCO, and the kind of payment expected differs with it: 3 for
  // 3211900 on sheet 50, 4 for 32371000 on sheet 41.
  this->exec(QStringLiteral(
      "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA, BALCO) VALUES (50, 50, "
      "1, 2, 3, 1, 'S', '3211900');"
      "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA, BALCO) VALUES (41, 41, "
      "1, 2, 3, 1, 'S', '32371000')"));
  this->empenho(121, 61, 50, 1, this->dia("03-01").constData(), "1");
  this->empenho(125, 65, 41, 3, this->dia("03-01").constData(), "1500");
  for (int op : {601, 605}) this->ordem(op, "S");
  this->rateio(1, 601, 121, 61, 1, this->dia("03-10").constData(), "10", "''", "'98'");
  // The digits of CH-000123 give 123, without the leading zeros and aligned to the right in eight
  // positions.
  this->rateio(2, 605, 125, 65, 1, this->dia("03-11").constData(), "1500", "'CH-000123'", "'2'");
  this->run->GeraPagExtraorc();
  const QString a = this->ano();
  const QString descricao = pad(QStringLiteral("PAGAMENTO DE DESPESA EXTRA-ORÇAMENTARIA"), 255);
  // The order number is written twice in a row, in ten positions after the kind of payment and in
  // twenty after the document number. The description is the same fixed text for both payments.
  EXPECT_EQ(
      this->linhas("PagExtraorc.txt"),
      (QStringList{this->cabecalho("PagExtraorc"),
                   // a sheet of unpaid commitments; no digit in the document: kind 5 and 0
                   QStringLiteral("1") + "  12" + "3" + num("601", 10) + "1003" + a + a + "0000000000001000" +
                       descricao + pad("PAPELARIA CENTRAL LTDA", 50) + "11222333000181" + "2" +
                       DespesaRun::contaBanco() + "5" + "       0" + num("601", 20) + a + "03" + num("2", 10),
                   QStringLiteral("1") + "  12" + "4" + num("605", 10) + "1103" + a + a + "0000000000150000" +
                       descricao + pad("MARIA LIMA", 50) + pad("52998224725", 14) + "1" +
                       DespesaRun::contaBanco() + "1" + "     123" + num("605", 20) + a + "03" + num("3", 10),
                   QStringLiteral("9") + num("4", 10)}));
  EXPECT_EQ(this->erros(), QStringList{"PAGEXTRAORC.TXT|40|PAGAMENTO|(OP: 601)|NÚMERO DO DOCUMENTO VAZIO"});
}

// The non-budget entries of an exercise before 2017: receipts and payments
// of the non-budget sheet 7 and their reversals.
template <int Ano>
class LancamentosExtra : public SigaRunDoExercicio<TDmGeraArquivoTXT, Ano, DespesaRun> {
 protected:
  void SetUp() override {
    SigaRunDoExercicio<TDmGeraArquivoTXT, Ano, DespesaRun>::SetUp();
    // The receipt sheet 30 and the payment sheets 60 and 61 share FICHA_EXTRA 7, which leads to
    // the account 2188101010000 of EXTRA. Sheet 61 has BALCO 3211900, and its payment is expected
    // under another account.
    this->exec(QStringLiteral(
        "INSERT INTO EXTRA (PK_EXTRA, EXTRA, EMPRESA, BALCO_TCE, BALCO) VALUES (1, 7, 1, '2188101010000', "
        "'2188101');"
        "INSERT INTO RECTAB (PK_RECTAB, CODRE) VALUES (5, '41000000');"
        "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE, FICHA_EXTRA, BALCO) VALUES (30, 30, 1, "
        "'S', '41000000', 7, '2188101');"
        "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA, BALCO, FICHA_EXTRA) "
        "VALUES (60, 60, 1, 2, 3, 1, 'S', '21881', 7);"
        "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA, BALCO, FICHA_EXTRA) "
        "VALUES (61, 61, 1, 2, 3, 1, 'S', '3211900', 7)"));
  }
  // nlanc is both the key and the entry number, and the anula of a reversal is the nlanc of the
  // receipt it cancels. codif and anula are pasted without quotes, which lets NULL through. The
  // month is fixed at March.
  void receita(int nlanc, const char* dam, const char* dia, const char* valor, const char* codif,
               const char* anula = "NULL") {
    this->exec(
        QStringLiteral("INSERT INTO RECEIT (PK_RECEIT, NLANC, DAM, FICHA, DTLAN, VAREC, CONTA, CODIF, "
                       "NLANC_ANULA) VALUES (%1, %1, '%2', 30, '%3-03-%4', %5, '1', %6, %7)")
            .arg(nlanc)
            .arg(QLatin1String(dam))
            .arg(Ano)
            .arg(QLatin1String(dia), QLatin1String(valor), QLatin1String(codif), QLatin1String(anula)));
  }
  // The account 2188101010000 in groups, then 01 for the entity, 00, and 07 for the non-budget
  // sheet.
  static QString contaExtra() { return pad(QStringLiteral("2.1.8.8.1.01.01.00.00.01.00.07"), 34); }
};

using Extra2015 = LancamentosExtra<2015>;
using Extra2016 = LancamentosExtra<2016>;

TEST_F(Extra2015, ReceiptsAndPaymentsWithTheirReversals) {
  receita(11, "9011", "05", "80", "1");
  receita(12, "9012", "06", "20", "NULL");  // no supplier at all
  receita(13, "9013", "20", "-30", "1", "11");
  empenho(131, 71, 60, 3, "2015-03-01", "100");
  // This commitment is of the year before and on sheet 61; its payment in March 2015 still has to
  // be reported.
  empenho(132, 72, 61, 3, "2014-12-01", "12");
  for (int op : {801, 802, 803}) ordem(op, "S");
  rateio(1, 801, 131, 71, 1, "2015-03-10", "45", "'1'", "NULL");
  rateio(2, 802, 132, 72, 1, "2015-03-11", "12", "'2'", "NULL");
  // the reversal of the payment 801 through its sub-entry
  rateio(3, 803, 131, 71, 2, "2015-03-25", "-15", "'3'", "NULL");
  // Ties sub-entry 2 of commitment 131 to sub-entry 1 through NUMSUBA. Order 803 pays the former
  // and 801 the latter, so this link leads the reversal to the number 801 and the date of 10 March
  // in its row.
  exec(QStringLiteral("INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMSUBA) VALUES (1, 131, 2, 1)"));

  siga::anteriores::GeraLancExtraOrc(*run);
  siga::anteriores::GeraEstLancExtraOrc(*run);
  const QString maria = pad("52998224725", 14), comp = QStringLiteral("201503");
  // Receipts come first, with kind 1, then payments, with kind 2. The negative entries 13 and 803
  // are left to the other file. Receipt 12, without supplier, is written all the same, with 114
  // blanks for document and name.
  const QStringList lancamentos = {
      cabecalho("LancExtraOrc"),
      QStringLiteral("1") + "  12" + num("11", 8) + comp + "05032015" + contaExtra() + "11222333000181" +
          pad("PAPELARIA CENTRAL LTDA", 100) + "1" + "0000000000008000" + num("2", 10),
      QStringLiteral("1") + "  12" + num("12", 8) + comp + "06032015" + contaExtra() +
          QString(14 + 100, u' ') + "1" + "0000000000002000" + num("3", 10),
      QStringLiteral("1") + "  12" + num("801", 8) + comp + "10032015" + contaExtra() + maria +
          pad("MARIA LIMA", 100) + "2" + "0000000000004500" + num("4", 10),
      // a sheet of unpaid commitments: the court's account of unpaid commitments
      QStringLiteral("1") + "  12" + num("802", 8) + comp + "11032015" +
          pad(QStringLiteral("2.1.3.1.1.01.01.02.00.00.00.00"), 34) + maria + pad("MARIA LIMA", 100) + "2" +
          "0000000000001200" + num("5", 10),
      QStringLiteral("9") + num("6", 10),
  };
  EXPECT_EQ(linhas("LancExtraOrc.txt"), lancamentos);
  EXPECT_EQ(lancamentos[1].size(), 202);
  // A reversal carries two numbers and two dates: for the receipt, its own 13 and the 11 it
  // cancels, then the 5th of the original and its own 20th. The amount is the part reversed, 30,
  // without sign.
  const QStringList estornos = {
      cabecalho("EstLancExtraOrc"),
      QStringLiteral("1") + "  12" + num("13", 8) + comp + num("11", 8) + "05032015" + contaExtra() +
          "11222333000181" + "1" + "20032015" + "0000000000003000" + num("2", 10),
      QStringLiteral("1") + "  12" + num("803", 8) + comp + num("801", 8) + "10032015" + contaExtra() +
          maria + "2" + "25032015" + "0000000000001500" + num("3", 10),
      QStringLiteral("9") + num("4", 10),
  };
  EXPECT_EQ(linhas("EstLancExtraOrc.txt"), estornos);
  EXPECT_EQ(estornos[1].size(), 118);
  // One missing supplier gives two errors, as this record has both a document and a name to fill.
  // The record of a reversal has no name, and the next test expects one error for it.
  const QString semFornecedor =
      QStringLiteral("LANCEXTRAORC.TXT|198|RECEITA EXTRA|(RECEITA: 12)|LANÇTO SEM FORNECEDOR OU ");
  EXPECT_EQ(erros(), (QStringList{semFornecedor + "NÚMERO DO DOCUMENTO DO FORNECEDOR VAZIO",
                                  semFornecedor + "NOME DO FORNECEDOR VAZIO"}));
  EXPECT_EQ(solucao(0),
            QStringLiteral("VERIFIQUE OS FORMULÁRIOS: MANUTENÇÃO DE RECEITAS, MANUTENÇÃO DE FICHAS DE "
                           "RECEITAS E CADASTRO DE FORNECEDORES"));
}

// From 2016 a receipt and its reversal are numbered by their collection
// document; a reversal without supplier gets one error row.
TEST_F(Extra2016, ReceiptsByTheirCollectionDocument) {
  receita(11, "9011", "05", "80", "1");
  // The reversal has no supplier although receipt 11 has supplier 1, so the error expected below
  // shows that the supplier is not taken over from the original.
  receita(13, "9013", "20", "-30", "NULL", "11");
  siga::anteriores::GeraLancExtraOrc(*run);
  siga::anteriores::GeraEstLancExtraOrc(*run);
  const QStringList l = linhas("LancExtraOrc.txt"), e = linhas("EstLancExtraOrc.txt");
  ASSERT_EQ(l.size(), 3);
  ASSERT_EQ(e.size(), 3);
  // Position 5 comes after the record type and the four positions of the 12. Adding eight of the
  // entry number and six of the competence gives 19, where the number of the cancelled receipt
  // starts.
  EXPECT_EQ(l[1].mid(5, 8), num("9011", 8));
  EXPECT_EQ(e[1].mid(5, 8), num("9013", 8));
  EXPECT_EQ(e[1].mid(19, 8), num("9011", 8));
  // The error too names the collection document, 9013, where in 2015 it named the entry number,
  // 12.
  EXPECT_EQ(erros(),
            QStringList{"ESTLANCEXTRAORC.TXT|198|MÓDULO CONTAS --> RECEITA EXTRA|(RECEITA: 9013)|LANÇTO "
                        "SEM FORNECEDOR OU NÚMERO DO DOCUMENTO DO FORNECEDOR VAZIO"});
}

}  // namespace
