// TDataSetProvider: fetch of the query's rows and the generated, bound
// statements of ApplyUpdates. Each change runs under a savepoint, so a change
// that would touch more than one row is undone alone and the others stay.
#include "core/data/DataSetProvider.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"

#include <QRegularExpression>
#include <exception>

namespace {

[[noreturn]] void raise(const QString& text) { throw EDatabaseError(text); }

// Names come from the database's own metadata; quoting those that are not
// plain upper-case identifiers keeps any odd name from changing the statement.
QString quoteIdent(const QString& name) {
  // DATA_NASC passes as it is, while Data or A B does not match and is quoted, which also makes
  // the name case-sensitive in SQL.
  static const QRegularExpression plain(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
  if (plain.match(name).hasMatch()) return name;
  QString q = name;
  q.replace(u'"', QStringLiteral("\"\""));
  return u'"' + q + u'"';
}

bool comparable(TFieldType t) { return t != TFieldType::ftBlob && t != TFieldType::ftMemo; }

const QString kSavepoint = QStringLiteral("KALO_APLICA");

}  // namespace

// Without UpdateTableName the first query field with an origin table decides, so on a join the
// order of the selected columns chooses the table written. Before the first GetRecords queryDefs_
// is empty and this raises.
QString TDataSetProvider::tableName() const {
  if (!UpdateTableName.isEmpty()) return UpdateTableName;
  for (const TFieldDef& d : queryDefs_)
    if (!d.OriginTable.isEmpty()) return d.OriginTable;
  raise(QStringLiteral("Não foi possível determinar a tabela a atualizar (%1).").arg(Name));
}

// Copies the rows into a packet and closes the query again, so they do not depend on an open
// cursor. Parameters are matched by name; one the query lacks is passed over.
TDataPacket TDataSetProvider::GetRecords(const TFDParams& params) {
  if (!query_) raise(QStringLiteral("Provedor %1 sem consulta associada.").arg(Name));
  query_->Close();
  for (int i = 0; i < params.Count(); ++i) {
    if (TFDParam* p = query_->Params().FindParam(params[i].Name())) {
      if (params[i].DataType != TFieldType::ftUnknown) p->DataType = params[i].DataType;
      p->setValue(params[i].Value());
    }
  }
  query_->Open();
  TDataPacket packet;
  for (int i = 0; i < query_->FieldCount(); ++i) packet.fields.append(query_->Fields(i).Def());
  const int n = query_->FieldCount();
  while (!query_->Eof()) {
    TPacketRow row;
    row.values.resize(n);
    row.present.fill(true, n);
    for (int i = 0; i < n; ++i) row.values[i] = query_->Fields(i).Value();
    packet.rows.append(std::move(row));
    query_->Next();
  }
  query_->Close();
  // Kept for the later writing of changes: tableName() and columnOf() find the origin table and
  // column of a field in this list.
  queryDefs_ = packet.fields;
  return packet;
}

// Gives the table column a dataset field is written to, or an empty text when the field must stay
// out of the statements. The query's own description is asked first.
QString TDataSetProvider::columnOf(TClientDataSet& dataSet, int field) const {
  const TField& f = dataSet.Fields(field);
  const QString table = tableName();
  for (const TFieldDef& d : queryDefs_) {
    if (d.Name.compare(f.FieldName(), Qt::CaseInsensitive) != 0) continue;
    // An expression or a column of a joined table is not written.
    if (d.OriginTable.isEmpty() || d.OriginTable.compare(table, Qt::CaseInsensitive) != 0) return {};
    return d.OriginField.isEmpty() ? d.Name : d.OriginField;
  }
  // A field the query did not describe. Here a missing origin table counts as the target table,
  // while in the loop above it marks an expression.
  const TFieldDef& own = f.Def();
  if (!own.OriginTable.isEmpty() && own.OriginTable.compare(table, Qt::CaseInsensitive) != 0) return {};
  return own.OriginField.isEmpty() ? f.FieldName() : own.OriginField;
}

// Fields flagged pfInKey form the key when at least one maps to a column; otherwise the primary
// key is read from Firebird's system tables. The result holds column names, which where() compares
// with columnOf().
QStringList TDataSetProvider::keyColumns(TClientDataSet& dataSet) {
  QStringList keys;
  for (int i = 0; i < dataSet.FieldCount(); ++i)
    if (dataSet.Fields(i).ProviderFlags() & pfInKey) {
      const QString c = columnOf(dataSet, i);
      if (!c.isEmpty()) keys << c;
    }
  if (!keys.isEmpty()) return keys;
  TFDQuery q(query_->Connection(), TFDQuery::Kind::Plain);
  q.setSQL(
      QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) AS CAMPO FROM RDB$RELATION_CONSTRAINTS C "
                     "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                     "WHERE C.RDB$RELATION_NAME = :TABELA AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                     "ORDER BY S.RDB$FIELD_POSITION"));
  q.ParamByName(QStringLiteral("TABELA")).setAsString(tableName());
  q.Open();
  while (!q.Eof()) {
    keys << q.Fields(0).AsString().trimmed();
    q.Next();
  }
  q.Close();
  return keys;
}

