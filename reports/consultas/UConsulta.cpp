// TdmConsulta: see UConsulta.h.
#include "reports/consultas/UConsulta.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/reporting/DisplayFormat.h"

// Runs one query, keeps its rows in pipeRel and lays out the report bands that print from that
// same pipeline. A derived module builds its layout in the constructor, then for each print calls
// Le with a function that binds the parameters, and emits. Field names tie the two halves
// together, so a column of the layout has to match an alias of the query. Reads by line number
// walk the cursor from the first row, so they move the position shared with the report, and a line
// past the end gives an empty QVariant.
QVariant TdmConsulta::Campo(int linha, const QString& campo) const {
  auto& p = const_cast<TMemoryPipeline&>(pipeRel);
  p.first();
  for (int i = 0; i < linha && !p.eof(); ++i) p.next();
  return p.eof() ? QVariant() : p.value(campo);
}

Currency TdmConsulta::Valor(int linha, const QString& campo) const {
  return DisplayFormat::toCurrency(Campo(linha, campo)).value_or(Currency());
}

void TdmConsulta::Le(const QString& sql, const std::function<void(TFDQuery&)>& liga) {
  if (!Conexao.Connected()) Conexao.Open();
  TFDQuery q(&Conexao);
  q.setSQL(sql);
  // Binding comes after setSQL because the parameters belong to the text just set. An empty liga
  // is allowed, for statements that have no parameters.
  if (liga) liga(q);
  q.Open();
  pipeRel.clear();
  Carrega(q, pipeRel);
  q.Close();
}

void TdmConsulta::LigaPeriodo(TFDQuery& q) const {
  // Without a valid start date the period begins on 1 January of the final date's year: a final
  // date of 30/06/2024 binds 01/01/2024.
  q.ParamByName(QStringLiteral("DTINI"))
      .setAsDate(DataInicial().isValid() ? DataInicial() : QDate(DataFinal().year(), 1, 1));
  q.ParamByName(QStringLiteral("DTFIM")).setAsDate(DataFinal());
}

QString TdmConsulta::ComEntidade(const char* sql, const QString& coluna, const char* depois) const {
  // The text is joined with AND, so sql must already hold a WHERE; depois takes what has to follow
  // the conditions, such as GROUP BY. LigaEntidade must later get the same coluna.
  const TFiltroSQL ent = CondicaoEntidade(coluna);
  return QString::fromLatin1(sql) + (ent.Vazio() ? QString() : QStringLiteral(" AND ") + ent.Sql) +
         QString::fromLatin1(depois);
}

void TdmConsulta::LigaEntidade(TFDQuery& q, const QString& coluna) const {
  CondicaoEntidade(coluna).Aplica(q);
}

void TdmConsulta::AbreEspacoNoResumo(double altura) {
  TReportBand& s = Relatorio.Summary;
  // Only the elements already in the band move, so this has to run before the totals are added, or
  // they would move down too.
  for (TReportElement& e : s.Elements) e.Top += altura;
  for (TReportRegion& g : s.Regions) g.Top += altura;
  s.Height += altura;
}

void TdmConsulta::MontaTabela(const std::vector<TColunaConsulta>& colunas, const QString& rotuloTotal) {
  TReport& r = Relatorio;
  const double largura = r.Page.printableWidth();
  double fixa = 0;
  int livres = 0;
  bool soma = false;
  for (const TColunaConsulta& c : colunas) {
    fixa += c.Largura;
    if (c.Largura <= 0) ++livres;
    soma = soma || c.Soma;
  }
  // Columns without a width share what is left equally: on a 277 mm line, with 94 mm fixed and
  // five free columns, each gets 36.6 mm.
  const double resto = livres ? (largura - fixa) / livres : 0;
  TReportBand& h = r.ColumnHeader;
  TReportBand& d = r.Detail;
  h.Height = 10;
  d.Height = 5;
  h.add(TReportElement::line(QStringLiteral("linCab"), 0, largura));
  h.add(TReportElement::line(QStringLiteral("linCab2"), 9.5, largura));
  if (soma) {
    AbreEspacoNoResumo(7);
    r.Summary.add(TReportElement::line(QStringLiteral("linTotal"), 0.5, largura));
    if (!rotuloTotal.isEmpty())
      r.Summary.add(TReportElement::label(QStringLiteral("lblTotal"), rotuloTotal, 0, 1.5, 40)).Font.Bold =
          true;
  }
  double x = 0;
  QStringList campos;
  for (const TColunaConsulta& c : colunas) {
    const double w = c.Largura > 0 ? c.Largura : resto;
    const QString campo = QString::fromLatin1(c.Campo);
    campos << campo;
    TReportElement& cab = h.add(
        TReportElement::label(QStringLiteral("lbl") + campo, QString::fromUtf8(c.Cabeca), x, 1, w - 1, 8));
    cab.Font.Bold = true;
    cab.WordWrap = true;
    cab.Alignment = c.Valor ? TTextAlign::Right : c.Alinhamento;
    TReportElement v = TReportElement::dbText(QStringLiteral("db") + campo, campo, x, 0.5, w - 1);
    v.Alignment = c.Valor ? TTextAlign::Right : c.Alinhamento;
    if (c.Valor) v.DisplayFormat = QString::fromLatin1(kFormatoValor);
    d.add(v);
    if (c.Soma) {
      // The total starts as a copy of the detail value, so it keeps the same position, width and
      // format and lines up under its column.
      TReportElement t = v;
      t.Kind = TElementKind::Calc;
      t.Function = TCalcFunction::Sum;
      t.Name = QStringLiteral("tot") + campo;
      t.Top = 1.5;
      t.Font.Bold = true;
      r.Summary.add(t);
    }
    x += w;
  }
  pipeRel.setFields(campos);
  r.setPipeline(&pipeRel);
}
