// What tells one SIGA exercise apart from another: the generator of each
// exercise hands the engine one profile, and the engine and the shared
// layouts read these knobs instead of asking for the year. A year that
// writes a layout differently changes that layout's field table; what is a
// knob of the whole run lives here.
#pragma once

#include <QString>
#include <QStringList>
#include <span>

#include "core/services/MessageService.h"

// How a file without records ends.
enum class TSigaArquivoVazio {
  ApagaSeMarcado,  // deleted when the window asks for it ("Deletar arquivos em branco")
  Apaga,           // always deleted
};

// A code of the suite and the court's code for it.
struct TSigaDePara {
  const char* de;
  const char* para;
};

// A row of the generator's roster written only for the exercises before
// `anteriorA`.
struct TSigaPortao {
  int linha;
  int anteriorA;
};

struct TSigaLayout;
class TSigaContexto;

// A layout that an exercise writes otherwise than the current one: its
// change to the current layout's table (fields replaced, inserted or
// removed, another query), applied before the file is written.
struct TSigaVariante {
  const char* arquivo;  // the layout's file name ("Orgao.txt", "Empenho.txt")
  void (*ajusta)(TSigaLayout& layout, const TSigaContexto& run);
};

struct TSigaPerfil {
  // The first exercise the generator writes ("2025": 2025 and later).
  int Exercicio = 0;
  // The court's title of a file (the list of files, the SQL log, the import
  // list); empty for a file the court's table does not name.
  QString (*Titulo)(const QString& arquivo) = nullptr;
  // The names of the window's checklist, in its order.
  const QStringList& (*Checklist)() = nullptr;
  TSigaArquivoVazio ArquivoVazio = TSigaArquivoVazio::ApagaSeMarcado;
  // ---- the run driver (the defaults are those of 2025)
  // The group "Cadastros Básicos" restricts its files to the entity as the
  // monthly groups do; false: it sets no entity filter.
  bool FiltroMensalNoBAS = true;
  // Before anything else the run gives every source of funds whose court
  // code differs from its own code that code (FONCODIGO.FONCODIGOTCE).
  bool AlinhaFonteTCE = false;
  // The notice about the month's reconciliation sequences is given only
  // when "CONCILIA.TXT" or "REGULARIZA.TXT" is ticked.
  bool AvisoConciliacaoSeMarcado = false;
  // How the run's own boxes look: the bank accounts without sequential
  // code, the outdated payments (a caption of its own, or none: the
  // default caption and "Geração Interrompida!!!" at the end of the text),
  // the reconciliation notice and the stop.
  TMsgDlgType IconeSequencial = TMsgDlgType::mtInformation;
  const char* TituloDesatualizados = nullptr;
  TMsgDlgType IconeDesatualizados = TMsgDlgType::mtInformation;
  const char* TituloConciliacao = nullptr;
  TMsgDlgType IconeConciliacao = TMsgDlgType::mtInformation;
  const char* TituloCancelamento = nullptr;
  // Rows of the roster that only some exercises write.
  std::span<const TSigaPortao> Portoes;

  // The court's kind of revenue of a revenue code.
  QString (*TipoReceita)(const QString& codigo) = nullptr;
  // The court's kind of financial document of the suite's code, and the
  // kind of a code the table does not hold.
  std::span<const TSigaDePara> TipoDocFinan;
  const char* TipoDocFinanOutro = "";
  // A generator of that one exercise (2023, 2024): the writers' tests on
  // the exercise always see it, so each field has one form in its files.
  bool SoDoExercicio = false;
  // The source of funds of a budget sheet is one code (DESDIS.FONCODIGO), as
  // in the exercises up to 2022, not its use and group (FONINDUSO, FONGRUPO).
  bool FonteCodigoUnico = false;
  // The layouts this exercise writes otherwise (none: all as the current).
  std::span<const TSigaVariante> Variantes;

  // ---- commitments, payments, revenue and account movement
  // The bank reconciliation, its regularisations and the bank movement
  // report only bank accounts that are not closed (DESCON.DATA_ENCERRA
  // null); false: every account, open or closed.
  bool SoContasBancariasAbertas = true;

  // ---- chart, budget structure, budget, assets
  // The court's chart of accounts in the reference-table folder, and how many
  // characters of a masked account code its lookup compares.
  const char* PlanoTCE = "BA_PLANO_CONTAS_2023.XML";
  int ChavePlanoTCE = 15;
  // The appropriations keep the monthly entity filter whatever the entity's
  // kind; false: an entity of kind 1 writes those of every entity.
  bool DotacaoNoFiltroMensal = false;
  // The variant of a layout, or null.
  const TSigaVariante* Variante(const QString& arquivo) const {
    for (const TSigaVariante& v : Variantes)
      if (arquivo.compare(QLatin1String(v.arquivo), Qt::CaseInsensitive) == 0) return &v;
    return nullptr;
  }
};
