/*
 * Builds the account ledger of the trial balance from the journal table and prints it.
 * PreparaRazao runs two queries, one for the balance each account and fund kind had before the
 * period and one for the period's entries, and joins them in memory into rows with a running
 * balance. preencheDados copies those rows into the object's memory pipeline with the totals of
 * their block, and Relatorio lays out the bands that read it. ImprimiR chains these steps. The row
 * order set by the second query carries through to the print: a block is a run of neighbouring
 * rows with the same CONTA.
 */
#include "balance/TdmImprimeRazao.h"

#include <map>
#include <utility>

#include "core/data/FDQuery.h"
#include "core/reporting/ImprimeRelatorio.h"

namespace {

// A null in the entry's own fund kind falls back to the chart's, and then to "-". The same
// expression selects, groups and filters in both queries; if they differed, the earlier balances
// would not be found under the entry's key.
const QString kISF = QStringLiteral("coalesce(condia_tce.isf,conpla_tce.identificador_sup_finan,'-')");

// The ticked entry kinds: their first two characters, each a bound value;
// "-" or an empty item is an entry without kind.
QString filtroIE(const QStringList& itens, QVariantList& valores) {
  // The items "4 - a", "- b" and "32 - c" give "4", "-" and "32" from their first two characters,
  // and so the condition ( IE = :IE0 or IE IS NULL or IE = :IE1).
  QStringList partes;
  for (const QString& item : itens) {
    const QString codigo = item.left(2).trimmed();
    if (codigo.isEmpty() || codigo == u"-") {
      partes << QStringLiteral(" IE IS NULL");
    } else {
      // The placeholder takes the list's size before the append, so :IE0 is bound from valores[0].
      // The null test uses no number, which keeps names and positions in step.
      partes << QStringLiteral(" IE = :IE") + QString::number(valores.size());
      valores << codigo.toInt();
    }
  }
  // The brackets keep the "or" inside the chain of ANDs it is appended to. With nothing ticked the
  // result is empty and the caller adds no condition on the kind.
  return partes.isEmpty() ? QString() : u'(' + partes.join(QStringLiteral(" or ")) + u')';
}

}  // namespace

