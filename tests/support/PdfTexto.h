// The text of a PDF a print wrote, read back with pdftotext -layout, and the
// line of it that carries a mark.
#pragma once

#include <QString>

// The whole text; a missing pdftotext or a failed run is a test failure and
// gives an empty text.
QString TextoPdf(const QString& pdf);

// The line of the text that contains `marca`, its blanks collapsed to one;
// empty when no line has it.
QString LinhaCom(const QString& texto, const QString& marca);
