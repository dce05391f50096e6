// TfrmImportaXLS (unit UImportaXLS): the developer-mode tool that turns the
// court's spreadsheets of reference codes into the reference tables
// (TImportaXLS): the spreadsheet, the target folder, the table to build and
// "Gerar Arquivos XML".
#pragma once

#include <QDialog>

#include "siga/codes/TImportaXLS.h"

class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStatusBar;
class Tdm;

class TfrmImportaXLS : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmImportaXLS(Tdm& dados, QWidget* parent = nullptr);

  QLineEdit* edCaminho = nullptr;
  QPushButton* BitLocalizar = nullptr;
  QLineEdit* edSalvar = nullptr;
  QRadioButton* RbRec = nullptr;
  QRadioButton* RbDesp = nullptr;
  QRadioButton* RbFontes = nullptr;
  QRadioButton* RbPC = nullptr;
  QPushButton* BitAgis = nullptr;
  QPushButton* BitSair = nullptr;
  QProgressBar* RzProgressBar1 = nullptr;
  QStatusBar* StatusBar1 = nullptr;

  // The exercise that chooses the set of tables (of the client record).
  int Exercicio() const;

 public slots:
  void BitLocalizarClick();
  void BitAgisClick();

 private:
  Tdm& FDm;
};
