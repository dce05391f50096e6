// System groups, opening and closing months, inverted balances and alerts:
// the sums of the compensation and budget systems (9.5.5 to 9.5.11), the
// accounts that open or close the year at zero (9.5.17, 9.5.14), the
// movements of the final closing month (9.5.35), the balances inverted
// against the nature of their account (47.4.1 and the commitments to pay)
// and the advances still open at the end of the year.
#include <initializer_list>
#include <vector>

#include "balance/ValorLido.h"
#include "balance/ConsultaBalancete.h"
#include "balance/FormataValor.h"
#include "balance/OrientacoesSaldoInvertido.h"
#include "balance/RegrasGrupos.h"
#include "core/data/FDQuery.h"
#include "core/data/Tdm.h"

namespace {

using X = TExecucaoVerificacao;
using S = TSistemaTCE;

// restosInvertidos writes this advice both before and after its list, listagemInvertidos only
// after its own. The text is fixed, so a change here reaches both listings.
const QString kSolucaoInvertidos = QStringLiteral(
    "SOLUÇÃO: IMPRIMA O RAZÃO DE CADA UMA DAS CONTAS E VERIFIQUE SE A CONTA POSSUÍ SALDO INICIAL E SE OS "
    "SEUS "
    "LANÇAMENTOS ESTÃO CORRETOS!");
const QString kImpeditivo =
    QStringLiteral("****************************** (IMPEDITIVO) ****************************");

// "A.BALCO LIKE 'p1%' OR A.BALCO LIKE 'p2%' ..." with the separator given.
QString prefixos(std::initializer_list<const char*> l, const char* antes, const char* depois) {
  // The text in antes and depois surrounds each prefix, the last one included. With {"3", "4"}, ""
  // and " OR " the result is "A.BALCO LIKE '3%' OR A.BALCO LIKE '4%' OR ", so a caller that passes
  // a separator must append one more condition or the SQL ends in a dangling OR.
  QString r;
  for (const char* p : l)
    r += QString::fromLatin1(antes) + QStringLiteral("A.BALCO LIKE '") + QString::fromLatin1(p) +
         QStringLiteral("%'") + QString::fromLatin1(depois);
  return r;
}

// ---------------------------------------------------------------------------
// 9.5.5 to 9.5.11: the sums of the analytic accounts of a system.

struct TRegraSistema {
  const char* numero;
  const char* tipo;
  // Selects both the amounts tested and the way they are printed in somasDoSistema. Any other
  // letter matches no branch there and the rule stays silent.
  char campo;  // 'I' initial sum, 'M' credits against debits, 'F' final sum
  // UTF-8 text with accents, in which %1 receives the name of the system. It has to be read with
  // fromUtf8, while the plain ASCII numero and tipo can go through fromLatin1.
  const char* texto;
};

// One query adds up the analytic accounts of the group for the month, and the rules are then
// tested in memory against those four sums. The order of the list is the order of the findings in
// the report.
void somasDoSistema(X& x, const char* grupo, const QString& nome,
                    std::initializer_list<TRegraSistema> regras) {
  TFDQuery q(&x.Conexao, kConsultaBalancete);
  // FiltroUG is glued straight after :MES, so it must be empty or bring its own leading space and
  // AND. The other queries of these rules rely on the same form.
  q.setSQL(QStringLiteral("SELECT SUM(A.SALDO_INICIAL) SALDO_INICIAL,SUM(A.CREDI) CREDI,SUM(A.DEBIT) "
                          "DEBIT,SUM(A.SALDO_FINAL) "
                          "SALDO_FINAL FROM CONPLA_TCE_MES A  INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO  "
                          "WHERE B.TIPO='A' AND "
                          "B.GRUPO='") +
           QString::fromLatin1(grupo) + QStringLiteral("' AND A.MES=:MES") + x.FiltroUG);
  x.Abre(q, {{QStringLiteral("MES"), x.Pedido.Mes}});
  Currency si, c, d, sf;
  if (!q.Eof()) {
    si = ValorLido(q, "SALDO_INICIAL");
    c = ValorLido(q, "CREDI");
    d = ValorLido(q, "DEBIT");
    sf = ValorLido(q, "SALDO_FINAL");
  }
  q.Close();
  for (const TRegraSistema& r : regras) {
    // An empty valor means the rule holds. Credits and debits are compared after rounding to
    // cents, so 100.004 against 100.00 passes, whereas 100.01 against 100.00 prints "C->" and
    // "D->" with both sums. The initial and final sums are tested against zero without rounding
    // here.
    QString valor;
    if (r.campo == 'I' && !si.isZero())
      valor = FormataValor(si);
    else if (r.campo == 'M' && c.rounded(2) != d.rounded(2))
      valor = QStringLiteral("C->") + FormataValor(c) + QStringLiteral(" D->") + FormataValor(d);
    else if (r.campo == 'F' && !sf.isZero())
      valor = FormataValor(sf);
    if (valor.isEmpty()) continue;
    // Set for indicative rules as well as blocking ones. The difference between the two is carried
    // by the tipo printed in the header.
    x.ErroInconsistencia = true;
    x.WriteMemo(QStringLiteral("--------------------------VALIDAÇÃO ") + QString::fromLatin1(r.numero) +
                QStringLiteral(" (") + QString::fromLatin1(r.tipo) +
                QStringLiteral(")------------------------------------------------"));
    x.WriteMemo(QString::fromUtf8(r.texto).arg(nome) + valor);
  }
}

void sistemas(X& x) {
  // The three sentences serve both systems, with %1 filled in later by somasDoSistema. The amount
  // is appended directly to the sentence, which is why each one ends at its colon or just after
  // it.
  const char* iniciais = "SOMATÓRIA DOS SALDOS INICIAIS NO SISTEMA \"%1\" DEVEM SER ZERO O VALOR ATUAL É:";
  const char* movimentos =
      "SOMATÓRIA DOS MOVIMENTOS DE CRÉDITOS E DÉBITO DO SISTEMA \"%1\" DEVEM SER IGUAIS! O VALOR ATUAL É: ";
  const char* finais = "SOMATÓRIA DOS SALDOS FINAIS DO SISTEMA \"%1\" DEVEM SER ZERO O VALOR ATUAL É:";
  somasDoSistema(x, "C", QStringLiteral("COMPENSADO"),
                 {{"9.5.6", "INDICATIVO", 'I', iniciais},
                  {"9.5.5", "IMPEDITIVO", 'M', movimentos},
                  {"9.5.7", "INDICATIVO", 'F', finais}});
  // The movement rule of this system is indicative (9.5.11), while the same test on the
  // compensation system above is blocking (9.5.5).
  somasDoSistema(x, "O", QStringLiteral("ORÇAMENTÁRIO"),
                 {{"9.5.9", "INDICATIVO", 'I', iniciais},
                  {"9.5.11", "INDICATIVO", 'M', movimentos},
                  {"9.5.10", "INDICATIVO", 'F', finais}});
}

// ---------------------------------------------------------------------------
// 9.5.17 (January) and 9.5.14 (final closing).

const QString kContasQueEncerram = QStringLiteral("(B.ENCERRA='12' OR B.ENCERRA='13' OR B.ENCERRA='14' OR ");

// One finding per row whose amount is not zero, its header before each:
// "A CONTA code[-title]" + the sentence + the amount.
void porConta(X& x, TFDQuery& q, const char* campo, const QString& cabecalho, bool comTitulo,
              const QString& frase) {
  // The query must arrive already opened and on its first row. The loop consumes it to the end and
  // leaves closing or reopening to the caller.
  for (; !q.Eof(); q.Next()) {
    const Currency saldo = ValorLido(q, campo);
    if (saldo.isZero()) continue;
    x.ErroInconsistencia = true;
    x.WriteMemo(cabecalho);
    // comTitulo may be true only when the query selects TITCO. The month 0 query of abertura does
    // not select it and therefore passes false.
    x.WriteMemo(QStringLiteral("A CONTA ") + TextoLido(q, "BALCO") +
                (comTitulo ? u'-' + TextoLido(q, "TITCO") : QString()) + frase + FormataValor(saldo));
  }
}

QString cabecalho9517(const char* tipo) {
  return QStringLiteral("--------------------------VALIDAÇÃO 9.5.17 (") + QString::fromLatin1(tipo) +
         QStringLiteral(")------------------------------------------------");
}

// Two separate checks share number 9.5.17. The first is indicative and runs for whichever system
// is in use, the second is blocking and needs MCASP.
void abertura(X& x) {
  const QString frase = QStringLiteral(" DEVE INICIAR O EXERCÍCIO COM ZERO! SALDO INICIAL->");
  TFDQuery q(&x.Conexao, kConsultaBalancete);
  // The month's final balance: the accounts of closing class 1 begin the
  // year at zero and must still be at zero in January.
  q.setSQL(
      QStringLiteral(
          "SELECT A.BALCO,B.TITCO,SUM(A.SALDO_FINAL) SALDO_INICIAL,SUM(A.CREDI) CREDI,SUM(A.DEBIT) DEBIT "
          "FROM "
          "CONPLA_TCE_MES A  INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO  WHERE B.TIPO='A' AND b.balco not "
          "like '218919903%' and B.ENCERRA='1' AND A.MES=:MES") +
      x.FiltroUG + QStringLiteral(" GROUP BY A.BALCO,B.TITCO "));
  // The grouping by account adds the entities together before the test, so 50.00 in one and -50.00
  // in another give zero and no finding. The month 0 query further down has no grouping and judges
  // each stored row by itself.
  x.Abre(q, {{QStringLiteral("MES"), x.Pedido.Mes}});
  // SALDO_INICIAL is the alias this query gives to the sum of SALDO_FINAL. The name of the field
  // passed here must follow that alias, not the table column.
  porConta(x, q, "SALDO_INICIAL", cabecalho9517("INDICATIVO"), true, frase);
  q.Close();
  // What follows reads month 0 as a literal, so the statement has no :MES and is opened without
  // bindings. kContasQueEncerram opens a parenthesis that the '8911%' condition closes; without it
  // the OR list would escape the month and entity conditions.
  if (!x.Usa(S::MCASP)) return;
  // The opening balances (month 0) of the accounts that close every year.
  q.setSQL(QStringLiteral("SELECT A.BALCO,A.SALDO_INICIAL SALDO_INICIAL FROM CONPLA_TCE_MES A  INNER JOIN "
                          "CONPLA_TCE B ON A.BALCO=B.BALCO  WHERE B.TIPO='A' AND  A.MES=0 ") +
           x.FiltroUG + QStringLiteral(" AND ") + kContasQueEncerram +
           prefixos({"3", "4", "521", "522", "621", "622", "7221", "780000000", "791100000", "82114", "822",
                     "832400000", "832500000", "842200000", "880000000"},
                    "", " OR ") +
           QStringLiteral("A.BALCO LIKE '8911%') ") +
           QStringLiteral("   AND (cast(SALDO_INICIAL as numeric(14,2))<>0) "));
  x.Abre(q);
  porConta(x, q, "SALDO_INICIAL", cabecalho9517("IMPEDITIVO"), false, frase);
}

void encerramento(X& x) {
  TFDQuery q(&x.Conexao, kConsultaBalancete);
  // The prefixes continue the parenthesis opened by kContasQueEncerram and end in OR, which the
  // '88%' condition completes and closes. The cast to two decimals keeps residues below half a
  // cent out, so 0.004 counts as zero.
  q.setSQL(
      QStringLiteral("SELECT A.BALCO,B.TITCO,A.SALDO_INICIAL SALDO_INICIAL, A.SALDO_FINAL FROM "
                     "CONPLA_TCE_MES A  INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO  WHERE B.TIPO='A' AND  "
                     "A.MES=:MES") +
      x.FiltroUG + QStringLiteral(" AND  ") + kContasQueEncerram +
      prefixos({"3", "4", "521", "522", "621", "622", "7221", "78", "82114", "822", "832400000", "832500000",
                "842200000"},
               " ", " OR ") +
      QStringLiteral(" A.BALCO LIKE '88%'  )   AND cast(SALDO_FINAL as numeric(14,2))<>0 "));
  x.Abre(q, {{QStringLiteral("MES"), x.Pedido.Mes}});
  // The court of São Paulo alone blocks on these balances.
  if (!x.Usa(S::AUDESP)) return;
  porConta(x, q, "SALDO_FINAL",
           QStringLiteral(
               "---------------VALIDAÇÃO 9.5.14 (IMPEDITIVO)---------------------------------------------"),
           true, QStringLiteral(" DEVE ENCERRAR O EXERCÍCIO COM ZERO! SALDO FINAL->"));
}

// January and month 14 are handled here and other months do nothing. MCASP is required at this
// point for the closing alone, because the first January check has to run without it.
void aberturaEncerramento(X& x) {
  if (x.Pedido.Mes == 1) abertura(x);
  if (x.Pedido.Mes == 14 && x.Usa(S::MCASP)) encerramento(x);
}

// ---------------------------------------------------------------------------
// Listings of accounts of the month, one line per balance row.

struct TContaListada {
  QString BALCO, TITCO, D_C;
  // Signed amounts: the inverted balance queries treat a value above zero as wrong for a 'C'
  // account and one below zero as wrong for a 'D' account. A credit account in its normal state is
  // therefore zero or negative.
  Currency CREDI, DEBIT, SALDO_FINAL;
};

// Ends in WHERE, so the condition added by the caller cannot be empty and must begin with a
// predicate, not with AND. It can name the aliases A for the monthly row and B for the account.
const QString kSelecaoContas = QStringLiteral(
    "SELECT A.SALDO_INICIAL,A.CREDI,A.DEBIT,A.SALDO_FINAL,B.D_C,A.BALCO,B.TITCO FROM CONPLA_TCE_MES A  INNER "
    "JOIN CONPLA_TCE B ON A.BALCO=B.BALCO  WHERE ");

// The rows of kSelecaoContas followed by the condition (with :MES bound).
std::vector<TContaListada> contas(X& x, const QString& condicao) {
  // The rows are copied out and the query ends with this function. Callers can then test for an
  // empty list before writing a header, or go through the rows twice as adiantamentos does.
  TFDQuery q(&x.Conexao, kConsultaBalancete);
  q.setSQL(kSelecaoContas + condicao);
  x.Abre(q, {{QStringLiteral("MES"), x.Pedido.Mes}});
  std::vector<TContaListada> r;
  for (; !q.Eof(); q.Next())
    r.push_back({TextoLido(q, "BALCO"), TextoLido(q, "TITCO"), TextoLido(q, "D_C"), ValorLido(q, "CREDI"),
                 ValorLido(q, "DEBIT"), ValorLido(q, "SALDO_FINAL")});
  return r;
}

// ->CONTA "code-title" NATUREZA ->D SALDO FINAL:1.234,56
QString linhaNatureza(const TContaListada& c) {
  // Kept apart from linhaConta because movimentoEncerramento follows the same opening with credit
  // and debit instead of the final balance.
  return QStringLiteral("->CONTA \"") + c.BALCO + u'-' + c.TITCO + QStringLiteral("\" NATUREZA ->") + c.D_C;
}
QString linhaConta(const TContaListada& c) {
  return linhaNatureza(c) + QStringLiteral(" SALDO FINAL:") + FormataValor(c.SALDO_FINAL);
}

// ---------------------------------------------------------------------------
// Commitments to pay with inverted balances, and their tag details.

struct TTagRestos {
  const char* tag;
  // Null selects kContas631x in detalhesPorTag. A value given here must be enclosed in
  // parentheses, since more AND conditions are joined to it.
  const char* contas;
  // Applied outside the detail query, so it names the SALDO column of that query's result. The
  // direction follows the sign rule of the account: above zero is inverted for the 6311 family,
  // below zero for the 5312 family.
  const char* filtro;
  const char* texto;
  const char* solucao;
};

// The parentheses hold the four alternatives together. Without them the entry and entity
// conditions appended by detalhesPorTag would bind to the '6321%' alternative alone, and the other
// three would be read without restriction.
const QString kContas631x = QStringLiteral(
    "(CONDIA_TCE.BALCO LIKE '6311%' OR CONDIA_TCE.balco like '6312%' or CONDIA_TCE.BALCO LIKE '6313%' OR "
    "CONDIA_TCE.BALCO LIKE '6321%') ");

const TTagRestos kTags[] = {
    {"(14)", nullptr, "SALDO > 0",
     "->O DETALHAMENTO DAS CONTAS 6311xx/6312xx/6313xx/6321xx (TAG: 14 - VENCIMENTO EMPENHO) NÃO PODEM "
     "POSSUIR "
     "SALDO INVERTIDO! ",
     "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO > CLIQUE NO MENU \"LANÇAMENTO DE ROTINA > VERIFICAÇÃO E AJUSTES DE "
     "SALDOS "
     "<RESTOS A PAGAR 6311xx/6312xx/6313xx/6321xx>\" E EFETUE OS ACERTOS!"},
    {"(15)", nullptr, "SALDO > 0",
     "->O DETALHAMENTO DAS CONTAS 6311xx/6312xx/6313xx/6321xx (TAG: 15 - INSCRIÇÃO RP NAO PROCESSADO) NÃO "
     "PODEM "
     "POSSUIR SALDO INVERTIDO! ",
     "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO > CLIQUE NO MENU \"LANÇAMENTO DE ROTINA > VERIFICAÇÃO E AJUSTES DE "
     "SALDOS "
     "<RESTOS A PAGAR 6311xx/6313xx/6321xx >\" E EFETUE OS ACERTOS!"},
    {"(27)",
     "(CONDIA_TCE.BALCO LIKE '5312%' OR CONDIA_TCE.BALCO LIKE '5317%' OR CONDIA_TCE.BALCO LIKE '5322%' OR "
     "CONDIA_TCE.BALCO LIKE '5327%')",
     "SALDO < 0",
     "->O DETALHAMENTO DAS CONTAS 5312xx/5317xx/5322xx/5327xx (TAG: 27 - DOTACAO UTILIZADA) NÃO PODEM "
     "POSSUIR "
     "SALDO INVERTIDO! ",
     "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO > CLIQUE NO MENU \"LANÇAMENTO DE ROTINA > VERIFICAÇÃO E AJUSTES DE "
     "SALDOS "
     "<RESTOS A PAGAR 5312xx/5317xx/5322xx/5327xx>\" E EFETUE OS ACERTOS!"},
};

// The tag decides which columns are read, so the detail query of each tag has to supply them.
// Account, UG, UO, UE and SALDO are common to all; (27) adds the budget classification, the others
// a date and a document.
QString linhaTag(const QString& tag, TFDQuery& q) {
  const QString inicio = QStringLiteral("->CONTA: ") + TextoLido(q, "BALCO") + QStringLiteral("; UG: ") +
                         TextoLido(q, "UG") + QStringLiteral("; UO: ") + TextoLido(q, "UO") +
                         QStringLiteral("; UE: ") + TextoLido(q, "UE");
  const QString fim = QStringLiteral(" COM SALDO FINAL:") + FormataValor(ValorLido(q, "SALDO"));
  if (tag == u"(27)")
    return inicio + QStringLiteral("; FUNÇÃO: ") + TextoLido(q, "CDFUNCAO") +
           QStringLiteral("; SUBFUNÇÃO: ") + TextoLido(q, "CDSUBFUNCAO") + QStringLiteral("; PROGRAMA: ") +
           TextoLido(q, "CDPROGRAMA") + QStringLiteral("; PROJATIV: ") + TextoLido(q, "CDPROJATIV") +
           QStringLiteral("; CATEC: ") + TextoLido(q, "CDCATEC") + QStringLiteral("; FONGRUPO: ") +
           TextoLido(q, "FONGRUPO") + QStringLiteral("; VINGRUPO: ") + TextoLido(q, "VINGRUPO") + u'.' +
           TextoLido(q, "VINCODIGO") + fim;
  // Tags (14) and (15) share this layout and differ in the label of DATA_XML. With NDOC 12 and
  // ANO_DOC 2020 the line contains "EMP: 12/2020".
  return inicio + (tag == u"(14)" ? QStringLiteral("; VENCIMENTO: ") : QStringLiteral("; DATA INSCR.: ")) +
         TextoLido(q, "DATA_XML") + QStringLiteral("; EMP: ") + TextoLido(q, "NDOC") + u'/' +
         TextoLido(q, "ANO_DOC") + fim;
}

// Takes the tags one by one: builds the condition, obtains the tag's detail SQL, keeps the
// inverted rows and writes a block if there are any. restosInvertidos calls it for months 0 and 1,
// and the entry conditions below distinguish just those two cases.
void detalhesPorTag(X& x) {
  const QString lancamentos =
      x.Pedido.Mes == 0
          ? QStringLiteral(" AND CONDIA_TCE.IE = 1 ")
          : QStringLiteral(" AND EXTRACT(MONTH FROM CONDIA_TCE.DATAE) <= '01' AND CONDIA_TCE.IE < 30 ");
  // FiltroUG is written for the alias A, but this condition goes into SQL that names the table
  // CONDIA_TCE. The replacement works on a copy because replace changes its string in place, and
  // other queries still need the original filter.
  const QString entidade = QString(x.FiltroUG).replace(QStringLiteral("A."), QStringLiteral("CONDIA_TCE."));
  for (const TTagRestos& t : kTags) {
    const QString tag = QString::fromLatin1(t.tag);
    const QString condicao =
        (t.contas ? QString::fromLatin1(t.contas) : kContas631x) + lancamentos + entidade + u' ';
    QString sql;
    // sql is an output: it starts empty and holds the tag's detail query after the call. condicao
    // carries accounts, entries and entity together into that query.
    ContasZeradasDetalhe(tag, QString(), 0, sql, x.Pedido.ENTIDADE.trimmed().toInt(), false, condicao);
    // No detail query for the tag: nothing to list.
    if (sql.trimmed().isEmpty()) continue;
    TFDQuery q(&x.Conexao, kConsultaBalancete);
    // The detail query becomes the derived table D so that the filter can use SALDO as an ordinary
    // column, even where the inner query computes it.
    q.setSQL(QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") D WHERE ") +
             QString::fromLatin1(t.filtro));
    x.Abre(q);
    // Leaving before AbreErro keeps a tag without inverted rows out of the report entirely, header
    // and advice included.
    if (q.Eof()) continue;
    const QString solucao = QString::fromUtf8(t.solucao);
    x.AbreErro();
    x.WriteMemo(kImpeditivo);
    x.WriteMemo(QString::fromUtf8(t.texto));
    x.WriteMemo(solucao);
    x.WriteMemo(Estrelas(72));
    for (; !q.Eof(); q.Next()) {
      const QString linha = linhaTag(tag, q);
      x.WriteMemo(linha);
      x.WriteMemo(Tracos(74));
      // Tag (27) alone is also recorded through INSERE_ERRO, one record per row with the same line
      // that went to the memo. Tags (14) and (15) appear in the memo only.
      if (tag == u"(27)")
        x.INSERE_ERRO(
            QStringLiteral("47.4.1.a"),
            QStringLiteral("O DETALHAMENTO DAS CONTAS 5312xx/5317xx/5322xx/5327xx (TAG: 27 - DOTACAO "
                           "UTILIZADA) NÃO PODEM POSSUIR SALDO INVERTIDO!"),
            linha, QStringLiteral("IMPEDITIVO"));
    }
    x.WriteMemo(solucao);
    x.WriteMemo(QStringLiteral(" "));
  }
}

