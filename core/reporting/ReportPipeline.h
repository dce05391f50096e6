// The data side of the report engine: a forward cursor over records whose
// fields are read by name. The engine walks the report's main pipeline twice
// (totals first, then the pages), so first() must rewind. Adapters exist for
// the in-memory table of the tests and small reports (TMemoryPipeline) and
// may be written for any dataset class of the program.
#pragma once

#include <QStringList>
#include <QVariant>

class IReportPipeline {
 public:
  virtual ~IReportPipeline() = default;
  virtual void first() = 0;
  virtual void next() = 0;
  virtual bool eof() const = 0;
  // The field's value at the current record; an invalid QVariant for null
  // or for a name the pipeline does not know (see hasField).
  virtual QVariant value(const QString& field) const = 0;
  virtual QStringList fieldNames() const = 0;
  // Position of the current record, from 0 (the "record number" that some
  // reports use to shade every second line).
  virtual int recNo() const = 0;

  bool hasField(const QString& field) const { return fieldNames().contains(field, Qt::CaseInsensitive); }
  bool isEmpty() {
    first();
    return eof();
  }
};
