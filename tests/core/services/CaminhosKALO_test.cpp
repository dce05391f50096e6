// Folder resolution over the path kinds, for a client of a database server
// and for a stand-alone machine, and the per-user copy of the INI.
#include "core/services/CaminhosKALO.h"

#include "core/services/EConvertError.h"
#include "core/services/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CaminhosTest : public ::testing::Test {
 protected:
  // Folder texts end in a separator because file and folder names are appended to them directly.
  // The per-user folder is only named here, not created.
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    raiz_ = tmp_.path() + "/";
    exe_ = raiz_ + "exe/";
    ASSERT_TRUE(QDir().mkpath(exe_));
    ctx_.PastaExecutavel = exe_;
    ctx_.NomeExecutavel = "ruzad";
    ctx_.PastaDadosUsuario = raiz_ + "home/.local/share";
  }
  // Writes only the keys given; keys from earlier calls stay in the file, and some tests rely on
  // that. A folder passed in pasta must end in a separator.
  void ini(const QList<QPair<QString, QString>>& valores, const QString& pasta = QString()) {
    TIniFile f((pasta.isEmpty() ? exe_ : pasta) + "KALO.INI");
    for (const auto& [k, v] : valores) f.WriteString("KALO", k, v);
  }
  // ctx_ is read at each call, so a test may change it between two calls.
  QString base(const QString& tipo) { return RetornaCaminhoBase(tipo, ctx_); }

  QTemporaryDir tmp_;
  QString raiz_, exe_;
  TContextoCaminhos ctx_;
};

