// PCASP identities and the journal against the accounts module: the
// patrimonial groups and control pairs, liabilities against liquidated
// commitments, the inscription of commitments to pay, the availability by
// destination of resources, and the alerts that compare the journal with the
// cash, the updated appropriation and the extra-budgetary opening balances of
// the accounts module. Each group reads the run's own connection; months and
// dates are bound, the entity conditions are the run's filters.
#include <QDate>

#include "balance/ValorLido.h"
#include "balance/ConsultaBalancete.h"
#include "balance/FormataValor.h"
#include "balance/RegrasGrupos.h"
#include "chart/ClassePrevidencia.h"
#include "core/data/FDQuery.h"

namespace {

using X = TExecucaoVerificacao;
using S = TSistemaTCE;

// Both amounts of one side of an identity, filled from the query columns of the same names.
// gruposPatrimoniais compares the two of them, while the other rules that read a TSaldos decide on
// SALDO_FINAL alone.
struct TSaldos {
  Currency SALDO_MES, SALDO_FINAL;
};

// The month's sums of a side: the text ends before the month condition.
TSaldos saldosDoMes(X& x, const QString& sql, int mes) {
  // The text passed in must alias CONPLA_TCE_MES as A and stop inside an open WHERE, because the
  // month and entity conditions are glued on with AND. An OR in that text has to sit in
  // parentheses, otherwise the month would bind to its last branch only and the other branches
  // would add up every month.
  TFDQuery q(&x.Conexao, kConsultaBalancete);
  q.setSQL(sql + QStringLiteral(" AND A.MES=:MES") + x.FiltroUG);
  x.Abre(q, {{QStringLiteral("MES"), mes}});
  // The sums have no GROUP BY, so the query gives one row even when no account matches, and no Eof
  // test is needed before reading.
  return {ValorLido(q, "SALDO_MES"), ValorLido(q, "SALDO_FINAL")};
}

bool iguais(Currency a, Currency b) { return a.rounded(2) == b.rounded(2); }

// (1 + 3) = (2 + 4) over the patrimonial accounts, then the control pairs.
void gruposPatrimoniais(X& x) {
  const int mes = x.Pedido.Mes;
  // Balances are stored signed, with groups 2 and 4 opposite to groups 1 and 3, so the second
  // query swaps DEBIT and CREDI and multiplies the final balance by -1. With 1+3 at 500 and 2+4
  // stored as -500, both sides come out as 500 and can be compared directly.
  const TSaldos a = saldosDoMes(
      x,
      QStringLiteral("SELECT  SUM(A.CREDI-A.DEBIT) SALDO_MES,SUM(A.SALDO_FINAL) SALDO_FINAL  FROM "
                     "CONPLA_TCE_MES A  INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO  WHERE  B.GRUPO='P' AND  "
                     "(A.BALCO LIKE '1%' OR A.BALCO LIKE '3%') AND B.TIPO='A' "),
      mes);
  const TSaldos b = saldosDoMes(
      x,
      QStringLiteral("SELECT SUM(A.DEBIT-A.CREDI) SALDO_MES,SUM(A.SALDO_FINAL)*(-1) SALDO_FINAL FROM "
                     "CONPLA_TCE_MES A  INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO  WHERE   B.GRUPO='P' AND  "
                     "(A.BALCO LIKE '2%' OR A.BALCO LIKE '4%') AND B.TIPO='A' "),
      mes);
  // A difference in either the month's movement or the final balance is enough to raise the error,
  // and the block then prints both comparisons whichever of them failed.
  if (!iguais(a.SALDO_MES, b.SALDO_MES) || !iguais(a.SALDO_FINAL, b.SALDO_FINAL)) {
    x.AbreErro();
    x.WriteMemo(
        QStringLiteral("****************************** (ERRO: REGRA PCASP DE CONFERENCIA DE SALDOS) "
                       "****************************"));
    x.WriteMemo(
        QStringLiteral("->OS SALDOS DAS CONTAS DO GRUPO PATRIMONIAL NÃO PODEM POSSUIR SALDOS DIFERENTES "
                       "ENTRE CONTAS DO GRUPO (1XXX + 3XXX) = (2XXX + 4XXXX) ! "));
    x.WriteMemo(QStringLiteral("SALDO DO MÊS"));
    x.WriteMemo(QStringLiteral("1XXX + 3XXX =") + FormataValor(a.SALDO_MES));
    x.WriteMemo(QStringLiteral("2XXX + 4XXX =") + FormataValor(b.SALDO_MES));
    x.WriteMemo(Estrelas(72));
    x.WriteMemo(QStringLiteral("SALDO DO FINAL"));
    x.WriteMemo(QStringLiteral("1XXX + 3XXX =") + FormataValor(a.SALDO_FINAL));
    x.WriteMemo(QStringLiteral("2XXX + 4XXX =") + FormataValor(b.SALDO_FINAL));
    x.WriteMemo(Tracos(74));
    x.WriteMemo(QStringLiteral(" "));
  }

  // Each partner keeps the digits of the first account with the leading digit one higher, as in
  // 521000000 and 621000000. Parents are listed next to their children (520000000 with 521000000
  // and 522000000), so that opposite differences in two children are not hidden by a parent that
  // agrees.
  static const char* const pares[][2] = {
      {"510000000", "610000000"}, {"520000000", "620000000"}, {"521000000", "621000000"},
      {"522000000", "622000000"}, {"530000000", "630000000"}, {"531000000", "631000000"},
      {"532000000", "632000000"}, {"710000000", "810000000"}, {"720000000", "820000000"},
  };
  // The pairs are checked whether or not the patrimonial identity above held, so one run can
  // report both kinds of difference.
  for (const auto& p : pares) {
    const QString c1 = QString::fromLatin1(p[0]), c2 = QString::fromLatin1(p[1]);
    x.VALIDA_SALDOS_IDENTICOS(
        QStringList{c1, c2}, QStringLiteral("ERRO: REGRA PCASP DE CONFERENCIA DE SALDOS FINAIS DAS CONTAS ") +
                                 x.Completa(c1) + u'=' + x.Completa(c2));
  }
}

// The cases of the commitment-side accounts of the liabilities rule: the
// prefixes summed and the line that names them.
struct TLadoObrigacoes {
  // An initializer_list does not own its elements. It stays valid here because each case is a
  // static object initialised in place, which keeps the backing array alive as long as the object.
  // A case assembled in a local variable and returned by value would leave it dangling.
  std::initializer_list<const char*> prefixos;
  // The text ends in an equals sign because obrigacoesLiquidadas appends the formatted balance
  // straight after it.
  const char* linha;
};

// The result refers to one of the static cases below, so the caller may hold the reference but has
// nothing to free. A prefix added to a case changes the sum, and linha has to be edited by hand to
// go with it.
const TLadoObrigacoes& ladoObrigacoes(const X& x) {
  static const TLadoObrigacoes sp2023 = {
      {"6221302", "6221303", "63120", "63172", "63130", "63180", "63210", "63270"},
      "6221302+6221303+6312000+63130+63180+63210+2188XXX(\"F\") ="};
  // The prefixes differ from the 2023 case in one place only: 63150 stands where 63180 is used
  // from 2023 on.
  static const TLadoObrigacoes sp2022 = {
      {"6221302", "6221303", "63120", "63172", "63130", "63150", "63210", "63270"},
      "6221302+6221303+6312000+63130+63150+63210+2188XXX(\"F\") ="};
  static const TLadoObrigacoes inscricaoSigap = {
      {"6327", "63172", "63120", "63130", "63210"},
      "6221302+6221303+6221306+6221307+6312000+63130+63210+63172+6327+2188XXX(\"F\") ="};
  static const TLadoObrigacoes inscricao = {
      {"6221302", "6221303", "6221306", "6221307", "63120", "63172", "63130", "63210", "63270"},
      "6221302+6221303+6221306+6221307+6312000+63130+63210+63172+6327+2188XXX(\"F\") ="};
  static const TLadoObrigacoes outros = {
      {"6221302", "6221303", "6221306", "6221307", "63120", "63130", "63210"},
      "6221302+6221303+6221306+6221307+6312000+63130+63210+2188XXX(\"F\") ="};
  const bool sp = x.Usa(S::AUDESP);
  // The year tests for AUDESP come first, so from 2022 on the inscription flag has no say there.
  // AUDESP in 2021 falls through and gets inscricao when the flag is set and outros when it is
  // not.
  if (sp && x.Ano() > 2022) return sp2023;
  if (sp && x.Ano() == 2022) return sp2022;
  // This must be tested before the plain flag below, which would otherwise take the SIGAP runs as
  // well.
  if (x.vInscricaoRestosMes12 && x.Usa(S::SIGAP)) return inscricaoSigap;
  if (x.vInscricaoRestosMes12) return inscricao;
  return outros;
}

// This is a search pattern, not a condition added to a query. It has to match the wording and
// spacing inside the literal of sqlEmpenhosSemObrigacao, since a replace that finds nothing leaves
// the text as it was without any sign.
const QString kSemDetalhe =
    QStringLiteral("NOT EXISTS (SELECT BALCO_TCE FROM DESCON_DETALHE WHERE BALCO_TCE=A.BALCO)");

// The commitments whose liquidation did not reach the liabilities.
QString sqlEmpenhosSemObrigacao(const X& x) {
  // Liabilities count as credit minus debit and the control accounts as debit minus credit, so a
  // liquidation booked on both sides cancels out. A credit of 100 on 6221303 and 100 on a
  // financial liability gives -100 + 100 = 0, while the control credit alone leaves -100 and gets
  // listed. Account 2188 stays out, as it belongs to neither half of that pairing. The text stops
  // right at the equals sign, ready for the month parameter.
  QString sql = QStringLiteral(
      "select ug,datae,ndoc,ano_doc,sum(case when (A.balco like '2%' or (A.balco like '1135%' AND NOT EXISTS "
      "(SELECT BALCO_TCE FROM DESCON_DETALHE WHERE BALCO_TCE=A.BALCO))) then  coalesce(A.credi,0)- "
      "coalesce(A.debit,0) else  coalesce(A.debit,0)-coalesce(A.credi,0) end) SALDO_FINAL from CONDIA_TCE A  "
      "inner join CONPLA_TCE B on B.balco=A.balco  where coalesce(A.evento,'')<>'3.R.060' AND "
      "coalesce(A.evento,'')<>'3.R.061' AND  B.TIPO='A' AND ( A.balco like '6221302%' or          A.balco "
      "like '6221303%' or          A.balco like '6312%' or          A.balco like '63130%' or A.balco like "
      "'63180%' or          A.balco like '63210%' or         ((A.balco like '2%' or (A.balco like '1135%'  "
      "AND "
      "NOT EXISTS (SELECT BALCO_TCE FROM DESCON_DETALHE WHERE BALCO_TCE=A.BALCO))) and A.balco not like "
      "'2188%' and          coalesce(A.isf,B.identificador_sup_finan)='F'))          AND IE=4          AND "
      "extract(month from A.datae)=");
  const bool sp = x.Usa(S::AUDESP);
  // The literal is written for AUDESP from 2023 on and runs unedited there; every other case is
  // derived from it by the replacements below.
  if (!(sp && x.Ano() > 2022)) {
    // A detail without a court account must not hide every deposit from
    // the NOT IN test, so the empty codes stay out of the list.
    sql.replace(kSemDetalhe,
                QStringLiteral("A.BALCO NOT IN (SELECT BALCO_TCE FROM DESCON_DETALHE WHERE BALCO_TCE IS NOT "
                               "NULL)"),
                Qt::CaseInsensitive);
    // The order of these two replacements matters. The first turns 63180 into 63150, which is what
    // AUDESP uses in 2022. The second looks for the 63150 condition that the first has just
    // produced and removes it for the remaining cases, so they test neither account. Swapped, the
    // removal would find nothing.
    sql.replace(QStringLiteral("'63180%'"), QStringLiteral("'63150%'"));
    if (!(sp && x.Ano() == 2022)) sql.replace(QStringLiteral("A.balco like '63150%' or "), QString());
  }
  // The HAVING can test 1135 without looking at DESCON_DETALHE again, because the WHERE has
  // already dropped the 1135 accounts that have a detail. Rows are grouped by entity, date,
  // document and year, so a liquidation and its liability booked on different days do not cancel
  // and appear as two lines. The month is matched exactly, not cumulatively.
  return sql + QStringLiteral(":M ") + x.FiltroUG2 + QStringLiteral("         group by 1,2,3,4 ") +
         QStringLiteral("   having cast(sum(case when (A.balco like '2%' or A.balco like '1135%') then ") +
         QStringLiteral("   coalesce(A.credi,0)- coalesce(A.debit,0) else ") +
         QStringLiteral("   coalesce(A.debit,0)-coalesce(A.credi,0) end) as numeric(14,2))<>0 ");
}

void listaEmpenhosSemObrigacao(X& x, int M) {
  TFDQuery q(&x.Conexao, kConsultaBalancete);
  q.setSQL(sqlEmpenhosSemObrigacao(x));
  x.Abre(q, {{QStringLiteral("M"), M}});
  // With no rows nothing is written, not even the heading, so the totals printed by the caller
  // stand alone. That also happens in month 0, which no date can match.
  if (q.Eof()) return;
  const bool sp = x.Usa(S::AUDESP);
  // This choice has to follow the same split by system and year as the replacements in
  // sqlEmpenhosSemObrigacao, otherwise the message would name accounts the query did not read.
  const char* contas = sp && x.Ano() > 2022    ? "6221302+6221303+6312000+63130+63180+63210"
                       : sp && x.Ano() == 2022 ? "6221302+6221303+6312000+63130+63150+63210"
                                               : "6221302+6221303+6312000+63130+63210";
  x.WriteMemo(
      QStringLiteral("****************************** (ERRO: REGRA PCASP DE CONFERENCIA DE OBRIGAÇÃO NA "
                     "LIQUIDAÇÃO) ****************************"));
  x.WriteMemo(
      QStringLiteral("OS EMPENHOS ABAIXO LISTADOS ESTÃO LIQUIDADOS OU EM LIQUIDAÇÃO E NÃO ESTÃO GERANDO A "
                     "OBRIGAÇÃO FINANCEIRA NAS CONTAS DO PASSIVO GRUPO 2XXXX "));
  x.WriteMemo(
      QStringLiteral("->CONTAS DO PASSIVO(GRUPO 2XXXXX) COM \"INDICADOR DE SUP. FINANCEIRO\"=\"F\" DEDUZIDOS "
                     "OS DEPÓSITOS AO TJ(1135xxxx) DEVEM POSSUIR SEUS SALDOS IGUAIS AS CONTAS(") +
      QString::fromLatin1(contas) + QStringLiteral("+2188XXX(\"F\"))! "));
  x.ErroInconsistencia = true;
  // The cursor already stands on the first row after the Eof test above, so the loop prints before
  // it moves on.
  for (; !q.Eof(); q.Next())
    x.WriteMemo(QStringLiteral("UG:") + q.FieldByName(QStringLiteral("UG")).AsString().trimmed() +
                QStringLiteral(" EMPENHO:") + q.FieldByName(QStringLiteral("NDOC")).AsString().trimmed() +
                u'/' + q.FieldByName(QStringLiteral("ANO_DOC")).AsString().trimmed() +
                QStringLiteral(" DATA:") +
                q.FieldByName(QStringLiteral("DATAE")).AsDate().toString(QStringLiteral("dd/MM/yyyy")) +
                QStringLiteral(" DIFERENÇA:") + FormataValor(ValorLido(q, "SALDO_FINAL")));
  x.WriteMemo(Estrelas(72));
}

// Financial liabilities against the liquidated commitments (R3).
void obrigacoesLiquidadas(X& x) {
  const int mes = x.Pedido.Mes;
  // The months from 14 on are closing months with no calendar counterpart, so journal dates are
  // cut at December: month 14 gives 12, month 5 stays 5. Month 13 does not arrive here because
  // RegraPCASPObrigacoes excludes it.
  const int M = mes >= 14 ? 12 : mes;  // the cut-off month of the journal
  const bool aplic0 = mes == 0 && x.Usa(S::APLIC);
  QString ladoA;
  // The opening month under APLIC has its own text: it takes in the whole of 1135 without a detail
  // and leaves out account 21891029500, which the other text keeps.
  if (aplic0) {
    ladoA = QStringLiteral(
        "SELECT  SUM(A.CREDI-A.DEBIT) SALDO_MES,SUM(A.SALDO_FINAL) SALDO_FINAL  FROM CONPLA_TCE_MES A  INNER "
        "JOIN CONPLA_TCE B ON A.BALCO=B.BALCO  WHERE B.TIPO='A' AND  "
        "COALESCE(A.ISF,B.identificador_sup_finan)='F' AND  (A.BALCO LIKE '2%' OR (A.balco like '1135%' AND "
        "NOT EXISTS (SELECT BALCO_TCE FROM DESCON_DETALHE WHERE BALCO_TCE=A.BALCO)) )  AND A.BALCO NOT LIKE "
        "'21891029500' ");
  } else {
    // In these systems only the deposits under 1135108 join the liabilities, and in the others all
    // of 1135. An account 113510100 without a detail is therefore counted elsewhere but not under
    // AUDESP. SAGRES_RR belongs to the narrow group only from 2022 on.
    const bool soDepositos = x.Usa(S::SIAPC) || x.Usa(S::AUDESP) || x.Usa(S::SICOM_MS) || x.Usa(S::SIGFIS) ||
                             x.Usa(S::SAGRES_PI) || x.Usa(S::SIGAP) || x.Usa(S::SICOM_MG) ||
                             (x.Usa(S::SAGRES_RR) && x.Ano() > 2021);
    // Either way only deposits without a row in DESCON_DETALHE are taken. Those that have one are
    // treated as cash by sqlCaixaDiario, so an account changes role when its detail is created.
    const QString deposito = soDepositos
                                 ? QStringLiteral(
                                       "OR (A.balco like '1135108%' AND  NOT EXISTS (SELECT BALCO_TCE FROM "
                                       "DESCON_DETALHE WHERE BALCO_TCE=A.BALCO))")
                                 : QStringLiteral(
                                       "OR (A.balco like '1135%'  AND  NOT EXISTS (SELECT BALCO_TCE FROM "
                                       "DESCON_DETALHE WHERE BALCO_TCE=A.BALCO))");
    // The indicator on the month's own row wins and the one in the chart is used only when that is
    // null, so an account can be financial in one month and not in another.
    ladoA =
        QStringLiteral(
            "SELECT  SUM(A.CREDI-A.DEBIT) SALDO_MES,SUM(A.SALDO_FINAL) SALDO_FINAL  FROM CONPLA_TCE_MES A  "
            "INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO  WHERE B.TIPO='A' AND  "
            "COALESCE(A.ISF,B.identificador_sup_finan)='F' AND  (A.BALCO LIKE '2%' ") +
        deposito + QStringLiteral(") ");
  }
  const TSaldos a = saldosDoMes(x, ladoA, mes);

  const TLadoObrigacoes& caso = ladoObrigacoes(x);
  // The prefixes become OR branches inside the outer parentheses of the query, which keeps the
  // month condition added later valid for all of them.
  QStringList prefixos;
  for (const char* p : caso.prefixos)
    prefixos << QStringLiteral("  A.BALCO LIKE '") + QString::fromLatin1(p) + QStringLiteral("%'");
  // Account 2188 is summed here because the liabilities side contains it too, through the prefix
  // 2, so it cancels. With 900 of financial liabilities, 150 of them in 2188, the liquidated
  // commitments must give 750 for the sides to meet. The indicator F is required of 2188 only, not
  // of the control prefixes.
  const TSaldos b = saldosDoMes(
      x,
      QStringLiteral(
          "SELECT SUM(A.CREDI-A.DEBIT) SALDO_MES,SUM(A.SALDO_FINAL) SALDO_FINAL FROM CONPLA_TCE_MES "
          "A  INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO  WHERE B.TIPO='A' AND "
          "((COALESCE(A.ISF,B.identificador_sup_finan)='F' AND A.BALCO LIKE '2188%') OR ") +
          prefixos.join(QStringLiteral(" OR ")) + QStringLiteral(" ) "),
      mes);

  // Court-ordered payments deducted from the liabilities, up to 2013 only.
  const Currency deducao =
      x.Soma(QStringLiteral(
                 "select sum(coalesce(A.credi,0)- coalesce(A.debit,0)) SALDO_FINAL from CONDIA_TCE A  "
                 "inner join CONPLA_TCE B on B.balco=A.balco  where  B.TIPO='A' AND (A.balco like '2%' and "
                 "A.balco not like '2188%' and          coalesce(A.isf,B.identificador_sup_finan)='F')     "
                 "     AND (IE=10) and evento in ('3.R.099','3.R.0991','3.R.0992')          AND "
                 "extract(month from A.datae)<=:M ") +
                 x.FiltroUG2,
             {{QStringLiteral("M"), M}});
  // The query runs in every year, but its result enters the comparison only up to 2013; after that
  // D is zero. It is credit minus debit, so payments that debit the liability make D negative and
  // adding it lowers the balance.
  const Currency D = x.Ano() <= 2013 ? deducao : Currency();

  // The final balances alone decide. Returning here also skips the list of commitments, so single
  // differences that offset each other in the total are not shown.
  if (iguais(a.SALDO_FINAL + D, b.SALDO_FINAL)) return;
  x.AbreErro();
  x.WriteMemo(QStringLiteral(
      "****************************** (ERRO: REGRA PCASP DE CONFERENCIA DE SALDOS(LIQUIDAÇÃO X "
      "OBRIGAÇÃO ) ****************************"));
  x.WriteMemo(
      x.Usa(S::AUDESP)
          ? QStringLiteral("->OS SALDOS DAS CONTAS DO PASSIVO(GRUPO 2XXXXX) COM \"INDICADOR DE SUP. "
                           "FINANCEIRO\"=\"F\" DEVEM POSSUIR SEUS SALDOS IGUAIS AS "
                           "CONTAS(6221302+6221303+6221306+6221307+6312000+63130+63210+2188XXX(\"F\"))! ")
          : QStringLiteral("->OS SALDOS DAS CONTAS DO PASSIVO(GRUPO 2XXXXX) COM \"INDICADOR DE SUP. "
                           "FINANCEIRO\"=\"F\" DEVEM POSSUIR SEUS SALDOS IGUAIS AS "
                           "CONTAS(6221302+6221303+6312000+63130+63210+2188XXX(\"F\"))! "));
  x.WriteMemo(QStringLiteral("SALDO DO MÊS"));
  x.WriteMemo(QStringLiteral("2XXX(\"F\") deduzido os pagamentos de precatório ao TJ(1135xxx) =  ") +
              FormataValor(a.SALDO_FINAL + D));
  x.WriteMemo(QString::fromLatin1(caso.linha) + FormataValor(b.SALDO_FINAL));
  // This is the commitments side minus the adjusted liabilities. With liabilities of 900, D of -40
  // and commitments of 850 it gives 850 - 900 + 40 = -10.
  x.WriteMemo(QStringLiteral("DIFERENÇA = ") + FormataValor(b.SALDO_FINAL - a.SALDO_FINAL - D));
  x.WriteMemo(Estrelas(72));
  x.WriteMemo(QStringLiteral(" "));
  // The list uses the calendar month M and not the requested one, and covers that month's entries
  // only. A difference that was carried from an earlier month can thus be reported above with no
  // commitment below.
  listaEmpenhosSemObrigacao(x, M);
}

// December inscription of the commitments to pay (R4, Rondônia).
void inscricaoRestos(X& x) {
  const int mes = x.Pedido.Mes;
  // Both sides are turned round with -1, so the comparison does not depend on the sign; it only
  // makes the printed amounts read the other way. The prefix 6317 in the second query takes in the
  // 63171 and 63172 that the message names.
  const TSaldos a = saldosDoMes(
      x,
      QStringLiteral("SELECT SUM(A.CREDI-A.DEBIT) * -1 SALDO_MES,SUM(A.SALDO_FINAL) * -1 "
                     "SALDO_FINAL FROM CONPLA_TCE_MES A  INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO  "
                     "WHERE B.TIPO='A' AND  (A.BALCO LIKE '6221305%' OR   A.BALCO LIKE '6221306%' "
                     "OR   A.BALCO LIKE '6221307%' ) "),
      mes);
  const TSaldos b = saldosDoMes(
      x,
      QStringLiteral("SELECT SUM(A.CREDI-A.DEBIT) * -1 SALDO_MES,SUM(A.SALDO_FINAL) * -1 "
                     "SALDO_FINAL FROM CONPLA_TCE_MES A  INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO  "
                     "WHERE B.TIPO='A' AND  (A.BALCO LIKE '6317%' OR   A.BALCO LIKE '6327%' ) "),
      mes);
  if (iguais(a.SALDO_FINAL, b.SALDO_FINAL)) return;
  x.AbreErro();
  x.WriteMemo(QStringLiteral(
      "****************************** (ERRO: REGRA PCASP DE CONFERENCIA DE SALDOS DE INSCRIÇÃO "
      "DE RESTOS ****************************"));
  x.WriteMemo(QString());
  x.WriteMemo(
      QStringLiteral("->OS SALDOS DAS CONTAS 6221305+6221306+6221307 DEVEM POSSUIR SEUS SALDOS IGUAIS AS "
                     "CONTAS 63171+63172+6327! "));
  x.WriteMemo(QString());
  x.WriteMemo(QStringLiteral("SALDOS DAS CONTAS 6221305+6221306+6221307 =  ") + FormataValor(a.SALDO_FINAL));
  x.WriteMemo(QStringLiteral("SALDOS DAS CONTAS 63171+63172+6327 =  ") + FormataValor(b.SALDO_FINAL));
  x.WriteMemo(QStringLiteral("DIFERENÇA = ") + FormataValor(a.SALDO_FINAL - b.SALDO_FINAL));
  x.WriteMemo(Estrelas(72));
}

// Availability by destination of resources (R5).
void disponibilidadePorDestinacao(X& x) {
  const int mes = x.Pedido.Mes;
  // Assets and liabilities are stored with opposite signs, so one plain sum already subtracts the
  // commitments. Assets of 1000 with liabilities of -300 and 6221301 at -200 give 500. The opening
  // month under APLIC leaves out 21891029500 and reads all of 6311 but nothing of 6317, while the
  // other text narrows to 631100 and adds 631710.
  const QString lado1 =
      mes == 0 && x.Usa(S::APLIC)
          ? QStringLiteral(
                "SELECT  SUM(A.CREDI-A.DEBIT) SALDO_MES,SUM(A.SALDO_FINAL) SALDO_FINAL  FROM CONPLA_TCE_MES "
                "A  "
                "INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO  WHERE B.TIPO='A' AND A.BALCO NOT LIKE "
                "'21891029500' AND ( (COALESCE(A.ISF,B.identificador_sup_finan)='F' AND  (A.BALCO LIKE '1%' "
                "OR "
                "A.BALCO LIKE '2%'))  OR  ((A.BALCO LIKE '6221301%' OR A.BALCO LIKE '6311%'))) ")
          : QStringLiteral(
                "SELECT  SUM(A.CREDI-A.DEBIT) SALDO_MES,SUM(A.SALDO_FINAL) SALDO_FINAL  FROM CONPLA_TCE_MES "
                "A  "
                "INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO  WHERE B.TIPO='A' AND ( "
                "(COALESCE(A.ISF,B.identificador_sup_finan)='F' AND  (A.BALCO LIKE '1%' OR A.BALCO LIKE "
                "'2%'))  "
                "OR  ((A.BALCO LIKE '6221301%' OR A.BALCO LIKE '631100%' OR A.BALCO LIKE '631710%'))) ");
  const TSaldos a = saldosDoMes(x, lado1, mes);
  // The control account is stored with the opposite sign to the sum above: -500 here becomes 500
  // and matches the 500 of that example.
  const TSaldos b = saldosDoMes(
      x,
      QStringLiteral("SELECT SUM(A.DEBIT-A.CREDI) SALDO_MES,SUM(A.SALDO_FINAL)*(-1) SALDO_FINAL FROM "
                     "CONPLA_TCE_MES A  INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO  WHERE   A.BALCO LIKE "
                     "'82111%' AND B.TIPO='A' "),
      mes);
  if (iguais(a.SALDO_FINAL, b.SALDO_FINAL)) return;
  const QString conta = x.Completa(QStringLiteral("821110000"));
  x.AbreErro();
  x.WriteMemo(
      QStringLiteral("****************************** (ERRO: REGRA PCASP DE CONFERENCIA DE SALDOS) "
                     "****************************"));
  x.WriteMemo(QStringLiteral("->OS SALDOS DAS CONTAS DO ATIVO(1XXX \"F\" ") +
              QStringLiteral(") MENOS (PASSIVO(GRUPO 2XXXXX \"F\") E 6221301 E 63110000 E 63170000) DEVEM "
                             "POSSUIR SEUS SALDOS IGUAIS AS CONTAS(") +
              conta + QStringLiteral(")! "));
  x.WriteMemo(QStringLiteral("SALDO FINAL"));
  x.WriteMemo(QStringLiteral("ATIVO(1XXX \"F\" ") +
              QStringLiteral(") MENOS (PASSIVO(GRUPO 2XXXXX \"F\") E 6221301 E 63110000  =  ") +
              FormataValor(a.SALDO_FINAL));
  x.WriteMemo(conta + QStringLiteral(" - Disponibilidade por destinação de recurso =") +
              FormataValor(b.SALDO_FINAL));
  x.WriteMemo(QStringLiteral("DIFERENÇA = ") + FormataValor(b.SALDO_FINAL - a.SALDO_FINAL));
  x.WriteMemo(Estrelas(72));
  x.WriteMemo(QStringLiteral(" "));
}

// The checks are independent: one that finds its balances equal simply returns, and one that
// reports an error does not keep the next from running. The inscription is compared only under
// SIGAP and only when the run has its flag set.
void obrigacoes(X& x) {
  obrigacoesLiquidadas(x);
  if (x.vInscricaoRestosMes12 && x.Usa(S::SIGAP)) inscricaoRestos(x);
  disponibilidadePorDestinacao(x);
}

// The parameter RPPS_G_P of the accounts module, read on the run's
// connection (the pension fund keeps its investments apart in MS).
bool rppsGrupoPermanente(X& x) {
  TFDQuery q(&x.Conexao, kConsultaBalancete);
  q.setSQL(QStringLiteral(
      "SELECT FIRST 1 A.VALOR FROM CONFIG_KALO A WHERE UPPER(A.MODULO) = :MODULO AND UPPER(A.PARAMETRO) = "
      ":PARAMETRO ORDER BY A.DB"));
  // The query puts the stored names in upper case but not the bound ones, so these two values have
  // to be written in capitals to match.
  x.Abre(q, {{QStringLiteral("MODULO"), QStringLiteral("CONTAS")},
             {QStringLiteral("PARAMETRO"), QStringLiteral("RPPS_G_P")}});
  // A missing parameter counts as no, and so does any value other than a capital S once blanks are
  // trimmed. If several rows exist, the one with the lowest DB decides.
  return !q.Eof() && q.Fields(0).AsString().trimmed() == u"S";
}

// The journal's cash and investments of the month, by court system.
QString sqlCaixaDiario(X& x) {
  // Each text returned below ends in an open WHERE whose alternatives are closed in parentheses,
  // since disponibilidadeCaixa appends the month and entity conditions. The account conditions for
  // the pension fund are built for alias B, the chart, and take part as one more OR branch.
  const TKALOPrevidencia rpps(x.Pedido.Cliente.EST.trimmed(), QString::number(x.Ano()));
  using R = TRPPSContas;
  const QString alias = QStringLiteral("B");
  const QString financeiro = rpps.GetContasRPPSSemISF({R::TRCFinanceiro}, alias, true);
  const QString inicio = QStringLiteral(
      "SELECT SUM(A.SALDO_FINAL) SALDO_FINAL  FROM CONPLA_TCE_MES A   INNER JOIN CONPLA_TCE B ON "
      "B.BALCO=A.BALCO  WHERE B.TIPO='A' AND ");
  // Only the 1135 accounts that have a detail count as cash, the reverse of the test in
  // obrigacoesLiquidadas.
  const QString comDetalhe = QStringLiteral(
      "(A.BALCO like '1135%'  AND EXISTS (SELECT BALCO_TCE FROM DESCON_DETALHE WHERE "
      "BALCO_TCE=A.BALCO))");
  // This selects the same accounts as the EXISTS form above. A null code in the list does no harm
  // to a positive IN, unlike NOT IN, because an account that is found still matches.
  const QString naLista =
      QStringLiteral("(A.BALCO like '1135%'  AND A.BALCO IN (SELECT BALCO_TCE FROM DESCON_DETALHE))");
  const int ano = x.Ano();
  // Cash needs the indicator F on the month's row itself, with no fallback to the chart, whereas
  // the investments accept the chart's P when the row has none. Under APLIC those investments must
  // also carry one of the two marks in ESPECIFIC.
  if (x.Usa(S::APLIC) && ano >= 2020)
    return inicio + QStringLiteral("(((A.BALCO like '111%' or ") + comDetalhe + QStringLiteral(" or ") +
           financeiro + QStringLiteral(") AND a.isf = 'F') ") + QStringLiteral("or (") +
           rpps.GetContasRPPSSemISF({R::TRCPermanente, R::TRCPerdas}, alias, true) +
           QStringLiteral(" AND COALESCE(ISF,B.identificador_sup_finan)='P' ") +
           QStringLiteral("AND ((B.ESPECIFIC LIKE '%(55)%') or (B.ESPECIFIC LIKE '%(80)%')))) ");
  // Here the permanent branch asks for no mark in ESPECIFIC and leaves TRCPerdas out, which APLIC
  // and SICOM_MS include.
  if (x.Usa(S::SICOM_MG) && ano >= 2020)
    return inicio + QStringLiteral("(((A.BALCO like '111%' or ") + naLista + QStringLiteral(" or ") +
           financeiro + QStringLiteral(") AND a.isf = 'F') ") + QStringLiteral("or (") +
           rpps.GetContasRPPSSemISF({R::TRCPermanente}, alias, true) +
           QStringLiteral(" AND COALESCE(ISF,B.identificador_sup_finan)='P' )) ");
  // The parameter is tested last, so its query runs only for SICOM_MS from 2022 on. Without it the
  // run falls through to the common text and counts no permanent investments.
  if (x.Usa(S::SICOM_MS) && ano >= 2022 && rppsGrupoPermanente(x))
    return inicio + QStringLiteral("(((A.BALCO like '111%' or ") + naLista + QStringLiteral(" or ") +
           financeiro + QStringLiteral(") AND a.isf = 'F') ") + QStringLiteral("or (") +
           rpps.GetContasRPPSSemISF({R::TRCPermanente, R::TRCPerdas}, alias, true) +
           QStringLiteral("  AND COALESCE(ISF,B.identificador_sup_finan)='P' )) ");
  // This also serves the three systems above in the years before their own cases begin.
  return inicio + QStringLiteral("((A.BALCO like '111%' or ") + comDetalhe + QStringLiteral(" or ") +
         financeiro + QStringLiteral(") AND a.isf = 'F') ");
}

// The month up to which the cash is compared: in the closing months, the
// month an entity closed its accounts in when that was before December.
int mesDisponibilidade(X& x) {
  const int mes = x.Pedido.Mes;
  // Outside the closing months 13 to 15 the requested month is used as it is, including the
  // opening month 0.
  if (mes < 13 || mes > 15) return mes;
  // The filter is put in capitals so that the case-sensitive replace finds the column however it
  // was written. The rename is needed because the journal table knows the entity as UG, not
  // EMPRESA.
  QString filtro = x.FiltroEmpresa.toUpper();
  filtro.replace(QStringLiteral("A.EMPRESA"), QStringLiteral("A.UG"));
  TFDQuery q(&x.Conexao, kConsultaBalancete);
  q.setSQL(QStringLiteral(
               "select first 1 extract(month from a.datae) AS MES from condia_tce a where a.ie in (33,34) ") +
           filtro);
  x.Abre(q);
  if (q.Eof() || q.Fields(0).IsNull()) return mes;
  const int fechamento = q.Fields(0).AsInteger();
  // An entity closed in August gives 8 for a request of month 14, so the cash is compared at
  // August. A closing in December keeps the 14, and so does a journal without closing entries.
  return fechamento == 12 ? mes : fechamento;
}

// Cash of the accounts module against the journal's cash and investments (R6).
void disponibilidadeCaixa(X& x) {
  const int mes = x.Pedido.Mes;
  const int M2 = mesDisponibilidade(x);
  const int ano = x.Ano();
  const bool sp = x.Usa(S::AUDESP) && ano > 2021;
  // AUDESP from 2022 on joins the chart as well, to drop the accounts marked P. A detail whose
  // account is missing from the chart counts as F through the LEFT JOIN and COALESCE, so its cash
  // is kept. Both texts give DESCON the alias A, which the entity filter relies on.
  QString modulo =
      sp ? QStringLiteral(
               "SELECT SUM(ORDCAI.CREDI)-SUM(ORDCAI.DEBIT) SALDO FROM ORDCAI INNER JOIN DESCON A ON "
               "A.CONTA=ORDCAI.CONTA INNER JOIN DESCON_DETALHE DT ON DT.CONTA = ORDCAI.CONTA AND "
               "DT.CONTAD = ORDCAI.CONTAD LEFT JOIN CONPLA_TCE CP ON CP.BALCO = DT.BALCO_TCE WHERE "
               "COALESCE(CP.IDENTIFICADOR_SUP_FINAN, 'F') <> 'P' AND ")
         : QStringLiteral(
               "SELECT SUM(ORDCAI.CREDI)-SUM(ORDCAI.DEBIT) SALDO FROM ORDCAI INNER JOIN "
               "DESCON_DETALHE DT ON DT.PK_DESCON_DETALHE = ORDCAI.FK_DESCON_DETALHE INNER JOIN "
               "DESCON A ON A.PK_DESCON=DT.FK_DESCON WHERE ");
  QVariantMap p;
  // The opening takes the entries of 1 January alone, while any other month accumulates from the
  // start of the year. When M2 stays at 13 or above every entry passes, since no date has a higher
  // month than 12.
  if (mes == 0) {
    modulo += QStringLiteral("ORDCAI.DTLAN=:DATA ");
    p.insert(QStringLiteral("DATA"), QDate(ano, 1, 1));
  } else {
    modulo += QStringLiteral("EXTRACT(MONTH FROM ORDCAI.DTLAN)<=:M2");
    p.insert(QStringLiteral("M2"), M2);
  }
  const Currency C = x.Soma(modulo + x.FiltroEmpresa, p).rounded(2);
  // The journal is read at the same month M2 as the accounts module. Using the requested month
  // here would set an entity's early closing against the balance of a later month.
  const Currency J = x.Soma(sqlCaixaDiario(x) + QStringLiteral(" AND A.MES=:MES") + x.FiltroUG,
                            {{QStringLiteral("MES"), M2}})
                         .rounded(2);
  if ((C - J).isZero()) return;
  QStringList contas = {x.Completa(QStringLiteral("111000000")), x.Completa(QStringLiteral("114000000"))};
  // The two further accounts are added to the wording of the alert only; what is summed was
  // settled in sqlCaixaDiario.
  if (ano >= 2025)
    contas << x.Completa(QStringLiteral("121300000")) << x.Completa(QStringLiteral("122300000"));
  const QString lista = contas.join(QStringLiteral(" + "));
  x.AbreAlerta();
  x.WriteMemo(
      QStringLiteral("************ ALERTA DO KALO *************************************************"));
  x.WriteMemo(QStringLiteral("A CONTA ") + lista +
              QStringLiteral(" \"CAIXA E EQUIVALENTES DE CAIXA\" E \"APLICAÇÕES\"  ESTÃO COM DIFERENÇA!*"));
  x.WriteMemo(Estrelas(77));
  x.WriteMemo(
      QStringLiteral("        AS CONTAS ") + lista +
      QStringLiteral(" \"CAIXA E EQUIVALENTES DE CAIXA\" E \"APLICAÇÕES\"\u00A0DEVERIAM ESTAR COM SEU "
                     "SALDO "));
  x.WriteMemo(QStringLiteral("        IGUAL A DISPONIBILIDADE DO MÓDULO CONTAS!"));
  x.WriteMemo(QStringLiteral("        DISPONIVEL NO CONTAS=") + FormataValor(C));
  x.WriteMemo(QStringLiteral("        DISPONIVEL NO DIÁRIO=") + FormataValor(J));
  x.WriteMemo(QStringLiteral("        DIFERENÇA = ") + FormataValor(C - J));
  x.WriteMemo(QStringLiteral(
      "SOLUÇÃO: ENTRE NO MÓDULO CONTAS, MENU - CONTA CORRENTE - DISPONIBILIDADE FINANCEIRA -> "));
  x.WriteMemo(
      QStringLiteral("         E COMPARE COM O SALDO DAS CONTAS 111000000 E 114000000 DO BALANCETE DE "
                     "CONFERERENCIA!"));
}

// Updated appropriation of the accounts module against the monthly
// disbursement schedule (R7).
void dotacaoCronograma(X& x) {
  const int mes = x.Pedido.Mes;
  QString filtro = x.FiltroEmpresa;
  // The query reads desdis under the alias A, so a filter written with the table name has to be
  // renamed. One that already uses A passes through unchanged.
  filtro.replace(QStringLiteral("DESDIS."), QStringLiteral("A."));
  TFDQuery q(&x.Conexao, kConsultaBalancete);
  // The updated figure is the initial appropriation plus the adjustments dated up to the month:
  // 1000 with adjustments of 200 and -50 gives 1150. The coalesce keeps an entity that has no
  // adjustments, whose sum would otherwise become null.
  q.setSQL(QStringLiteral("select a.empresa, cast(sum(a.dotac) + coalesce((select sum(z.valor) from desald z "
                          "inner join desdis y on y.ficha = z.ficha where y.empresa = a.empresa and "
                          "extract(month from z.dtlan) <= :M),0) as numeric(14,2)) valor from desdis a ") +
           QStringLiteral("WHERE A.EXTRA = 'N' ") + filtro + QStringLiteral(" group by 1 "));
  x.Abre(q, {{QStringLiteral("M"), mes}});
  // The rows come one per entity and are added up, because the schedule below is a single total.
  // With no rows T stays at zero and is still compared.
  Currency T;
  for (; !q.Eof(); q.Next()) T += ValorLido(q, "VALOR");
  q.Close();
  const Currency cronograma =
      x.Soma(QStringLiteral(
                 "SELECT SUM(A.SALDO_FINAL)*(-1) SALDO_FINAL  FROM CONPLA_TCE_MES A   INNER JOIN CONPLA_TCE "
                 "B ON B.BALCO=A.BALCO  WHERE B.TIPO='A' AND A.BALCO LIKE '8221101%'  AND A.MES=:MES") +
                 x.FiltroUG,
             {{QStringLiteral("MES"), mes}});
  if (iguais(T, cronograma)) return;
  x.AbreAlerta();
  x.WriteMemo(Estrelas(67));
  x.WriteMemo(
      QStringLiteral("ALERTA: DOTAÇÃO ATUALIZADA DO CONTAS NÃO CONFERE COM AS CONTAS DE CRONOGRAMA DE "
                     "DESEMBOLSO"));
  x.WriteMemo(Estrelas(67));
  x.WriteMemo(QStringLiteral("->DOTAÇÃO ATUALIZADA CONTAS ") + FormataValor(T) + u' ');
  x.WriteMemo(
      QStringLiteral("->SALDO CONTA CONTABIL 8.2.2.1.1.01.00 (CRONOGRAMA DE DESEMBOLSO MENSAL - DESPESAS "
                     "ORÇAMENTÁRIAS) ") +
      FormataValor(cronograma) + u' ');
  x.WriteMemo(Tracos(74));
}

// The entity conditions as a check of one entity sets them, for the groups
// from the extra-budgetary openings on.
void refazFiltrosEntidade(X& x) {
  // The filters belong to the run, so the change outlasts this function and later groups see the
  // new values. Clearing them first means that a check without a chosen entity covers all
  // entities.
  x.FiltroUG.clear();
  x.FiltroEmpresa.clear();
  const TPedidoVerificacao& p = x.Pedido;
  if (!p.panelEntidadeVisible || p.ENTIDADE.trimmed().isEmpty()) return;
  // Passing through an integer normalises the code, so 007 becomes 7, and lets nothing but a
  // number into the SQL text. A code that is not numeric turns into 0.
  const QString e = QString::number(p.ENTIDADE.trimmed().toInt());
  // When the request brings its own condition builder, that one decides. Otherwise entity 7 gives
  // AND A.UG=7 with a leading blank, ready to follow another condition.
  auto cond = [&](const QString& coluna) {
    return p.CondicaoEntidade ? p.CondicaoEntidade(coluna, e) : QStringLiteral(" AND ") + coluna + u'=' + e;
  };
  x.FiltroUG = cond(QStringLiteral("A.UG"));
  x.FiltroEmpresa = cond(QStringLiteral("A.EMPRESA"));
}

// Entities of the comparison: not incorporated in detail.
const QString kIncorporacao = QStringLiteral(
    "((coalesce(tabempresa.incorporado,'N')='N') OR ((coalesce(tabempresa.incorporado,'N')='S') and "
    "(coalesce(tabempresa.incorporado,'N')='S')))  AND COALESCE(tabempresa.incorporado_detalhado,'N')='N' ");

void analiseExtras(X& x, const QString& prefixo, const QVariantMap& data) {
  TFDQuery q(&x.Conexao, kConsultaBalancete);
  // Each half fills one amount and sets the other to zero, and the outer sum brings them together
  // by entity and account. A journal row of 500 and 0 with a sheet row of 0 and 450 becomes 500
  // and 450. An account found on one side only therefore still appears, against zero. The union
  // can merge rows of the two halves only when both amounts are zero, which changes no sum.
  q.setSQL(
      QStringLiteral(" WITH RECURSIVE TEMP AS (SELECT  A.UG,a.balco,conpla_tce.titco,CAST(SUM(A.CREDI)-"
                     "SUM(A.DEBIT) AS NUMERIC(14,2)) SALDO_DIARIO,CAST(0.00 AS NUMERIC(14,2)) SALDO_CONTAS "
                     "FROM CONDIA_TCE A LEFT JOIN CONPLA_TCE ON A.BALCO=CONPLA_TCE.BALCO WHERE  "
                     "(CONPLA_TCE.BALCO LIKE '") +
      prefixo +
      QStringLiteral("%') AND COALESCE(A.ISF,CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)='F'  AND  A.DATAE=:DATA") +
      x.FiltroUG + QStringLiteral(" group by 1,2,3 ") + QStringLiteral("union ") +
      QStringLiteral(
          "SELECT A.EMPRESA,A.BALCO_TCE,CONPLA_TCE.TITCO,0, CAST(SUM(b.saldo)AS NUMERIC(14,2))  ") +
      QStringLiteral("from saldo_extra_data(:DATA,:DATA) b ") +
      QStringLiteral("inner join extra a on a.extra=b.extra and a.empresa=b.empresa        ") +
      QStringLiteral("INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO=A.BALCO_TCE ") +
      QStringLiteral("where (a.balco_tce like '") + prefixo + QStringLiteral("%') ") + x.FiltroEmpresa +
      QStringLiteral(" GROUP BY 1,2,3 )") +
      QStringLiteral("SELECT UG,BALCO,TITCO,SUM(SALDO_DIARIO) SALDO_DIARIO,SUM(SALDO_CONTAS) SALDO_CONTAS "
                     "FROM TEMP GROUP BY 1,2,3 "));
  x.Abre(q, data);
  for (; !q.Eof(); q.Next()) {
    const Currency diario = ValorLido(q, "SALDO_DIARIO"), contas = ValorLido(q, "SALDO_CONTAS");
    // An exact comparison is enough here, as both amounts were cast to two decimals in the query.
    if (contas == diario) continue;
    x.WriteMemo(QStringLiteral("UG:") + q.FieldByName(QStringLiteral("UG")).AsString().trimmed() +
                QStringLiteral("  CONTA: ") + q.FieldByName(QStringLiteral("BALCO")).AsString().trimmed() +
                QStringLiteral(" - ") + q.FieldByName(QStringLiteral("TITCO")).AsString().trimmed());
    x.WriteMemo(QStringLiteral("MÓDULO CONTAS = ") + FormataValor(contas));
    x.WriteMemo(QStringLiteral("MÓDULO DIÁRIO = ") + FormataValor(diario));
    x.WriteMemo(QStringLiteral("DIFERENÇA = ") + FormataValor(contas - diario));
    x.WriteMemo(Tracos(74));
  }
}

// Opening balances of the extra-budgetary accounts 1138 and 2188: the
// journal's entries of 1 January against the sheets of the accounts module.
void saldosIniciaisExtras(X& x) {
  // This has to come before the queries, which read the filters it sets.
  refazFiltrosEntidade(x);
  const QVariantMap data = {{QStringLiteral("DATA"), QDate(x.Ano(), 1, 1)}};
  // Each prefix is totalled and reported apart, so a difference in 1138 cannot be offset by one in
  // 2188, and a run can raise two alerts.
  for (const char* p : {"1138", "2188"}) {
    const QString prefixo = QString::fromLatin1(p);
    // The choice matters because the chart is joined with LEFT JOIN. Testing A.BALCO keeps a
    // journal row whose account is missing from the chart, provided the row carries its own F.
    // Testing the chart's column drops such a row, since the column is null.
    const QString colunaDiario =
        prefixo == u"1138" ? QStringLiteral("A.BALCO") : QStringLiteral("CONPLA_TCE.BALCO");
    const Currency J = x.Soma(
        QStringLiteral(
            "SELECT  CAST(SUM(A.CREDI)-SUM(A.DEBIT) AS NUMERIC(14,2)) SALDO FROM CONDIA_TCE A LEFT JOIN "
            "CONPLA_TCE ON A.BALCO=CONPLA_TCE.BALCO  inner join tabempresa on "
            "tabempresa.empresa=a.ug WHERE ") +
            kIncorporacao + QStringLiteral("and  (") + colunaDiario + QStringLiteral(" LIKE '") + prefixo +
            QStringLiteral(
                "%') AND COALESCE(A.ISF,CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)='F'  AND  A.DATAE=:DATA") +
            x.FiltroUG,
        data);
    // The same date is bound as both ends of the period, so the balance is taken at 1 January, the
    // day of the journal entries it is compared with.
    const Currency C =
        x.Soma(QStringLiteral(
                   "SELECT  CAST(SUM(b.saldo)AS NUMERIC(14,2)) SALDO from saldo_extra_data(:DATA,:DATA) b ") +
                   QStringLiteral("inner join extra a on a.extra=b.extra and a.empresa=b.empresa  ") +
                   QStringLiteral(" inner join tabempresa on tabempresa.empresa=a.empresa ") +
                   QStringLiteral("WHERE ") + kIncorporacao + QStringLiteral("AND  (a.balco_tce like '") +
                   prefixo + QStringLiteral("%') ") + x.FiltroEmpresa,
               data);
    if (iguais(C, J)) continue;
    x.AbreAlerta();
    x.WriteMemo(Estrelas(83));
    x.WriteMemo(
        QStringLiteral("ALERTA: SALDOS INICIAIS DAS EXTRAS DO DIÁRIO NÃO CONFEREM COM OS SALDOS INICIAIS DAS "
                       "FICHAS EXTRAS NO CONTAS!"));
    x.WriteMemo(Estrelas(83));
    x.WriteMemo(QStringLiteral("SALDO TOTAL DAS CONTAS ") + prefixo + QStringLiteral("% ISF=F"));
    x.WriteMemo(QStringLiteral("MÓDULO CONTAS = ") + FormataValor(C));
    x.WriteMemo(QStringLiteral("MÓDULO DIÁRIO = ") + FormataValor(J));
    x.WriteMemo(QStringLiteral("DIFERENÇA = ") + FormataValor((C - J).rounded(2)));
    x.WriteMemo(Tracos(74));
    x.WriteMemo(QStringLiteral("ANÁLISE INDIVIDUAL DAS CONTAS"));
    x.WriteMemo(Tracos(74));
    analiseExtras(x, prefixo, data);
    x.WriteMemo(Estrelas(76));
    x.WriteMemo(
        QStringLiteral("SOLUÇÃO: ENTRE ALTERANDO O SALDO INICIAL DAS FICHAS EXTRAS NO MÓDULO CONTAS,"));
    x.WriteMemo(QStringLiteral("         AJUSTANDO OS VALORES COM O VALOR DA DIFERENÇA AQUI DEMONSTRADO!"));
    x.WriteMemo(Estrelas(76));
  }
}

}  // namespace

