// The consolidated extra-budgetary statements: see UConsExtOrc.h.
#include "reports/consolidados/UConsExtOrc.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/TCadCli.h"
#include "core/reporting/DisplayFormat.h"
#include "core/reporting/TdmRelatorios.h"
#include "core/services/Mensagens.h"
#include "reports/consolidados/UConsExtOrcApoio.h"

#include <QCheckBox>
#include <algorithm>
#include <QLabel>
#include <QVBoxLayout>

namespace ConsExtOrc {

// TNiveis::Prefixos is what sets this statement's behaviour: it picks the payments query, cuts the
// levels out of the account code itself and leaves the window without its check box. The other
// members are names and texts.
const TConfigExtOrc kDesembolsos{"ConsDesExtOrc",
                                 "FrmConsDesExtOrc",
                                 "  Dem. Consolidado Desembolsos Extra Orçamentários",
                                 "DEMONSTRATIVO CONSOLIDADO DE DESEMBOLSOS EXTRAORÇAMENTÁRIOS",
                                 "DESEMBOLSOS NO MÊS",
                                 "DESEMBOLSOS ATÉ O MÊS",
                                 TNiveis::Prefixos};
// TNiveis::Plano picks the receipts query, takes the levels from the chart's own columns N1 to N9
// and gives the window the check box for amounts to pay.
const TConfigExtOrc kIngressos{"ConsIngExtOrc",
                               "FrmConsIngExtOrc",
                               "  Dem. Consolidado Ingressos Extra Orçamentários",
                               "DEMONSTRATIVO CONSOLIDADO DE INGRESSOS EXTRAORÇAMENTÁRIOS",
                               "INGRESSOS NO MÊS",
                               "INGRESSOS ATÉ O MÊS",
                               TNiveis::Plano};

namespace {

// Cumulative code lengths, not the size of each group: the groups themselves have 1, 1, 1, 1, 1,
// 2, 2, 2 and 2 digits. The joins P1 to P9 of the payments query cut the code at the same lengths,
// so both must change together.
constexpr int kLarguras[kNiveis] = {1, 2, 3, 4, 5, 7, 9, 11, 13};

}  // namespace

// Builds the code of each level by cutting the account at that level's length and filling up with
// zeros to 13 digits. For "2131101010200" level 1 gives 2000000000000, level 7 gives 2131101010000
// and level 8 the full code; level 9 would repeat it and stays empty. A blank account gives nine
// empty codes.
std::array<QString, kNiveis> CodigosPorPrefixo(const QString& conta) {
  std::array<QString, kNiveis> c;
  const QString t = conta.trimmed();
  if (t.isEmpty()) return c;
  QString acima;
  for (int k = 0; k < kNiveis; ++k) {
    const QString codigo = t.left(kLarguras[k]).leftJustified(13, u'0', true);
    // A level that adds only zeros yields the code of the level above. Leaving it empty keeps the
    // same account from printing on two lines.
    if (codigo != acima) c[k] = codigo;
    acima = codigo;
  }
  return c;
}

// Puts a dot between the level groups: "2131101010200" becomes "2.1.3.1.1.01.01.02.00". A shorter
// code stops at its last digits, an empty one gives an empty text, and digits past the thirteenth
// are dropped.
QString Mascara(const QString& codigo) {
  QStringList partes;
  int inicio = 0;
  for (int k = 0; k < kNiveis && inicio < codigo.size(); ++k) {
    const int fim = kLarguras[k];
    partes << codigo.mid(inicio, fim - inicio);
    inicio = fim;
  }
  return partes.join(u'.');
}

// Turns the accounts into group lines in one pass, opening a line where a level's code changes and
// adding each account to all its open lines. The accounts must come sorted by code, as both
// queries deliver them; otherwise a group that comes back later would get a second line.
std::vector<TLinha> Linhas(const std::vector<TConta>& contas) {
  std::vector<TLinha> linhas;
  std::array<QString, kNiveis> abertos;
  // Position in linhas of the open line of each level, -1 when the level has none. Positions stay
  // valid when push_back moves the vector's storage, which pointers to the lines would not.
  std::array<long, kNiveis> indices;
  indices.fill(-1);
  // The first account has to open its levels even where its codes are empty and so equal the
  // initial blanks in abertos; primeira forces that.
  bool primeira = true, abertoSemNivel = false;
  for (const TConta& c : contas) {
    bool quebra = primeira;
    primeira = false;
    // Amounts without any level (no court account) still make a first-level line.
    const bool semNivel =
        std::all_of(c.Codigos.begin(), c.Codigos.end(), [](const QString& x) { return x.isEmpty(); });
    for (int k = 0; k < kNiveis; ++k) {
      // Once a level changes, quebra reopens all deeper ones too, even those whose code is the
      // same. The extra test at the first level separates an account without any level from one
      // that merely lacks its first: both have an empty code there, and without the test the
      // former would find no open line and lose its amounts.
      if (quebra || c.Codigos[k] != abertos[k] || (k == 0 && semNivel != abertoSemNivel)) {
        quebra = true;
        if (k == 0) abertoSemNivel = semNivel;
        abertos[k] = c.Codigos[k];
        // Closed before deciding whether a new line opens, so that a level without a code does not
        // add its amounts to the line of the previous group.
        indices[k] = -1;
        if (!c.Codigos[k].isEmpty() || (k == 0 && semNivel)) {
          linhas.push_back({k + 1, c.Codigos[k], c.Titulos[k], {}, {}});
          indices[k] = static_cast<long>(linhas.size()) - 1;
        }
      }
      // Each account counts once on every level it has. With 100 on 2131101010200 and 50 on
      // 2131101010300, and all prefixes in the chart, levels 1 to 7 show 150 and level 8 has two
      // lines, 100 and 50.
      if (indices[k] >= 0) {
        linhas[indices[k]].NoMes += c.NoMes;
        linhas[indices[k]].AteMes += c.AteMes;
      }
    }
  }
  return linhas;
}

}  // namespace ConsExtOrc

