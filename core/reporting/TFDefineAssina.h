// TFDefineAssina: "Definições de Assinaturas para os Relatórios". Edits the
// three signature blocks of an entity (and, in the state RR, of a budget
// unit) kept in the document of TAssinaturas. The entity code travels as
// the item data of the entity list, so codes of any length are read right.
#pragma once

#include "core/reporting/TAssinaturas.h"

#include "core/forms/TForm.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class Tdm;

class TFDefineAssina : public TForm {
  Q_OBJECT
 public:
  TFDefineAssina(Tdm& dm, TAssinaturas& assinaturas, QWidget* parent = nullptr);
  ~TFDefineAssina() override;

  QString VarCodEMP;
  QString VarCodUNIDADE;

  QComboBox* cboEmp = nullptr;
  QCheckBox* chkInformarUnidade = nullptr;
  QWidget* pnlUnidade = nullptr;
  QComboBox* cboUnidade = nullptr;
  // Per region (0 left, 1 centre, 2 right).
  QCheckBox* chkMostrar[3] = {};
  QComboBox* cboTipo[3] = {};
  QLineEdit* edtNome[3] = {};
  QLineEdit* edtCargo[3] = {};
  QLineEdit* edtCPF[3] = {};
  QPushButton* btnConfirmar = nullptr;
  QPushButton* btnFechar = nullptr;

  // The first show (FormShow): fills the lists and loads the document.
  void Inicia();

 public slots:
  void cboEmp_Change();
  void cboUnidade_Change();
  void cboTipo_Change(int regiao);
  void btnConfirmar_Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void preencheEmpresas();
  void preencheUnidades();
  void carrega(bool comTratamento);
  void mostraBlocos(int regiao);  // -1: all three

  Tdm& dm_;
  TAssinaturas& assin_;
  bool iniciada_ = false;
};
