// TdmConsDesOrc, TFrmConsDesOrc: see UConsDesOrc.h.
#include "reports/consolidados/UConsDesOrc.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/TCadCli.h"
#include "core/reporting/DisplayFormat.h"
#include "core/reporting/TdmRelatorios.h"
#include "core/services/FuncoesSistema.h"
#include "core/services/Mensagens.h"
#include "core/ui/TEvDateEdit.h"
#include "reports/comum/UAguardeVista.h"
#include "reports/consolidados/UConsolidado.h"

#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kFormato = "#,0.00;-#,0.00";
// The group bands ppGroup21 to ppGroup25 are made by counting to this, and agrupa() finds them
// again by the same names.
constexpr int kGrupos = 5;

// The columns of a statement row that are not sums, in the order of the
// select (the GROUP BY takes them all).
const char* const kColunas[] = {
    "D.DB AS DB",
    "D.FICHA AS FICHA",
    "D.EMPRESA AS EMPRESA",
    "E.NOME AS EMPRESANOME",
    "SUBSTRING(D.CODLO FROM 1 FOR 2) AS PODER",
    "P.NOME AS PODERNOME",
    "SUBSTRING(D.CODLO FROM 1 FOR 4) AS ORGAO",
    "SUBSTRING(D.CODLO FROM 3 FOR 2) AS ORGAO1",
    "O.NOME AS ORGAONOME",
    "D.CODLO AS UNIDADE",
    "SUBSTRING(D.CODLO FROM 5 FOR 2) AS UNIDADE1",
    "U.NOME AS UNIDADENOME",
    "D.FUNCAO AS FUNCAO",
    "D.SUBFUNCAO AS SUBFUNCAO",
    "D.PROGRAMA AS PROGRAMA",
    "D.PROJATIV AS PROJATIV",
    "D.ACAO AS ACAO",
    "D.CFPRO AS CFPRO",
    "AC.NOME AS CFPRONOME",
    "D.CATEC AS CATECFICHA",
    "CT.NOME AS CATECFICHANOME",
    "D.CATEGORIA AS CATEGORIA",
    "D.GRUPO AS GRUPO",
    "D.MODALIDADE AS MODALIDADE",
    "D.ELEMENTO AS ELEMENTO",
    "D.VINGRUPO AS VINGRUPO",
    "D.VINCODIGO AS VINCODIGO",
    "D.VINGRUPO || '.' || D.VINCODIGO AS VINCULO",
    "D.TIPO_KALO AS CLASSIFICACAO_KALO",
    "CAST(CASE D.TIPO_KALO WHEN 'CR' THEN CAST('CRECHE' AS VARCHAR(45)) WHEN 'PE' THEN CAST('PRÉ ESCOLA' AS "
    "VARCHAR(45)) WHEN 'EF' THEN CAST('ENSINO "
    "FUNDAMENTAL' AS VARCHAR(45))"
    " ELSE CAST('NÃO INFORMADO' AS VARCHAR(45)) END AS VARCHAR(18)) AS CLASSIFICACAO_KALONOME",
    "D.TIPO_MSC AS CLASSIFICACAO_MSC",
    "CAST(CASE D.TIPO_MSC WHEN 'SD' THEN CAST('Pertence ao % de Imp. da Saúde' AS VARCHAR(45))"
    " WHEN 'ED' THEN CAST('Pertence ao % de Imp. da Educação' AS VARCHAR(45)) ELSE CAST('NÃO INFORMADO' AS "
    "VARCHAR(45)) END AS VARCHAR(33))"
    " AS CLASSIFICACAO_MSCNOME",
    "D.ESFERA AS ESFERA",
    "CAST(CASE D.ESFERA WHEN '10' THEN CAST('FISCAL' AS VARCHAR(45)) WHEN '20' THEN CAST('SEGURIDADE SOCIAL "
    "' AS VARCHAR(45)) WHEN '30' THEN "
    "'INVESTIMENTO'"
    " ELSE CAST('NÃO INFORMADO' AS VARCHAR(45)) END AS VARCHAR(18)) AS ESFERANOME",
    "CAST(CASE WHEN COALESCE(D.TIPO_MSC, 'N') = 'SD' THEN CAST('Compõe o % da Saúde' AS VARCHAR(45))"
    " WHEN COALESCE(D.TIPO_MSC, 'N') = 'ED' THEN CAST('Compõe o % da Educação' AS VARCHAR(45))"
    " WHEN LPAD(D.FUNCAO, 2, '0') IN ('10', '12') OR (CAST(:UF AS VARCHAR(2)) = 'MT' AND LPAD(D.FUNCAO, 2, "
    "'0') = '17')"
    " THEN CAST('Não compõe o % da Saúde ou da Educação' AS VARCHAR(45))"
    " WHEN COALESCE(D.TIPO_MSC, 'N') = 'N' THEN CAST('Não possui informação' AS VARCHAR(45)) ELSE CAST('' AS "
    "VARCHAR(45)) END AS VARCHAR(40)) AS "
    "TIPO_MSC",
    "CAST(CASE WHEN COALESCE(D.TIPO_KALO, 'N') = 'CR' THEN CAST('Creche (Ensino Infantil)' AS VARCHAR(45))"
    " WHEN COALESCE(D.TIPO_KALO, 'N') = 'PE' THEN CAST('Pré-Escola (Ensino Infantil)' AS VARCHAR(45))"
    " WHEN COALESCE(D.TIPO_KALO, 'N') = 'EF' THEN CAST('Ensino Fundamental' AS VARCHAR(45))"
    " WHEN LPAD(D.FUNCAO, 2, '0') = '12' AND COALESCE(D.TIPO_KALO, 'N') = 'N'"
    " THEN CAST('Não pertence à Ensino Infantil e Fundamental' AS VARCHAR(45))"
    " WHEN COALESCE(D.TIPO_KALO, 'N') = 'N' THEN CAST('Não possui informação' AS VARCHAR(45)) ELSE CAST('' "
    "AS VARCHAR(45)) END AS VARCHAR(45)) AS "
    "TIPO_KALO",
};

