// TClientDataSet: state, cursor, editing and the change log. Data packets,
// files and clones are in ClientDataSetPacket.cpp, the house rules in
// ClientDataSetRules.cpp.
#include "core/data/ClientDataSet.h"

#include "core/data/ClientDataSetStore.h"
#include "core/data/DataSetFilter.h"
#include "core/data/DataSetProvider.h"

#include <QFile>
#include <algorithm>

namespace {
// Keeps rows in a store that clones may share and shows them through a view of row pointers,
// shaped by filter and index. Changes to the rows raise the store's version; sync compares it with
// the view's and rebuilds the view before the cursor is used. Edit and Insert fill a buffer, field
// assignments change it, and Post writes it to the store or Cancel drops it; First, Next and
// Locate post a pending edit first. Posted changes stay on their rows as status, original values
// and sequence number, from which Delta builds the list for the provider.
[[noreturn]] void raise(const QString& text) { throw EDatabaseError(text); }
}  // namespace

// Two nulls count as equal, and a null comes before a value; an index that runs descending
// therefore puts its nulls last.
int compareFieldValues(const QVariant& a, const QVariant& b, TFieldType type) {
  const bool an = a.isNull(), bn = b.isNull();
  if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
  auto cmp = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
  switch (type) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
    case TFieldType::ftBoolean:
      return cmp(a.toLongLong(), b.toLongLong());
    case TFieldType::ftFloat:
      return cmp(a.toDouble(), b.toDouble());
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd:
      // Both sides go through the column's type first, so an amount held as text or double is
      // compared as an amount and not in the form it arrived in.
      return cmp(coerceToFieldType(a, type).value<Currency>().raw(),
                 coerceToFieldType(b, type).value<Currency>().raw());
    case TFieldType::ftDate:
      return cmp(a.toDate(), b.toDate());
    case TFieldType::ftTime:
      return cmp(a.toTime(), b.toTime());
    case TFieldType::ftDateTime:
      return cmp(a.toDateTime(), b.toDateTime());
    case TFieldType::ftBlob:
      return cmp(a.toByteArray(), b.toByteArray());
    default: {
      // The order follows character codes and not the locale: "Z" comes before "a", and accented
      // letters come after the plain alphabet.
      const int c = QString::compare(a.toString(), b.toString(), Qt::CaseSensitive);
      return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
  }
}

TClientDataSet::TClientDataSet(Kind kind) : kind_(kind) {}
TClientDataSet::~TClientDataSet() = default;

// ---------------------------------------------------------------- state

void TClientDataSet::checkActive() const {
  if (state_ == TDataSetState::dsInactive)
    raise(QStringLiteral("Operação não permitida em um conjunto de dados fechado (%1).").arg(Name));
}

// Callers that move the cursor or change the order come through here, because the buffer belongs
// to the current row. An exception from Post stops the caller before it moves, and the edit stays
// open.
void TClientDataSet::checkBrowse() {
  checkActive();
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) Post();
}

void TClientDataSet::touch() {
  if (store_) ++store_->version;
}

// Compares number, names and types of the fields with the store's. On a match the TField objects
// survive, so pointers to them held by callers stay valid; otherwise they are destroyed and built
// anew.
void TClientDataSet::buildFields() {
  const QList<TFieldDef>& defs = store_->defs;
  bool same = fields_.size() == static_cast<size_t>(defs.size());
  for (int i = 0; same && i < defs.size(); ++i)
    same = fields_[static_cast<size_t>(i)]->FieldName().compare(defs[i].Name, Qt::CaseInsensitive) == 0 &&
           fields_[static_cast<size_t>(i)]->DataType() == defs[i].DataType;
  if (same) {
    // A reopen on the same structure keeps the fields and their flags; the
    // captions and masks follow the persistent fields.
    for (int i = 0; i < defs.size(); ++i) {
      TFieldDef& d = fields_[static_cast<size_t>(i)]->def_;
      d.DisplayLabel = defs[i].DisplayLabel;
      d.EditMask = defs[i].EditMask;
    }
    return;
  }
  fields_.clear();
  for (int i = 0; i < defs.size(); ++i) fields_.push_back(std::make_unique<TField>(this, i, defs[i]));
}

