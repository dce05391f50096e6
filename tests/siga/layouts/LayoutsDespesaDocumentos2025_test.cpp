// The expense-document layouts of the current SIGA generator: invoices and
// other documents of the liquidations paid in the month, payroll payments,
// and the two sources of the travel allowances.
#include "tests/siga/layouts/LayoutsDespesaFixture.h"

namespace {

// Checks the files that describe what was paid: invoices, other documents, payroll and travel
// allowances. Each fixture inserts a commitment with its sub-entries, each test adds the documents
// or requests that hang on them, and the generated file is compared line by line with the expected
// records. The path to follow in the data runs from a payment to its sub-entry, from there to the
// liquidation and on to the document. Rows that must produce nothing are mixed in with the others,
// so the line count in the trailer checks them too.
class Documentos : public DespesaRun {
 protected:
  void SetUp() override {
    DespesaRun::SetUp();
    // Commitment 15 liquidated on 12/03 (sub-entry 1) and paid on 14/03
    // through its sub-entry 2, in two apportionments of one order.
    empenho(101, 15, 10, 1, "2025-03-10", "1234.56");
    // The documents of the tests belong to sub-entry 1, but the payments name sub-entry 2, whose
    // NUMLIQ of 1 leads back to the liquidation. The two apportionments, 600 and 634.56, make up
    // the 1234.56 of one order, and a document must not be repeated for each of them. DOC matters
    // to the test of the other documents, which changes it.
    exec(
        QStringLiteral("INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, DOC) "
                       "VALUES (1, 101, 1, 1, '2025-03-12', 1234.56, 'OUTROS DOCUMENTOS');"
                       "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (2, 101, "
                       "2, 1, '2025-03-14', 0);"
                       "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, DTLAN, "
                       "VALOR, CHEQN, CONTA) "
                       "VALUES (1, 1, 501, 101, 15, 2, '2025-03-14', 600, '12345', '1');"
                       "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, DTLAN, "
                       "VALOR, CHEQN, CONTA) "
                       "VALUES (2, 1, 501, 101, 15, 2, '2025-03-14', 634.56, '12345', '1')"));
  }
};

TEST_F(Documentos, InvoicesOfTheLiquidationsPaidInTheMonth) {
  // Invoice 2 has no value, series or description and is still written, with zeros and blanks in
  // their place. Invoice 3, with a number of zeros and no date, gives neither a record nor an
  // error.
  exec(QStringLiteral(
      "INSERT INTO NOTA (PK_NOTA, PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR, OBJETO_NOTA) "
      "VALUES (1, 101, 1, '000000012345', 'A1', '2025-03-11', 1234.56, 'Material de expediente');"
      "INSERT INTO NOTA (PK_NOTA, PKEMP, NUMSUB, NOTA, DTLAN) VALUES (2, 101, 1, '000000000777', "
      "'2025-03-12');"
      "INSERT INTO NOTA (PK_NOTA, PKEMP, NUMSUB, NOTA, VALOR) VALUES (3, 101, 1, '000000000000', 5)"));
  run->GeraNotaFisc();
  // The date is that of the payment, 14/03, not of the liquidation on 12/03. In the same way the 2
  // at the end of fim matches the sub-entry of the payment, while the invoice hangs on sub-entry
  // 1.
  const QString inicio = QStringLiteral("1") + "  12" + " 301" + num("15", 10) + "14032025";
  const QString emitente = QStringLiteral("11222333000181") + pad("PAPELARIA CENTRAL LTDA", 50) + "2";
  const QString fim = QStringLiteral("202503") + "   3" + num("2", 10);
  // Invoice 777 comes before 12345 although it was inserted after it. The twelve digits stored are
  // cut to ten by dropping leading zeros, so 000000012345 becomes 0000012345.
  const QStringList esperado = {
      cabecalho("NotaFisc"),
      inicio + "0000000777" + "2025" + "   " + "   " + emitente + "12032025" + QString(16, u'0') +
          QString(16, u' ') + QString(120, u' ') + fim + num("2", 10),
      inicio + "0000012345" + "2025" + "A1 " + "   " + emitente + "11032025" + "0000000000123456" +
          QString(16, u' ') + pad("MATERIAL DE EXPEDIENTE", 120) + fim + num("3", 10),
      QStringLiteral("9") + num("4", 10),
  };
  EXPECT_EQ(linhas("NotaFisc.txt"), esperado);
  EXPECT_EQ(esperado[1].size(), 302);
  // One message for the missing value, although the liquidation was paid in two apportionments.
  EXPECT_EQ(erros(),
            QStringList{"NOTAFISC.TXT|49|NOTA FISCAL|15|O VALOR DA NOTA FISCAL ESTA VÁZIO PARA O EMPRENHO"});
  EXPECT_EQ(solucao(0),
            QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", \"EMPENHOS\", NA ABA \"NOTA\""));
}

