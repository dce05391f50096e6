/*
 * Cuts a SQL script into single statements and runs them in order on one connection, through one
 * transaction object. Splitting comes first and covers the whole text, so nothing runs until the
 * statement list is complete. Each statement carries its starting line, which ends up in the
 * message of a failure. A failure rolls back and stops the run, but whatever was committed before
 * it stays in the database.
 */
#include "core/data/FDScript.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/FirebirdError.h"
#include "core/data/Win1252.h"

#include <QFile>
#include <QRegularExpression>

namespace {

bool isSchemaStatement(const QString& s) {
  // Anchored at the start, so only the leading keyword counts: CREATE OR ALTER matches through
  // CREATE, while an EXECUTE BLOCK does not, whatever its body does.
  static const QRegularExpression re(
      QStringLiteral("^\\s*(CREATE|ALTER|DROP|RECREATE|DECLARE|GRANT|REVOKE|COMMENT|SET\\s+GENERATOR)\\b"),
      QRegularExpression::CaseInsensitiveOption);
  return re.match(s).hasMatch();
}

}  // namespace

QList<TFDScriptStatement> TFDScript::split(const QString& script) {
  QList<TFDScriptStatement> out;
  QString term = QStringLiteral(";");
  QString current;
  int line = 1, startLine = 1;
  const qsizetype n = script.size();
  static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
  auto flush = [&]() {
    const QString text = current.trimmed();
    current.clear();
    if (text.isEmpty()) return;
    // SET TERM is consumed here and never reaches the list: "SET TERM ^ ;" makes "^" the
    // terminator, so the semicolons inside a procedure body no longer split it.
    const auto m = setTerm.match(text);
    if (m.hasMatch()) {
      term = m.captured(1);
      return;
    }
    out.append({text, startLine});
  };
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = script[i];
    // Follows the line counter while only blanks have been collected, so leading blank lines and
    // comments do not count as the statement's start.
    if (current.trimmed().isEmpty()) startLine = line;
    if (c == u'\n') ++line;
    // Quoted text is copied whole, so a terminator or comment marker inside it has no effect. An
    // unclosed quote takes the rest of the script.
    if (c == u'\'' || c == u'"') {
      qsizetype j = i + 1;
      while (j < n) {
        if (script[j] == c) {
          if (j + 1 < n && script[j + 1] == c) {
            j += 2;
            continue;
          }  // doubled quote
          break;
        }
        if (script[j] == u'\n') ++line;
        ++j;
      }
      current += script.mid(i, j - i + 1);
      i = j;
      continue;
    }
    if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
      const qsizetype j = script.indexOf(u'\n', i);
      if (j < 0) break;
      // The newline stands in for the comment, keeping the words on either side apart.
      current += u'\n';
      ++line;
      i = j;
      continue;
    }
    if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
      qsizetype j = script.indexOf(QStringLiteral("*/"), i + 2);
      if (j < 0) j = n;
      line += static_cast<int>(script.mid(i, j - i).count(u'\n'));
      current += u' ';
      i = j + 1;
      continue;
    }
    if (script.mid(i, term.size()) == term) {
      flush();
      i += term.size() - 1;
      continue;
    }
    current += c;
  }
  // The last statement may lack a terminator.
  flush();
  return out;
}

void TFDScript::ExecuteText(const QString& script, const QString& sourceName) {
  // These patterns allow no leading blanks because split() has already trimmed the text and
  // removed its comments.
  static const QRegularExpression commitRe(QStringLiteral("^COMMIT(\\s+WORK)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression rollbackRe(QStringLiteral("^ROLLBACK(\\s+WORK)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression skipRe(
      QStringLiteral("^SET\\s+(SQL\\s+DIALECT|NAMES|AUTODDL|ECHO|LIST|BAIL)\\b"),
      QRegularExpression::CaseInsensitiveOption);
  const auto statements = split(script);
  TFDTransaction tx(connection_);
  auto where = [&](const TFDScriptStatement& s) {
    return QStringLiteral("%1linha %2: %3")
        .arg(sourceName.isEmpty() ? QString() : sourceName + QStringLiteral(", "))
        .arg(s.Line)
        .arg(s.Text.left(200));
  };
  for (const auto& s : statements) {
    if (skipRe.match(s.Text).hasMatch()) continue;
    if (commitRe.match(s.Text).hasMatch()) {
      tx.Commit();
      continue;
    }
    if (rollbackRe.match(s.Text).hasMatch()) {
      tx.Rollback();
      continue;
    }
    try {
      const bool ddl = AutoCommitDDL && isSchemaStatement(s.Text);
      // Pending data changes are committed before a schema statement, so its failure cannot undo
      // them.
      if (ddl && tx.Active()) tx.Commit();
      TFDQuery q(connection_, TFDQuery::Kind::Plain);
      // A ':' in a procedure or trigger body marks a PSQL variable, not a parameter to bind.
      q.ParamCheck = false;
      q.setTransaction(&tx);
      if (!tx.Active()) tx.StartTransaction();
      q.setSQL(s.Text);
      q.ExecSQL();
      q.setTransaction(nullptr);
      if (ddl || AutoCommit) tx.Commit();
    } catch (const EFDDBEngineException& e) {
      tx.Rollback();
      throw EFDDBEngineException(e.Message() + QStringLiteral("\n(") + where(s) + u')', e.GdsCodes(),
                                 e.SqlCode());
    } catch (const EDatabaseError& e) {
      tx.Rollback();
      throw EDatabaseError(e.Message() + QStringLiteral("\n(") + where(s) + u')');
    }
  }
  tx.Commit();
}

void TFDScript::ExecuteFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    throw EDatabaseError(
        QStringLiteral("Não foi possível abrir o script '%1': %2").arg(path, f.errorString()));
  // Scripts of the schema are kept in UTF-8; the connection takes Windows-1252.
  ExecuteText(QString::fromUtf8(f.readAll()), path);
}
