#include "balance/TVerificadorBalancete.h"

#include <exception>

#include "balance/FormataValor.h"
#include "core/data/FDQuery.h"

QString TExecucaoVerificacao::Completa(const QString& conta) const {
  QString c = conta;
  while (c.size() < Pedido.TamanhoConta) c += u'0';
  return c;
}

QString TExecucaoVerificacao::Lista(const QStringList& contas) const {
  QStringList r;
  for (const QString& c : contas) r << u'\'' + Completa(c) + u'\'';
  return r.join(u',');
}

Currency TExecucaoVerificacao::TContaMes::campo(const QString& nome) const {
  if (nome == u"CREDITO" || nome == u"CREDI") return CREDITO;
  if (nome == u"DEBITO" || nome == u"DEBIT") return DEBITO;
  if (nome == u"SALDO_INICIAL") return SALDO_INICIAL;
  return SALDO_FINAL;
}

std::vector<TExecucaoVerificacao::TContaMes> TExecucaoVerificacao::contasDoMes(const QStringList& contas) {
  // The codes come from the catalogue (digits only) and the entity filter
  // from the run; the month is bound.
  TFDQuery q(&Conexao);
  q.setSQL(QStringLiteral(
               "SELECT B.BALCO, B.TITCO, SUM(A.SALDO_INICIAL) AS SALDO_INICIAL, SUM(A.CREDI) AS CREDITO, "
               "SUM(A.DEBIT) AS DEBITO, SUM(A.SALDO_FINAL) AS SALDO_FINAL FROM CONPLA_TCE_MES A INNER JOIN "
               "CONPLA_TCE B ON B.BALCO = A.BALCO WHERE B.BALCO IN (") +
           Lista(contas) + QStringLiteral(") AND A.MES = :MES ") + FiltroUG +
           QStringLiteral(" GROUP BY B.BALCO, B.TITCO ORDER BY B.BALCO"));
  q.ParamByName(QStringLiteral("MES")).setAsInteger(Pedido.Mes);
  q.Open();
  std::vector<TContaMes> r;
  auto v = [&](const char* f) {
    TFDField& fl = q.FieldByName(QString::fromLatin1(f));
    return fl.IsNull() ? Currency() : Currency::fromDouble(fl.AsFloat()).rounded(2);
  };
  for (; !q.Eof(); q.Next())
    r.push_back({q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed(), v("SALDO_INICIAL"),
                 v("CREDITO"), v("DEBITO"), v("SALDO_FINAL")});
  // The catalogue's order of the accounts, not the database's.
  std::vector<TContaMes> ordenadas;
  for (const QString& c : contas)
    for (const TContaMes& l : r)
      if (l.BALCO == Completa(c)) ordenadas.push_back(l);
  return ordenadas;
}

void TExecucaoVerificacao::VALIDA_SALDOS_IDENTICOS(const QStringList& Contas, const QString& Regra,
                                                   const QString& Solucao) {
  const auto linhas = contasDoMes(Contas);
  if (linhas.empty()) return;
  const Currency ref = linhas.front().SALDO_FINAL.abs();
  bool falha = false;
  for (const auto& l : linhas) falha = falha || l.SALDO_FINAL.abs() != ref;
  if (!falha) return;
  ErroInconsistencia = true;
  WriteMemo(QStringLiteral("************ VALIDAÇÃO: ") + Regra + QStringLiteral(" **************"));
  WriteMemo(QStringLiteral("-> SOMATÓRIA DOS SALDOS FINAIS DAS CONTAS ") + Lista(Contas) +
            QStringLiteral(" DEVEM SER IDÊNTICOS"));
  for (const auto& l : linhas)
    WriteMemo(l.BALCO + QStringLiteral("  =>SALDO FINAL= ") + FormataValor(l.SALDO_FINAL.abs()) + u' ' +
              l.TITCO);
  WriteMemo(Solucao);
  WriteMemo(QStringLiteral(" "));
}

