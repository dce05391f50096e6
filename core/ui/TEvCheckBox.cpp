// TEvCheckBox: state, mouse and keyboard handling and drawing of the box.
#include "core/ui/TEvCheckBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {
// Implements a check box that draws itself, with the caller's images or a built-in 13-pixel box.
// Mouse and space key set a pressed state first and toggle on release, while the caption's
// shortcut toggles directly; all three end in Click, which flips the state and emits clicked().
// Painting derives the look from the checked and pressed flags, so whatever changes them must ask
// for a repaint.
constexpr int kBuiltInSize = 13;
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kGray(0x80, 0x80, 0x80);
}  // namespace

TEvCheckBox::TEvCheckBox(QWidget* parent) : QWidget(parent) {
  resize(120, 17);
  setFocusPolicy(Qt::StrongFocus);
  setCaption(objectName());
}

void TEvCheckBox::setChecked(bool value) {
  if (FChecked == value) return;
  // Setting the state from code emits no clicked(); only Click does.
  FChecked = value;
  update();
}

void TEvCheckBox::setAlignment(TAlignment value) {
  FAlignment = value;
  update();
}

void TEvCheckBox::setCaption(const QString& value) {
  FCaption = value;
  // The old shortcut is released first, or the previous caption's key would go on toggling the
  // box. A caption such as "&Ativo" grabs Alt+A; one without a marked letter leaves the id at 0.
  if (FShortcutId) releaseShortcut(FShortcutId);
  FShortcutId = 0;
  const QKeySequence mnemonic = QKeySequence::mnemonic(value);
  if (!mnemonic.isEmpty()) FShortcutId = grabShortcut(mnemonic);
  update();
}

void TEvCheckBox::setGlyphs(const QList<QPixmap>& images) {
  FGlyphs = images;
  if (FGlyphs.isEmpty()) {
    FIndexChecked = FIndexUnchecked = FIndexTranslate = -1;
  } else {
    // By default the images stand for checked, unchecked and pressed, in that order. With two
    // images the third index becomes -1, and the pressed state uses the built-in box.
    FIndexChecked = ValidIndex(0);
    FIndexUnchecked = ValidIndex(1);
    FIndexTranslate = ValidIndex(2);
  }
  AdjustHeight();
  update();
}

int TEvCheckBox::ValidIndex(int value) const { return value >= 0 && value < FGlyphs.size() ? value : -1; }

void TEvCheckBox::setIndexChecked(int value) {
  FIndexChecked = ValidIndex(value);
  update();
}
void TEvCheckBox::setIndexUnchecked(int value) {
  FIndexUnchecked = ValidIndex(value);
  update();
}
void TEvCheckBox::setIndexTranslate(int value) {
  FIndexTranslate = ValidIndex(value);
  update();
}
void TEvCheckBox::setShowTranslate(bool value) {
  FShowTranslate = value;
  update();
}

TEvCheckBox::TDisplayState TEvCheckBox::DisplayState() const {
  // The pressed look hides the checked state, but only when ShowTranslate is on; otherwise a press
  // changes nothing on screen.
  if (FPressed && FShowTranslate) return TDisplayState::Pressed;
  return FChecked ? TDisplayState::Checked : TDisplayState::Unchecked;
}

void TEvCheckBox::Click() {
  // The state flips before the signal, so a handler of clicked() already reads the new value.
  FChecked = !FChecked;
  emit clicked();
  // Tested after the signal, since a handler may have disabled the box.
  if (isEnabled() && focusPolicy() != Qt::NoFocus) setFocus(Qt::OtherFocusReason);
  update();
}

void TEvCheckBox::SetPressed(bool value) {
  if (FPressed == value) return;
  FPressed = value;
  update();
}

// The first image sets the width for all states; the others are centred in it.
int TEvCheckBox::GlyphWidth() const { return FGlyphs.isEmpty() ? kBuiltInSize : FGlyphs.first().width(); }

void TEvCheckBox::AdjustHeight() {
  const int textHeight = fontMetrics().boundingRect(QStringLiteral("H")).height();
  const int imageHeight = FGlyphs.isEmpty() ? 0 : FGlyphs.first().height();
  // The current height takes part in the maximum, so the box grows to fit its font or image but
  // never shrinks here.
  const int h = qMax(height(), qMax(textHeight, imageHeight));
  if (h != height()) resize(width(), h);
}

void TEvCheckBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  setFocus(Qt::MouseFocusReason);
  SetPressed(true);
}

void TEvCheckBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  // Read before SetPressed clears it; the test below needs to know that the press began on this
  // widget.
  const bool wasPressed = FPressed;
  SetPressed(false);
  // Releasing outside the widget cancels the click. The caption is part of the area that counts.
  if (wasPressed && rect().contains(event->position().toPoint())) Click();
}

void TEvCheckBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space) {
    // A held key repeats its events; ignoring the repeats makes one long press toggle once.
    if (!event->isAutoRepeat()) SetPressed(true);
    return;
  }
  QWidget::keyPressEvent(event);
}

