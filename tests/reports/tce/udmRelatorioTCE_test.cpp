// The court reports by source of funds on one small exercise: two entities,
// a group holding entity 1, deposits of the journal (item 34), three bank
// accounts, one with two sources (item 35), and the commitments and
// authoriser periods of the art. 42 statement (item 36). Expected figures
// are worked out by hand in the comments.
#include "reports/tce/udmRelatorioTCE.h"

#include "core/reporting/MemoryPipeline.h"
#include "siga/codes/TDigitacaoComplementar.h"
#include "tests/core/reporting/RelatoriosFixture.h"
#include "tests/support/PdfTexto.h"

#include <QFile>

namespace {

// SetUp loads one set of data for items 34, 35 and 36; digita, restos and the floating debt test
// add what the other statements need. modulo builds a module ready for one item, the test changes
// what its case requires, and linhas turns the result into text for comparison. Since the items
// read the same tables, a row added for one of them can change the figures of another.
class RelatorioTCETest : public RelatoriosTest {
 protected:
  void SetUp() override {
    RelatoriosTest::SetUp();
    exec(
        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, ENDERECO, CGC) VALUES (1, 'CAMARA DE TESTE', "
                       "'PRACA DA CAMARA, 10', '22.222.222/0001-22')"));
    exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'OUTRA')"));
    // Group 7 holds entity 1, so filtering by it must give the same rows as filtering by that
    // entity. Group 8 stays empty for the error case.
    exec(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (7, 'LEGISLATIVO')"));
    exec(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (8, 'VAZIO')"));
    exec(QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (7, 1)"));
    exec(QStringLiteral(
        "INSERT INTO FONTE_STN (PK_FONTE_STN, FONTE_STN, NOME) VALUES (1, '1.500', 'ORDINARIOS')"));
    exec(QStringLiteral(
        "INSERT INTO FONTE_STN (PK_FONTE_STN, FONTE_STN, NOME) VALUES (2, '1.540', 'FUNDEB')"));
    exec(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (7, 'SINDICATO', '111.444.777-35')"));
    exec(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (8, 'BANCO', '12.345.678/0001-95')"));
    // Sheet number 10 exists in both entities, so a journal row finds its creditor by sheet and
    // entity together. Matching on the number alone would pair the row with two sheets.
    exec(QStringLiteral("INSERT INTO EXTRA (PK_EXTRA, EXTRA, EMPRESA, CODIF) VALUES (1, 10, 1, 7)"));
    exec(QStringLiteral("INSERT INTO EXTRA (PK_EXTRA, EXTRA, EMPRESA, CODIF) VALUES (2, 11, 1, 8)"));
    exec(QStringLiteral("INSERT INTO EXTRA (PK_EXTRA, EXTRA, EMPRESA, CODIF) VALUES (3, 10, 2, 7)"));
    // Debit and credit are variants because one row has a null debit, and the sheet is null on the
    // rows of cash and banks.
    struct Diario {
      int ug;
      const char* balco;
      QDate data;
      QVariant debito, credito;
      QVariant ficha;
      const char* fonte;
      const char* conta;
      int db;
    };
    const QVariant n;
    // Deposits count as credit minus debit, cash and banks as debit minus credit. Around the rows
    // that count stand others that differ in one respect, such as the date, the entity, the
    // account or the client database, so a lost condition shows up as a known amount.
    const Diario diario[] = {
        // deposits (2188) of entity 1: 1.500 / sindicato 1000 - 300 = 700; banco 250 (no debit)
        {1, "218810101", {2025, 3, 1}, 0, 1000, 10, "1.500", "", 0},
        {1, "218810101", {2025, 6, 1}, 300, 0, 10, "1.500", "", 0},
        {1, "218810102", {2025, 5, 1}, n, 250, 11, "1.500", "", 0},
        {1, "218810101", {2025, 4, 1}, 0, 400, 11, "1.540", "", 0},   // 1.540 / banco 400
        {1, "218810101", {2026, 1, 10}, 0, 999, 10, "1.500", "", 0},  // after the date
        {2, "218810101", {2025, 3, 1}, 0, 80, 10, "1.500", "", 0},    // entity 2
        {1, "211110101", {2025, 3, 1}, 0, 50, 10, "1.500", "", 0},    // not a deposit
        {1, "218810101", {2025, 3, 1}, 0, 60, 10, "9.999", "", 0},    // a source unknown: empty source
        {1, "218810101", {2025, 3, 1}, 0, 70, 10, "1.500", "", 1},    // another client database
        // cash and banks (111): 1001 5000 - 1200 = 3800; 1002 2000; 1003 (entity 2) 100
        {1, "111110101", {2025, 2, 1}, 5000, 0, n, "", "1001", 0},
        {1, "111110101", {2025, 5, 1}, 0, 1200, n, "", "1001", 0},
        {1, "111110102", {2025, 2, 1}, 2000, 0, n, "", "1002", 0},
        {2, "111110101", {2025, 2, 1}, 100, 0, n, "", "1003", 0},
    };
    int pk = 1;
    // A null debit must count as zero: 250 minus null would be null in SQL and the row of the
    // second creditor would lose its value.
    for (const Diario& d : diario)
      exec(QStringLiteral(
               "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, DEBIT, CREDI, FICHA_DES, "
               "FONTE_STN, CONTA, DB, IE) VALUES (:P0, :P1, :P2, :P3, :P4, :P5, :P6, :P7, :P8, :P9, 5)"),
           {pk++, d.ug, QString::fromLatin1(d.balco), d.data, d.debito, d.credito, d.ficha,
            QString::fromLatin1(d.fonte), QString::fromLatin1(d.conta), d.db});
    exec(
        QStringLiteral("INSERT INTO DESCON (PK_DESCON, CONTA, BANCO, AGENCIA, CONTAC, EMPRESA, NOME) VALUES "
                       "(1, '1001', '001', '1234', '55555-1', 1, 'BB MOVIMENTO')"));
    exec(
        QStringLiteral("INSERT INTO DESCON (PK_DESCON, CONTA, BANCO, AGENCIA, CONTAC, EMPRESA, NOME) VALUES "
                       "(2, '1002', '104', '0001', '777-0', 1, 'CEF FUNDEB')"));
    exec(
        QStringLiteral("INSERT INTO DESCON (PK_DESCON, CONTA, BANCO, AGENCIA, CONTAC, EMPRESA, NOME) VALUES "
                       "(3, '1003', '237', '0002', '888-0', 2, 'OUTRA')"));
    // Columns are the key of the bank account, the source and the court account. Account 1 has two
    // sources and must appear under both. Account 2 has one source on two court accounts and must
    // appear once.
    const char* detalhes[][3] = {{"1", "1.500", "111110101"},
                                 {"1", "1.540", "111110102"},
                                 {"2", "1.540", "111110102"},
                                 {"2", "1.540", "111110103"},  // the same source twice
                                 {"3", "1.500", "111110101"}};
    // The counter starts again because these are keys of another table.
    pk = 1;
    for (const auto& d : detalhes)
      exec(QStringLiteral("INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, FK_DESCON, FONTE_STN, BALCO_TCE) "
                          "VALUES (:P0, :P1, :P2, :P3)"),
           {pk++, QString::fromLatin1(d[0]).toInt(), QString::fromLatin1(d[1]), QString::fromLatin1(d[2])});
    // 1001 reconciled (3800 typed), 1002 not (1900 typed against 2000)
    exec(
        QStringLiteral("INSERT INTO DESCONSALDOBANCO (PK_DESCONSALDOBANCO, CONTA, DTLAN, SALDO) VALUES "
                       "(1, '1001', '2025-12-31', 3800)"));
    exec(
        QStringLiteral("INSERT INTO DESCONSALDOBANCO (PK_DESCONSALDOBANCO, CONTA, DTLAN, SALDO) VALUES "
                       "(2, '1002', '2025-12-31', 1900)"));
    // A November balance equal to the 2000 of the books. If it were read in place of the one at
    // the reference date, account 1002 would look reconciled.
    exec(
        QStringLiteral("INSERT INTO DESCONSALDOBANCO (PK_DESCONSALDOBANCO, CONTA, DTLAN, SALDO) VALUES "
                       "(3, '1002', '2025-11-30', 2000)"));

    // Art. 42: sheets of earlier years (3211) N, S, without a flag; entity 2.
    exec(
        QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, RPROC, BALCO) VALUES (500, 1, 'S', 'N', "
                       "'32110100')"));
    exec(
        QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, RPROC, BALCO) VALUES (501, 1, 'S', 'S', "
                       "'32110200')"));
    exec(
        QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, RPROC, BALCO) VALUES (502, 1, 'S', NULL, "
                       "'32110100')"));
    exec(
        QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, RPROC, BALCO) VALUES (503, 2, 'S', 'N', "
                       "'32110100')"));
    // Two authoriser periods of entity 1 end in 2025, one in 2024.
    exec(
        QStringLiteral("INSERT INTO ORDENPER (PK_ORDENPER, EMPRESA, PERINICI, PERFINAL) VALUES (1, 1, "
                       "'2021-01-01', '2024-12-31')"));
    exec(
        QStringLiteral("INSERT INTO ORDENPER (PK_ORDENPER, EMPRESA, PERINICI, PERFINAL) VALUES (2, 1, "
                       "'2025-01-01', '2025-06-30')"));
    // This period and the one before it end in the same year, so a join by the year of the end
    // finds both. A commitment of 2025 must still be added once.
    exec(
        QStringLiteral("INSERT INTO ORDENPER (PK_ORDENPER, EMPRESA, PERINICI, PERFINAL) VALUES (3, 1, "
                       "'2025-07-01', '2025-12-31')"));
    struct Empenho {
      int pkemp, ficha;
      QDate data;
      int valor;
    };
    const Empenho empenhos[] = {
        {101, 500, {2024, 3, 10}, 1000},  // line 3 and line 8
        {102, 501, {2024, 7, 15}, 500},   // line 3 and line 12
        {103, 502, {2024, 2, 1}, 300},    // no flag: line 8 only
        {104, 500, {2025, 4, 20}, 200},   // line 7, once for two periods
        {105, 501, {2025, 9, 1}, 150},    // line 10
        {106, 503, {2024, 3, 1}, 999},    // entity 2
        {107, 500, {2023, 5, 1}, 80},     // line 3; no period ends in 2023
        {108, 500, {2024, 5, 1}, -100},   // an annulment: lines 3 and 12
    };
    // :P0 serves as both the key and the commitment number.
    for (const Empenho& e : empenhos)
      exec(QStringLiteral(
               "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM) VALUES (:P0, :P0, :P1, :P2, :P3)"),
           {e.pkemp, e.ficha, e.data, e.valor});

    defineAssinantes(assinaturas, {{"MARIA CONTADORA", "CONTADORA", "529.982.247-25"}});
  }

