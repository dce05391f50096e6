// TdmRelatorioTCE: the floating-debt statement by source of funds, item 31
// (see udmRelatorioTCE.h).
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/services/Mensagens.h"
#include "reports/tce/ElementosTCE.h"
#include "reports/tce/udmRelatorioTCE.h"

#include <QHash>

#include <algorithm>
#include <vector>

using namespace relatorio_tce;

namespace {

// The nine amounts of the remainders, in column order.
constexpr const char* kColunasRestos[] = {"SALDOINI_NP", "SALDOINI_P", "INSCRICAO_NP",
                                          "INSCRICAO_P", "PAGO_NP",    "PAGO_P",
                                          "ANULADO_NP",  "ANULADO_P",  "TRANSFERENCIAS"};

// The inner join drops a commitment that has no DESDIS row, while the left join keeps one without
// a source. Its FONTE_STN is then null and the SELECT turns it into an empty code, so the amount
// still reaches the statement.
constexpr const char* kJuncoes =
    " INNER JOIN DESDIS ON DESDIS.PK_DESDIS = D.FK_DESDIS LEFT JOIN FONTE_STN FS ON FS.PK_FONTE_STN = "
    "D.FK_FONTE_STN";
// Appended after kJuncoes, because it joins through DESDIS.FK_EXTRA. The selections that use it
// test EXTRA.BALCO and EXTRA.RPROC.
constexpr const char* kJuncaoExtra = " INNER JOIN EXTRA ON EXTRA.PK_EXTRA = DESDIS.FK_EXTRA";
// The exercise of a remainder: ANO_RESTO when filled, otherwise the year of the commitment's own
// date.
constexpr const char* kAnoResto = "COALESCE(D.ANO_RESTO, EXTRACT(YEAR FROM D.DATAE))";
constexpr const char* kAnoData = "EXTRACT(YEAR FROM D.DATAE)";
// Each condition text begins with WHERE, since the filters and the flag that follow are chained on
// with AND.
constexpr const char* kRestos3211 = " WHERE EXTRA.BALCO STARTING WITH '3211'";
// A null RPROC counts as 'N', so a row without the flag falls among the unprocessed ones here and
// never matches kProcessado.
constexpr const char* kNaoProcessado = " AND COALESCE(EXTRA.RPROC, 'N') = 'N'";
constexpr const char* kProcessado = " AND COALESCE(EXTRA.RPROC, 'N') = 'S'";
// Rows of the budget itself (DESDIS.EXTRA = 'N'). Commitments of type RD are left out, and so are
// those whose PKEMPA points to an RD commitment. A null PKEMPA is looked up as 0.
constexpr const char* kEntradas =
    " WHERE DESDIS.EXTRA = 'N' AND D.TPEM <> 'RD' AND NOT EXISTS (SELECT 1 FROM DESPES R WHERE R.PKEMP = "
    "COALESCE(D.PKEMPA, 0) AND R.TPEM = 'RD')";

// One branch of the UNION in SQL31Restos. The pieces are joined in the order Fonte, kJuncoes,
// kJuncaoExtra when Extra is true, Condicoes, the selection filters and Flag. Each Fonte must name
// the commitment D, because the joins and the year expressions refer to it.
struct TSelecao {
  const char* Soma;   // the amount summed
  const char* Fonte;  // rows from (with D the commitment)
  bool Extra;
  const char* Ano;
  const char* Condicoes;
  const char* Flag;  // after the filters
};
// Parallel to kColunasRestos: entry i fills column i, so reordering or inserting in one array
// requires the same change in the other. For example, entry 4 sums P.VAPAG of unprocessed
// remainders and lands in PAGO_NP. The opening balances are taken from CALCULA_APAGAR at
// DATAINICIO, and the inscriptions and transfers from the same procedure at DATAFIM.
const TSelecao kSelecoes[] = {
    {"A.APAGAR", " FROM CALCULA_APAGAR(:DATAINICIO) A INNER JOIN DESPES D ON D.PKEMP = A.PKEMP", true,
     kAnoResto, kRestos3211, kNaoProcessado},
    {"A.APAGAR", " FROM CALCULA_APAGAR(:DATAINICIO) A INNER JOIN DESPES D ON D.PKEMP = A.PKEMP", true,
     kAnoResto, kRestos3211, kProcessado},
    {"A.NPROCESSADO", " FROM CALCULA_APAGAR(:DATAFIM) A INNER JOIN DESPES D ON D.PKEMP = A.PKEMP", false,
     kAnoData, kEntradas, ""},
    {"A.PROCESSADO", " FROM CALCULA_APAGAR(:DATAFIM) A INNER JOIN DESPES D ON D.PKEMP = A.PKEMP", false,
     kAnoData, kEntradas, ""},
    {"P.VAPAG", " FROM VIEWVAPAG P INNER JOIN DESPES D ON D.PKEMP = P.PKEMP AND D.DB = P.DB", true, kAnoResto,
     " WHERE EXTRA.BALCO STARTING WITH '3211' AND P.DTPAG <= :DATAFIM", kNaoProcessado},
    {"P.VAPAG", " FROM VIEWVAPAG P INNER JOIN DESPES D ON D.PKEMP = P.PKEMP AND D.DB = P.DB", true, kAnoResto,
     " WHERE EXTRA.BALCO STARTING WITH '3211' AND P.DTPAG <= :DATAFIM", kProcessado},
    {"D.VADEM", " FROM DESPES D", true, kAnoResto,
     " WHERE D.VADEM < 0 AND D.DATAE <= :DATAFIM AND EXTRA.BALCO STARTING WITH '3211'", kNaoProcessado},
    {"D.VADEM", " FROM DESPES D", true, kAnoResto,
     " WHERE D.VADEM < 0 AND D.DATAE <= :DATAFIM AND EXTRA.BALCO STARTING WITH '3211'", kProcessado},
    {"A.PROCESSADO", " FROM CALCULA_APAGAR(:DATAFIM) A INNER JOIN DESPES D ON D.PKEMP = A.PKEMP", true,
     kAnoResto, kRestos3211, kNaoProcessado},
};

// The journal's debt services payable and deposits: the opening balance on
// 1 January, the credits after it and the debits of payment (IE 4) and of
// cancellation, by source, account and exercise.
constexpr const char* kSqlDiario =
    "SELECT CAST(COALESCE(CONDIA_TCE.FONTE_STN, '') AS VARCHAR(10)) AS FONTE_STN, CONPLA_TCE.BALCO,"
    " CAST(CONPLA_TCE.TITCO AS VARCHAR(200)) AS TITCO,"
    " CAST(SUM(CASE WHEN CONDIA_TCE.DATAE = :DATAINICIO THEN COALESCE(CONDIA_TCE.CREDI, 0) -"
    " COALESCE(CONDIA_TCE.DEBIT, 0) ELSE 0 END) AS NUMERIC(18,2)) AS INICIAL,"
    " CAST(SUM(CASE WHEN CONDIA_TCE.DATAE > :DATAINICIO THEN COALESCE(CONDIA_TCE.CREDI, 0) ELSE 0 END)"
    " AS NUMERIC(18,2)) AS INSCRICAO,"
    " CAST(SUM(CASE WHEN CONDIA_TCE.DATAE > :DATAINICIO AND CONDIA_TCE.IE = 4 THEN "
    "COALESCE(CONDIA_TCE.DEBIT, 0)"
    " ELSE 0 END) AS NUMERIC(18,2)) AS BAIXA_PAG,";
// For the debt services, debits dated after the opening day with an IE other than 4. Those with IE
// 4 are already in BAIXA_PAG, so no debit is counted in both columns.
constexpr const char* kCancServicos =
    " CAST(SUM(CASE WHEN CONDIA_TCE.DATAE > :DATAINICIO AND CONDIA_TCE.IE <> 4 THEN "
    "COALESCE(CONDIA_TCE.DEBIT, 0)"
    " ELSE 0 END) AS NUMERIC(18,2)) AS BAIXA_CANC";
// For the deposits the choice goes by IE alone, without a date test: debits with IE 3, or from 5
// up to the limit of 33 set in kDeDiario, are summed.
constexpr const char* kCancDepositos =
    " CAST(SUM(CASE WHEN CONDIA_TCE.IE > 2 AND CONDIA_TCE.IE <> 4 THEN COALESCE(CONDIA_TCE.DEBIT, 0)"
    " ELSE 0 END) AS NUMERIC(18,2)) AS BAIXA_CANC";
// Entries with IE above 33 stay out of the sums. The account is matched by DB as well as BALCO, as
// the same BALCO can occur in more than one client database. The fixed WHERE lets the account and
// selection conditions follow with AND.
constexpr const char* kDeDiario =
    " FROM CONDIA_TCE INNER JOIN CONPLA_TCE ON CONPLA_TCE.DB = CONDIA_TCE.DB AND CONPLA_TCE.BALCO = "
    "CONDIA_TCE.BALCO"
    " WHERE CONDIA_TCE.IE <= 33 AND CONDIA_TCE.DATAE <= :DATAFIM AND CONDIA_TCE.DB >= 0";
// The indicator of the journal entry wins, and the one of the account plan is used only when the
// entry has none.
constexpr const char* kIndicador = "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)";
// The numbers are positions in the select list: source, account and title. An account whose title
// differs between databases therefore yields one row per title.
constexpr const char* kFimDiario = " GROUP BY 1, 2, 3 ORDER BY 1, 2";

// Entities with journal lines but without closing entries (IE 33 and above).
constexpr const char* kSqlFinalizacao =
    "SELECT E.EMPRESA, E.NOME, E.INCORPORADO FROM TABEMPRESA E"
    " WHERE EXISTS (SELECT 1 FROM CONDIA_TCE C WHERE C.UG = E.EMPRESA AND C.DB = E.DB AND C.DB >= 0 AND C.IE "
    "< 33)"
    " AND NOT EXISTS (SELECT 1 FROM CONDIA_TCE C WHERE C.UG = E.EMPRESA AND C.DB = E.DB AND C.DB >= 0"
    " AND C.IE >= 33)";

// A line of the statement before its totals are worked out. The initialiser lists in le31 fill it
// by position, so the order of the fields matters. TransI adds to the balance and TransP takes
// from it.
struct TLinhaDivida {
  int Grupo;
  QString Balco, Exercicio, Nome1, Nome2, Fonte;
  Currency Inicio, Inscr, Pago, Canc, TransI, TransP;
};

// Indexed by Grupo, which starts at 1; the empty entry only fills position 0.
const char* const kNomesGrupo[] = {"", "RESTOS A PAGAR - PROCESSADOS", "RESTOS A PAGAR - NÃO PROCESSADOS",
                                   "SERVIÇOS DA DÍVIDA A PAGAR", "DEPÓSITOS E CONSIGNAÇÕES"};

}  // namespace

