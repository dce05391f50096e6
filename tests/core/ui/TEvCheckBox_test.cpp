// Check box and gradient panel: drawn states of the built-in box, image
// indexes, the space bar, and the gradient's palette and lines.
#include "core/ui/TEvCheckBox.h"
#include "core/ui/TEvGradient.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QColor PixelAt(QWidget& w, int x, int y) { return w.grab().toImage().pixelColor(x, y); }

// Right alignment, 120 x 17, no images: the 13 x 13 box lies at (0, 2).
// Fill point (10, 12); a point of the middle mark line: (0 + 4, 2 + 2 + 5).
TEST(TEvCheckBox, BuiltInBoxColoursPerState) {
  TEvCheckBox box;
  box.setCaption(QStringLiteral("&Detalhar"));
  ASSERT_EQ(box.size(), QSize(120, 17));
  const QColor face = box.palette().color(QPalette::Button);

  box.setChecked(true);
  EXPECT_EQ(PixelAt(box, 10, 12), QColor(0x00, 0x80, 0x00));
  EXPECT_EQ(PixelAt(box, 4, 9), QColor(Qt::white));

  box.setChecked(false);
  EXPECT_EQ(PixelAt(box, 10, 12), face);
  EXPECT_EQ(PixelAt(box, 4, 9), face) << "the unchecked mark is invisible";

  QTest::keyPress(&box, Qt::Key_Space);
  EXPECT_EQ(box.DisplayState(), TEvCheckBox::TDisplayState::Pressed);
  EXPECT_EQ(PixelAt(box, 4, 9), QColor(0x80, 0x80, 0x80));
  EXPECT_EQ(PixelAt(box, 10, 12), face);
}

TEST(TEvCheckBox, SpaceReleaseTogglesAndPressedStateCanBeOff) {
  TEvCheckBox box;
  QSignalSpy clicks(&box, &TEvCheckBox::clicked);
  QTest::keyPress(&box, Qt::Key_Space);
  EXPECT_FALSE(box.Checked());
  QTest::keyRelease(&box, Qt::Key_Space);
  EXPECT_TRUE(box.Checked());
  EXPECT_EQ(clicks.count(), 1);

  box.setShowTranslate(false);
  QTest::keyPress(&box, Qt::Key_Space);
  EXPECT_EQ(box.DisplayState(), TEvCheckBox::TDisplayState::Checked);
  QTest::keyRelease(&box, Qt::Key_Space);
  EXPECT_FALSE(box.Checked());

  QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(30, 8));
  EXPECT_TRUE(box.Checked());
  EXPECT_EQ(clicks.count(), 3);
}

TEST(TEvCheckBox, ImagesAndTheirIndexes) {
  auto solid = [](QColor c) {
    QPixmap p(16, 16);
    p.fill(c);
    return p;
  };
  TEvCheckBox box;
  box.setGlyphs({solid(Qt::red), solid(Qt::blue), solid(Qt::yellow)});
  EXPECT_EQ(box.IndexChecked(), 0);
  EXPECT_EQ(box.IndexUnchecked(), 1);
  EXPECT_EQ(box.IndexTranslate(), 2);
  EXPECT_EQ(PixelAt(box, 8, 8), QColor(Qt::blue));
  box.setChecked(true);
  EXPECT_EQ(PixelAt(box, 8, 8), QColor(Qt::red));

  box.setIndexChecked(5);
  EXPECT_EQ(box.IndexChecked(), -1);
  // Falls back to the built-in box, now centred in the 16-pixel glyph width.
  EXPECT_EQ(PixelAt(box, 12, 12), QColor(0x00, 0x80, 0x00));

  box.setGlyphs({});
  EXPECT_EQ(box.IndexUnchecked(), -1);
  EXPECT_EQ(box.IndexTranslate(), -1);
}

TEST(TEvGradient, BlueToBlackFromTopToBottom) {
  TEvGradient g;
  g.resize(20, 100);
  // Line 0 uses entry 1 (blue 255 - 1); line 99 uses entry round(253 / 100 * 99 + 1) = 251.
  EXPECT_EQ(PixelAt(g, 5, 0), QColor(0, 0, 254));
  EXPECT_EQ(PixelAt(g, 5, 99), QColor(0, 0, 4));
  g.setDirection(TEvFillDirection::fdBottomToTop);
  // Row 99 is now line 1 counted from the bottom: entry round(2.53 + 1) = 4.
  EXPECT_EQ(PixelAt(g, 5, 99), QColor(0, 0, 251));
  // Row 0 is line 100 from the bottom: entry 254.
  EXPECT_EQ(PixelAt(g, 5, 0), QColor(0, 0, 1));
}

TEST(TEvGradient, PaletteAndLineIndexes) {
  TEvGradient g;
  g.setBeginColor(QColor(0, 0, 0));
  g.setEndColor(QColor(255, 0, 0));
  ASSERT_EQ(g.Palette255().size(), 255);
  EXPECT_EQ(g.Palette255().at(0), QColor(0, 0, 0));
  EXPECT_EQ(g.Palette255().at(254), QColor(254, 0, 0));
  EXPECT_EQ(g.Palette255().at(128), QColor(128, 0, 0));
  EXPECT_EQ(TEvGradient::LineIndex(0, 0), 1) << "a height of 0 still draws one line";
  EXPECT_EQ(TEvGradient::LineIndex(0, 100), 1);
  EXPECT_EQ(TEvGradient::LineIndex(100, 100), 254);
}

}  // namespace
