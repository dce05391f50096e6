// See UConsExtOrcApoio.h.
#include "reports/consolidados/UConsExtOrcApoio.h"

#include "core/data/FDQuery.h"
#include "core/data/TCadCli.h"

namespace ConsApoio {

// Tells whether a typed date text holds any digit, and limits queries to the current client
// database when DB() is not negative.
bool DataVazia(const QString& texto) {
  for (QChar c : texto)
    if (c.isDigit()) return false;
  return true;
}

QString FiltroDB(TCadCli& cadCli, const char* alias) {
  if (cadCli.DB() < 0) return {};
  return QStringLiteral(" AND ") + QString::fromLatin1(alias) + QStringLiteral(".DB = :DB");
}

// Repeats FiltroDB's test, so :DB is bound only where the fragment names it.
void LigaDB(TCadCli& cadCli, TFDQuery& q) {
  if (cadCli.DB() >= 0) q.ParamByName(QStringLiteral("DB")).setAsInteger(cadCli.DB());
}

}  // namespace ConsApoio
