// The error report of a SIGA run (see RelatorioErrosSIGA.h).
#include "siga/generators/RelatorioErrosSIGA.h"

namespace {

// The default height of 4 is what the group header's rows count on: its last label starts at 11
// and so ends at 15, exactly on the lower edge of the frame.
TReportElement rotulo(const QString& nome, const QString& t, double left, double top, double width,
                      double height = 4) {
  return TReportElement::label(nome, t, left, top, width, height);
}

// With estica the field both wraps and stretches, since a long text has to break into lines before
// it can grow downwards. Only the error and solution texts ask for it; the file, subject and key
// of the group header stay fixed, because the frame around them has a fixed height.
TReportElement campo(const QString& nome, const QString& field, double left, double top, double width,
                     bool estica = false) {
  TReportElement e = TReportElement::dbText(nome, field, left, top, width);
  e.WordWrap = estica;
  e.Stretch = estica;
  return e;
}

}  // namespace

// The pipeline is built on the log before monta() runs, as monta() hands its address to the
// report.
TRelatorioErrosSIGA::TRelatorioErrosSIGA(TClientDataSet& log) : pipeline_(log) { monta(); }

// Builds the whole layout once, from the constructor; a second call would add the groups and
// elements again. The element names matter: PreparaCabecalho finds the header labels by them.
void TRelatorioErrosSIGA::monta() {
  TReport& r = Relatorio;
  r.Name = QStringLiteral("Relatorio");
  r.Title = QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SIGA");
  r.Page.Paper = TPaperSize::A4;
  r.Page.MarginLeft = r.Page.MarginRight = 10;
  r.Page.MarginTop = r.Page.MarginBottom = 10;
  // Read only after the paper and the margins are set, because every width below is derived from
  // it.
  const double largura = r.Page.printableWidth();
  r.setPipeline(&pipeline_);

  TReportBand& cab = r.PageHeader;
  cab.Height = 32;
  // The client's lines stop at largura - 45 and the page number starts at largura - 40, which
  // leaves a gap of 5 between them. Downwards the title ends at 28 and the rule stands at 29,
  // inside the band's 32.
  TReportElement nome = rotulo(QStringLiteral("ppTituloErro"), QString(), 0, 0, largura - 45, 6);
  nome.Font.Size = 12;
  nome.Font.Bold = true;
  cab.add(nome);
  cab.add(rotulo(QStringLiteral("ppEndereco"), QString(), 0, 7, largura - 45));
  cab.add(rotulo(QStringLiteral("ppCGC"), QString(), 0, 11.5, largura - 45));
  cab.add(rotulo(QStringLiteral("ppExercicio"), QStringLiteral("Exercício: "), 0, 16, largura - 45));
  TReportElement titulo = rotulo(QStringLiteral("ppTitulo"),
                                 QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SIGA"), 0, 22, largura, 6);
  titulo.Font.Size = 10;
  titulo.Font.Bold = true;
  cab.add(titulo);
  TReportElement pagina =
      TReportElement::systemVariable(QStringLiteral("ppSystemVariable1"), TSystemVariable::PageNoDesc,
                                     largura - 40, 0, 40, TTextAlign::Right);
  cab.add(pagina);
  TReportElement regua;
  regua.Kind = TElementKind::Line;
  regua.Top = 29;
  regua.Width = largura;
  regua.Height = 1;
  cab.add(regua);

  // Group 1 only separates the subjects; it prints nothing of its own.
  r.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("TIPO"));
  TReportGroup& g2 = r.addGroup(QStringLiteral("ppGroup2"), QStringLiteral("ID"));
  g2.KeepTogether = true;
  g2.Header.Height = 16;
  // The frame runs from 1 to 15 in a band of 16, so one unit stays free above and below it. The
  // fields start at 19 and are largura - 21 wide, ending 2 short of the right edge.
  TReportElement moldura;
  moldura.Kind = TElementKind::Shape;
  moldura.Name = QStringLiteral("ppShape1");
  moldura.Shape = TShapeKind::Rectangle;
  moldura.Top = 1;
  moldura.Width = largura;
  moldura.Height = 14;
  g2.Header.add(moldura);
  TReportElement lArq = rotulo(QStringLiteral("ppLabelArquivo"), QStringLiteral("Arquivo:"), 2, 2, 16);
  lArq.Font.Bold = true;
  g2.Header.add(lArq);
  g2.Header.add(campo(QStringLiteral("ppDBTextArquivo"), QStringLiteral("ARQUIVO"), 19, 2, largura - 21));
  TReportElement lTipo = rotulo(QStringLiteral("ppLabelTipo"), QStringLiteral("Tipo:"), 2, 6.5, 16);
  lTipo.Font.Bold = true;
  g2.Header.add(lTipo);
  g2.Header.add(campo(QStringLiteral("ppDBTextTipo"), QStringLiteral("TIPO"), 19, 6.5, largura - 21));
  TReportElement lId = rotulo(QStringLiteral("ppLabelID"), QStringLiteral("ID:"), 2, 11, 16);
  lId.Font.Bold = true;
  g2.Header.add(lId);
  g2.Header.add(campo(QStringLiteral("ppDBTextID"), QStringLiteral("ID"), 19, 11, largura - 21));

  // The error and its solution side by side: both grow with their text and
  // the band follows the longer one.
  TReportBand& det = r.Detail;
  det.Height = 6;
  det.Stretch = true;
  // With a printable width of 190, metade is 95: the error text runs from 16 to 93, the solution's
  // label from 96 to 111 and its text from 112 to 189, so the two columns never overlap.
  const double metade = largura / 2;
  TReportElement lErro = rotulo(QStringLiteral("ppLabelErro"), QStringLiteral("Erro:"), 2, 1, 14);
  lErro.Font.Bold = true;
  det.add(lErro);
  det.add(campo(QStringLiteral("ppDBMemoErro"), QStringLiteral("ERRO"), 16, 1, metade - 18, true));
  TReportElement lSol =
      rotulo(QStringLiteral("ppLabelSolucao"), QStringLiteral("Solução:"), metade + 1, 1, 15);
  lSol.Font.Bold = true;
  det.add(lSol);
  det.add(
      campo(QStringLiteral("ppDBMemoSolucao"), QStringLiteral("SOLUCAO"), metade + 17, 1, metade - 18, true));

  r.PageFooter.Height = 4;
  TReportElement rodape;
  rodape.Kind = TElementKind::Line;
  rodape.Top = 1;
  rodape.Width = largura;
  rodape.Height = 1;
  r.PageFooter.add(rodape);
}

// Fills the labels that monta() left empty, so it has to run before the report is printed. A label
// that is not found by its name is skipped silently.
void TRelatorioErrosSIGA::PreparaCabecalho(const QString& exercicio, const QString& cliente,
                                           const QString& endereco, const QString& cgc) {
  // The text is rebuilt with its prefix instead of being appended to, so a repeated call does not
  // pile up years: "2023" gives "Exercício: 2023" each time.
  if (TReportElement* e = Relatorio.element(QStringLiteral("ppExercicio")))
    e->Text = QStringLiteral("Exercício: ") + exercicio;
  if (TReportElement* e = Relatorio.element(QStringLiteral("ppTituloErro"))) e->Text = cliente;
  if (TReportElement* e = Relatorio.element(QStringLiteral("ppEndereco"))) e->Text = endereco;
  if (TReportElement* e = Relatorio.element(QStringLiteral("ppCGC"))) e->Text = cgc;
}
