#include "siga/generators/uDmGeraArquivoTXT2024.h"

namespace {

// From 2024 the court also takes the suite's kind 98 (its 6).
const TSigaDePara kTipoDocFinan[] = {{"2", "1"}, {"3", "2"}, {"5", "3"}, {"6", "4"}, {"98", "6"}};

}  // namespace

const TSigaPerfil& TDmGeraArquivoTXT2024::Perfil() {
  static const TSigaPerfil perfil = PerfilDoExercicio(2024, kTipoDocFinan);
  return perfil;
}

TDmGeraArquivoTXT2024::TDmGeraArquivoTXT2024(Tdm& dados, ISigaJanela& janela, QObject* owner)
    : TDmGeraArquivoTXT2025(dados, janela, Perfil(), owner) {}
