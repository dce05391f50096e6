// TFrmRelacionarTipoBens (unit URelacionarTipoBens): relates the local asset
// types in use (PT_CADTIP of the assets of PT_CADPAT) to the court's nine
// asset categories (CODIGO_TCE_TIP), read by the asset layout of the SIGA
// export. Edits stay in the dataset until "&Salvar".
#pragma once

#include "siga/codes/TJanelaCodigos.h"

class QLineEdit;
class QSpinBox;

class TFrmRelacionarTipoBens : public TJanelaCodigos {
  Q_OBJECT
 public:
  explicit TFrmRelacionarTipoBens(Tdm& dados, QWidget* parent = nullptr);

  TClientDataSet cdsXML{TClientDataSet::Kind::Plain};
  TModeloGrade* ModeloXML = nullptr;
  QTableView* gridpesquisa = nullptr;
  QWidget* PnTipo = nullptr;
  QPushButton* BtnFec = nullptr;
  QLineEdit* EdCod = nullptr;
  QLineEdit* EdDesc = nullptr;
  QSpinBox* EdDe = nullptr;
  QSpinBox* EdAte = nullptr;
  QPushButton* RzBitBtn1 = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btncancelar = nullptr;

  // Whether a court code is one of the nine categories (digits only).
  static bool EhCategoria(const QString& codigo);

 public slots:
  void FILTRANDO();
  void RzBitBtn1Click();
  void btnOKClick();
  void btncancelarClick();
  void BtnFecClick();
  void gridpesquisaDblClick();
  void DBGrid1TitleClick(int coluna);
  // F3 shows the picker at its first row or hides it.
  void AlternaPesquisa();

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

 private:
  bool FMostrado = false;
};
