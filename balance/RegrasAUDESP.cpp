// São Paulo advice on commitments to pay, FUNDEB and bank details; the extra-budgetary origin.
#include <QDate>
#include <exception>

#include "balance/ValorLido.h"
#include "balance/ConsultaBalancete.h"
#include "balance/ConferenciasBalancete.h"
#include "balance/FormataValor.h"
#include "balance/RegrasAUDESP.h"
#include "balance/RegrasGrupos.h"
#include "core/data/FDQuery.h"
#include "core/services/CaminhosKALO.h"
#include "core/services/IniFile.h"

namespace {

using X = TExecucaoVerificacao;
using S = TSistemaTCE;

// Closing line shared by the FUNDEB notice and the bank-detail listings, whose rules are both
// registered as Indicativo.
const QString kAvisoAudesp =
    QStringLiteral("OBSERVAÇÃO: ESTE AVISO NÃO GERA SITUAÇÃO IMPEDITIVA PARA ARMAZENAMENTO NO AUDESP");

// The entity typed in the window, as a whole number.
int entidade(const X& x) { return x.Pedido.ENTIDADE.trimmed().toInt(); }

// The entity condition on a column (the entities that share the chosen one's
// court code, where the installation asks for it).
QString condicaoEntidade(const X& x, const QString& campo) {
  // The entity goes through a whole number and back, so " 007 " becomes 7 and a text that is not a
  // number becomes 0. The fallback condition starts with AND because it is appended to a WHERE
  // that already has a condition.
  const QString e = QString::number(entidade(x));
  return x.Pedido.CondicaoEntidade ? x.Pedido.CondicaoEntidade(campo, e)
                                   : QStringLiteral(" AND ") + campo + u'=' + e;
}

// Leaves out month 0 and anything above 12. The queries behind it compare this value with
// EXTRACT(MONTH ...), where month 0 would match no entry.
bool mesDoAno(const X& x) { return x.Pedido.Mes >= 1 && x.Pedido.Mes <= 12; }

// ---------------------------------------------------------------------------
// Commitments to pay: the accounts module against the journal on 1 January.

// The commitment number of a journal entry: the first six characters where
// the journal numbers its documents with a letter in position 7.
QString campoNumeroEmpenho(X& x) {
  // One sample entry settles the numbering for the whole journal: if a single document has a
  // letter from A to E in position 7, the number is taken from the first six characters
  // everywhere. A document 000123A then counts as commitment 000123.
  TFDQuery q(&x.Conexao, kConsultaBalancete);
  // Only the existence of a row matters, hence FIRST 1 without an order. The second account prefix
  // changes with the exercise: 8912 before 2018, 8962 from then on.
  q.setSQL(QStringLiteral(
               "SELECT FIRST 1 A.NDOC FROM CONDIA_TCE A WHERE A.IE = 1 AND SUBSTRING(A.NDOC FROM 7 FOR 1) IN "
               "('A', 'B', 'C', 'D', 'E') AND (A.BALCO LIKE '53%' OR A.BALCO LIKE '") +
           (x.Ano() < 2018 ? QStringLiteral("8912%')") : QStringLiteral("8962%')")));
  x.Abre(q);
  // The result is an SQL expression, not a value, and is spliced into CAST(... AS bigint). With
  // the letter left in, that cast would fail in the database. It uses the alias A, so the queries
  // that receive it must give the journal that name.
  return q.Eof() ? QStringLiteral(" A.NDOC ") : QStringLiteral(" SUBSTRING(A.NDOC FROM 1 FOR 6) ");
}

struct TConsultaRestos {
  // SQL fragments shared by both query builders: the commitment number expression, the entity
  // filter on the journal (alias A) and the one on DESDIS. The filters are empty when no entity is
  // chosen, and otherwise bring their own AND.
  QString ndocx, filtroUG, empf;
};

// By commitment: what the accounts module still owes of each commitment of a
// remainders sheet against the journal of the commitment. `coluna` names the
// module's amount, `soma` the journal's sign and `contas` its accounts.
QString porEmpenho(const TConsultaRestos& c, const QString& selecao, const QString& coluna,
                   const QString& soma, const QString& contas, const QString& rproc) {
  // The coalesce matters: a commitment with no journal entry must count as 0 and be listed. A NULL
  // would make the <> in the HAVING unknown and the commitment would silently drop out.
  const QString diario =
      QStringLiteral("coalesce((select cast(sum(") + soma +
      QStringLiteral(") as numeric(14,2)) from condia_tce a where CAST(") + c.ndocx +
      QStringLiteral(" AS bigint)=CAST(DESPES.NEMPG AS bigint) AND A.ANO_DOC=DESPES.ANO_RESTO ") +
      c.filtroUG + contas + QStringLiteral(" and A.datae<=:DT),0)");
  // One group per commitment number and year, kept only when the two amounts differ: 100.00 in the
  // module against 80.00 in the journal is listed, 100.00 against 100.00 is not. The journal
  // subquery is written twice, for the column and for the HAVING. `selecao` may name only the two
  // grouped columns, under any alias.
  return QStringLiteral("select ") + selecao + QStringLiteral(",cast(sum(DESPES.VADEM) as numeric(14,2)) ") +
         coluna + u',' + diario +
         QStringLiteral(
             " DIARIO from DESPES INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA WHERE DESDIS.FICHA>0 AND "
             "DESDIS.BALCO LIKE '3211%' ") +
         c.empf + u' ' + rproc +
         QStringLiteral(
             " AND DESPES.DATAE<=:DT group by DESPES.nempg,DESPES.ANO_RESTO having cast(sum(DESPES.VADEM) as "
             "numeric(14,2)) <> ") +
         diario;
}

// By journal document: the journal's balance of each document against what
// the accounts module still owes of the commitment of the same number.
QString porDocumento(const TConsultaRestos& c, const QString& soma, const QString& contas,
                     const QString& rproc) {
  // The same comparison seen from the other side. A journal document without a commitment in the
  // module gets 0 here and is listed, which porEmpenho cannot do because it starts from DESPES.
  const QString modulo =
      QStringLiteral(
          "coalesce((select cast(sum(DESPES.VADEM) AS numeric(14, 2)) from despes INNER JOIN DESDIS ON "
          "DESDIS.FICHA = DESPES.FICHA WHERE DESDIS.FICHA>0 AND DESDIS.BALCO LIKE '3211%' ") +
      c.empf + u' ' + rproc + QStringLiteral(" AND DESPES.DATAE <= :DT AND CAST(") + c.ndocx +
      QStringLiteral(" AS bigint) = CAST(DESPES.NEMPG AS bigint) AND A.ANO_DOC = DESPES.ANO_RESTO), 0)");
  // `contas` stands directly after WHERE and so must come without a leading AND, while the filter
  // after the date keeps its own.
  return QStringLiteral("select a.ndoc, a.ANO_DOC, cast(sum(") + soma +
         QStringLiteral(") AS numeric(14, 2)) DIARIO, ") + modulo +
         QStringLiteral(" PCONTAS FROM CONDIA_TCE A WHERE ") + contas +
         QStringLiteral(" AND A.datae <= :DT ") + c.filtroUG +
         QStringLiteral(" group by A.NDOC, A.ANO_DOC having cast(sum(") + soma +
         QStringLiteral(") AS numeric(14, 2)) <> ") + modulo;
}

// One of the six comparisons: its query and the lines it writes.
struct TComparacaoRestos {
  // The result must have the column DIARIO, the one named in colunaContas and those that `linha`
  // reads; a different alias in the query breaks the printing of the row.
  QString sql;
  // Width of the asterisk rules above and below the heading.
  int estrelas;
  // The first line ends right before the date, which comparaRestos appends; the second is written
  // as it stands.
  QString alerta1, alerta2;
  // Builds the identifying line from the record the query is on, so that queries with different
  // key columns share one printing loop.
  std::function<QString(TFDQuery&)> linha;
  // %1 takes the journal's amount and %2 the module's.
  QString rotuloValores;
  // PCONTAS or NPCONTAS, matching the alias given to the module's amount in `sql`.
  const char* colunaContas;
  int tracos;
};

// Runs one comparison and writes its differences; with no difference it leaves the memo and the
// alert untouched.
void comparaRestos(X& x, const TComparacaoRestos& c, const QDate& d, const QString& DT) {
  TFDQuery q(&x.Conexao, kConsultaBalancete);
  q.setSQL(c.sql);
  try {
    // One bound date serves every :DT in the text, in the outer query and in the subqueries alike.
    x.Abre(q, {{QStringLiteral("DT"), d}});
  } catch (const std::exception& e) {
    // The message is shown here and the exception goes on, so the remaining comparisons do not run
    // after a failed query.
    x.MostraErro(QStringLiteral("O seguinte erro ocorreu:") + QString::fromUtf8(e.what()));
    throw;
  }
  if (q.Eof()) return;
  // Opened only once a difference is known to exist, and before the first line of the block is
  // written.
  x.AbreAlerta();
  const QString regua = Estrelas(c.estrelas);
  x.WriteMemo(regua);
  x.WriteMemo(c.alerta1 + DT);
  x.WriteMemo(c.alerta2);
  x.WriteMemo(regua);
  for (; !q.Eof(); q.Next()) {
    x.WriteMemo(c.linha(q));
    // Both values go into one arg call, which replaces the markers together; chained calls would
    // search the text of the first value for markers too.
    x.WriteMemo(c.rotuloValores.arg(FormataValor(ValorLido(q, "DIARIO")) + u' ',
                                    FormataValor(ValorLido(q, c.colunaContas)) + u' '));
    x.WriteMemo(Tracos(c.tracos));
  }
}

void restosAPagarModulo(X& x) {
  const int ano = x.Ano();
  // The first day of the exercise is the upper limit on both sides, so only what was open at the
  // start of the year is compared, not the movement of the month.
  const QDate d(ano, 1, 1);
  const QString DT = d.toString(QStringLiteral("dd.MM.yyyy"));
  // The filters belong to the check and not to this function. Without the reset, a run with no
  // entity chosen would keep whatever condition they held before.
  x.FiltroUG.clear();
  x.FiltroEmpresa.clear();
  // Both the visible panel and a filled entity are required; otherwise the filters stay empty and
  // all entities are compared together.
  if (x.Pedido.panelEntidadeVisible && !x.Pedido.ENTIDADE.trimmed().isEmpty()) {
    x.FiltroUG = condicaoEntidade(x, QStringLiteral("A.UG"));
    x.FiltroEmpresa = condicaoEntidade(x, QStringLiteral("DESDIS.EMPRESA"));
  }
  // The filters are copied here, so they must be final by now. This line also runs the query that
  // decides how commitment numbers are cut, once for all the comparisons.
  const TConsultaRestos c{campoNumeroEmpenho(x), x.FiltroUG, x.FiltroEmpresa};
  const QString processado = QStringLiteral(" AND DESDIS.RPROC = 'S' ");
  // Before 2010 the condition is left out altogether, so the module's side of that comparison is
  // not restricted by RPROC.
  const QString naoProcessado = ano >= 2010 ? QStringLiteral(" AND DESDIS.RPROC = 'N' ") : QString();
  // The sign follows the side on which the accounts carry their balance: credit less debit for the
  // 63 accounts, debit less credit for the 53 accounts. Both then give a positive amount that can
  // be set against the sum of VADEM.
  const QString credito = QStringLiteral("A.credi-A.debit"), debito = QStringLiteral("A.debit-A.credi");
  // The account conditions must start with exactly " and ", five characters, because semAnd cuts
  // that many off for the by-document queries: " and (A.balco like '6321%')" becomes "(A.balco
  // like '6321%')". The parentheses keep the ORs of the longer lists together.
  const QString c6321 = QStringLiteral(" and (A.balco like '6321%')");
  const QString c631 = QStringLiteral(
      " and (A.balco like '6311%' or A.balco like '6312%' or A.balco like '6313%' or A.balco like '6317%')");
  const QString c53 = QStringLiteral(
      " and (A.BALCO LIKE '5312%' OR A.BALCO LIKE '5317%' OR A.BALCO LIKE '5322%' OR A.BALCO LIKE '5327%')");
  // The journal conditions of the by-document queries stand first in the WHERE.
  auto semAnd = [](const QString& s) { return s.mid(5); };
  const QString empenho = QStringLiteral("DESPES.nempg,DESPES.ANO_RESTO");
  const QString q = QStringLiteral("\"");
  // The returned function holds its own copy of the prefix. It is called much later, from
  // comparaRestos, when the temporary string passed here no longer exists.
  auto porEmp = [](const QString& inicio) {
    return [=](TFDQuery& r) { return inicio + TextoLido(r, "NEMPG") + u'/' + TextoLido(r, "ANO_RESTO"); };
  };
  // Counterpart for queries keyed by NDOC and ANO_DOC. The last comparison goes by commitment but
  // renames its columns so that it can use this one as well.
  auto porDoc = [](const QString& inicio) {
    return [=](TFDQuery& r) { return inicio + TextoLido(r, "NDOC") + u'/' + TextoLido(r, "ANO_DOC"); };
  };
  const QString alertaProc =
      QStringLiteral("*ALERTA: OS SEGUINTES EMPENHOS POSSUEM SEU SALDO A PAGAR PROCESSADO EM ");
  const QString alertaNaoProc =
      QStringLiteral("*ALERTA: OS SEGUINTES EMPENHOS POSSUEM SEU SALDO A PAGAR NÃO PROCESSADO EM ");
  const QString alertaTotal =
      QStringLiteral("*ALERTA: OS SEGUINTES EMPENHOS POSSUEM SEU SALDO A PAGAR TOTAL EM ");
  const QString diferente = QStringLiteral("DIFERENTE ENTRE O MÓDULO CONTAS E O MÓDULO DIÁRIO NA CONTA ");
  const QString valoresProc =
      QStringLiteral("  SALDO A PAGAR PROCESSADO NO \"DIARIO\": %1 NO \"CONTAS\"-> PROC: %2");
  const QString valoresNaoProc =
      QStringLiteral("  SALDO A PAGAR NÃO PROCESSADO NO \"DIARIO\": %1 NO \"CONTAS\"-> NÃO PROC: %2");
  const QString valoresTotal = QStringLiteral("  SALDO A PAGAR NO \"DIARIO\": %1 NO \"CONTAS\"-> : %2");
  // Model for the two comparisons of the total, with the query left empty; it is never run itself.
  // The values are given in the order of the struct's fields, so reordering those would shift
  // them.
  const TComparacaoRestos total{{},
                                67,
                                alertaTotal,
                                QStringLiteral("DIFERENTE ENTRE O MÓDULO CONTAS E O MÓDULO DIÁRIO !*"),
                                porDoc(QStringLiteral("->RESTOS A PAGAR EMPENHO:")),
                                valoresTotal,
                                "PCONTAS",
                                74};

  // The order of insertion is the order of the blocks in the memo. Up to 2009 there are four
  // comparisons, from 2010 on six, since the two by-document ones with an RPROC condition are
  // added.
  std::vector<TComparacaoRestos> comparacoes;
  comparacoes.push_back(
      {porEmpenho(c, empenho, QStringLiteral("PCONTAS"), credito, c6321, processado), 67, alertaProc,
       diferente + QStringLiteral("63210000!*"),
       porEmp(QStringLiteral("->CONTA ") + q + x.Completa(QStringLiteral("63210000") + q) +
              QStringLiteral("-RESTOS A PAGAR PROCESSADO") + q + QStringLiteral(" EMPENHO:")),
       valoresProc, "PCONTAS", 74});
  if (ano > 2009)
    comparacoes.push_back(
        {porDocumento(c, credito, semAnd(c6321), processado), 67, alertaProc,
         diferente + x.Completa(QStringLiteral("63210000!")) + u'*',
         porDoc(QStringLiteral("->CONTA ") + q + QStringLiteral("63210000") + q +
                QStringLiteral("-RESTOS A PAGAR PROCESSADO") + q + QStringLiteral(" EMPENHO:")),
         valoresProc, "PCONTAS", 74});
  // The module's amount is called NPCONTAS here, so the column name near the end of the entry has
  // to change with it.
  comparacoes.push_back(
      {porEmpenho(c, empenho, QStringLiteral("NPCONTAS"), credito, c631, naoProcessado), 94, alertaNaoProc,
       diferente + QStringLiteral("63110000/63120000/63130000/63170000!*"),
       porEmp(QStringLiteral("->CONTA ") + q + x.Completa(QStringLiteral("63130000/63110000/63170000") + q) +
              QStringLiteral("-RESTOS A PAGAR NÃO PROCESSADO") + q + QStringLiteral(" EMPENHO:")),
       valoresNaoProc, "NPCONTAS", 94});
  if (ano > 2009)
    comparacoes.push_back(
        {porDocumento(c, credito, semAnd(c631), naoProcessado), 67, alertaNaoProc,
         diferente + QStringLiteral("63110000/63120000/63130000!*"),
         porDoc(QStringLiteral("->CONTA ") + q + x.Completa(QStringLiteral("63110000")) + u'/' +
                x.Completa(QStringLiteral("63130000") + q) + u'/' +
                x.Completa(QStringLiteral("63170000") + q) +
                QStringLiteral("-RESTOS A PAGAR NÃO PROCESSADO") + q + QStringLiteral(" EMPENHO:")),
         QStringLiteral("  SALDO A PAGAR NÃO PROCESSADO NO \"DIARIO\": %1 NO \"CONTAS\"-> PROC: %2"),
         "PCONTAS", 74});
  // Copied before the query is filled in, so the two totals share texts and widths and differ only
  // in their SQL.
  TComparacaoRestos totalDocumento = total;
  totalDocumento.sql = porDocumento(c, debito, semAnd(c53), {});
  // An empty RPROC condition takes processed and unprocessed remainders together, which is what
  // the 53 accounts are compared with.
  comparacoes.push_back(totalDocumento);
  TComparacaoRestos totalEmpenho = total;
  // NEMPG and ANO_RESTO are renamed to NDOC and ANO_DOC because the row text inherited from
  // `total` reads those names.
  totalEmpenho.sql = porEmpenho(c, QStringLiteral("DESPES.nempg NDOC,DESPES.ANO_RESTO ANO_DOC"),
                                QStringLiteral("PCONTAS"), debito, c53, {});
  comparacoes.push_back(totalEmpenho);

  // The queries were only assembled above; they run here, one after the other, and the first one
  // that fails ends the loop.
  for (const TComparacaoRestos& comparacao : comparacoes) comparaRestos(x, comparacao, d, DT);
}

// ---------------------------------------------------------------------------
// FUNDEB: 25 % of the taxes less the FUNDEB deductions against what the
// journal shows transferred up to the month.

void repasseFundeb(X& x) {
  const int e = entidade(x);
  {
    // Only entities of type 1 go on; an unknown entity or another type ends the check without a
    // message. The inner block closes this query before the sums are made.
    TFDQuery q(&x.Conexao, kConsultaBalancete);
    q.setSQL(QStringLiteral("select tipo from tabempresa where empresa = :EMPRESA"));
    x.Abre(q, {{QStringLiteral("EMPRESA"), e}});
    if (q.Eof() || q.Fields(0).AsString().trimmed() != u"1") return;
  }
  // The same two parameters serve the three sums, so each statement has to use the names EMPRESA
  // and MM.
  const QVariantMap p = {{QStringLiteral("EMPRESA"), e}, {QStringLiteral("MM"), x.Pedido.Mes}};
  // Ends at "like" on purpose: each sum adds its own revenue code pattern and then the period.
  const QString receita = QStringLiteral(
      " from receit x inner join recdis y on y.pk_recdis = x.fk_ficha inner join rectab z on z.pk_rectab = "
      "y.fk_rectab where z.codre like ");
  // Accumulates from January up to the chosen month, as the journal sum below does, so the two
  // sides cover the same months.
  const QString periodo = QStringLiteral(" and y.empresa = :EMPRESA and extract(month from x.dtlan) <= :MM");
  // fromScaled(25, 2) is 0.25, so taxes of 1,000,000.00 under codes starting with 111 give
  // 250,000.00.
  const Currency I =
      x.Soma(QStringLiteral("select coalesce(cast(sum(x.varec) as numeric(14,2)),0) impostos") + receita +
                 QStringLiteral("'111%'") + periodo,
             p) *
      Currency::fromScaled(25, 2);
  // Multiplied by -1 so that deductions recorded as negative revenue become a positive amount to
  // subtract: -150,000.00 turns into 150,000.00.
  const Currency F =
      x.Soma(QStringLiteral("select coalesce(cast(sum(x.varec) * -1 as numeric(14,2)),0) fundeb") + receita +
                 QStringLiteral("'95%'") + periodo,
             p);
  // The account of the transfers changes with the 2023 exercise; the chosen code goes into the
  // query and into the text of the notice.
  const QString conta = x.Ano() < 2023 ? QStringLiteral("895110200") : QStringLiteral("899110200");
  const Currency R = x.Soma(
      QStringLiteral("select coalesce(cast(sum(credi-debit) as numeric(14,2)),0) decendial from condia_tce "
                     "where balco = '") +
          conta + QStringLiteral("' and ug = :EMPRESA and extract(month from datae) <= :MM"),
      p);
  // Silent when the transfer equals or exceeds the estimate. With 250,000.00 less 150,000.00 the
  // estimate is 100,000.00, so a transfer of 90,000.00 is reported. Rounding to cents is needed
  // because a quarter of 100.01 is 25.0025, and such fractions would raise a notice over nothing.
  if ((I - F).rounded(2) <= R.rounded(2)) return;
  const QString estrelas = Estrelas(67);
  // The empty strings are blank lines of the memo, part of the layout.
  for (const QString& l :
       {QString(), QString(), estrelas,
        QStringLiteral("ALERTA DO KALO: Cálculo Estimado do Repasse Decendial até o mês!!!"), QString(),
        QStringLiteral("25% de Impostos == ") + FormataValor(I),
        QStringLiteral("Deduções do Fundeb == ") + FormataValor(F),
        QStringLiteral("Valor Estimado a Repassar (25% de Impostos menos as Deduções do Fundeb) == ") +
            FormataValor(I - F),
        QStringLiteral("Valor Repassado (Conta Contábil ") + conta + QStringLiteral(") == ") +
            FormataValor(R),
        QString(), QStringLiteral("Acertos através dos Eventos Independente da Execução 8.R.014/8.R.014.1"),
        kAvisoAudesp, estrelas, QString(), QString()})
    x.WriteMemo(l);
}

// ---------------------------------------------------------------------------
// Bank-account details of restitutable amounts.

struct TListagemDetalhes {
  // `alerta` begins with the closing parenthesis of the address that listaDetalhes writes before
  // it, so it cannot be printed alone.
  QString sql, alerta, titulo;
  // Also the name of the result column to read; with a null pointer the row starts at the bank
  // account and rotuloDocumento is ignored.
  const char* documento;  // the revenue entry or payment order that leads the row, if any
  QString rotuloDocumento;
  QStringList solucoes;
};

void listaDetalhes(X& x, const TListagemDetalhes& l, const QString& endereco) {
  TFDQuery q(&x.Conexao, kConsultaBalancete);
  q.setSQL(l.sql);
  // Only the month is bound; the entity condition is already part of the SQL text.
  x.Abre(q, {{QStringLiteral("MM"), x.Pedido.Mes}});
  // Nothing is written for a listing without rows, not even its heading, so the three listings
  // appear independently of each other.
  if (q.Eof()) return;
  const QString estrelas = Estrelas(67);
  x.WriteMemo(estrelas);
  // The parenthesis opened here is closed by the first character of l.alerta.
  x.WriteMemo(QStringLiteral("ALERTA DO KALO: Conforme os roteiros contábeis essenciais 2022 do audesp (") +
              endereco + l.alerta);
  x.WriteMemo(QString());
  x.WriteMemo(l.titulo);
  for (; !q.Eof(); q.Next())
    x.WriteMemo(
        (l.documento ? l.rotuloDocumento + TextoLido(q, l.documento) + QStringLiteral(" - ") : QString()) +
        QStringLiteral("Conta Bancária: ") + TextoLido(q, "CONTA") + QStringLiteral("/Detalh.:") +
        TextoLido(q, "CONTADNUM") + QStringLiteral(" - FR: ") + TextoLido(q, "FONGRUPO") +
        QStringLiteral(" - CA: ") + TextoLido(q, "VINGRUPO") + u'.' + TextoLido(q, "VINCODIGO") +
        QStringLiteral(" - UG: ") + TextoLido(q, "EMPRESA") + QStringLiteral(" - Conta Contábil: ") +
        TextoLido(q, "BALCO_TCE"));
  x.WriteMemo(QString());
  for (const QString& s : l.solucoes) x.WriteMemo(s);
  x.WriteMemo(QString());
  x.WriteMemo(kAvisoAudesp);
  x.WriteMemo(estrelas);
}

void detalhamentosRestituiveis(X& x) {
  QString empd = x.FiltroEmpresa;
  empd.replace(QStringLiteral("A.EMPRESA"), QStringLiteral("D.EMPRESA"));
  // The chosen month alone, unlike the FUNDEB sums, which accumulate. It works for receipts and
  // payments because both queries give the alias A to the table with DTLAN.
  const QString mes = QStringLiteral(" AND EXTRACT(MONTH FROM A.DTLAN) = :MM ");
  // Both halves of each UNION use this same list, since they must agree in number and order of
  // columns. listaDetalhes reads most of these columns by name.
  const QString colunas = QStringLiteral(
      " A.CONTA, DT.CONTADNUM, DT.DESCRICAO, D.EMPRESA, DT.FONGRUPO, DT.VINGRUPO, DT.VINCODIGO, "
      "DT.BALCO_TCE ");
  // A detail is identified by account and detail number together; joining on CONTA alone would
  // attach every detail of the account to each entry. DESCON supplies the entity.
  const QString detalhe = QStringLiteral(
      " INNER JOIN DESCON_DETALHE DT ON DT.CONTA = A.CONTA AND DT.CONTAD = A.CONTAD INNER JOIN DESCON D ON "
      "D.CONTA = A.CONTA ");
  // An inner join, so it keeps only entries whose budget line points to an extra-budgetary one.
  // The halves that look for budgetary entries leave it out and test B.EXTRA instead.
  const QString extra =
      QStringLiteral(" INNER JOIN EXTRA C ON C.EXTRA = B.FICHA_EXTRA AND C.EMPRESA = B.EMPRESA ");
  const QString receitas = QStringLiteral(" FROM RECEIT A INNER JOIN RECDIS B ON B.FICHA = A.FICHA ");
  // Payments reach their budget line through the commitment, but end with the same aliases A and B
  // as the receipts, so the shared columns, joins and conditions fit both.
  const QString pagamentos = QStringLiteral(
      " FROM RATEIO_PAGAMENTO A INNER JOIN DESPES EM ON EM.PKEMP = A.PKEMP INNER JOIN DESDIS B ON B.FICHA = "
      "EM.FICHA ");
  // This and the next condition open the WHERE, so the month and entity conditions, which begin
  // with AND, must be appended after them.
  const QString restituivelOutraConta = QStringLiteral(
      " WHERE C.BALCO_TCE LIKE '2188%' AND DT.VINGRUPO = '190' AND DT.BALCO_TCE NOT LIKE '1113%' ");
  const QString restituivel113 =
      QStringLiteral(" WHERE C.BALCO_TCE LIKE '113%' AND DT.VINGRUPO = '190' AND DT.BALCO_TCE LIKE '1113%' ");
  // UNION also removes rows that appear in both halves, on top of the DISTINCT within each one.
  const QString uniao = QStringLiteral(" UNION SELECT DISTINCT ");
  // Positions, not names, so the meaning depends on the list: in the first listing they are CONTA
  // and DESCRICAO, while in the other two the leading document number shifts them to that number
  // and CONTADNUM.
  const QString ordem = QStringLiteral(" ORDER BY 1,3 ");
  const QString selecao = QStringLiteral("SELECT DISTINCT ");

  const QString em1113 = QStringLiteral(
      "), apenas as Receitas Extras \"Valores Restituíveis (2188x) devem ser lançadas na Conta Contábil de "
      "Domicilio Bancário  \"1113x - Caixa e Equivalentes de Caixa-Valores Restituíveis e Vinculados\" ");
  // The first listing finds 2188 entries posted to bank details outside 1113. The other two look
  // for the reverse, 1113 details used by something other than 2188: first among receipts, then
  // among payments, where budget lines under 3211 count even if not marked EXTRA = 'N'.
  const std::vector<TListagemDetalhes> listagens = {
      {selecao + colunas + receitas + extra + detalhe + restituivelOutraConta + empd + mes + uniao + colunas +
           pagamentos + extra + detalhe + restituivelOutraConta + empd + mes + ordem,
       QStringLiteral(
           "), nas abas \"Receita Extra Orçamentária\" e \"Despesa Extra Orçamentária\", os lançamentos de "
           "\"Valores Restituíveis (Contas Contábeis 2188xx)\" devem ser lançandos em Detalhamentos de "
           "Contas "
           "Bancárias \"1113x - Caixa e Equivalentes de Caixa-Valores Restituíveis e Vinculados\" "),
       QStringLiteral(
           "Contas Bancárias com Fonte de Recurso Extra com Lançamentos de Receita e Despesa Extra "
           "(2188x) e Conta Contábil diferente de \"1113x\""),
       nullptr,
       {},
       {QStringLiteral(
            "Solução 1: Alterar a Conta Contábil dos detalhamentos acima para \"1113x\". Esta alteração pode "
            "ser efetuada pelo cadastro de Conta bancária ou pelo módulo Diário > Menu Lançamentos Iniciais "
            "> "
            "Configurações Iniciais, entretanto, podem haver nestes mesmos detalhamentos, lançamentos em "
            "Fichas "
            "Extra 1138x que devem ser em Conta Contábil \"1111x\"; "),
        QStringLiteral(
            "Solução 2: Alterar o detalhamento de todos os Lançamentos de Receita e Pagamentos de "
            "Despesa Extra efetuados em Ficha com Conta Contábil \"2188x\" para um Detalhamento de "
            "Conta Bancária com Conta Contábil \"1113x\"; ")}},
      {selecao + QStringLiteral("A.NLANC,") + colunas + receitas + extra + detalhe + restituivel113 + mes +
           empd + uniao + QStringLiteral("A.NLANC,") + colunas + receitas + detalhe +
           QStringLiteral(" WHERE B.EXTRA = 'N' AND DT.BALCO_TCE LIKE '1113%' ") + mes + empd + ordem,
       em1113,
       QStringLiteral("Lançamentos de Receita Extra 113x ou Receita Orçamentária lançadas em Conta Contábil "
                      "\"1113x\""),
       "NLANC",
       QStringLiteral("Receita: "),
       {QStringLiteral(
           "Solução: Efetue o acerto dos detalhamentos de Conta Bancária, para um Detalhamento com "
           "Conta Contábil \"1111x\" das receitas acima; ")}},
      {selecao + QStringLiteral("A.ORDPGSEQ,") + colunas + pagamentos + extra + detalhe + restituivel113 +
           mes + empd + uniao + QStringLiteral("A.ORDPGSEQ,") + colunas + pagamentos + detalhe +
           QStringLiteral(" WHERE (B.EXTRA = 'N' OR B.BALCO LIKE '3211%') AND DT.BALCO_TCE LIKE '1113%' ") +
           mes + empd + ordem,
       QStringLiteral(
           "), apenas as Extras \"Valores Restituíveis (2188x) devem ser lançadas na Conta Contábil de "
           "Domicilio Bancário  \"1113x - Caixa e Equivalentes de Caixa-Valores Restituíveis e "
           "Vinculados\" "),
       QStringLiteral(
           "Lançamentos de Pagamento de Despesa Extra 113x ou Orçamentária lançadas em Conta Contábil "
           "\"1113x\""),
       "ORDPGSEQ",
       QStringLiteral("Ord.Pag.: "),
       {QStringLiteral(
           "Solução: Efetue o acerto dos detalhamentos de Conta Bancária, para um Detalhamento com "
           "Conta Contábil \"1111x\" das Ordens de Pagamento acima; ")}},
  };
  // Read from the settings file once and passed to all three listings.
  const QString endereco = EnderecoRoteirosAUDESP(ArquivoIniKALO());
  for (const TListagemDetalhes& l : listagens) listaDetalhes(x, l, endereco);
}

}  // namespace

