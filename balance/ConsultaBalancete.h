// The kind of every query of the trial-balance data module, its balance
// calculation and its checks: the query ends the transaction a statement
// started for itself when its cursor closes, and a persistent field
// VINCODIGO takes the resource code's four characters.
#pragma once

#include "core/data/FDQuery.h"

inline constexpr TFDQuery::Kind kConsultaBalancete = TFDQuery::Kind::Released;
