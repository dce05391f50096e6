// ImprimeRelatorio: the one routine through which every report of the
// program is output. It puts the same preview, PDF and no-data settings on
// each report, over whatever its loaded layout holds, and sends it to the
// screen preview, to its own device, or silently to a PDF file.
#pragma once

#include "core/reporting/ReportModel.h"

#include <QString>

class QWidget;

// Author written into the PDF files (a setting of the installation).
QString AutorRelatorios();
void DefineAutorRelatorios(const QString& autor);

// The output settings and the device of the routine, without printing.
void PreparaSaidaRelatorio(TReport& Relatorio, const QString& ArquivoPDF);

// Outputs the report. Titulo and the fifth argument are kept for the callers'
// sake and not used. DesabilitaControles froze the grids bound to the report's
// dataset while it ran; no window of this program binds a grid to a report's
// dataset, so there is nothing to freeze. EReportError and the exceptions of
// the report's events reach the caller.
void ImprimeRelatorio(TReport& Relatorio, const QString& ArquivoPDF, const QString& Titulo = {},
                      bool DesabilitaControles = false, const QString& Reservado = {},
                      QWidget* parent = nullptr);
