// The remainders against availability demonstrative: see
// UdmdRestosXDisponibilidade.h.
#include "reports/demonstrativos/UdmdRestosXDisponibilidade.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "reports/demonstrativos/NegritoPorOrdem.h"

namespace {

// Gathers the amounts of the demonstrative in a single statement, derives the subtotals and the
// balance from them in code and prints the result as a fixed list of lines. The constructor builds
// the frame and the columns once; Imprimir then runs Prepara, Le and Emite in that order, because
// SQL and Liga take the dates and the entity that Prepara has checked. Le hands its lines over as
// plain structures, and Imprimir copies them into the memory pipeline that the detail band reads.
// The position of a line in that list is also its printed number and decides whether it is bold.
constexpr const char* kFormato = "#,0.00;-#,0.00";

// FIN: one part per source, each giving the seven columns (zero where it
// computes nothing; an empty sum reads as zero). The markers {E} and {EC}
// take the entity conditions on DESDIS and on DESCON.
constexpr const char* kZ = "CAST(0 AS NUMERIC(15,2))";
// The column names come from the first part, so the later parts match by position alone: a column
// moved in one part has to move in all of them. Every part is an aggregate without GROUP BY and
// gives exactly one row, and the outer SUM folds those rows into one. The parts are joined with
// UNION ALL because a plain UNION would merge two parts that happened to give equal rows. The
// credits are negated in their part so that Le can add them to the cash.
constexpr const char* kSql =
    "WITH FIN AS ("
    // cash and banks
    "SELECT {Z} AS EXTRA_HAVERES, {Z} AS EXTRA_CONSIGNACOES,"
    " CAST(COALESCE(SUM(O.CREDI - O.DEBIT), 0) AS NUMERIC(15,2)) AS CAIXA_BANCO, {Z} AS RP_ANTERIORES,"
    " {Z} AS RP_EXERCICIO, {Z} AS RP_CANCELADOS, {Z} AS DESPESAS_ANTERIORES"
    " FROM DESCON_DETALHE D INNER JOIN DESCON ON DESCON.CONTA = D.CONTA"
    " INNER JOIN ORDCAI O ON O.CONTA = D.CONTA AND O.CONTAD = D.CONTAD WHERE O.DTLAN <= :DTFIM{EC}"
    // unpaid commitments
    " UNION ALL SELECT {Z}, {Z}, {Z},"
    " CAST(COALESCE(SUM(CASE WHEN A.VADEM > 0 AND DESDIS.BALCO STARTING WITH :RESTOS"
    " AND COALESCE(SUBSTRING(A.CATEC_ANT FROM 8 FOR 2), DESDIS.ELEMENTO) <> :ELEMENTO_ANTERIORES"
    " THEN C.NPROCESSADO + C.PROCESSADO END), 0) AS NUMERIC(15,2)),"
    " CAST(COALESCE(SUM(CASE WHEN DESDIS.EXTRA = 'N' THEN C.NPROCESSADO + C.PROCESSADO END), 0)"
    " AS NUMERIC(15,2)), {Z},"
    " CAST(COALESCE(SUM(CASE WHEN COALESCE(SUBSTRING(A.CATEC_ANT FROM 8 FOR 2), DESDIS.ELEMENTO)"
    " = :ELEMENTO_ANTERIORES THEN C.APAGAR END), 0) AS NUMERIC(15,2))"
    " FROM CALCULA_APAGAR(:DTFIM) C INNER JOIN DESPES A ON A.PKEMP = C.PKEMP"
    " INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHA WHERE 1 = 1{E}"
    // cancelled remainders
    " UNION ALL SELECT {Z}, {Z}, {Z}, {Z}, {Z}, CAST(COALESCE(SUM(A.VADEM), 0) AS NUMERIC(15,2)), {Z}"
    " FROM DESPES A INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHA WHERE DESDIS.EXTRA = 'S'"
    " AND DESDIS.BALCO STARTING WITH :RESTOS AND A.VADEM < 0 AND A.DATAE BETWEEN :DTINI AND :DTFIM{E}"
    // financial credits and consignations of the extra-budgetary sheets
    " UNION ALL SELECT"
    " CAST(-COALESCE(SUM(CASE WHEN EXTRA.BALCO_TCE STARTING WITH :HAVERES THEN S.SALDO END), 0)"
    " AS NUMERIC(15,2)),"
    " CAST(COALESCE(SUM(CASE WHEN EXTRA.BALCO_TCE STARTING WITH :CONSIGNACOES THEN S.SALDO END), 0)"
    " AS NUMERIC(15,2)), {Z}, {Z}, {Z}, {Z}, {Z}"
    " FROM DESDIS INNER JOIN EXTRA ON DESDIS.FICHA_EXTRA = EXTRA.EXTRA AND DESDIS.EMPRESA = EXTRA.EMPRESA"
    " LEFT JOIN SALDO_EXTRA_DATA_FICHA(DESDIS.FICHA_EXTRA, DESDIS.EMPRESA, :DTINI, :DTFIM) S ON 1 = 1"
    " WHERE (EXTRA.BALCO_TCE STARTING WITH :HAVERES OR EXTRA.BALCO_TCE STARTING WITH :CONSIGNACOES){E}"
    ") SELECT SUM(EXTRA_HAVERES) AS EXTRA_HAVERES, SUM(EXTRA_CONSIGNACOES) AS EXTRA_CONSIGNACOES,"
    " SUM(CAIXA_BANCO) AS CAIXA_BANCO, SUM(RP_ANTERIORES) AS RP_ANTERIORES, SUM(RP_EXERCICIO) AS "
    "RP_EXERCICIO,"
    " SUM(RP_CANCELADOS) AS RP_CANCELADOS, SUM(DESPESAS_ANTERIORES) AS DESPESAS_ANTERIORES FROM FIN";

// Le copies these columns by index and then names them by position (v[0] is the credits, v[6] the
// expenses of earlier years), so the order here and the references there must change together.
const char* const kColunas[] = {"EXTRA_HAVERES", "EXTRA_CONSIGNACOES", "CAIXA_BANCO",        "RP_ANTERIORES",
                                "RP_EXERCICIO",  "RP_CANCELADOS",      "DESPESAS_ANTERIORES"};

// Gives the condition ready to append to a WHERE that already has a term, or nothing when there is
// no restriction. This is why the part on unpaid commitments carries a neutral 1 = 1 before its
// marker.
QString condicao(const TFiltroSQL& f) { return f.Vazio() ? QString() : QStringLiteral(" AND ") + f.Sql; }

}  // namespace

