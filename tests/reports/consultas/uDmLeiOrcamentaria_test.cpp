// The plan and budget law demonstratives: one block per registered law, the
// budget by sphere, and the typed percentages (the first typed row; empty,
// and the empty document stored, before any typing); the PDFs read back.
#include "reports/consultas/uDmLeiOrcamentaria.h"

#include "core/data/ClientDataSet.h"
#include "tests/reports/consultas/ConsultasFixture.h"

namespace {

// Registers plans, guidelines and a budget law, prints the demonstrative of each and compares
// fields and text lines with the stored data. The three reports share one helper, imprime, which
// sets the filter, prints and returns the PDF text. The budget law report also depends on a stored
// document with typed percentages, so its test runs it twice: first with no document stored, then
// after saving one through the data module. That order matters, because the first run itself
// stores an empty document.
class LeisTest : public ConsultasTest {
 protected:
  void SetUp() override {
    ConsultasTest::SetUp();
    // Two plans under the same module must give two blocks in one report. Their places of
    // publication differ, so a search for a word of one finds the right block.
    exec(QStringLiteral(
        "INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, MODULO, LEI, DTLEI, ANOINI, ANOFIM, DTPUBL, "
        "VEICPUBL) VALUES (1, 'PPA', '1.200/2021', '2021-12-10', 2022, 2025, '2021-12-12', "
        "'DIARIO OFICIAL DO MUNICIPIO')"));
    exec(QStringLiteral(
        "INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, MODULO, LEI, DTLEI, ANOINI, ANOFIM, DTPUBL, "
        "VEICPUBL) VALUES (2, 'PPA', '1.350/2025', '2025-11-20', 2026, 2029, '2025-11-22', "
        "'MURAL DA PREFEITURA')"));
    // The same table holds the guidelines law, told apart by MODULO. Its first and last year are
    // equal and print as the single exercise 2025, where a plan prints a range.
    exec(QStringLiteral(
        "INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, MODULO, LEI, DTLEI, ANOINI, ANOFIM, DTPUBL, "
        "VEICPUBL) VALUES (3, 'LDO', '1.300/2024', '2024-07-01', 2025, 2025, '2024-07-03', "
        "'DIARIO OFICIAL')"));
    exec(QStringLiteral(
        "INSERT INTO PARAMORC (PK_PARAMORC, LEI, DTLEI, DTPUBLICACAO, LOCAL_PUBLICACAO) VALUES "
        "(1, '1.320/2024', '2024-12-15', '2024-12-16', 'DIARIO OFICIAL DO MUNICIPIO')"));
    // The last amount has no sphere: it belongs to neither the fiscal nor the social security
    // figure but still counts in the overall total.
    const std::pair<QVariant, const char*> dotacoes[] = {{QStringLiteral("10"), "1000.00"},
                                                         {QStringLiteral("10"), "250.50"},
                                                         {QStringLiteral("20"), "500.00"},
                                                         {QVariant(), "200.00"}};
    int i = 0;
    // The parameter :P0 appears twice, so the key and the sheet number are the same running
    // number, starting at 1.
    for (const auto& [esfera, valor] : dotacoes)
      exec(QStringLiteral("INSERT INTO DESORC (PK_DESORC, FICHA, ESFERA, DOTAC) VALUES (:P0, :P0, :P1, :P2)"),
           {++i, esfera, QString::fromLatin1(valor)});
  }
  // A template, so that it takes any report offering FiltroTela, ArquivoPDF and Imprimir. The
  // module stays with the caller, who reads its rows afterwards.
  template <class Modulo>
  QString imprime(Modulo& m, const char* pdf) {
    m.FiltroTela = filtro<TFiltroTelaD>(QStringLiteral("1"));
    // The reports run here with the initial date left blank, which must not stop them from
    // printing.
    m.FiltroTela.DataInicial.clear();
    m.ArquivoPDF = pasta + QString::fromLatin1(pdf);
    m.Imprimir();
    return Pdf(m.ArquivoPDF);
  }
};

TEST_F(LeisTest, PlanoEDiretrizes) {
  TdmDemonstrativoPlanoPlurianual ppa(dm->Conexao, *dm->CadCli, &assinaturas);
  const QString t = imprime(ppa, "ppa.pdf");
  // Stops the test when the count is wrong, since the next check reads row 0.
  ASSERT_EQ(ppa.Linhas().rowCount(), 2);
  // Built from the first and last year of the law, 2022 and 2025.
  EXPECT_EQ(ppa.Campo(0, QStringLiteral("QUADRIENIO")).toString(), QStringLiteral("2022 - 2025"));
  EXPECT_TRUE(t.contains(QStringLiteral("DEMONSTRATIVO PLANO PLURIANUAL"))) << t.toStdString();
  EXPECT_EQ(LinhaCom(t, QStringLiteral("1.200/2021")),
            QStringLiteral("Nº da Lei: 1.200/2021 Data da Lei: 10/12/2021 Quadriênio: 2022 - 2025"));
  // This line belongs to the second plan and shows that each block carries its own publication
  // data.
  EXPECT_EQ(
      LinhaCom(t, QStringLiteral("MURAL")),
      QStringLiteral("Data da publicação oficial: 22/11/2025 Meios de divulgação:* MURAL DA PREFEITURA"));
  EXPECT_TRUE(t.contains(QStringLiteral("MARIA PREFEITA")));
  TdmDemonstrativoDaLeiDeDiretrizesOrcamentarias ldo(dm->Conexao, *dm->CadCli, &assinaturas);
  const QString tl = imprime(ldo, "ldo.pdf");
  // The two plans in the same table must not leak into this report, hence a single row.
  ASSERT_EQ(ldo.Linhas().rowCount(), 1);
  EXPECT_TRUE(tl.contains(QStringLiteral("DEMONSTRATIVO DA LEI DE LDO")));
  EXPECT_EQ(LinhaCom(tl, QStringLiteral("1.300/2024")),
            QStringLiteral("Nº da Lei: 1.300/2024 Data da Lei: 01/07/2024 Exercício: 2025"));
}

TEST_F(LeisTest, LeiOrcamentariaComPercentuais) {
  {
    // The inner block ends this report's life before the percentages are saved, so the second run
    // starts from a new object.
    TDmLeiOrcamentaria loa(*dm, &assinaturas);
    const QString t = imprime(loa, "loa1.pdf");
    // Before any typing: the empty document is stored and the percentages print empty.
    EXPECT_TRUE(dm->XML_DB_EXISTE(TDmLeiOrcamentaria::Documento()));
    // Null and not zero: the report keeps a percentage that was never typed apart from one typed
    // as 0.
    EXPECT_TRUE(loa.Campo(0, QStringLiteral("P_SUPERAVIT")).isNull());
    // 1000 + 250.50 + 500 + 200 = 1950.50, including the amount without a sphere; the fiscal
    // figure below is 1000 + 250.50.
    EXPECT_EQ(loa.Valor(0, QStringLiteral("VL_REC_ESTIMADA_DESPESA_FIXADA")), R("1950.50"));
    EXPECT_EQ(loa.Valor(0, QStringLiteral("VL_ORCAMENTO_FISCAL")), R("1250.50"));
    EXPECT_EQ(loa.Valor(0, QStringLiteral("VL_ORCAMENTO_SEGURIDADE")), R("500"));
    EXPECT_TRUE(t.contains(QStringLiteral("DEMONSTRATIVO DA LEI ORÇAMENTÁRIA ANUAL"))) << t.toStdString();
    EXPECT_EQ(LinhaCom(t, QStringLiteral("receita estimada")),
              QStringLiteral("Valor da receita estimada e despesa fixada na Lei Orçamentária: 1.950,50"));
    // With a null percentage the line holds its label alone, with no number in front.
    EXPECT_EQ(LinhaCom(t, QStringLiteral("% superavit")), QStringLiteral("% superavit financeiro"));
    EXPECT_TRUE(t.contains(QStringLiteral("PERÍODO")));
    EXPECT_FALSE(t.contains(QStringLiteral("31.12.2025")));
  }
  TClientDataSet cds;
  // The order of these fields is the order in which AppendRecord fills them: 10 for the annulment,
  // 20.5 for the surplus, 30 for the excess.
  for (const char* c : {"P_ANULACAO_DOTACAO", "P_SUPERAVIT", "P_EXCESSO"})
    cds.FieldDefs.Add(QString::fromLatin1(c), TFieldType::ftCurrency);
  // The field definitions have to be in place before the dataset is created, and the records can
  // be added only after that.
  cds.CreateDataSet();
  cds.AppendRecord(
      {QVariant::fromValue(R("10")), QVariant::fromValue(R("20.5")), QVariant::fromValue(R("30"))});
  // A second row with other values proves that the report takes the first one: 2 instead of 20.5
  // would mean the wrong row was read.
  cds.AppendRecord({QVariant::fromValue(R("1")), QVariant::fromValue(R("2")), QVariant::fromValue(R("3"))});
  // Folds the two inserted records into the base data, so they are no longer pending changes when
  // the document is saved.
  cds.MergeChangeLog();
  // Saved under the same document name the report reads, taking the place of the empty one left by
  // the first run. If saving fails, the checks below would mean nothing, so the test stops.
  ASSERT_TRUE(dm->SAVE_XML_DB(cds, TDmLeiOrcamentaria::Documento()));
  TDmLeiOrcamentaria loa(*dm, &assinaturas);
  const QString t = imprime(loa, "loa2.pdf");
  EXPECT_EQ(loa.Valor(0, QStringLiteral("P_SUPERAVIT")), R("20.5"));
  // The number is now printed before the label, with two decimals: 20.5 becomes 20,50.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("% superavit")), QStringLiteral("20,50 % superavit financeiro"));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("% excesso")), QStringLiteral("30,00 % excesso de arrecadação"));
  // Number and date come from the PARAMORC row; that row holds no year, yet the line must show the
  // exercise 2025.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("Nº da Lei")),
            QStringLiteral("Nº da Lei 1.320/2024 Data da Lei 15/12/2024 Exercício 2025"));
}

}  // namespace