// linhas already ends each entity with a line break, so the closing sentence starts on a new line.
// The long form is also used for a group of entities, since the caller tests only whether a single
// entity was chosen.
QString TdmRelatorioTCE::MsgSemFinalizacao(bool umaEntidade, const QString& linhas) {
  if (umaEntidade)
    return QStringLiteral("Não foram encontrados os lançamentos de finalização da entidade:\n") + linhas +
           QStringLiteral("Isso provavelmente causará diferenças no anexo!");
  return QStringLiteral("Não foram encontrados os lançamentos de finalização das seguintes entidades:\n") +
         linhas +
         QStringLiteral(
             "Isso provavelmente causará diferenças no anexo! Verifique se a entidade é incorporavel e se "
             "foi "
             "incorporada depois de finalizada!\nPossivel solução: Incorpore apenas a movimentação contábil "
             "da "
             "entidade novamente!");
}

// Builds nine SELECTs of the same shape, each with its own amount in one column and zero in the
// other eight, and sums them by source and exercise. If one branch gives 1000.00 in SALDOINI_NP
// and another 300.00 in PAGO_NP for the same source and year, the outer query returns a single row
// holding both.
QString TdmRelatorioTCE::SQL31Restos() const {
  // The same filter text goes into all nine branches. Its values are bound later by Aplica in
  // le31, which must build the filter with the same column and alias.
  const QString f = junta(filtro(QStringLiteral("DESDIS.EMPRESA"), QStringLiteral("DESDIS")));
  QStringList partes;
  for (int i = 0; i < 9; ++i) {
    const TSelecao& s = kSelecoes[i];
    QString sql = QStringLiteral("SELECT CAST(COALESCE(FS.FONTE_STN, '') AS VARCHAR(10)) AS FONTE_STN, ") +
                  QString::fromLatin1(s.Ano) + QStringLiteral(" AS ANO_RESTO");
    // The zeros carry the same NUMERIC(18,2) cast as the real amount, which keeps the column types
    // equal across the UNION.
    for (int c = 0; c < 9; ++c)
      sql += c == i
                 ? QStringLiteral(", CAST(SUM(COALESCE(") + QString::fromLatin1(s.Soma) +
                       QStringLiteral(", 0)) AS NUMERIC(18,2)) AS ") + QString::fromLatin1(kColunasRestos[c])
                 : QStringLiteral(", CAST(0 AS NUMERIC(18,2)) AS ") + QString::fromLatin1(kColunasRestos[c]);
    sql += QString::fromLatin1(s.Fonte) + QString::fromLatin1(kJuncoes) +
           (s.Extra ? QString::fromLatin1(kJuncaoExtra) : QString()) + QString::fromLatin1(s.Condicoes) + f +
           QString::fromLatin1(s.Flag) + QStringLiteral(" GROUP BY 1, 2");
    partes << sql;
  }
  QString sql = QStringLiteral("WITH TABELA AS (") + partes.join(QStringLiteral(" UNION ALL ")) +
                QStringLiteral(") SELECT FONTE_STN, ANO_RESTO");
  for (int c = 0; c < 9; ++c) {
    const QString col = QString::fromLatin1(kColunasRestos[c]);
    // Cancellations are selected with VADEM below zero, so their sum is negative. The sign is
    // turned here: -150.00 becomes 150.00, which le31 can add to the payments as a reduction.
    const bool anulado = col.startsWith(u"ANULADO");
    sql += QStringLiteral(", CAST(SUM(") + col + QStringLiteral(")") +
           (anulado ? QStringLiteral(" * -1") : QString()) + QStringLiteral(" AS NUMERIC(18,2)) AS ") + col;
  }
  return sql + QStringLiteral(" FROM TABELA GROUP BY 1, 2 ORDER BY 1, 2");
}

