// The asset demonstratives: see UdmdBens.h.
#include "reports/UdmdBens.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"

namespace {

// Prints one line of eight amounts for a pair of account prefixes, and the two subclasses differ
// just in the TContas they pass. The constructor lays out the page once; each print then runs
// Prepara, which checks the filter and sets the dates and the entity, Le, which runs a single
// aggregate query, and Emite. The order of Campos() ties the parts together: the headings, the
// printed columns, the targets in Le and the row built in Imprimir all follow it by position, so a
// column is added or moved in all of them at once.
const TdmdBens::TContas kImoveis{"1232", "1238102", "DEMONSTRATIVO DE BENS IMÓVEIS", "Imóveis",
                                 "RelBensImoveis"};
const TdmdBens::TContas kMoveis{"1231", "1238101", "DEMONSTRATIVO DE BENS MÓVEIS", "Móveis", "RelBensMoveis"};

constexpr const char* kFormato = "#,0.00;-#,0.00";
// Width kept for the row label; the eight amounts share the rest equally. On a printable width of
// 268 each column gets (268 - 28) / 8 = 30.
constexpr double kRotulo = 28;

// One pass over the journal lines of the two account prefixes; each column
// sums the lines of its own rule.
constexpr const char* kSql =
    "SELECT"
    " COALESCE(SUM(CASE WHEN B.BALCO STARTING WITH :CONTA_A AND B.IE <= 2 AND B.DATAE = :DTANO"
    " THEN B.DEBIT - B.CREDI END), 0) AS SALDO_INICIAL,"
    " COALESCE(SUM(CASE WHEN B.BALCO STARTING WITH :CONTA_A AND B.IE > 2 AND B.IE < 33 AND B.IE <> 10"
    " AND B.IE <> 18 AND B.DATAE >= :DTINI AND B.DATAE <= :DTFIM THEN B.DEBIT END), 0) AS "
    "INCORPORACAO_EXECUCAO,"
    " COALESCE(SUM(CASE WHEN B.BALCO STARTING WITH :CONTA_A AND B.IE > 2 AND B.IE < 33 AND B.IE <> 10"
    " AND B.IE <> 18 AND B.DATAE >= :DTINI AND B.DATAE <= :DTFIM THEN B.CREDI END), 0) AS BAIXA_EXECUCAO,"
    " COALESCE(SUM(CASE WHEN B.BALCO STARTING WITH :CONTA_A AND (B.IE = 10 OR B.IE = 18)"
    " AND B.DATAE >= :DTINI AND B.DATAE <= :DTFIM THEN B.DEBIT END), 0) AS INCORPORACAO_INDEPENDENTE,"
    " COALESCE(SUM(CASE WHEN B.BALCO STARTING WITH :CONTA_A AND (B.IE = 10 OR B.IE = 18)"
    " AND B.DATAE >= :DTINI AND B.DATAE <= :DTFIM THEN B.CREDI END), 0) AS BAIXA_INDEPENDENTE,"
    " COALESCE(SUM(CASE WHEN B.BALCO STARTING WITH :CONTA_D AND B.IE <= 34"
    " AND B.DATAE >= :DTINI AND B.DATAE <= :DTFIM THEN B.CREDI - B.DEBIT END), 0) AS DEPRECIACAO,"
    " COALESCE(SUM(CASE WHEN B.BALCO STARTING WITH :CONTA_A AND B.EVENTO IN ('15.R.007.1', '15.R.007')"
    " AND B.IE <= 34 AND B.DATAE >= :DTINI AND B.DATAE <= :DTFIM THEN B.CREDI - B.DEBIT END), 0) AS "
    "ALIENACAO,"
    " COALESCE(SUM(CASE WHEN B.IE <= 34 THEN B.DEBIT - B.CREDI END), 0) AS SALDO_FINAL"
    " FROM CONPLA_TCE A INNER JOIN CONDIA_TCE B ON A.BALCO = B.BALCO"
    " WHERE (B.BALCO STARTING WITH :CONTA_A OR B.BALCO STARTING WITH :CONTA_D) AND B.DATAE <= :DTFIM";

}  // namespace