  void digita() {
    TDigitacaoComplementar d(*dm);
    TDigitacaoComplementar::TValores v{};
    v[0] = Currency(100);  // consignments
    v[1] = Currency(50);   // remainders cancelled unduly
    v[2] = Currency(25);   // short-term debts written off
    v[3] = Currency(10);   // obligations up to April
    v[4] = Currency(40);   // obligations May to December
    v[7] = Currency(999);  // annex 16: not read
    QString erro;
    // A failed assertion here leaves this helper but not the test that called it.
    ASSERT_TRUE(d.Grava(v, erro)) << erro.toStdString();
  }

  // The defaults are entity 1 and the end of 2025. Tests change the fields after this call and
  // before Le or Imprimir. The module receives the address of the fixture's signatures, so it must
  // not outlive the test.
  std::unique_ptr<TdmRelatorioTCE> modulo(int item, const QString& entidade = QStringLiteral("1")) {
    auto m = std::make_unique<TdmRelatorioTCE>(dm->Conexao, *dm->CadCli, &assinaturas);
    m->Selected = item;
    m->Entidade = entidade;
    m->DataFim = QStringLiteral("31.12.2025");
    m->RegiaoEsq = true;
    return m;
  }

  // Joins the chosen fields of each row with bars, in row order, so the order of the result is
  // checked too. Null values become empty text.
  static QStringList linhas(TMemoryPipeline& p, const QStringList& campos) {
    QStringList r;
    for (p.first(); !p.eof(); p.next()) {
      QStringList l;
      for (const QString& c : campos) {
        const QVariant v = p.value(c);
        // Currency is a custom type, so it is converted by its own toString, which gives the two
        // decimals seen in the expected rows.
        l << (v.userType() == qMetaTypeId<Currency>() ? v.value<Currency>().toString() : v.toString());
      }
      r << l.join(u'|');
    }
    return r;
  }