// The sums of the expenditure procedure.
const char* const kSomas[] = {
    "A.DOTAC AS DOTAC",
    "A.ALTDO AS ALTDO",
    "A.EMPMES AS EMPMES",
    "A.EMPATUAL AS EMPATUAL",
    "A.LIQMES AS LIQMES",
    "A.LIQANTERIOR + A.LIQMES AS LIQATUAL",
    "A.PAGOMES AS PAGOMES",
    "A.PAGOATUAL AS PAGOATUAL",
    "A.LIQANTERIOR + A.LIQMES - A.PAGOATUAL AS PROCESSADO",
    "(A.EMPATUAL - A.PAGOATUAL) - (A.LIQANTERIOR + A.LIQMES - A.PAGOATUAL) AS NPROCESSADO",
};

// The changes of an appropriation: field, sign of the entries, period
// only, detailed budget (kinds above 5).
struct TColunaAlteracao {
  const char* Campo;
  // NoPeriodo limits the sum to entries from the first day of the period on; without it the sum
  // takes everything up to the last day. QDD picks kinds above 5, the others kinds up to 5.
  bool Positivo, NoPeriodo, QDD;
};
// LeAlteracoes() reads these columns by position, so their order must match its list of member
// pointers.
const TColunaAlteracao kAlteracoes[] = {
    {"ALTERACAOMAISNOMES", true, true, false},     {"ALTERACAOMENOSNOMES", false, true, false},
    {"ALTERACAOMAISATEMES", true, false, false},   {"ALTERACAOMENOSATEMES", false, false, false},
    {"ALTERACAOMAISNOMESQDD", true, true, true},   {"ALTERACAOMENOSNOMESQDD", false, true, true},
    {"ALTERACAOMAISATEMESQDD", true, false, true}, {"ALTERACAOMENOSATEMESQDD", false, false, true},
};

// The caption picks the column the report breaks on, and agrupa() adds NOME to that column to get
// the description, as CFPRO and CFPRONOME. A new grouping therefore needs both aliases in
// kColunas.
const std::pair<const char*, const char*> kAgrupamentos[] = {{"Poder", "PODER"},
                                                             {"Orgão", "ORGAO"},
                                                             {"Unidade", "UNIDADE"},
                                                             {"Func. Prog.", "CFPRO"},
                                                             {"Catec Ficha", "CATECFICHA"}};

// Text that is not a full, real date, such as 31/02/2024, gives an invalid QDate, which Imprimir()
// tests for.
QDate dataBarras(const QString& texto) {
  return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

QVariant dinheiro(Currency c) { return QVariant::fromValue(c); }

}  // namespace

// The position in this list decides where a sum is printed. The first eleven fields fill the upper
// line from left to right, and the seven after them go to the lower line, each under the figure of
// the period it accumulates. Moving a field here moves its column, so the captions in montaCorpo()
// have to follow.
const QStringList& TdmConsDesOrc::CamposSomados() {
  static const QStringList campos = {QStringLiteral("DOTAC"),
                                     QStringLiteral("AlteracaoMaisNoMes"),
                                     QStringLiteral("AlteracaoMenosNoMes"),
                                     QStringLiteral("AlteracaoMaisNoMesQDD"),
                                     QStringLiteral("AlteracaoMenosNoMesQDD"),
                                     QStringLiteral("DOTACATUAL"),
                                     QStringLiteral("EMPMES"),
                                     QStringLiteral("LIQMES"),
                                     QStringLiteral("PAGOMES"),
                                     QStringLiteral("APAGAR"),
                                     QStringLiteral("SALDO"),
                                     QStringLiteral("AlteracaoMaisAteMes"),
                                     QStringLiteral("AlteracaoMenosAteMes"),
                                     QStringLiteral("AlteracaoMaisAteMesQDD"),
                                     QStringLiteral("AlteracaoMenosAteMesQDD"),
                                     QStringLiteral("EMPATUAL"),
                                     QStringLiteral("LIQATUAL"),
                                     QStringLiteral("PAGOATUAL")};
  return campos;
}

