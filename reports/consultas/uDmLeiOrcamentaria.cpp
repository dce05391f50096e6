// The plan and budget law demonstratives: see uDmLeiOrcamentaria.h.
#include "reports/consultas/uDmLeiOrcamentaria.h"

#include "core/data/ClientDataSet.h"
#include "core/data/FDQuery.h"
#include "core/data/TCadCli.h"
#include "core/data/Tdm.h"
#include "core/services/Mensagens.h"

namespace {

// The aliases are the field names the TdmLeiPlano constructor prints. QUADRIENIO joins the two
// years as text, such as 2022 - 2025, and is null when either year is null.
constexpr const char* kPPA =
    "SELECT LEI, DTLEI AS DATALEI, ANOINI || ' - ' || ANOFIM AS QUADRIENIO, DTPUBL AS DATAPUBLICACAO,"
    " VEICPUBL AS MEIODIVUGACAO FROM PPA_CADASTRO WHERE MODULO = 'PPA' ORDER BY PK_PPA_CADASTRO";
// Gives the same aliases as the plan query, except EXERCICIO in place of QUADRIENIO, so both
// modules can share one layout.
constexpr const char* kLDO =
    "SELECT LEI, DTLEI AS DATALEI, ANOINI AS EXERCICIO, DTPUBL AS DATAPUBLICACAO,"
    " VEICPUBL AS MEIODIVUGACAO FROM PPA_CADASTRO WHERE MODULO = 'LDO' ORDER BY PK_PPA_CADASTRO";

// The budget parameters and the appropriations of the budget by sphere, for
// the client record of this client database.
#define KALO_PARAMORC(coluna) "(SELECT FIRST 1 P." coluna " FROM PARAMORC P ORDER BY P.PK_PARAMORC)"
// The condition is pasted right after the alias O, so it must be empty or a whole WHERE clause
// with a leading space. A sphere without appropriations gives 0 rather than null.
#define KALO_DOTACAO(condicao) \
  "(SELECT CAST(COALESCE(SUM(O.DOTAC), 0) AS NUMERIC(14,2)) FROM DESORC O" condicao ")"
// The figures come from scalar subqueries, so the row depends on CADCLI alone: with PARAMORC empty
// the law's columns are null but the row still comes. A negative :DB lifts the client filter and
// FIRST 1 keeps one row. The first amount has no sphere filter: 700 in '10', 250 in '20' and 50 in
// another sphere give 1000, 700 and 250.
constexpr const char* kLOA =
    "SELECT FIRST 1 CAST(" KALO_PARAMORC("LEI") " AS VARCHAR(20)) AS LEI, " KALO_PARAMORC(
        "DTLEI") " AS DATA_LEI, A.MEXER AS EXERCICIO, " KALO_PARAMORC("DTPUBLICACAO") " AS DATA_PUBLICACAO, "
    "CAST(" KALO_PARAMORC("LOCAL_PUBLICACAO") " AS VARCHAR(255)) AS VEICULO_PUBLICACAO, " KALO_DOTACAO(
        "") " AS VL_REC_ESTIMADA_DESPESA_FIXADA, " KALO_DOTACAO(" WHERE O.ESFERA = '10'") " AS VL_ORCAMENTO_FISCAL, "
    KALO_DOTACAO(" WHERE O.ESFERA = '20'") " AS VL_ORCAMENTO_SEGURIDADE FROM CADCLI A WHERE (:DB < 0 OR A.DB = :DB)";
#undef KALO_DOTACAO
#undef KALO_PARAMORC

// These names serve as the fields of the stored document, of the client dataset and of the report.
// The order must match that of rotulos in the TDmLeiOrcamentaria constructor.
const char* const kPercentuais[] = {"P_ANULACAO_DOTACAO", "P_SUPERAVIT", "P_EXCESSO"};

// A label and the field beside it, on one line of a block.
void par(TReportBand& b, const QString& rotulo, const QString& campo, double x, double y, double wRotulo,
         double wValor, const char* formato = nullptr) {
  // The element names are built from campo, so a field should appear once per band for lookups by
  // name to stay unambiguous.
  b.add(TReportElement::label(QStringLiteral("lbl") + campo, rotulo, x, y, wRotulo)).Font.Bold = true;
  // The value starts where the label ends: with x 0, label width 22 and value width 60, it runs
  // from 22 to 82, clear of a neighbour at 90.
  TReportElement v = TReportElement::dbText(QStringLiteral("db") + campo, campo, x + wRotulo, y, wValor);
  if (formato) v.DisplayFormat = QString::fromLatin1(formato);
  b.add(v);
}

}  // namespace