TDataSetProvider::Statement TDataSetProvider::buildStatement(TClientDataSet& dataSet,
                                                             const TDeltaRecord& change,
                                                             const QStringList& keys) {
  Statement st;
  const QString table = quoteIdent(tableName());
  // Parameters are numbered in the order of the calls: with two changed fields and one key, SET
  // uses :P0 and :P1 and the condition :P2. ApplyUpdates binds values[i] by the same number.
  auto bind = [&](const QVariant& v, TFieldType t) {
    st.values << v;
    st.types << t;
    return QStringLiteral(":P%1").arg(st.values.size() - 1);
  };
  // Compares with the old values, since the row in the database still holds them even when the key
  // itself was edited. A key column with no field in the dataset adds no condition; the row count
  // check in ApplyUpdates then catches a match on several rows.
  auto where = [&]() {
    QStringList conds;
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
      const TField& f = dataSet.Fields(i);
      const QString col = columnOf(dataSet, i);
      if (col.isEmpty()) continue;
      const bool isKey = keys.contains(col, Qt::CaseInsensitive);
      bool use = isKey;
      // Fields outside the key join by UpdateMode. In upWhereChanged a delete goes by key alone.
      // When another user has altered a compared column, the condition finds no row and
      // ApplyUpdates reports it.
      if (!use && (f.ProviderFlags() & pfInWhere) && comparable(f.DataType())) {
        if (UpdateMode == TUpdateMode::upWhereAll)
          use = true;
        else if (UpdateMode == TUpdateMode::upWhereChanged && change.kind == TUpdateKind::ukModify)
          use = change.changed[i];
      }
      if (!use) continue;
      const QVariant& old = change.oldValues[i];
      // In SQL a comparison with NULL is never true, so = with a null parameter would find no row.
      conds << (old.isNull() ? quoteIdent(col) + QStringLiteral(" IS NULL")
                             : quoteIdent(col) + QStringLiteral(" = ") + bind(old, f.DataType()));
    }
    if (conds.isEmpty())
      raise(QStringLiteral("Não foi possível determinar a chave da tabela %1 para gravar as alterações.")
                .arg(tableName()));
    return conds.join(QStringLiteral(" AND "));
  };

  switch (change.kind) {
    case TUpdateKind::ukInsert: {
      QStringList cols, marks;
      for (int i = 0; i < dataSet.FieldCount(); ++i) {
        const TField& f = dataSet.Fields(i);
        const QString col = columnOf(dataSet, i);
        // Null values are omitted, which leaves the column to its default in the database.
        if (col.isEmpty() || !(f.ProviderFlags() & pfInUpdate) || change.newValues[i].isNull()) continue;
        cols << quoteIdent(col);
        marks << bind(change.newValues[i], f.DataType());
      }
      if (cols.isEmpty())
        raise(QStringLiteral("Registro sem valores para incluir na tabela %1.").arg(tableName()));
      st.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
      break;
    }
    case TUpdateKind::ukModify: {
      QStringList sets;
      for (int i = 0; i < dataSet.FieldCount(); ++i) {
        const TField& f = dataSet.Fields(i);
        const QString col = columnOf(dataSet, i);
        if (col.isEmpty() || !(f.ProviderFlags() & pfInUpdate) || !change.changed[i]) continue;
        sets << quoteIdent(col) + QStringLiteral(" = ") + bind(change.newValues[i], f.DataType());
      }
      if (sets.isEmpty()) return st;  // nothing the table holds was changed
      const QString w = where();
      st.sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), w);
      break;
    }
    case TUpdateKind::ukDelete:
      st.sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where());
      break;
  }
  return st;
}

