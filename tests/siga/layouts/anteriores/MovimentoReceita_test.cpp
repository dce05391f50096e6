// The revenue, account-movement and bank-reconciliation layouts of the
// generators of 2022 and of the older exercises: the tracking code and the
// financial indicator blank in 2022 and absent before, the deduction code of
// each, the parts of 97, the closing entries of December, the items of a
// closed bank account; and the record length of every layout of the group
// as each generator writes it.
#include "siga/generators/uDmGeraArquivoTXT.h"
#include "siga/generators/uDmGeraArquivoTXT2021.h"
#include "tests/siga/SigaRunFixture.h"

namespace {

// The 13 digits of the account are split 1-1-1-1-1-2-2-2-2 and followed by 01, 00 and 03, 30
// characters in all; the records pad them to 34.
const QString kBanco = QStringLiteral("1.1.1.1.1.50.00.00.00.01.00.03");  // 1111150000000, entity 1, seq. 3

// Shared base of the typed fixtures below: it adds a bank account and the helpers that tell the
// two generators apart. Its own base depends on a template parameter, so inherited members must be
// reached through this->.
template <class Exercicio>
class Movimento : public Exercicio {
 protected:
  void SetUp() override {
    Exercicio::SetUp();
    this->run->FiltroMensalEntidade = QStringLiteral(" AND (ENT.CODAUDESP = :UNIDADE_FILTRO) ");
    this->run->FILTRO_BALCO_DESCON = {QStringLiteral("1111150")};
    // CONTA '1' is what the receipts and the first conciliation item refer to; its SEQUENCIAL 3
    // becomes the last group, 03, of kBanco.
    this->exec(QStringLiteral(
        "INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BALCO_TCE, SEQUENCIAL) VALUES (1, '1', 1, "
        "'1111150000000', 3)"));
  }
  QString ano() const { return QString::number(this->exercicio()); }
  // A date of the run's exercise ("03-10" is the 10th of March).
  QString dia(const char* mesDia) const { return ano() + u'-' + QLatin1String(mesDia); }
  // The older generator, not the one of 2022.
  bool antigo() const { return this->run->perfil().Exercicio == 0; }
  // The four blanks 2022 writes where the court later put the tracking code.
  QString acompanhamento() const { return antigo() ? QString() : QString(4, u' '); }
};

using De2022 = SigaRunDoExercicio<TDmGeraArquivoTXT2021, 2022>;
using De2019 = SigaRunDoExercicio<TDmGeraArquivoTXT, 2019>;
using Geradores = ::testing::Types<De2022, De2019>;

// Four receipts of March: 1000 collected on sheet 10, deductions of 200 and 30 on sheet 11, whose
// code starts with 97, and a reversal of 50 tied to the first receipt by NLANC_ANULA.
template <class E>
class Receita : public Movimento<E> {
 protected:
  void SetUp() override {
    Movimento<E>::SetUp();
    this->exec(
        QStringLiteral(
            "INSERT INTO RECTAB (PK_RECTAB, CODRE, COD_TCE) VALUES (1, '11125001', '1.1.1.2.50.0.1');"
            "INSERT INTO RECTAB (PK_RECTAB, CODRE, COD_TCE, CODRE_ORIGEM) VALUES (2, '9711125001', '', "
            "NULL);"
            "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE, FONRO) VALUES (1, 10, 1, 'N', "
            "'11125001', 5);"
            "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE, FONRO) VALUES (2, 11, 1, 'N', "
            "'9711125001', 6);"
            "INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, CONTA, HISTO) VALUES (1, 1, 10, "
            "'%1', 1000, '1', 'IPTU');"
            // a deduction of the sheet 10, and one that names no sheet
            "INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, CONTA, HISTO, FICHADEDUZ) "
            "VALUES (3, 3, 11, '%2', -200, '1', 'Dedução FUNDEB', 10);"
            "INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, CONTA, HISTO) "
            "VALUES (4, 4, 11, '%3', -30, '1', 'Dedução avulsa');"
            "INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, CONTA, HISTO, NLANC_ANULA) "
            "VALUES (5, 5, 10, '%4', -50, '1', 'Estorno', 1)")
            .arg(this->dia("03-05"), this->dia("03-10"), this->dia("03-12"), this->dia("03-20")));
  }
};
TYPED_TEST_SUITE(Receita, Geradores);

// The reversal of the 20th is not expected here: it belongs to EstorRec. Values are in cents and
// without sign, so the deduction of -200 is 0000000000020000.
TYPED_TEST(Receita, CollectedRevenueAndTheDeductionCodeOfEachGenerator) {
  this->run->GeraRecArrec();
  const QString a = this->ano(), comp = a + QStringLiteral("03"), brancos = this->acompanhamento();
  // Builds one detail row; n is its place in the file with the header as 1, so the first detail is
  // 2. Without the blanks the widths add up to 1+4+18+6+34+16+4+4+4+255+10 = 356.
  auto registro = [&](const char* codigo, const char* valor, const char* dia, const char* tipo,
                      const QString& historico, int n) {
    return QStringLiteral("1") + "  12" + num(QLatin1String(codigo), 18) + comp + pad(kBanco, 34) + valor +
           dia + a + tipo + pad(historico, 255) + brancos + num(QString::number(n), 10);
  };
  QStringList esperado = {
      this->cabecalho(QStringLiteral("RecArrec")),
      registro("11125001", "0000000000100000", "0503", "1000", QStringLiteral("IPTU"), 2)};
  // The older generator swaps the leading 9 of 9711125001 for a 1 and gives 1711125001 for both
  // deductions. The one of 2022 follows FICHADEDUZ 10 to that sheet's code, 11125001, so receipt
  // 4, with no FICHADEDUZ, has no row and the closing record goes from 5 to 4.
  if (this->antigo()) {
    // A deduction is "1" and its code from the second digit, with or
    // without the sheet it reduces.
    esperado << registro("1711125001", "0000000000020000", "1003", "2201", QStringLiteral("Dedução FUNDEB"),
                         3)
             << registro("1711125001", "0000000000003000", "1203", "2201", QStringLiteral("Dedução avulsa"),
                         4)
             << QStringLiteral("9") + num("5", 10);
  } else {
    // Under the code of the revenue it reduces; one that names none is not
    // reported.
    esperado << registro("11125001", "0000000000020000", "1003", "2201", QStringLiteral("Dedução FUNDEB"), 3)
             << QStringLiteral("9") + num("4", 10);
  }
  EXPECT_EQ(this->linhas(QStringLiteral("RecArrec_1.txt")), esperado);
  EXPECT_EQ(esperado[1].size(), this->antigo() ? 356 : 360);
}

// Receipt 5 is written with two dates: the 5th, of the receipt 1 it cancels, and its own, the
// 20th. The deductions are negative too, but have no NLANC_ANULA and do not appear: the sign alone
// does not make a reversal.
TYPED_TEST(Receita, ReversalsWithTheDateOfTheCollection) {
  this->run->GeraEstorRec();
  const QString a = this->ano();
  const QStringList esperado = {
      this->cabecalho(QStringLiteral("EstorRec")),
      QStringLiteral("1") + "  12" + num("11125001", 18) + a + "03" + pad(kBanco, 34) + "0503" + a +
          "0000000000005000" + "2003" + a + "1000" + pad(QStringLiteral("Estorno"), 255) +
          this->acompanhamento() + num("2", 10),
      QStringLiteral("9") + num("3", 10),
  };
  EXPECT_EQ(this->linhas(QStringLiteral("EstorRec.txt")), esperado);
  EXPECT_EQ(esperado[1].size(), this->antigo() ? 364 : 368);
}

// 195 details are 97 + 97 + 1. A full part has 99 rows with its header and closing record, and the
// third has 3.
TYPED_TEST(Receita, OneHundredAndNinetyFiveRowsAreThreeParts) {
  // The four receipts of SetUp would shift the parts; their sheets may stay, since a sheet without
  // receipts gives no row.
  this->exec(QStringLiteral("DELETE FROM RECEIT"));
  // The block is one statement with semicolons of its own, so it goes to the connection whole.
  // Keys start at 101, clear of those of SetUp, and the codes run from 10000001 to 10000195, which
  // tells in which part a row landed.
  this->dm->Conexao.ExecSQL(
      QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 195) DO BEGIN "
                     "INSERT INTO RECTAB (PK_RECTAB, CODRE) VALUES (100 + :I, '1' || LPAD(:I, 7, '0')); "
                     "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE) VALUES (100 + :I, 100 + "
                     ":I, 1, 'N', '1' || LPAD(:I, 7, '0')); "
                     "INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, CONTA) VALUES (100 + :I, "
                     "100 + :I, 100 + :I, '%1', 1, '1'); I = I + 1; END END")
          .arg(this->dia("03-03")));
  this->run->GeraRecArrec();
  const QStringList p1 = this->linhas(QStringLiteral("RecArrec_1.txt")),
                    p2 = this->linhas(QStringLiteral("RecArrec_2.txt")),
                    p3 = this->linhas(QStringLiteral("RecArrec_3.txt"));
  ASSERT_EQ(p1.size(), 99);
  ASSERT_EQ(p2.size(), 99);
  ASSERT_EQ(p3.size(), 3);
  // Numbering starts again in each part: the closing record of the second is 99, not 198, and the
  // single detail of the third, the 195th insert, is record 2.
  EXPECT_EQ(p2[98], QStringLiteral("9") + num("99", 10));
  EXPECT_TRUE(p3[1].startsWith(QStringLiteral("1  12") + num("10000195", 18)));
  EXPECT_TRUE(p3[1].endsWith(num("2", 10)));
  EXPECT_EQ(p3[2], QStringLiteral("9") + num("3", 10));
  EXPECT_EQ(this->linhas(QStringLiteral("RecArrec_4.txt")), QStringList{"<sem arquivo>"});
}

