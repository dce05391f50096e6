// Data module of the SIGA generator of the exercise 2022 (its units kept the
// name of the year they were written in): the current generator with the
// 2022 profile and the 2022 roster. What sets 2022 apart is data of the
// profile: files without records always deleted, the source-of-funds court
// codes brought into line before a run, no entity filter in "Cadastros
// Básicos".
#pragma once

#include "siga/generators/uDmGeraArquivoTXT2025.h"

class TDmGeraArquivoTXT2021 : public TDmGeraArquivoTXT2025 {
  Q_OBJECT
 public:
  TDmGeraArquivoTXT2021(Tdm& dados, ISigaJanela& janela, QObject* owner = nullptr);

  static const TSigaPerfil& Perfil();
  // The court's order of the 2022 layouts.
  static std::span<const siga::ordem::Passo> Roteiro();
};
