// TfrmLogImp: "Log de impressão de documentos". Lists the rows of the
// suite's print log (LOGIMPRESSAO) of the accounting system "KALO8",
// optionally of one printing window (_Origem), newest first, narrowed by
// description, user and date. Available only when the parameter
// UTILIZA_LOG_IMP of the module "CONTAS" is "S". Read-only.
#pragma once

#include <QDate>
#include "core/forms/TForm.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class Tdm;

class TfrmLogImp : public TForm {
  Q_OBJECT
 public:
  explicit TfrmLogImp(Tdm& dm, QWidget* parent = nullptr);

  QString _Origem;

  QLineEdit* edtUsuario = nullptr;
  QLineEdit* edtDescricao = nullptr;
  QLineEdit* edtDe = nullptr;
  QLineEdit* edtAte = nullptr;
  QPushButton* btnLocalizar = nullptr;
  QTableView* grdLog = nullptr;
  QPushButton* btnSair = nullptr;
  QStandardItemModel* cdsLog = nullptr;

  // The first show: checks the parameter and opens the base query. False
  // when the log is switched off (the window is then closed).
  bool Inicia();

 public slots:
  void btnLocalizar_Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct Busca {
    QString descricao, usuario;
    QDate de, ate;  // invalid: not given
  };
  void abre(const Busca& b);

  Tdm& dm_;
  bool iniciada_ = false;
};
