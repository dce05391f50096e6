// The suite's INI file: Windows profile rules on reading, contents kept on
// writing, and writes that cannot be saved are reported.
#include "core/services/IniFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// Contents the writer of the kill test alternates: a long value, so that each
// save takes a while, followed by a last section that a cut file would lack.
QByteArray conteudoEscritor(int volta) {
  // There are 26 different contents, one for each letter, all of the same length; round 26 is
  // equal to round 0. Only the value of carga changes, as it does in the writer's saves, so a file
  // in between can be told by its size or by its bytes.
  return "[KALO]\r\nano=2025\r\ncarga=" + QByteArray(300000, char('A' + volta % 26)) +
         "\r\n[fim]\r\nok=1\r\n";
}

// Run as a child process (KALO_INI_ESCRITOR names the file): saves the file
// over and over until it is killed.
[[maybe_unused]] const bool g_escritor = [] {
  // The initialiser runs before main and thus before any test. In a normal run the variable is not
  // set and this costs one lookup.
  const QByteArray alvo = qgetenv("KALO_INI_ESCRITOR");
  if (alvo.isEmpty()) return false;
  TIniFile ini(QString::fromLocal8Bit(alvo));
  // Starts at 1 because the parent has already written content 0: the first save changes A to B,
  // and the parent waits for that change.
  for (int volta = 1;; ++volta)
    ini.WriteString(QStringLiteral("KALO"), QStringLiteral("carga"),
                    QString(300000, QChar(u'A' + volta % 26)));
  return true;
}();

// Run as a child process without privileges (KALO_INI_GRAVA_UMA names the
// file): one write; the exit code tells whether it was saved.
[[maybe_unused]] const bool g_gravaUma = [] {
  // Works before main like the writer above, but with its own variable, so each child takes just
  // one of the two roles.
  const QByteArray alvo = qgetenv("KALO_INI_GRAVA_UMA");
  if (alvo.isEmpty()) return false;
  try {
    TIniFile(QString::fromLocal8Bit(alvo))
        .WriteString(QStringLiteral("KALO"), QStringLiteral("ano"), QStringLiteral("2025"));
  } catch (const EIniFileError& e) {
    fprintf(stderr, "%s\n", e.what());
    // Code 3 tells the parent that the write was refused, 0 that it was saved. _Exit ends the
    // process at once, so the child never reaches the test runner; the reason has gone to stderr
    // before.
    std::_Exit(3);
  }
  std::_Exit(0);
}();

// Reads raw bytes, so encoding and line ends are compared as they are on disk. A file that cannot
// be opened gives an empty array, the same as an empty file.
QByteArray lerBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// Replaces the contents without going through TIniFile, as another program would. ASSERT_TRUE
// requires a void function, and its failure leaves only this function, not the test that called
// it.
void gravarBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// Each test gets a folder and a KALO.INI of its own, so the writes of one test cannot reach
// another.
class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath(QStringLiteral("KALO.INI"));
    // "São" in Windows-1252, blanks around names and values, a comment.
    gravarBytes(path_,
                "[Kalo]\r\n; comentario do suporte\r\n  Ano = 2025  \r\nServidor=srv01\r\n"
                "\r\n[analytics]\r\ncidade=S\xe3o Paulo\r\n");
  }
  // Removes the folder and whatever the test left in it when the fixture is destroyed.
  QTemporaryDir dir_;
  QString path_;
};

// Section and key names are found whatever their case, while ReadSection and ReadSections return
// them as spelled in the file. Blanks around names and values are dropped, and the comment line
// does not count as a key.
TEST_F(IniFileTest, ReadsWithWindowsRules) {
  TIniFile ini(path_);
  EXPECT_EQ(ini.ReadString("KALO", "ano", "x"), "2025");
  EXPECT_EQ(ini.ReadString("kalo", "SERVIDOR", "x"), "srv01");
  // The file holds the single byte E3, which is "ã" in Windows-1252; read as UTF-8 it would not be
  // valid.
  EXPECT_EQ(ini.ReadString("ANALYTICS", "Cidade", "x"), QString::fromUtf8("São Paulo"));
  EXPECT_EQ(ini.ReadString("KALO", "faltando", "padrao"), "padrao");
  EXPECT_TRUE(ini.SectionExists("kAlO"));
  EXPECT_FALSE(ini.SectionExists("MIRVO"));
  EXPECT_TRUE(ini.ValueExists("KALO", "ANO"));
  // A key is looked for only in the section named: "ano" exists, but under [Kalo].
  EXPECT_FALSE(ini.ValueExists("analytics", "ano"));
  EXPECT_EQ(ini.ReadSection("KALO"), (QStringList{"Ano", "Servidor"}));
  EXPECT_EQ(ini.ReadSections(), (QStringList{"Kalo", "analytics"}));
}

