// Drawing of laid-out report pages with QPainter.
#include "core/reporting/ReportDocument.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <cmath>

#include "core/reporting/ReportText.h"

using ReportText::toQFont;

namespace {
// Turns the drawing operations of a laid-out page, kept in millimetres, into painter calls at the
// device's own resolution. renderPage draws on whichever painter it is given; pageImage prepares a
// white bitmap and hands it to renderPage, while pageTexts reads the same list without drawing.
// Operations run in list order, so a later one covers an earlier one where they overlap.
Qt::Alignment horizontal(TTextAlign a) {
  switch (a) {
    case TTextAlign::Center:
      return Qt::AlignHCenter;
    case TTextAlign::Right:
      return Qt::AlignRight;
    default:
      return Qt::AlignLeft;
  }
}
}  // namespace

void TReportDocument::renderPage(int index, QPainter& painter) const {
  if (index < 0 || index >= pageCount()) return;
  const double k = painter.device()->logicalDpiX() / 25.4;  // px per mm
  const double ky = painter.device()->logicalDpiY() / 25.4;
  auto px = [&](const QRectF& r) { return QRectF(r.x() * k, r.y() * ky, r.width() * k, r.height() * ky); };
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  for (const TDrawOp& op : Pages[index].Ops) {
    const QRectF r = px(op.Rect);
    QPen pen(op.PenColor);
    // Pens are at least one pixel wide, so thin lines stay visible at low resolution: 0.2 mm at 96
    // dpi is about 0.76 px and becomes 1.
    pen.setWidthF(std::max(1.0, op.PenWidth * k));
    switch (op.Type) {
      case TDrawOp::Kind::Text: {
        if (op.Opaque && op.Background.isValid()) painter.fillRect(r, op.Background);
        QFont fonte = toQFont(op.Font);
        // Unhinted glyphs keep the widths the layout measured, at the
        // screen's resolution as in the PDF.
        fonte.setHintingPreference(QFont::PreferNoHinting);
        painter.setFont(fonte);
        painter.setPen(op.Font.Color);
        const double lh = op.LineHeight * ky;
        for (qsizetype i = 0; i < op.Lines.size(); ++i) {
          const QRectF lr(r.x(), r.y() + lh * static_cast<double>(i), r.width(), lh);
          // Not clipped to the line's box: at a low resolution the last
          // word or an underscore below the baseline may pass it by a pixel,
          // and the preview must show what the PDF prints.
          painter.drawText(lr,
                           horizontal(op.Alignment) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                           op.Lines[i]);
        }
        break;
      }
      case TDrawOp::Kind::Line:
        painter.setPen(pen);
        painter.drawLine(r.topLeft(), r.bottomRight());
        break;
      case TDrawOp::Kind::Shape:
        // A pen width of 0 means no frame; without this test the one-pixel minimum above would
        // still draw one.
        painter.setPen(op.PenWidth > 0 ? pen : QPen(Qt::NoPen));
        painter.setBrush(op.BrushColor.isValid() ? QBrush(op.BrushColor) : QBrush(Qt::NoBrush));
        if (op.Shape == TShapeKind::Ellipse)
          painter.drawEllipse(r);
        else if (op.Shape == TShapeKind::RoundRect)
          painter.drawRoundedRect(r, 2 * k, 2 * ky);
        else
          painter.drawRect(r);
        painter.setBrush(Qt::NoBrush);
        break;
      case TDrawOp::Kind::Image: {
        if (op.Picture.isNull()) break;
        QRectF target = r;
        if (!op.StretchImage) {
          // Natural size at the image's own resolution, from the top left.
          const double dpmX = op.Picture.dotsPerMeterX() > 0 ? op.Picture.dotsPerMeterX() : 3780;
          const double dpmY = op.Picture.dotsPerMeterY() > 0 ? op.Picture.dotsPerMeterY() : 3780;
          // Pixels divided by dots per metre, times 1000, are millimetres: 400 pixels at 4000 per
          // metre give 100 mm, cut to the frame's width if that is smaller.
          target.setWidth(std::min(r.width(), op.Picture.width() / dpmX * 1000 * k));
          target.setHeight(std::min(r.height(), op.Picture.height() / dpmY * 1000 * ky));
        } else if (op.KeepAspect) {
          // The smaller ratio makes both sides fit: a 400x100 picture in a 100x50 frame takes
          // 0.25, becomes 100x25 and is centred in the frame.
          const double s = std::min(r.width() / op.Picture.width(), r.height() / op.Picture.height());
          target.setSize(QSizeF(op.Picture.width() * s, op.Picture.height() * s));
          target.moveCenter(r.center());
        }
        painter.drawImage(target, op.Picture);
        break;
      }
    }
  }
  painter.restore();
}

QImage TReportDocument::pageImage(int index, double dpi) const {
  const int w = static_cast<int>(std::lround(PageWidth / 25.4 * dpi));
  const int h = static_cast<int>(std::lround(PageHeight / 25.4 * dpi));
  QImage img(w, h, QImage::Format_RGB32);
  // The resolution must be set before the painter is used, because renderPage derives its scale
  // from the device. At 96 dpi an A4 page is 794x1123 pixels with 3780 dots per metre.
  const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
  img.setDotsPerMeterX(dpm);
  img.setDotsPerMeterY(dpm);
  img.fill(Qt::white);
  QPainter p(&img);
  renderPage(index, p);
  return img;
}

QStringList TReportDocument::pageTexts(int index) const {
  QStringList out;
  if (index < 0 || index >= pageCount()) return out;
  for (const TDrawOp& op : Pages[index].Ops)
    if (op.Type == TDrawOp::Kind::Text) out << op.Lines.join(u'\n');
  return out;
}