// Common path of Open and CreateDataSet; fill must leave a store in store_. BeforeOpen and the DB
// parameter rule run before it, so what they set in Params is there when the provider is asked for
// rows.
void TClientDataSet::openWith(const std::function<void()>& fill) {
  if (Active()) return;
  if (BeforeOpen) BeforeOpen(*this);
  if (HouseRules()) ruleDbParameter();
  fill();
  try {
    if (PersistentFields.Count() > 0) {
      // Clones share the store: they see the captions and masks too.
      QList<TFieldDef> defs = store_->defs;
      applyPersistentFields(PersistentFields, defs, Name, true);
      store_->defs = defs;
    }
  } catch (...) {
    // Persistent fields that do not fit the data leave no store behind, and state_ is still
    // inactive, so the dataset counts as closed.
    store_.reset();
    throw;
  }
  FieldDefs.Clear();
  for (const TFieldDef& d : store_->defs) FieldDefs.Add(d);
  buildFields();
  // The state must change before First, whose checkActive would otherwise refuse a dataset that
  // still counts as closed.
  state_ = TDataSetState::dsBrowse;
  if (HouseRules()) ruleKeyAndDbFields();
  viewVersion_ = 0;
  pos_ = -1;
  First();
  if (AfterOpen) AfterOpen(*this);
  if (HouseRules()) ruleKeyAndDbFields();
}

void TClientDataSet::CreateDataSet() {
  if (FieldDefs.Count() == 0)
    raise(QStringLiteral("Não há definições de campos para criar o conjunto de dados %1.").arg(Name));
  // openWith returns at once on an active dataset, so without this Close the old rows would stay
  // in place.
  Close();
  const QList<TFieldDef> defs = FieldDefs.items();
  openWith([&] {
    store_ = std::make_shared<TDataStore>();
    store_->defs = defs;
  });
}

void TClientDataSet::Open() {
  if (Active()) return;
  openWith([&] {
    TDataPacket packet;
    // A provider wins over FileName: the file is read only when no provider is set.
    if (provider_) {
      packet = provider_->GetRecords(Params);
    } else if (!FileName.isEmpty()) {
      QFile f(FileName);
      if (!f.open(QIODevice::ReadOnly))
        raise(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(FileName, f.errorString()));
      packet = DataPacket::read(f.readAll());
    } else {
      raise(QStringLiteral("Provedor de dados ou pacote de dados ausente (%1).").arg(Name));
    }
    store_ = std::make_shared<TDataStore>();
    store_->defs = packet.fields;
    loadPacket(packet, false);
  });
}

// A pending edit is dropped, not posted. The change log goes with the store unless a clone still
// holds it. fields_ stays, so that buildFields can reuse the objects on the next open.
void TClientDataSet::Close() {
  if (!Active()) return;
  buffer_.clear();
  state_ = TDataSetState::dsInactive;
  store_.reset();
  view_.clear();
  pos_ = -1;
  bof_ = eof_ = true;
}

// ---------------------------------------------------------------- view

bool TClientDataSet::accepts(TDataRow* row) const {
  if (!filtered_) return true;
  auto* self = const_cast<TClientDataSet*>(this);
  // While evalRow_ is set, fieldValue reads from this row instead of the buffer or the current
  // record, so OnFilterRecord can use the ordinary field methods. It must be cleared on both ways
  // out, or later reads would keep returning this row.
  self->evalRow_ = row;
  bool ok = true;
  try {
    if (filterExpr_) {
      ok = filterExpr_->evaluate([&](const QString& name, QVariant* v, TFieldType* t) {
        const int i = FieldDefs.IndexOf(name);
        if (i < 0) return false;
        *v = row->values[i];
        *t = store_->defs[i].DataType;
        return true;
      });
    }
    // The handler sees only rows that the filter expression accepted; it can turn such a row down
    // but cannot bring back a rejected one.
    if (ok && OnFilterRecord) self->OnFilterRecord(*self, ok);
  } catch (...) {
    self->evalRow_ = nullptr;
    throw;
  }
  self->evalRow_ = nullptr;
  return ok;
}

