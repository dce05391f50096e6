// In-memory report pipeline.
#include "core/reporting/MemoryPipeline.h"

#include <stdexcept>

void TMemoryPipeline::appendRow(const QVariantList& values) {
  if (values.size() > fields_.size()) throw std::invalid_argument("TMemoryPipeline: more values than fields");
  QVariantList row = values;
  while (row.size() < fields_.size()) row.append(QVariant());
  rows_.append(row);
}

QVariant TMemoryPipeline::value(const QString& field) const {
  if (eof()) return {};
  for (qsizetype i = 0; i < fields_.size(); ++i)
    if (fields_[i].compare(field, Qt::CaseInsensitive) == 0) return rows_[pos_][i];
  return {};
}