// A write changes its own line and leaves the rest byte for byte, so comments and unrelated
// sections survive.
TEST_F(IniFileTest, WriteKeepsCommentsOrderAndEncoding) {
  TIniFile ini(path_);
  // The line "  Ano = 2025  " is written again as "Ano=2026": the blanks around the name and the
  // value go, the name keeps its spelling.
  ini.WriteString("KALO", "ANO", "2026");      // existing key, spelling in the file kept
  // The new line goes before the empty line that separates the sections, so it stays visually with
  // its own section.
  ini.WriteString("kalo", "DLL", "fbclient");  // new key after the section's last entry
  // A section that does not exist is added at the end of the file, and "í" is saved as the single
  // byte ED.
  ini.WriteString("MIRVO", "PASTA", "C:\\Saída\\");
  EXPECT_EQ(lerBytes(path_),
            QByteArray("[Kalo]\r\n; comentario do suporte\r\nAno=2026\r\nServidor=srv01\r\nDLL=fbclient\r\n"
                       "\r\n[analytics]\r\ncidade=S\xe3o Paulo\r\n[MIRVO]\r\nPASTA=C:\\Sa\xed"
                       "da\\\r\n"));
  // Another object sees the saved file.
  EXPECT_EQ(TIniFile(path_).ReadString("mirvo", "pasta", ""), QString::fromUtf8("C:\\Saída\\"));
}

// Quotes, semicolons, equal signs and percent signs inside a value have no meaning of their own. A
// new object does the reading, so the value must come from the disk.
TEST_F(IniFileTest, ValuesStandAsWritten) {
  TIniFile ini(path_);
  const QString v = QStringLiteral("\"entre aspas\" ; a=b %PATH%");
  ini.WriteString("X", "k", v);
  EXPECT_EQ(TIniFile(path_).ReadString("X", "K", ""), v);
  ini.WriteString("X", "espacos", "abc   ");  // trailing blanks are dropped on reading, as Windows does
  EXPECT_EQ(TIniFile(path_).ReadString("X", "espacos", ""), "abc");
}

// Numbers and booleans are stored as plain text: true is "1" and false is read back as false.
// "$1F" is hexadecimal, 1 * 16 + 15 = 31. A text that is only partly a number gives the default,
// so "12abc" reads as 7 and not as 12.
TEST_F(IniFileTest, NumbersAndBooleans) {
  TIniFile ini(path_);
  ini.WriteInteger("N", "a", -12);
  ini.WriteString("N", "hex", "$1F");
  ini.WriteString("N", "texto", "12abc");
  ini.WriteBool("N", "sim", true);
  ini.WriteBool("N", "nao", false);
  EXPECT_EQ(ini.ReadString("N", "a", ""), "-12");
  EXPECT_EQ(ini.ReadInteger("N", "a", 0), -12);
  EXPECT_EQ(ini.ReadInteger("N", "hex", 0), 31);
  EXPECT_EQ(ini.ReadInteger("N", "texto", 7), 7);
  EXPECT_EQ(ini.ReadInteger("N", "faltando", 7), 7);
  EXPECT_EQ(ini.ReadString("N", "sim", ""), "1");
  EXPECT_TRUE(ini.ReadBool("N", "sim", false));
  EXPECT_FALSE(ini.ReadBool("N", "nao", true));
  EXPECT_TRUE(ini.ReadBool("N", "faltando", true));
}

// Names are matched without regard to case here too. Lines that are not removed keep their blanks,
// and the empty line before [analytics] belongs to the section above, so it stays.
TEST_F(IniFileTest, EraseSectionAndDeleteKey) {
  TIniFile ini(path_);
  ini.DeleteKey("KALO", "servidor");
  ini.EraseSection("ANALYTICS");
  // Deleting a key that is not there does no harm: no exception, and nothing else is changed.
  ini.DeleteKey("KALO", "naoexiste");
  EXPECT_EQ(lerBytes(path_), QByteArray("[Kalo]\r\n; comentario do suporte\r\n  Ano = 2025  \r\n\r\n"));
  EXPECT_FALSE(ini.SectionExists("analytics"));
}