using namespace ConsExtOrc;

namespace {

constexpr double kCodigo = 36;  // width of the code column
constexpr double kValor = 40;   // width of an amount column
constexpr double kResumo = 20;  // the totals block above the signatures
// The second section is for negative amounts; zero takes the first and prints as 0.00. Columns and
// totals share it.
const QString kFormato = QStringLiteral("#,0.00;-#,0.00");

// Payments of extra-budgetary sheets outside the accounts 3237 and 3211, per
// court account of the sheet, with the chart's titles of its prefix codes.
const char* const kSqlDesembolsos =
    "SELECT T.BALCO_TCE, T.NO_MES, T.ATE_MES, P9.TITCO AS T0, P1.TITCO AS T1, P2.TITCO AS T2, P3.TITCO AS "
    "T3, P4.TITCO AS T4,"
    " P5.TITCO AS T5, P6.TITCO AS T6, P7.TITCO AS T7, P8.TITCO AS T8, P9.TITCO AS T9 FROM ("
    "SELECT D.DB, D.BALCO_TCE,"
    " CAST(COALESCE(SUM(IIF(V.DTPAG >= :INI, V.VAPAG, 0)), 0) AS NUMERIC(18, 2)) AS NO_MES,"
    " CAST(COALESCE(SUM(V.VAPAG), 0) AS NUMERIC(18, 2)) AS ATE_MES"
    " FROM VIEWVAPAG V"
    " INNER JOIN DESPES E ON E.PKEMP = V.PKEMP AND E.DB = V.DB"
    " INNER JOIN DESDIS D ON D.FICHA = E.FICHA AND D.DB = E.DB"
    " INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = D.EMPRESA AND ENT.DB = D.DB"
    " WHERE D.EXTRA = 'S' AND D.BALCO NOT LIKE '3237%' AND D.BALCO NOT LIKE '3211%'"
    " AND D.BALCO_TCE IS NOT NULL AND V.DTPAG <= :FIM";
// Follows the entity filter that SQL() appends to the open WHERE. The left joins keep an account
// whose prefixes the chart lacks, with NULL titles, which conta() tests. Sorting by account before
// DB puts the same account of several entities side by side, so Linhas adds them up on one line.
const char* const kSqlDesembolsosFim =
    " GROUP BY 1, 2) T"
    " LEFT JOIN CONPLA_TCE P1 ON P1.DB = T.DB AND P1.BALCO = SUBSTRING(T.BALCO_TCE FROM 1 FOR 1) || "
    "'000000000000'"
    " LEFT JOIN CONPLA_TCE P2 ON P2.DB = T.DB AND P2.BALCO = SUBSTRING(T.BALCO_TCE FROM 1 FOR 2) || "
    "'00000000000'"
    " LEFT JOIN CONPLA_TCE P3 ON P3.DB = T.DB AND P3.BALCO = SUBSTRING(T.BALCO_TCE FROM 1 FOR 3) || "
    "'0000000000'"
    " LEFT JOIN CONPLA_TCE P4 ON P4.DB = T.DB AND P4.BALCO = SUBSTRING(T.BALCO_TCE FROM 1 FOR 4) || "
    "'000000000'"
    " LEFT JOIN CONPLA_TCE P5 ON P5.DB = T.DB AND P5.BALCO = SUBSTRING(T.BALCO_TCE FROM 1 FOR 5) || "
    "'00000000'"
    " LEFT JOIN CONPLA_TCE P6 ON P6.DB = T.DB AND P6.BALCO = SUBSTRING(T.BALCO_TCE FROM 1 FOR 7) || '000000'"
    " LEFT JOIN CONPLA_TCE P7 ON P7.DB = T.DB AND P7.BALCO = SUBSTRING(T.BALCO_TCE FROM 1 FOR 9) || '0000'"
    " LEFT JOIN CONPLA_TCE P8 ON P8.DB = T.DB AND P8.BALCO = SUBSTRING(T.BALCO_TCE FROM 1 FOR 11) || '00'"
    " LEFT JOIN CONPLA_TCE P9 ON P9.DB = T.DB AND P9.BALCO = T.BALCO_TCE"
    " ORDER BY T.BALCO_TCE, T.DB";

// Receipts of extra-budgetary revenue sheets through a bank account, outside
// the account 3237 and the revenue codes 95 and 97; on request also the
// amounts still to be paid on budget commitments, under their credit
// account when it is a liability (2...), else under the fixed one.
const char* const kSqlIngressos =
    "SELECT T.DB, T.BALCO_TCE, CAST(SUM(T.NO_MES) AS NUMERIC(18, 2)) AS NO_MES,"
    " CAST(SUM(T.ATE_MES) AS NUMERIC(18, 2)) AS ATE_MES, CP0.BALCO AS N0, CP0.TITCO AS T0,"
    " CP1.BALCO AS N1, CP1.TITCO AS T1, CP2.BALCO AS N2, CP2.TITCO AS T2, CP3.BALCO AS N3, CP3.TITCO AS T3,"
    " CP4.BALCO AS N4, CP4.TITCO AS T4, CP5.BALCO AS N5, CP5.TITCO AS T5, CP6.BALCO AS N6, CP6.TITCO AS T6,"
    " CP7.BALCO AS N7, CP7.TITCO AS T7, CP8.BALCO AS N8, CP8.TITCO AS T8, CP9.BALCO AS N9, CP9.TITCO AS T9"
    " FROM ("
    "SELECT A.DB, J.BALCO_TCE, IIF(A.DTLAN >= :INI, A.VAREC, 0) AS NO_MES, A.VAREC AS ATE_MES"
    " FROM RECEIT A"
    " INNER JOIN RECDIS B ON B.FICHA = A.FICHA AND B.DB = A.DB"
    " INNER JOIN EXTRA J ON J.EMPRESA = B.EMPRESA AND J.EXTRA = B.FICHA_EXTRA AND J.DB = B.DB"
    " INNER JOIN RECTAB C ON C.CODRE = B.CODRE AND C.DB = B.DB"
    " INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = B.EMPRESA AND ENT.DB = B.DB"
    " INNER JOIN DESCON M ON M.CONTA = A.CONTA AND M.DB = A.DB"
    " WHERE B.EXTRA = 'S' AND SUBSTRING(J.BALCO FROM 1 FOR 4) NOT IN ('3237')"
    " AND SUBSTRING(B.CODRE FROM 1 FOR 2) NOT IN ('95', '97') AND A.DTLAN <= :FIM";
// Matches the first SELECT by column position: entity, account, amount in the period, amount up to
// its end. UNION ALL is needed because equal rows are separate amounts and must all be summed. A
// blank credit account is passed on as it is and ends up on the line without an account; only a
// filled one outside 2... takes the fixed code.
const char* const kSqlAPagar =
    " UNION ALL "
    "SELECT D.DB, IIF(D.BALCO_CREDITO STARTING WITH '2' OR COALESCE(D.BALCO_CREDITO, '') = '',"
    " D.BALCO_CREDITO, '2131101010200'),"
    " IIF(D.DATAE >= :INI, A.APAGAR, 0), A.APAGAR"
    " FROM CALCULA_APAGAR(:FIM) A"
    " INNER JOIN DESPES D ON D.PKEMP = A.PKEMP"
    " INNER JOIN DESDIS B ON B.FICHA = D.FICHA AND B.DB = D.DB"
    " INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = B.EMPRESA AND ENT.DB = B.DB"
    " WHERE B.EXTRA = 'N' AND D.DATAE <= :FIM";
// CP0 is the account itself and its columns N1 to N9 lead to the levels above it. From CP5 on, a
// level is joined only if its code differs from the one before, so a repeated code comes back as
// NULL; repeats among the first four are left to conta().
const char* const kSqlIngressosFim =
    ") T"
    " LEFT JOIN CONPLA_TCE CP0 ON CP0.DB = T.DB AND CP0.BALCO = T.BALCO_TCE"
    " LEFT JOIN CONPLA_TCE CP1 ON CP1.DB = T.DB AND CP1.BALCO = CP0.N1"
    " LEFT JOIN CONPLA_TCE CP2 ON CP2.DB = T.DB AND CP2.BALCO = CP0.N2"
    " LEFT JOIN CONPLA_TCE CP3 ON CP3.DB = T.DB AND CP3.BALCO = CP0.N3"
    " LEFT JOIN CONPLA_TCE CP4 ON CP4.DB = T.DB AND CP4.BALCO = CP0.N4"
    " LEFT JOIN CONPLA_TCE CP5 ON CP5.DB = T.DB AND CP5.BALCO = CP0.N5 AND CP0.N5 <> CP0.N4"
    " LEFT JOIN CONPLA_TCE CP6 ON CP6.DB = T.DB AND CP6.BALCO = CP0.N6 AND CP0.N6 <> CP0.N5"
    " LEFT JOIN CONPLA_TCE CP7 ON CP7.DB = T.DB AND CP7.BALCO = CP0.N7 AND CP0.N7 <> CP0.N6"
    " LEFT JOIN CONPLA_TCE CP8 ON CP8.DB = T.DB AND CP8.BALCO = CP0.N8 AND CP0.N8 <> CP0.N7"
    " LEFT JOIN CONPLA_TCE CP9 ON CP9.DB = T.DB AND CP9.BALCO = CP0.N9 AND CP0.N9 <> CP0.N8"
    " GROUP BY T.DB, T.BALCO_TCE, CP0.BALCO, CP0.TITCO, CP1.BALCO, CP1.TITCO, CP2.BALCO, CP2.TITCO, "
    "CP3.BALCO, "
    "CP3.TITCO,"
    " CP4.BALCO, CP4.TITCO, CP5.BALCO, CP5.TITCO, CP6.BALCO, CP6.TITCO, CP7.BALCO, CP7.TITCO, CP8.BALCO,"
    " CP8.TITCO, CP9.BALCO, CP9.TITCO"
    " ORDER BY T.BALCO_TCE, T.DB";

// The account of a query row with its level codes and titles.
TConta conta(TFDQuery& q, TNiveis niveis) {
  TConta c;
  c.Conta = q.FieldByName(QStringLiteral("BALCO_TCE")).AsString().trimmed();
  c.NoMes = q.FieldByName(QStringLiteral("NO_MES")).AsCurrency();
  c.AteMes = q.FieldByName(QStringLiteral("ATE_MES")).AsCurrency();
  // T1 to T9 are the level titles, hence k + 1; T0 is the title of the account itself.
  for (int k = 0; k < kNiveis; ++k) c.Titulos[k] = q.FieldByName(QStringLiteral("T%1").arg(k + 1)).AsString();
  if (niveis == TNiveis::Prefixos) {
    c.Codigos = CodigosPorPrefixo(c.Conta);
    // A prefix code that the chart lacks prints no line.
    for (int k = 0; k < kNiveis; ++k)
      if (q.FieldByName(QStringLiteral("T%1").arg(k + 1)).IsNull()) c.Codigos[k].clear();
  } else {
    // The chart may repeat a code on the next level; only the first occurrence is kept, as in
    // CodigosPorPrefixo.
    QString acima;
    for (int k = 0; k < kNiveis; ++k) {
      const QString codigo = q.FieldByName(QStringLiteral("N%1").arg(k + 1)).AsString().trimmed();
      if (codigo != acima) c.Codigos[k] = codigo;
      acima = codigo;
    }
  }
  // An account without any level in the chart still shows its amounts, on
  // a line of its own code (amounts without an account: on a line without one).
  if (std::all_of(c.Codigos.begin(), c.Codigos.end(), [](const QString& x) { return x.isEmpty(); })) {
    // Without this the account's code would be lost, as Linhas reads only the level codes. An
    // account that is blank as well stays empty here and is handled there.
    c.Codigos[0] = c.Conta;
    c.Titulos[0] = q.FieldByName(QStringLiteral("T0")).AsString();
  }
  return c;
}

}  // namespace

