/*
 * Compares pairs of balances that should agree and writes a block of memo lines for each pair or
 * sheet that fails; what agrees leaves no trace in the memo. Most checks take the ledger side from
 * one shared sum over the month table and negate it for accounts whose credit balances come out
 * negative there. The other side is a query on the accounts module up to a date or, for the asset
 * identities, further ledger sums; the extra-budgetary check compares sheets with their
 * withholdings instead. The run object carries the connection, filters, memo and error flags
 * through all of it. The three entry points at the end do not use one another's results.
 */
#include "balance/ConferenciasBalancete.h"
#include "balance/ConsultaBalancete.h"

#include <QDate>
#include <vector>

#include "balance/FormataValor.h"
#include "balance/TVerificadorBalancete.h"
#include "core/data/FDQuery.h"
#include "core/services/FuncoesNumero.h"

namespace {

using S = TSistemaTCE;

// The month's final balance summed over accounts matching the condition on
// B (the chart), as the ledger side of a cross-check.
Currency saldoFinal(TExecucaoVerificacao& x, const QString& condicao, int mes) {
  TFDQuery q(&x.Conexao, kConsultaBalancete);
  // The condition goes inside parentheses because callers pass lists joined by OR; without them
  // the month and entity filters would bind to the last alternative only. FiltroUG is appended as
  // it stands, so it has to bring its own AND.
  q.setSQL(
      QStringLiteral("SELECT SUM(A.SALDO_FINAL) FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON B.BALCO = "
                     "A.BALCO WHERE (") +
      condicao + QStringLiteral(") AND A.MES = :MES ") + x.FiltroUG);
  x.Abre(q, {{QStringLiteral("MES"), mes}});
  return q.Eof() ? Currency() : q.Fields(0).AsCurrency(2);
}

// Runs a one-value sum whose SQL must contain the parameter :D, bound here to the cut-off date.
// The result is rounded to cents so that callers can compare it with a ledger sum by plain
// equality.
Currency valor(TExecucaoVerificacao& x, const QString& sql, const QDate& d) {
  return x.Soma(sql, {{QStringLiteral("D"), d}}).rounded(2);
}

QString prefixos(std::initializer_list<const char*> l, const char* coluna = "B.BALCO") {
  QStringList r;
  for (const char* p : l)
    r << QString::fromLatin1(coluna) + QStringLiteral(" LIKE '") + QString::fromLatin1(p) + u'\'';
  return r.join(QStringLiteral(" OR "));
}

// Makes two comparisons from one query on the accounts module: processed remainders (L against P)
// first, then the unprocessed ones (Ln against N). A failure of the first does not stop the
// second. `inscricao` decides whether the sheets of the current budget count as well.
void restosProcessados(TExecucaoVerificacao& x, int mes, const QDate& d, const QString& D, const QString& M,
                       bool inscricao) {
  const Currency L = -saldoFinal(x, prefixos({"63210000%", "632700%"}), mes);
  // The accounts module: what each budget sheet still owes at the date.
  TFDQuery q(&x.Conexao, kConsultaBalancete);
  // Both forms return the same four columns, the shorter one filling the last two with zeros, so
  // one loop can read either. With `inscricao`, sheets with EXTRA = 'N' form the group 'E', whose
  // balance is split into processed and unprocessed; the rest are grouped by RPROC. Without it
  // only the 3211 sheets are read. A null RPROC counts as 'N'.
  q.setSQL(
      inscricao
          ? QStringLiteral("SELECT IIF(A.EXTRA = 'N', 'E', COALESCE(A.RPROC, 'N')) TIPO, SUM(C.APAGAR), "
                           "SUM(C.PROCESSADO), SUM(C.NPROCESSADO) FROM CALCULA_APAGAR(:D) C INNER JOIN "
                           "DESDIS A ON A.FICHA = C.FICHA WHERE (A.BALCO LIKE '3211%' OR A.EXTRA = 'N') ") +
                x.FiltroEmpresa + QStringLiteral(" GROUP BY 1")
          : QStringLiteral("SELECT COALESCE(A.RPROC, 'N') TIPO, SUM(C.APAGAR), 0, 0 FROM CALCULA_APAGAR(:D) "
                           "C INNER JOIN DESDIS A ON A.FICHA = C.FICHA WHERE A.BALCO LIKE '3211%' ") +
                x.FiltroEmpresa + QStringLiteral(" GROUP BY 1"));
  x.Abre(q, {{QStringLiteral("D"), d}});
  Currency P, N;
  // Reads the row under the cursor at the time of the call, taking a null sum as zero.
  auto v = [&q](int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); };
  for (; !q.Eof(); q.Next()) {
    const QString tipo = q.Fields(0).AsString().trimmed();
    // Group 'E' feeds both totals, 'S' only the processed one and whatever remains the unprocessed
    // one. For example, E with 60 processed and 40 unprocessed, S with 30 and N with 10 give P =
    // 90 and N = 50.
    if (tipo == u"E") {
      P += v(2);
      N += v(3);
    } else if (tipo == u"S") {
      P += v(1);
    } else {
      N += v(1);
    }
  }
  // Closing the cursor ends the transaction the query started for itself, before the memo work and
  // the further ledger reads below.
  q.Close();
  // Signs are ignored and both sides are rounded to cents, so a ledger value of -100.00 matches
  // 100.00 in the accounts module.
  if (L.abs().rounded(2) != P.abs().rounded(2)) {
    // The first flag is specific to remainders and the second is the run's general one. There is
    // no return after this block, because the unprocessed comparison must still run.
    x.ERRO_SALDO_RESTOS = x.ErroInconsistencia = true;
    x.WriteMemo(
        QStringLiteral("************* RESTOS A PAGAR PROCESSADOS ->ERRO NO SALDO FINAL ******************"));
    x.WriteMemo(
        inscricao
            ? QStringLiteral("-> O SALDO FINAL DOS RESTOS A PAGAR PROCESSADOS DO DIÁRIO DEVEM SER IGUAIS AO "
                             "SALDO APAGAR DOS RESTOS A PAGAR PROCESSADOS MAIS O SALDO PROCESSADO APAGAR DOS "
                             "EMPENHOS DO EXERÍCIO NO MÓDULO CONTAS")
            : QStringLiteral("-> O SALDO FINAL DOS RESTOS A PAGAR PROCESSADOS DO DIÁRIO DEVEM SER IGUAIS AO "
                             "SALDO APAGAR DOS RESTOS A PAGAR PROCESSADOS DOS EMPENHOS DO MÓDULO CONTAS"));
    x.WriteMemo(QStringLiteral("-> SALDO FINAL NO MÊS ") + M +
                QStringLiteral(" DE RP PROCESSADO DIÁRIO => ") + FormataValor(L));
    x.WriteMemo(QStringLiteral("-> SALDO FINAL EM ") + D + QStringLiteral(" DE RP PROCESSADO CONTAS => ") +
                FormataValor(P));
    x.WriteMemo(QStringLiteral("-> DIFERENÇA = ") + FormataValor((L - P).abs()));
    x.WriteMemo(QStringLiteral("OBS: Tire o relatório de situação dos restos a pagar em ") + D +
                QStringLiteral(" no módulo contas e confronte com o saldo final da conta ") +
                x.Completa(QStringLiteral("632000000")) + QStringLiteral(" do balancete do Mês ") + M);
    x.WriteMemo(QStringLiteral(" "));
  }

