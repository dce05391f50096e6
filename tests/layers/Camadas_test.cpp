// The folders form one-way layers: a source may include headers of its own
// folder and of the folders below it in this order, never of one above.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

const QStringList kCamadas = {
    "core/data", "core/services", "core/reporting", "core/ui", "siga",   "siga/years",
    "chart",     "chart/states",  "balance",        "reports",   "app",
};

// The layer of a path: the longest folder of the list that holds it.
int camada(const QString& caminho) {
  int achada = -1;
  qsizetype tamanho = 0;
  for (int i = 0; i < kCamadas.size(); ++i) {
    const QString& c = kCamadas[i];
    if ((caminho == c || caminho.startsWith(c + u'/')) && c.size() > tamanho) {
      achada = i;
      tamanho = c.size();
    }
  }
  return achada;
}

TEST(Camadas, NoSourceIncludesAHeaderOfAHigherFolder) {
  const QString raiz = QStringLiteral(KALO_SOURCE_DIR);
  static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""));
  QStringList violacoes;
  int lidos = 0;
  for (const QString& pasta : kCamadas) {
    QDirIterator it(raiz + u'/' + pasta, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files);
    while (it.hasNext()) {
      const QString arquivo = it.next();
      const QString relativo = arquivo.mid(raiz.size() + 1);
      const int minha = camada(relativo.section(u'/', 0, -2));
      if (minha != kCamadas.indexOf(pasta)) continue;  // read once, from its own folder
      QFile f(arquivo);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << relativo.toStdString();
      ++lidos;
      int linha = 0;
      for (const QByteArray& l : f.readAll().split('\n')) {
        ++linha;
        const auto m = include.match(QString::fromUtf8(l));
        if (!m.hasMatch()) continue;
        const int dela = camada(m.captured(1).section(u'/', 0, -2));
        if (dela > minha)
          violacoes << QStringLiteral("%1:%2 inclui %3").arg(relativo).arg(linha).arg(m.captured(1));
      }
    }
  }
  EXPECT_GT(lidos, 0);
  EXPECT_TRUE(violacoes.isEmpty()) << violacoes.join(u'\n').toStdString();
}

}  // namespace
