// TPlanilhaTCE: the cells of the court's spreadsheets of reference codes as
// texts, sheet by sheet (numbers as the spreadsheet shows them, a whole
// number without decimals). ".xlsx" workbooks are read from their zip
// package (the shared strings, the workbook's sheet order and each sheet's
// cells); ".xls" workbooks through FreeXL.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

struct TPlanilhaTCE {
  // Rows of each sheet, each row its cells from column 1 (a missing cell is
  // an empty text).
  QVector<QVector<QStringList>> Folhas;

  // Sheet n (1-based), row r, column c (1-based); empty outside the sheet.
  QString Celula(int folha, int linha, int coluna) const;
  int Linhas(int folha) const;
  int Colunas(int folha) const;  // the widest row of the sheet

  // Reads a workbook; false with erro filled when it cannot be read.
  static bool Le(const QString& arquivo, TPlanilhaTCE& planilha, QString& erro);
  static bool LeXlsx(const QString& arquivo, TPlanilhaTCE& planilha, QString& erro);
  static bool LeXls(const QString& arquivo, TPlanilhaTCE& planilha, QString& erro);
};
