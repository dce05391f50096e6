// The consolidated ledger accounts: see UConsContRazao.h.
#include "reports/consolidados/UConsContRazao.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/TCadCli.h"
#include "core/reporting/DisplayFormat.h"
#include "core/reporting/TdmRelatorios.h"
#include "core/services/Mensagens.h"
#include "reports/comum/UAguardeVista.h"
#include "reports/consolidados/UConsExtOrcApoio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <vector>

namespace ConsContRazao {

// A period starting on 01/03/2024 is cut at 29/02/2024. The SQL takes entries up to this day as
// the balance before and entries from the first day on as movement, so the two ranges touch
// without sharing a day.
QDate DataCorte(const QDate& inicial) { return inicial.addDays(-1); }

QString DataAssinatura(const QDate& final) {
  const QDate ultimo(final.year(), final.month(), final.daysInMonth());
  // The quoted parts are literal text; without the quotes the d of each de would be read as a day
  // field.
  return DisplayFormat::formatDateTime(QStringLiteral("dd \"de\" mmmm \"de\" yyyy"),
                                       QDateTime(ultimo, QTime()));
}

// The two amounts of the month need no test here. In a result of Calcula() each accumulated amount
// is an opening balance plus the month's amount, so when the opening balances and DEVMOV and
// CREMOV are zero, DEBITOMES and CREDITOMES are zero too. An account with 100 of debit and 100 of
// credit in the period ends where it began but is kept, because DEVMOV or CREMOV is then not zero.
bool TSaldos::Zerado() const {
  return DEVANT.isZero() && CREANT.isZero() && DEVMOV.isZero() && CREMOV.isZero() && DEVSAL.isZero() &&
         CRESAL.isZero();
}

// Works out one printed line with its balance on one side only. For nature D with 500 and 200
// before the period and 100 and 50 in it, DEVANT is 300, DEVMOV 400, CREMOV 50 and DEVSAL 350,
// while CREANT and CRESAL stay untouched. The other nature with the same sums gives CREANT -300,
// DEVMOV 100, CREMOV -250 and CRESAL -350: a balance against the nature shows as negative and does
// not change sides.
TSaldos Calcula(const QString& dc, Currency debAnt, Currency creAnt, Currency debMov, Currency creMov) {
  TSaldos s;
  // Blanks around the letter are ignored; whatever is not D, an empty nature included, is treated
  // as credit.
  const bool devedora = dc.trimmed() == u"D";
  if (devedora)
    s.DEVANT = debAnt - creAnt;
  else
    s.CREANT = creAnt - debAnt;
  s.DEVMOV = s.DEVANT + debMov;
  s.CREMOV = s.CREANT + creMov;
  if (devedora)
    s.DEVSAL = s.DEVANT + debMov - creMov;
  else
    s.CRESAL = s.CREANT + creMov - debMov;
  s.DEBITOMES = debMov;
  s.CREDITOMES = creMov;
  return s;
}

}  // namespace ConsContRazao

using namespace ConsContRazao;

