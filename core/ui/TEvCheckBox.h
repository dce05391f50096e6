// TEvCheckBox: the program's own check box (ledger and consolidated-expense
// windows). It draws its state from a list of images, or a built-in green
// box, and shows a pressed image while the mouse button or the space bar is
// held.
#pragma once

#include <QList>
#include <QPixmap>
#include <QWidget>

class TEvCheckBox : public QWidget {
  Q_OBJECT
 public:
  enum class TAlignment { taLeftJustify, taRightJustify };
  enum class TDisplayState { Checked, Unchecked, Pressed };

  explicit TEvCheckBox(QWidget* parent = nullptr);

  bool Checked() const { return FChecked; }
  void setChecked(bool value);
  TAlignment Alignment() const { return FAlignment; }
  void setAlignment(TAlignment value);
  QString Caption() const { return FCaption; }
  void setCaption(const QString& value);

  // Setting images makes the indexes 0, 1 and 2; removing them (an empty list) -1.
  const QList<QPixmap>& Glyphs() const { return FGlyphs; }
  void setGlyphs(const QList<QPixmap>& images);
  int IndexChecked() const { return FIndexChecked; }
  int IndexUnchecked() const { return FIndexUnchecked; }
  int IndexTranslate() const { return FIndexTranslate; }
  // An index beyond the images (or any index without images) becomes -1.
  void setIndexChecked(int value);
  void setIndexUnchecked(int value);
  void setIndexTranslate(int value);
  bool ShowTranslate() const { return FShowTranslate; }
  void setShowTranslate(bool value);

  TDisplayState DisplayState() const;
  // Toggles the state, signals the click and takes the focus.
  void Click();

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  int ValidIndex(int value) const;
  int GlyphWidth() const;
  void AdjustHeight();
  void SetPressed(bool value);

  bool FChecked = false;
  TAlignment FAlignment = TAlignment::taRightJustify;
  QString FCaption;
  QList<QPixmap> FGlyphs;
  int FIndexChecked = -1;
  int FIndexUnchecked = -1;
  int FIndexTranslate = -1;
  bool FShowTranslate = true;
  bool FPressed = false;
  int FShortcutId = 0;
};
