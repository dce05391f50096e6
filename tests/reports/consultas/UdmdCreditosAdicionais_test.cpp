// The additional credits and QDD changes on a small budget: which entries
// each report counts (the credit kind of the appropriation, the entry kind,
// the sign of reductions), the lines per decree worked out by hand, the
// zero-value reprint question, and the PDF read back.
#include "reports/consultas/UdmdCreditosAdicionais.h"

#include "tests/reports/consultas/ConsultasFixture.h"

#include <QFile>

namespace {

// The order matters: valores() returns the amounts in this order, and the expected rows below are
// written to match, with the total last.
const QStringList kFonte{QStringLiteral("ANULACAO"), QStringLiteral("EXCESSO"), QStringLiteral("SUPERAVIT"),
                         QStringLiteral("OUTRAS_FONTES"), QStringLiteral("TOTAL")};
const QStringList kValor{QStringLiteral("VALOR")};

// Sets up decrees, appropriations and entries that differ in one condition at a time, and prints
// the four reports over the same rows to see which entries each one takes. imprime() builds any of
// the report modules, sets its filter and file and prints; valores() and decretos() then read the
// lines left in the module. The fixture's mensagens records the questions asked and supplies the
// answers, which a test must queue before it prints.
class CreditosTest : public ConsultasTest {
 protected:
  void SetUp() override {
    ConsultasTest::SetUp();
    fichas({
        {1, 1, "1000.00", QStringLiteral("OR")},  // budgeted: supplementary
        {2, 1, "0", QStringLiteral("OR")},        // no budget, ordinary credit: supplementary
        {3, 1, "0", QStringLiteral("ES")},        // special
        {4, 1, "0", QStringLiteral("EX")},        // extraordinary
        {5, 1, "0", QVariant()},                  // no budget and no credit: none of the three
        {6, 2, "500.00", QStringLiteral("OR")},   // another entity
    });
    // The only decree with a publication date of its own, a day after the decree, so the two
    // columns can be told apart in print.
    exec(
        QStringLiteral("INSERT INTO CADDECRETO (DECRETO, DECRETONUM, DTLAN, DATAPUB, LEI) VALUES "
                       "(1, '001/2025', '2025-03-10 00:00', '2025-03-11', '100/2024')"));
    exec(
        QStringLiteral("INSERT INTO CADDECRETO (DECRETO, DECRETONUM, DTLAN, LEI) VALUES "
                       "(2, '002/2025', '2025-06-01 00:00', '100/2024')"));
    // Its only entry is dated before 2025, so this decree stays out of the normal reports and
    // appears just in the list of zero values.
    exec(
        QStringLiteral("INSERT INTO CADDECRETO (DECRETO, DECRETONUM, DTLAN, LEI) VALUES "
                       "(3, '090/2024', '2024-12-30 00:00', '100/2024')"));
    struct Entrada {
      int decreto, ficha, ie;
      const char* valor;
      QDate data;
    };
    // The third number picks the column: 1 is ANULACAO, 2 EXCESSO, 3 SUPERAVIT, 4 and 5 together
    // OUTRAS_FONTES, and 8 belongs to the QDD changes alone. The sheet's credit kind picks the
    // report.
    const Entrada entradas[] = {
        {1, 1, 1, "300.00", {2025, 3, 10}},    // reduction
        {1, 1, 1, "-50.00", {2025, 3, 10}},    // reduction of the other side: not counted
        {1, 2, 3, "200.00", {2025, 3, 10}},    // surplus
        {1, 3, 2, "150.00", {2025, 3, 10}},    // special, revenue excess
        {1, 5, 2, "99.00", {2025, 3, 10}},     // no credit kind
        {2, 1, 4, "40.00", {2025, 6, 1}},      // other sources
        {2, 1, 5, "10.00", {2025, 6, 1}},      // other sources
        {2, 4, 3, "70.00", {2025, 6, 1}},      // extraordinary
        {2, 1, 8, "25.00", {2025, 6, 1}},      // QDD
        {2, 1, 8, "-5.00", {2025, 6, 1}},      // QDD, negative: not counted
        {2, 6, 2, "500.00", {2025, 6, 1}},     // entity 2
        {3, 1, 2, "1000.00", {2024, 12, 31}},  // before the period
    };
    for (const Entrada& e : entradas)
      exec(QStringLiteral(
               "INSERT INTO DESALD (DECRETO, FICHA, IE, VALOR, DTLAN) VALUES (:P0, :P1, :P2, :P3, :P4)"),
           {e.decreto, e.ficha, e.ie, QString::fromLatin1(e.valor), e.data});
  }

