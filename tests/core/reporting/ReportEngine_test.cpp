// Layout of reports into pages: group breaks and totals, page breaks, page
// numbers, keep-together, blank reports, stretching memos and band events.
#include "core/reporting/MemoryPipeline.h"
#include "core/reporting/ReportEngine.h"
#include "tests/core/reporting/ReportFixtures.h"

#include <gtest/gtest.h>

namespace {

// A4 with 10 mm margins; body from the page header to the page footer.
class EngineTest : public ::testing::Test {
 protected:
  // Runs before each test, and is also called by hand where one test lays out several reports. The
  // order of the detail elements matters: txtHist must stay at index 0, because the stretching
  // test replaces it by position.
  void SetUp() override {
    data.setFields({QStringLiteral("FONTE"), QStringLiteral("HIST"), QStringLiteral("VALOR")});
    // With these margins and an A4 height of 297 mm, the body starts at 10 + 10 = 20 mm and ends
    // at 297 - 10 - 7 = 280 mm. The row counts in the tests below rest on these 260 mm and on the
    // 5 mm detail rows.
    rep.Page.MarginLeft = rep.Page.MarginTop = rep.Page.MarginRight = rep.Page.MarginBottom = 10;
    rep.setPipeline(&data);
    rep.PageHeader.Height = 10;
    rep.PageHeader.add(label(QStringLiteral("lblCab"), QStringLiteral("CABECALHO")));
    rep.PageFooter.Height = 7;
    rep.PageFooter.add(pageVar(QStringLiteral("varPagina")));
    rep.Detail.Height = 5;
    rep.Detail.add(dbText(QStringLiteral("txtHist"), QStringLiteral("HIST")));
    rep.Detail.add(
        dbText(QStringLiteral("txtValor"), QStringLiteral("VALOR"), QStringLiteral("#,##0.00"), 60));
  }
  void addRow(const char* fonte, const QString& hist, const char* valor) {
    data.appendRow({QString::fromLatin1(fonte), hist, QVariant::fromValue(money(valor))});
  }
  // Groups the rows by FONTE with a header and a footer of 6 mm each, so a group of n rows takes
  // 12 + 5n mm. The reference returned is the group inside rep, which lets a test add elements or
  // set options before run().
  TReportGroup& groupOnFonte() {
    TReportGroup& g = rep.addGroup(QStringLiteral("grpFonte"), QStringLiteral("FONTE"));
    g.Header.Height = 6;
    g.Header.add(dbText(QStringLiteral("txtFonte"), QStringLiteral("FONTE")));
    g.Footer.Height = 6;
    g.Footer.add(label(QStringLiteral("lblTotFonte"), QStringLiteral("Total da fonte")));
    return g;
  }
  TReportDocument run() {
    TReportEngine engine(rep);
    // A fixed print time keeps the date and time text the same on every run.
    engine.setPrintTime(QDateTime(QDate(2025, 1, 31), QTime(9, 30)));
    return engine.run();
  }
  TMemoryPipeline data;
  TReport rep;
};

TEST_F(EngineTest, GroupTotalsAheadRunningAndAtTheEnd) {
  TReportGroup& g = groupOnFonte();
  // The same sum is placed in the group's header, detail and footer, and the band decides what it
  // shows. In the header it must already be the full total, although the rows of the group have
  // not been printed yet.
  TReportElement ahead = calc(QStringLiteral("calcCab"), QStringLiteral("VALOR"), QStringLiteral("grpFonte"));
  ahead.Text = QString();
  g.Header.add(ahead);
  g.Footer.add(calc(QStringLiteral("calcRod"), QStringLiteral("VALOR"), QStringLiteral("grpFonte")));
  rep.Detail.add(calc(QStringLiteral("calcCorrente"), QStringLiteral("VALOR"), QStringLiteral("grpFonte")));
  rep.Summary.Height = 6;
  rep.Summary.add(calc(QStringLiteral("calcGeral"), QStringLiteral("VALOR")));
  // The count has no group and an empty format, so it covers the whole report and prints as 3, not
  // 3,00.
  TReportElement count =
      calc(QStringLiteral("calcQtd"), QStringLiteral("VALOR"), {}, TCalcFunction::Count, {});
  count.Left = 150;
  rep.Summary.add(count);
  addRow("01", QStringLiteral("a"), "1.10");
  addRow("01", QStringLiteral("b"), "2.20");
  addRow("02", QStringLiteral("c"), "5.00");

  const TReportDocument doc = run();
  ASSERT_EQ(doc.pageCount(), 1);
  // Header 01 shows its total ahead (3,30); detail shows the running sum,
  // restarted at 02; footers their group's total; summary 8,30 over 3 rows.
  const QStringList expected = {
      QStringLiteral("CABECALHO"),
      QStringLiteral("01"),
      QStringLiteral("3,30"),
      QStringLiteral("a"),
      QStringLiteral("1,10"),
      QStringLiteral("1,10"),
      QStringLiteral("b"),
      QStringLiteral("2,20"),
      QStringLiteral("3,30"),
      QStringLiteral("Total da fonte"),
      QStringLiteral("3,30"),
      QStringLiteral("02"),
      QStringLiteral("5,00"),
      QStringLiteral("c"),
      QStringLiteral("5,00"),
      QStringLiteral("5,00"),
      QStringLiteral("Total da fonte"),
      QStringLiteral("5,00"),
      QStringLiteral("8,30"),
      QStringLiteral("3"),
      QStringLiteral("Página 1 de 1"),
  };
  EXPECT_EQ(doc.pageTexts(0), expected);
}

TEST_F(EngineTest, PageBreaksRepeatHeadersAndNumberPages) {
  rep.TitleBand.Height = 12;
  rep.TitleBand.add(label(QStringLiteral("lblTitulo"), QStringLiteral("TITULO")));
  rep.ColumnHeader.Height = 5;
  rep.ColumnHeader.add(label(QStringLiteral("lblColunas"), QStringLiteral("Histórico")));
  // Body of page 1: 297 - 10 - 7 = 280 bottom; top 10 + 10 + 12 + 5 = 37 -> 243 mm = 48 rows.
  // Later pages: top 10 + 10 + 5 = 25 -> 255 mm = 51 rows. 120 rows: 48 + 51 + 21.
  for (int i = 1; i <= 120; ++i) addRow("01", QStringLiteral("linha %1").arg(i), "1");
  const TReportDocument doc = run();
  ASSERT_EQ(doc.pageCount(), 3);
  const QStringList p1 = doc.pageTexts(0), p2 = doc.pageTexts(1), p3 = doc.pageTexts(2);
  EXPECT_TRUE(p1.contains(QStringLiteral("TITULO")));
  EXPECT_FALSE(p2.contains(QStringLiteral("TITULO")));
  // The page header and the column header return on each page, while the title is found on the
  // first page and not on the second.
  for (const QStringList& p : {p1, p2, p3}) {
    EXPECT_EQ(p.first(), QStringLiteral("CABECALHO"));
    EXPECT_TRUE(p.contains(QStringLiteral("Histórico")));
  }
  // Checks the exact break: 48 rows take 240 of the 243 mm, and a 49th would need 245.
  EXPECT_TRUE(p1.contains(QStringLiteral("linha 48")));
  EXPECT_FALSE(p1.contains(QStringLiteral("linha 49")));
  EXPECT_TRUE(p2.contains(QStringLiteral("linha 49")));
  EXPECT_TRUE(p2.contains(QStringLiteral("linha 99")));
  EXPECT_TRUE(p3.contains(QStringLiteral("linha 100")));
  // Page 1 must already show the final page count, which is known only once the last row has been
  // laid out.
  EXPECT_EQ(p1.last(), QStringLiteral("Página 1 de 3"));
  EXPECT_EQ(p3.last(), QStringLiteral("Página 3 de 3"));
}

// The sum in the page footer is not restarted on a new page: it shows the total of the rows
// printed up to the end of that page.
TEST_F(EngineTest, PageFooterSumCountsOnlyTheRowsOfItsPage) {
  // A running report total in the page footer ("a transportar").
  rep.PageFooter.add(calc(QStringLiteral("calcTransporte"), QStringLiteral("VALOR")));
  for (int i = 1; i <= 60; ++i) addRow("01", QStringLiteral("l%1").arg(i), "1");
  // Body 20 .. 280: 52 rows on page 1.
  const TReportDocument doc = run();
  ASSERT_EQ(doc.pageCount(), 2);
  // The footer of page 1 must be worked out before row 53 enters the sum, or it would show 53,00.
  // Page 2 adds its 8 rows to the 52 carried over and shows 60,00.
  EXPECT_TRUE(doc.pageTexts(0).contains(QStringLiteral("52,00")));
  EXPECT_TRUE(doc.pageTexts(1).contains(QStringLiteral("60,00")));
}

TEST_F(EngineTest, GroupOptionsNewPageKeepTogetherReprint) {
  // In the first case both groups take 22 mm and would fit on one page, so the second page comes
  // from NewPage alone. In the last case B needs 12 + 250 = 262 mm, more than the 260 mm of an
  // empty page, so moving it would not keep it whole.
  struct Case {
    const char* name;
    bool newPage, keepTogether, reprint;
    int rowsA, rowsB;
    int pages;
    int firstPageOfB;  // page (from 0) where the header of B is drawn
  };
  // Body 20 .. 280 = 260 mm; a group of n rows takes 6 + 5n + 6 mm.
  const Case cases[] = {
      {"NewPage", true, false, false, 2, 2, 2, 1},
      // A takes 12 + 5*40 = 212; B needs 12 + 5*10 = 62 > 48 left, fits a page: moved.
      {"KeepTogetherMoves", false, true, false, 40, 10, 2, 1},
      {"WithoutKeepTogetherSplits", false, false, false, 40, 10, 2, 0},
      // B taller than a page cannot be kept: it starts where it is.
      {"KeepTogetherTooTall", false, true, false, 40, 50, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture object, so the report and the data are both emptied before
    // SetUp() fills them again. SetUp() has to come last, because the assignments also wipe the
    // fields, the bands and the link to the pipeline.
    rep = TReport();
    data = TMemoryPipeline();
    SetUp();
    TReportGroup& g = groupOnFonte();
    g.NewPage = c.newPage;
    g.KeepTogether = c.keepTogether;
    g.ReprintHeader = c.reprint;
    for (int i = 0; i < c.rowsA; ++i) addRow("A", QStringLiteral("a%1").arg(i), "1");
    for (int i = 0; i < c.rowsB; ++i) addRow("B", QStringLiteral("b%1").arg(i), "1");
    const TReportDocument doc = run();
    EXPECT_EQ(doc.pageCount(), c.pages);
    // Stays -1 if the header is not found. The list search compares whole texts and their case, so
    // "B" matches the group header and not the rows "b0", "b1" and so on; the loop stops at the
    // first page that has it.
    int pageOfB = -1;
    for (int p = 0; p < doc.pageCount() && pageOfB < 0; ++p)
      if (doc.pageTexts(p).contains(QStringLiteral("B"))) pageOfB = p;
    EXPECT_EQ(pageOfB, c.firstPageOfB);
  }
}

TEST_F(EngineTest, ReprintedGroupHeaderOnContinuedPage) {
  TReportGroup& g = groupOnFonte();
  g.ReprintHeader = true;
  // After the 6 mm group header, 50 rows fit in the 260 mm of page 1, so the group runs on to page
  // 2 with row a50. Without the reprint, a50 would be the second text there.
  for (int i = 0; i < 60; ++i) addRow("A", QStringLiteral("a%1").arg(i), "1");
  const TReportDocument doc = run();
  ASSERT_EQ(doc.pageCount(), 2);
  // Page 2: page header, then the group header again before the rows.
  EXPECT_EQ(doc.pageTexts(1).mid(0, 2), (QStringList{QStringLiteral("CABECALHO"), QStringLiteral("A")}));
}

// A group is known to have ended only when the next record has another FONTE or the data runs out.
// The footer must still take its fields from the last record of the group that is closing, not
// from the first record of the next one.
TEST_F(EngineTest, GroupFooterPrintsTheLastRecordOfItsGroup) {
  TReportGroup& g = groupOnFonte();
  g.Footer.add(dbText(QStringLiteral("txtUltimo"), QStringLiteral("HIST"), {}, 100));
  addRow("A", QStringLiteral("primeiro"), "1");
  addRow("A", QStringLiteral("ultimo de A"), "1");
  addRow("B", QStringLiteral("unico de B"), "1");
  const QStringList t = run().pageTexts(0);
  const qsizetype footerA = t.indexOf(QStringLiteral("Total da fonte"));
  // If the label were missing, indexOf would give -1 and the next check would read the first text
  // of the page instead.
  ASSERT_GE(footerA, 0);
  // The text after the label is txtUltimo, because it was added to the footer after lblTotFonte.
  EXPECT_EQ(t[footerA + 1], QStringLiteral("ultimo de A"));
  EXPECT_EQ(t[t.lastIndexOf(QStringLiteral("Total da fonte")) + 1], QStringLiteral("unico de B"));
}

// With no records the group bands and the detail are left out, but the page header, title, summary
// and page footer still print. The sum over no rows prints as 0,00, not as a blank.
TEST_F(EngineTest, EmptyPipelinePrintsABlankReport) {
  groupOnFonte();
  rep.TitleBand.Height = 8;
  rep.TitleBand.add(label(QStringLiteral("lblTitulo"), QStringLiteral("TITULO")));
  rep.Summary.Height = 6;
  rep.Summary.add(calc(QStringLiteral("calcGeral"), QStringLiteral("VALOR")));
  const TReportDocument doc = run();
  ASSERT_EQ(doc.pageCount(), 1);
  EXPECT_EQ(doc.pageTexts(0), (QStringList{QStringLiteral("CABECALHO"), QStringLiteral("TITULO"),
                                           QStringLiteral("0,00"), QStringLiteral("Página 1 de 1")}));
}

TEST_F(EngineTest, StretchingMemoGrowsTheBand) {
  TReportElement memo = dbText(QStringLiteral("memHist"), QStringLiteral("HIST"), {}, 0, 30);
  memo.WordWrap = true;
  memo.Stretch = true;
  // Takes the place of txtHist from SetUp(), so HIST is printed once, by the memo.
  rep.Detail.Elements[0] = memo;
  TReportElement frame;
  frame.Kind = TElementKind::Shape;
  frame.Width = 190;
  frame.Height = 5;  // as tall as the band: follows it
  rep.Detail.add(frame);
  const QString longText = QStringLiteral("palavra ").repeated(30).trimmed();
  addRow("A", longText, "1");
  addRow("A", QStringLiteral("curta"), "2");
  const TReportDocument doc = run();
  const auto& ops = doc.Pages[0].Ops;
  const TDrawOp* memo1 = nullptr;
  const TDrawOp* memo2 = nullptr;
  const TDrawOp* frame1 = nullptr;
  for (const TDrawOp& op : ops) {
    // The memo wraps between words, so joining its lines with a space gives the original text back
    // and identifies the drawing of the first row.
    if (op.Type == TDrawOp::Kind::Text && op.Lines.join(u' ') == longText) memo1 = &op;
    if (op.Type == TDrawOp::Kind::Text && op.Lines == QStringList{QStringLiteral("curta")}) memo2 = &op;
    // Keeps the first shape only, the frame of the long row; the frame of the short row does not
    // stretch.
    if (op.Type == TDrawOp::Kind::Shape && !frame1) frame1 = &op;
  }
  ASSERT_TRUE(memo1 && memo2 && frame1);
  EXPECT_GT(memo1->Lines.size(), 1);
  const double memoHeight = memo1->LineHeight * static_cast<double>(memo1->Lines.size());
  EXPECT_NEAR(memo1->Rect.height(), memoHeight, 1e-6);
  // The band (5 mm) grows by what the memo (4 mm) grew; the next row starts
  // below it, and the frame grew with the band.
  const double band = 5 + (memoHeight - 4);
  EXPECT_NEAR(memo2->Rect.top(), memo1->Rect.top() + band, 1e-6);
  EXPECT_NEAR(frame1->Rect.height(), band, 1e-6);
}

TEST_F(EngineTest, BandEventShadesEverySecondRowAndNamedPipelinesFeedHeaders) {
  TReportElement shade;
  shade.Kind = TElementKind::Shape;
  shade.Name = QStringLiteral("LINHA");
  shade.Width = 190;
  shade.Height = 5;
  shade.PenWidth = 0;
  shade.BrushColor = QColor(0xE8, 0xE8, 0xE8);
  // Goes in front of the existing elements so that the grey fill comes before the texts of the row
  // and does not cover them.
  rep.Detail.Elements.insert(rep.Detail.Elements.begin(), shade);
  rep.Detail.BeforePrint = [](TReportBand& band, IReportPipeline* d) {
    // Visible is set for each row, to true or false, because the same element serves all the rows.
    // recNo() counts from 0: five rows give 0 to 4, of which 1 and 3 are odd. Counting from 1
    // would shade three rows.
    band.element(QStringLiteral("LINHA"))->Visible = d->recNo() % 2 == 1;
  };
  TMemoryPipeline cliente({QStringLiteral("CLNT1")});
  cliente.appendRow({QStringLiteral("PREFEITURA MUNICIPAL DE TESTE")});
  rep.setNamedPipeline(QStringLiteral("cdsCliente"), &cliente);
  TReportElement nome = dbText(QStringLiteral("txtCliente"), QStringLiteral("CLNT1"), {}, 70, 100);
  // CLNT1 is not a field of the report's main data. Naming the pipeline makes this element read
  // from cliente, under the same name that was registered on the report.
  nome.Pipeline = QStringLiteral("cdsCliente");
  rep.PageHeader.add(nome);
  for (int i = 0; i < 5; ++i) addRow("A", QStringLiteral("r%1").arg(i), "1");
  const TReportDocument doc = run();
  int shapes = 0;
  for (const TDrawOp& op : doc.Pages[0].Ops) shapes += op.Type == TDrawOp::Kind::Shape;
  EXPECT_EQ(shapes, 2);  // records 1 and 3
  EXPECT_TRUE(doc.pageTexts(0).contains(QStringLiteral("PREFEITURA MUNICIPAL DE TESTE")));
}

// No rows are added, so this also relies on a blank report printing its page footer. The element's
// Text is put in front of the date and time, which come from the fixed print time in run().
TEST_F(EngineTest, PrintDateAndTimeVariables) {
  TReportElement date = pageVar(QStringLiteral("varData"), TSystemVariable::PrintDateTime);
  date.Text = QStringLiteral("Impresso em ");
  rep.PageFooter.add(date);
  const TReportDocument doc = run();
  EXPECT_TRUE(doc.pageTexts(0).contains(QStringLiteral("Impresso em 31/01/2025 09:30")));
}

}  // namespace
