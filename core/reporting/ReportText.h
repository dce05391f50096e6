// Text measurement of the report engine. Layout measures on one fixed
// high-resolution device and stores the wrapped lines, so the PDF, the
// printer and the preview break lines at the same places.
#pragma once

#include "core/reporting/ReportModel.h"

#include <QFont>
#include <QStringList>

namespace ReportText {

QFont toQFont(const TReportFont& f);
// Height of one line, in mm.
double lineHeight(const TReportFont& f);
// Width of a single-line text, in mm.
double textWidth(const TReportFont& f, const QString& text);
// The lines of a text: its own line breaks ("\r\n", "\r", "\n") and, with
// wordWrap, breaks at word boundaries to fit widthMm.
QStringList lines(const TReportFont& f, const QString& text, double widthMm, bool wordWrap);

}  // namespace ReportText
