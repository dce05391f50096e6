// The participation in public consortia: see uDmParticipacaoConsorcio.h.
#include "reports/consultas/uDmParticipacaoConsorcio.h"

#include "core/data/FDQuery.h"

namespace {

// The commitments of the contract for element 70 (the element of the
// commitment, or the one of its former classification).
#define KALO_ELEMENTO_70 \
  " X.CONTRATO = B.CODIGO AND COALESCE(X.ELEMENTO, SUBSTRING(X.CATEC_ANT FROM 8 FOR 2)) = '70'"

// VALOR_PREVISTO takes the amendments by year, not by period: 100000 contracted, 20000 already
// liquidated and 5000 amended up to :ANO give 85000. VALOR_REPASSADO and VALOR_CONTABILIZADO sum
// the same payments, but the first also requires the appropriation in DESDIS. INSCRITO_EM_RESTOS
// goes by commitment date: 1000 committed, 100 annulled and 600 paid leave 300. The former
// classification is used for the element only when ELEMENTO is null. The subqueries depend on the
// outer alias B.
constexpr const char* kSql =
    "SELECT CAST(C.NOME AS VARCHAR(255)) AS NOMECONSORCIO, CAST(B.CODIGO AS VARCHAR(7)) AS CONTRATO,"
    " CAST(COALESCE(B.VALCON, 0) - COALESCE(B.LIQUIDADOANT, 0) + (SELECT COALESCE(SUM(X.VALOR), 0)"
    " FROM CONTRATOSADITAMENTO X WHERE X.CONTRATO = B.CODIGO AND EXTRACT(YEAR FROM X.DTLAN) <= :ANO)"
    " AS NUMERIC(15,2)) AS VALOR_PREVISTO,"
    " (SELECT CAST(COALESCE(SUM(Y.VAPAG), 0) AS NUMERIC(15,2)) FROM VIEWVAPAG Y"
    " INNER JOIN DESPES X ON X.PKEMP = Y.PKEMP INNER JOIN DESDIS Z ON Z.FICHA = X.FICHA"
    " WHERE" KALO_ELEMENTO_70
    " AND Y.DTPAG >= :DTINI AND Y.DTPAG <= :DTFIM) AS VALOR_REPASSADO,"
    " (SELECT CAST(COALESCE(SUM(Y.VAPAG), 0) AS NUMERIC(15,2)) FROM VIEWVAPAG Y"
    " INNER JOIN DESPES X ON X.PKEMP = Y.PKEMP"
    " WHERE" KALO_ELEMENTO_70
    " AND Y.DTPAG >= :DTINI AND Y.DTPAG <= :DTFIM) AS VALOR_CONTABILIZADO,"
    " (SELECT CAST(COALESCE(SUM(COALESCE(X.VADEM, 0) - COALESCE(X.ANULA, 0) - COALESCE(X.VAPAG, 0)), 0)"
    " AS NUMERIC(15,2)) FROM DESPES X"
    " WHERE" KALO_ELEMENTO_70
    " AND X.DATAE >= :DTINI AND X.DATAE <= :DTFIM) AS INSCRITO_EM_RESTOS"
    " FROM CONTRATOS B INNER JOIN DESFOR C ON C.CODIF = B.CODIF"
    " WHERE B.BALCO_DEBITO STARTING WITH '7123109' AND B.DTASSI >= :DTINI AND B.DTASSI <= :DTFIM";

#undef KALO_ELEMENTO_70

// Label and column pairs in print order; each second name must equal an alias in kSql.
const char* const kRotulos[][2] = {
    {"Nome do Consórico :", "NOMECONSORCIO"},
    {"N° Contrato Rateio :", "CONTRATO"},
    {"Valor previsto no contrato de rateio (com altereções pactuadas):", "VALOR_PREVISTO"},
    {"Valor total repasse (Investimento):", "VALOR_REPASSADO"},
    {"Valor contabilizado:", "VALOR_CONTABILIZADO"},
    {"Valor previsto não repassado, (inscrição em restos à pagar):", "INSCRITO_EM_RESTOS"},
};

}  // namespace

// The columns that the constructor prints with the money format. A new amount in kRotulos must be
// listed here too, or it prints unformatted.
const QStringList& TDmParticipacaoConsorcio::Valores() {
  static const QStringList c{QStringLiteral("VALOR_PREVISTO"), QStringLiteral("VALOR_REPASSADO"),
                             QStringLiteral("VALOR_CONTABILIZADO"), QStringLiteral("INSCRITO_EM_RESTOS")};
  return c;
}

