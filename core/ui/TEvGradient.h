// TEvGradient: a panel that fills itself with a colour gradient through a
// 255-colour palette; the background of the title areas of the chart of
// accounts windows. It holds child widgets like any panel.
#pragma once

#include <QColor>
#include <QVector>
#include <QWidget>

enum class TEvFillDirection { fdTopToBottom, fdBottomToTop, fdLeftToRight, fdRightToLeft };

class TEvGradient : public QWidget {
  Q_OBJECT
 public:
  explicit TEvGradient(QWidget* parent = nullptr);

  QColor BeginColor() const { return FBeginColor; }
  void setBeginColor(const QColor& value);
  QColor EndColor() const { return FEndColor; }
  void setEndColor(const QColor& value);
  TEvFillDirection Direction() const { return FDirection; }
  void setDirection(TEvFillDirection value);

  // Entry i (0..254): begin + i * (end - begin) / 255, rounded.
  const QVector<QColor>& Palette255() const { return FPalette; }
  // Palette index of line y (row or column) of a fill over the given extent.
  static int LineIndex(int y, int extent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void BuildPalette();

  QColor FBeginColor = QColor(0x00, 0x00, 0xFF);
  QColor FEndColor = QColor(0x00, 0x00, 0x00);
  TEvFillDirection FDirection = TEvFillDirection::fdTopToBottom;
  QVector<QColor> FPalette;
};
