// The build users and the demo get: without the developer mode unless the
// configuration asks for it.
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

}  // namespace
