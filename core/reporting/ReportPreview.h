// The report preview window: the laid-out pages shown one at a time (or all
// in a column, in the continuous mode), with page navigation, zoom,
// "Imprimir", "Salvar como PDF" and "Salvar como Planilha". It shows the same pages the PDF writer
// and the printer receive.
#pragma once

#include "core/reporting/ReportDocument.h"
#include "core/reporting/ReportModel.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QVBoxLayout;

class TReportPreview : public QDialog {
  Q_OBJECT
 public:
  TReportPreview(const TReportDocument& doc, const TReportOutputSettings& settings,
                 QWidget* parent = nullptr);

  int currentPage() const { return page_; }  // from 0
  int zoom() const { return zoom_; }
  // The shown page as drawn, at the current zoom (tests).
  QImage shownImage() const { return shown_; }

 public slots:
  void goToPage(int index);
  void setZoom(int percent);
  void btnPrimeira_Click() { goToPage(0); }
  void btnAnterior_Click() { goToPage(page_ - 1); }
  void btnProxima_Click() { goToPage(page_ + 1); }
  void btnUltima_Click() { goToPage(doc_.pageCount() - 1); }
  void btnZoomMais_Click() { setZoom(zoom_ + 10); }
  void btnZoomMenos_Click() { setZoom(zoom_ - 10); }
  void btnImprimir_Click();
  void btnSalvarPDF_Click();
  // Writes the PDF without asking for the name; false and a message box on failure.
  bool salvarPDF(const QString& path);
  void btnSalvarPlanilha_Click();
  // Writes the .xlsx without asking for the name; false and a message box on
  // failure. Opens it afterwards when the settings ask for it.
  bool salvarPlanilha(const QString& path);

 private:
  void refresh();

  TReportDocument doc_;
  TReportOutputSettings settings_;
  int page_ = 0;
  int zoom_ = 100;
  bool continuous_ = false;
  QImage shown_;
  QScrollArea* scroll_ = nullptr;
  QWidget* pagesBox_ = nullptr;
  QVBoxLayout* pagesLayout_ = nullptr;
  QLabel* lblPagina_ = nullptr;
  QLabel* lblZoom_ = nullptr;
  QPushButton* btnAnterior_ = nullptr;
  QPushButton* btnProxima_ = nullptr;
};
