// Annex 29 on a small set of commitments: the rows read exactly (a
// commitment partly liquidated and partly paid gives one row of each part,
// settled ones and other entities stay out), the PDF read back and the bad
// input that prints nothing.
#include "reports/UAnexo29.h"

#include "core/reporting/MemoryPipeline.h"
#include "tests/core/reporting/RelatoriosFixture.h"
#include "tests/support/PdfTexto.h"

#include <QFile>

namespace {

// The expected rows follow from one rule on the fixture: the part not processed is commitment plus
// annulments minus liquidations, and the processed part is liquidations minus payments. Commitment
// 1 gives 1000 - 100 - 600 = 300 and 600 - 250 = 350. A part that comes to zero gives no row.
// Changing an amount in SetUp therefore means working out the rows and the PDF totals again.
class Anexo29Test : public RelatoriosTest {
 protected:
  void SetUp() override {
    // The base SetUp runs first because the inserts below go through the connection it prepares.
    RelatoriosTest::SetUp();
    insereCamaraEOutra();
    exec(
        QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (10, 'FORNECEDOR UM', "
                       "'12.345.678/0001-90')"));
    exec(
        QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (20, 'FORNECEDOR DOIS', "
                       "'529.982.247-25')"));
    exec(QStringLiteral("INSERT INTO CONTRATOS (CODIGO, DTASSI) VALUES (5, '2025-01-15')"));
    // 100: budget line; 200: unpaid commitments of earlier years (3211);
    // 300: another entity's budget line; 400: an extra-budgetary line elsewhere.
    exec(
        QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, RPROC, FONINDUSO, FONGRUPO, FONCODIGO, "
                       "CFPRO, CATEC) VALUES (100, 1, 'N', 'N', '1', '500', '0000', '04.122.0001.2001', "
                       "'3.3.90.30')"));
    // The 9.999.9999 source on this line is a decoy: the row of commitment 4 must show 1.600.0001,
    // taken from the commitment itself, so seeing 9.999.9999 in a result means the source was read
    // from the wrong table.
    exec(
        QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, RPROC, BALCO, FONINDUSO, FONGRUPO, "
                       "FONCODIGO) VALUES (200, 1, 'S', 'S', '32110100', '9', '999', '9999')"));
    exec(
        QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, RPROC, FONINDUSO, FONGRUPO, FONCODIGO) "
                       "VALUES (300, 2, 'N', 'N', '1', '500', '0000')"));
    exec(
        QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, RPROC, BALCO) "
                       "VALUES (400, 1, 'S', 'N', '21880100')"));
    struct Empenho {
      int pkemp, pkempa, nempg, ficha, codif;
      QDate data;
      const char* valor;
      const char* tpem;
    };
    // Each entry tests one reason to appear or to stay out. Entry 2 has no number of its own and
    // points to entry 1 through pkempa, so it lowers that commitment to 900 instead of giving a
    // row. Entry 3 is settled, 500 - 500 - 500, and vanishes from both parts. Entry 4 has no
    // liquidation, yet its whole 80 counts as processed because its budget line is under 3211.
    const Empenho empenhos[] = {
        {1, 0, 11, 100, 10, {2025, 3, 1}, "1000.00", "OR"},  // partly liquidated, partly paid
        {2, 1, 0, 100, 10, {2025, 4, 1}, "-100.00", "OR"},   // its annulment
        {3, 0, 12, 100, 20, {2025, 2, 1}, "500.00", "ES"},   // liquidated and paid in full
        {4, 0, 13, 200, 20, {2025, 1, 2}, "80.00", "OR"},    // earlier years, source of the commitment
        {5, 0, 14, 300, 10, {2025, 3, 5}, "70.00", "OR"},    // entity 2
        {6, 0, 15, 100, 10, {2026, 1, 5}, "40.00", "OR"},    // after the date
        {7, 0, 16, 400, 10, {2025, 3, 5}, "90.00", "OR"},    // extra-budgetary, not 3211
    };
    for (const Empenho& e : empenhos)
      exec(QStringLiteral(
               "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, CONTRATO, "
               "FRI, FRG, FRC, CFPRO_ANT, CATEC_ANT) VALUES (:P0, :P1, :P2, :P3, :P4, :P5, :P6, :P7, "
               ":P8, :P9, :P10, :P11, :P12, :P13)"),
           {e.pkemp, e.pkempa ? QVariant(e.pkempa) : QVariant(), e.nempg, e.ficha, e.codif, e.data,
            QString::fromLatin1(e.valor), QString::fromLatin1(e.tpem),
            e.pkemp == 1 ? QVariant(5) : QVariant(), QStringLiteral("1"), QStringLiteral("600"),
            QStringLiteral("0001"), e.pkemp == 4 ? QStringLiteral("10.301.0002.2010") : QString(),
            e.pkemp == 4 ? QStringLiteral("3.3.90.39") : QString()});
    // Liquidations (NUMLIQ = NUMSUB) and payments.
    exec(QStringLiteral(
        "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (1, 1, 1, '2025-05-10', "
        "600)"));
    exec(QStringLiteral(
        "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (3, 1, 1, '2025-02-10', "
        "500)"));
    // Paying 250 of the 600 liquidated leaves 350 in the processed part and does not touch the 300
    // still to be liquidated.
    exec(
        QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (1, 1, 1, "
                       "'2025-06-01', 250)"));
    exec(
        QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (2, 3, 1, "
                       "'2025-02-20', 500)"));
    defineAssinantes(assinaturas, {{"MARIA PRESIDENTE", "PRESIDENTE", "529.982.247-25"}});
  }

  // One report row reduced to comparable values. The defaulted equality compares all the fields,
  // so a vector of expected rows can be checked in one assertion, and the stream operator makes a
  // mismatch readable. An invalid QDate stands for a row without liquidation and prints as an
  // empty part between bars.
  struct Linha {
    QString tipo, fonte;
    int nempg;
    QString funcional, catec, credor;
    QDate dtliq;
    QString valor;
    friend bool operator==(const Linha&, const Linha&) = default;
    friend std::ostream& operator<<(std::ostream& o, const Linha& l) {
      return o << l.tipo.toStdString() << '|' << l.fonte.toStdString() << '|' << l.nempg << '|'
               << l.funcional.toStdString() << '|' << l.catec.toStdString() << '|' << l.credor.toStdString()
               << '|' << l.dtliq.toString().toStdString() << '|' << l.valor.toStdString();
    }
  };
  // Reads the rows through Le alone, with no PDF, in the order the pipeline delivers them, so the
  // comparisons also fix the sort order. An empty entidade asks for all entities. The check on Le
  // does not stop the function: after a failure the walk still runs and the comparison fails too.
  std::vector<Linha> linhas(const QString& entidade) {
    TdmAnexo29 m(dm->Conexao, *dm->CadCli);
    m.screen.DATAE2 = QStringLiteral("31/12/2025");
    m.screen.Entidade = entidade;
    EXPECT_TRUE(m.Le());
    std::vector<Linha> r;
    // CdsInscr belongs to the local module, so the values are copied into r before the module goes
    // out of scope.
    TMemoryPipeline& p = m.CdsInscr;
    for (p.first(); !p.eof(); p.next())
      r.push_back({p.value(QStringLiteral("TIPO")).toString(), p.value(QStringLiteral("FONTE")).toString(),
                   p.value(QStringLiteral("NEMPG")).toInt(), p.value(QStringLiteral("FUNCIONAL")).toString(),
                   p.value(QStringLiteral("CATEC")).toString(),
                   p.value(QStringLiteral("DESFORNOME")).toString(),
                   p.value(QStringLiteral("DTLIQ")).toDate(),
                   p.value(QStringLiteral("VALOR")).value<Currency>().toString()});
    return r;
  }

  // Passed to the module by address in the PDF test; as a fixture member it outlives the module
  // that reads it.
  TMemoryPipeline assinaturas;
};

