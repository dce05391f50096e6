// Administration of a Firebird database from a client machine: a connection
// built from one "server/port:database" text, SQL scripts with or without a
// transaction, backup, restore, sweep and validation through the server's
// service manager, server and on-disk-structure versions, the other
// connected processes, and the suite's database user.
#pragma once

#include "core/data/FDConnection.h"

namespace Firebird {
class IService;
}

#include <QString>
#include <QStringList>
#include <memory>

struct TParamsConfig {
  QString Server_Port_Database;
  QString User_Name;
  QString Password;
  QString ClientLib;  // informational on this platform: the client library in use
  QString PageSize = QStringLiteral("8192");
  QString DefaultCharacter = QStringLiteral("WIN1252");
  QString Default_User_Name = QStringLiteral("SYSDBA");
  QString Default_Password;  // administrator password: an installation setting
  QString Default_Role;      // e.g. "RDB$ADMIN" for an administrator that is not SYSDBA
};

struct TGetParams {
  QString GetFD, GetDescFD, GetSiglaFD, GetVrsFBClientRequired;
  QString GetODS, GetDescODS, GetSiglaODS, GetPageSize, GetDescPageSize;
};

class TFDScripts {
 public:
  TFDScripts();
  ~TFDScripts();

  TParamsConfig ParamsConfig;
  TGetParams GetParams;

  // Executables of the suite left out of the connected-process list.
  QStringList ExecutaveisSuite = {QStringLiteral("KALO"), QStringLiteral("RUZAD")};

  QString pErrorScriptExec, pErrorValidateExec, pErrorBackupExec, pErrorRestoreExec;
  const QString& pDatabase() const { return vDatabase_; }
  const QString& vServer() const { return vServer_; }
  const QString& vPort() const { return vPort_; }
  int NroScriptExec() const { return nroScript_; }

  void setParamsConfig();
  bool testCnx(bool vMsgError);
  void closeCnx();
  bool execScripts(const QString& sqls, int nroScript, bool usaTransaction, bool logLigado);
  bool execSweep(bool showUserNameMsgProgress, QStringList* vMemoLines);
  bool execAnalyze(bool showUserNameMsgProgress, QStringList* vMemoLines);
  bool execBackup(const QString& pathBackupFile, bool showUserNameMsgProgress, QStringList* vMemoLines);
  bool execRestore(const QString& pathBackupFile, bool showUserNameMsgProgress, QStringList* vMemoLines);
  QString getVrsFD();
  QString getVrsDB();
  QString getCaminhoFD();
  QString getListaProcessosConectados();
  bool verifFD_addUsrDB();

  TFDConnection& Connection() { return *connection_; }

  // The release that a server version text names ("FireBird 3.0", "FB30").
  static bool releaseOfServerText(const QString& text, QString* desc, QString* sigla,
                                  QString* clientRequired);
  static void releaseOfOds(const QString& ods, QString* desc, QString* sigla);

 private:
  enum class Svc { User, Admin };
  QString serviceManagerName() const;
  Firebird::IService* attachService(Svc who, QString* errorText);
  QString runService(Svc who, const QByteArray& startSpb, bool showUserNames, QStringList* lines,
                     QString* errorText);
  QString queryService(Svc who, unsigned char item);
  QString maskUsers(const QString& line, bool showUserNames) const;

  std::unique_ptr<TFDConnection> connection_;
  QString vServer_ = QStringLiteral("localhost");
  QString vPort_ = QStringLiteral("3050");
  QString vDatabase_;
  int nroScript_ = -1;
  QString scriptText_;
};
