// TRelatorioErrosSIGA: the print of a SIGA run's error log
// ("RELATORIO DE ERROS EXPORTAÇÃO SIGA"): the client in the page header,
// the rows grouped by subject (TIPO) and then by faulty record (ID), each
// group framed with its file, subject and key, and the error and its
// solution beside each other. It reads the log dataset through its own
// cursor, so the file filter of the window's grid applies to the print.
#pragma once

#include "core/reporting/ClientDataSetPipeline.h"
#include "core/reporting/ReportModel.h"

class TClientDataSet;

class TRelatorioErrosSIGA {
 public:
  explicit TRelatorioErrosSIGA(TClientDataSet& log);

  // The labels of the header: "Exercício: " + year, the client's name,
  // address and tax number (CADCLI).
  void PreparaCabecalho(const QString& exercicio, const QString& cliente, const QString& endereco,
                        const QString& cgc);

  TReport Relatorio;

 private:
  void monta();
  TClientDataSetPipeline pipeline_;
};
