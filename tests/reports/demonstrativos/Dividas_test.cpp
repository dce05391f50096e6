// The debt demonstratives on small hand-made data: the consolidated net debt
// copied from the stored figures of the third four-month period in the
// court's order, and the active-debt movement (tax and non-tax) over a
// journal whose every line was placed to test one rule of the columns.
#include "reports/demonstrativos/UdmDividaAtiva.h"
#include "reports/demonstrativos/UdmdDividaConsolidada.h"

#include "core/reporting/MemoryPipeline.h"
#include "tests/core/reporting/RelatoriosFixture.h"
#include "tests/support/PdfTexto.h"

#include <QFile>

namespace {

// Two debt reports are run over rows inserted by hand, and both the figures they return and the
// text of their PDFs are checked. A test inserts its rows, fills FiltroTela and ArquivoPDF, calls
// Imprimir and then reads the result through Le or the PDF. DividasTest builds the journal and the
// active-debt filter, while DividaConsolidadaTest inherits its setup and works on ANEXO_RGF_02
// instead. The signers sit in assinaturas, which SetUp fills before a module receives its address.
class DividasTest : public RelatoriosTest {
 protected:
  void SetUp() override {
    RelatoriosTest::SetUp();
    exec(
        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, ENDERECO, CGC, MNOME) VALUES (1, 'PREFEITURA "
                       "MUNICIPAL DE TESTE', 'PRACA CENTRAL, 1', '33.333.333/0001-33', 'T')"));
    exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CAMARA')"));
    defineAssinantes(assinaturas, {{"MARIA PREFEITA", "PREFEITA", "529.982.247-25"}});
  }
  // Must run before a module prints or reads, as SetUp leaves the journal empty. No two non-zero
  // amounts are equal, so a wrong total points to the line that caused it: 393 instead of 382
  // would mean that the 11.00 without entity was counted.
  void diario() {
    // The entity and the event are QVariant because some lines need a NULL there; the other
    // columns always have a value.
    struct Linha {
      QVariant ug;
      const char* conta;
      QDate data;
      int ie;
      const char* debito;
      const char* credito;
      QVariant evento;
    };
    const QVariant nulo;
    auto ev = [](const char* e) { return QVariant(QString::fromLatin1(e)); };
    const Linha linhas[] = {
        {1, "112510100", {2025, 1, 1}, 1, "1000.00", "0", nulo},             // opening balance
        {1, "112510100", {2025, 3, 10}, 5, "300.00", "0", ev("3.R.066")},    // registration
        {1, "121110401", {2025, 4, 15}, 5, "50.00", "0", ev("3.R.067.2")},   // earlier years
        {1, "112510100", {2025, 5, 20}, 5, "0", "120.00", ev("15.R.001")},   // collection
        {1, "112510100", {2025, 6, 10}, 5, "0", "40.00", ev("3.R.068")},     // cancellation
        {1, "112510100", {2025, 6, 11}, 5, "0", "10.00", ev("3.R.070")},     // rebate
        {1, "112510100", {2025, 7, 1}, 3, "25.00", "5.00", nulo},            // other: both sides
        {1, "112510100", {2025, 7, 2}, 5, "7.00", "0", ev("3.R.067")},       // the non-tax event
        {1, "112510100", {2026, 1, 5}, 5, "999.00", "0", ev("3.R.066")},     // after the period
        {2, "112510100", {2025, 3, 10}, 5, "200.00", "0", ev("3.R.066")},    // another entity
        {nulo, "112510100", {2025, 3, 10}, 5, "11.00", "0", ev("3.R.066")},  // no entity
        {1, "112610100", {2025, 3, 10}, 5, "80.00", "0", ev("3.R.067")},     // non-tax registration
        {1, "121120501", {2025, 1, 1}, 1, "60.00", "0", nulo},               // non-tax opening
        {1, "121110501", {2025, 8, 1}, 5, "0", "15.00", ev("3.R.069")},      // non-tax cancellation
        {1, "113110100", {2025, 3, 10}, 5, "500.00", "0", ev("3.R.066")},    // not a debt account
    };
    // Amounts are bound as text, which keeps them exact and free of binary rounding, and a null
    // QVariant is stored as NULL.
    for (const Linha& l : linhas)
      exec(QStringLiteral("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, EVENTO) "
                          "VALUES (:P0, :P1, :P2, :P3, :P4, :P5, :P6)"),
           {l.ug, QString::fromLatin1(l.conta), l.data, l.ie, QString::fromLatin1(l.debito),
            QString::fromLatin1(l.credito), l.evento});
  }
  // An empty entity asks for the consolidated report. lblCons is derived from it so that the two
  // cannot disagree.
  static TFiltroTelaD filtroD(const QString& entidade) {
    TFiltroTelaD f;
    f.Entidade = entidade;
    f.lblCons = entidade.isEmpty();
    f.DataInicial = QStringLiteral("01.01.2025");
    f.DataFinal = QStringLiteral("31.12.2025");
    f.RegiaoEsq = true;
    return f;
  }
  // Takes a literal with a decimal point that Currency can parse, since the result is dereferenced
  // without a test.
  static Currency c(const char* s) { return *Currency::fromString(QString::fromLatin1(s)); }
  // Works for a module that has this three-argument constructor, FiltroTela, ArquivoPDF and
  // Imprimir, and whose Le gives a TLinhaDividaAtiva. The vector holds opening balance,
  // registrations, collection, write-offs and current balance, in that order, so one comparison
  // covers the whole row.
  template <class Modulo>
  std::vector<Currency> le(const QString& entidade) {
    Modulo m(dm->Conexao, *dm->CadCli, &assinaturas);
    m.FiltroTela = filtroD(entidade);
    m.ArquivoPDF = pasta + QStringLiteral("divida.pdf");
    // Printing first means that each entity checked also goes through the full print, and Le then
    // answers for the same filter.
    m.Imprimir();
    const TLinhaDividaAtiva l = m.Le();
    return {l.SALDO_INICIAL, l.INSCRICAO, l.ARRECADACAO, l.BAIXA, l.SALDO_ATUAL};
  }