TEST_F(Documentos, OtherDocumentsWithTheNamesOfTheirKinds) {
  // Kind 9 is written out by name, FOLHA DE PAGAMENTO, while kind 99 leaves the 50 characters of
  // the name blank. The second document also has no value, which gives zeros in the record and the
  // error checked below.
  exec(
      QStringLiteral("INSERT INTO LIQ_DOCFISCAL (PK_LIQ_DOCFISCAL, PKEMP, NUMSUB, TIPODOC, NUMDOC, DATADOC, "
                     "DESCR, VALORDOC) "
                     "VALUES (1, 101, 1, '9', 'RPA-0042', '2025-03-13', 'Folha complementar', 200);"
                     "INSERT INTO LIQ_DOCFISCAL (PK_LIQ_DOCFISCAL, PKEMP, NUMSUB, TIPODOC, NUMDOC, DATADOC) "
                     "VALUES (2, 101, 1, '99', '7', '2025-03-13')"));
  run->GeraDocDiver();
  const QString inicio = QStringLiteral("1") + "  12" + " 301" + num("15", 10) + "14032025";
  const QString emitente = QStringLiteral("2") + "11222333000181" + pad("PAPELARIA CENTRAL LTDA", 100);
  const QString fim = QStringLiteral("202503") + "   3" + num("2", 10);
  // The document number is text here: it is filled with blanks on the right and loses its hyphen,
  // so RPA-0042 becomes RPA0042. The issuer also differs from the invoice record, with the type
  // first and a name of 100 characters instead of 50.
  const QStringList esperado = {
      cabecalho("DocDiver"),
      inicio + pad("7", 10) + "2025" + emitente + QString(200, u' ') + QString(50, u' ') + "13032025" +
          QString(16, u'0') + fim + num("2", 10),
      inicio + pad("RPA0042", 10) + "2025" + emitente + pad("FOLHA COMPLEMENTAR", 200) +
          pad("FOLHA DE PAGAMENTO", 50) + "13032025" + "0000000000020000" + fim + num("3", 10),
      QStringLiteral("9") + num("4", 10),
  };
  EXPECT_EQ(linhas("DocDiver.txt"), esperado);
  EXPECT_EQ(esperado[1].size(), 460);
  EXPECT_EQ(
      erros(),
      QStringList{
          "DOCDIVER.TXT|49|DOC. FISCAL DIVERSOS|15|O VALOR DO DOCUMENTO FISCAL ESTA VÁZIO PARA O EMPRENHO"});

  // A liquidation whose document is not of the kind "others" has none of these.
  exec(QStringLiteral("UPDATE DESSUB SET DOC = 'NOTA FISCAL' WHERE PK_DESSUB = 1"));
  // The first run left a DocDiver.txt behind, so its absence after this one shows that a run
  // without records also removes the old file.
  run->GeraDocDiver();
  EXPECT_FALSE(existe("DocDiver.txt"));
}

TEST_F(Documentos, PayrollPaymentsOfPersonnelExpenses) {
  // Both orders have COMP 'S', so commitment 15 is not left out for want of an order; what sets it
  // apart is its category. The row with 'DESCONTO' in CHEQN is not added to the payment: the
  // record shows 45678.90, not 45690.90.
  exec(QStringLiteral(
      "INSERT INTO DESPES (PKEMP, EMPRESA, NEMPG, FICHA, CODIF, DATAE, VADEM, CATEGORIA, GRUPO, MODALIDADE, "
      "ELEMENTO, "
      "DESDOBRO, CATEC, TPEM, PRODU) VALUES (111, 1, 30, 10, 3, '2025-03-02', 45678.90, '3', '1', '90', "
      "'11', '00', "
      "'3.1.90.11.00', 'GL', 'Folha de março');"
      "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, COMP) VALUES (1, 501, 'S');"
      "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, COMP) VALUES (5, 505, 'S');"
      "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CHEQN, CONTA) "
      "VALUES (9, 5, 505, 111, 30, 1, '2025-03-28', 45678.90, '100', '1');"
      "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CHEQN, CONTA) "
      "VALUES (10, 5, 505, 111, 30, 1, '2025-03-28', 12, 'DESCONTO', '1')"));
  run->GeraFolhaPgt();
  // Commitment 15 (category 3.3.90.30) is paid too, but is no personnel expense.
  const QStringList esperado = {
      cabecalho("FolhaPgt"),
      QStringLiteral("1") + "  12" + " 301" + num("30", 10) + "28032025" + "2025" + " 3" + "2025" +
          pad("FOLHA DE MARCO", 120) + "0000000004567890" + "202503" + "   3" + pad("1", 10) + num("2", 10),
      QStringLiteral("9") + num("3", 10),
  };
  EXPECT_EQ(linhas("FolhaPgt.txt"), esperado);
  EXPECT_EQ(esperado[1].size(), 203);
}