  // Remainders of 2024 with their liquidations in 2025, for items 30, 32 and
  // 33 (sheets 600 unprocessed, 601 processed, 602 with an empty flag).
  void restos() {
    // The programme of type P is linked to sheet 600 alone. It is what makes the commitments of
    // that sheet read Sim as continued expenses, while 202 on sheet 602 reads Não.
    exec(QStringLiteral("INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, TIPO) VALUES (1, 'P')"));
    exec(
        QStringLiteral("INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, VIGENI, VIGENF) VALUES (1, 5, "
                       "'2024-01-10', '2025-12-31')"));
    exec(
        QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, RPROC, BALCO, FK_TABPROGRAMA) VALUES "
                       "(600, 1, 'S', 'N', '32110100', 1)"));
    exec(
        QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, RPROC, BALCO) VALUES (601, 1, 'S', 'S', "
                       "'32110200')"));
    exec(
        QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, RPROC, BALCO) VALUES (602, 1, 'S', '', "
                       "'32110100')"));
    // pkempa is null on an original commitment and holds its key on a cancellation. fonte is the
    // key of FONTE_STN, not the code of the source.
    struct Empenho {
      int pkemp;
      QVariant pkempa;
      int ficha;
      QDate data;
      int valor;
      QVariant fonte, codif, contrato;
    };
    const QVariant n;
    const Empenho empenhos[] = {
        {201, n, 600, {2024, 3, 5}, 1000, 1, 7, 5},    // liquidated in part by 30 April: listed whole
        {211, 201, 600, {2025, 6, 1}, -100, 1, 7, 5},  // its cancellation
        {202, n, 602, {2024, 6, 1}, 300, 2, 8, n},     // empty flag, no programme
        {203, n, 600, {2024, 7, 1}, 500, 1, 7, n},     // liquidated after 30 April
        {204, n, 601, {2024, 2, 1}, 700, 1, 7, n},     // processed
        {212, 204, 601, {2025, 3, 1}, -50, 1, 7, n},   // its cancellation
        {205, n, 600, {2025, 1, 15}, 200, 1, 7, n},    // of the exercise itself
        {206, n, 600, {2024, 8, 1}, 90, n, 7, n},      // without a source
    };
    // A cancellation gets its own number in NEMPG, 211 for the one of 201, so the link between the
    // two rests on PKEMPA alone.
    for (const Empenho& e : empenhos)
      exec(QStringLiteral(
               "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, DATAE, VADEM, FK_FONTE_STN, CODIF, "
               "CONTRATO, PROCLIC, PRODU) VALUES (:P0, :P1, :P0, :P2, :P3, :P4, :P5, :P6, :P7, "
               "'12/2025', 'PRESCRICAO')"),
           {e.pkemp, e.pkempa, e.ficha, e.data, e.valor, e.fonte, e.codif, e.contrato});
    // Commitment, instalment, then year, month and day. The dates lie around 30 April: 202 is
    // liquidated on that very day and still counts, 203 two days later and does not. 201 has one
    // liquidation on each side.
    const int liquidacoes[][5] = {{201, 1, 2025, 3, 1}, {201, 2, 2025, 6, 10}, {202, 1, 2025, 4, 30},
                                  {203, 1, 2025, 5, 2}, {204, 1, 2025, 1, 10}, {205, 1, 2025, 2, 1},
                                  {206, 1, 2025, 4, 1}};
    // Runs parallel to the table above, so both must keep the same order and length. The first two
    // amounts, 400 and 200, belong to commitment 201.
    const int valores[] = {400, 200, 300, 500, 700, 200, 90};
    int i = 0;
    for (const auto& l : liquidacoes)
      exec(QStringLiteral(
               "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (:P0, :P1, :P1, :P2, "
               ":P3)"),
           {l[0], l[1], QDate(l[2], l[3], l[4]), valores[i++]});
  }

  // Filled in SetUp and handed to the modules by address.
  TMemoryPipeline assinaturas;
};

