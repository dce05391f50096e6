// The MSC information fragments of the PCASP engine: the tables of
// TabelaMSC.cpp and TabelaMSCTipoEntidade.cpp, read by the engine of
// ConjuntoTabelado.h, and the revenue join of the information type 6, built
// from the levels of the account code and the state.
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "chart/uTPCASPContaCorrente.h"

namespace InformacoesMSC {

// The blocks of the revenue join: the exercises 2018, 2019, 2020 and 2021,
// and every other exercise.
enum class BlocoReceita { Ano2018, Ano2019, Ano2020, Outros };

// The "L" fragment of the revenue (entity join, the revenue rows D and F and,
// for the other exercises, RE) for `niveis` levels of the account code;
// nothing for a number of levels that has no revenue rule (8 to 11 have one).
std::optional<QString> JuncaoReceita(BlocoReceita bloco, int niveis, const QString& estado,
                                     const QString& ufReceita);

// The value of a marker of the MSC table for the engine's context: the
// revenue join of a block, or the revenue's matrix code (NR, NR_RE). Without
// a revenue rule for the levels, the join is the entity's only and the
// matrix code NULL, so the caller's query stays whole.
QString Marcador(const TContextoMSC& motor, const QString& nome);

// The engine's MSC tables, as the PCASP engine asks them (registered when
// this library is linked).
std::shared_ptr<const IInformacoesMSC> Tabelas();

// The texts of the tables for the checks that prepare them on a database.
struct TextoMSC {
  QString tabela, bloco, modo;
  int tipo = 0;
  QString texto;
};
std::vector<TextoMSC> Textos(const TContextoMSC& motor);

}  // namespace InformacoesMSC