// Deleted rows stay in the store for the change log but are left out here. The cursor follows keep
// by its id; when that row is gone or filtered out, the old position is used within the new
// bounds.
void TClientDataSet::rebuildView(TDataRow* keep) const {
  const quint64 keepId = keep ? keep->id : 0;
  view_.clear();
  if (!store_) return;
  for (const auto& r : store_->rows)
    if (r->status != TUpdateStatus::usDeleted && accepts(r.get())) view_.push_back(r.get());
  if (!indexFields_.isEmpty()) {
    // The stable sort leaves rows with equal keys in store order. Descending applies to all fields
    // of the index together, not to one of them.
    std::stable_sort(view_.begin(), view_.end(), [&](TDataRow* a, TDataRow* b) {
      for (int f : indexFields_) {
        const int c = compareFieldValues(a->values[f], b->values[f], store_->defs[f].DataType);
        if (c != 0) return indexDescending_ ? c > 0 : c < 0;
      }
      return false;
    });
  }
  viewVersion_ = store_->version;
  int found = -1;
  for (size_t i = 0; keepId && i < view_.size(); ++i)
    if (view_[i]->id == keepId) found = static_cast<int>(i);
  const int n = static_cast<int>(view_.size());
  // With position 4 and 3 rows left the cursor lands on 2, the last row; with no rows n - 1 gives
  // -1, which stands for no current record.
  pos_ = found >= 0 ? found : std::min(std::max(pos_, 0), n - 1);
  bof_ = eof_ = n == 0;
}

void TClientDataSet::sync() const {
  if (!store_ || viewVersion_ == store_->version) return;
  // The kept row is looked up by id among the rows that still exist.
  TDataRow* keep = nullptr;
  if (pos_ >= 0 && static_cast<size_t>(pos_) < view_.size()) {
    const TDataRow* old = view_[static_cast<size_t>(pos_)];
    // Only the address of the old row is compared and its content is not read, because a deletion
    // through a clone may already have freed it.
    for (const auto& r : store_->rows)
      if (r.get() == old) keep = r.get();
  }
  rebuildView(keep);
}

// The pointer belongs to the store and must not be kept across a deletion or a reload. Null means
// an empty view or a closed dataset.
TDataRow* TClientDataSet::current() const {
  sync();
  if (pos_ < 0 || static_cast<size_t>(pos_) >= view_.size()) return nullptr;
  return view_[static_cast<size_t>(pos_)];
}

void TClientDataSet::Resync() {
  checkActive();
  viewVersion_ = 0;
  sync();
}

void TClientDataSet::setFilter(const QString& text) {
  // Parsing comes before any assignment, so a text on which parse throws leaves the previous
  // filter in force.
  auto expr = TFilterExpression::parse(text);
  filterText_ = text;
  filterExpr_ = expr;
  if (Active() && filtered_) {
    Resync();
    First();
  }
}

void TClientDataSet::setFiltered(bool on) {
  filtered_ = on;
  if (Active()) {
    checkBrowse();
    Resync();
    First();
  }
}

void TClientDataSet::AddIndex(const QString& name, const QString& fields, bool descending) {
  for (const TIndexDef& d : indexDefs_)
    if (d.Name.compare(name, Qt::CaseInsensitive) == 0)
      raise(QStringLiteral("Índice '%1' já existe.").arg(name));
  indexDefs_.append({name, fields, descending});
}

void TClientDataSet::ClearIndexDefs() {
  indexDefs_.clear();
  indexName_.clear();
}

void TClientDataSet::setIndexName(const QString& name) {
  if (name.isEmpty()) {
    setIndexFieldNames({});
    return;
  }
  for (const TIndexDef& d : indexDefs_) {
    if (d.Name.compare(name, Qt::CaseInsensitive) != 0) continue;
    // applyIndex may throw on an unknown field, so the name is recorded only once the order is in
    // place.
    applyIndex(d.Fields, d.Descending);
    indexName_ = d.Name;
    return;
  }
  raise(QStringLiteral("Índice '%1' não encontrado.").arg(name));
}

void TClientDataSet::setIndexFieldNames(const QString& names) {
  applyIndex(names, false);
  indexName_.clear();
}