// Groups 3 and 4 share the column list and differ in the accounts and in the cancellation sum.
// Deposits are the 2188 accounts with indicator F. Debt services are 21251 and 21261 with P, or
// 21893 with F; the outer parentheses keep that OR from escaping the date and entity conditions.
QString TdmRelatorioTCE::SQL31Diario(bool depositos) const {
  const QString ind = QString::fromLatin1(kIndicador);
  const QString conta =
      depositos
          ? QStringLiteral(" AND CONDIA_TCE.BALCO STARTING WITH '2188' AND ") + ind + QStringLiteral(" = 'F'")
          : QStringLiteral(
                " AND (((CONDIA_TCE.BALCO STARTING WITH '21251' OR CONDIA_TCE.BALCO STARTING WITH '21261') "
                "AND ") +
                ind + QStringLiteral(" = 'P') OR (CONDIA_TCE.BALCO STARTING WITH '21893' AND ") + ind +
                QStringLiteral(" = 'F'))");
  return QString::fromLatin1(kSqlDiario) + QString::fromLatin1(depositos ? kCancDepositos : kCancServicos) +
         QString::fromLatin1(kDeDiario) + conta +
         junta(filtro(QStringLiteral("CONDIA_TCE.UG"), QStringLiteral("CONDIA_TCE"))) +
         QString::fromLatin1(kFimDiario);
}

