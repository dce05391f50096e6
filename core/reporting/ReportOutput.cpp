// PDF, printer and preview output of reports.
#include "core/reporting/ReportOutput.h"

#include "core/reporting/ReportEngine.h"
#include "core/reporting/ReportPipeline.h"
#include "core/reporting/ReportPreview.h"
#include "core/reporting/ReportXlsx.h"
#include "core/services/MessageService.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QUrl>

namespace ReportOutput {
namespace {

// Sends a laid-out report to its destination. printReport is the way in: it may stop early on
// empty data, then runs the engine once and branches on the device name to the PDF writer, the
// spreadsheet export, the printer or the preview window. PDF and print use the same page loop and
// take paper and orientation from one helper with zero margins, so both start from the same page
// geometry. The lower routines signal failure by a bool and an optional text, which printReport
// turns into an EReportError.
QPageLayout layoutOf(const TReportDocument& doc) {
  const QPageSize size = doc.Paper == TPaperSize::Letter  ? QPageSize(QPageSize::Letter)
                         : doc.Paper == TPaperSize::Legal ? QPageSize(QPageSize::Legal)
                                                          : QPageSize(QPageSize::A4);
  const auto orient =
      doc.Orientation == TPageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
  return QPageLayout(size, orient, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace

bool isSpreadsheetDevice(const QString& device) {
  // Whole names are compared, ignoring case and outer blanks: " xls " matches, "XLSM" does not.
  for (const char* n : {"XLSX", "XLS", "XLSReport", "XLSData"})
    if (device.trimmed().compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool checkOutputPath(const QString& path, const QString& what, QString* error) {
  auto fail = [&](const QString& text) {
    if (error) *error = text;
    return false;
  };
  // The blank test comes first because the later ones need a real path. A bare name such as
  // "a.pdf" is tested against the current directory, where absoluteDir() resolves it.
  if (path.trimmed().isEmpty()) return fail(QStringLiteral("Nome do arquivo %1 não informado.").arg(what));
  const QFileInfo info(path);
  if (info.isDir()) return fail(QStringLiteral("O caminho informado é uma pasta: %1").arg(path));
  if (!info.absoluteDir().exists())
    return fail(QStringLiteral("A pasta do arquivo %1 não existe: %2")
                    .arg(what, QDir::toNativeSeparators(info.absolutePath())));
  return true;
}

bool writePdf(const TReportDocument& doc, const QString& path, const TReportOutputSettings& settings,
              QString* error) {
  auto fail = [&](const QString& text) {
    if (error) *error = text;
    return false;
  };
  // The check has already filled error with its own text, so the result is passed on unchanged.
  if (!checkOutputPath(path, QStringLiteral("PDF"), error)) return false;
  // Written beside and renamed at the end: a failed run leaves no broken PDF.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return fail(QStringLiteral("Não foi possível criar o arquivo PDF %1: %2").arg(path, file.errorString()));
  {
    // The block ends the writer's life before commit(), so nothing still writes to the file when
    // it is renamed.
    QPdfWriter writer(&file);
    writer.setResolution(1200);
    writer.setPageLayout(layoutOf(doc));
    writer.setTitle(doc.Title);
    writer.setCreator(settings.PdfAuthor.isEmpty() ? QStringLiteral("KALO 8.0") : settings.PdfAuthor);
    if (settings.PdfA) writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    QPainter painter;
    if (!painter.begin(&writer)) {
      file.cancelWriting();
      return fail(QStringLiteral("Não foi possível gerar o arquivo PDF %1.").arg(path));
    }
    for (int i = 0; i < doc.pageCount(); ++i) {
      // A paged device begins with its first page open, so a three-page document calls newPage()
      // twice; a call before page 0 would put a blank sheet in front.
      if (i > 0) writer.newPage();
      doc.renderPage(i, painter);
    }
    painter.end();
  }
  if (!file.commit())
    return fail(QStringLiteral("Não foi possível gravar o arquivo PDF %1: %2").arg(path, file.errorString()));
  return true;
}

bool print(const TReportDocument& doc, QPrinter& printer, QString* error) {
  // Full-page mode puts the painter's origin at the corner of the paper instead of the printable
  // area, in keeping with the zero margins of the layout.
  printer.setFullPage(true);
  printer.setPageLayout(layoutOf(doc));
  if (!doc.Title.isEmpty()) printer.setDocName(doc.Title);
  QPainter painter;
  if (!painter.begin(&printer)) {
    if (error) *error = QStringLiteral("Não foi possível iniciar a impressão.");
    return false;
  }
  for (int i = 0; i < doc.pageCount(); ++i) {
    if (i > 0) printer.newPage();
    doc.renderPage(i, painter);
  }
  painter.end();
  return true;
}

void printReport(TReport& report, QWidget* parent) {
  const TReportOutputSettings& o = report.Output;
  // isEmpty() rewinds the cursor, so this must stay ahead of the engine run. A report without a
  // pipeline skips the test and is laid out.
  if (o.NoData == TNoDataBehavior::ShowMessage && report.pipeline() && report.pipeline()->isEmpty()) {
    messageService().Show({QStringLiteral("Atenção"), QStringLiteral("Não há dados para imprimir."),
                           TMsgDlgType::mtInformation, mbOK, mbOK});
    return;
  }
  const TReportDocument doc = TReportEngine(report).run();
  const QString device = o.DeviceType.trimmed();
  QString error;
  if (device.compare(QLatin1String("PDF"), Qt::CaseInsensitive) == 0) {
    if (!writePdf(doc, o.TextFileName, o, &error)) throw EReportError(error);
  } else if (isSpreadsheetDevice(device)) {
    if (!ReportXlsx::write(doc, o.TextFileName, o, &error)) throw EReportError(error);
    if (o.OpenAfterExport) QDesktopServices::openUrl(QUrl::fromLocalFile(o.TextFileName));
  } else if (device.compare(QLatin1String("Printer"), Qt::CaseInsensitive) == 0) {
    QPrinter printer(QPrinter::HighResolution);
    if (o.ShowPrintDialog) {
      QPrintDialog dlg(&printer, parent);
      // Cancelling is the user's choice, so it ends quietly instead of through an EReportError.
      if (dlg.exec() != QDialog::Accepted) return;
    }
    if (!print(doc, printer, &error)) throw EReportError(error);
  } else if (device.isEmpty() || device.compare(QLatin1String("Screen"), Qt::CaseInsensitive) == 0) {
    TReportPreview preview(doc, o, parent);
    preview.exec();
  } else {
    throw EReportError(QStringLiteral("Dispositivo de impressão desconhecido: %1").arg(device));
  }
}

}  // namespace ReportOutput
