#include "siga/layouts/anteriores/VariantesAnteriores.h"

namespace siga::anteriores {

std::span<const TSigaVariante> VariantesPlanejamento() { return {}; }

}  // namespace siga::anteriores
