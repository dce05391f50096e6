// Output of laid-out reports: a PDF file, a printer, or the preview window,
// as the report's output settings say. The shared print routine of the main
// data module sets those settings and calls printReport.
#pragma once

#include "core/reporting/ReportDocument.h"
#include "core/reporting/ReportModel.h"

#include <stdexcept>

class QPrinter;
class QWidget;

// A report that could not be output; what() is the Portuguese text for the user.
class EReportError : public std::runtime_error {
 public:
  explicit EReportError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
  const QString& text() const { return text_; }

 private:
  QString text_;
};

namespace ReportOutput {

// Refuses an output path that is blank, a folder, or in a folder that does
// not exist; `what` names the file in the texts ("PDF", "da planilha").
bool checkOutputPath(const QString& path, const QString& what, QString* error);

// Writes every page to a PDF file. Returns false with a Portuguese text when
// the file cannot be written (missing folder, no permission); no file is left
// half-written under that name then.
bool writePdf(const TReportDocument& doc, const QString& path, const TReportOutputSettings& settings,
              QString* error);

// Sends every page to a printer already set up (the paper follows the report).
bool print(const TReportDocument& doc, QPrinter& printer, QString* error);

// The device names of the spreadsheet export: "XLSX", and the report
// platform's "XLS", "XLSReport" and "XLSData" that stored layouts may name.
bool isSpreadsheetDevice(const QString& device);

// Lays the report out and sends it to its device: "PDF" writes
// Output.TextFileName without a dialog, a spreadsheet device writes it as
// .xlsx (ReportXlsx) and opens it when Output.OpenAfterExport, "Printer" prints (with the print
// dialog when Output.ShowPrintDialog), "Screen" or empty opens the preview
// modally. Throws EReportError when the output fails.
void printReport(TReport& report, QWidget* parent = nullptr);

}  // namespace ReportOutput