TEST_F(Anexo29Test, LinhasPorTipoEFonte) {
  const QString np = QStringLiteral("Restos Não Processados"), p = QStringLiteral("Restos Processados");
  const QString f = QStringLiteral("04.122.0001.2001"), c = QStringLiteral("3.3.90.30");
  // The order is type first, then source: the unprocessed row precedes the processed ones, and
  // 1.500.0000 precedes 1.600.0001. Commitment 11 appears twice, once for each open part.
  const std::vector<Linha> entidade1 = {
      {np,
       QStringLiteral("1.500.0000"),
       11,
       f,
       c,
       QStringLiteral("FORNECEDOR UM"),
       {},
       QStringLiteral("300.00")},
      {p,
       QStringLiteral("1.500.0000"),
       11,
       f,
       c,
       QStringLiteral("FORNECEDOR UM"),
       {2025, 5, 10},
       QStringLiteral("350.00")},
      {p,
       QStringLiteral("1.600.0001"),
       13,
       QStringLiteral("10.301.0002.2010"),
       QStringLiteral("3.3.90.39"),
       QStringLiteral("FORNECEDOR DOIS"),
       {},
       QStringLiteral("80.00")},
  };
  EXPECT_EQ(linhas(QStringLiteral("1")), entidade1);
  std::vector<Linha> todas = entidade1;
  todas.insert(todas.begin() + 1, {np,
                                   QStringLiteral("1.500.0000"),
                                   14,
                                   QString(),
                                   QString(),
                                   QStringLiteral("FORNECEDOR UM"),
                                   {},
                                   QStringLiteral("70.00")});
  EXPECT_EQ(linhas(QString()), todas);
}

