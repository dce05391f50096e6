// The build users and the demo get: without the developer mode unless the
// configuration asks for it, and for the demo only the programs it runs.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(Configuracao, DeveloperModeIsOffUnlessAskedFor) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  QProcess cmake;
  cmake.setProcessChannelMode(QProcess::MergedChannels);
  cmake.start(QStringLiteral("cmake"),
              {QStringLiteral("-S"), QStringLiteral(KALO_SOURCE_DIR), QStringLiteral("-B"), pasta.path(),
               QStringLiteral("-DKALO_BUILD_TESTS=OFF"), QStringLiteral("-DKALO_BUILD_BENCH=OFF")});
  ASSERT_TRUE(cmake.waitForFinished(240000));
  ASSERT_EQ(cmake.exitCode(), 0) << cmake.readAll().toStdString();
  QFile cache(QDir(pasta.path()).filePath(QStringLiteral("CMakeCache.txt")));
  ASSERT_TRUE(cache.open(QIODevice::ReadOnly));
  const QByteArray texto = cache.readAll();
  EXPECT_TRUE(texto.contains("\nKALO_DESIGN_MODE:BOOL=OFF\n"));
}

// The demo command with the real build script and a cmake that writes down
// what it is asked: the build names the demo's three programs and leaves the
// tests and benchmarks out of the configuration.
TEST(Configuracao, TheDemoBuildsOnlyTheProgramsItRuns) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QDir raiz(pasta.path());
  ASSERT_TRUE(raiz.mkpath(QStringLiteral("scripts")) && raiz.mkpath(QStringLiteral("bin")));
  for (const char* script : {"demo", "build"})
    ASSERT_TRUE(QFile::copy(QStringLiteral(KALO_SOURCE_DIR "/scripts/") + QString::fromLatin1(script),
                            raiz.filePath(QStringLiteral("scripts/") + QString::fromLatin1(script))));
  const auto escreve = [&](const QString& nome, const QByteArray& texto) {
    QFile f(raiz.filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  };
  escreve(QStringLiteral("scripts/setup"), "#!/bin/sh\nexit 0\n");
  // The build of the targets leaves a stand-in for each program the demo runs.
  escreve(QStringLiteral("bin/cmake"),
          "#!/bin/bash\n"
          "echo \"$*\" >>\"$CMAKE_REGISTRO\"\n"
          "if [ \"$1\" = --build ]; then\n"
          "  mkdir -p \"$2/tools\" \"$2/app\"\n"
          "  printf '#!/bin/sh\\necho \"$*\" >\"$MAKEDEMO_REGISTRO\"\\nfor a; do d=$a; done; mkdir -p "
          "\"$d\"\\n' >\"$2/tools/kalo_makedemo\"\n"
          "  printf '#!/bin/sh\\n' >\"$2/app/ruzad\"\n"
          "  chmod +x \"$2/tools/kalo_makedemo\" \"$2/app/ruzad\"\n"
          "fi\n");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("PATH"),
             raiz.filePath(QStringLiteral("bin")) + u':' + env.value(QStringLiteral("PATH")));
  env.insert(QStringLiteral("CMAKE_REGISTRO"), raiz.filePath(QStringLiteral("cmake.txt")));
  env.insert(QStringLiteral("MAKEDEMO_REGISTRO"), raiz.filePath(QStringLiteral("makedemo.txt")));
  env.insert(QStringLiteral("KALO_DEMO_SEM_INICIAR"), QStringLiteral("1"));
  env.insert(QStringLiteral("JOBS"), QStringLiteral("2"));
  env.remove(QStringLiteral("KALO_DEMO_BUILD"));
  env.remove(QStringLiteral("KALO_DEMO_PREPARADO"));
  QProcess demo;
  demo.setProcessEnvironment(env);
  demo.setProcessChannelMode(QProcess::MergedChannels);
  demo.start(QStringLiteral("bash"),
             {raiz.filePath(QStringLiteral("scripts/demo")), raiz.filePath(QStringLiteral("inst"))});
  ASSERT_TRUE(demo.waitForFinished(60000));
  ASSERT_EQ(demo.exitCode(), 0) << demo.readAll().toStdString();

  QFile registro(raiz.filePath(QStringLiteral("cmake.txt")));
  ASSERT_TRUE(registro.open(QIODevice::ReadOnly));
  const QStringList chamadas = QString::fromUtf8(registro.readAll()).trimmed().split(u'\n');
  ASSERT_EQ(chamadas.size(), 2) << chamadas.join(u'\n').toStdString();
  for (const char* opcao : {"-DKALO_DESIGN_MODE=OFF", "-DKALO_BUILD_TESTS=OFF", "-DKALO_BUILD_BENCH=OFF"})
    EXPECT_TRUE(chamadas[0].contains(QString::fromLatin1(opcao))) << chamadas[0].toStdString();
  EXPECT_EQ(chamadas[1], QStringLiteral("--build %1 -j 2 --target ruzad kalo_makedemo kalo_principal")
                             .arg(raiz.filePath(QStringLiteral("build-demo"))));
  EXPECT_TRUE(QFile::exists(raiz.filePath(QStringLiteral("inst/ruzad"))));
  // The demo copies the program into the installation: the maker is told so,
  // and the exercise (2025 when --year is not given).
  QFile makedemo(raiz.filePath(QStringLiteral("makedemo.txt")));
  ASSERT_TRUE(makedemo.open(QIODevice::ReadOnly));
  EXPECT_EQ(makedemo.readAll().trimmed(), QStringLiteral("--programa-instalado --ano 2025 %1")
                                              .arg(raiz.filePath(QStringLiteral("inst")))
                                              .toUtf8());
}

}  // namespace
