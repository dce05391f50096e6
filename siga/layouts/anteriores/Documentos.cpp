// The invoices, the payroll and the fuel as the exercises up to 2022 write
// them. Withholdings, their payment, travel allowances, other documents,
// unpaid commitments, bank movement and personnel expense are the current
// layouts over the profile (the source of funds, the closed accounts).
#include <QStringList>
#include <stdexcept>
#include <string>

#include "siga/engine/SigaContexto.h"
#include "siga/layouts/anteriores/VariantesAnteriores.h"
#include "siga/layouts/uLayoutsCampos.h"

namespace siga::anteriores {

namespace {

// The older generator (every exercise before 2022).
bool antesDe2022(const TSigaContexto& run) { return run.perfil().Exercicio == 0; }

// The field of the table that holds `conteudo`; a table without it is a
// fault of the program, not of the data, and fails the file.
TSigaCampo& campoDe(TSigaLayout& layout, const char* conteudo) {
  for (TSigaCampo& c : layout.Campos)
    if (c.Conteudo == QLatin1String(conteudo)) return c;
  throw std::logic_error(std::string("campo ausente do leiaute ") + layout.Arquivo.toStdString() + ": " +
                         conteudo);
}

// Before 2022 the invoices had no object: the query reads none and the
// field is blank.
void notaFisc(TSigaLayout& l, const TSigaContexto& run) {
  if (!antesDe2022(run)) return;
  l.Consulta = [](const TSigaContexto& r) { return siga_despesa::consultaNotaFisc(r, false); };
  TSigaCampo& objeto = campoDe(l, "object");
  objeto = siga::brancos(objeto.Conteudo, objeto.Largura);
}

// Payroll: the court categories beginning with "3.1" only.
void folhaPgt(TSigaLayout& l, const TSigaContexto&) {
  l.Consulta = [](const TSigaContexto& r) {
    return siga_despesa::consultaFolhaPgt(r, {QStringLiteral("3.1")});
  };
}

// Fuel counts by the cost centre of the requisition item.
void combustivel(TSigaLayout& l, const TSigaContexto&) {
  l.Consulta = [](const TSigaContexto&) { return siga_receita::consultaCombustivel("I"); };
}

const TSigaVariante kVariantes[] = {
    {"NotaFisc.txt", &notaFisc},
    {"FolhaPgt.txt", &folhaPgt},
    {"Combustivel.txt", &combustivel},

};

}  // namespace

std::span<const TSigaVariante> VariantesDocumentos() { return kVariantes; }

}  // namespace siga::anteriores