TdmConsDesOrc::TdmConsDesOrc(TFDConnection& conexao, TCadCli& cadCli)
    : TdmDemonstrativo(conexao, cadCli, nullptr) {
  MontaMoldura({QStringLiteral("Relatorio"), TituloPadrao(), TPageOrientation::Landscape,
                TEstiloAssinatura::Estilo2, true, true});
  // The frame is laid out on A4: its right-hand captions move to the
  // narrower Letter page.
  const double a4 = Relatorio.Page.printableWidth();
  // Both widths are needed, so A4 is measured before this line and Letter after it. Landscape
  // Letter is 279 mm wide against 297 mm, which with the same margins puts captions near the right
  // edge about 18 mm outside.
  Relatorio.Page.Paper = TPaperSize::Letter;
  const double carta = Relatorio.Page.printableWidth();
  // The title takes the whole new width. Another element moves only when its right edge would pass
  // the page, so those on the left stay in place.
  for (TReportElement& e : Relatorio.PageHeader.Elements) {
    if (e.Name == u"lblTitulo")
      e.Width = carta;
    else if (e.Left + e.Width > carta)
      e.Left -= a4 - carta;
  }
  MostraPagina();
  montaCorpo();
}

// A caption outside the table, an empty one included, gives an empty name, and Imprimir() ends its
// list of groupings at that point.
QString TdmConsDesOrc::CampoAgrupamento(const QString& caption) {
  for (const auto& [c, campo] : kAgrupamentos)
    if (caption == QString::fromUtf8(c)) return QString::fromLatin1(campo);
  return {};
}

