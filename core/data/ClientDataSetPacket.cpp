// TClientDataSet: data packets in and out (XMLData, files, AppendData) and
// clones of the cursor.
#include "core/data/ClientDataSet.h"

#include "core/data/ClientDataSetStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace {
[[noreturn]] void raise(const QString& text) { throw EDatabaseError(text); }
}  // namespace

// Appends the packet's rows to whatever store_ points at: a fresh store in LoadFromXml, the live
// one in AppendData. Both checks that can refuse a packet, an unknown field name and a value that
// does not convert, run before the first newRow, so a refusal leaves the rows untouched.
void TClientDataSet::loadPacket(const TDataPacket& packet, bool append) {
  (void)append;  // fields are matched by name either way
  // Packet field i goes to store field map[i] (matched by name when appending).
  QVector<int> map(packet.fields.size(), -1);
  for (int i = 0; i < packet.fields.size(); ++i) {
    for (int j = 0; j < store_->defs.size(); ++j)
      if (store_->defs[j].Name.compare(packet.fields[i].Name, Qt::CaseInsensitive) == 0) map[i] = j;
    if (map[i] < 0)
      raise(QStringLiteral("Pacote de dados incompatível: o campo %1 não existe em %2.")
                .arg(packet.fields[i].Name, Name));
  }
  // Convert everything first, so a refused value appends nothing.
  struct Pending {
    QVector<QVariant> values;
    QVector<bool> present;
    int state;
  };
  std::vector<Pending> rows;
  rows.reserve(static_cast<size_t>(packet.rows.size()));
  for (const TPacketRow& pr : packet.rows) {
    // Sized by the store's fields, not the packet's: a field the packet does not carry stays null
    // and not present.
    Pending p{QVector<QVariant>(store_->defs.size()), QVector<bool>(store_->defs.size(), false), pr.rowState};
    for (int i = 0; i < packet.fields.size() && i < pr.values.size(); ++i) {
      const TFieldDef& d = store_->defs[map[i]];
      p.values[map[i]] = coerceToFieldType(pr.values[i], d.DataType, d.Scale);
      p.present[map[i]] = i < pr.present.size() && pr.present[i];
    }
    rows.push_back(std::move(p));
  }
  // The last row created. A modified packet row carries no identity of its own; it is folded into
  // this one, so it must directly follow the row it changes.
  TDataRow* previous = nullptr;
  std::vector<TDataRow*> byPacketRow;  // packet row (0-based) -> dataset row
  for (const Pending& p : rows) {
    // A modified row keeps this entry, pointing at the row it changed; a new row overwrites it
    // below. Packet rows original, modified, inserted give A, A, B, so CHANGE_LOG can name either
    // half of the pair.
    byPacketRow.push_back(previous);
    if ((p.state & rsModified) && previous) {
      // The snapshot is taken on the first change only. A second modified row in succession must
      // not overwrite the original values with already changed ones.
      if (previous->status == TUpdateStatus::usUnmodified) {
        previous->original = previous->values;
        previous->status = TUpdateStatus::usModified;
        previous->changeSeq = store_->nextSeq++;
      }
      // Only the fields marked present are assigned; the others keep the value of the original
      // row.
      for (int i = 0; i < p.values.size(); ++i)
        if (p.present[i]) {
          previous->values[i] = p.values[i];
          previous->changed[i] = true;
        }
      continue;
    }
    TDataRow* r = store_->newRow(p.values);
    byPacketRow.back() = r;
    if (p.state & rsDeleted) {
      // toPacket writes a deleted row from original, and undoing the deletion in resolve restores
      // from it, so it has to be filled here too.
      r->original = r->values;
      r->status = TUpdateStatus::usDeleted;
      r->changeSeq = store_->nextSeq++;
    } else if (p.state & rsInserted) {
      r->status = TUpdateStatus::usInserted;
      r->changed = p.present;
      r->changeSeq = store_->nextSeq++;
    }
    previous = r;
  }
  // CHANGE_LOG gives the order in which the changes were made: triples of
  // packet row, row it replaces, kind.
  const QStringList log = packet.changeLog.split(u' ', Qt::SkipEmptyParts);
  // Replaces the numbers given above, which follow packet order, with new ones in log order: if
  // the log names row 3 before row 2, row 3 gets the lower number. Incomplete triples at the end,
  // row numbers out of range and unmodified rows are passed over.
  for (qsizetype k = 0; k + 2 < log.size(); k += 3) {
    bool ok = false;
    const int rowNo = log[k].toInt(&ok);
    if (!ok || rowNo < 1 || static_cast<size_t>(rowNo) > byPacketRow.size()) continue;
    TDataRow* r = byPacketRow[static_cast<size_t>(rowNo - 1)];
    if (r && r->status != TUpdateStatus::usUnmodified) r->changeSeq = store_->nextSeq++;
  }
  touch();
}