// Two entries of December: 10 on the 5th with IE 5, and 50 on the 31st with IE 33, the closing
// entry. The accounts carry the indicators F and X, so the blank expected in 2022 comes from the
// layout and not from empty data.
template <class E>
class MovConta : public Movimento<E> {
 protected:
  void SetUp() override {
    Movimento<E>::SetUp();
    this->exec(
        QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TIPO, IDENTIFICADOR_SUP_FINAN, SEQ_TCE) VALUES "
                       "('2111101010000', 'A', 'F', 5);"
                       "INSERT INTO CONPLA_TCE (BALCO, TIPO, IDENTIFICADOR_SUP_FINAN, SEQ_TCE) VALUES "
                       "('6221301000000', 'A', 'X', 8);"
                       "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES "
                       "(1, 1, '2111101010000', '%1', 5, 10, 0);"
                       "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES "
                       "(2, 1, '6221301000000', '%2', 33, 50, 0)")
            .arg(this->dia("12-05"), this->dia("12-31")));
  }
};
TYPED_TEST_SUITE(MovConta, Geradores);

TYPED_TEST(MovConta, TheClosingEntriesOfDecemberOnlyWithTheThirteenthMonth) {
  // The entries are of December, so the month must be set before generating; the other tests of
  // this file leave it alone and get 03.
  this->mes(12);
  const QString a = this->ano(), isf = this->antigo() ? QString() : QStringLiteral(" ");
  // The row both runs must contain: 2111101010000 in groups, with zeros in the last three, where
  // kBanco has 01, 00 and 03. The debit of 10 is 1000 cents, and the credit sixteen zeros.
  const QString comum = QStringLiteral("1") + a + "  12" + pad("2.1.1.1.1.01.01.00.00.00.00.00", 34) + "3" +
                        a + "12" + "0000000000001000" + QString(16, u'0') + isf + num("2", 10);
  this->run->GeraMovConta();
  EXPECT_EQ(
      this->linhas(QStringLiteral("MovConta.txt")),
      (QStringList{this->cabecalho(QStringLiteral("MovConta")), comum, QStringLiteral("9") + num("3", 10)}));
  EXPECT_EQ(comum.size(), this->antigo() ? 92 : 93);
  // The second run writes the same MovConta.txt, so the first result has to be compared before
  // this point. The closing entry follows the common row as record 3, and the closing record moves
  // to 4.
  this->run->_Ck13 = true;
  this->run->GeraMovConta();
  EXPECT_EQ(this->linhas(QStringLiteral("MovConta.txt")),
            (QStringList{this->cabecalho(QStringLiteral("MovConta")), comum,
                         QStringLiteral("1") + a + "  12" + pad("6.2.2.1.3.01.00.00.00.00.00.00", 34) + "2" +
                             a + "12" + "0000000000005000" + QString(16, u'0') + isf + num("3", 10),
                         QStringLiteral("9") + num("4", 10)}));
}