// Builds the captions, five spare group headers and the total, without data. agrupa() later
// decides which headers show and on which field they break.
void TdmConsDesOrc::montaCorpo() {
  TReport& r = Relatorio;
  const double largura = r.Page.printableWidth();
  constexpr double kValor = 19.6;
  // The eleven amount columns take 11 * 19.6 = 215.6 at the right, and codes and names get what is
  // left of x0.
  const double x0 = largura - 11 * kValor;
  // Column of each summed field: first line the 11 columns, second line
  // under the columns of their period counterparts.
  auto coluna = [x0](int i) {
    // Maps the lower line to the upper one. Fields 11 to 14 go to columns 1 to 4, under the
    // period's changes; fields 15 to 17 go to columns 6 to 8, under the amounts committed, settled
    // and paid. Column 5 is skipped because the current appropriation has no accumulated
    // counterpart.
    return i < 11 ? x0 + i * kValor : x0 + ((i - 11) < 4 ? i - 10 : i - 9) * kValor;
  };
  auto linha = [](int i) { return i < 11 ? 0.0 : 3.2; };

  TReportBand& c = r.ColumnHeader;
  c.Height = 14;
  auto titulo = [&c](const QString& nome, const QString& texto, double x, double y, double w) {
    TReportElement& t = c.add(TReportElement::label(nome, texto, x, y, w, 3));
    t.Font.Bold = true;
    t.Font.Size = 6;
    t.Alignment = TTextAlign::Center;
    return &t;
  };
  c.add(TReportElement::line(QStringLiteral("linCab0"), 0, largura));
  titulo(QStringLiteral("lblCodigo"), QStringLiteral("CODIGO"), 0, 3, x0)->Alignment = TTextAlign::Left;
  titulo(QStringLiteral("lblEspecificacao"), QStringLiteral("ESPECIFICAÇÃO"), 0, 7, x0)->Alignment =
      TTextAlign::Left;
  titulo(QStringLiteral("lblDotacao"), QStringLiteral("DOTAÇÃO"), x0, 3, kValor);
  titulo(QStringLiteral("lblFixada"), QStringLiteral("FIXADA"), x0, 7, kValor);
  titulo(QStringLiteral("lblCreditos"), QStringLiteral("CRÉDITOS ADICIONAIS"), x0 + kValor, 1, 2 * kValor);
  titulo(QStringLiteral("lblQDD"), QStringLiteral("QDD"), x0 + 3 * kValor, 1, 2 * kValor);
  // Columns with their period and accumulated figures, one over the other.
  auto duplas = [&titulo, x0](const QString& prefixo, std::initializer_list<const char*> textos, int primeira,
                              double topo, double passo, const QString& periodo) {
    int i = 0;
    for (const char* t : textos) {
      const double x = x0 + (primeira + i) * kValor;
      titulo(prefixo + QString::number(i), QString::fromUtf8(t), x, topo, kValor);
      titulo(prefixo + QStringLiteral("Per%1").arg(i), periodo, x, topo + passo, kValor);
      titulo(prefixo + QStringLiteral("Acu%1").arg(i), QStringLiteral("ACUMULADO"), x, topo + 2 * passo,
             kValor);
      ++i;
    }
  };
  duplas(QStringLiteral("lblSub"), {"ADIÇÕES", "ANULAÇÕES", "ACRÉSCIMOS", "DECRÉSCIMOS"}, 1, 4.5, 3,
         QStringLiteral("PERÍODO"));
  titulo(QStringLiteral("lblDotAtual"), QStringLiteral("DOTAÇÃO"), x0 + 5 * kValor, 3, kValor);
  titulo(QStringLiteral("lblAtual"), QStringLiteral("ATUAL"), x0 + 5 * kValor, 7, kValor);
  duplas(QStringLiteral("lblExec"), {"EMPENHADO", "LIQUIDADO", "PAGO"}, 6, 3, 3.5, QStringLiteral("PERIODO"));
  titulo(QStringLiteral("lblSaldoPagar"), QStringLiteral("SALDO"), x0 + 9 * kValor, 3, kValor);
  titulo(QStringLiteral("PPROCESSADO"), QStringLiteral("A PAGAR"), x0 + 9 * kValor, 7, kValor);
  titulo(QStringLiteral("PSALDO"), QStringLiteral("SALDO"), x0 + 10 * kValor, 3, kValor);
  titulo(QStringLiteral("PNPPROCESSADO"), QStringLiteral("A EMPENHAR"), x0 + 10 * kValor, 7, kValor)
      ->Visible = false;
  c.add(TReportElement::line(QStringLiteral("linCab1"), 13.8, largura));

  // Adds the eighteen sums to a band. The group's name at the end keeps the names apart, such as
  // SomaDOTACppGroup21, and it is also the group whose break resets the sum. The summary passes an
  // empty group and so adds up the whole report.
  auto somas = [&](TReportBand& b, const QString& grupo, double topo, bool negrito) {
    for (int i = 0; i < CamposSomados().size(); ++i) {
      TReportElement s =
          TReportElement::dbText(QStringLiteral("Soma") + CamposSomados()[i] + grupo, CamposSomados()[i],
                                 coluna(i), topo + linha(i), kValor - 0.5, 3);
      s.Kind = TElementKind::Calc;
      s.Function = TCalcFunction::Sum;
      s.ResetGroup = grupo;
      s.LookAhead = true;
      s.DisplayFormat = QString::fromLatin1(kFormato);
      s.Alignment = TTextAlign::Right;
      s.Font.Size = 6;
      s.Font.Bold = negrito;
      b.add(s);
    }
  };
  for (int k = 0; k < kGrupos; ++k) {
    // ACAO only stands in as break field until agrupa() sets the real one.
    TReportGroup& g = r.addGroup(QStringLiteral("ppGroup2%1").arg(k + 1), QStringLiteral("ACAO"));
    TReportBand& h = g.Header;
    h.Height = 7.5;
    h.Stretch = true;
    TReportElement& desc = h.add(TReportElement::label(QStringLiteral("DESC%1").arg(k), {}, 0, 0.3, 18, 3));
    desc.Font.Bold = true;
    desc.Font.Size = 6;
    TReportElement& cod =
        h.add(TReportElement::dbText(QStringLiteral("COD%1").arg(k), {}, 18, 0.3, x0 - 18, 3));
    cod.Font.Size = 6;
    TReportElement& nome =
        h.add(TReportElement::dbText(QStringLiteral("NOME%1").arg(k), {}, 0, 3.5, x0 - 1, 3));
    nome.Font.Size = 6;
    nome.WordWrap = true;
    nome.Stretch = true;
    somas(h, g.Name, 0.3, false);
    h.add(TReportElement::line(QStringLiteral("linGrupo%1").arg(k), 7.2, largura));
    h.Visible = false;
  }
  // Only headers and totals print. The rows stay in the pipeline to feed the sums.
  r.Detail.Visible = false;
  r.Detail.Height = 0;

  TReportBand& s = r.Summary;
  // Opens 9 at the top of the summary for the total, whose two lines start at 1 and 4.2. It must
  // come before the total's own elements are added, or they would move as well.
  for (TReportElement& e : s.Elements) e.Top += 9;
  for (TReportRegion& g : s.Regions) g.Top += 9;
  s.Height += 9;
  s.add(TReportElement::line(QStringLiteral("linTotal"), 0.3, largura));
  TReportElement& total =
      s.add(TReportElement::label(QStringLiteral("lblTotal"), QStringLiteral("TOTAL"), 0, 1, 30, 3));
  total.Font.Bold = true;
  total.Font.Size = 6;
  somas(s, {}, 1, true);
  s.add(TReportElement::line(QStringLiteral("linTotal2"), 8, largura));
  r.setPipeline(&query2);
}

