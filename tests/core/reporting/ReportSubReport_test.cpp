// Sub-reports linked to their record, report variables, regions and memos
// that push what lies below them; the layout form of sub-reports and
// regions; and a report with a sub-report and group totals in the group
// header printed to PDF and read back with pdftotext.
#include "core/reporting/MemoryPipeline.h"
#include "core/reporting/ReportEngine.h"
#include "core/reporting/ReportOutput.h"
#include "core/reporting/ReportXml.h"
#include "tests/core/reporting/ReportFixtures.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs small reports through the engine and compares the resulting document, mostly by its texts
// and by the tops of its draw operations in mm, which follow from margins and band heights. Four
// tests share the contracts fixture and adjust it before running; the variable and region tests
// build their own report. textOp takes a page index from zero that must exist, joins the lines of
// each text operation with a space and returns the first exact match, or null. Its pointer leads
// into the document, so the document has to outlive it.
const TDrawOp* textOp(const TReportDocument& doc, int page, const QString& text) {
  for (const TDrawOp& op : doc.Pages[static_cast<size_t>(page)].Ops)
    if (op.Type == TDrawOp::Kind::Text && op.Lines.join(u' ') == text) return &op;
  return nullptr;
}

// Contracts grouped by office, each with its amendments in a sub-report.
class SubReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    contratos.setFields({QStringLiteral("SECRETARIA"), QStringLiteral("CONTRATO"), QStringLiteral("VALOR")});
    contratos.appendRow(
        {QStringLiteral("EDUCACAO"), QStringLiteral("C1"), QVariant::fromValue(money("1000"))});
    contratos.appendRow(
        {QStringLiteral("EDUCACAO"), QStringLiteral("C2"), QVariant::fromValue(money("500"))});
    contratos.appendRow(
        {QStringLiteral("SAUDE"), QStringLiteral("C3"), QVariant::fromValue(money("250.50"))});
    aditivos.setFields({QStringLiteral("CONTRATO"), QStringLiteral("ADITIVO"), QStringLiteral("VALOR")});
    // The two rows of C1 stand on either side of the one for C3, and C2 has none, so the
    // sub-report has to find its rows by the link value and not by their position.
    aditivos.appendRow(
        {QStringLiteral("C1"), QStringLiteral("Aditivo A1"), QVariant::fromValue(money("100"))});
    aditivos.appendRow(
        {QStringLiteral("C3"), QStringLiteral("Aditivo A3"), QVariant::fromValue(money("25.25"))});
    aditivos.appendRow(
        {QStringLiteral("C1"), QStringLiteral("Aditivo A2"), QVariant::fromValue(money("50"))});

    rep.Title = QStringLiteral("Contratos");
    rep.Page.MarginLeft = rep.Page.MarginTop = rep.Page.MarginRight = rep.Page.MarginBottom = 10;
    rep.setPipeline(&contratos);
    rep.setNamedPipeline(QStringLiteral("Aditivos"), &aditivos);
    TReportGroup& g = rep.addGroup(QStringLiteral("grpSec"), QStringLiteral("SECRETARIA"));
    g.Header.Height = 6;
    TReportElement sec = dbText(QStringLiteral("txtSec"), QStringLiteral("SECRETARIA"), {}, 0, 60);
    sec.Text = QString();
    g.Header.add(label(QStringLiteral("lblSec"), QStringLiteral("Secretaria:"), 0, 0, 25));
    sec.Left = 25;
    g.Header.add(sec);
    g.Header.add(label(QStringLiteral("lblTotSec"), QStringLiteral("Total da secretaria:"), 90, 0, 40));
    // The sum stands in the group header, so it has to be known before the records of its group
    // print: 1000 + 500 gives the 1.500,00 shown above C1.
    g.Header.add(calc(QStringLiteral("calcSec"), QStringLiteral("VALOR"), QStringLiteral("grpSec")));
    // calc takes no left position and puts the box at 100 mm, inside the label that runs from 90
    // to 130. Moved to 135, it stands in line with the VALOR column of the detail band.
    g.Header.Elements.back().Left = 135;

    rep.Detail.Height = 5;
    rep.Detail.add(dbText(QStringLiteral("txtContrato"), QStringLiteral("CONTRATO"), {}, 5, 30));
    rep.Detail.add(
        dbText(QStringLiteral("txtValor"), QStringLiteral("VALOR"), QStringLiteral("#,##0.00"), 135));
    TReportElement sub;
    sub.Kind = TElementKind::SubReport;
    sub.Name = QStringLiteral("subAditivos");
    sub.Left = 15;
    // Top equals the height of the detail band and the height is 0, so the sub-report begins right
    // under the contract line and takes only the room its own bands need.
    sub.Top = 5;
    sub.Width = 170;
    sub.Height = 0;
    sub.Pipeline = QStringLiteral("Aditivos");
    // Both sides of the link use the same field name, CONTRATO in the contracts and CONTRATO in
    // the amendments.
    sub.Field = QStringLiteral("CONTRATO");
    sub.LinkField = QStringLiteral("CONTRATO");
    // The child is held by a shared pointer, so copies of the element refer to one child report.
    // It gets no pipeline of its own here; its rows come from the named pipeline set on the
    // element.
    sub.Child = std::make_shared<TReport>();
    TReport& child = *sub.Child;
    child.Detail.Height = 5;
    child.Detail.add(dbText(QStringLiteral("txtAditivo"), QStringLiteral("ADITIVO"), {}, 0, 40));
    child.Detail.add(
        dbText(QStringLiteral("txtValorAd"), QStringLiteral("VALOR"), QStringLiteral("#,##0.00"), 100));
    child.Summary.Height = 5;
    child.Summary.add(label(QStringLiteral("lblTotAd"), QStringLiteral("Total dos aditivos:"), 40, 0, 40));
    // With no reset group the sum covers the rows of one run of the child, which is one contract:
    // 100 + 50 = 150,00 for C1 and 25,25 for C3.
    child.Summary.add(calc(QStringLiteral("calcAd"), QStringLiteral("VALOR")));
    rep.Detail.add(sub);
  }
  // Lays out the report as the test has left it, so changes to rep or the pipelines must come
  // before this call. The print time is fixed to keep the result independent of the clock.
  TReportDocument run() {
    TReportEngine e(rep);
    e.setPrintTime(QDateTime(QDate(2025, 3, 1), QTime(8, 0)));
    return e.run();
  }
  TMemoryPipeline contratos, aditivos;
  TReport rep;
};

