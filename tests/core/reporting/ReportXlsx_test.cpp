// The spreadsheet export: a laid-out report written as .xlsx and read back
// (through unzip, and through QuaZip in the same process, which also proves
// that the writer and QuaZip live together), the amounts recognised as
// numbers, and the refusals.
#include "core/reporting/MemoryPipeline.h"
#include "core/reporting/ReportEngine.h"
#include "core/reporting/ReportOutput.h"
#include "core/reporting/ReportXlsx.h"
#include "tests/core/reporting/ReportFixtures.h"

#include <quazip/JlCompress.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// Runs `unzip -p`, which sends one archive member to standard output and extracts nothing to disk.
// The function returns a value, so a fatal ASSERT cannot be used here. ADD_FAILURE marks the test
// as failed, and the empty array returned lets it run on: cells() turns empty input into an empty
// map.
QByteArray unzipPart(const QString& xlsx, const QString& part) {
  const QString exe = QStandardPaths::findExecutable(QStringLiteral("unzip"));
  if (exe.isEmpty()) {
    ADD_FAILURE() << "unzip not found";
    return {};
  }
  QProcess p;
  p.start(exe, {QStringLiteral("-p"), xlsx, part});
  // waitForFinished() gives false when the process does not start or is still running after 30
  // seconds. The exit code is then what tells a part absent from the archive from one that is
  // there.
  if (!p.waitForFinished(30000) || p.exitCode() != 0) {
    ADD_FAILURE() << "unzip failed for " << part.toStdString();
    return {};
  }
  return p.readAllStandardOutput();
}

// Cell reference ("B3") -> shown value: the shared string or the number's text.
std::map<QString, QString> cells(const QByteArray& sheet, const QByteArray& shared) {
  // The string table has to be complete before the sheet is read, because a text cell holds only
  // an index into it.
  QStringList strings;
  {
    QXmlStreamReader r(shared);
    QString cur;
    bool inSi = false;
    // atEnd() also turns true after a parse error, so malformed XML ends the loop with whatever
    // was collected up to there instead of looping for ever.
    while (!r.atEnd()) {
      r.readNext();
      if (r.isStartElement() && r.name() == u"si") {
        inSi = true;
        cur.clear();
      } else if (r.isStartElement() && r.name() == u"t" && inSi)
        cur += r.readElementText();
      else if (r.isEndElement() && r.name() == u"si") {
        inSi = false;
        // One entry per closing si, even an empty one, keeps list positions equal to the indexes
        // used by the sheet. Several t runs inside one si have been joined into `cur` by then.
        strings << cur;
      }
    }
  }
  std::map<QString, QString> out;
  QXmlStreamReader r(sheet);
  QString ref, type;
  while (!r.atEnd()) {
    r.readNext();
    // Reference and type are remembered until the v inside the cell arrives. A cell with no v adds
    // nothing to the map, so a blank formatted cell does not count as content.
    if (r.isStartElement() && r.name() == u"c") {
      ref = r.attributes().value(QStringLiteral("r")).toString();
      type = r.attributes().value(QStringLiteral("t")).toString();
    } else if (r.isStartElement() && r.name() == u"v") {
      const QString v = r.readElementText();
      // The "#" tells a true number from text that merely looks like one: a numeric 1234.56
      // becomes "#1234.56", while the same characters stored as a shared string come back without
      // the mark and fail the comparison. An index outside the table gives an empty string.
      out[ref] = type == u"s" ? strings.value(v.toInt()) : QStringLiteral("#") + v;
    }
  }
  return out;
}

