// Report pipeline over one of the program's client datasets: the report walks
// the dataset's own cursor (so filters and indexes apply), and reads fields by
// name. The dataset is not owned and must be open while the report runs.
#pragma once

#include "core/reporting/ReportPipeline.h"

class TClientDataSet;

class TClientDataSetPipeline : public IReportPipeline {
 public:
  explicit TClientDataSetPipeline(TClientDataSet& dataSet) : ds_(&dataSet) {}

  void first() override;
  void next() override;
  bool eof() const override;
  QVariant value(const QString& field) const override;
  QStringList fieldNames() const override;
  int recNo() const override;

 private:
  TClientDataSet* ds_;
};
