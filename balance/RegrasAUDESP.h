// The São Paulo advice of the checker (catalogue entries in RegrasGrupos.h).
#pragma once

#include <QString>

// The address of the court's published document of essential accounting
// routines 2022 that the bank-detail advice cites: the court's web site is the
// setting [BALANCETE] HostTCE of the suite INI file given (its default when
// the key is missing or empty).
QString EnderecoRoteirosAUDESP(const QString& arquivoIni);
