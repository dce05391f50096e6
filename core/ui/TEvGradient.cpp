// TEvGradient: palette and line-by-line fill of the gradient panel.
#include "core/ui/TEvGradient.h"

#include <QPainter>

#include <cmath>

// Paints a widget as a run of one-pixel lines whose colours come from a precomputed palette. The
// colour setters rebuild the palette and ask for a repaint, while a change of direction needs only
// the repaint, because paintEvent mirrors the line positions and not the palette. The constructor
// builds the palette at once, so paintEvent can index it before a colour is set.
TEvGradient::TEvGradient(QWidget* parent) : QWidget(parent) {
  resize(100, 100);
  BuildPalette();
}

void TEvGradient::setBeginColor(const QColor& value) {
  if (value == FBeginColor) return;
  FBeginColor = value;
  BuildPalette();
  update();
}

void TEvGradient::setEndColor(const QColor& value) {
  if (value == FEndColor) return;
  FEndColor = value;
  BuildPalette();
  update();
}

void TEvGradient::setDirection(TEvFillDirection value) {
  FDirection = value;
  update();
}

void TEvGradient::BuildPalette() {
  FPalette.resize(255);
  const QColor b = FBeginColor.toRgb();
  const QColor e = FEndColor.toRgb();
  auto mix = [](int from, int to, int i) {
    return static_cast<int>(std::lround(from + i * (to - from) / 255.0));
  };
  for (int i = 0; i < 255; ++i)
    FPalette[i] = QColor(mix(b.red(), e.red(), i), mix(b.green(), e.green(), i), mix(b.blue(), e.blue(), i));
}

int TEvGradient::LineIndex(int y, int extent) {
  if (extent <= 0) return 1;  // a zero extent still draws its one line
  return qBound(1, static_cast<int>(std::lround(253.0 / extent * y + 1)), 254);
}

void TEvGradient::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const bool vertical =
      FDirection == TEvFillDirection::fdTopToBottom || FDirection == TEvFillDirection::fdBottomToTop;
  const int extent = vertical ? height() : width();
  for (int y = 0; y <= extent; ++y) {
    const int pos =
        (FDirection == TEvFillDirection::fdBottomToTop || FDirection == TEvFillDirection::fdRightToLeft)
            ? extent - y
            : y;
    p.setPen(FPalette.at(LineIndex(y, extent)));
    if (vertical)
      p.drawLine(0, pos, width(), pos);
    else
      p.drawLine(pos, 0, pos, height());
  }
}
