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
//  * Closing the connection commits what is still open on it, except a
//    default transaction that an inner Rollback() marked: that one is rolled
//    back. A commit that fails there is undone and raised by Close(); the
//    destructor hands it to OnLostCommit. A TFDTransaction released without
//    Commit() rolls back.
//  * Work that depends on the outcome of the default transaction (a change
//    log that must keep what was not stored) registers AfterTransactionEnd:
//    it hears, once, whether the outermost level committed.
//  * CommitTogether() ends the default transactions of several connections
//    as one: each is prepared first, and a failure rolls all of them back.
#pragma once

#include "core/data/FirebirdError.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <set>
#include <vector>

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
  QString Database;  // path, host:path or host/port:path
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
  // First phase of a commit over several attachments: after it the
  // transaction can still be committed or rolled back, and nothing else.
  void Prepare();
  bool Active() const { return handle_ != nullptr; }

  // The Firebird handle; starts the transaction when it is not active.
  Firebird::ITransaction* handle();

 private:
  friend class TFDConnection;
  friend class TFDQuery;
  // The connection goes away: end what is open. A commit that fails is
  // undone and raised.
  void detach(bool commit);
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
  // The default transaction was undone by an inner Rollback() and its outer
  // Commit() will roll back.
  bool TransactionDoomed() const { return txDoomed_; }
  TFDTransaction& Transaction() { return defaultTx_; }
  // Some transaction or open cursor holds work on the connection: closing it
  // now would end that work.
  bool HasOpenWork() const;
  // Closes the connection only when nothing is open on it; true when closed.
  bool CloseIfIdle();

  // Commit() of the default transaction of each connection, as one: the
  // outermost levels are prepared, then committed; when one cannot be
  // prepared (or is marked by an inner rollback) every outermost level is
  // rolled back and the error raised. A connection whose caller holds the
  // transaction (an inner level) only leaves that level.
  static void CommitTogether(const QList<TFDConnection*>& connections);

  // Runs f once when the default transaction ends at its outermost level:
  // true when it was committed, false when it was rolled back or its commit
  // failed. Without an active default transaction f runs at once with true.
  void AfterTransactionEnd(std::function<void(bool committed)> f);

  // Hears the commit that failed while a connection was being destroyed (the
  // work was undone); by default the text goes to the program's error output.
  static std::function<void(const TFDConnection&, const EDatabaseError&)> OnLostCommit;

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
  void endDefault(bool committed);  // runs the AfterTransactionEnd routines

  Firebird::IAttachment* attachment_ = nullptr;
  TFDTransaction defaultTx_;
  int txLevel_ = 0;
  bool txDoomed_ = false;
  std::set<TFDTransaction*> transactions_;
  std::set<TFDQuery*> queries_;
  std::vector<std::function<void(bool)>> afterEnd_;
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
  // Ends this level and the other guard's level as one (CommitTogether).
  void CommitWith(TFDTransactionGuard& other);

 private:
  TFDConnection& connection_;
  int uncaught_;
  bool done_ = false;
};
