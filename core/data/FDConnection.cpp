/*
 * Attaches to Firebird databases through the client interface and runs transactions on the
 * attachment. A connection owns one default transaction and counts its nesting in txLevel_: inner
 * calls of Commit only count down, while an inner Rollback sets txDoomed_, which turns the
 * outermost Commit into a rollback with an error. The connection also keeps sets of its
 * transactions and queries, through which Close ends them before it detaches. Routines queued by
 * AfterTransactionEnd learn from endDefault whether the work was kept. A guard ties one level to a
 * scope, and CommitTogether ends several connections by preparing them before it commits.
 */
#include "core/data/FDConnection.h"

#include "core/data/FDQuery.h"
#include "core/data/FbApi.h"
#include "core/data/Win1252.h"

#include <QDebug>
#include <QRegularExpression>
#include <exception>

using namespace Firebird;

namespace fbapi {

IMaster* master() {
  static IMaster* m = fb_get_master_interface();
  return m;
}

IUtil* util() {
  static IUtil* u = master()->getUtilInterface();
  return u;
}

unsigned charsetId(const QString& name) {
  const QString n = name.toUpper();
  if (n == u"WIN1252") return 53;
  if (n == u"UTF8") return 4;
  if (n == u"OCTETS") return 1;
  if (n == u"ISO8859_1") return 21;
  return 0;  // NONE
}

// The version byte must come first. A writing, waiting transaction without snapshot gives
// version3, write, read_committed, rec_version, wait.
QByteArray defaultTpb(bool readOnly, bool wait, bool snapshot) {
  QByteArray tpb;
  tpb.append(char(isc_tpb_version3));
  tpb.append(char(readOnly ? isc_tpb_read : isc_tpb_write));
  if (snapshot) {
    tpb.append(char(isc_tpb_concurrency));
  } else {
    tpb.append(char(isc_tpb_read_committed));
    tpb.append(char(isc_tpb_rec_version));
  }
  tpb.append(char(wait ? isc_tpb_wait : isc_tpb_nowait));
  return tpb;
}

}  // namespace fbapi

namespace {

EDatabaseError doomedError() {
  return EDatabaseError(QStringLiteral("A transação foi desfeita por uma rotina interna; nada foi gravado."));
}

}  // namespace

// ---------------------------------------------------------------- address

TFDDatabaseAddress TFDDatabaseAddress::parse(const QString& text) {
  // The split is at the first colon, so a drive letter after it stays in the path:
  // srv/3050:C:\dados\a.fdb gives Server srv, Port 3050 and Path C:\dados\a.fdb. Text without a
  // colon, or starting with one, is a local path.
  TFDDatabaseAddress a;
  const QString t = text.trimmed();
  // "C:\..." and "C:/..." are local Windows paths, not a server named "C".
  static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:[\\\\/]"));
  const int colon = t.indexOf(u':');
  if (colon <= 0 || drive.match(t).hasMatch() || t.startsWith(u'/')) {
    a.Path = t;
    return a;
  }
  QString host = t.left(colon);
  a.Path = t.mid(colon + 1);
  const int slash = host.indexOf(u'/');
  if (slash >= 0) {
    a.Port = host.mid(slash + 1);
    host = host.left(slash);
  }
  a.Server = host;
  return a;
}

QString TFDDatabaseAddress::toString() const {
  if (Server.isEmpty()) return Path;
  return Server + (Port.isEmpty() ? QString() : u'/' + Port) + u':' + Path;
}

// ---------------------------------------------------------------- transaction

TFDTransaction::TFDTransaction(TFDConnection* connection) { setConnection(connection); }

TFDTransaction::~TFDTransaction() {
  // Work that nobody committed is undone: an exception leaving the owner's
  // scope must not keep half of what it did.
  if (handle_) {
    try {
      Rollback();
    } catch (const EDatabaseError&) {
      // Released while the attachment is gone: nothing left to end.
    }
  }
  if (connection_) connection_->unregisterTransaction(this);
}

// The connection's set must hold the transactions that use it, since Close ends what it finds
// there; the registration therefore moves along with the pointer.
void TFDTransaction::setConnection(TFDConnection* connection) {
  if (connection == connection_) return;
  if (handle_) throw EDatabaseError(QStringLiteral("Transação ativa não pode trocar de conexão."));
  if (connection_) connection_->unregisterTransaction(this);
  connection_ = connection;
  if (connection_) connection_->registerTransaction(this);
}

void TFDTransaction::StartTransaction() {
  if (handle_) throw EDatabaseError(QStringLiteral("A transação já está ativa."));
  if (!connection_ || !connection_->Connected())
    throw EDatabaseError(QStringLiteral("Conexão com a base de dados não está aberta."));
  const QByteArray tpb = fbapi::defaultTpb(ReadOnly, Wait, Isolation == TFDIsolation::Snapshot);
  fbapi::Status st;
  handle_ = connection_->attachment()->startTransaction(
      &st, static_cast<unsigned>(tpb.size()), reinterpret_cast<const unsigned char*>(tpb.constData()));
  st.check();
}