void TClientDataSet::applyIndex(const QString& names, bool descending) {
  QVector<int> idx;
  for (const QString& part : names.split(u';', Qt::SkipEmptyParts)) {
    const QString n = part.trimmed();
    if (n.isEmpty()) continue;
    const int i = FieldDefs.IndexOf(n);
    if (i < 0) {
      if (Active()) raise(QStringLiteral("Campo '%1' não encontrado.").arg(n));
      continue;
    }
    idx.append(i);
  }
  // The index members are assigned after the loop, so an unknown field on an open dataset raises
  // with the previous index still whole.
  indexFieldNames_ = names;
  indexFields_ = idx;
  indexDescending_ = descending;
  if (Active()) {
    checkBrowse();
    // The current row is taken before the rebuild, so the cursor stays on the same record while
    // its position changes with the new order.
    TDataRow* keep = current();
    rebuildView(keep);
  }
}

// ---------------------------------------------------------------- cursor

void TClientDataSet::First() {
  checkBrowse();
  sync();
  pos_ = view_.empty() ? -1 : 0;
  bof_ = true;
  eof_ = view_.empty();
  if (AfterScroll) AfterScroll(*this);
}

void TClientDataSet::Last() {
  checkBrowse();
  sync();
  pos_ = static_cast<int>(view_.size()) - 1;
  eof_ = true;
  bof_ = view_.empty();
  if (AfterScroll) AfterScroll(*this);
}

// eof_ is set by a move past the last row, not by reaching it. With 3 rows, two calls after First
// stand on the third; one more leaves the position there and sets Eof, which is what ends a loop
// that tests Eof.
void TClientDataSet::Next() {
  checkBrowse();
  sync();
  if (pos_ + 1 < static_cast<int>(view_.size())) {
    ++pos_;
    bof_ = eof_ = false;
    if (AfterScroll) AfterScroll(*this);
  } else {
    eof_ = true;
  }
}

void TClientDataSet::Prior() {
  checkBrowse();
  sync();
  if (pos_ > 0) {
    --pos_;
    bof_ = eof_ = false;
    if (AfterScroll) AfterScroll(*this);
  } else {
    bof_ = true;
  }
}

bool TClientDataSet::Eof() const {
  if (!Active()) return true;
  sync();
  return eof_ || view_.empty();
}

bool TClientDataSet::Bof() const {
  if (!Active()) return true;
  sync();
  return bof_ || view_.empty();
}

int TClientDataSet::RecNo() const {
  if (state_ == TDataSetState::dsInsert) return 0;
  return current() ? pos_ + 1 : 0;
}

// A number outside 1 to the row count is ignored and the cursor stays where it was. AfterScroll is
// not called.
void TClientDataSet::setRecNo(int recNo) {
  checkBrowse();
  sync();
  if (recNo < 1 || recNo > static_cast<int>(view_.size())) return;
  pos_ = recNo - 1;
  bof_ = eof_ = false;
}

int TClientDataSet::RecordCount() const {
  if (!Active()) return 0;
  sync();
  return static_cast<int>(view_.size());
}

