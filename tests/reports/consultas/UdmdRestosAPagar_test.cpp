// The lists of remainders to pay on a few commitments: a partly liquidated
// and partly paid commitment in both parts, an annulment, a commitment paid
// in full, an appropriation left unmarked, an extra-budgetary sheet outside
// 3211; the lines, the groups by source and the PDF read back.
#include "reports/consultas/UdmdRestosAPagar.h"

#include "tests/reports/consultas/ConsultasFixture.h"

#include <algorithm>

namespace {

// Fills a small database with commitments, liquidations and payments, runs the two lists of
// remainders and compares the rows and the printed text with sums worked out by hand. SetUp lays
// down the data, imprime runs one of the two lists and hands back the report object, and linhas
// turns its rows into Linha values that a test can sort and compare. Equality looks at the amount
// too, while the ordering stops at source, commitment and liquidation date, so a wrong amount
// shows up as a mismatch and not as a change of order.
struct Linha {
  QString fonte;
  int empenho;
  QDate liquidacao;
  Currency valor;
  friend bool operator==(const Linha&, const Linha&) = default;
  friend bool operator<(const Linha& a, const Linha& b) {
    return std::tie(a.fonte, a.empenho, a.liquidacao) < std::tie(b.fonte, b.empenho, b.liquidacao);
  }
};

class RestosTest : public ConsultasTest {
 protected:
  // The amounts depend on one another across four tables: changing a commitment, a liquidation or
  // a payment here moves the lines, the source totals and the grand totals expected in both tests.
  void SetUp() override {
    ConsultasTest::SetUp();
    exec(QStringLiteral(
        "INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (10, 'FORNECEDOR UM', '12.345.678/0001-90')"));
    exec(QStringLiteral(
        "INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (20, 'FORNECEDOR DOIS', '529.982.247-25')"));
    exec(QStringLiteral(
        "INSERT INTO CONTRATOS (CODIGO, CONTRATONUM, DTASSI) VALUES (5, '07/2025', '2025-01-15')"));
    struct Ficha {
      int ficha, empresa;
      const char* extra;
      // A QVariant, unlike the text fields around it, so that a sheet can be stored with no mark
      // at all.
      QVariant rproc;
      const char* balco;
      const char* grupo;
    };
    const Ficha fichas[] = {
        {1, 1, "N", QStringLiteral("S"), "", "500"},           // processed
        {2, 1, "N", QVariant(), "", "500"},                    // unmarked: not processed
        {3, 1, "N", QString(), "", "501"},                     // empty mark: not processed
        {4, 1, "S", QStringLiteral("S"), "211110000", "500"},  // extra, not 3211: never
        {5, 2, "N", QStringLiteral("S"), "", "500"},           // entity 2
    };
    // The source printed by the report is put together from three columns: '1', the group and
    // '0000' give 1.500.0000 or 1.501.0000, the keys the tests look for.
    for (const Ficha& f : fichas)
      exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, RPROC, BALCO, FONINDUSO, FONGRUPO, "
                          "FONCODIGO, CFPRO, CATEC) VALUES (:P0, :P1, :P2, :P3, :P4, '1', :P5, '0000', "
                          "'04.122.0002', '3.3.90.30')"),
           {f.ficha, f.empresa, QString::fromLatin1(f.extra), f.rproc, QString::fromLatin1(f.balco),
            QString::fromLatin1(f.grupo)});
    struct Empenho {
      // pkempa holds the key of the commitment being annulled; 0 stands for none and is stored as
      // NULL below. The annulment in row 3 has no number of its own (nempg 0) and must be taken
      // off 102, leaving 500 - 100 = 400.
      int pkemp, pkempa, nempg, ficha, codif;
      QDate data;
      const char* valor;
      const char* tpem;
    };
    const Empenho empenhos[] = {
        {1, 0, 101, 1, 10, {2025, 3, 1}, "1000.00", "OR"},  // 600 liquidated, 200 paid
        {2, 0, 102, 2, 20, {2025, 4, 1}, "500.00", "OR"},   // 150 liquidated, unpaid
        {3, 2, 0, 2, 20, {2025, 4, 15}, "-100.00", "OR"},   // annulment of 102
        {4, 0, 103, 3, 20, {2025, 5, 1}, "300.00", "ES"},   // liquidated and paid in full
        {5, 0, 104, 3, 20, {2025, 6, 1}, "80.00", "GL"},
        {6, 0, 105, 4, 10, {2025, 6, 1}, "70.00", "OR"},
        {7, 0, 106, 5, 10, {2025, 6, 1}, "90.00", "OR"},
        {8, 0, 107, 1, 10, {2026, 1, 10}, "40.00", "OR"},  // after the date
    };
    // Only commitment key 1 is tied to contract 5, so the contract number in the PDF can come from
    // no other line.
    for (const Empenho& e : empenhos)
      exec(QStringLiteral(
               "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, CONTRATO) "
               "VALUES (:P0, :P1, :P2, :P3, :P4, :P5, :P6, :P7, :P8)"),
           {e.pkemp, e.pkempa ? QVariant(e.pkempa) : QVariant(), e.nempg, e.ficha, e.codif, e.data,
            QString::fromLatin1(e.valor), QString::fromLatin1(e.tpem),
            e.pkemp == 1 ? QVariant(5) : QVariant()});
    // Commitment 101 splits here: 600 of its 1000 is liquidated and the other 400 is not, which is
    // why it gives two lines in the same list.
    exec(QStringLiteral(
        "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (1, 1, 1, '2025-05-10', 600)"));
    // Of the 400 left on 102, 150 becomes liquidated and 250 stays unliquidated. As its sheet is
    // unmarked, the two parts land in different lists.
    exec(QStringLiteral(
        "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (2, 1, 1, '2025-08-01', 150)"));
    exec(QStringLiteral(
        "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (4, 1, 1, '2025-05-20', 300)"));
    // Payments point to the liquidation through PKEMP and NUMSUB. This one leaves 600 - 200 = 400
    // of 101 liquidated but unpaid.
    exec(
        QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (1, 1, 1, "
                       "'2025-06-01', 200)"));
    // Pays the whole 300 liquidated on 103, so that commitment must appear in neither list.
    exec(
        QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (2, 4, 1, "
                       "'2025-06-01', 300)"));
  }
  // Runs one list for an entity, or for all of them when the code is empty. The report is returned
  // alive because the tests still read its rows and its PDF path after printing.
  std::unique_ptr<TdmRestosAPagar> imprime(bool processados, const QString& entidade) {
    auto m = std::make_unique<TdmRestosAPagar>(dm->Conexao, *dm->CadCli, &assinaturas);
    m->FiltroTela = filtro<TFiltroTelaA>(entidade);
    // The kind and the entity go into the name (restos11.pdf, restos01.pdf, restos1.pdf), so lists
    // printed within one test do not overwrite each other.
    m->ArquivoPDF = pasta + QStringLiteral("restos%1%2.pdf").arg(processados).arg(entidade);
    if (processados)
      m->ImprimirRestosProcessados();
    else
      m->ImprimirRestosNaoProcessados();
    return m;
  }
  // Checks the kind on each row while copying it. A row without a liquidation date yields a null
  // QDate, which equals the {} written in the expected values.
  static std::vector<Linha> linhas(const TdmRestosAPagar& m, const QString& tipo) {
    std::vector<Linha> r;
    for (int i = 0; i < m.Linhas().rowCount(); ++i) {
      EXPECT_EQ(m.Campo(i, QStringLiteral("TIPO")).toString(), tipo);
      r.push_back({m.Campo(i, QStringLiteral("FONTE")).toString(),
                   m.Campo(i, QStringLiteral("NEMPG")).toInt(), m.Campo(i, QStringLiteral("DTLIQ")).toDate(),
                   m.Valor(i, QStringLiteral("VALOR"))});
    }
    return r;
  }
};