  // Modules receive the address of this member, so it has to outlive them; as a fixture member it
  // outlasts the locals of a test.
  TMemoryPipeline assinaturas;
};

TEST_F(DividasTest, DividaAtivaPorEventos) {
  // In each expectation below, the opening balance plus registrations, less collection and
  // write-offs, gives the current balance: 1000 + 382 - 120 - 55 = 1207.
  diario();
  // Tax, entity 1: registrations 300 + 50 + 25 (other debit) + 7 (an event
  // of the other kind); write-offs 40 + 10 + 5 (other credit).
  EXPECT_EQ(le<TdmDividaAtivaTrib>(QStringLiteral("1")),
            (std::vector<Currency>{c("1000"), c("382"), c("120"), c("55"), c("1207")}));
  // Consolidated: entity 2 joins; the line without entity stays out.
  EXPECT_EQ(le<TdmDividaAtivaTrib>(QString()),
            (std::vector<Currency>{c("1000"), c("582"), c("120"), c("55"), c("1407")}));
  // Entity 2 has a single line, a registration of 200.00, so its current balance equals that
  // registration.
  EXPECT_EQ(le<TdmDividaAtivaTrib>(QStringLiteral("2")),
            (std::vector<Currency>{c("0"), c("200"), c("0"), c("0"), c("200")}));
  // 60 + 80 - 15 = 125. The account decides the kind of debt and not the event: the 7.00 with
  // event 3.R.067 stands on a tax account, so it is missing here and counted among the tax
  // registrations.
  EXPECT_EQ(le<TdmDividaAtivaNTrib>(QStringLiteral("1")),
            (std::vector<Currency>{c("60"), c("80"), c("0"), c("15"), c("125")}));
}

