/*
 * Looks for journal lines whose account is of TIPO 'S' and, if it finds some, copies them into an
 * in-memory pipeline and prints them. The column table drives both the headings and the detail
 * fields, so its field names must match the ones declared for the pipeline. The rows are loaded
 * first, then the layout is built, the pipeline is attached and rewound, and the report is
 * printed.
 */
#include "balance/TFRMCHECKTITULO.h"

#include "balance/ImpressaoBalancete.h"
#include "core/data/FDQuery.h"
#include "core/reporting/ImprimeRelatorio.h"

namespace {

TReportElement texto(const char* nome, const QString& t, double left, double top, double largura,
                     double fonte, TTextAlign a = TTextAlign::Left) {
  TReportElement e = TReportElement::label(QString::fromLatin1(nome), t, left, top, largura);
  e.Font.Size = fonte;
  e.Alignment = a;
  return e;
}

// The fixed top of 0.5 mm and the font size 7, the same as the headings, keep the cells of a row
// level and in scale with their titles.
TReportElement campo(const char* nome, const char* c, double left, double largura,
                     TTextAlign a = TTextAlign::Left) {
  TReportElement e =
      TReportElement::dbText(QString::fromLatin1(nome), QString::fromLatin1(c), left, 0.5, largura);
  e.Font.Size = 7;
  e.Alignment = a;
  return e;
}

// The columns: title, field, left edge and width (mm).
struct TColunaTitulo {
  const char* titulo;
  const char* campo;
  double left, largura;
  // Marks an amount column: right-aligned in heading and detail, and given the two-decimal format
  // in the detail.
  bool valor;
};
// Each column starts 1 mm after the previous one ends: Data begins at 19 and is 16 wide, so it
// ends at 35 and Conta begins at 36. Widening a column means moving those to its right; the last
// one ends at 191.
const TColunaTitulo kColunas[] = {
    {"N.Controle", "SEQUENCIA", 0, 18, false}, {"Data", "DATAE", 19, 16, false},
    {"Conta", "BALCO", 36, 26, false},         {"Histórico do lançamento", "DISCRI", 63, 75, false},
    {"Entidade", "UG", 139, 12, false},        {"Débito", "DEBIT", 152, 19, true},
    {"Crédito", "CREDI", 172, 19, true}};

}  // namespace

bool TFRMCHECKTITULO::VERIFICA_LANCAMENTOS_TITULO() {
  TFDQuery q(&FConexao);
  q.setSQL(QStringLiteral(
      "SELECT A.SEQUENCIA,A.UG,A.BALCO,A.DISCRI,A.DATAE,A.DEBIT,A.CREDI FROM CONDIA_TCE A INNER JOIN "
      "CONPLA_TCE B ON A.BALCO=B.BALCO WHERE B.TIPO='S'"));
  q.Open();
  // Leaves before the pipeline or the layout is touched, so nothing is printed when the check
  // passes.
  if (q.Eof()) return true;
  FDados.clear();
  // The order here must stay that of the SELECT and of the values in appendRow, which are matched
  // by position.
  FDados.setFields({QStringLiteral("SEQUENCIA"), QStringLiteral("UG"), QStringLiteral("BALCO"),
                    QStringLiteral("DISCRI"), QStringLiteral("DATAE"), QStringLiteral("DEBIT"),
                    QStringLiteral("CREDI")});
  for (; !q.Eof(); q.Next())
    FDados.appendRow({q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed(),
                      q.Fields(2).AsString().trimmed(), q.Fields(3).AsString().trimmed(),
                      q.Fields(4).AsDate(), ValorRelatorio(q.Fields(5).AsCurrency()),
                      ValorRelatorio(q.Fields(6).AsCurrency())});
  montaRelatorio();
  FRelatorio.setPipeline(&FDados);
  FDados.first();
  ImprimeRelatorio(FRelatorio, ArquivoPDF);
  return false;
}

void TFRMCHECKTITULO::montaRelatorio() {
  TReport r;
  r.Name = QStringLiteral("RelTitulos");
  const double w = r.Page.printableWidth();
  TReportBand& h = r.PageHeader;
  // Kept in a variable because its height differs from the label's default; the other labels are
  // adjusted through the reference that add returns.
  TReportElement diario =
      texto("DIARIO", QStringLiteral("D  I  Á  R  I  O"), 0, 0, w, 14, TTextAlign::Center);
  diario.Height = 6;
  diario.Font.Bold = true;
  h.add(diario);
  // The title's double underline.
  h.add(TReportElement::line(QStringLiteral("SUBLINHADO1"), 6.5, w, 0.3));
  h.add(TReportElement::line(QStringLiteral("SUBLINHADO2"), 7.3, w, 0.3));
  h.add(texto("AVISO",
              QStringLiteral("LANÇAMENTOS FORAM EFETUADOS EM CONTAS SINTÉTICAS(TÍTULOS) VERIFIQUE AS "
                             "CLASSIFICAÇÕES ORÇAMENTÁRIAS ABAIXO !!!"),
              0, 9, w, 8, TTextAlign::Center))
      .Font.Bold = true;
  h.add(texto("ERROS", QStringLiteral("ERROS NOS LANÇAMENTOS"), 0, 14, w - 40, 9)).Font.Bold = true;
  h.add(TReportElement::systemVariable(QStringLiteral("PAGINA"), TSystemVariable::PageNoDesc, w - 40, 14, 40,
                                       TTextAlign::Right))
      .Font.Size = 8;
  for (const TColunaTitulo& c : kColunas)
    h.add(texto("COL", QString::fromUtf8(c.titulo), c.left, 19, c.largura, 7,
                c.valor ? TTextAlign::Right : TTextAlign::Left))
        .Font.Bold = true;
  h.add(TReportElement::line(QStringLiteral("LINHA_TITULO"), 23.5, w));
  h.Height = 24.5;
  TReportBand& d = r.Detail;
  d.Height = 4.5;
  d.Stretch = true;
  for (const TColunaTitulo& c : kColunas) {
    TReportElement e =
        campo("DET", c.campo, c.left, c.largura, c.valor ? TTextAlign::Right : TTextAlign::Left);
    if (c.valor) e.DisplayFormat = QStringLiteral("#,0.00;-#,0.00");
    if (QLatin1String(c.campo) == QLatin1String("DATAE")) e.DisplayFormat = QStringLiteral("dd/mm/yyyy");
    // Only the history text wraps; with the band also stretching, a long text makes its row taller
    // instead of being cut at 75 mm.
    if (QLatin1String(c.campo) == QLatin1String("DISCRI")) e.WordWrap = e.Stretch = true;
    d.add(e);
  }
  FRelatorio.assignLayout(r);
}
