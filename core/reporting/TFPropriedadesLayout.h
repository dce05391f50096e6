// TFPropriedadesLayout: the editor that "Alterar" of the layout manager
// opens on a variant: the bands of the report with their elements, and the
// main properties of the selected one (text, position and size, visibility;
// a band's height and visibility). It is not a designer: elements are not
// added, removed or dragged. The changes reach the report only on "Ok".
#pragma once

#include "core/reporting/ReportModel.h"

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

class TFPropriedadesLayout : public QDialog {
  Q_OBJECT
 public:
  explicit TFPropriedadesLayout(TReport& report, QWidget* parent = nullptr);

  QTreeWidget* tvBandas = nullptr;
  QLineEdit* edtTexto = nullptr;
  QDoubleSpinBox* edtEsquerda = nullptr;
  QDoubleSpinBox* edtTopo = nullptr;
  QDoubleSpinBox* edtLargura = nullptr;
  QDoubleSpinBox* edtAltura = nullptr;
  QCheckBox* chkVisivel = nullptr;

  // Puts the edited copy into the report (the "Ok" button).
  void Aplica();

 public slots:
  void tvBandas_Change();

 private:
  void mostra();
  void guarda();
  TReportBand* bandaAtual(TReportElement** elemento);

  TReport& report_;
  TReport copia_;
  bool mostrando_ = false;
  QTreeWidgetItem* atual_ = nullptr;  // the item the edits show
};
