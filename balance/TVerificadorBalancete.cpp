/*
 * Runs a catalogue of consistency rules over the monthly account totals and reports what fails.
 * run() turns the callbacks of ExecutaVerificacao into signals; that function opens the
 * connection, prepares the entity filters and hands one shared TExecucaoVerificacao to the rules
 * in turn. The VALIDA_ methods read the totals through Abre, compare them, and on a failure raise
 * ErroInconsistencia and write an explanation. The filters go straight into the SQL text, so they
 * must be set before any rule that depends on them. The raised flags alone decide whether the
 * result is "E" or "OK".
 */
#include "balance/ValorLido.h"
#include "balance/TVerificadorBalancete.h"

#include <exception>

#include "balance/FormataValor.h"
#include "core/data/FDQuery.h"

// Fills a short code with zeros on the right up to the account length: with a length of 9, "1131"
// becomes "113100000". A code already that long or longer is returned unchanged.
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

// Credits and debits are known by two names each; any name not listed here gives SALDO_FINAL.
Currency TExecucaoVerificacao::TContaMes::campo(const QString& nome) const {
  if (nome == u"CREDITO" || nome == u"CREDI") return CREDITO;
  if (nome == u"DEBITO" || nome == u"DEBIT") return DEBITO;
  if (nome == u"SALDO_INICIAL") return SALDO_INICIAL;
  return SALDO_FINAL;
}

// Numbers the error, stores it and then passes the stored entry to the callback. It does not raise
// ErroInconsistencia, so a rule that wants the result to be "E" must do that itself.
void TExecucaoVerificacao::INSERE_ERRO(const QString& NERRO, const QString& LERRO, const QString& ERRO,
                                       const QString& TIPO) {
  Erros.push_back({++ORDEMERRO, NERRO, LERRO, ERRO, TIPO});
  if (Pedido.RegistraErro) Pedido.RegistraErro(Erros.back());
}

void TExecucaoVerificacao::Abre(TFDQuery& q, const QVariantMap& parametros) {
  // Reported before the query is opened, so a statement that fails to open has already been
  // recorded.
  if (Pedido.RegistraConsulta) Pedido.RegistraConsulta(q.SQL(), parametros);
  for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
    q.ParamByName(it.key()).setValue(it.value());
  q.Open();
}

Currency TExecucaoVerificacao::Soma(const QString& sql, const QVariantMap& parametros) {
  TFDQuery q(&Conexao);
  q.setSQL(sql);
  Abre(q, parametros);
  // A SUM over no rows still returns one row holding null, so both an empty result and a null
  // become zero.
  return q.Eof() || q.Fields(0).IsNull() ? Currency() : q.Fields(0).AsCurrency();
}

namespace {

// A comma-separated list of codes written bare or quoted, as SQL items:
// every code quoted, so that the text column is compared as text.
QString itensSql(const QString& lista) {
  QStringList r;
  // "1131, '2188'" becomes '1131','2188'. Empty pieces are dropped, but codes are not filled with
  // zeros as Lista does, so they must be written at full length.
  for (QString c : lista.split(u',', Qt::SkipEmptyParts)) {
    c = c.trimmed();
    c.remove(u'\'');
    r << u'\'' + c + u'\'';
  }
  return r.join(u',');
}

}  // namespace

// Returns one line per account, adding up the rows that the entity filter lets through for the
// month. An account without rows in that month is missing from the result rather than present with
// zeros.
std::vector<TExecucaoVerificacao::TContaMes> TExecucaoVerificacao::contasDaLista(const QString& listaSql) {
  // The codes come from the catalogue (digits only) and the entity filter
  // from the run; the month is bound.
  TFDQuery q(&Conexao);
  q.setSQL(QStringLiteral(
               "SELECT B.BALCO, B.TITCO, SUM(A.SALDO_INICIAL) AS SALDO_INICIAL, SUM(A.CREDI) AS CREDITO, "
               "SUM(A.DEBIT) AS DEBITO, SUM(A.SALDO_FINAL) AS SALDO_FINAL FROM CONPLA_TCE_MES A INNER JOIN "
               "CONPLA_TCE B ON B.BALCO = A.BALCO WHERE B.BALCO IN (") +
           listaSql + QStringLiteral(") AND A.MES = :MES ") + FiltroUG +
           QStringLiteral(" GROUP BY B.BALCO, B.TITCO ORDER BY B.BALCO"));
  Abre(q, {{QStringLiteral("MES"), Pedido.Mes}});
  std::vector<TContaMes> r;
  for (; !q.Eof(); q.Next())
    r.push_back({q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed(),
                 ValorEmCentavos(q, "SALDO_INICIAL"), ValorEmCentavos(q, "CREDITO"),
                 ValorEmCentavos(q, "DEBITO"), ValorEmCentavos(q, "SALDO_FINAL")});
  return r;
}