namespace {

// Must agree with the N1 to N9 columns of the SQL: the groups, the fields of CdsAnalitico and the
// field lookups are built by counting to it.
constexpr int kNiveis = 9;
// The eight amount columns follow this one, from 92 to 284.
constexpr double kNome = 92;   // width of the account column
constexpr double kValor = 24;  // width of an amount column
// Height opened at the top of the summary for the totals and the signature date.
constexpr double kResumo = 16;
const QString kFormato = QStringLiteral("#,0.00;-#,0.00");

// The eight amounts in the order of the columns.
const char* const kValores[] = {"DEVANT",     "CREANT", "DEBITOMES", "DEVMOV",
                                "CREDITOMES", "CREMOV", "DEVSAL",    "CRESAL"};

// The journal's entries up to the final date on accounts of the chart, each
// on its line: a bank account (its first seven digits among those of the
// client database's bank accounts) per entity and bank account, an account
// of an extra-budgetary code of the entry's entity per entity and code, any
// other account alone; per line the sums before the period (with the
// opening entries, kinds 0 to 2) and of the period (without them), and the
// parents of the account at the nine levels of the chart.
const char* const kSqlInicio =
    "SELECT L.ORDEM, L.BALCO, L.BALCO_ORIGEM, L.CONTABANCARIA, MAX(L.NOME_CONTA) AS NOME_CONTA,"
    " CP0.D_C, CP0.TIPO,"
    " CP1.BALCO AS N1, CP1.TITCO AS N1NOME, CP2.BALCO AS N2, CP2.TITCO AS N2NOME,"
    " CP3.BALCO AS N3, CP3.TITCO AS N3NOME, CP4.BALCO AS N4, CP4.TITCO AS N4NOME,"
    " CP5.BALCO AS N5, CP5.TITCO AS N5NOME, CP6.BALCO AS N6, CP6.TITCO AS N6NOME,"
    " CP7.BALCO AS N7, CP7.TITCO AS N7NOME, CP8.BALCO AS N8, CP8.TITCO AS N8NOME,"
    " CP9.BALCO AS N9, CP9.TITCO AS N9NOME,"
    " CAST(SUM(IIF(L.DATAE <= :CORTE OR L.IE IN (0, 1, 2), L.DEBIT, 0)) AS NUMERIC(18, 2)) AS DEBANT,"
    " CAST(SUM(IIF(L.DATAE <= :CORTE OR L.IE IN (0, 1, 2), L.CREDI, 0)) AS NUMERIC(18, 2)) AS CREANT,"
    " CAST(SUM(IIF(L.DATAE >= :INI AND L.IE NOT IN (0, 1, 2), L.DEBIT, 0)) AS NUMERIC(18, 2)) AS DEBMOV,"
    " CAST(SUM(IIF(L.DATAE >= :INI AND L.IE NOT IN (0, 1, 2), L.CREDI, 0)) AS NUMERIC(18, 2)) AS CREMOV"
    " FROM ("
    "SELECT K.DB, SUBSTRING(K.CONTA_ORIGEM FROM 1 FOR 1) AS ORDEM, K.CONTA_ORIGEM AS BALCO_ORIGEM, K.DATAE, "
    "K.IE,"
    " K.DEBIT, K.CREDI,"
    " CASE K.CLASSE"
    " WHEN 'B' THEN K.CONTA_ORIGEM || K.UG2 || RIGHT('0000' || CAST(COALESCE(DS.SEQUENCIAL, 0) AS "
    "VARCHAR(11)), 4)"
    " WHEN 'E' THEN K.CONTA_ORIGEM || K.UG2 || RIGHT('0000' || CAST(COALESCE(EX.EXTRA, 0) AS VARCHAR(11)), 4)"
    " ELSE K.CONTA_ORIGEM || '000000' END AS BALCO,"
    " IIF(K.CLASSE = 'B', K.CONTA, '') AS CONTABANCARIA,"
    " CASE K.CLASSE"
    " WHEN 'B' THEN K.CONTA_ORIGEM || K.UG2 || RIGHT('0000' || CAST(COALESCE(DS.SEQUENCIAL, 0) AS "
    "VARCHAR(11)), 4)"
    " || '    ' || COALESCE(DS.RECUR, '')"
    " WHEN 'E' THEN K.CONTA_ORIGEM || K.UG2 || RIGHT('0000' || CAST(COALESCE(EX.EXTRA, 0) AS VARCHAR(11)), 4)"
    " || '    ' || COALESCE(EX.DESCRICAO, '')"
    " ELSE K.CONTA_ORIGEM || '000000' || '    ' || COALESCE(K.TITCO, '') END AS NOME_CONTA"
    " FROM ("
    "SELECT C.DB, C.BALCO AS CONTA_ORIGEM, C.DATAE, C.IE, COALESCE(C.DEBIT, 0) AS DEBIT,"
    " COALESCE(C.CREDI, 0) AS CREDI, C.CONTA, C.UG, C.FICHA_DES, P.TITCO,"
    " RIGHT('00' || CAST(COALESCE(C.UG, 0) AS VARCHAR(11)), 2) AS UG2,"
    " CASE WHEN SUBSTRING(C.BALCO FROM 1 FOR 7) IN (SELECT SUBSTRING(DD.BALCO_TCE FROM 1 FOR 7) FROM DESCON "
    "DD"
    " INNER JOIN TABEMPRESA EE ON EE.EMPRESA = DD.EMPRESA AND EE.DB = DD.DB WHERE DD.BALCO_TCE IS NOT NULL";
// + the client database of the bank accounts
const char* const kSqlMeio =
    ") THEN 'B'"
    " WHEN EXISTS (SELECT 1 FROM EXTRA XX WHERE XX.BALCO_TCE = C.BALCO AND XX.EMPRESA = C.UG AND XX.DB = "
    "C.DB)"
    " THEN 'E' ELSE 'O' END AS CLASSE"
    " FROM CONDIA_TCE C INNER JOIN CONPLA_TCE P ON P.DB = C.DB AND P.BALCO = C.BALCO"
    " WHERE C.BALCO IS NOT NULL AND C.IE < 30 AND C.DATAE <= :FIM";
// + the client database of the entries
const char* const kSqlFim =
    ") K"
    " LEFT JOIN DESCON DS ON K.CLASSE = 'B' AND DS.DB = K.DB AND DS.CONTA = K.CONTA"
    " LEFT JOIN EXTRA EX ON K.CLASSE = 'E' AND EX.DB = K.DB AND EX.EMPRESA = K.UG AND EX.EXTRA = K.FICHA_DES"
    " AND (EX.BALCO NOT LIKE '3211%' AND EX.BALCO NOT LIKE '3237%')"
    ") L"
    " LEFT JOIN CONPLA_TCE CP0 ON CP0.DB = L.DB AND CP0.BALCO = L.BALCO_ORIGEM"
    " LEFT JOIN CONPLA_TCE CP1 ON CP1.DB = L.DB AND CP1.BALCO = CP0.N1"
    " LEFT JOIN CONPLA_TCE CP2 ON CP2.DB = L.DB AND CP2.BALCO = CP0.N2"
    " LEFT JOIN CONPLA_TCE CP3 ON CP3.DB = L.DB AND CP3.BALCO = CP0.N3"
    " LEFT JOIN CONPLA_TCE CP4 ON CP4.DB = L.DB AND CP4.BALCO = CP0.N4"
    " LEFT JOIN CONPLA_TCE CP5 ON CP5.DB = L.DB AND CP5.BALCO = CP0.N5 AND CP0.N5 <> CP0.N4"
    " LEFT JOIN CONPLA_TCE CP6 ON CP6.DB = L.DB AND CP6.BALCO = CP0.N6 AND CP0.N6 <> CP0.N5"
    " LEFT JOIN CONPLA_TCE CP7 ON CP7.DB = L.DB AND CP7.BALCO = CP0.N7 AND CP0.N7 <> CP0.N6"
    " LEFT JOIN CONPLA_TCE CP8 ON CP8.DB = L.DB AND CP8.BALCO = CP0.N8 AND CP0.N8 <> CP0.N7"
    " LEFT JOIN CONPLA_TCE CP9 ON CP9.DB = L.DB AND CP9.BALCO = CP0.N9 AND CP0.N9 <> CP0.N8"
    " GROUP BY L.ORDEM, L.BALCO, L.BALCO_ORIGEM, L.CONTABANCARIA, CP0.D_C, CP0.TIPO, CP1.BALCO, CP1.TITCO,"
    " CP2.BALCO, CP2.TITCO, CP3.BALCO, CP3.TITCO, CP4.BALCO, CP4.TITCO, CP5.BALCO, CP5.TITCO, CP6.BALCO,"
    " CP6.TITCO, CP7.BALCO, CP7.TITCO, CP8.BALCO, CP8.TITCO, CP9.BALCO, CP9.TITCO"
    " ORDER BY 1, 2, 3, 4";

QString nivel(const char* campo, int k) { return QString::fromLatin1(campo).arg(k); }

}  // namespace

