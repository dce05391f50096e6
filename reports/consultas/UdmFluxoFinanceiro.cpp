// The cash flow demonstrative: see UdmFluxoFinanceiro.h.
#include "reports/consultas/UdmFluxoFinanceiro.h"

#include "core/data/FDQuery.h"

namespace {

// Every part carries the entity condition: :ENTIDADE 0 is every entity.
#define KALO_ENT " AND (:ENTIDADE = 0 OR ENT.EMPRESA = :ENTIDADE)"
// Ends in an open WHERE: the user adds the date condition first and KALO_ENT after it, since that
// one begins with AND. COALESCE turns the sum of no rows into 0.
#define KALO_CAIXA                                                                                    \
  "SELECT COALESCE(SUM(O.CREDI - O.DEBIT), 0) FROM ORDCAI O INNER JOIN DESCON C ON C.CONTA = O.CONTA" \
  " INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = C.EMPRESA WHERE "
// The LEFT JOIN keeps receipts that have no row in TRANSFENTIDADE. The condition added after the
// final AND splits them: a null TIPODEVOLUCAO counts as 'R', received, and only 'D' counts as
// given back, so no receipt falls in both sums.
#define KALO_DUODECIMO                                                                      \
  "SELECT COALESCE(SUM(R.VAREC), 0) FROM RECEIT R INNER JOIN RECDIS D ON D.FICHA = R.FICHA" \
  " INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = D.EMPRESA"                                   \
  " LEFT JOIN TRANSFENTIDADE T ON T.PK_TRANSFENTIDADE = R.TRANSFENTIDADE"                   \
  " WHERE R.DTLAN >= :DTINI AND R.DTLAN <= :DTFIM AND D.BALCO STARTING WITH '3237' AND "
// Selects by payment date, both ends included, and leaves an open AND where the user picks budget
// (EXTRA = 'N') or extra-budgetary (EXTRA = 'S') appropriations.
#define KALO_PAGAMENTO                                                                             \
  "SELECT COALESCE(SUM(V.VAPAG), 0) FROM VIEWVAPAG V INNER JOIN DESPES P ON P.PKEMP = V.PKEMP"     \
  " INNER JOIN DESDIS X ON X.FICHA = P.FICHA INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = X.EMPRESA" \
  " WHERE V.DTPAG >= :DTINI AND V.DTPAG <= :DTFIM AND "

// The seven sums of the period, then the lines and the totals (neither
// total holds a balance; the transfers given back print negative).
constexpr const char* kSql =
    "SELECT CAST(S.SALDOANT AS NUMERIC(14,2)) AS SALDO_ANTERIOR,"
    " CAST(S.RECDUO AS NUMERIC(14,2)) AS RECEBIDO_DUODECIMO,"
    " CAST(S.INGEX AS NUMERIC(14,2)) AS INGRESSO_EXTRA,"
    " CAST(S.DESPORC AS NUMERIC(14,2)) AS DESPESA_ORCAMENTARIA,"
    " CAST(S.DESEX AS NUMERIC(14,2)) AS DESEMBOLSO_EXTRA,"
    " CAST(-S.DEVDUO AS NUMERIC(14,2)) AS DEVOLUCAO_DUODECIMO,"
    " CAST(S.SALDOFINAL AS NUMERIC(14,2)) AS SALDO_FINAL_EXERCICIO,"
    " CAST(S.RECDUO + S.INGEX AS NUMERIC(14,2)) AS TOTAL_RECURSOS,"
    " CAST(S.DESPORC + S.DESEX - S.DEVDUO AS NUMERIC(14,2)) AS TOTAL_DESEMBOLSOS"
    " FROM (SELECT"
    " (" KALO_CAIXA "O.DTLAN = :DTINI" KALO_ENT
    ") AS SALDOANT,"
    " (" KALO_DUODECIMO "COALESCE(T.TIPODEVOLUCAO, 'R') = 'R'" KALO_ENT
    ") AS RECDUO,"
    " (SELECT COALESCE(SUM(R.VAREC), 0) FROM RECEIT R INNER JOIN RECDIS D ON D.FICHA = R.FICHA"
    " INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = D.EMPRESA WHERE R.DTLAN >= :DTINI AND R.DTLAN <= :DTFIM"
    " AND D.EXTRA = 'S' AND D.BALCO NOT STARTING WITH '3237'" KALO_ENT
    ") AS INGEX,"
    " (" KALO_PAGAMENTO "X.EXTRA = 'N'" KALO_ENT
    ") AS DESPORC,"
    " (" KALO_PAGAMENTO "X.EXTRA = 'S' AND X.BALCO NOT STARTING WITH '3237'" KALO_ENT
    ") AS DESEX,"
    " (" KALO_DUODECIMO "T.TIPODEVOLUCAO = 'D'" KALO_ENT
    ") AS DEVDUO,"
    " (" KALO_CAIXA "O.DTLAN <= :DTFIM" KALO_ENT
    ") AS SALDOFINAL"
    " FROM RDB$DATABASE) S";

#undef KALO_PAGAMENTO
#undef KALO_DUODECIMO
#undef KALO_CAIXA
#undef KALO_ENT

// One printed line: its label and the query alias that fills it. Labels hold accents and are read
// as UTF-8; the aliases are plain ASCII and also serve to name the report elements.
struct TLinha {
  const char* Rotulo;
  const char* Campo;
};

// Left half, printed in this order. The total below it leaves out the first line: with an opening
// balance of 100, transfers of 500 and extra receipts of 50, TOTAL_RECURSOS is 550, not 650.
const TLinha kRecursos[] = {{"Saldo Anterior", "SALDO_ANTERIOR"},
                            {"Recebimento de Duodécimo", "RECEBIDO_DUODECIMO"},
                            {"Ingressos Extraorçamentários", "INGRESSO_EXTRA"}};
// Right half. The query has already negated the transfers given back, so payments of 400 and 30
// with 20 given back show -20 on the third line and a total of 410; the closing balance stays
// outside that total.
const TLinha kDesembolsos[] = {{"Despesas Orçamentárias", "DESPESA_ORCAMENTARIA"},
                               {"Desembolsos Extraorçamentários", "DESEMBOLSO_EXTRA"},
                               {"Devolução de Duodécimo", "DEVOLUCAO_DUODECIMO"},
                               {"Saldo Final Exercício", "SALDO_FINAL_EXERCICIO"}};

// Distance in mm from one line to the next, the same in both halves so that their rows stay level.
constexpr double kAltura = 5.5;

}  // namespace