TEST_F(Anexo29Test, PdfComTotaisPorTipoEAssinatura) {
  TdmAnexo29 m(dm->Conexao, *dm->CadCli, &assinaturas);
  m.screen.DATAE2 = QStringLiteral("31/12/2025");
  m.screen.Entidade = QStringLiteral("1");
  m.screen.RegiaoESQ = true;
  m.ArquivoPDF = pasta + QStringLiteral("anexo29.pdf");
  m.Imprimir();
  const QString t = TextoPdf(m.ArquivoPDF);
  EXPECT_TRUE(t.contains(QStringLiteral("RELAÇÃO DE RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS")))
      << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("CAMARA MUNICIPAL DE TESTE")));
  EXPECT_TRUE(t.contains(QStringLiteral("Recurso: 1.600.0001")));
  // The whole printed line is compared, which fixes the order of the columns in the text and the
  // Brazilian format of amounts and dates. 15/01/2025 is the signing date of contract 5, linked
  // only to this commitment.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("350,00")),
            QStringLiteral("11 01/03/2025 04.122.0001.2001 FORNECEDOR UM 350,00 15/01/2025 3.3.90.30 "
                           "12.345.678/0001-90 10/05/2025"));
  // Line breaks become single spaces, so a total and the heading after it can be matched together.
  // That proves the 300,00 closes the unprocessed block before the processed one starts. The
  // second total is 350 + 80 = 430.
  const QString corrido = t.simplified();
  EXPECT_TRUE(corrido.contains(QStringLiteral("Total: 300,00 Restos Processados")));
  EXPECT_TRUE(corrido.contains(QStringLiteral("Total: 430,00")));
  EXPECT_TRUE(t.contains(QStringLiteral("MARIA PRESIDENTE")));
  EXPECT_FALSE(t.contains(QStringLiteral("CONSOLIDADO")));
}

TEST_F(Anexo29Test, EntradaInvalidaNaoImprime) {
  struct Caso {
    const char* data;
    const char* entidade;
    QString mensagem;
  };
  // The date cases cover an empty text, a mask with no digits and a day that is not in the
  // calendar. The last one must be reported with dots, 31.02.2025, although it was typed with
  // slashes. The entity case has a valid date, so only the entity can be the cause.
  const Caso casos[] = {
      {"", "1", TdmAnexo29::MsgInformeData()},
      {"/  /", "1", TdmAnexo29::MsgInformeData()},
      {"31/02/2025", "1",
       TdmDemonstrativo::MsgDataInvalida(QStringLiteral("final"), QStringLiteral("31.02.2025"))},
      {"31/12/2025", "9", TdmDemonstrativo::MsgEntidadeInexistente(QStringLiteral("9"))},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem.toStdString());
    mensagens.clear();
    TdmAnexo29 m(dm->Conexao, *dm->CadCli);
    m.screen.DATAE2 = QString::fromLatin1(c.data);
    m.screen.Entidade = QString::fromLatin1(c.entidade);
    m.ArquivoPDF = pasta + QStringLiteral("ruim.pdf");
    m.Imprimir();
    // Exactly one message is expected, so a refused input must stop the run before a later check
    // adds another.
    EXPECT_EQ(mensagens.texts(), QStringList{c.mensagem});
    EXPECT_FALSE(QFile::exists(m.ArquivoPDF));
  }
}

}  // namespace
