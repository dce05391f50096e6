#include "siga/generators/uDmGeraArquivoTXT2023.h"

namespace {

// The court's layout of 2023 knows four kinds of financial document.
const TSigaDePara kTipoDocFinan[] = {{"2", "1"}, {"3", "2"}, {"5", "3"}, {"6", "4"}};

}  // namespace

const TSigaPerfil& TDmGeraArquivoTXT2023::Perfil() {
  static const TSigaPerfil perfil = PerfilDoExercicio(2023, kTipoDocFinan);
  return perfil;
}

TDmGeraArquivoTXT2023::TDmGeraArquivoTXT2023(Tdm& dados, ISigaJanela& janela, QObject* owner)
    : TDmGeraArquivoTXT2025(dados, janela, Perfil(), owner) {}
