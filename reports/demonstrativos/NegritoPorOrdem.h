// The detail event of the demonstratives whose total and subtotal lines
// print in bold: before each line, the elements named are made bold when
// the line's ORDEM is one of the bold ones and normal otherwise.
#pragma once

#include "core/reporting/ReportModel.h"

#include <QStringList>
#include <functional>

inline TBandEvent NegritoPorOrdem(QStringList elementos, std::function<bool(int ordem)> negrito) {
  return [elementos = std::move(elementos), negrito = std::move(negrito)](TReportBand& banda,
                                                                          IReportPipeline* dados) {
    const bool n = dados && negrito(dados->value(QStringLiteral("ORDEM")).toInt());
    for (const QString& e : elementos)
      if (TReportElement* el = banda.element(e)) el->Font.Bold = n;
  };
}