  // Not processed: the same sheets' other part.
  const int ano = x.Ano();
  const bool audesp = x.Usa(S::AUDESP);
  // Four account groups count in every year. Under AUDESP, 2022 adds 6315 and 2023 onwards adds
  // 6318 instead; other layouts keep the base four whatever the year.
  QString cond = prefixos({"631100%", "631200%", "631300%", "631700%"});
  if (audesp && ano >= 2023) cond += QStringLiteral(" OR B.BALCO LIKE '631800%'");
  if (audesp && ano == 2022) cond += QStringLiteral(" OR B.BALCO LIKE '631500%'");
  Currency Ln = -saldoFinal(x, cond, mes);
  // In December the net credit of the ZERA195 entries on 6313 is taken out of the ledger side,
  // which restores the balance as it stood before them. If those entries debited 200 net, CREDI -
  // DEBIT is -200 and a ledger value of 500 becomes 700.
  if (M == u"12")
    Ln -= valor(
        x,
        QStringLiteral("SELECT SUM(A.CREDI - A.DEBIT) FROM CONDIA_TCE A WHERE A.BALCO LIKE '631300%' AND "
                       "A.EVENTO = 'ZERA195' AND A.IE = 13 AND A.DATAE <= :D ") +
            x.FiltroUG,
        d);
  if (Ln.abs().rounded(2) == N.abs().rounded(2)) return;
  x.ERRO_SALDO_RESTOS = x.ErroInconsistencia = true;
  QStringList codigos;
  // These codes serve only the hint at the end of the block; the sums were taken from `cond`
  // above. For AUDESP in 2023 the hint names 6311, 6312, 6313, 6318 and 6317, each passed through
  // Completa.
  if (ano < 2014) {
    codigos = {QStringLiteral("63110000"), QStringLiteral("63130000"), QStringLiteral("63170000")};
  } else {
    codigos = {QStringLiteral("63110000"), QStringLiteral("63120000"), QStringLiteral("63130000")};
    if (audesp && ano >= 2023) codigos << QStringLiteral("63180000");
    if (audesp && ano == 2022) codigos << QStringLiteral("63150000");
    codigos << QStringLiteral("63170000");
  }
  for (QString& c : codigos) c = x.Completa(c);
  x.WriteMemo(QStringLiteral(
      "************* RESTOS A PAGAR NÃO PROCESSADOS -> ERRO NO SALDO FINAL ******************"));
  x.WriteMemo(QStringLiteral(
      "-> O SALDO FINAL DOS RESTOS A PAGAR NÃO PROCESSADOS DO DIÁRIO DEVEM SER IGUAIS AO SALDO DOS "
      "RESTOS A PAGAR NÃO PROCESSADOS DOS EMPENHOS DO MÓDULO CONTAS"));
  x.WriteMemo(QStringLiteral("-> SALDO FINAL  NO MÊS ") + M +
              QStringLiteral(" DE RP NÃO PROCESSADO DIÁRIO => ") + FormataValor(Ln));
  x.WriteMemo(QStringLiteral("-> SALDO FINAL EM ") + D + QStringLiteral(" DE RP NÃO PROCESSADO CONTAS => ") +
              FormataValor(N));
  x.WriteMemo(QStringLiteral("-> DIFERENÇA = ") + FormataValor((Ln - N).abs()));
  x.WriteMemo(QStringLiteral(
                  "OBS: Tire o relatório de situação dos restos a pagar da ficha de RP não processado em ") +
              D + QStringLiteral(" no módulo contas e confronte com o saldo final da conta ") +
              codigos.join(u'/') + QStringLiteral("do balancete do ") + M);
  x.WriteMemo(QStringLiteral(" "));
}

