// The consolidated net debt demonstrative: see UdmdDividaConsolidada.h.
#include "reports/demonstrativos/UdmdDividaConsolidada.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/services/Mensagens.h"
#include "reports/demonstrativos/NegritoPorOrdem.h"

#include <algorithm>

namespace {

// Prints the stored figures of the consolidated net debt as a list of descriptions and values. Le
// first makes sure the source table exists, then reads the rows for a fixed layout and period,
// translates each stored code through kCodigos into a print position and a description, and sorts
// by that position. Imprimir needs Prepara to succeed, and shows a warning instead of a report
// when Le returns nothing.
constexpr const char* kFormato = "#,0.00;-#,0.00";

// Codigo is the key in the database and Ordem the place on paper. Ordem also selects the bold
// lines in montaCorpo, so renumbering the table means changing that test too.
struct TCodigo {
  int Codigo;
  int Ordem;
  const char* Descricao;
};
// The stored line codes and where they print: the available cash (22)
// comes before the financial credits (24) and the processed remainders (23).
const TCodigo kCodigos[] = {
    {1, 1, "Passivo Permanente (Anexo 14 da Lei 4.320/64)"},
    {22, 2, "(-) Disponibilidades"},
    {24, 3, "(-) Haveres Financeiros"},
    {23, 4, "(+) Restos a Pagar Processados do Exercício"},
    {25, 5, "(=) Divida Consolidada Líquida"},
    {26, 6, "Receita Corrente Líquida"},
    {30, 7, "(%) Endividamento"},
};

// The IN list repeats the codes of kCodigos. A new line has to be added in both places: a code
// missing here is not fetched, and one missing in the table is dropped by Le.
constexpr const char* kSql =
    "SELECT A.CODIGO, A.QUAD_3 AS VALOR FROM ANEXO_RGF_02 A"
    " WHERE A.LAYOUT_STN = :LAYOUT AND A.QUADRIMESTRE = :QUADRIMESTRE"
    " AND A.CODIGO IN (1, 22, 23, 24, 25, 26, 30)";

}  // namespace

TdmdDividaConsolidada::TdmdDividaConsolidada(TFDConnection& conexao, TCadCli& cadCli,
                                             IReportPipeline* assinaturas)
    : TdmDemonstrativo(conexao, cadCli, assinaturas) {
  MontaMoldura({QStringLiteral("RelDividaConsolidada"),
                QStringLiteral("DEMONSTRATIVO DA DÍVIDA CONSOLIDADA LÍQUIDA"), TPageOrientation::Landscape,
                TEstiloAssinatura::Estilo1});
  montaCorpo();
}

QString TdmdDividaConsolidada::MsgSemDados() {
  return QStringLiteral(
      "Dados não Encontrados!\nFaça a impressão do 3º quadrimestre do \nrelatório Anexo II Demonstrativo da "
      "Dívida Consolidada\nMódulo LC 101 >> Quadro RGF. ");
}

QString TdmdDividaConsolidada::SQL() const { return QString::fromLatin1(kSql); }

// Both values are fixed, so nothing chosen in FiltroTela reaches the statement. QUADRIMESTRE 3
// goes with the QUAD_3 column that the query selects.
void TdmdDividaConsolidada::Liga(TFDQuery& q) const {
  q.ParamByName(QStringLiteral("LAYOUT")).setAsString(QStringLiteral("S"));
  q.ParamByName(QStringLiteral("QUADRIMESTRE")).setAsInteger(3);
}

