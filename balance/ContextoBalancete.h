// The trial balance's view of the running program: connection, exercise,
// state, client database, chart levels and the court-system inputs, read
// through the main data module on the UI thread.
#pragma once

#include "balance/TDmBalanceteAUDESP.h"

class Tdm;

TContextoBalancete ContextoBalanceteDoPrograma(Tdm& dm);

// The program's trial-balance module (created at start-up), or nullptr.
extern TDmBalanceteAUDESP* DmBalanceteAUDESP;