// Returns the entries with their balance before and after, counted as debit minus credit. The
// first query's balances wait in a map and are picked up when the second query reaches a new
// account and fund kind, so an account with an earlier balance but no entry in the period yields
// no row. An empty filter field adds no condition.
std::vector<TLancamentoRazao> TdmImprimeRazao::PreparaRazao(const TFiltros& Param) {
  const bool encerramento = Param.Tag == 13 || Param.Tag == 14;
  QVariantList ies;
  const QString ie = filtroIE(Param.CheckListBox1, ies);
  const bool porEntidade = Param.REntidade == 1 && !Param.editempresa.trimmed().isEmpty();
  const bool porConta = !Param.dbbalco.trimmed().isEmpty();
  // The "-" choice counts as no filter, the same as an empty one.
  const bool porISF = !Param.COMBOISF.trimmed().isEmpty() && Param.COMBOISF.trimmed() != u"-";

  // One binder serves both queries. The IE, DE and ATE parameters are looked up first because a
  // query may lack them: for a closing the balance query has no :IE0, and it uses only one of the
  // two dates. UG, BALCO and ISF need no lookup, since both SQL texts add them under the same
  // flags.
  auto bind = [&](TFDQuery& q) {
    for (int i = 0; i < ies.size(); ++i)
      if (q.Params().FindParam(QStringLiteral("IE") + QString::number(i)))
        q.ParamByName(QStringLiteral("IE") + QString::number(i)).setValue(ies[i]);
    if (porEntidade) q.ParamByName(QStringLiteral("UG")).setAsInteger(Param.editempresa.trimmed().toInt());
    // The account is a prefix: "111" also brings in the accounts below it, such as "11101".
    if (porConta) q.ParamByName(QStringLiteral("BALCO")).setAsString(Param.dbbalco.trimmed() + u'%');
    if (porISF) q.ParamByName(QStringLiteral("ISF")).setAsString(Param.COMBOISF.trimmed());
    if (q.Params().FindParam(QStringLiteral("DE"))) q.ParamByName(QStringLiteral("DE")).setAsDate(Param.de);
    if (q.Params().FindParam(QStringLiteral("ATE")))
      q.ParamByName(QStringLiteral("ATE")).setAsDate(Param.ate);
  };

  // Balances before the period (for the closing months: up to its end, of
  // the kinds before the closing ones).
  QString c1;
  // For a closing the ticked kinds are ignored here and limit only the entries query. With Tag 13
  // an entry of kind 31 counts in the earlier balance and one of kind 32 does not; with Tag 14
  // kind 33 still counts and 34 does not. A null kind fails both comparisons.
  if (Param.Tag == 13)
    c1 += QStringLiteral(" AND IE<32");
  else if (Param.Tag == 14)
    c1 += QStringLiteral(" AND IE<=33");
  else if (!ie.isEmpty())
    c1 += QStringLiteral(" AND ") + ie;
  if (porEntidade) c1 += QStringLiteral(" AND condia_tce.UG = :UG");
  if (porConta) c1 += QStringLiteral(" AND condia_tce.balco LIKE :BALCO");
  // An ordinary period stops short of DE. With a start on 1 March the earlier balance ends in
  // February and the entries query begins on 1 March, so that no day counts twice.
  if (encerramento ? Param.ate.isValid() : Param.de.isValid())
    c1 += encerramento ? QStringLiteral(" AND DATAE <= :ATE") : QStringLiteral(" AND DATAE < :DE");
  if (porISF) c1 += QStringLiteral(" AND ") + kISF + QStringLiteral(" = :ISF");
  // The key is the trimmed account and fund kind. The lookup further down trims in the same way;
  // padded values would not match.
  std::map<std::pair<QString, QString>, Currency> anteriores;
  {
    TFDQuery q(&FConexao);
    q.setSQL(QStringLiteral("select CONDIA_TCE.BALCO, ") + kISF +
             QStringLiteral(
                 " ISF, CAST(SUM(condia_tce.DEBIT)-SUM(CONDIA_TCE.CREDI) AS NUMERIC(18,2)) SALDO_ANTERIOR "
                 "from condia_tce inner join conpla_tce on conpla_tce.balco=condia_tce.balco where not "
                 "condia_tce.balco is null ") +
             c1 + QStringLiteral(" GROUP BY 1,2 order by 1,2"));
    bind(q);
    q.Open();
    for (; !q.Eof(); q.Next())
      anteriores[{q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed()}] =
          q.Fields(2).AsCurrency();
  }

  QString c2;
  if (!ie.isEmpty()) c2 += QStringLiteral(" AND ") + ie;
  if (porConta) c2 += QStringLiteral(" AND condia_tce.balco LIKE :BALCO");
  if (porEntidade) c2 += QStringLiteral(" AND condia_tce.UG = :UG");
  if (Param.de.isValid()) c2 += QStringLiteral(" AND condia_tce.DATAE >= :DE");
  if (Param.ate.isValid()) c2 += QStringLiteral(" AND condia_tce.DATAE <= :ATE");
  if (porISF) c2 += QStringLiteral(" AND ") + kISF + QStringLiteral(" = :ISF");
  TFDQuery q(&FConexao);
  // This order is a condition for the loop below and for preencheDados, which both find a block by
  // comparing neighbours. The entity comes before the date, so the running balance goes through
  // all the dates of entity 1 before it starts on entity 2.
  q.setSQL(QStringLiteral("select condia_tce.balco, ") + kISF +
           QStringLiteral(
               " ISF, condia_tce.UG, condia_tce.DATAE, conpla_tce.d_c tipo, conpla_tce.titco, "
               "condia_tce.DISCRI, condia_tce.DEBIT, condia_tce.CREDI from condia_tce inner join conpla_tce "
               "on conpla_tce.balco=condia_tce.balco where not condia_tce.balco is null ") +
           c2 + QStringLiteral(" order by 1,2,3,4"));
  bind(q);
  q.Open();
  std::vector<TLancamentoRazao> r;
  QString contaAntiga;
  Currency saldo, saldoAnterior;
  for (; !q.Eof(); q.Next()) {
    TLancamentoRazao l;
    l.BALCO = q.Fields(0).AsString().trimmed();
    l.ISF = q.Fields(1).AsString().trimmed();
    l.UG = q.Fields(2).AsInteger();
    l.DATAE = q.Fields(3).AsDate();
    l.TIPO = q.Fields(4).AsString().trimmed();
    l.TITCO = q.Fields(5).AsString().trimmed();
    l.DISCRI = q.Fields(6).AsString().trimmed();
    l.DEBIT = q.Fields(7).IsNull() ? Currency() : q.Fields(7).AsCurrency();
    l.CREDI = q.Fields(8).IsNull() ? Currency() : q.Fields(8).AsCurrency();
    const QString conta = l.BALCO + l.ISF;
    l.CONTA = l.BALCO + u'(' + l.ISF + u')';
    // A new account or fund kind restarts the balance from the map, or from zero if nothing came
    // before. With 100.00 before the period, a debit of 50.00 gives 150.00 and D; a credit of
    // 200.00 then gives -50.00 and C, with 150.00 as that row's SALDO_ANTERIOR.
    if (conta != contaAntiga) {
      const auto a = anteriores.find({l.BALCO, l.ISF});
      saldo = saldoAnterior = a == anteriores.end() ? Currency() : a->second;
    }
    l.SALDO_ANTERIOR = saldoAnterior;
    saldo += l.DEBIT - l.CREDI;
    l.SALDO = saldo;
    // A zero balance is marked D. SALDO itself keeps its sign.
    l.D_C = saldo.isNegative() ? QStringLiteral("C") : QStringLiteral("D");
    l.D_C_ANTERIOR = l.SALDO_ANTERIOR.isNegative() ? QStringLiteral("C") : QStringLiteral("D");
    saldoAnterior = saldo;
    contaAntiga = conta;
    r.push_back(std::move(l));
  }
  return r;
}

