// Structured conditions and statements with bound values (see FiltrosSQL.h).
#include "core/services/FiltrosSQL.h"

#include "core/data/FDQuery.h"
#include "core/data/TextoLike.h"

#include <QListWidget>
#include <QRegularExpression>

#include <stdexcept>

namespace {

// Builds SQL conditions as text with ":NAME" markers plus two parallel lists, the names and the
// values, and binds them only when the query is prepared. Column names cannot be bound, so the
// condition builders check them as identifiers before putting them into the text. TFiltroSQL::E
// joins conditions and refuses repeated parameter names. TComandoSQL gathers fixed text,
// conditions and values, and Prepara hands them to the query, text first.
QStringList termos(const QString& texto) {
  QStringList t = texto.split(u';');
  // The last term is kept as typed, the others trimmed.
  for (qsizetype i = 0; i + 1 < t.size(); ++i) t[i] = t[i].trimmed();
  return t;
}

void exigeIdentificador(const QString& coluna) {
  if (!IdentificadorSQL(coluna))
    throw std::invalid_argument(("Coluna inválida na condição SQL: " + coluna).toStdString());
}

// The index is the count of names so far, so one prefix gives P0, P1 and so on within a filter,
// and Nomes and Valores stay in step.
QString parametro(TFiltroSQL& f, const QString& prefixo, const QVariant& valor) {
  const QString nome = prefixo + QString::number(f.Nomes.size());
  f.Nomes << nome;
  f.Valores << valor;
  return u':' + nome;
}

// There is no ESCAPE clause here, so a % or _ typed in a term works as a wildcard, unlike in
// ComecaCom and Contem.
QString like(const QString& campo, const QString& marcador) {
  return QStringLiteral(" (Upper(") + campo + QStringLiteral(") like ") + marcador + u')';
}

}  // namespace

bool IdentificadorSQL(const QString& texto) {
  static const QRegularExpression re(
      QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*)?$"));
  return re.match(texto).hasMatch();
}

TFiltroSQL& TFiltroSQL::E(const TFiltroSQL& outro) {
  if (outro.Vazio()) return *this;
  // All names are checked before anything changes, so a raise leaves this filter as it was. Case
  // is ignored: "Empresa" and "EMPRESA" count as the same parameter.
  for (const QString& n : outro.Nomes)
    if (Nomes.contains(n, Qt::CaseInsensitive))
      throw std::invalid_argument(("Parâmetro repetido na condição SQL: " + n).toStdString());
  // No parentheses are added: a condition containing OR must bring its own, or AND would bind
  // tighter and change its meaning.
  Sql = Vazio() ? outro.Sql : Sql + QStringLiteral(" AND ") + outro.Sql;
  Nomes += outro.Nomes;
  Valores += outro.Valores;
  return *this;
}

void TFiltroSQL::Aplica(TFDQuery& query) const {
  for (qsizetype i = 0; i < Nomes.size(); ++i) query.ParamByName(Nomes[i]).setValue(Valores[i]);
}

