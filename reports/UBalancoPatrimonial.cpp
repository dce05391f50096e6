// The balance-sheet analytic accounts: see UBalancoPatrimonial.h.
#include "reports/UBalancoPatrimonial.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/TCadCli.h"
#include "core/reporting/TdmRelatorios.h"

namespace {

// The format has two sections, positive and negative; zero falls under the first one and prints
// with two decimals instead of a blank.
constexpr const char* kFormato = "#,0.00;-#,0.00";

// The leading flag picks the liabilities variant: grouping by GRUPO, balance as credit minus
// debit, and accounts 21 and 22. With false, as in kAtivo, the group is ISF, the sign is reversed
// and only accounts 11 are read.
const TdmBalancoPatrimonial::TConfig kPassivo{
    true, "RelPassivo", "FrmBalancoPatrimonialPassivo",
    "DEMONSTRATIVO DAS CONTAS ANALÍTICAS DO PASSIVO CIRCULANTE E NÃO CIRCULANTE"};
const TdmBalancoPatrimonial::TConfig kAtivo{false, "RelAtivo", "FrmBalancoPatrimonialAtivo",
                                            "DEMONSTRATIVO DAS CONTAS ANALITICAS DO ATIVO CIRCULANTE"};

}  // namespace

// The order matters: montaCorpo measures the printable width of the page and shifts down what the
// summary already holds, so the frame and page must be set up before it runs.
TdmBalancoPatrimonial::TdmBalancoPatrimonial(const TConfig& config, TFDConnection& conexao, TCadCli& cadCli,
                                             IReportPipeline* assinaturas)
    : TdmDemonstrativo(conexao, cadCli, assinaturas), FConfig(config) {
  MontaMoldura({QString::fromLatin1(config.Nome), QString::fromUtf8(config.Titulo),
                TPageOrientation::Landscape, TEstiloAssinatura::Estilo2});
  MostraPagina();
  montaCorpo();
}

TdmBalancoPatrimonialPassivo::TdmBalancoPatrimonialPassivo(TFDConnection& conexao, TCadCli& cadCli,
                                                           IReportPipeline* assinaturas)
    : TdmBalancoPatrimonial(kPassivo, conexao, cadCli, assinaturas) {}

TdmBalancoPatrimonialAtivo::TdmBalancoPatrimonialAtivo(TFDConnection& conexao, TCadCli& cadCli,
                                                       IReportPipeline* assinaturas)
    : TdmBalancoPatrimonial(kAtivo, conexao, cadCli, assinaturas) {}