TEST_F(SubReportTest, LinkedSubReportFlowsUnderItsRecord) {
  const TReportDocument doc = run();
  ASSERT_EQ(doc.pageCount(), 1);
  // C1 at body top + 6 (group header); its amendments from 5 mm below its
  // top, 15 mm to the right; then their total; C2 follows the sub-report.
  const TDrawOp* c1 = textOp(doc, 0, QStringLiteral("C1"));
  const TDrawOp* a1 = textOp(doc, 0, QStringLiteral("Aditivo A1"));
  const TDrawOp* a2 = textOp(doc, 0, QStringLiteral("Aditivo A2"));
  const TDrawOp* tot = textOp(doc, 0, QStringLiteral("150,00"));
  const TDrawOp* c2 = textOp(doc, 0, QStringLiteral("C2"));
  ASSERT_TRUE(c1 && a1 && a2 && tot && c2);
  // The margin of 10 and the group header of 6 give 16. Each line after that is 5 mm high: 21 for
  // A1, 26 for A2, 31 for their total and 36 for C2.
  EXPECT_NEAR(c1->Rect.top(), 16, 1e-6);
  EXPECT_NEAR(a1->Rect.top(), 21, 1e-6);
  EXPECT_NEAR(a1->Rect.left(), 10 + 15, 1e-6);
  EXPECT_NEAR(a2->Rect.top(), 26, 1e-6);
  EXPECT_NEAR(tot->Rect.top(), 31, 1e-6);
  EXPECT_NEAR(c2->Rect.top(), 36, 1e-6);
  // C2 has no amendment: nothing of the sub-report prints for it; C3's own.
  const QStringList texts = doc.pageTexts(0);
  // One total for C1 and one for C3; a third would mean that the child's summary also printed for
  // C2.
  EXPECT_EQ(texts.count(QStringLiteral("Total dos aditivos:")), 2);
  EXPECT_TRUE(textOp(doc, 0, QStringLiteral("25,25")));
  // A sum over no rows would show up as 0,00.
  EXPECT_FALSE(texts.contains(QStringLiteral("0,00")));
}

