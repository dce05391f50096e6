// TFrmDateEdCal: grid of 42 days starting on a Sunday, month and year steps,
// confirmation into the date box.
#include "core/ui/TFrmDateEdCal.h"

#include "core/ui/TEvDateEdit.h"
#include "core/ui/TEvDateRules.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QScreen>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Shows a month as a grid and writes the chosen day back to a date box. PrepareFor binds the box,
// places the window and sets the active date; clicks, arrows and keys then change that date until
// Confirm stores it or the dialog is rejected. FActiveDate is the chosen day and FFirstDay the
// date of the first day cell, from which the other cell dates are computed. FillGrid must
// therefore run whenever the month changes.
constexpr int kWidth = 179;
constexpr int kHeight = 131;
QPointer<TFrmDateEdCal> g_calendar;
}  // namespace

TFrmDateEdCal::TFrmDateEdCal(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("FrmDateEdCal"));
  setFixedSize(kWidth, kHeight);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0x00, 0x00, 0x40));
  setPalette(pal);

  pnTitulo = new QWidget(this);
  pnTitulo->setObjectName(QStringLiteral("pnTitulo"));
  pnTitulo->setAutoFillBackground(true);
  lblMes = new QLabel(QStringLiteral("Janeiro/2000"), pnTitulo);
  lblMes->setObjectName(QStringLiteral("lblMes"));
  udMesBaixo = new QToolButton(pnTitulo);
  udMesBaixo->setObjectName(QStringLiteral("udMesBaixo"));
  udMesBaixo->setArrowType(Qt::LeftArrow);
  udMesCima = new QToolButton(pnTitulo);
  udMesCima->setObjectName(QStringLiteral("udMesCima"));
  udMesCima->setArrowType(Qt::RightArrow);
  btnFechar = new QToolButton(pnTitulo);
  btnFechar->setObjectName(QStringLiteral("btnFechar"));
  btnFechar->setText(QStringLiteral("x"));
  for (QToolButton* b : {udMesBaixo, udMesCima, btnFechar}) {
    b->setAutoRaise(true);
    b->setFixedSize(14, 14);
    // The small buttons refuse the focus, so stepping through months leaves the keyboard where it
    // was.
    b->setFocusPolicy(Qt::NoFocus);
  }
  auto* title = new QHBoxLayout(pnTitulo);
  title->setContentsMargins(3, 1, 1, 1);
  title->setSpacing(0);
  title->addWidget(lblMes, 1);
  title->addWidget(udMesBaixo);
  title->addWidget(udMesCima);
  title->addWidget(btnFechar);
  // The label covers part of the panel and gets the mouse events there first, so both need the
  // filter for dragging.
  pnTitulo->installEventFilter(this);
  lblMes->installEventFilter(this);

  grdCalendario = new QTableWidget(7, 7, this);
  grdCalendario->setObjectName(QStringLiteral("grdCalendario"));
  // A table receives its mouse events on the viewport, so a filter on the table itself would miss
  // them.
  grdCalendario->viewport()->installEventFilter(this);
  grdCalendario->horizontalHeader()->hide();
  grdCalendario->verticalHeader()->hide();
  // A style's minimum section size could be larger than the 15-pixel rows below and would stretch
  // them. Seven columns of 25 make 175, which is the window width of 179 less the two margins of
  // 2.
  grdCalendario->horizontalHeader()->setMinimumSectionSize(1);
  grdCalendario->verticalHeader()->setMinimumSectionSize(1);
  for (int i = 0; i < 7; ++i) {
    grdCalendario->setColumnWidth(i, 25);
    grdCalendario->setRowHeight(i, 15);
  }
  grdCalendario->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grdCalendario->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grdCalendario->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdCalendario->setSelectionMode(QAbstractItemView::SingleSelection);
  grdCalendario->setShowGrid(false);
  grdCalendario->setFrameShape(QFrame::NoFrame);
  QFont f = grdCalendario->font();
  f.setPointSize(7);
  grdCalendario->setFont(f);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(1);
  layout->addWidget(pnTitulo);
  layout->addWidget(grdCalendario, 1);

  connect(grdCalendario, &QTableWidget::cellClicked, this, &TFrmDateEdCal::grdCalendarioClick);
  connect(grdCalendario, &QTableWidget::cellDoubleClicked, this, &TFrmDateEdCal::grdCalendarioDblClick);
  connect(btnFechar, &QToolButton::clicked, this, &QDialog::reject);
  // The clicked signal carries no modifier keys, so they are read at the moment of the click.
  connect(udMesCima, &QToolButton::clicked, this,
          [this] { udMesClick(1, QApplication::keyboardModifiers()); });
  connect(udMesBaixo, &QToolButton::clicked, this,
          [this] { udMesClick(-1, QApplication::keyboardModifiers()); });

  SetTitleColours(false);
  // FActiveDate is still null here, so this call takes the FillGrid path and gives the grid its
  // first contents.
  setActiveDate(QDate::currentDate());
}

