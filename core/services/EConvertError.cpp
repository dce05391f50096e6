// Integer conversion that raises the suite's conversion error.
#include "core/services/EConvertError.h"

// Scans the text itself before Qt converts it, so an empty text, a lone sign or a trailing blank
// raises EConvertError.
int StrToInt(const QString& texto) {
  qsizetype i = 0;
  while (i < texto.size() && texto[i] == u' ') ++i;
  const QString resto = texto.mid(i);
  bool ok = !resto.isEmpty();
  qsizetype j = (ok && (resto[0] == u'-' || resto[0] == u'+')) ? 1 : 0;
  if (j == resto.size()) ok = false;
  for (; ok && j < resto.size(); ++j)
    if (resto[j] < u'0' || resto[j] > u'9') ok = false;
  // toInt clears ok when the digits overflow an int: "2147483648" raises.
  int valor = ok ? resto.toInt(&ok, 10) : 0;
  if (!ok) throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
  return valor;
}
