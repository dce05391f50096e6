// Report preview window.
#include "core/reporting/ReportPreview.h"

#include "core/reporting/ReportXlsx.h"
#include <QDesktopServices>
#include <QUrl>

#include "core/reporting/ReportOutput.h"
#include "core/services/MessageService.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Shows a laid-out document in a dialog and lets the user page, zoom, print and export it. The
// window keeps its own document and settings members, plus the current page and zoom. Navigation
// and zoom buttons go through goToPage and setZoom, which clamp the new value and then call
// refresh(), the one place where page images, labels and button states are rebuilt. Printing and
// saving pass the stored document to ReportOutput and ReportXlsx, and show a message box when
// these fail.
constexpr int kMinZoom = 10;
constexpr int kMaxZoom = 400;
constexpr double kScreenDpi = 96.0;  // 100 % shows the paper at its size on a common screen
}  // namespace

TReportPreview::TReportPreview(const TReportDocument& doc, const TReportOutputSettings& settings,
                               QWidget* parent)
    : QDialog(parent), doc_(doc), settings_(settings) {
  setObjectName(QStringLiteral("frmPreview"));
  setWindowTitle(doc.Title.isEmpty() ? QStringLiteral("Visualização do Relatório") : doc.Title);
  // The setting bypasses setZoom, so it is clamped here as well: 0 becomes 10 and 1000 becomes
  // 400.
  zoom_ = std::clamp(settings.PreviewZoom, kMinZoom, kMaxZoom);
  continuous_ = settings.PreviewContinuous;

  auto* bar = new QHBoxLayout;
  // Buttons join the bar in the order of these calls, so the labels between them must be added at
  // their place in the sequence. The pointer is returned for the two buttons that refresh()
  // enables and disables.
  auto button = [&](const char* name, const QString& text, void (TReportPreview::*slot)()) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    connect(b, &QPushButton::clicked, this, slot);
    bar->addWidget(b);
    return b;
  };
  button("btnPrimeira", QStringLiteral("|<"), &TReportPreview::btnPrimeira_Click);
  btnAnterior_ = button("btnAnterior", QStringLiteral("<"), &TReportPreview::btnAnterior_Click);
  lblPagina_ = new QLabel(this);
  lblPagina_->setObjectName(QStringLiteral("lblPagina"));
  bar->addWidget(lblPagina_);
  btnProxima_ = button("btnProxima", QStringLiteral(">"), &TReportPreview::btnProxima_Click);
  button("btnUltima", QStringLiteral(">|"), &TReportPreview::btnUltima_Click);
  bar->addSpacing(16);
  button("btnZoomMenos", QStringLiteral("-"), &TReportPreview::btnZoomMenos_Click);
  lblZoom_ = new QLabel(this);
  lblZoom_->setObjectName(QStringLiteral("lblZoom"));
  bar->addWidget(lblZoom_);
  button("btnZoomMais", QStringLiteral("+"), &TReportPreview::btnZoomMais_Click);
  bar->addStretch();
  button("btnImprimir", QStringLiteral("Imprimir"), &TReportPreview::btnImprimir_Click);
  button("btnSalvarPDF", QStringLiteral("Salvar como PDF"), &TReportPreview::btnSalvarPDF_Click);
  button("btnSalvarPlanilha", QStringLiteral("Salvar como Planilha"),
         &TReportPreview::btnSalvarPlanilha_Click);
  button("btnFechar", QStringLiteral("Fechar"), &TReportPreview::reject);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("scrPaginas"));
  scroll_->setAlignment(Qt::AlignHCenter);
  scroll_->setBackgroundRole(QPalette::Dark);
  // Made without a parent because setWidget() below hands ownership to the scroll area.
  pagesBox_ = new QWidget;
  pagesLayout_ = new QVBoxLayout(pagesBox_);
  pagesLayout_->setAlignment(Qt::AlignHCenter);
  scroll_->setWidget(pagesBox_);
  scroll_->setWidgetResizable(true);

  auto* main = new QVBoxLayout(this);
  main->addLayout(bar);
  main->addWidget(scroll_, 1);
  resize(900, 700);
  // Must come last: refresh() uses the labels, both stored buttons and the page layout without
  // testing for null.
  refresh();
}

