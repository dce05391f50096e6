// What tells one SIGA exercise apart from another: the generator of each
// exercise hands the engine one profile, and the engine and the shared
// layouts read these knobs instead of asking for the year. A year that
// writes a layout differently changes that layout's field table; what is a
// knob of the whole run lives here.
#pragma once

#include <QString>
#include <QStringList>
#include <span>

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

struct TSigaPerfil {
  // The first exercise the generator writes ("2025": 2025 and later).
  int Exercicio = 0;
  // The court's title of a file (the list of files, the SQL log, the import
  // list); empty for a file the court's table does not name.
  QString (*Titulo)(const QString& arquivo) = nullptr;
  // The names of the window's checklist, in its order.
  const QStringList& (*Checklist)() = nullptr;
  TSigaArquivoVazio ArquivoVazio = TSigaArquivoVazio::ApagaSeMarcado;
  // The court's kind of revenue of a revenue code.
  QString (*TipoReceita)(const QString& codigo) = nullptr;
  // The court's kind of financial document of the suite's code, and the
  // kind of a code the table does not hold.
  std::span<const TSigaDePara> TipoDocFinan;
  const char* TipoDocFinanOutro = "";
  // A generator of that one exercise (2023, 2024): the writers' tests on
  // the exercise always see it, so each field has one form in its files.
  bool SoDoExercicio = false;
};