TDmConsContRazao::TDmConsContRazao(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas)
    : TdmDemonstrativo(conexao, cadCli, assinaturas) {
  MontaMoldura({QStringLiteral("ConsContRazao"),
                QStringLiteral("DEMONSTRATIVO CONSOLIDADO DAS CONTAS DO RAZÃO"), TPageOrientation::Landscape,
                TEstiloAssinatura::Estilo2, false, true});
  // Comes after MontaMoldura() because it renames and moves elements that the frame has already
  // put on the report.
  montaCorpo();
}

QString TDmConsContRazao::ArquivoAnexos() {
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("qelto_anexos.xml"));
}

// Lays out the report once, with no data. Le() later fills Periodo, PpTitulo1, TipoRelatorio,
// ppDataAssinatura and PpDataRodape by looking them up by name, so a name changed here must be
// changed there as well; a lookup that fails is skipped without a message.
void TDmConsContRazao::montaCorpo() {
  TReport& r = Relatorio;
  const double largura = r.Page.printableWidth();
  TReportBand& h = r.PageHeader;
  if (TReportElement* e = r.element(QStringLiteral("lblTitulo"))) e->Name = QStringLiteral("PpTitulo1");
  if (TReportElement* e = r.element(QStringLiteral("ppPERIODO"))) {
    e->Name = QStringLiteral("Periodo");
    e->Font.Italic = true;
    e->Width = 90;
  }
  TReportElement& tipo =
      h.add(TReportElement::label(QStringLiteral("TipoRelatorio"), {}, largura - 60, 17.5, 60));
  tipo.Font.Italic = true;
  tipo.Alignment = TTextAlign::Right;
  // The framed caption row: the account column and four pairs of amounts.
  const double y = 30;
  TReportElement moldura = TReportElement::label(QStringLiteral("shpCab"), {}, 0, y, largura, 9);
  moldura.Kind = TElementKind::Shape;
  h.add(moldura);
  h.add(TReportElement::label(QStringLiteral("lblContas"), QStringLiteral("Contas Contábeis"), 1, y + 2.5,
                              kNome))
      .Font.Bold = true;
  const char* const pares[] = {"Saldo do Mês Anterior (R$)", "Movimento a Débito (R$)",
                               "Movimento a Crédito (R$)", "Saldo para o Mês Seguinte (R$)"};
  const char* const subs[][2] = {
      {"Devedor", "Credor"}, {"No Mês", "Até o Mês"}, {"No Mês", "Até o Mês"}, {"Devedor", "Credor"}};
  for (int i = 0; i < 4; ++i) {
    // Each pair is two amount columns wide: pair 1 starts at 92 + 48 = 140, and its second caption
    // at 164. The captions must follow the order of kValores, since valores() places the amounts
    // by index alone.
    const double x = kNome + i * 2 * kValor;
    TReportElement& p = h.add(TReportElement::label(QStringLiteral("lblPar%1").arg(i),
                                                    QString::fromUtf8(pares[i]), x, y + 0.5, 2 * kValor));
    p.Font.Bold = true;
    p.Alignment = TTextAlign::Center;
    for (int j = 0; j < 2; ++j) {
      TReportElement& s =
          h.add(TReportElement::label(QStringLiteral("lblSub%1%2").arg(i).arg(j),
                                      QString::fromUtf8(subs[i][j]), x + j * kValor, y + 4.5, kValor));
      s.Font.Bold = true;
      s.Alignment = TTextAlign::Right;
    }
  }
  h.Height = y + 10;

  // Puts the eight amounts under the caption columns of a band: plain fields in the detail, bold
  // sums in the group headers and the summary. The prefix keeps the names apart, as in dbDEVANT,
  // sumN1_DEVANT and totDEVANT.
  auto valores = [&](TReportBand& b, const QString& prefixo, bool soma, const QString& grupo, double top) {
    for (int i = 0; i < 8; ++i) {
      const QString campo = QString::fromLatin1(kValores[i]);
      TReportElement e = TReportElement::dbText(prefixo + campo, campo, kNome + i * kValor, top, kValor);
      e.DisplayFormat = kFormato;
      e.Alignment = TTextAlign::Right;
      if (soma) {
        e.Kind = TElementKind::Calc;
        e.Function = TCalcFunction::Sum;
        e.ResetGroup = grupo;
        // A group header prints before the lines it adds up, so its sum has to be found ahead. The
        // grand total has no group and prints after the last line.
        e.LookAhead = !grupo.isEmpty();
        e.Font.Bold = true;
      }
      b.add(e);
    }
  };

  // The nine levels of the chart, each header with the sums of its lines; a
  // header shows only where the account has that level.
  for (int k = 1; k <= kNiveis; ++k) {
    // Groups are added from level 1 inwards, so N1 is the outermost break and N9 the innermost.
    TReportGroup& g = r.addGroup(nivel("Grupo%1", k), nivel("N%1", k));
    g.KeepTogether = k == kNiveis;
    TReportBand& b = g.Header;
    b.Height = 4.5;
    const QString regiao = nivel("Nivel%1", k);
    b.Regions.push_back({regiao, 0, 4.5, true});
    TReportElement codigo = TReportElement::dbText(nivel("dbN%1", k), nivel("N%1", k), 0, 0.25, 40);
    TReportElement titulo =
        TReportElement::dbText(nivel("dbN%1NOME", k), nivel("N%1NOME", k), 40, 0.25, kNome - 41);
    codigo.Font.Bold = titulo.Font.Bold = true;
    titulo.WordWrap = titulo.Stretch = true;
    b.Stretch = true;
    codigo.Region = titulo.Region = regiao;
    b.add(codigo);
    b.add(titulo);
    valores(b, nivel("sumN%1_", k), true, g.Name, 0.25);
    // valores() knows nothing of regions, so its sums join the header's region afterwards;
    // otherwise they would still print when the level is hidden.
    for (TReportElement& e : b.Elements) e.Region = regiao;
    const QString campo = nivel("N%1", k);
    // Runs for each header just before it prints. Le() leaves the code blank where the account has
    // no such level, and the region with code, title and sums is then hidden; it is hidden too
    // when there is no pipeline. Field and region names are captured by value because the function
    // outlives this turn of the loop.
    b.BeforePrint = [campo, regiao](TReportBand& band, IReportPipeline* dados) {
      if (TReportRegion* rg = band.region(regiao))
        rg->Visible = dados && !dados->value(campo).toString().trimmed().isEmpty();
    };
  }

  TReportBand& d = r.Detail;
  d.Height = 4.5;
  d.Stretch = true;
  TReportElement& nome = d.add(TReportElement::dbText(QStringLiteral("dbNOME_CONTA"),
                                                      QStringLiteral("NOME_CONTA"), 0, 0.25, kNome - 1));
  nome.WordWrap = nome.Stretch = true;
  valores(d, QStringLiteral("db"), false, {}, 0.25);

  TReportBand& f = r.PageFooter;
  f.Height = 5;
  TReportElement& rodape = f.add(TReportElement::systemVariable(QStringLiteral("PpDataRodape"),
                                                                TSystemVariable::PrintDateTime, 0, 0.5, 60));
  // Hidden until Le() sets it from _DataRodape.
  rodape.Visible = false;
  f.add(TReportElement::systemVariable(QStringLiteral("ppPagina"), TSystemVariable::PageNoDesc, largura - 40,
                                       0.5, 40, TTextAlign::Right));

  // The totals and the signature date; the frame's signature blocks go below.
  TReportBand& s = r.Summary;
  // The frame's elements and regions move down together, so the signature blocks keep their
  // arrangement. This has to happen before the totals are added, or those would be moved as well.
  for (TReportElement& e : s.Elements) e.Top += kResumo;
  for (TReportRegion& rg : s.Regions) rg.Top += kResumo;
  s.Height += kResumo;
  TReportElement regra = TReportElement::line(QStringLiteral("linTotais"), 0.5, largura - kNome);
  regra.Left = kNome;
  s.add(regra);
  s.add(TReportElement::label(QStringLiteral("lblTotais"), QStringLiteral("Totais"), 0, 1.5, 40)).Font.Bold =
      true;
  valores(s, QStringLiteral("tot"), true, {}, 1.5);
  TReportElement& data = s.add(TReportElement::label(QStringLiteral("ppDataAssinatura"), {}, 0, 9, largura));
  data.Alignment = TTextAlign::Center;
  r.setPipeline(&CdsAnalitico);
}