// Runs the changes in log order within one transaction level and, once that level has ended, lets
// OnReconcileError decide on the failures. An exception other than EDatabaseError leaves through
// the guard, which rolls back.
int TDataSetProvider::ApplyUpdates(TClientDataSet& dataSet, int maxErrors) {
  if (!query_ || !query_->Connection())
    raise(QStringLiteral("Provedor %1 sem consulta ou conexão.").arg(Name));
  TFDConnection& conn = *query_->Connection();
  const QStringList keys = keyColumns(dataSet);
  const QVector<TDeltaRecord> delta = dataSet.Delta();

  struct Failure {
    TDeltaRecord change;
    std::exception_ptr error;
  };
  QVector<quint64> applied;
  QVector<Failure> failures;
  bool tooMany = false;
  {
    TFDTransactionGuard guard(conn);
    for (const TDeltaRecord& change : delta) {
      bool inSavepoint = false;
      try {
        const Statement st = buildStatement(dataSet, change, keys);
        // A change that touches no column of the table counts as applied, so it can leave the
        // change log with the others.
        if (st.sql.isEmpty()) {
          applied << change.id;
          continue;
        }
        conn.ExecSQL(QStringLiteral("SAVEPOINT ") + kSavepoint);
        inSavepoint = true;
        TFDQuery q(&conn, TFDQuery::Kind::Plain);
        q.setSQL(st.sql);
        for (int i = 0; i < st.values.size(); ++i) {
          TFDParam& p = q.ParamByName(QStringLiteral("P%1").arg(i));
          p.DataType = st.types[i];
          p.setValue(st.values[i]);
        }
        const long long rows = q.ExecSQL();
        if (rows != 1) {
          conn.ExecSQL(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepoint);
          // Cleared because the raise below lands in this loop's own catch, which would otherwise
          // roll back a second time.
          inSavepoint = false;
          if (rows == 0)
            raise(QStringLiteral("Registro não encontrado ou alterado por outro usuário (tabela %1).")
                      .arg(tableName()));
          raise(QStringLiteral("A alteração atingiria %1 registros da tabela %2; nada foi gravado.")
                    .arg(rows)
                    .arg(tableName()));
        }
        conn.ExecSQL(QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint + QStringLiteral(" ONLY"));
        applied << change.id;
      } catch (const EDatabaseError&) {
        if (inSavepoint) conn.ExecSQL(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepoint);
        failures.append({change, std::current_exception()});
        // With maxErrors 0 the first failure stops the loop, with 2 the third does, and a negative
        // value sets no limit.
        if (maxErrors >= 0 && failures.size() > maxErrors) {
          tooMany = true;
          break;
        }
      }
    }
    if (tooMany) {
      // Undoes the changes that had succeeded too; applied is not handed on, so they stay in the
      // change log. Inside a caller's transaction this only marks it as doomed, and the caller's
      // outermost Commit then raises.
      guard.Rollback();
    } else {
      // Only what the database keeps leaves the change log: when a caller
      // holds the transaction, that is decided by its outermost commit.
      conn.AfterTransactionEnd(dataSet.holdApplied(applied));
      // Comes after the registration above, so that a commit that fails still reports back, with
      // false.
      guard.Commit();
    }
  }

  for (const Failure& f : failures) {
    TReconcileAction action = TReconcileAction::raSkip;
    if (dataSet.OnReconcileError) {
      dataSet.gotoDelta(f.change.id);
      try {
        std::rethrow_exception(f.error);
      } catch (const EDatabaseError& e) {
        dataSet.OnReconcileError(dataSet, e, f.change.kind, action);
      }
    }
    // raSkip, the preset, leaves the change as it is; raAbort also leaves the failures after it
    // unasked.
    if (action == TReconcileAction::raAbort) break;
    if (action == TReconcileAction::raMerge)
      dataSet.resolveDelta(f.change.id, true);
    else if (action == TReconcileAction::raCancel || action == TReconcileAction::raRefresh)
      dataSet.resolveDelta(f.change.id, false);
  }
  return static_cast<int>(failures.size());
}
