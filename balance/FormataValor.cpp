/*
 * Rounds the amount to whole cents first and builds the text from integers, so -0.004 prints as
 * 0,00 without a sign.
 */
#include "balance/FormataValor.h"

QString FormataValor(Currency v) {
  const int64_t centavos = v.rounded(2).toScaled(2);
  const bool negativo = centavos < 0;
  const uint64_t a = negativo ? static_cast<uint64_t>(-centavos) : static_cast<uint64_t>(centavos);
  QString inteiro = QString::number(a / 100);
  // Works from the right: 1234567 takes dots at 4, then at 1.
  for (int i = inteiro.size() - 3; i > 0; i -= 3) inteiro.insert(i, u'.');
  return (negativo ? QStringLiteral("-") : QString()) + inteiro + u',' +
         QStringLiteral("%1").arg(a % 100, 2, 10, QChar(u'0'));
}
