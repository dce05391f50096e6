// In-memory client dataset: typed fields over rows held in memory, a cursor,
// edit/insert/delete with a change log (old and new values), filters,
// ascending indexes, clones sharing the same data, the XML data packet and
// ApplyUpdates through a TDataSetProvider. The standard kind also carries the
// house rules on keys and client databases (DB parameter, key and DB fields
// flagged for the provider, DB value and temporary negative key on a new
// record, developer-mode report of empty required fields).
#pragma once

#include "core/data/DataPacket.h"
#include "core/data/DataSetField.h"
#include "core/data/FDQuery.h"
#include "core/data/FirebirdError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

class TDataSetProvider;
class TFilterExpression;

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };
enum class TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };
enum class TUpdateKind { ukModify, ukInsert, ukDelete };
enum class TReconcileAction { raSkip, raAbort, raMerge, raCorrect, raCancel, raRefresh };
enum class TDataAction { daFail, daAbort, daRetry };
enum TLocateOption : unsigned { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = unsigned;

// One pending change as the provider applies it.
struct TDeltaRecord {
  quint64 id = 0;
  TUpdateKind kind = TUpdateKind::ukModify;
  QVector<QVariant> oldValues;  // values before the change (null for an insert)
  QVector<QVariant> newValues;  // current values
  QVector<bool> changed;        // fields assigned since the record was loaded
};

struct TDataRow;
struct TDataStore;

class TClientDataSet {
 public:
  enum class Kind {
    Standard,  // with the house rules
    Plain,     // the library's dataset as it comes
  };

  explicit TClientDataSet(Kind kind = Kind::Standard);
  ~TClientDataSet();
  TClientDataSet(const TClientDataSet&) = delete;
  TClientDataSet& operator=(const TClientDataSet&) = delete;

  QString Name;
  Kind kind() const { return kind_; }
  bool HouseRules() const { return kind_ == Kind::Standard; }

  TFieldDefs FieldDefs;
  // Persistent fields: given before the dataset opens and kept across
  // Close/Open; each open matches them to the data's fields by name and
  // gives those fields their caption and edit mask (applyPersistentFields,
  // FieldTypes.h; a text size that differs from the data's is refused).
  TFieldDefs PersistentFields;
  TFDParams Params;
  QString FileName;  // loaded by Open() when there is no provider

  void setProvider(TDataSetProvider* provider) { provider_ = provider; }
  TDataSetProvider* Provider() const { return provider_; }

  // Events, run before the house rule of the same moment.
  std::function<void(TClientDataSet&)> BeforeOpen, AfterOpen, OnNewRecord, BeforePost, AfterPost,
      BeforeDelete, AfterDelete, AfterScroll;
  std::function<void(TClientDataSet&, const EDatabaseError&, TDataAction&)> OnPostError;
  std::function<void(TClientDataSet&, const EDatabaseError&, TUpdateKind, TReconcileAction&)>
      OnReconcileError;
  std::function<void(TClientDataSet&, bool& accept)> OnFilterRecord;

  // ----- state
  void CreateDataSet();
  void Open();
  void Close();
  bool Active() const { return state_ != TDataSetState::dsInactive; }
  void setActive(bool on) { on ? Open() : Close(); }
  TDataSetState State() const { return state_; }

  // ----- cursor
  void First();
  void Next();
  void Prior();
  void Last();
  bool Eof() const;
  bool Bof() const;
  bool IsEmpty() const { return RecordCount() == 0; }
  int RecNo() const;  // 1-based, 0 when there is no current record
  void setRecNo(int recNo);
  int RecordCount() const;
  bool Locate(const QString& fieldNames, const QVariant& values, TLocateOptions options = 0);

  // ----- fields
  int FieldCount() const { return static_cast<int>(fields_.size()); }
  TField& Fields(int i) { return *fields_[static_cast<size_t>(i)]; }
  TField* FindField(const QString& name);
  TField& FieldByName(const QString& name);  // throws when missing

  // ----- editing
  void Append();
  void Insert();
  void Edit();
  void Post();
  void Cancel();
  void Delete();
  void AppendRecord(const QVariantList& values);

