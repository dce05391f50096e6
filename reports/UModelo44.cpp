// The additional-credit demonstratives: see UModelo44.h.
#include "reports/UModelo44.h"

#include "core/data/ClientDataSet.h"
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/services/CaminhosKALO.h"
#include "core/services/Mensagens.h"

#include <QFile>

namespace {

// Builds and prints the demonstrative of additional credits for two kinds of backing resource. The
// shared base lays out the report once, in its constructor, with two subreports bound to rows in
// memory. Imprimir calls Le, which checks the input, loads the decree lines, has the derived class
// read its resources and then sets them against the total opened per source. The derived classes
// differ in their TConfig and in how LeRecursos fills the map that Recurso looks up, so LeRecursos
// must run before the first Recurso.
constexpr const char* kFormato = "#,0.00;-#,0.00";

// The first two values steer the queries: IE is bound as a parameter, and false selects single
// sources rather than groups.
const TdmModelo4x::TConfig kSuperavit{
    3,
    false,
    "RelModelo44",
    "DEMONSTRATIVO DE ABERTURA DE CRÉDITOS ADICIONAIS POR SUPERÁVIT FINANCEIRO",
    "RESUMO DA ABERTURA DE CRÉDITOS - SUPERÁVIT FINANCEIRO POR FONTE",
    "Superávit Financeiro (BP Anterior)"};
// Here the sources are read by group, so the keys that Recurso receives are group codes.
const TdmModelo4x::TConfig kExcesso{
    2,
    true,
    "RelModelo45",
    "DEMONSTRATIVO DE ABERTURA DE CRÉDITOS ADICIONAIS POR EXCESSO DE ARRECADAÇÃO",
    "RESUMO DA ABERTURA DE CRÉDITOS - EXCESSO DE ARRECADAÇÃO POR FONTE",
    "Total de Excesso de Arrecadação"};

// The source of the decrees' lines: its code and name, or those of its group.
QString fonteDecreto(bool grupo) {
  // Both forms give the same two column names, so the bands and the summary need not know which
  // one is in use. The FG and FC aliases exist only if juncaoFonte is called with the same flag.
  return grupo
             ? QStringLiteral("CAST(X.FONGRUPO AS VARCHAR(4)) AS FONCODIGO, FG.FONGRUPODESC AS FONCODIGONOME")
             : QStringLiteral(
                   "CAST(X.FONCODIGO AS VARCHAR(4)) AS FONCODIGO, FC.FONCODIGODESC AS FONCODIGONOME");
}
QString juncaoFonte(bool grupo) {
  // A left join keeps the amounts of a source that has no row in the description table; an inner
  // join would drop them from the totals.
  return grupo ? QStringLiteral(" LEFT JOIN FONGRUPO FG ON FG.FONGRUPO = X.FONGRUPO")
               : QStringLiteral(" LEFT JOIN FONCODIGO FC ON FC.FONCODIGO = X.FONCODIGO");
}

// The result serves twice: as the detail element, and as the model from which soma makes the
// total, which keeps the column's position, width and format.
TReportElement valor(const QString& nome, const QString& campo, double x, double largura) {
  TReportElement v = TReportElement::dbText(nome, campo, x, 0.25, largura);
  v.Alignment = TTextAlign::Right;
  v.DisplayFormat = QString::fromLatin1(kFormato);
  return v;
}

// Takes the element by value, so the detail element passed in stays as it was. The name comes from
// the field: VALOR gives totVALOR. Top moves to 1 to clear the rule drawn at 0.5.
TReportElement soma(TReportElement v) {
  v.Kind = TElementKind::Calc;
  v.Function = TCalcFunction::Sum;
  v.Name = QStringLiteral("tot") + v.Field;
  v.Font.Bold = true;
  v.Top = 1;
  return v;
}

// Column titles across a band, bold; values to the right from `valores` on.
void titulos(TReportBand& b, const QStringList& textos, const QList<double>& larguras, int valores,
             double top) {
  // x is the running left edge. The decree widths 22, 78, 35 and 30 put the five titles at 0, 22,
  // 100, 135 and 165. Each label is 1 narrower than its column, which leaves a gap. `larguras`
  // needs at least as many items as `textos`.
  double x = 0;
  for (int i = 0; i < textos.size(); ++i) {
    TReportElement& t = b.add(
        TReportElement::label(QStringLiteral("lblCol%1").arg(i), textos[i], x, top, larguras[i] - 1, 8));
    t.Font.Bold = true;
    t.WordWrap = true;
    if (i >= valores) t.Alignment = TTextAlign::Right;
    x += larguras[i];
  }
}

}  // namespace

