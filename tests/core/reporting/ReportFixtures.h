// Small builders shared by the report-engine tests: elements with fixed
// sizes (so page breaks do not depend on the fonts installed).
#pragma once

#include "core/data/Currency.h"
#include "core/reporting/ReportModel.h"

// Builds report elements in layers: dbText turns a label into a field element, calc builds on
// dbText, and pageVar starts from a label, so each takes over a box of fixed size in mm, 4 high by
// default. The elements come back by value, so a test can still change them before it adds them to
// a band.
inline TReportElement label(const QString& name, const QString& text, double left = 0, double top = 0,
                            double width = 60, double height = 4) {
  return TReportElement::label(name, text, left, top, width, height);
}

inline TReportElement dbText(const QString& name, const QString& field, const QString& format = {},
                             double left = 0, double width = 40) {
  TReportElement e = label(name, {}, left, 0, width);
  e.Kind = TElementKind::DBText;
  e.Field = field;
  e.DisplayFormat = format;
  return e;
}

inline TReportElement calc(const QString& name, const QString& field, const QString& resetGroup = {},
                           TCalcFunction f = TCalcFunction::Sum,
                           const QString& format = QStringLiteral("#,##0.00")) {
  // The box starts at 100 mm, where the PDF test also puts its VALOR column, so a sum stands under
  // the values it adds.
  TReportElement e = dbText(name, field, format, 100);
  e.Kind = TElementKind::Calc;
  e.Function = f;
  e.ResetGroup = resetGroup;
  return e;
}

inline TReportElement pageVar(const QString& name, TSystemVariable v = TSystemVariable::PageNoDesc) {
  TReportElement e = label(name, {}, 150, 0, 40);
  e.Kind = TElementKind::SystemVariable;
  e.Variable = v;
  return e;
}

// The text has to parse as an amount, with a decimal point as in "10.25", because the result is
// dereferenced directly.
inline Currency money(const char* text) { return *Currency::fromString(QString::fromLatin1(text)); }
