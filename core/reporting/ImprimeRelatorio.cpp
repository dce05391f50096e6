// ImprimeRelatorio: see ImprimeRelatorio.h.
#include "core/reporting/ImprimeRelatorio.h"

#include "core/reporting/ReportOutput.h"

namespace {
QString& autor() {
  static QString a = QStringLiteral("KALO Sistemas de Gestão Pública");
  return a;
}

// The platform's Trim: every character up to the blank (code 32) goes.
QString aparaControle(const QString& s) {
  qsizetype ini = 0, fim = s.size();
  while (ini < fim && s.at(ini).unicode() <= 32) ++ini;
  while (fim > ini && s.at(fim - 1).unicode() <= 32) --fim;
  return s.mid(ini, fim - ini);
}
}  // namespace

QString AutorRelatorios() { return autor(); }
void DefineAutorRelatorios(const QString& a) { autor() = a; }

void PreparaSaidaRelatorio(TReport& Relatorio, const QString& ArquivoPDF) {
  TReportOutputSettings& o = Relatorio.Output;
  o.PreviewContinuous = true;
  o.PreviewZoom = 100;
  o.PdfAuthor = AutorRelatorios();
  o.PdfA = true;
  o.OpenAfterExport = true;  // a spreadsheet saved from the preview opens at once
  // A report without records prints its empty bands, never a "no data" box.
  o.NoData = TNoDataBehavior::BlankReport;
  if (!aparaControle(ArquivoPDF).isEmpty()) {
    o.DeviceType = QStringLiteral("PDF");
    o.ShowPrintDialog = false;
    o.TextFileName = ArquivoPDF;
  } else if (o.DeviceType.trimmed().isEmpty()) {
    o.DeviceType = QStringLiteral("Screen");
  }
}

void ImprimeRelatorio(TReport& Relatorio, const QString& ArquivoPDF, const QString& /*Titulo*/,
                      bool /*DesabilitaControles*/, const QString& /*Reservado*/, QWidget* parent) {
  PreparaSaidaRelatorio(Relatorio, ArquivoPDF);
  ReportOutput::printReport(Relatorio, parent);
}