// Shows that the mark on the sheet, and not the liquidation alone, decides the list: the
// unliquidated 400 of 101 counts as processed, the unliquidated 250 of 102 does not.
TEST_F(RestosTest, ProcessadosENaoProcessados) {
  const QString f500 = QStringLiteral("1.500.0000"), f501 = QStringLiteral("1.501.0000");
  auto p = imprime(true, QStringLiteral("1"));
  std::vector<Linha> lp = linhas(*p, QStringLiteral("Restos Processados"));
  // Ordered by source and commitment; the two parts of 101 in either order.
  EXPECT_TRUE(std::is_sorted(lp.begin(), lp.end(), [](const Linha& a, const Linha& b) {
    // The date is left out of this comparison so that the two lines of 101 count as equal and may
    // come in either order.
    return std::tie(a.fonte, a.empenho) < std::tie(b.fonte, b.empenho);
  }));
  // Sorting comes after the order check, or it would hide a wrong order. A null date sorts before
  // a real one, so the unliquidated part of 101 comes first.
  std::sort(lp.begin(), lp.end());
  EXPECT_EQ(lp, (std::vector<Linha>{{f500, 101, {}, R("400")},
                                    {f500, 101, {2025, 5, 10}, R("400")},
                                    {f500, 102, {2025, 8, 1}, R("150")}}));
  auto n = imprime(false, QStringLiteral("1"));
  // No sort is needed here: each commitment has one line, so the report's own order is fully
  // fixed. 104 brings its whole 80, having no liquidation.
  EXPECT_EQ(linhas(*n, QStringLiteral("Restos Não Processados")),
            (std::vector<Linha>{{f500, 102, {}, R("250")}, {f501, 104, {}, R("80")}}));
  // With no entity chosen, the unliquidated 90 of commitment 106 from entity 2 joins the three
  // lines above.
  auto c = imprime(true, QString());
  EXPECT_EQ(c->Linhas().rowCount(), 4);
}

