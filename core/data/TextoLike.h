// Literal matching with LIKE: a value bound to "LIKE :X ESCAPE '\'" whose
// "\", "%" and "_" are escaped matches exactly what it holds; a login such
// as "jo_o" or "100%" then finds only itself.
#pragma once

#include <QString>

inline QString EscapaLike(const QString& valor) {
  QString r;
  r.reserve(valor.size() + 4);
  for (const QChar c : valor) {
    if (c == u'\\' || c == u'%' || c == u'_') r += u'\\';
    r += c;
  }
  return r;
}
