// A two-page report with a group, sums and a logo printed to a PDF file,
// read back with the poppler tools; and the PDF writer's refusals.
#include "core/reporting/MemoryPipeline.h"
#include "core/reporting/ReportEngine.h"
#include "core/reporting/ReportOutput.h"
#include "tests/core/reporting/ReportFixtures.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Prints a grouped report of 60 records to a PDF and checks the file from outside with
// command-line tools, then checks that bad paths and an unknown device are refused. The fixture
// builds data and layout anew for each test; the tests change only its output settings. The
// expected page break follows from the band heights, so changing one moves it. A tool that is not
// found, fails or runs past 60 seconds adds a test failure and gives an empty string, and the
// checks after it then run on empty text.
QString runTool(const char* tool, const QStringList& args) {
  const QString exe = QStandardPaths::findExecutable(QString::fromLatin1(tool));
  if (exe.isEmpty()) {
    ADD_FAILURE() << tool << " not found (install poppler-utils)";
    return {};
  }
  QProcess p;
  p.start(exe, args);
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    ADD_FAILURE() << tool << " failed: " << p.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The image is encoded in memory, so the test needs no picture file; the PNG bytes go straight
// into a field of the logo pipeline.
QByteArray pngLogo() {
  QImage img(64, 48, QImage::Format_RGB32);
  img.fill(QColor(20, 60, 160));
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return bytes;
}

// Fonte 01: 40 entries of 10,25 (410,00); fonte 02: 20 of 1.000,00
// (20.000,00); total 20.410,00. Body of 243 mm holds 39 rows after the
// first group header, so fonte 01 continues on page 2 and the report ends there.
class PdfReport : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    data.setFields({QStringLiteral("FONTE"), QStringLiteral("HISTORICO"), QStringLiteral("VALOR")});
    for (int i = 1; i <= 40; ++i)
      data.appendRow(
          {QStringLiteral("01"), QStringLiteral("Empenho %1").arg(i), QVariant::fromValue(money("10.25"))});
    for (int i = 41; i <= 60; ++i)
      data.appendRow(
          {QStringLiteral("02"), QStringLiteral("Empenho %1").arg(i), QVariant::fromValue(money("1000"))});
    logo.setFields({QStringLiteral("LOGO"), QStringLiteral("MOSTRA")});
    logo.appendRow({pngLogo(), QStringLiteral("S")});

    rep.Title = QStringLiteral("Relatório de Empenhos");
    rep.Page.MarginLeft = rep.Page.MarginTop = rep.Page.MarginRight = rep.Page.MarginBottom = 10;
    rep.setPipeline(&data);
    rep.setNamedPipeline(QStringLiteral("CdsLogo"), &logo);

    rep.PageHeader.Height = 20;
    TReportElement img;
    img.Kind = TElementKind::Image;
    img.Name = QStringLiteral("ppLogo");
    // The logo is read from the one-row named pipeline, not from the main one, so this name has to
    // match the one given to setNamedPipeline.
    img.Pipeline = QStringLiteral("CdsLogo");
    img.Field = QStringLiteral("LOGO");
    img.Width = 25;
    img.Height = 18;
    rep.PageHeader.add(img);
    TReportElement nome =
        label(QStringLiteral("lblEntidade"), QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"), 30, 2, 110, 6);
    nome.Font.Size = 12;
    nome.Font.Bold = true;
    rep.PageHeader.add(nome);
    rep.PageHeader.add(pageVar(QStringLiteral("varPagina")));
    rep.ColumnHeader.Height = 6;
    rep.ColumnHeader.add(label(QStringLiteral("lblHist"), QStringLiteral("Histórico")));
    rep.ColumnHeader.add(label(QStringLiteral("lblValor"), QStringLiteral("Valor R$"), 100, 0, 40));

    TReportGroup& g = rep.addGroup(QStringLiteral("grpFonte"), QStringLiteral("FONTE"));
    // Fonte 01 runs over the page end, so its header prints again at the top of page 2; with the
    // header of fonte 02 that makes the two counted there.
    g.ReprintHeader = true;
    g.Header.Height = 8;
    g.Header.add(label(QStringLiteral("lblFonte"), QStringLiteral("Fonte de Recursos:"), 0, 0, 35));
    g.Header.add(dbText(QStringLiteral("txtFonte"), QStringLiteral("FONTE"), {}, 36, 20));
    g.Footer.Height = 8;
    g.Footer.add(label(QStringLiteral("lblTotFonte"), QStringLiteral("Total da Fonte")));
    // Named as reset group, grpFonte makes the sum start again for each fonte: 40 x 10,25 =
    // 410,00, then 20 x 1.000,00 = 20.000,00.
    TReportElement tot =
        calc(QStringLiteral("calcFonte"), QStringLiteral("VALOR"), QStringLiteral("grpFonte"));
    tot.Alignment = TTextAlign::Right;
    g.Footer.add(tot);

    rep.Detail.Height = 6;
    rep.Detail.add(dbText(QStringLiteral("txtHist"), QStringLiteral("HISTORICO")));
    TReportElement val =
        dbText(QStringLiteral("txtValor"), QStringLiteral("VALOR"), QStringLiteral("#,##0.00"), 100);
    val.Alignment = TTextAlign::Right;
    rep.Detail.add(val);

    rep.Summary.Height = 10;
    rep.Summary.add(label(QStringLiteral("lblGeral"), QStringLiteral("TOTAL GERAL")));
    // Without a reset group the sum runs through the whole report: 410,00 + 20.000,00 = 20.410,00.
    TReportElement geral = calc(QStringLiteral("calcGeral"), QStringLiteral("VALOR"));
    geral.Alignment = TTextAlign::Right;
    rep.Summary.add(geral);

    // The body is 297 mm of A4 less margins 20, page header 20, column header 6 and this footer 8,
    // so 243. A group header of 8 and 39 rows of 6 take 242, and a fortieth row no longer fits.
    rep.PageFooter.Height = 8;
    TReportElement rule;
    rule.Kind = TElementKind::Line;
    // The A4 width of 210 mm less the two side margins of 10.
    rule.Width = 190;
    rep.PageFooter.add(rule);
  }
  QTemporaryDir dir;
  // Declared before rep, which is given their addresses, so they are destroyed after it.
  TMemoryPipeline data, logo;
  TReport rep;
};

