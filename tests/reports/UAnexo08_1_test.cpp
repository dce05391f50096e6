// Annex 8.1 on a small revenue budget: one row per distinct level of each
// classification (a level repeating its parent gives none), the source only
// on the analytic level, the deductions apart, the initial and updated
// forecasts, the grand total's difference label and the scope filter.
#include "reports/UAnexo08_1.h"

#include "core/reporting/MemoryPipeline.h"
#include "tests/core/reporting/RelatoriosFixture.h"
#include "tests/support/PdfTexto.h"

namespace {

// Fills a small budget for two entities whose sums can be checked by hand; each test then runs the
// report module on it with its own filter.
class Anexo081Test : public RelatoriosTest {
 protected:
  void SetUp() override {
    RelatoriosTest::SetUp();
    exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')"));
    exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'FUNDO')"));
    // Code, name and type, where S marks a grouping level and A an analytic one. Levels in
    // between, such as 1700000000, have no entry here, and the expected rows have none for them
    // either.
    const char* const rectab[][3] = {
        {"1000000000", "RECEITAS CORRENTES", "S"},
        {"1100000000", "IMPOSTOS", "S"},
        {"1112500100", "IPTU", "A"},
        {"1718101000", "FPM", "A"},
        {"9510000000", "DEDUCOES", "S"},
        {"9517181010", "DEDUCAO DO FPM", "A"},
    };
    for (const auto& r : rectab)
      exec(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, TIPO) VALUES (:P0, :P1, :P2)"),
           {QString::fromLatin1(r[0]), QString::fromLatin1(r[1]), QString::fromLatin1(r[2])});
    struct Ficha {
      int ficha, empresa;
      const char* codre;
      const char* orcada;
    };
    // Record 3 is a deduction and is stored as negative, so a plain sum gives the net total: 1000
    // + 5000 - 1000 = 5000. Record 4 uses the same code as record 1 but belongs to entity 2, so a
    // broken entity filter would change the IPTU row.
    const Ficha fichas[] = {{1, 1, "1112500100", "1000"},
                            {2, 1, "1718101000", "5000"},
                            {3, 1, "9517181010", "-1000"},
                            {4, 2, "1112500100", "300"}};
    // The three source columns are the same for every record and come out joined as 1.500.0000.
    for (const Ficha& f : fichas)
      exec(QStringLiteral(
               "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TOTOR, EXTRA, FONINDUSO, FONGRUPO, FONCODIGO) "
               "VALUES (:P0, :P1, :P2, :P3, 'N', '1', '500', '0000')"),
           {f.ficha, f.empresa, QString::fromLatin1(f.codre), QString::fromLatin1(f.orcada)});
    // A change of 200 to record 1, which counts only in the updated forecast: 1000 becomes 1200.
    exec(QStringLiteral("INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (1, '2025-06-01', 200)"));
    // Record 1 collects 800 - 50 = 750. Its 999 from 2026 lies outside the filter's period and
    // must not be added.
    const QVariantList receitas[] = {{1, QDate(2025, 3, 1), 800},  {1, QDate(2025, 4, 1), -50},
                                     {2, QDate(2025, 5, 1), 5600}, {3, QDate(2025, 5, 1), -1120},
                                     {4, QDate(2025, 5, 1), 100},  {1, QDate(2026, 1, 2), 999}};
    for (const QVariantList& r : receitas)
      exec(QStringLiteral("INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (:P0, :P1, :P2)"), r);
  }

  // Builds a module for the year 2025. An empty entidade means no restriction to one entity;
  // atualizada is 0 for the initial forecast and 1 for the updated one. The dates need dots, since
  // the form with slashes is refused.
  std::unique_ptr<TdmAnexo08_1> modulo(const QString& entidade, int atualizada) {
    auto m = std::make_unique<TdmAnexo08_1>(dm->Conexao, *dm->CadCli);
    m->Filtro.Entidade = entidade;
    m->Filtro.DataINI = QStringLiteral("01.01.2025");
    m->Filtro.DataFIM = QStringLiteral("31.12.2025");
    m->Filtro.Atualizada = atualizada;
    return m;
  }
  // code | name | source | budgeted | collected | more | less
  static QStringList linhas(TMemoryPipeline& p) {
    // Walks the pipeline from its first row and leaves its cursor at the end.
    QStringList r;
    for (p.first(); !p.eof(); p.next()) {
      QStringList c;
      for (const char* f : {"N1", "NOME1", "FONTE"}) c << p.value(QString::fromLatin1(f)).toString();
      // Currency gives plain amounts with a decimal point, such as 6000.00, unlike the report's
      // labels, which use 230,00.
      for (const char* f : {"ORCADA_ATUAL", "ATUAL", "DIF_MAIS", "DIF_MENOS"})
        c << p.value(QString::fromLatin1(f)).value<Currency>().toString();
      r << c.join(u'|');
    }
    return r;
  }
};

