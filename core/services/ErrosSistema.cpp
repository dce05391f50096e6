// Portuguese texts of the operating system's errors (see ErrosSistema.h).
#include "core/services/ErrosSistema.h"

namespace {

// Translates by substitution: TextoErroSistema runs over the whole kTextos table and replaces each
// English phrase wherever it stands in the text. What surrounds a phrase, such as a file name, is
// kept. The table's order matters, because each replacement works on the result of the ones before
// it.
struct TTraducao {
  const char* Ingles;
  const char* Portugues;
};

// Longer texts first where one holds another.
const TTraducao kTextos[] = {
    {"Read-only file system", "o sistema de arquivos está somente leitura"},
    {"Permission denied", "permissão negada"},
    {"Operation not permitted", "operação não permitida"},
    {"No space left on device", "não há espaço livre no disco"},
    {"Disk quota exceeded", "a cota de disco foi excedida"},
    {"No such file or directory", "o arquivo ou a pasta não existe"},
    {"Is a directory", "o caminho indica uma pasta"},
    {"Not a directory", "uma parte do caminho não é uma pasta"},
    {"File exists", "o arquivo já existe"},
    {"File name too long", "o nome do arquivo é longo demais"},
    {"Too many open files", "há arquivos abertos demais"},
    {"Input/output error", "erro de leitura ou gravação no disco"},
    {"Device or resource busy", "o dispositivo ou recurso está ocupado"},
    {"Text file busy", "o arquivo está em uso"},
    {"File too large", "o arquivo é grande demais"},
    {"Unknown error", "erro desconhecido"},
};

}  // namespace

// No early exit: a text with two listed phrases gets both translated. "x: permission denied"
// becomes "x: permissão negada", as case is ignored.
QString TextoErroSistema(const QString& texto) {
  QString t = texto;
  for (const TTraducao& e : kTextos)
    t.replace(QString::fromLatin1(e.Ingles), QString::fromUtf8(e.Portugues), Qt::CaseInsensitive);
  return t;
}