// A failure of this query is shown as a message and goes no further, so the statement is still
// read. One message gathers all the entities found, and none appears when the list is empty.
void TdmRelatorioTCE::VerificaLancamentosFinalizacao() {
  try {
    TFDQuery q(&Conexao);
    const TFiltroSQL f = filtro(QStringLiteral("E.EMPRESA"), QStringLiteral("E"));
    q.setSQL(QString::fromLatin1(kSqlFinalizacao) + junta(f) + QStringLiteral(" ORDER BY E.EMPRESA"));
    f.Aplica(q);
    QString linhas;
    for (q.Open(); !q.Eof(); q.Next()) {
      linhas += q.FieldByName(QStringLiteral("EMPRESA")).AsString() + u'-' +
                q.FieldByName(QStringLiteral("NOME")).AsString().trimmed() + u' ';
      if (q.FieldByName(QStringLiteral("INCORPORADO")).AsString() == u"S")
        linhas += QStringLiteral("(Tipo:INCORPORADA)");
      linhas += u'\n';
    }
    q.Close();
    // FEntidadeNum is 0 when no single entity was chosen, which selects the plural wording.
    if (!linhas.isEmpty()) Aviso(MsgSemFinalizacao(FEntidadeNum != 0, linhas), TMsgDlgType::mtInformation);
  } catch (const std::exception& e) {
    Aviso(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()), TMsgDlgType::mtInformation);
  }
}