void TEvCheckBox::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space) {
    // Without the test of FPressed, a space pressed in another control and released here would
    // toggle the box.
    if (!event->isAutoRepeat() && FPressed) {
      SetPressed(false);
      Click();
    }
    return;
  }
  QWidget::keyReleaseEvent(event);
}

bool TEvCheckBox::event(QEvent* event) {
  if (event->type() == QEvent::Shortcut && static_cast<QShortcutEvent*>(event)->shortcutId() == FShortcutId) {
    // A disabled box still consumes its shortcut, but does not toggle.
    if (isEnabled() && focusPolicy() != Qt::NoFocus) Click();
    return true;
  }
  return QWidget::event(event);
}

void TEvCheckBox::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Only a new font can change the height needed; the repaint below also covers changes of palette
  // or enabled state.
  if (event->type() == QEvent::FontChange) AdjustHeight();
  update();
}

void TEvCheckBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette& pal = palette();
  const int W = GlyphWidth();
  QRect boxArea;
  QRect captionArea;
  if (FAlignment == TAlignment::taRightJustify) {
    boxArea = QRect(0, 0, W, height());
    // At width 120 with the built-in box, the box takes 0 to 12 and the caption starts at 16 with
    // 104 pixels. In the other alignment the box starts at 107 and the caption has 101 pixels from
    // 3. qMax keeps the width from going negative in a narrow widget.
    captionArea = QRect(W + 3, 0, qMax(0, width() - W - 3), height());
  } else {
    boxArea = QRect(width() - W, 0, W, height());
    captionArea = QRect(3, 0, qMax(0, width() - W - 6), height());
  }
  p.fillRect(rect(), pal.color(backgroundRole()));

  const TDisplayState state = DisplayState();
  const int index = state == TDisplayState::Checked     ? FIndexChecked
                    : state == TDisplayState::Unchecked ? FIndexUnchecked
                                                        : FIndexTranslate;
  // A state without an image falls through to the built-in box, so images and drawn boxes can be
  // mixed.
  if (index >= 0 && index < FGlyphs.size()) {
    const QPixmap& img = FGlyphs.at(index);
    p.drawPixmap(boxArea.left() + (boxArea.width() - img.width()) / 2,
                 boxArea.top() + (boxArea.height() - img.height()) / 2, img);
  } else {
    // Offsets rounded half up, as the other programs of the suite draw it.
    const int left = boxArea.left() + (boxArea.width() - kBuiltInSize + 1) / 2;
    // At height 17 the offset is 2; at height 18 the exact 2.5 becomes 3.
    const int top = boxArea.top() + (boxArea.height() - kBuiltInSize + 1) / 2;
    const QRect sq(left, top, kBuiltInSize, kBuiltInSize);
    p.fillRect(sq.adjusted(1, 1, -1, -1),
               state == TDisplayState::Checked ? kGreen : pal.color(QPalette::Button));
    // Dark edges at the top and left with light ones at the bottom and right make the box look
    // sunken.
    p.setPen(pal.color(QPalette::Dark));
    p.drawLine(sq.topLeft(), sq.topRight());
    p.drawLine(sq.topLeft(), sq.bottomLeft());
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(sq.bottomLeft(), sq.bottomRight());
    p.drawLine(sq.topRight(), sq.bottomRight());
    // The unchecked mark has the colour of the box's fill and so cannot be seen; the pressed one
    // is gray.
    const QColor mark = state == TDisplayState::Checked     ? QColor(Qt::white)
                        : state == TDisplayState::Unchecked ? pal.color(QPalette::Button)
                                                            : kGray;
    p.setPen(mark);
    // Three copies of the tick, each one pixel lower, make a thick mark. The first runs from (2,4)
    // through (4,6) to (9,1) inside the box.
    for (int i = 1; i <= 3; ++i) {
      const QPoint pts[3] = {QPoint(left + 2, top + i + 3), QPoint(left + 4, top + i + 5),
                             QPoint(left + 9, top + i)};
      p.drawPolyline(pts, 3);
    }
  }

  const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
  if (!isEnabled()) {
    // A light copy one pixel down and right, with the gray text drawn over it, gives the engraved
    // look of a disabled caption.
    p.setPen(pal.color(QPalette::Light));
    p.drawText(captionArea.translated(1, 1), flags, FCaption);
    p.setPen(kGray);
  } else {
    p.setPen(pal.color(QPalette::WindowText));
  }
  p.drawText(captionArea, flags, FCaption);

  if (hasFocus()) {
    QString plain = FCaption;
    // The marker is not drawn as a character, so it must not count in the measured width.
    plain.remove(QLatin1Char('&'));
    const int tw = fontMetrics().horizontalAdvance(plain);
    const int th = fontMetrics().height();
    QStyleOptionFocusRect opt;
    opt.initFrom(this);
    // The frame leaves two pixels on each side of the text: a 40-pixel caption gets a 44-pixel
    // frame.
    opt.rect = QRect(captionArea.left() - 2, (height() - th) / 2 - 1, tw + 4, th + 2);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &p, this);
  }
}
