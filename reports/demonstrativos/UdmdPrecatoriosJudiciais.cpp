// The court-ordered debts demonstrative: see UdmdPrecatoriosJudiciais.h.
#include "reports/demonstrativos/UdmdPrecatoriosJudiciais.h"

#include "core/data/Tdm.h"
#include "core/services/Mensagens.h"
#include "reports/demonstrativos/UDocumentosDigitados.h"

#include <algorithm>

namespace {
// Prints the typed court-ordered debts of one entity from a stored document. The constructor
// builds the layout and ties it to pipeRel; after Prepara, Le loads the document, keeps the rows
// of the chosen entity, sorts them and fills pipeRel, which Imprimir then emits. The Tdm is held
// by reference, so it must outlive the report, and its CadCli is dereferenced during construction
// and must already be set.
constexpr const char* kFormato = "#,0.00;-#,0.00";
}

TdmdPrecatoriosJudiciais::TdmdPrecatoriosJudiciais(Tdm& dm, IReportPipeline* assinaturas)
    : TdmDemonstrativo(dm.Conexao, *dm.CadCli, assinaturas), FDm(dm) {
  MontaMoldura({QStringLiteral("RelPrecatorios"), QStringLiteral("DEMONSTRATIVO DOS PRECATÓRIOS JUDICIAIS"),
                TPageOrientation::Landscape, TEstiloAssinatura::Estilo1});
  TReport& r = Relatorio;
  const double largura = r.Page.printableWidth();
  // Measured from the right edge: at a width of 277 the columns start at 167 and 227. The first is
  // 55 wide and ends at 222, leaving a gap of 5.
  const double xBal = largura - 110, xConf = largura - 50;
  TReportBand& c = r.ColumnHeader;
  c.Height = 7;
  c.add(TReportElement::line(QStringLiteral("linCab"), 0, largura));
  const struct {
    const char* nome;
    const char* texto;
    const char* campo;
    double x, w;
  } colunas[] = {{"Discriminacao", "DISCRIMINAÇÃO", "DISCRIMINACAO", 0, xBal - 5},
                 {"BalPat", "VALOR BALANÇO PATRIMONIAL", "BAL_PAT", xBal, 55},
                 {"ConfRelac", "VALOR CONF. RELAÇÃO", "CONF_RELAC", xConf, 50}};
  TReportBand& d = r.Detail;
  d.Height = 5;
  for (const auto& k : colunas) {
    // Only the description starts at 0, so a positive x marks the money columns, which get right
    // alignment and the number format.
    const bool valor = k.x > 0;
    TReportElement& e = c.add(TReportElement::label(QStringLiteral("lbl") + QString::fromLatin1(k.nome),
                                                    QString::fromUtf8(k.texto), k.x, 1, k.w));
    e.Font.Bold = true;
    TReportElement v = TReportElement::dbText(QStringLiteral("db") + QString::fromLatin1(k.nome),
                                              QString::fromLatin1(k.campo), k.x, 0.5, k.w);
    if (valor) {
      e.Alignment = v.Alignment = TTextAlign::Right;
      v.DisplayFormat = QString::fromLatin1(kFormato);
    }
    d.add(v);
  }
  c.add(TReportElement::line(QStringLiteral("linCab2"), 6.5, largura));
  r.setPipeline(&pipeRel);
}

bool TdmdPrecatoriosJudiciais::Le() {
  TDocumentoDigitado doc(FDm, DocPrecatoriosJudiciais(), PastaDados);
  pipeRel.setFields({QStringLiteral("EMPRESA"), QStringLiteral("CODIGO"), QStringLiteral("DISCRIMINACAO"),
                     QStringLiteral("BAL_PAT"), QStringLiteral("CONF_RELAC")});
  // False means only that the document is missing; it is tested before the load.
  if (!FDm.XML_DB_EXISTE(doc.Documento())) return false;
  doc.Entidade = QString::number(Entidade());
  TClientDataSet guardado(TClientDataSet::Kind::Plain);
  FDm.LOAD_XML_DB(guardado, doc.Documento());
  struct TLinha {
    int empresa, codigo;
    QVariantList valores;
  };
  std::vector<TLinha> linhas;
  for (guardado.First(); !guardado.Eof(); guardado.Next()) {
    const int empresa = guardado.FieldByName(QStringLiteral("EMPRESA")).AsInteger();
    // An exact match, also for the consolidated choice: 0 takes only the rows typed under EMPRESA
    // 0 and does not gather the other entities.
    if (empresa != Entidade()) continue;
    QVariantList v;
    for (const QString& f : pipeRel.fieldNames()) {
      // A column absent from the stored document becomes a null, so each row keeps as many values
      // as pipeRel has fields and the later ones stay in place.
      TField* campo = guardado.FindField(f);
      if (!campo) {
        v << QVariant();
      } else if (f == u"BAL_PAT" || f == u"CONF_RELAC") {
        v << QVariant::fromValue(campo->AsCurrency());
      } else {
        v << campo->Value();
      }
    }
    linhas.push_back({empresa, guardado.FieldByName(QStringLiteral("CODIGO")).AsInteger(), v});
  }
  // After the filter all rows share one EMPRESA, so CODIGO decides the order; rows with the same
  // code stay as stored.
  std::stable_sort(linhas.begin(), linhas.end(), [](const TLinha& a, const TLinha& b) {
    return std::pair(a.empresa, a.codigo) < std::pair(b.empresa, b.codigo);
  });
  for (const TLinha& l : linhas) pipeRel.appendRow(l.valores);
  // Also true when no row belongs to the entity; Imprimir then emits the report without detail
  // rows instead of warning.
  return true;
}

void TdmdPrecatoriosJudiciais::Imprimir() {
  if (!Prepara(Moldura(FiltroTela))) return;
  if (!Le()) {
    Aviso(MsgSemDocumento(), TMsgDlgType::mtWarning);
    return;
  }
  Emite();
}
