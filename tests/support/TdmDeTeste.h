// The main data module on a test database: connected straight to the given
// database, without the installation's connection events.
#pragma once

#include "core/data/DmAmbiente.h"
#include "core/data/FDConnection.h"
#include "core/data/Tdm.h"

#include <memory>

inline std::unique_ptr<Tdm> TdmDeTeste(IDmAmbiente& ambiente, const TFDConnectionParams& params,
                                       const QString& exercicio = QStringLiteral("2025")) {
  auto dm = std::make_unique<Tdm>(ambiente);
  dm->Conexao.BeforeConnect = nullptr;
  dm->Conexao.AfterConnect = nullptr;
  dm->Conexao.Params = params;
  dm->Conexao.Open();
  dm->DMExercicio = exercicio;
  return dm;
}
