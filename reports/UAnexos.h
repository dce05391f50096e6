// TFrmAnexos: the list of the year-end annexes and demonstratives that the
// audit court requires with the accounts of the exercise. The user chooses
// "ISOLADO" (one entity) or "CONSOLIDADO" (all entities of the client
// database) and clicks an annex; the window checks the inputs, works out the
// signature regions of the entity, fills the request of the annex's module
// and runs it (for the annexes with a typed complement, after asking whether
// to type or to print). The period is fixed: 1 January of the exercise to
// the date of the journal's closing entries (FINAL).
//
// Each annex module plugs in as one row of Modulos (item -> factory); an
// item without a module answers that it is not available yet.
#pragma once

#include "core/services/FiltrosSQL.h"
#include "core/forms/TForm.h"
#include "reports/comum/LeitorAssinaturas.h"
#include "reports/comum/UMontaFiltroBal.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>

class IReportPipeline;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QTreeWidget;
class TCadCli;
class TEvDateEdit;
class TFDConnection;
class Tdm;
class TFrmAnexos;

// The fields of a module's filter record that the list fills.
enum TCampoAnexo : unsigned {
  caEntidade = 1u << 0,
  caDataInicial = 1u << 1,
  caDataFinal = 1u << 2,
  caRegioes = 1u << 3,
  caConsolidado = 1u << 4,
  caMetadados = 1u << 5,
  caSelected = 1u << 6,
};

// How a module is run: its own window pressed without being shown (Janela),
// under the wait window (Aguarde: items 4, 5, 6, 27, 29; Proprio: items 7 to
// 28 but 27), or the court report module of items 30 to 36 (TCE).
enum class TModoAnexo { Janela, Aguarde, Proprio, TCE };

struct TItemAnexo {
  const char* Legenda;
  TModoAnexo Modo;
  bool Escolha;  // asks "Digitar" or "Imprimir" first
  const char* Modulo;
  unsigned Campos;
};

// The 37 items in list order.
const TItemAnexo& ItemAnexo(int indice);
inline constexpr int kTotalAnexos = 37;

// What a module receives. Fields outside Campos stay empty or false.
struct TPedidoAnexo {
  int Item = -1;
  unsigned Campos = 0;
  QString Entidade;     // as typed; empty for the consolidated choice
  QString DataInicial;  // "dd.mm.yyyy"
  QString DataFinal;    // "dd.mm.yyyy"
  bool RegiaoEsq = false, RegiaoCen = false, RegiaoDir = false;
  bool Consolidado = false;
  bool Metadados = false;
  int Selected = -1;
  // Entry windows: the entity ("0" consolidated) and its two labels.
  QString EntidadeDigitacao, LblEnt, LblEntNome;
  // The entity's signature row (null: none), alive while the module runs.
  IReportPipeline* Assinaturas = nullptr;
  TFrmAnexos* Lista = nullptr;
};

class IModuloAnexo {
 public:
  virtual ~IModuloAnexo() = default;
  virtual void Imprimir(const TPedidoAnexo& pedido) = 0;
  // The entry window of a typed complement.
  virtual void Digitar(const TPedidoAnexo&) {}
};
using TFabricaAnexo = std::function<std::unique_ptr<IModuloAnexo>(TFrmAnexos&)>;

class TFrmAnexos : public TForm {
  Q_OBJECT
 public:
  // dm: the main data module (signatures, closing check); null in tests,
  // which install the hooks below.
  TFrmAnexos(TFDConnection& conexao, TCadCli* cadCli, Tdm* dm, QWidget* parent = nullptr);
  ~TFrmAnexos() override;

  static TFrmAnexos* Instancia();  // the one list window, while it exists

  QLabel* PnTitulo = nullptr;
  TEvDateEdit* DtFinal = nullptr;
  TEvDateEdit* DtIni = nullptr;
  QComboBox* COMBOTIPO = nullptr;
  QGroupBox* painelempresa = nullptr;
  QLineEdit* editempresa = nullptr;
  QToolButton* btnconsultapre = nullptr;
  QLabel* LABELEMPRESA = nullptr;
  QTreeWidget* lstMensais = nullptr;

  bool RegiaoESQ = false, RegiaoCEN = false, RegiaoDIR = false;
  TFiltroSQL VarFILTROR;
  QString DataINI, DataFIM;

  std::map<int, TFabricaAnexo> Modulos;

  // ----- hooks (the defaults use the main data module and the windows)
  TLeitorAssinaturas Assinaturas;
  std::function<void(int tipo, const QString& ug)> VerificaFinalizacao;
  // The entity lookup: true on OK with the chosen row.
  std::function<bool(QString& empresa, QString& nome, QString& incorporado)> PesquisaEmpresa;
  // The choice window's answer: "D", "I" or empty.
  std::function<QString()> EscolheOpcao;

  void FormShow();
  void COMBOTIPOChange();
  void editempresaExit();
  void btnconsultaPreClick();
  // Runs the item at that index (-1: a click that selects nothing).
  void lstMensaisClick(int indice);
  void Assinatura();
  int ATUALIZADA();

  static QString MsgSemFinalizacao();
  static QString MsgFinalizar();
  static QString MsgTipo();
  static QString MsgEntidade();
  static QString MsgConsolidar();
  static QString MsgIncorporada();
  static QString MsgIndisponivel();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool consolidado() const;
  TPedidoAnexo pedido(int indice) const;
  void executa(int indice);
  QString leCadCli(const char* coluna);

  TFDConnection& FConexao;
  TCadCli* FCadCli;
  Tdm* FDm;
  std::shared_ptr<iMontaFiltroBal> _MontaFiltroBal;
  bool FMostrado = false;
};
