// Bound search conditions of the lookups (see FiltroPesquisa.h).
#include "core/ui/FiltroPesquisa.h"

TFiltroSQL FiltroLikeE(const QString& campo, const QString& termos, const QString& prefixo) {
  return MontaFiltroLikeE(campo, termos, prefixo);
}