// Builds one row per distinct set of descriptive columns. These come first in the select, so the
// GROUP BY can name them by number, 1, 2, 3 and on; a sum placed among them would break that
// numbering.
QString TdmConsDesOrc::SQL() const {
  QStringList colunas, grupo;
  int n = 0;
  for (const char* c : kColunas) {
    colunas << QString::fromUtf8(c);
    grupo << QString::number(++n);
  }
  for (const char* s : kSomas) {
    const QString t = QString::fromLatin1(s);
    // The last AS parts the expression from its alias, so only the expression is wrapped:
    // A.PAGOMES AS PAGOMES becomes CAST(COALESCE(SUM(A.PAGOMES), 0) AS NUMERIC(18,2)) AS PAGOMES.
    const int as = t.lastIndexOf(QStringLiteral(" AS "));
    colunas << QStringLiteral("CAST(COALESCE(SUM(%1), 0) AS NUMERIC(18,2))%2").arg(t.left(as), t.mid(as));
  }
  // The tables after TABEMPRESA come by LEFT JOIN, so an appropriation whose code has no entry in
  // one of them still prints, without the name. LPAD brings a table's code 1 to 01 before it is
  // compared with the two characters cut from CODLO.
  QString s =
      QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) +
      QStringLiteral(
          " FROM DESPESA_NIVEL(:DTINI, :DTFIM) A"
          " INNER JOIN DESDIS D ON D.FICHA = A.FICHA AND D.EXTRA = 'N'"
          " INNER JOIN TABEMPRESA E ON E.DB = D.DB AND E.EMPRESA = D.EMPRESA"
          " LEFT JOIN TABPODER P ON P.DB = D.DB AND LPAD(P.PODER, 2, '0') = SUBSTRING(D.CODLO FROM 1 FOR 2)"
          " LEFT JOIN TABORGAO O ON O.DB = D.DB AND LPAD(O.PODER, 2, '0') || LPAD(O.ORGAO, 2, '0') = "
          "SUBSTRING(D.CODLO FROM 1 FOR 4)"
          " LEFT JOIN TABUNIDADE U ON U.DB = D.DB AND LPAD(U.PODER, 2, '0') || LPAD(U.ORGAO, 2, '0') || "
          "LPAD(U.UNIDADE, 2, '0') = D.CODLO"
          " LEFT JOIN TABACAO AC ON AC.DB = D.DB AND AC.PROJATIV = D.PROJATIV AND AC.ACAO = D.ACAO"
          " LEFT JOIN TABCATEC CT ON CT.DB = D.DB AND CT.CATEC = D.CATEC");
  // A negative FDB means every client database. Liga() makes the same test, because the DB
  // parameter exists only when this condition is added.
  if (FDB >= 0) s += QStringLiteral(" WHERE D.DB = :DB");
  return s + QStringLiteral(" GROUP BY ") + grupo.join(QStringLiteral(", "));
}

QString TdmConsDesOrc::SQLAltDot() const {
  QString s = QStringLiteral("SELECT Z.DB, Z.FICHA");
  for (const TColunaAlteracao& a : kAlteracoes) {
    QString cond = QString::fromLatin1(a.Positivo ? "Z.VALOR > 0" : "Z.VALOR < 0");
    if (a.NoPeriodo) cond += QStringLiteral(" AND Z.DTLAN >= :DTI");
    cond += QString::fromLatin1(a.QDD ? " AND Z.IE > 5" : " AND Z.IE <= 5");
    s += QStringLiteral(", CAST(COALESCE(SUM(IIF(%1, %2Z.VALOR, 0)), 0) AS NUMERIC(18,2)) AS %3")
             .arg(cond, QString::fromLatin1(a.Positivo ? "" : "-"), QString::fromLatin1(a.Campo));
  }
  s += QStringLiteral(
      " FROM DESALD Z INNER JOIN DESDIS D ON D.DB = Z.DB AND D.FICHA = Z.FICHA"
      " WHERE D.EXTRA = 'N' AND Z.DTLAN <= :DTF");
  // Client database -1: the changes of every client database.
  if (FDB >= 0) s += QStringLiteral(" AND Z.DB = :DB");
  return s + QStringLiteral(" GROUP BY Z.DB, Z.FICHA ORDER BY Z.DB, Z.FICHA");
}

