// Search conditions of the lookup windows: the suite's lookups let the user
// type several terms separated by ";": the first must begin the column's
// text, every further term may be anywhere in it. The condition and its type
// are the shared ones of the services (MontaFiltroLikeE, TFiltroSQL), with
// every typed text bound as a parameter.
#pragma once

#include "core/services/FiltrosSQL.h"

// Terms split at ";", all but the last trimmed, upper-cased; the values are
// "TERMO1%", "%TERMO2%" ... bound to Prefixo0, Prefixo1 ...
TFiltroSQL FiltroLikeE(const QString& campo, const QString& termos,
                       const QString& prefixo = QStringLiteral("P"));
