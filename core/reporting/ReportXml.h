// The XML form of a report layout, as the layout variants are kept in the
// LAYOUT blob of RB_RELATORIOS and in layout files. Format (UTF-8):
//
//   <kaloReport version="1" name="ppRelatorio" title="...">
//     <page paper="A4|Letter|Legal" orientation="portrait|landscape"
//           marginLeft="6.35" marginTop=".." marginRight=".." marginBottom=".."/>
//     <output deviceType="Screen|PDF|XLSX|Printer" fileName=".." printDialog="1"
//             pdfAuthor=".." pdfA="0" openAfterExport="1" zoom="100" continuous="0"
//             noData="blank|message"/>
//     <band type="title|pageHeader|columnHeader|detail|summary|pageFooter"
//           height="12.5" visible="1" stretch="0">
//       <region name=".." top=".." height=".." visible="1"/>
//       <element kind="label|dbText|systemVariable|calc|image|line|shape|
//                      subReport|variable" name=".."
//                left=".." top=".." width=".." height=".." .../>
//     </band>
//     <group name=".." breakField=".." newPage="0" keepTogether="0" reprintHeader="0">
//       <band type="groupHeader">..</band> <band type="groupFooter">..</band>
//     </group>
//   </kaloReport>
//
// Sizes are millimetres. An element carries only the attributes that differ
// from their defaults: text, align (left|center|right|justify), wordWrap,
// autoSize, stretch, transparent, background, pipeline, field, format,
// blankWhenZero, variable (pageNo|pageNoDesc|pageCount|printDate|printTime|
// printDateTime), function (sum|count), resetGroup, lookAhead, keepAspect,
// stretchImage, lineStyle (top|bottom|left|right), shape (rectangle|
// roundRect|ellipse), penWidth, penColor, brushColor, visible, region,
// shiftRelativeTo, linkField; a sub-report element holds its own complete
// <kaloReport> (nested at most 8 deep); a child
// <font family size bold italic underline color/> when not the default font,
// and a child <picture> holding a base64 PNG for a stored image.
// Colours are "#rrggbb". Band events are code and are not part of the form.
#pragma once

#include "core/reporting/ReportModel.h"

#include <QByteArray>
#include <QString>

namespace ReportXml {

QByteArray write(const TReport& report);

// Reads a layout into `out` (page, output, bands, groups). On failure returns
// false and sets `error` to a Portuguese text naming the line of the fault;
// `out` is then unusable and the caller keeps its compiled-in layout.
bool read(const QByteArray& xml, TReport& out, QString* error);

// Reads a layout and, only when it is valid, puts it into `report` keeping
// the report's events and pipelines.
bool loadInto(TReport& report, const QByteArray& xml, QString* error);

}  // namespace ReportXml