const QStringList& TdmdBens::Campos() {
  static const QStringList c{
      QStringLiteral("SALDO_INICIAL"),      QStringLiteral("INCORPORACAO_EXECUCAO"),
      QStringLiteral("BAIXA_EXECUCAO"),     QStringLiteral("INCORPORACAO_INDEPENDENTE"),
      QStringLiteral("BAIXA_INDEPENDENTE"), QStringLiteral("DEPRECIACAO"),
      QStringLiteral("ALIENACAO"),          QStringLiteral("SALDO_FINAL")};
  return c;
}

// The frame must come before the body: montaCorpo measures the page whose orientation MontaMoldura
// sets, and shifts the signature blocks that it put on the summary band.
TdmdBens::TdmdBens(const TContas& contas, TFDConnection& conexao, TCadCli& cadCli,
                   IReportPipeline* assinaturas)
    : TdmDemonstrativo(conexao, cadCli, assinaturas), FContas(contas) {
  MontaMoldura({QString::fromLatin1(contas.Nome), QString::fromUtf8(contas.Titulo),
                TPageOrientation::Landscape, TEstiloAssinatura::Estilo1});
  montaCorpo();
}

TdmdBensImoveis::TdmdBensImoveis(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas)
    : TdmdBens(kImoveis, conexao, cadCli, assinaturas) {}

TdmdBensMoveis::TdmdBensMoveis(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas)
    : TdmdBens(kMoveis, conexao, cadCli, assinaturas) {}

// Adds the headings, the detail line and the totals to the bands. It appends elements, so it runs
// once per object, from the constructor.
void TdmdBens::montaCorpo() {
  TReport& r = Relatorio;
  const double largura = r.Page.printableWidth();
  const double coluna = (largura - kRotulo) / 8;
  const QString baixas = QStringLiteral("Baixas") + QString(11, u' ');
  const QString cabecas[] = {QStringLiteral("Saldo Anterior"),
                             QStringLiteral("Incorporação (Resultante da Execução Orçamentária)"),
                             baixas + QStringLiteral("(Resultante da Execução Orçamentária)"),
                             QStringLiteral("Incorporação (Independente da Execução Orçamentária)"),
                             baixas + QStringLiteral("(Independente da Execução Orçamentária)"),
                             QStringLiteral("Depreciação"),
                             QStringLiteral("Alienação"),
                             QStringLiteral("Saldo Atual")};
  TReportBand& c = r.ColumnHeader;
  c.Height = 13;
  c.add(TReportElement::line(QStringLiteral("linCab"), 0, largura));
  c.add(TReportElement::label(QStringLiteral("lblBens"), QStringLiteral("Bens"), 0, 1, kRotulo, 11))
      .Font.Bold = true;
  for (int i = 0; i < 8; ++i) {
    // Heading i stands over field i of Campos(). Each cell is one unit narrower than its column,
    // which leaves a gap between neighbours.
    TReportElement& e = c.add(TReportElement::label(QStringLiteral("lblCol%1").arg(i), cabecas[i],
                                                    kRotulo + coluna * i, 1, coluna - 1, 11));
    e.WordWrap = true;
    e.Font.Bold = true;
    e.Font.Size = 7;
    e.Alignment = TTextAlign::Center;
  }
  c.add(TReportElement::line(QStringLiteral("linCab2"), 12.5, largura));

  TReportBand& d = r.Detail;
  d.Height = 5;
  d.add(
      TReportElement::label(QStringLiteral("lblRotulo"), QString::fromUtf8(FContas.Rotulo), 0, 0.5, kRotulo));
  TReportBand& s = r.Summary;
  // The totals go above the signature blocks that the frame put there.
  for (TReportElement& e : s.Elements) e.Top += 7;
  // The regions move by the same 7 as their elements, which keeps each signature block together,
  // and the band grows by 7 to hold them.
  for (TReportRegion& g : s.Regions) g.Top += 7;
  s.Height += 7;
  // Added after the shift on purpose of order: the loops above move whatever the band holds, so
  // totals added earlier would slide down with the signatures.
  s.add(TReportElement::line(QStringLiteral("linTotais"), 0.5, largura));
  s.add(TReportElement::label(QStringLiteral("lblTotais"), QStringLiteral("Totais"), 0, 1.5, kRotulo))
      .Font.Bold = true;
  for (int i = 0; i < 8; ++i) {
    TReportElement v = TReportElement::dbText(QStringLiteral("db") + Campos()[i], Campos()[i],
                                              kRotulo + coluna * i, 0.5, coluna - 1);
    v.Alignment = TTextAlign::Right;
    v.DisplayFormat = QString::fromLatin1(kFormato);
    d.add(v);
    // The total is a copy of the detail element, so it keeps the field, position, width and number
    // format; what changes is the kind, which becomes a sum, and the name, top and weight.
    TReportElement t = v;
    t.Kind = TElementKind::Calc;
    t.Function = TCalcFunction::Sum;
    t.Name = QStringLiteral("tot") + Campos()[i];
    t.Top = 1.5;
    t.Font.Bold = true;
    s.add(t);
  }
  pipeRel.setFields(Campos());
  // The report keeps a pointer to the member pipeline, so the rows that Imprimir appends later are
  // the ones printed.
  r.setPipeline(&pipeRel);
}

