// The participation in public consortia on a few contracts: only the
// consortium contracts signed in the period, the amendments up to the
// exercise, the payments of element 70 with and without an appropriation,
// what remains unpaid; the PDF read back.
#include "reports/consultas/uDmParticipacaoConsorcio.h"

#include "tests/reports/consultas/ConsultasFixture.h"

namespace {

// Sets up contracts with amendments, commitments and payments, then checks which contracts the
// consortium demonstrative lists and how it works out their four amounts. A contract is let in by
// its account, signing date and entity; its amounts then come from the amendments, commitments and
// payments tied to it. These details all hang on contract 1, so the other contracts test the
// selection alone. The single test prints for one entity, compares rows and PDF text, and prints
// again for all entities.
class ConsorcioTest : public ConsultasTest {
 protected:
  void SetUp() override {
    ConsultasTest::SetUp();
    exec(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (30, 'CONSORCIO INTERMUNICIPAL DE SAUDE')"));
    struct Contrato {
      int codigo, empresa;
      const char* conta;
      QDate assinatura;
    };
    // Rows 2 and 3 each differ from row 1 in one condition, the date or the account, so each shows
    // that condition at work by itself.
    const Contrato contratos[] = {
        {1, 1, "712310901", {2025, 2, 1}},    // a consortium, in the period
        {2, 1, "712310901", {2024, 12, 20}},  // signed before the period
        {3, 1, "712310100", {2025, 2, 1}},    // not a consortium
        {4, 2, "712310901", {2025, 3, 1}},    // entity 2
    };
    // All the contracts get the same supplier, 12000 in VALCON and 2000 in LIQUIDADOANT; the key,
    // entity, account and date are what tell them apart.
    for (const Contrato& c : contratos)
      exec(QStringLiteral("INSERT INTO CONTRATOS (CODIGO, CODIF, EMPRESA, BALCO_DEBITO, DTASSI, VALCON, "
                          "LIQUIDADOANT) VALUES (:P0, 30, :P1, :P2, :P3, 12000, 2000)"),
           {c.codigo, c.empresa, QString::fromLatin1(c.conta), c.assinatura});
    // An amendment from before the exercise (500) counts as well as one inside it (1500); the one
    // of 2026 does not.
    const std::pair<QDate, const char*> aditivos[] = {
        {{2025, 6, 1}, "1500.00"}, {{2024, 12, 1}, "500.00"}, {{2026, 1, 10}, "999.00"}};
    for (const auto& [data, valor] : aditivos)
      exec(QStringLiteral("INSERT INTO CONTRATOSADITAMENTO (CONTRATO, DTLAN, VALOR) VALUES (1, :P0, :P1)"),
           {data, QString::fromLatin1(valor)});
    // Sheet 50 is the only appropriation registered, so commitment 2, which names sheet 99, finds
    // none.
    exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA) VALUES (50, 1)"));
    struct Empenho {
      int pkemp, ficha;
      QVariant elemento;
      const char* catec;
      const char* vadem;
      const char* vapag;
      QDate data;
    };
    // Commitment 2 has no element either, and the 70 can be read only from its category,
    // 3.3.71.70.00. Commitment 3 has an appropriation but element 39, so neither its value nor its
    // payment may count.
    const Empenho empenhos[] = {
        {1, 50, QStringLiteral("70"), "", "6000.00", "4000.00", {2025, 2, 10}},
        {2, 99, QVariant(), "3.3.71.70.00", "1000.00", "1000.00", {2025, 3, 1}},  // no appropriation
        {3, 50, QStringLiteral("39"), "", "500.00", "0", {2025, 3, 1}},           // another element
    };
    // The contract is fixed at 1 and ANULA at 0, so the value in VADEM stands in full. :P0 serves
    // as both key and commitment number.
    for (const Empenho& e : empenhos)
      exec(QStringLiteral(
               "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CONTRATO, ELEMENTO, CATEC_ANT, VADEM, ANULA, "
               "VAPAG, DATAE) VALUES (:P0, :P0, :P1, 1, :P2, :P3, :P4, 0, :P5, :P6)"),
           {e.pkemp, e.ficha, e.elemento, QString::fromLatin1(e.catec), QString::fromLatin1(e.vadem),
            QString::fromLatin1(e.vapag), e.data});
    // The payments of commitments 1 and 2 add up to their VAPAG: 2500 + 1500 = 4000, and 1000. The
    // 500 of commitment 3 is there to be left out.
    const std::tuple<int, QDate, const char*> pagamentos[] = {{1, {2025, 4, 1}, "2500.00"},
                                                              {1, {2025, 9, 1}, "1500.00"},
                                                              {2, {2025, 5, 1}, "1000.00"},
                                                              {3, {2025, 5, 1}, "500.00"}};
    int id = 0;
    for (const auto& [pkemp, data, valor] : pagamentos)
      exec(QStringLiteral(
               "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR) VALUES (:P0, :P1, :P2, :P3)"),
           {++id, pkemp, data, QString::fromLatin1(valor)});
  }
};

// Both runs use the same data; only the entity and the PDF name change.
TEST_F(ConsorcioTest, ContratoDoPeriodoEValores) {
  TDmParticipacaoConsorcio m(dm->Conexao, *dm->CadCli, &assinaturas);
  m.FiltroTela = filtro<TFiltroTelaD>(QStringLiteral("1"));
  m.ArquivoPDF = pasta + QStringLiteral("consorcio.pdf");
  m.Imprimir();
  // Contracts 2, 3 and 4 are dropped, by date, account and entity in turn. The test stops here on
  // any other count, as row 0 is read next.
  ASSERT_EQ(m.Linhas().rowCount(), 1);
  EXPECT_EQ(m.Campo(0, QStringLiteral("CONTRATO")).toString(), QStringLiteral("1"));
  // The first amount agrees with 12000 - 2000 + 1500 + 500 = 12000. Then 2500 + 1500 = 4000 was
  // paid with an appropriation, and the 1000 paid without one brings it to 5000. The last is what
  // stays unpaid, 6000 + 1000 - 5000 = 2000. Counting commitment 3 would raise the paid amounts by
  // 500.
  EXPECT_EQ(valores(m, TDmParticipacaoConsorcio::Valores()),
            (std::vector<std::vector<Currency>>{Rs({"12000", "4000", "5000", "2000"})}));
  const QString t = Pdf(m.ArquivoPDF);
  EXPECT_TRUE(t.contains(QStringLiteral("DEMONSTRATIVO DE PARTICIPAÇÃO EM CONSÓRCIO PÚBLICO")))
      << t.toStdString();
  // The heading puts a fixed prefix before the registered name of the entity, whatever that name
  // is.
  EXPECT_TRUE(t.contains(QStringLiteral("Prefeitura Municipal de CAMARA MUNICIPAL DE TESTE")));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("referência")), QStringLiteral("Período de referência: 2025"));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("Nome do")),
            QStringLiteral("Nome do Consórico : CONSORCIO INTERMUNICIPAL DE SAUDE"));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("Valor previsto no")),
            QStringLiteral("Valor previsto no contrato de rateio (com altereções pactuadas): 12.000,00"));
  // This line shows the second amount, without the 1000 paid outside an appropriation; the
  // accounted value below includes it.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("Valor total repasse")),
            QStringLiteral("Valor total repasse (Investimento): 4.000,00"));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("Valor contabilizado")),
            QStringLiteral("Valor contabilizado: 5.000,00"));
  EXPECT_TRUE(t.contains(QStringLiteral("MARIA PREFEITA")));
  EXPECT_FALSE(t.contains(QStringLiteral("31.12.2025")));
  // All entities: the contract of entity 2 (without commitments) too.
  TDmParticipacaoConsorcio c(dm->Conexao, *dm->CadCli, &assinaturas);
  // An empty code lifts the entity condition only: contract 4 comes in, while 2 and 3 stay out by
  // date and account.
  c.FiltroTela = filtro<TFiltroTelaD>(QString());
  c.ArquivoPDF = pasta + QStringLiteral("consorcio0.pdf");
  c.Imprimir();
  EXPECT_EQ(c.Linhas().rowCount(), 2);
  EXPECT_FALSE(Pdf(c.ArquivoPDF).contains(QStringLiteral("CONSOLIDADO")));
}

}  // namespace