// Commitment 40 with three liquidations, shared by both sources of the allowances. Sub-entries 1
// and 3 were paid on 06/03 and 10/03, and those dates open the records. Sub-entry 4 has no payment
// date, so whatever a test attaches to it must stay out of the file. IDSOLIC matters just to the
// test of the advance requests.
class Diarias : public DespesaRun {
 protected:
  void SetUp() override {
    DespesaRun::SetUp();
    empenho(112, 40, 10, 3, "2025-03-03", "500");
    exec(QStringLiteral(
        "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, VAPAG, DTPAG, IDSOLIC) "
        "VALUES (1, 112, 1, 1, '2025-03-04', 300, 300, '2025-03-06', 1);"
        "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, VAPAG, DTPAG, IDSOLIC) "
        "VALUES (2, 112, 3, 3, '2025-03-08', 200, 200, '2025-03-10', 2);"
        // liquidated but not paid
        "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, VAPAG, IDSOLIC) "
        "VALUES (3, 112, 4, 4, '2025-03-09', 50, 0, 3)"));
  }
};

TEST_F(Diarias, ThePerDiemRegisterOfTheLiquidations) {
  // The register is tied to a liquidation by PKEMP and NUMSUB. No configuration row is inserted
  // here, which leaves the register as the source. Its second row belongs to the unpaid sub-entry
  // 4 and gives no record.
  exec(QStringLiteral(
      "INSERT INTO PAXTO_DIARIA (PK_PAXTO_DIARIA, PKEMP, NUMSUB, MATRICULA, NOME, DT_SAIDA, DT_CHEGADA, QTD, "
      "VLR_TOTAL, "
      "MOTIVO) VALUES (1, 112, 1, '', 'João Souza', '2025-03-07', '2025-03-09', 2, 300, 'Curso em Salvador');"
      "INSERT INTO PAXTO_DIARIA (PK_PAXTO_DIARIA, PKEMP, NUMSUB, MATRICULA, NOME, QTD, VLR_TOTAL) "
      "VALUES (2, 112, 4, '9', 'Não pago', 1, 50)"));
  run->GeraDiaria();
  // The name keeps its accent and lower case, while the reason is converted to plain upper case.
  // An empty MATRICULA leaves ten blanks and is reported, but the record is still written.
  const QStringList esperado = {
      cabecalho("Diaria"),
      QStringLiteral("1") + "  12" + " 301" + num("40", 10) + "06032025" + QString(10, u' ') + "2025" +
          pad(QStringLiteral("João Souza"), 50) + QString(100, u' ') + pad("CURSO EM SALVADOR", 200) +
          "07032025" + "    0" + "09032025" + "    0" + "  2" + "0000000000030000" + "202503" + "   3" +
          pad("1", 10) + num("1", 9) + num("2", 10),
      QStringLiteral("9") + num("3", 10),
  };
  EXPECT_EQ(linhas("Diaria.txt"), esperado);
  EXPECT_EQ(esperado[1].size(), 475);
  EXPECT_EQ(erros(),
            QStringList{"DIARIA.TXT|198|DIÁRIA|(EMPENHO Nº: 40 - LIQUIDAÇÃO Nº: 1)|NÚMERO DA MATRICULA NÃO "
                        "PODE SER VAZIO"});
  EXPECT_EQ(solucao(0), QStringLiteral("VERIFIQUE O FORMULÁRIO: DIÁRIA DA LIQUIDAÇÃO DO EMPENHO"));
}