std::vector<TExecucaoVerificacao::TContaMes> TExecucaoVerificacao::contasDoMes(const QStringList& contas) {
  const auto r = contasDaLista(Lista(contas));
  // The catalogue's order of the accounts, not the database's.
  std::vector<TContaMes> ordenadas;
  // The codes are completed before comparing because the lines carry full-length, trimmed codes. A
  // code without a line for the month drops out here, and one listed twice gives its line twice.
  for (const QString& c : contas)
    for (const TContaMes& l : r)
      if (l.BALCO == Completa(c)) ordenadas.push_back(l);
  return ordenadas;
}

void TExecucaoVerificacao::identicos(const std::vector<TContaMes>& linhas, const QString& contas,
                                     const QString& Regra, const QString& Solucao) {
  // Also protects front() below, which needs at least one line.
  if (linhas.empty()) return;
  // Signs are ignored and the first line is the reference: 100.00 and -100.00 pass, while 100.00,
  // 100.00 and 90.00 fail and all three are listed. A single line always passes.
  const Currency ref = linhas.front().SALDO_FINAL.abs();
  bool falha = false;
  for (const auto& l : linhas) falha = falha || l.SALDO_FINAL.abs() != ref;
  if (!falha) return;
  ErroInconsistencia = true;
  WriteMemo(QStringLiteral("************ VALIDAÇÃO: ") + Regra + QStringLiteral(" **************"));
  WriteMemo(QStringLiteral("-> SOMATÓRIA DOS SALDOS FINAIS DAS CONTAS ") + contas +
            QStringLiteral(" DEVEM SER IDÊNTICOS"));
  for (const auto& l : linhas)
    WriteMemo(l.BALCO + QStringLiteral("  =>SALDO FINAL= ") + FormataValor(l.SALDO_FINAL.abs()) + u' ' +
              l.TITCO);
  WriteMemo(Solucao);
  WriteMemo(QStringLiteral(" "));
}

void TExecucaoVerificacao::VALIDA_SALDOS_IDENTICOS(const QStringList& Contas, const QString& Regra,
                                                   const QString& Solucao) {
  identicos(contasDoMes(Contas), Lista(Contas), Regra, Solucao);
}

// Takes the list as written: the codes are quoted but not completed, the lines come in code order,
// and the message shows the list unchanged. The overload above completes the codes and keeps the
// order it was given.
void TExecucaoVerificacao::VALIDA_SALDOS_IDENTICOS(const QString& ListaEscrita, const QString& Regra,
                                                   const QString& Solucao) {
  identicos(contasDaLista(itensSql(ListaEscrita)), ListaEscrita, Regra, Solucao);
}

// Unlike TContaMes::campo, this one does not know the short names CREDI and DEBIT, so a caller
// must pass CREDITO or DEBITO.
Currency TExecucaoVerificacao::TSomas::campo(const QString& nome) const {
  if (nome == u"CREDITO") return CREDITO;
  if (nome == u"DEBITO") return DEBITO;
  if (nome == u"SALDO_INICIAL") return SALDO_INICIAL;
  return SALDO_FINAL;
}

// Gives one total for the whole list, without grouping by account, so balances of opposite sign
// offset each other before any absolute value is taken.
TExecucaoVerificacao::TSomas TExecucaoVerificacao::somas(const QString& lista) {
  TFDQuery q(&Conexao);
  q.setSQL(
      QStringLiteral(
          "SELECT SUM(A.SALDO_INICIAL) AS SALDO_INICIAL, SUM(A.CREDI) AS CREDITO, SUM(A.DEBIT) AS DEBITO, "
          "SUM(A.SALDO_FINAL) AS SALDO_FINAL FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON B.BALCO = "
          "A.BALCO WHERE B.BALCO IN (") +
      itensSql(lista) + QStringLiteral(") AND A.MES = :MES ") + FiltroUG);
  Abre(q, {{QStringLiteral("MES"), Pedido.Mes}});
  TSomas s;
  if (!q.Eof()) {
    s.SALDO_INICIAL = ValorEmCentavos(q, "SALDO_INICIAL");
    s.CREDITO = ValorEmCentavos(q, "CREDITO");
    s.DEBITO = ValorEmCentavos(q, "DEBITO");
    s.SALDO_FINAL = ValorEmCentavos(q, "SALDO_FINAL");
  }
  return s;
}

