// Amounts read from the queries of the trial balance and its checks. Exact
// numeric columns are taken as stored; the floating-point columns become
// exact money once, here, at the edge. A null sum is zero.
#pragma once

#include "core/data/Currency.h"
#include "core/data/FDQuery.h"

inline Currency ValorLido(TFDQuery& q, const char* campo) {
  TFDField& f = q.FieldByName(QString::fromLatin1(campo));
  return f.IsNull() ? Currency() : f.AsCurrency();
}

// Rounded to the cent, as the balances are kept.
inline Currency ValorEmCentavos(TFDQuery& q, const char* campo) { return ValorLido(q, campo).rounded(2); }

// A text column as the memo shows it, without the padding of CHAR columns.
inline QString TextoLido(TFDQuery& q, const char* campo) {
  return q.FieldByName(QString::fromLatin1(campo)).AsString().trimmed();
}