TEST_F(RestosTest, PdfComGruposETotais) {
  auto p = imprime(true, QStringLiteral("1"));
  const QString t = TextoPdf(p->ArquivoPDF);
  EXPECT_TRUE(t.contains(QStringLiteral("RELAÇÃO DE RESTOS A PAGAR PROCESSADOS"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Página 1 de 1")));
  // 400 + 400 + 150 = 950, all in one source, so the grand total below must be the same.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("Recurso:")),
            QStringLiteral("Recurso: 1.500.0000 Total da Fonte: 950,00"));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("Total Geral")), QStringLiteral("Total Geral: 950,00"));
  // The commitment date comes before the liquidation date. The supplier's name is enough to find
  // the line, since 102 is this supplier's one commitment in the processed list.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("FORNECEDOR DOIS")),
            QStringLiteral(
                "102 01/04/2025 01/08/2025 3.3.90.30 04.122.0002 FORNECEDOR DOIS 529.982.247-25 150,00"));
  EXPECT_TRUE(t.contains(QStringLiteral("07/2025")));
  EXPECT_TRUE(t.contains(QStringLiteral("MARIA PREFEITA")));
  auto n = imprime(false, QStringLiteral("1"));
  const QString tn = TextoPdf(n->ArquivoPDF);
  EXPECT_TRUE(tn.contains(QStringLiteral("RELAÇÃO DE RESTOS A PAGAR NÃO PROCESSADOS")));
  EXPECT_TRUE(tn.contains(QStringLiteral("Restos Não Processados")));
  // 250 of 102 plus 80 of 104. The two sit in different sources, so this total differs from either
  // group total.
  EXPECT_EQ(LinhaCom(tn, QStringLiteral("Total Geral")), QStringLiteral("Total Geral: 330,00"));
  EXPECT_EQ(LinhaCom(tn, QStringLiteral("1.501.0000")),
            QStringLiteral("Recurso: 1.501.0000 Total da Fonte: 80,00"));
}

}  // namespace
