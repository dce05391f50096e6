// The SIGA error list window: its print follows the window's text, an empty
// text still gives its page with the header and "F I M", and a long text
// continues over pages with the header on each.
#include "siga/generators/UErros.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>

namespace {

// The text tool joins the spaced letters of "F I M".
const QRegularExpression kFim(QStringLiteral("F\\s*I\\s*M\\s*$"), QRegularExpression::MultilineOption);

QString ferramenta(const char* nome, const QStringList& args) {
  const QString exe = QStandardPaths::findExecutable(QString::fromLatin1(nome));
  if (exe.isEmpty()) {
    ADD_FAILURE() << nome << " not found (install poppler-utils)";
    return {};
  }
  QProcess p;
  p.start(exe, args);
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    ADD_FAILURE() << nome << " failed";
    return {};
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

int paginas(const QString& pdf) {
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(ferramenta("pdfinfo", {pdf}));
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString pagina(const QString& pdf, int n) {
  const QString p = QString::number(n);
  return ferramenta("pdftotext", {QStringLiteral("-f"), p, QStringLiteral("-l"), p, QStringLiteral("-layout"),
                                  pdf, QStringLiteral("-")});
}

TEST(FrmErros, CaptionsAndAnEmptyTextGiveOnePageWithHeaderAndEnd) {
  TFrmErros w;
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Relação de Erros"));
  EXPECT_EQ(w.Label1->text(), QStringLiteral("INCONSISTENCIAS ENCONTRADAS QUE PRECISAM SER CORRIGIDAS"));
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("vazio.pdf"));
  w.Imprime(pdf);
  ASSERT_EQ(paginas(pdf), 1);
  const QString t = pagina(pdf, 1);
  EXPECT_TRUE(t.contains(QStringLiteral("INCONSISTENCIAS - S I G A"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("PRINCIPAIS CORREÇÕES À SEREM FEITAS")));
  EXPECT_TRUE(t.contains(kFim)) << t.toStdString();
}

TEST(FrmErros, ALongTextContinuesWithTheHeaderOnEveryPage) {
  TFrmErros w;
  QStringList linhas;
  // 200 lines of 4 mm against about 233 mm of body per Letter page: four pages.
  for (int i = 1; i <= 200; ++i) linhas << QStringLiteral("Linha %1 do texto").arg(i);
  w.MEMO1->setPlainText(linhas.join(u'\n'));
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("longo.pdf"));
  w.Imprime(pdf);
  const int n = paginas(pdf);
  ASSERT_GE(n, 4);
  for (int p = 1; p <= n; ++p)
    EXPECT_TRUE(pagina(pdf, p).contains(QStringLiteral("INCONSISTENCIAS - S I G A"))) << "page " << p;
  EXPECT_TRUE(pagina(pdf, 1).contains(QStringLiteral("Linha 1 do texto")));
  EXPECT_FALSE(pagina(pdf, 1).contains(QStringLiteral("Linha 200 do texto")));
  EXPECT_TRUE(pagina(pdf, n).contains(QStringLiteral("Linha 200 do texto")));
  EXPECT_TRUE(pagina(pdf, n).contains(kFim));
}

}  // namespace
