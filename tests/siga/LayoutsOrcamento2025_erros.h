// The error rows of a SIGA run, one text per row:
// "ARQUIVO|SEQ|TIPO|ID|ERRO|SOLUCAO".
#pragma once

#include <QStringList>

#include "core/data/ClientDataSet.h"

inline QStringList errosDaGeracao(TClientDataSet& e) {
  QStringList out;
  if (!e.Active()) return out;
  for (e.First(); !e.Eof(); e.Next()) {
    QStringList c;
    for (const char* f : {"ARQUIVO", "SEQ", "TIPO", "ID", "ERRO", "SOLUCAO"})
      c << e.FieldByName(QString::fromLatin1(f)).AsString().trimmed();
    out << c.join(u'|');
  }
  return out;
}
