// TRelatorioStringList: a string list that ignores blank texts, used by the
// ledger print to gather its header lines.
#pragma once

#include <QStringList>

class TRelatorioStringList : public QStringList {
 public:
  // A text that is blank after trimming is not added (-1); any other is
  // added untrimmed and its index returned.
  int Add(const QString& texto) {
    if (texto.trimmed().isEmpty()) return -1;
    append(texto);
    return static_cast<int>(size()) - 1;
  }
};