// The calendar belongs to the window of the first box that asks for it. When that window is
// destroyed, the QPointer turns null and the next call makes a new calendar.
TFrmDateEdCal* TFrmDateEdCal::Instance(QWidget* forBox) {
  if (!g_calendar) g_calendar = new TFrmDateEdCal(forBox ? forBox->window() : nullptr);
  return g_calendar;
}

// Aligns with the box's left edge and opens below it, or moves to the right edge or above where
// the calendar would pass the desktop. For a box at (1800, 100) sized 100 x 22 on a 1920 x 1080
// desktop, 1800 + 179 passes 1920, so left is 1800 + 100 - 179 - 2 = 1719; top stays below at 100
// + 22 - 3 = 119. QRect::right() is the last pixel inside, hence the + 1.
QPoint TFrmDateEdCal::PositionFor(const QRect& box, const QRect& desktop, const QSize& cal) {
  const int x = box.left();
  const int y = box.top();
  const int left = x + kWidth > desktop.right() + 1 ? x + box.width() - cal.width() - 2 : x - 2;
  const int top = y + kHeight > desktop.bottom() + 1 ? y - cal.height() - 2 : y + box.height() - 3;
  return QPoint(left, top);
}

void TFrmDateEdCal::PrepareFor(TEvDateEdit* box) {
  FBox = box;
  // A null box only clears the link; Confirm then closes without writing a date.
  if (!box) return;
  const QRect onScreen(box->mapToGlobal(QPoint(0, 0)), box->size());
  QScreen* screen = box->screen();
  const QRect desktop = screen ? screen->geometry() : QRect(0, 0, 1 << 16, 1 << 16);
  move(PositionFor(onScreen, desktop, size()));
  setActiveDate(box->DateEmpty() ? (box->Today ? box->Today() : QDate::currentDate()) : box->DateValue());
}

// Ignores an invalid date, so the last good one stays. Within the month on display only the
// selection moves; another month rebuilds the grid.
void TFrmDateEdCal::setActiveDate(const QDate& value) {
  if (!value.isValid()) return;
  const bool sameMonth = FActiveDate.isValid() && value.year() == FActiveDate.year() &&
                         value.month() == FActiveDate.month() && FFirstDay.isValid();
  FActiveDate = value;
  if (!sameMonth) {
    FillGrid();
  } else {
    const int offset = static_cast<int>(FFirstDay.daysTo(value));
    FFilling = true;
    // Row 0 holds the day names, hence the + 1: an offset of 10 days lands on row 2, column 3.
    grdCalendario->setCurrentCell(offset / 7 + 1, offset % 7);
    FFilling = false;
  }
}

// Row 1, column 0 is FFirstDay and row 6, column 6 is 41 days later. The header row, or -1 for no
// current cell, gives a null date, which callers test with isValid().
QDate TFrmDateEdCal::CellDate(int row, int col) const {
  if (row < 1 || row > 6 || col < 0 || col > 6) return QDate();
  return FFirstDay.addDays((row - 1) * 7 + col);
}

QString TFrmDateEdCal::Title() const { return lblMes->text(); }

// Needs FActiveDate set beforehand. Each setItem call hands the new item to the table, which
// deletes the one it replaces, so repeated fills do not pile up items.
void TFrmDateEdCal::FillGrid() {
  FFilling = true;
  FFirstDay = TEvDateRules::FirstGridDay(FActiveDate);
  const QPalette pal = QApplication::palette();
  const QLocale locale;
  for (int col = 0; col < 7; ++col) {
    // Qt numbers the days from Monday = 1 to Sunday = 7, so column 0 asks for 7 and columns 1 to 6
    // use their own number.
    const int qtDay = col == 0 ? 7 : col;  // Sunday first
    auto* item = new QTableWidgetItem(locale.dayName(qtDay, QLocale::ShortFormat));
    item->setTextAlignment(Qt::AlignCenter);
    // Leaving out the selectable flag keeps the day names from being selected.
    item->setFlags(Qt::ItemIsEnabled);
    item->setBackground(pal.color(QPalette::Button));
    item->setForeground(QColor(0x2B, 0x44, 0x53));
    grdCalendario->setItem(0, col, item);
  }
  for (int row = 1; row <= 6; ++row) {
    for (int col = 0; col < 7; ++col) {
      const QDate d = CellDate(row, col);
      auto* item = new QTableWidgetItem(QString::number(d.day()));
      item->setTextAlignment(Qt::AlignCenter);
      item->setData(Qt::UserRole, d);
      item->setBackground(pal.color(QPalette::Base));
      // Days of the neighbouring months are grey but still have a date, so a click on one switches
      // the grid to its month.
      item->setForeground(d.month() == FActiveDate.month() ? pal.color(QPalette::Text) : QColor(Qt::gray));
      grdCalendario->setItem(row, col, item);
    }
  }
  lblMes->setText(TEvDateRules::CalendarTitle(FActiveDate));
  const int offset = static_cast<int>(FFirstDay.daysTo(FActiveDate));
  grdCalendario->setCurrentCell(offset / 7 + 1, offset % 7);
  FFilling = false;
}

