// TfrmDigitacaoComplementar: the window "Digitação Complementar" of the menu
// "Utilitários": eleven amounts typed by the accountant for the court reports
// by source of funds (art. 42 of the LRF) and annex 16. The main window shows
// it modally over a dimmed background; the amounts are read and stored by
// TDigitacaoComplementar.
#pragma once

#include "siga/codes/TDigitacaoComplementar.h"

#include <QDialog>
#include <array>

class QGroupBox;
class QLineEdit;
class QPushButton;
class Tdm;

class TfrmDigitacaoComplementar : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmDigitacaoComplementar(Tdm& dados, QWidget* parent = nullptr);

  TDigitacaoComplementar& Logica() { return FLogica; }

  QGroupBox* pnlArt42 = nullptr;
  QGroupBox* pnlAnexo16 = nullptr;
  // In the order of TDigitacaoComplementar::Campos (objectName = edit box).
  std::array<QLineEdit*, TDigitacaoComplementar::kCampos> Edits{};
  QPushButton* RzBitBtn1 = nullptr;  // "&OK"
  QPushButton* RzBitBtn2 = nullptr;  // "&Voltar"

 public slots:
  void FormShow();
  void RzBitBtn1Click();
  void RzBitBtn2Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void mostraValores(const TDigitacaoComplementar::TValores& valores);

  TDigitacaoComplementar FLogica;
  bool FMostrado = false;
};
