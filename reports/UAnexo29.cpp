// TdmAnexo29: see UAnexo29.h.
#include "reports/UAnexo29.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/services/Mensagens.h"

namespace {

// Lists unpaid commitments at a date from a single UNION ALL statement: one half for amounts not
// yet liquidated, the other for liquidations not yet paid. The constructor lays out the report
// once and binds it to CdsInscr. Imprimir calls Le, which checks the date in screen, lets Prepara
// validate the frame, runs SQL with the values of Liga and copies the rows, and emits only if that
// succeeded. The report's two groups rely on the statement's sort order.
constexpr const char* kFormato = "#,0.00;-#,0.00";

// The columns both parts share; the ten grouping columns come first.
constexpr const char* kColunasEmpenho =
    " A.NEMPG, B.DATAE, D.NOME AS DESFORNOME, CT.DTASSI AS DTCONTRATO,"
    " CAST(COALESCE(NULLIF(TRIM(B.CFPRO_ANT), ''), C.CFPRO) AS VARCHAR(30)) AS FUNCIONAL,"
    " CAST(COALESCE(NULLIF(TRIM(B.CATEC_ANT), ''), C.CATEC) AS VARCHAR(20)) AS CATEC, D.INSMF,";
// Takes the source from the commitment for extra-budgetary rows and from the budget line
// otherwise. It has to stay right after TIPO, since the statement groups and sorts by column
// number.
constexpr const char* kFonte =
    " CAST(CASE WHEN C.EXTRA = 'S' THEN COALESCE(B.FRI, '') || '.' || COALESCE(B.FRG, '') || '.' ||"
    " COALESCE(B.FRC, '') ELSE COALESCE(C.FONINDUSO, '') || '.' || COALESCE(C.FONGRUPO, '') || '.' ||"
    " COALESCE(C.FONCODIGO, '') END AS VARCHAR(20)) AS FONTE,";
// Used in both halves, so that the same extra-budgetary accounts are admitted among the
// unliquidated and the unpaid. The outer parentheses let it stand beside an OR.
constexpr const char* kExtra3211 = "(C.EXTRA = 'S' AND C.BALCO LIKE '3211%')";

}  // namespace

QString TdmAnexo29::MsgInformeData() { return QStringLiteral("Informe a Data!"); }

TdmAnexo29::TdmAnexo29(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas)
    : TdmDemonstrativo(conexao, cadCli, assinaturas) {
  MontaMoldura({QStringLiteral("RelAnexo29"),
                QStringLiteral("RELAÇÃO DE RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS"),
                TPageOrientation::Landscape, TEstiloAssinatura::Estilo2});
  MostraPagina();
  montaCorpo();
}