void TdmConsDesOrc::Liga(TFDQuery& q) const {
  q.ParamByName(QStringLiteral("DTINI")).setAsDate(DataInicial());
  q.ParamByName(QStringLiteral("DTFIM")).setAsDate(DataFinal());
  // UF serves the TIPO_MSC text alone, where function 17 is treated like 10 and 12 only if the
  // state is MT.
  q.ParamByName(QStringLiteral("UF")).setAsString(CadCli.Estado());
  if (FDB >= 0) q.ParamByName(QStringLiteral("DB")).setAsInteger(FDB);
}

void TdmConsDesOrc::LigaAltDot(TFDQuery& q) const {
  q.ParamByName(QStringLiteral("DTI")).setAsDate(DataInicial());
  q.ParamByName(QStringLiteral("DTF")).setAsDate(DataFinal());
  if (FDB >= 0) q.ParamByName(QStringLiteral("DB")).setAsInteger(FDB);
}

// Reads the changes in one query and keys them by client database and FICHA, the pair the SQL
// groups on, so no row overwrites another. An appropriation with no change is missing from the
// map, and carrega() then takes zeros.
std::map<std::pair<int, int>, TAlteracoesDotacao> TdmConsDesOrc::LeAlteracoes() const {
  std::map<std::pair<int, int>, TAlteracoesDotacao> r;
  TFDQuery q(&Conexao);
  q.setSQL(SQLAltDot());
  LigaAltDot(q);
  for (q.Open(); !q.Eof(); q.Next()) {
    TAlteracoesDotacao& a = r[{q.Fields(0).AsInteger(), q.Fields(1).AsInteger()}];
    // The order is that of kAlteracoes; fields 0 and 1 are the key, so the amounts start at 2.
    Currency* campos[] = {&a.MaisNoMes,    &a.MenosNoMes,    &a.MaisAteMes,    &a.MenosAteMes,
                          &a.MaisNoMesQDD, &a.MenosNoMesQDD, &a.MaisAteMesQDD, &a.MenosAteMesQDD};
    for (int i = 0; i < 8; ++i) *campos[i] = q.Fields(2 + i).AsCurrency();
  }
  q.Close();
  return r;
}

// Copies the open query into query2 with the computed columns added. The rows are held in memory
// because they have to be sorted by the chosen groupings before the first one is appended: a
// header prints at each change of its field, and equal values that were not side by side would
// make a group appear twice.
void TdmConsDesOrc::carrega(TFDQuery& q, const std::map<std::pair<int, int>, TAlteracoesDotacao>& alteracoes,
                            const QStringList& ordem) {
  QStringList campos = q.FieldNames();
  const int n = q.FieldCount();
  // Names of the computed columns, in the same order as the values appended to each row below.
  const QStringList extras = {QStringLiteral("AlteracaoMaisNoMes"),
                              QStringLiteral("AlteracaoMenosNoMes"),
                              QStringLiteral("DifAlteracaoNoMes"),
                              QStringLiteral("AlteracaoMaisAteMes"),
                              QStringLiteral("AlteracaoMenosAteMes"),
                              QStringLiteral("AlteracaoMaisNoMesQDD"),
                              QStringLiteral("AlteracaoMenosNoMesQDD"),
                              QStringLiteral("AlteracaoMaisAteMesQDD"),
                              QStringLiteral("AlteracaoMenosAteMesQDD"),
                              QStringLiteral("DOTACATUAL"),
                              QStringLiteral("APAGAR"),
                              QStringLiteral("SALDO"),
                              QStringLiteral("PERC_EMPATUAL_DOTAC")};
  std::vector<QVariantList> linhas;
  std::vector<int> chave;
  // The groupings are turned into column positions once. Each must be a column of the query,
  // because a name not found gives -1 and the sort would index the row with it.
  for (const QString& o : ordem) chave.push_back(static_cast<int>(campos.indexOf(o)));
  for (; !q.Eof(); q.Next()) {
    QVariantList l;
    for (int i = 0; i < n; ++i) l << q.Fields(i).Value();
    const auto it = alteracoes.find({q.FieldByName(QStringLiteral("DB")).AsInteger(),
                                     q.FieldByName(QStringLiteral("FICHA")).AsInteger()});
    const TAlteracoesDotacao a = it == alteracoes.end() ? TAlteracoesDotacao{} : it->second;
    const Currency dotac = q.FieldByName(QStringLiteral("DOTAC")).AsCurrency();
    // With DOTAC 1000, ALTDO 200, EMPATUAL 300 and PAGOATUAL 100, DOTACATUAL is 1200, APAGAR 200,
    // SALDO 900 and PERC_EMPATUAL_DOTAC 25.00.
    const Currency atual = dotac + q.FieldByName(QStringLiteral("ALTDO")).AsCurrency();
    const Currency emp = q.FieldByName(QStringLiteral("EMPATUAL")).AsCurrency();
    const Currency pago = q.FieldByName(QStringLiteral("PAGOATUAL")).AsCurrency();
    // The share of the current appropriation committed; over an empty
    // appropriation the commitment itself (the divisor is 1).
    const Currency base = atual == Currency() ? Currency::fromInteger(1) : atual;
    const Currency perc = (emp * 100 / base).rounded(2);
    l << dinheiro(a.MaisNoMes) << dinheiro(a.MenosNoMes) << dinheiro(a.DifNoMes()) << dinheiro(a.MaisAteMes)
      << dinheiro(a.MenosAteMes) << dinheiro(a.MaisNoMesQDD) << dinheiro(a.MenosNoMesQDD)
      << dinheiro(a.MaisAteMesQDD) << dinheiro(a.MenosAteMesQDD) << dinheiro(atual) << dinheiro(emp - pago)
      << dinheiro(atual - emp) << dinheiro(perc);
    linhas.push_back(std::move(l));
  }
  // Compares the groupings from the outermost inwards as text, and the first difference decides.
  // Rows equal in all of them keep the order the query gave, which the stable sort guarantees.
  std::stable_sort(linhas.begin(), linhas.end(), [&chave](const QVariantList& a, const QVariantList& b) {
    for (int k : chave) {
      const int c = QString::compare(a[k].toString(), b[k].toString());
      if (c != 0) return c < 0;
    }
    return false;
  });
  query2.setFields(campos + extras);
  for (const QVariantList& l : linhas) query2.appendRow(l);
}