TEST_F(Anexo081Test, NiveisEDeducoesComPrevisaoInicial) {
  auto m = modulo(QStringLiteral("1"), 0);
  ASSERT_TRUE(m->btnokClick());
  // The top row adds only its own branch: 1000 + 5000 = 6000 budgeted and 750 + 5600 = 6350
  // collected, so 350 more. The deductions stay apart, and -1120 against -1000 is 120 less. A row
  // fills just one of the two difference columns.
  EXPECT_EQ(linhas(m->QueryAnexo10), (QStringList{
                                         "1000000000|RECEITAS CORRENTES||6000.00|6350.00|350.00|0.00",
                                         "1100000000|IMPOSTOS||1000.00|750.00|0.00|250.00",
                                         "1112500100|IPTU|1.500.0000|1000.00|750.00|0.00|250.00",
                                         "1718101000|FPM|1.500.0000|5000.00|5600.00|600.00|0.00",
                                         "9510000000|DEDUCOES||-1000.00|-1120.00|0.00|120.00",
                                         "9517181010|DEDUCAO DO FPM||-1000.00|-1120.00|0.00|120.00",
                                     }));
  // The grand total brings the deductions back in: 6000 - 1000 = 5000 budgeted and 6350 - 1120 =
  // 5230 collected, which leaves the 230 shown in the label.
  EXPECT_EQ(m->Totais.Orcada.toString(), QStringLiteral("5000.00"));
  EXPECT_EQ(m->Totais.Arrecadada.toString(), QStringLiteral("5230.00"));
  // Collected above budgeted: the difference for more shows, the other hides.
  EXPECT_TRUE(m->Relatorio.element(QStringLiteral("ppLabMais"))->Visible);
  EXPECT_EQ(m->Relatorio.element(QStringLiteral("ppLabMais"))->Text, QStringLiteral("230,00"));
  EXPECT_FALSE(m->Relatorio.element(QStringLiteral("ppLabdifMenos"))->Visible);
}

TEST_F(Anexo081Test, PrevisaoAtualizadaEFiltroDeEscopo) {
  auto m = modulo(QStringLiteral("1"), 1);
  ASSERT_TRUE(m->btnokClick());
  // With the change of 200 the forecast is 6200, so the surplus falls from 350 to 150.
  EXPECT_EQ(linhas(m->QueryAnexo10).first(),
            QStringLiteral("1000000000|RECEITAS CORRENTES||6200.00|6350.00|150.00|0.00"));
  // The total follows in the same way: 5230 collected against 5200 is 30.
  EXPECT_EQ(m->Relatorio.element(QStringLiteral("ppLabMais"))->Text, QStringLiteral("30,00"));

  // All entities within the closing record's scope (entity 2 only).
  auto c = modulo(QString(), 1);
  // Without this condition the empty entity would let the records of entity 1 into the sums. With
  // it only record 4 is left, and classifications without a record in scope, such as FPM and the
  // deductions, give no row.
  c->Filtro.VarFILTROR =
      Condicao(QStringLiteral("RECDIS.EMPRESA"), TOperadorSQL::Igual, 2, QStringLiteral("FB_EMP"));
  ASSERT_TRUE(c->btnokClick());
  EXPECT_EQ(linhas(c->QueryAnexo10), (QStringList{"1000000000|RECEITAS CORRENTES||300.00|100.00|0.00|200.00",
                                                  "1100000000|IMPOSTOS||300.00|100.00|0.00|200.00",
                                                  "1112500100|IPTU|1.500.0000|300.00|100.00|0.00|200.00"}));
  // 100 collected against 300 is a shortfall of 200, so the two labels swap roles compared with
  // the first test.
  EXPECT_FALSE(c->Relatorio.element(QStringLiteral("ppLabMais"))->Visible);
  EXPECT_TRUE(c->Relatorio.element(QStringLiteral("ppLabdifMenos"))->Visible);
  EXPECT_EQ(c->Relatorio.element(QStringLiteral("ppLabdifMenos"))->Text, QStringLiteral("200,00"));
}

TEST_F(Anexo081Test, Pdf) {
  // Declared before the module, which receives its address, so it is destroyed after the module.
  TMemoryPipeline assinaturas({QStringLiteral("FAZ_DIREITA"), QStringLiteral("NOME_DIREITA"),
                               QStringLiteral("CARGO_DIREITA"), QStringLiteral("CPF_DIREITA")});
  assinaturas.appendRow({true, QStringLiteral("ANA CONTADORA"), QStringLiteral("CONTADORA"), QString()});
  TdmAnexo08_1 m(dm->Conexao, *dm->CadCli, &assinaturas);
  m.Filtro.DataINI = QStringLiteral("01.01.2025");
  m.Filtro.DataFIM = QStringLiteral("31.12.2025");
  m.Filtro.Entidade = QStringLiteral("1");
  m.Filtro.RegiaoDIR = true;
  m.ArquivoPDF = pasta + QStringLiteral("anexo81.pdf");
  // No btnokClick comes first: Imprimir on its own has to query the data and write the file.
  m.Imprimir();
  const QString t = TextoPdf(m.ArquivoPDF);
  EXPECT_TRUE(t.contains(QStringLiteral("COMPARATIVO DA RECEITA ORCADA COM A ARRECADADA")))
      << t.toStdString();
  // The line ends after the surplus: the zero in the column for less is left blank in print,
  // although the pipeline holds 0.00.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("1718101000")),
            QStringLiteral("1718101000 FPM 1.500.0000 5.000,00 5.600,00 600,00"));
  // The spaced-out caption comes back from the PDF with its letters joined.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("5.230,00")).remove(u' '),
            QStringLiteral("TOTALGERAL5.000,005.230,00230,00"));
  EXPECT_TRUE(t.contains(QStringLiteral("ANA CONTADORA")));
}

TEST_F(Anexo081Test, DataInvalidaNaoConsulta) {
  auto m = modulo(QStringLiteral("1"), 0);
  // Only the final date is wrong; the start date stays valid, so the message must name the final
  // one and repeat the text as typed.
  m->Filtro.DataFIM = QStringLiteral("31/12/2025");
  EXPECT_FALSE(m->btnokClick());
  EXPECT_EQ(mensagens.texts(), QStringList{TdmDemonstrativo::MsgDataInvalida(QStringLiteral("final"),
                                                                             QStringLiteral("31/12/2025"))});
  // No rows means that the refusal came before the pipeline was filled.
  EXPECT_EQ(m->QueryAnexo10.rowCount(), 0);
}

}  // namespace