TEST_F(CaminhosTest, ServerInstallation) {
  // The database path belongs to the server and is only text here, while this folder lies under
  // the temporary one, so the kinds that create folders can really do so.
  const QString dsv = raiz_ + "rede/KALO_8/cidade/";
  ini({{"ano", "2025"},
       {"Servidor", "srv01"},
       {"Caminho_Base_Dados", "C:\\KALO_8\\"},
       {"Diretorio_Servidor", dsv}});
  // The number after or before the letter is a distance in years from 2025, and none means one: BA
  // gives 2024, BA3 gives 2022, B2A gives 2023, BS2 gives 2027. B kinds carry the server prefix,
  // BK kinds the same path without it. EXE is cut just after KALO_8, and an unknown kind gives an
  // empty text.
  const struct {
    const char* tipo;
    QString esperado;
  } casos[] = {
      {"B", "srv01:C:\\KALO_8\\ARQ2025\\"},
      {"b", "srv01:C:\\KALO_8\\ARQ2025\\"},
      {"BA", "srv01:C:\\KALO_8\\ARQ2024\\"},
      {"BA3", "srv01:C:\\KALO_8\\ARQ2022\\"},
      {"ba3", "srv01:C:\\KALO_8\\ARQ2022\\"},
      {"BP", "srv01:C:\\KALO_8\\ARQ2026\\"},
      {"BS2", "srv01:C:\\KALO_8\\ARQ2027\\"},
      {"B2A", "srv01:C:\\KALO_8\\ARQ2023\\"},
      {"B5A", "srv01:C:\\KALO_8\\ARQ2020\\"},
      {"BK", "C:\\KALO_8\\ARQ2025\\"},
      {"BKA", "C:\\KALO_8\\ARQ2024\\"},
      {"BKT", "C:\\KALO_8\\ARQ2025\\TEMP\\"},
      {"TB", "srv01:C:\\KALO_8\\TABDEF\\"},
      {"BKAB", "C:\\KALO_8\\ARQ2025\\BCK\\"},
      {"TPB", "C:\\KALO_8\\ARQ2025\\TEMP\\"},
      {"D", dsv + "ARQ2025/"},
      {"DA", dsv + "ARQ2024/"},
      {"DA2", dsv + "ARQ2023/"},
      {"da2", dsv + "ARQ2023/"},
      {"DS", dsv + "ARQ2026/"},
      {"AP", dsv},
      {"EXE", raiz_ + "rede/KALO_8/"},
      {"TD", raiz_ + "rede/KALO_8/TABDEF/"},
      {"RTM", dsv + "RTM/"},
      {"DE", dsv + "ARQ2025/EXPORTA/"},
      {"DI", dsv + "ARQ2025/IMPORTA/"},
      {"TPD", dsv + "ARQ2025/TEMP/"},
      {"BKAD", dsv + "ARQ2025/BCK/"},
      {"XYZ", ""},
      {"", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(base(c.tipo), c.esperado) << c.tipo;
  // The kinds that create their folders did so.
  for (const QString& pasta : {raiz_ + "rede/KALO_8/TABDEF/", dsv + "RTM/", dsv + "ARQ2025/BCK/",
                               dsv + "ARQ2025/TEMP/", dsv + "ARQ2025/EXPORTA/"})
    EXPECT_TRUE(QFileInfo(pasta).isDir()) << qPrintable(pasta);
  // What follows DA or BA has to be a whole number: X and 1.5 raise an error, unlike an unknown
  // kind such as XYZ, which gives an empty text.
  EXPECT_THROW(base("DAX"), EConvertError);
  EXPECT_THROW(base("BA1.5"), EConvertError);
}

TEST_F(CaminhosTest, LinuxServerAndOwnTabdefSettings) {
  ini({{"ano", "2025"},
       {"Servidor", "10.0.0.5/3050"},
       {"SO_Servidor", "LINUX"},
       {"Caminho_Base_Dados", "/dados/"},
       {"ServidorTABDEF", "srvtab"},
       {"Caminho_Base_Dados_TABDEF", "/tabelas"},
       {"Diretorio_Servidor", raiz_ + "rede/"}});
  // SO_Servidor LINUX turns the separators into slashes, and the server text is kept whole, port
  // included, before the colon.
  EXPECT_EQ(base("B"), "10.0.0.5/3050:/dados/ARQ2025/");
  EXPECT_EQ(base("BA1"), "10.0.0.5/3050:/dados/ARQ2024/");
  EXPECT_EQ(base("BKT"), "/dados/ARQ2025/TEMP/");
  EXPECT_EQ(base("BKAB"), "/dados/ARQ2025/BCK/");
  // TB takes its own server and path in place of the general ones, and the slash missing after
  // /tabelas is added.
  EXPECT_EQ(base("TB"), "srvtab:/tabelas/TABDEF/");
  EXPECT_EQ(base("EXE"), raiz_ + "rede/");  // no KALO_8 in it: kept whole
}

TEST_F(CaminhosTest, WindowsClientFolderIsCutAfterKalo8) {
  ini({{"ano", "2025"},
       {"Servidor", "srv01"},
       {"Caminho_Base_Dados", "C:\\KALO_8\\"},
       {"Diretorio_Servidor", "\\\\server\\kalo_8\\cidade\\"}});
  // kalo_8 is found whatever its case, but EXE writes it back in capitals, while D keeps the
  // folder as the INI has it.
  EXPECT_EQ(base("EXE"), "\\\\server\\KALO_8\\");
  EXPECT_EQ(base("D"), "\\\\server\\kalo_8\\cidade\\ARQ2025\\");
  // This machine cannot reach a Windows share by that name: the folder is
  // refused rather than made under the current folder.
  try {
    base("TD");
    FAIL() << "TD deveria falhar";
  } catch (const ECaminhoError& e) {
    EXPECT_EQ(e.message(),
              QString::fromUtf8("Não é possível criar o diretório: \\\\server\\KALO_8\\TABDEF\\"));
  }
  // On Linux a backslash is an ordinary character in a file name, so a careless creation would
  // leave one folder with this whole text as its name.
  EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath("\\\\server\\KALO_8\\TABDEF\\")));
}

