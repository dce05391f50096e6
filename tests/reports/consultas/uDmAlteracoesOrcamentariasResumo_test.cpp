// The budget changes summary on a small budget: each column's conditions
// (credit kind with an empty credit taken as special, negative reductions
// left out, the movement kind of the decree), the grand total equal to the
// sum of the lines, and the PDF read back.
#include "reports/consultas/uDmAlteracoesOrcamentariasResumo.h"

#include "tests/reports/consultas/ConsultasFixture.h"

namespace {

// Stores a handful of budget changes, prints the summary and checks which column each change falls
// into and what the whole adds up to. A change is placed by its IE code together with the credit
// kind of its sheet or, for IE 9, the movement kind of its decree. SetUp gives the columns
// distinct amounts, so a change put in the wrong column can be told from the figures. The tests go
// through imprime, which returns the report with its rows and PDF path still readable.
class ResumoTest : public ConsultasTest {
 protected:
  void SetUp() override {
    ConsultasTest::SetUp();
    // Sheet 2 has no credit kind and sheet 5 belongs to entity 2, so the latter's changes count
    // only when no entity is chosen.
    fichas({
        {1, 1, "1000.00", QStringLiteral("OR")},
        {2, 1, "0", QVariant()},  // no credit kind: special
        {3, 1, "0", QStringLiteral("EX")},
        {4, 1, "0", QStringLiteral("OR")},
        {5, 2, "1000.00", QStringLiteral("OR")},
    });
    // Decree 1 has no movement kind; decrees 2, 3 and 4 carry R, T and F. The position in this
    // array plus one is the decree key used by the entries below.
    const QVariant tipos[] = {QVariant(), QStringLiteral("R"), QStringLiteral("T"), QStringLiteral("F")};
    for (int i = 0; i < 4; ++i)
      exec(QStringLiteral("INSERT INTO CADDECRETO (DECRETO, DECRETONUM, DTLAN, TIPOMOV) VALUES (:P0, :P1, "
                          "'2025-02-01 00:00', :P2)"),
           {i + 1, QStringLiteral("%1/2025").arg(i + 1), tipos[i]});
    struct Entrada {
      int decreto, ficha, ie;
      const char* valor;
      QDate data;
    };
    const QDate d(2025, 5, 5);
    // Four entries must vanish from the result for entity 1: the negative 30 and 8, the 99 under
    // IE 9 whose decree has no movement kind, and the 500 dated the year before. The 1000 on sheet
    // 5 is left out by its entity.
    const Entrada entradas[] = {
        {1, 1, 1, "100.00", d},
        {1, 1, 1, "-30.00", d},
        {1, 1, 2, "50.00", d},
        {1, 4, 3, "20.00", d},
        {1, 1, 4, "5.00", d},
        {1, 1, 5, "7.00", d},
        {1, 2, 1, "60.00", d},
        {1, 2, 2, "11.00", d},
        {1, 2, 3, "13.00", d},
        {1, 2, 5, "17.00", d},
        {1, 3, 2, "40.00", d},
        {1, 3, 1, "-8.00", d},
        {1, 1, 8, "9.00", d},
        {2, 1, 9, "21.00", d},
        {3, 1, 9, "22.00", d},
        {4, 1, 9, "23.00", d},
        {1, 1, 9, "99.00", d},
        {1, 5, 2, "1000.00", d},
        {1, 1, 2, "500.00", {2024, 12, 31}},
    };
    for (const Entrada& e : entradas)
      exec(QStringLiteral(
               "INSERT INTO DESALD (DECRETO, FICHA, IE, VALOR, DTLAN) VALUES (:P0, :P1, :P2, :P3, :P4)"),
           {e.decreto, e.ficha, e.ie, QString::fromLatin1(e.valor), e.data});
  }
  // An empty entity code asks for the consolidated summary; the code is also part of the PDF name.
  std::unique_ptr<TDmAlteracaoOrcamentariaResumo> imprime(const QString& entidade) {
    auto m = std::make_unique<TDmAlteracaoOrcamentariaResumo>(dm->Conexao, *dm->CadCli, &assinaturas);
    m->FiltroTela = filtro<TFiltroTelaD>(entidade);
    m->ArquivoPDF = pasta + QStringLiteral("resumo%1.pdf").arg(entidade);
    m->Imprimir();
    return m;
  }
};

TEST_F(ResumoTest, ColunasETotalGeral) {
  auto m = imprime(QStringLiteral("1"));
  // One row holds all the columns. The fourth, 12, joins IE 4 and IE 5 of the ordinary sheet (5 +
  // 7), while on the special sheet IE 5 stands alone as 17. The last three are the 21, 22 and 23
  // told apart by the decree.
  EXPECT_EQ(valores(*m, TDmAlteracaoOrcamentariaResumo::Campos()),
            (std::vector<std::vector<Currency>>{
                Rs({"100", "50", "20", "12", "60", "11", "13", "17", "40", "9", "0", "21", "22", "23"})}));
  // 182 for the ordinary sheets, 101 for the special one, 40 + 9 and 21 + 22 + 23 make 398.
  EXPECT_EQ(m->VarTotal, R("398"));
  auto c = imprime(QString());
  // The 1000 of entity 2 is added to the 50 of entity 1 in this column, and the grand total rises
  // by the same 1000 to 1398.
  EXPECT_EQ(c->Valor(0, QStringLiteral("SUPLEMENTAR_EXCESSO")), R("1050"));
  EXPECT_EQ(c->VarTotal, R("1398"));
}

// Uses the consolidated run, yet expects no consolidated label in the text; the period heading is
// printed.
TEST_F(ResumoTest, PdfComLinhasETotal) {
  auto m = imprime(QString());
  const QString t = TextoPdf(m->ArquivoPDF);
  EXPECT_TRUE(t.contains(QStringLiteral("DEMONSTRATIVO DAS ALTERAÇÕES ORÇAMENTÁRIAS – RESUMO")))
      << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("PERÍODO")));
  EXPECT_FALSE(t.contains(QStringLiteral("CONSOLIDADO")));
  EXPECT_FALSE(t.contains(QStringLiteral("31.12.2025")));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("Suplementares")),
            QStringLiteral("Suplementares Anulação de Dotação 100,00"));
  // A column with nothing in it keeps its line and prints zero.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("Comoção")), QStringLiteral("Comoção Intestina 0,00"));
  // The decree of kind T feeds this line: 22, not the 21 of R or the 23 of F.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("Transposição")),
            QStringLiteral("Transposição de dotações Nº da Lei Autorização 22,00"));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("TOTAL GERAL")),
            QStringLiteral("TOTAL GERAL DAS ALTERAÇÕES ORÇAMENTÁRIAS 1.398,00"));
  EXPECT_TRUE(t.contains(QStringLiteral("MARIA PREFEITA")));
}

}  // namespace
