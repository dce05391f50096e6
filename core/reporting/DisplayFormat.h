// Display formats of report fields, with Brazilian separators (thousands ".",
// decimals ","), in the notation the suite's layouts use:
//  - numbers: "#,##0.00", "#,0.00;(#,0.00)", "#,0.00;-#,0.00;0,00": up to three
//    sections (positive;negative;zero); a negative section prints the absolute
//    value with its own literals; quoted text ('R$ ') is copied;
//  - dates and times: "dd/mm/yyyy", "DD/MM/YYYY HH:MM" (mm after h is minutes),
//    "dd \"de\" mmmm \"de\" yyyy" with Portuguese month and day names;
//  - text: an edit mask such as "00.000.000/0000-00" or "!99.9999;0;_".
// Which notation applies follows the value's type, as for the dataset fields
// the layouts were designed on. Amounts go through Currency (exact).
#pragma once

#include "core/data/Currency.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

namespace DisplayFormat {

// The text of a value under a format; null values give the empty text.
QString format(const QVariant& value, const QString& fmt);

QString formatFloat(const QString& fmt, Currency value);
QString formatFloat(const QString& fmt, double value);
QString formatDateTime(const QString& fmt, const QDateTime& value);
// Literals of the mask are inserted between the characters of the text; a
// text that already holds a literal at its place keeps it (both the
// "literals not saved" and "literals saved" forms of stored codes print alike).
QString formatMask(const QString& mask, const QString& text);

// An exact amount from an integer, Currency, double or numeric text value.
std::optional<Currency> toCurrency(const QVariant& value);

}  // namespace DisplayFormat