TEST_F(CaminhosTest, StandAloneInstallation) {
  // Without a server both the B and the D kinds start from Caminho_Base_Dados, so here it has to
  // be a folder that can be created.
  const QString cbd = raiz_ + "base/KALO_8/cidade/";
  ini({{"ano", "2025"}, {"Servidor", ""}, {"Caminho_Base_Dados", cbd}});
  const QString tabdef = raiz_ + "base/KALO_8/TABDEF/";
  // The year kinds work as with a server, B4A giving 2025 - 4 = 2021. The difference is in the
  // rest: B5A, DS and an unknown XYZ all fall back to the TABDEF folder instead of giving a year
  // or an empty text.
  const struct {
    const char* tipo;
    QString esperado;
  } casos[] = {
      {"B", cbd + "ARQ2025/"},
      {"D", cbd + "ARQ2025/"},
      {"BK", cbd + "ARQ2025/"},
      {"BA", cbd + "ARQ2024/"},
      {"BA2", cbd + "ARQ2023/"},
      {"DA2", cbd + "ARQ2023/"},
      {"B3A", cbd + "ARQ2022/"},
      {"B4A", cbd + "ARQ2021/"},
      {"B5A", tabdef},
      {"AP", cbd},
      {"BKAD", cbd + "ARQ2025/BCK/"},
      {"BKAB", cbd + "ARQ2025/BCK/"},
      {"TPB", cbd + "ARQ2025/TEMP/"},
      {"TPD", cbd + "ARQ2025/TEMP/"},
      {"DE", cbd + "ARQ2025/EXPORTA/"},
      {"DI", cbd + "ARQ2025/IMPORTA/"},
      {"RTM", cbd + "RTM/"},
      {"EXE", raiz_ + "base/KALO_8/"},
      {"TD", tabdef},
      {"TB", tabdef},
      {"DS", tabdef},
      {"XYZ", tabdef},
  };
  for (const auto& c : casos) EXPECT_EQ(base(c.tipo), c.esperado) << c.tipo;
  EXPECT_TRUE(QFileInfo(cbd + "ARQ2025/IMPORTA/").isDir());
  EXPECT_TRUE(QFileInfo(cbd + "RTM/").isDir());
}

TEST_F(CaminhosTest, StandAloneWindowsPathsGiveLocalDatabaseTexts) {
  // The Servidor key is absent, not just empty, and still means stand-alone: no prefix comes
  // before the drive letter.
  ini({{"ano", "2025"}, {"SO_Servidor", "WINDOWS"}, {"Caminho_Base_Dados", "C:\\KALO_8\\"}});
  EXPECT_EQ(base("B"), "C:\\KALO_8\\ARQ2025\\");
  EXPECT_EQ(base("BA1"), "C:\\KALO_8\\ARQ2024\\");
  EXPECT_EQ(base("TB"), "C:\\KALO_8\\TABDEF\\");
}

TEST_F(CaminhosTest, IniFolderIsTheProgramsWithoutTerminalServices) {
  EXPECT_EQ(RetornaCaminhoINI("KALO.INI", ctx_), exe_);  // no INI at all
  ini({{"ano", "2025"}, {"TERMINAL_SERVICES", "N"}});
  EXPECT_EQ(RetornaCaminhoINI("KALO.INI", ctx_), exe_);
  // The result has to end in a separator even when the configured folder does not.
  ctx_.PastaExecutavel = raiz_ + "exe";  // without the final separator
  EXPECT_EQ(RetornaCaminhoINI("KALO.INI", ctx_), exe_);
}

TEST_F(CaminhosTest, PerUserCopyIsMadeOnceAndKept) {
  // The blanks around S are deliberate: the setting must still count as on.
  ini({{"ano", "2025"}, {"TERMINAL_SERVICES", " S "}});
  const QString pessoal = raiz_ + "home/.local/share/Quendral/KALO_8/";
  EXPECT_EQ(RetornaCaminhoINI("KALO.INI", ctx_), pessoal);
  EXPECT_EQ(TIniFile(pessoal + "KALO.INI").ReadString("KALO", "ano", ""), "2025");
  // Only ano is rewritten, so TERMINAL_SERVICES stays on and the personal folder is still chosen.
  // Its copy keeps 2025 while the program's INI says 2026, since an existing copy is not
  // overwritten.
  ini({{"ano", "2026"}});  // a later change to the program's INI
  EXPECT_EQ(RetornaCaminhoINI("KALO.INI", ctx_), pessoal);
  EXPECT_EQ(TIniFile(pessoal + "KALO.INI").ReadString("KALO", "ano", ""), "2025");
  EXPECT_EQ(TIniFile(exe_ + "KALO.INI").ReadString("KALO", "ano", ""), "2026");

  ctx_.PastaDadosUsuario = "";  // no per-user folder: the program's
  EXPECT_EQ(RetornaCaminhoINI("KALO.INI", ctx_), exe_);
}

