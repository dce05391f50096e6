// TFSigfisUnidade (unit USigfisUnidade) and TFrmOrgao (unit UTabOrgao): the
// court code (CODTCE) and the dates of creation and extinction of each
// budget unit (TABUNIDADE) and of each organ (TABORGAO), read by the SIGA
// layouts of the budget structure. Units and organs of the power '99' are
// not listed. Edits stay in the dataset until "&OK"; "&Voltar" closes.
#pragma once

#include "siga/codes/TJanelaCodigos.h"

class TJanelaEstrutura : public TJanelaCodigos {
  Q_OBJECT
 public:
  QPushButton* btnOK = nullptr;
  QPushButton* btncancelar = nullptr;

 public slots:
  void FormShow();
  void btnOKClick() { salvaGrade(); }
  void btncancelarClick() { close(); }

 protected:
  TJanelaEstrutura(Tdm& dados, const QString& nome, const QString& titulo, const QString& comando,
                   QWidget* parent);
  void showEvent(QShowEvent* e) override;
  // After the grid: colours, no new rows, errors shown, the two buttons.
  void completa();

 private:
  QString FComando;
};

class TFSigfisUnidade : public TJanelaEstrutura {
  Q_OBJECT
 public:
  explicit TFSigfisUnidade(Tdm& dados, QWidget* parent = nullptr);
};

class TFrmOrgao : public TJanelaEstrutura {
  Q_OBJECT
 public:
  explicit TFrmOrgao(Tdm& dados, QWidget* parent = nullptr);
};