void restosInvertidos(X& x) {
  // Both directions of inversion are in the condition: a 'C' account at 10.00 and a 'D' account at
  // -10.00 are listed, while zero is never inverted. The outer parentheses around each OR group
  // keep month and entity applied to all alternatives.
  const auto linhas = contas(
      x, QStringLiteral(
             "B.TIPO='A' AND A.MES=:MES AND ((B.D_C='C' AND SALDO_FINAL>0) OR (B.D_C='D' AND "
             "SALDO_FINAL<0)) and (A.BALCO LIKE '5312%' OR A.BALCO LIKE '5317%' OR A.BALCO LIKE '5322%' "
             "OR A.BALCO LIKE '5327%' OR A.BALCO LIKE '6311%' OR a.balco like '6312%' or A.BALCO LIKE "
             "'6313%' OR A.BALCO LIKE '6321%') ") +
             x.FiltroUG + QStringLiteral(" order by A.balco"));
  if (!linhas.empty()) {
    x.AbreErro();
    x.WriteMemo(kImpeditivo);
    x.WriteMemo(QStringLiteral(
        "->AS CONTAS DE RESTOS A PAGAR 5312xx/5317xx/5322xx/5327xx/6311xx/6312xx/6313xx/6321xx NÃO "
        "PODEM POSSUIR SALDOS INVERTIDOS! "));
    x.WriteMemo(kSolucaoInvertidos);
    x.WriteMemo(Estrelas(72));
    for (const TContaListada& c : linhas) {
      x.WriteMemo(linhaConta(c));
      x.WriteMemo(Tracos(74));
    }
    x.WriteMemo(kSolucaoInvertidos);
    x.WriteMemo(QStringLiteral(" "));
  }
  // Runs whether or not the listing above found anything, because details can be inverted while
  // the account total is not: 30.00 and -50.00 give a normal -20.00 on a credit account.
  if (x.Pedido.Mes == 0 || x.Pedido.Mes == 1) detalhesPorTag(x);
}

