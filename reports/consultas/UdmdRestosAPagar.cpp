// The lists of remainders to pay: see UdmdRestosAPagar.h.
#include "reports/consultas/UdmdRestosAPagar.h"

#include "core/data/FDQuery.h"

namespace {

// The columns of a line. The source is the commitment's own for the
// extra-budgetary sheets of the accounts 3211, else the appropriation's.
#define KALO_COLUNAS                                                                                   \
  " IIF(C.EXTRA = 'S' AND C.BALCO STARTING WITH '3211',"                                               \
  " COALESCE(B.FRI, '') || '.' || COALESCE(B.FRG, '') || '.' || COALESCE(B.FRC, ''),"                  \
  " COALESCE(C.FONINDUSO, '') || '.' || COALESCE(C.FONGRUPO, '') || '.' || COALESCE(C.FONCODIGO, ''))" \
  " AS FONTE, A.NEMPG, CAST(B.DATAE AS DATE) AS DATAE, D.NOME AS DESFORNOME, CT.CONTRATONUM,"          \
  " CT.DTASSI AS DTCONTRATO, COALESCE(B.CFPRO_ANT, C.CFPRO) AS FUNCIONAL,"                             \
  " COALESCE(B.CATEC_ANT, C.CATEC) AS CATEC, D.INSMF,"
// Groups by position: TIPO, FONTE and the columns down to INSMF make ten, and DTLIQ is the
// eleventh, leaving only the summed VALOR out. A column added before VALOR needs its number here
// too.
#define KALO_GRUPO " GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11"
// The value 0 turns the condition off, so every entity is listed.
#define KALO_ENT " AND (:ENTIDADE = 0 OR C.EMPRESA = :ENTIDADE)"

// The unliquidated balance of each commitment at the date.
#define KALO_NAO_LIQUIDADO(tipo, rproc)                                                            \
  "SELECT CAST(" tipo " AS VARCHAR(30)) AS TIPO," KALO_COLUNAS                                     \
  " CAST(NULL AS DATE) AS DTLIQ,"                                                                  \
  " CAST(SUM((A.VADEM + A.VADEMANULA) - (A.VALIQ + A.VALIQANULA)) AS NUMERIC(18,2)) AS VALOR"      \
  " FROM CALCULA_SITUACAO_COM_ANULACAO(:DTFIM) A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP"         \
  " INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN DESFOR D ON D.CODIF = A.CODIF"             \
  " LEFT JOIN CONTRATOS CT ON CT.CODIGO = B.CONTRATO"                                              \
  " WHERE (C.EXTRA = 'N' OR (C.EXTRA = 'S' AND C.BALCO STARTING WITH '3211')) AND " rproc KALO_ENT \
      KALO_GRUPO " HAVING SUM((A.VADEM + A.VADEMANULA) - (A.VALIQ + A.VALIQANULA)) <> 0"

// Two sets of rows under one TIPO: balances not yet liquidated of appropriations with RPROC = 'S',
// and liquidated amounts still to pay. Annulments are added, so they lower the balance when
// negative: VADEM 1000, VADEMANULA -200, VALIQ 500 and VALIQANULA 0 leave 300. The first set has
// no liquidation date, and its typed NULL keeps the columns of the union alike. UNION ALL keeps
// equal rows, which would otherwise be lost from the totals.
constexpr const char* kProcessados =
    KALO_NAO_LIQUIDADO("'Restos Processados'", "C.RPROC = 'S'")
    " UNION ALL"
    " SELECT CAST('Restos Processados' AS VARCHAR(30)) AS TIPO," KALO_COLUNAS
    " A.DATAE AS DTLIQ, CAST(SUM(A.VALOR_APAGAR) AS NUMERIC(18,2)) AS VALOR"
    " FROM CALCULA_LIQ_APAGAR(:DTFIM) A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP"
    " INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN DESFOR D ON D.CODIF = B.CODIF"
    " LEFT JOIN CONTRATOS CT ON CT.CODIGO = B.CONTRATO"
    " WHERE ((C.EXTRA = 'N' AND B.TPEM IN ('OR', 'ES', 'GL', 'AD'))"
    " OR (C.EXTRA = 'S' AND C.BALCO STARTING WITH '3211')) AND A.VALOR_APAGAR <> 0" KALO_ENT KALO_GRUPO
    " ORDER BY 1, 2, 3";
// Ordered as the processed list, so that each source forms one group.
constexpr const char* kNaoProcessados = KALO_NAO_LIQUIDADO(
    "'Restos Não Processados'", "COALESCE(NULLIF(C.RPROC, ''), 'N') = 'N'") " ORDER BY 1, 2, 3";

#undef KALO_NAO_LIQUIDADO
#undef KALO_ENT
#undef KALO_GRUPO
#undef KALO_COLUNAS

}  // namespace

