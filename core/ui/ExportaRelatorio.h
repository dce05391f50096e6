// Silent export of a report to a file: the portal publication and the
// reports that keep a copy of what they print use it. The report goes to
// the named device without a print dialog and the report's settings are
// put back afterwards, also when the output fails.
#pragma once

#include "core/reporting/ReportModel.h"

#include <QString>

// Prints Relatorio to TipoDispositivo ("PDF" for the portal, "XLSX" for a
// spreadsheet) into Arquivo,
// with the author "Quendral" and the title "KALO" in the PDF. With GeraPDF
// the file is written once more through GravaPDFArquivo. EReportError
// reaches the caller; the device is "Screen" and the print dialog on again
// in every case.
void ExportaRelatorioArquivo(TReport& Relatorio, const QString& TipoDispositivo, const QString& Arquivo,
                             bool GeraPDF);

// Lays the report out and writes it as PDF with its own PDF settings.
void GravaPDFArquivo(TReport& Relatorio, const QString& Arquivo);

// The PDF a report publishes to the transparency portal
// (PublicaRelatorioPortal): the export to the device "PDF" without the
// second pass. True when the file was written; EReportError reaches the
// caller.
bool ExportaPDFPortal(TReport& Relatorio, const QString& Arquivo);