void TExecucaoVerificacao::listaContas(const std::vector<TContaMes>& linhas, const QString& Titulo,
                                       const QString& Mensagem, const QString& Campo,
                                       const QStringList& Contas) {
  ErroInconsistencia = true;
  WriteMemo(Titulo);
  WriteMemo(QStringLiteral("->") + Mensagem + QStringLiteral(" CONTAS=") + Lista(Contas));
  for (const auto& l : linhas)
    WriteMemo(l.BALCO + QStringLiteral("  =>") + Campo + QStringLiteral("= ") +
              FormataValor(l.campo(Campo).abs()) + u' ' + l.TITCO);
  WriteMemo(QStringLiteral(" "));
}

void TExecucaoVerificacao::VALIDA_CONTAS_ZERADAS(const QStringList& Contas, const QString& Titulo,
                                                 const QString& Mensagem, const QString& Campo) {
  const auto linhas = contasDoMes(Contas);
  bool falha = false;
  for (const auto& l : linhas) falha = falha || !l.campo(Campo).isZero();
  if (falha) listaContas(linhas, Titulo, Mensagem, Campo, Contas);
}

void TExecucaoVerificacao::VALIDA_CONTAS_NAO_ZERADAS(const QStringList& Contas, const QString& Titulo,
                                                     const QString& Mensagem, const QString& Campo) {
  const auto linhas = contasDoMes(Contas);
  bool falha = linhas.empty();
  for (const auto& l : linhas) falha = falha || l.campo(Campo).isZero();
  if (falha) listaContas(linhas, Titulo, Mensagem, Campo, Contas);
}

QString ExecutaVerificacao(const TPedidoVerificacao& p, const std::function<void(const QString&)>& escreve,
                           const std::function<void(const QString&)>& aviso) {
  TFDConnection conexao;
  conexao.Params = p.Conexao;
  TExecucaoVerificacao x(p, conexao);
  x.Escreve = escreve;
  x.Aviso = aviso;
  try {
    conexao.Open();
    const auto& catalogo = CatalogoRegrasBalancete();
    // The totals of the displayed balance come first and need no filter.
    catalogo.front().Executa(x);
    const bool audesp = x.Usa(TSistemaTCE::AUDESP);
    if (p.Tipo == 0) {
      if (p.ENTIDADE.trimmed().isEmpty()) {
        if (aviso) aviso(QStringLiteral("Informe a Entidade!"));
        return (x.ErroInconsistencia || x.AlertaInconsistencia) ? QStringLiteral("E") : QStringLiteral("OK");
      }
      const QString e = QString::number(p.ENTIDADE.trimmed().toInt());
      auto cond = [&](const QString& campo) {
        return p.CondicaoEntidade ? p.CondicaoEntidade(campo, e) : QStringLiteral(" AND ") + campo + u'=' + e;
      };
      x.FiltroUG = cond(QStringLiteral("A.UG"));
      x.FiltroEmpresa = cond(QStringLiteral("A.EMPRESA"));
      x.FiltroUG2 = cond(QStringLiteral("A.UG"));
    } else if (audesp) {
      x.FiltroUG = QStringLiteral(" AND A.UG <> 0 ");
      x.FiltroEmpresa = QStringLiteral(" AND A.EMPRESA <> 0 ");
      x.FiltroUG2 = QStringLiteral(" AND A.UG <> 0 ");
    } else if (p.Tipo == 2) {
      x.FiltroUG = QStringLiteral(" AND A.UG= 0");
    }
    for (size_t i = 1; i < catalogo.size(); ++i) {
      const auto& r = catalogo[i];
      if (r.Aplica && !r.Aplica(x)) continue;
      r.Executa(x);
    }
  } catch (const std::exception& e) {
    // A failing rule ends the check; the flags raised so far give its state.
    if (escreve) escreve(QStringLiteral("O seguinte erro ocorreu:") + QString::fromUtf8(e.what()));
  }
  return (x.ErroInconsistencia || x.AlertaInconsistencia) ? QStringLiteral("E") : QStringLiteral("OK");
}

void TVerificadorBalancete::run() {
  const QString estado = ExecutaVerificacao(
      FPedido, [this](const QString& t) { emit linha(t); }, [this](const QString& t) { emit aviso(t); });
  emit terminou(estado);
}