// ---------------------------------------------------------------------------
// 47.4.1: accounts whose final balance is inverted against their nature.

void listagemInvertidos(X& x, bool impeditivo) {
  // INVERTE_SALDO splits the accounts: 'N' goes to the blocking listing, null, empty or 'S' to the
  // indicative one, so no account appears in both. The blocking selection first casts to cents,
  // and a residue of 0.004 does not block.
  const QString selecao =
      impeditivo ? QStringLiteral(
                       "INVERTE_SALDO='N' AND B.TIPO='A' AND A.MES=:MES AND ((B.D_C='C' AND "
                       "CAST(SALDO_FINAL AS NUMERIC(14,2))>0) OR (B.D_C='D' AND CAST(SALDO_FINAL AS "
                       "NUMERIC(14,2))<0)) ")
                 : QStringLiteral(
                       "(INVERTE_SALDO IS NULL OR INVERTE_SALDO = '' OR INVERTE_SALDO='S') AND "
                       "B.TIPO='A' AND A.MES=:MES AND ((B.D_C='C' AND SALDO_FINAL>0) OR (B.D_C='D' AND "
                       "SALDO_FINAL<0)) ");
  const auto linhas = contas(x, selecao + x.FiltroUG + QStringLiteral(" order by A.balco"));
  if (linhas.empty()) return;
  x.AbreAlerta();
  x.WriteMemo(
      impeditivo
          ? QStringLiteral("************ VALIDAÇÃO: 47.4.1 - CONTAS IMPEDIDAS DE INVERTER SALDO "
                           "(IMPEDITIVO) ****************************")
          : QStringLiteral("************ VALIDAÇÃO: 47.4.1 (INDICATIVO) ****************************"));
  x.WriteMemo(QStringLiteral(
      "->AS CONTAS LISTADAS A SEGUIR POSSUEM SALDOS FINAIS INVERTIDOS EM RELAÇÃO A SUA NATUREZA! "));
  x.WriteMemo(Estrelas(72));
  const QString titulo = impeditivo ? QStringLiteral("CONTAS IMPEDIDAS DE INVERTER SALDO ")
                                    : QStringLiteral("CONTAS COM SALDO INVERTIDO ");
  const QString tipo = impeditivo ? QStringLiteral("IMPEDITIVO") : QStringLiteral("INDICATIVO");
  for (const TContaListada& c : linhas) {
    // The same text goes to the memo and to the recorded error, which keeps the two outputs
    // matching line for line.
    const QString l = linhaConta(c);
    x.WriteMemo(l);
    // The separator changes place with the listing: before the account's guidance in the
    // indicative one, after it in the blocking one. Accounts under 8211 also get a note explaining
    // when a negative availability can be expected.
    if (!impeditivo) {
      if (c.BALCO.startsWith(QLatin1String("8211")))
        x.WriteMemo(
            QStringLiteral("Poderá ficar negativa indicando que o disponível atual nas contas de banco(111 e "
                           "114(F)) é insuficiente para honrar compromissos com o total empenhado "
                           "orçamentário,extra e restos a pagar."));
      x.WriteMemo(Tracos(74));
    }
    x.INSERE_ERRO(QStringLiteral("47.4.1"), titulo, l, tipo);
    ORIENTACOES_SALDO_INVERTIDO(x, c.BALCO, c.TITCO);
    if (impeditivo) x.WriteMemo(Tracos(74));
  }
  x.WriteMemo(kSolucaoInvertidos);
  x.WriteMemo(QStringLiteral(" "));
}