void TExecucaoVerificacao::VALIDA_GRUPOS_IGUAIS(const QString& ContasA, const QString& ContasB,
                                                const QString& CampoA, const QString& CampoB,
                                                const QString& Titulo, const QString& DeduzA,
                                                const QString& DeduzB) {
  Currency a = somas(ContasA).campo(CampoA);
  // The deduction is read from the same field as its own side and taken off before the sign is
  // dropped.
  if (!DeduzA.trimmed().isEmpty()) a -= somas(DeduzA).campo(CampoA);
  Currency b = somas(ContasB).campo(CampoB);
  if (!DeduzB.trimmed().isEmpty()) b -= somas(DeduzB).campo(CampoB);
  // Each side is compared by size, to the cent: 1500.00 less a deduction of 200.00 gives 1300.00,
  // which matches a total of -1300.00 on the other side, and nothing is written.
  const Currency absA = a.abs().rounded(2), absB = b.abs().rounded(2);
  if (absA == absB) return;
  ErroInconsistencia = true;
  // This rule is recognised by its number in the title, so rewording the title can switch it to
  // the general message. The year only chooses the accounts named in the text; it has no part in
  // the comparison.
  const bool r4752 = Titulo.contains(QStringLiteral("47.4.52"));
  const bool de2023 = Ano() >= 2023;
  WriteMemo(Titulo);
  if (r4752)
    WriteMemo(
        de2023
            ? QStringLiteral("O saldo final dos Códigos Contábeis 2188_01xx e 899510000 devem ser iguais.")
            : QStringLiteral("O saldo final dos Códigos Contábeis 2188_01xx e 895510000 devem ser iguais."));
  else
    WriteMemo(QStringLiteral("-> MOVIMENTO DE ") + CampoA + QStringLiteral(" DAS SEGUINTES CONTAS ") +
              ContasA + QStringLiteral(" DEVEM SER IGUAIS AO ") + CampoB +
              QStringLiteral(" DAS SEGUINTES CONTAS ") + ContasB);
  auto menos = [](const QString& d) {
    return d.trimmed().isEmpty() ? QString() : QStringLiteral(" MENOS O SALDO DE ") + d;
  };
  WriteMemo(QStringLiteral("->") + ContasA + menos(DeduzA) + QStringLiteral(" => ") + CampoA + u'=' +
            FormataValor(absA));
  WriteMemo(QStringLiteral("->") + ContasB + menos(DeduzB) + QStringLiteral(" => ") + CampoB + u'=' +
            FormataValor(absB));
  // The difference is taken between the absolute values, as shown in the two lines above it:
  // 1300.00 against -1250.00 gives 50.00.
  WriteMemo(QStringLiteral("->DIFERENÇA = ") + FormataValor((absA - absB).abs()));
  if (r4752)
    WriteMemo(de2023 ? QStringLiteral("OBS: Verifique se a movimentação contábil das contas 2188_01xx se são "
                                      "correspondentes a movimentação da 8995xx.")
                     : QStringLiteral("OBS: Verifique se a movimentação contábil das contas 2188_01xx se são "
                                      "correspondentes a movimentação da 8955xx."));
  WriteMemo(QStringLiteral(" "));
}

// Raises the flag itself, so a caller only has to decide whether there is a failure. All the lines
// received are listed, including those that are not at fault.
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

// Fails when at least one account has a value other than zero in the field; with no lines for the
// month there is nothing to object to.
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
  // Here the absence of any line is itself a failure, the opposite of VALIDA_CONTAS_ZERADAS; the
  // report then has only the title and the message.
  bool falha = linhas.empty();
  for (const auto& l : linhas) falha = falha || l.campo(Campo).isZero();
  if (falha) listaContas(linhas, Titulo, Mensagem, Campo, Contas);
}

