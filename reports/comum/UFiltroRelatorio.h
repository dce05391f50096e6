// TFrmFiltroRelatorio: the small modal window through which a report of the
// group "Relatórios" is asked for: title, period, scope ("Consolidado",
// "Entidade", "Grupo" with an entity and a group edit, each with its
// lookup), and the bottom bar "&Layout ", "&Imprimir", "Fechar". A report
// window is a configuration of it: its title, whether the scope box shows,
// its print (Imprime, which hands the choices to the report's data module)
// and the report its layout button edits.
#pragma once

#include "core/forms/TForm.h"
#include "reports/comum/LeitorAssinaturas.h"

#include <QString>
#include <functional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;
class TCadCli;
class TEvDateEdit;
class TFDConnection;
class TReport;
class Tdm;

// The choices as the window hands them to its data module.
struct TParametrosFiltro {
  QString DataInicial, DataFinal;  // "dd/mm/yyyy" as typed
  QString EditEmpresa, EdGrupo;
  bool RegionEsq = false, RegionCen = false, RegionDir = false;
  int REntidade = 0;  // 0 consolidated, 1 one entity, 2 a group
};

struct TConfigFiltroRelatorio {
  QString Nome;         // the window's component name, the layout manager's form key
  QString Titulo;       // the title panel's caption
  bool Escopo = false;  // the scope box shows
};

class TFrmFiltroRelatorio : public TForm {
  Q_OBJECT
 public:
  TFrmFiltroRelatorio(const TConfigFiltroRelatorio& config, TFDConnection& conexao, TCadCli* cadCli, Tdm* dm,
                      QWidget* parent = nullptr);

  QLabel* PnTitulo = nullptr;
  TEvDateEdit* edInicial = nullptr;
  TEvDateEdit* edFinal = nullptr;
  QWidget* Panel15 = nullptr;
  QButtonGroup* REntidade = nullptr;
  QWidget* PAINELEMPRESA = nullptr;
  QLineEdit* editempresa = nullptr;
  QToolButton* SpeedButton4 = nullptr;
  QLabel* LABELEMPRESA = nullptr;
  QWidget* PAINELGRUPO = nullptr;
  QLineEdit* edgrupo = nullptr;
  QToolButton* spGrupo = nullptr;
  QLabel* Label16 = nullptr;
  QPushButton* BtnLayout = nullptr;
  QPushButton* BtnImprimir = nullptr;
  QPushButton* btncancel = nullptr;

  bool RegiaoESQ = false, RegiaoCEN = false, RegiaoDIR = false;

  // The member's print: the choices of this click.
  std::function<void(const TParametrosFiltro&)> Imprime;
  // The report the layout button edits (and keeps for later prints).
  TReport* Relatorio = nullptr;

  // ----- hooks (defaults: the lookup windows and the layout manager)
  TLeitorAssinaturas Assinaturas;
  std::function<bool(QString& empresa, QString& nome)> PesquisaEmpresa;
  std::function<bool(QString& grupo, QString& descricao)> PesquisaGrupo;
  std::function<void(const QString& formulario, TReport& relatorio)> AbreLayout;

  int Escopo() const;
  void REntidadeClick();
  void editempresaExit2();
  void edgrupoExit();
  void SpeedButton4Click();
  void spGrupoClick();
  void BtnLayoutClick();
  void BtnImprimirClick();
  void DefineRegioesAssinatura();
  TParametrosFiltro Parametros() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The query of an exit: the first column of the row of that code, or
  // nothing when there is none (a code that is not a number has none).
  bool leCodigo(const QString& sql, const QString& codigo, QString* valor);
  // A lookup window: on OK the code and its description take the row chosen.
  void pesquisa(const std::function<bool(QString&, QString&)>& janela, QLineEdit* codigo, QLabel* descricao);

  TFDConnection& FConexao;
  TCadCli* FCadCli;
  Tdm* FDm;
};