// The indicative listing comes first in the report. Both record under 47.4.1 and are told apart by
// the type and title passed to INSERE_ERRO.
void saldosInvertidos(X& x) {
  listagemInvertidos(x, false);
  listagemInvertidos(x, true);
}

// ---------------------------------------------------------------------------
// Advances granted that are still open at the end of the year.

void adiantamentos(X& x) {
  const int ano = x.Ano();
  // The advances account depends on the year: 2017 gives 89431, 2018 to 2022 give 89531 and 2023
  // onwards gives 89931. conta is the same code with dots for the message, so the two year tests
  // must change together.
  const char* prefixo = ano < 2018 ? "89431" : ano <= 2022 ? "89531" : "89931";
  const char* conta = ano < 2018 ? "8.9.4.3.1.00.00" : ano <= 2022 ? "8.9.5.3.1.00.00" : "8.9.9.3.1.00.00";
  const auto linhas = contas(x, QStringLiteral("A.BALCO LIKE '") + QString::fromLatin1(prefixo) +
                                    QStringLiteral("%' AND B.TIPO='A' AND A.MES=:MES") + x.FiltroUG);
  // Any open balance counts, whatever order the rows come in.
  bool aberto = false;
  for (const TContaListada& c : linhas) aberto = aberto || !c.SALDO_FINAL.isZero();
  // With all balances at zero, or no rows, nothing is written. Once one is open, the loop below
  // lists every row read: balances of 0.00 and 150.00 produce two lines.
  if (!aberto) return;
  x.AbreAlerta();
  x.WriteMemo(QStringLiteral("************ ALERTA DO KALO ********************************************"));
  x.WriteMemo(
      QStringLiteral("*ALERTA: A CONTA ") + QString::fromLatin1(conta) +
      QStringLiteral(" DE ADIANTAMENTOS CONCEDIDOS\u00A0DEVERIA ESTAR COM SEU SALDO ZERADO NO FINAL DO "
                     "EXERCÍCIO!"));
  x.WriteMemo(Estrelas(72));
  for (const TContaListada& c : linhas) {
    x.WriteMemo(linhaConta(c));
    x.WriteMemo(Tracos(74));
  }
  x.WriteMemo(QStringLiteral("SOLUÇÃO: ENTRE NO MÓDULO CONTAS, MENU - PRESTAÇÃO DE CONTAS -> "));
  x.WriteMemo(QStringLiteral(
      "         1a RELAÇÃO DE ADIANTAMENTOS -> E VERIFIQUE OS VALORES PENDENTES DE PRESTAÇÃO DE CONTAS!"));
  x.WriteMemo(
      QStringLiteral("         EM SEGUIDA ENTRE NO MENU PRESTAÇÃO DE CONTAS, E FAÇA AS DEVIDAS PRESTAÇÕES!"));
  x.WriteMemo(QStringLiteral(
      "         CASO JÁ TENHA FEITO AS PRESTAÇÕES E PRECISE AJUSTAR ALGUM VALOR, FAÇA ATRAVÉS"));
  x.WriteMemo(
      QStringLiteral("         DOS LANÇAMENTOS INDEPENDENTES DA EXECUÇÃO NO EVENTO \"ADIANTAMENTO - VALORES "
                     "UTILIZADOS - AJUSTE MANUAL\"!"));
  x.WriteMemo(QStringLiteral(" "));
}

