#include "siga/layouts/anteriores/VariantesAnteriores.h"

namespace siga::anteriores {

std::span<const TSigaVariante> VariantesContratos() { return {}; }

}  // namespace siga::anteriores