TdmModelo4x::TdmModelo4x(const TConfig& config, TFDConnection& conexao, TCadCli& cadCli,
                         IReportPipeline* assinaturas)
    : TdmDemonstrativo(conexao, cadCli, assinaturas), FConfig(config) {
  // The titles hold accented letters and so are read as UTF-8; Nome is plain ASCII, for which
  // Latin-1 is enough.
  MontaMoldura({QString::fromLatin1(config.Nome), QString::fromUtf8(config.Titulo),
                TPageOrientation::Portrait, TEstiloAssinatura::Estilo2});
  MostraPagina();
  // Only the layout is built here. The virtual LeRecursos and Recurso must wait for Le, because
  // the derived part of the object does not exist yet while this constructor runs.
  montaCorpo();
}

TdmModelo4x::~TdmModelo4x() = default;

void TdmModelo4x::montaCorpo() {
  // The widths below are derived from this, so the page must already have its final paper and
  // orientation.
  const double largura = Relatorio.Page.printableWidth();
  // The decrees.
  FSubDecretos = std::make_shared<TReport>();
  TReport& d = *FSubDecretos;
  d.Page = Relatorio.Page;
  // The first four columns take 165 and the amount gets the rest of the page. The fixed 165 used
  // for dbValor below must change together with these widths.
  const QList<double> ld{22, 78, 35, 30, largura - 165};
  titulos(d.ColumnHeader,
          {QStringLiteral("Código da Fonte"), QStringLiteral("Descrição da Fonte"),
           QStringLiteral("Decreto Executivo"), QStringLiteral("Data do Decreto"), QStringLiteral("Valor")},
          ld, 4, 1);
  d.ColumnHeader.Height = 10;
  d.ColumnHeader.add(TReportElement::line(QStringLiteral("linCab"), 9.5, largura));
  d.Detail.Height = 4.5;
  d.Detail.add(
      TReportElement::dbText(QStringLiteral("dbFonte"), QStringLiteral("FONCODIGO"), 0, 0.25, ld[0] - 1));
  d.Detail.add(TReportElement::dbText(QStringLiteral("dbFonteNome"), QStringLiteral("FONCODIGONOME"), ld[0],
                                      0.25, ld[1] - 1));
  d.Detail.add(TReportElement::dbText(QStringLiteral("dbDecreto"), QStringLiteral("DECRETONUM"),
                                      ld[0] + ld[1], 0.25, ld[2] - 1));
  TReportElement data = TReportElement::dbText(QStringLiteral("dbData"), QStringLiteral("DTLAN"),
                                               ld[0] + ld[1] + ld[2], 0.25, ld[3] - 1);
  data.DisplayFormat = QStringLiteral("dd/mm/yyyy");
  d.Detail.add(data);
  const TReportElement v = valor(QStringLiteral("dbValor"), QStringLiteral("VALOR"), 165, ld[4]);
  d.Detail.add(v);
  d.Summary.Height = 10;
  d.Summary.add(TReportElement::line(QStringLiteral("linTot"), 0.5, largura));
  d.Summary.add(TReportElement::label(QStringLiteral("lblTotal"), QStringLiteral("TOTAL"), 0, 1, 30))
      .Font.Bold = true;
  // soma works on a copy of v, so the total lines up under the amount column.
  d.Summary.add(soma(v));
  // The pipeline is handed over by address while still empty; Le fills it later, before Emite.
  d.setPipeline(&CdsRel);

  // The summary per source.
  FSubResumo = std::make_shared<TReport>();
  TReport& s = *FSubResumo;
  s.Page = Relatorio.Page;
  TReportElement& tit = s.TitleBand.add(TReportElement::label(
      QStringLiteral("lblResumo"), QString::fromUtf8(FConfig.TituloResumo), 0, 2, largura, 5));
  tit.Font.Bold = true;
  tit.Alignment = TTextAlign::Center;
  s.TitleBand.Height = 8;
  // The source code takes 30 and the three amounts share the rest. A printable width of 180 would
  // give 50 each, starting at 30, 80 and 130.
  const double lv = (largura - 30) / 3;
  const QList<double> lr{30, lv, lv, lv};
  titulos(s.ColumnHeader,
          {QStringLiteral("Código da Fonte"), QString::fromUtf8(FConfig.ColunaRecurso),
           QStringLiteral("Total Aberto"), QStringLiteral("Saldo")},
          lr, 1, 1);
  s.ColumnHeader.Height = 10;
  s.ColumnHeader.add(TReportElement::line(QStringLiteral("linCab"), 9.5, largura));
  s.Detail.Height = 4.5;
  s.Detail.add(TReportElement::dbText(QStringLiteral("dbFonte"), QStringLiteral("FONCODIGO"), 0, 0.25, 29));
  s.Summary.Height = 10;
  s.Summary.add(TReportElement::line(QStringLiteral("linTot"), 0.5, largura));
  s.Summary.add(TReportElement::label(QStringLiteral("lblTotal"), QStringLiteral("TOTAL"), 0, 1, 30))
      .Font.Bold = true;
  int i = 0;
  // The fields must stay in the order of the titles above: resource, total opened, balance.
  // Position comes from i, so the first amount starts at 30 and each next one lv further right.
  for (const char* campo : {"RECURSO", "TOTALABERTO", "SALDO"}) {
    const TReportElement e = valor(QStringLiteral("db") + QString::fromLatin1(campo),
                                   QString::fromLatin1(campo), 30 + lv * i, lv - 1);
    s.Detail.add(e);
    s.Summary.add(soma(e));
    ++i;
  }
  s.setPipeline(&CdsResumo);

  // The page: the decrees in the header of the one group, the summary in
  // the detail, the signatures in the summary.
  FUmaLinha.setFields({QStringLiteral("UM")});
  // A single constant row makes the group header and the detail print once each, which places the
  // two subreports one after the other.
  FUmaLinha.appendRow({1});
  TReportGroup& g = Relatorio.addGroup(QStringLiteral("grpDecretos"), QStringLiteral("UM"));
  TReportElement sub = TReportElement::label(QStringLiteral("subDecretos"), {}, 0, 0, largura, 1);
  sub.Kind = TElementKind::SubReport;
  sub.Child = FSubDecretos;
  g.Header.Height = 1;
  g.Header.add(sub);
  // The same element is reused for the second subreport. The header band already holds its own
  // copy, so changing the name and child here does not touch it.
  sub.Name = QStringLiteral("subResumo");
  sub.Child = FSubResumo;
  Relatorio.Detail.Height = 1;
  Relatorio.Detail.add(sub);
  Relatorio.setPipeline(&FUmaLinha);
}