// Starts the transaction on first use, so the default transaction can be active while the
// connection's txLevel_ is still 0.
ITransaction* TFDTransaction::handle() {
  if (!handle_) StartTransaction();
  return handle_;
}

void TFDTransaction::Commit() {
  if (!handle_) return;
  fbapi::Status st;
  handle_->commit(&st);
  if (st.failed()) {
    // A failed commit leaves the transaction open; undo it so nothing hangs.
    EFDDBEngineException e = EFDDBEngineException::fromStatus(st.get());
    fbapi::Status st2;
    handle_->rollback(&st2);
    // When even the rollback fails the interface is released by hand, because only a successful
    // end gives it up.
    if (st2.failed()) handle_->release();
    handle_ = nullptr;
    throw e;
  }
  handle_ = nullptr;
}

void TFDTransaction::CommitRetaining() {
  if (!handle_) return;
  fbapi::Status st;
  handle_->commitRetaining(&st);
  st.check();
}

void TFDTransaction::Rollback() {
  if (!handle_) return;
  fbapi::Status st;
  handle_->rollback(&st);
  if (st.failed()) handle_->release();
  // Cleared before the check, so an error leaves the transaction inactive instead of pointing to a
  // handle already given up.
  handle_ = nullptr;
  st.check();
}

void TFDTransaction::Prepare() {
  if (!handle_) return;
  fbapi::Status st;
  // First phase of a two-phase commit: the transaction stays open and must still be ended by
  // Commit or Rollback.
  handle_->prepare(&st, 0, nullptr);
  st.check();
}

void TFDTransaction::detach(bool commit) {
  if (!handle_) return;
  if (commit) {
    Commit();  // a failed commit is undone there and raised
    return;
  }
  fbapi::Status st;
  handle_->rollback(&st);
  if (st.failed()) handle_->release();
  handle_ = nullptr;
}

// ---------------------------------------------------------------- connection

TFDConnection::TFDConnection() : defaultTx_(nullptr) { defaultTx_.setConnection(this); }

std::function<void(const TFDConnection&, const EDatabaseError&)> TFDConnection::OnLostCommit =
    [](const TFDConnection& c, const EDatabaseError& e) {
      qCritical().noquote() << QStringLiteral("Conexão %1 encerrada sem gravar o que estava pendente: %2")
                                   .arg(c.Name, e.Message());
    };

TFDConnection::~TFDConnection() {
  try {
    Close();
  } catch (const EDatabaseError& e) {
    if (OnLostCommit) OnLostCommit(*this, e);
  }
  // Transactions that outlive this body lose their pointer, so ~TFDTransaction does not unregister
  // from a destroyed connection. That covers defaultTx_ too, a member that is destroyed after the
  // body has run.
  for (TFDTransaction* t : std::set<TFDTransaction*>(transactions_)) t->connection_ = nullptr;
  for (TFDQuery* q : std::set<TFDQuery*>(queries_)) q->connection_ = nullptr;
}

IMaster* TFDConnection::master() { return fbapi::master(); }
IUtil* TFDConnection::util() { return fbapi::util(); }

QByteArray TFDConnection::buildDpb(bool create, int pageSize, const QString& charset) const {
  fbapi::Status st;
  IXpbBuilder* dpb = util()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
  st.check();
  auto put = [&](unsigned char tag, const QString& value) {
    if (!value.isEmpty()) dpb->insertString(&st, tag, Win1252::fromUnicode(value).constData());
  };
  put(isc_dpb_user_name, Params.UserName);
  put(isc_dpb_password, Params.Password);
  put(isc_dpb_sql_role_name, Params.RoleName);
  put(isc_dpb_lc_ctype, Params.CharacterSet);
  dpb->insertInt(&st, isc_dpb_sql_dialect, Params.SQLDialect);
  if (create) {
    dpb->insertInt(&st, isc_dpb_page_size, pageSize);
    put(isc_dpb_set_db_charset, charset);
  }
  st.check();
  QByteArray out(reinterpret_cast<const char*>(dpb->getBuffer(&st)),
                 static_cast<qsizetype>(dpb->getBufferLength(&st)));
  dpb->dispose();
  return out;
}

