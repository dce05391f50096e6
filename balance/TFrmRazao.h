// TFrmRazao: the ledger request form ("Impressão da Razão Patrimonial"). The
// trial-balance window creates it for the analytic account under the grid's
// cursor, fills its controls, presses "&Imprimir" and frees it without
// showing it; the print is the work of TdmImprimeRazao.
#pragma once

#include <QString>

#include "balance/ImpressaoBalancete.h"
#include "core/ui/TForm.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TFDConnection;
struct TFiltros;

class TFrmRazao : public TForm {
  Q_OBJECT

 public:
  // The entry-kind list is built from the journal of the connection.
  TFrmRazao(TFDConnection& conexao, TCabecalhoImpressao cabecalho, QWidget* parent = nullptr);

  // "4 - Movimentação", "99 - Ajuste" ...
  static QString TituloIE(int ie);

  QLineEdit* editempresa = nullptr;
  QRadioButton* REntidadeOpcoes[3] = {};
  QLineEdit* dbbalco = nullptr;
  QComboBox* COMBOISF = nullptr;
  QDateEdit* de = nullptr;
  QDateEdit* ate = nullptr;
  QListWidget* CheckListBox1 = nullptr;
  QPushButton* btnok = nullptr;
  // 13 or 14 for a closing month, 15 for the accumulated year, else 0.
  int Tag = 0;
  // Where the print goes: a PDF file, or the preview when empty.
  QString ArquivoPDF;

  int REntidade() const;
  void setREntidade(int i);
  // Ticks the entry kinds for the month of the trial balance.
  void MarcaTiposDoMes(int mes);
  TFiltros Filtros() const;

  void FormCreate();
  void btnokClick();

 private:
  TFDConnection& FConexao;
  TCabecalhoImpressao FCabecalho;
};