// Headings, detail fields and total come from one table of columns, with x as the running left
// edge, so a changed width shifts everything to its right.
void TdmAnexo29::montaCorpo() {
  TReport& r = Relatorio;
  const double largura = r.Page.printableWidth();
  struct Coluna {
    const char* titulo;
    const char* campo;
    double largura;
    bool valor;
  };
  const Coluna colunas[] = {
      {"Empenho", "NEMPG", 18, false},
      {"Data Inscrição", "DATAE", 22, false},
      {"Classificação Funcional", "FUNCIONAL", 40, false},
      {"Credor", "DESFORNOME", 66, false},
      {"Valor", "VALOR", 26, true},
      {"Data do Contrato", "DTCONTRATO", 22, false},
      {"Categoria Econ.", "CATEC", 28, false},
      {"CPF/CNPJ", "INSMF", 32, false},
      {"Data Liquidação", "DTLIQ", 22, false},
  };
  // TIPO is the outer group and FONTE the inner one, matching the first two sort columns of SQL.
  // With another order the group headers would repeat.
  r.addGroup(QStringLiteral("grpTipo"), QStringLiteral("TIPO"));
  r.addGroup(QStringLiteral("grpFonte"), QStringLiteral("FONTE"));
  TReportGroup& tipo = r.Groups[0];
  TReportGroup& fonte = r.Groups[1];
  TReportBand& ht = tipo.Header;
  ht.Height = 11;
  ht.add(TReportElement::dbText(QStringLiteral("dbTipo"), QStringLiteral("TIPO"), 0, 0.5, 120, 4.5))
      .Font.Bold = true;
  TReportBand& hf = fonte.Header;
  hf.Height = 5;
  TReportElement& rec =
      hf.add(TReportElement::label(QStringLiteral("lblRecurso"), QStringLiteral("Recurso: "), 0, 0.5, 16));
  rec.Font.Bold = true;
  rec.Font.Underline = true;
  TReportElement& drec =
      hf.add(TReportElement::dbText(QStringLiteral("dbFonte"), QStringLiteral("FONTE"), 16, 0.5, 60));
  drec.Font.Bold = true;
  drec.Font.Underline = true;
  TReportBand& d = r.Detail;
  d.Height = 4.5;
  double x = 0;
  for (const Coluna& c : colunas) {
    // The headings sit in the header of the TIPO group, not in the page's column header, so they
    // are printed with each kind.
    TReportElement& t = ht.add(TReportElement::label(QStringLiteral("lbl") + QString::fromLatin1(c.campo),
                                                     QString::fromUtf8(c.titulo), x, 6, c.largura - 1));
    t.Font.Bold = true;
    t.Font.Size = 7;
    TReportElement v = TReportElement::dbText(QStringLiteral("db") + QString::fromLatin1(c.campo),
                                              QString::fromLatin1(c.campo), x, 0.25, c.largura - 1);
    if (c.valor) {
      v.Alignment = TTextAlign::Right;
      v.DisplayFormat = QString::fromLatin1(kFormato);
      t.Alignment = TTextAlign::Right;
    } else if (QByteArray(c.campo).startsWith("DT") || QByteArray(c.campo) == "DATAE") {
      // Applies to DATAE and to fields whose name begins with DT. A date column named otherwise
      // would miss this format.
      v.DisplayFormat = QStringLiteral("dd/mm/yyyy");
    }
    d.add(v);
    // The element names in this branch are fixed, so it suits one amount column; a second would
    // create a second totTipo.
    if (c.valor) {
      // Copies the detail field to inherit its position, width and format, which keeps the total
      // under its column. It is then turned into a sum that restarts with each kind.
      TReportElement tot = v;
      tot.Kind = TElementKind::Calc;
      tot.Function = TCalcFunction::Sum;
      tot.ResetGroup = tipo.Name;
      tot.Name = QStringLiteral("totTipo");
      tot.Font.Bold = true;
      tot.Top = 1;
      TReportBand& ft = tipo.Footer;
      ft.Height = 7;
      ft.add(TReportElement::line(QStringLiteral("linTipo"), 0.5, largura));
      // Ends just left of the amount: VALOR starts at 18 + 22 + 40 + 66 = 146, so the caption
      // starts at 126 and is 19 wide.
      ft.add(TReportElement::label(QStringLiteral("lblTotal"), QStringLiteral("Total: "), x - 20, 1, 19))
          .Alignment = TTextAlign::Right;
      ft.add(tot);
    }
    x += c.largura;
  }
  ht.add(TReportElement::line(QStringLiteral("linTitulos"), 10.5, largura));
  r.setPipeline(&CdsInscr);
}