// ---------------------------------------------------------------------------
// 9.5.35: accounts that must not move in the final closing month.

struct TPrefixo95_35 {
  const char* prefixo;
  // Longer prefixes taken out of prefixo. Left empty, the whole branch is checked.
  QStringList excluidas;
};

// Returns alternatives joined by OR with no outer parentheses, so the caller has to enclose them
// before adding its own AND conditions.
QString selecao95_35(int ano) {
  const QStringList s53 = {QStringLiteral("5312"), QStringLiteral("5322")};
  const QStringList s8962 = {QStringLiteral("8962102"), QStringLiteral("8962103"), QStringLiteral("8962203"),
                             QStringLiteral("8962204")};
  QStringList s63 = {QStringLiteral("6314"), QStringLiteral("63191"), QStringLiteral("63199"),
                     QStringLiteral("6322"), QStringLiteral("63291"), QStringLiteral("63299")};
  // The exclusions under 63 grow with the year: 6313 from 2022 on, 6318 from 2023 on and 6315 in
  // 2022 alone. For 2022 the list becomes 6314, 6313, 6315, 63191 and so on; the order has no
  // effect on the rows selected.
  if (ano >= 2022) s63.insert(1, QStringLiteral("6313"));
  if (ano >= 2023) s63.insert(2, QStringLiteral("6318"));
  if (ano == 2022) s63.insert(2, QStringLiteral("6315"));
  std::vector<TPrefixo95_35> p;
  // Up to 2019 the branches are checked whole and include 7912 and 8912. From 2020 those two give
  // way to 8962, and 53, 63 and 8962 receive exclusions.
  if (ano < 2020) {
    for (const char* c : {"11", "121", "122", "123", "124", "21", "22", "53", "63", "71", "73", "7912", "792",
                          "81", "83", "8912", "892"})
      p.push_back({c, {}});
  } else {
    for (const char* c : {"11", "121", "122", "123", "124", "21", "22", "53", "63", "71", "73", "792", "81",
                          "83", "8962", "892"})
      p.push_back({c, {}});
    // Taken by reference so that the exclusions stay in p. The prefix becomes a QString first
    // because comparing the char pointers would compare addresses, not text.
    for (TPrefixo95_35& i : p) {
      const QString c = QString::fromLatin1(i.prefixo);
      if (c == u"53") i.excluidas = s53;
      if (c == u"63") i.excluidas = s63;
      if (c == u"8962") i.excluidas = s8962;
    }
  }
  QStringList partes;
  for (const TPrefixo95_35& i : p) {
    // From 2020 the prefix 53 becomes "(A.BALCO LIKE '53%' AND A.BALCO NOT LIKE '5312%' AND
    // A.BALCO NOT LIKE '5322%')", while 11 remains a bare LIKE.
    QString parte = QStringLiteral("A.BALCO LIKE '") + QString::fromLatin1(i.prefixo) + QStringLiteral("%'");
    for (const QString& e : i.excluidas)
      parte += QStringLiteral(" AND A.BALCO NOT LIKE '") + e + QStringLiteral("%'");
    partes << (i.excluidas.isEmpty() ? parte : u'(' + parte + u')');
  }
  return partes.join(QStringLiteral(" OR "));
}

