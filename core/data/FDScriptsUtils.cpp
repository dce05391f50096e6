/*
 * Drives one Firebird database along two routes: SQL through connection_ and administrative
 * actions through the server's service manager. setParamsConfig comes first, since it splits the
 * address text into the host, port and path that the service calls use and hands the whole text to
 * connection_. Sweep, validation, backup and restore each build a parameter block with startSpb
 * and pass it to runService, which attaches, starts the action and reads its output; queryService
 * attaches the same way for one information item. Version results collect in GetParams.
 */
#include "core/data/FDScriptsUtils.h"

#include "core/data/FDQuery.h"
#include "core/data/FDScript.h"
#include "core/data/FbApi.h"
#include "core/data/Win1252.h"

#include <QRegularExpression>

#include <ibase.h>
#include <optional>

using namespace Firebird;

namespace {

void appendLine(QString& text, const QString& message) {
  const QString m = message.trimmed();
  if (m.isEmpty()) return;
  if (!text.isEmpty()) text += u'\r';
  text += m;
}

// A user name that CREATE USER can take as a plain identifier.
bool isPlainIdentifier(const QString& s) {
  // One letter and up to 62 more characters, 63 in all. The name goes into the CREATE USER text
  // unquoted, so spaces, quotes and accented letters have to be refused here.
  static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
  return re.match(s).hasMatch();
}

QString quoted(const QString& s) { return u'\'' + QString(s).replace(u'\'', QStringLiteral("''")) + u'\''; }

}  // namespace

TFDScripts::TFDScripts() : connection_(std::make_unique<TFDConnection>()) {
  ParamsConfig.Default_Password = qEnvironmentVariable("KALO_FB_ADMIN_PASSWORD");
  // SYSDBA applies only while the variable is unset; a variable that exists but is empty yields an
  // empty name.
  ParamsConfig.Default_User_Name = qEnvironmentVariable("KALO_FB_ADMIN_USER", QStringLiteral("SYSDBA"));
  ParamsConfig.Default_Role = qEnvironmentVariable("KALO_FB_ADMIN_ROLE");
}

TFDScripts::~TFDScripts() = default;

// Has to run again after a change to the address, user, password or character set, because
// connection_ holds its own copy of them. The connection is left closed, and the next testCnx or
// execScripts opens it with the new values.
void TFDScripts::setParamsConfig() {
  const QString text = ParamsConfig.Server_Port_Database.trimmed();
  if (!text.isEmpty()) {
    const TFDDatabaseAddress a = TFDDatabaseAddress::parse(text);
    vDatabase_ = a.Path.trimmed();
    // The port counts only alongside a server name. Without a server in the text, vServer_ and
    // vPort_ keep what they hold, initially localhost and 3050.
    if (!a.Server.isEmpty()) {
      vServer_ = a.Server.trimmed();
      if (!a.Port.isEmpty()) vPort_ = a.Port.trimmed();
    }
  }
  connection_->Close();
  connection_->Params.Database = ParamsConfig.Server_Port_Database.trimmed();
  connection_->Params.UserName = ParamsConfig.User_Name.trimmed();
  connection_->Params.Password = ParamsConfig.Password.trimmed();
  connection_->Params.CharacterSet = ParamsConfig.DefaultCharacter;
  connection_->Params.SQLDialect = 3;
}

// Reopening even a live connection makes the test cover the current parameters and not an earlier
// login. The connection stays open on success and is closed on failure, when vMsgError decides
// between rethrowing and returning false.
bool TFDScripts::testCnx(bool vMsgError) {
  try {
    connection_->Close();
    connection_->Open();
    return true;
  } catch (const EDatabaseError&) {
    connection_->Close();
    if (vMsgError) throw;
    return false;
  }
}

void TFDScripts::closeCnx() { connection_->Close(); }