// Both halves must yield the same eleven columns in the same order: TIPO, FONTE, seven shared
// ones, DTLIQ and VALOR. The first ten are grouped by number, and the final ORDER BY sorts the
// whole union by kind, source and commitment number.
QString TdmAnexo29::SQL() const {
  const TFiltroSQL ent = CondicaoEntidade(QStringLiteral("C.EMPRESA"));
  const QString e = ent.Vazio() ? QString() : QStringLiteral(" AND ") + ent.Sql;
  // Inner joins: a row whose commitment or budget line is not found drops out of the list.
  const QString juncoes =
      QStringLiteral(" INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS C ON C.FICHA = B.FICHA");
  // A left join, because a commitment without a contract must stay listed, with an empty contract
  // date.
  const QString contrato = QStringLiteral(" LEFT JOIN CONTRATOS CT ON CT.CODIGO = B.CONTRATO");
  // In the first half the paid amounts cancel out. With 100 committed, 60 liquidated and 40 paid,
  // (100 - 40) - (60 - 40) = 40, the same as 100 - 60, which is what the HAVING tests against
  // zero. Lines with RPROC 'S' are labelled as processed here too, so they share a group with the
  // second half.
  return QStringLiteral(
             "SELECT CAST(TRIM(CASE WHEN C.RPROC = 'S' THEN 'Restos Processados' ELSE 'Restos Não "
             "Processados' END)"
             " AS VARCHAR(30)) AS TIPO,") +
         QString::fromLatin1(kFonte) + QString::fromLatin1(kColunasEmpenho) +
         QStringLiteral(
             " CAST(NULL AS DATE) AS DTLIQ,"
             " CAST(SUM((A.VADEM + A.VADEMANULA) - (A.VAPAG + A.VAPAGANULA) - ((A.VALIQ + A.VALIQANULA) -"
             " (A.VAPAG + A.VAPAGANULA))) AS NUMERIC(18,2)) AS VALOR"
             " FROM CALCULA_SITUACAO_COM_ANULACAO(:DATA) A") +
         juncoes + QStringLiteral(" INNER JOIN DESFOR D ON D.CODIF = A.CODIF") + contrato +
         QStringLiteral(" WHERE (C.EXTRA = 'N' OR ") + QString::fromLatin1(kExtra3211) + QStringLiteral(")") +
         e +
         QStringLiteral(
             " GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10"
             " HAVING SUM((A.VADEM + A.VADEMANULA) - (A.VALIQ + A.VALIQANULA)) <> 0"
             " UNION ALL "
             "SELECT CAST('Restos Processados' AS VARCHAR(30)) AS TIPO,") +
         QString::fromLatin1(kFonte) + QString::fromLatin1(kColunasEmpenho) +
         QStringLiteral(
             " A.DATAE AS DTLIQ, CAST(SUM(A.VALOR_APAGAR) AS NUMERIC(18,2)) AS VALOR"
             " FROM CALCULA_LIQ_APAGAR(:DATA) A") +
         juncoes + QStringLiteral(" INNER JOIN DESFOR D ON D.CODIF = B.CODIF") + contrato +
         QStringLiteral(" WHERE ((C.EXTRA = 'N' AND B.TPEM IN ('OR', 'ES', 'GL', 'AD')) OR ") +
         QString::fromLatin1(kExtra3211) + QStringLiteral(") AND A.VALOR_APAGAR <> 0") + e +
         QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 ORDER BY 1, 2, 3");
}

// The date and the entity condition occur in both halves of the statement but are set once, by
// name. The column passed must be the one SQL used.
void TdmAnexo29::Liga(TFDQuery& q) const {
  q.ParamByName(QStringLiteral("DATA")).setAsDate(DataFinal());
  CondicaoEntidade(QStringLiteral("C.EMPRESA")).Aplica(q);
}

bool TdmAnexo29::Le() {
  const QString data = screen.DATAE2.trimmed();
  // A blank date mask trims down to "/  /", so it counts as empty just like no text at all.
  if (data.isEmpty() || data == u"/  /") {
    Aviso(MsgInformeData(), TMsgDlgType::mtInformation);
    return false;
  }
  TDadosMoldura m;
  m.Entidade = screen.Entidade;
  // Prepara is given the date with dots. The copy is needed because replace() changes the string
  // in place and data is const.
  m.DataFinal = QString(data).replace(u'/', u'.');
  m.Regioes[0] = screen.RegiaoESQ;
  m.Regioes[1] = screen.RegiaoCEN;
  m.Regioes[2] = screen.RegiaoDIR;
  m.Consolidado = screen.lblCons;
  // A refusal leaves CdsInscr as it was, since the query has not run yet.
  if (!Prepara(m)) return false;
  TFDQuery q(&Conexao);
  q.setSQL(SQL());
  Liga(q);
  q.Open();
  // The rows are copied into CdsInscr, the pipeline bound in montaCorpo, so the query can be
  // closed before printing.
  Carrega(q, CdsInscr);
  q.Close();
  return true;
}

// result is cleared and nothing is ever written to it, so a caller can't tell from it whether
// anything was printed.
void TdmAnexo29::Imprimir(QString& result) {
  result.clear();
  if (!Le()) return;
  Emite();
}
