// Builders of the elements the court reports by source of funds share, and
// the reading of their amounts.
#pragma once

#include "core/data/Currency.h"
#include "core/reporting/ReportModel.h"

#include <QString>
#include <QVariant>

namespace relatorio_tce {

// Gives short builders for report elements, each returning a finished element by value for the
// caller to place in a band, and turns query values into currency. The specialised builders start
// from the simple ones and change the kind of element, so position and format are handled in one
// place.
inline constexpr const char* kFormato = "#,##0.00";

// Null gives zero, and a value that already holds a Currency is returned unchanged. Anything else
// is parsed from its text, and text that cannot be parsed also gives zero, so a sum over rows
// never stops on a bad value.
inline Currency moeda(const QVariant& v) {
  if (v.isNull()) return {};
  if (v.canConvert<Currency>() && v.userType() == qMetaTypeId<Currency>()) return v.value<Currency>();
  return Currency::fromString(v.toString()).value_or(Currency());
}

inline TReportElement rotulo(const char* nome, const char* texto, double x, double y, double w,
                             bool negrito = false, TTextAlign a = TTextAlign::Left) {
  TReportElement e = TReportElement::label(QString::fromLatin1(nome), QString::fromUtf8(texto), x, y, w);
  e.Font.Bold = negrito;
  e.Alignment = a;
  return e;
}

inline TReportElement campo(const char* nome, const char* field, double x, double y, double w,
                            TTextAlign a = TTextAlign::Left, bool valor = false) {
  TReportElement e = TReportElement::dbText(QString::fromLatin1(nome), QString::fromLatin1(field), x, y, w);
  e.Alignment = a;
  if (valor) e.DisplayFormat = QString::fromLatin1(kFormato);
  return e;
}

// The group's sum of a field, known ahead (shown in the group header).
inline TReportElement somaGrupo(const char* nome, const char* field, const QString& grupo, double x, double y,
                                double w) {
  TReportElement e = campo(nome, field, x, y, w, TTextAlign::Right, true);
  e.Kind = TElementKind::Calc;
  e.Function = TCalcFunction::Sum;
  e.ResetGroup = grupo;
  e.LookAhead = true;
  e.Font.Bold = true;
  return e;
}

// Starts as an empty label at the left edge and becomes a shape, keeping the given width and
// height.
inline TReportElement moldura(const char* nome, double y, double w, double h) {
  TReportElement e = TReportElement::label(QString::fromLatin1(nome), {}, 0, y, w, h);
  e.Kind = TElementKind::Shape;
  return e;
}

}  // namespace relatorio_tce
