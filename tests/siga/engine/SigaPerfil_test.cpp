// What the engine takes from a generator's profile: the rule for a file
// without records and the court's titles of the list of files.
#include "siga/engine/SigaMotor.h"
#include "tests/siga/SigaRunFixture.h"

#include <QFileInfo>

namespace {

// The function-local static keeps the list alive after the call, so the reference handed to the
// profile stays valid. The entry is in capitals while the test generates "Cargo.txt" and still
// expects a row, so the lookup must ignore case.
const QStringList& checklist() {
  static const QStringList nomes{QStringLiteral("CARGO.TXT")};
  return nomes;
}

QString titulo(const QString& arquivo) { return QStringLiteral("Título de ") + arquivo; }

class SigaPerfil : public SigaRunBase {};

TEST_F(SigaPerfil, AnEmptyFileEndsAsTheProfileSaysAndIsListedWithItsTitle) {
  struct Caso {
    TSigaArquivoVazio regra;
    bool deletaMarcado;
    bool fica;
  };
  // The mark decides only under ApagaSeMarcado: true deletes the file, false keeps it at zero
  // bytes. Apaga deletes it with either mark.
  const Caso casos[] = {
      {TSigaArquivoVazio::ApagaSeMarcado, true, false},
      {TSigaArquivoVazio::ApagaSeMarcado, false, true},
      {TSigaArquivoVazio::Apaga, false, false},
      {TSigaArquivoVazio::Apaga, true, false},
  };
  for (const Caso& c : casos) {
    TSigaPerfil perfil;
    perfil.Titulo = &titulo;
    perfil.Checklist = &checklist;
    perfil.ArquivoVazio = c.regra;
    TSigaJanelaMemoria lista;
    TSigaMotor motor(*dm, lista, perfil);
    motor._PathTXT = saida->path() + u'/';
    motor._DeletaArqEmBranco = c.deletaMarcado;
    motor.GeraArquivoVazio(QStringLiteral("Cargo.txt"));
    const QFileInfo arquivo(saida->path() + QStringLiteral("/Cargo.txt"));
    const std::string caso = "regra " + std::to_string(static_cast<int>(c.regra)) + ", apagar marcado " +
                             std::to_string(c.deletaMarcado);
    EXPECT_EQ(arquivo.exists(), c.fica) << caso;
    if (c.fica) EXPECT_EQ(arquivo.size(), 0) << caso;
    // A fatal check, because the next lines index row 0. The row is expected even when the file
    // was deleted.
    ASSERT_EQ(lista.Linhas.size(), 1) << caso;
    EXPECT_EQ(lista.Linhas[0].Titulo, QStringLiteral("Título de Cargo.txt")) << caso;
    EXPECT_EQ(lista.Linhas[0].Situacao, ISigaJanela::SemDados) << caso;
    // The second case leaves a file behind. Without this removal the third case would start with
    // it already in the folder.
    QFile::remove(arquivo.filePath());
  }
}

}  // namespace