// Lays out one contract in the Detail band, which repeats for each row, so the title and the
// heading texts are part of the band.
TDmParticipacaoConsorcio::TDmParticipacaoConsorcio(TFDConnection& conexao, TCadCli& cadCli,
                                                   IReportPipeline* assinaturas)
    : TdmConsulta(conexao, cadCli, assinaturas) {
  TMolduraDemonstrativo m{QStringLiteral("RelParticipacaoConsorcio"),
                          QStringLiteral("DEMONSTRATIVO DE PARTICIPAÇÃO EM CONSÓRCIO PÚBLICO")};
  // Both switches must be set before MontaMoldura, which builds the frame from m.
  m.Logo = false;
  m.Periodo = false;
  MontaMoldura(m);
  TReport& r = Relatorio;
  const double largura = r.Page.printableWidth();
  // The title stands in the section of each contract.
  r.element(QStringLiteral("lblTitulo"))->Visible = false;
  TReportBand& d = r.Detail;
  TReportElement& t =
      d.add(TReportElement::label(QStringLiteral("lblTituloConsorcio"), m.Titulo, 0, 2, largura, 5));
  t.Font.Bold = true;
  t.Font.Size = 10;
  t.Alignment = TTextAlign::Center;
  // Left empty here, as lblAno is below: their texts depend on the entity and the year, and
  // Imprimir fills them before each print.
  d.add(TReportElement::label(QStringLiteral("lblPrefeitura"), {}, 0, 10, largura)).Font.Bold = true;
  d.add(TReportElement::label(QStringLiteral("lblReferencia"), QStringLiteral("Período de referência:"), 0,
                              15, 45));
  d.add(TReportElement::label(QStringLiteral("lblAno"), {}, 45, 15, 30));
  d.add(TReportElement::label(QStringLiteral("lblInformacoes"), QStringLiteral("INFORMAÇÕES DO CONSÓRCIO"), 0,
                              22, largura))
      .Font.Bold = true;
  double y = 28;
  // Six lines of 5.5 starting at 28 bring y to 61, which makes the band 65 high.
  for (const auto& [rotulo, campo] : kRotulos) {
    d.add(TReportElement::label(QStringLiteral("lbl") + QString::fromLatin1(campo), QString::fromUtf8(rotulo),
                                0, y, 120));
    TReportElement v = TReportElement::dbText(QStringLiteral("db") + QString::fromLatin1(campo),
                                              QString::fromLatin1(campo), 122, y, 120);
    // The consortium name and the contract number are texts and keep the default format.
    if (Valores().contains(QString::fromLatin1(campo))) v.DisplayFormat = QString::fromLatin1(kFormatoValor);
    d.add(v);
    y += 5.5;
  }
  d.Height = y + 4;
  r.setPipeline(&pipeRel);
}

QString TDmParticipacaoConsorcio::SQL() const { return ComEntidade(kSql, QStringLiteral("B.EMPRESA")); }

// FAno must be set before the query runs. It is held as text, and toInt gives 0 when it isn't a
// number, in which case no amendment would meet the year limit.
void TDmParticipacaoConsorcio::Liga(TFDQuery& q) const {
  LigaPeriodo(q);
  q.ParamByName(QStringLiteral("ANO")).setAsInteger(FAno.toInt());
  LigaEntidade(q, QStringLiteral("B.EMPRESA"));
}

// Fills the per-contract headings after Prepara accepts the frame data, then reads the contracts
// and emits them. A refusal leaves the previous texts in place.
void TDmParticipacaoConsorcio::Imprimir() {
  TDadosMoldura m = Moldura(FiltroTela);
  m.Consolidado = false;
  if (!Prepara(m)) return;
  // Reuses the entity name already in the frame, so it has to come after Prepara. The elements are
  // used without a null check, so their names must match those given in the constructor and the
  // frame.
  Relatorio.element(QStringLiteral("lblPrefeitura"))->Text =
      QStringLiteral("Prefeitura Municipal de ") + Relatorio.element(QStringLiteral("pEntidade"))->Text;
  Relatorio.element(QStringLiteral("lblAno"))->Text = FAno;
  Le(SQL(), [this](TFDQuery& q) { Liga(q); });
  Emite();
}