// Builds the plain table first and then turns it into a grouped report: the column heads move into
// the header of the TIPO group, and the totals are made from the detail's value element. The steps
// depend on that order.
TdmRestosAPagar::TdmRestosAPagar(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas)
    : TdmConsulta(conexao, cadCli, assinaturas) {
  TMolduraDemonstrativo m{QStringLiteral("RelAgrup"),
                          QStringLiteral("RELAÇÃO DE RESTOS A PAGAR PROCESSADOS")};
  // The statements bind only the closing date, so there is no start of a period to show.
  m.Periodo = false;
  MontaMoldura(m);
  MostraPagina();
  TReport& r = Relatorio;
  const double largura = r.Page.printableWidth();
  // VALOR is marked as a value but not as a sum, so MontaTabela adds no totals line; the groups
  // below carry the totals. The fixed widths add up to 212 mm and DESFORNOME takes the rest, 65 mm
  // on a 277 mm line.
  MontaTabela({{"Empenho", "NEMPG", 16},
               {"Data Inscrição", "DATAE", 20},
               {"Data Liquidação", "DTLIQ", 20},
               {"Número do Contrato", "CONTRATONUM", 22},
               {"Data do Contrato", "DTCONTRATO", 20},
               {"Categoria Econ.", "CATEC", 24},
               {"Classificação Funcional", "FUNCIONAL", 32},
               {"Credor", "DESFORNOME", 0},
               {"CPF/CNPJ", "INSMF", 32},
               {"Valor", "VALOR", 26, true}});
  for (const char* campo : {"DATAE", "DTLIQ", "DTCONTRATO"})
    r.element(QStringLiteral("db") + QString::fromLatin1(campo))->DisplayFormat =
        QStringLiteral("dd/mm/yyyy");
  // The heads go under the kind of each group.
  TReportGroup& tipo = r.addGroup(QStringLiteral("grpTipo"), QStringLiteral("TIPO"));
  // A moved-from container may still hold something, so it is cleared to make sure the heads do
  // not print twice; the zero height then removes the empty strip.
  tipo.Header.Elements = std::move(r.ColumnHeader.Elements);
  r.ColumnHeader.Elements.clear();
  r.ColumnHeader.Height = 0;
  // Makes 6 mm of room for the name of the kind, which is added afterwards so that it is not
  // shifted itself. The lower rule goes from 9.5 to 15.5, just inside the 16 mm header.
  for (TReportElement& e : tipo.Header.Elements) e.Top += 6;
  TReportElement& nomeTipo =
      tipo.Header.add(TReportElement::dbText(QStringLiteral("dbTIPO"), QStringLiteral("TIPO"), 0, 1, 100));
  nomeTipo.Font.Bold = true;
  tipo.Header.Height = 16;
  // Points into the detail band and is read down to the last total, so no element may be added to
  // that band from here on.
  const TReportElement* valor = r.Detail.element(QStringLiteral("dbVALOR"));
  // Copies the value element into a sum that lines up with its column and restarts with the group
  // named in grupo. adiante is for a total printed ahead of the rows it adds.
  auto total = [&](const QString& nome, const QString& grupo, double top, bool adiante) {
    TReportElement t = *valor;
    t.Kind = TElementKind::Calc;
    t.Function = TCalcFunction::Sum;
    t.Name = nome;
    t.ResetGroup = grupo;
    t.LookAhead = adiante;
    t.Top = top;
    t.Font.Bold = true;
    return t;
  };
  tipo.Footer.Height = 6;
  tipo.Footer.add(TReportElement::line(QStringLiteral("linTipo"), 0.5, largura));
  tipo.Footer
      .add(TReportElement::label(QStringLiteral("lblTotalGeral"), QStringLiteral("Total Geral: "),
                                 valor->Left - 40, 1.5, 40))
      .Font.Bold = true;
  tipo.Footer.add(total(QStringLiteral("totTipo"), QStringLiteral("grpTipo"), 1.5, false));
  // The inner group. TIPO outside and FONTE inside follow the ORDER BY of both statements; with
  // another order the same source could open several groups, each with a partial total.
  TReportGroup& fonte = r.addGroup(QStringLiteral("grpFonte"), QStringLiteral("FONTE"));
  fonte.Header.Height = 6;
  fonte.Header.add(TReportElement::label(QStringLiteral("lblRecurso"), QStringLiteral("Recurso: "), 0, 1, 16))
      .Font.Bold = true;
  fonte.Header.add(TReportElement::dbText(QStringLiteral("dbFONTE"), QStringLiteral("FONTE"), 16, 1, 60))
      .Font.Bold = true;
  fonte.Header
      .add(TReportElement::label(QStringLiteral("lblTotalFonte"), QStringLiteral("Total da Fonte: "),
                                 valor->Left - 40, 1, 40))
      .Font.Bold = true;
  // This total stands in the header, before the rows of its source have printed, so it has to look
  // ahead; the one of the kind is in a footer and does not.
  fonte.Header.add(total(QStringLiteral("totFonte"), QStringLiteral("grpFonte"), 1, true));
}

