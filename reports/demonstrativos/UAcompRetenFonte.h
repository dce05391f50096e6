// TFrmAcompRetenFonte: the window of the withholdings by source
// demonstrative ("Dem. Retenções por Fonte"): the report filter window with
// the scope box, the date "Situação Até", the list of extra-budgetary sheets
// to report and the options of the print. Each print and each use of the
// layout manager works on a data module of its own.
#pragma once

#include "reports/comum/UFiltroRelatorio.h"

class QCheckBox;
class QListWidget;
class TEvDateEdit;
class TdmAcompRetenFonte;

class TFrmAcompRetenFonte : public TFrmFiltroRelatorio {
  Q_OBJECT
 public:
  TFrmAcompRetenFonte(TFDConnection& conexao, TCadCli& cadCli, Tdm* dm, QWidget* parent = nullptr);

  TEvDateEdit* DataFinal = nullptr;
  QListWidget* ListBox1 = nullptr;
  QCheckBox *CkAssina = nullptr, *CkDetalhaConta = nullptr, *CkLancManualDiario = nullptr,
            *CkMostrarSaldoInicial = nullptr;
  QString ArquivoPDF;  // tests: print to this file

  // The sheets of every entity but those of the accounts 3211 and 3237.
  void CarregaFichas();
  // The sheet numbers of the ticked items, in list order.
  QList<int> FichasMarcadas() const;
  void Preenche(TdmAcompRetenFonte& m) const;
  void BtnImprimirClick();
  void BtnLayoutClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TFDConnection& FConexao;
  TCadCli& FCadCli;
};
