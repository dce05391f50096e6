// Structured SQL of the shared routines. A condition is a column named by the
// program, an operator and a value bound as a named parameter; the typed
// terms of a search ("jo;ma"), the items of a check list and every other
// value never enter the SQL text. A statement (TComandoSQL) is program text
// known when the program is built, its conditions and its bound values: a
// text read or typed at run time cannot become a statement.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <cstddef>

class QListWidget;
class TFDQuery;

// True for a column or table reference the program may put into SQL text
// (letters, digits, "_", "$", one optional "alias." part).
bool IdentificadorSQL(const QString& texto);

enum class TOperadorSQL {
  Igual,
  Diferente,
  Menor,
  MenorOuIgual,
  Maior,
  MaiorOuIgual,
  ComecaCom,  // the value at the start of the column's text, matched literally
  Contem,     // the value anywhere in the column's text, matched literally
  Nulo,       // the column IS NULL (no value)
  NaoNulo,    // the column IS NOT NULL (no value)
};

struct TFiltroSQL {
  QString Sql;           // the condition, with ":NAME" markers
  QStringList Nomes;     // parameter names, in order
  QVariantList Valores;  // their values

  bool Vazio() const { return Sql.isEmpty(); }
  // Joins another condition with " AND " (its parameter names must differ
  // from these: a repeated name raises std::invalid_argument).
  TFiltroSQL& E(const TFiltroSQL& outro);
  // Binds the values to the query's parameters of the same names (the query
  // text must already hold the condition).
  void Aplica(TFDQuery& query) const;
};

// Coluna Operador :Nome, with the value bound. The column must be an
// identifier (IdentificadorSQL) and the name a plain parameter name;
// otherwise std::invalid_argument is raised and nothing is built.
TFiltroSQL Condicao(const QString& Coluna, TOperadorSQL Operador, const QVariant& Valor = {},
                    const QString& Nome = QStringLiteral("VALOR"));

// (  (Upper(Campo) like :P0) OR  (Upper(Campo) like :P1)), each value the
// term upper-cased followed by %. Terms are split at ";", all but the last
// trimmed. Prefixo names the parameters (Prefixo + index). Campo must be an
// identifier, as for Condicao.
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

// One statement: fixed program text (a string literal), optional conditions
// appended after " WHERE " and joined with " AND ", and bound values.
//   ExecutaSQL(TComandoSQL("DELETE FROM CONCILIACAO_RJ")
//                  .Onde(Condicao("EMPRESA", TOperadorSQL::Igual, empresa, "EMPRESA")));
class TComandoSQL {
 public:
  template <std::size_t N>
  TComandoSQL(const char (&texto)[N]) : texto_(QString::fromUtf8(texto, static_cast<qsizetype>(N) - 1)) {}

  TComandoSQL& Onde(const TFiltroSQL& condicao);
  // Binds the value to the marker ":Nome" of the program text.
  TComandoSQL& Valor(const QString& Nome, const QVariant& valor);

  // The whole text: the program's text followed by its conditions.
  QString Texto() const;
  // Sets the text on the query and binds every value.
  void Prepara(TFDQuery& query) const;

 private:
  QString texto_;
  TFiltroSQL onde_;
  QList<QPair<QString, QVariant>> valores_;
};
