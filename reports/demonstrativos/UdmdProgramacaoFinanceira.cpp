// The decree demonstratives: see UdmdProgramacaoFinanceira.h.
#include "reports/demonstrativos/UdmdProgramacaoFinanceira.h"

#include "core/data/Tdm.h"
#include "core/services/Mensagens.h"
#include "reports/demonstrativos/UDocumentosDigitados.h"

// Lists typed decrees with number, date and year; the two subclasses differ only in the document,
// titles and empty-document message they pass to this shared constructor. Imprimir calls Prepara,
// then Le, which opens the document and copies the chosen entity's decrees into pipeRel, and
// finally Emite, or shows MsgSemDados when the document holds no records. The Tdm is kept by
// reference and must outlive the report, and its CadCli must be set before construction because it
// is dereferenced here.
TdmdDecretos::TdmdDecretos(Tdm& dm, IReportPipeline* assinaturas, const TDescricaoDocumento& doc,
                           const QString& nome, const QString& titulo, const QString& cabecalho,
                           QString msgSemDados)
    : TdmDemonstrativo(dm.Conexao, *dm.CadCli, assinaturas),
      MsgSemDados(std::move(msgSemDados)),
      FDm(dm),
      FDoc(doc) {
  MontaMoldura({nome, titulo, TPageOrientation::Landscape, TEstiloAssinatura::Estilo1});
  TReport& r = Relatorio;
  const double largura = r.Page.printableWidth();
  TReportBand& c = r.ColumnHeader;
  c.Height = 7;
  c.add(TReportElement::line(QStringLiteral("linCab"), 0, largura));
  TReportElement& cab =
      c.add(TReportElement::label(QStringLiteral("lblCabecalho"), cabecalho, 0, 1, largura));
  cab.Font.Bold = true;
  cab.Alignment = TTextAlign::Center;
  c.add(TReportElement::line(QStringLiteral("linCab2"), 6.5, largura));
  TReportBand& d = r.Detail;
  d.Height = 5;
  // Three equal blocks of label and value: at a width of 276 each is 92, with the label on the
  // first 32 and the value on the next 58, which leaves 2 free before the next block.
  const double coluna = largura / 3;
  const struct {
    const char* rotulo;
    const char* campo;
  } campos[] = {{"Nº do Decreto:", "DECRETONUM"}, {"Data do Decreto:", "DTLAN"}, {"Exercício:", "EXERCICIO"}};
  int i = 0;
  for (const auto& k : campos) {
    const double x = coluna * i++;
    d.add(TReportElement::label(QStringLiteral("lbl") + QString::fromLatin1(k.campo),
                                QString::fromUtf8(k.rotulo), x, 0.5, 32))
        .Font.Bold = true;
    TReportElement v = TReportElement::dbText(QStringLiteral("db") + QString::fromLatin1(k.campo),
                                              QString::fromLatin1(k.campo), x + 32, 0.5, coluna - 34);
    v.Alignment = TTextAlign::Center;
    // QLatin1String compares the characters; a plain == on the two const char* would compare
    // addresses.
    if (QLatin1String(k.campo) == QLatin1String("DTLAN")) v.DisplayFormat = QStringLiteral("dd/mm/yyyy");
    d.add(v);
  }
  r.setPipeline(&pipeRel);
}

TdmdProgramacaoFinanceira::TdmdProgramacaoFinanceira(Tdm& dm, IReportPipeline* assinaturas)
    : TdmdDecretos(dm, assinaturas, DocProgramacaoFinanceira(), QStringLiteral("RelProgramacaoFinanceira"),
                   QStringLiteral("DEMONSTRATIVO DA PROGRAMAÇÃO FINANCEIRA"),
                   QStringLiteral("PROGRAMAÇÃO FINANCEIRA DE DESEMBOLSO"),
                   QStringLiteral("Efetue e digitação do anexo!")) {}

TdmDecretoQDD::TdmDecretoQDD(Tdm& dm, IReportPipeline* assinaturas)
    : TdmdDecretos(dm, assinaturas, DocDecretoQDD(), QStringLiteral("RelDecretoQDD"),
                   QStringLiteral("DEMONSTRATIVO DO DECRETO QUE APROVOU QDD"),
                   QStringLiteral("DECRETO DE APROVAÇÃO DO QUADRO DE DETALHAMENTO DA DESPESA"),
                   QStringLiteral("Efetue a digitação do anexo!")) {}

bool TdmdDecretos::Le() {
  TDocumentoDigitado doc(FDm, FDoc, PastaDados);
  doc.Abre();  // stores the empty document when there was none
  // The same list names the pipeline's fields and drives the copy below, so names and values
  // cannot get out of step. EMPRESA is carried along without being printed.
  const QStringList campos{QStringLiteral("EMPRESA"), QStringLiteral("DECRETONUM"), QStringLiteral("DTLAN"),
                           QStringLiteral("EXERCICIO")};
  pipeRel.setFields(campos);
  // Since Abre creates a missing document, its existence says nothing here and the record count
  // decides. The count is taken before the entity filter: if only entity 2 has a decree and entity
  // 1 is chosen, Le returns true with no rows and the report is emitted without detail lines.
  if (doc.Cds.RecordCount() == 0) return false;
  for (doc.Cds.First(); !doc.Cds.Eof(); doc.Cds.Next()) {
    // Consolidated: the decrees of every entity and of the consolidated
    // choice print together.
    if (Entidade() != 0 && doc.Cds.FieldByName(QStringLiteral("EMPRESA")).AsInteger() != Entidade()) continue;
    QVariantList v;
    for (const QString& f : campos) v << doc.Cds.FieldByName(f).Value();
    pipeRel.appendRow(v);
  }
  return true;
}

void TdmdDecretos::Imprimir() {
  // Prepara comes first because Le filters by Entidade(); when it returns false, the document is
  // not opened and so not created either.
  if (!Prepara(Moldura(FiltroTela))) return;
  if (!Le()) {
    Aviso(MsgSemDados, TMsgDlgType::mtInformation);
    return;
  }
  Emite();
}