void TdmdDividaConsolidada::montaCorpo() {
  TReport& r = Relatorio;
  const double largura = r.Page.printableWidth();
  // The value column is flush with the right edge: at a printable width of 277 it runs from 217 to
  // 277, clear of the description, which ends at 120.
  const double xValor = largura - 60;
  TReportBand& c = r.ColumnHeader;
  c.Height = 7;
  c.add(TReportElement::line(QStringLiteral("linCab"), 0, largura));
  c.add(TReportElement::label(QStringLiteral("lblDescricao"), QStringLiteral("DESCRIÇÃO"), 0, 1, 120))
      .Font.Bold = true;
  TReportElement& v =
      c.add(TReportElement::label(QStringLiteral("lblValor"), QStringLiteral("VALOR"), xValor, 1, 60));
  v.Font.Bold = true;
  v.Alignment = TTextAlign::Right;
  c.add(TReportElement::line(QStringLiteral("linCab2"), 6.5, largura));

  TReportBand& d = r.Detail;
  d.Height = 5;
  d.add(TReportElement::dbText(QStringLiteral("dbDescricao"), QStringLiteral("DESCRICAO"), 0, 0.5, 120));
  TReportElement valor =
      TReportElement::dbText(QStringLiteral("dbValor"), QStringLiteral("VALOR"), xValor, 0.5, 60);
  valor.Alignment = TTextAlign::Right;
  valor.DisplayFormat = QString::fromLatin1(kFormato);
  d.add(valor);
  // The net debt and the debt ratio print in bold.
  d.BeforePrint = NegritoPorOrdem({QStringLiteral("dbDescricao"), QStringLiteral("dbValor")},
                                  [](int ordem) { return ordem == 5 || ordem == 7; });
  pipeRel.setFields({QStringLiteral("ORDEM"), QStringLiteral("DESCRICAO"), QStringLiteral("VALOR")});
  r.setPipeline(&pipeRel);
}

std::vector<TLinhaDividaConsolidada> TdmdDividaConsolidada::Le() {
  std::vector<TLinhaDividaConsolidada> linhas;
  if (!Conexao.Connected()) Conexao.Open();
  {
    // Looks the table up in Firebird's system catalogue first, because a select on a table that
    // does not exist raises an error. A missing table thus ends like one without rows: an empty
    // list and the warning in Imprimir. The name is in upper case, as Firebird stores unquoted
    // identifiers.
    TFDQuery t(&Conexao);
    t.setSQL(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :TABELA"));
    t.ParamByName(QStringLiteral("TABELA")).setAsString(QStringLiteral("ANEXO_RGF_02"));
    t.Open();
    if (t.Eof()) return linhas;
  }
  TFDQuery q(&Conexao);
  q.setSQL(SQL());
  Liga(q);
  q.Open();
  for (; !q.Eof(); q.Next()) {
    const int codigo = q.FieldByName(QStringLiteral("CODIGO")).AsInteger();
    // Nothing is summed or merged: two stored rows with the same code give two printed lines.
    for (const TCodigo& k : kCodigos)
      if (k.Codigo == codigo)
        linhas.push_back(
            {k.Ordem, QString::fromUtf8(k.Descricao), q.FieldByName(QStringLiteral("VALOR")).AsCurrency()});
  }
  q.Close();
  // The query has no ORDER BY, and the codes do not run in print order: 22, 23, 24 become
  // positions 2, 4, 3. The stable sort keeps rows of equal position as fetched.
  std::stable_sort(
      linhas.begin(), linhas.end(),
      [](const TLinhaDividaConsolidada& a, const TLinhaDividaConsolidada& b) { return a.Ordem < b.Ordem; });
  return linhas;
}

void TdmdDividaConsolidada::Imprimir() {
  if (!Prepara(Moldura(FiltroTela))) return;
  const std::vector<TLinhaDividaConsolidada> linhas = Le();
  if (linhas.empty()) {
    Aviso(MsgSemDados(), TMsgDlgType::mtWarning);
    return;
  }
  // Cleared only once there is something to print; without it a second call would append the lines
  // to those of the first.
  pipeRel.clear();
  for (const TLinhaDividaConsolidada& l : linhas)
    pipeRel.appendRow({l.Ordem, l.Descricao, QVariant::fromValue(l.Valor)});
  Emite();
}