// Binds the chosen groupings to the spare headers. With Poder and Unidade, ppGroup21 breaks on
// PODER and ppGroup22 on UNIDADE, and the other three stay hidden. Returns false after a message
// when the layout lacks one of the elements.
bool TdmConsDesOrc::agrupa(const QStringList& campos, const QStringList& captions) {
  QString falta;
  // Hidden first, so a header from an earlier, longer choice does not stay on the page.
  for (int k = 0; k < kGrupos; ++k)
    if (TReportGroup* g = Relatorio.group(QStringLiteral("ppGroup2%1").arg(k + 1))) g->Header.Visible = false;
  for (int k = 0; k < campos.size() && k < kGrupos; ++k) {
    TReportGroup* g = Relatorio.group(QStringLiteral("ppGroup2%1").arg(k + 1));
    TReportElement* cod = Relatorio.element(QStringLiteral("COD%1").arg(k));
    TReportElement* nome = Relatorio.element(QStringLiteral("NOME%1").arg(k));
    TReportElement* desc = Relatorio.element(QStringLiteral("DESC%1").arg(k));
    if (!g || !cod || !nome || !desc) {
      falta = QStringLiteral("componente do agrupamento %1 não encontrado no layout").arg(k + 1);
      break;
    }
    g->Header.Visible = true;
    g->BreakField = campos[k];
    cod->Field = campos[k];
    nome->Field = campos[k] + QStringLiteral("NOME");
    desc->Text = captions[k];
  }
  if (falta.isEmpty()) return true;
  Aviso(MsgLayoutAlterado() + u'\n' + falta + QStringLiteral(" (EReportError)"), TMsgDlgType::mtWarning);
  return false;
}