void TdmBalancoPatrimonial::montaCorpo() {
  TReport& r = Relatorio;
  const double largura = r.Page.printableWidth();
  struct Coluna {
    const char* titulo;
    const char* campo;
    double largura;
  };
  // Each campo must match a column alias of SQL(). The position also carries meaning: index 2 is
  // centred, and from index 3 on the columns are amounts, right-aligned and totalled. The widths
  // add up to 280, so a wider column must take its space from another.
  const Coluna colunas[] = {{"ESPECIFICAÇÃO", "TITCO", 92},
                            {"Conta Contábil", "BALCO", 36},
                            {"Atributo Superávit Financeiro", "ISF", 24},
                            {"Saldo Anterior", "ANTERIOR", 32},
                            {"Débito", "DEBIT", 32},
                            {"Crédito", "CREDI", 32},
                            {"Exercício Atual", "EXERCICIO", 32}};
  // The group field has to be the first column of the ORDER BY in SQL(): GRUPO for liabilities,
  // ISF for assets. Otherwise the same group would break and restart several times.
  TReportGroup& g = FConfig.Passivo ? r.addGroup(QStringLiteral("grpGrupo"), QStringLiteral("GRUPO"))
                                    : r.addGroup(QStringLiteral("grpISF"), QStringLiteral("ISF"));
  g.KeepTogether = true;
  TReportBand& h = g.Header;
  h.Height = 17;
  if (FConfig.Passivo) {
    h.add(TReportElement::dbText(QStringLiteral("dbGrupo"), QStringLiteral("GRUPO"), 0, 0.5, 120, 4.5))
        .Font.Bold = true;
  } else {
    h.add(TReportElement::label(QStringLiteral("lblAtributo"),
                                QStringLiteral("Atributo Superávit Financeiro: "), 0, 0.5, 48))
        .Font.Bold = true;
    h.add(TReportElement::dbText(QStringLiteral("dbAtributo"), QStringLiteral("ISF"), 48, 0.5, 10))
        .Font.Bold = true;
  }
  h.add(TReportElement::line(QStringLiteral("linCab"), 5.5, largura));
  TReportBand& d = r.Detail;
  d.Height = 4.5;
  TReportBand& f = g.Footer;
  f.Height = 7;
  f.add(TReportElement::line(QStringLiteral("linTotal"), 0.5, largura));
  f.add(TReportElement::label(QStringLiteral("lblTotal"), QStringLiteral("TOTAL"), 0, 1.5, 40)).Font.Bold =
      true;
  TReportBand& s = r.Summary;
  // Whatever the summary already holds moves down by 8 to leave room for the grand total. This
  // comes before the total line and label are added, since they would be moved as well.
  for (TReportElement& e : s.Elements) e.Top += 8;
  for (TReportRegion& rg : s.Regions) rg.Top += 8;
  s.Height += 8;
  s.add(TReportElement::line(QStringLiteral("linTotalGeral"), 0.5, largura));
  s.add(TReportElement::label(QStringLiteral("lblTotalGeral"),
                              FConfig.Passivo ? QStringLiteral("TOTAL GERAL") : QStringLiteral("TOTAL"), 0,
                              1.5, 40))
      .Font.Bold = true;
  double x = 0;
  int i = 0;
  // x accumulates the widths, so the columns start at 0, 92, 128, 152, 184, 216 and 248; each
  // element is 1 narrower than its column to keep a gap. The titles go into the group header and
  // so appear again with each group.
  for (const Coluna& c : colunas) {
    const bool valor = i >= 3;
    TReportElement& t = h.add(TReportElement::label(QStringLiteral("lbl") + QString::fromLatin1(c.campo),
                                                    QString::fromUtf8(c.titulo), x, 6.5, c.largura - 1, 10));
    t.Font.Bold = true;
    t.Font.Size = 7;
    t.WordWrap = true;
    t.Alignment = valor ? TTextAlign::Right : (i == 2 ? TTextAlign::Center : TTextAlign::Left);
    TReportElement v = TReportElement::dbText(QStringLiteral("db") + QString::fromLatin1(c.campo),
                                              QString::fromLatin1(c.campo), x, 0.25, c.largura - 1);
    if (i == 2) v.Alignment = TTextAlign::Center;
    if (valor) {
      v.Alignment = TTextAlign::Right;
      v.DisplayFormat = QString::fromLatin1(kFormato);
      // The total starts as a copy of the detail element, which keeps its position, width,
      // alignment and format in line with the column above.
      TReportElement tot = v;
      tot.Kind = TElementKind::Calc;
      tot.Function = TCalcFunction::Sum;
      tot.Font.Bold = true;
      tot.Top = 1.5;
      tot.Name = QStringLiteral("tot") + QString::fromLatin1(c.campo);
      tot.ResetGroup = g.Name;
      f.add(tot);
      tot.Name = QStringLiteral("totGeral") + QString::fromLatin1(c.campo);
      // With no reset group the same sum runs over the whole report, giving the grand total
      // instead of the group's.
      tot.ResetGroup.clear();
      s.add(tot);
    }
    d.add(v);
    x += c.largura;
    ++i;
  }
  r.setPipeline(&CDSPASSIVO);
}