// Gives one row per decree and source, summing the DESALD lines. Sorting is by source, date and
// decree number; the source is cast to text, so "10" comes before "9". The grouping goes by
// position, so a new column before VALOR means renumbering GROUP BY and ORDER BY.
QString TdmModelo4x::SQLDecretos() const {
  const TFiltroSQL ent = CondicaoEntidade(QStringLiteral("X.EMPRESA"));
  return QStringLiteral("SELECT A.DECRETO, CAST(A.DTLAN AS DATE) AS DTLAN, A.DECRETONUM, ") +
         fonteDecreto(FConfig.Grupo) +
         QStringLiteral(
             ", CAST(SUM(Z.VALOR) AS NUMERIC(18,2)) AS VALOR FROM DESALD Z"
             " INNER JOIN CADDECRETO A ON A.DECRETO = Z.DECRETO INNER JOIN DESDIS X ON X.FICHA = Z.FICHA") +
         juncaoFonte(FConfig.Grupo) +
         QStringLiteral(" WHERE Z.IE = :IE AND A.DTLAN >= :DTINI AND A.DTLAN < :DTFIM_SEGUINTE") +
         (ent.Vazio() ? QString() : QStringLiteral(" AND ") + ent.Sql) +
         QStringLiteral(" GROUP BY 1, 2, 3, 4, 5 ORDER BY 4, 2, 3");
}