// The lines of a ledger-against-module difference (revenue, liquidations).
void escreveDiferenca(TExecucaoVerificacao& x, const QString& cabecalho, const QString& afirmacao,
                      const QString& diario, const QString& contas, Currency L, Currency R,
                      const QString& obs) {
  // Raises only the general flag, so ERRO_SALDO_RESTOS keeps speaking for remainders alone. The
  // comparison itself is the caller's job: calling this always reports a difference.
  x.ErroInconsistencia = true;
  x.WriteMemo(cabecalho);
  x.WriteMemo(afirmacao);
  // The ledger value is shown without its sign, and the difference is taken from that same
  // absolute value, so the printed figures add up: L = -150 and R = 100 print as 150, 100 and 50.
  // The labels already end in their arrow because the value is appended directly.
  x.WriteMemo(diario + FormataValor(L.abs()));
  x.WriteMemo(contas + FormataValor(R));
  x.WriteMemo(QStringLiteral("-> DIFERENÇA = ") + FormataValor((L.abs() - R).abs()));
  x.WriteMemo(obs);
  x.WriteMemo(QStringLiteral(" "));
}

// Sets the ledger's collected revenue against the receipts posted on sheets with EXTRA = 'N'. The
// receipts are cumulative up to the date, to match a final balance rather than the month's
// movement.
void receita(TExecucaoVerificacao& x, int mes, const QDate& d, const QString& D, const QString& M) {
  // The inner parentheses matter: AND binds tighter than OR, so without them TIPO = 'A' would
  // restrict only the 6213 accounts and the 6212 ones would be summed at every level of the chart.
  const Currency L =
      -saldoFinal(x, QStringLiteral("(B.BALCO LIKE '6212%' OR B.BALCO LIKE '6213%') AND B.TIPO = 'A'"), mes);
  const Currency R =
      valor(x,
            QStringLiteral("SELECT SUM(RECEIT.VAREC) FROM RECEIT INNER JOIN RECDIS A ON A.FICHA = "
                           "RECEIT.FICHA WHERE A.EXTRA = 'N' AND RECEIT.DTLAN <= :D ") +
                x.FiltroEmpresa,
            d);
  if (L.abs() == R.abs()) return;
  escreveDiferenca(
      x, QStringLiteral("************* RECEITA ARRECADADA ->ERRO NO SALDO FINAL ******************"),
      QStringLiteral(
          "-> O SALDO FINAL DAS RECEITAS ARRECADADAS DO DIÁRIO DEVEM SER IGUAIS AO MONTANTE ARRECADADO "
          "DE RECEITAS ATÉ O PERIODO DO MÓDULO CONTAS"),
      QStringLiteral("-> SALDO FINAL NO MÊS ") + M + QStringLiteral(" DE RECEITAS NO DIÁRIO => "),
      QStringLiteral("-> SALDO FINAL EM ") + D + QStringLiteral(" DE RECEITAS ARRECADAS NO CONTAS => "), L, R,
      QStringLiteral("OBS: Tire o Balancete da Receita em ") + D +
          QStringLiteral(" no módulo contas e confronte com o saldo final da conta ") +
          x.Completa(QStringLiteral("62120000")) +
          QStringLiteral(" do balancete de verificação do díario no Mês ") + M);
}