// TOTAL_FONTES is the grand total repeated on each row, which is why it changes on all rows when
// the filter changes.
const QStringList kCampos34 = {QStringLiteral("FONTE_STN"), QStringLiteral("BALCO"), QStringLiteral("INSMF"),
                               QStringLiteral("VALOR_FONTE"), QStringLiteral("TOTAL_FONTES")};

TEST_F(RelatorioTCETest, ValoresRestituiveisPorFonteEntidadeEGrupo) {
  // The source that is not registered comes first with an empty code and its 60. The debit of 300
  // is taken from the 1000 of the first creditor, giving 700, and 60 + 700 + 250 + 400 makes 1410.
  const QStringList entidade1 = {
      QStringLiteral("|218810101|111.444.777-35|60.00|1410.00"),
      QStringLiteral("1.500|218810101|111.444.777-35|700.00|1410.00"),
      QStringLiteral("1.500|218810102|12.345.678/0001-95|250.00|1410.00"),
      QStringLiteral("1.540|218810101|12.345.678/0001-95|400.00|1410.00"),
  };
  struct Caso {
    const char* entidade;
    const char* grupo;
    QStringList esperado;
  };
  QStringList todas = entidade1;
  // Without an entity the 80 of entity 2 joins the row with the same source, account and creditor
  // document, so 700 becomes 780 and no row is added. The grand total goes from 1410 to 1490.
  for (QString& l : todas) l.replace(QStringLiteral("1410.00"), QStringLiteral("1490.00"));
  todas[1].replace(QStringLiteral("|700.00|"), QStringLiteral("|780.00|"));
  // An entity of blanks is the same as an empty one. When entity and group are both given, a row
  // has to satisfy both.
  const Caso casos[] = {
      {"1", "", entidade1},  {"", "", todas}, {"   ", "", todas}, {"", "7", entidade1},
      {"1", "7", entidade1}, {"2", "7", {}},  // both conditions: entity 2 is not in group 7
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.entidade) + "/" + c.grupo);
    mensagens.clear();
    auto m = modulo(34, QString::fromLatin1(c.entidade));
    m->GrupoEntidade = QString::fromLatin1(c.grupo);
    // No rows make Le return false together with a message, so the two checks go in pairs.
    EXPECT_EQ(m->Le(), !c.esperado.isEmpty());
    EXPECT_EQ(linhas(m->qryValoresRestituiveis, kCampos34), c.esperado);
    if (c.esperado.isEmpty()) {
      EXPECT_EQ(mensagens.texts(), QStringList{TdmRelatorioTCE::MsgSemRegistros()});
    }
  }
  // The foot total is the sum of the groups: 60 + 950 + 400.
  auto m = modulo(34);
  ASSERT_TRUE(m->Le());
  EXPECT_EQ(m->FTotalFontes, Currency(1410));
}

TEST_F(RelatorioTCETest, ValoresRestituiveisPdf) {
  auto m = modulo(34);
  // Imprimir is called without Le before it, so it has to do its own reading.
  m->ArquivoPDF = pasta + QStringLiteral("item34.pdf");
  m->Imprimir();
  const QString t = TextoPdf(m->ArquivoPDF);
  EXPECT_TRUE(t.contains(QStringLiteral("RELAÇÃO DOS VALORES RESTITUÍVEIS POR FONTE/DESTINAÇÃO DE RECURSOS")))
      << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Período de referência: 31.12.2025")));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("250,00")), QStringLiteral("218810102 12.345.678/0001-95 250,00"));
  // simplified turns line breaks and runs of blanks into single spaces, so a label and its value
  // can be matched even when the page sets them on separate lines.
  const QString corrido = t.simplified();
  EXPECT_TRUE(corrido.contains(QStringLiteral("Fonte 1.500 Valor Total da Fonte (R$) 950,00")))
      << corrido.toStdString();
  EXPECT_TRUE(corrido.contains(QStringLiteral("Saldo Total Consolidado (R$) 1.410,00")));
  EXPECT_TRUE(t.contains(QStringLiteral("MARIA CONTADORA")));
  // The word in capitals must be absent for a single entity; the foot label checked above differs
  // in case and does not match.
  EXPECT_FALSE(t.contains(QStringLiteral("CONSOLIDADO")));
}