  // The default file name is shared by several prints of one test, which does no harm there
  // because the values are read from the module and not from the PDF.
  template <class Modulo>
  std::unique_ptr<Modulo> imprime(const QString& entidade, const char* pdf = "c.pdf") {
    auto m = std::make_unique<Modulo>(dm->Conexao, *dm->CadCli, &assinaturas);
    m->FiltroTela = filtro<TFiltroTelaC>(entidade);
    m->ArquivoPDF = pasta + QString::fromLatin1(pdf);
    m->Imprimir();
    return m;
  }
  template <class Modulo>
  static QStringList decretos(const Modulo& m) {
    QStringList r;
    for (int i = 0; i < m.Linhas().rowCount(); ++i) r << m.Campo(i, QStringLiteral("DECRETONUM")).toString();
    return r;
  }
};

TEST_F(CreditosTest, LinhasPorDecretoEClassificacao) {
  auto sup = imprime<TdmCreditosSuplementares>(QStringLiteral("1"));
  EXPECT_EQ(decretos(*sup), (QStringList{QStringLiteral("001/2025"), QStringLiteral("002/2025")}));
  // Decree 1 has 300 + 200 = 500; the -50.00, the special 150.00 and the 99.00 without credit kind
  // stay out. Decree 2 has 40 + 10 = 50 from other sources, without the 25.00 of the QDD.
  EXPECT_EQ(valores(*sup, kFonte), (std::vector<std::vector<Currency>>{Rs({"300", "0", "200", "0", "500"}),
                                                                       Rs({"0", "0", "0", "50", "50"})}));
  auto cons = imprime<TdmCreditosSuplementares>(QString());
  // With no entity chosen, the 500.00 of entity 2 joins decree 2 as revenue excess: 500 + 50 =
  // 550.
  EXPECT_EQ(valores(*cons, kFonte), (std::vector<std::vector<Currency>>{Rs({"300", "0", "200", "0", "500"}),
                                                                        Rs({"0", "500", "0", "50", "550"})}));
  auto esp = imprime<TdmCreditosEspeciais>(QStringLiteral("1"));
  EXPECT_EQ(decretos(*esp), QStringList{QStringLiteral("001/2025")});
  EXPECT_EQ(valores(*esp, kFonte), (std::vector<std::vector<Currency>>{Rs({"0", "150", "0", "0", "150"})}));
  auto ext = imprime<TdmCreditosExtraordinarios>(QStringLiteral("1"));
  EXPECT_EQ(decretos(*ext), QStringList{QStringLiteral("002/2025")});
  EXPECT_EQ(valores(*ext, kValor), (std::vector<std::vector<Currency>>{Rs({"70"})}));
  auto qdd = imprime<TdmAlteracoesQDD>(QStringLiteral("1"));
  EXPECT_EQ(decretos(*qdd), QStringList{QStringLiteral("002/2025")});
  EXPECT_EQ(valores(*qdd, kValor), (std::vector<std::vector<Currency>>{Rs({"25"})}));
  // A decree without publication date takes its own date.
  EXPECT_EQ(qdd->Campo(0, QStringLiteral("DTPUBLICACAO")).toDate(), QDate(2025, 6, 1));
  // Each of the five prints found lines, so none had to ask about zero values.
  EXPECT_TRUE(mensagens.boxes().isEmpty());
}

TEST_F(CreditosTest, PdfDoSuplementar) {
  auto m = imprime<TdmCreditosSuplementares>(QStringLiteral("1"), "sup.pdf");
  const QString t = TextoPdf(m->ArquivoPDF);
  EXPECT_TRUE(
      t.contains(QStringLiteral("DEMONSTRATIVO DE ABERTURA DE CRÉDITOS ADICIONAIS SUPLEMENTARES POR FONTE")))
      << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("CAMARA MUNICIPAL DE TESTE")));
  EXPECT_TRUE(t.contains(QStringLiteral("Superávit Financeiro")));
  // The dates are those of the decree and of its publication, with the law between them.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("001/2025")),
            QStringLiteral("001/2025 10/03/2025 100/2024 11/03/2025 300,00 0,00 200,00 0,00 500,00"));
  // The total line is found by its own amount, 500 + 50 = 550, which no decree line has.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("550,00")), QStringLiteral("300,00 0,00 200,00 50,00 550,00"));
  EXPECT_TRUE(t.contains(QStringLiteral("MARIA PREFEITA")));
  EXPECT_TRUE(t.contains(QStringLiteral("ANA CONTADORA")));
  EXPECT_FALSE(t.contains(QStringLiteral("JOSE TESOUREIRO")));
  EXPECT_FALSE(t.contains(QStringLiteral("CONSOLIDADO")));
}