// The module picks the report name, the title, the heading and the third field. The Detail band is
// repeated for each row of the query, which gives one block per law.
TdmLeiPlano::TdmLeiPlano(TModulo modulo, TFDConnection& conexao, TCadCli& cadCli,
                         IReportPipeline* assinaturas)
    : TdmConsulta(conexao, cadCli, assinaturas), FModulo(modulo) {
  const bool ppa = modulo == TModulo::PPA;
  MontaMoldura({ppa ? QStringLiteral("RelPlanoPlurianual") : QStringLiteral("RelLeiDiretrizes"),
                ppa ? QStringLiteral("DEMONSTRATIVO PLANO PLURIANUAL")
                    : QStringLiteral("DEMONSTRATIVO DA LEI DE LDO")});
  TReport& r = Relatorio;
  const double largura = r.Page.printableWidth();
  TReportBand& d = r.Detail;
  TReportElement& cab = d.add(TReportElement::label(
      QStringLiteral("lblModulo"), ppa ? QStringLiteral("PPA") : QStringLiteral("LDO"), 0, 1, largura));
  cab.Font.Bold = true;
  cab.Alignment = TTextAlign::Center;
  const char* data = ppa ? nullptr : "dd/mm/yyyy";
  par(d, QStringLiteral("Nº da Lei:"), QStringLiteral("LEI"), 0, 7, 22, 60);
  par(d, QStringLiteral("Data da Lei:"), QStringLiteral("DATALEI"), 90, 7, 24, 30,
      data ? data : "dd/mm/yyyy");
  // The branch follows the query that SQL() picks: QUADRIENIO exists only in the PPA one and
  // EXERCICIO only in the LDO one.
  if (ppa)
    par(d, QStringLiteral("Quadriênio: "), QStringLiteral("QUADRIENIO"), 150, 7, 24, 40);
  else
    par(d, QStringLiteral("Exercício: "), QStringLiteral("EXERCICIO"), 150, 7, 24, 40);
  par(d, QStringLiteral("Data da publicação oficial:"), QStringLiteral("DATAPUBLICACAO"), 0, 12, 50, 30,
      "dd/mm/yyyy");
  // The value begins at 90 + 40 = 130, so largura - 130 carries it to the right edge.
  par(d, QStringLiteral("Meios de divulgação:*"), QStringLiteral("MEIODIVUGACAO"), 90, 12, 40, largura - 130);
  d.add(TReportElement::line(QStringLiteral("linBloco"), 17.5, largura));
  d.Height = 19;
  r.setPipeline(&pipeRel);
}

// FModulo is set at construction, as the layout is, so the query and the printed fields belong to
// the same module.
QString TdmLeiPlano::SQL() const { return QString::fromLatin1(FModulo == TModulo::PPA ? kPPA : kLDO); }

// Lists the laws of the module whatever the period: the queries have no date condition, so the
// initial date is cleared from the frame data before Prepara gets it.
void TdmLeiPlano::Imprimir() {
  TDadosMoldura m = Moldura(FiltroTela);
  m.DataInicial.clear();
  if (!Prepara(m)) return;
  // No binding function is passed, because neither query has parameters.
  Le(SQL(), {});
  Emite();
}

// dm.CadCli is dereferenced here, so it must already be set. FDm keeps a reference, so dm must
// outlive this object.
TDmLeiOrcamentaria::TDmLeiOrcamentaria(Tdm& dm, IReportPipeline* assinaturas)
    : TdmConsulta(dm.Conexao, *dm.CadCli, assinaturas), FDm(dm) {
  MontaMoldura(
      {QStringLiteral("RelLeiOrcamentaria"), QStringLiteral("DEMONSTRATIVO DA LEI ORÇAMENTÁRIA ANUAL")});
  TReport& r = Relatorio;
  const double largura = r.Page.printableWidth();
  const char* valor = kFormatoValor;
  TReportBand& d = r.Detail;
  TReportElement& cab =
      d.add(TReportElement::label(QStringLiteral("lblModulo"), QStringLiteral("LOA"), 0, 1, largura));
  cab.Font.Bold = true;
  cab.Alignment = TTextAlign::Center;
  par(d, QStringLiteral("Nº da Lei"), QStringLiteral("LEI"), 0, 7, 20, 50);
  par(d, QStringLiteral("Data da Lei"), QStringLiteral("DATA_LEI"), 80, 7, 24, 30, "dd/mm/yyyy");
  par(d, QStringLiteral("Exercício"), QStringLiteral("EXERCICIO"), 150, 7, 20, 20);
  par(d, QStringLiteral("Data da Publicação:"), QStringLiteral("DATA_PUBLICACAO"), 0, 12, 38, 30,
      "dd/mm/yyyy");
  par(d, QStringLiteral("Meios de Divulgação *:"), QStringLiteral("VEICULO_PUBLICACAO"), 80, 12, 42,
      largura - 122);
  par(d, QStringLiteral("Valor da receita estimada e despesa fixada na Lei Orçamentária:"),
      QStringLiteral("VL_REC_ESTIMADA_DESPESA_FIXADA"), 0, 17, 110, 40, valor);
  par(d, QStringLiteral("Valor orçamento fiscal:"), QStringLiteral("VL_ORCAMENTO_FISCAL"), 0, 22, 50, 40,
      valor);
  par(d, QStringLiteral("Valor seguridade social:"), QStringLiteral("VL_ORCAMENTO_SEGURIDADE"), 110, 22, 50,
      40, valor);
  d.add(TReportElement::label(
      QStringLiteral("lblAutorizacao"),
      QStringLiteral("Autorização de aberturas de créditos suplementares nos limites e a "
                     "utilização dos recursos abaixo indicados:"),
      0, 28, largura));
  const char* rotulos[] = {"% anulação parcial ou total de dotação", "% superavit financeiro",
                           "% excesso de arrecadação"};
  // The percentage stands at the left and its text beside it, at heights 33, 38 and 43. One index
  // reads both arrays, which ties their orders together.
  for (int i = 0; i < 3; ++i) {
    TReportElement v = TReportElement::dbText(QStringLiteral("db") + QString::fromLatin1(kPercentuais[i]),
                                              QString::fromLatin1(kPercentuais[i]), 0, 33 + 5 * i, 25);
    v.Alignment = TTextAlign::Right;
    v.DisplayFormat = QString::fromLatin1(valor);
    d.add(v);
    d.add(TReportElement::label(QStringLiteral("lblP%1").arg(i), QString::fromUtf8(rotulos[i]), 28,
                                33 + 5 * i, 100));
  }
  d.Height = 50;
  r.setPipeline(&pipeRel);
}