// The order counts: the margin is set before montaCorpo measures the printable width, and
// MontaMoldura comes before montaCorpo, which moves down what the frame has put in the summary.
TDmConsExtOrc::TDmConsExtOrc(const TConfigExtOrc& config, TFDConnection& conexao, TCadCli& cadCli,
                             IReportPipeline* assinaturas)
    : TdmDemonstrativo(conexao, cadCli, assinaturas), FConfig(config) {
  Relatorio.Page.MarginLeft = 11.35;
  MontaMoldura({QString::fromLatin1(config.Nome), QString::fromUtf8(config.Relatorio),
                TPageOrientation::Portrait, TEstiloAssinatura::Estilo2, true, false});
  if (TReportElement* e = Relatorio.element(QStringLiteral("lblExercicio")))
    e->Text = QStringLiteral("Balanço Exercício:");
  if (TReportElement* e = Relatorio.element(QStringLiteral("lblExercicio"))) e->Width = 26;
  if (TReportElement* e = Relatorio.element(QStringLiteral("pExercicio"))) e->Left += 8;
  montaCorpo();
}

void TDmConsExtOrc::montaCorpo() {
  TReport& r = Relatorio;
  const double largura = r.Page.printableWidth();
  // The amount columns are placed from the right edge with a fixed width; the title gets whatever
  // remains between them and the code.
  const double xNo = largura - 2 * kValor, xAte = largura - kValor;
  TReportBand& h = r.PageHeader;
  auto titulo = [&](const char* nome, const QString& texto, double x, double w, TTextAlign a) {
    TReportElement& e = h.add(TReportElement::label(QString::fromLatin1(nome), texto, x, 31, w));
    e.Font.Bold = true;
    e.Alignment = a;
  };
  titulo("lblConta", QStringLiteral("CONTA CONTÁBIL"), 0, 60, TTextAlign::Left);
  titulo("lblNoMes", QString::fromUtf8(FConfig.ColunaNoMes), xNo, kValor, TTextAlign::Center);
  titulo("lblAteMes", QString::fromUtf8(FConfig.ColunaAteMes), xAte, kValor, TTextAlign::Center);
  h.add(TReportElement::line(QStringLiteral("linCab"), 35.5, largura));
  h.Height = 37;

  TReportBand& d = r.Detail;
  d.Height = 4.5;
  // Band and title must both stretch: a long title wraps, and the row grows with it instead of
  // running into the next.
  d.Stretch = true;
  d.add(TReportElement::dbText(QStringLiteral("dbConta"), QStringLiteral("BALCO_TCE_MASCARA"), 0, 0.25,
                               kCodigo));
  TReportElement& t = d.add(TReportElement::dbText(QStringLiteral("dbTitulo"), QStringLiteral("TITCO"),
                                                   kCodigo, 0.25, xNo - kCodigo - 1));
  t.WordWrap = t.Stretch = true;
  // The field names must match those Le() gives to CdsRel.
  for (const auto& [nome, campo, x] :
       {std::tuple{"dbNoMes", "NO_MES", xNo}, std::tuple{"dbAteMes", "ATE_MES", xAte}}) {
    TReportElement& v =
        d.add(TReportElement::dbText(QString::fromLatin1(nome), QString::fromLatin1(campo), x, 0.25, kValor));
    v.DisplayFormat = kFormato;
    v.Alignment = TTextAlign::Right;
  }

  // The totals block; the frame's signature blocks go below it.
  TReportBand& s = r.Summary;
  // Has to run before the totals are added, or they would be moved down along with the signatures.
  // Elements and regions are separate lists, so both are shifted, and the band grows by the same
  // amount.
  for (TReportElement& e : s.Elements) e.Top += kResumo;
  for (TReportRegion& rg : s.Regions) rg.Top += kResumo;
  s.Height += kResumo;
  s.add(TReportElement::line(QStringLiteral("linDupla1"), 1, largura, 0.3));
  s.add(TReportElement::line(QStringLiteral("linDupla2"), 2, largura, 0.3));
  s.add(TReportElement::label(QStringLiteral("lblTotalGeral"), QStringLiteral("T O T A L  G E R A L"),
                              kCodigo, 3.5, 60))
      .Font.Bold = true;
  // Plain labels, not bound to a field: Le() finds them by name and writes the totals. After a
  // rename they would stay empty without any error, because Le() skips elements it does not find.
  for (const auto& [nome, x] : {std::pair{"TOTAL_NO_MES", xNo}, std::pair{"TOTAL_ATE_MES", xAte}}) {
    TReportElement& e = s.add(TReportElement::label(QString::fromLatin1(nome), {}, x, 3.5, kValor));
    e.Font.Bold = true;
    e.Alignment = TTextAlign::Right;
  }
  s.add(TReportElement::line(QStringLiteral("linTotal"), 9, largura));
  TReportElement& dt = s.add(TReportElement::label(QStringLiteral("DtFinal"), {}, 0, 11, largura));
  dt.Alignment = TTextAlign::Center;
  // The report keeps a pointer to CdsRel; its rows are filled later, on each Le().
  r.setPipeline(&CdsRel);
}

