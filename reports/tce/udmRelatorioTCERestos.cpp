// TdmRelatorioTCE: the lists of remainders to pay by source of funds,
// items 30, 32 and 33 (see udmRelatorioTCE.h).
#include "reports/tce/ElementosTCE.h"
#include "reports/tce/udmRelatorioTCE.h"

#include <vector>

using namespace relatorio_tce;

namespace {

// Item 30: the unprocessed remainders of the previous year (sheets 3211)
// still liquidated at 30 April of the exercise, with their contract, the
// creditor and whether the programme is of continued character.
constexpr const char* kSql30 =
    "SELECT CAST(SUBSTRING(FS.FONTE_STN FROM 3 FOR 3) AS VARCHAR(3)) AS FONTE,"
    " CAST(FS.FONTE_STN AS VARCHAR(10)) AS FONTE_STN, D.NEMPG, D.DATAE,"
    " CAST(C.CODIGO AS VARCHAR(7)) AS CONTRATO, C.VIGENI AS DATAINI_CONTRATO, C.VIGENF AS DATAFIM_CONTRATO,"
    " CAST(F.INSMF AS VARCHAR(18)) AS CPFCNPJ_CREDOR,"
    " CAST(TRIM(CASE WHEN TB.TIPO IS DISTINCT FROM 'P' THEN 'Não' ELSE 'Sim' END) AS VARCHAR(10))"
    " AS CARATER_CONTINUADO,"
    " D.VADEM AS VALOR"
    " FROM CALCULA_SITUACAO(:DATA30) A"
    " INNER JOIN DESPES D ON D.PKEMP = A.PKEMP"
    " INNER JOIN DESDIS DD ON DD.PK_DESDIS = D.FK_DESDIS"
    " LEFT JOIN CONTRATOS C ON C.CODIGO = D.CONTRATO AND C.DB = D.DB"
    " LEFT JOIN DESFOR F ON F.CODIF = D.CODIF AND F.DB = D.DB"
    " LEFT JOIN FONTE_STN FS ON FS.PK_FONTE_STN = D.FK_FONTE_STN"
    " LEFT JOIN TABPROGRAMA TB ON TB.PK_TABPROGRAMA = DD.FK_TABPROGRAMA"
    " WHERE EXTRACT(YEAR FROM D.DATAE) = :ANOANTERIOR AND DD.BALCO STARTING WITH '3211'"
    " AND COALESCE(NULLIF(TRIM(DD.RPROC), ''), 'N') = 'N' AND A.VALIQ <> 0";
// The tail is kept apart so that the entity filter can be put at the end of the WHERE clause.
// Column 2 is FONTE_STN, the field monta30 groups on; rows of one source must come together, or
// its group would open more than once. Rows without a source come first.
constexpr const char* kFim30 = " ORDER BY 2 NULLS FIRST, D.NEMPG";

// Items 32 and 33: the remainders (extra-budgetary sheets 3211) at the end
// date, one line per liquidation, with the payments and the cancellations
// of the processed and unprocessed sheets apart. QUEBRA breaks the groups
// by entity and source, so that a source of two entities makes two groups.
constexpr const char* kSql32 =
    "WITH TABELA AS (SELECT C.EMPRESA, CAST(D.NOME AS VARCHAR(80)) AS NOMEEMPRESA,"
    " CAST(STN.FONTE_STN AS VARCHAR(10)) AS FONTE_STN, B.NEMPG, B.DATAE, CAST(B.CONTRATO AS VARCHAR(7)) AS "
    "CONTRATO,"
    " CAST(B.PROCLIC AS VARCHAR(9)) AS PROCLIC, CAST(SUBSTRING(B.PRODU FROM 1 FOR 1000) AS VARCHAR(1000)) AS "
    "PRODU,"
    " V.DATAE AS DATA_LIQ, CAST(F.NOME AS VARCHAR(50)) AS CREDOR, CAST(F.INSMF AS VARCHAR(18)) AS INSMF,"
    " CASE WHEN C.RPROC IS NULL OR C.RPROC = 'N' THEN COALESCE(A.VAPAG, 0) + COALESCE(A.VAPAGANULA, 0) ELSE "
    "0 END"
    " AS PAGO_NAOPROC,"
    " CASE WHEN C.RPROC = 'S' THEN COALESCE(A.VAPAG, 0) + COALESCE(A.VAPAGANULA, 0) ELSE 0 END AS PAGO_PROC,"
    " CASE WHEN C.RPROC IS NULL OR C.RPROC = 'N' THEN COALESCE(A.VADEMANULA, 0) * -1 ELSE 0 END AS "
    "ANULA_NAOPROC,"
    " CASE WHEN C.RPROC = 'S' THEN COALESCE(A.VADEMANULA, 0) * -1 ELSE 0 END AS ANULA_PROC"
    " FROM CALCULA_SITUACAO_COM_ANULACAO(:DATAFIM) A"
    " INNER JOIN DESPES B ON B.PKEMP = A.PKEMP"
    " INNER JOIN DESDIS C ON C.FICHA = B.FICHA"
    " INNER JOIN VIEWLIQ V ON V.FK_DESPES = B.PK_DESPES"
    " LEFT JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA"
    " LEFT JOIN FONTE_STN STN ON STN.PK_FONTE_STN = B.FK_FONTE_STN"
    " LEFT JOIN DESFOR F ON F.CODIF = B.CODIF AND F.DB = B.DB"
    " WHERE C.EXTRA = 'S' AND C.BALCO STARTING WITH '3211'";
// The opening parenthesis closes TABELA, so a filter added before this tail limits the rows before
// they are summed. GROUP BY 1 to 11 covers the plain columns, and QUEBRA is derived from two of
// them: entity 1 with source 500 gives '1|500', and with no source '1|'. The order by entity and
// source keeps equal QUEBRA values together for the group in monta32.
constexpr const char* kFim32 =
    ") SELECT EMPRESA, NOMEEMPRESA, FONTE_STN, NEMPG, DATAE, CONTRATO, PROCLIC, PRODU, DATA_LIQ, CREDOR, "
    "INSMF,"
    " CAST(EMPRESA || '|' || COALESCE(FONTE_STN, '') AS VARCHAR(30)) AS QUEBRA,"
    " CAST(0 AS NUMERIC(14,2)) AS LIQUIDACAO,"
    " CAST(SUM(PAGO_NAOPROC) AS NUMERIC(14,2)) AS PAGO_NAOPROC, CAST(SUM(PAGO_PROC) AS NUMERIC(14,2)) AS "
    "PAGO_PROC,"
    " CAST(SUM(ANULA_NAOPROC) AS NUMERIC(14,2)) AS ANULA_NAOPROC,"
    " CAST(SUM(ANULA_PROC) AS NUMERIC(14,2)) AS ANULA_PROC,"
    " CAST(0 AS NUMERIC(14,2)) AS INSCR_NAOPROC, CAST(0 AS NUMERIC(14,2)) AS INSCR_PROC,"
    " CAST(0 AS NUMERIC(14,2)) AS SALDOANT_NAOPROC, CAST(0 AS NUMERIC(14,2)) AS SALDOANT_PROC,"
    " CAST(0 AS NUMERIC(14,2)) AS SALDO_NAOPROC, CAST(0 AS NUMERIC(14,2)) AS SALDO_PROC"
    " FROM TABELA GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11"
    " ORDER BY EMPRESA, FONTE_STN NULLS FIRST, NEMPG, DATA_LIQ";

// A running total of the whole report, shown at the foot of each page.
TReportElement somaCorrida(const char* nome, const char* field, double x, double y, double w) {
  // Starts from an ordinary amount field and turns it into a Sum. No group name is passed, whereas
  // the somaGrupo calls below hand over the name of their group.
  TReportElement e = campo(nome, field, x, y, w, TTextAlign::Right, true);
  e.Kind = TElementKind::Calc;
  e.Function = TCalcFunction::Sum;
  e.Font.Bold = true;
  return e;
}

// A row of column headings in the group header and the fields under them
// in the detail band: the amount right-aligned as money, dates as dates,
// the long texts wrapped.
struct Coluna {
  const char* titulo;
  // Also appended to the element names, and tested by montaColunas to choose alignment, date
  // format and wrapping.
  const char* campo;
  // The full step to the next column; the elements are drawn 1 narrower, which leaves a gap
  // between neighbours.
  double largura;
};
struct EstiloColunas {
  const char* valor;   // the amount's field
  const char* centro;  // a field centred (or null)
  // A fonteDetalhe of 0 keeps the font size that campo gave the element.
  double fonteTitulo, alturaTitulo, fonteDetalhe;
};
// Walks the columns from left to right and puts a heading in cab and its field in det at the same
// x, so the two bands stay aligned. The band heights are the caller's task, and cab needs room for
// the headings, which start at 8.
void montaColunas(TReportBand& cab, TReportBand& det, const std::vector<Coluna>& colunas,
                  const EstiloColunas& e) {
  double x = 0;
  for (const Coluna& c : colunas) {
    const QByteArray nome(c.campo);
    // The QByteArray makes this a comparison of the text; two plain char pointers would be
    // compared by address.
    const bool valor = nome == e.valor;
    // The 8 clears the source box, which is 6 high. With the heading heights passed in, the bottom
    // edge lies at 8 + 7 = 15 within the 16 of monta30, and at 8 + 8 = 16 within the 17 of
    // monta32.
    TReportElement t =
        rotulo("lbl", c.titulo, x, 8, c.largura - 1, true, valor ? TTextAlign::Right : TTextAlign::Center);
    // Gives the elements distinct names within a band, such as lblNEMPG here and dbNEMPG below,
    // provided no field is listed twice.
    t.Name += QString::fromLatin1(c.campo);
    t.Font.Size = e.fonteTitulo;
    t.WordWrap = true;
    t.Height = e.alturaTitulo;
    cab.add(t);
    // The amount's alignment wins over the centred field; with a null centro the remaining columns
    // are left-aligned.
    const TTextAlign a =
        valor ? TTextAlign::Right : (e.centro && nome == e.centro ? TTextAlign::Center : TTextAlign::Left);
    TReportElement v = campo("db", c.campo, x, 0.25, c.largura - 1, a, valor);
    v.Name += QString::fromLatin1(c.campo);
    if (e.fonteDetalhe > 0) v.Font.Size = e.fonteDetalhe;
    // The prefix decides, so it catches DATAE, DATA_LIQ, DATAINI_CONTRATO and DATAFIM_CONTRATO. A
    // new column whose field name begins with DATA would be shown as a date too.
    if (nome.startsWith("DATA")) v.DisplayFormat = QStringLiteral("dd/mm/yyyy");
    // Only monta32 lists these two fields; it also sets Stretch on the detail band that holds
    // them.
    if (nome == "PRODU" || nome == "CREDOR") {
      v.WordWrap = true;
      v.Stretch = true;
    }
    det.add(v);
    x += c.largura;
  }
}

}  // namespace

