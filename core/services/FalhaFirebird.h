// What the accountant reads when a database cannot be reached: the reason
// of a Firebird failure in Portuguese, chosen by its GDS codes (the
// connection failures the installation meets: a missing or unreadable file,
// a server that does not answer, a refused account), with the database's own
// English text kept apart for the box's detail and the log.
#pragma once

#include <QString>
#include <exception>

struct TFalhaFirebird {
  QString Motivo;    // Portuguese, one sentence
  QString Original;  // the text as the database client gave it
};

TFalhaFirebird DescreveFalhaFirebird(const std::exception& erro);

// The failure of attaching a database file that is there: read only,
// damaged, held by another program, or what the engine says.
TFalhaFirebird DescreveFalhaAbertura(const QString& caminho, const std::exception& erro);
