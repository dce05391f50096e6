// Search conditions of the lookup windows with every typed text bound as a
// parameter. The suite's lookups let the user type several terms separated
// by ";": the first must begin the column's text, every further term may be
// anywhere in it (MontaFiltroLikeE of the shared text routines, here with
// parameters in place of quoted literals).
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class TFDQuery;

struct TFiltroSQL {
  QString Texto;  // condition text with ":NAME" markers, no outer parentheses
  QList<QPair<QString, QVariant>> Parametros;

  bool Vazio() const { return Texto.isEmpty(); }
  // Joins another condition with " AND ".
  void E(const TFiltroSQL& outro);
  // Binds the parameters on a query whose SQL is already set.
  void Aplica(TFDQuery& query) const;
};

// Terms split at ";", all but the last trimmed, upper-cased. Condition:
// (UPPER(campo) LIKE :prefixo1) AND (UPPER(campo) LIKE :prefixo2) ... with the
// values "TERMO1%", "%TERMO2%" ...
TFiltroSQL FiltroLikeE(const QString& campo, const QString& termos, const QString& prefixo = QStringLiteral("P"));

// True for a column or table reference the program may put into SQL text
// (letters, digits, "_", "$", one optional "alias." part).
bool IdentificadorSQL(const QString& texto);
