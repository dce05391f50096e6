// The rule groups a check runs after the 47.4.x account rules, one catalogue
// entry each (number, kind, when it applies, what it does). The catalogue
// runs them in the court's order, interleaved with the budget cross-checks.
#pragma once

#include "balance/TVerificadorBalancete.h"

// System groups, opening and closing months, inverted balances and alerts.
TRegraBalancete RegraSistemasCompensadoOrcamentario();  // 9.5.5 to 9.5.11
TRegraBalancete RegraAberturaEncerramento();            // 9.5.17 and 9.5.14
TRegraBalancete RegraRestosInvertidos();                // commitments to pay, 47.4.1.a
TRegraBalancete RegraSaldosInvertidos();                // 47.4.1
TRegraBalancete RegraAdiantamentos();                   // advances alert
TRegraBalancete RegraMovimentoEncerramento();           // 9.5.35

// PCASP identities and the journal against the accounts module.
TRegraBalancete RegraPCASPGrupos();           // (1+3) = (2+4) and the control pairs
TRegraBalancete RegraPCASPObrigacoes();       // liabilities, inscription, availability by destination
TRegraBalancete RegraDisponibilidadeCaixa();  // cash of the accounts module against the journal
TRegraBalancete RegraDotacaoCronograma();     // updated appropriation against the schedule
TRegraBalancete RegraSaldosIniciaisExtras();  // opening balances of 1138 and 2188

// São Paulo advice and the extra-budgetary origin.
TRegraBalancete RegraRestosAPagarModulo();         // commitments to pay, accounts module against journal
TRegraBalancete RegraRepasseFundeb();              // FUNDEB decennial transfer estimate
TRegraBalancete RegraFichasExtras();               // extra-budgetary origin (CONFERE_FICHAS_EXTRAS)
TRegraBalancete RegraDetalhamentosRestituiveis();  // bank details of restitutable amounts
