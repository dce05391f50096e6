// The run order of a SIGA generator: each row of the court's order with its
// group of the window, its file and the kind of its writer. The run driver
// walks its generator's roster; the benchmark times the same writers in the
// same order. Passos() is the roster of the current generator.
#pragma once

#include <span>

class TDmGeraArquivoTXT2025;
class TSigaEscritores;

namespace siga::ordem {

// The group boxes of the window, in the order of the run.
enum class Grupo {
  CheckBAS,
  CheckPRO,
  CheckORC,
  CkConsumo,
  CkConsolidado,
  CkLicit,
  CkContratos,
  CkConv,
  CheckMEN
};

// A layout with a writer (the current writer, or one of the earlier
// exercises alone), one that always gets an empty file, and one this
// version does not write.
enum class Tipo { Escritor, Vazio, NaoDisponivel };

struct Passo {
  int linha;
  Grupo grupo;
  const char* arquivo;
  Tipo tipo;
  void (TDmGeraArquivoTXT2025::*escritor)();
  // A writer that only the earlier exercises have (escritor null).
  void (*escritorAnterior)(TSigaEscritores&) = nullptr;
};

// Every row of the order, first to last.
std::span<const Passo> Passos();

}  // namespace siga::ordem