// Compares cumulative liquidations, with the ledger accounts chosen by year and layout. In 2022 an
// AUDESP run sums 622920103 and 622920105, while other layouts sum 622920103 and 622920104. An
// AUDESP run for 2021 also takes this second pair, since its own pair starts in 2022. Up to 2014
// the only account is 622910300.
void liquidacoes(TExecucaoVerificacao& x, int mes, const QDate& d, const QString& D, const QString& M) {
  const int ano = x.Ano();
  const bool audesp = ano > 2021 && x.Usa(S::AUDESP);
  const bool mcasp2015 = !audesp && ano > 2014;
  const QString cond = audesp      ? prefixos({"622920103%", "622920105%"})
                       : mcasp2015 ? prefixos({"622920103%", "622920104%"})
                                   : prefixos({"622910300%"});
  const Currency L = -saldoFinal(x, cond, mes);
  const Currency Q =
      valor(x,
            QStringLiteral("SELECT SUM(VIEWLIQ.VADEM) FROM VIEWLIQ INNER JOIN DESPES ON DESPES.PK_DESPES = "
                           "VIEWLIQ.FK_DESPES INNER JOIN DESDIS A ON A.PK_DESDIS = DESPES.FK_DESDIS WHERE "
                           "A.EXTRA = 'N' AND VIEWLIQ.DATAE <= :D ") +
                x.FiltroEmpresa,
            d);
  if (L.abs() == Q.abs()) return;
  // Follows the same two flags as `cond`, so the user is sent to the accounts that were really
  // summed; the two choices have to change together.
  const QString contas = audesp      ? QStringLiteral("das contas 622920103 e 622920105")
                         : mcasp2015 ? QStringLiteral("das contas 622920103 e 622920104")
                                     : QStringLiteral("da conta 622910300");
  escreveDiferenca(
      x, QStringLiteral("************* LIQUIDAÇÕES -> ERRO NO SALDO FINAL ******************"),
      QStringLiteral(
          "-> O SALDO FINAL DAS LIQUIDAÇÕES DO DIÁRIO DEVEM SER IGUAIS AO MONTANTE DE LIQUIDAÇÕES ATÉ O "
          "PERIODO DO MÓDULO CONTAS"),
      QStringLiteral("-> SALDO FINAL NO MÊS ") + M + QStringLiteral(" DE LIQUIDAÇÕES NO DIÁRIO => "),
      QStringLiteral("-> SALDO FINAL EM ") + D + QStringLiteral(" DE LIQUIDAÇÕES NO CONTAS => "), L, Q,
      QStringLiteral("OBS: Tire o Balancete da Despesa em ") + D +
          QStringLiteral(" no módulo contas e confronte o valor liquidado com o saldo final ") + contas +
          QStringLiteral(" do balancete de verificação do díario no Mês ") + M);
}

