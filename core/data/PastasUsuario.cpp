// Per-user INI folder and environment variables.
#include "core/data/PastasUsuario.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace {

// [secao] chave of a Windows INI file (names compared without case).
QString leIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& padrao) {
  // An unreadable file and an absent key both give padrao, but a key with nothing after the equals
  // sign gives an empty text. The first match in the section wins.
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return padrao;
  bool naSecao = false;
  for (const QByteArray& bruta : f.readAll().split('\n')) {
    const QString l = QString::fromLatin1(bruta).trimmed();
    if (l.startsWith(u'[') && l.endsWith(u']')) {
      naSecao = l.mid(1, l.size() - 2).trimmed().compare(secao, Qt::CaseInsensitive) == 0;
      continue;
    }
    // Requiring a position above 0 skips lines without an equals sign (-1) and lines with an empty
    // key (0). In "TERMINAL_SERVICES = S" the sign is at 18, and trimming both sides leaves the
    // key and "S".
    const qsizetype igual = l.indexOf(u'=');
    if (naSecao && igual > 0 && l.left(igual).trimmed().compare(chave, Qt::CaseInsensitive) == 0)
      return l.mid(igual + 1).trimmed();
  }
  return padrao;
}

}  // namespace

QString GetEnvVarValue(const QString& VarName) {
  return qEnvironmentVariable(VarName.toLocal8Bit().constData());
}

QString camIniUsr(const QString& pastaExecutavel, const QString& dominioProprio) {
  QString exe = QDir::fromNativeSeparators(pastaExecutavel);
  if (!exe.endsWith(u'/')) exe += u'/';
  if (!exe.toUpper().contains(QStringLiteral("KALO"))) return exe;

  const QString appdata = GetEnvVarValue(QStringLiteral("APPDATA")).trimmed();
  if (appdata.isEmpty()) return exe;  // no per-user folder to go to
  // Follows the separator style of APPDATA, so the returned path does not mix two styles.
  const QString sep = appdata.contains(u'/') ? QStringLiteral("/") : QStringLiteral("\\");
  QString pasta = appdata + sep + QStringLiteral("Quendral") + sep;
  const QString dominio = GetEnvVarValue(QStringLiteral("USERDOMAIN")).trimmed().toUpper();
  if (!dominioProprio.trimmed().isEmpty() && dominio == dominioProprio.trimmed().toUpper()) {
    const QStringList partes = exe.split(u'/', Qt::SkipEmptyParts);
    // "C:/Apps/My Kalo/" has three parts, so "My_Kalo" is added; a path of two parts or fewer adds
    // nothing.
    if (partes.size() > 2) pasta += QString(partes.last()).replace(u' ', u'_') + sep;
  }
  pasta += QStringLiteral("KALO_8") + sep;

  if (leIni(exe + QStringLiteral("KALO.INI"), QStringLiteral("KALO"), QStringLiteral("TERMINAL_SERVICES"),
            QStringLiteral("N"))
          .toUpper() != u"S")
    return exe;
  // File operations use the forward-slash form, while the caller gets pasta in the style of
  // APPDATA.
  const QString local = QDir::fromNativeSeparators(pasta);
  const QString destino = local + QStringLiteral("system.ini");
  // Copied only when absent, so a user's existing system.ini is never overwritten.
  if (!QFile::exists(destino)) {
    if (!QDir().mkpath(local)) return exe;
    if (!QFile::copy(exe + QStringLiteral("system.ini"), destino)) return exe;
  }
  return QFile::exists(destino) ? pasta : exe;
}