// The tables and conditions repeat those of SQLDecretos, so TOTALABERTO of a source equals the sum
// of its decree lines. A filter changed in one query has to change in the other. Le reads these
// columns by position.
QString TdmModelo4x::SQLResumo() const {
  const TFiltroSQL ent = CondicaoEntidade(QStringLiteral("X.EMPRESA"));
  return QStringLiteral("SELECT ") + fonteDecreto(FConfig.Grupo) +
         QStringLiteral(
             ", CAST(SUM(Z.VALOR) AS NUMERIC(18,2)) AS TOTALABERTO FROM DESALD Z"
             " INNER JOIN CADDECRETO A ON A.DECRETO = Z.DECRETO INNER JOIN DESDIS X ON X.FICHA = Z.FICHA") +
         juncaoFonte(FConfig.Grupo) +
         QStringLiteral(" WHERE Z.IE = :IE AND A.DTLAN >= :DTINI AND A.DTLAN < :DTFIM_SEGUINTE") +
         (ent.Vazio() ? QString() : QStringLiteral(" AND ") + ent.Sql) +
         QStringLiteral(" GROUP BY 1, 2 ORDER BY 1");
}

// Run it after setSQL, since the parameters come from the query text. IE and DTFIM_SEGUINTE are
// set only when the text has them; DTINI is required. The upper bound is the day after the last
// date and is compared with `<`: for a period ending on the 31st, entries made at any hour of the
// 31st still count.
void TdmModelo4x::Liga(TFDQuery& q) const {
  if (q.Params().FindParam(QStringLiteral("IE")))
    q.ParamByName(QStringLiteral("IE")).setAsInteger(FConfig.IE);
  q.ParamByName(QStringLiteral("DTINI")).setAsDate(DataInicial());
  if (q.Params().FindParam(QStringLiteral("DTFIM_SEGUINTE")))
    q.ParamByName(QStringLiteral("DTFIM_SEGUINTE")).setAsDate(DataFinal().addDays(1));
  CondicaoEntidade(QStringLiteral("X.EMPRESA")).Aplica(q);
}

bool TdmModelo4x::Le() {
  TDadosMoldura m;
  m.Entidade = FiltroTela.Entidade;
  m.DataInicial = FiltroTela.DtIni;
  m.DataFinal = FiltroTela.DtFim;
  m.Regioes[0] = FiltroTela.RegiaoEsq;
  m.Regioes[1] = FiltroTela.RegiaoCen;
  m.Regioes[2] = FiltroTela.RegiaoDir;
  m.Consolidado = FiltroTela.lblCons;
  // A blank first date gets its own message here, before Prepara sees the rest of the input.
  if (FiltroTela.DtIni.trimmed().isEmpty()) {
    Aviso(MsgDataInvalida(QStringLiteral("inicial"), FiltroTela.DtIni), TMsgDlgType::mtWarning);
    return false;
  }
  if (!Prepara(m)) return false;
  {
    TFDQuery q(&Conexao);
    q.setSQL(SQLDecretos());
    Liga(q);
    q.Open();
    Carrega(q, CdsRel);
  }
  // Must come before the loop below, which asks Recurso for each source.
  LeRecursos();
  TFDQuery q(&Conexao);
  q.setSQL(SQLResumo());
  Liga(q);
  q.Open();
  // appendRow below gives its values in exactly this order.
  CdsResumo.setFields({QStringLiteral("FONCODIGO"), QStringLiteral("FONCODIGONOME"),
                       QStringLiteral("TOTALABERTO"), QStringLiteral("RECURSO"), QStringLiteral("SALDO")});
  // The opened credits drive this loop, so a source that has a resource but no credit in the
  // period gets no summary line. The code is trimmed because the resource maps have trimmed keys.
  // With a resource of 1,000.00 and 1,200.00 opened, SALDO is -200.00.
  for (; !q.Eof(); q.Next()) {
    const QString fonte = q.Fields(0).AsString().trimmed();
    const Currency aberto = q.Fields(2).AsCurrency();
    const Currency recurso = Recurso(fonte);
    CdsResumo.appendRow({fonte, q.Fields(1).Value(), QVariant::fromValue(aberto),
                         QVariant::fromValue(recurso), QVariant::fromValue(recurso - aberto)});
  }
  return true;
}

