// The XML form of layouts: a full model survives model -> XML -> model, and
// a stored layout the engine cannot read is refused with a clear text while
// the compiled-in layout stays in place.
#include "core/reporting/ReportXml.h"
#include "tests/core/reporting/ReportFixtures.h"

#include <gtest/gtest.h>

namespace {

// Builds the model by hand with many kinds of content: escaped text, an embedded picture, a
// picture from a pipeline field, a shape, an unnamed line, and a group with its own calculations.
// A new layout property should be set here too, otherwise the round trip does not exercise it.
TReport fullReport() {
  TReport r;
  r.Name = QStringLiteral("ppRelatorio");
  // Accented capitals make the title depend on the text encoding being the same in both
  // directions.
  r.Title = QStringLiteral("RELAÇÃO DE CHEQUES EMITIDOS E NÃO DESCONTADOS");
  r.Page.Orientation = TPageOrientation::Landscape;
  r.Page.MarginLeft = 6.35;
  r.Page.MarginTop = 12.5;
  r.Output.DeviceType = QStringLiteral("Printer");
  r.Output.PdfA = true;
  r.PageHeader.Height = 25.4;
  // Quotes, an ampersand and angle brackets in the caption would break the XML unless they are
  // escaped on writing and restored on reading.
  TReportElement title =
      label(QStringLiteral("lblTitulo"), QStringLiteral("BALANCETE \"MENSAL\" & <anexo>"), 10, 2, 150, 6);
  title.Font.Size = 11;
  title.Font.Bold = true;
  title.Alignment = TTextAlign::Center;
  r.PageHeader.add(title);
  TReportElement logo;
  logo.Kind = TElementKind::Image;
  logo.Name = QStringLiteral("imgEmblema");
  // A new QImage has undefined pixels, so it is filled before use; otherwise the colour check
  // after the round trip would mean nothing.
  QImage img(8, 6, QImage::Format_RGB32);
  img.fill(QColor(200, 10, 10));
  logo.Picture = img;
  r.PageHeader.add(logo);
  // This image carries no Picture, only the pipeline and field to load it from, so both forms of
  // image element pass through the XML.
  TReportElement logoDb;
  logoDb.Kind = TElementKind::Image;
  logoDb.Name = QStringLiteral("ppLogo");
  logoDb.Pipeline = QStringLiteral("CdsLogo");
  logoDb.Field = QStringLiteral("LOGO");
  logoDb.KeepAspect = false;
  r.PageHeader.add(logoDb);
  r.PageHeader.add(pageVar(QStringLiteral("varPagina")));
  r.Detail.Stretch = true;
  r.Detail.Height = 4.5;
  TReportElement memo = dbText(QStringLiteral("memTitco"), QStringLiteral("TITCO"));
  memo.WordWrap = memo.Stretch = true;
  r.Detail.add(memo);
  r.Detail.add(
      dbText(QStringLiteral("txtCnpj"), QStringLiteral("CGC"), QStringLiteral("00.000.000/0000-00")));
  TReportElement shade;
  shade.Kind = TElementKind::Shape;
  shade.Name = QStringLiteral("LINHA");
  shade.Shape = TShapeKind::RoundRect;
  shade.BrushColor = QColor(0xE8, 0xE8, 0xE8);
  // An explicit zero must come back as zero and not be taken for an absent value.
  shade.PenWidth = 0;
  r.Detail.add(shade);
  TReportElement rule;
  rule.Kind = TElementKind::Line;
  rule.LineStyle = TLineStyle::Bottom;
  r.PageFooter.add(rule);
  // `g` refers to the group held inside `r`, so the flags and elements set through it below become
  // part of the returned report.
  TReportGroup& g = r.addGroup(QStringLiteral("grpFonte"), QStringLiteral("FONTE_STN"));
  g.KeepTogether = true;
  g.ReprintHeader = true;
  TReportElement total =
      calc(QStringLiteral("calcFonte"), QStringLiteral("VALOR"), QStringLiteral("grpFonte"),
           TCalcFunction::Sum, QStringLiteral("#,0.00;-#,0.00"));
  total.LookAhead = true;
  g.Header.add(total);
  // A count needs no field, so this calculation goes through with both its field and its display
  // format empty.
  g.Footer.add(
      calc(QStringLiteral("calcQtd"), QString(), QStringLiteral("grpFonte"), TCalcFunction::Count, {}));
  r.Summary.add(calc(QStringLiteral("calcGeral"), QStringLiteral("VALOR")));
  return r;
}

// Equal XML alone is not enough: a property that write() leaves out is missing from both texts,
// and they still match. The checks on `back` close that gap by comparing with the values set in
// fullReport().
TEST(ReportXml, RoundTripGivesTheSameXmlAndModel) {
  const QByteArray first = ReportXml::write(fullReport());
  TReport back;
  QString error;
  ASSERT_TRUE(ReportXml::read(first, back, &error)) << error.toStdString();
  EXPECT_EQ(ReportXml::write(back), first);

  // Spot checks that reading really filled the model.
  EXPECT_EQ(back.Title, QStringLiteral("RELAÇÃO DE CHEQUES EMITIDOS E NÃO DESCONTADOS"));
  EXPECT_EQ(back.Page.Orientation, TPageOrientation::Landscape);
  EXPECT_DOUBLE_EQ(back.Page.MarginTop, 12.5);
  EXPECT_EQ(back.Output.DeviceType, QStringLiteral("Printer"));
  // Fatal, because the lines below index Groups[0].
  ASSERT_EQ(back.Groups.size(), 1u);
  EXPECT_EQ(back.Groups[0].BreakField, QStringLiteral("FONTE_STN"));
  EXPECT_TRUE(back.Groups[0].KeepTogether);
  // fullReport() never sets NewPage, so reading must not turn it on along with the two flags that
  // were set.
  EXPECT_FALSE(back.Groups[0].NewPage);
  const TReportElement* t = back.element(QStringLiteral("lblTitulo"));
  // element() gives null for a name it does not find, so the test stops here before using the
  // pointer.
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Text, QStringLiteral("BALANCETE \"MENSAL\" & <anexo>"));
  EXPECT_TRUE(t->Font.Bold);
  EXPECT_EQ(t->Alignment, TTextAlign::Center);
  const TReportElement* c = back.element(QStringLiteral("calcFonte"));
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->LookAhead);
  EXPECT_EQ(c->DisplayFormat, QStringLiteral("#,0.00;-#,0.00"));
  EXPECT_EQ(c->ResetGroup, QStringLiteral("grpFonte"));
  const TReportElement* img = back.element(QStringLiteral("imgEmblema"));
  ASSERT_TRUE(img);
  EXPECT_EQ(img->Picture.size(), QSize(8, 6));
  // The exact colour is expected, so the picture has to be stored without loss.
  EXPECT_EQ(img->Picture.pixelColor(3, 3), QColor(200, 10, 10));
  EXPECT_EQ(back.element(QStringLiteral("ppLogo"))->Pipeline, QStringLiteral("CdsLogo"));
  EXPECT_EQ(back.element(QStringLiteral("LINHA"))->Shape, TShapeKind::RoundRect);
}