// Budget payments (São Paulo): the payment control accounts of the ledger
// against what the accounts module paid on budget sheets up to the date.
void pagamentos(TExecucaoVerificacao& x, int mes, const QDate& d, const QString& D, const QString& M) {
  // The control accounts move from the 8911 group to 8961 in 2018. The flag also picks the account
  // named in the hint, so the sum and the advice stay in step.
  const bool de2018 = x.Ano() >= 2018;
  const Currency L =
      -saldoFinal(x, de2018 ? prefixos({"8961200%", "8961900%"}) : prefixos({"8911200%", "8911900%"}), mes);
  const Currency G =
      valor(x,
            QStringLiteral("SELECT SUM(VIEWVAPAG.VAPAG) FROM VIEWVAPAG INNER JOIN DESPES ON "
                           "DESPES.PK_DESPES = VIEWVAPAG.FK_DESPES INNER JOIN DESDIS A ON A.PK_DESDIS = "
                           "DESPES.FK_DESDIS WHERE A.EXTRA = 'N' AND VIEWVAPAG.DTPAG <= :D ") +
                x.FiltroEmpresa,
            d);
  if (L.abs() == G.abs()) return;
  escreveDiferenca(
      x, QStringLiteral("************* PAGAMENTOS ORÇAMENTÁRIOS -> ERRO NO SALDO FINAL ******************"),
      QStringLiteral(
          "-> O SALDO FINAL DOS PAGAMENTOS ORÇAMENTÁRIOS DO DIÁRIO DEVEM SER IGUAIS AO MONTANTE DE "
          "PAGAMENTOS ORÇAMENTÁRIOS ATÉ O PERIODO DO MÓDULO CONTAS"),
      QStringLiteral("-> SALDO FINAL NO MÊS ") + M + QStringLiteral(" DE PAGAMENTOS NO DIÁRIO => "),
      QStringLiteral("-> SALDO FINAL EM ") + D + QStringLiteral(" DE PAGAMENTOS NO CONTAS => "), L, G,
      QStringLiteral("OBS: Tire o Balancete da Despesa em ") + D +
          QStringLiteral(
              " no módulo contas e confronte o valor PAGO ORÇAMENTÁRIO com o saldo final da conta ") +
          (de2018 ? QStringLiteral("896120000") : QStringLiteral("891120000")) +
          QStringLiteral(" do balancete de verificação do díario no Mês ") + M);
}

// One extra-budgetary sheet of a restitutable account, with its own balance
// and the balance of the withholdings behind it.
struct TFichaExtra {
  // EXTRA and EMPRESA together identify a sheet and are stored trimmed for the memo. Either
  // balance is zero when the database gives null.
  QString EXTRA, EMPRESA;
  Currency SALDO_FICHA, SALDO_89;
};