// Account 1 is open and account 2 was closed on 31 January. Each has an item of March and a
// regularisation joined to it by ORIGEM, REG_ORIGEM and sequence: CHQ 77 with 1, CHQ 78 with 4.
template <class E>
class Conciliacao : public Movimento<E> {
 protected:
  void SetUp() override {
    Movimento<E>::SetUp();
    this->exec(
        QStringLiteral(
            "INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BALCO_TCE, SEQUENCIAL, DATA_ENCERRA) "
            "VALUES (2, '2', 1, '1111150000000', 4, '%1');"
            "INSERT INTO CONCILIACAO_RJ (PK_CONCILIACAO_RJ, EMPRESA, DATAREF, CONTA, SEQUENCIAL, DATALANC, "
            "CHEQN, CONTA_CONTABIL, TIPO, DESCRICAO, VALOR, ORIGEM, REG_ORIGEM) VALUES (1, 1, '%2', '1', 1, "
            "'%3', 'CH-000123', '1111150000000010003', '2', 'Cheque', 150, 'CHQ', 77);"
            // an item of an account closed in January
            "INSERT INTO CONCILIACAO_RJ (PK_CONCILIACAO_RJ, EMPRESA, DATAREF, CONTA, SEQUENCIAL, DATALANC, "
            "CONTA_CONTABIL, TIPO, DESCRICAO, VALOR, ORIGEM, REG_ORIGEM) VALUES (4, 1, '%2', '2', 4, '%4', "
            "'1111150000000010004', '1', 'Tarifa antiga', 1, 'CHQ', 78);"
            "INSERT INTO REGULARIZACAO_RJ (PK_REGULARIZACAO_RJ, ORIGEM, REG_ORIGEM, EMPRESA, SEQ_CONCILIA, "
            "COMPETREG, DATAREG, DESCRICAO, CHEQN, VALOR, DATAREF) VALUES (1, 'CHQ', 77, 1, 1, '%5', '%5', "
            "'Compensação', '000123', 150, '%2');"
            "INSERT INTO REGULARIZACAO_RJ (PK_REGULARIZACAO_RJ, ORIGEM, REG_ORIGEM, EMPRESA, SEQ_CONCILIA, "
            "COMPETREG, DATAREG, DESCRICAO, VALOR, DATAREF) VALUES (2, 'CHQ', 78, 1, 4, '%6', '%6', "
            "'Baixa', 1, '%2')")
            .arg(this->dia("01-31"), this->dia("03-31"), this->dia("03-10"), this->dia("03-15"),
                 this->dia("03-20"), this->dia("03-21")));
  }
};
TYPED_TEST_SUITE(Conciliacao, Geradores);