TRegraBalancete RegraPCASPGrupos() {
  // Of the rules below, the impeditive ones report through AbreErro and the indicative ones
  // through AbreAlerta, so a change of kind should go with a change of that call.
  return {QStringLiteral("PCASP"), TTipoRegra::Impeditivo, nullptr, gruposPatrimoniais};
}

TRegraBalancete RegraPCASPObrigacoes() {
  // This exclusion is what lets obrigacoesLiquidadas pass months up to 12 through unchanged and
  // fold only those from 14 on into December.
  return {QStringLiteral("PCASP_OBRIGACOES"), TTipoRegra::Impeditivo,
          [](const X& x) { return x.Pedido.Mes != 13; }, obrigacoes};
}

TRegraBalancete RegraDisponibilidadeCaixa() {
  // No condition is set, so the closing months are covered too; mesDisponibilidade picks the month
  // to compare for them.
  return {QStringLiteral("DISPONIBILIDADE_CAIXA"), TTipoRegra::Indicativo, nullptr, disponibilidadeCaixa};
}

TRegraBalancete RegraDotacaoCronograma() {
  return {QStringLiteral("DOTACAO_CRONOGRAMA"), TTipoRegra::Indicativo,
          [](const X& x) {
            // The limit to months 1 to 12 guarantees that the month bound in dotacaoCronograma is
            // a calendar month, which its date condition on the adjustments needs.
            return x.Usa(S::MCASP) && x.Ano() >= 2017 && x.Ano() <= 2021 && x.Pedido.Mes >= 1 &&
                   x.Pedido.Mes <= 12;
          },
          dotacaoCronograma};
}

TRegraBalancete RegraSaldosIniciaisExtras() {
  // The comparison is fixed at 1 January of the run's year, so the requested month has no effect
  // on its result.
  return {QStringLiteral("SALDOS_INICIAIS_EXTRAS"), TTipoRegra::Indicativo, nullptr, saldosIniciaisExtras};
}
