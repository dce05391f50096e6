// TFRMCHECKTITULO: the check of journal lines posted on synthetic (title)
// accounts after a recalculation. When it finds any, it prints the error
// report "D  I  Á  R  I  O" with one row per line, so that the user can
// correct the classifications before the warning that refers to it.
#pragma once

#include <QString>

#include "core/reporting/MemoryPipeline.h"
#include "core/reporting/ReportModel.h"

class TFDConnection;

class TFRMCHECKTITULO {
 public:
  explicit TFRMCHECKTITULO(TFDConnection& conexao) : FConexao(conexao) {}

  // True when no journal line is posted on a synthetic account; otherwise
  // prints the report and returns false.
  bool VERIFICA_LANCAMENTOS_TITULO();

  // Where the report goes: a PDF file, or the preview when empty.
  QString ArquivoPDF;
  TReport& Relatorio() { return FRelatorio; }

 private:
  void montaRelatorio();

  TFDConnection& FConexao;
  TMemoryPipeline FDados;
  TReport FRelatorio;
};
