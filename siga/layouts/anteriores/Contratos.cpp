// Contracts, funded debt, agreements, inspectors and works in the exercises
// up to 2022. Their records are those of the current layouts (the budget
// sheets of contracts and agreements name the source of funds the profile
// keeps) but for the end of an agreement's amendment: the day and month of
// its end date followed by the exercise.
#include <stdexcept>

#include "siga/engine/SigaContexto.h"
#include "siga/engine/SigaLayout.h"
#include "siga/engine/funcoes_tce.h"
#include "siga/layouts/LayoutsLicitacaoComum.h"
#include "siga/layouts/anteriores/VariantesAnteriores.h"

using namespace Qt::StringLiterals;

namespace siga::anteriores {

namespace {

// The end of the amendment: the digits of the end date as the program shows
// it (dd/mm/yyyy), read as a number and cut to four, then the exercise. An
// end on the days 10 to 31 gives its day and month; on the days 1 to 9 the
// leading zero goes and the month's digits shift left. Without an end date:
// four blanks and the exercise.
void adConv(TSigaLayout& layout, const TSigaContexto&) {
  for (TSigaCampo& c : layout.Campos)
    if (c.Conteudo == u"end date") {
      c = siga::calculado(u"end of the amendment"_s, 8, TSigaFormato::Texto, [](const TSigaLinha& l) {
        return funcoes_tce::NumeroBrancosEsquerda(l.texto(u"DATAENCERRAMENTO"_s), 4) + l.run()._Mexer;
      });
      return;
    }
  throw std::logic_error("AdConv.txt sem o campo da data de encerramento");
}

const TSigaVariante kVariantes[] = {
    {"AdConv.txt", &adConv},
};

}  // namespace

std::span<const TSigaVariante> VariantesContratos() { return kVariantes; }

}  // namespace siga::anteriores
