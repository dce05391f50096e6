// The cash flow on a small cash book: the opening balance of the first day
// only, transfers received with and without return kind, the returns
// printed negative and taken off the disbursements, the payments by kind,
// and the PDF read back.
#include "reports/consultas/UdmFluxoFinanceiro.h"

#include "tests/reports/consultas/ConsultasFixture.h"

namespace {

// Builds a cash book, receipts and payments whose amounts differ enough to show in which column
// each one lands, prints the cash flow for 2025 and compares the single line of results and the
// PDF. SetUp inserts the rows, imprime() sets the filter and the file before printing and hands
// back the module, and the tests read the fields from it.
class FluxoTest : public ConsultasTest {
 protected:
  void SetUp() override {
    ConsultasTest::SetUp();
    // Cash entries carry only the account, so these rows decide the entity: C1 belongs to entity 1
    // and C2 to entity 2, which counts only in the consolidated print.
    exec(QStringLiteral("INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA) VALUES (1, 'C1', 1)"));
    exec(QStringLiteral("INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA) VALUES (2, 'C2', 2)"));
    struct Caixa {
      const char* conta;
      QDate data;
      const char* credito;
      const char* debito;
    };
    const Caixa caixa[] = {
        {"C1", {2025, 1, 1}, "1000.00", "0"},  // opening balance
        {"C1", {2024, 12, 31}, "7.00", "0"},   // before the first day: closing balance only
        {"C1", {2025, 3, 1}, "300.00", "100.00"}, {"C1", {2026, 1, 5}, "50.00", "0"},  // after the period
        {"C2", {2025, 1, 1}, "999.00", "0"},                                           // entity 2
    };
    for (const Caixa& c : caixa)
      exec(QStringLiteral("INSERT INTO ORDCAI (CONTA, DTLAN, CREDI, DEBIT) VALUES (:P0, :P1, :P2, :P3)"),
           {QString::fromLatin1(c.conta), c.data, QString::fromLatin1(c.credito),
            QString::fromLatin1(c.debito)});
    // The three sheets cross the account with the extra-budgetary mark. Sheet 12 has both the
    // transfer account and the mark, and the account wins.
    exec(
        QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (10, 1, '323710000', 'N')"));
    exec(
        QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (11, 1, '218810000', 'S')"));
    exec(
        QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (12, 1, '323710000', 'S')"));
    exec(QStringLiteral("INSERT INTO TRANSFENTIDADE (PK_TRANSFENTIDADE, TIPODEVOLUCAO) VALUES (1, 'R')"));
    exec(QStringLiteral("INSERT INTO TRANSFENTIDADE (PK_TRANSFENTIDADE, TIPODEVOLUCAO) VALUES (2, 'D')"));
    struct Receita {
      int ficha;
      QDate data;
      const char* valor;
      QVariant transf;
    };
    // The sum of transfers received is 5000 + 2000 + 30 = 7030: an entry without return kind and
    // one of kind R both count, while the 100.00 of kind D is kept apart as a return.
    const Receita receitas[] = {
        {10, {2025, 2, 10}, "5000.00", QVariant()},  // no return kind: received
        {10, {2025, 3, 10}, "2000.00", 1},          {10, {2025, 11, 10}, "100.00", 2},  // given back
        {11, {2025, 4, 1}, "80.00", QVariant()},    // extra-budgetary receipt
        {12, {2025, 4, 1}, "30.00", QVariant()},    // transfer account, also extra: a transfer
        {10, {2026, 1, 2}, "9999.00", QVariant()},  // after the period
    };
    for (const Receita& r : receitas)
      exec(QStringLiteral(
               "INSERT INTO RECEIT (FICHA, DTLAN, VAREC, TRANSFENTIDADE) VALUES (:P0, :P1, :P2, :P3)"),
           {r.ficha, r.data, QString::fromLatin1(r.valor), r.transf});
    exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (20, 1, 'N')"));
    exec(
        QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (21, 1, 'S', '218810000')"));
    exec(
        QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (22, 1, 'S', '323710000')"));
    // Commitments 1 to 3 go to sheets 20 to 22, as 19 + i; the same parameter fills both PKEMP and
    // NEMPG.
    for (int i = 1; i <= 3; ++i)
      exec(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA) VALUES (:P0, :P0, :P1)"), {i, 19 + i});
    struct Pagamento {
      int pkemp;
      QDate data;
      const char* valor;
    };
    // By sheet, 3000.00 is a budget payment and 40.00 an extra-budgetary one. The 15.00 of sheet
    // 22, extra but on the transfer account, is in neither column, and the payment of 2026 is
    // outside the period.
    const Pagamento pagamentos[] = {{1, {2025, 5, 1}, "3000.00"},
                                    {2, {2025, 6, 1}, "40.00"},
                                    {3, {2025, 6, 1}, "15.00"},
                                    {1, {2026, 1, 1}, "10.00"}};
    int id = 0;
    for (const Pagamento& p : pagamentos)
      exec(QStringLiteral(
               "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR) VALUES (:P0, :P1, :P2, :P3)"),
           {++id, p.pkemp, p.data, QString::fromLatin1(p.valor)});
  }
  std::unique_ptr<TdmFluxoFinanceiro> imprime(const QString& entidade) {
    auto m = std::make_unique<TdmFluxoFinanceiro>(dm->Conexao, *dm->CadCli, &assinaturas);
    m->FiltroTela = filtro<TFiltroTelaC>(entidade);
    // The entity is part of the name, so the consolidated print of the same test does not
    // overwrite the first file.
    m->ArquivoPDF = pasta + QStringLiteral("fluxo%1.pdf").arg(entidade);
    m->Imprimir();
    return m;
  }
};

TEST_F(FluxoTest, ValoresETotais) {
  auto m = imprime(QStringLiteral("1"));
  // The closing balance is 1000 + 7 + 300 - 100 = 1207, so it takes in the entry of 2024 that the
  // opening balance leaves out. The totals do not include the balances: 7030 + 80 = 7110 received
  // and 3000 + 40 - 100 = 2940 disbursed.
  EXPECT_EQ(valores(*m, TdmFluxoFinanceiro::Campos()),
            (std::vector<std::vector<Currency>>{
                Rs({"1000", "7030", "80", "3000", "40", "-100", "1207", "7110", "2940"})}));
  auto c = imprime(QString());
  // Entity 2 adds its 999 to both balances: 1000 + 999 = 1999 and 1207 + 999 = 2206.
  EXPECT_EQ(c->Valor(0, QStringLiteral("SALDO_ANTERIOR")), R("1999"));
  EXPECT_EQ(c->Valor(0, QStringLiteral("SALDO_FINAL_EXERCICIO")), R("2206"));
}

TEST_F(FluxoTest, Pdf) {
  auto m = imprime(QStringLiteral("1"));
  const QString t = TextoPdf(m->ArquivoPDF);
  EXPECT_TRUE(t.contains(QStringLiteral("DEMONSTRATIVO DO FLUXO FINANCEIRO"))) << t.toStdString();
  // Receipts and disbursements are printed side by side, so one line of text holds an item of each
  // and the expected strings join two unrelated amounts.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("Saldo Anterior")),
            QStringLiteral("Saldo Anterior 1.000,00 Despesas Orçamentárias 3.000,00"));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("Devolução")),
            QStringLiteral("Ingressos Extraorçamentários 80,00 Devolução de Duodécimo -100,00"));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("TOTAL")), QStringLiteral("TOTAL 7.110,00 TOTAL 2.940,00"));
  EXPECT_TRUE(t.contains(QStringLiteral("ANA CONTADORA")));
}

}  // namespace
