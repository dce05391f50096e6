// Provider between a TFDQuery and a client dataset: opening the dataset runs
// the query and copies its rows; ApplyUpdates turns the dataset's change log
// into parameterised INSERT/UPDATE/DELETE statements on the query's table,
// located by key (or by key and changed fields), inside the connection's
// default transaction. The applied changes leave the dataset's change log
// when the outermost level of that transaction commits.
#pragma once

#include "core/data/ClientDataSet.h"
#include "core/data/DataPacket.h"

#include <QString>
#include <QStringList>

class TFDQuery;
class TFDConnection;

enum class TUpdateMode { upWhereAll, upWhereChanged, upWhereKeyOnly };

class TDataSetProvider {
 public:
  explicit TDataSetProvider(TFDQuery* query = nullptr) : query_(query) {}
  virtual ~TDataSetProvider() = default;
  TDataSetProvider(const TDataSetProvider&) = delete;
  TDataSetProvider& operator=(const TDataSetProvider&) = delete;

  QString Name;
  void setDataSet(TFDQuery* query) { query_ = query; }
  TFDQuery* DataSet() const { return query_; }

  // Empty: the table of the query's first field that has one.
  QString UpdateTableName;
  TUpdateMode UpdateMode = TUpdateMode::upWhereKeyOnly;

  // Runs the query with the dataset's parameters and returns all its rows.
  virtual TDataPacket GetRecords(const TFDParams& params);
  // Applies the change log of the dataset; returns the number of errors.
  virtual int ApplyUpdates(TClientDataSet& dataSet, int maxErrors);

  // The statement built for one change (exposed for the error messages and
  // the tests); the values go to the parameters P0, P1, ...
  struct Statement {
    QString sql;
    QVariantList values;
    QList<TFieldType> types;
  };
  Statement buildStatement(TClientDataSet& dataSet, const TDeltaRecord& change,
                           const QStringList& keyColumns);

 private:
  QString tableName() const;
  QStringList keyColumns(TClientDataSet& dataSet);
  QString columnOf(TClientDataSet& dataSet, int field) const;

  TFDQuery* query_ = nullptr;
  QList<TFieldDef> queryDefs_;  // as the last GetRecords described them
};