TEST_F(RelatorioTCETest, ContasBancariasTotaisPorContaDistinta) {
  auto m = modulo(35);
  ASSERT_TRUE(m->Le());
  // Account 1001 appears under both of its sources with its full balance, 5000 - 1200 = 3800, not
  // a share of it. Account 1002 appears once despite its two detail rows, and reads N because 1900
  // was typed against 2000.
  EXPECT_EQ(linhas(m->qryRelContasAplicFinc,
                   {QStringLiteral("FONTE_STN"), QStringLiteral("CONTA"), QStringLiteral("BANCO"),
                    QStringLiteral("SALDOBANCO"), QStringLiteral("SALDOMANUAL"), QStringLiteral("SALDO"),
                    QStringLiteral("CONCILIADO")}),
            (QStringList{QStringLiteral("1.500|1001|001|3800.00|3800.00|3800.00|S"),
                         QStringLiteral("1.540|1001|001|3800.00|3800.00|3800.00|S"),
                         QStringLiteral("1.540|1002|104|2000.00|1900.00|2000.00|N")}));
  // Account 1001 is under two sources and counts once: the bank balance.
  EXPECT_EQ(m->FSaldoExtrato, Currency(5800));
  // The typed balances: 3800 + 1900. The other two totals use 2000 for account 1002, so the
  // difference of 100 is what remains to reconcile.
  EXPECT_EQ(m->FConciliacaoBancaria, Currency(5700));
  EXPECT_EQ(m->FSaldoContabil, Currency(5800));

  m->ArquivoPDF = pasta + QStringLiteral("item35.pdf");
  m->Imprimir();
  const QString t = TextoPdf(m->ArquivoPDF);
  EXPECT_TRUE(t.simplified().contains(QStringLiteral(
      "RELAÇÃO DAS CONTAS BANCÁRIAS E APLICAÇÕES FINANCEIRAS POR FONTE/DESTINAÇÃO DE RECURSOS")))
      << t.toStdString();
  EXPECT_EQ(LinhaCom(t, QStringLiteral("1.900,00")),
            QStringLiteral("104 0001 777-0 2.000,00 1.900,00 2.000,00"));
  // Source 1.540 holds both accounts, so its total equals the overall one. Adding the totals of
  // the two sources would give 9600, because 1001 would count twice.
  const QString corrido = t.simplified();
  EXPECT_TRUE(corrido.contains(QStringLiteral("Valor Consolidado da Fonte (R$) 5.800,00 5.700,00 5.800,00")))
      << corrido.toStdString();
  EXPECT_TRUE(corrido.contains(QStringLiteral("Total Consolidado das Fontes 5.800,00 5.700,00 5.800,00")));
  EXPECT_TRUE(t.contains(QStringLiteral("MARIA CONTADORA")));
}

TEST_F(RelatorioTCETest, Artigo42TrezeLinhas) {
  // The typed figures must be stored before Le, which otherwise ends with the message checked in
  // the invalid input test.
  digita();
  auto m = modulo(36);
  ASSERT_TRUE(m->Le()) << mensagens.texts().join(u'\n').toStdString();
  // 1: 5800 of cash and banks; 3: 1000 + 500 + 80 - 100; 7: 200 once for
  // two periods ending in 2025; 8: 1000 + 300; 10: 150; 12: 500 - 100.
  // 9 = 5800 - 100 - 1480 - 50 - 25 - 10 - 200 - 1300 = 2635;
  // 13 = 2635 - 150 - 40 - 400 = 2045.
  const QStringList valores = {
      QStringLiteral("5800.00"), QStringLiteral("100.00"),  QStringLiteral("1480.00"),
      QStringLiteral("50.00"),   QStringLiteral("25.00"),   QStringLiteral("10.00"),
      QStringLiteral("200.00"),  QStringLiteral("1300.00"), QStringLiteral("2635.00"),
      QStringLiteral("150.00"),  QStringLiteral("40.00"),   QStringLiteral("400.00"),
      QStringLiteral("2045.00")};
  QStringList esperado;
  // REGISTRO is the line number padded to two digits, as in REG01, while ID is the plain number.
  for (int i = 0; i < 13; ++i)
    esperado << QStringLiteral("REG%1|%2|%3").arg(i + 1, 2, 10, QChar(u'0')).arg(i + 1).arg(valores[i]);
  EXPECT_EQ(linhas(m->cdsDemRestosPagarDisponFinanceira,
                   {QStringLiteral("REGISTRO"), QStringLiteral("ID"), QStringLiteral("VALOR")}),
            esperado);
  // "00" is all entities: entity 2's 100 of cash and 999 of remainders count.
  auto todas = modulo(36, QStringLiteral("00"));
  ASSERT_TRUE(todas->Le());
  TMemoryPipeline& p = todas->cdsDemRestosPagarDisponFinanceira;
  p.first();
  EXPECT_EQ(p.value(QStringLiteral("VALOR")).value<Currency>(), Currency(5900));
  p.next();
  p.next();
  EXPECT_EQ(p.value(QStringLiteral("VALOR")).value<Currency>(), Currency(2479));

  m->ArquivoPDF = pasta + QStringLiteral("item36.pdf");
  // The module that was already read is printed now, so Imprimir must give the same figures after
  // an earlier Le.
  m->Imprimir();
  const QString t = TextoPdf(m->ArquivoPDF);
  const QString corrido = t.simplified();
  EXPECT_TRUE(
      corrido.contains(QStringLiteral("DEMONSTRATIVO DOS RESTOS A PAGAR X DISPONIBILIDADE FINANCEIRA")))
      << t.toStdString();
  EXPECT_TRUE(corrido.contains(QStringLiteral("PARA FINS DE APURAÇÃO DO ART. 42 DA LRF")));
  EXPECT_TRUE(corrido.contains(QStringLiteral("(=) Disponibilidade de Caixa Líquida 2.635,00")));
  EXPECT_TRUE(corrido.contains(QStringLiteral("(=) Saldo 2.045,00")));
  EXPECT_TRUE(t.contains(QStringLiteral("MARIA CONTADORA")));
}

