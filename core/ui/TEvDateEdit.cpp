// TEvDateEdit: behaviour of the date box. The text rules are in
// TEvDateRules; this file wires them to focus, keys and the calendar button.
#include "core/ui/TEvDateEdit.h"

#include "core/ui/TEvBtnDateEdit.h"
#include "core/ui/TEvDateRules.h"
#include "core/ui/TFrmDateEdCal.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

// The separator is read from the locale once, here, so a later locale change does not reach an
// existing box. The button must be created before UpdateButton, which places it.
TEvDateEdit::TEvDateEdit(QWidget* parent) : QLineEdit(parent), FSep(TEvDateRules::LocaleSeparator()) {
  FButton = new TEvBtnDateEdit(this);
  FButton->setObjectName(QStringLiteral("FButton"));
  connect(FButton, &QToolButton::clicked, this, &TEvDateEdit::BtnClick);
  connect(this, &QLineEdit::textEdited, this, &TEvDateEdit::TextEdited);
  UpdateButton();
  UpdateDisplay();
}

QDate TEvDateEdit::CurrentDay() const { return Today ? Today() : QDate::currentDate(); }

QString TEvDateEdit::DisplayFormat() const { return TEvDateRules::DisplayFormat(FSep, FCentury); }
QString TEvDateEdit::EditMask() const { return TEvDateRules::EditMask(FSep, FCentury, FBaseChar); }

void TEvDateEdit::SetValue(const QDate& value, bool display) {
  // Every invalid date becomes the null one, so replacing one empty date by another is no change
  // and sends no signal.
  const QDate v = value.isValid() ? value : QDate();
  const bool changed = v != FDateValue;
  FDateValue = v;
  // The text is refreshed before the signal, so a listener that reads the box sees the new date.
  // Callers pass false to keep the text as it stands.
  if (display) UpdateDisplay();
  if (changed) emit DateValueChanged(FDateValue);
}

void TEvDateEdit::setDateValue(const QDate& value) { SetValue(value, true); }

QString TEvDateEdit::DateText() const {
  return DateEmpty() ? QString() : FDateValue.toString(DisplayFormat());
}

void TEvDateEdit::setDateText(const QString& value) {
  SetValue(TEvDateRules::DateOf(value, FSep, FOverCentury, CurrentDay()), true);
}

void TEvDateEdit::setAlignment(TAlignment value) {
  FAlignment = value;
  switch (value) {
    case TAlignment::taLeftJustify:
      QLineEdit::setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      break;
    case TAlignment::taRightJustify:
      QLineEdit::setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      break;
    case TAlignment::taCenter:
      QLineEdit::setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
      break;
  }
}

void TEvDateEdit::setBaseChar(QChar value) {
  FBaseChar = value;
  UpdateDisplay();
}

void TEvDateEdit::setCentury(bool value) {
  FCentury = value;
  UpdateDisplay();
}

void TEvDateEdit::setShowButton(bool value) {
  FShowButton = value;
  UpdateButton();
}

void TEvDateEdit::setEnabledBtn(bool value) {
  FEnabledBtn = value;
  // The flag is kept as well because keyPressEvent checks it before the key C opens the calendar.
  FButton->setEnabled(value);
}

QString TEvDateEdit::HintBtn() const { return FButton->toolTip(); }
void TEvDateEdit::setHintBtn(const QString& value) { FButton->setToolTip(value); }
QPixmap TEvDateEdit::Glyph() const { return FButton->Glyph(); }
void TEvDateEdit::setGlyph(const QPixmap& value) { FButton->setGlyph(value); }

void TEvDateEdit::UpdateDisplay() {
  FSettingMask = true;
  // FFocused is tested too, since DoExit clears it before it calls here; an empty box then loses
  // its mask even if it still has the focus.
  if (DateEmpty() && !(hasFocus() && FFocused)) {
    // An empty date shows nothing, not "__/__/____" nor zeros.
    setInputMask(QString());
    clear();
  } else {
    // The mask is set before the text, so that the date is laid out in the mask's positions.
    setInputMask(EditMask());
    setText(DateEmpty() ? QString() : FDateValue.toString(DisplayFormat()));
    if (hasFocus()) selectAll();
  }
  FSettingMask = false;
}