TEST_F(SubReportTest, SubReportBreaksPagesBetweenItsBands) {
  // The new rows all belong to C1, so C3 has no amendments in this test either.
  aditivos.clear();
  for (int i = 1; i <= 70; ++i)
    aditivos.appendRow(
        {QStringLiteral("C1"), QStringLiteral("Item %1").arg(i), QVariant::fromValue(money("1"))});
  rep.PageHeader.Height = 8;
  rep.PageHeader.add(label(QStringLiteral("lblCab"), QStringLiteral("CABECALHO")));
  const TReportDocument doc = run();
  ASSERT_EQ(doc.pageCount(), 2);
  // Body 10+8 .. 287: C1 at 24, items from 29 every 5 mm: 51 fit (up to 284).
  EXPECT_TRUE(textOp(doc, 0, QStringLiteral("Item 51")));
  // Item 52 would end at 29 + 52 x 5 = 289, past the end of the body at 287.
  EXPECT_FALSE(textOp(doc, 0, QStringLiteral("Item 52")));
  const TDrawOp* next = textOp(doc, 1, QStringLiteral("Item 52"));
  ASSERT_TRUE(next);
  // 18 is the margin of 10 plus the page header of 8, so the rows go on directly under the page
  // header, with no group header between them.
  EXPECT_NEAR(next->Rect.top(), 18, 1e-6);
  EXPECT_TRUE(textOp(doc, 1, QStringLiteral("CABECALHO")));
  // The sum carries on over the page break: 51 items on the first page and 19 on the second give
  // 70,00.
  const TDrawOp* total = textOp(doc, 1, QStringLiteral("70,00"));
  const TDrawOp* c2 = textOp(doc, 1, QStringLiteral("C2"));
  ASSERT_TRUE(total && c2);
  // The child's summary is 5 mm high, and the next contract follows it without a gap.
  EXPECT_NEAR(c2->Rect.top(), total->Rect.top() + 5, 1e-6);
}

// Sets two variables against each other on the same three records: the balance belongs to grpConta
// and starts again at account B, while the counter has no group and runs on through the report.
TEST(ReportVariables, RunningBalanceRestartsAtEachGroup) {
  TMemoryPipeline data({QStringLiteral("CONTA"), QStringLiteral("VALOR")});
  data.appendRow({QStringLiteral("A"), QVariant::fromValue(money("10"))});
  data.appendRow({QStringLiteral("A"), QVariant::fromValue(money("-3.5"))});
  data.appendRow({QStringLiteral("B"), QVariant::fromValue(money("2"))});
  TReport rep;
  rep.setPipeline(&data);
  rep.addGroup(QStringLiteral("grpConta"), QStringLiteral("CONTA"));
  rep.addVariable(QStringLiteral("vSaldo"), QStringLiteral("grpConta"),
                  [](const QVariant& v, IReportPipeline* d) {
                    // v is the value so far, and an invalid one counts as zero. Account A goes 10,
                    // then 10 - 3.5 = 6,50; account B begins again and shows 2,00, where a balance
                    // carried over would show 8,50.
                    const Currency antes = v.isValid() ? v.value<Currency>() : Currency();
                    return QVariant::fromValue(antes + d->value(QStringLiteral("VALOR")).value<Currency>());
                  });
  rep.addVariable(QStringLiteral("vLinha"));  // no handler: counts the records
  rep.Detail.Height = 5;
  TReportElement saldo = label(QStringLiteral("varSaldo"), {}, 0, 0, 40);
  saldo.Kind = TElementKind::Variable;
  saldo.Field = QStringLiteral("vSaldo");
  saldo.DisplayFormat = QStringLiteral("#,##0.00");
  rep.Detail.add(saldo);
  TReportElement linha = saldo;
  linha.Name = QStringLiteral("varLinha");
  // Written in capitals although the variable was added as vLinha, so the counter prints only if
  // names are matched without regard to case.
  linha.Field = QStringLiteral("VLINHA");
  linha.DisplayFormat.clear();
  linha.Left = 50;
  rep.Detail.add(linha);
  const TReportDocument doc = TReportEngine(rep).run();
  // Texts come record by record, and within a record in the order the elements were added: balance
  // first, then counter.
  EXPECT_EQ(doc.pageTexts(0),
            (QStringList{QStringLiteral("10,00"), QStringLiteral("1"), QStringLiteral("6,50"),
                         QStringLiteral("2"), QStringLiteral("2,00"), QStringLiteral("3")}));
}

