// The records of a pipeline whose field equals a value: the detail records
// of one master record, for a sub-report linked to its report's record.
#pragma once

#include "core/reporting/ReportPipeline.h"

class TLinkedPipeline : public IReportPipeline {
 public:
  TLinkedPipeline(IReportPipeline& source, QString field, QVariant value)
      : src_(source), field_(std::move(field)), value_(std::move(value)) {}

  void first() override {
    src_.first();
    pos_ = 0;
    skip();
  }
  void next() override {
    if (src_.eof()) return;
    src_.next();
    ++pos_;
    skip();
  }
  bool eof() const override { return src_.eof(); }
  QVariant value(const QString& field) const override { return src_.value(field); }
  QStringList fieldNames() const override { return src_.fieldNames(); }
  int recNo() const override { return pos_; }

 private:
  void skip() {
    while (!src_.eof() && !matches()) src_.next();
  }
  bool matches() const {
    const QVariant v = src_.value(field_);
    if (v.isNull() || value_.isNull()) return false;  // a null key links nothing
    if (v == value_) return true;
    return v.toString().trimmed() == value_.toString().trimmed();
  }

  IReportPipeline& src_;
  QString field_;
  QVariant value_;
  int pos_ = 0;
};
