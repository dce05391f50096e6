// TFrmRelContratos: the window of the contracts demonstrative ("Dem.
// Contratos"): the report filter window with the scope box, the in-force
// date and the supplier and contract code ranges. Each print and each use of
// the layout manager works on a data module of its own.
#pragma once

#include "reports/comum/UFiltroRelatorio.h"

class QLineEdit;
class TEvDateEdit;
class TdmRelContratos;

class TFrmRelContratos : public TFrmFiltroRelatorio {
  Q_OBJECT
 public:
  TFrmRelContratos(TFDConnection& conexao, TCadCli& cadCli, Tdm* dm, QWidget* parent = nullptr);

  TEvDateEdit* edAtivo = nullptr;
  QLineEdit *edForIni = nullptr, *edForFim = nullptr, *edCodIni = nullptr, *edCodFim = nullptr;
  QString ArquivoPDF;  // tests: print to this file

  void FormShow();
  // The choices of the window, as the data module receives them.
  void Preenche(TdmRelContratos& m) const;
  void BtnImprimirClick();
  void BtnLayoutClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TFDConnection& FConexao;
  TCadCli& FCadCli;
};
