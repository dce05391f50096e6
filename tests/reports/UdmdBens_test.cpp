// The asset demonstratives on a small journal: the line read exactly (worked
// out by hand from the rules of each column), the PDF read back, and the bad
// input that prints nothing.
#include "reports/UdmdBens.h"

#include "core/reporting/MemoryPipeline.h"
#include "tests/core/reporting/RelatoriosFixture.h"
#include "tests/support/PdfTexto.h"

#include <QFile>

namespace {

// Feeds a small accounting journal to the two asset modules, TdmdBensImoveis and TdmdBensMoveis,
// and checks the single line each one computes. The account selects the module, while the entry
// type, the debit or credit side and the event select the column. Tests go through le, which
// returns the computed line, or through Imprimir, which writes a PDF or reports one message. The
// signers' pipeline is a fixture member because modules receive a pointer to it, so it must
// outlive them.
class BensTest : public RelatoriosTest {
 protected:
  void SetUp() override {
    RelatoriosTest::SetUp();
    insereCamaraEOutra();
    for (const char* conta : {"123210100", "123110100", "123810201", "123810101"})
      exec(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO) VALUES (:P0)"), {QString::fromLatin1(conta)});
    struct Linha {
      int ug;
      const char* conta;
      QDate data;
      int ie;
      const char* debito;
      const char* credito;
      const char* evento;
    };
    // One row per rule. The disposal counts in two columns, so budget write-offs are 50.25 + 40.00
    // = 90.25, but it lowers the closing balance once. The depreciation also has IE 5 and a
    // credit, yet its account keeps it out of the write-offs. Entry type 33 shows in no movement
    // column.
    const Linha linhas[] = {
        {1, "123210100", {2025, 1, 1}, 1, "1000.00", "0", ""},        // opening balance
        {1, "123210100", {2025, 3, 10}, 5, "250.50", "0", ""},        // addition, budget
        {1, "123210100", {2025, 4, 10}, 5, "0", "50.25", ""},         // write-off, budget
        {1, "123210100", {2025, 5, 10}, 10, "100.00", "0", ""},       // addition, independent
        {1, "123210100", {2025, 6, 10}, 18, "0", "20.00", ""},        // write-off, independent
        {1, "123810201", {2025, 12, 31}, 5, "0", "30.00", ""},        // depreciation
        {1, "123210100", {2025, 7, 1}, 5, "0", "40.00", "15.R.007"},  // disposal (also a budget write-off)
        {2, "123210100", {2025, 3, 10}, 5, "999.00", "0", ""},        // another entity
        {1, "123110100", {2025, 3, 10}, 5, "77.00", "0", ""},         // movable property
        {1, "123210100", {2025, 12, 31}, 33, "5.00", "0", ""},        // closing entry: closing balance only
    };
    for (const Linha& l : linhas)
      exec(QStringLiteral("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, EVENTO) "
                          "VALUES (:P0, :P1, :P2, :P3, :P4, :P5, :P6)"),
           {l.ug, QString::fromLatin1(l.conta), l.data, l.ie, QString::fromLatin1(l.debito),
            QString::fromLatin1(l.credito), QString::fromLatin1(l.evento)});
    // The list order gives the region on the page: left, centre, right. The third text of each
    // signer is what prints after "Matrícula:".
    defineAssinantes(assinaturas, {{"MARIA PREFEITA", "PREFEITA", "529.982.247-25"},
                                   {"JOSE TESOUREIRO", "TESOUREIRO", ""},
                                   {"ANA CONTADORA", "CONTADORA", "111.444.777-35"}});
  }
  // An empty entity means consolidated, and LblCons is switched on in that case only. The centre
  // region is not set here, which the PDF test relies on when it expects the second signer to be
  // absent.
  static TFiltroTelaA filtro(const QString& entidade) {
    TFiltroTelaA f;
    f.Entidade = entidade;
    f.DataInicial = QStringLiteral("01.01.2025");
    f.DataFinal = QStringLiteral("31.12.2025");
    f.RegiaoEsq = true;
    f.RegiaoDir = true;
    f.LblCons = entidade.isEmpty();
    return f;
  }
  // Flattens the line in a fixed column order: opening balance, budget additions and write-offs,
  // independent additions and write-offs, depreciation, disposals, closing balance. The lists
  // given to esperado must follow the same order.
  static std::vector<Currency> valores(const TLinhaBens& l) {
    return {l.SALDO_INICIAL,      l.INCORPORACAO_EXECUCAO, l.BAIXA_EXECUCAO, l.INCORPORACAO_INDEPENDENTE,
            l.BAIXA_INDEPENDENTE, l.DEPRECIACAO,           l.ALIENACAO,      l.SALDO_FINAL};
  }
  // Takes the amounts as text so that cents are exact and no floating-point value is involved. The
  // parse result is dereferenced directly, so each literal must be a valid amount.
  static std::vector<Currency> esperado(std::initializer_list<const char*> v) {
    std::vector<Currency> r;
    for (const char* s : v) r.push_back(*Currency::fromString(QString::fromLatin1(s)));
    return r;
  }
  // Modulo must be named explicitly in the call, because no argument allows it to be deduced. The
  // PDF written on the way is not examined.
  template <class Modulo>
  std::vector<Currency> le(const QString& entidade) {
    Modulo m(dm->Conexao, *dm->CadCli, &assinaturas);
    m.FiltroTela = filtro(entidade);
    m.ArquivoPDF = pasta + QStringLiteral("nao.pdf");
    // Prepara runs in Imprimir; reading the line alone needs it too.
    m.Imprimir();
    return valores(m.Le());
  }

