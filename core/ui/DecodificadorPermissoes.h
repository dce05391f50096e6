// The decoder of the permission strings kept scrambled in SENHA.PERMISSAO:
// the change log lists them as permission blocks, the portal publication
// reads the 20th flag. Both read them through the suite's text scrambler
// (binary form) under the installation's scrambler key.
#pragma once

#include "core/services/RotinasProcesso.h"

#include <QString>

// Installs the decoder for the change log and returns it for the portal's
// permission check. An empty key installs none (the blocks are left out and
// the check refuses).
TDesembaralha InstalaDecodificadorPermissoes(const QString& chave);