void TFrmDateEdCal::grdCalendarioClick(int row, int col) {
  if (FFilling) return;
  const QDate d = CellDate(row, col);
  if (!d.isValid()) {
    setActiveDate(FActiveDate);  // the header row keeps the current day selected
    return;
  }
  setActiveDate(d);
}

// The first click of the pair has already made this cell the active date through
// grdCalendarioClick, so only the confirmation is left.
void TFrmDateEdCal::grdCalendarioDblClick(int row, int col) {
  if (!CellDate(row, col).isValid()) return;
  Confirm();
}

void TFrmDateEdCal::Confirm() {
  // FBox is a QPointer and turns null if the box is destroyed while the calendar is open.
  if (FBox) {
    FBox->setDateValue(FActiveDate);
    FBox->setFocus(Qt::OtherFocusReason);
    FBox->selectAll();
  }
  accept();
}

// Shift is tested first, so Shift with Ctrl moves one year. With Ctrl alone, direction -1 goes
// back ten years.
void TFrmDateEdCal::udMesClick(int direction, Qt::KeyboardModifiers modifiers) {
  QDate d;
  if (modifiers & Qt::ShiftModifier)
    d = TEvDateRules::StepYears(FActiveDate, direction);
  else if (modifiers & Qt::ControlModifier)
    d = TEvDateRules::StepYears(FActiveDate, 10 * direction);
  else
    d = TEvDateRules::StepMonths(FActiveDate, direction);
  FActiveDate = d;
  FillGrid();
}

void TFrmDateEdCal::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    const int r = grdCalendario->currentRow();
    const int c = grdCalendario->currentColumn();
    // Arrow keys move the current cell without updating FActiveDate, so Enter must take the date
    // from the cell before confirming.
    if (CellDate(r, c).isValid()) FActiveDate = CellDate(r, c);
    Confirm();
    return;
  }
  QDialog::keyPressEvent(event);  // Esc closes without change
}

void TFrmDateEdCal::SetTitleColours(bool active) {
  QPalette pal = pnTitulo->palette();
  const QPalette sys = QApplication::palette();
  pal.setColor(QPalette::Window,
               active ? QColor(0x2B, 0x44, 0x53) : sys.color(QPalette::Inactive, QPalette::Highlight));
  pal.setColor(QPalette::WindowText,
               active ? QColor(Qt::white) : sys.color(QPalette::Inactive, QPalette::HighlightedText));
  pnTitulo->setPalette(pal);
  lblMes->setPalette(pal);
}

void TFrmDateEdCal::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  SetTitleColours(isActiveWindow());
  // Losing activation counts as cancelling when the box asks for it. The visibility test avoids
  // rejecting a calendar that is already hidden.
  if (!isActiveWindow() && isVisible() && FBox && FBox->AutoHideCalendar()) reject();
}

bool TFrmDateEdCal::eventFilter(QObject* watched, QEvent* event) {
  // The window has no frame: dragging the title or the grid moves it.
  if (event->type() == QEvent::MouseButtonPress) {
    auto* me = static_cast<QMouseEvent*>(event);
    if (me->button() == Qt::LeftButton)
      FDragOffset = me->globalPosition().toPoint() - frameGeometry().topLeft();
  } else if (event->type() == QEvent::MouseMove) {
    auto* me = static_cast<QMouseEvent*>(event);
    // The offset stored at the press keeps the grabbed point under the mouse: pressed at (510,
    // 310) with the window at (500, 300) it is (10, 10), so moving to (530, 320) puts the window
    // at (520, 310).
    if (me->buttons() & Qt::LeftButton) move(me->globalPosition().toPoint() - FDragOffset);
  }
  return QDialog::eventFilter(watched, event);
}