  TMemoryPipeline assinaturas;
};

TEST_F(BensTest, LinhaDoPeriodo) {
  // The closing balance is 1000 + 250.50 - 90.25 + 100 - 20 - 30 = 1210.25, plus the 5.00 closing
  // entry: 1215.25. The disposal column is not subtracted again, since its 40.00 is already inside
  // the 90.25.
  EXPECT_EQ(le<TdmdBensImoveis>(QStringLiteral("1")),
            esperado({"1000.00", "250.50", "90.25", "100.00", "20.00", "30.00", "40.00", "1215.25"}));
  // Without an entity, the 999.00 of entity 2 joins the budget additions: 250.50 + 999.00 =
  // 1249.50. The closing balance rises by the same amount, to 2214.25.
  EXPECT_EQ(le<TdmdBensImoveis>(QString()),
            esperado({"1000.00", "1249.50", "90.25", "100.00", "20.00", "30.00", "40.00", "2214.25"}));
  EXPECT_EQ(le<TdmdBensMoveis>(QStringLiteral("1")),
            esperado({"0", "77.00", "0", "0", "0", "0", "0", "77.00"}));
  // Entity 2 has no movable property, and the result is a line of zeros, not an error.
  EXPECT_EQ(le<TdmdBensMoveis>(QStringLiteral("2")), esperado({"0", "0", "0", "0", "0", "0", "0", "0"}));
}

TEST_F(BensTest, PdfComCabecalhoTotaisEAssinaturas) {
  TdmdBensImoveis m(dm->Conexao, *dm->CadCli, &assinaturas);
  m.FiltroTela = filtro(QStringLiteral("1"));
  m.ArquivoPDF = pasta + QStringLiteral("bens.pdf");
  m.Imprimir();
  const QString t = TextoPdf(m.ArquivoPDF);
  EXPECT_TRUE(t.contains(QStringLiteral("CAMARA MUNICIPAL DE TESTE"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("22.222.222/0001-22")));
  EXPECT_TRUE(t.contains(QStringLiteral("DEMONSTRATIVO DE BENS IMÓVEIS")));
  EXPECT_TRUE(t.contains(QStringLiteral("31.12.2025")));
  EXPECT_FALSE(t.contains(QStringLiteral("CONSOLIDADO")));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("Imóveis")),
            QStringLiteral("Imóveis 1.000,00 250,50 90,25 100,00 20,00 30,00 40,00 1.215,25"));
  // The report has a single asset line, so the totals row must repeat its figures.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("Totais")),
            QStringLiteral("Totais 1.000,00 250,50 90,25 100,00 20,00 30,00 40,00 1.215,25"));
  EXPECT_TRUE(t.contains(QStringLiteral("MARIA PREFEITA")));
  EXPECT_TRUE(t.contains(QStringLiteral("Visto por")));
  EXPECT_TRUE(t.contains(QStringLiteral("Matrícula: 529.982.247-25")));
  EXPECT_TRUE(t.contains(QStringLiteral("ANA CONTADORA")));
  // The centre region is off in the record: its block does not print.
  EXPECT_FALSE(t.contains(QStringLiteral("JOSE TESOUREIRO")));
  EXPECT_FALSE(t.contains(QStringLiteral("Conferido por")));
}

