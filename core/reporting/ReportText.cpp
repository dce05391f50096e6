// Text measurement on a fixed 1200 dpi image device.
#include "core/reporting/ReportText.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

#include <map>
#include <memory>
#include <tuple>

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

QFont montaFonte(const TReportFont& f) {
  QFont font(f.Family);
  font.setPointSizeF(f.Size > 0 ? f.Size : 8.0);
  font.setBold(f.Bold);
  font.setItalic(f.Italic);
  font.setUnderline(f.Underline);
  // Hinting differs per resolution; without it widths scale with the device.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

// A font and its metrics on the measuring device, made once per font: a
// report has a handful of fonts and measures them on every element.
struct TMedidas {
  explicit TMedidas(const TReportFont& f) : Fonte(montaFonte(f)), Metricas(Fonte, device()) {}
  QFont Fonte;
  QFontMetricsF Metricas;
};

const TMedidas& medidas(const TReportFont& f) {
  using TChave = std::tuple<QString, double, bool, bool, bool>;
  thread_local std::map<TChave, std::unique_ptr<TMedidas>> cache;
  std::unique_ptr<TMedidas>& m = cache[{f.Family, f.Size, f.Bold, f.Italic, f.Underline}];
  if (!m) m = std::make_unique<TMedidas>(f);
  return *m;
}
}  // namespace

QFont toQFont(const TReportFont& f) { return medidas(f).Fonte; }

double lineHeight(const TReportFont& f) { return toMm(medidas(f).Metricas.height()); }

double textWidth(const TReportFont& f, const QString& text) {
  return toMm(medidas(f).Metricas.horizontalAdvance(text));
}

QStringList lines(const TReportFont& f, const QString& text, double widthMm, bool wordWrap) {
  QString t = text;
  t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
  const QStringList paragraphs = t.split(u'\n');
  if (!wordWrap) return paragraphs;
  QStringList out;
  const TMedidas& m = medidas(f);
  const QFont& font = m.Fonte;
  const double widthPx = widthMm / 25.4 * kDpi;
  for (const QString& para : paragraphs) {
    if (para.isEmpty()) {
      out << QString();
      continue;
    }
    // A paragraph that fits is its own line.
    if (m.Metricas.horizontalAdvance(para) <= widthPx) {
      QString piece = para;
      while (!piece.isEmpty() && piece.back().isSpace()) piece.chop(1);
      out << piece;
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