void TEvDateEdit::UpdateButton() {
  const QRect r = contentsRect();
  const int h = r.height();
  if (FShowButton) {
    // In a box 100 wide and 20 high starting at 0, right() is 99, so the button covers 79 to 98
    // and leaves one pixel free at the edge.
    FButton->setGeometry(r.right() - h, r.top(), h, h);
    FButton->show();
  } else {
    FButton->setGeometry(0, 0, 0, 0);
    FButton->hide();
  }
  setTextMargins(0, 0, (FShowButton ? h : 0) + 2, 0);
}

void TEvDateEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  UpdateButton();
}

void TEvDateEdit::TextEdited(const QString& text) {
  if (FSettingMask) return;
  // The value follows the typing without rewriting the text under the caret. Until the text is a
  // full valid date the value is null: "5/3" has year 0 and waits for DoExit.
  SetValue(TEvDateRules::DateOf(text, FSep, FOverCentury, CurrentDay()), false);
}

void TEvDateEdit::DoEnter() {
  // The text is loaded on the first entry only. After a refused date or a visit to another window
  // FFocused is still true, and what the user typed stays.
  if (!FFocused) {
    FFocused = true;
    FSettingMask = true;
    setInputMask(EditMask());
    setText(DateEmpty() ? QString() : FDateValue.toString(DisplayFormat()));
    FSettingMask = false;
  }
  selectAll();
}

bool TEvDateEdit::DoExit() {
  // Read once, so that all the steps below work with the same day even around midnight.
  const QDate today = CurrentDay();
  const QString n = TEvDateRules::Normalize(text(), FSep, FOverCentury, today);
  const bool empty = TEvDateRules::IsEmptyText(n);
  const bool valid = TEvDateRules::IsValid(TEvDateRules::Parts(n, today));
  QString result = n;
  if (!empty && !valid) {
    if (!FAssumeDefault) {
      if (OnDateError)
        OnDateError();
      else
        QApplication::beep();
      selectAll();
      return false;
    }
    // Leaving "31/02" in 2025 normalises to "31/02/0000" and is completed to "28/02/2025".
    result = TEvDateRules::Complete(n, FSep, today);
  }
  FFocused = false;
  // The century rule was already applied by Normalize above, so it is turned off with 0 here.
  SetValue(empty ? QDate() : TEvDateRules::DateOf(result, FSep, 0, today), false);
  UpdateDisplay();
  return true;
}

void TEvDateEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  DoEnter();
  // A mouse click places the caret after focusIn; select again once it is done.
  QTimer::singleShot(0, this, [this] {
    if (hasFocus()) selectAll();
  });
}

void TEvDateEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Another window taking over (the calendar, a message box) is not leaving the box.
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
  if (!DoExit()) {
    // The focus is still moving at this point, so it is taken back once the event loop runs again.
    // FFocused stayed true, so DoEnter selects the refused text instead of reloading it.
    QTimer::singleShot(0, this, [this] {
      setFocus(Qt::OtherFocusReason);
      selectAll();
    });
  }
}

void TEvDateEdit::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      // Left to the window so that its default or cancel button acts.
      event->ignore();
      return;
    default:
      break;
  }
  const QString t = event->text();
  // The typed text is compared, not the key code, so Ctrl+C, which does not arrive as a plain "c",
  // still copies. The letter is swallowed even when the button is disabled.
  if (t == QLatin1String("c") || t == QLatin1String("C")) {
    if (FEnabledBtn) BtnClick();
    event->accept();
    return;
  }
  if (t == QLatin1String(".") && FSep != QLatin1Char('.')) {
    // The dot is replaced by the box's separator, which moves the caret to the next part of the
    // mask. The base class gets the new event directly.
    QKeyEvent sep(event->type(), Qt::Key_unknown, event->modifiers(), QString(FSep));
    QLineEdit::keyPressEvent(&sep);
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TEvDateEdit::BtnClick() {
  if (OnBtnClick)
    OnBtnClick();
  else
    ShowCalendar();
}

void TEvDateEdit::ShowCalendar() {
  TFrmDateEdCal* cal = TFrmDateEdCal::Instance(this);
  cal->PrepareFor(this);
  cal->exec();
}