// Searches the visible rows from the first one in view order. A hit moves the cursor and calls
// AfterScroll; a miss leaves the cursor in place. Several fields need a list with one value for
// each, such as "A;B" with two values.
bool TClientDataSet::Locate(const QString& fieldNames, const QVariant& values, TLocateOptions options) {
  checkBrowse();
  QVector<int> idx;
  for (const QString& part : fieldNames.split(u';', Qt::SkipEmptyParts)) {
    const int i = FieldDefs.IndexOf(part.trimmed());
    if (i < 0) raise(QStringLiteral("Campo '%1' não encontrado.").arg(part.trimmed()));
    idx.append(i);
  }
  if (idx.isEmpty()) return false;
  QVariantList wanted;
  if (idx.size() == 1)
    wanted << (values.metaType().id() == QMetaType::QVariantList && values.toList().size() == 1
                   ? values.toList().first()
                   : values);
  else
    wanted = values.toList();
  if (wanted.size() != idx.size())
    raise(QStringLiteral("Número de valores diferente do número de campos em Locate (%1).").arg(fieldNames));
  QVector<QVariant> typed(idx.size());
  for (int k = 0; k < idx.size(); ++k) {
    const TFieldDef& d = store_->defs[idx[k]];
    // The wanted values are converted once, before the scan, so that each row needs only a
    // comparison.
    typed[k] = isTextType(d.DataType)
                   ? QVariant(wanted[k].isNull() ? QVariant() : QVariant(wanted[k].toString()))
                   : coerceToFieldType(wanted[k], d.DataType, d.Scale);
  }
  sync();
  const Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
  for (size_t r = 0; r < view_.size(); ++r) {
    bool match = true;
    for (int k = 0; match && k < idx.size(); ++k) {
      const QVariant& have = view_[r]->values[idx[k]];
      const TFieldDef& d = store_->defs[idx[k]];
      // A null matches only another null; in particular it does not match an empty text that is
      // not null.
      if (typed[k].isNull() || have.isNull()) {
        match = typed[k].isNull() && have.isNull();
      } else if (isTextType(d.DataType)) {
        const QString h = have.toString(), w = typed[k].toString();
        // The partial and case options act on text fields alone. With the partial option "Sa"
        // finds "Saldo"; numbers and dates must be equal in full.
        match = (options & loPartialKey) ? h.startsWith(w, cs) : h.compare(w, cs) == 0;
      } else {
        match = compareFieldValues(have, typed[k], d.DataType) == 0;
      }
    }
    if (match) {
      pos_ = static_cast<int>(r);
      bof_ = eof_ = false;
      if (AfterScroll) AfterScroll(*this);
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------- fields

TField* TClientDataSet::FindField(const QString& name) {
  for (auto& f : fields_)
    if (mesmoNome(f->FieldName(), name)) return f.get();
  return nullptr;
}

TField& TClientDataSet::FieldByName(const QString& name) {
  TField* f = FindField(name);
  if (!f)
    raise(QStringLiteral("%1: Campo '%2' não encontrado.")
              .arg(Name.isEmpty() ? QStringLiteral("Conjunto de dados") : Name, name));
  return *f;
}

QVariant TClientDataSet::fieldValue(int index) const {
  // The row under a filter comes first, since the view can be rebuilt while an edit is open and
  // the buffer would then give the same values for every row tested.
  if (evalRow_) return evalRow_->values[index];
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) return buffer_.value(index);
  const TDataRow* r = Active() ? current() : nullptr;
  return r ? r->values[index] : QVariant();
}

void TClientDataSet::setFieldValue(int index, const QVariant& v) {
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert)
    raise(QStringLiteral("O conjunto de dados %1 não está em modo de edição ou inserção.").arg(Name));
  const TFieldDef& d = store_->defs[index];
  const bool texto = d.DataType == TFieldType::ftString || d.DataType == TFieldType::ftFixedChar;
  const bool deTexto = v.metaType().id() == QMetaType::QString;
  QVariant value;
  if (deTexto && (texto || d.DataType == TFieldType::ftMemo)) {
    value = v;  // a text into a text field needs no conversion
  } else {
    try {
      value = coerceToFieldType(v, d.DataType, d.Scale);
    } catch (const EDataConversion& e) {
      throw EDataConversion(QStringLiteral("Campo '%1': %2").arg(d.Name, e.Message()));
    }
  }
  // Text longer than the column is cut, as the library's string fields did.
  if (texto && d.Size > 0 && value.metaType().id() == QMetaType::QString) {
    const QString& t = *static_cast<const QString*>(value.constData());
    if (t.size() > d.Size) value = t.left(d.Size);
  }
  buffer_[index] = std::move(value);
  // Assignment alone marks the field, even when the value equals the old one, so posting it puts
  // the row in the change log.
  bufferChanged_[index] = true;
}

QVariant TClientDataSet::fieldOldValue(int index) const {
  const TDataRow* r =
      evalRow_ ? evalRow_ : (Active() && state_ != TDataSetState::dsInsert ? current() : nullptr);
  if (!r) return {};
  // An inserted record has no earlier values, so its old value is empty even after further edits.
  if (r->status == TUpdateStatus::usInserted) return {};
  if (r->status == TUpdateStatus::usUnmodified) return r->values[index];
  return r->original[index];
}

bool TClientDataSet::fieldChanged(int index) const {
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) {
    if (bufferChanged_.value(index)) return true;
  }
  const TDataRow* r =
      evalRow_ ? evalRow_ : (Active() && state_ != TDataSetState::dsInsert ? current() : nullptr);
  if (!r) return false;
  // A non-null value counts as a change here even if nobody assigned it, because the whole record
  // is new to the database.
  if (r->status == TUpdateStatus::usInserted) return !r->values[index].isNull() || r->changed[index];
  return r->status == TUpdateStatus::usModified && r->changed[index];
}

