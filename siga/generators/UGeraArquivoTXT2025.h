// TfrmGeraArquivoTXT2025: the window through which the user produces the
// monthly SIGA files of the exercises 2025 and later. It collects the month,
// the person responsible, the legal act, the output folder, the entity with
// its court unit code, the groups and files to write; checks them; hands
// them to its generator data module TDmGeraArquivoTXT2025 and runs it on the
// user-interface thread. During the run the data module drives the file
// list, the bars and the SQL log through ISigaJanela, which this window
// implements; afterwards it shows the error log (tab "Log de Erros", printed
// by TRelatorioErrosSIGA) or the success box. Its inputs are kept in
// MIRVOPARAM.INI. The main window opens it as the single maximised child.
#pragma once

#include "siga/engine/SigaJanela.h"

#include <QHash>
#include <QIcon>
#include <QVector>
#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class QTableWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;
class TDmGeraArquivoTXT2025;
class TEvDateEdit;
class TModeloLogErros;
class TRelatorioErrosSIGA;
class Tdm;

class TfrmGeraArquivoTXT2025 : public QWidget, public ISigaJanela {
  Q_OBJECT
 public:
  // Works on the program's main data module (dm).
  explicit TfrmGeraArquivoTXT2025(QWidget* parent = nullptr);
  TfrmGeraArquivoTXT2025(Tdm& dados, QWidget* parent = nullptr);
  ~TfrmGeraArquivoTXT2025() override;

  // Folders the window reads at FormShow: that of KALO.INI (MIRVOPARAM.INI
  // lies beside it), that of the executable (tce_debug.config) and that of
  // LOG_ERROS.XML (empty: the data module's choice). Tests point them away.
  QString PastaINI;
  QString PastaExecutavel;
  QString PastaLogErros;

  // Created by FormShow, owned by the window.
  TDmGeraArquivoTXT2025* DmGera = nullptr;

  // ---- controls (objectName = the component's name)
  QLabel* pTitulo = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabGeracao = nullptr;
  QWidget* TabEscolha = nullptr;
  QWidget* TabSQL = nullptr;
  QWidget* TabErros = nullptr;
  QComboBox* cboMes = nullptr;
  QLineEdit* edNome = nullptr;
  QLineEdit* edCPF = nullptr;
  QComboBox* cbAto = nullptr;
  TEvDateEdit* evDtInicio = nullptr;
  QGroupBox* GroupCaminho = nullptr;
  QLineEdit* edCaminho = nullptr;
  QPushButton* btnAbrir = nullptr;
  QGroupBox* GroupEntidade = nullptr;
  QLineEdit* edEmpresa = nullptr;
  QPushButton* btnEntidade = nullptr;
  QLabel* lblNome = nullptr;
  QGroupBox* GroupUnidade = nullptr;
  QLineEdit* edUnidade = nullptr;
  QCheckBox* ChCheio = nullptr;
  QCheckBox* CkPastas = nullptr;
  QGroupBox* GrupoDocumentos = nullptr;
  QCheckBox* CheckPRO = nullptr;
  QCheckBox* CheckBAS = nullptr;
  QCheckBox* CheckORC = nullptr;
  QCheckBox* CheckMEN = nullptr;
  QCheckBox* CkConsolidado = nullptr;
  QCheckBox* CkConsumo = nullptr;
  QCheckBox* CkLicit = nullptr;
  QCheckBox* CkContratos = nullptr;
  QCheckBox* CkConv = nullptr;
  QCheckBox* CheckTOD = nullptr;
  QCheckBox* Ck13 = nullptr;
  QCheckBox* ckGerarArquivosEmBranco = nullptr;
  QTableWidget* CheckTXT = nullptr;
  QCheckBox* CheckBoxTXT = nullptr;
  QTreeWidget* lstArqs = nullptr;
  QWidget* pBase = nullptr;
  QProgressBar* GParte = nullptr;
  QProgressBar* GTodos = nullptr;
  QLabel* lblStatus = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QPlainTextEdit* mmoLista = nullptr;
  QTableView* DBGridLog = nullptr;
  QPlainTextEdit* Memo3 = nullptr;
  QComboBox* CbArq = nullptr;
  QPushButton* btnVisualizar = nullptr;
  QPushButton* btnGeraArq = nullptr;
  QPushButton* BitParar = nullptr;
  QPushButton* BtnImportar = nullptr;

