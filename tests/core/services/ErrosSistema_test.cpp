// The operating system's texts of a failed file operation, as the user
// reads them: in Portuguese, inside the sentence that carries them.
#include "core/services/ErrosSistema.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(ErrosSistema, TheSystemsTextsAreToldInPortuguese) {
  const std::pair<const char*, const char*> casos[] = {
      {"Read-only file system", "o sistema de arquivos está somente leitura"},
      {"Permission denied", "permissão negada"},
      {"No space left on device", "não há espaço livre no disco"},
      {"Não foi possível criar o arquivo /saida/Orgao.txt: Read-only file system",
       "Não foi possível criar o arquivo /saida/Orgao.txt: o sistema de arquivos está somente leitura"},
      // A text the table does not know stays as it is.
      {"Something odd", "Something odd"},
  };
  for (const auto& [ingles, portugues] : casos)
    EXPECT_EQ(TextoErroSistema(QString::fromUtf8(ingles)), QString::fromUtf8(portugues)) << ingles;
}

TEST(ErrosSistema, TheTextOfARealFailure) {
  QTemporaryDir pasta;
  QFile f(pasta.filePath(QStringLiteral("nao-existe/arquivo.txt")));
  ASSERT_FALSE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(TextoErroSistema(f.errorString()), QStringLiteral("o arquivo ou a pasta não existe"));
}

}  // namespace