void movimentoEncerramento(X& x) {
  // Credit and debit are tested separately, not by their difference. An account with 100.00 on
  // each side has an unchanged balance but did move, and is listed.
  const auto linhas = contas(
      x,
      QStringLiteral("B.TIPO='A' AND  (") + selecao95_35(x.Ano()) +
          QStringLiteral(")   AND (CAST(A.CREDI AS NUMERIC(14,2))<>0 OR CAST(A.DEBIT AS NUMERIC(14,2))<>0) "
                         "AND A.MES=:MES") +
          x.FiltroUG);
  if (linhas.empty()) return;
  x.AbreAlerta();
  x.WriteMemo(QStringLiteral("************ VALIDAÇÃO: 9.5.35 (IMPEDITIVO) ****************************"));
  x.WriteMemo(QStringLiteral(
      "*ALERTA: AS SEGUINTES CONTAS DEVEM POSSUIR SEU MOVIMENTO DE DÉBITO E CRÉDITO ZERADO NO 14º!*"));
  x.WriteMemo(Estrelas(67));
  for (const TContaListada& c : linhas) {
    x.WriteMemo(linhaNatureza(c));
    x.WriteMemo(QStringLiteral(" MOV CREDITO:") + FormataValor(c.CREDI));
    x.WriteMemo(QStringLiteral(" MOV DEBITO :") + FormataValor(c.DEBIT));
    x.WriteMemo(Tracos(74));
  }
}

}  // namespace