// Returns false, with the message in pErrorScriptExec, when a database error stops the run. A
// blank script counts as done and returns before the script number or the previous error text is
// touched.
bool TFDScripts::execScripts(const QString& sqls, int nroScript, bool usaTransaction, bool logLigado) {
  if (sqls.trimmed().isEmpty()) return true;
  nroScript_ = nroScript;
  scriptText_ = sqls;
  pErrorScriptExec.clear();
  try {
    if (!connection_->Connected()) connection_->Open();
    if (!logLigado) {
      try {
        connection_->ExecSQL(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('SESSION_LOG', 'N')"));
      } catch (const EDatabaseError&) {
        // A database without the log procedure runs the script all the same.
      }
    }
    // The semicolon is part of the match: "COMMIT;" and "commit work ;" are found, while "ON
    // COMMIT DELETE ROWS" in a table definition is not.
    static const QRegularExpression commitRe(QStringLiteral("\\bCOMMIT(\\s+WORK)?\\s*;"),
                                             QRegularExpression::CaseInsensitiveOption);
    TFDScript script(connection_.get());
    // Both switches off make the script one unit of work. Otherwise each statement is committed as
    // it runs, unless the script has its own COMMIT: then just the schema statements are committed
    // at once and data changes wait for that COMMIT.
    if (usaTransaction) {
      script.AutoCommitDDL = false;
      script.AutoCommit = false;
    } else {
      script.AutoCommitDDL = true;
      script.AutoCommit = !commitRe.match(sqls).hasMatch();  // a script that commits by itself
    }
    script.ExecuteText(sqls, QStringLiteral("Script %1").arg(nroScript));
    return true;
  } catch (const EDatabaseError& e) {
    appendLine(pErrorScriptExec, e.Message());
    return false;
  }
}

// Server dbhost with port 3050 gives dbhost/3050:service_mgr; a blank server gives plain
// service_mgr, which means the local machine.
QString TFDScripts::serviceManagerName() const {
  if (vServer_.trimmed().isEmpty()) return QStringLiteral("service_mgr");
  return vServer_ + u'/' + vPort_ + QStringLiteral(":service_mgr");
}

// Hides the configured user and administrator names in a progress line. Blank names are skipped
// because an empty search text matches at every position and would scatter asterisks through the
// line.
QString TFDScripts::maskUsers(const QString& line, bool showUserNames) const {
  QString out = line;
  if (showUserNames) return out;
  for (const QString& u : {ParamsConfig.User_Name.trimmed(), ParamsConfig.Default_User_Name.trimmed()})
    if (!u.isEmpty()) out.replace(u, QStringLiteral("*****"), Qt::CaseSensitive);
  return out;
}

// Logs in to the service manager as the ordinary user or the administrator. The caller owns the
// returned IService and has to detach it; a failed login is appended to errorText, when given, and
// thrown.
IService* TFDScripts::attachService(Svc who, QString* errorText) {
  fbapi::Status st;
  IXpbBuilder* spb = fbapi::util()->getXpbBuilder(&st, IXpbBuilder::SPB_ATTACH, nullptr, 0);
  const bool admin = who == Svc::Admin;
  const QString user = (admin ? ParamsConfig.Default_User_Name : ParamsConfig.User_Name).trimmed();
  const QString pass = (admin ? ParamsConfig.Default_Password : ParamsConfig.Password).trimmed();
  if (!user.isEmpty()) spb->insertString(&st, isc_spb_user_name, Win1252::fromUnicode(user).constData());
  if (!pass.isEmpty()) spb->insertString(&st, isc_spb_password, Win1252::fromUnicode(pass).constData());
  if (admin && !ParamsConfig.Default_Role.isEmpty())
    spb->insertString(&st, isc_spb_sql_role_name,
                      Win1252::fromUnicode(ParamsConfig.Default_Role).constData());
  st.check();
  IProvider* prov = fbapi::master()->getDispatcher();
  const QByteArray name = serviceManagerName().toLocal8Bit();
  IService* svc =
      prov->attachServiceManager(&st, name.constData(), spb->getBufferLength(&st), spb->getBuffer(&st));
  spb->dispose();
  prov->release();
  if (st.failed()) {
    auto e = EFDDBEngineException::fromStatus(st.get(), serviceManagerName());
    if (errorText) appendLine(*errorText, e.Message());
    throw e;
  }
  return svc;
}

// Starts the action and blocks until its output ends. The returned text holds the lines as the
// server sent them, while the list receives them trimmed, without blank ones and, unless
// showUserNames is set, with user names masked.
QString TFDScripts::runService(Svc who, const QByteArray& startSpb, bool showUserNames, QStringList* lines,
                               QString* errorText) {
  IService* svc = attachService(who, errorText);
  fbapi::Status st;
  QString output;
  // The exception is built from st before the service is detached, and the detach has its own
  // status, so the cleanup cannot overwrite the failure being reported.
  auto fail = [&](const QString& context) {
    auto e = EFDDBEngineException::fromStatus(st.get(), context);
    if (errorText) appendLine(*errorText, e.Message());
    fbapi::Status st2;
    svc->detach(&st2);
    // A successful detach also gives up the interface; only after a failed one does the reference
    // have to be released by hand.
    if (st2.failed()) svc->release();
    throw e;
  };
  if (!startSpb.isEmpty()) {
    svc->start(&st, static_cast<unsigned>(startSpb.size()),
               reinterpret_cast<const unsigned char*>(startSpb.constData()));
    if (st.failed()) fail(serviceManagerName());
    // Read the service's output line by line until it ends.
    for (;;) {
      const unsigned char items[] = {isc_info_svc_line};
      unsigned char buffer[8192];
      svc->query(&st, 0, nullptr, sizeof items, items, sizeof buffer, buffer);
      if (st.failed()) fail(serviceManagerName());
      const unsigned char* p = buffer;
      // An answer is a tag byte, a two-byte length with the low byte first, and the text: bytes 05
      // 00 after the tag announce five characters. Another tag or a zero length ends the output.
      if (*p != isc_info_svc_line) break;
      ++p;
      const auto len = static_cast<unsigned short>(isc_vax_integer(reinterpret_cast<const char*>(p), 2));
      p += 2;
      if (len == 0) break;
      const QString line = Win1252::toUnicode(reinterpret_cast<const char*>(p), len);
      output += line + u'\n';
      const QString masked = maskUsers(line.trimmed(), showUserNames);
      if (lines && !masked.isEmpty()) lines->append(masked);
    }
  }
  fbapi::Status st3;
  svc->detach(&st3);
  if (st3.failed()) svc->release();
  return output;
}

// Asks for one information item without starting an action. An answer that begins with another tag
// gives an empty string.
QString TFDScripts::queryService(Svc who, unsigned char item) {
  IService* svc = attachService(who, nullptr);
  fbapi::Status st;
  const unsigned char items[] = {item};
  unsigned char buffer[4096];
  svc->query(&st, 0, nullptr, sizeof items, items, sizeof buffer, buffer);
  QString out;
  if (!st.failed() && buffer[0] == item) {
    const auto len =
        static_cast<unsigned short>(isc_vax_integer(reinterpret_cast<const char*>(buffer + 1), 2));
    out = Win1252::toUnicode(reinterpret_cast<const char*>(buffer + 3), len);
  }
  const bool failed = st.failed();
  const QString context = serviceManagerName();
  // The exception waits here until the service is detached, so the attachment is dealt with before
  // the caller sees the error.
  std::optional<EFDDBEngineException> error;
  if (failed) error = EFDDBEngineException::fromStatus(st.get(), context);
  fbapi::Status st2;
  svc->detach(&st2);
  if (st2.failed()) svc->release();
  if (error) throw *error;
  return out;
}

namespace {

QByteArray startSpb(unsigned char action,
                    const std::function<void(IXpbBuilder*, CheckStatusWrapper*)>& fill) {
  fbapi::Status st;
  IXpbBuilder* b = fbapi::util()->getXpbBuilder(&st, IXpbBuilder::SPB_START, nullptr, 0);
  b->insertTag(&st, action);
  fill(b, st.get());
  st.check();
  // QByteArray copies the bytes, which matters because dispose() frees the builder's buffer.
  QByteArray out(reinterpret_cast<const char*>(b->getBuffer(&st)),
                 static_cast<qsizetype>(b->getBufferLength(&st)));
  b->dispose();
  return out;
}

}  // namespace

// True means the service ran to the end of its output. A server error reaches the caller as an
// exception, not as false, with its text also in pErrorValidateExec, which execAnalyze shares.
bool TFDScripts::execSweep(bool showUserNameMsgProgress, QStringList* vMemoLines) {
  pErrorValidateExec.clear();
  const QByteArray db = Win1252::fromUnicode(vDatabase_);
  const QByteArray spb = startSpb(isc_action_svc_repair, [&](IXpbBuilder* b, CheckStatusWrapper* s) {
    b->insertString(s, isc_spb_dbname, db.constData());
    b->insertInt(s, isc_spb_options, isc_spb_rpr_sweep_db);
  });
  runService(Svc::User, spb, showUserNameMsgProgress, vMemoLines, &pErrorValidateExec);
  return true;
}

bool TFDScripts::execAnalyze(bool showUserNameMsgProgress, QStringList* vMemoLines) {
  pErrorValidateExec.clear();
  const QByteArray db = Win1252::fromUnicode(vDatabase_);
  const QByteArray spb = startSpb(isc_action_svc_repair, [&](IXpbBuilder* b, CheckStatusWrapper* s) {
    b->insertString(s, isc_spb_dbname, db.constData());
    // isc_spb_rpr_check_db makes this a read-only validation: problems are reported and left
    // unrepaired.
    b->insertInt(s, isc_spb_options, isc_spb_rpr_validate_db | isc_spb_rpr_full | isc_spb_rpr_check_db);
  });
  runService(Svc::User, spb, showUserNameMsgProgress, vMemoLines, &pErrorValidateExec);
  return true;
}

// The server process opens both files, so the database and backup paths are paths on the server's
// machine. A blank backup path returns false with no message.
bool TFDScripts::execBackup(const QString& pathBackupFile, bool showUserNameMsgProgress,
                            QStringList* vMemoLines) {
  pErrorBackupExec.clear();
  if (pathBackupFile.trimmed().isEmpty()) return false;
  const QByteArray db = Win1252::fromUnicode(vDatabase_);
  const QByteArray file = Win1252::fromUnicode(pathBackupFile.trimmed());
  const QByteArray spb = startSpb(isc_action_svc_backup, [&](IXpbBuilder* b, CheckStatusWrapper* s) {
    b->insertString(s, isc_spb_dbname, db.constData());
    b->insertString(s, isc_spb_bkp_file, file.constData());
    b->insertTag(s, isc_spb_verbose);
  });
  runService(Svc::User, spb, showUserNameMsgProgress, vMemoLines, &pErrorBackupExec);
  return true;
}

bool TFDScripts::execRestore(const QString& pathBackupFile, bool showUserNameMsgProgress,
                             QStringList* vMemoLines) {
  pErrorRestoreExec.clear();
  if (pathBackupFile.trimmed().isEmpty()) return false;
  connection_->Close();  // the restore replaces the database file
  const QByteArray db = Win1252::fromUnicode(vDatabase_);
  const QByteArray file = Win1252::fromUnicode(pathBackupFile.trimmed());
  // The leading zero turns an empty setting into 0. "8192" gives 8192, while "" and "abc" give 0,
  // and the page size is then left out of the request.
  const int pageSize = (QStringLiteral("0") + ParamsConfig.PageSize.trimmed()).toInt();
  const QByteArray spb = startSpb(isc_action_svc_restore, [&](IXpbBuilder* b, CheckStatusWrapper* s) {
    b->insertString(s, isc_spb_bkp_file, file.constData());
    b->insertString(s, isc_spb_dbname, db.constData());
    b->insertInt(s, isc_spb_options, isc_spb_res_replace | isc_spb_res_use_all_space);
    if (pageSize > 0) b->insertInt(s, isc_spb_res_page_size, pageSize);
    b->insertTag(s, isc_spb_verbose);
  });
  runService(Svc::User, spb, showUserNameMsgProgress, vMemoLines, &pErrorRestoreExec);
  return true;
}

// Case is ignored because servers spell the name "Firebird". When no release matches, the result
// is false and the three outputs stay as they were.
bool TFDScripts::releaseOfServerText(const QString& text, QString* desc, QString* sigla,
                                     QString* clientRequired) {
  static const char* const names[][2] = {
      {"FireBird 1.0", "FB10"}, {"FireBird 1.5", "FB15"}, {"FireBird 2.0", "FB20"}, {"FireBird 2.1", "FB21"},
      {"FireBird 2.5", "FB25"}, {"FireBird 3.0", "FB30"}, {"FireBird 4.0", "FB40"}, {"FireBird 5.0", "FB50"},
  };
  for (const auto& n : names) {
    const QString name = QString::fromLatin1(n[0]);
    if (!text.contains(name, Qt::CaseInsensitive)) continue;
    *desc = name;
    *sigla = QString::fromLatin1(n[1]);
    clientRequired->clear();
    if (*sigla == u"FB25") *clientRequired = QStringLiteral("2.5.9.27139");
    if (*sigla == u"FB50") {
      const int at = text.indexOf(QStringLiteral("5."));
      if (at < 0) {
        *clientRequired = QStringLiteral("5.0.0.0");
      } else {
        const int end = text.indexOf(u' ', at);
        *clientRequired = end < 0 ? text.mid(at) : text.mid(at, end - at);
      }
    }
    return true;
  }
  return false;
}

// Major and minor must match exactly. An unlisted structure such as 14.0 is described as "FireBird
// OSD 14.0", with 14.0 itself as the short name.
void TFDScripts::releaseOfOds(const QString& ods, QString* desc, QString* sigla) {
  static const char* const map[][3] = {
      {"10.0", "FireBird 1.0", "FB10"}, {"10.1", "FireBird 1.5", "FB15"}, {"11.0", "FireBird 2.0", "FB20"},
      {"11.1", "FireBird 2.1", "FB21"}, {"11.2", "FireBird 2.5", "FB25"}, {"12.0", "FireBird 3.0", "FB30"},
      {"13.0", "FireBird 4.0", "FB40"}, {"13.1", "FireBird 5.0", "FB50"},
  };
  for (const auto& m : map) {
    if (ods == QString::fromLatin1(m[0])) {
      *desc = QString::fromLatin1(m[1]);
      *sigla = QString::fromLatin1(m[2]);
      return;
    }
  }
  *desc = QStringLiteral("FireBird OSD ") + ods;
  *sigla = ods;
}

QString TFDScripts::getVrsFD() {
  GetParams.GetFD = queryService(Svc::User, isc_info_svc_server_version);
  if (!releaseOfServerText(GetParams.GetFD, &GetParams.GetDescFD, &GetParams.GetSiglaFD,
                           &GetParams.GetVrsFBClientRequired)) {
    // An unrecognised server text falls back on the structure version, which is filled in by
    // getVrsDB and stays empty until that has run.
    GetParams.GetDescFD = GetParams.GetODS;
    GetParams.GetSiglaFD = GetParams.GetODS;
  }
  return GetParams.GetFD;
}

QString TFDScripts::getVrsDB() {
  // Raised here, a connection error cannot be mistaken below for a server too old to have
  // MON$DATABASE.
  testCnx(true);
  // Databases older than structure 11.1 have no monitoring tables, so a failed or empty query is
  // answered with these fixed values.
  auto oldest = [&]() {
    GetParams.GetODS = QStringLiteral("10.1");
    GetParams.GetDescODS = QStringLiteral("FireBird 1.5");
    GetParams.GetSiglaODS = QStringLiteral("FB15");
    GetParams.GetPageSize = QStringLiteral("4096");
    GetParams.GetDescPageSize = QStringLiteral("Pag. 4096");
    return GetParams.GetDescODS;
  };
  TFDQuery q(connection_.get(), TFDQuery::Kind::Released);
  try {
    q.Open(
        QStringLiteral("SELECT I.MON$ODS_MAJOR AS ODS_MAJOR, I.MON$ODS_MINOR AS ODS_MINOR, "
                       "I.MON$PAGE_SIZE AS PAGE_SIZE FROM MON$DATABASE I"));
  } catch (const EDatabaseError&) {
    return oldest();
  }
  if (q.Eof()) return oldest();
  GetParams.GetODS = q.FieldByName(QStringLiteral("ODS_MAJOR")).AsString() + u'.' +
                     q.FieldByName(QStringLiteral("ODS_MINOR")).AsString();
  GetParams.GetPageSize = q.FieldByName(QStringLiteral("PAGE_SIZE")).AsString();
  GetParams.GetDescPageSize = QStringLiteral("Pag. ") + GetParams.GetPageSize;
  releaseOfOds(GetParams.GetODS, &GetParams.GetDescODS, &GetParams.GetSiglaODS);
  return GetParams.GetDescODS;
}

QString TFDScripts::getCaminhoFD() { return queryService(Svc::Admin, isc_info_svc_get_env); }

QString TFDScripts::getListaProcessosConectados() {
  testCnx(true);
  // Attachments from this machine whose program is one of the suite's own
  // are not "other processes".
  QString exclude;
  QStringList names;
  for (int i = 0; i < ExecutaveisSuite.size(); ++i) {
    exclude += (i ? QStringLiteral(" OR ") : QString()) +
               QStringLiteral("UPPER(COALESCE(A.MON$REMOTE_PROCESS, '')) CONTAINING :E%1").arg(i);
  }
  QString sql = QStringLiteral(
      "SELECT FIRST 20 DISTINCT "
      "IIF(POSITION('/' IN COALESCE(A.MON$REMOTE_ADDRESS, '')) > 0, "
      "    SUBSTRING(A.MON$REMOTE_ADDRESS FROM 1 FOR POSITION('/' IN A.MON$REMOTE_ADDRESS)), "
      "    COALESCE(A.MON$REMOTE_ADDRESS, '')) AS IP, "
      "COALESCE(A.MON$REMOTE_PROCESS, '') AS PROCESSO "
      "FROM MON$ATTACHMENTS A "
      "WHERE A.MON$ATTACHMENT_ID <> CURRENT_CONNECTION");
  // An attachment is left out when its address equals this connection's and its program contains a
  // listed name; the same program on another machine is still shown. With no names the clause is
  // skipped, as empty parentheses would be invalid SQL.
  if (!exclude.isEmpty())
    sql += QStringLiteral(
               " AND NOT (COALESCE(A.MON$REMOTE_ADDRESS, '') IS NOT DISTINCT FROM "
               "(SELECT COALESCE(C.MON$REMOTE_ADDRESS, '') FROM MON$ATTACHMENTS C "
               "WHERE C.MON$ATTACHMENT_ID = CURRENT_CONNECTION) AND (") +
           exclude + QStringLiteral("))");
  sql += QStringLiteral(" ORDER BY 2, 1");
  TFDQuery q(connection_.get(), TFDQuery::Kind::Released);
  q.setSQL(sql);
  for (int i = 0; i < ExecutaveisSuite.size(); ++i)
    q.ParamByName(QStringLiteral("E%1").arg(i)).setAsString(ExecutaveisSuite[i].toUpper());
  q.Open();
  QString out;
  int rows = 0;
  for (; !q.Eof(); q.Next()) {
    out += (q.FieldByName(QStringLiteral("IP")).AsString() + u' ' +
            q.FieldByName(QStringLiteral("PROCESSO")).AsString())
               .trimmed() +
           u'\r';
    ++rows;
  }
  q.Close();
  if (rows == 20) out += QStringLiteral("...");
  return out;
}

// True means the user already existed or has just been created; false means the server returned an
// empty user list.
bool TFDScripts::verifFD_addUsrDB() {
  // The user list is read and the user added on an administrator connection
  // to the same database.
  TFDConnection admin;
  admin.Params = connection_->Params;
  admin.Params.UserName = ParamsConfig.Default_User_Name.trimmed();
  admin.Params.Password = ParamsConfig.Default_Password.trimmed();
  admin.Params.RoleName = ParamsConfig.Default_Role.trimmed();
  admin.Open();
  QStringList users;
  {
    TFDQuery q(&admin, TFDQuery::Kind::Released);
    q.Open(QStringLiteral("SELECT TRIM(SEC$USER_NAME) FROM SEC$USERS"));
    for (; !q.Eof(); q.Next()) users << q.Fields(0).AsString().toUpper();
  }
  if (users.isEmpty()) return false;
  const QString user = ParamsConfig.User_Name.trimmed();
  // Firebird stores an unquoted name in capitals, so both sides are compared in upper case.
  if (users.contains(user.toUpper())) return true;
  // CREATE USER takes no parameters: the name must be a plain identifier and
  // the password goes in as a quoted literal, which no error text may carry.
  if (!isPlainIdentifier(user))
    throw EDatabaseError(QStringLiteral("Nome de usuário inválido para o banco de dados: %1").arg(user));
  const QString senha = ParamsConfig.Password.trimmed();
  TFDQuery cria(&admin, TFDQuery::Kind::Plain);
  cria.ParamCheck = false;
  // Both spellings are listed because one need not contain the other: the password ab'c is written
  // as 'ab''c' in the statement.
  cria.Secrets = {quoted(senha), senha};
  // One arg() call fills both places, so a "%1" inside the password stays as typed; chained calls
  // would substitute it.
  cria.ExecSQL(QStringLiteral("CREATE USER %1 PASSWORD %2").arg(user, quoted(senha)));
  return true;
}