// The filter lands between the last condition and ORDER BY. The head is read as UTF-8 because it
// holds the literal 'Não', while the tail is plain ASCII.
QString TdmRelatorioTCE::SQL30() const {
  return QString::fromUtf8(kSql30) + junta(filtro(colunaEntidade(), aliasDB())) + QString::fromLatin1(kFim30);
}

// The filter falls inside TABELA, ahead of its closing parenthesis, where the alias it uses is
// still known; the outer SELECT sees only the column names of TABELA.
QString TdmRelatorioTCE::SQL32() const {
  return QString::fromUtf8(kSql32) + junta(filtro(colunaEntidade(), aliasDB())) + QString::fromLatin1(kFim32);
}

// The result of leConsulta is dropped on purpose, so this item is reported as read even when the
// query brings nothing.
bool TdmRelatorioTCE::le30() {
  leConsulta(qryRestosProcExeAtual_e_Ant_Fonte, false);
  return true;  // no rows: the header and an empty body
}

// Here the result of leConsulta is passed on, so it decides what the caller is told, unlike in
// le30.
bool TdmRelatorioTCE::le32() { return leConsulta(qryRestosPagarProcENaoProcCancelados, true); }

// The frame comes first because it is given the page orientation, and the printable width read
// after it places everything else. The query is attached last, once the bands are complete.
void TdmRelatorioTCE::monta30() {
  MontaMoldura({QStringLiteral("RestosProcExeAtual_e_Ant_Fonte"),
                QStringLiteral("RELAÇÃO DOS RESTOS A PARGAR NÃO PROCESSADOS DO ÚLTIMO ANO DE "),
                TPageOrientation::Portrait, TEstiloAssinatura::Estilo2});
  MostraPagina();
  TReport& r = Relatorio;
  const double w = r.Page.printableWidth();
  TReportBand& h = r.PageHeader;
  // Second line of the title: it starts at 28, and the header height of 34 set below leaves 6 for
  // it.
  TReportElement& t2 = h.add(
      rotulo("lblTitulo2", "MANDATO COM OBRIGAÇÕES FIRMADAS ATÉ ABRIL, POR FONTE/DESCRINAÇÃO DE RECURSOS", 0,
             28, w, true, TTextAlign::Center));
  t2.Font.Size = 10;
  h.Height = 34;
  // The seven fixed widths add up to 18 + 20 + 18 + 22 + 22 + 34 + 24 = 158, and the amount takes
  // what is left of the page. Whoever changes one of them must change the 158 as well, or the row
  // no longer ends at the right margin.
  const std::vector<Coluna> colunas = {
      {"Nº Empenho", "NEMPG", 18},
      {"Data Empenho", "DATAE", 20},
      {"Nº Contrato", "CONTRATO", 18},
      {"Data Inicio Contrato", "DATAINI_CONTRATO", 22},
      {"Data Fim Contrato", "DATAFIM_CONTRATO", 22},
      {"CNPJ/CPF Credor", "CPFCNPJ_CREDOR", 34},
      {"Desp. Caráter Continuado", "CARATER_CONTINUADO", 24},
      {"Valor R$", "VALOR", w - 158},
  };
  // Relies on the query being sorted by FONTE_STN, since a new group begins where the value
  // changes.
  TReportGroup& g = r.addGroup(QStringLiteral("grpFonte"), QStringLiteral("FONTE_STN"));
  g.KeepTogether = true;
  TReportBand& gh = g.Header;
  gh.Height = 16;
  gh.add(moldura("shpFonte", 0, w, 6));
  gh.add(rotulo("lblFonte", "Fonte de Recursos:", 1, 1, 30));
  gh.add(campo("dbFonte", "FONTE_STN", 31, 1, 30)).Font.Bold = true;
  gh.add(
      rotulo("lblTotalFonte", "Total do Saldo da RP da Fonte: R$", w - 105, 1, 70, false, TTextAlign::Right));
  // The group's total stands in its header, above the rows it adds up, so it has to cover rows
  // that are printed later.
  gh.add(somaGrupo("totFonte", "VALOR", g.Name, w - 34, 1, 33));
  TReportBand& d = r.Detail;
  d.Height = 4.5;
  // The character of the programme is centred, and the final 0 leaves the detail font as it is.
  montaColunas(gh, d, colunas, {"VALOR", "CARATER_CONTINUADO", 7, 7, 0});
  TReportBand& f = r.PageFooter;
  f.Height = 6;
  f.add(TReportElement::line(QStringLiteral("linTotal"), 0.5, w));
  f.add(rotulo("lblSaldoTotal", "Saldo Total Consolidado de RP (R$)", 1, 1.5, 80, true));
  f.add(somaCorrida("totGeral", "VALOR", w - 50, 1.5, 49));
  r.setPipeline(&qryRestosProcExeAtual_e_Ant_Fonte);
}

