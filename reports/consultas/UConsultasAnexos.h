// The query demonstratives as rows of the annex list: InstalaConsultas puts
// the factory of each one into the list's table of modules, keyed by the
// item it serves.
#pragma once

#include "reports/UAnexos.h"

#include <map>

// dm: the main data module (the budget law's document store); without it
// the budget law stays out.
void InstalaConsultas(std::map<int, TFabricaAnexo>& modulos, TFDConnection& conexao, TCadCli& cadCli,
                      Tdm* dm);
