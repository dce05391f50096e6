/*
 * Drives a Firebird server through a bash script whose exit status decides everything: 0 means
 * success, and kPortaOcupada makes Start try again. The temporary folder, the administrator
 * password and the port belong to the object and stay the same from one start to the next. The
 * destructor calls Stop before the members go, so the folder still exists while the script stops
 * the server.
 */
#include "tests/support/PrivateFirebirdServer.h"

#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

namespace {

QString scriptPath() { return QStringLiteral(KALO_SOURCE_DIR "/scripts/firebird-server"); }

QString serverBinary() {
  const QString b = qEnvironmentVariable("KALO_FB_SERVER_BIN");
  return b.isEmpty() ? QStringLiteral("/usr/sbin/firebird") : b;
}

// The exit status of the script for a port that another program holds.
constexpr int kPortaOcupada = 3;

}  // namespace

bool PrivateFirebirdServer::Available() {
  return QFileInfo(serverBinary()).isExecutable() && !TestDatabase::suitePassword().isEmpty();
}

PrivateFirebirdServer::PrivateFirebirdServer()
    : dir_(QStringLiteral(KALO_BINARY_DIR "/firebird-test-XXXXXX")),
      admin_(QString::number(QRandomGenerator::system()->generate64(), 36)) {}

PrivateFirebirdServer::~PrivateFirebirdServer() { Stop(); }

int PrivateFirebirdServer::script(const QStringList& args, QString* saida) const {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The same administrator at every start of this server.
  env.insert(QStringLiteral("KALO_FB_ADMIN_PASSWORD"), admin_);
  p.setProcessEnvironment(env);
  // Error output joins the normal output, so the text Start hands back in erro also holds the
  // script's complaints.
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral("bash"), QStringList{scriptPath()} + args);
  if (!p.waitForFinished(60000)) {
    p.kill();
    p.waitForFinished();
    if (saida) *saida = QStringLiteral("scripts/firebird-server did not finish");
    return -1;
  }
  if (saida) *saida = QString::fromLocal8Bit(p.readAll());
  // A script that crashed or was killed gives -1, which Start cannot mistake for success or for an
  // occupied port.
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

bool PrivateFirebirdServer::Start(QString* erro) {
  if (!dir_.isValid()) {
    if (erro) *erro = QStringLiteral("no folder for the server");
    return false;
  }
  const QString pasta = dir_.path() + QStringLiteral("/server");
  QString saida;
  for (int tentativa = 0; tentativa < 20; ++tentativa) {
    // Only a port chosen in this round may be replaced. Once a start has succeeded, port_ stays
    // set and later calls insist on it, because clients reconnect to that address.
    const bool escolhe = port_ == 0;
    // bounded(30000) gives 0 to 29999, so the port lies between 20000 and 49999.
    if (escolhe) port_ = 20000 + static_cast<int>(QRandomGenerator::global()->bounded(30000));
    const int rc = script({QStringLiteral("start"), pasta, QString::number(port_)}, &saida);
    if (rc == 0) return true;
    if (rc != kPortaOcupada) break;
    if (escolhe) {
      port_ = 0;
      continue;
    }
    // The same port again: it may take a moment to be free after a stop.
    QThread::msleep(200);
  }
  if (erro) *erro = saida;
  return false;
}

void PrivateFirebirdServer::Stop() {
  // A port of 0 means nothing was started. Stop leaves port_ as it is, which lets Restart come
  // back on the same address.
  if (port_ == 0) return;
  script({QStringLiteral("stop"), dir_.path() + QStringLiteral("/server")}, nullptr);
}

bool PrivateFirebirdServer::Running() const {
  return port_ != 0 &&
         script({QStringLiteral("status"), dir_.path() + QStringLiteral("/server")}, nullptr) == 0;
}

TFDConnectionParams PrivateFirebirdServer::Params(const TestDatabase& db) const {
  TFDConnectionParams p;
  // With port 20500 and the file /tmp/x/TESTE.FDB this gives localhost/20500:/tmp/x/TESTE.FDB.
  p.Database = Host() + u':' + db.path();
  p.UserName = QStringLiteral("VIBUICW6");
  p.Password = TestDatabase::suitePassword();
  return p;
}
