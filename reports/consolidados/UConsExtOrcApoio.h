// What the consolidated statements of the extra-budgetary amounts and of the
// ledger accounts share: the empty-date test of the window's texts and the
// condition on the current client database, as a fixed fragment with its
// value bound.
#pragma once

#include <QString>

class TCadCli;
class TFDQuery;

namespace ConsApoio {

// True for a date text without digits ("", "  /  /    ").
bool DataVazia(const QString& texto);

// " AND alias.DB = :DB" when a client database is current, else empty; the
// alias is program text.
QString FiltroDB(TCadCli& cadCli, const char* alias);
// Binds :DB when FiltroDB gave a condition.
void LigaDB(TCadCli& cadCli, TFDQuery& q);

}  // namespace ConsApoio