void TdmModelo4x::Imprimir() {
  if (!Le()) return;
  // Testing the decree lines is enough, as the summary is drawn from the same rows.
  if (CdsRel.rowCount() == 0) {
    Aviso(QStringLiteral("Não há dados para impressão"), TMsgDlgType::mtInformation);
    return;
  }
  Emite();
}

// ---------------------------------------------------------------- model 44

TdmModelo44::TdmModelo44(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas)
    : TdmModelo4x(kSuperavit, conexao, cadCli, assinaturas) {}

QString TdmModelo44::SQLSuperavit() const {
  // Each part of the union has the entity in a different table, so the condition is built per
  // column. An empty condition adds nothing, not even the AND.
  auto ent = [this](const char* coluna) {
    const TFiltroSQL f = CondicaoEntidade(QString::fromLatin1(coluna));
    return f.Vazio() ? QString() : QStringLiteral(" AND ") + f.Sql;
  };
  // Three sources of amounts are stacked: account movements up to and including DTINI, unpaid
  // commitments, and extra-budgetary balances. Each part fills its own columns and puts zeros in
  // the others, so the outer sum gives one row per source. UNION ALL matters: a plain UNION would
  // merge two equal balances of the same source. A blank FRC falls back to the source in DESDIS.
  // `1 = 1` gives the entity's AND something to follow, and the brackets around the OR make that
  // AND apply to both prefixes.
  return QStringLiteral(
             "SELECT FONCODIGO, CAST(SUM(SALDO) AS NUMERIC(18,2)) AS SALDO, CAST(SUM(EXTRA) AS "
             "NUMERIC(18,2)) AS "
             "EXTRA, CAST(SUM(A_LIQUIDAR) AS NUMERIC(18,2)) AS A_LIQUIDAR, CAST(SUM(LIQUIDADO) AS "
             "NUMERIC(18,2)) "
             "AS LIQUIDADO, CAST(SUM(RP_ALIQUIDAR) AS NUMERIC(18,2)) AS RP_ALIQUIDAR,"
             " CAST(SUM(RP_LIQUIDADO) AS NUMERIC(18,2)) AS RP_LIQUIDADO FROM ("
             "SELECT CAST(D.FONCODIGO AS VARCHAR(4)) AS FONCODIGO, SUM(O.CREDI - O.DEBIT) AS SALDO,"
             " 0 AS EXTRA, 0 AS A_LIQUIDAR, 0 AS LIQUIDADO, 0 AS RP_ALIQUIDAR, 0 AS RP_LIQUIDADO"
             " FROM DESCON_DETALHE D INNER JOIN DESCON ON DESCON.CONTA = D.CONTA"
             " INNER JOIN ORDCAI O ON O.CONTA = D.CONTA AND O.CONTAD = D.CONTAD"
             " WHERE O.DTLAN <= :DTINI") +
         ent("DESCON.EMPRESA") +
         QStringLiteral(
             " GROUP BY 1 UNION ALL "
             "SELECT CAST(COALESCE(NULLIF(TRIM(A.FRC), ''), DESDIS.FONCODIGO) AS VARCHAR(4)), 0, 0,"
             " SUM(IIF(DESDIS.EXTRA = 'N', C.NPROCESSADO, 0)), SUM(IIF(DESDIS.EXTRA = 'N', C.PROCESSADO, 0)),"
             " SUM(IIF(DESDIS.BALCO STARTING WITH '3211', C.NPROCESSADO, 0)),"
             " SUM(IIF(DESDIS.BALCO STARTING WITH '3211', C.PROCESSADO, 0))"
             " FROM CALCULA_APAGAR(:DTINI) C INNER JOIN DESPES A ON A.PKEMP = C.PKEMP"
             " INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHA WHERE 1 = 1") +
         ent("DESDIS.EMPRESA") +
         QStringLiteral(
             " GROUP BY 1 UNION ALL "
             "SELECT CAST(EXTRA.FONCODIGO AS VARCHAR(4)), 0, EXTRA.SALDO, 0, 0, 0, 0"
             " FROM SALDO_EXTRA_DATA(:DTINI, :DTINI) SE INNER JOIN EXTRA ON EXTRA.EXTRA = SE.EXTRA"
             " WHERE (EXTRA.BALCO_TCE STARTING WITH '2188' OR EXTRA.BALCO_TCE STARTING WITH '113')") +
         ent("EXTRA.EMPRESA") + QStringLiteral(") GROUP BY 1");
}

