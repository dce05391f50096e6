// TFrmRP (unit URP): fills the court organ and unit (UO_AUDESP, UE_AUDESP)
// of the commitments carried over as unpaid commitments, read by the payment
// layout of unpaid commitments of the SIGA export. Each posted row is
// written to DESPES at once.
#pragma once

#include "siga/codes/TJanelaCodigos.h"

class QLineEdit;
class QPlainTextEdit;

class TFrmRP : public TJanelaCodigos {
  Q_OBJECT
 public:
  explicit TFrmRP(Tdm& dados, QWidget* parent = nullptr);

  QLineEdit* EdtAno = nullptr;
  QLineEdit* EdFuncional = nullptr;
  QLineEdit* EdCategoria = nullptr;
  QLineEdit* edlocal = nullptr;
  QLineEdit* EdNempg = nullptr;
  QPushButton* BtnPesq = nullptr;
  QPushButton* btncancelar = nullptr;
  QPlainTextEdit* Memo = nullptr;

  // A text of a masked field as the filter compares it: blanks become "_",
  // a wildcard of one character; empty when nothing was typed.
  static QString PadraoMascara(const QLineEdit& campo);

 public slots:
  void FormShow();
  void BtnPesqClick();
  void DBGrid1TitleClick(int coluna);
  void btncancelarClick() { close(); }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void mostraHistorico();
};