// Reads the remainders (groups 1 and 2) and the journal (groups 3 and 4) into one list, orders it
// by source and stores it with the computed balances for monta31. The warning about closing
// entries comes first, so it appears even if no rows follow.
bool TdmRelatorioTCE::le31() {
  VerificaLancamentosFinalizacao();
  // Lines are collected in query order. The stable sort further down compares only the source, so
  // inside each source the remainders stay ahead of the debt services and these ahead of the
  // deposits.
  std::vector<TLinhaDivida> linhas;
  // Both dates occur in all three queries, so one binder serves them. The opening date is 1
  // January of FAno, the same day whose journal entries make up INICIAL.
  auto liga = [this](TFDQuery& q) {
    q.ParamByName(QStringLiteral("DATAINICIO")).setAsDate(QDate(FAno.toInt(), 1, 1));
    q.ParamByName(QStringLiteral("DATAFIM")).setAsDate(DataFinal());
  };
  auto valor = [](TFDQuery& q, const char* campo) {
    const TFDField& f = q.FieldByName(QString::fromLatin1(campo));
    return f.IsNull() ? Currency() : f.AsCurrency();
  };
  {
    TFDQuery q(&Conexao);
    q.setSQL(SQL31Restos());
    liga(q);
    filtro(QStringLiteral("DESDIS.EMPRESA"), QStringLiteral("DESDIS")).Aplica(q);
    for (q.Open(); !q.Eof(); q.Next()) {
      const QString fonte = q.FieldByName(QStringLiteral("FONTE_STN")).AsString().trimmed();
      const QString ano = q.FieldByName(QStringLiteral("ANO_RESTO")).AsString();
      // The transfer goes into both groups with opposite effect. With SALDOINI_NP 1000.00, a
      // transfer of 300.00 and nothing else, group 2 ends at 700.00 and group 1 at 300.00, so the
      // total stays 1000.00.
      const Currency transf = valor(q, "TRANSFERENCIAS");
      // Opening, inscription, payment and cancellation, in the order the line's fields expect. A
      // line is written only when these and the transfer sum to more than zero, so a year with
      // movement in one group gets no empty line in the other.
      const Currency p[] = {valor(q, "SALDOINI_P"), valor(q, "INSCRICAO_P"), valor(q, "PAGO_P"),
                            valor(q, "ANULADO_P")};
      const Currency np[] = {valor(q, "SALDOINI_NP"), valor(q, "INSCRICAO_NP"), valor(q, "PAGO_NP"),
                             valor(q, "ANULADO_NP")};
      const QString nome2 = QStringLiteral("EXERCÍCIO ") + ano;
      // The unprocessed remainders liquidated in the year leave group 2
      // and enter group 1.
      if (p[0] + p[1] + p[2] + p[3] + transf > Currency())
        linhas.push_back({1, QStringLiteral("3211"), ano, QString::fromUtf8(kNomesGrupo[1]), nome2, fonte,
                          p[0], p[1], p[2], p[3], transf, Currency()});
      if (np[0] + np[1] + np[2] + np[3] + transf > Currency())
        linhas.push_back({2, QStringLiteral("3211"), ano, QString::fromUtf8(kNomesGrupo[2]), nome2, fonte,
                          np[0], np[1], np[2], np[3], Currency(), transf});
    }
    q.Close();
  }
  // Journal lines are not filtered by amount and carry the report's year as exercise. The
  // account's title takes the place of the exercise text in NOME2.
  for (int grupo : {3, 4}) {
    TFDQuery q(&Conexao);
    q.setSQL(SQL31Diario(grupo == 4));
    liga(q);
    filtro(QStringLiteral("CONDIA_TCE.UG"), QStringLiteral("CONDIA_TCE")).Aplica(q);
    for (q.Open(); !q.Eof(); q.Next())
      linhas.push_back(
          {grupo, q.FieldByName(QStringLiteral("BALCO")).AsString(), FAno,
           QString::fromUtf8(kNomesGrupo[grupo]), q.FieldByName(QStringLiteral("TITCO")).AsString(),
           q.FieldByName(QStringLiteral("FONTE_STN")).AsString().trimmed(), valor(q, "INICIAL"),
           valor(q, "INSCRICAO"), valor(q, "BAIXA_PAG"), valor(q, "BAIXA_CANC"), Currency(), Currency()});
    q.Close();
  }
  // Printed in the order of the source code; a line without a source stays,
  // under the empty source, first.
  std::stable_sort(linhas.begin(), linhas.end(),
                   [](const TLinhaDivida& a, const TLinhaDivida& b) { return a.Fonte < b.Fonte; });
  // Should a code be registered more than once, the name with the lowest PK_FONTE_STN is kept. The
  // keys are trimmed like the codes of the lines, otherwise padded values would not match.
  QHash<QString, QString> nomes;
  {
    TFDQuery q(&Conexao);
    q.setSQL(QStringLiteral("SELECT FONTE_STN, NOME FROM FONTE_STN ORDER BY PK_FONTE_STN"));
    for (q.Open(); !q.Eof(); q.Next()) {
      const QString codigo = q.Fields(0).AsString().trimmed();
      if (!nomes.contains(codigo)) nomes.insert(codigo, q.Fields(1).AsString());
    }
    q.Close();
  }
  TMemoryPipeline& t = cdsDemDivFlutuante;
  // appendRow below gives its values by position, so both lists must change together.
  t.setFields({QStringLiteral("GRUPO"), QStringLiteral("balco"), QStringLiteral("EXERCICIO"),
               QStringLiteral("NOME1"), QStringLiteral("NOME2"), QStringLiteral("INICIO"),
               QStringLiteral("INSCR"), QStringLiteral("PAGO"), QStringLiteral("CANC"),
               QStringLiteral("TRANSI"), QStringLiteral("TRANSP"), QStringLiteral("BAIXA"),
               QStringLiteral("SALDO"), QStringLiteral("FONTE_STN"), QStringLiteral("FONTE"),
               QStringLiteral("FONTE_STN_NOME"), QStringLiteral("GRUPO_TOTAL")});
  for (const TLinhaDivida& l : linhas) {
    const Currency baixa = l.Pago + l.Canc;
    // Opening plus inscription, less reductions, plus the net transfer. With 1000.00, 200.00,
    // payments of 300.00, cancellations of 50.00 and a transfer out of 100.00, BAIXA is 350.00 and
    // SALDO 750.00.
    const Currency saldo = l.Inicio + l.Inscr - baixa + (l.TransI - l.TransP);
    auto v = [](Currency c) { return QVariant::fromValue(c); };
    // FONTE takes three characters of the code from the third on, so 12345 gives 345. A source
    // with no registered name gets an empty one. GRUPO_TOTAL is 1 in every row, which puts the
    // whole report in one outer group for the grand total.
    t.appendRow({l.Grupo, l.Balco, l.Exercicio, l.Nome1, l.Nome2, v(l.Inicio), v(l.Inscr), v(l.Pago),
                 v(l.Canc), v(l.TransI), v(l.TransP), v(baixa), v(saldo), l.Fonte, l.Fonte.mid(2, 3),
                 nomes.value(l.Fonte), 1});
  }
  t.first();
  // At the end right after going to the first row means that no line was stored.
  if (t.eof()) {
    Aviso(MsgSemRegistros(), TMsgDlgType::mtInformation);
    return false;
  }
  return true;
}

