#include "siga/layouts/anteriores/VariantesAnteriores.h"

namespace siga::anteriores {

std::span<const TSigaVariante> VariantesMovimento() { return {}; }

}  // namespace siga::anteriores