  // ----- filters and indexes
  const QString& Filter() const { return filterText_; }
  void setFilter(const QString& text);
  bool Filtered() const { return filtered_; }
  void setFiltered(bool on);
  const QString& IndexFieldNames() const { return indexFieldNames_; }
  void setIndexFieldNames(const QString& names);
  // Named indexes: fields separated by ";", ascending or descending. Selecting
  // one by name orders the rows by it; setting IndexFieldNames drops the name.
  struct TIndexDef {
    QString Name;
    QString Fields;
    bool Descending = false;
  };
  const QList<TIndexDef>& IndexDefs() const { return indexDefs_; }
  void AddIndex(const QString& name, const QString& fields, bool descending);
  void ClearIndexDefs();
  const QString& IndexName() const { return indexName_; }
  void setIndexName(const QString& name);
  // Re-reads the rows through the filter and index (after OnFilterRecord changed).
  void Resync();
  void CloneCursor(TClientDataSet& source, bool reset);

  // ----- change log
  int ChangeCount() const;
  void MergeChangeLog();
  void CancelUpdates();
  TUpdateStatus UpdateStatus() const;
  void EmptyDataSet();
  int ApplyUpdates(int maxErrors);

  // ----- data packets
  QByteArray SaveToXml();  // the XMLData of the library
  QByteArray XMLData() { return SaveToXml(); }
  void LoadFromXml(const QByteArray& xml);
  void SaveToFile(const QString& path);
  void LoadFromFile(const QString& path);
  // Appends the rows of a further packet; a packet that cannot be read or
  // whose fields do not match raises EDatabaseError and appends nothing.
  void AppendData(const QByteArray& xml);

  // ----- provider side
  QVector<TDeltaRecord> Delta() const;  // pending changes, in the order made
  // merge: the change reached the database (it leaves the log);
  // otherwise the record goes back to its values before the change.
  void resolveDelta(quint64 id, bool merge);
  // The changes ids were applied inside a transaction that a caller still
  // holds: Delta() leaves them out meanwhile, and the routine returned takes
  // them out of the log when that transaction commits (true) or keeps them
  // pending, to be saved again, when it is rolled back (false).
  std::function<void(bool committed)> holdApplied(const QVector<quint64>& ids);
  // Moves the cursor to the record of a pending change when it is visible.
  bool gotoDelta(quint64 id);
  void loadPacket(const TDataPacket& packet, bool append);
  TDataPacket toPacket() const;

  // The cached names of the key and DB fields (house rules).
  const QString& keyFieldName() const { return keyField_; }
  const QString& dbFieldName() const { return dbField_; }

 private:
  // resolveDelta for every change of the log, in one pass.
  void resolveTodas(bool merge);
  friend class TField;
  QVariant fieldValue(int index) const;
  void setFieldValue(int index, const QVariant& v);
  QVariant fieldOldValue(int index) const;
  QVariant fieldNewValue(int index) const;
  bool fieldChanged(int index) const;

  void checkActive() const;
  void checkBrowse();  // posts a pending edit
  void openWith(const std::function<void()>& fill);
  void buildFields();
  void sync() const;
  void rebuildView(TDataRow* keep) const;
  bool accepts(TDataRow* row) const;
  TDataRow* current() const;
  void touch();
  void beginInsert(bool append);
  void checkRequired();

  // House rules (ClientDataSetRules.cpp).
  void ruleDbParameter();
  void ruleKeyAndDbFields();
  void ruleNewRecord();
  void ruleTemporaryKey(TField& key);
  void ruleDesignReport();

  Kind kind_;
  TDataSetState state_ = TDataSetState::dsInactive;
  TDataSetProvider* provider_ = nullptr;
  std::shared_ptr<TDataStore> store_;
  std::vector<std::unique_ptr<TField>> fields_;

  // The visible rows in index order, rebuilt when the store changes.
  mutable std::vector<TDataRow*> view_;
  mutable quint64 viewVersion_ = 0;
  mutable int pos_ = -1;
  mutable bool bof_ = true, eof_ = true;
  TDataRow* evalRow_ = nullptr;  // the row a filter is looking at

  QVector<QVariant> buffer_;
  QVector<bool> bufferChanged_;
  qsizetype insertAt_ = -1;  // store position of the record being inserted

  QString filterText_;
  bool filtered_ = false;
  std::shared_ptr<TFilterExpression> filterExpr_;
  void applyIndex(const QString& names, bool descending);
  QString indexFieldNames_;
  QVector<int> indexFields_;
  bool indexDescending_ = false;
  QList<TIndexDef> indexDefs_;
  QString indexName_;

  QString keyField_, dbField_;
};

// Comparison of two values of a field kind (null first), as indexes order them.
int compareFieldValues(const QVariant& a, const QVariant& b, TFieldType type);
