// TFrmEnvio (unit UEnvio): marks the month in which a court account
// (CONPLA_TCE) is sent again with the chart of accounts (ENVIADO_TCE, two
// digits), read by the chart layout of the SIGA export. Edits stay in the
// dataset until "&Confirmar"; the window frees itself when closed.
#pragma once

#include "siga/codes/TJanelaCodigos.h"

class QLineEdit;
class QTabWidget;

class TFrmEnvio : public TJanelaCodigos {
  Q_OBJECT
 public:
  explicit TFrmEnvio(Tdm& dados, QWidget* parent = nullptr);

  QTabWidget* PcPrincipal = nullptr;
  QLineEdit* EdConta = nullptr;
  QLineEdit* EdDesc = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* BtnCancel = nullptr;
  QPushButton* BtnFechar = nullptr;

 public slots:
  void TsPlanoContabilShow();
  void EdContaChange();
  void btnOKClick();
  void BtnCancelClick();
  void BtnFecharClick() { close(); }

 protected:
  void showEvent(QShowEvent* e) override;
};
