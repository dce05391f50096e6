// SQL statement with named parameters (":EMPRESA") and a forward-only cursor
// over the Firebird object API. Values are bound by the type the server
// describes for each parameter; fields decode straight from the fetch buffer.
#pragma once

#include "core/data/Currency.h"
#include "core/data/FieldTypes.h"
#include "core/data/FirebirdError.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class TFDConnection;
class TFDTransaction;
class TFDQuery;

namespace Firebird {
class IStatement;
class IResultSet;
class IMessageMetadata;
class ITransaction;
}  // namespace Firebird
namespace fbapi {
class Status;
}

class TFDParam {
 public:
  explicit TFDParam(QString name) : name_(std::move(name)) {}
  const QString& Name() const { return name_; }

  // The declared kind, when the caller fixes it (ftUnknown: from the value).
  TFieldType DataType = TFieldType::ftUnknown;

  void setValue(const QVariant& v) { value_ = v; }
  const QVariant& Value() const { return value_; }
  void Clear() { value_ = QVariant(); }
  bool IsNull() const { return value_.isNull(); }

  void setAsString(const QString& v) { value_ = v; }
  void setAsInteger(int v) { value_ = v; }
  void setAsLargeInt(qint64 v) { value_ = v; }
  void setAsFloat(double v) { value_ = v; }
  void setAsCurrency(Currency v) { value_ = QVariant::fromValue(v); }
  void setAsDate(const QDate& v) { value_ = v; }
  void setAsDateTime(const QDateTime& v) { value_ = v; }
  void setAsBoolean(bool v) { value_ = v; }
  void setAsBytes(const QByteArray& v) { value_ = v; }

 private:
  QString name_;
  QVariant value_;
};

class TFDParams {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  TFDParam& operator[](int i) { return *items_[static_cast<size_t>(i)]; }
  const TFDParam& operator[](int i) const { return *items_[static_cast<size_t>(i)]; }
  TFDParam* FindParam(const QString& name) const;    // case-insensitive
  TFDParam& ParamByName(const QString& name) const;  // throws when missing
  void rebuild(const QStringList& names);            // keeps values of names that stay
 private:
  std::vector<std::unique_ptr<TFDParam>> items_;
};

class TFDField {
 public:
  const TFieldDef& Def() const { return def_; }
  const QString& FieldName() const { return def_.Name; }
  TFieldType DataType() const { return def_.DataType; }
  int Size() const { return def_.Size; }
  QString DisplayLabel() const { return def_.DisplayLabel.isEmpty() ? def_.Name : def_.DisplayLabel; }
  const QString& EditMask() const { return def_.EditMask; }

  bool IsNull() const;
  QVariant Value() const;
  QString AsString() const;
  // AsString written into destino, reusing its memory (no text of its own
  // for character, integer and date columns).
  void AsStringTo(QString& destino) const;
  int AsInteger() const;
  qint64 AsLargeInt() const;
  double AsFloat() const;
  Currency AsCurrency() const;
  // Rounded half away from zero to `decimals` (0..4) in one step.
  Currency AsCurrency(int decimals) const;
  QDate AsDate() const;
  QDateTime AsDateTime() const;
  bool AsBoolean() const;
  QByteArray AsBytes() const;

 private:
  friend class TFDQuery;
  TFDQuery* owner_ = nullptr;
  TFieldDef def_;
  unsigned sqlType_ = 0, length_ = 0, offset_ = 0, nullOffset_ = 0, charSet_ = 0;
  int sqlScale_ = 0, subType_ = 0;
};

class TFDQuery {
 public:
  // Which house rules the query carries (see Intercept.h).
  enum class Kind {
    Standard,  // key and DB field definitions are not required
    Released,  // ends its transaction when the cursor closes
    Plain,     // no house rules
  };

  explicit TFDQuery(TFDConnection* connection = nullptr, Kind kind = Kind::Standard);
  ~TFDQuery();
  TFDQuery(const TFDQuery&) = delete;
  TFDQuery& operator=(const TFDQuery&) = delete;