// A missing file is no error for a reader, who gets the defaults. The first write creates the
// file, with the section and its key.
TEST_F(IniFileTest, MissingFileReadsEmptyAndIsCreatedOnWrite) {
  const QString novo = dir_.filePath("MIRVOPARAM.INI");
  TIniFile ini(novo);
  EXPECT_EQ(ini.ReadString("MIRVO", "MES", "01"), "01");
  EXPECT_TRUE(ini.ReadSections().isEmpty());
  ini.WriteString("MIRVO", "MES", "03");
  EXPECT_EQ(lerBytes(novo), QByteArray("[MIRVO]\r\nMES=03\r\n"));
}

// Checks the file mode before and after a write. Saving must not bring back wider permissions,
// since the file may hold a secret.
TEST_F(IniFileTest, ARestrictedFileStaysTheOwnersOnlyThroughEveryWrite) {
  const auto dono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  auto modo = [](const QString& p) {
    // Qt also reports the rights of the current user, which depend on who runs the test. They are
    // masked out so that only owner, group and others are compared.
    return QFileInfo(p).permissions() &
           ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
  };
  const QString novo = dir_.filePath(QStringLiteral("NOVO.INI"));
  // The file does not exist yet. It is created already restricted, so the value written afterwards
  // is at no moment readable by others.
  TIniFile::RestringeAoDono(novo);
  EXPECT_EQ(modo(novo), dono);
  TIniFile ini(novo);
  ini.WriteString(QStringLiteral("MODULO"), QStringLiteral("ChaveVerificacao"), QStringLiteral("segredo"));
  EXPECT_EQ(modo(novo), dono);
  EXPECT_EQ(lerBytes(novo), QByteArray("[MODULO]\r\nChaveVerificacao=segredo\r\n"));

  // An existing file readable by others is restricted and keeps its contents.
  ASSERT_TRUE(QFile::setPermissions(path_, dono | QFileDevice::ReadGroup | QFileDevice::ReadOther));
  const QByteArray antes = lerBytes(path_);
  TIniFile::RestringeAoDono(path_);
  EXPECT_EQ(modo(path_), dono);
  EXPECT_EQ(lerBytes(path_), antes);
}

// The same object is used before and after the change, so values read earlier must not be served
// once the file has changed. Line ends of LF alone are read like CRLF.
TEST_F(IniFileTest, NoticesChangesMadeByAnotherProgram) {
  TIniFile ini(path_);
  EXPECT_EQ(ini.ReadString("KALO", "ano", ""), "2025");
  gravarBytes(path_, "[KALO]\nano=2031\nServidor=outro\n");  // LF only, as a Unix editor leaves it
  EXPECT_EQ(ini.ReadString("KALO", "ano", ""), "2031");
  EXPECT_EQ(ini.ReadString("KALO", "servidor", ""), "outro");
}

// Two kinds of failure: a file that cannot be saved because its folder is missing, and names or
// values that the format cannot hold. Both throw EIniFileError.
TEST_F(IniFileTest, FailedWritesAreReportedAndChangeNothing) {
  TIniFile semPasta(dir_.filePath("naoexiste/KALO.INI"));
  try {
    semPasta.WriteString("KALO", "ano", "2025");
    FAIL() << "a gravação deveria falhar";
  } catch (const EIniFileError& e) {
    EXPECT_TRUE(e.message().startsWith("Não é possível gravar o arquivo de configuração")) << e.what();
  }
  // The refused value must not stay in memory either, or the program would go on with a setting
  // that was never saved.
  EXPECT_EQ(semPasta.ReadString("KALO", "ano", "nada"), "nada");

  TIniFile ini(path_);
  const QByteArray antes = lerBytes(path_);
  // A line break in the value would start a section of its own in the file. The next calls are
  // refused for similar reasons: "a=b" would be read back as the key a, a section needs a name,
  // and Ω has no byte in Windows-1252.
  EXPECT_THROW(ini.WriteString("KALO", "ano", "2025\r\n[outra]"), EIniFileError);
  EXPECT_THROW(ini.WriteString("KALO", "a=b", "1"), EIniFileError);
  EXPECT_THROW(ini.WriteString("", "ano", "1"), EIniFileError);
  EXPECT_THROW(ini.WriteString("KALO", "nome", QString::fromUtf8("Ω")), EIniFileError);
  // After four refusals the file is the same to the byte, and the object still answers with the
  // old value.
  EXPECT_EQ(lerBytes(path_), antes);
  EXPECT_EQ(ini.ReadString("KALO", "ano", ""), "2025");
}

