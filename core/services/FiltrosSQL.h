// Small SQL-filter builders of the shared helpers: prefix and word searches
// typed by the user ("jo;ma") and the filter of the checked items of a check
// list. The typed terms and the items never enter the SQL text: each one is
// a named parameter of the fragment, bound by the caller's query with
// Aplica. The column expression comes from the program, not from the user.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

class QListWidget;
class TFDQuery;

struct TFiltroSQL {
  QString Sql;          // the fragment, with ":NAME" markers
  QStringList Nomes;    // parameter names, in order
  QVariantList Valores; // their values

  bool Vazio() const { return Sql.isEmpty(); }
  // Binds the values to the query's parameters of the same names (the query
  // text must already hold the fragment).
  void Aplica(TFDQuery& query) const;
};

// (  (Upper(Campo) like :P0) OR  (Upper(Campo) like :P1)), each value the
// term upper-cased followed by %. Terms are split at ";", all but the last
// trimmed. Prefixo names the parameters (Prefixo + index).
TFiltroSQL MontaFiltroLikeOU(const QString& Campo, const QString& Termos,
                             const QString& Prefixo = QStringLiteral("FILTRO_OU_"));
// The first term as a prefix (term%), every further one anywhere (%term%),
// joined with AND, without outer parentheses.
TFiltroSQL MontaFiltroLikeE(const QString& Campo, const QString& Termos,
                            const QString& Prefixo = QStringLiteral("FILTRO_E_"));
// (  Campo = :P0 or   Campo IS NULL ...) over the checked items in list
// order (an empty item means no value); empty when nothing is checked.
TFiltroSQL FiltroCheckListBox(const QListWidget& Lista, const QString& Campo,
                              const QString& Prefixo = QStringLiteral("FILTRO_LISTA_"));
// The same over the texts of the checked items.
TFiltroSQL FiltroItensMarcados(const QStringList& Marcados, const QString& Campo,
                               const QString& Prefixo = QStringLiteral("FILTRO_LISTA_"));