// The rule registers under 9.5.5 and as blocking, yet its function covers 9.5.5 to 9.5.11 and
// prints each check's own number and type.
TRegraBalancete RegraSistemasCompensadoOrcamentario() {
  return {QStringLiteral("9.5.5"), TTipoRegra::Impeditivo, nullptr, sistemas};
}

TRegraBalancete RegraAberturaEncerramento() {
  // The condition repeats the month and MCASP tests of aberturaEncerramento. A month added in one
  // place without the other would either never run or do nothing.
  return {QStringLiteral("9.5.17"), TTipoRegra::Impeditivo,
          [](const X& x) { return x.Pedido.Mes == 1 || (x.Pedido.Mes == 14 && x.Usa(S::MCASP)); },
          aberturaEncerramento};
}

TRegraBalancete RegraRestosInvertidos() {
  // Requires AUDESP and a year from 2012 on. The month is not restricted here; restosInvertidos
  // itself limits the tag details to months 0 and 1.
  return {QStringLiteral("47.4.1.a"), TTipoRegra::Impeditivo,
          [](const X& x) { return x.Usa(S::AUDESP) && x.Ano() > 2011; }, restosInvertidos};
}

TRegraBalancete RegraSaldosInvertidos() {
  return {QStringLiteral("47.4.1"), TTipoRegra::Impeditivo, nullptr, saldosInvertidos};
}

TRegraBalancete RegraAdiantamentos() {
  // Months 12 to 15 are accepted, both ends included, so the alert can recur in each of them while
  // an advance stays open.
  return {QStringLiteral("ADIANTAMENTOS"), TTipoRegra::Indicativo,
          [](const X& x) { return x.Usa(S::MCASP) && x.Pedido.Mes >= 12 && x.Pedido.Mes <= 15; },
          adiantamentos};
}

TRegraBalancete RegraMovimentoEncerramento() {
  // Month 14 is the one the alert text names as "14º". SAGRES_PI is left out; other systems are
  // checked without needing MCASP.
  return {QStringLiteral("9.5.35"), TTipoRegra::Impeditivo,
          [](const X& x) { return x.Pedido.Mes == 14 && !x.Usa(S::SAGRES_PI); }, movimentoEncerramento};
}