// Root is not held back by file modes, so the write is done by a child that runs under another
// user and group.
TEST_F(IniFileTest, WithoutATemporaryFileTheWriteFailsAndTheFileStays) {
  // A user who may change the file but not create files in its folder: the
  // temporary file cannot be made, and the file must not be rewritten in place.
  if (geteuid() != 0 || !QFileInfo::exists(QStringLiteral("/usr/bin/setpriv")))
    GTEST_SKIP() << "needs root and setpriv to run the writer as another user";
  // Others may list and enter the folder but not create files in it. Entering is needed so that
  // the child can reach the file at all.
  QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                         QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                         QFileDevice::ExeGroup);
  gravarBytes(path_, "[KALO]\r\nano=2024\r\n");
  // The file itself may be written by anyone, so the refusal can come only from the temporary
  // file. A writer that fell back to rewriting in place would succeed here, and the test would
  // notice.
  QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther |
                                   QFileDevice::WriteOther | QFileDevice::ReadGroup |
                                   QFileDevice::WriteGroup);
  QProcess filho;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("KALO_INI_GRAVA_UMA"), path_);
  filho.setProcessEnvironment(env);
  // The program's path is resolved here, in the parent: inside the child /proc/self/exe would name
  // setpriv. The child normally ends before main; if it went on, the gtest option would make it
  // list the tests and not run them.
  filho.start(
      QStringLiteral("/usr/bin/setpriv"),
      {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
       QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(), QStringLiteral("--gtest_list_tests")});
  ASSERT_TRUE(filho.waitForFinished(30000));
  const QString erro = QString::fromUtf8(filho.readAllStandardError());
  // Code 3 is the one given for EIniFileError; 0 would mean that the file had been saved.
  EXPECT_EQ(filho.exitCode(), 3) << erro.toStdString();
  EXPECT_TRUE(erro.contains(QStringLiteral("Não é possível gravar o arquivo de configuração")))
      << erro.toStdString();
  EXPECT_TRUE(erro.contains(QStringLiteral("O arquivo não foi alterado."))) << erro.toStdString();
  EXPECT_EQ(lerBytes(path_), QByteArray("[KALO]\r\nano=2024\r\n"));
}

// The kill comes at a moment that the writer cannot prepare for, so each save has to replace the
// file as a whole: a reader finds one complete content, never a part.
TEST_F(IniFileTest, AWriterKilledMidWriteLeavesTheOldOrTheNewFile) {
  const char* nomes[] = {"KALO.INI", "MIRVOPARAM.INI"};
  // Six rounds, three for each file name, since the names alternate with rodada % 2.
  for (int rodada = 0; rodada < 6; ++rodada) {
    const QString alvo = dir_.filePath(QString::fromLatin1(nomes[rodada % 2]));
    // Gives the file content 0 before the child starts, so a change on disk proves that the child
    // has saved at least once.
    gravarBytes(alvo, conteudoEscritor(0));
    QProcess filho;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KALO_INI_ESCRITOR"), alvo);
    filho.setProcessEnvironment(env);
    filho.start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
                {QStringLiteral("--gtest_list_tests")});
    ASSERT_TRUE(filho.waitForStarted()) << filho.errorString().toStdString();
    // Let it save a few times, then kill it at a point that changes by round.
    QElapsedTimer t;
    // The clock limits the wait below to 20 seconds, so a child that never saves cannot hang the
    // test.
    t.start();
    while (lerBytes(alvo) == conteudoEscritor(0) && t.elapsed() < 20000) QThread::msleep(5);
    // The extra delays are 3, 10, 17, 24, 31 and 38 ms, which spreads the kills over different
    // points of a save.
    QThread::msleep(static_cast<unsigned long>(7 * rodada + 3));
    filho.kill();  // SIGKILL
    // The process must be gone before the file is read, or a last save could still change it.
    filho.waitForFinished();
    const QByteArray depois = lerBytes(alvo);
    // All contents have the same length, so a cut file is already caught here, without printing
    // 300000 characters.
    ASSERT_EQ(depois.size(), conteudoEscritor(0).size()) << nomes[rodada % 2] << " round " << rodada;
    bool algum = false;
    // The number of saves is not known, so each of the 26 contents is accepted. A mixture of two
    // letters has the right size but equals none of them.
    for (int v = 0; v < 26 && !algum; ++v) algum = depois == conteudoEscritor(v);
    EXPECT_TRUE(algum) << nomes[rodada % 2] << " round " << rodada;
  }
}

}  // namespace
