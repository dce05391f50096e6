// Shared steps of the city and exercise registries (see RegistroFB.h).
#include "core/services/RegistroFB.h"

#include "core/data/FDConnection.h"
#include "core/data/FDScript.h"
#include "core/data/FDScriptsUtils.h"
#include "core/services/Mensagens.h"
#include "core/services/RotinasProcesso.h"
#include "core/services/TDmAmbienteKalo.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QSysInfo>

namespace RegistroFB {

void PreparaConta(TFDConnection& c) {
  c.Params.UserName = UsuarioBancoDados();
  c.Params.Password = SenhaBancoDados();
  c.Params.CharacterSet = QStringLiteral("WIN1252");
  c.Params.SQLDialect = 3;
}

// Only the library path reported by TDmAmbienteKalo decides; ctx serves just to name a folder in
// the error text.
bool BibliotecaPresente(const TContextoCaminhos& ctx) {
  const QString carregada = TDmAmbienteKalo::CaminhoBibliotecaFirebird();
  if (!carregada.isEmpty() && QFileInfo(carregada).isFile()) return true;
  Aviso(QStringLiteral(
            "Um arquivo DLL necessário para o correto funcionamento do sistema não foi encontrado (") +
            Barra(ctx.PastaExecutavel) + QStringLiteral("libfbclient.so") + QStringLiteral(") !!!"),
        TMsgDlgType::mtError);
  return false;
}

void GaranteUsuario(const TFDConnection& c) {
  // An address without a server part is a local database, so there is no server user to check.
  if (TFDDatabaseAddress::parse(c.Params.Database).Server.trimmed().isEmpty()) return;
  TFDScripts scripts;
  scripts.ParamsConfig.Server_Port_Database = c.Params.Database;
  scripts.ParamsConfig.User_Name = c.Params.UserName;
  scripts.ParamsConfig.Password = c.Params.Password;
  scripts.setParamsConfig();
  try {
    scripts.verifFD_addUsrDB();
  } catch (const EDatabaseError&) {
    // Without the administrator account the user cannot be checked; the
    // registry's own connection reports what is wrong.
  }
}

// The library is checked first, since neither opening nor creating can work without it. Then the
// steps are: open; if that fails, make sure of the user, create, run the schema, and open again.
bool VerificaBanco(TFDConnection& c, const QString& schema, const TContextoCaminhos& ctx) {
  if (!BibliotecaPresente(ctx)) return false;
  c.Close();
  try {
    c.Open();
    return true;
  } catch (const EDatabaseError&) {
    // Missing registry: created below.
  }
  // Only a path without a server can be looked up on this machine's disk.
  const TFDDatabaseAddress a = TFDDatabaseAddress::parse(c.Params.Database);
  // A file that is there but does not open is never created over.
  if (a.Server.isEmpty() && QFileInfo::exists(a.Path)) return false;
  // Comes before the creation, which uses this same account on the server.
  GaranteUsuario(c);
  c.CreateDatabase(8192, QStringLiteral("WIN1252"));
  try {
    TFDScript script(&c);
    script.ExecuteText(schema, a.Path);
  } catch (const EDatabaseError&) {
    // A registry without its table would be taken as usable next time.
    c.DropDatabase();
    // The file is dropped before the error goes on, so the next call finds it missing and tries
    // the creation again.
    throw;
  }
  c.Close();
  c.Open();
  return true;
}

// "C:\dados" gives "C:\dados\" and "/srv/dados" gives "/srv/dados/"; an existing final separator
// stays. Empty text gives "\", which is why CaminhoBanco tests for an empty folder before calling
// this.
QString Barra(const QString& s) {
  const QString t = s.trimmed();
  if (t.endsWith(u'\\') || t.endsWith(u'/')) return t;
  return t + (t.contains(u'/') ? u'/' : u'\\');
}

// " srv ", "/dados" and "a.fdb" give "srv:/dados/a.fdb"; without server and folder the result is
// just "a.fdb".
QString CaminhoBanco(const QString& servidor, const QString& pasta, const QString& arquivo) {
  const QString p = pasta.trimmed();
  const QString caminho = (p.isEmpty() ? p : Barra(p)) + arquivo;
  return servidor.trimmed().isEmpty() ? caminho : servidor.trimmed() + u':' + caminho;
}

QString NomeComputador() { return QSysInfo::machineHostName().left(15); }

// With several IPv4 addresses the last one listed wins; empty when the lookup finds none. The
// lookup blocks until it is answered.
QString EnderecoIP() {
  const QHostInfo info = QHostInfo::fromName(QHostInfo::localHostName());
  QString ultimo;
  for (const QHostAddress& a : info.addresses())
    if (a.protocol() == QAbstractSocket::IPv4Protocol) ultimo = a.toString();
  return ultimo;
}

// USER is tried first, then USERNAME; a name of 19 characters passes, one of 20 becomes "Unknown".
QString UsuarioSistema() {
  QString u = qEnvironmentVariable("USER");
  if (u.isEmpty()) u = qEnvironmentVariable("USERNAME");
  // The name was read into a buffer of 20 characters (with its terminator).
  if (u.isEmpty() || u.size() > 19) return QStringLiteral("Unknown");
  return u;
}

QString TextoLog() {
  const QString texto = NomeComputador().trimmed() + QStringLiteral(" (") + EnderecoIP().trimmed() +
                        QStringLiteral("), ") + UsuarioSistema().trimmed() + QStringLiteral(", ") +
                        QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  return texto.left(1024).trimmed();
}

}  // namespace RegistroFB
