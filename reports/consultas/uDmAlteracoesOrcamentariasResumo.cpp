// The budget changes summary: see uDmAlteracoesOrcamentariasResumo.h.
#include "reports/consultas/uDmAlteracoesOrcamentariasResumo.h"

#include "core/data/FDQuery.h"

namespace {

// Supplementary: the appropriation had a budget or is an ordinary credit;
// special: no budget and a special credit (a credit left empty is special).
#define KALO_S "(CAST(B.DOTAC AS NUMERIC(14,2)) <> 0 OR COALESCE(B.CREDITO, 'ES') = 'OR')"
// A null CREDITO counts as 'ES', so an appropriation with DOTAC 0 and no CREDITO is special. One
// with DOTAC 0 and CREDITO 'EX' meets neither this test nor the supplementary one; the
// EXTRAORDINARIO column picks it up instead.
#define KALO_E "(CAST(B.DOTAC AS NUMERIC(14,2)) = 0 AND COALESCE(B.CREDITO, 'ES') = 'ES')"
// Entries outside the condition add 0. The outer COALESCE turns the null that SUM gives over no
// entries into 0, so a period without changes still prints figures. Both arguments must be string
// literals, because they are joined to the text at compile time.
#define KALO_SOMA(condicao, nome) \
  " CAST(COALESCE(SUM(IIF(" condicao ", A.VALOR, 0)), 0) AS NUMERIC(14,2)) AS " nome

// One pass over the entries of the period; each column sums its own kind.
#define KALO_SUPLEMENTAR                                                                                   \
  KALO_SOMA("A.VALOR >= 0 AND A.IE = 1 AND " KALO_S, "SUPLEMENTAR_ANULACAO")                               \
  "," KALO_SOMA("A.IE = 2 AND " KALO_S, "SUPLEMENTAR_EXCESSO") "," KALO_SOMA(                              \
      "A.IE = 3 AND " KALO_S, "SUPLEMENTAR_SUPERAVIT") "," KALO_SOMA("A.IE > 3 AND A.IE <= 5 AND " KALO_S, \
                                                                     "SUPLEMENTAR_OUTROS")
// IE picks the source: 1, 2, 3, and 4 or 5 together. The sign test stands on IE 1 alone: entries
// of 500 and -100 give 500 under IE 1 but net to 400 under IE 2.
#define KALO_ESPECIAL                                                                                   \
  KALO_SOMA("A.VALOR >= 0 AND A.IE = 1 AND " KALO_E, "ESPECIAL_ANULACAO")                               \
  "," KALO_SOMA("A.IE = 2 AND " KALO_E, "ESPECIAL_EXCESSO") "," KALO_SOMA(                              \
      "A.IE = 3 AND " KALO_E, "ESPECIAL_SUPERAVIT") "," KALO_SOMA("A.IE > 3 AND A.IE <= 5 AND " KALO_E, \
                                                                  "ESPECIAL_OUTROS")
// EXTRAORDINARIO looks at the appropriation and not at IE. The three IE 9 columns are split by the
// TIPOMOV of the decree, so an IE 9 entry whose decree isn't found falls in none of them.
// DESCENTRALIZACAO_CREDITOS is a constant zero that keeps its line printed without changing the
// total.
#define KALO_OUTRAS \
  KALO_SOMA("A.VALOR >= 0 AND CAST(B.DOTAC AS NUMERIC(14,2)) = 0 AND COALESCE(B.CREDITO, 'ES') = 'EX'",         \
            "EXTRAORDINARIO") ","                                                                               \
  KALO_SOMA("A.IE = 8 AND CAST(A.VALOR AS NUMERIC(14,2)) >= 0", "QUADRO_DETALHAMENTO_DESPESA") ","              \
  " CAST(0 AS NUMERIC(14,2)) AS DESCENTRALIZACAO_CREDITOS,"                                                     \
  KALO_SOMA("A.IE = 9 AND C.TIPOMOV = 'R' AND A.VALOR >= 0", "REMANEJAMENTO") ","                               \
  KALO_SOMA("A.IE = 9 AND C.TIPOMOV = 'T' AND A.VALOR >= 0", "TRANSPOSICAO") ","                                \
  KALO_SOMA("A.IE = 9 AND C.TIPOMOV = 'F' AND A.VALOR >= 0", "TRANSFERENCIA")

// With aggregates and no GROUP BY the query returns exactly one row, even for an empty period, and
// Imprimir relies on it when it reads row 0. The LEFT JOIN keeps entries without a decree, which
// most columns don't need; an inner join would drop them from the sums. The alias B must stay,
// since SQL() and Liga() name B.EMPRESA.
constexpr const char* kSql = "SELECT" KALO_SUPLEMENTAR "," KALO_ESPECIAL "," KALO_OUTRAS
                             " FROM DESALD A INNER JOIN DESDIS B ON B.FICHA = A.FICHA"
                             " LEFT JOIN CADDECRETO C ON C.DECRETO = A.DECRETO"
                             " WHERE A.DTLAN >= :DTINI AND A.DTLAN <= :DTFIM";

#undef KALO_OUTRAS
#undef KALO_ESPECIAL
#undef KALO_SUPLEMENTAR
#undef KALO_SOMA
#undef KALO_E
#undef KALO_S

// One printed line. The two texts hold accents and are read as UTF-8, while Campo is plain ASCII
// and is read as Latin-1.
struct TLinha {
  const char* Tipo;
  const char* Especificacao;
  const char* Campo;  // null: the fixed text "0,00"
};

// This table drives both the layout and the sums: the constructor prints its sixteen lines in this
// order, and Campos() takes the fourteen with a column. Each Campo must equal an alias in kSql,
// and a line added with a Campo also enters the grand total.
const TLinha kLinhas[] = {
    {"Suplementares", "Anulação de Dotação", "SUPLEMENTAR_ANULACAO"},
    {"", "Excesso de Arrecadação", "SUPLEMENTAR_EXCESSO"},
    {"", "Superavit Financeiro", "SUPLEMENTAR_SUPERAVIT"},
    {"", "Outros", "SUPLEMENTAR_OUTROS"},
    {"Especiais", "Anulação de Dotação", "ESPECIAL_ANULACAO"},
    {"", "Excesso de Arrecadação", "ESPECIAL_EXCESSO"},
    {"", "Superavit Financeiro", "ESPECIAL_SUPERAVIT"},
    {"Outros", "Outros", "ESPECIAL_OUTROS"},
    {"Extraordinários", "Calamidade Pública", "EXTRAORDINARIO"},
    {"", "Comoção Intestina", nullptr},
    {"", "Caso de Guerra", nullptr},
    {"Quadro Detalhamento da Despesa", "Alteração", "QUADRO_DETALHAMENTO_DESPESA"},
    {"Descentralização de créditos", "Nº da Lei Autorização", "DESCENTRALIZACAO_CREDITOS"},
    {"Remanejamento de dotações", "Nº da Lei Autorização", "REMANEJAMENTO"},
    {"Transposição de dotações", "Nº da Lei Autorização", "TRANSPOSICAO"},
    {"Transferências de dotações", "Nº da Lei Autorização", "TRANSFERENCIA"},
};

// The height of one line. Sixteen lines from 0.5 take 88, so the rule above the total falls at
// 88.5.
constexpr double kAltura = 5.5;

}  // namespace

