// Bound search conditions of the lookups (see FiltroPesquisa.h).
#include "core/ui/FiltroPesquisa.h"

#include "core/data/FDQuery.h"

#include <QRegularExpression>
#include <QStringList>

void TFiltroSQL::E(const TFiltroSQL& outro) {
  if (outro.Vazio()) return;
  Texto = Vazio() ? outro.Texto : Texto + QStringLiteral(" AND ") + outro.Texto;
  Parametros += outro.Parametros;
}

void TFiltroSQL::Aplica(TFDQuery& query) const {
  for (const auto& p : Parametros) query.ParamByName(p.first).setAsString(p.second.toString());
}

TFiltroSQL FiltroLikeE(const QString& campo, const QString& termos, const QString& prefixo) {
  TFiltroSQL f;
  QStringList partes = termos.split(u';');
  QStringList pecas;
  for (int i = 0; i < partes.size(); ++i) {
    QString termo = i + 1 < partes.size() ? partes[i].trimmed() : partes[i];
    termo = termo.toUpper();
    const QString nome = prefixo + QString::number(i + 1);
    pecas << QStringLiteral("(UPPER(%1) LIKE :%2)").arg(campo, nome);
    f.Parametros.append({nome, i == 0 ? termo + u'%' : u'%' + termo + u'%'});
  }
  f.Texto = pecas.join(QStringLiteral(" AND "));
  return f;
}

bool IdentificadorSQL(const QString& texto) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*)?$"));
  return re.match(texto).hasMatch();
}
