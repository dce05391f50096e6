// A laid-out report: its pages as lists of drawing operations in millimetres
// of the page. The engine makes it once; the PDF writer, the printer and the
// preview window all draw the same pages through renderPage, so what the
// preview shows is what is printed.
#pragma once

#include "core/reporting/ReportModel.h"

#include <QImage>
#include <QRectF>
#include <QStringList>

#include <vector>

class QPainter;

struct TDrawOp {
  enum class Kind { Text, Line, Shape, Image };
  Kind Type = Kind::Text;
  QRectF Rect;  // mm from the paper's top left corner

  // Text: the lines as laid out (wrapping is decided once, at layout).
  QStringList Lines;
  double LineHeight = 0;  // mm
  TReportFont Font;
  TTextAlign Alignment = TTextAlign::Left;
  bool Opaque = false;
  QColor Background;

  // Line (from Rect's top left to its bottom right; one of the sizes is 0),
  // Shape, and the frame of both.
  TShapeKind Shape = TShapeKind::Rectangle;
  double PenWidth = 0.2;
  QColor PenColor = Qt::black;
  QColor BrushColor;

  QImage Picture;
  bool KeepAspect = true;
  bool StretchImage = true;
};

struct TReportPage {
  std::vector<TDrawOp> Ops;
};

class TReportDocument {
 public:
  double PageWidth = 210;   // mm
  double PageHeight = 297;  // mm
  TPageOrientation Orientation = TPageOrientation::Portrait;
  TPaperSize Paper = TPaperSize::A4;
  QString Title;
  std::vector<TReportPage> Pages;

  int pageCount() const { return static_cast<int>(Pages.size()); }
  // Draws page `index` on the painter's device, the paper filling the
  // device's page at the device's own resolution.
  void renderPage(int index, QPainter& painter) const;
  // The page as an image at `dpi` (the preview).
  QImage pageImage(int index, double dpi) const;
  // Every text of a page, in drawing order (tests and searches).
  QStringList pageTexts(int index) const;
};
