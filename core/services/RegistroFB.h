// What the city and exercise registries (udmCidades, udmExer) share: their
// connection account, the check of the Firebird client library, the creation
// of a missing registry database with its schema, the suite user on the
// server, the separator rule of getBarra and the machine data of the log text.
#pragma once

#include "core/services/CaminhosKALO.h"

#include <QString>

class TFDConnection;

namespace RegistroFB {

// Account of the registry connections: the suite's user and the
// installation's database password (KALO_DB_PASSWORD).
void PreparaConta(TFDConnection& c);

// True when the client library the program loads is present; otherwise the
// error box of the registries and false.
bool BibliotecaPresente(const TContextoCaminhos& ctx);

// On a server, makes sure the suite user exists there (administrator
// account of the installation). A local (embedded) database has no server
// users, and a failure here only means the connection itself will tell.
void GaranteUsuario(const TFDConnection& c);

// Closes and opens the connection; when it does not open and the database
// file is not there, creates it with the schema script and opens it again
// (an error of that reaches the caller). False when the database exists but
// does not open.
bool VerificaBanco(TFDConnection& c, const QString& schema, const TContextoCaminhos& ctx);

// s trimmed, ending with "\" (or "/" when s has a "/").
QString Barra(const QString& s);
// folder + file, the folder given its separator; "server:" in front when a
// server is set.
QString CaminhoBanco(const QString& servidor, const QString& pasta, const QString& arquivo);

// Parts of the log text of a registration.
QString NomeComputador();
QString EnderecoIP();
QString UsuarioSistema();
QString TextoLog();

}  // namespace RegistroFB
