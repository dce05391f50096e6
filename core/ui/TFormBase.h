// TFormBase: base of the chart-of-accounts maintenance windows: a gradient
// title panel, a bar of action buttons that descendants connect, and the
// confirm / cancel / exit bar at the bottom.
#pragma once

#include "core/forms/TForm.h"

class QPushButton;
class QWidget;
class QLabel;
class TEvGradient;

class TFormBase : public TForm {
  Q_OBJECT
 public:
  explicit TFormBase(QWidget* parent = nullptr);

  TEvGradient* PnTitulo = nullptr;
  QLabel* lblTitulo = nullptr;
  QWidget* PnInc = nullptr;
  QPushButton* BtnAlterar = nullptr;
  QPushButton* BtnIncluir = nullptr;
  QPushButton* BtnExcluir = nullptr;
  QPushButton* BtnLocalizar = nullptr;
  QPushButton* BtnImprimir = nullptr;
  QWidget* PnConf = nullptr;
  QWidget* pnButton = nullptr;
  QPushButton* BtnOk = nullptr;
  QPushButton* BtnCancel = nullptr;
  QWidget* pnlBtnSair = nullptr;
  QPushButton* BtnSair = nullptr;

  void setTitulo(const QString& text);

 public slots:
  void BtnSairClick();
};
