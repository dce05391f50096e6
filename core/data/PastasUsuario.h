// Folder and environment routines of the change-log module: the per-user
// INI folder of a terminal-services installation and the reading of an
// environment variable.
#pragma once

#include <QString>

// The value of an environment variable; empty when it is not set.
QString GetEnvVarValue(const QString& VarName);

// The folder of the user's INI files (ending in a separator). It is the
// executable's folder unless that folder's path names KALO and its KALO.INI
// says [KALO] TERMINAL_SERVICES=S: then it is APPDATA + "Quendral" (+ the
// last folder of the executable's path when the user's domain, USERDOMAIN,
// is the maker's own domain, a setting) + "KALO_8", where "system.ini" is
// copied from the executable's folder on first use. Any failure there keeps
// the executable's folder.
QString camIniUsr(const QString& pastaExecutavel, const QString& dominioProprio = {});
