// Client-dataset report pipeline.
#include "core/reporting/ClientDataSetPipeline.h"

#include "core/data/ClientDataSet.h"
#include "core/data/DataSetField.h"

void TClientDataSetPipeline::first() {
  if (ds_->Active()) ds_->First();
}

void TClientDataSetPipeline::next() {
  if (ds_->Active()) ds_->Next();
}

bool TClientDataSetPipeline::eof() const {
  // A closed dataset has no records: the report prints blank.
  return !ds_->Active() || ds_->IsEmpty() || ds_->Eof();
}

QVariant TClientDataSetPipeline::value(const QString& field) const {
  if (eof()) return {};
  TField* f = ds_->FindField(field);
  return f ? f->Value() : QVariant();
}

QStringList TClientDataSetPipeline::fieldNames() const {
  QStringList out;
  for (int i = 0; i < ds_->FieldCount(); ++i) out << ds_->Fields(i).FieldName();
  return out;
}

int TClientDataSetPipeline::recNo() const {
  // The dataset counts from 1; the pipeline from 0.
  return ds_->RecNo() > 0 ? ds_->RecNo() - 1 : 0;
}