// Lays out the rows le31 has stored: one header per source with its totals, the accounts beneath,
// and a grand total at the end. The transfers have no column of their own and reach the page only
// through SALDO.
void TdmRelatorioTCE::monta31() {
  MontaMoldura({QStringLiteral("DemDivFlutuante"), QStringLiteral("DEMONSTRATIVO DA DÍVIDA FLUTUANTE"),
                TPageOrientation::Portrait, TEstiloAssinatura::Estilo2});
  MostraPagina();
  TReport& r = Relatorio;
  const double w = r.Page.printableWidth();
  // Left edges of the columns. Each column runs to the next edge, and the last to the printable
  // width, less 1 as a gap: the second is 86 - 50 - 1 = 35 wide.
  const double xs[] = {0, 50, 86, 111, 136, 161};
  // Parallel to xs and titulos. The first column has no detail field because the source is printed
  // in the group header.
  const char* campos[] = {nullptr, "balco", "INICIO", "INSCR", "BAIXA", "SALDO"};
  const char* titulos[] = {"Fonte de Recurso", "Conta", "Saldo Anterior",
                           "Inscrição",        "Baixa", "Saldo Atual"};
  TReportBand& h = r.PageHeader;
  for (int i = 0; i < 6; ++i) {
    const double largura = (i < 5 ? xs[i + 1] : w) - xs[i] - 1;
    TReportElement t =
        rotulo("lblTit", titulos[i], xs[i], 30, largura, true, i == 0 ? TTextAlign::Left : TTextAlign::Right);
    // The index is added to give each heading its own name, since all are created as lblTit.
    t.Name += QString::number(i);
    h.add(t);
  }
  h.Height = 35;
  // Breaks whenever FONTE_STN changes, which relies on the sort by source in le31; unsorted rows
  // would repeat a source's header.
  TReportGroup& g = r.addGroup(QStringLiteral("grpFonte"), QStringLiteral("FONTE_STN"));
  g.KeepTogether = true;
  TReportBand& gh = g.Header;
  gh.Height = 11;
  gh.add(moldura("shpFonte", 0, w, 10));
  gh.add(campo("dbFonte", "FONTE_STN", 1, 1, 20)).Font.Bold = true;
  gh.add(campo("dbFonteNome", "FONTE_STN_NOME", 1, 5.5, w - 2));
  const char* variaveis[] = {nullptr, nullptr, "vaINICIO", "vaINSCR", "vaBAIXA", "vaSALDO"};
  TReportBand& d = r.Detail;
  d.Height = 4.5;
  // The total group goes in front, making it the outer one and moving grpFonte to index 1.
  // Inserting can move the elements, so g and gh are not used after this line and the source
  // header is reached through Groups[1].
  TReportGroup& tot = r.Groups.insert(r.Groups.begin(), TReportGroup{})[0];
  tot.Name = QStringLiteral("grpTotal");
  tot.BreakField = QStringLiteral("GRUPO_TOTAL");
  TReportBand& s = tot.Footer;
  s.Height = 7;
  s.add(TReportElement::line(QStringLiteral("linTotal"), 0.5, w));
  s.add(rotulo("lblTotal", "TOTAL", 1, 1.5, 40, true));
  // Adds each column to three places with the same edge and width: the detail, the source header
  // and the total footer.
  for (int i = 1; i < 6; ++i) {
    const double largura = (i < 5 ? xs[i + 1] : w) - xs[i] - 1;
    TReportElement v = campo("db", campos[i], xs[i], 0.25, largura, TTextAlign::Right, i > 1);
    v.Name += QString::fromLatin1(campos[i]);
    d.add(v);
    // The account column has nothing to sum, so it gets only its detail field.
    if (i == 1) continue;
    r.Groups[1].Header.add(somaGrupo(variaveis[i], campos[i], QStringLiteral("grpFonte"), xs[i], 1, largura));
    TReportElement total = somaGrupo("totGeral", campos[i], QString(), xs[i], 1.5, largura);
    // The grand total stands in the footer, after the rows have passed, and needs no reading
    // ahead. The source totals are printed above the lines they sum.
    total.LookAhead = false;
    total.Name += QString::fromLatin1(campos[i]);
    s.add(total);
  }
  r.setPipeline(&cdsDemDivFlutuante);
}
