// TEvBtnDateEdit: the small flat button at the right edge of the date box
// (TEvDateEdit) that opens the drop-down calendar.
#pragma once

#include <QPixmap>
#include <QToolButton>

class TEvBtnDateEdit : public QToolButton {
  Q_OBJECT
 public:
  explicit TEvBtnDateEdit(QWidget* parent = nullptr);

  // A strip of images side by side: width / height images when that divides
  // evenly and gives at most 4, else one; the first is the button's face.
  void setGlyph(const QPixmap& glyph);
  const QPixmap& Glyph() const { return FGlyph; }
  int NumGlyphs() const;

  // The calendar picture used when no glyph is given.
  static QPixmap DefaultGlyph();

 private:
  QPixmap FGlyph;
};