// Passes no signers at all. The left and right regions are still on in the filter, yet no
// signature block may print and the null pointer must be accepted.
TEST_F(BensTest, ConsolidadoMostraAMarca) {
  TdmdBensMoveis m(dm->Conexao, *dm->CadCli, nullptr);
  m.FiltroTela = filtro(QString());
  m.ArquivoPDF = pasta + QStringLiteral("moveis.pdf");
  m.Imprimir();
  const QString t = TextoPdf(m.ArquivoPDF);
  EXPECT_TRUE(t.contains(QStringLiteral("CONSOLIDADO")));
  EXPECT_TRUE(t.contains(QStringLiteral("PREFEITURA DE TESTE")));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("Móveis")),
            QStringLiteral("Móveis 0,00 77,00 0,00 0,00 0,00 0,00 0,00 77,00"));
  EXPECT_FALSE(t.contains(QStringLiteral("Visto por")));
}

TEST_F(BensTest, EntradaInvalidaNaoImprime) {
  struct Caso {
    const char* entidade;
    const char* inicial;
    const char* final_;
    QString mensagem;
  };
  // Dates must use dots, must exist in the calendar and must be in order; when the start lies
  // after the end, the initial date is the one reported. "1a" has to be refused as a whole and not
  // read as entity 1.
  const Caso casos[] = {
      {"1", "01.01.2025", "31/12/2025",
       TdmDemonstrativo::MsgDataInvalida(QStringLiteral("final"), QStringLiteral("31/12/2025"))},
      {"1", "01.01.2025", "", TdmDemonstrativo::MsgDataInvalida(QStringLiteral("final"), QStringLiteral(""))},
      {"1", "32.01.2025", "31.12.2025",
       TdmDemonstrativo::MsgDataInvalida(QStringLiteral("inicial"), QStringLiteral("32.01.2025"))},
      {"1", "01.02.2026", "31.12.2025",
       TdmDemonstrativo::MsgDataInvalida(QStringLiteral("inicial"), QStringLiteral("01.02.2026"))},
      {"99", "01.01.2025", "31.12.2025", TdmDemonstrativo::MsgEntidadeInexistente(QStringLiteral("99"))},
      {"1a", "01.01.2025", "31.12.2025", TdmDemonstrativo::MsgEntidadeInexistente(QStringLiteral("1a"))},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem.toStdString());
    mensagens.clear();
    TdmdBensImoveis m(dm->Conexao, *dm->CadCli, &assinaturas);
    m.FiltroTela = filtro(QString::fromLatin1(c.entidade));
    // Overwrites the valid dates set by filtro, so that in each case one input is wrong.
    m.FiltroTela.DataInicial = QString::fromLatin1(c.inicial);
    m.FiltroTela.DataFinal = QString::fromLatin1(c.final_);
    m.ArquivoPDF = pasta + QStringLiteral("ruim.pdf");
    m.Imprimir();
    EXPECT_EQ(mensagens.texts(), QStringList{c.mensagem});
    // The message alone is not enough: the refusal must come before a file is created.
    EXPECT_FALSE(QFile::exists(m.ArquivoPDF));
  }
}

}  // namespace