namespace {

// The names must stay in the order of the values given to appendRow in preencheDados, which carry
// no names of their own. CHAVE receives the entry's CONTA.
const QStringList kCamposRazao = {
    "BALCO",     "CHAVE",      "CABECALHO",  "TITCO",        "DATAE",          "UG",           "DISCRI",
    "DEBIT",     "CREDI",      "SALDO",      "D_C",          "SALDO_ANTERIOR", "D_C_ANTERIOR", "SOMADEBIT",
    "SOMACREDI", "SALDODEBIT", "SALDOCREDI", "DC_MOVIMENTO", "SALDO_ATUAL",    "DC_ATUAL",     "LINHA"};

// Each entry carries the totals of its block (account and fund kind), so that
// the block's header reads its first entry and the footer its last one.
void preencheDados(const std::vector<TLancamentoRazao>& r, TMemoryPipeline& dados) {
  dados.setFields(kCamposRazao);
  size_t inicio = 0;
  // Each block is walked twice: once to add it up and find its end, once to write its rows with
  // those sums. The inner loop takes at least r[inicio], so fim - 1 is valid and the outer loop
  // moves on. An empty list writes no rows.
  while (inicio < r.size()) {
    size_t fim = inicio;
    Currency deb, cre;
    while (fim < r.size() && r[fim].CONTA == r[inicio].CONTA) {
      deb += r[fim].DEBIT;
      cre += r[fim].CREDI;
      ++fim;
    }
    const TLancamentoRazao& ultimo = r[fim - 1];
    const Currency liquido = deb - cre;
    // Unlike a balance, a net movement of zero gets no letter. Debits of 50.00 and credits of
    // 200.00 give -150.00: the letter is C, SALDOCREDI gets 150.00 and SALDODEBIT zero.
    const QString dcMov = liquido.isZero()       ? QString()
                          : liquido.isNegative() ? QStringLiteral("C")
                                                 : QStringLiteral("D");
    const QString cabecalho =
        r[inicio].BALCO + QStringLiteral(" - ") + r[inicio].ISF + QStringLiteral(" (") + r[inicio].D_C + u')';
    for (size_t i = inicio; i < fim; ++i) {
      const TLancamentoRazao& l = r[i];
      // The last value alternates 0 and 1 over the whole list, without restarting at a new block;
      // the detail band reads it to show or hide its shading.
      dados.appendRow({l.BALCO,
                       l.CONTA,
                       cabecalho,
                       l.TITCO,
                       l.DATAE,
                       l.UG,
                       l.DISCRI,
                       ValorRelatorio(l.DEBIT),
                       ValorRelatorio(l.CREDI),
                       ValorRelatorio(l.SALDO),
                       l.D_C,
                       ValorRelatorio(l.SALDO_ANTERIOR),
                       l.D_C_ANTERIOR,
                       ValorRelatorio(deb),
                       ValorRelatorio(cre),
                       ValorRelatorio(liquido.isNegative() ? Currency() : liquido),
                       ValorRelatorio(liquido.isNegative() ? -liquido : Currency()),
                       dcMov,
                       ValorRelatorio(ultimo.SALDO),
                       ultimo.D_C,
                       static_cast<int>(i % 2)});
    }
    inicio = fim;
  }
}

// An amount is 28 wide and Relatorio sets its amount columns 30 apart, which leaves a gap of 2.
// semZero blanks a zero, so that two fields can share one place.
TReportElement valor(const char* nome, const char* campo, double left, double top, const char* formato,
                     bool semZero = false) {
  TReportElement e =
      TReportElement::dbText(QString::fromLatin1(nome), QString::fromLatin1(campo), left, top, 28);
  e.DisplayFormat = QString::fromLatin1(formato);
  e.Alignment = TTextAlign::Right;
  e.BlankWhenZero = semZero;
  e.Font.Size = 7;
  return e;
}

}  // namespace