TEST_F(CaminhosTest, PerUserFolderWithInstallationLevel) {
  // The extra level is the name of the folder above the program's own, here Cidade X, with its
  // blank turned into an underscore.
  const QString exe = raiz_ + "inst/Cidade X/kalo/";
  ASSERT_TRUE(QDir().mkpath(exe));
  ctx_.PastaExecutavel = exe;
  ini({{"TERMINAL_SERVICES", "S"}, {"TERMINAL_SERVICES_INSTALL_QUENDRAL_CIDADE_KALO_EXES", "S"}}, exe);
  EXPECT_EQ(RetornaCaminhoINI("KALO.INI", ctx_), raiz_ + "home/.local/share/Quendral/Cidade_X/KALO_8/");

  // The configured domain asks for the level too.
  ini({{"TERMINAL_SERVICES_INSTALL_QUENDRAL_CIDADE_KALO_EXES", "N"}}, exe);
  // A fresh per-user folder, so the copy made under the first one plays no part in what follows.
  ctx_.PastaDadosUsuario = raiz_ + "outro";
  ctx_.DominioConfigurado = "PREFEITURA";
  // The domain is compared without outer blanks and without regard to case, so this equals
  // PREFEITURA and brings the level back although the key now says N.
  ctx_.DominioUsuario = " prefeitura ";
  EXPECT_EQ(RetornaCaminhoINI("KALO.INI", ctx_), raiz_ + "outro/Quendral/Cidade_X/KALO_8/");
  // Neither the key nor the domain asks for the level now, so the path goes straight to KALO_8.
  ctx_.DominioUsuario = "OUTRO";
  EXPECT_EQ(RetornaCaminhoINI("KALO.INI", ctx_), raiz_ + "outro/Quendral/KALO_8/");
}

TEST_F(CaminhosTest, ExceptionHandlerInstalledExceptForTheSibling) {
  int chamadas = 0;
  // The handler is installed on each call, not just the first: two calls count 2.
  ctx_.InstalaTratadorExcecoes = [&chamadas] { ++chamadas; };
  RetornaCaminhoINI("KALO.INI", ctx_);
  RetornaCaminhoINI("KALO.INI", ctx_);
  EXPECT_EQ(chamadas, 2);
  // SetUp names the program ruzad, so the match ignores case; the third call then leaves the count
  // at 2.
  ctx_.ProgramaSemTratador = "RUZAD";
  RetornaCaminhoINI("KALO.INI", ctx_);
  EXPECT_EQ(chamadas, 2);
}

TEST_F(CaminhosTest, TheSuiteIniIsFoundWhateverTheCaseOfItsName) {
  // Installations copied from the suite's machines name it in any case.
  for (const char* nome : {"KALO.INI", "Kalo.ini", "kalo.INI"}) {
    // Where file names are case-sensitive the three spellings could exist side by side, so the
    // folder is emptied before each one.
    for (const QString& f : QDir(exe_).entryList(QDir::Files)) QFile::remove(exe_ + f);
    {
      // The inner block destroys the TIniFile before the lookup starts, so the file is finished by
      // then.
      TIniFile f(exe_ + QString::fromLatin1(nome));
      f.WriteString("KALO", "ano", "2026");
      f.WriteString("KALO", "Caminho_Base_Dados", raiz_ + "dados/");
    }
    // The name comes back as it is on disk, not in the suite's spelling, and the year and path are
    // then read from that file.
    EXPECT_EQ(ArquivoIniKALO(ctx_), exe_ + QString::fromLatin1(nome)) << nome;
    EXPECT_EQ(base("B"), raiz_ + "dados/ARQ2026/") << nome;
  }
  // None at all: the name the suite writes.
  for (const QString& f : QDir(exe_).entryList(QDir::Files)) QFile::remove(exe_ + f);
  // The path is returned even though no such file exists.
  EXPECT_EQ(ArquivoIniKALO(ctx_), exe_ + "KALO.INI");
}

}  // namespace
