// The preview window: page navigation, zoom and "Salvar como PDF".
#include "core/reporting/MemoryPipeline.h"
#include "core/reporting/ReportEngine.h"
#include "core/reporting/ReportPreview.h"
#include "tests/core/reporting/ReportFixtures.h"
#include "tests/support/MessageRecorder.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TReportDocument threePages() {
  static TMemoryPipeline data({QStringLiteral("N")});
  data.clear();
  for (int i = 0; i < 3; ++i) data.appendRow({i});
  TReport rep;
  rep.setPipeline(&data);
  rep.Detail.Height = 200;  // one record per page
  rep.Detail.add(dbText(QStringLiteral("txtN"), QStringLiteral("N")));
  return TReportEngine(rep).run();
}

TEST(ReportPreview, NavigatesZoomsAndSaves) {
  const TReportDocument doc = threePages();
  ASSERT_EQ(doc.pageCount(), 3);
  TReportOutputSettings settings;
  TReportPreview preview(doc, settings);
  auto* lbl = preview.findChild<QLabel*>(QStringLiteral("lblPagina"));
  auto* next = preview.findChild<QPushButton*>(QStringLiteral("btnProxima"));
  auto* prev = preview.findChild<QPushButton*>(QStringLiteral("btnAnterior"));
  ASSERT_TRUE(lbl && next && prev);
  ASSERT_TRUE(preview.findChild<QPushButton*>(QStringLiteral("btnImprimir")));
  EXPECT_EQ(preview.findChild<QPushButton*>(QStringLiteral("btnSalvarPDF"))->text(),
            QStringLiteral("Salvar como PDF"));

  EXPECT_EQ(lbl->text(), QStringLiteral("Página 1 de 3"));
  EXPECT_FALSE(prev->isEnabled());
  next->click();
  next->click();
  EXPECT_EQ(lbl->text(), QStringLiteral("Página 3 de 3"));
  EXPECT_FALSE(next->isEnabled());
  preview.goToPage(99);
  EXPECT_EQ(preview.currentPage(), 2);

  // 100 % shows A4 at 96 dpi: 210 mm = 794 px; 50 % half of it.
  EXPECT_EQ(preview.shownImage().width(), 794);
  preview.setZoom(50);
  EXPECT_EQ(preview.shownImage().width(), 397);

  QTemporaryDir dir;
  MessageRecorder boxes;
  const QString ok = dir.filePath(QStringLiteral("copia.pdf"));
  EXPECT_TRUE(preview.salvarPDF(ok));
  EXPECT_TRUE(QFile::exists(ok));
  EXPECT_TRUE(boxes.boxes().isEmpty());
  EXPECT_FALSE(preview.salvarPDF(dir.filePath(QStringLiteral("sem/pasta.pdf"))));
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_EQ(boxes.boxes()[0].Type, TMsgDlgType::mtError);
  EXPECT_TRUE(boxes.boxes()[0].Text.startsWith(QStringLiteral("A pasta do arquivo PDF não existe")));
}

// Dark pixels of the image inside the rectangle (in pixels).
int escuros(const QImage& img, const QRect& area) {
  int n = 0;
  const QRect r = area.intersected(img.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (qGray(img.pixel(x, y)) < 128) ++n;
  return n;
}

TEST(ReportPreview, DrawsTheWholeLineAsThePdfPrintsIt) {
  // Laid out for the PDF: a line whose last word reaches past its box by
  // the screen's rounding, and underscores below a tight line height.
  TReportDocument doc;
  doc.Pages.resize(1);
  TDrawOp largo;
  largo.Rect = QRectF(10, 10, 15, 4);
  largo.Lines = {QStringLiteral("Total geral do exercício")};
  largo.LineHeight = 4;
  doc.Pages[0].Ops.push_back(largo);
  TDrawOp sublinhado;
  sublinhado.Rect = QRectF(10, 30, 40, 2);
  sublinhado.Lines = {QStringLiteral("__________")};
  sublinhado.LineHeight = 2;
  doc.Pages[0].Ops.push_back(sublinhado);

  const double dpi = 96;
  const QImage img = doc.pageImage(0, dpi);
  auto px = [dpi](double mm) { return static_cast<int>(mm / 25.4 * dpi); };
  // Right of the first box: the end of the line is drawn.
  EXPECT_GT(escuros(img, QRect(px(25) + 2, px(10), px(40), px(4))), 0);
  // Below the second box: the underscores are drawn.
  EXPECT_GT(escuros(img, QRect(px(10), px(32) + 1, px(40), px(3))), 0);
}

}  // namespace