// `name` becomes the last part of the test's name, so it must be unique and made of letters,
// digits or underscores.
struct BadXml {
  const char* name;
  const char* xml;
};

class UnreadableLayout : public ::testing::TestWithParam<BadXml> {};

// The report is written out before and after the refused load, and the two texts must be equal,
// which covers the whole layout at once. Event handlers are not part of that text, so BeforePrint
// is checked separately.
TEST_P(UnreadableLayout, IsRefusedAndTheCompiledLayoutStays) {
  TReport report = fullReport();
  int calls = 0;
  report.Detail.BeforePrint = [&calls](TReportBand&, IReportPipeline*) { ++calls; };
  const QByteArray before = ReportXml::write(report);
  QString error;
  EXPECT_FALSE(ReportXml::loadInto(report, QByteArray(GetParam().xml), &error));
  EXPECT_TRUE(error.startsWith(QStringLiteral("Layout de relatório inválido: "))) << error.toStdString();
  EXPECT_EQ(ReportXml::write(report), before);
  ASSERT_TRUE(report.Detail.BeforePrint);
}

// Each entry is refused for its own reason, for instance a height of "5mm" where a bare number is
// due, or a detail band that is valid at the top level but not inside a group. "Truncated" matters
// most for loadInto(): its band reads well and the error comes only at the end of the text, so
// nothing may be copied into the report before reading is complete.
const BadXml kBad[] = {
    {"Empty", ""},
    {"NotXml", "TPF0\x0bTppReport\x09ppReport1"},  // a layout of another report platform
    {"Truncated", "<kaloReport version=\"1\"><band type=\"detail\" height=\"5\">"},
    {"OtherRoot", "<report version=\"1\"/>"},
    {"FutureVersion", "<kaloReport version=\"9\"/>"},
    {"UnknownBand", "<kaloReport version=\"1\"><band type=\"rodape\"/></kaloReport>"},
    {"UnknownElementKind",
     "<kaloReport version=\"1\"><band type=\"detail\"><element kind=\"barcode\"/></band></kaloReport>"},
    {"BadNumber", "<kaloReport version=\"1\"><band type=\"detail\" height=\"5mm\"/></kaloReport>"},
    {"GroupWithoutBreakField", "<kaloReport version=\"1\"><group name=\"g\"/></kaloReport>"},
    {"DetailInsideGroup",
     "<kaloReport version=\"1\"><group name=\"g\" breakField=\"F\"><band "
     "type=\"detail\"/></group></kaloReport>"},
    {"BrokenPicture",
     "<kaloReport version=\"1\"><band type=\"title\"><element kind=\"image\"><picture>bm90IGEgcG5n</picture>"
     "</element></band></kaloReport>"},
};