// Builds the address of the court's accounting guide from a host that the settings file can
// replace. The setting holds the host name only, since the scheme and the path are added here.
QString EnderecoRoteirosAUDESP(const QString& arquivoIni) {
  const QString padrao = QStringLiteral("www.tce.sp.gov.br");
  QString host = TIniFile(arquivoIni)
                     .ReadString(QStringLiteral("BALANCETE"), QStringLiteral("HostTCE"), padrao)
                     .trimmed();
  // The default given to ReadString covers a missing key; this line covers a key that is present
  // but blank, which would otherwise leave an address without a host.
  if (host.isEmpty()) host = padrao;
  // Joined with + and not with arg, because Qt would take the %20 and %28 of the path for numbered
  // markers.
  return QStringLiteral("https://") + host +
         QStringLiteral(
             "/sites/default/files/audesp-documentacao/"
             "anexo-iii-roteiros-contabeis-essenciais-2022%20%28version%204%29.xls");
}

TRegraBalancete RegraRestosAPagarModulo() {
  // After the budget cross-check found the remainders to pay wrong in this check.
  return {QStringLiteral("AUDESP_RESTOS_A_PAGAR"), TTipoRegra::Indicativo,
          [](const X& x) {
            // ERRO_SALDO_RESTOS is read when the condition is evaluated, so the rule has to stand
            // after the one that sets the flag; placed earlier, it would be skipped. The months 0
            // and 1 go with the comparison's limit of 1 January.
            return x.Usa(S::AUDESP) && (x.Pedido.Mes == 0 || x.Pedido.Mes == 1) && x.ERRO_SALDO_RESTOS;
          },
          restosAPagarModulo};
}

