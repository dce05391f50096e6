// The signers of the demonstratives that close with the head of the entity,
// the treasurer and the accountant side by side ("Gestor", "Tesoureiro",
// "Contador"): their record and their blocks on the summary band.
#pragma once

#include <QString>

class TCadCli;
class TFDConnection;
class TMemoryPipeline;
struct TReportBand;

namespace cargos_relatorio {

// The pipeline name the blocks read.
inline QString Pipeline() { return QStringLiteral("CdsCargos"); }

// One record with NOME_, CARGO_ and CPF_ of TESOUREIRO, AUTORIDADE, CONTADOR
// and SECRETARIO_FINANCAS for the entity (0: the client database's own).
void Carrega(TFDConnection& conexao, TCadCli& cadCli, int entidade, TMemoryPipeline& destino);

// The three blocks across the band, each a signature line at `topo`, then
// the name and the CPF, with the role caption either right under the line
// (legendaAntes) or under the CPF.
void MontaBlocos(TReportBand& banda, double largura, double topo, bool legendaAntes);

}  // namespace cargos_relatorio