// Runs a print from start to end: dates, groupings, layout, frame, texts, both queries and the
// output. The checks of the parameters come first, and each of them leaves with a message before
// the statement's queries are run.
void TdmConsDesOrc::Imprimir() {
  const TParametrosConsDesOrc& p = Parametros;
  // A date field holding only its slashes comes with blanks around them, and trimming leaves the
  // two slashes with the blanks between, so that text counts as empty too.
  if (p.datainicial.trimmed().isEmpty() || p.datainicial.trimmed() == u"/  /") {
    Aviso(MsgDataInicial(), TMsgDlgType::mtWarning);
    return;
  }
  if (p.datafinal.trimmed().isEmpty() || p.datafinal.trimmed() == u"/  /") {
    Aviso(MsgDataFinal(), TMsgDlgType::mtWarning);
    return;
  }
  // The dates are checked before anything is read.
  const QDate ini = dataBarras(p.datainicial), fim = dataBarras(p.datafinal);
  // The final date goes first so that the comparison with ini is made against a valid date. A
  // start after the end is reported as an invalid initial date; equal dates make a period of one
  // day.
  if (!fim.isValid()) {
    Aviso(MsgDataInvalida(QStringLiteral("final"), p.datafinal), TMsgDlgType::mtWarning);
    return;
  }
  if (!ini.isValid() || ini > fim) {
    Aviso(MsgDataInvalida(QStringLiteral("inicial"), p.datainicial), TMsgDlgType::mtWarning);
    return;
  }
  QStringList campos, captions;
  for (const QString& c : {p.CboAgrupa1, p.CboAgrupa2, p.CboAgrupa3, p.CboAgrupa4, p.CboAgrupa5}) {
    const QString campo = CampoAgrupamento(c);
    // The list ends at the first empty choice: with the second one empty, the third to fifth are
    // ignored. The levels are therefore numbered without gaps, as agrupa() expects.
    if (campo.isEmpty()) break;
    campos << campo;
    captions << c;
  }
  if (campos.isEmpty()) {
    Aviso(MsgAgrupamento(), TMsgDlgType::mtWarning);
    return;
  }
  TdmRelatorios layouts(Conexao, [this] { return CadCli.DB(); });
  // Loaded before the texts, the visibility and the break fields are set, so that these go onto
  // the elements of the layout and are not overwritten by it.
  layouts.CarregarLayoutPadrao(nullptr, QStringLiteral("FrmConsDesOrc"), Relatorio);
  TDadosMoldura m;
  m.DataInicial = ini.toString(QStringLiteral("dd.MM.yyyy"));
  m.DataFinal = fim.toString(QStringLiteral("dd.MM.yyyy"));
  m.Consolidado = true;
  if (!Prepara(m)) return;
  if (TReportElement* e = Relatorio.element(QStringLiteral("lblTitulo")))
    e->Text = p.EDIT1.isEmpty() ? TituloPadrao() : p.EDIT1;
  if (TReportElement* e = Relatorio.element(QStringLiteral("ppPERIODO"))) {
    e->Text =
        QStringLiteral("DE ") + p.datainicial.trimmed() + QStringLiteral(" ATÉ ") + p.datafinal.trimmed();
    e->Width = 80;
  }
  agrupa(campos, captions);
  // Set before either query is built, since FDB decides both the WHERE conditions and whether a DB
  // parameter is bound.
  FDB = CadCli.DB();

  TAguardeVista aguarde;
  const auto alteracoes = LeAlteracoes();
  TFDQuery q(&Conexao);
  q.setSQL(SQL());
  Liga(q);
  q.Open();
  carrega(q, alteracoes, campos);
  // The rows are in query2 by now, so the report prints without the open query.
  q.Close();
  Emite();
}

QVariant TdmConsDesOrc::Valor(int linha, const QString& campo) const {
  return ValorLinha(query2, linha, campo);
}

// ------------------------------------------------------------------ window

TFrmConsDesOrc::TFrmConsDesOrc(TFDConnection& conexao, TCadCli& cadCli, Tdm* dm, QWidget* parent)
    : TFrmFiltroRelatorio({QStringLiteral("FrmConsDesOrc"),
                           QStringLiteral("Demonstrativo Consolidado da Despesa Orçamentária"), false},
                          conexao, &cadCli, dm, parent),
      FConexaoDes(conexao),
      FCadCliDes(cadCli) {
  setWindowTitle(QStringLiteral("Contas (") + VersaoExe() + u')');
  resize(434, 172);
  edInicial->setObjectName(QStringLiteral("DATAINICIAL"));
  edFinal->setObjectName(QStringLiteral("DATAFINAL"));
  btncancel->setText(QStringLiteral("Cancela&r"));
  Dados = std::make_unique<TdmConsDesOrc>(conexao, cadCli);
  Dados->Janela = this;
  Relatorio = &Dados->Relatorio;
  Imprime = [this](const TParametrosFiltro& p) { ImprimeDespesa(p); };
}

TFrmConsDesOrc::~TFrmConsDesOrc() = default;

// Makes a new TdmConsDesOrc for each print, so that rows, headers and texts from an earlier print
// cannot show up in the next. The groupings are fixed here, in their order from Poder down to
// Catec Ficha.
void TFrmConsDesOrc::ImprimeDespesa(const TParametrosFiltro& p) {
  TdmConsDesOrc m(FConexaoDes, FCadCliDes);
  m.Janela = this;
  m.ArquivoPDF = ArquivoPDF;
  TParametrosConsDesOrc& r = m.Parametros;
  r.REntidade = 0;
  r.editempresa = p.EditEmpresa;
  r.edgrupo = p.EdGrupo;
  r.datainicial = p.DataInicial;
  r.datafinal = p.DataFinal;
  r.CKRESERVA = false;
  r.EDIT1 = TdmConsDesOrc::TituloPadrao();
  // The captions must match kAgrupamentos letter by letter, accent included; one that does not
  // would cut the list at its place.
  r.CboAgrupa1 = QStringLiteral("Poder");
  r.CboAgrupa2 = QStringLiteral("Orgão");
  r.CboAgrupa3 = QStringLiteral("Unidade");
  r.CboAgrupa4 = QStringLiteral("Func. Prog.");
  r.CboAgrupa5 = QStringLiteral("Catec Ficha");
  m.Imprimir();
}
