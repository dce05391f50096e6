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
};