// The sheets of the accounts 2188_01 of entities not incorporated, within the
// entity condition; `onde` narrows them further.
std::vector<TFichaExtra> fichasExtras(TExecucaoVerificacao& x, const QDate& d, const QString& entidade,
                                      const QString& onde) {
  // `entidade` and `onde` are pasted into the WHERE clause and must begin with their own AND.
  // `onde` may use :D again, since the single value bound below serves each occurrence of the
  // name.
  TFDQuery q(&x.Conexao, kConsultaBalancete);
  // The underscore in the LIKE pattern stands for exactly one character, so 2188101 and 2188201
  // both match. An entity with a null INCORPORADO counts as not incorporated and is kept.
  q.setSQL(
      QStringLiteral("SELECT A.EXTRA, A.EMPRESA, A.SALDO AS SALDO_FICHA, COALESCE((SELECT SUM(S.SALDO) FROM "
                     "DESPES_SALDO_RETENCAO_EXTRA_F(:D, A.EXTRA, A.EMPRESA) S), 0) AS SALDO_89 FROM EXTRA A "
                     "INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA WHERE A.BALCO_TCE LIKE '2188_01%' ") +
      entidade + QStringLiteral(" AND COALESCE(B.INCORPORADO, 'N') <> 'S' ") + onde +
      QStringLiteral(" ORDER BY A.EMPRESA, A.EXTRA"));
  x.Abre(q, {{QStringLiteral("D"), d}});
  std::vector<TFichaExtra> r;
  auto v = [&q](const char* c) {
    TFDField& f = q.FieldByName(QString::fromLatin1(c));
    return f.IsNull() ? Currency() : f.AsCurrency();
  };
  for (; !q.Eof(); q.Next())
    r.push_back({q.FieldByName(QStringLiteral("EXTRA")).AsString().trimmed(),
                 q.FieldByName(QStringLiteral("EMPRESA")).AsString().trimmed(), v("SALDO_FICHA"),
                 v("SALDO_89")});
  return r;
}

}  // namespace

// The flag is cleared before the range test, so a call that is refused for its month or balance
// type also wipes the result of an earlier run.
void CONFERE_ORCAMENTARIO(TExecucaoVerificacao& x, int Mes, int TipoBalancete) {
  x.ERRO_SALDO_RESTOS = false;
  if (Mes < 0 || Mes > 12 || TipoBalancete != 0) return;
  const int ano = x.Ano();
  // Month 0 is the opening balance and is compared at 1 January; the others use their last day.
  // March gives D = 31.03 followed by the year, and M = 03.
  const QDate d = Mes == 0 ? QDate(ano, 1, 1) : QDate(ano, Mes, DiasDoMes(Mes, ano));
  const QString D = d.toString(QStringLiteral("dd.MM.yyyy"));
  const QString M = QStringLiteral("%1").arg(Mes, 2, 10, QChar(u'0'));
  restosProcessados(x, Mes, d, D, M, x.vInscricaoRestosMes12);
  receita(x, Mes, d, D, M);
  // Remainders and revenue are checked under every layout, whereas liquidations need MCASP and
  // payments need AUDESP.
  if (x.Usa(S::MCASP)) liquidacoes(x, Mes, d, D, M);
  if (x.Usa(S::AUDESP)) pagamentos(x, Mes, d, D, M);
}

