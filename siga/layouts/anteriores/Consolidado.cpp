// The consolidated group of the exercises up to 2022. The non-budget flows,
// the budget revenue and the budget expenditure are written by the current
// writers (the source of funds of the expenditure is the profile's); the
// ledger accounts have no financial-surplus indicator: 2022 keeps its place
// as a blank, the exercises before it leave it out.
#include "siga/layouts/SigaEscritores.h"
#include "siga/layouts/anteriores/VariantesAnteriores.h"

namespace siga::anteriores {

namespace {

void consContRazao(TSigaLayout& l, const TSigaContexto& r) {
  l.Consulta = [](const TSigaContexto& x) { return TSigaEscritores::ConsultaConsContRazao(x, false); };
  std::vector<TSigaCampo>& campos = l.Campos;
  campos.pop_back();  // the reserved blanks, 24 in these exercises
  campos.pop_back();  // the indicator
  if (r.perfil().Exercicio == 2022) campos.push_back(siga::brancos(QStringLiteral("blank"), 1));
  campos.push_back(siga::brancos(QStringLiteral("reserved"), 24));
}

const TSigaVariante kVariantes[] = {
    {"ConsContRazao.txt", &consContRazao},
};

}  // namespace

std::span<const TSigaVariante> VariantesConsolidado() { return kVariantes; }

}  // namespace siga::anteriores
