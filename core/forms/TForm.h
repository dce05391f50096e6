// TForm: the program's base window class. Windows that derive from it send a
// usage page view each time they are shown (unless their class is one of the
// waiting and background windows) and get the four-character limit on their
// resource-application code edit. Each descendant declares Q_OBJECT so that
// its own class name is the one reported.
#pragma once

#include <QDialog>
#include <QStringList>

class TForm : public QDialog {
  Q_OBJECT
 public:
  explicit TForm(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

  // Names of the code edits, in the order they are looked for.
  static const QStringList& CodeEditNames();
  // Sets maxLength 4 on the first code edit found; returns it (or nullptr).
  QObject* ApplyCodeLength();

 protected:
  void showEvent(QShowEvent* event) override;
};
