// The number of a code that the suite keeps as text ("0012" is 12) while
// the tables that point to it keep a number: null for a code that is not all
// digits (or has more than 18 of them), so that such a code matches no number
// instead of failing the whole query with a conversion error. The indexes
// IX_TABORGAO_ORGAO_NUMERO, IX_TABUNIDADE_ORGAO_NUMERO and IX_TABPROJATIV_NUMERO
// (db/kalo/90_indices.sql) hold this same expression, so a join that compares
// it looks the code up by index.
#pragma once

#include <QString>

#define KALO_NUMERO_DO_CODIGO(c) \
  "CASE WHEN TRIM(" c ") SIMILAR TO '[0-9]{1,18}' THEN CAST(TRIM(" c ") AS BIGINT) END"

namespace siga {

// KALO_NUMERO_DO_CODIGO of a column named at run time ("T.PROJATIV").
inline QString numeroDoCodigo(const QString& coluna) {
  return QStringLiteral(KALO_NUMERO_DO_CODIGO("%1")).arg(coluna);
}

}  // namespace siga
