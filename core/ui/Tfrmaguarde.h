// Tfrmaguarde: the wait window "Aguarde" that long tasks show modeless while
// they work: a detail text (label_detalhe) and a progress bar (Progress).
// Created, shown and freed by the caller.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

class Tfrmaguarde : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmaguarde(QWidget* parent = nullptr);

  QLabel* lblAguarde = nullptr;
  QLabel* label_detalhe = nullptr;
  QProgressBar* Progress = nullptr;

  // Sets the detail text and repaints at once: the callers work on the
  // user-interface thread and would otherwise leave the old text up.
  void Detalhe(const QString& texto);
  void Posicao(int posicao, int maximo);
};

// The global instance the callers use.
extern Tfrmaguarde* frmaguarde;
