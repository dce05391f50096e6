// Tfrmaguarde: the wait window "Aguarde" that long tasks show modeless while
// they work: a detail text (label_detalhe) and a progress bar (Progress).
// Created, shown and freed by the caller.
#pragma once

#include <QDialog>
#include <memory>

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

// The wait window of one task: shown over `dono` (with the detail text, when
// given) while the object lives, closed whatever ends the task.
class TAguardeAberto {
 public:
  explicit TAguardeAberto(QWidget* dono, const QString& detalhe = {});
  ~TAguardeAberto();
  TAguardeAberto(const TAguardeAberto&) = delete;
  TAguardeAberto& operator=(const TAguardeAberto&) = delete;
  // Closes it before the task's last message.
  void Fecha();
  Tfrmaguarde* Janela() const { return janela_.get(); }

 private:
  std::unique_ptr<Tfrmaguarde> janela_;
};

// The global instance the callers use.
extern Tfrmaguarde* frmaguarde;