// Read as UTF-8 because the unprocessed list holds an accented literal, 'Restos Não Processados',
// which Latin-1 would garble in the printed TIPO.
QString TdmRestosAPagar::SQL(bool processados) {
  return QString::fromUtf8(processados ? kProcessados : kNaoProcessados);
}

// LigaPeriodo does not serve here, as it would also look for :DTINI, which neither statement has.
void TdmRestosAPagar::Liga(TFDQuery& q) const {
  q.ParamByName(QStringLiteral("DTFIM")).setAsDate(DataFinal());
  q.ParamByName(QStringLiteral("ENTIDADE")).setAsInteger(Entidade());
}

// The common path of both lists: the flag picks the statement and the title, while the layout is
// the same.
void TdmRestosAPagar::imprime(bool processados) {
  if (!Prepara(Moldura(FiltroTela))) return;
  Le(SQL(processados), [this](TFDQuery& q) { Liga(q); });
  const QString titulo = processados ? QStringLiteral("RELAÇÃO DE RESTOS A PAGAR PROCESSADOS")
                                     : QStringLiteral("RELAÇÃO DE RESTOS A PAGAR NÃO PROCESSADOS");
  // Set on every print, since the constructor leaves the title of the processed list and one
  // object can print both. The title is held twice, in the report and in the text of its label,
  // and the two must agree.
  Relatorio.Title = titulo;
  if (TReportElement* t = Relatorio.element(QStringLiteral("lblTitulo"))) t->Text = titulo;
  Emite();
}

// Takes no arguments, so that the annex list can receive it as a print entry through a member
// pointer.
void TdmRestosAPagar::ImprimirRestosProcessados() { imprime(true); }

void TdmRestosAPagar::ImprimirRestosNaoProcessados() { imprime(false); }
