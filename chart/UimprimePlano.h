// The chart print: the court's chart of accounts CONPLA_TCE, one class or
// all of them, optionally from a code prefix; for a Voded installation each
// account is followed by the bank accounts, non-budget sheets and creditors
// that use it. TImprimePlano reads the rows and builds the report (A4
// landscape, a new page per class); the print goes through the shared output
// routine (preview, or a PDF file). TFrmimprimeplano is the modal window of
// the choices, opened by the chart maintenance.
#pragma once

#include <QString>
#include <functional>

#include "core/data/EditMask.h"
#include "core/ui/TForm.h"

#include "core/reporting/MemoryPipeline.h"
#include "core/reporting/ReportModel.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TFDConnection;

class TImprimePlano {
 public:
  struct Cabecalho {
    QString CLNT1, ENDERE, CGC, MEXER, RODAPE;
  };

  // voded: the installation reports to the Voded court (detail rows);
  // mascara: the chart mask of the code (empty: the code as stored).
  TImprimePlano(TFDConnection& conexao, bool voded, QString mascara)
      : FConexao(conexao), FVoded(voded), FMascara(std::move(mascara)) {}

  // Class digit ("" for all) and the typed code prefix; both are bound.
  void Carrega(const QString& classe, const QString& prefixo);
  TMemoryPipeline& Dados() { return FDados; }
  TReport& Relatorio(const Cabecalho& cabecalho);
  // Prints to the PDF file (a non-empty name) or to the preview.
  void Imprime(const Cabecalho& cabecalho, const QString& arquivoPDF);

  // The header and footer texts of the installation row that filtroDB
  // (the client-database filter with its WHERE) selects; a database
  // without the footer column prints none.
  static Cabecalho LeCabecalho(TFDConnection& conexao, const QString& filtroDB);

  static QString NomeGrupo(const QString& agrupo);
  // The code in an edit mask such as "!9.9.9.9.9.99.99.99.99;0;_".
  static QString AplicaMascara(const QString& codigo, const QString& mascara);

 private:
  TFDConnection& FConexao;
  bool FVoded;
  QString FMascara;
  TMemoryPipeline FDados;
  TReport FRelatorio;
};

class TFrmimprimeplano : public TForm {
 public:
  // filtroCliente: the client-database filter of the installation row of the
  // header (with its WHERE).
  TFrmimprimeplano(TFDConnection& conexao, bool voded, QString filtroCliente, QWidget* parent = nullptr);

  void FormShow();
  void BtnImprimir_Click();
  void BtnLog_Click();

  // Seams: the print-log window (the origin is this window's name), and a
  // PDF file in place of the preview.
  std::function<void(const QString& origem)> AbreLogImpressao;
  QString ArquivoPDF;

  QComboBox* CbPlano;
  QLineEdit* EdFiltro;
  QPushButton *BtnImprimir, *BtnCancelar, *BtnLog;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TFDConnection& FConexao;
  bool FVoded;
  QString FFiltroCliente;
  TEditMask FMascara;
};