QVariant TClientDataSet::fieldNewValue(int index) const {
  return fieldChanged(index) ? fieldValue(index) : QVariant();
}

// ---------------------------------------------------------------- editing

void TClientDataSet::beginInsert(bool append) {
  checkBrowse();
  TDataRow* cur = current();
  // The position is looked up in the store, not in the view, since filter and index make the two
  // differ. It is -1 for an append and for an empty view, and Post then leaves the row at the end.
  insertAt_ = (append || !cur) ? -1 : store_->indexOf(cur->id);
  buffer_ = QVector<QVariant>(store_->defs.size());
  bufferChanged_.fill(false, store_->defs.size());
  state_ = TDataSetState::dsInsert;
  try {
    if (OnNewRecord) OnNewRecord(*this);
  } catch (...) {
    // A handler that fails must not leave a half-filled record open, so the insert is cancelled
    // before the exception goes on.
    Cancel();
    throw;
  }
  if (HouseRules()) ruleNewRecord();
}

void TClientDataSet::Append() { beginInsert(true); }
void TClientDataSet::Insert() { beginInsert(false); }

void TClientDataSet::Edit() {
  checkActive();
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) return;
  TDataRow* cur = current();
  // Editing with no current record starts a new one instead of failing, so callers may find the
  // dataset in insert state afterwards.
  if (!cur) {
    Append();
    return;
  }
  buffer_ = cur->values;
  bufferChanged_.fill(false, cur->values.size());
  state_ = TDataSetState::dsEdit;
}

void TClientDataSet::checkRequired() {
  for (int i = 0; i < FieldCount(); ++i) {
    TField& f = Fields(i);
    if (f.Required() && buffer_[i].isNull())
      raise(QStringLiteral("O campo '%1' deve ser preenchido.").arg(f.FieldName()));
  }
}

void TClientDataSet::Post() {
  checkActive();
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) return;
  if (BeforePost) BeforePost(*this);
  if (HouseRules()) ruleDesignReport();
  // Checks required fields until they pass or the handler gives up. On daRetry the check runs
  // again, so the handler must have filled the field named in the error or the loop does not end.
  for (;;) {
    try {
      checkRequired();
      break;
    } catch (const EDatabaseError& e) {
      if (!OnPostError) throw;
      TDataAction action = TDataAction::daFail;
      OnPostError(*this, e, action);
      if (action == TDataAction::daRetry) continue;
      if (action == TDataAction::daAbort) return;  // stays in edit mode, nothing lost
      throw;
    }
  }
  TDataRow* row = nullptr;
  // A row appended at the end of an unsorted view that was current joins the
  // view directly: filling a dataset row by row stays linear.
  bool appendedToView = false;
  if (state_ == TDataSetState::dsInsert) {
    // This must be read before touch raises the version. An outdated view would lack other rows
    // too, and then only a full rebuild gives the right result.
    appendedToView = insertAt_ < 0 && indexFields_.isEmpty() && viewVersion_ == store_->version;
    row = store_->newRow(std::move(buffer_), bufferChanged_);
    row->status = TUpdateStatus::usInserted;
    row->changeSeq = store_->nextSeq++;
    // newRow puts the record last, at index size - 1. With 4 rows and insertAt_ 1 it is moved from
    // index 4 to 1, and the former rows 1 to 3 shift down by one.
    if (insertAt_ >= 0 && static_cast<size_t>(insertAt_) < store_->rows.size() - 1) {
      auto owned = std::move(store_->rows.back());
      store_->rows.pop_back();
      store_->rows.insert(store_->rows.begin() + insertAt_, std::move(owned));
    }
  } else {
    row = current();
    // An edit in which no field was assigned leaves the row and its status alone, so it adds
    // nothing to the change log.
    if (row && bufferChanged_.contains(true)) {
      // The original values and the sequence number are taken at the first change only. Later
      // edits keep them, so the old values stay those of the load; an inserted row stays an
      // insert.
      if (row->status == TUpdateStatus::usUnmodified) {
        row->original = row->values;
        row->changed.fill(false, row->values.size());
        row->status = TUpdateStatus::usModified;
        row->changeSeq = store_->nextSeq++;
      }
      for (int i = 0; i < bufferChanged_.size(); ++i)
        if (bufferChanged_[i]) row->changed[i] = true;
      row->values = buffer_;
    }
  }
  state_ = TDataSetState::dsBrowse;
  buffer_.clear();
  touch();
  if (appendedToView && accepts(row)) {
    view_.push_back(row);
    viewVersion_ = store_->version;
    pos_ = static_cast<int>(view_.size()) - 1;
    bof_ = eof_ = false;
  } else {
    rebuildView(row);
  }
  if (AfterPost) AfterPost(*this);
}

