// TImportaXLS: turns the court's spreadsheets of reference codes into the
// client-dataset XML tables the system reads: revenue codes, expense
// categories, sources of funds and the chart of accounts, in the set of the
// exercises after 2022 or the set up to 2022. A table is written to a
// temporary file and put in place only when it is complete, so a missing,
// unreadable or incomplete spreadsheet leaves the previous table as it was.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "siga/codes/TPlanilhaTCE.h"

class TClientDataSet;

class TImportaXLS {
 public:
  enum class TTabela { Receitas, Despesas, Fontes, PlanoContas };

  static constexpr const char* kMsgNaoLocalizado = "Arquivo Não Localizado, Importação Cancelada!!!";
  static constexpr const char* kMsgSucesso = "Arquivos Gerados Com Sucesso!";

  // The files a table writes (the first is the table; an expense table also
  // writes its empty companion).
  static QStringList Arquivos(TTabela tabela, int exercicio);

  // Reads the spreadsheet and writes the table into the folder. False with
  // erro filled (a message for the user) when nothing was written.
  // progresso receives (row, rows) and the text of the row for the status bar.
  bool Gera(TTabela tabela, int exercicio, const QString& planilha, const QString& pasta, QString& erro,
            const std::function<void(int, int, const QString&)>& progresso = {});

  // The same over a workbook already read; planilha names it in the messages.
  bool Gera(TTabela tabela, int exercicio, const TPlanilhaTCE& p, const QString& planilha,
            const QString& pasta, QString& erro,
            const std::function<void(int, int, const QString&)>& progresso = {});

  // ISF of the 2023 chart from the text of its column 13.
  static QString IndicadorISF(const QString& texto);

 private:
  void defineCampos(TTabela tabela, bool de2023, TClientDataSet& cds);
  // Copies one row of the sheet into a record; false with erro on a value
  // that does not fit its field.
  bool copiaLinha(TTabela tabela, bool de2023, const TPlanilhaTCE& p, int folha, int linha,
                  TClientDataSet& cds, QString& erro);
};
