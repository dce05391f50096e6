// The signature blocks at the end of a report: up to three blocks (left,
// centre, right), each a line to sign on, the name, the office and the CPF,
// read from the pipeline DBPAssinatura (the current row of the signature
// settings, TAssinaturas). A block prints when its FAZ_ field is true; the
// blocks lie in the band's region "ASSINATURAS", which closes up when the
// pipeline has no row (the report then prints without signatures).
#pragma once

#include "core/reporting/ReportModel.h"

class IReportPipeline;

namespace BandaAssinaturas {

inline constexpr const char* kPipeline = "DBPAssinatura";

// Element names of a region's block ("ESQUERDA", "CENTRO", "DIREITA").
QString nomeLinha(const QString& regiao);
QString nomeNome(const QString& regiao);
QString nomeCargo(const QString& regiao);
QString nomeCpf(const QString& regiao);

// Adds the three blocks below what `band` holds (the band grows by their
// height) across `largura` millimetres, and hooks the event that shows the
// blocks of the current row of `assinaturas`. Elements already present by
// name (a stored layout that carries them) are kept where they are; only the
// event is installed then. The band's own event still runs first.
void Monta(TReportBand& band, double largura, IReportPipeline& assinaturas);

// The usual case: the blocks in the report's summary, fed by `assinaturas`
// (named pipeline DBPAssinatura of the report).
void Adiciona(TReport& report, IReportPipeline& assinaturas);

}  // namespace BandaAssinaturas
