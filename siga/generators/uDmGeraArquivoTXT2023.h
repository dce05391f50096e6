// Data module of the SIGA generator of the exercise 2023: the current
// generator's driver, roster, pre-checks and settings over the profile of
// 2023, whose writers take the court's layout of 2023 where it differs.
#pragma once

#include "siga/generators/uDmGeraArquivoTXT2025.h"

class TDmGeraArquivoTXT2023 : public TDmGeraArquivoTXT2025 {
  Q_OBJECT
 public:
  TDmGeraArquivoTXT2023(Tdm& dados, ISigaJanela& janela, QObject* owner = nullptr);
  static const TSigaPerfil& Perfil();
};