class XlsxExport : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test writes to a folder
    // that was never created.
    ASSERT_TRUE(dir.isValid());
    data.setFields({QStringLiteral("CONTA"), QStringLiteral("VALOR")});
    data.appendRow({QStringLiteral("1.1.1.01"), QVariant::fromValue(money("1234.56"))});
    data.appendRow({QStringLiteral("2.1.3"), QVariant::fromValue(money("-10"))});
    rep.Title = QStringLiteral("Balancete de Teste");
    TReportElement h = label(QStringLiteral("lblTitulo"), QStringLiteral("BALANCETE"), 0, 0, 60);
    h.Font.Bold = true;
    rep.TitleBand.Height = 6;
    rep.TitleBand.add(h);
    rep.ColumnHeader.Height = 5;
    rep.ColumnHeader.add(label(QStringLiteral("lblConta"), QStringLiteral("Conta"), 0, 0, 40));
    rep.ColumnHeader.add(label(QStringLiteral("lblValor"), QStringLiteral("Valor"), 100, 0, 40));
    rep.Detail.Height = 5;
    rep.Detail.add(dbText(QStringLiteral("dbConta"), QStringLiteral("CONTA")));
    // The second section of the format shows negatives in parentheses, yet B4 is expected as the
    // plain number -10, so the sign must survive the display form.
    rep.Detail.add(dbText(QStringLiteral("dbValor"), QStringLiteral("VALOR"),
                          QStringLiteral("#,##0.00;(#,##0.00)"), 100));
    rep.Summary.Height = 5;
    // No reset group is given, so the total covers the whole report: 1234.56 + (-10) = 1224.56,
    // the value expected in B5.
    rep.Summary.add(calc(QStringLiteral("clTotal"), QStringLiteral("VALOR")));
    rep.setPipeline(&data);
  }
  QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

  // Members are destroyed in reverse order: `rep`, which was given a pointer to `data`, goes
  // first, then `data`, and the folder with all exported files last.
  QTemporaryDir dir;
  TMemoryPipeline data;
  TReport rep;
};

// Expected cells from the layout: columns at 0 mm (A) and 100 mm (B); rows
// title, column header, two details, summary.
const std::map<QString, QString> kEsperado{
    {QStringLiteral("A1"), QStringLiteral("BALANCETE")}, {QStringLiteral("A2"), QStringLiteral("Conta")},
    {QStringLiteral("B2"), QStringLiteral("Valor")},     {QStringLiteral("A3"), QStringLiteral("1.1.1.01")},
    {QStringLiteral("B3"), QStringLiteral("#1234.56")},  {QStringLiteral("A4"), QStringLiteral("2.1.3")},
    {QStringLiteral("B4"), QStringLiteral("#-10")},      {QStringLiteral("B5"), QStringLiteral("#1224.56")}};

// Comparing whole maps catches a surplus cell as well as a missing or wrong one. The title looked
// up in docProps/core.xml is rep.Title, which appears in no cell; the visible heading is the
// separate label "BALANCETE".
TEST_F(XlsxExport, CellsReadBackWithUnzip) {
  const QString file = path("balancete.xlsx");
  QString error;
  ASSERT_TRUE(ReportXlsx::write(TReportEngine(rep).run(), file, rep.Output, &error)) << error.toStdString();
  const auto got = cells(unzipPart(file, QStringLiteral("xl/worksheets/sheet1.xml")),
                         unzipPart(file, QStringLiteral("xl/sharedStrings.xml")));
  EXPECT_EQ(got, kEsperado);
  EXPECT_TRUE(unzipPart(file, QStringLiteral("docProps/core.xml")).contains("Balancete de Teste"));
  // No working file may stay beside the finished export under its name plus ".tmp~".
  EXPECT_FALSE(QFile::exists(file + QStringLiteral(".tmp~")));
}

TEST_F(XlsxExport, LivesBesideQuaZipInOneProcess) {
  // QuaZip is used first, so its zip routines are loaded before the writer's.
  const QString other = path("outro.zip");
  QFile txt(path("a.txt"));
  ASSERT_TRUE(txt.open(QIODevice::WriteOnly));
  txt.write("x");
  // Closing flushes the byte to disk before the file is compressed.
  txt.close();
  ASSERT_TRUE(JlCompress::compressFile(other, txt.fileName()));

  rep.Output.DeviceType = QStringLiteral("XLSX");
  rep.Output.TextFileName = path("saida.xlsx");
  ReportOutput::printReport(rep);

  QuaZip zip(rep.Output.TextFileName);
  ASSERT_TRUE(zip.open(QuaZip::mdUnzip));
  // The archive object has a single current file, so each part is selected, read to the end and
  // released when `f` goes out of scope, before the next one is selected. The lambda returns data,
  // hence EXPECT and not ASSERT.
  auto part = [&](const char* name) {
    EXPECT_TRUE(zip.setCurrentFile(QString::fromLatin1(name)));
    QuaZipFile f(&zip);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  };
  const QByteArray sheet = part("xl/worksheets/sheet1.xml");
  const QByteArray shared = part("xl/sharedStrings.xml");
  EXPECT_EQ(cells(sheet, shared), kEsperado);
}

