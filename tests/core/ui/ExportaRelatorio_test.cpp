// Silent export of a report: the PDF file is written without dialog, the
// report's device and dialog are put back also after a failure, the second
// PDF pass, and the spreadsheet device through its installed exporter.
#include "core/reporting/ReportOutput.h"
#include "core/ui/ExportaRelatorio.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ExportaRelatorioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    rel.Name = QStringLiteral("ppTeste");
    rel.Title = QStringLiteral("Balancete");
    rel.TitleBand.Height = 10;
    rel.TitleBand.add(
        TReportElement::label(QStringLiteral("lbTitulo"), QStringLiteral("BALANCETE"), 0, 0, 60, 4));
    rel.Output.DeviceType = QStringLiteral("Printer");
    rel.Output.ShowPrintDialog = false;
    rel.Output.PdfAuthor = QStringLiteral("Contador");
  }
  void saidaRestaurada() {
    EXPECT_EQ(rel.Output.DeviceType, QStringLiteral("Screen"));
    EXPECT_TRUE(rel.Output.ShowPrintDialog);
    EXPECT_EQ(rel.Output.PdfAuthor, QStringLiteral("Contador"));
    EXPECT_EQ(rel.Title, QStringLiteral("Balancete"));
  }
  static QByteArray le(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir dir;
  TReport rel;
};

TEST_F(ExportaRelatorioTest, PdfIsWrittenAndTheSettingsComeBack) {
  const QString arquivo = dir.filePath(QStringLiteral("BALANCETE.PDF"));
  ExportaRelatorioArquivo(rel, QStringLiteral("PDF"), arquivo, false);
  EXPECT_TRUE(le(arquivo).startsWith("%PDF"));
  saidaRestaurada();

  QFile::remove(arquivo);
  ExportaRelatorioArquivo(rel, QStringLiteral("PDF"), arquivo, true);
  EXPECT_TRUE(le(arquivo).startsWith("%PDF"));
  saidaRestaurada();
}

TEST_F(ExportaRelatorioTest, FailuresReachTheCallerAndLeaveTheReportAsItWas) {
  // A folder that does not exist: the PDF cannot be written.
  EXPECT_THROW(ExportaRelatorioArquivo(rel, QStringLiteral("PDF"),
                                       dir.filePath(QStringLiteral("nao/existe/R.PDF")), false),
               EReportError);
  saidaRestaurada();
  // The preview is not a file device.
  EXPECT_THROW(
      ExportaRelatorioArquivo(rel, QStringLiteral("Screen"), dir.filePath(QStringLiteral("R.PDF")), false),
      EReportError);
  saidaRestaurada();
  // A spreadsheet into a folder that does not exist.
  EXPECT_THROW(ExportaRelatorioArquivo(rel, QStringLiteral("XLSX"),
                                       dir.filePath(QStringLiteral("nao/existe/R.XLSX")), false),
               EReportError);
  saidaRestaurada();
}

TEST_F(ExportaRelatorioTest, SpreadsheetDeviceWritesAWorkbook) {
  const QString arquivo = dir.filePath(QStringLiteral("R.XLSX"));
  ExportaRelatorioArquivo(rel, QStringLiteral("XLSX"), arquivo, false);
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.read(2), QByteArray("PK"));  // a workbook is a zip package
  saidaRestaurada();
}

}  // namespace
