/*
 * Joins the variant tables of the six layout groups into one vector on the first call and returns
 * a view of it that stays valid until the program ends.
 */
#include "siga/layouts/anteriores/VariantesAnteriores.h"

#include <vector>

namespace siga::anteriores {

std::span<const TSigaVariante> Variantes() {
  static const std::vector<TSigaVariante> todas = [] {
    std::vector<TSigaVariante> v;
    for (const auto grupo : {VariantesCadastro(), VariantesPlanejamento(), VariantesMovimento(),
                             VariantesDocumentos(), VariantesContratos(), VariantesConsolidado()})
      v.insert(v.end(), grupo.begin(), grupo.end());
    return v;
  }();
  return todas;
}

}  // namespace siga::anteriores