// Two records pass through one band: the first has a long memo and shows the region, the second
// has a short memo and hides it. Stretching and closing up can so be measured apart.
TEST(ReportRegions, HiddenRegionClosesUpAndMemoPushesWhatFollows) {
  TMemoryPipeline data({QStringLiteral("OBS"), QStringLiteral("MOSTRA")});
  // Trimmed so that the wrapped lines, joined with single spaces, give back exactly this text; the
  // memo is found by that comparison further down.
  const QString longo = QStringLiteral("palavra ").repeated(30).trimmed();
  data.appendRow({longo, true});
  data.appendRow({QStringLiteral("curta"), false});
  TReport rep;
  rep.setPipeline(&data);
  rep.Detail.Height = 20;
  // Region "EXTRA" from 5 to 10 mm; a memo at 10 mm, a label that follows it.
  rep.Detail.add(label(QStringLiteral("lblTopo"), QStringLiteral("TOPO"), 0, 0, 40));
  rep.Detail.Regions.push_back({QStringLiteral("EXTRA"), 5, 5, true});
  TReportElement extra = label(QStringLiteral("lblExtra"), QStringLiteral("EXTRA"), 0, 5, 40);
  extra.Region = QStringLiteral("EXTRA");
  rep.Detail.add(extra);
  TReportElement memo = dbText(QStringLiteral("memObs"), QStringLiteral("OBS"), {}, 0, 30);
  memo.Top = 10;
  memo.WordWrap = memo.Stretch = true;
  rep.Detail.add(memo);
  TReportElement depois = label(QStringLiteral("lblDepois"), QStringLiteral("DEPOIS"), 0, 15, 40);
  // DEPOIS is tied to the memo, while FIXO has the same top of 15 mm and no such tie. The
  // difference between them shows that only the tied element moves.
  depois.ShiftRelativeTo = QStringLiteral("memObs");
  rep.Detail.add(depois);
  TReportElement fixo = label(QStringLiteral("lblFixo"), QStringLiteral("FIXO"), 100, 15, 40);
  rep.Detail.add(fixo);
  // Visibility is set from each record in both directions, so a region hidden for one record does
  // not stay hidden for a later one that wants it.
  rep.Detail.BeforePrint = [](TReportBand& b, IReportPipeline* d) {
    b.region(QStringLiteral("EXTRA"))->Visible = d->value(QStringLiteral("MOSTRA")).toBool();
  };
  const TReportDocument doc = TReportEngine(rep).run();
  const auto& ops = doc.Pages[0].Ops;
  // Each list keeps the order of printing, so index 0 is the first record and index 1 the second;
  // the size checks below must pass before either is used.
  std::vector<const TDrawOp*> depoisOps, topoOps, memoOps, fixoOps;
  for (const TDrawOp& op : ops) {
    const QString t = op.Lines.join(u' ');
    if (t == u"DEPOIS") depoisOps.push_back(&op);
    if (t == u"TOPO") topoOps.push_back(&op);
    if (t == u"FIXO") fixoOps.push_back(&op);
    if (t == longo || t == u"curta") memoOps.push_back(&op);
  }
  ASSERT_EQ(depoisOps.size(), 2u);
  ASSERT_EQ(topoOps.size(), 2u);
  ASSERT_EQ(memoOps.size(), 2u);
  const double m = 6.35;  // default top margin
  // The growth is measured from the output, as the number of wrapped lines depends on the font. 4
  // mm is the designed height of the memo.
  const double grow = memoOps[0]->Rect.height() - 4;
  ASSERT_GT(grow, 0);
  // First record: region shown; the memo grew, DEPOIS moved down, FIXO did not.
  EXPECT_NEAR(depoisOps[0]->Rect.top(), m + 15 + grow, 1e-6);
  EXPECT_NEAR(fixoOps[0]->Rect.top(), m + 15, 1e-6);
  EXPECT_EQ(doc.pageTexts(0).count(QStringLiteral("EXTRA")), 1);
  // Second record starts after 20 + grow; its region is hidden: everything
  // below 10 mm moves up 5, and the band is 15 mm.
  const double second = m + 20 + grow;
  EXPECT_NEAR(topoOps[1]->Rect.top(), second, 1e-6);
  EXPECT_NEAR(memoOps[1]->Rect.top(), second + 5, 1e-6);
  // "curta" needs no extra line, so nothing is added for growth here: 15 less the 5 mm of the
  // hidden region gives 10.
  EXPECT_NEAR(depoisOps[1]->Rect.top(), second + 10, 1e-6);
  EXPECT_NEAR(doc.PageHeight, 297, 1e-6);
}