// The fixed text ends in a WHERE whose two account prefixes are bracketed, so the entity condition
// can follow with a plain AND and restrict both. The sums are independent and may overlap: a
// credit with IE 5 and event 15.R.007 on the asset account counts in BAIXA_EXECUCAO and again in
// ALIENACAO.
QString TdmdBens::SQL() const {
  const TFiltroSQL ent = CondicaoEntidade(QStringLiteral("B.UG"));
  return QString::fromLatin1(kSql) + (ent.Vazio() ? QString() : QStringLiteral(" AND ") + ent.Sql);
}

// Binds what SQL() names, so both must see the same entity from Prepara; otherwise the text and
// the parameters would not match. Without an initial date the period starts on 1 January of the
// final date's year, the same day on which the opening balance lines are sought.
void TdmdBens::Liga(TFDQuery& q) const {
  q.ParamByName(QStringLiteral("CONTA_A")).setAsString(QString::fromLatin1(FContas.Ativo));
  q.ParamByName(QStringLiteral("CONTA_D")).setAsString(QString::fromLatin1(FContas.Depreciacao));
  q.ParamByName(QStringLiteral("DTANO")).setAsDate(QDate(DataFinal().year(), 1, 1));
  q.ParamByName(QStringLiteral("DTINI"))
      .setAsDate(DataInicial().isValid() ? DataInicial() : QDate(DataFinal().year(), 1, 1));
  q.ParamByName(QStringLiteral("DTFIM")).setAsDate(DataFinal());
  CondicaoEntidade(QStringLiteral("B.UG")).Aplica(q);
}

// Needs a successful Prepara first. For example, an asset debit of 1000 with IE 1 on 1 January, a
// debit of 200 with IE 5 and a credit of 50 with IE 10, both in the period, give SALDO_INICIAL
// 1000, INCORPORACAO_EXECUCAO 200, BAIXA_INDEPENDENTE 50 and SALDO_FINAL 1150. The closing balance
// is summed from the journal lines, not worked out from the other columns.
TLinhaBens TdmdBens::Le() {
  if (!Conexao.Connected()) Conexao.Open();
  TFDQuery q(&Conexao);
  q.setSQL(SQL());
  Liga(q);
  q.Open();
  TLinhaBens l;
  // Same order as Campos(), since the loop below pairs target i with field i.
  Currency* alvo[] = {
      &l.SALDO_INICIAL,      &l.INCORPORACAO_EXECUCAO, &l.BAIXA_EXECUCAO, &l.INCORPORACAO_INDEPENDENTE,
      &l.BAIXA_INDEPENDENTE, &l.DEPRECIACAO,           &l.ALIENACAO,      &l.SALDO_FINAL};
  if (!q.Eof())
    for (int i = 0; i < 8; ++i) *alvo[i] = q.FieldByName(Campos()[i]).AsCurrency();
  q.Close();
  return l;
}

// A refused filter ends the print before any query, Prepara having shown the message. Clearing the
// pipeline keeps a second print from the same object down to one line.
void TdmdBens::Imprimir() {
  if (!Prepara(Moldura(FiltroTela))) return;
  const TLinhaBens l = Le();
  pipeRel.clear();
  pipeRel.appendRow({QVariant::fromValue(l.SALDO_INICIAL), QVariant::fromValue(l.INCORPORACAO_EXECUCAO),
                     QVariant::fromValue(l.BAIXA_EXECUCAO), QVariant::fromValue(l.INCORPORACAO_INDEPENDENTE),
                     QVariant::fromValue(l.BAIXA_INDEPENDENTE), QVariant::fromValue(l.DEPRECIACAO),
                     QVariant::fromValue(l.ALIENACAO), QVariant::fromValue(l.SALDO_FINAL)});
  Emite();
}