void TdmModelo44::LeRecursos() {
  CdsSup.clear();
  TFDQuery q(&Conexao);
  q.setSQL(SQLSuperavit());
  q.ParamByName(QStringLiteral("DTINI")).setAsDate(DataInicial());
  // Only the parameter values are used here. This relies on the condition having the same
  // parameter names whichever column it is built for.
  CondicaoEntidade(QStringLiteral("X.EMPRESA")).Aplica(q);
  q.Open();
  for (; !q.Eof(); q.Next()) {
    // The indexes follow the outer SELECT of SQLSuperavit; reordering its columns would silently
    // mix up the amounts.
    TSuperavitFonte s;
    s.SALDO = q.Fields(1).AsCurrency();
    s.EXTRA = q.Fields(2).AsCurrency();
    s.A_LIQUIDAR = q.Fields(3).AsCurrency();
    s.LIQUIDADO = q.Fields(4).AsCurrency();
    s.RP_ALIQUIDAR = q.Fields(5).AsCurrency();
    s.RP_LIQUIDADO = q.Fields(6).AsCurrency();
    // Everything owed is taken from the bank balance. A SALDO of 1,000 with deductions of 100,
    // 200, 50, 30 and 20 leaves 600; the result may be negative.
    s.SUF = s.SALDO - s.EXTRA - s.A_LIQUIDAR - s.LIQUIDADO - s.RP_ALIQUIDAR - s.RP_LIQUIDADO;
    CdsSup[q.Fields(0).AsString().trimmed()] = s;
  }
}

Currency TdmModelo44::Recurso(const QString& fonte) {
  const auto it = CdsSup.find(fonte);
  // A source without a row counts as zero, so its summary balance is minus the total opened.
  return it == CdsSup.end() ? Currency() : it->second.SUF;
}

// ---------------------------------------------------------------- model 45

TdmModelo45::TdmModelo45(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas)
    : TdmModelo4x(kExcesso, conexao, cadCli, assinaturas) {}

void TdmModelo45::LeRecursos() {
  // Needed because the loop adds to the map; a second Le would otherwise double the totals.
  FExcesso.clear();
  const QString pasta = PastaDados.isEmpty() ? RetornaCaminhoBase(QStringLiteral("D")) : PastaDados;
  // No separator is inserted, so the folder must end with one.
  const QString arquivo = pasta + QStringLiteral("MODELO45.XML");
  // Without the file the map stays empty and each source gets a zero resource.
  if (!QFile::exists(arquivo)) return;
  TClientDataSet cds(TClientDataSet::Kind::Plain);
  cds.LoadFromFile(arquivo);
  for (cds.First(); !cds.Eof(); cds.Next()) {
    if (cds.FieldByName(QStringLiteral("EMPRESA")).AsInteger() != Entidade()) continue;
    // Several rows for the same group add up: 300.00 and 200.00 give 500.00.
    FExcesso[cds.FieldByName(QStringLiteral("FONCODIGO")).AsString().trimmed()] +=
        cds.FieldByName(QStringLiteral("TOTALEXCESSO")).AsCurrency();
  }
}

Currency TdmModelo45::Recurso(const QString& fonte) {
  const auto it = FExcesso.find(fonte);
  return it == FExcesso.end() ? Currency() : it->second;
}