// Builds one row per account with opening balance, movement and closing balance. Entries up to and
// including :DTANO (1 January) form ANTERIOR; later ones form DEBIT and CREDI. For a liability
// with 500 credited on 1 January, then 200 credited and 50 debited in March, ANTERIOR is 500,
// CREDI 200, DEBIT 50 and EXERCICIO 650.
QString TdmBalancoPatrimonial::SQL() const {
  const bool p = FConfig.Passivo;
  // Liabilities are credit balances, assets debit balances.
  const QString saldo = p ? QStringLiteral("B.CREDI - B.DEBIT") : QStringLiteral("B.DEBIT - B.CREDI");
  QString sql = QStringLiteral("SELECT ");
  // The ELSE branch can stand for non-current liabilities only because the WHERE clause admits no
  // prefix other than 21 and 22.
  if (p)
    sql += QStringLiteral(
        "CAST(TRIM(CASE WHEN B.BALCO STARTING WITH '21' THEN 'PASSIVO CIRCULANTE'"
        " ELSE 'PASSIVO NÃO CIRCULANTE' END) AS VARCHAR(22)) AS GRUPO, ");
  // A blank ISF on the entry falls back to the indicator of the account plan. The inner join
  // leaves out entries whose account is not in the plan.
  sql += QStringLiteral(
             "CAST(COALESCE(NULLIF(TRIM(B.ISF), ''), PA.IDENTIFICADOR_SUP_FINAN) AS VARCHAR(1)) AS ISF,"
             " CAST(B.BALCO AS VARCHAR(21)) AS BALCO, CAST(PA.TITCO AS VARCHAR(90)) AS TITCO,"
             " CAST(SUM(%1) AS NUMERIC(18,2)) AS EXERCICIO,"
             " CAST(COALESCE(SUM(CASE WHEN B.DATAE > :DTANO THEN B.DEBIT END), 0) AS NUMERIC(18,2)) AS DEBIT,"
             " CAST(COALESCE(SUM(CASE WHEN B.DATAE > :DTANO THEN B.CREDI END), 0) AS NUMERIC(18,2)) AS CREDI,"
             " CAST(COALESCE(SUM(CASE WHEN B.DATAE <= :DTANO THEN %1 END), 0) AS NUMERIC(18,2)) AS ANTERIOR"
             " FROM CONDIA_TCE B INNER JOIN CONPLA_TCE PA ON PA.BALCO = B.BALCO WHERE ")
             .arg(saldo);
  sql += p ? QStringLiteral("(B.BALCO STARTING WITH '21' OR B.BALCO STARTING WITH '22')")
           : QStringLiteral("B.BALCO STARTING WITH '11'");
  sql += QStringLiteral(" AND B.IE <= 34 AND B.DATAE <= :DTFIM");
  // Drops accounts whose fifth character is 2: 211120000 goes, 211110000 stays.
  if (regraIntra()) sql += QStringLiteral(" AND B.BALCO NOT LIKE '____2%'");
  const TFiltroSQL ent = CondicaoEntidade(QStringLiteral("B.UG"));
  if (!ent.Vazio()) sql += QStringLiteral(" AND ") + ent.Sql;
  // These are column positions in the SELECT; the liabilities query has GRUPO in front, hence one
  // more. Adding or moving a column means changing them too.
  const QString grupos = p ? QStringLiteral("1, 2, 3, 4") : QStringLiteral("1, 2, 3");
  // An account with an opening balance of 500 that was fully cleared stays listed with zero at the
  // end. One that opened at zero and had 80 debited and 80 credited during the year is left out,
  // so its movement is missing from the totals.
  sql +=
      QStringLiteral(
          " GROUP BY %1 HAVING SUM(%2) <> 0 OR COALESCE(SUM(CASE WHEN B.DATAE <= :DTANO THEN %2 END), 0) <> 0"
          " ORDER BY %1")
          .arg(grupos, saldo);
  return sql;
}

// Must run after setSQL, and has to use the same entity condition as SQL() so that the values
// match the parameters in the text.
void TdmBalancoPatrimonial::Liga(TFDQuery& q) const {
  const int ano = DataFinal().year();
  q.ParamByName(QStringLiteral("DTANO")).setAsDate(QDate(ano, 1, 1));
  q.ParamByName(QStringLiteral("DTFIM")).setAsDate(QDate(ano, 12, 31));
  CondicaoEntidade(QStringLiteral("B.UG")).Aplica(q);
}

// Reads the choices from screen, which must be filled beforehand. Returns false without running
// the query when Prepara refuses.
bool TdmBalancoPatrimonial::Le() {
  const QString ano = CadCli.Exercicio().trimmed();
  TDadosMoldura m;
  m.Entidade = screen.editempresa;
  m.DataFinal = QStringLiteral("31.12.") + ano;
  m.Regioes[0] = screen.RegiaoESQ;
  m.Regioes[1] = screen.RegiaoCEN;
  m.Regioes[2] = screen.RegiaoDIR;
  m.Consolidado = screen.lblCons;
  if (!Prepara(m)) return false;
  screen.DATAINI = QStringLiteral("01.01.") + ano;
  screen.ENTIDADE = CondicaoEntidade(QStringLiteral("B.UG")).Sql;
  TFDQuery q(&Conexao);
  q.setSQL(SQL());
  Liga(q);
  q.Open();
  // The report prints from CDSPASSIVO, for assets as well as liabilities, so the rows are loaded
  // there before the query is closed.
  Carrega(q, CDSPASSIVO);
  q.Close();
  return true;
}

// Data comes first: if Le fails, no layout is loaded and nothing is issued.
void TdmBalancoPatrimonial::Imprimir() {
  if (!Le()) return;
  TdmRelatorios layouts(Conexao, [this] { return CadCli.DB(); });
  layouts.CarregarLayoutPadrao(nullptr, QString::fromLatin1(FConfig.Layout), Relatorio);
  Emite();
}
