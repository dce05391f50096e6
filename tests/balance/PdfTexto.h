// The text of a PDF the prints wrote, read back with pdftotext -layout.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>

inline QString TextoPdf(const QString& pdf) {
  const QString exe = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (exe.isEmpty()) {
    ADD_FAILURE() << "pdftotext not found (install poppler-utils)";
    return {};
  }
  QProcess p;
  p.start(exe, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    ADD_FAILURE() << "pdftotext failed on " << pdf.toStdString();
    return {};
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The line of the text that contains `marca`, its blanks collapsed to one.
inline QString LinhaCom(const QString& texto, const QString& marca) {
  for (const QString& l : texto.split(u'\n'))
    if (l.contains(marca)) return l.simplified();
  return {};
}
