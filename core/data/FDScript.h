// Runs SQL scripts (DDL and DML): statements end with the current terminator
// (";" unless changed by "SET TERM"), "COMMIT" and "ROLLBACK" end the script's
// transaction, comments and "SET SQL DIALECT"/"SET NAMES" are skipped.
#pragma once

#include <QString>
#include <QStringList>

class TFDConnection;

struct TFDScriptStatement {
  QString Text;
  int Line = 0;  // line of the script where the statement starts
};

class TFDScript {
 public:
  explicit TFDScript(TFDConnection* connection) : connection_(connection) {}

  // true: each schema statement (CREATE, ALTER, DROP, GRANT, ...) is committed
  // at once, as isql does, so later statements can use what it made.
  // false: the whole script is one transaction, committed at the end or at
  // its COMMIT statements, and undone entirely when a statement fails.
  bool AutoCommitDDL = true;
  // true: every statement is committed when it has run.
  bool AutoCommit = false;

  void ExecuteText(const QString& script, const QString& sourceName = {});
  void ExecuteFile(const QString& path);

  static QList<TFDScriptStatement> split(const QString& script);

 private:
  TFDConnection* connection_;
};
