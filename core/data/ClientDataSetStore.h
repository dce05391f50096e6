// Rows of a client dataset, shared by the dataset and its clones. Private to
// the ClientDataSet*.cpp files.
#pragma once

#include "core/data/ClientDataSet.h"

#include <QList>
#include <QVariant>
#include <QVector>
#include <memory>
#include <vector>

struct TDataRow {
  quint64 id = 0;
  QVector<QVariant> values;  // current values
  // Values before the first unapplied change: kept only while the row is
  // modified or deleted, so that appended rows carry no second copy.
  QVector<QVariant> original;
  QVector<bool> changed;  // fields assigned since then
  TUpdateStatus status = TUpdateStatus::usUnmodified;
  quint64 changeSeq = 0;  // order of the change in the log
  // Applied inside a transaction that has not ended yet: the change stays in
  // the log, but is not applied a second time meanwhile.
  bool held = false;
};

struct TDataStore {
  QList<TFieldDef> defs;
  std::vector<std::unique_ptr<TDataRow>> rows;  // natural order
  quint64 version = 1;
  quint64 nextId = 1;
  quint64 nextSeq = 1;

  // A new row at the end, with the given values (nulls when none) and the
  // fields assigned (none when not given).
  TDataRow* newRow(QVector<QVariant> values = {}, QVector<bool> changed = {}) {
    auto r = std::make_unique<TDataRow>();
    r->id = nextId++;
    const int n = static_cast<int>(defs.size());
    r->values = std::move(values);
    r->values.resize(n);
    r->changed = std::move(changed);
    if (r->changed.size() != n) r->changed.fill(false, n);
    TDataRow* raw = r.get();
    rows.push_back(std::move(r));
    return raw;
  }
  qsizetype indexOf(quint64 id) const {
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i]->id == id) return static_cast<qsizetype>(i);
    return -1;
  }
  // The change of one row leaves the log. merge: it reached the database;
  // otherwise the row goes back to its values before the change.
  void resolve(quint64 id, bool merge) {
    const qsizetype i = indexOf(id);
    if (i < 0) return;
    TDataRow* r = rows[static_cast<size_t>(i)].get();
    const bool drop = merge ? r->status == TUpdateStatus::usDeleted : r->status == TUpdateStatus::usInserted;
    if (drop) {
      rows.erase(rows.begin() + i);
    } else {
      if (!merge && r->status != TUpdateStatus::usUnmodified) r->values = r->original;
      r->status = TUpdateStatus::usUnmodified;
      r->original = QVector<QVariant>();
      r->changed.fill(false, r->values.size());
      r->held = false;
    }
    ++version;
  }
};
