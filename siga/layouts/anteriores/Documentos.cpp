#include "siga/layouts/anteriores/VariantesAnteriores.h"

namespace siga::anteriores {

std::span<const TSigaVariante> VariantesDocumentos() { return {}; }

}  // namespace siga::anteriores