// Walks the store in natural order, so the filter and the index of this dataset play no part and
// deleted rows are written as well. loadPacket reads the result back, which ties the row order and
// the numbering here to it.
TDataPacket TClientDataSet::toPacket() const {
  TDataPacket p;
  p.fields = store_->defs;
  // Required can be changed on the field object after the definitions were made, so the field's
  // own value is the one written.
  for (int i = 0; i < p.fields.size() && static_cast<size_t>(i) < fields_.size(); ++i)
    p.fields[i].Required = fields_[static_cast<size_t>(i)]->Required();
  const int n = static_cast<int>(p.fields.size());
  // CHANGE_LOG: per change, in order, the packet row, the row it replaces and the kind.
  std::vector<std::pair<quint64, QString>> log;
  for (const auto& r : store_->rows) {
    TPacketRow row;
    row.present.fill(true, n);
    switch (r->status) {
      case TUpdateStatus::usUnmodified:
        row.values = r->values;
        p.rows.append(row);
        break;
      case TUpdateStatus::usInserted:
        row.values = r->values;
        row.rowState = rsInserted;
        p.rows.append(row);
        // The size after the append is the row's 1-based number, which loadPacket turns back into
        // an index by subtracting one.
        log.emplace_back(r->changeSeq, QStringLiteral("%1 0 %2").arg(p.rows.size()).arg(int(rsInserted)));
        break;
      case TUpdateStatus::usDeleted:
        row.values = r->original;
        row.rowState = rsDeleted;
        p.rows.append(row);
        log.emplace_back(r->changeSeq, QStringLiteral("%1 0 %2").arg(p.rows.size()).arg(int(rsDeleted)));
        break;
      // One dataset row becomes two packet rows, the original first and the modified one right
      // behind it. If the first row of the store is modified they are rows 1 and 2, and the log
      // entry starts with "2 1".
      case TUpdateStatus::usModified: {
        row.values = r->original;
        row.rowState = rsOriginal;
        p.rows.append(row);
        const qsizetype origin = p.rows.size();
        TPacketRow mod;
        mod.values = r->values;
        // Marks only the assigned fields as present, so that loading restores the same set of
        // changed fields.
        mod.present = r->changed;
        mod.rowState = rsModified;
        p.rows.append(mod);
        log.emplace_back(r->changeSeq,
                         QStringLiteral("%1 %2 %3").arg(p.rows.size()).arg(origin).arg(int(rsModified)));
        break;
      }
    }
  }
  // The entries were gathered in row order; the log must list them in the order the changes were
  // made.
  std::sort(log.begin(), log.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QStringList parts;
  for (const auto& e : log) parts << e.second;
  p.changeLog = parts.join(u' ');
  return p;
}

QByteArray TClientDataSet::SaveToXml() {
  checkBrowse();
  return DataPacket::write(toPacket());
}

void TClientDataSet::LoadFromXml(const QByteArray& xml) {
  // Read the whole packet before touching the dataset: a bad document
  // leaves the current data as it was.
  const TDataPacket packet = DataPacket::read(xml);
  auto store = std::make_shared<TDataStore>();
  store->defs = packet.fields;
  // loadPacket works on store_, so the new store takes its place for the length of the call. If it
  // throws, the second swap puts the old rows back.
  std::swap(store_, store);
  try {
    loadPacket(packet, false);
  } catch (...) {
    std::swap(store_, store);
    throw;
  }
  std::swap(store_, store);  // store now holds the loaded rows
  // The old store is back in place by now, so the dataset closes on its own data before the loaded
  // rows are installed.
  Close();
  openWith([&] { store_ = store; });
}

void TClientDataSet::SaveToFile(const QString& path) {
  const QByteArray xml = SaveToXml();
  // QSaveFile writes to a temporary file and replaces the target on commit, so a failed or short
  // write leaves an existing file as it was.
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size() || !f.commit())
    raise(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, f.errorString()));
}