TEST_F(RelatorioTCETest, RestosNaoProcessadosAteAbril) {
  restos();
  auto m = modulo(30);
  m->DataFim.clear();  // item 30 reads 30 April of the exercise
  ASSERT_TRUE(m->Le()) << mensagens.texts().join(u'\n').toStdString();
  // 201 is listed at its full 1000, without the part liquidated in June or the cancellation of
  // 100. 203 is liquidated too late, 204 is processed and 205 belongs to the exercise itself.
  // Commitments 101 to 108 have no liquidation and do not appear. FONTE is the part of the code
  // after the point.
  EXPECT_EQ(linhas(m->qryRestosProcExeAtual_e_Ant_Fonte,
                   {QStringLiteral("FONTE"), QStringLiteral("FONTE_STN"), QStringLiteral("NEMPG"),
                    QStringLiteral("CONTRATO"), QStringLiteral("DATAINI_CONTRATO"),
                    QStringLiteral("CPFCNPJ_CREDOR"), QStringLiteral("CARATER_CONTINUADO"),
                    QStringLiteral("VALOR")}),
            (QStringList{QStringLiteral("||206|||111.444.777-35|Sim|90.00"),
                         QStringLiteral("500|1.500|201|5|2024-01-10|111.444.777-35|Sim|1000.00"),
                         QStringLiteral("540|1.540|202|||12.345.678/0001-95|Não|300.00")}));
  m->ArquivoPDF = pasta + QStringLiteral("item30.pdf");
  m->Imprimir();
  const QString t = TextoPdf(m->ArquivoPDF);
  const QString corrido = t.simplified();
  EXPECT_TRUE(
      corrido.contains(QStringLiteral("RELAÇÃO DOS RESTOS A PARGAR NÃO PROCESSADOS DO ÚLTIMO ANO DE")))
      << t.toStdString();
  EXPECT_TRUE(
      corrido.contains(QStringLiteral("Fonte de Recursos: 1.500 Total do Saldo da RP da Fonte: R$ 1.000,00")))
      << corrido.toStdString();
  EXPECT_EQ(LinhaCom(t, QStringLiteral("12.345.678/0001-95")),
            QStringLiteral("202 01/06/2024 12.345.678/0001-95 Não 300,00"));
  // 90 without a source, 1000 and 300. The row without a source has no code to print but still
  // counts here.
  EXPECT_TRUE(corrido.contains(QStringLiteral("Saldo Total Consolidado de RP (R$) 1.390,00")));
  EXPECT_TRUE(t.contains(QStringLiteral("MARIA CONTADORA")));
}

TEST_F(RelatorioTCETest, RestosCanceladosUmaLinhaPorLiquidacao) {
  restos();
  auto m = modulo(33);
  ASSERT_TRUE(m->Le());
  const QStringList campos = {QStringLiteral("FONTE_STN"),  QStringLiteral("NEMPG"),
                              QStringLiteral("DATA_LIQ"),   QStringLiteral("ANULA_NAOPROC"),
                              QStringLiteral("ANULA_PROC"), QStringLiteral("PAGO_NAOPROC")};
  // The cancellation is a figure of the commitment, so it stands on both liquidation rows of 201.
  // The columns separate by the sheet: the 100 of sheet 600 is unprocessed, the 50 of sheet 601
  // processed. Rows with nothing cancelled are kept with zeros, 205 of the exercise among them.
  const QStringList esperado = {
      QStringLiteral("|206|2025-04-01|0.00|0.00|0.00"),
      QStringLiteral("1.500|201|2025-03-01|100.00|0.00|0.00"),
      QStringLiteral("1.500|201|2025-06-10|100.00|0.00|0.00"),
      QStringLiteral("1.500|203|2025-05-02|0.00|0.00|0.00"),
      QStringLiteral("1.500|204|2025-01-10|0.00|50.00|0.00"),
      QStringLiteral("1.500|205|2025-02-01|0.00|0.00|0.00"),
      QStringLiteral("1.540|202|2025-04-30|0.00|0.00|0.00"),
  };
  EXPECT_EQ(linhas(m->qryRestosPagarProcENaoProcCancelados, campos), esperado);
  m->ArquivoPDF = pasta + QStringLiteral("item33.pdf");
  m->Imprimir();
  QString t = TextoPdf(m->ArquivoPDF);
  QString corrido = t.simplified();
  EXPECT_TRUE(
      corrido.contains(QStringLiteral("DEMONSTRATIVO DO TOTAL DE RESTOS A PAGAR NÃO PROCESSADOS CANCELADOS")))
      << t.toStdString();
  // The printed total adds the rows, and the 100 of commitment 201 is on two of them, hence 200.
  EXPECT_TRUE(corrido.contains(QStringLiteral("Fonte de Recurso 1.500 Valor Total da Fonte (R$) 200,00")))
      << corrido.toStdString();
  EXPECT_TRUE(corrido.contains(QStringLiteral("Total Cancelado Consolidado 200,00")));
  EXPECT_FALSE(t.contains(QStringLiteral("LIQUIDAÇÃO")));
  EXPECT_FALSE(t.contains(QStringLiteral("MARIA CONTADORA")));  // item 33 has no signatures

  // Item 32 shares the data with item 33 but prints the processed side. Here 204 has a single
  // liquidation, so its 50 is counted once. This page also has the liquidation column and the
  // signatures that item 33 is checked not to have.
  auto p = modulo(32);
  p->ArquivoPDF = pasta + QStringLiteral("item32.pdf");
  p->Imprimir();
  t = TextoPdf(p->ArquivoPDF);
  corrido = t.simplified();
  EXPECT_TRUE(
      corrido.contains(QStringLiteral("DEMONSTRATIVO DO TOTAL DE RESTOS A PAGAR PROCESSADOS CANCELADOS")));
  EXPECT_TRUE(corrido.contains(QStringLiteral("Valor Total da Fonte (R$) 50,00")));
  EXPECT_TRUE(corrido.contains(QStringLiteral("Total Cancelado Consolidado 50,00")));
  EXPECT_TRUE(t.contains(QStringLiteral("LIQUIDAÇÃO")));
  EXPECT_TRUE(t.contains(QStringLiteral("MARIA CONTADORA")));

  // Another entity has no remainders: the message and nothing printed.
  mensagens.clear();
  auto o = modulo(32, QStringLiteral("2"));
  // Entity 2 does have commitment 106 from SetUp, but no liquidation was entered for it, and these
  // items give one row per liquidation.
  EXPECT_FALSE(o->Le());
  EXPECT_EQ(mensagens.texts(), QStringList{TdmRelatorioTCE::MsgSemRegistros()});
}