void TFDConnection::Open() {
  if (attachment_) return;
  // Runs before the parameter block is built, so what the handler changes in Params still counts.
  if (BeforeConnect) BeforeConnect(*this);
  const QByteArray dpb = buildDpb(false, 0, {});
  const QByteArray db = Win1252::fromUnicode(TFDDatabaseAddress::parse(Params.Database).toString());
  fbapi::Status st;
  IProvider* prov = master()->getDispatcher();
  attachment_ = prov->attachDatabase(&st, db.constData(), static_cast<unsigned>(dpb.size()),
                                     reinterpret_cast<const unsigned char*>(dpb.constData()));
  prov->release();
  if (st.failed()) {
    attachment_ = nullptr;
    st.check(Params.Database);
  }
  if (AfterConnect) AfterConnect(*this);
}

// Leaves the connection attached to the new database, without calling BeforeConnect or
// AfterConnect.
void TFDConnection::CreateDatabase(int pageSize, const QString& defaultCharset) {
  if (attachment_) throw EDatabaseError(QStringLiteral("A conexão já está aberta."));
  const QByteArray dpb = buildDpb(true, pageSize, defaultCharset);
  const QByteArray db = Win1252::fromUnicode(TFDDatabaseAddress::parse(Params.Database).toString());
  fbapi::Status st;
  IProvider* prov = master()->getDispatcher();
  attachment_ = prov->createDatabase(&st, db.constData(), static_cast<unsigned>(dpb.size()),
                                     reinterpret_cast<const unsigned char*>(dpb.constData()));
  prov->release();
  if (st.failed()) {
    attachment_ = nullptr;
    st.check(Params.Database);
  }
}

void TFDConnection::Close() {
  if (!attachment_) return;
  // The loops here run over copies of the sets, so an entry that unregisters meanwhile does not
  // break the iteration.
  for (TFDQuery* q : std::set<TFDQuery*>(queries_)) q->connectionClosing();
  // What is open is committed, unless an inner routine rolled its part back:
  // then the whole default transaction is undone, as its Commit() would. A
  // commit that fails is undone too, and the first such error is raised once
  // the attachment is released.
  const bool defaultOpen = defaultTx_.Active();
  const bool doomed = txDoomed_;
  bool defaultCommitted = defaultOpen && !doomed;
  std::exception_ptr first;
  for (TFDTransaction* t : std::set<TFDTransaction*>(transactions_)) {
    try {
      // An error here does not stop the loop, so the remaining transactions are still ended before
      // the detach.
      t->detach(!(t == &defaultTx_ && doomed));
    } catch (const EDatabaseError&) {
      if (t == &defaultTx_) defaultCommitted = false;
      if (!first) first = std::current_exception();
    }
  }
  txLevel_ = 0;
  txDoomed_ = false;
  fbapi::Status st;
  attachment_->detach(&st);
  if (st.failed()) {
    // A lost server leaves nothing to detach from; free the handle anyway.
    attachment_->release();
  }
  attachment_ = nullptr;
  // The routines run once the attachment is gone and the counters are reset; the kept error is
  // raised after them.
  endDefault(defaultCommitted);
  if (first) std::rethrow_exception(first);
}

void TFDConnection::DropDatabase() {
  if (!attachment_) throw EDatabaseError(QStringLiteral("Conexão com a base de dados não está aberta."));
  for (TFDQuery* q : std::set<TFDQuery*>(queries_)) q->connectionClosing();
  for (TFDTransaction* t : transactions_) t->detach(false);
  txLevel_ = 0;
  txDoomed_ = false;
  endDefault(false);
  fbapi::Status st;
  attachment_->dropDatabase(&st);
  if (st.failed()) st.check(Params.Database);
  attachment_ = nullptr;
}

bool TFDConnection::Ping() {
  if (!attachment_) return false;
  fbapi::Status st;
  attachment_->ping(&st);
  return !st.failed();
}

void TFDConnection::StartTransaction() {
  // Joins the running transaction by counting: two nested calls give level 2 and one server
  // transaction. A default transaction that handle() opened by itself has level 0 and is not
  // joined; the start below raises for it.
  if (txLevel_ > 0 && defaultTx_.Active()) {
    ++txLevel_;
    return;
  }
  defaultTx_.StartTransaction();
  txLevel_ = 1;
  txDoomed_ = false;
}

void TFDConnection::Commit() {
  if (txLevel_ > 1) {
    --txLevel_;
    return;
  }
  // Reset before the server is asked, so a failure does not leave the connection counting a
  // transaction that is gone.
  txLevel_ = 0;
  try {
    if (txDoomed_) {
      txDoomed_ = false;
      defaultTx_.Rollback();
      throw doomedError();
    }
    defaultTx_.Commit();
  } catch (...) {
    endDefault(false);
    throw;
  }
  endDefault(true);
}

void TFDConnection::Rollback() {
  if (txLevel_ > 1) {
    --txLevel_;
    // Nothing is undone yet. From level 2 this goes to level 1 with the mark set; a Commit at
    // level 1 then rolls everything back and raises.
    txDoomed_ = true;
    return;
  }
  txLevel_ = 0;
  txDoomed_ = false;
  try {
    defaultTx_.Rollback();
  } catch (...) {
    endDefault(false);
    throw;
  }
  endDefault(false);
}