QString TDmLeiOrcamentaria::SQL() const { return QString::fromLatin1(kLOA); }

// :DB stands twice in the query but is one named parameter, so one assignment covers both places.
void TDmLeiOrcamentaria::Liga(TFDQuery& q) const {
  q.ParamByName(QStringLiteral("DB")).setAsInteger(CadCli.DB());
}

// Joins two sources in one record: the typed percentages from the document store and the law's
// data from the query. The percentages are gathered first, and the pipeline is then rebuilt with
// the three extra fields.
void TDmLeiOrcamentaria::Imprimir() {
  TDadosMoldura m = Moldura(FiltroTela);
  // Neither the mark nor the date of the period show on this one.
  m.Consolidado = false;
  m.DataInicial.clear();
  if (!Prepara(m)) return;
  if (TReportElement* p = Relatorio.element(QStringLiteral("ppPERIODO"))) p->Text = QStringLiteral("PERÍODO");
  // The typed percentages; a document never typed is stored empty.
  TClientDataSet cdsCad;
  // The three fields are defined here whatever the stored document holds, so the later reads by
  // name find them.
  for (const char* c : kPercentuais) cdsCad.FieldDefs.Add(QString::fromLatin1(c), TFieldType::ftCurrency);
  cdsCad.CreateDataSet();
  // Only the first record of the document is used. A field it lacks is skipped and stays unset,
  // and a document without records leaves cdsCad empty. When there is no document, the empty
  // structure is saved; if that fails the user is told and the print goes on.
  if (FDm.XML_DB_EXISTE(Documento())) {
    TClientDataSet lido(TClientDataSet::Kind::Plain);
    FDm.LOAD_XML_DB(lido, Documento());
    lido.First();
    if (!lido.Eof()) {
      cdsCad.Append();
      for (const char* c : kPercentuais)
        if (TField* f = lido.FindField(QString::fromLatin1(c)))
          cdsCad.FieldByName(QString::fromLatin1(c)).setValue(f->Value());
      cdsCad.Post();
    }
  } else if (!FDm.SAVE_XML_DB(cdsCad, Documento())) {
    Aviso(FDm.ErroDocumento(), TMsgDlgType::mtError);
  }
  // Goes back to the copied record, if there is one; Eof below then tells whether percentages
  // exist.
  cdsCad.First();
  Le(SQL(), [this](TFDQuery& q) { Liga(q); });
  // The field names and values of the query are copied out before setFields redefines the
  // pipeline.
  QStringList campos = pipeRel.fieldNames();
  QVariantList linha;
  for (const QString& c : campos) linha << Campo(0, c);
  for (const char* c : kPercentuais) {
    campos << QString::fromLatin1(c);
    // Without a stored record the value is null and not 0, so an untyped percentage stays distinct
    // from a typed zero.
    linha << (cdsCad.Eof() ? QVariant() : cdsCad.FieldByName(QString::fromLatin1(c)).Value());
  }
  // The row count is taken before setFields. When the query found no client record, no row is
  // appended, so the percentages alone never make up a record.
  const bool temLinha = pipeRel.rowCount() > 0;
  pipeRel.setFields(campos);
  if (temLinha) pipeRel.appendRow(linha);
  Emite();
}