// The frame comes first because it receives the page orientation, and montaCorpo places its
// columns from the printable width of that page.
TdmdRestosXDisponibilidade::TdmdRestosXDisponibilidade(TFDConnection& conexao, TCadCli& cadCli,
                                                       IReportPipeline* assinaturas)
    : TdmDemonstrativo(conexao, cadCli, assinaturas) {
  MontaMoldura({QStringLiteral("RelRestosXDisponibilidade"),
                QStringLiteral("DEMONSTRATIVO DOS RESTOS A PAGAR X DISPONIBILIDADE FINANCEIRA"),
                TPageOrientation::Landscape, TEstiloAssinatura::Estilo1});
  montaCorpo();
}

// The value and the notes are placed from the right edge and the description from the left. With a
// printable width of 277, the value runs from 187 to 247 and the notes from 252 to 277, which
// leaves a gap of 5 between them.
void TdmdRestosXDisponibilidade::montaCorpo() {
  TReport& r = Relatorio;
  const double largura = r.Page.printableWidth();
  const double xValor = largura - 90, xNotas = largura - 25;
  TReportBand& c = r.ColumnHeader;
  c.Height = 7;
  c.add(TReportElement::line(QStringLiteral("linCab"), 0, largura));
  const struct {
    const char* nome;
    const char* texto;
    double x, w;
    TTextAlign a;
  } cabecas[] = {{"lblDiscriminacao", "DISCRIMINAÇÃO", 0, 150, TTextAlign::Left},
                 {"lblValor", "VALOR", xValor, 60, TTextAlign::Right},
                 {"lblNotas", "NOTAS", xNotas, 25, TTextAlign::Center}};
  for (const auto& k : cabecas) {
    TReportElement& e =
        c.add(TReportElement::label(QString::fromLatin1(k.nome), QString::fromUtf8(k.texto), k.x, 1, k.w));
    e.Font.Bold = true;
    e.Alignment = k.a;
  }
  c.add(TReportElement::line(QStringLiteral("linCab2"), 6.5, largura));

  TReportBand& d = r.Detail;
  d.Height = 5;
  d.add(TReportElement::dbText(QStringLiteral("dbDescricao"), QStringLiteral("DESCRICAO"), 0, 0.5, 150));
  TReportElement v =
      TReportElement::dbText(QStringLiteral("dbValor"), QStringLiteral("VALOR"), xValor, 0.5, 60);
  v.Alignment = TTextAlign::Right;
  v.DisplayFormat = QString::fromLatin1(kFormato);
  d.add(v);
  d.add(TReportElement::dbText(QStringLiteral("dbOrdem"), QStringLiteral("ORDEM"), xNotas, 0.5, 25))
      .Alignment = TTextAlign::Center;
  // The handler finds the three elements by name, so the names must stay equal to those given to
  // the detail fields above.
  d.BeforePrint = NegritoPorOrdem(
      {QStringLiteral("dbDescricao"), QStringLiteral("dbValor"), QStringLiteral("dbOrdem")}, &Negrito);
  // Imprimir appends its rows by position in this same order. GRUPO travels with the row, but no
  // element of this layout shows it.
  pipeRelatorio.setFields({QStringLiteral("GRUPO"), QStringLiteral("ORDEM"), QStringLiteral("DESCRICAO"),
                           QStringLiteral("VALOR")});
  r.setPipeline(&pipeRelatorio);
}