QString ExecutaVerificacao(const TPedidoVerificacao& p, const std::function<void(const QString&)>& escreve,
                           const std::function<void(const QString&)>& aviso,
                           const std::function<void(const QString&)>& erro) {
  TFDConnection conexao;
  conexao.Params = p.Conexao;
  TExecucaoVerificacao x(p, conexao);
  x.Escreve = escreve;
  x.Aviso = aviso;
  x.Erro = erro;
  try {
    conexao.Open();
    // The position of the first entry matters: it runs at once, without its Aplica test and before
    // the filters exist. The catalogue must therefore have at least one entry, and that entry must
    // not rely on the filters.
    const auto& catalogo = CatalogoRegrasBalancete();
    // The totals of the displayed balance come first and need no filter.
    catalogo.front().Executa(x);
    const bool audesp = x.Usa(TSistemaTCE::AUDESP);
    if (p.Tipo == 0) {
      // Without an entity the remaining rules are not run, so the state returned here reflects the
      // first entry alone.
      if (p.ENTIDADE.trimmed().isEmpty()) {
        if (aviso) aviso(QStringLiteral("Informe a Entidade!"));
        return (x.ErroInconsistencia || x.AlertaInconsistencia) ? QStringLiteral("E") : QStringLiteral("OK");
      }
      // Going through a number normalises the code: " 007 " becomes "7", and a text that is not a
      // number becomes "0".
      const QString e = QString::number(p.ENTIDADE.trimmed().toInt());
      // The caller may supply its own condition; otherwise entity 7 gives " AND A.UG=7". The
      // leading AND is needed because the filter is appended to an existing WHERE.
      auto cond = [&](const QString& campo) {
        return p.CondicaoEntidade ? p.CondicaoEntidade(campo, e) : QStringLiteral(" AND ") + campo + u'=' + e;
      };
      x.FiltroUG = cond(QStringLiteral("A.UG"));
      x.FiltroEmpresa = cond(QStringLiteral("A.EMPRESA"));
      x.FiltroUG2 = cond(QStringLiteral("A.UG"));
    } else if (audesp) {
      // Tested before Tipo 2, so under AUDESP every Tipo other than 0 leaves out entity 0, whereas
      // Tipo 2 elsewhere keeps only entity 0.
      x.FiltroUG = QStringLiteral(" AND A.UG <> 0 ");
      x.FiltroEmpresa = QStringLiteral(" AND A.EMPRESA <> 0 ");
      x.FiltroUG2 = QStringLiteral(" AND A.UG <> 0 ");
    } else if (p.Tipo == 2) {
      x.FiltroUG = QStringLiteral(" AND A.UG= 0");
    }
    // December with the inscription of the remainders to pay (GO, RO).
    x.vInscricaoRestosMes12 = p.Mes == 12 && ((x.Usa(TSistemaTCE::SAEPC) && x.Ano() > 2022) ||
                                              (x.Usa(TSistemaTCE::SIGAP) && x.Ano() > 2023));
    // Starts at 1 because entry 0 has already run. The rules share x, so flags raised by one
    // remain set for those that follow.
    for (size_t i = 1; i < catalogo.size(); ++i) {
      const auto& r = catalogo[i];
      // A rule without an Aplica function applies in all cases.
      if (r.Aplica && !r.Aplica(x)) continue;
      r.Executa(x);
    }
  } catch (const std::exception& e) {
    // A failing rule ends the check; the flags raised so far give its state.
    if (escreve) escreve(QStringLiteral("O seguinte erro ocorreu:") + QString::fromUtf8(e.what()));
  }
  // A warning flag on its own is enough for "E", the same as an error.
  return (x.ErroInconsistencia || x.AlertaInconsistencia) ? QStringLiteral("E") : QStringLiteral("OK");
}

void TVerificadorBalancete::run() {
  // A callback already set by the caller is kept, and in that case achado is not emitted from
  // here.
  if (!FPedido.RegistraErro)
    FPedido.RegistraErro = [this](const TErroVerificacao& e) {
      emit achado(e.NERRO, e.LERRO, e.ERRO, e.TIPO);
    };
  const QString estado = ExecutaVerificacao(
      FPedido, [this](const QString& t) { emit linha(t); }, [this](const QString& t) { emit aviso(t); },
      [this](const QString& t) { emit erro(t); });
  // Comes after all the other signals, and also after a rule that threw a std::exception, since
  // ExecutaVerificacao catches it and still returns a state.
  emit terminou(estado);
}
