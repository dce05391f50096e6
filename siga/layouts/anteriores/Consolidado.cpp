#include "siga/layouts/anteriores/VariantesAnteriores.h"

namespace siga::anteriores {

std::span<const TSigaVariante> VariantesConsolidado() { return {}; }

}  // namespace siga::anteriores
