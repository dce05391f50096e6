// Ctrl+C (SIGINT) and SIGTERM end the program through its event loop, so
// the windows close, the generator saves its settings and the databases are
// detached as on "Sair". The database client library installs handlers of
// its own when it is loaded; these are installed after it (once the first
// connection was made) and replace them. The signal only writes a byte into
// a pipe; the loop reads it and calls the routine given.
#pragma once

#include <functional>

// Installs (or installs again, over handlers others set since) the handlers
// of SIGINT and SIGTERM; AoReceber runs on the UI thread.
void InstalaSinaisEncerramento(std::function<void(int sinal)> AoReceber);
// True once a signal arrived (the loop may not have run it yet).
bool EncerramentoPorSinal();
