// TfrmAguardeVista: the borderless "Aguarde..." window shown while a report
// queries and prints. Callers reach it through frmAguardeVista; the guard
// TAguardeVista shows it for one print and closes it on every way out,
// failures included.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

class TfrmAguardeVista : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmAguardeVista(QWidget* parent = nullptr);
  ~TfrmAguardeVista() override;

  QLabel* lblCaption = nullptr;
  QLabel* Lmens1 = nullptr;
  QProgressBar* Progress = nullptr;
  // 99: the progress bar is shown when its maximum is above 1.
  int Tag = 0;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
};

extern TfrmAguardeVista* frmAguardeVista;

// The single wait window: created and shown (modeless, painted at once) when
// none exists; otherwise nothing.
void CriarAguardeVista();
// Forgets the window first, then frees it; nothing when there is none.
void FecharAguardeVista();

// Shows the wait window for its lifetime, when it made it.
class TAguardeVista {
 public:
  TAguardeVista() : dono_(frmAguardeVista == nullptr) { CriarAguardeVista(); }
  ~TAguardeVista() {
    if (dono_) FecharAguardeVista();
  }
  TAguardeVista(const TAguardeVista&) = delete;
  TAguardeVista& operator=(const TAguardeVista&) = delete;

 private:
  bool dono_;
};
