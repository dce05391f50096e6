// TFrmFundo .. TFrmFundo5: the dimmed background windows. Each covers the
// work area of the screen with a borderless, semi-transparent dark window so
// that only the modal window shown over it stands out. There is one class
// per nesting level because a window shown this way may open another one the
// same way; ExibeModalComFundo (ExibeModalComFundo.h) takes the first free
// level. The background is shown modally; one timer tick later it shows its
// window X modally and ends with X's result.
#pragma once

#include "core/forms/TForm.h"

#include <QPointer>

class QTimer;

class TFrmFundo : public TForm {
  Q_OBJECT
 public:
  // nivel 1..5: the nesting level, which decides the timer and the key rule.
  explicit TFrmFundo(int nivel, QWidget* parent = nullptr);
  ~TFrmFundo() override;

  // The window to show over the background (not owned).
  QPointer<QDialog> X;

  int Nivel() const { return FNivel; }
  static constexpr int kResultadoCancelar = 2;
  QTimer* Timer1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* e) override;

 private slots:
  void Timer1Timer();

 private:
  int FNivel;
  bool FFechando = false;
  bool FMostrou = false;
};

// Subclasses so that each level carries its own class name (the page-view
// exclusion list names all five).
class TFrmFundo2 : public TFrmFundo {
  Q_OBJECT
 public:
  explicit TFrmFundo2(QWidget* parent = nullptr) : TFrmFundo(2, parent) {}
};
class TFrmFundo3 : public TFrmFundo {
  Q_OBJECT
 public:
  explicit TFrmFundo3(QWidget* parent = nullptr) : TFrmFundo(3, parent) {}
};
class TFrmFundo4 : public TFrmFundo {
  Q_OBJECT
 public:
  explicit TFrmFundo4(QWidget* parent = nullptr) : TFrmFundo(4, parent) {}
};
class TFrmFundo5 : public TFrmFundo {
  Q_OBJECT
 public:
  explicit TFrmFundo5(QWidget* parent = nullptr) : TFrmFundo(5, parent) {}
};

// The global instance of each level: empty while the level is free.
extern TFrmFundo* FrmFundo;
extern TFrmFundo2* FrmFundo2;
extern TFrmFundo3* FrmFundo3;
extern TFrmFundo4* FrmFundo4;
extern TFrmFundo5* FrmFundo5;

// The background window of level 1..5 in use, or nullptr.
TFrmFundo* FundoDoNivel(int nivel);
