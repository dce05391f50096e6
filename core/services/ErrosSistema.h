// The operating system's texts of a failed file operation (as the C library
// and Qt's file classes give them, in English) in Portuguese, for the boxes
// the user reads. A text not in the table is returned as it is.
#pragma once

#include <QString>

QString TextoErroSistema(const QString& texto);