  QString Name;
  int FetchBatch = 200;    // rows asked from the server at a time
  bool ParamCheck = true;  // false: ':' is not a parameter marker (PSQL blocks)
  // Texts of the statement that never leave it in an error (a password in a
  // statement that takes no parameters): the text and the context of a
  // failure carry "****" in their place.
  QStringList Secrets;
  // Persistent fields, kept across Close/Open and matched to the result's
  // columns by name at each open (applyPersistentFields, FieldTypes.h). A
  // text size given here is the size the server delivers the column in: a
  // longer value fails the fetch with the server's truncation error. Columns
  // without a persistent field are read as the server describes them.
  TFieldDefs PersistentFields;

  void setConnection(TFDConnection* c);
  TFDConnection* Connection() const { return connection_; }
  void setTransaction(TFDTransaction* t) { transaction_ = t; }
  TFDTransaction* Transaction() const { return transaction_; }
  Kind kind() const { return kind_; }

  void setSQL(const QString& sql);
  const QString& SQL() const { return sql_; }

  TFDParams& Params() { return params_; }
  TFDParam& ParamByName(const QString& name) { return params_.ParamByName(name); }

  void Prepare();
  bool Prepared() const { return statement_ != nullptr; }
  void Unprepare();

  void Open();
  void Open(const QString& sql) {
    setSQL(sql);
    Open();
  }
  void Close();
  bool Active() const { return opened_; }
  bool Eof() const { return eof_; }
  void Next();

  long long ExecSQL();
  long long ExecSQL(const QString& sql) {
    setSQL(sql);
    return ExecSQL();
  }
  long long RowsAffected() const { return rowsAffected_; }

  int FieldCount() const { return static_cast<int>(fields_.size()); }
  TFDField& Fields(int i) { return fields_[static_cast<size_t>(i)]; }
  TFDField* FindField(const QString& name);
  TFDField& FieldByName(const QString& name);
  QStringList FieldNames() const;

  // The statement text as sent to the server ('?' in place of names).
  const QString& ProcessedSQL() const { return processedSql_; }
  // Splits ":NAME" markers out of a statement; quoted text and comments stay.
  static QString parseParameters(const QString& sql, QStringList* names);

 private:
  friend class TFDField;
  friend class TFDConnection;
  Firebird::ITransaction* useTransaction(TFDTransaction** owner = nullptr);
  void endAutoTransaction(bool commit);
  Firebird::IMessageMetadata* bindParameters(QByteArray& buffer);
  void describeFields();
  void applyPersistentFieldDefs();
  QByteArray readBlob(const unsigned char* blobId) const;
  void connectionClosing();
  // An open cursor or a transaction of its own is still alive.
  bool holdsWork() const { return cursor_ != nullptr || autoTx_ != nullptr; }
  bool cursorTransactionAlive() const;
  // The error of a failed call, with the statement as its context and the
  // secrets hidden.
  EFDDBEngineException engineError(Firebird::IStatus* status) const;

  TFDConnection* connection_ = nullptr;
  TFDTransaction* transaction_ = nullptr;
  Kind kind_;
  QString sql_, processedSql_;
  QStringList paramOrder_;
  TFDParams params_;
  Firebird::IStatement* statement_ = nullptr;
  Firebird::IResultSet* cursor_ = nullptr;
  Firebird::IMessageMetadata* outMeta_ = nullptr;
  Firebird::ITransaction* autoTx_ = nullptr;    // started by this statement
  Firebird::ITransaction* cursorTx_ = nullptr;  // the rows were read in it
  TFDTransaction* cursorOwner_ = nullptr;       // its owner, null for autoTx_
  std::vector<TFDField> fields_;
  QByteArray outBuffer_;
  // The status of the row fetches: one for the query's life, not one per row.
  std::unique_ptr<fbapi::Status> fetchStatus_;
  bool opened_ = false, eof_ = true, singleRow_ = false;
  bool hasRow_ = false;  // the fetch buffer holds a row of the result
  long long rowsAffected_ = -1;
};