TEST_F(DividasTest, DividaAtivaPdf) {
  diario();
  TdmDividaAtivaTrib m(dm->Conexao, *dm->CadCli, &assinaturas);
  m.FiltroTela = filtroD(QStringLiteral("1"));
  m.ArquivoPDF = pasta + QStringLiteral("trib.pdf");
  m.Imprimir();
  const QString t = TextoPdf(m.ArquivoPDF);
  EXPECT_TRUE(t.contains(QStringLiteral("Demonstrativo da Dívida Ativa Tributária"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("PREFEITURA MUNICIPAL DE TESTE")));
  EXPECT_TRUE(t.contains(QStringLiteral("Saldo Anterior")));
  // Updating, prescription and waiver print empty.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("DIVIDA ATIVA TRIBUTÁRIA")),
            QStringLiteral("DIVIDA ATIVA TRIBUTÁRIA 1.000,00 382,00 120,00 55,00 1.207,00"));
  EXPECT_TRUE(t.contains(QStringLiteral("MARIA PREFEITA")));
  // The signer is printed on this report without the "Visto por" caption, which the consolidated
  // net debt does carry.
  EXPECT_FALSE(t.contains(QStringLiteral("Visto por")));
  EXPECT_FALSE(t.contains(QStringLiteral("CONSOLIDADO")));

  // A null signers pointer must still give a complete print. The consolidated figures equal those
  // of entity 1, because neither entity 2 nor the line without entity has a non-tax account.
  TdmDividaAtivaNTrib n(dm->Conexao, *dm->CadCli, nullptr);
  n.FiltroTela = filtroD(QString());
  n.ArquivoPDF = pasta + QStringLiteral("ntrib.pdf");
  n.Imprimir();
  const QString tn = TextoPdf(n.ArquivoPDF);
  EXPECT_TRUE(tn.contains(QStringLiteral("CONSOLIDADO")));
  EXPECT_EQ(LinhaCom(tn, QStringLiteral("DIVIDA ATIVA NÃO TRIBUTÁRIA")),
            QStringLiteral("DIVIDA ATIVA NÃO TRIBUTÁRIA 60,00 80,00 0,00 15,00 125,00"));
}

// Inherits the entities, the signers and the c() helper. The journal is not needed, because this
// report takes its figures from ANEXO_RGF_02.
class DividaConsolidadaTest : public DividasTest {
 protected:
  // Fills only QUAD_3, the third-period column. The period and the layout are parameters so that a
  // test can add rows the report has to ignore.
  void grava(int codigo, int quadrimestre, const char* layout, const char* valor) {
    exec(QStringLiteral(
             "INSERT INTO ANEXO_RGF_02 (CODIGO, QUADRIMESTRE, LAYOUT_STN, QUAD_3) VALUES (:P0, :P1, "
             ":P2, :P3)"),
         {codigo, quadrimestre, QString::fromLatin1(layout), QString::fromLatin1(valor)});
  }
  // Same rule as filtroD for the filter type of this report: an empty entity means consolidated.
  TFiltroTelaA filtroA(const QString& entidade) {
    TFiltroTelaA f;
    f.Entidade = entidade;
    f.DataInicial = QStringLiteral("01.01.2025");
    f.DataFinal = QStringLiteral("31.12.2025");
    f.RegiaoEsq = true;
    f.LblCons = entidade.isEmpty();
    return f;
  }
};