// Joins the fixed pieces around the entity filter, which must come right after an open WHERE and
// before the GROUP BY or the end of the subquery. The alias given to FiltroDB has to exist in that
// SELECT: V for payments, A for receipts, B for amounts to pay, whose branch of the union needs a
// filter of its own.
QString TDmConsExtOrc::SQL() const {
  const QString db = ConsApoio::FiltroDB(CadCli, FConfig.Niveis == TNiveis::Prefixos ? "V" : "A");
  if (FConfig.Niveis == TNiveis::Prefixos)
    return QString::fromLatin1(kSqlDesembolsos) + db + QString::fromLatin1(kSqlDesembolsosFim);
  QString s = QString::fromLatin1(kSqlIngressos) + db;
  if (Parametros.CkPagar) s += QString::fromLatin1(kSqlAPagar) + ConsApoio::FiltroDB(CadCli, "B");
  return s + QString::fromLatin1(kSqlIngressosFim);
}

// Needs the text of SQL() already set in the query, as the parameters come from it. LigaDB
// supplies the values for the filter that FiltroDB wrote, so both must see the same CadCli.
void TDmConsExtOrc::Liga(TFDQuery& q) const {
  q.ParamByName(QStringLiteral("INI")).setAsDate(DataInicial());
  q.ParamByName(QStringLiteral("FIM")).setAsDate(DataFinal());
  ConsApoio::LigaDB(CadCli, q);
}

