// TEvDateEdit: the program's own date box, used by the period and filter
// fields of the generator, report and ledger windows. A masked edit that
// completes partial input, refuses (or completes) impossible dates when it
// is left, shows nothing when no date is set and opens the drop-down calendar
// (TFrmDateEdCal) from its button or with the key C. The typing rules live in
// TEvDateRules.
#pragma once

#include <QDate>
#include <QLineEdit>

#include <functional>

class TEvBtnDateEdit;

class TEvDateEdit : public QLineEdit {
  Q_OBJECT
 public:
  enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

  explicit TEvDateEdit(QWidget* parent = nullptr);

  // The date; a null QDate is the empty date.
  QDate DateValue() const { return FDateValue; }
  void setDateValue(const QDate& value);
  bool DateEmpty() const { return !FDateValue.isValid(); }
  // The date in the display format, empty for the empty date; setting it
  // parses the text with the box's rules.
  QString DateText() const;
  void setDateText(const QString& value);

  TAlignment Alignment() const { return FAlignment; }
  void setAlignment(TAlignment value);
  bool AssumeDefault() const { return FAssumeDefault; }
  void setAssumeDefault(bool value) { FAssumeDefault = value; }
  bool AutoHideCalendar() const { return FAutoHideCalendar; }
  void setAutoHideCalendar(bool value) { FAutoHideCalendar = value; }
  QChar BaseChar() const { return FBaseChar; }
  void setBaseChar(QChar value);
  bool Century() const { return FCentury; }
  void setCentury(bool value);
  int OverCentury() const { return FOverCentury; }
  void setOverCentury(int value) { FOverCentury = qBound(0, value, 99); }
  bool ShowButton() const { return FShowButton; }
  void setShowButton(bool value);
  bool EnabledBtn() const { return FEnabledBtn; }
  void setEnabledBtn(bool value);
  QString HintBtn() const;
  void setHintBtn(const QString& value);
  QPixmap Glyph() const;
  void setGlyph(const QPixmap& value);  // a null pixmap restores the calendar picture
  TEvBtnDateEdit* Button() const { return FButton; }

  // Replaces the calendar when set; OnDateError replaces the beep.
  std::function<void()> OnBtnClick;
  std::function<void()> OnDateError;
  // Today's date for the completion rules (the clock unless replaced).
  std::function<QDate()> Today;

  void ShowCalendar();
  // Leaving the box: false when the date is refused and the box keeps the focus.
  bool DoExit();
  void DoEnter();

  QChar Separator() const { return FSep; }
  QString DisplayFormat() const;
  QString EditMask() const;

 signals:
  void DateValueChanged(const QDate& value);

 public slots:
  void BtnClick();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QDate CurrentDay() const;
  void UpdateDisplay();
  void UpdateButton();
  void TextEdited(const QString& text);
  void SetValue(const QDate& value, bool display);

  QDate FDateValue;
  TAlignment FAlignment = TAlignment::taLeftJustify;
  bool FAssumeDefault = true;
  bool FAutoHideCalendar = true;
  QChar FBaseChar = QLatin1Char('_');
  bool FCentury = true;
  int FOverCentury = 0;
  bool FShowButton = false;
  bool FEnabledBtn = true;
  bool FFocused = false;
  bool FSettingMask = false;
  QChar FSep;
  TEvBtnDateEdit* FButton = nullptr;
};