TEST_F(PdfReport, TwoPagesWithGroupSumsAndLogo) {
  const QString pdf = dir.filePath(QStringLiteral("empenhos.pdf"));
  rep.Output.DeviceType = QStringLiteral("PDF");
  rep.Output.TextFileName = pdf;
  ASSERT_NO_THROW(ReportOutput::printReport(rep));

  const QString info = runTool("pdfinfo", {pdf});
  // The line break after the 2 keeps 20 or more pages from matching.
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:.*\\(A4\\)"))))
      << info.toStdString();

  // Equal -f and -l values pick a single page, -layout keeps a label and its amount side by side,
  // and the final "-" sends the text to standard output, where runTool reads it.
  const QString page1 =
      runTool("pdftotext", {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                            QStringLiteral("1"), QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  const QString page2 =
      runTool("pdftotext", {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"),
                            QStringLiteral("2"), QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  for (const QString& p : {page1, page2}) {
    EXPECT_TRUE(p.contains(QStringLiteral("PREFEITURA MUNICIPAL DE TESTE")));
    EXPECT_TRUE(p.contains(QStringLiteral("Histórico")));
  }
  EXPECT_TRUE(page1.contains(QStringLiteral("Página 1 de 2")));
  // Together with the next check this fixes the break exactly between rows 39 and 40.
  EXPECT_TRUE(page1.contains(QStringLiteral("Empenho 39")));
  EXPECT_FALSE(page1.contains(QStringLiteral("Empenho 40")));
  // The display format is written with a comma for thousands and a point for decimals, but the
  // printed text has them the other way round: 10.25 gives 10,25 and 1000 gives 1.000,00.
  EXPECT_TRUE(page1.contains(QStringLiteral("10,25")));
  EXPECT_FALSE(page1.contains(QStringLiteral("TOTAL GERAL")));

  EXPECT_TRUE(page2.contains(QStringLiteral("Página 2 de 2")));
  EXPECT_TRUE(page2.contains(QStringLiteral("Empenho 40")));
  EXPECT_TRUE(page2.contains(QRegularExpression(QStringLiteral("Total da Fonte\\s+410,00"))));
  EXPECT_TRUE(page2.contains(QRegularExpression(QStringLiteral("Total da Fonte\\s+20\\.000,00"))));
  EXPECT_TRUE(page2.contains(QRegularExpression(QStringLiteral("TOTAL GERAL\\s+20\\.410,00"))));
  EXPECT_TRUE(page2.contains(QStringLiteral("1.000,00")));
  // Fonte 01 continues on page 2 under its repeated header.
  EXPECT_EQ(page2.count(QStringLiteral("Fonte de Recursos:")), 2);

  // The logo of the header is on both pages.
  const QString images = runTool("pdfimages", {QStringLiteral("-list"), pdf});
  const QStringList rows = images.split(u'\n', Qt::SkipEmptyParts);
  int perPage[3] = {};
  // The list opens with two heading lines, so the images start at index 2. The page number is the
  // first column; simplified() removes the padding in front of it, which would otherwise give an
  // empty section and page 0.
  for (qsizetype i = 2; i < rows.size(); ++i) {
    const int page = rows[i].simplified().section(u' ', 0, 0).toInt();
    if (page >= 1 && page <= 2) ++perPage[page];
  }
  EXPECT_GE(perPage[1], 1) << images.toStdString();
  EXPECT_GE(perPage[2], 1) << images.toStdString();
}

TEST_F(PdfReport, PdfErrorsAreReportedAndLeaveNoFile) {
  // The layout is done once beforehand, so in the cases below only the path can differ.
  const TReportDocument doc = TReportEngine(rep).run();
  struct Case {
    const char* name;
    QString path;
    // Only the start of the message is compared, since two of the messages end in a colon with
    // more text to follow.
    const char* start;
  };
  const Case cases[] = {
      {"Blank", QStringLiteral("   "), "Nome do arquivo PDF não informado."},
      {"MissingFolder", dir.filePath(QStringLiteral("nao_existe/rel.pdf")),
       "A pasta do arquivo PDF não existe: "},
      {"Folder", dir.path(), "O caminho informado é uma pasta: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString error;
    EXPECT_FALSE(ReportOutput::writePdf(doc, c.path, rep.Output, &error));
    EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.start))) << error.toStdString();
  }
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nao_existe/rel.pdf"))));

  // writePdf answers with false and a text, while printReport has to turn the same refusal into an
  // EReportError.
  rep.Output.DeviceType = QStringLiteral("PDF");
  rep.Output.TextFileName = dir.filePath(QStringLiteral("nao_existe/rel.pdf"));
  EXPECT_THROW(ReportOutput::printReport(rep), EReportError);
  rep.Output.DeviceType = QStringLiteral("Fax");
  EXPECT_THROW(ReportOutput::printReport(rep), EReportError);
}

}  // namespace