void TClientDataSet::LoadFromFile(const QString& path) {
  QFile f(path);
  const QFileInfo info(path);
  if (!info.exists())
    raise(QStringLiteral("Não foi possível abrir o arquivo %1: o arquivo não existe.").arg(path));
  if (!info.isFile())
    raise(QStringLiteral("Não foi possível abrir o arquivo %1: o caminho indica uma pasta.").arg(path));
  if (!f.open(QIODevice::ReadOnly))
    raise(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(path, f.errorString()));
  const QByteArray data = f.readAll();
  // A cheap test on the first 64 bytes: after white space the file must begin with a tag or a
  // UTF-8 byte order mark. An empty file fails it too.
  const QByteArray head = data.left(64).trimmed();
  if (!head.startsWith('<') && !head.startsWith("\xEF\xBB\xBF"))
    raise(QStringLiteral("Arquivo XML inválido: %1 não está no formato XML do conjunto de dados.").arg(path));
  try {
    LoadFromXml(data);
  } catch (const EDatabaseError& e) {
    // The reader knows the packet, not where it came from: the file is named.
    const QString prefixo = QStringLiteral("Arquivo XML inválido: ");
    // The reader's message may already carry the prefix; it is cut off so that the text reads
    // prefix, path, reason in brackets, without repeating itself.
    const QString motivo = e.Message().startsWith(prefixo) ? e.Message().mid(prefixo.size()) : e.Message();
    raise(prefixo + path + QStringLiteral(" (") + motivo + u')');
  }
}

void TClientDataSet::AppendData(const QByteArray& xml) {
  // The library handed the packet to its engine without looking at the
  // answer, so a refused packet vanished without a word; here it raises.
  const TDataPacket packet = DataPacket::read(xml);
  // A closed dataset takes its structure from the packet; an open one accepts only packets whose
  // fields it already has.
  if (!Active()) {
    LoadFromXml(xml);
    return;
  }
  checkBrowse();
  loadPacket(packet, true);
  sync();
}

void TClientDataSet::CloneCursor(TClientDataSet& source, bool reset) {
  source.checkActive();
  Close();
  // The store is shared, not copied: both datasets work on the same rows and change log, and the
  // store lives until the last of them lets go of it.
  store_ = source.store_;
  FieldDefs.Clear();
  for (const TFieldDef& d : store_->defs) FieldDefs.Add(d);
  fields_.clear();
  buildFields();
  // buildFields starts from the definitions alone; flags and Required set on the source's field
  // objects have to be carried over separately.
  for (int i = 0; i < FieldCount() && i < source.FieldCount(); ++i) {
    Fields(i).setProviderFlags(source.Fields(i).ProviderFlags());
    Fields(i).setRequired(source.Fields(i).Required());
  }
  if (!reset) {
    filterText_ = source.filterText_;
    filterExpr_ = source.filterExpr_;
    filtered_ = source.filtered_;
    OnFilterRecord = source.OnFilterRecord;
    indexFieldNames_ = source.indexFieldNames_;
    indexFields_ = source.indexFields_;
    indexDescending_ = source.indexDescending_;
    indexDefs_ = source.indexDefs_;
    indexName_ = source.indexName_;
  } else {
    filterText_.clear();
    filterExpr_.reset();
    filtered_ = false;
    indexFieldNames_.clear();
    indexFields_.clear();
    indexDescending_ = false;
    indexDefs_.clear();
    indexName_.clear();
  }
  state_ = TDataSetState::dsBrowse;
  // Runs after the flags are copied, so the key flags it sets win over the source's.
  if (HouseRules()) ruleKeyAndDbFields();
  // Store versions start at 1, so 0 matches none of them and no view built on an earlier store
  // passes as current.
  viewVersion_ = 0;
  pos_ = -1;
  First();
}