// 2022 leaves out the items of a closed bank account and their
// regularisations; the older exercises report them.
TYPED_TEST(Conciliacao, AClosedAccountOnlyInTheOlderExercises) {
  this->run->GeraConcilia();
  this->run->GeraRegulariza();
  const QString a = this->ano(), comp = a + QStringLiteral("03");
  const QString encerrada = pad(QStringLiteral("1.1.1.1.1.50.00.00.00.01.00.04"), 34);
  // CH-000123 is reduced to its digits, 123 in eight positions. TIPO 2 is written as 4 here, while
  // the row of Regulariza has 2 for the same item.
  QStringList concilia = {this->cabecalho(QStringLiteral("Concilia")),
                          QStringLiteral("1") + a + "  12" + pad(kBanco, 34) + comp + "0" + "4" +
                              pad(QStringLiteral("CHEQUE"), 100) + "1003" + a + "0000000000015000" +
                              num("1", 8) + "1" + num("123", 8) + num("2", 10)};
  QStringList regulariza = {this->cabecalho(QStringLiteral("Regulariza")),
                            QStringLiteral("1") + a + "  12" + pad(kBanco, 34) + comp + " " + "2" + "1003" +
                                a + "2003" + a + num("1", 8) + comp +
                                pad(QStringLiteral("COMPENSACAO"), 100) + "0000000000015000" + num("2", 10)};
  if (this->antigo()) {
    // This item has no CHEQN: it gets document kind 5, where the cheque has 1, and the number 4,
    // equal to its SEQUENCIAL.
    concilia << QStringLiteral("1") + a + "  12" + encerrada + comp + "0" + "1" +
                    pad(QStringLiteral("TARIFA ANTIGA"), 100) + "1503" + a + "0000000000000100" +
                    num("4", 8) + "5" + num("4", 8) + num("3", 10);
    regulariza << QStringLiteral("1") + a + "  12" + encerrada + comp + " " + "1" + "1503" + a + "2103" + a +
                      num("4", 8) + comp + pad(QStringLiteral("BAIXA"), 100) + "0000000000000100" +
                      num("3", 10);
  }
  // The right side is built before the append, so size counts the header and the details, and 1 is
  // added for the closing record itself: 3 in 2022, 4 in 2019.
  concilia << QStringLiteral("9") + num(QString::number(concilia.size() + 1), 10);
  regulariza << QStringLiteral("9") + num(QString::number(regulariza.size() + 1), 10);
  EXPECT_EQ(this->linhas(QStringLiteral("Concilia.txt")), concilia);
  EXPECT_EQ(this->linhas(QStringLiteral("Regulariza.txt")), regulariza);
  EXPECT_EQ(concilia[1].size(), 202);
  EXPECT_EQ(regulariza[1].size(), 207);
}

