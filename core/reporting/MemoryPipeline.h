// A report pipeline over a small table held in memory: named columns and rows
// of QVariant values. Used by the tests and by reports built from lists.
#pragma once

#include "core/reporting/ReportPipeline.h"

#include <QHash>
#include <QList>

class TMemoryPipeline : public IReportPipeline {
 public:
  TMemoryPipeline() = default;
  explicit TMemoryPipeline(const QStringList& fields) : fields_(fields) {}

  void setFields(const QStringList& fields) {
    fields_ = fields;
    indices_.clear();
    rows_.clear();
    pos_ = 0;
  }
  // A row with one value per field, in the order of the fields; missing
  // values are null. More values than fields throw std::invalid_argument.
  void appendRow(const QVariantList& values);
  void clear() {
    rows_.clear();
    pos_ = 0;
  }
  int rowCount() const { return static_cast<int>(rows_.size()); }

  void first() override { pos_ = 0; }
  void next() override {
    if (pos_ < rows_.size()) ++pos_;
  }
  bool eof() const override { return pos_ >= rows_.size(); }
  QVariant value(const QString& field) const override;
  QStringList fieldNames() const override { return fields_; }
  int recNo() const override { return static_cast<int>(pos_); }

 private:
  QStringList fields_;
  // The column of each name asked for, as asked (names match without case).
  mutable QHash<QString, qsizetype> indices_;
  QList<QVariantList> rows_;
  qsizetype pos_ = 0;
};