// Joins three fixed pieces with two filters on the client database: alias DD limits the bank
// accounts that classify an entry, alias C the entries themselves. The bank test comes first in
// the CASE, so an account that would pass both tests counts as B. In the line's code, entity 1 and
// sequence 7 add 010007 to the account, while ordinary accounts add 000000, so the suffix has six
// digits in either case.
QString TDmConsContRazao::SQL() const {
  return QString::fromLatin1(kSqlInicio) + ConsApoio::FiltroDB(CadCli, "DD") + QString::fromLatin1(kSqlMeio) +
         ConsApoio::FiltroDB(CadCli, "C") + QString::fromLatin1(kSqlFim);
}

// For March 2024 the cut is 29/02, so an entry of kind 7 dated 10/03 is movement, while one of
// kind 1 on the same day goes to the balance before. LigaDB() goes with the FiltroDB() conditions
// in SQL().
void TDmConsContRazao::Liga(TFDQuery& q) const {
  q.ParamByName(QStringLiteral("CORTE")).setAsDate(DataCorte(DataInicial()));
  q.ParamByName(QStringLiteral("INI")).setAsDate(DataInicial());
  q.ParamByName(QStringLiteral("FIM")).setAsDate(DataFinal());
  ConsApoio::LigaDB(CadCli, q);
}

