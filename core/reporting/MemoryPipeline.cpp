// In-memory report pipeline.
#include "core/reporting/MemoryPipeline.h"

#include <stdexcept>

// Keeps table rows padded to one value per field, so a column index found by name fits each row.
void TMemoryPipeline::appendRow(const QVariantList& values) {
  if (values.size() > fields_.size()) throw std::invalid_argument("TMemoryPipeline: more values than fields");
  QVariantList row = values;
  while (row.size() < fields_.size()) row.append(QVariant());
  rows_.append(row);
}

QVariant TMemoryPipeline::value(const QString& field) const {
  if (eof()) return {};
  auto it = indices_.constFind(field);
  if (it == indices_.cend()) {
    qsizetype coluna = -1;
    for (qsizetype i = 0; i < fields_.size() && coluna < 0; ++i)
      if (fields_[i].compare(field, Qt::CaseInsensitive) == 0) coluna = i;
    // An unknown name is stored too, as -1, so the linear search runs once per spelling and later
    // calls return null directly.
    it = indices_.insert(field, coluna);
  }
  return *it >= 0 ? rows_[pos_][*it] : QVariant();
}