void TClientDataSet::Cancel() {
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) return;
  state_ = TDataSetState::dsBrowse;
  buffer_.clear();
  bufferChanged_.clear();
}

void TClientDataSet::Delete() {
  checkActive();
  if (state_ == TDataSetState::dsInsert) {
    Cancel();
    return;
  }
  Cancel();
  TDataRow* row = current();
  if (!row) raise(QStringLiteral("Não é possível executar esta operação em um conjunto de dados vazio."));
  if (BeforeDelete) BeforeDelete(*this);
  // The neighbour is chosen while the row is still in view: the next row, or the previous one when
  // the last is deleted. rebuildView then puts the cursor on it.
  TDataRow* next = static_cast<size_t>(pos_ + 1) < view_.size()
                       ? view_[static_cast<size_t>(pos_ + 1)]
                       : (pos_ > 0 ? view_[static_cast<size_t>(pos_ - 1)] : nullptr);
  // The database does not know a row inserted since the last save, so it is erased with no trace
  // in the log. Other rows stay, marked as deleted, for Delta to report.
  if (row->status == TUpdateStatus::usInserted) {
    store_->rows.erase(store_->rows.begin() + store_->indexOf(row->id));
  } else {
    if (row->status == TUpdateStatus::usUnmodified) {
      row->original = row->values;
      row->changed.fill(false, row->values.size());
    }
    row->status = TUpdateStatus::usDeleted;
    // The deletion gets a new number even if the row was modified before. Modify A, insert B,
    // delete A gives B first and then the deletion of A.
    row->changeSeq = store_->nextSeq++;
  }
  touch();
  rebuildView(next);
  if (AfterDelete) AfterDelete(*this);
}

void TClientDataSet::AppendRecord(const QVariantList& values) {
  Append();
  try {
    // Values go by field position, and surplus ones are ignored. An invalid QVariant skips its
    // field, which keeps what OnNewRecord or the house rule put there.
    for (int i = 0; i < values.size() && i < FieldCount(); ++i)
      if (values[i].isValid()) Fields(i).setValue(values[i]);
    Post();
  } catch (...) {
    Cancel();
    throw;
  }
}

// ---------------------------------------------------------------- change log

int TClientDataSet::ChangeCount() const {
  if (!store_) return 0;
  // Rows on hold are counted as well, although Delta leaves them out, so the count may be higher
  // than the number of records Delta returns.
  return static_cast<int>(std::count_if(store_->rows.begin(), store_->rows.end(), [](const auto& r) {
    return r->status != TUpdateStatus::usUnmodified;
  }));
}

TUpdateStatus TClientDataSet::UpdateStatus() const {
  if (state_ == TDataSetState::dsInsert) return TUpdateStatus::usInserted;
  const TDataRow* r = Active() ? current() : nullptr;
  return r ? r->status : TUpdateStatus::usUnmodified;
}

QVector<TDeltaRecord> TClientDataSet::Delta() const {
  QVector<TDeltaRecord> out;
  if (!store_) return out;
  std::vector<const TDataRow*> changed;
  for (const auto& r : store_->rows)
    if (r->status != TUpdateStatus::usUnmodified && !r->held) changed.push_back(r.get());
  std::sort(changed.begin(), changed.end(),
            [](const TDataRow* a, const TDataRow* b) { return a->changeSeq < b->changeSeq; });
  for (const TDataRow* r : changed) {
    TDeltaRecord d;
    d.id = r->id;
    d.newValues = r->values;
    d.changed = r->changed;
    switch (r->status) {
      case TUpdateStatus::usInserted:
        d.kind = TUpdateKind::ukInsert;
        d.oldValues = QVector<QVariant>(r->values.size());
        // Non-null fields count as assigned in an insert, so values that came in without an
        // assignment are also marked for the provider.
        for (int i = 0; i < r->values.size(); ++i) d.changed[i] = d.changed[i] || !r->values[i].isNull();
        break;
      case TUpdateStatus::usDeleted:
        d.kind = TUpdateKind::ukDelete;
        d.oldValues = r->original;
        break;
      default:
        d.kind = TUpdateKind::ukModify;
        d.oldValues = r->original;
        break;
    }
    out.append(d);
  }
  return out;
}