// Must run after Prepara, since the entity conditions depend on it. With no entity restriction
// both markers are replaced by nothing and the statement covers all entities.
QString TdmdRestosXDisponibilidade::SQL() const {
  return QString::fromLatin1(kSql)
      .replace(QStringLiteral("{Z}"), QString::fromLatin1(kZ))
      .replace(QStringLiteral("{EC}"), condicao(CondicaoEntidade(QStringLiteral("DESCON.EMPRESA"))))
      .replace(QStringLiteral("{E}"), condicao(CondicaoEntidade(QStringLiteral("DESDIS.EMPRESA"))));
}

// Without a valid initial date the period starts on 1 January of the final date's year: a final
// date of 30/06/2024 gives 01/01/2024. The entity value is bound once although two columns are
// filtered, which relies on CondicaoEntidade using the same parameter names whatever the column.
void TdmdRestosXDisponibilidade::Liga(TFDQuery& q) const {
  q.ParamByName(QStringLiteral("DTINI"))
      .setAsDate(DataInicial().isValid() ? DataInicial() : QDate(DataFinal().year(), 1, 1));
  q.ParamByName(QStringLiteral("DTFIM")).setAsDate(DataFinal());
  q.ParamByName(QStringLiteral("RESTOS")).setAsString(QStringLiteral("3211"));
  q.ParamByName(QStringLiteral("ELEMENTO_ANTERIORES")).setAsString(QStringLiteral("92"));
  q.ParamByName(QStringLiteral("HAVERES")).setAsString(QStringLiteral("113"));
  q.ParamByName(QStringLiteral("CONSIGNACOES")).setAsString(QStringLiteral("2188"));
  CondicaoEntidade(QStringLiteral("DESDIS.EMPRESA")).Aplica(q);
}

std::vector<TLinhaRestos> TdmdRestosXDisponibilidade::Le() {
  if (!Conexao.Connected()) Conexao.Open();
  TFDQuery q(&Conexao);
  q.setSQL(SQL());
  Liga(q);
  q.Open();
  Currency v[7];
  // If no row came back the amounts keep their default value, and the lines are still produced.
  if (!q.Eof())
    for (int i = 0; i < 7; ++i) v[i] = q.FieldByName(QString::fromLatin1(kColunas[i])).AsCurrency();
  q.Close();
  const Currency &haveres = v[0], &consignacoes = v[1], &caixa = v[2], &anteriores = v[3], &exercicio = v[4],
                 &cancelados = v[5], &despesas = v[6];
  const Currency consorcios, baixas;  // not kept by the suite's database
  const Currency financeira = caixa + haveres;
  const Currency disponivel = consignacoes + anteriores;
  // Both subtotals enter the balance, so their components are not subtracted again. With cash
  // 1000, credits 200, consignations 150, earlier years 250, exercise 300, expenses 50 and the
  // rest zero: 1200 - 400 - 300 - 50 = 450.
  const Currency saldo = financeira - disponivel - exercicio - consorcios - cancelados - despesas - baixas;
  const struct {
    int grupo;
    const char* descricao;
    Currency valor;
  } linhas[] = {
      {1, "Caixa e Bancos", caixa},
      {1, "Haveres Financeiros", haveres},
      {1, "Disponibilidade Financeira", financeira},
      {2, "Consignações e Retenções", consignacoes},
      {2, "Restos a Pagar de Exercícios Anteriores", anteriores},
      {2, "Disponibilidade de Caixa", disponivel},
      {3, "Restos a pagar do Exercício", exercicio},
      {3, "Obrigações a Pagar Consórcios", consorcios},
      {3, "Restos a Pagar Cancelados", cancelados},
      {3, "Despesas de Exercícios Anteriores", despesas},
      {3, "Baixas Indevidas de Dívidas de Curto Prazo", baixas},
      {4, "SALDO", saldo},
  };
  std::vector<TLinhaRestos> r;
  int ordem = 0;
  // Numbers the lines from 1 in list order. Negrito tests the numbers 3, 6 and 12, which are the
  // two subtotals and the balance, so a line inserted in the list shifts what prints in bold.
  for (const auto& l : linhas) r.push_back({l.grupo, ++ordem, QString::fromUtf8(l.descricao), l.valor});
  return r;
}

void TdmdRestosXDisponibilidade::Imprimir() {
  if (!Prepara(Moldura(FiltroTela))) return;
  const std::vector<TLinhaRestos> linhas = Le();
  // Cleared before filling, so that a second print with the same object does not repeat the lines
  // of the first.
  pipeRelatorio.clear();
  for (const TLinhaRestos& l : linhas)
    pipeRelatorio.appendRow({l.Grupo, l.Ordem, l.Descricao, QVariant::fromValue(l.Valor)});
  Emite();
}
