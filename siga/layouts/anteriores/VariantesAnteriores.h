// The layouts of the exercises up to 2022 where they differ from the current
// ones: each group's changes to the current layout's table (TSigaVariante),
// and the writers that only those exercises have. The generators of 2022
// and of the older exercises hand the variants to the engine through their
// profile; where 2022 and the older exercises differ, the variant asks the
// run for its exercise.
#pragma once

#include <QString>
#include <span>

#include "siga/engine/SigaLayout.h"
#include "siga/engine/SigaPerfil.h"

class TSigaEscritores;

namespace siga::anteriores {

// Every variant of the exercises up to 2022.
std::span<const TSigaVariante> Variantes();

// The variants of each group of layouts, each in the files of its group.
// Chart, sources of funds, budget structure, budget, assets (Cadastro*.cpp).
std::span<const TSigaVariante> VariantesCadastro();
// Multi-year plan, budget guidelines, tenders, budget changes, waivers
// (Planejamento*.cpp).
std::span<const TSigaVariante> VariantesPlanejamento();
// Commitments, payments, non-budget entries, revenue, account movements
// (Movimento*.cpp).
std::span<const TSigaVariante> VariantesMovimento();
// Withholdings, invoices, payroll, per diems, fuel, unpaid commitments, bank
// movement, personnel expense (Documentos*.cpp).
std::span<const TSigaVariante> VariantesDocumentos();
// Contracts, funded debt, agreements, inspectors and works (Contratos*.cpp).
std::span<const TSigaVariante> VariantesContratos();
// Non-budget receipts and disbursements, consolidated files
// (Consolidado*.cpp).
std::span<const TSigaVariante> VariantesConsolidado();

// ---- writers that only these exercises have (a roster row names them
// through Passo::escritorAnterior)

// chart, budget structure, budget, assets

// plan, budget guidelines, tenders, budget changes
// The budget-guidelines files of the older generator: up to 2013 their rows
// come from LDORISCO.XML, LDORENUNCIA.XML and LDOMETAS.XML of the data folder.
void GeraRiscosFiscais(TSigaEscritores& e);
void GeraRenunciaReceita(TSigaEscritores& e);
void GeraMetasAnuais(TSigaEscritores& e);

// commitments, payments, revenue, movements

// The court's kind of financial document of a payment up to 2022 (the
// profile's TipoDocFinan of both older generators, with "1" for any other
// code): the code 98 the court added later is "1" here.
std::span<const TSigaDePara> TipoDocFinanAnterior();
// The non-budget receipts and payments of the month, and their reversals
// (exercises up to 2016).
TSigaLayout LayoutLancExtraOrc();
void GeraLancExtraOrc(TSigaEscritores& run);
TSigaLayout LayoutEstLancExtraOrc();
void GeraEstLancExtraOrc(TSigaEscritores& run);

// withholdings, payroll, fuel, bank, personnel

// contracts, debt, agreements, works

// non-budget and consolidated

}  // namespace siga::anteriores
