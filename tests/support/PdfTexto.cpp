/*
 * Runs pdftotext as a child process that writes to its standard output, then searches that text
 * line by line.
 */
#include "tests/support/PdfTexto.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

QString TextoPdf(const QString& pdf) {
  const QString exe = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (exe.isEmpty()) {
    ADD_FAILURE() << "pdftotext not found (install poppler-utils)";
    return {};
  }
  QProcess p;
  p.start(exe, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  // waitForFinished also gives false when the program did not start; the exit code counts only
  // once the run ended within 60 seconds.
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    ADD_FAILURE() << "pdftotext failed on " << pdf.toStdString();
    return {};
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString LinhaCom(const QString& texto, const QString& marca) {
  for (const QString& l : texto.split(u'\n'))
    if (l.contains(marca)) return l.simplified();
  return {};
}