void TReportPreview::goToPage(int index) {
  // With no pages the upper bound below would be -1, under the lower bound of 0, which std::clamp
  // does not allow.
  if (doc_.pageCount() == 0) return;
  // Requests past either end stop at the nearest page, so the button slots need no checks: "<" on
  // page 0 asks for -1 and gets 0.
  page_ = std::clamp(index, 0, doc_.pageCount() - 1);
  refresh();
}

void TReportPreview::setZoom(int percent) {
  zoom_ = std::clamp(percent, kMinZoom, kMaxZoom);
  refresh();
}

void TReportPreview::refresh() {
  // takeAt() only detaches the item, so the label and the item that held it are both deleted here;
  // otherwise old pages would stay as children of the box.
  while (QLayoutItem* item = pagesLayout_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  // At 150 % this gives 96 * 150 / 100 = 144 dpi.
  const double dpi = kScreenDpi * zoom_ / 100.0;
  const int first = continuous_ ? 0 : page_;
  const int last = continuous_ ? doc_.pageCount() - 1 : page_;
  // The second condition matters for an empty document in single-page mode: first and last are
  // both 0, yet there is no page 0 to draw.
  for (int i = first; i <= last && i < doc_.pageCount(); ++i) {
    const QImage img = doc_.pageImage(i, dpi);
    if (i == page_) shown_ = img;
    auto* l = new QLabel(pagesBox_);
    l->setObjectName(QStringLiteral("lblPagina%1").arg(i + 1));
    l->setPixmap(QPixmap::fromImage(img));
    pagesLayout_->addWidget(l);
  }
  const int count = doc_.pageCount();
  lblPagina_->setText(count == 0 ? QStringLiteral("Nenhuma página")
                                 : QStringLiteral("Página %1 de %2").arg(page_ + 1).arg(count));
  lblZoom_->setText(QStringLiteral("%1%").arg(zoom_));
  btnAnterior_->setEnabled(page_ > 0);
  // With no pages 0 + 1 < 0 is false, so both buttons are disabled.
  btnProxima_->setEnabled(page_ + 1 < count);
}

void TReportPreview::btnImprimir_Click() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dlg(&printer, this);
  if (dlg.exec() != QDialog::Accepted) return;
  QString error;
  if (!ReportOutput::print(doc_, printer, &error))
    messageService().Show({QStringLiteral("Erro"), error, TMsgDlgType::mtError, mbOK, mbOK});
}

namespace {
// Makes a title usable as a file name by dropping the refused characters, not replacing them:
// "Vendas 01/02" becomes "Vendas 0102".
QString nomeSugerido(const QString& titulo) {
  QString name = titulo.isEmpty() ? QStringLiteral("Relatorio") : titulo;
  // Characters Windows does not accept in file names.
  for (QChar c : QStringLiteral("\\/:*?\"<>|")) name.remove(c);
  return name;
}
}  // namespace

void TReportPreview::btnSalvarPDF_Click() {
  const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar como PDF"),
                                                    nomeSugerido(doc_.Title) + QStringLiteral(".pdf"),
                                                    QStringLiteral("Arquivos PDF (*.pdf)"));
  if (path.isEmpty()) return;
  // The extension is added only if it is absent in either case: "vendas" becomes "vendas.pdf",
  // while "vendas.PDF" stays as typed.
  salvarPDF(path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? path : path + QStringLiteral(".pdf"));
}

void TReportPreview::btnSalvarPlanilha_Click() {
  const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar como Planilha"),
                                                    nomeSugerido(doc_.Title) + QStringLiteral(".xlsx"),
                                                    QStringLiteral("Planilhas do Excel (*.xlsx)"));
  if (path.isEmpty()) return;
  salvarPlanilha(path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive) ? path
                                                                            : path + QStringLiteral(".xlsx"));
}

bool TReportPreview::salvarPlanilha(const QString& path) {
  QString error;
  if (!ReportXlsx::write(doc_, path, settings_, &error)) {
    messageService().Show({QStringLiteral("Erro"), error, TMsgDlgType::mtError, mbOK, mbOK});
    return false;
  }
  // Reached only after a successful write, so a failed export never opens an older file of that
  // name.
  if (settings_.OpenAfterExport) QDesktopServices::openUrl(QUrl::fromLocalFile(path));
  return true;
}

bool TReportPreview::salvarPDF(const QString& path) {
  QString error;
  if (ReportOutput::writePdf(doc_, path, settings_, &error)) return true;
  messageService().Show({QStringLiteral("Erro"), error, TMsgDlgType::mtError, mbOK, mbOK});
  return false;
}
