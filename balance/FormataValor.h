// Amounts of the trial-balance texts: "#,##0.00" in the Brazilian form
// (1.234,56; a minus sign when negative).
#pragma once

#include <QString>

#include "core/data/Currency.h"

QString FormataValor(Currency v);
