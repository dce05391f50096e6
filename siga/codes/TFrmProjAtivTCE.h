// TFrmProjAtivTCE (unit UProjAtivTCE): the court code of each project or
// activity (TABPROJATIV.PROJATIV_TCE), written to every SIGA layout with a
// project or activity in place of the local code when it is filled. Each
// posted row is written to the database at once. Opened as the main
// window's child; frees itself when closed.
#pragma once

#include "siga/codes/TJanelaCodigos.h"

class TFrmProjAtivTCE : public TJanelaCodigos {
  Q_OBJECT
 public:
  explicit TFrmProjAtivTCE(Tdm& dados, QWidget* parent = nullptr);

  QPushButton* BtnSair = nullptr;

 public slots:
  void FormShow();
  void BtnSairClick();
  void DBGTitleClick(int coluna);

 protected:
  void showEvent(QShowEvent* e) override;
};

// Applies the posted change of a grid that writes each row at once; a
// refused row stays changed in the grid (its error was shown).
void AplicaAposGravar(TClientDataSet& cds);