TEST_F(RelatorioTCETest, DividaFlutuantePorFonte) {
  // A remainder of 2024 (sheet of remainders, unprocessed): 1000 at 1
  // January, 600 liquidated and 250 paid in 2025, 100 cancelled (a line of
  // 2025 of the remainder of 2024).
  exec(QStringLiteral(
      "INSERT INTO EXTRA (PK_EXTRA, EXTRA, EMPRESA, BALCO, RPROC) VALUES (20, 20, 1, '32110100', 'N')"));
  // The sheet reaches its account and its flag through FK_EXTRA. Sheets 500 to 503 have no such
  // link, and none of their amounts is among the expected rows.
  exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FK_EXTRA) VALUES (700, 1, 'S', 20)"));
  exec(QStringLiteral(
      "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, FK_FONTE_STN) VALUES (301, 301, 700, "
      "'2024-05-01', 1000, 1)"));
  // PKEMPA ties the -100 to commitment 301, and ANO_RESTO places it in the year of the remainder
  // although it is dated in 2025.
  exec(QStringLiteral(
      "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, DATAE, VADEM, FK_FONTE_STN, ANO_RESTO) VALUES (311, "
      "301, 301, 700, '2025-08-01', -100, 1, 2024)"));
  exec(QStringLiteral(
      "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (301, 1, 1, '2025-03-10', 600)"));
  exec(
      QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (1, 301, 1, "
                     "'2025-04-01', 250)"));
  // The court accounts of the deposits (2188, financial) and of a debt
  // service (21251, permanent) with its opening balance and a payment.
  exec(
      QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, IDENTIFICADOR_SUP_FINAN) VALUES ('218810101', "
                     "'CONSIGNACOES', 'F')"));
  // These two are the court accounts entered here. Account 218810102 has journal rows but no entry
  // in this table, and its 250 is not among the expected rows.
  exec(
      QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, IDENTIFICADOR_SUP_FINAN) VALUES ('212510101', "
                     "'JUROS A PAGAR', 'P')"));
  exec(QStringLiteral(
      "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, DEBIT, CREDI, FONTE_STN, IE) VALUES "
      "(100, 1, '212510101', '2025-01-01', 0, 500, '1.540', 1)"));
  // The credit of 500 on 1 January is expected as the opening balance, and this debit of 200 as a
  // write-off, leaving 300.
  exec(QStringLiteral(
      "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, DEBIT, CREDI, FONTE_STN, IE) VALUES "
      "(101, 1, '212510101', '2025-07-01', 200, 0, '1.540', 4)"));
  auto m = modulo(31);
  ASSERT_TRUE(m->Le()) << mensagens.texts().join(u'\n').toStdString();
  // Group 1 receives the 350 liquidated and unpaid that leave group 2:
  // 350 + (1000 - 250 - 100 - 350) = 650, what is still to pay.
  // Deposits: 1000 - 300 (1.500), 400 (1.540), 60 of a source without a
  // name; the debt service 500 - 200.
  EXPECT_EQ(
      linhas(m->cdsDemDivFlutuante,
             {QStringLiteral("FONTE_STN"), QStringLiteral("GRUPO"), QStringLiteral("balco"),
              QStringLiteral("EXERCICIO"), QStringLiteral("INICIO"), QStringLiteral("INSCR"),
              QStringLiteral("BAIXA"), QStringLiteral("TRANSI"), QStringLiteral("TRANSP"),
              QStringLiteral("SALDO"), QStringLiteral("FONTE_STN_NOME")}),
      (QStringList{QStringLiteral("1.500|1|3211|2024|0.00|0.00|0.00|350.00|0.00|350.00|ORDINARIOS"),
                   QStringLiteral("1.500|2|3211|2024|1000.00|0.00|350.00|0.00|350.00|300.00|ORDINARIOS"),
                   QStringLiteral("1.500|4|218810101|2025|0.00|1000.00|300.00|0.00|0.00|700.00|ORDINARIOS"),
                   QStringLiteral("1.540|3|212510101|2025|500.00|0.00|200.00|0.00|0.00|300.00|FUNDEB"),
                   QStringLiteral("1.540|4|218810101|2025|0.00|400.00|0.00|0.00|0.00|400.00|FUNDEB"),
                   QStringLiteral("9.999|4|218810101|2025|0.00|60.00|0.00|0.00|0.00|60.00|")}));
  // Entity 1 has no closing entries: the warning names it, the print goes on.
  EXPECT_EQ(mensagens.texts(),
            QStringList{TdmRelatorioTCE::MsgSemFinalizacao(true, QStringLiteral("1-CAMARA DE TESTE \n"))});

  m->ArquivoPDF = pasta + QStringLiteral("item31.pdf");
  m->Imprimir();
  const QString t = TextoPdf(m->ArquivoPDF);
  const QString corrido = t.simplified();
  EXPECT_TRUE(corrido.contains(QStringLiteral("DEMONSTRATIVO DA DÍVIDA FLUTUANTE"))) << t.toStdString();
  EXPECT_TRUE(corrido.contains(QStringLiteral("Período de referência: 31.12.2025")));
  // The transfers between groups 1 and 2 cancel out within a source: 1000 + 1000 - 650 = 1350. The
  // 650 is 350 of remainders plus 300 of deposits.
  EXPECT_TRUE(corrido.contains(QStringLiteral("1.500 1.000,00 1.000,00 650,00 1.350,00")))
      << corrido.toStdString();
  EXPECT_EQ(LinhaCom(t, QStringLiteral("212510101")), QStringLiteral("212510101 500,00 0,00 200,00 300,00"));
  // All sources together: 1000 + 500 at the start, 1000 + 400 + 60 entered, 650 + 200 written off,
  // which leaves 2110.
  EXPECT_TRUE(corrido.contains(QStringLiteral("TOTAL 1.500,00 1.460,00 850,00 2.110,00")));
  EXPECT_TRUE(t.contains(QStringLiteral("MARIA CONTADORA")));
}