TEST_F(CreditosTest, SemLinhasPerguntaPelosZerados) {
  // Yes: every decree that has entries, of any entity and period, at zero.
  mensagens.answer(mrYes);
  // Entity 2 has a single entry, a supplementary one, so its special credits are empty and the
  // question comes up.
  auto sim = imprime<TdmCreditosEspeciais>(QStringLiteral("2"), "sim.pdf");
  EXPECT_EQ(mensagens.texts(), QStringList{TdmCreditosAdicionais::MsgSemDados()});
  // The order follows the decree number as text and not the date: 090/2024 is the oldest and comes
  // last.
  EXPECT_EQ(decretos(*sim), (QStringList{QStringLiteral("001/2025"), QStringLiteral("002/2025"),
                                         QStringLiteral("090/2024")}));
  for (const auto& l : valores(*sim, kFonte)) EXPECT_EQ(l, Rs({"0", "0", "0", "0", "0"}));
  // The decree's own date also stands in for the missing publication date in this list, so it is
  // printed twice.
  EXPECT_EQ(LinhaCom(TextoPdf(sim->ArquivoPDF), QStringLiteral("090/2024")),
            QStringLiteral("090/2024 30/12/2024 100/2024 30/12/2024 0,00 0,00 0,00 0,00 0,00"));
  // No: the report prints blank.
  mensagens.clear();
  // Queued after clear() and before the print, so that the list of texts holds this question
  // alone.
  mensagens.answer(mrNo);
  auto nao = imprime<TdmCreditosExtraordinarios>(QStringLiteral("2"), "nao.pdf");
  EXPECT_EQ(mensagens.texts(), QStringList{TdmCreditosAdicionais::MsgSemDados()});
  EXPECT_EQ(nao->Linhas().rowCount(), 0);
  const QString t = TextoPdf(nao->ArquivoPDF);
  EXPECT_TRUE(t.contains(QStringLiteral("EXTRAORDINÁRIOS")));
  // Decree 002/2025 holds the extraordinary credit of entity 1, so its absence also shows that the
  // filter by entity works.
  EXPECT_FALSE(t.contains(QStringLiteral("002/2025")));
  // The QDD changes print blank without asking.
  mensagens.clear();
  auto qdd = imprime<TdmAlteracoesQDD>(QStringLiteral("2"), "qdd.pdf");
  EXPECT_TRUE(mensagens.boxes().isEmpty());
  EXPECT_EQ(qdd->Linhas().rowCount(), 0);
  // A report without lines still writes its file, unlike one refused for a wrong filter.
  EXPECT_TRUE(QFile::exists(qdd->ArquivoPDF));
}

TEST_F(CreditosTest, EntradaInvalidaNaoImprime) {
  TdmCreditosSuplementares m(dm->Conexao, *dm->CadCli, &assinaturas);
  m.FiltroTela = filtro<TFiltroTelaC>(QStringLiteral("99"));
  m.ArquivoPDF = pasta + QStringLiteral("ruim.pdf");
  m.Imprimir();
  // The list holds this message and nothing else: the unknown entity stops the print before the
  // question about zero values could be asked.
  EXPECT_EQ(mensagens.texts(), QStringList{TdmDemonstrativo::MsgEntidadeInexistente(QStringLiteral("99"))});
  EXPECT_FALSE(QFile::exists(m.ArquivoPDF));
}

}  // namespace
