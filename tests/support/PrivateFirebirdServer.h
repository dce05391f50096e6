// A Firebird server of one test's own, started and stopped by the test
// through scripts/firebird-server: its configuration, security database,
// lock folder and port under the build folder, so a test can stop the
// server in the middle of its work and start it again on the same port.
// The machine's own Firebird installation is never touched.
#pragma once

#include "core/data/FDConnection.h"

#include <QString>
#include <QTemporaryDir>

class TestDatabase;

class PrivateFirebirdServer {
 public:
  // The server binary is installed and the suite user's password is set.
  static bool Available();

  PrivateFirebirdServer();
  ~PrivateFirebirdServer();
  PrivateFirebirdServer(const PrivateFirebirdServer&) = delete;
  PrivateFirebirdServer& operator=(const PrivateFirebirdServer&) = delete;

  // The first start picks a free port; later starts use the same one (the
  // address a client reconnects to). False with the script's output in erro.
  bool Start(QString* erro = nullptr);
  void Stop();
  bool Restart(QString* erro = nullptr) {
    Stop();
    return Start(erro);
  }
  bool Running() const;

  int Port() const { return port_; }
  QString Host() const { return QStringLiteral("localhost/%1").arg(port_); }
  const QString& AdminPassword() const { return admin_; }
  // The suite user's parameters of a test database through this server.
  TFDConnectionParams Params(const TestDatabase& db) const;

 private:
  int script(const QStringList& args, QString* saida) const;

  QTemporaryDir dir_;
  QString admin_;
  int port_ = 0;
};
