#include "balance/TdmImprimeRazao.h"

#include <map>
#include <utility>

#include "core/data/FDQuery.h"

namespace {

const QString kISF = QStringLiteral("coalesce(condia_tce.isf,conpla_tce.identificador_sup_finan,'-')");

// The ticked entry kinds: their first two characters, each a bound value;
// "-" or an empty item is an entry without kind.
QString filtroIE(const QStringList& itens, QVariantList& valores) {
  QStringList partes;
  for (const QString& item : itens) {
    const QString codigo = item.left(2).trimmed();
    if (codigo.isEmpty() || codigo == u"-") {
      partes << QStringLiteral(" IE IS NULL");
    } else {
      partes << QStringLiteral(" IE = :IE") + QString::number(valores.size());
      valores << codigo.toInt();
    }
  }
  return partes.isEmpty() ? QString() : u'(' + partes.join(QStringLiteral(" or ")) + u')';
}

}  // namespace

std::vector<TLancamentoRazao> TdmImprimeRazao::PreparaRazao(const TFiltros& Param) {
  const bool encerramento = Param.Tag == 13 || Param.Tag == 14;
  QVariantList ies;
  const QString ie = filtroIE(Param.CheckListBox1, ies);
  const bool porEntidade = Param.REntidade == 1 && !Param.editempresa.trimmed().isEmpty();
  const bool porConta = !Param.dbbalco.trimmed().isEmpty();
  const bool porISF = !Param.COMBOISF.trimmed().isEmpty() && Param.COMBOISF.trimmed() != u"-";

  auto bind = [&](TFDQuery& q) {
    for (int i = 0; i < ies.size(); ++i)
      if (q.Params().FindParam(QStringLiteral("IE") + QString::number(i)))
        q.ParamByName(QStringLiteral("IE") + QString::number(i)).setValue(ies[i]);
    if (porEntidade) q.ParamByName(QStringLiteral("UG")).setAsInteger(Param.editempresa.trimmed().toInt());
    if (porConta) q.ParamByName(QStringLiteral("BALCO")).setAsString(Param.dbbalco.trimmed() + u'%');
    if (porISF) q.ParamByName(QStringLiteral("ISF")).setAsString(Param.COMBOISF.trimmed());
    if (q.Params().FindParam(QStringLiteral("DE"))) q.ParamByName(QStringLiteral("DE")).setAsDate(Param.de);
    if (q.Params().FindParam(QStringLiteral("ATE")))
      q.ParamByName(QStringLiteral("ATE")).setAsDate(Param.ate);
  };

  // Balances before the period (for the closing months: up to its end, of
  // the kinds before the closing ones).
  QString c1;
  if (Param.Tag == 13)
    c1 += QStringLiteral(" AND IE<32");
  else if (Param.Tag == 14)
    c1 += QStringLiteral(" AND IE<=33");
  else if (!ie.isEmpty())
    c1 += QStringLiteral(" AND ") + ie;
  if (porEntidade) c1 += QStringLiteral(" AND condia_tce.UG = :UG");
  if (porConta) c1 += QStringLiteral(" AND condia_tce.balco LIKE :BALCO");
  if (encerramento ? Param.ate.isValid() : Param.de.isValid())
    c1 += encerramento ? QStringLiteral(" AND DATAE <= :ATE") : QStringLiteral(" AND DATAE < :DE");
  if (porISF) c1 += QStringLiteral(" AND ") + kISF + QStringLiteral(" = :ISF");
  std::map<std::pair<QString, QString>, Currency> anteriores;
  {
    TFDQuery q(&FConexao);
    q.setSQL(QStringLiteral("select CONDIA_TCE.BALCO, ") + kISF +
             QStringLiteral(
                 " ISF, CAST(SUM(condia_tce.DEBIT)-SUM(CONDIA_TCE.CREDI) AS NUMERIC(18,2)) SALDO_ANTERIOR "
                 "from condia_tce inner join conpla_tce on conpla_tce.balco=condia_tce.balco where not "
                 "condia_tce.balco is null ") +
             c1 + QStringLiteral(" GROUP BY 1,2 order by 1,2"));
    bind(q);
    q.Open();
    for (; !q.Eof(); q.Next())
      anteriores[{q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed()}] =
          q.Fields(2).AsCurrency();
  }

  QString c2;
  if (!ie.isEmpty()) c2 += QStringLiteral(" AND ") + ie;
  if (porConta) c2 += QStringLiteral(" AND condia_tce.balco LIKE :BALCO");
  if (porEntidade) c2 += QStringLiteral(" AND condia_tce.UG = :UG");
  if (Param.de.isValid()) c2 += QStringLiteral(" AND condia_tce.DATAE >= :DE");
  if (Param.ate.isValid()) c2 += QStringLiteral(" AND condia_tce.DATAE <= :ATE");
  if (porISF) c2 += QStringLiteral(" AND ") + kISF + QStringLiteral(" = :ISF");
  TFDQuery q(&FConexao);
  q.setSQL(QStringLiteral("select condia_tce.balco, ") + kISF +
           QStringLiteral(
               " ISF, condia_tce.UG, condia_tce.DATAE, conpla_tce.d_c tipo, conpla_tce.titco, "
               "condia_tce.DISCRI, condia_tce.DEBIT, condia_tce.CREDI from condia_tce inner join conpla_tce "
               "on conpla_tce.balco=condia_tce.balco where not condia_tce.balco is null ") +
           c2 + QStringLiteral(" order by 1,2,3,4"));
  bind(q);
  q.Open();
  std::vector<TLancamentoRazao> r;
  QString contaAntiga;
  Currency saldo, saldoAnterior;
  for (; !q.Eof(); q.Next()) {
    TLancamentoRazao l;
    l.BALCO = q.Fields(0).AsString().trimmed();
    l.ISF = q.Fields(1).AsString().trimmed();
    l.UG = q.Fields(2).AsInteger();
    l.DATAE = q.Fields(3).AsDate();
    l.TIPO = q.Fields(4).AsString().trimmed();
    l.TITCO = q.Fields(5).AsString().trimmed();
    l.DISCRI = q.Fields(6).AsString().trimmed();
    l.DEBIT = q.Fields(7).IsNull() ? Currency() : q.Fields(7).AsCurrency();
    l.CREDI = q.Fields(8).IsNull() ? Currency() : q.Fields(8).AsCurrency();
    const QString conta = l.BALCO + l.ISF;
    l.CONTA = l.BALCO + u'(' + l.ISF + u')';
    if (conta != contaAntiga) {
      const auto a = anteriores.find({l.BALCO, l.ISF});
      saldo = saldoAnterior = a == anteriores.end() ? Currency() : a->second;
    }
    l.SALDO_ANTERIOR = saldoAnterior;
    saldo += l.DEBIT - l.CREDI;
    l.SALDO = saldo;
    l.D_C = saldo.isNegative() ? QStringLiteral("C") : QStringLiteral("D");
    l.D_C_ANTERIOR = l.SALDO_ANTERIOR.isNegative() ? QStringLiteral("C") : QStringLiteral("D");
    saldoAnterior = saldo;
    contaAntiga = conta;
    r.push_back(std::move(l));
  }
  return r;
}
