// Program routines: version text, help topics, line count of a SIGA file.
#include "core/services/FuncoesSistema.h"
#include "tests/support/MessageRecorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes the bytes as given, with no translation of line ends, and returns the full path. The file
// is closed when f goes out of scope, so the routine under test finds all the bytes on disk.
QString grava(const QTemporaryDir& dir, const QString& nome, const QByteArray& bytes) {
  const QString path = dir.filePath(nome);
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
  return path;
}

// Missing parts are filled with 0 on the right, and an empty version gives four zeros.
TEST(FuncoesSistema, VersaoExeHasFourParts) {
  EXPECT_EQ(VersaoExe("1.0.0"), "1.0.0.0");
  EXPECT_EQ(VersaoExe("3.25.7.1042"), "3.25.7.1042");
  EXPECT_EQ(VersaoExe(""), "0.0.0.0");
}

// The expected count is the number of lines less one, and never below zero: five lines give 4,
// while one line and an empty file both give 0. The trailer is counted, a last line without a line
// break counts as a line, and empty lines count too.
TEST(FuncoesSistema, ContaLinhasArquivo) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const struct {
    const char* nome;
    QByteArray bytes;
    qint64 esperado;
  } casos[] = {
      {"siga.txt", "0HEADER\r\n1A\r\n1B\r\n1C\r\n9TRAILER\r\n", 4},  // header, 3 details, trailer
      {"semfim.txt", "0H\r\n1A\r\n9T", 2},
      {"lf.txt", "a\nb\nc\n", 2},
      {"uma.txt", "0H\r\n", 0},
      {"vazio.txt", "", 0},
      {"vazias.txt", "\r\n\r\n\r\n", 2},
  };
  for (const auto& c : casos)
    EXPECT_EQ(ContaLinhasArquivo(grava(dir, c.nome, c.bytes)), c.esperado) << c.nome;
  // A missing file gives the same 0 as an empty one, so the count cannot tell the two apart.
  EXPECT_EQ(ContaLinhasArquivo(dir.filePath("naoexiste.txt")), 0);
}

// The "::/" before the topic is dropped and the rest is looked up in the help folder. An empty URL
// is the answer for no help: unknown topic, no folder configured, or a folder that does not exist.
TEST(FuncoesSistema, HelpTopicOnlyWhenHelpIsThere) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkdir("ajuda"));
  const QString pasta = dir.filePath("ajuda");
  grava(dir, "ajuda/IDH_Topic2080.htm", "<html></html>");
  const QString topico = "::/IDH_Topic2080.htm";
  EXPECT_EQ(UrlAjuda(topico, pasta).toLocalFile(), QDir(pasta).filePath("IDH_Topic2080.htm"));
  EXPECT_TRUE(UrlAjuda("::/IDH_Topic9999.htm", pasta).isEmpty());
  EXPECT_TRUE(UrlAjuda("::/../segredo.htm", pasta).isEmpty());
  EXPECT_TRUE(UrlAjuda(topico, "").isEmpty());
  EXPECT_TRUE(UrlAjuda(topico, dir.filePath("naoexiste")).isEmpty());
}

TEST(FuncoesSistema, MissingHelpIsToldByTheRoutineItself) {
  // Not configured, or a topic missing from the help: the warning box.
  for (const QString& ajuda : {QString(), QDir::temp().filePath("nao-existe-ajuda")}) {
    // The recorder has to exist before AbreHelp runs so that it catches the box, and a new one in
    // each round lets the count start from zero.
    MessageRecorder rec;
    EXPECT_FALSE(AbreHelp("::/IDH_Topic2090.htm", ajuda));
    ASSERT_EQ(rec.boxes().size(), 1) << ajuda.toStdString();
    EXPECT_EQ(rec.boxes().at(0).Caption, QStringLiteral("Arquivo de Ajuda"));
    EXPECT_EQ(rec.boxes().at(0).Type, TMsgDlgType::mtWarning);
    // The text is compared whole, with \r as its line break.
    EXPECT_EQ(rec.texts().at(0),
              QStringLiteral("O Arquivo de Ajuda do sistema não foi encontrado!!!\r"
                             "Atualize o item \"Arquivo de Help\" pelo atualizador do sistema."));
  }
}

}  // namespace