// With no default transaction active there is nothing to wait for, and f runs at once with true.
// Otherwise it waits for the outermost end, whatever level registered it.
void TFDConnection::AfterTransactionEnd(std::function<void(bool committed)> f) {
  if (!f) return;
  if (!defaultTx_.Active()) {
    f(true);
    return;
  }
  afterEnd_.push_back(std::move(f));
}

void TFDConnection::endDefault(bool committed) {
  std::vector<std::function<void(bool)>> routines;
  // The swap empties the list before the calls, so a routine runs once, and one that queues
  // another does not disturb this loop.
  routines.swap(afterEnd_);
  for (auto& f : routines) f(committed);
}

bool TFDConnection::InTransaction() const { return defaultTx_.Active(); }

bool TFDConnection::HasOpenWork() const {
  for (const TFDTransaction* t : transactions_)
    if (t->Active()) return true;
  for (const TFDQuery* q : queries_)
    if (q->holdsWork()) return true;
  return false;
}

bool TFDConnection::CloseIfIdle() {
  if (HasOpenWork()) return false;
  Close();
  return true;
}

// Nested levels are just counted down; the outermost ones are gathered in outer. Two guards on one
// connection at level 2 work too: the first entry lowers it to 1, the second puts it in outer, and
// it is committed once.
void TFDConnection::CommitTogether(const QList<TFDConnection*>& connections) {
  QList<TFDConnection*> outer;
  for (TFDConnection* c : connections) {
    if (!c) continue;
    if (c->txLevel_ > 1) {
      c->Commit();  // the caller's transaction decides
      continue;
    }
    if (c->defaultTx_.Active() && !outer.contains(c)) outer << c;
  }
  auto rollbackAll = [&outer]() {
    for (TFDConnection* c : outer) {
      c->txLevel_ = 0;
      c->txDoomed_ = false;
      try {
        c->defaultTx_.Rollback();
      } catch (const EDatabaseError&) {
        // The first error is the one the caller hears.
      }
      c->endDefault(false);
    }
  };
  // Checked before anything is prepared or committed: one doomed connection undoes the others in
  // outer as well.
  for (TFDConnection* c : outer)
    if (c->txDoomed_) {
      rollbackAll();
      throw doomedError();
    }
  // A single connection needs no first phase. With several, a refusal in Prepare comes while none
  // of them is committed, so they can still be rolled back together.
  if (outer.size() > 1) {
    try {
      for (TFDConnection* c : outer) c->defaultTx_.Prepare();
    } catch (const EDatabaseError&) {
      rollbackAll();
      throw;
    }
  }
  // Prepared transactions cannot fail their commit for what they hold; the
  // loop still ends each one and reports the first error.
  std::exception_ptr first;
  for (TFDConnection* c : outer) {
    c->txLevel_ = 0;
    try {
      c->defaultTx_.Commit();
      c->endDefault(true);
    } catch (const EDatabaseError&) {
      c->endDefault(false);
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

long long TFDConnection::ExecSQL(const QString& sql) {
  TFDQuery q(this, TFDQuery::Kind::Plain);
  q.ParamCheck = false;
  return q.ExecSQL(sql);
}

// ---------------------------------------------------------------- guard

TFDTransactionGuard::TFDTransactionGuard(TFDConnection& connection)
    : connection_(connection), uncaught_(std::uncaught_exceptions()) {
  connection_.StartTransaction();
}

TFDTransactionGuard::~TFDTransactionGuard() noexcept(false) {
  if (done_) return;
  done_ = true;
  // Compares with the count at construction, so a guard created while another exception is already
  // unwinding still commits when its own scope ends normally: 1 is not greater than 1.
  if (std::uncaught_exceptions() > uncaught_) {
    try {
      connection_.Rollback();
    } catch (const EDatabaseError&) {
      // Already unwinding: the first error is the one that counts.
    }
  } else {
    connection_.Commit();
  }
}

void TFDTransactionGuard::Commit() {
  if (done_) return;
  // Set before the call: if Commit raises, the destructor must not end a level again, which in a
  // nested guard would be the caller's.
  done_ = true;
  connection_.Commit();
}

void TFDTransactionGuard::Rollback() {
  if (done_) return;
  done_ = true;
  connection_.Rollback();
}

void TFDTransactionGuard::CommitWith(TFDTransactionGuard& other) {
  if (done_ || other.done_) throw EDatabaseError(QStringLiteral("A transação já foi encerrada."));
  // CommitTogether deals with both levels whether it succeeds or raises, so neither destructor may
  // end one again.
  done_ = true;
  other.done_ = true;
  TFDConnection::CommitTogether({&connection_, &other.connection_});
}