// Built once, on the first call, from the lines that have a column. Imprimir uses the same list to
// read the values and to name the pipeline fields, so the two can't get out of step.
const QStringList& TDmAlteracaoOrcamentariaResumo::Campos() {
  static const QStringList c = [] {
    QStringList r;
    for (const TLinha& l : kLinhas)
      if (l.Campo) r << QString::fromLatin1(l.Campo);
    return r;
  }();
  return c;
}

// The whole table is laid out in a single Detail band, because the report gets one record with all
// the totals side by side.
TDmAlteracaoOrcamentariaResumo::TDmAlteracaoOrcamentariaResumo(TFDConnection& conexao, TCadCli& cadCli,
                                                               IReportPipeline* assinaturas)
    : TdmConsulta(conexao, cadCli, assinaturas) {
  MontaMoldura({QStringLiteral("RelAlteracoesOrcamentariasResumo"),
                QStringLiteral("DEMONSTRATIVO DAS ALTERAÇÕES ORÇAMENTÁRIAS – RESUMO")});
  TReport& r = Relatorio;
  const double largura = r.Page.printableWidth();
  // The value column takes what the two fixed ones leave: a printable width of 270 would give it
  // 60.
  const double colTipo = 90, colEsp = 120, colValor = largura - colTipo - colEsp;
  TReportBand& h = r.ColumnHeader;
  h.Height = 7;
  const char* cabecas[] = {"TIPO DE ALTERAÇÃO", "ESPECIFICAÇÃO", "TOTAL"};
  const double xs[] = {0, colTipo, colTipo + colEsp};
  const double ws[] = {colTipo, colEsp, colValor};
  h.add(TReportElement::line(QStringLiteral("linCab"), 0, largura));
  for (int i = 0; i < 3; ++i) {
    // add returns a reference to the element in the band, so the bold and the alignment set below
    // reach the printed heading.
    TReportElement& e = h.add(TReportElement::label(QStringLiteral("lblCab%1").arg(i),
                                                    QString::fromUtf8(cabecas[i]), xs[i], 1.5, ws[i]));
    e.Font.Bold = true;
    if (i == 2) e.Alignment = TTextAlign::Right;
  }
  h.add(TReportElement::line(QStringLiteral("linCab2"), 6.5, largura));
  TReportBand& d = r.Detail;
  double y = 0.5;
  int n = 0;
  for (const TLinha& l : kLinhas) {
    d.add(
        TReportElement::label(QStringLiteral("lblTipo%1").arg(n), QString::fromUtf8(l.Tipo), 0, y, colTipo));
    d.add(TReportElement::label(QStringLiteral("lblEsp%1").arg(n), QString::fromUtf8(l.Especificacao),
                                colTipo, y, colEsp));
    // A line with a column becomes a data field; one without becomes a fixed label. The line
    // number keeps the label names apart: they come out as lblZero9 and lblZero10.
    TReportElement v = l.Campo ? TReportElement::dbText(QStringLiteral("db") + QString::fromLatin1(l.Campo),
                                                        QString::fromLatin1(l.Campo), xs[2], y, colValor)
                               : TReportElement::label(QStringLiteral("lblZero%1").arg(n),
                                                       QStringLiteral("0,00"), xs[2], y, colValor);
    v.Alignment = TTextAlign::Right;
    v.DisplayFormat = QString::fromLatin1(kFormatoValor);
    d.add(v);
    y += kAltura;
    ++n;
  }
  d.add(TReportElement::line(QStringLiteral("linTotal"), y, largura));
  TReportElement& t = d.add(TReportElement::label(QStringLiteral("lblTotalGeral"),
                                                  QStringLiteral("TOTAL GERAL DAS ALTERAÇÕES ORÇAMENTÁRIAS"),
                                                  0, y + 1, colTipo + colEsp));
  t.Font.Bold = true;
  // VARTOTAL is not a column of the query; Imprimir adds it to the pipeline under this same name.
  TReportElement vt = TReportElement::dbText(QStringLiteral("dbVarTotal"), QStringLiteral("VARTOTAL"), xs[2],
                                             y + 1, colValor);
  vt.Alignment = TTextAlign::Right;
  vt.DisplayFormat = QString::fromLatin1(kFormatoValor);
  vt.Font.Bold = true;
  d.add(vt);
  // With y at 88.5, the total stands at 89.5 and the band ends at 95.5.
  d.Height = y + 7;
  r.setPipeline(&pipeRel);
}

