// Data module of the SIGA generator of the exercise 2024: the current
// generator's driver, roster, pre-checks and settings over the profile of
// 2024. Its writers are the shared ones; where the court's layout of the
// year differs, the writer reads it from the profile (the exercise its
// year tests see, the table of financial documents).
#pragma once

#include "siga/generators/uDmGeraArquivoTXT2025.h"

class TDmGeraArquivoTXT2024 : public TDmGeraArquivoTXT2025 {
  Q_OBJECT
 public:
  TDmGeraArquivoTXT2024(Tdm& dados, ISigaJanela& janela, QObject* owner = nullptr);
  static const TSigaPerfil& Perfil();
};