// Checks the dates, prepares the frame, reads the accounts and fills the lines and totals. False
// means that nothing may be printed: a date is missing, which the user is told, or Prepara
// refused.
bool TDmConsExtOrc::Le() {
  if (ConsApoio::DataVazia(Parametros.DataInicial)) {
    Aviso(MsgDataInicial(), TMsgDlgType::mtWarning);
    return false;
  }
  if (ConsApoio::DataVazia(Parametros.DataFinal)) {
    Aviso(MsgDataFinal(), TMsgDlgType::mtWarning);
    return false;
  }
  TDadosMoldura m;
  // The frame gets the dates with dots, "31/12/2020" as "31.12.2020"; Parametros itself is left
  // unchanged.
  m.DataInicial = QString(Parametros.DataInicial).replace(u'/', u'.');
  m.DataFinal = QString(Parametros.DataFinal).replace(u'/', u'.');
  m.Regioes[0] = Parametros.RegionEsq;
  m.Regioes[1] = Parametros.RegionCen;
  m.Regioes[2] = Parametros.RegionDir;
  if (!Prepara(m)) return false;
  if (TReportElement* e = Relatorio.element(QStringLiteral("DtFinal"))) e->Text.clear();

  std::vector<TConta> contas;
  // The window prints repeatedly with the same module, so the totals start from zero each time.
  FTotalNoMes = FTotalAteMes = Currency();
  {
    TFDQuery q(&Conexao);
    q.setSQL(SQL());
    Liga(q);
    for (q.Open(); !q.Eof(); q.Next()) {
      contas.push_back(conta(q, FConfig.Niveis));
      // Summed from the accounts and not from the lines: an account of 100 with eight levels
      // stands on eight lines and would count as 800.
      FTotalNoMes += contas.back().NoMes;
      FTotalAteMes += contas.back().AteMes;
    }
  }
  FLinhas = ConsExtOrc::Linhas(contas);
  CdsRel.setFields({QStringLiteral("NIVEL"), QStringLiteral("BALCO_TCE"), QStringLiteral("BALCO_TCE_MASCARA"),
                    QStringLiteral("TITCO"), QStringLiteral("NO_MES"), QStringLiteral("ATE_MES")});
  // The title is indented by one space per level, so a third-level title starts after three
  // spaces.
  for (const TLinha& l : FLinhas)
    CdsRel.appendRow({l.Nivel, l.Codigo, Mascara(l.Codigo), QString(l.Nivel, u' ') + l.Titulo,
                      QVariant::fromValue(l.NoMes), QVariant::fromValue(l.AteMes)});
  // A stored layout may lack the totals.
  if (TReportElement* e = Relatorio.element(QStringLiteral("TOTAL_NO_MES")))
    e->Text = DisplayFormat::formatFloat(kFormato, FTotalNoMes);
  if (TReportElement* e = Relatorio.element(QStringLiteral("TOTAL_ATE_MES")))
    e->Text = DisplayFormat::formatFloat(kFormato, FTotalAteMes);
  return true;
}