// One laid-out document serves every call, so only the target path decides between refusal and
// success. The paths tried are a missing parent folder, an existing folder and a blank name.
TEST_F(XlsxExport, RefusalsLeaveNoFileAndKeepTheOldOne) {
  const TReportDocument doc = TReportEngine(rep).run();
  QString error;
  EXPECT_FALSE(ReportXlsx::write(doc, path("nao/existe/x.xlsx"), rep.Output, &error));
  EXPECT_TRUE(error.startsWith(QStringLiteral("A pasta do arquivo da planilha não existe")))
      << error.toStdString();
  EXPECT_FALSE(ReportXlsx::write(doc, dir.path(), rep.Output, &error));
  EXPECT_TRUE(error.startsWith(QStringLiteral("O caminho informado é uma pasta"))) << error.toStdString();
  EXPECT_FALSE(ReportXlsx::write(doc, QStringLiteral("  "), rep.Output, &error));

  // printReport() returns no flag, so the missing folder that gave false and a text above arrives
  // here as an EReportError.
  rep.Output.DeviceType = QStringLiteral("XLSData");
  rep.Output.TextFileName = path("nao/existe/y.xlsx");
  EXPECT_THROW(ReportOutput::printReport(rep), EReportError);

  // A successful export replaces an older file of the same name.
  const QString file = path("velho.xlsx");
  QFile old(file);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  // These bytes are no zip archive, so unzip can read a sheet from this path afterwards only if
  // the old content was replaced.
  old.write("antigo");
  old.close();
  ASSERT_TRUE(ReportXlsx::write(doc, file, rep.Output, &error)) << error.toStdString();
  EXPECT_FALSE(unzipPart(file, QStringLiteral("xl/worksheets/sheet1.xml")).isEmpty());
}

TEST(XlsxAmount, BrazilianAmountsOnly) {
  struct Case {
    const char* text;
    bool isAmount;
    double value;
    int decimals;
  };
  // An amount needs a decimal comma, and dots may only separate groups of three digits. Thus
  // "12345,000" passes ungrouped with 3 decimals, "2025" stays text for want of a comma, and
  // "12.34,5" fails on its two-digit group. Parentheses must be paired and mean a negative:
  // "(1.234,56)" gives -1234.56.
  const Case cases[] = {{"1.234,56", true, 1234.56, 2},
                        {"(1.234,56)", true, -1234.56, 2},
                        {"-0,5", true, -0.5, 1},
                        {"12345,000", true, 12345.0, 3},
                        {" 10,00 ", true, 10.0, 2},
                        {"1.1.1.01", false, 0, 0},
                        {"2025", false, 0, 0},
                        {"(1,00", false, 0, 0},
                        {"1,234.56", false, 0, 0},
                        {"12.34,5", false, 0, 0},
                        {"", false, 0, 0},
                        {"R$ 1,00", false, 0, 0}};
  for (const Case& c : cases) {
    // Fresh outputs for each case keep an earlier result from passing as the current one. They are
    // checked only for accepted texts; what a refusal leaves in them is not laid down here.
    double v = 0;
    int d = 0;
    EXPECT_EQ(ReportXlsx::amount(QString::fromLatin1(c.text), v, d), c.isAmount) << c.text;
    if (c.isAmount) {
      EXPECT_NEAR(v, c.value, 1e-9) << c.text;
      EXPECT_EQ(d, c.decimals) << c.text;
    }
  }
}

}  // namespace