// One query serves both reports, as its rows carry the two kinds of cancellation in separate
// columns. The flag selects the titles, the amount column and whether the liquidation date is
// shown; it does not filter rows, so those with a zero in the chosen column are not dropped here.
void TdmRelatorioTCE::monta32(bool naoProcessados) {
  MontaMoldura(
      {naoProcessados ? QStringLiteral("RestosPagarnNaoProcCanc") : QStringLiteral("RestosPagarProcCanc"),
       naoProcessados ? QStringLiteral("DEMONSTRATIVO DO TOTAL DE RESTOS A PAGAR NÃO PROCESSADOS CANCELADOS")
                      : QStringLiteral("DEMONSTRATIVO DO TOTAL DE RESTOS A PAGAR PROCESSADOS CANCELADOS"),
       TPageOrientation::Landscape, TEstiloAssinatura::Estilo2});
  MostraPagina();
  TReport& r = Relatorio;
  const double w = r.Page.printableWidth();
  // Points to a string literal, which outlives this call, so the column list and the style can
  // hold the bare pointer.
  const char* anula = naoProcessados ? "ANULA_NAOPROC" : "ANULA_PROC";
  std::vector<Coluna> colunas = {
      {"Nº DO EMPENHO", "NEMPG", 20},         {"DATA DO EMPENHO", "DATAE", 22},
      {"DATA DA LIQUIDAÇÃO", "DATA_LIQ", 24}, {"Nº DO CONTRATO", "CONTRATO", 20},
      {"Nome do Credor", "CREDOR", 55},       {"CNPJ OU CPF DO CREDOR", "INSMF", 34},
      {"SALDO A PAGAR", anula, 26},           {"Nº PROCESSO ADMINISTRATIVO DE CANCELAMANDO", "PROCLIC", 34},
      {"MOTIVO DO CANCELAMENTO", "PRODU", 0},
  };
  // Index 2 is the liquidation date. It must go before the widths are added up, so that its 24
  // passes to the last column; a column inserted ahead of it would shift the index.
  if (naoProcessados) colunas.erase(colunas.begin() + 2);
  double usado = 0;
  for (const Coluna& c : colunas) usado += c.largura;
  // PRODU was entered with width 0 and now takes the rest. The other columns use 235 with the
  // liquidation date and 235 - 24 = 211 without it, so on a printable width of 277 the reason gets
  // 42 or 66.
  colunas.back().largura = w - usado;
  // Groups by QUEBRA although the header prints FONTE_STN: one source used by two entities appears
  // as two groups with the same caption and separate totals.
  TReportGroup& g = r.addGroup(QStringLiteral("grpFonte"), QStringLiteral("QUEBRA"));
  g.KeepTogether = true;
  TReportBand& gh = g.Header;
  gh.Height = 17;
  gh.add(moldura("shpFonte", 0, w, 6));
  gh.add(rotulo("lblFonte", "Fonte de Recurso", 1, 1, 28));
  gh.add(campo("dbFonte", "FONTE_STN", 29, 1, 30)).Font.Bold = true;
  gh.add(rotulo("lblTotalFonte", "Valor Total da Fonte (R$)", w - 100, 1, 60, false, TTextAlign::Right));
  // The total's element name depends on the report, while the field it adds up is the same one
  // shown in the detail column.
  gh.add(somaGrupo(naoProcessados ? "varTOTAL_NAO_PROC_CANCELADO" : "varTOTAL_PROC_CANCELADO", anula, g.Name,
                   w - 39, 1, 38));
  TReportBand& d = r.Detail;
  d.Height = 4.5;
  // Lets the row grow with the creditor and the reason, which montaColunas marks as wrapped and
  // stretching.
  d.Stretch = true;
  montaColunas(gh, d, colunas, {anula, nullptr, 6.5, 8, 7});
  TReportBand& f = r.PageFooter;
  f.Height = 7;
  f.add(moldura("shpTotal", 0, w, 6));
  f.add(rotulo("lblTotalCancelado", "Total Cancelado Consolidado", 1, 1, 80, true));
  // Adds up the selected cancellation column across groups, as opposed to the group total above.
  f.add(somaCorrida("totGeral", anula, w - 50, 1, 49));
  r.setPipeline(&qryRestosPagarProcENaoProcCancelados);
}