TRegraBalancete RegraRepasseFundeb() {
  // Besides the system and the exercise, this rule asks for balance type 0 and a month from 1 to
  // 12, which the accumulated sums rely on.
  return {QStringLiteral("AUDESP_FUNDEB"), TTipoRegra::Indicativo,
          [](const X& x) { return x.Usa(S::AUDESP) && x.Ano() > 2021 && x.Pedido.Tipo == 0 && mesDoAno(x); },
          repasseFundeb};
}

TRegraBalancete RegraFichasExtras() {
  // The one rule of this group registered as Impeditivo. It depends on the request's own option
  // and not on the court system, exercise or month.
  return {QStringLiteral("ORIGEM_EXTRA"), TTipoRegra::Impeditivo,
          [](const X& x) { return x.Pedido.AnaliseOrigemExtra; },
          [](X& x) { CONFERE_FICHAS_EXTRAS(x, x.Pedido.Mes); }};
}

TRegraBalancete RegraDetalhamentosRestituiveis() {
  // Same exercise and month limits as the FUNDEB rule, but without the condition on the type of
  // balance.
  return {QStringLiteral("AUDESP_DETALHAMENTOS"), TTipoRegra::Indicativo,
          [](const X& x) { return x.Usa(S::AUDESP) && x.Ano() > 2021 && mesDoAno(x); },
          detalhamentosRestituiveis};
}