// Makes two passes over the same sheets: first those whose own balance differs from the sum of
// their withholdings, then those with a negative withholding. A sheet can appear in both lists.
void CONFERE_FICHAS_EXTRAS(TExecucaoVerificacao& x, int Mes) {
  if (!x.Usa(S::AUDESP)) return;
  // The last day of the month (December for the closing months), or the
  // first of January for the opening balances.
  const int ano = x.Ano();
  // The clamp keeps the month valid for QDate and DiasDoMes. The day is decided by the unclamped
  // Mes, which is how 0 gives 1 January and 1 gives 31 January.
  const int mes = Mes > 12 ? 12 : (Mes < 1 ? 1 : Mes);
  const QDate d(ano, mes, Mes <= 0 ? 1 : DiasDoMes(mes, ano));
  // The entity filter is written for a table with a UG column, but EXTRA names that column
  // EMPRESA. The replacement works on a copy because the ledger queries still need the run's
  // filter unchanged.
  QString entidade = x.FiltroUG;
  entidade.replace(QStringLiteral("A.UG"), QStringLiteral("A.EMPRESA"));
  const QString estrelas = Estrelas(109);

  // Divergent sheets are gathered first so that the heading is written only when there is
  // something under it. Signs count here, unlike in the budget checks: 100 against -100 is a
  // divergence.
  std::vector<TFichaExtra> divergentes;
  for (const TFichaExtra& f : fichasExtras(x, d, entidade, {}))
    if (f.SALDO_FICHA.rounded(2) != f.SALDO_89.rounded(2)) divergentes.push_back(f);
  if (!divergentes.empty()) {
    x.ErroInconsistencia = true;
    x.WriteMemo(QStringLiteral(" "));
    x.WriteMemo(estrelas);
    x.WriteMemo(QStringLiteral("Fichas Extras com divergências: "));
    for (const TFichaExtra& f : divergentes)
      x.WriteMemo(QStringLiteral("A Ficha Extra ") + f.EXTRA + u'/' + f.EMPRESA +
                  QStringLiteral(" possui saldo final de ") + FormataValor(f.SALDO_FICHA) +
                  QStringLiteral(" divegente do saldo da Origem Extra ") + FormataValor(f.SALDO_89));
    x.WriteMemo(estrelas);
    x.WriteMemo(QStringLiteral(" "));
  }

  // Catches what the totals hide: withholdings of 150 and -50 add up to 100 and agree with a sheet
  // balance of 100, yet one of them is negative.
  const auto negativas = fichasExtras(
      x, d, entidade,
      QStringLiteral("AND EXISTS (SELECT 1 FROM DESPES_SALDO_RETENCAO_EXTRA_F(:D, A.EXTRA, A.EMPRESA) N "
                     "WHERE N.SALDO < 0)"));
  if (negativas.empty()) return;
  x.ErroInconsistencia = true;
  x.WriteMemo(QStringLiteral(" "));
  x.WriteMemo(estrelas);
  x.WriteMemo(QStringLiteral("Fichas Extras com Origem Extra negativa"));
  for (const TFichaExtra& f : negativas)
    x.WriteMemo(QStringLiteral("Ficha Extra ") + f.EXTRA + QStringLiteral(" - Entidade: ") + f.EMPRESA);
  // Tests the original Mes, because the clamped one is 12 for month 13 as well and could not
  // select the closing menu.
  x.WriteMemo(Mes == 13
                  ? QStringLiteral("Para verificar e corrigir entre no Menu Lançamento Final > Verificação "
                                   "e Ajuste de Extras (LANÇAMENTO DE RETENÇÃO)")
                  : QStringLiteral("Para verificar e corrigir entre no Menu Lançamento Rotina > "
                                   "Verificação e Ajuste de Extras (LANÇAMENTO DE RETENÇÃO)"));
  x.WriteMemo(estrelas);
  x.WriteMemo(QStringLiteral(" "));
}