TEST_F(SubReportTest, LayoutFormKeepsSubReportsAndRegions) {
  // The hidden region, the element placed in it and the shift link set below give the layout form
  // something to carry that the fixture does not have.
  rep.Detail.Regions.push_back({QStringLiteral("R1"), 1, 2, false});
  rep.Detail.Elements[0].Region = QStringLiteral("R1");
  rep.Detail.Elements[1].ShiftRelativeTo = QStringLiteral("txtContrato");
  const QByteArray xml = ReportXml::write(rep);
  TReport back;
  QString error;
  ASSERT_TRUE(ReportXml::read(xml, back, &error)) << error.toStdString();
  // Writing the report again and comparing the bytes also finds values that were written but not
  // read back and that no check below names.
  EXPECT_EQ(ReportXml::write(back), xml);
  const TReportElement* sub = back.element(QStringLiteral("subAditivos"));
  ASSERT_TRUE(sub && sub->Child);
  EXPECT_EQ(sub->LinkField, QStringLiteral("CONTRATO"));
  // calcAd lies in the summary of the child, so finding it shows that the nested layout was read
  // down to its last band.
  EXPECT_TRUE(sub->Child->element(QStringLiteral("calcAd")));
  ASSERT_EQ(back.Detail.Regions.size(), 1u);
  EXPECT_FALSE(back.Detail.Regions[0].Visible);
  // The read layout prints the same pages with the report's data.
  back.setPipeline(&contratos);
  back.setNamedPipeline(QStringLiteral("Aditivos"), &aditivos);
  // R1 is hidden and txtContrato was placed in it; the regions are dropped on both sides, so the
  // two reports are still compared on equal terms.
  rep.Detail.Regions.clear();
  back.Detail.Regions.clear();
  // Both engines read the same two pipelines, so the texts agree only if each run starts again
  // from the first row.
  TReportEngine a(rep), b(back);
  a.setPrintTime(QDateTime(QDate(2025, 3, 1), QTime(8, 0)));
  b.setPrintTime(QDateTime(QDate(2025, 3, 1), QTime(8, 0)));
  EXPECT_EQ(a.run().pageTexts(0), b.run().pageTexts(0));
}

TEST_F(SubReportTest, PdfWithSubReportAndGroupTotalsInTheHeader) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  rep.Output.DeviceType = QStringLiteral("PDF");
  rep.Output.TextFileName = dir.filePath(QStringLiteral("contratos.pdf"));
  // A refusal would be thrown as an exception and end the test here, before the file is read.
  ReportOutput::printReport(rep);
  const QString exe = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  ASSERT_FALSE(exe.isEmpty()) << "pdftotext not found";
  QProcess p;
  p.start(exe, {QStringLiteral("-layout"), rep.Output.TextFileName, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(60000));
  QStringList lines;
  // Empty lines are dropped and runs of spaces reduced to one, so the comparison rests on the
  // wording and order of the lines and not on column widths.
  for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
    if (!l.trimmed().isEmpty()) lines << l.simplified();
  // The whole text is compared, so an extra or misplaced line fails too. The header total of
  // 1.500,00 is 1.000,00 + 500,00: the 150,00 of amendments stays out of it, although their field
  // is also called VALOR.
  const QStringList expected{QStringLiteral("Secretaria: EDUCACAO Total da secretaria: 1.500,00"),
                             QStringLiteral("C1 1.000,00"),
                             QStringLiteral("Aditivo A1 100,00"),
                             QStringLiteral("Aditivo A2 50,00"),
                             QStringLiteral("Total dos aditivos: 150,00"),
                             QStringLiteral("C2 500,00"),
                             QStringLiteral("Secretaria: SAUDE Total da secretaria: 250,50"),
                             QStringLiteral("C3 250,50"),
                             QStringLiteral("Aditivo A3 25,25"),
                             QStringLiteral("Total dos aditivos: 25,25")};
  EXPECT_EQ(lines, expected);
}

}  // namespace
