// TFrmPrincipalZORVA: the program's main window: an MDI frame shown
// maximised, with the black banner and its "Sair" button, the navigation bar
// of five groups, the main menu and the status bar (exercise, version,
// client). On creation it runs the module hand-off and keeps its result as
// the session values; every function of the module is reached from here,
// either as the single maximised MDI child or modally (over a dimmed
// background for some). The windows of the functions register themselves
// by class name (RegistraJanela); a function whose window is not there yet
// says so.
#pragma once

#include "app/TfrmJXQModulo.h"

#include <QHash>
#include <QMainWindow>
#include <functional>

class QAction;
class QDialog;
class QLabel;
class QMdiArea;
class QToolBox;
class QToolButton;
class TFDConnection;
class TCadCli;

// What the main window needs of the rest of the program.
struct TAmbientePrincipal {
  TFDConnection* Conexao = nullptr;  // Tdm.Conexao
  TCadCli* CadCli = nullptr;         // Tdm.CadCli
  // Runs the hand-off and fills the result; true when the module may open.
  std::function<bool(TResultadoModulo&)> Liberacao;
  // Court codes of new plan programmes, actions and indicators.
  std::function<void()> AtualizaCodigoTCEPPA;
  // The start-up repairs of the data, run at the first show.
  std::function<void()> ReparosIniciais;
  // Ends the program (the default quits the application's event loop).
  std::function<void()> Termina;
  QString PastaIni;      // folder of KALO.INI
  QString ArquivoAjuda;  // the suite's help
  bool ModoDesign = false;
};

// Session values of the hand-off beyond those of the main data module's
// unit (LoginUsuario, NomeUsuario).
extern QString NomeUsuarioSenha;
extern QString CPFUsuario;
extern QString CargoUsuario;
extern QString DireitosUsuario;

class TFrmPrincipalZORVA : public QMainWindow {
  Q_OBJECT
 public:
  enum class TAbertura { FilhoMDI, Modal, ModalComFundo };
  using TFabricaJanela = std::function<QWidget*(QWidget* principal)>;

  static constexpr const char* kMsgIndisponivel = "Função ainda não disponível nesta versão.";

  explicit TFrmPrincipalZORVA(TAmbientePrincipal ambiente, QWidget* parent = nullptr);
  // The program's own: the main data module (dm), KALO.INI and the command
  // line. Tdm must exist (it is created first at start-up).
  explicit TFrmPrincipalZORVA(QWidget* parent = nullptr);
  static TAmbientePrincipal AmbientePadrao();
  ~TFrmPrincipalZORVA() override;

  // Windows of the functions, by the class name the navigation uses. A modal
  // window must be a QDialog.
  static void RegistraJanela(const QString& classe, TFabricaJanela fabrica);
  static void RemoveJanela(const QString& classe);

  // False when the hand-off refused the module (the program is ending).
  bool Liberado() const { return FLiberado; }
  int Mexer = 0;

  static QString GetBuildInfo();

  // The opening patterns.
  void AbreFilhoMDI(QWidget* janela);
  void Abre(const QString& classe, TAbertura abertura);

  // Enables or disables every menu item and navigation button (while an MDI
  // child edits).
  void HabilitaNavegacao(bool habilita);

  QMdiArea* MdiArea = nullptr;
  QToolBox* RzMenu = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QToolButton* BitHelp = nullptr;
  QLabel* Painel[4] = {nullptr, nullptr, nullptr, nullptr};
  QAction* ImportarTabelasXLS = nullptr;

 public slots:
  void FormShow();
  void SpSIGAClick();
  void SpeedButton1Click();
  void BitHelpClick();

 public:
  // Closes every MDI child; a child that refuses (a SIGA run under way,
  // which takes the close as its stop request) stays. True when none is left.
  bool EncerraJanelas();

 protected:
  void showEvent(QShowEvent* event) override;
  // Closing the frame goes through its children first, as "Sair" does: a
  // child that is still working keeps the program open.
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  void montaBanner();
  void montaNavegacao();
  void montaMenu();
  void montaStatus();
  void termina();

  TAmbientePrincipal FAmbiente;
  bool FLiberado = false;
  bool FMostrado = false;
};

extern TFrmPrincipalZORVA* FrmPrincipalZORVA;
