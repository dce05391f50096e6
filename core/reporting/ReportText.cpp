// Text measurement on a fixed 1200 dpi image device.
#include "core/reporting/ReportText.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

namespace ReportText {
namespace {
constexpr double kDpi = 1200.0;

QPaintDevice* device() {
  static QImage img = [] {
    QImage i(4, 4, QImage::Format_RGB32);
    i.setDotsPerMeterX(static_cast<int>(kDpi / 0.0254 + 0.5));
    i.setDotsPerMeterY(static_cast<int>(kDpi / 0.0254 + 0.5));
    return i;
  }();
  return &img;
}

double toMm(double px) { return px / kDpi * 25.4; }
}  // namespace

QFont toQFont(const TReportFont& f) {
  QFont font(f.Family);
  font.setPointSizeF(f.Size > 0 ? f.Size : 8.0);
  font.setBold(f.Bold);
  font.setItalic(f.Italic);
  font.setUnderline(f.Underline);
  // Hinting differs per resolution; without it widths scale with the device.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

double lineHeight(const TReportFont& f) { return toMm(QFontMetricsF(toQFont(f), device()).height()); }

double textWidth(const TReportFont& f, const QString& text) {
  return toMm(QFontMetricsF(toQFont(f), device()).horizontalAdvance(text));
}

QStringList lines(const TReportFont& f, const QString& text, double widthMm, bool wordWrap) {
  QString t = text;
  t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
  const QStringList paragraphs = t.split(u'\n');
  if (!wordWrap) return paragraphs;
  QStringList out;
  const QFont font = toQFont(f);
  const double widthPx = widthMm / 25.4 * kDpi;
  for (const QString& para : paragraphs) {
    if (para.isEmpty()) {
      out << QString();
      continue;
    }
    QTextLayout layout(para, font, device());
    QTextOption opt;
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opt);
    layout.beginLayout();
    for (;;) {
      QTextLine line = layout.createLine();
      if (!line.isValid()) break;
      line.setLineWidth(widthPx);
      QString piece = para.mid(line.textStart(), line.textLength());
      while (!piece.isEmpty() && piece.back().isSpace()) piece.chop(1);
      out << piece;
    }
    layout.endLayout();
  }
  return out;
}

}  // namespace ReportText