bool TDmConsContRazao::Le() {
  if (ConsApoio::DataVazia(_DataIni)) {
    Aviso(MsgDataInicial(), TMsgDlgType::mtWarning);
    return false;
  }
  if (ConsApoio::DataVazia(_DataFim)) {
    Aviso(MsgDataFinal(), TMsgDlgType::mtWarning);
    return false;
  }
  TDadosMoldura m;
  // The frame receives the dates with dots, 01/03/2024 as 01.03.2024; the copies leave _DataIni
  // and _DataFim as they were typed.
  m.DataInicial = QString(_DataIni).replace(u'/', u'.');
  m.DataFinal = QString(_DataFim).replace(u'/', u'.');
  m.Regioes[0] = _RegiaoESQ;
  m.Regioes[1] = _RegiaoCEN;
  m.Regioes[2] = _RegiaoDIR;
  if (!Prepara(m)) return false;
  _TipoRelatorio = QStringLiteral("ANALITICO");
  // A loaded layout may lack an element; the text is then dropped and the report still runs.
  auto texto = [this](const char* nome, const QString& valor) {
    if (TReportElement* e = Relatorio.element(QString::fromLatin1(nome))) e->Text = valor;
  };
  const QString fmt = QStringLiteral("dd/MM/yyyy");
  texto("Periodo", QStringLiteral("De ") + DataInicial().toString(fmt) + QStringLiteral(" Até ") +
                       DataFinal().toString(fmt));
  texto("PpTitulo1", QStringLiteral("DEMONSTRATIVO CONSOLIDADO DAS CONTAS DO RAZÃO"));
  texto("TipoRelatorio", {});
  texto("ppDataAssinatura", DataAssinatura(DataFinal()));
  if (TReportElement* e = Relatorio.element(QStringLiteral("PpDataRodape"))) e->Visible = _DataRodape;

  // These 33 fields are filled by position. The row built in the loop below must append its values
  // in just this order: five descriptions, eight amounts, nine codes, nine names and two origins.
  QStringList campos{QStringLiteral("TIPO"), QStringLiteral("ORDEM"), QStringLiteral("BALCO"),
                     QStringLiteral("NOME_CONTA"), QStringLiteral("D_C")};
  for (const char* v : kValores) campos << QString::fromLatin1(v);
  for (int k = 1; k <= kNiveis; ++k) campos << nivel("N%1", k);
  for (int k = 1; k <= kNiveis; ++k) campos << nivel("N%1NOME", k);
  campos << QStringLiteral("BALCO_ORIGEM") << QStringLiteral("CONTABANCARIA");
  CdsAnalitico.setFields(campos);
  TFDQuery q(&Conexao);
  q.setSQL(SQL());
  Liga(q);
  q.Open();
  // The fields by name once; the rows read them by reference.
  auto campo = [&q](const QString& n) -> const TFDField& { return q.FieldByName(n); };
  const TFDField& fTipo = campo(QStringLiteral("TIPO"));
  const TFDField& fOrdem = campo(QStringLiteral("ORDEM"));
  const TFDField& fBalco = campo(QStringLiteral("BALCO"));
  const TFDField& fNome = campo(QStringLiteral("NOME_CONTA"));
  const TFDField& fDC = campo(QStringLiteral("D_C"));
  const TFDField& fDebAnt = campo(QStringLiteral("DEBANT"));
  const TFDField& fCreAnt = campo(QStringLiteral("CREANT"));
  const TFDField& fDebMov = campo(QStringLiteral("DEBMOV"));
  const TFDField& fCreMov = campo(QStringLiteral("CREMOV"));
  const TFDField& fOrigem = campo(QStringLiteral("BALCO_ORIGEM"));
  const TFDField& fBancaria = campo(QStringLiteral("CONTABANCARIA"));
  // Pointers, because a vector cannot hold references; like the references above they belong to q
  // and must not be used after it.
  std::vector<const TFDField*> fNiveis, fNomes;
  for (int k = 1; k <= kNiveis; ++k) {
    fNiveis.push_back(&campo(nivel("N%1", k)));
    fNomes.push_back(&campo(nivel("N%1NOME", k)));
  }
  for (; !q.Eof(); q.Next()) {
    const QString dc = fDC.AsString();
    const TSaldos s =
        Calcula(dc, fDebAnt.AsCurrency(), fCreAnt.AsCurrency(), fDebMov.AsCurrency(), fCreMov.AsCurrency());
    // An account whose earlier debits and credits cancel out and that had no movement is left out.
    if (s.Zerado()) continue;
    QVariantList v{fTipo.AsString(), fOrdem.AsString(), fBalco.AsString(), fNome.AsString(), dc};
    // Follows kValores and not the order in which TSaldos declares its members.
    for (Currency c : {s.DEVANT, s.CREANT, s.DEBITOMES, s.DEVMOV, s.CREDITOMES, s.CREMOV, s.DEVSAL, s.CRESAL})
      v << QVariant::fromValue(c);
    for (const TFDField* f : fNiveis) {
      const QString n = f->AsString().trimmed();
      // The zeros give parent codes the same six-digit tail as the line codes of ordinary
      // accounts. A blank code stays blank, since the header's BeforePrint hides the level by
      // that.
      v << (n.isEmpty() ? QString() : n + QStringLiteral("000000"));
    }
    for (const TFDField* f : fNomes) v << f->AsString();
    v << fOrigem.AsString() << fBancaria.AsString();
    CdsAnalitico.appendRow(v);
  }
  return true;
}