TEST_F(DividaConsolidadaTest, LinhasNaOrdemDoTribunal) {
  // Inserted out of order on purpose, so that the sequence must come from the report. The codes
  // print as 1, 22, 24, 23, 25, 26, 30; plain sorting by CODIGO would swap the third and fourth
  // lines.
  grava(25, 3, "S", "3950.00");
  grava(23, 3, "S", "450.00");
  grava(1, 3, "S", "5000.00");
  grava(30, 3, "S", "19.75");
  grava(24, 3, "S", "300.00");
  grava(22, 3, "S", "1200.00");
  grava(26, 3, "S", "20000.00");
  grava(1, 2, "S", "4000.00");  // another period
  grava(1, 3, "N", "4100.00");  // another layout
  grava(5, 3, "S", "77.00");    // a line the demonstrative does not show
  TdmdDividaConsolidada m(dm->Conexao, *dm->CadCli, &assinaturas);
  m.FiltroTela = filtroA(QStringLiteral("1"));
  m.ArquivoPDF = pasta + QStringLiteral("consolidada.pdf");
  m.Imprimir();
  const std::vector<TLinhaDividaConsolidada> l = m.Le();
  // The stored figures fit together: 5000 - 1200 - 300 + 450 = 3950, and 3950 is 19.75% of 20000.
  const std::pair<const char*, const char*> esperado[] = {
      {"Passivo Permanente (Anexo 14 da Lei 4.320/64)", "5000.00"},
      {"(-) Disponibilidades", "1200.00"},
      {"(-) Haveres Financeiros", "300.00"},
      {"(+) Restos a Pagar Processados do Exercício", "450.00"},
      {"(=) Divida Consolidada Líquida", "3950.00"},
      {"Receita Corrente Líquida", "20000.00"},
      {"(%) Endividamento", "19.75"},
  };
  // This has to be an ASSERT, because the loop indexes l up to 6 and would read past the end of a
  // shorter result.
  ASSERT_EQ(l.size(), 7u);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(l[i].Ordem, i + 1);
    EXPECT_EQ(l[i].Descricao, QString::fromUtf8(esperado[i].first));
    EXPECT_EQ(l[i].Valor, c(esperado[i].second));
  }
  const QString t = TextoPdf(m.ArquivoPDF);
  EXPECT_TRUE(t.contains(QStringLiteral("DEMONSTRATIVO DA DÍVIDA CONSOLIDADA LÍQUIDA"))) << t.toStdString();
  EXPECT_EQ(LinhaCom(t, QStringLiteral("Haveres")), QStringLiteral("(-) Haveres Financeiros 300,00"));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("Endividamento")), QStringLiteral("(%) Endividamento 19,75"));
  // Checks on paper what the loop checked in memory: code 24 comes before code 23.
  EXPECT_LT(t.indexOf(QStringLiteral("Haveres")), t.indexOf(QStringLiteral("Restos a Pagar")));
  EXPECT_TRUE(t.contains(QStringLiteral("Visto por")));
  EXPECT_TRUE(t.contains(QStringLiteral("MARIA PREFEITA")));

  // The net debt and the ratio are bold, the others not.
  TMemoryPipeline linha({QStringLiteral("ORDEM")});
  // The same Detail band serves every pass, so a handler that only switched bold on would leave
  // row 6 bold after row 5. That is why plain and bold rows alternate here.
  for (int ordem : {4, 5, 6, 7}) {
    linha.clear();
    linha.appendRow({ordem});
    // The handler reads ORDEM from the current row, so the pipeline has to be placed on the new
    // row first.
    linha.first();
    m.Relatorio.Detail.BeforePrint(m.Relatorio.Detail, &linha);
    EXPECT_EQ(m.Relatorio.Detail.element(QStringLiteral("dbValor"))->Font.Bold, ordem == 5 || ordem == 7)
        << ordem;
  }
}

TEST_F(DividaConsolidadaTest, SemOsNumerosDoQuadrimestreAvisa) {
  // Only the second period has a row, so the third has nothing to print and the report must warn
  // without writing a file.
  grava(1, 2, "S", "4000.00");
  TdmdDividaConsolidada m(dm->Conexao, *dm->CadCli, nullptr);
  m.FiltroTela = filtroA(QString());
  m.ArquivoPDF = pasta + QStringLiteral("vazia.pdf");
  m.Imprimir();
  EXPECT_EQ(mensagens.texts(), QStringList{TdmdDividaConsolidada::MsgSemDados()});
  EXPECT_TRUE(TdmdDividaConsolidada::MsgSemDados().startsWith(QStringLiteral("Dados não Encontrados!\n")));
  EXPECT_FALSE(QFile::exists(m.ArquivoPDF));
  // A database without the table of the fiscal-responsibility report.
  exec(QStringLiteral("DROP TABLE ANEXO_RGF_02"));
  // Without clearing, the list would hold both warnings and the comparison would fail. The missing
  // table must lead to the same message and not to an error that escapes Imprimir.
  mensagens.clear();
  m.Imprimir();
  EXPECT_EQ(mensagens.texts(), QStringList{TdmdDividaConsolidada::MsgSemDados()});
  EXPECT_FALSE(QFile::exists(m.ArquivoPDF));
}

}  // namespace