  // ---- reference values of the run
  QString Exercicio;     // CADCLI.MEXER
  QString Mes;           // "03"
  QString TipoEntidade;  // TABEMPRESA.TIPO of the last entity check

  bool EmExecucao() const { return FExecutando; }
  // The item of a checklist name ("ORGAO.TXT"), or nullptr.
  QTableWidgetItem* ItemCheckTXT(const QString& nome) const;
  // Prints the error log: to the preview, or to that PDF file.
  void ImprimeErros(const QString& arquivoPDF);

  // ---- ISigaJanela
  void setStatus(const QString& titulo) override;
  int adicionaArquivo(const QString& arquivo, const QString& titulo) override;
  void atualizaArquivo(int linha, int registros, const QString& quando, const QString& tamanho, Estado estado,
                       const QString& status) override;
  void removeArquivo(int linha) override;
  void avancaTodos() override;
  void iniciaParte(int maximo) override;
  void avancaParte() override;
  void mostraProgresso() override;
  void registraSql(const QString& linhas) override;
  bool arquivoMarcado(const QString& nomeChecklist) const override;
  void processaEventos() override;
  void mostraListaErros(const QString& caption, const QString& titulo, const QString& texto,
                        int tag) override;

 public slots:
  void FormShow();
  void FormClose();
  void BtnGeraArqClick();
  void PassaParametros();
  void CboMesChange();
  void EdEmpresaExit();
  void btnEntidadeClick();
  void btnAbrirClick();
  void BitPararClick();
  void BtnVisualizarClick();
  void BtnImportarClick();
  void CbArqChange();
  void CheckBoxTXTClick();
  void CheckTODClick();
  void TabErrosEnter();
  void LstArqsDblClick();
  void DBGridLogCellClick(const QModelIndex& index);

 protected:
  // The window of a generator of another exercise (its object name); the
  // global instance of this class stays as it is.
  TfrmGeraArquivoTXT2025(Tdm& dados, const QString& nome, QWidget* parent);
  // The data module the window creates at FormShow, owned by the window.
  virtual TDmGeraArquivoTXT2025* CriaGerador(Tdm& dados);

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void montaCabecalho();
  void montaGeracao();
  void montaEscolha();
  void montaLog();
  void montaRodape();
  void montaIcones();
  void leINI();
  void aplicaDebug();
  void mostraCk13();
  bool verificaEntradas();
  bool verificaCaminho();
  // The end of every run: completa when every group ran to its end; falha
  // is the reason of a run that an error cut short (empty otherwise).
  void terminaGeracao(bool completa, const QString& falha);
  // Rows left "Sendo Preenchido" by a run that ended early get their truth.
  void fechaLinhasAbertas(const QString& falha);
  void alteraAbaErros(bool visivel);
  QString pastaArquivos() const;
  int maximoGTodos() const;
  void pintaLinha(QTreeWidgetItem* item);
  void moveFoco(QWidget* atual, bool avanca);

  Tdm& FDados;
  bool FMostrado = false;
  bool FExecutando = false;
  bool FVerificandoEntidade = false;
  QHash<QString, QTableWidgetItem*> FItensTXT;
  QVector<QTreeWidgetItem*> FLinhas;  // rows by the index the data module knows
  QIcon FIcones[5];
  TModeloLogErros* FModeloLog = nullptr;
  std::unique_ptr<TRelatorioErrosSIGA> FRelatorio;
};

// The open generator window (nullptr when none).
extern TfrmGeraArquivoTXT2025* frmGeraArquivoTXT2025;