void TDmConsContRazao::Imprimir() {
  if (!Le()) return;
  QFile::remove(ArquivoAnexos());
  // The destructor removes the file again however the print ends, also when Emite() throws.
  struct Remove {
    ~Remove() { QFile::remove(ArquivoAnexos()); }
  } remove;
  CdsAnalitico.first();
  Emite();
}

// ------------------------------------------------------------------ window

TFrmConsContRazao::TFrmConsContRazao(TFDConnection& conexao, TCadCli& cadCli, Tdm* dm, QWidget* parent)
    : TFrmFiltroRelatorio({QStringLiteral("FrmConsContRazao"),
                           QStringLiteral("  Dem. Consolidado das Contas do Razão"), false},
                          conexao, &cadCli, dm, parent) {
  // Installed first because the constructor below takes the pipeline from Assinaturas.
  if (dm) Assinaturas.Instala(*dm, this);
  FDados = std::make_unique<TDmConsContRazao>(conexao, cadCli, Assinaturas.Pipeline());
  FDados->Janela = this;
  Relatorio = &FDados->Relatorio;
  TdmRelatorios layouts(conexao, [&cadCli] { return cadCli.DB(); });
  // The layout is loaded over the elements the constructor has just built, so it has to wait until
  // FDados exists.
  layouts.CarregarLayoutPadrao(nullptr, objectName(), FDados->Relatorio);
  Imprime = [this](const TParametrosFiltro& p) {
    // The wait window goes away when the print returns or fails.
    TAguardeVista aguarde;
    TDmConsContRazao& d = *FDados;
    d._CodEMP = p.EditEmpresa;
    d._Grupo = p.EdGrupo;
    d._RegiaoESQ = p.RegionEsq;
    d._RegiaoCEN = p.RegionCen;
    d._RegiaoDIR = p.RegionDir;
    // Keeps the print date in the footer hidden for prints from this window.
    d._DataRodape = false;
    d._DataIni = p.DataInicial;
    d._DataFim = p.DataFinal;
    d.ArquivoPDF = ArquivoPDF;
    d.Imprimir();
  };
}

// The base class's pointer leads into FDados, which is destroyed before the base destructor runs;
// clearing it first keeps the base from holding a dead pointer.
TFrmConsContRazao::~TFrmConsContRazao() { Relatorio = nullptr; }
