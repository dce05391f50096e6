// A PDF being written when the process is killed: the file on disk is the
// previous one or a whole new one, never a cut one.
#include "core/reporting/MemoryPipeline.h"
#include "core/reporting/ReportEngine.h"
#include "core/reporting/ReportOutput.h"
#include "tests/core/reporting/ReportFixtures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// A report of many pages, so that each save takes a while.
TReportDocument documentoLongo() {
  static TMemoryPipeline dados;
  static TReport rep;
  dados.setFields({QStringLiteral("HISTORICO"), QStringLiteral("VALOR")});
  for (int i = 1; i <= 1500; ++i)
    dados.appendRow({QStringLiteral("Empenho %1").arg(i), QVariant::fromValue(money("10.25"))});
  rep.setPipeline(&dados);
  rep.Detail.Height = 6;
  rep.Detail.add(dbText(QStringLiteral("txtHist"), QStringLiteral("HISTORICO")));
  rep.Detail.add(
      dbText(QStringLiteral("txtValor"), QStringLiteral("VALOR"), QStringLiteral("#,##0.00"), 100));
  return TReportEngine(rep).run();
}

// Run as a child process (KALO_PDF_ESCRITOR names the file): saves the PDF
// over and over until it is killed.
[[maybe_unused]] const bool g_escritor = [] {
  const QByteArray alvo = qgetenv("KALO_PDF_ESCRITOR");
  if (alvo.isEmpty()) return false;
  static int argc = 1;
  static char nome[] = "escritor";
  static char* argv[] = {nome, nullptr};
  static QApplication app(argc, argv);  // fonts for the layout
  const TReportDocument doc = documentoLongo();
  TReportOutputSettings saida;
  for (;;) ReportOutput::writePdf(doc, QString::fromLocal8Bit(alvo), saida, nullptr);
  return true;
}();

QByteArray lerBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

bool pdfInteiro(const QByteArray& b) { return b.startsWith("%PDF-") && b.trimmed().endsWith("%%EOF"); }

TEST(PdfInterrompido, OArquivoEOAnteriorOuUmNovoInteiro) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString alvo = dir.filePath(QStringLiteral("BALANCETE.PDF"));
  const QByteArray anterior = "%PDF-1.4 anterior\n%%EOF\n";
  for (int rodada = 0; rodada < 4; ++rodada) {
    {
      QFile f(alvo);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(anterior);
    }
    QProcess filho;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KALO_PDF_ESCRITOR"), alvo);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    filho.setProcessEnvironment(env);
    filho.start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
                {QStringLiteral("--gtest_list_tests")});
    ASSERT_TRUE(filho.waitForStarted()) << filho.errorString().toStdString();
    // The first save is complete; the kill falls somewhere in a later one.
    QElapsedTimer t;
    t.start();
    while (lerBytes(alvo) == anterior && t.elapsed() < 30000) QThread::msleep(5);
    QThread::msleep(static_cast<unsigned long>(37 * rodada + 11));
    filho.kill();
    filho.waitForFinished();
    const QByteArray depois = lerBytes(alvo);
    EXPECT_TRUE(depois == anterior || pdfInteiro(depois))
        << "round " << rodada << ", " << depois.size() << " bytes";
    EXPECT_NE(depois, anterior) << "the writer never finished a save (round " << rodada << ")";
  }
}

}  // namespace
