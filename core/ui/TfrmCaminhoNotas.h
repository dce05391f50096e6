// TfrmCaminhoNotas: window "Caminho do Editor de Textos" of the menu
// "Utilitários": chooses the text editor that opens the generated SIGA files
// (stored by TEditorTextos).
#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QGroupBox;

class TfrmCaminhoNotas : public QDialog {
  Q_OBJECT
 public:
  // pastaIni: the folder of the suite INI file (where MIRVOPARAM.INI lives).
  explicit TfrmCaminhoNotas(const QString& pastaIni, QWidget* parent = nullptr);

  // The open-file dialog; replaced by tests. Empty result: nothing chosen.
  std::function<QString(QWidget*)> EscolheArquivo;

  QLabel* lblInfo = nullptr;
  QGroupBox* gbCaminho = nullptr;
  QLineEdit* edCaminho = nullptr;
  QPushButton* btnAbrir = nullptr;
  QPushButton* btnOK = nullptr;

 public slots:
  void FormShow();
  void btnAbrirClick();
  void btnOKClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QString FPastaIni;
};
