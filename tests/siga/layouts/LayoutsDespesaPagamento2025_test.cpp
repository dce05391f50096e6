// The payment layouts of the current SIGA generator: the payments of the
// budget and of unpaid commitments (split between two files), the kind of
// financial document and the pandemic marker, the withholdings and their
// payment, and the kinds of the non-budget payments.
#include <set>

#include "tests/siga/layouts/LayoutsDespesaFixture.h"

namespace {

// Checks the payment files by inserting a small month of data, running one or more generators and
// comparing the fixed-width lines with hand-built records. Amounts are written in cents, and the
// last ten characters of a record hold its line number, counting the header as 1. Rows that must
// stay out are mixed with those that must appear, so a wrong filter shows up as an extra line or a
// changed sum. Where a whole record would be too much, campoDe picks out the fields of interest by
// their place in the layout.
class Pagamentos : public DespesaRun {
 protected:
  void SetUp() override {
    DespesaRun::SetUp();
    // Both accounts begin with 3211, but sheet 20 is marked EXTRA 'S' and sheet 21 'N', so the
    // unpaid commitments are covered with either kind of sheet. The VINCODIGO row is reached by
    // commitments that carry VINGRUPO '1' and VINCODIGO '1'; the spaces around its marker check
    // that padding does not hide it.
    exec(QStringLiteral(
        // Sheets of unpaid commitments of earlier exercises: a non-budget
        // one and a budget one.
        "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA, BALCO) VALUES (20, 20, "
        "1, 2, 3, 1, 'S', '321110000');"
        "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA, BALCO) VALUES (21, 21, "
        "1, 2, 3, 1, 'N', '321120000');"
        "INSERT INTO VINCODIGO (PK_VINCODIGO, VINGRUPO, VINCODIGO, FILTROPADRAO) VALUES (1, '1', '1', ' "
        "COVID19 ')"));
  }
};

// Nine apportionments give four records: two are merged into one, three stand alone, and four are
// left out for a missing document, a discount or a date in April.
TEST_F(Pagamentos, EveryPaymentOfTheMonthLandsInExactlyOneOfTheTwoFiles) {
  empenho(101, 15, 10, 1, "2025-03-10", "1234.56");
  empenho(102, 16, 10, 1, "2025-03-20", "500", "30", "VINGRUPO, VINCODIGO", "'1', '1'");
  // The court codes stored on the commitment replace those of its sheet: unit '0501' and organ
  // '05' are expected as " 501" and "   5", although sheet 20 leads to 301 and 3. The date in 2024
  // sends it to the file of unpaid commitments.
  empenho(104, 3, 20, 1, "2024-05-10", "300", "30", "UE_AUDESP, UO_AUDESP, FRC, VINGRUPO, VINCODIGO",
          "'0501', '05', '09', '1', '1'");
  // CODLO_ANT '020201' matches the second seeded unit, so the record shows unit " 201" and organ "
  // 2" instead of those of sheet 21. Without FRC, and with no FONCODIGO on the sheet, its marker
  // digit is expected as 2; commitments 102 and 104, which reach a '09', give 1.
  empenho(105, 4, 21, 1, "2024-11-11", "80", "30", "CODLO_ANT, VINGRUPO, VINCODIGO", "'020201', '1', '1'");
  // Two apportionments of one order that differ only in their amounts.
  rateio(1, 501, 101, 15, 2, "2025-03-14", "600", "'00012345'", "'98'");
  // Order, commitment, date and document equal those of the row before, so the two are summed: 600
  // + 634.56 = 1234.56, written as 0000000000123456.
  rateio(2, 501, 101, 15, 2, "2025-03-14", "634.56", "'00012345'", "'98'");
  rateio(3, 502, 102, 16, 4, "2025-03-22", "500", "''", "'4'");  // an empty document: its error row
  // Payments without any document: neither file reports them.
  rateio(8, 506, 102, 16, 4, "2025-03-23", "70", "NULL", "'2'");
  rateio(9, 507, 104, 3, 1, "2025-03-07", "40", "NULL", "'3'");
  // This shares order, commitment and date with the first two rows. If it were counted, 10 more
  // would be reported for order 501.
  rateio(4, 501, 101, 15, 2, "2025-03-14", "10", "'DESCONTO INSS'", "'2'");  // a discount, not a payment
  rateio(5, 503, 104, 3, 1, "2025-03-05", "300", "'777'", "'3'");
  rateio(6, 504, 105, 4, 1, "2025-03-06", "80", "'1'", "NULL");
  rateio(7, 505, 101, 15, 2, "2025-04-01", "1", "'9'", "NULL");  // April

  run->GeraPagEmp2_OR();
  run->GeraPagEmp2_RP();
  const QString conta = contaBanco(), comp = QStringLiteral("202503");
  // The document '00012345' loses its leading zeros and is right-aligned in eight places, while
  // the empty one of order 502 becomes eight blanks. The digit before the line number is the
  // pandemic marker: 0 for commitment 15 without a link, 1 for commitment 16.
  const QStringList orcamento = {
      cabecalho("PagEmp2"),
      QStringLiteral("1") + "  12" + " 301" + num("15", 10) + "14032025" + "2025" + "0000000000123456" +
          conta + "6" + "   12345" + num("501", 20) + comp + "   3" + num("2", 10) + "1" + "0" + num("2", 10),
      QStringLiteral("1") + "  12" + " 301" + num("16", 10) + "22032025" + "2025" + "0000000000050000" +
          conta + "1" + QString(8, u' ') + num("502", 20) + comp + "   3" + num("4", 10) + "1" + "1" +
          num("3", 10),
      QStringLiteral("9") + num("4", 10),
  };
  // Line numbers start again in this file and its header carries the same name as the other one.
  // The year is that of the commitment, 2024, not that of the payment.
  const QStringList restos = {
      cabecalho("PagEmp2"),
      // the unit and organ the commitment keeps for the court
      QStringLiteral("1") + "  12" + " 501" + num("3", 10) + "05032025" + "2024" + "0000000000030000" +
          conta + "2" + "     777" + num("503", 20) + comp + "   5" + num("1", 10) + "2" + "1" + num("2", 10),
      // a budget sheet of unpaid commitments, its unit the commitment's former one
      QStringLiteral("1") + "  12" + " 201" + num("4", 10) + "06032025" + "2024" + "0000000000008000" +
          conta + "1" + "       1" + num("504", 20) + comp + "   2" + num("1", 10) + "2" + "2" + num("3", 10),
      QStringLiteral("9") + num("4", 10),
  };
  const QStringList o = linhas("PagEmp2_OR.txt"), r = linhas("PagEmp2_RP.txt");
  EXPECT_EQ(o, orcamento);
  EXPECT_EQ(r, restos);
  // Guards the hand-built expectation itself: a piece of the wrong width would otherwise be hard
  // to find in the comparison.
  EXPECT_EQ(orcamento[1].size(), 142);
  // A multiset keeps duplicates, so a commitment reported twice, or in both files, would break the
  // comparison where a set would hide it.
  std::multiset<QString> empenhos;
  for (const QStringList* f : {&o, &r})
    for (int i = 1; i + 1 < f->size(); ++i) empenhos.insert((*f)[i].mid(9, 10).trimmed());
  EXPECT_EQ(empenhos, (std::multiset<QString>{"15", "16", "3", "4"}));

  // Only the empty document is logged; the payments whose document is null leave no row.
  EXPECT_EQ(erros(),
            QStringList{"PAGEMP2_OR.TXT|40|PAGAMENTO|(OP: 502 - EMP. 16)|NÚMERO DO DOCUMENTO VAZIO"});
  EXPECT_EQ(solucao(0), QStringLiteral("INFORME NO MODULO CONTAS >> ORDEM DE PAGAMENTO\""));
  // The status is kept per file: the missing document marks this one although it was written in
  // full, and leaves the other as generated.
  EXPECT_EQ(janela.linha("PagEmp2_OR.txt")->Situacao, ISigaJanela::ComErros);
  EXPECT_EQ(janela.linha("PagEmp2_RP.txt")->Situacao, ISigaJanela::Gerado);
}

TEST_F(Pagamentos, KindOfFinancialDocument) {
  empenho(101, 15, 10, 1, "2025-03-10", "100");
  // The first member is SQL text, quotes included. Type '4', an empty type and a null one share
  // the result "1" with type '2', so they cover the fallback.
  const std::pair<const char*, const char*> casos[] = {
      {"'2'", "1"},  {"'3'", "2"}, {"'5'", "3"}, {"'6'", "4"},
      {"'98'", "6"}, {"'4'", "1"}, {"''", "1"},  {"NULL", "1"},
  };
  int n = 0;
  for (const auto& [tipo, esperado] : casos) {
    ++n;
    // A different order for each case, 701 to 708, keeps the payments apart; with one order, rows
    // alike in the remaining keys could be merged as in the test above.
    rateio(n, 700 + n, 101, 15, 1, "2025-03-14", "1", "'1'", tipo);
  }
  run->GeraPagEmp2_OR();
  const QStringList l = linhas("PagEmp2_OR.txt");
  // Stops here on a wrong count, since the loop below indexes the lines directly: eight payments
  // plus header and trailer make 10.
  ASSERT_EQ(l.size(), n + 2);
  const TSigaLayout layout = run->LayoutPagEmp2_OR();
  for (int i = 0; i < n; ++i) {
    // The order number is compared first to prove that line i + 1 belongs to case i before its
    // kind in field 9 is judged.
    EXPECT_EQ(campoDe(layout, l[i + 1], 11), num(QString::number(701 + i), 20));
    EXPECT_EQ(campoDe(layout, l[i + 1], 9), QString::fromLatin1(casos[i].second)) << casos[i].first;
  }
}

TEST_F(Pagamentos, WithholdingsOfTheMonth) {
  empenho(101, 15, 10, 1, "2025-03-10", "1234.56");
  empenho(102, 16, 10, 1, "2025-03-20", "500");
  empenho(104, 3, 20, 1, "2024-05-10", "300", "30", "ANO_RESTO", "2024");
  // The three receipt sheets find their account in different ways. Sheet 30 goes through
  // FICHA_EXTRA to EXTRA 7, whose account wins over the sheet's own 2188199999999. Sheet 31 is a
  // budget one and goes through CODRE to CODRE_ORIGEM. Sheet 32 has no link and uses its own
  // BALCO_TCE. The last receipt is dated February and must not appear.
  exec(QStringLiteral(
      "INSERT INTO EXTRA (PK_EXTRA, EXTRA, EMPRESA, BALCO_TCE) VALUES (1, 7, 1, '2188101010000');"
      "INSERT INTO RECTAB (PK_RECTAB, CODRE, CODRE_ORIGEM) VALUES (1, '1.1.1.2.50', '2.1.8.8.1.01.02');"
      "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, FICHA_EXTRA, EXTRA, BALCO_TCE) VALUES (30, 30, 1, 7, "
      "'S', '2188199999999');"
      "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE) VALUES (31, 31, 1, 'N', '1.1.1.2.50');"
      "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, BALCO_TCE) VALUES (32, 32, 1, 'S', "
      "'2188101030000');"
      "INSERT INTO RECEIT (PK_RECEIT, FICHA, DTLAN, CONTA, VAREC, PKEMP, NUMSUB) VALUES (1, 30, "
      "'2025-03-14', '1', -10, 101, 2);"
      "INSERT INTO RECEIT (PK_RECEIT, FICHA, DTLAN, CONTA, VAREC, PKEMP, NUMSUB) VALUES (2, 31, "
      "'2025-03-05', '1', 25.50, 104, 1);"
      "INSERT INTO RECEIT (PK_RECEIT, FICHA, DTLAN, CONTA, VAREC, PKEMP, NUMSUB) VALUES (3, 32, "
      "'2025-03-20', '1', 7, 102, 4);"
      "INSERT INTO RECEIT (PK_RECEIT, FICHA, DTLAN, CONTA, VAREC, PKEMP, NUMSUB) VALUES (4, 30, "
      "'2025-02-14', '1', 99, 101, 2)"));
  run->GeraRetencao();
  const QString fim = QStringLiteral("202503") + "   3";
  // The account through EXTRA ends in entity and sheet, .01.00.07, while the other two are filled
  // up with .00 groups. A negative amount puts its sign in the first of the 16 places, so -10
  // becomes -000000000001000. The records are expected by rising date, not in the order of
  // insertion.
  const QStringList esperado = {
      cabecalho("Retencao"),
      QStringLiteral("1") + "  12" + " 301" + num("3", 10) + "2024" + "2025" + "05032025" +
          pad("2.1.8.8.1.01.02.00.00.00.00.00", 34) + "0000000000002550" + fim + num("1", 10) + num("2", 10),
      QStringLiteral("1") + "  12" + " 301" + num("15", 10) + "2025" + "2025" + "14032025" +
          pad("2.1.8.8.1.01.01.00.00.01.00.07", 34) + "-000000000001000" + fim + num("2", 10) + num("3", 10),
      QStringLiteral("1") + "  12" + " 301" + num("16", 10) + "2025" + "2025" + "20032025" +
          pad("2.1.8.8.1.01.03.00.00.00.00.00", 34) + "0000000000000700" + fim + num("4", 10) + num("4", 10),
      QStringLiteral("9") + num("5", 10),
  };
  EXPECT_EQ(linhas("Retencao.txt"), esperado);
  EXPECT_EQ(esperado[1].size(), 115);
  EXPECT_TRUE(erros().isEmpty());
}

TEST_F(Pagamentos, PaymentsOfWithholdings) {
  exec(QStringLiteral(
      "INSERT INTO EXTRA (PK_EXTRA, EXTRA, EMPRESA, BALCO_TCE) VALUES (1, 7, 1, '2188101010000');"
      "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA, BALCO, FICHA_EXTRA) "
      "VALUES (40, 40, 1, 2, 3, 1, 'S', '21881', 7)"));
  empenho(106, 20, 40, 1, "2025-03-01", "15");
  ordem(506, "S");
  ordem(507, "N");
  // The two payments share order and commitment but differ in date and document, so they stay
  // separate records.
  rateio(10, 506, 106, 20, 1, "2025-03-18", "10", "'CH-001234'", "NULL");
  rateio(11, 506, 106, 20, 1, "2025-03-19", "5", "'TED'", "NULL");
  rateio(12, 507, 106, 20, 1, "2025-03-20", "3", "'9'", "NULL");  // order not completed
  // A non-budget sheet without account is neither of 3211 nor of 3237, nor a withholding.
  exec(QStringLiteral(
      "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA, BALCO, FICHA_EXTRA) "
      "VALUES (42, 42, 1, 2, 3, 1, 'S', NULL, 7)"));
  empenho(107, 21, 42, 1, "2025-03-01", "15");
  rateio(13, 506, 107, 21, 1, "2025-03-18", "8", "'CH-77'", "NULL");
  run->GeraPagRetencao();
  const QString extra = pad(QStringLiteral("2.1.8.8.1.01.01.00.00.01.00.07"), 34), b34(34, u' '), b8(8, u' '),
                zeros(16, u'0');
  const QString inicio =
      QStringLiteral("1") + "  12" + " 301" + "   3" + num("20", 10) + num("1", 10) + extra;
  // A record has three places each for bank account, kind, document and amount, and one payment
  // fills just the first of each. 'CH-001234' gives kind 1 and the number 1234; 'TED' gives kind 5
  // and a blank number.
  const QStringList esperado = {
      cabecalho("PagRetencao"),
      inicio + "0000000000001000" + "202503" + "18032025" + contaBanco() + b34 + b34 + "1" + " " + " " +
          "    1234" + b8 + b8 + "0000000000001000" + zeros + zeros + "2025" + num("2", 10),
      inicio + "0000000000000500" + "202503" + "19032025" + contaBanco() + b34 + b34 + "5" + " " + " " + b8 +
          b8 + b8 + "0000000000000500" + zeros + zeros + "2025" + num("3", 10),
      QStringLiteral("9") + num("4", 10),
  };
  EXPECT_EQ(linhas("PagRetencao.txt"), esperado);
  EXPECT_EQ(esperado[1].size(), 288);
  // A non-budget sheet is neither a budget payment nor an unpaid commitment.
  run->GeraPagEmp2_OR();
  run->GeraPagEmp2_RP();
  // With no payment to report, no file is created at all, not even one with header and trailer.
  EXPECT_FALSE(existe("PagEmp2_OR.txt"));
  EXPECT_FALSE(existe("PagEmp2_RP.txt"));
}

TEST_F(Pagamentos, KindsOfNonBudgetPayments) {
  // The three transfers differ in their target: 1 leads to entity 2, given court kind '7' here; 2
  // to entity 4, of TIPO 5 and without a court kind; 3 to entity 3. Sheet 40 with account 21881 is
  // there to be left out.
  exec(QStringLiteral(
      "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA, BALCO) VALUES (50, 50, "
      "1, 2, 3, 1, 'S', '3211900');"
      "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA, BALCO) VALUES (41, 41, "
      "1, 2, 3, 1, 'S', '32371000');"
      "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA, BALCO) VALUES (40, 40, "
      "1, 2, 3, 1, 'S', '21881');"
      "UPDATE TABEMPRESA SET TIPO_TCE2 = '7' WHERE EMPRESA = 2;"
      "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (4, 'Fundo de Previdência', 5, 99);"
      "INSERT INTO TRANSFENTIDADE (PK_TRANSFENTIDADE, ENTIDADEDESTINO) VALUES (1, 2);"
      "INSERT INTO TRANSFENTIDADE (PK_TRANSFENTIDADE, ENTIDADEDESTINO) VALUES (2, 4);"
      "INSERT INTO TRANSFENTIDADE (PK_TRANSFENTIDADE, ENTIDADEDESTINO) VALUES (3, 3)"));
  empenho(121, 61, 50, 1, "2025-03-01", "1");
  empenho(122, 62, 41, 1, "2025-03-01", "1", "30", "TRANSFENTIDADE", "1");
  empenho(123, 63, 41, 1, "2025-03-01", "1", "30", "TRANSFENTIDADE", "2");
  empenho(124, 64, 41, 1, "2025-03-01", "1", "30", "TRANSFENTIDADE", "3");
  empenho(125, 65, 41, 3, "2025-03-01", "1500");
  empenho(126, 66, 40, 1, "2025-03-01", "1");
  // Order 606 is completed too, so its absence from the file can be due only to the account of its
  // sheet.
  for (int op = 601; op <= 606; ++op) ordem(op, "S");
  rateio(1, 601, 121, 61, 1, "2025-03-10", "10", "'123'", "NULL");
  // The type and the text disagree on purpose: type '98' wins over 'TED' and gives kind 6, whereas
  // 'TED' wins over type '2' in order 605 and gives 5.
  rateio(2, 602, 122, 62, 1, "2025-03-10", "10", "'TED'", "'98'");
  // Unlike in the budget payment files, a null document does not drop the payment: it is written
  // with kind 5 and number 0, and logged.
  rateio(3, 603, 123, 63, 1, "2025-03-10", "10", "NULL", "NULL");
  rateio(4, 604, 124, 64, 1, "2025-03-10", "10", "'DOC 55'", "NULL");
  rateio(5, 605, 125, 65, 1, "2025-03-10", "1500", "'TED'", "'2'");
  rateio(6, 606, 126, 66, 1, "2025-03-10", "10", "'1'", "NULL");  // neither 3211 nor 3237
  run->GeraPagExtraorc();
  const QStringList l = linhas("PagExtraorc.txt");
  ASSERT_EQ(l.size(), 7);
  EXPECT_EQ(l[0], cabecalho("PagExtraorc"));
  // One record is compared in full. The supplier's name is upper-cased, the tax number
  // 529.982.247-25 is reduced to its digits, and the order number appears twice, in ten and in
  // twenty places. 'TED' has no digits, so the document number is 0, not blank as in the
  // withholdings file.
  EXPECT_EQ(l[5], QStringLiteral("1") + "  12" + "4" + num("605", 10) + "10032025" + "2025" +
                      "0000000000150000" +
                      pad(QStringLiteral("PAGAMENTO DE DESPESA EXTRA-ORÇAMENTARIA"), 255) +
                      pad("MARIA LIMA", 50) + pad("52998224725", 14) + "1" + contaBanco() + "5" + "       0" +
                      num("605", 20) + "202503" + num("6", 10));
  EXPECT_EQ(l[5].size(), 443);
  EXPECT_EQ(l[6], QStringLiteral("9") + num("7", 10));
  const TSigaLayout layout = run->LayoutPagExtraorc();
  const struct {
    const char* ordem;
    const char* tipo;
    const char* documento;
    const char* numero;
  } casos[] = {
      {"601", "3", "1", "     123"},  // a sheet of unpaid commitments
      {"602", "7", "6", "       0"},  // a transfer to an entity of court kind 7; a document of type 98
      {"603", "6", "5", "       0"},  // a transfer to a pension fund without court kind
      {"604", "1", "1", "      55"},  // a transfer to any other entity
      {"605", "4", "5", "       0"},  // no transfer
  };
  for (int i = 0; i < 5; ++i) {
    const QString& reg = l[i + 1];
    EXPECT_EQ(campoDe(layout, reg, 4), num(QString::fromLatin1(casos[i].ordem), 10));
    EXPECT_EQ(campoDe(layout, reg, 3), QString::fromLatin1(casos[i].tipo)) << casos[i].ordem;
    EXPECT_EQ(campoDe(layout, reg, 13), QString::fromLatin1(casos[i].documento)) << casos[i].ordem;
    EXPECT_EQ(campoDe(layout, reg, 14), QString::fromLatin1(casos[i].numero)) << casos[i].ordem;
  }
  EXPECT_EQ(erros(), QStringList{"PAGEXTRAORC.TXT|40|PAGAMENTO|(OP: 603)|NÚMERO DO DOCUMENTO VAZIO"});
}

}  // namespace
