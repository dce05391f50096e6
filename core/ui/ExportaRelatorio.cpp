// Silent export of a report to a file.
#include "core/ui/ExportaRelatorio.h"

#include "core/reporting/ReportEngine.h"
#include "core/reporting/ReportOutput.h"

#include <QFileInfo>

namespace {
// Puts the report's device, file, dialog, author and title back.
struct RestauraSaida {
  // A reference to the live report; the next two members are copies, so they must be taken before
  // the first setting changes.
  TReport& r;
  TReportOutputSettings antes;
  QString titulo;
  ~RestauraSaida() {
    // Device and dialog go back to fixed values, not to those found before the export.
    antes.DeviceType = QStringLiteral("Screen");
    antes.ShowPrintDialog = true;
    r.Output = antes;
    r.Title = titulo;
  }
};
}  // namespace

void ExportaRelatorioArquivo(TReport& Relatorio, const QString& TipoDispositivo, const QString& Arquivo,
                             bool GeraPDF) {
  {
    RestauraSaida restaura{Relatorio, Relatorio.Output, Relatorio.Title};
    Relatorio.Output.DeviceType = TipoDispositivo;
    Relatorio.Output.TextFileName = Arquivo;
    Relatorio.Output.ShowPrintDialog = false;
    Relatorio.Output.PdfAuthor = QStringLiteral("Quendral");
    Relatorio.Title = QStringLiteral("KALO");
    const QString dispositivo = TipoDispositivo.trimmed();
    // The check comes after the guard exists, so this exception also restores the settings.
    if (dispositivo.isEmpty() || dispositivo.compare(QLatin1String("Screen"), Qt::CaseInsensitive) == 0) {
      // A file export never opens the preview.
      throw EReportError(QStringLiteral("Dispositivo de exportação inválido: %1").arg(TipoDispositivo));
    } else {
      ReportOutput::printReport(Relatorio);
    }
  }
  // The guard's block has ended here, so this second pass runs with the report's own title and PDF
  // settings.
  if (GeraPDF) GravaPDFArquivo(Relatorio, Arquivo);
}

void GravaPDFArquivo(TReport& Relatorio, const QString& Arquivo) {
  const TReportDocument doc = TReportEngine(Relatorio).run();
  QString erro;
  // writePdf reports failure through its result and a text; callers get it as EReportError, like
  // other export failures.
  if (!ReportOutput::writePdf(doc, Arquivo, Relatorio.Output, &erro)) throw EReportError(erro);
}

bool ExportaPDFPortal(TReport& Relatorio, const QString& Arquivo) {
  ExportaRelatorioArquivo(Relatorio, QStringLiteral("PDF"), Arquivo, false);
  // The answer comes from the disk: a regular file must exist at the path.
  return QFileInfo(Arquivo).isFile();
}
