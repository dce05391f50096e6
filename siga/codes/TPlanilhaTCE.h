// TPlanilhaTCE: the cells of the court's spreadsheets of reference codes as
// texts, sheet by sheet (numbers as the spreadsheet shows them, a whole
// number without decimals). ".xlsx" workbooks are read from their zip
// package (the shared strings, the workbook's sheet order and each sheet's
// cells); ".xls" workbooks through FreeXL, once their size and compound-file
// header are sound. A workbook beyond the limits of a spreadsheet (rows 1 to
// 1 048 576, columns A to XFD) or larger than kMaxBytes is refused.
#pragma once

#include <QHash>
#include <QString>
#include <QVector>

struct TPlanilhaTCE {
  static constexpr int kMaxLinhas = 1048576;
  static constexpr int kMaxColunas = 16384;  // XFD
  // The largest workbook file, and the largest part of a ".xlsx" package
  // once unpacked.
  static constexpr qint64 kMaxBytes = 128LL * 1024 * 1024;

  struct TFolha {
    int Linhas = 0;   // the last row of the sheet
    int Colunas = 0;  // the widest row
    // Only the cells the workbook holds: (row - 1) * kMaxColunas + column - 1.
    QHash<qint64, QString> Celulas;
  };
  QVector<TFolha> Folhas;

  // Sheet n (1-based), row r, column c (1-based); empty outside the sheet.
  QString Celula(int folha, int linha, int coluna) const;
  int Linhas(int folha) const;
  int Colunas(int folha) const;

  // Reads a workbook; false with erro filled when it cannot be read.
  static bool Le(const QString& arquivo, TPlanilhaTCE& planilha, QString& erro);
  static bool LeXlsx(const QString& arquivo, TPlanilhaTCE& planilha, QString& erro);
  static bool LeXls(const QString& arquivo, TPlanilhaTCE& planilha, QString& erro);
};
