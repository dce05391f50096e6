// TdmDemonstrativo: the common frame of the year-end demonstratives. A module
// derives from it, builds its body on Relatorio after MontaMoldura and, in
// its Imprimir, calls Prepara with its filter record, runs its query and
// calls Emite. The frame gives the header (logo, the entity's name, address
// and CNPJ, the exercise, the period line, the title, the mark
// "CONSOLIDADO"), the signature blocks in one of two styles, and the output:
// the preview, or a PDF file when ArquivoPDF is set.
#pragma once

#include "core/reporting/ClientDataSetPipeline.h"
#include "core/reporting/MemoryPipeline.h"
#include "core/reporting/ReportModel.h"
#include "core/reporting/TCabecalhoRelatorio.h"
#include "core/services/FiltrosSQL.h"
#include "reports/comum/FiltrosTela.h"

#include <QDate>
#include <QString>

class TCadCli;
class TFDConnection;
class TFDQuery;
class QWidget;

// Style 1: blocks headed "Visto por", "Conferido por", "Elaborado por",
// with "Matrícula" before the CPF; style 2: name, office and CPF only.
enum class TEstiloAssinatura { Estilo1, Estilo2 };

struct TMolduraDemonstrativo {
  QString Nome;    // the report's component name
  QString Titulo;  // printed centred in bold
  TPageOrientation Orientacao = TPageOrientation::Landscape;
  TEstiloAssinatura Estilo = TEstiloAssinatura::Estilo2;
  bool Logo = true;
  bool Periodo = true;
};

class TdmDemonstrativo {
 public:
  // assinaturas: the signature row of the entity as VerificaAssinatura left
  // it (DBPAssinatura); null: the report prints without signatures.
  TdmDemonstrativo(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas);
  virtual ~TdmDemonstrativo() = default;
  TdmDemonstrativo(const TdmDemonstrativo&) = delete;
  TdmDemonstrativo& operator=(const TdmDemonstrativo&) = delete;

  QString ArquivoPDF;  // empty: the preview on the screen
  QWidget* Janela = nullptr;
  TReport Relatorio;
  QString FAno;

  // Texts of the invalid-input messages.
  static QString MsgDataInvalida(const QString& qual, const QString& texto);
  static QString MsgEntidadeInexistente(const QString& entidade);

 protected:
  void MontaMoldura(const TMolduraDemonstrativo& m);
  // Checks the dates and the entity, reads the exercise, fills the header,
  // the period line, the mark and the signature flags. False after a
  // message when the input is wrong: nothing may be queried then.
  bool Prepara(const TDadosMoldura& dados);
  // Condition on the module's entity column, bound; empty when consolidated.
  TFiltroSQL CondicaoEntidade(const QString& coluna) const;
  void Emite();
  // "Página n de m" at the right of the page header.
  void MostraPagina();
  // Reads every row of the open query into the pipeline, its columns named
  // as the query's.
  static void Carrega(TFDQuery& q, TMemoryPipeline& destino);

  int Entidade() const { return FEntidade; }
  const QDate& DataInicial() const { return FIni; }
  const QDate& DataFinal() const { return FFim; }

  TFDConnection& Conexao;
  TCadCli& CadCli;

 private:
  TCabecalhoRelatorio FCabecalho;
  TClientDataSetPipeline FLogo{FCabecalho.CdsLogo};
  TMemoryPipeline FSemAssinaturas;
  IReportPipeline* FAssinaturas;
  bool FRegioes[3] = {false, false, false};
  int FEntidade = 0;
  QDate FIni, FFim;
};
