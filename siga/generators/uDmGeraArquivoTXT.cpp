/*
 * Adapts the current generator to the exercises before 2022 mostly through data: a profile copied
 * from the base class and altered field by field, and a table of steps taken from an include file.
 * The constructor hands the profile to the base class and then stores the table in roteiro_. Two
 * functions travel in the profile as pointers, the title lookup and the revenue kind; each settles
 * its own cases and leaves the rest to the base version.
 */
#include "siga/generators/uDmGeraArquivoTXT.h"

#include "siga/layouts/anteriores/VariantesAnteriores.h"

#include "core/data/BaseDados.h"
#include "core/services/AppException.h"

namespace {

using siga::ordem::Grupo;
using siga::ordem::Passo;
using siga::ordem::Tipo;

// The include supplies the initialisers of this array, and the using lines above let it write
// Grupo, Passo and Tipo without their namespace. The array is static, so the span returned by
// Roteiro stays valid.
const Passo kPassos[] = {
#include "siga/generators/SigaOrdemAnterior.inc"
};

// The files whose court title came with the layouts of 2022.
const char* const kSemTitulo[] = {
    "LANCEXTRAORC.TXT",  "ESTLANCEXTRAORC.TXT", "MOVBANCARIA.TXT", "OBRAMEDICAO.TXT", "OBRAFISCAL.TXT",
    "CADASTROOBRA.TXT",  "FISCALCADASTRO.TXT",  "RECARREC.TXT",    "ESTORREC.TXT",    "EDITPREGAOELET.TXT",
    "EDITALDOTACAO.TXT", "EDITALCADASTRO.TXT",  "CONSDESPORC.TXT", "CONSRECORC.TXT",  "CONSINGEXTORC.TXT",
    "CONSDESEXTORC.TXT", "CONSCONTRAZAO.TXT"};

// The non-budget entries and their reversals were reported until 2016.
const TSigaPortao kPortoes[] = {{102, 2017}, {103, 2017}};

}  // namespace

const TSigaPerfil& TDmGeraArquivoTXT::Perfil() {
  // Built once, on the first call. A field not set below keeps the base value, so a change to the
  // base profile also reaches these exercises.
  static const TSigaPerfil perfil = [] {
    TSigaPerfil p = TDmGeraArquivoTXT2025::Perfil();
    p.Exercicio = 0;  // every exercise before 2022
    p.Titulo = &PegaTituloARQ;
    p.ArquivoVazio = TSigaArquivoVazio::Apaga;
    p.TipoReceita = &RetornaTipoReceita;
    p.FiltroMensalNoBAS = false;
    p.AlinhaFonteTCE = true;
    p.AvisoConciliacaoSeMarcado = true;
    p.IconeSequencial = TMsgDlgType::mtWarning;
    p.TituloDesatualizados = "Geração Interrompida!!!";
    p.IconeDesatualizados = TMsgDlgType::mtError;
    p.TituloConciliacao = "Aviso";
    p.IconeConciliacao = TMsgDlgType::mtWarning;
    p.TituloCancelamento = "Atenção";
    p.Portoes = kPortoes;
    p.FonteCodigoUnico = true;
    p.Variantes = siga::anteriores::Variantes();
    // commitments, payments, revenue and account movement
    p.TipoDocFinan = siga::anteriores::TipoDocFinanAnterior();
    p.TipoDocFinanOutro = "1";
    p.SoContasBancariasAbertas = false;
    // chart, budget structure, budget, assets
    p.PlanoTCE = "PLANO_CONTAS_2019_BA.XML";
    p.ChavePlanoTCE = 18;
    p.DotacaoNoFiltroMensal = true;
    return p;
  }();
  return perfil;
}

std::span<const Passo> TDmGeraArquivoTXT::Roteiro() { return kPassos; }

TDmGeraArquivoTXT::TDmGeraArquivoTXT(Tdm& dados, ISigaJanela& janela, QObject* owner)
    : TDmGeraArquivoTXT2025(dados, janela, Perfil(), owner) {
  // Set after the base constructor has run, so this table is the one that stays.
  roteiro_ = Roteiro();
}

QString TDmGeraArquivoTXT::PegaTituloARQ(const QString& arquivo) {
  // Compared in upper case, so "movbancaria.txt" also gets an empty title.
  const QString up = MaiusculasAZ(arquivo);
  for (const char* n : kSemTitulo)
    if (up == QLatin1String(n)) return {};
  return TDmGeraArquivoTXT2025::PegaTituloARQ(arquivo);
}

QString TDmGeraArquivoTXT::RetornaTipoReceita(const QString& codigo) {
  // Up to 2018 the court knew only the deductions (97) and the intra-budget
  // revenue (92); the kinds of 911 to 914 came in 2019.
  const int exercicio = ExercicioAtual.trimmed().toInt();
  // In 2018 a code starting with 97 gives 2201, one starting with 92 gives 2100 and any other
  // 1000. From 2019 on, or when the exercise is not a number (read as 0), the base rule decides.
  if (exercicio > 0 && exercicio <= 2018) {
    if (codigo.startsWith(QStringLiteral("97"))) return QStringLiteral("2201");
    if (codigo.startsWith(QStringLiteral("92"))) return QStringLiteral("2100");
    return QStringLiteral("1000");
  }
  return TDmGeraArquivoTXT2025::RetornaTipoReceita(codigo);
}
