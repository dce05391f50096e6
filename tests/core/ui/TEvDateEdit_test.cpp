// The date box as a widget: leaving it with partial, impossible and empty
// texts, the keys C and ".", and the drop-down calendar.
#include "core/ui/TEvDateEdit.h"
#include "core/ui/TFrmDateEdCal.h"

#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TEvDateEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    box_.Today = [] { return QDate(2025, 6, 15); };
  }
  TEvDateEdit box_;
};

TEST_F(TEvDateEditTest, PartialDateIsCompletedWhenLeaving) {
  box_.DoEnter();
  box_.setText(QStringLiteral("5/3"));
  EXPECT_TRUE(box_.DoExit());
  EXPECT_EQ(box_.DateValue(), QDate(2025, 3, 5));
  EXPECT_EQ(box_.text(), QStringLiteral("05/03/2025"));
}

TEST_F(TEvDateEditTest, ImpossibleDateWithAndWithoutAssumeDefault) {
  box_.DoEnter();
  box_.setText(QStringLiteral("31/02/2025"));
  EXPECT_TRUE(box_.DoExit());
  EXPECT_EQ(box_.DateValue(), QDate(2025, 2, 28));

  int errors = 0;
  box_.setAssumeDefault(false);
  box_.OnDateError = [&errors] { ++errors; };
  box_.DoEnter();
  box_.setText(QStringLiteral("31/04/2025"));
  EXPECT_FALSE(box_.DoExit()) << "the box is not left";
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(box_.text(), QStringLiteral("31/04/2025")) << "what was typed stays";
}

TEST_F(TEvDateEditTest, EmptyDateShowsNothing) {
  box_.setDateValue(QDate(2025, 1, 2));
  EXPECT_EQ(box_.DateText(), QStringLiteral("02/01/2025"));
  box_.setDateValue(QDate());
  EXPECT_TRUE(box_.DateEmpty());
  EXPECT_EQ(box_.displayText(), QString());
  box_.DoEnter();
  box_.setText(QStringLiteral("__/__/____"));
  EXPECT_TRUE(box_.DoExit());
  EXPECT_TRUE(box_.DateEmpty());
  EXPECT_EQ(box_.displayText(), QString());
}

TEST_F(TEvDateEditTest, OverCenturyAndDateText) {
  box_.setOverCentury(50);
  box_.setDateText(QStringLiteral("01/02/99"));
  EXPECT_EQ(box_.DateValue(), QDate(1999, 2, 1));
  box_.setDateText(QStringLiteral("01/02/49"));
  EXPECT_EQ(box_.DateValue(), QDate(2049, 2, 1));
  box_.setOverCentury(150);
  EXPECT_EQ(box_.OverCentury(), 99);
}

TEST_F(TEvDateEditTest, KeyCRunsTheButtonAndDotTypesTheSeparator) {
  int clicks = 0;
  box_.OnBtnClick = [&clicks] { ++clicks; };
  box_.DoEnter();
  box_.setCursorPosition(0);
  QTest::keyClicks(&box_, QStringLiteral("1"));
  QTest::keyClicks(&box_, QStringLiteral("."));
  QTest::keyClicks(&box_, QStringLiteral("2"));
  QTest::keyClicks(&box_, QStringLiteral("c"));
  EXPECT_EQ(clicks, 1);
  // text() leaves the mask's blanks out: "1_/2_/____" reads "1/2/".
  EXPECT_EQ(box_.text(), QStringLiteral("1/2/"));
  box_.setEnabledBtn(false);
  QTest::keyClicks(&box_, QStringLiteral("C"));
  EXPECT_EQ(clicks, 1);
}

TEST(TFrmDateEdCal, ClickOnGreyDayOfNextMonthMovesTheGrid) {
  TFrmDateEdCal cal;
  cal.setActiveDate(QDate(2025, 1, 20));
  EXPECT_EQ(cal.Title(), QStringLiteral("Janeiro/2025"));
  EXPECT_EQ(cal.CellDate(1, 0), QDate(2024, 12, 29));
  // Row 6 ends on Saturday 8 February 2025.
  EXPECT_EQ(cal.CellDate(6, 6), QDate(2025, 2, 8));
  cal.grdCalendarioClick(6, 6);
  EXPECT_EQ(cal.ActiveDate(), QDate(2025, 2, 8));
  EXPECT_EQ(cal.Title(), QStringLiteral("Fevereiro/2025"));
  EXPECT_EQ(cal.CellDate(1, 0), QDate(2025, 1, 26));
}

TEST(TFrmDateEdCal, UpDownStepsAndConfirmation) {
  TEvDateEdit box;
  box.setDateValue(QDate(2025, 1, 31));
  TFrmDateEdCal cal;
  cal.PrepareFor(&box);
  EXPECT_EQ(cal.ActiveDate(), QDate(2025, 1, 31));
  cal.udMesClick(1, Qt::NoModifier);
  EXPECT_EQ(cal.ActiveDate(), QDate(2025, 2, 28));
  cal.udMesClick(1, Qt::ShiftModifier);
  EXPECT_EQ(cal.ActiveDate(), QDate(2026, 2, 28));
  cal.udMesClick(-1, Qt::ControlModifier);
  EXPECT_EQ(cal.ActiveDate(), QDate(2016, 2, 28));
  // The grid of February 2016 starts on Sunday 31 January: row 2, column 3 is 10 February.
  cal.grdCalendarioClick(2, 3);
  cal.grdCalendarioDblClick(2, 3);
  EXPECT_EQ(box.DateValue(), QDate(2016, 2, 10));
}

TEST(TFrmDateEdCal, OpensAboveOrToTheLeftNearTheScreenEdges) {
  const QRect desktop(0, 0, 1000, 800);
  const QSize size(179, 131);
  EXPECT_EQ(TFrmDateEdCal::PositionFor(QRect(100, 100, 90, 21), desktop, size), QPoint(98, 118));
  EXPECT_EQ(TFrmDateEdCal::PositionFor(QRect(900, 700, 90, 21), desktop, size),
            QPoint(900 + 90 - 179 - 2, 700 - 131 - 2));
}

TEST(TFrmDateEdCal, DraggingTheTitleOrTheGridMovesIt) {
  TFrmDateEdCal cal;
  cal.move(100, 100);  // not shown: the geometry follows at once
  // Press at a point of the window, drag by (30, 20) with the left button.
  auto arrasta = [&](QWidget* alvo, QPoint delta) {
    const QPoint local(5, 5);
    const QPoint global = alvo->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), QPointF(global), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(alvo, &press);
    QMouseEvent mover(QEvent::MouseMove, QPointF(local + delta), QPointF(global + delta), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(alvo, &mover);
    QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(local + delta), QPointF(global + delta),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(alvo, &solta);
  };
  const QPoint antes = cal.frameGeometry().topLeft();
  arrasta(cal.Grid()->viewport(), QPoint(30, 20));
  EXPECT_EQ(cal.frameGeometry().topLeft(), antes + QPoint(30, 20));
  auto* titulo = cal.findChild<QLabel*>();
  ASSERT_NE(titulo, nullptr);
  arrasta(titulo, QPoint(-10, 5));
  EXPECT_EQ(cal.frameGeometry().topLeft(), antes + QPoint(20, 25));
}

}  // namespace