TEST_F(Diarias, TheAdvanceRequestsWhenTheInstallationUsesThem) {
  // The NOVO_ADIANTAMENTO row switches the source from the register to the requests. A request is
  // reached through the IDSOLIC of the sub-entry: request 2 has NUMSUB 2, yet its record shows
  // sub-entry 3, the one that names it. Request 3 belongs to the unpaid sub-entry, and no
  // sub-entry names request 4.
  exec(QStringLiteral(
      "INSERT INTO CONFIG_KALO (PK_CONFIG_KALO, MODULO, PARAMETRO, VALOR) VALUES (1, 'CONTAS', "
      "'NOVO_ADIANTAMENTO', 'S');"
      "INSERT INTO ADIANT_SOLICITACAO (IDSOLIC, TIPOSOLIC, DATASOLIC, NUMSUB, MATRICULAFOLHA, FINALIDADE) "
      "VALUES (1, 'DM', '2025-03-02', 1, '000123', 'Visita técnica');"
      "INSERT INTO ADIANT_SOLICITACAO (IDSOLIC, TIPOSOLIC, DATASOLIC, NUMSUB, MATRICULAFOLHA, FINALIDADE) "
      "VALUES (2, 'DS', '2025-03-05', 2, '000124', 'Reunião');"
      "INSERT INTO ADIANT_SOLICITACAO (IDSOLIC, TIPOSOLIC, DATASOLIC, NUMSUB, MATRICULAFOLHA) "
      "VALUES (3, 'DM', '2025-03-05', 3, '000125');"
      "INSERT INTO ADIANT_SOLICITACAO (IDSOLIC, TIPOSOLIC, DATASOLIC, NUMSUB, MATRICULAFOLHA) "
      "VALUES (4, 'SF', '2025-03-05', 4, '000126');"
      "INSERT INTO ADIANT_SOLIC_VIAGEM (PK_ADIANT_SOLIC_VIAGEM, IDSOLIC, DATASAIDA, DATACHEGADA) VALUES (1, "
      "2, '2025-03-11', '2025-03-12');"
      "INSERT INTO ADIANT_SOLIC_VIAGEM (PK_ADIANT_SOLIC_VIAGEM, IDSOLIC, DATASAIDA, DATACHEGADA) VALUES (2, "
      "2, '2025-03-20', '2025-03-21');"
      "INSERT INTO ADIANT_SOLIC_DESPESA (PK_ADIANT_SOLIC_DESPESA, IDSOLIC, QUANT, VLRLIBER) VALUES (1, 2, 1, "
      "100);"
      "INSERT INTO ADIANT_SOLIC_DESPESA (PK_ADIANT_SOLIC_DESPESA, IDSOLIC, QUANT, VLRLIBER) VALUES (2, 2, 2, "
      "50)"));
  run->GeraDiaria();
  const QString inicio = QStringLiteral("1") + "  12" + " 301" + num("40", 10);
  const QString fim = QStringLiteral("202503") + "   3";
  // For request 2 the quantities 1 and 2 give 3, and the released values 100 and 50 give 150.00.
  // They are added as they stand, not multiplied by the quantity, and the 200 of the sub-entry is
  // not used. Two trips still make one record. Without a trip the dates are blank and the totals
  // zero.
  const QStringList esperado = {
      cabecalho("Diaria"),
      // a request without trips nor expenses
      inicio + "06032025" + pad("000123", 10) + "2025" + pad("Maria Lima", 50) + QString(100, u' ') +
          pad("VISITA TECNICA", 200) + QString(8, u' ') + "    0" + QString(8, u' ') + "    0" + "  0" +
          QString(16, u'0') + fim + pad("1", 10) + num("1", 9) + num("2", 10),
      // the first trip's dates, the expenses summed
      inicio + "10032025" + pad("000124", 10) + "2025" + pad("Maria Lima", 50) + QString(100, u' ') +
          pad("REUNIAO", 200) + "11032025" + "    0" + "12032025" + "    0" + "  3" + "0000000000015000" +
          fim + pad("3", 10) + num("1", 9) + num("3", 10),
      QStringLiteral("9") + num("4", 10),
  };
  EXPECT_EQ(linhas("Diaria.txt"), esperado);
  // A request without trips or expenses is accepted as it is, with no error reported.
  EXPECT_TRUE(erros().isEmpty());
}

}  // namespace
