// TEvBtnDateEdit: the calendar button of the date box.
#include "core/ui/TEvBtnDateEdit.h"

#include <QPainter>

// Shows a flat button whose face is the first picture of a glyph strip, or a drawn calendar when
// no glyph is given.
TEvBtnDateEdit::TEvBtnDateEdit(QWidget* parent) : QToolButton(parent) {
  setAutoRaise(true);
  // Clicking the button leaves the keyboard focus where it was.
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::ArrowCursor);
  setGlyph(QPixmap());
}

int TEvBtnDateEdit::NumGlyphs() const {
  if (FGlyph.isNull() || FGlyph.height() == 0) return 1;
  const int w = FGlyph.width();
  const int h = FGlyph.height();
  // A 24x12 strip holds 2 images; 60x12 would be 5, above the limit, so it counts as one wide
  // image.
  if (w % h == 0 && w / h >= 1 && w / h <= 4) return w / h;
  return 1;
}

void TEvBtnDateEdit::setGlyph(const QPixmap& glyph) {
  FGlyph = glyph.isNull() ? DefaultGlyph() : glyph;
  const int n = NumGlyphs();
  const QPixmap face = n > 1 ? FGlyph.copy(0, 0, FGlyph.width() / n, FGlyph.height()) : FGlyph;
  setIcon(QIcon(face));
  setIconSize(face.size());
}

QPixmap TEvBtnDateEdit::DefaultGlyph() {
  QPixmap pm(12, 12);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(QColor(0x40, 0x40, 0x40));
  p.setBrush(Qt::white);
  p.drawRect(0, 1, 11, 10);
  p.fillRect(1, 2, 10, 2, QColor(0x80, 0, 0));
  p.setPen(QColor(0x40, 0x40, 0x40));
  // Draws the days: columns 2, 4, 6 and 8 in rows 5, 7 and 9, twelve dots.
  for (int y = 5; y <= 9; y += 2)
    for (int x = 2; x <= 9; x += 2) p.drawPoint(x, y);
  return pm;
}