INSTANTIATE_TEST_SUITE_P(Bad, UnreadableLayout, ::testing::ValuesIn(kBad),
                         [](const ::testing::TestParamInfo<BadXml>& i) { return std::string(i.param.name); });

TEST(ReportXml, ErrorNamesTheLine) {
  TReport r;
  QString error;
  ASSERT_FALSE(ReportXml::read("<kaloReport version=\"1\">\n<page/>\n<band type=\"rodape\"/>\n</kaloReport>",
                               r, &error));
  EXPECT_EQ(error,
            QStringLiteral("Layout de relatório inválido: valor \"rodape\" inválido em type (linha 3)"));
}

// The variant is written to XML first, as a stored layout would be, and it has no handler of its
// own. The old label must be gone, so the layout is replaced and not merged, while the handler set
// on `compiled` remains.
TEST(ReportXml, LoadedVariantReplacesLayoutButKeepsEvents) {
  TReport compiled;
  compiled.Detail.Height = 5;
  compiled.Detail.add(label(QStringLiteral("lblVelho"), QStringLiteral("velho")));
  bool called = false;
  compiled.Detail.BeforePrint = [&called](TReportBand&, IReportPipeline*) { called = true; };
  TReport variant;
  variant.Detail.Height = 9;
  variant.Detail.add(label(QStringLiteral("lblNovo"), QStringLiteral("novo")));
  QString error;
  ASSERT_TRUE(ReportXml::loadInto(compiled, ReportXml::write(variant), &error)) << error.toStdString();
  EXPECT_DOUBLE_EQ(compiled.Detail.Height, 9);
  EXPECT_EQ(compiled.element(QStringLiteral("lblVelho")), nullptr);
  ASSERT_NE(compiled.element(QStringLiteral("lblNovo")), nullptr);
  // Stops the test before the call below if the handler was lost.
  ASSERT_TRUE(compiled.Detail.BeforePrint);
  // A null pipeline will do because this handler uses neither argument.
  compiled.Detail.BeforePrint(compiled.Detail, nullptr);
  EXPECT_TRUE(called);
}

}  // namespace
