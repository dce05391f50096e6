// Connection to a Firebird database through the client library's object API.
//
// Database text: a local path opens the database in-process (embedded
// engine); "host:path" or "host/port:path" reaches a server.
//
// Transactions (see docs/architecture.md, "Transactions"):
//  * Each TFDTransaction is its own Firebird transaction on the attachment.
//  * The connection has a default transaction. StartTransaction() on an
//    active default transaction only deepens it; Commit()/Rollback() end it
//    only at the level that started it, so a routine never ends the
//    transaction of its caller. A rollback at an inner level makes the outer
//    Commit() roll back and throw.
//  * A statement with no transaction of its own uses the default transaction
//    when it is active, otherwise it starts one for itself and commits it when
//    it ends (after ExecSQL, or when its cursor closes).
//  * Closing the connection commits what is still open.
#pragma once

#include "core/data/FirebirdError.h"

#include <QString>
#include <functional>
#include <memory>
#include <set>

namespace Firebird {
class IAttachment;
class ITransaction;
class IMaster;
class IUtil;
class IProvider;
}  // namespace Firebird

class TFDConnection;
class TFDQuery;

struct TFDConnectionParams {
  QString Database;     // path, host:path or host/port:path
  QString UserName = QStringLiteral("SYSDBA");
  QString Password;
  QString RoleName;
  QString CharacterSet = QStringLiteral("WIN1252");
  int SQLDialect = 3;
};

// Parts of a database text.
struct TFDDatabaseAddress {
  QString Server;  // empty for a local path
  QString Port;    // empty for the default port
  QString Path;
  static TFDDatabaseAddress parse(const QString& databaseText);
  QString toString() const;
};

enum class TFDIsolation { ReadCommitted, Snapshot };

class TFDTransaction {
 public:
  explicit TFDTransaction(TFDConnection* connection = nullptr);
  ~TFDTransaction();
  TFDTransaction(const TFDTransaction&) = delete;
  TFDTransaction& operator=(const TFDTransaction&) = delete;

  void setConnection(TFDConnection* connection);
  TFDConnection* Connection() const { return connection_; }

  TFDIsolation Isolation = TFDIsolation::ReadCommitted;
  bool ReadOnly = false;
  bool Wait = true;

  void StartTransaction();
  void Commit();
  void CommitRetaining();
  void Rollback();
  bool Active() const { return handle_ != nullptr; }

  // The Firebird handle; starts the transaction when it is not active.
  Firebird::ITransaction* handle();

 private:
  friend class TFDConnection;
  void detach();  // the connection goes away: commit what is open
  TFDConnection* connection_ = nullptr;
  Firebird::ITransaction* handle_ = nullptr;
};

class TFDConnection {
 public:
  TFDConnection();
  ~TFDConnection();
  TFDConnection(const TFDConnection&) = delete;
  TFDConnection& operator=(const TFDConnection&) = delete;

  TFDConnectionParams Params;
  int Tag = 0;
  QString Name;

  std::function<void(TFDConnection&)> BeforeConnect;
  std::function<void(TFDConnection&)> AfterConnect;

  void Open();
  void Close();
  bool Connected() const { return attachment_ != nullptr; }
  void setConnected(bool on) { on ? Open() : Close(); }

  // Default transaction with levels (see the file comment).
  void StartTransaction();
  void Commit();
  void Rollback();
  bool InTransaction() const;
  TFDTransaction& Transaction() { return defaultTx_; }

  // Runs one statement without a cursor; returns rows affected.
  long long ExecSQL(const QString& sql);

  // True when the attachment still answers (a cheap ping).
  bool Ping();

  // Creates a new database file and leaves the connection open on it.
  void CreateDatabase(int pageSize = 8192, const QString& defaultCharset = QStringLiteral("WIN1252"));
  // Drops the connected database.
  void DropDatabase();

  Firebird::IAttachment* attachment() const { return attachment_; }

  static Firebird::IMaster* master();
  static Firebird::IUtil* util();

 private:
  friend class TFDTransaction;
  friend class TFDQuery;
  friend class TFDTransactionGuard;
  void registerTransaction(TFDTransaction* t) { transactions_.insert(t); }
  void unregisterTransaction(TFDTransaction* t) { transactions_.erase(t); }
  void registerQuery(TFDQuery* q) { queries_.insert(q); }
  void unregisterQuery(TFDQuery* q) { queries_.erase(q); }
  QByteArray buildDpb(bool create, int pageSize, const QString& charset) const;

  Firebird::IAttachment* attachment_ = nullptr;
  TFDTransaction defaultTx_;
  int txLevel_ = 0;
  bool txDoomed_ = false;
  std::set<TFDTransaction*> transactions_;
  std::set<TFDQuery*> queries_;
};

// Commits on scope exit, rolls back when an exception is leaving the scope.
// Works on the connection's default transaction with its levels, so a guard
// inside a routine whose caller already holds the transaction ends nothing.
class TFDTransactionGuard {
 public:
  explicit TFDTransactionGuard(TFDConnection& connection);
  ~TFDTransactionGuard() noexcept(false);
  void Commit();    // ends this level now
  void Rollback();  // ends this level now, undoing the work
 private:
  TFDConnection& connection_;
  int uncaught_;
  bool done_ = false;
};
