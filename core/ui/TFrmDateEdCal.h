// TFrmDateEdCal: the drop-down calendar of the date box (TEvDateEdit). One
// window is made at the first use and reused by every box while the window
// that owns it lives; it opens modally under (or above) the box.
#pragma once

#include <QDate>
#include <QDialog>
#include <QPointer>

class QLabel;
class QTableWidget;
class QToolButton;
class QWidget;
class TEvDateEdit;

class TFrmDateEdCal : public QDialog {
  Q_OBJECT
 public:
  explicit TFrmDateEdCal(QWidget* parent = nullptr);

  // The shared calendar, made on first use.
  static TFrmDateEdCal* Instance(QWidget* forBox);

  // Places the calendar by the box and fills it with the box's date (today
  // when the box is empty).
  void PrepareFor(TEvDateEdit* box);
  // Position rule by the box's top-left corner on the screen.
  static QPoint PositionFor(const QRect& boxOnScreen, const QRect& desktop, const QSize& calendar);

  QDate ActiveDate() const { return FActiveDate; }
  void setActiveDate(const QDate& value);
  QDate CellDate(int row, int col) const;
  QString Title() const;
  QTableWidget* Grid() const { return grdCalendario; }

 public slots:
  void grdCalendarioClick(int row, int col);
  void grdCalendarioDblClick(int row, int col);
  // Up-down button: Shift moves the year by 1, Ctrl by 10, else the month by 1.
  void udMesClick(int direction, Qt::KeyboardModifiers modifiers);
  void Confirm();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillGrid();
  void SetTitleColours(bool active);

  QDate FActiveDate;
  QDate FFirstDay;
  QPointer<TEvDateEdit> FBox;
  bool FFilling = false;
  QPoint FDragOffset;
  QWidget* pnTitulo = nullptr;
  QLabel* lblMes = nullptr;
  QToolButton* btnFechar = nullptr;
  QToolButton* udMesCima = nullptr;
  QToolButton* udMesBaixo = nullptr;
  QTableWidget* grdCalendario = nullptr;
};
