/*
 * Sets up the generator for the exercise 2022 on top of the current one. Perfil copies the base
 * profile and overrides some fields, Roteiro exposes a table of steps taken from an include file,
 * and the constructor passes the profile to the base class before storing the table in roteiro_.
 */
#include "siga/generators/uDmGeraArquivoTXT2021.h"

#include "siga/layouts/anteriores/VariantesAnteriores.h"

namespace {

using siga::ordem::Grupo;
using siga::ordem::Passo;
using siga::ordem::Tipo;

const Passo kPassos[] = {
#include "siga/generators/SigaOrdem2021.inc"
};

}  // namespace

const TSigaPerfil& TDmGeraArquivoTXT2021::Perfil() {
  // Built once, on the first call; fields not set here follow the base profile.
  static const TSigaPerfil perfil = [] {
    TSigaPerfil p = TDmGeraArquivoTXT2025::Perfil();
    p.Exercicio = 2022;
    p.ArquivoVazio = TSigaArquivoVazio::Apaga;
    p.FiltroMensalNoBAS = false;
    p.AlinhaFonteTCE = true;
    p.FonteCodigoUnico = true;
    p.Variantes = siga::anteriores::Variantes();
    // commitments, payments, revenue and account movement
    p.TipoDocFinan = siga::anteriores::TipoDocFinanAnterior();
    p.TipoDocFinanOutro = "1";
    // chart, budget structure, budget, assets
    p.PlanoTCE = "PLANO_CONTAS_2019_BA.XML";
    p.ChavePlanoTCE = 18;
    p.DotacaoNoFiltroMensal = true;
    return p;
  }();
  return perfil;
}

std::span<const Passo> TDmGeraArquivoTXT2021::Roteiro() { return kPassos; }

TDmGeraArquivoTXT2021::TDmGeraArquivoTXT2021(Tdm& dados, ISigaJanela& janela, QObject* owner)
    : TDmGeraArquivoTXT2025(dados, janela, Perfil(), owner) {
  roteiro_ = Roteiro();
}
