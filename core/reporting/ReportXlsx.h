// Spreadsheet output of a laid-out report (.xlsx). The texts and pictures of
// the pages become cells: each distinct left edge of a text is a column, each
// distinct top of a line of texts is a row, page after page. Amounts printed
// in the Brazilian form ("1.234,56", "(1.234,56)") become numbers with the
// same number of decimals; every other text stays text. Lines, shapes and
// frames are not exported.
//
// The writer library is loaded when the first workbook is written, bound to
// its own zip routines: QuaZip, which some programs of the suite link, exports
// functions of the same names, and a writer resolved against them corrupts
// the workbook or crashes. Loading it this way keeps both in one process.
#pragma once

#include "core/reporting/ReportDocument.h"
#include "core/reporting/ReportModel.h"

#include <QString>

namespace ReportXlsx {

// Application name written into the workbook's properties.
inline constexpr const char* kAplicacao = "KALO 8.0";

// Writes the document to `path` (a temporary name beside it, renamed when
// complete). False with a Portuguese text when the writer library is missing
// or the file cannot be written; no file of that name is then left behind,
// and an existing one is kept untouched.
bool write(const TReportDocument& doc, const QString& path, const TReportOutputSettings& settings,
           QString* error);

// True when the writer library can be loaded (the reason otherwise).
bool available(QString* error = nullptr);

// The number an exported text stands for, when it is a Brazilian amount;
// `decimals` receives the count of its decimal places.
bool amount(const QString& text, double& value, int& decimals);

}  // namespace ReportXlsx
