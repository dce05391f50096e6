// TfrmBalanceteAUDESP: the trial-balance window. The user chooses the month,
// the kind of balance and the entity or group, looks at the stored balances
// with their filters, search and colours, recalculates the month and reads
// the findings of the consistency checker on the page "VALIDAÇÕES". The data
// and the checker belong to TDmBalanceteAUDESP.
#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <array>
#include <functional>
#include <vector>

#include "balance/ImpressaoBalancete.h"

#include "core/ui/TForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QAction;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QWidget;
class TDmBalanceteAUDESP;
struct TPedidoImpressaoBalancete;
class Tdm;

// The grid's rows: the module's lines that pass the filter.
class TModeloBalancete : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TModeloBalancete(TDmBalanceteAUDESP& dm, QObject* parent = nullptr);
  void recarrega(const std::vector<int>& indices);
  int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(FIndices.size()); }
  int columnCount(const QModelIndex& = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  int linha(int row) const { return FIndices.at(static_cast<size_t>(row)); }

 private:
  TDmBalanceteAUDESP& FDm;
  std::vector<int> FIndices;
};

class TfrmBalanceteAUDESP : public TForm {
  Q_OBJECT

 public:
  TfrmBalanceteAUDESP(TDmBalanceteAUDESP& dm, Tdm* principal, QWidget* parent = nullptr);
  ~TfrmBalanceteAUDESP() override;

  // Saves and disables the ten action controls (false) or restores them (true).
  void BloquearControles(bool pValue);
  // The way the main window opens it: the recalculation, the checker button
  // and the tab of the findings page hidden.
  void ModoPrincipal();

  QComboBox* RzMes = nullptr;
  QComboBox* COMBOTIPO = nullptr;
  QWidget* Painelempresa = nullptr;
  QLineEdit* editempresa = nullptr;
  QPushButton* btnconsultapre = nullptr;
  QLabel* LABELEMPRESA = nullptr;
  QCheckBox* checkEntidade = nullptr;
  QWidget* PAINELGRUPO = nullptr;
  QLineEdit* edgrupo = nullptr;
  QPushButton* spgrupo = nullptr;
  QLabel* LBLGRUPO = nullptr;
  QPushButton* btnLogImp = nullptr;
  QPushButton* btnvisualizar = nullptr;
  QPushButton* btnrecalcular = nullptr;
  QPushButton* btnerros = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPushButton* btnlocconta = nullptr;
  QComboBox* combogrupo = nullptr;
  QLineEdit* edfiltraconta = nullptr;
  QComboBox* EditFiltraISF = nullptr;
  QComboBox* EdSinteticaAnalitica = nullptr;
  QLabel* lblInconsLabel = nullptr;
  // The checker's status icon: ilInconsistencias[0] running, [1] no
  // findings, [2] findings; its property "indice" tells which one shows.
  QLabel* imgInconsImage = nullptr;
  std::array<QIcon, 3> ilInconsistencias;
  QTableView* DBGrid1 = nullptr;
  QWidget* panelTotal = nullptr;
  std::array<QLabel*, 4> Totais{};
  QPushButton* BitBtn3 = nullptr;
  QPushButton* btncancel = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* BitBtn2 = nullptr;
  TModeloBalancete* Modelo = nullptr;

  QMenu* PopImp = nullptr;
  QAction* BalanceteKALO = nullptr;
  QAction* TCEPE_AnexoVII = nullptr;

  bool PULA_MSG = false;
  // Last month closed (CADCLI.TRAVA) less one; -1 when none.
  int MESTRAVA = -1;
  // Where the prints go: a PDF file each, or the preview when empty.
  QString ArquivoImpressao, ArquivoRazao, ArquivoErros, ArquivoTitulos;
  // The modal windows the print opens: the signature settings (an entity
  // without them) and the choice of the detailed accounts ("&Configurar").
  // Set to the program's windows when the main data module is given.
  std::function<void()> AbreDefineAssinaturas, AbreBalanceteDetalha;
  // The print log of the given origin (the window's name).
  std::function<void(const QString& origem)> AbreLogImpressao;
  // The decoder of the permission strings, for the portal's check; without
  // it the portal refuses the publication.
  std::function<QString(const QString&)> Desembaralha;

  void COMBOTIPOChange();
  void btnvisualizarClick();
  void btnrecalcularClick();
  void btnerrosClick();
  void btnloccontaClick();
  void AplicaFiltro();
  void RzMesDropDown();
  void BitBtn3Click();
  void BitBtn1Click();
  void DBGrid1DblClick();
  void editempresaExit();
  void EdgrupoExit();
  void btnconsultapreClick();
  void spgrupoClick();
  void btnLogImpClick();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

 private:
  void montaTela();
  void atualizaGrade();
  bool escolhasCompletas();
  void atualizaStatus(const QString& estado);
  std::vector<int> entidadesDoGrupo();
  TPedidoImpressaoBalancete pedidoImpressao() const;
  bool leAssinaturas(const QString& chave, std::array<TAssinaturaImpressao, 3>& blocos);
  void imprimeBalancete(bool anexoPE);

  TDmBalanceteAUDESP& FDm;
  Tdm* FPrincipal;
  std::vector<bool> FStatusControles;
  bool FValidandoEntidade = false, FValidandoGrupo = false;
};