QString TDmAlteracaoOrcamentariaResumo::SQL() const { return ComEntidade(kSql, QStringLiteral("B.EMPRESA")); }

// LigaEntidade must get the same column name that SQL() gives ComEntidade, so that the text and
// the bound values agree.
void TDmAlteracaoOrcamentariaResumo::Liga(TFDQuery& q) const {
  LigaPeriodo(q);
  LigaEntidade(q, QStringLiteral("B.EMPRESA"));
}

// Prepares the frame, runs the query, then rebuilds the single result row with the grand total at
// its end before it is emitted.
void TDmAlteracaoOrcamentariaResumo::Imprimir() {
  TDadosMoldura m = Moldura(FiltroTela);
  // This summary shows neither the mark nor the date of the period.
  m.Consolidado = false;
  // On a refusal nothing is read or emitted, and VarTotal keeps the value of the previous print.
  if (!Prepara(m)) return;
  if (TReportElement* p = Relatorio.element(QStringLiteral("ppPERIODO"))) p->Text = QStringLiteral("PERÍODO");
  Le(SQL(), [this](TFDQuery& q) { Liga(q); });
  // Cleared on each print, since the loop below accumulates and the object can print again.
  VarTotal = {};
  QVariantList linha;
  // The values are collected before setFields redefines the pipeline. For example, 1000 in
  // SUPLEMENTAR_EXCESSO and 250 in REMANEJAMENTO, with the rest at 0, give a total of 1250.
  for (const QString& c : Campos()) {
    VarTotal += Valor(0, c);
    linha << QVariant::fromValue(Valor(0, c));
  }
  linha << QVariant::fromValue(VarTotal);
  QStringList campos = Campos();
  // The name goes last because its value was appended last; the row is matched to the fields by
  // position.
  campos << QStringLiteral("VARTOTAL");
  pipeRel.setFields(campos);
  pipeRel.appendRow(linha);
  Emite();
}
