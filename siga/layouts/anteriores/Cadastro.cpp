#include "siga/layouts/anteriores/VariantesAnteriores.h"

namespace siga::anteriores {

std::span<const TSigaVariante> VariantesCadastro() { return {}; }

}  // namespace siga::anteriores
