// Program routines; see FuncoesSistema.h.
#include "core/services/FuncoesSistema.h"

#include "core/services/MessageService.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

QString VersaoExe(const QString& versaoAplicacao) {
  QStringList partes = versaoAplicacao.trimmed().split(u'.', Qt::SkipEmptyParts);
  QStringList r;
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    const uint v = i < partes.size() ? partes[i].toUInt(&ok) : 0;
    r << QString::number(ok ? (v & 0xFFFF) : 0);
  }
  return r.join(u'.');
}

QString VersaoExe() { return VersaoExe(QCoreApplication::applicationVersion()); }

QUrl UrlAjuda(const QString& Topico, const QString& ArquivoAjuda) {
  if (ArquivoAjuda.trimmed().isEmpty()) return QUrl();
  const QFileInfo ajuda(ArquivoAjuda);
  // A single help file is opened as a whole; the topic plays no part.
  if (ajuda.isFile()) return QUrl::fromLocalFile(ajuda.absoluteFilePath());
  if (!ajuda.isDir()) return QUrl();
  QString pagina = Topico;
  if (pagina.startsWith(QLatin1String("::"))) pagina.remove(0, 2);
  while (pagina.startsWith(u'/') || pagina.startsWith(u'\\')) pagina.remove(0, 1);
  // The topic is a page name; anything that climbs out of the help folder is refused.
  if (pagina.isEmpty() || pagina.contains(QLatin1String("..")) || QDir::isAbsolutePath(pagina)) return QUrl();
  const QFileInfo arquivo(QDir(ajuda.absoluteFilePath()).filePath(pagina));
  return arquivo.isFile() ? QUrl::fromLocalFile(arquivo.absoluteFilePath()) : QUrl();
}

bool AbreHelp(const QString& Topico, const QString& ArquivoAjuda) {
  const QUrl url = UrlAjuda(Topico, ArquivoAjuda);
  // A desktop that refuses to open the URL also ends in the warning below, even when the page
  // exists.
  if (url.isValid() && !url.isEmpty() && QDesktopServices::openUrl(url)) return true;
  TMessageRequest m;
  m.Caption = QStringLiteral("Arquivo de Ajuda");
  m.Text = QString::fromUtf8(kMsgAjudaAusente);
  m.Type = TMsgDlgType::mtWarning;
  m.Buttons = mbOK;
  m.DefaultButton = mbOK;
  messageService().Show(m);
  return false;
}

qint64 ContaLinhasArquivo(const QString& Arquivo) {
  QFile f(Arquivo);
  if (!f.exists() || !f.open(QIODevice::ReadOnly)) return 0;
  qint64 linhas = 0;
  bool meioDeLinha = false;
  // Kept outside the read loop, so a CR LF pair split between two buffers still counts once.
  bool depoisDeCR = false;
  char buf[65536];
  qint64 n = 0;
  // Streamed: SIGA files of a large municipality run to many megabytes.
  while ((n = f.read(buf, sizeof buf)) > 0) {
    for (qint64 i = 0; i < n; ++i) {
      const char c = buf[i];
      if (c == '\n' && depoisDeCR) {
        depoisDeCR = false;
        continue;
      }
      depoisDeCR = c == '\r';
      if (c == '\r' || c == '\n') {
        ++linhas;
        meioDeLinha = false;
      } else {
        meioDeLinha = true;
      }
    }
  }
  if (meioDeLinha) ++linhas;
  // The first line is left out: "a\r\nb\r\nc" has three lines and gives 2.
  return linhas > 0 ? linhas - 1 : 0;
}