// These names must match the aliases of kSql, because the layout finds its values by them. The
// list is built on the first call and then returned by reference.
const QStringList& TdmFluxoFinanceiro::Campos() {
  static const QStringList c{QStringLiteral("SALDO_ANTERIOR"),        QStringLiteral("RECEBIDO_DUODECIMO"),
                             QStringLiteral("INGRESSO_EXTRA"),        QStringLiteral("DESPESA_ORCAMENTARIA"),
                             QStringLiteral("DESEMBOLSO_EXTRA"),      QStringLiteral("DEVOLUCAO_DUODECIMO"),
                             QStringLiteral("SALDO_FINAL_EXERCICIO"), QStringLiteral("TOTAL_RECURSOS"),
                             QStringLiteral("TOTAL_DESEMBOLSOS")};
  return c;
}

// The whole statement fits in a single detail band: the query selects from RDB$DATABASE, which has
// one row, so the band prints once with all the lines of both halves placed by hand.
TdmFluxoFinanceiro::TdmFluxoFinanceiro(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas)
    : TdmConsulta(conexao, cadCli, assinaturas) {
  MontaMoldura({QStringLiteral("RelFluxoFinanceiro"), QStringLiteral("DEMONSTRATIVO DO FLUXO FINANCEIRO")});
  TReport& r = Relatorio;
  const double largura = r.Page.printableWidth();
  // Each half gives 60% to the label and 40% to the value, less 4 mm that keep the left values off
  // the right labels. With a printable width of 277 mm that makes 138.5 for the half, 83.1 for the
  // label and 51.4 for the value.
  const double metade = largura / 2, rotulo = metade * 0.6, valor = metade * 0.4 - 4;
  TReportBand& h = r.ColumnHeader;
  h.Height = 7;
  h.add(TReportElement::line(QStringLiteral("linCab"), 0, largura));
  const char* cabecas[] = {"RECURSOS", "VALOR", "DESEMBOLSOS", "VALOR"};
  const double xs[] = {0, rotulo, metade, metade + rotulo};
  // Even positions are label columns and odd ones value columns, which is why i % 2 selects both
  // the width and the right alignment.
  for (int i = 0; i < 4; ++i) {
    TReportElement& e =
        h.add(TReportElement::label(QStringLiteral("lblCab%1").arg(i), QString::fromLatin1(cabecas[i]), xs[i],
                                    1.5, i % 2 ? valor : rotulo));
    e.Font.Bold = true;
    if (i % 2) e.Alignment = TTextAlign::Right;
  }
  h.add(TReportElement::line(QStringLiteral("linCab2"), 6.5, largura));
  TReportBand& d = r.Detail;
  // Adds a label and its value side by side in the detail band. nome only names the two elements
  // and must be unique in the band; campo is the alias read, and the totals use different texts
  // for the two.
  auto linha = [&](const QString& nome, const QString& texto, const QString& campo, double x, double y,
                   bool negrito) {
    TReportElement& l = d.add(TReportElement::label(QStringLiteral("lbl") + nome, texto, x, y, rotulo));
    l.Font.Bold = negrito;
    TReportElement v = TReportElement::dbText(QStringLiteral("db") + nome, campo, x + rotulo, y, valor);
    v.Alignment = TTextAlign::Right;
    v.DisplayFormat = QString::fromLatin1(kFormatoValor);
    v.Font.Bold = negrito;
    d.add(v);
  };
  double y = 0.5;
  for (const TLinha& l : kRecursos) {
    linha(QString::fromLatin1(l.Campo), QString::fromUtf8(l.Rotulo), QString::fromLatin1(l.Campo), 0, y,
          false);
    y += kAltura;
  }
  // Back to the top of the band, so that the second list starts level with the first.
  y = 0.5;
  for (const TLinha& l : kDesembolsos) {
    linha(QString::fromLatin1(l.Campo), QString::fromUtf8(l.Rotulo), QString::fromLatin1(l.Campo), metade, y,
          false);
    y += kAltura;
  }
  // y is now the bottom of the right list, 0.5 + 4 * 5.5 = 22.5, which also clears the three lines
  // on the left. If kRecursos grew longer than kDesembolsos, the rule and the totals would have to
  // start from the greater of the two heights.
  d.add(TReportElement::line(QStringLiteral("linTotal"), y, largura));
  linha(QStringLiteral("TotalRecursos"), QStringLiteral("TOTAL"), QStringLiteral("TOTAL_RECURSOS"), 0, y + 1,
        true);
  linha(QStringLiteral("TotalDesembolsos"), QStringLiteral("TOTAL"), QStringLiteral("TOTAL_DESEMBOLSOS"),
        metade, y + 1, true);
  // Room for the totals, which start 1 mm under the rule: 29.5 mm with the present lists.
  d.Height = y + 7;
  pipeRel.setFields(Campos());
  r.setPipeline(&pipeRel);
}

QString TdmFluxoFinanceiro::SQL() const { return QString::fromLatin1(kSql); }

void TdmFluxoFinanceiro::Liga(TFDQuery& q) const {
  LigaPeriodo(q);
  // The query text carries its own entity condition in each sum, so the number is bound directly
  // and ComEntidade and LigaEntidade are not used here.
  q.ParamByName(QStringLiteral("ENTIDADE")).setAsInteger(Entidade());
}

// A false from Prepara ends the print before the query runs. The query gives one row even for a
// period without entries, since every sum falls back to 0, so the form then prints zeros and not a
// blank page.
void TdmFluxoFinanceiro::Imprimir() {
  if (!Prepara(Moldura(FiltroTela))) return;
  Le(SQL(), [this](TFDQuery& q) { Liga(q); });
  Emite();
}