TEST_F(RelatorioTCETest, EntradaInvalidaNaoImprime) {
  struct Caso {
    int item;
    const char* entidade;
    const char* grupo;
    const char* data;
    QString mensagem;
  };
  // An empty date is an error for item 35, though item 30 accepts it. An entity code that is not a
  // number gets the same message as one that is not registered. Item 36 has valid input and fails
  // because digita was not called.
  const Caso casos[] = {
      {34, "1", "", "31.02.2025",
       TdmDemonstrativo::MsgDataInvalida(QStringLiteral("final"), QStringLiteral("31.02.2025"))},
      {35, "1", "", "", TdmDemonstrativo::MsgDataInvalida(QStringLiteral("final"), QString())},
      {34, "9", "", "31.12.2025", TdmDemonstrativo::MsgEntidadeInexistente(QStringLiteral("9"))},
      {34, "1a", "", "31.12.2025", TdmDemonstrativo::MsgEntidadeInexistente(QStringLiteral("1a"))},
      {35, "", "8", "31.12.2025", TdmRelatorioTCE::MsgGrupoVazio(QStringLiteral("8"))},
      {36, "1", "", "31.12.2025", TdmRelatorioTCE::MsgSemDigitacao()},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem.toStdString());
    // Exactly one message is expected for each case, so the ones of the previous case have to go
    // first.
    mensagens.clear();
    auto m = modulo(c.item, QString::fromLatin1(c.entidade));
    m->GrupoEntidade = QString::fromLatin1(c.grupo);
    m->DataFim = QString::fromLatin1(c.data);
    m->ArquivoPDF = pasta + QStringLiteral("ruim.pdf");
    m->Imprimir();
    EXPECT_EQ(mensagens.texts(), QStringList{c.mensagem});
    // The cases share one file name, so a page printed by any of them would also fail the cases
    // after it.
    EXPECT_FALSE(QFile::exists(m->ArquivoPDF));
  }
  // A group code that is not a number stops with a message, before any query.
  mensagens.clear();
  auto m = modulo(34);
  m->GrupoEntidade = QStringLiteral("x");
  EXPECT_FALSE(m->Le());
  // Just the number of messages is checked, not the text.
  EXPECT_EQ(mensagens.texts().size(), 1);
  // Items not built and unknown items print nothing and say nothing.
  for (int item : {29, 37}) {
    mensagens.clear();
    auto n = modulo(item);
    n->ArquivoPDF = pasta + QStringLiteral("nada.pdf");
    n->Imprimir();
    EXPECT_TRUE(mensagens.texts().isEmpty());
    EXPECT_FALSE(QFile::exists(n->ArquivoPDF));
  }
}

}  // namespace