// Fills FDados from the rows and lays the report out in a local object before handing it to
// FRelatorio. The reference returned is to that member, so it is valid only while this object
// lives.
TReport& TdmImprimeRazao::Relatorio(const std::vector<TLancamentoRazao>& Linhas,
                                    const TCabecalhoImpressao& cab) {
  preencheDados(Linhas, FDados);
  TReport r;
  r.Name = QStringLiteral("relatorio");
  r.Title = QStringLiteral("R A Z Ã O ");
  r.Page.Paper = TPaperSize::Letter;
  const double w = r.Page.printableWidth();
  // Balances print without a minus because a D/C letter stands beside them. The debit and credit
  // columns have no letter and keep their sign.
  const char* kSemSinal = "#,0.00;#,0.00";
  const char* kComSinal = "#,0.00;-#,0.00";
  // Columns: date, entity, history, debit, credit, balance, D/C.
  const double xUG = 20, xHist = 30, xDeb = w - 98, xCre = w - 68, xSaldo = w - 38, xDC = w - 8;

  TReportBand& cabeca = r.PageHeader;
  // h is the height taken by the client block; the title and the band's own height are set from
  // it.
  const double h = BlocoCliente(cabeca, cab, w);
  cabeca
      .add(
          TReportElement::systemVariable("PAGINA", TSystemVariable::PageNo, w - 40, 0, 40, TTextAlign::Right))
      .Text = QStringLiteral("Página: ");
  TReportElement& tit =
      cabeca.add(TReportElement::label("PPTITULO", QStringLiteral("R A Z Ã O "), 0, h, w, 7));
  tit.Font.Size = 16;
  tit.Font.Bold = true;
  tit.Alignment = TTextAlign::Center;
  cabeca.add(TReportElement::label("PPTIT1", QString(), 0, h + 7, w));
  cabeca.Height = h + 11;

  // The outer group gives each account a new page. The inner one breaks on CHAVE, which joins
  // account and fund kind, so the same fund kind in the next account still opens a block of its
  // own.
  r.addGroup(QStringLiteral("BALCO"), QStringLiteral("BALCO")).NewPage = true;
  TReportGroup& g = r.addGroup(QStringLiteral("ISF"), QStringLiteral("CHAVE"));
  TReportBand& gh = g.Header;
  gh.Stretch = true;
  gh.add(TReportElement::dbText("Variable2", "CABECALHO", 0, 0, w, 4.5)).Font.Bold = true;
  TReportElement& titco = gh.add(TReportElement::dbText("TITCO", "TITCO", 0, 4.5, w, 4));
  titco.Font.Bold = titco.WordWrap = titco.Stretch = true;
  gh.add(TReportElement::line("REGRA1", 9, w));
  const std::pair<const char*, double> colunas[] = {{"DATA", 0},      {"UG", xUG},       {"HISTÓRICO", xHist},
                                                    {"DÉBITO", xDeb}, {"CRÉDITO", xCre}, {"SALDO", xSaldo},
                                                    {"D/C", xDC}};
  // The test on x picks the three amount columns, whose headings take the width and alignment of
  // the amounts below them.
  for (const auto& [texto, x] : colunas) {
    TReportElement& e =
        gh.add(TReportElement::label(QStringLiteral("COL_") + QString::number(x), QString::fromUtf8(texto), x,
                                     9.5, x >= xDeb && x < xDC ? 28 : 12, 4));
    e.Font.Size = 7;
    e.Font.Bold = true;
    if (x >= xDeb && x < xDC) e.Alignment = TTextAlign::Right;
  }
  gh.add(TReportElement::line("REGRA2", 13.5, w));
  gh.add(TReportElement::label("LBL_ANTERIOR", QStringLiteral("S A L D O   A N T E R I O R . . . ."), xHist,
                               14, 80))
      .Font.Size = 7;
  gh.add(valor("SALDO_ANTERIOR", "SALDO_ANTERIOR", xSaldo, 14, kSemSinal));
  gh.add(TReportElement::dbText("D_C_ANTERIOR", "D_C_ANTERIOR", xDC, 14, 8)).Font.Size = 7;
  gh.Height = 18.5;

  TReportBand& d = r.Detail;
  d.Height = 4;
  d.Stretch = true;
  TReportElement fundo = TReportElement::label("LINHA", {}, 0, 0, w, 4);
  fundo.Kind = TElementKind::Shape;
  fundo.BrushColor = QColor(235, 235, 235);
  fundo.PenColor = QColor(235, 235, 235);
  d.add(fundo);
  TReportElement data = TReportElement::dbText("DATAE", "DATAE", 0, 0, 20);
  data.DisplayFormat = QStringLiteral("dd/mm/yyyy");
  data.Font.Size = 7;
  d.add(data);
  d.add(TReportElement::dbText("UG", "UG", xUG, 0, 10)).Font.Size = 7;
  TReportElement& hist = d.add(TReportElement::dbText("DISCRI", "DISCRI", xHist, 0, xDeb - xHist - 2));
  hist.Font.Size = 7;
  hist.WordWrap = hist.Stretch = true;
  d.add(valor("DEBIT", "DEBIT", xDeb, 0, kComSinal));
  d.add(valor("CREDI", "CREDI", xCre, 0, kComSinal));
  d.add(valor("SALDO", "SALDO", xSaldo, 0, kSemSinal));
  d.add(TReportElement::dbText("D_C", "D_C", xDC, 0, 8)).Font.Size = 7;
  // Odd records print over the grey band.
  d.BeforePrint = [](TReportBand& banda, IReportPipeline* dados) {
    if (TReportElement* e = banda.element(QStringLiteral("LINHA")))
      e->Visible = dados && dados->value(QStringLiteral("LINHA")).toInt() == 0;
  };

  TReportBand& gf = g.Footer;
  gf.add(TReportElement::line("REGRA3", 0, w));
  gf.add(TReportElement::label("LBL_MOVIMENTO", QStringLiteral("M O V I M E N T O   P E R I O D O . . ."),
                               xHist, 0.5, 80))
      .Font.Size = 7;
  gf.add(valor("SOMADEBIT", "SOMADEBIT", xDeb, 0.5, kComSinal));
  gf.add(valor("SOMACREDI", "SOMACREDI", xCre, 0.5, kComSinal));
  // These two fields lie on the same spot. At most one is not zero and the other prints blank, so
  // a block without net movement leaves the space empty.
  gf.add(valor("saldodebit", "SALDODEBIT", xSaldo, 0.5, kSemSinal, true));
  gf.add(valor("saldocredi", "SALDOCREDI", xSaldo, 0.5, kSemSinal, true));
  gf.add(TReportElement::dbText("ppVariable1", "DC_MOVIMENTO", xDC, 0.5, 8)).Font.Size = 7;
  gf.add(TReportElement::line("REGRA4", 4.5, w));
  gf.add(TReportElement::label("LBL_ATUAL", QStringLiteral("S A L D O   A T U A L . . . . . . . . ."), xHist,
                               5, 80))
      .Font.Size = 7;
  gf.add(valor("SALDO_ATUAL", "SALDO_ATUAL", xSaldo, 5, kSemSinal));
  gf.add(TReportElement::dbText("DC_ATUAL", "DC_ATUAL", xDC, 5, 8)).Font.Size = 7;
  gf.add(TReportElement::line("REGRA5", 9.5, w, 0.5));
  gf.Height = 11;

  r.PageFooter.Height = 2;
  r.PageFooter.add(TReportElement::line("RODAPE", 1, w));
  r.Summary.Height = 0;

  FRelatorio.assignLayout(r);
  // The handler captures nothing and works on the band it is handed, so it stays valid on
  // FRelatorio once the local report is gone.
  FRelatorio.Detail.BeforePrint = r.Detail.BeforePrint;
  AdicionaAssinaturas(FRelatorio, FAssinaturas, cab);
  FRelatorio.setPipeline(&FDados);
  return FRelatorio;
}

void TdmImprimeRazao::ImprimiR(const TFiltros& Param, const TCabecalhoImpressao& Cabecalho,
                               const QString& ArquivoPDF) {
  // Relatorio fills FDados, so the move to its first row has to come after this call and before
  // the print.
  TReport& r = Relatorio(PreparaRazao(Param), Cabecalho);
  FDados.first();
  ImprimeRelatorio(r, ArquivoPDF);
}