void TDmConsExtOrc::Imprimir() {
  if (!Le()) return;
  Emite();
}

// ------------------------------------------------------------------ windows

TFrmConsExtOrc::TFrmConsExtOrc(const TConfigExtOrc& config, TFDConnection& conexao, TCadCli& cadCli, Tdm* dm,
                               QWidget* parent)
    : TFrmFiltroRelatorio({QString::fromLatin1(config.Janela), QString::fromUtf8(config.Titulo), false},
                          conexao, &cadCli, dm, parent) {
  // Comes before the module is created, because the constructor takes the signatures' pipeline.
  if (dm) Assinaturas.Instala(*dm, this);
  FDados = std::make_unique<TDmConsExtOrc>(config, conexao, cadCli, Assinaturas.Pipeline());
  FDados->Janela = this;
  // Points into the module that FDados owns, so it is valid only as long as FDados lives.
  Relatorio = &FDados->Relatorio;
  // Only the receipts window has this box. In the other CkAPagar stays null, which the print
  // handler checks before reading it.
  if (config.Niveis == TNiveis::Plano) {
    CkAPagar = new QCheckBox(QStringLiteral("Listar Valores a Pagar"), this);
    CkAPagar->setObjectName(QStringLiteral("CkAPagar"));
    // Inserted before the last item of the window's layout.
    if (auto* v = qobject_cast<QVBoxLayout*>(layout())) v->insertWidget(v->count() - 1, CkAPagar);
  }
  // A layout of the installation replaces the built-in one for the window's life.
  TdmRelatorios layouts(conexao, [&cadCli] { return cadCli.DB(); });
  // Runs after the constructor has built the report, since a stored layout replaces it. From then
  // on elements may be missing, which is why Le() tests each one it looks up.
  layouts.CarregarLayoutPadrao(nullptr, objectName(), FDados->Relatorio);
  // Copies the window's choices into the module on each print, so nothing remains from the
  // previous one.
  Imprime = [this](const TParametrosFiltro& p) {
    TDmConsExtOrc::TParametros& d = FDados->Parametros;
    d.DataInicial = p.DataInicial;
    d.DataFinal = p.DataFinal;
    d.RegionEsq = p.RegionEsq;
    d.RegionCen = p.RegionCen;
    d.RegionDir = p.RegionDir;
    d.CkPagar = CkAPagar && CkAPagar->isChecked();
    d.REntidade = p.REntidade;
    d.EditEmpresa = p.EditEmpresa;
    d.EdGrupo = p.EdGrupo;
    FDados->ArquivoPDF = ArquivoPDF;
    FDados->Imprimir();
  };
}

// Members are destroyed before the base class, so the base would otherwise hold a pointer to a
// report already freed with FDados.
TFrmConsExtOrc::~TFrmConsExtOrc() { Relatorio = nullptr; }