TFiltroSQL Condicao(const QString& Coluna, TOperadorSQL Operador, const QVariant& Valor,
                    const QString& Nome) {
  exigeIdentificador(Coluna);
  static const QRegularExpression nomeValido(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  if (!nomeValido.match(Nome).hasMatch())
    throw std::invalid_argument(("Parâmetro inválido na condição SQL: " + Nome).toStdString());
  TFiltroSQL f;
  const auto liga = [&](const char* op, const QVariant& v) {
    // Condicao("VALOR", Maior, 10, "MIN") gives "VALOR > :MIN", with 10 bound to MIN.
    f.Sql = Coluna + QLatin1String(op) + u':' + Nome;
    f.Nomes << Nome;
    f.Valores << v;
  };
  switch (Operador) {
    case TOperadorSQL::Igual:
      liga(" = ", Valor);
      break;
    case TOperadorSQL::Diferente:
      liga(" <> ", Valor);
      break;
    case TOperadorSQL::Menor:
      liga(" < ", Valor);
      break;
    case TOperadorSQL::MenorOuIgual:
      liga(" <= ", Valor);
      break;
    case TOperadorSQL::Maior:
      liga(" > ", Valor);
      break;
    case TOperadorSQL::MaiorOuIgual:
      liga(" >= ", Valor);
      break;
    case TOperadorSQL::ComecaCom:
      liga(" LIKE ", EscapaLike(Valor.toString()) + u'%');
      // The backslash named here must be the character EscapaLike puts before wildcards.
      f.Sql += QStringLiteral(" ESCAPE '\\'");
      break;
    case TOperadorSQL::Contem:
      liga(" LIKE ", u'%' + EscapaLike(Valor.toString()) + u'%');
      f.Sql += QStringLiteral(" ESCAPE '\\'");
      break;
    case TOperadorSQL::Nulo:
      // No name or value is added, so Aplica has nothing to bind for this condition.
      f.Sql = Coluna + QStringLiteral(" IS NULL");
      break;
    case TOperadorSQL::NaoNulo:
      f.Sql = Coluna + QStringLiteral(" IS NOT NULL");
      break;
  }
  return f;
}

TFiltroSQL MontaFiltroLikeOU(const QString& Campo, const QString& Termos, const QString& Prefixo) {
  exigeIdentificador(Campo);
  TFiltroSQL f;
  QStringList partes;
  // An empty Termos still yields one term, bound as "%", which matches every row whose column is
  // not null. Two such filters joined by E need different prefixes.
  for (const QString& t : termos(Termos)) partes << like(Campo, parametro(f, Prefixo, t.toUpper() + u'%'));
  f.Sql = u'(' + partes.join(QStringLiteral(" OR ")) + u')';
  return f;
}

TFiltroSQL MontaFiltroLikeE(const QString& Campo, const QString& Termos, const QString& Prefixo) {
  exigeIdentificador(Campo);
  TFiltroSQL f;
  QStringList partes;
  const QStringList t = termos(Termos);
  for (qsizetype i = 0; i < t.size(); ++i) {
    // "maria; silva" binds "MARIA%" and "% SILVA%": the last term keeps its leading blank, so it
    // matches only after a space.
    const QString valor = (i == 0 ? QString() : QStringLiteral("%")) + t[i].toUpper() + u'%';
    partes << like(Campo, parametro(f, Prefixo, valor));
  }
  f.Sql = partes.join(QStringLiteral(" AND "));
  return f;
}

TFiltroSQL FiltroItensMarcados(const QStringList& Marcados, const QString& Campo, const QString& Prefixo) {
  exigeIdentificador(Campo);
  TFiltroSQL f;
  // Nothing checked means no restriction, not an empty result.
  if (Marcados.isEmpty()) return f;
  QStringList partes;
  for (const QString& item : Marcados) {
    // Only items with text use up a parameter index: "A", "", "B" give :P0, IS NULL and :P1 with
    // prefix P.
    const QString peca = item.isEmpty() ? u' ' + Campo + QStringLiteral(" IS NULL")
                                        : u' ' + Campo + QStringLiteral(" = ") + parametro(f, Prefixo, item);
    partes << u' ' + peca;
  }
  f.Sql = u'(' + partes.join(QStringLiteral(" or ")) + u')';
  return f;
}

TFiltroSQL FiltroCheckListBox(const QListWidget& Lista, const QString& Campo, const QString& Prefixo) {
  QStringList marcados;
  for (int i = 0; i < Lista.count(); ++i) {
    const QListWidgetItem* item = Lista.item(i);
    // The item's visible text is the value compared with the column.
    if (item->checkState() == Qt::Checked) marcados << item->text();
  }
  return FiltroItensMarcados(marcados, Campo, Prefixo);
}

// ---------------------------------------------------------------- statements

TComandoSQL& TComandoSQL::Onde(const TFiltroSQL& condicao) {
  onde_.E(condicao);
  return *this;
}

TComandoSQL& TComandoSQL::Valor(const QString& Nome, const QVariant& valor) {
  valores_.append({Nome, valor});
  return *this;
}

QString TComandoSQL::Texto() const {
  // With no condition the statement runs unrestricted: a DELETE whose filters are all empty
  // touches every row.
  return onde_.Vazio() ? texto_ : texto_ + QStringLiteral(" WHERE ") + onde_.Sql;
}

void TComandoSQL::Prepara(TFDQuery& query) const {
  // The text goes first because the parameters looked up below come from its markers.
  query.setSQL(Texto());
  for (const auto& v : valores_) query.ParamByName(v.first).setValue(v.second);
  onde_.Aplica(query);
}
