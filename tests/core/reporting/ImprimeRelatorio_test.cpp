// The shared output routine and the small report routines: device choice,
// settings put on every report, a silent PDF of an empty report, and the
// court's annex texts by exercise.
#include "core/reporting/FuncoesAnexo.h"
#include "core/reporting/ImprimeRelatorio.h"
#include "core/reporting/MemoryPipeline.h"
#include "core/reporting/TRelatorioStringList.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Checks how a report's output settings are prepared and that a report without rows still reaches
// a PDF file, then covers some small helpers for annex texts, query text and string lists.
// PreparaSaidaRelatorio changes the report it is given: a file path selects PDF, and without one
// the device held by the report decides. The settings tests therefore start from values that
// differ from the expected ones.
TEST(ImprimeRelatorio, ChoosesTheDevice) {
  TReport r;
  // A path made only of blanks and tabs counts as no path, so no PDF is chosen.
  PreparaSaidaRelatorio(r, QStringLiteral(" \t "));
  EXPECT_EQ(r.Output.DeviceType, QStringLiteral("Screen"));

  TReport impressora;
  impressora.Output.DeviceType = QStringLiteral("Printer");
  PreparaSaidaRelatorio(impressora, QString());
  EXPECT_EQ(impressora.Output.DeviceType, QStringLiteral("Printer"));
  EXPECT_TRUE(impressora.Output.ShowPrintDialog);

  // The same report is prepared again: the path must win over the Printer device and switch off
  // the dialog that the previous call turned on.
  PreparaSaidaRelatorio(impressora, QStringLiteral("/tmp/saida.pdf"));
  EXPECT_EQ(impressora.Output.DeviceType, QStringLiteral("PDF"));
  EXPECT_FALSE(impressora.Output.ShowPrintDialog);
  EXPECT_EQ(impressora.Output.TextFileName, QStringLiteral("/tmp/saida.pdf"));
}

TEST(ImprimeRelatorio, PutsTheSameSettingsOverWhatTheLayoutHeld) {
  TReport r;
  r.Output.PreviewZoom = 75;
  r.Output.PdfA = false;
  r.Output.NoData = TNoDataBehavior::ShowMessage;
  PreparaSaidaRelatorio(r, QString());
  EXPECT_EQ(r.Output.PreviewZoom, 100);
  EXPECT_TRUE(r.Output.PreviewContinuous);
  EXPECT_TRUE(r.Output.PdfA);
  EXPECT_EQ(r.Output.PdfAuthor, AutorRelatorios());
  EXPECT_EQ(r.Output.NoData, TNoDataBehavior::BlankReport);
}

TEST(ImprimeRelatorio, AnEmptyReportGoesSilentlyToThePdfFile) {
  QTemporaryDir dir;
  TMemoryPipeline vazio({QStringLiteral("NOME")});
  TReport r;
  r.setPipeline(&vazio);
  // There are no rows and the report asks for a message in that case, yet the file must still be
  // written. The title band is its only content.
  r.Output.NoData = TNoDataBehavior::ShowMessage;
  TReportElement e;
  e.Text = QStringLiteral("TÍTULO");
  r.TitleBand.Height = 10;
  r.TitleBand.add(e);
  const QString arquivo = dir.filePath(QStringLiteral("rel.pdf"));
  ImprimeRelatorio(r, arquivo, QStringLiteral("TESTE"), true);
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.read(5).startsWith("%PDF"));
}

// An empty esperado means that the year and tipo have no text.
struct AnexoCaso {
  int ano, tipo;
  const char* esperado;
};

class RetornaAnexoTCTest : public ::testing::TestWithParam<AnexoCaso> {};

TEST_P(RetornaAnexoTCTest, GivesTheTextOfTheExercise) {
  EXPECT_EQ(RetornaAnexoTC(GetParam().ano, GetParam().tipo), QString::fromUtf8(GetParam().esperado));
}

// The result depends on both values: tipo 2 is empty for 2022 but gives ANEXO XV for 2024, while
// tipo 3 is empty for 2024. The year 2030 checks that a later exercise still gets a text.
INSTANTIATE_TEST_SUITE_P(
    Casos, RetornaAnexoTCTest,
    ::testing::Values(AnexoCaso{2010, 0, "ANEXO TC-47"},
                      AnexoCaso{2018, 1, "Resolução TC Nº 47, de 19 de dezembro de 2018"},
                      AnexoCaso{2022, 1, "Resolução TC Nº 190, de 14º de dezembro de 2022"},
                      AnexoCaso{2022, 2, ""}, AnexoCaso{2024, 2, "ANEXO XV"}, AnexoCaso{2024, 3, ""},
                      AnexoCaso{2025, 1, "Resolução TC Nº 300, de 19 de Novembro de 2025"},
                      AnexoCaso{2030, 2, "ANEXO VI"}));

TEST(FuncoesAnexo, CommandTextOfAMissingQueryIsEmptyAndUntouched) {
  // A null query must be accepted by both the setter and the getter.
  AtribuiComandoSQL(nullptr, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
  EXPECT_EQ(RetornaComandoSQL(nullptr), QString());
}

TEST(RelatorioStringList, BlankTextsAreNotAdded) {
  TRelatorioStringList l;
  EXPECT_EQ(l.Add(QStringLiteral("   ")), -1);
  EXPECT_TRUE(l.isEmpty());
  // Add returns the index of the new entry, 0 for the first, and -1 when nothing was added. Blanks
  // only decide whether a text is refused; an accepted text keeps its own.
  EXPECT_EQ(l.Add(QStringLiteral(" Razão ")), 0);
  EXPECT_EQ(l.first(), QStringLiteral(" Razão "));
}

}  // namespace
