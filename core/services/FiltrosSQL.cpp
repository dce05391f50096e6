// Filter builders with bound terms (see FiltrosSQL.h).
#include "core/services/FiltrosSQL.h"

#include "core/data/FDQuery.h"

#include <QListWidget>

namespace {

QStringList termos(const QString& texto) {
  QStringList t = texto.split(u';');
  // The last term is kept as typed, the others trimmed.
  for (qsizetype i = 0; i + 1 < t.size(); ++i) t[i] = t[i].trimmed();
  return t;
}

QString parametro(TFiltroSQL& f, const QString& prefixo, const QVariant& valor) {
  const QString nome = prefixo + QString::number(f.Nomes.size());
  f.Nomes << nome;
  f.Valores << valor;
  return u':' + nome;
}

QString like(const QString& campo, const QString& marcador) {
  return QStringLiteral(" (Upper(") + campo + QStringLiteral(") like ") + marcador + u')';
}

}  // namespace

void TFiltroSQL::Aplica(TFDQuery& query) const {
  for (qsizetype i = 0; i < Nomes.size(); ++i) query.ParamByName(Nomes[i]).setValue(Valores[i]);
}

TFiltroSQL MontaFiltroLikeOU(const QString& Campo, const QString& Termos, const QString& Prefixo) {
  TFiltroSQL f;
  QStringList partes;
  for (const QString& t : termos(Termos)) partes << like(Campo, parametro(f, Prefixo, t.toUpper() + u'%'));
  f.Sql = u'(' + partes.join(QStringLiteral(" OR ")) + u')';
  return f;
}

TFiltroSQL MontaFiltroLikeE(const QString& Campo, const QString& Termos, const QString& Prefixo) {
  TFiltroSQL f;
  QStringList partes;
  const QStringList t = termos(Termos);
  for (qsizetype i = 0; i < t.size(); ++i) {
    const QString valor = (i == 0 ? QString() : QStringLiteral("%")) + t[i].toUpper() + u'%';
    partes << like(Campo, parametro(f, Prefixo, valor));
  }
  f.Sql = partes.join(QStringLiteral(" AND "));
  return f;
}

TFiltroSQL FiltroItensMarcados(const QStringList& Marcados, const QString& Campo, const QString& Prefixo) {
  TFiltroSQL f;
  if (Marcados.isEmpty()) return f;
  QStringList partes;
  for (const QString& item : Marcados) {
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
    if (item->checkState() == Qt::Checked) marcados << item->text();
  }
  return FiltroItensMarcados(marcados, Campo, Prefixo);
}