void TClientDataSet::resolveDelta(quint64 id, bool merge) {
  if (store_) store_->resolve(id, merge);
}

std::function<void(bool)> TClientDataSet::holdApplied(const QVector<quint64>& ids) {
  // With nothing to hold the result is an empty function; the caller must test it before the call,
  // since calling an empty one throws.
  if (!store_ || ids.isEmpty()) return {};
  for (quint64 id : ids) {
    const qsizetype i = store_->indexOf(id);
    if (i >= 0) store_->rows[static_cast<size_t>(i)]->held = true;
  }
  // The rows may be reloaded meanwhile: then the old store is gone and there
  // is nothing left to resolve.
  return [store = std::weak_ptr<TDataStore>(store_), ids](bool committed) {
    const auto s = store.lock();
    if (!s) return;
    for (quint64 id : ids) {
      const qsizetype i = s->indexOf(id);
      // A record that left the store or is no longer on hold is passed over, so calling the
      // routine a second time resolves nothing twice.
      if (i < 0 || !s->rows[static_cast<size_t>(i)]->held) continue;
      s->rows[static_cast<size_t>(i)]->held = false;
      if (committed) s->resolve(id, true);
    }
    ++s->version;
  };
}

// Neither posts a pending edit nor calls AfterScroll; false means that the record is hidden or
// gone, as a deleted row is.
bool TClientDataSet::gotoDelta(quint64 id) {
  sync();
  for (size_t i = 0; i < view_.size(); ++i)
    if (view_[i]->id == id) {
      pos_ = static_cast<int>(i);
      bof_ = eof_ = false;
      return true;
    }
  return false;
}

// Every change resolved in one pass over the rows, as resolveDelta does it
// for one (a change log of many rows costs no more than the rows).
void TClientDataSet::resolveTodas(bool merge) {
  if (!store_) return;
  auto& rows = store_->rows;
  // Merging drops the deleted rows for good, while undoing drops the inserted ones. The rows left
  // when undoing therefore all have original values to go back to, and deleted ones become visible
  // again.
  const TUpdateStatus some = merge ? TUpdateStatus::usDeleted : TUpdateStatus::usInserted;
  rows.erase(std::remove_if(rows.begin(), rows.end(), [some](const auto& r) { return r->status == some; }),
             rows.end());
  for (auto& r : rows) {
    if (r->status == TUpdateStatus::usUnmodified) continue;
    if (!merge) r->values = r->original;
    r->status = TUpdateStatus::usUnmodified;
    r->held = false;
    r->original = QVector<QVariant>();
    r->changed.fill(false, r->values.size());
  }
  touch();
}

void TClientDataSet::MergeChangeLog() {
  checkBrowse();
  resolveTodas(true);
}

// An open edit is discarded here, whereas MergeChangeLog posts it first so that it becomes part of
// what is merged.
void TClientDataSet::CancelUpdates() {
  if (!Active()) return;
  Cancel();
  resolveTodas(false);
}

void TClientDataSet::EmptyDataSet() {
  checkActive();
  Cancel();
  // The rows go without being marked as deleted, so the change log ends up empty and nothing is
  // left to send to the database.
  store_->rows.clear();
  touch();
  sync();
}

int TClientDataSet::ApplyUpdates(int maxErrors) {
  checkBrowse();
  if (!provider_)
    raise(QStringLiteral("Provedor de dados ausente para aplicar as alterações (%1).").arg(Name));
  // Reached after a pending edit has been posted, so that edit counts too; with no changes the
  // provider is not called.
  if (ChangeCount() == 0) return 0;
  return provider_->ApplyUpdates(*this, maxErrors);
}