// Checks that the financial assets equal the control accounts minus the commitments (C = K - P)
// for each court layout in use. Mes goes to the ledger sum unchanged, with no range test or date.
void CONFERE_ATIVO_FINANCEIRO(TExecucaoVerificacao& x, int Mes) {
  // One identity as data: two SQL conditions on the month table (alias A), then the texts and the
  // width of the closing line of stars. The texts are read as Latin-1, so they must stay plain
  // ASCII; an accent in a UTF-8 source would come out garbled.
  struct TIdentidade {
    const char* controle;
    const char* compromisso;
    const char* cabecalho;
    const char* linha1;
    const char* linha2;
    const char* formula;
    int estrelas;
  };
  const int ano = x.Ano();
  const char* cabMT =
      "****************************** (ERRO: REGRA APLIC CON43 DE CONFERENCIA DE SALDOS) "
      "****************************";
  const TIdentidade mt2016 = {"A.BALCO IN ('72111000000', '72112000000', '72113000000')",
                              "A.BALCO LIKE '82114%'",
                              cabMT,
                              "->OS SALDOS DO ATIVO FINANCEIRO(1XXX \"F\") DEVEM POSSUIR SEUS SALDOS IGUAIS "
                              "AS CONTAS(72111000000 + 72112000000 +",
                              "72113000000) MENOS O SALDO DA CONTA (82114000000)!",
                              "(72111000000 + 72112000000 + 72113000000) MENOS (82114000000)  = ",
                              108};
  const TIdentidade mt2015 = {"A.BALCO IN ('72111010000', '72111020000', '72111030000')",
                              "A.BALCO LIKE '82114%'",
                              cabMT,
                              "->OS SALDOS DO ATIVO FINANCEIRO(1XXX \"F\") DEVEM POSSUIR SEUS SALDOS IGUAIS "
                              "AS CONTAS(72111010000 + 72111020000 +",
                              "72111030000) MENOS O SALDO DA CONTA (82114000000)!",
                              "(72111010000 + 72111020000 + 72111030000) MENOS (82114000000)  = ",
                              108};
  const TIdentidade to = {
      "A.BALCO LIKE '7211%'",
      "A.BALCO LIKE '82114%' OR A.BALCO LIKE '82115%'",
      "****************************** (ERRO: REGRA SICAP BV12 DE CONFERENCIA DE SALDOS) "
      "****************************",
      "->OS SALDOS DO ATIVO FINANCEIRO(1XXX \"F\") DEVEM POSSUIR SEUS SALDOS IGUAIS AS CONTAS(7211XXXXXXX",
      "MENOS O SALDO DA CONTA (82114XXXXXX + 82115XXXXXX)!",
      "(7211XXXXXX) MENOS (82114XXXXXX + 82115XXXXXX)  = ",
      109};
  // The layouts are tested separately, so a run with both flags checks both identities and a run
  // with neither writes nothing. The stored pointers refer to locals of this function and must not
  // outlive it.
  std::vector<const TIdentidade*> testes;
  if (x.Usa(S::APLIC)) testes.push_back(ano > 2015 ? &mt2016 : &mt2015);
  if (x.Usa(S::SICAP_TO)) testes.push_back(&to);
  // The parentheses keep the TIPO = 'A' restriction on both halves of the TO condition, which
  // contains an OR.
  auto soma = [&](const QString& cond) {
    return saldoFinal(x, QStringLiteral("B.TIPO = 'A' AND (") + cond + u')', Mes);
  };
  for (const TIdentidade* t : testes) {
    const Currency C = soma(QStringLiteral("A.BALCO LIKE '1%' AND A.ISF = 'F'"));
    const Currency K = soma(QString::fromLatin1(t->controle));
    // Commitments come out of the sum negative and are turned positive for the subtraction. With C
    // = 700, K = 1000 and a raw sum of -300, P is 300, K - P is 700 and the identity holds.
    const Currency P = -soma(QString::fromLatin1(t->compromisso));
    // The difference is rounded once, after the subtraction, so residues below half a cent do not
    // count. Its sign is kept for the memo: positive means the assets exceed the other side.
    const Currency dif = (C - (K - P)).rounded(2);
    if (dif.isZero()) continue;
    x.AbreErro();
    x.WriteMemo(QString::fromLatin1(t->cabecalho));
    x.WriteMemo(QString::fromLatin1(t->linha1));
    x.WriteMemo(QString::fromLatin1(t->linha2));
    x.WriteMemo(QString());
    x.WriteMemo(QStringLiteral("SALDO FINAL"));
    x.WriteMemo(QStringLiteral("ATIVO(1XXX \"F\") = ") + FormataValor(C));
    x.WriteMemo(QString::fromLatin1(t->formula) + FormataValor(K - P));
    x.WriteMemo(QStringLiteral("DIFERENÇA = ") + FormataValor(dif));
    x.WriteMemo(Estrelas(t->estrelas));
    x.WriteMemo(QStringLiteral(" "));
  }
}