// Every layout of commitments, payments, revenue and movement as each
// generator writes it.
TYPED_TEST(Receita, RecordLengthsOfEachGenerator) {
  auto& r = *this->run;
  const bool antigo = this->antigo();
  // No file is generated here: the lengths are those of the layout definitions once LayoutDoPerfil
  // has adapted them to the exercise. Three depend on the generator, RecArrec and EstorRec by four
  // positions and MovConta by one. The name of the file serves as the label of a failure.
  const struct {
    const char* arquivo;
    TSigaLayout layout;
    int tamanho;
  } casos[] = {
      {"Empenho.txt", r.LayoutEmpenho(), 500},
      {"MovEmp.txt", r.LayoutMovEmp(), 323},
      {"LiqEmp.txt", r.LayoutLiqEmp(), 77},
      {"PagEmp2_OR.txt", r.LayoutPagEmp2_OR(), 142},
      {"PagEmp2_RP.txt", r.LayoutPagEmp2_RP(), 142},
      {"PagExtraorc.txt", r.LayoutPagExtraorc(), 443},
      {"RecArrec.txt", r.LayoutRecArrec(), antigo ? 356 : 360},
      {"EstorRec.txt", r.LayoutEstorRec(), antigo ? 364 : 368},
      {"APrevRec.txt", r.LayoutAPrevRec(), 64},
      {"MovConta.txt", r.LayoutMovConta(), antigo ? 92 : 93},
      {"Concilia.txt", r.LayoutConcilia(), 202},
      {"Regulariza.txt", r.LayoutRegulariza(), 207},
  };
  for (const auto& c : casos) EXPECT_EQ(TamanhoRegistro(r.LayoutDoPerfil(c.layout)), c.tamanho) << c.arquivo;
}

}  // namespace
