// Writing and reading the XML form of report layouts.
#include "core/reporting/ReportXml.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <stdexcept>

namespace ReportXml {
namespace {

// Highest format version the reader accepts, and the one written into each kaloReport, nested ones
// included. Raising it keeps older layouts admissible, because readReport accepts the whole range
// from 1 up to it, so the reader must then still understand them.
constexpr int kVersion = 1;

// Enum <-> attribute text tables.
template <typename E>
struct Names {
  // Names has to stay an aggregate. Initialised with braces at namespace scope, the list's backing
  // array lives as long as the table; a constructor that merely stored the list could leave it
  // pointing at an array already destroyed.
  std::initializer_list<std::pair<E, const char*>> items;
  QString name(E v) const {
    for (const auto& [e, n] : items)
      if (e == v) return QString::fromLatin1(n);
    // A value without an entry gives a null string. For an element kind that would write kind="",
    // which matches no entry on reading and makes the reader refuse the layout, so a new
    // enumerator needs its entry here.
    return {};
  }
  // Looks the text up without regard to case, so "a4" reads as A4. When nothing matches, `out`
  // keeps what the caller put in it.
  bool value(QStringView text, E& out) const {
    for (const auto& [e, n] : items)
      if (text.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) {
        out = e;
        return true;
      }
    return false;
  }
};

// The texts in these tables are the stored format. Changing one makes existing layouts that use it
// unreadable, while the order of the entries does not matter because both lookups search the list.
const Names<TElementKind> kKinds{{{TElementKind::Label, "label"},
                                  {TElementKind::DBText, "dbText"},
                                  {TElementKind::SystemVariable, "systemVariable"},
                                  {TElementKind::Calc, "calc"},
                                  {TElementKind::Image, "image"},
                                  {TElementKind::Line, "line"},
                                  {TElementKind::Shape, "shape"},
                                  {TElementKind::SubReport, "subReport"},
                                  {TElementKind::Variable, "variable"}}};
const Names<TTextAlign> kAligns{{{TTextAlign::Left, "left"},
                                 {TTextAlign::Center, "center"},
                                 {TTextAlign::Right, "right"},
                                 {TTextAlign::Justify, "justify"}}};
const Names<TSystemVariable> kVars{{{TSystemVariable::PageNo, "pageNo"},
                                    {TSystemVariable::PageNoDesc, "pageNoDesc"},
                                    {TSystemVariable::PageCount, "pageCount"},
                                    {TSystemVariable::PrintDate, "printDate"},
                                    {TSystemVariable::PrintTime, "printTime"},
                                    {TSystemVariable::PrintDateTime, "printDateTime"}}};
const Names<TCalcFunction> kFuncs{{{TCalcFunction::Sum, "sum"}, {TCalcFunction::Count, "count"}}};
const Names<TLineStyle> kLines{{{TLineStyle::Top, "top"},
                                {TLineStyle::Bottom, "bottom"},
                                {TLineStyle::Left, "left"},
                                {TLineStyle::Right, "right"}}};
const Names<TShapeKind> kShapes{{{TShapeKind::Rectangle, "rectangle"},
                                 {TShapeKind::RoundRect, "roundRect"},
                                 {TShapeKind::Ellipse, "ellipse"}}};
const Names<TPaperSize> kPapers{
    {{TPaperSize::A4, "A4"}, {TPaperSize::Letter, "Letter"}, {TPaperSize::Legal, "Legal"}}};
const Names<TPageOrientation> kOrient{
    {{TPageOrientation::Portrait, "portrait"}, {TPageOrientation::Landscape, "landscape"}}};
// The two group kinds are in the same table as the report's own bands; readReport decides which
// kinds are allowed at which level.
const Names<TBandKind> kBands{{{TBandKind::Title, "title"},
                               {TBandKind::PageHeader, "pageHeader"},
                               {TBandKind::ColumnHeader, "columnHeader"},
                               {TBandKind::GroupHeader, "groupHeader"},
                               {TBandKind::Detail, "detail"},
                               {TBandKind::GroupFooter, "groupFooter"},
                               {TBandKind::Summary, "summary"},
                               {TBandKind::PageFooter, "pageFooter"}}};
const Names<TNoDataBehavior> kNoData{
    {{TNoDataBehavior::BlankReport, "blank"}, {TNoDataBehavior::ShowMessage, "message"}}};

// Twelve significant digits hide binary rounding noise: 0.1 + 0.2 is written as "0.3" and 6.35 as
// "6.35". The decimal sign is a point whatever the locale, which is also what attrDouble parses.
QString num(double v) { return QString::number(v, 'g', 12); }
QString flag(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }
// An invalid colour becomes an empty text, which attrColour turns back into an invalid colour.
// HexRgb has no alpha part, so only red, green and blue are kept.
QString colour(const QColor& c) { return c.isValid() ? c.name(QColor::HexRgb) : QString(); }

// ---- writing ----

void writeReport(QXmlStreamWriter& w, const TReport& report);

// Writes kind and geometry unconditionally and the other attributes only when they differ from a
// default-constructed element. The reader starts from the same defaults, so changing a default in
// TReportElement also changes the meaning of stored layouts that left the attribute out.
void writeElement(QXmlStreamWriter& w, const TReportElement& e) {
  // The reference for all "differs from default" tests, built once on the first call.
  static const TReportElement d;
  w.writeStartElement(QStringLiteral("element"));
  w.writeAttribute(QStringLiteral("kind"), kKinds.name(e.Kind));
  if (!e.Name.isEmpty()) w.writeAttribute(QStringLiteral("name"), e.Name);
  w.writeAttribute(QStringLiteral("left"), num(e.Left));
  w.writeAttribute(QStringLiteral("top"), num(e.Top));
  w.writeAttribute(QStringLiteral("width"), num(e.Width));
  w.writeAttribute(QStringLiteral("height"), num(e.Height));
  // Compares the converted texts, not the raw values. Two pen widths that agree to twelve digits
  // count as equal, and so do two invalid colours. When `v` is empty and the default is not, the
  // attribute is written empty, so the difference survives.
  auto s = [&](const char* n, const QString& v, const QString& dv) {
    if (v != dv) w.writeAttribute(QString::fromLatin1(n), v);
  };
  auto b = [&](const char* n, bool v, bool dv) {
    if (v != dv) w.writeAttribute(QString::fromLatin1(n), flag(v));
  };
  b("visible", e.Visible, d.Visible);
  s("text", e.Text, d.Text);
  s("align", kAligns.name(e.Alignment), kAligns.name(d.Alignment));
  b("wordWrap", e.WordWrap, d.WordWrap);
  b("autoSize", e.AutoSize, d.AutoSize);
  b("stretch", e.Stretch, d.Stretch);
  b("transparent", e.Transparent, d.Transparent);
  s("background", colour(e.Background), colour(d.Background));
  s("pipeline", e.Pipeline, d.Pipeline);
  s("field", e.Field, d.Field);
  s("format", e.DisplayFormat, d.DisplayFormat);
  b("blankWhenZero", e.BlankWhenZero, d.BlankWhenZero);
  s("variable", kVars.name(e.Variable), kVars.name(d.Variable));
  s("function", kFuncs.name(e.Function), kFuncs.name(d.Function));
  s("resetGroup", e.ResetGroup, d.ResetGroup);
  b("lookAhead", e.LookAhead, d.LookAhead);
  b("keepAspect", e.KeepAspect, d.KeepAspect);
  b("stretchImage", e.StretchImage, d.StretchImage);
  s("lineStyle", kLines.name(e.LineStyle), kLines.name(d.LineStyle));
  s("shape", kShapes.name(e.Shape), kShapes.name(d.Shape));
  s("penWidth", num(e.PenWidth), num(d.PenWidth));
  s("penColor", colour(e.PenColor), colour(d.PenColor));
  s("brushColor", colour(e.BrushColor), colour(d.BrushColor));
  s("region", e.Region, d.Region);
  s("shiftRelativeTo", e.ShiftRelativeTo, d.ShiftRelativeTo);
  s("linkField", e.LinkField, d.LinkField);
  // Child elements start here. QXmlStreamWriter takes attributes only directly after a start tag,
  // so any new attribute has to be written above this point. A font that differs in a single
  // property is written with all six.
  if (!(e.Font == d.Font)) {
    w.writeStartElement(QStringLiteral("font"));
    w.writeAttribute(QStringLiteral("family"), e.Font.Family);
    w.writeAttribute(QStringLiteral("size"), num(e.Font.Size));
    w.writeAttribute(QStringLiteral("bold"), flag(e.Font.Bold));
    w.writeAttribute(QStringLiteral("italic"), flag(e.Font.Italic));
    w.writeAttribute(QStringLiteral("underline"), flag(e.Font.Underline));
    w.writeAttribute(QStringLiteral("color"), colour(e.Font.Color));
    w.writeEndElement();
  }
  if (!e.Picture.isNull()) {
    // The picture is encoded as PNG whatever its source was, which is the one format readElement
    // decodes. The buffer writes straight into `png`, and base64 makes the bytes fit for XML text.
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    e.Picture.save(&buf, "PNG");
    w.writeStartElement(QStringLiteral("picture"));
    w.writeAttribute(QStringLiteral("format"), QStringLiteral("PNG"));
    w.writeCharacters(QString::fromLatin1(png.toBase64()));
    w.writeEndElement();
  }
  // Recursion into a complete nested report. A sub-report element without a child writes nothing
  // here and comes back with a null Child.
  if (e.Kind == TElementKind::SubReport && e.Child) writeReport(w, *e.Child);
  w.writeEndElement();
}

// The type attribute comes from the band's own Kind, not from the place it is stored in, so a band
// must carry the kind that matches its member in the report or the reader will put it elsewhere or
// refuse it.
void writeBand(QXmlStreamWriter& w, const TReportBand& band) {
  w.writeStartElement(QStringLiteral("band"));
  w.writeAttribute(QStringLiteral("type"), kBands.name(band.Kind));
  w.writeAttribute(QStringLiteral("height"), num(band.Height));
  w.writeAttribute(QStringLiteral("visible"), flag(band.Visible));
  w.writeAttribute(QStringLiteral("stretch"), flag(band.Stretch));
  for (const TReportRegion& r : band.Regions) {
    w.writeStartElement(QStringLiteral("region"));
    w.writeAttribute(QStringLiteral("name"), r.Name);
    w.writeAttribute(QStringLiteral("top"), num(r.Top));
    w.writeAttribute(QStringLiteral("height"), num(r.Height));
    w.writeAttribute(QStringLiteral("visible"), flag(r.Visible));
    w.writeEndElement();
  }
  for (const TReportElement& e : band.Elements) writeElement(w, e);
  w.writeEndElement();
}

// Also called from writeElement for sub-reports, hence the forward declaration above. The order of
// page, output, bands and groups is free for the reader, which picks the target by element name
// and band type; only the order among groups carries meaning.
void writeReport(QXmlStreamWriter& w, const TReport& report) {
  w.writeStartElement(QStringLiteral("kaloReport"));
  w.writeAttribute(QStringLiteral("version"), QString::number(kVersion));
  w.writeAttribute(QStringLiteral("name"), report.Name);
  w.writeAttribute(QStringLiteral("title"), report.Title);

  w.writeStartElement(QStringLiteral("page"));
  w.writeAttribute(QStringLiteral("paper"), kPapers.name(report.Page.Paper));
  w.writeAttribute(QStringLiteral("orientation"), kOrient.name(report.Page.Orientation));
  w.writeAttribute(QStringLiteral("marginLeft"), num(report.Page.MarginLeft));
  w.writeAttribute(QStringLiteral("marginTop"), num(report.Page.MarginTop));
  w.writeAttribute(QStringLiteral("marginRight"), num(report.Page.MarginRight));
  w.writeAttribute(QStringLiteral("marginBottom"), num(report.Page.MarginBottom));
  w.writeEndElement();

  const TReportOutputSettings& o = report.Output;
  w.writeStartElement(QStringLiteral("output"));
  w.writeAttribute(QStringLiteral("deviceType"), o.DeviceType);
  w.writeAttribute(QStringLiteral("fileName"), o.TextFileName);
  w.writeAttribute(QStringLiteral("printDialog"), flag(o.ShowPrintDialog));
  w.writeAttribute(QStringLiteral("pdfAuthor"), o.PdfAuthor);
  w.writeAttribute(QStringLiteral("pdfA"), flag(o.PdfA));
  if (o.OpenAfterExport) w.writeAttribute(QStringLiteral("openAfterExport"), flag(true));
  w.writeAttribute(QStringLiteral("zoom"), QString::number(o.PreviewZoom));
  w.writeAttribute(QStringLiteral("continuous"), flag(o.PreviewContinuous));
  w.writeAttribute(QStringLiteral("noData"), kNoData.name(o.NoData));
  w.writeEndElement();

  writeBand(w, report.TitleBand);
  writeBand(w, report.PageHeader);
  writeBand(w, report.ColumnHeader);
  writeBand(w, report.Detail);
  writeBand(w, report.Summary);
  writeBand(w, report.PageFooter);
  for (const TReportGroup& g : report.Groups) {
    w.writeStartElement(QStringLiteral("group"));
    w.writeAttribute(QStringLiteral("name"), g.Name);
    w.writeAttribute(QStringLiteral("breakField"), g.BreakField);
    w.writeAttribute(QStringLiteral("newPage"), flag(g.NewPage));
    w.writeAttribute(QStringLiteral("keepTogether"), flag(g.KeepTogether));
    w.writeAttribute(QStringLiteral("reprintHeader"), flag(g.ReprintHeader));
    // Header and Footer must have the kinds GroupHeader and GroupFooter, since the reader accepts
    // no other band inside a group.
    writeBand(w, g.Header);
    writeBand(w, g.Footer);
    w.writeEndElement();
  }
  w.writeEndElement();
}

// ---- reading ----

struct ParseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Recursive-descent reader over one QXmlStreamReader cursor. Each method starts with the cursor on
// its element's start tag, takes the attributes first, and leaves the cursor on the matching end
// tag. Breaking that rule makes the caller's nextChild loop stop early or skip siblings. Problems
// are thrown as ParseError, so the methods return no status.
class Reader {
 public:
  explicit Reader(const QByteArray& xml) : r_(xml) {}

  // Skips the prolog to the root element, checks its name and hands over to readReport. Parsing
  // ends at the root's end tag.
  void read(TReport& out) {
    if (!nextStart()) fail(QStringLiteral("documento vazio"));
    if (r_.name() != QLatin1String("kaloReport"))
      fail(QStringLiteral("elemento raiz \"%1\" desconhecido").arg(r_.name()));
    readReport(out);
    if (r_.hasError()) fail(r_.errorString());
  }

  // The body of a <kaloReport> element, the reader on its start.
  void readReport(TReport& out) {
    // The depth counts the outermost report as 1, so seven levels of sub-reports below it pass and
    // a ninth nested kaloReport fails. The limit bounds the recursion between readReport, readBand
    // and readElement.
    if (++depth_ > 8) fail(QStringLiteral("sub-relatórios aninhados demais"));
    // A missing version reads as 0 and is refused by the range check below.
    const int version = attrInt("version", 0);
    if (version < 1 || version > kVersion) fail(QStringLiteral("versão %1 não suportada").arg(version));
    out.Name = attr("name");
    out.Title = attr("title");
    // Groups are appended further down, so old ones must go first. Page, output and bands are
    // different: a part absent from the XML leaves the values `out` came in with.
    out.Groups.clear();
    // Marks the band kinds already met in this report, indexed by the enumerator's numeric value,
    // so the array must stay larger than the highest one. It is local, so a sub-report may have
    // its own title or detail band.
    bool seen[8] = {};
    while (nextChild()) {
      const auto n = r_.name();
      if (n == QLatin1String("page")) {
        readEnum(kPapers, "paper", out.Page.Paper);
        readEnum(kOrient, "orientation", out.Page.Orientation);
        out.Page.MarginLeft = attrDouble("marginLeft", out.Page.MarginLeft);
        out.Page.MarginTop = attrDouble("marginTop", out.Page.MarginTop);
        out.Page.MarginRight = attrDouble("marginRight", out.Page.MarginRight);
        out.Page.MarginBottom = attrDouble("marginBottom", out.Page.MarginBottom);
        // The attributes are all taken; this moves the cursor to the end tag, ignoring any
        // content, so that nextChild finds the next sibling.
        r_.skipCurrentElement();
      } else if (n == QLatin1String("output")) {
        TReportOutputSettings& o = out.Output;
        o.DeviceType = attr("deviceType");
        o.TextFileName = attr("fileName");
        o.ShowPrintDialog = attrBool("printDialog", o.ShowPrintDialog);
        o.PdfAuthor = attr("pdfAuthor");
        o.PdfA = attrBool("pdfA", o.PdfA);
        o.OpenAfterExport = attrBool("openAfterExport", o.OpenAfterExport);
        o.PreviewZoom = attrInt("zoom", o.PreviewZoom);
        o.PreviewContinuous = attrBool("continuous", o.PreviewContinuous);
        readEnum(kNoData, "noData", o.NoData);
        r_.skipCurrentElement();
      } else if (n == QLatin1String("band")) {
        TBandKind k = TBandKind::Detail;
        if (!readEnum(kBands, "type", k)) fail(QStringLiteral("faixa sem tipo"));
        if (k == TBandKind::GroupHeader || k == TBandKind::GroupFooter)
          fail(QStringLiteral("faixa de grupo fora de um grupo"));
        if (seen[static_cast<int>(k)]) fail(QStringLiteral("faixa \"%1\" repetida").arg(kBands.name(k)));
        seen[static_cast<int>(k)] = true;
        // The last branch stands for PageFooter only because the group kinds were refused above. A
        // new band kind needs its own branch here, or it would land in the page footer.
        TReportBand* target = k == TBandKind::Title          ? &out.TitleBand
                              : k == TBandKind::PageHeader   ? &out.PageHeader
                              : k == TBandKind::ColumnHeader ? &out.ColumnHeader
                              : k == TBandKind::Detail       ? &out.Detail
                              : k == TBandKind::Summary      ? &out.Summary
                                                             : &out.PageFooter;
        readBand(*target, k);
      } else if (n == QLatin1String("group")) {
        TReportGroup g;
        g.Name = attr("name");
        g.BreakField = attr("breakField");
        // A group must name its break field; a missing attribute and an empty one are both
        // refused.
        if (g.BreakField.isEmpty()) fail(QStringLiteral("grupo sem campo de quebra"));
        g.NewPage = attrBool("newPage", false);
        g.KeepTogether = attrBool("keepTogether", false);
        g.ReprintHeader = attrBool("reprintHeader", false);
        while (nextChild()) {
          if (r_.name() != QLatin1String("band"))
            fail(QStringLiteral("elemento \"%1\" inesperado no grupo").arg(r_.name()));
          TBandKind k = TBandKind::Detail;
          // The result is not needed: without a type, `k` stays Detail and falls into the error
          // branch below.
          readEnum(kBands, "type", k);
          if (k == TBandKind::GroupHeader)
            readBand(g.Header, k);
          else if (k == TBandKind::GroupFooter)
            readBand(g.Footer, k);
          else
            fail(QStringLiteral("faixa \"%1\" dentro de um grupo").arg(kBands.name(k)));
        }
        // Groups keep their document order.
        out.Groups.push_back(std::move(g));
      } else {
        fail(QStringLiteral("elemento \"%1\" desconhecido").arg(n));
      }
    }
    // Leaving a report gives its level back, so ten sub-reports side by side in one band all count
    // as depth 2. After a throw the count no longer matters, because each read() builds its own
    // Reader.
    --depth_;
  }

  // Adds the cursor's current line, as in "faixa sem tipo (linha 12)". Being noreturn, it lets
  // value-returning methods such as attrBool end in a call to it.
  [[noreturn]] void fail(const QString& what) {
    throw ParseError(QStringLiteral("%1 (linha %2)").arg(what).arg(r_.lineNumber()).toStdString());
  }

 private:
  bool nextStart() {
    while (!r_.atEnd()) {
      r_.readNext();
      if (r_.isStartElement()) return true;
    }
    // A malformed document also ends the loop, so the parser's own message has to be raised before
    // the end is taken as "no element found".
    if (r_.hasError()) fail(r_.errorString());
    return false;
  }
  // Moves to the next child, or returns false on the parent's end tag. readNextStartElement
  // returns false on a syntax error too, and without the check a truncated document would pass for
  // a finished element.
  bool nextChild() {
    const bool ok = r_.readNextStartElement();
    if (r_.hasError()) fail(r_.errorString());
    return ok;
  }
  // Gives an empty string for a missing attribute as well as for an empty one; has() tells them
  // apart. It reads the current token, so attributes must be fetched before the cursor moves on.
  QString attr(const char* n) const { return r_.attributes().value(QString::fromLatin1(n)).toString(); }
  bool has(const char* n) const { return r_.attributes().hasAttribute(QString::fromLatin1(n)); }
  // The fallback applies only to a missing attribute. One that is present but empty or not a
  // number is an error.
  double attrDouble(const char* n, double dv) {
    if (!has(n)) return dv;
    bool ok = false;
    const double v = attr(n).toDouble(&ok);
    if (!ok) fail(QStringLiteral("valor \"%1\" inválido em %2").arg(attr(n), QString::fromLatin1(n)));
    return v;
  }
  int attrInt(const char* n, int dv) {
    if (!has(n)) return dv;
    bool ok = false;
    const int v = attr(n).toInt(&ok);
    if (!ok) fail(QStringLiteral("valor \"%1\" inválido em %2").arg(attr(n), QString::fromLatin1(n)));
    return v;
  }
  // Accepts exactly the two forms flag() writes; "true" or "yes" is an error.
  bool attrBool(const char* n, bool dv) {
    if (!has(n)) return dv;
    const QString v = attr(n);
    if (v == QLatin1String("1")) return true;
    if (v == QLatin1String("0")) return false;
    fail(QStringLiteral("valor \"%1\" inválido em %2").arg(v, QString::fromLatin1(n)));
  }
  // Three cases: a missing attribute keeps the default, an empty one means no colour, and any
  // other text must be one QColor understands, which includes names such as "red" besides
  // "#rrggbb".
  QColor attrColour(const char* n, const QColor& dv) {
    if (!has(n)) return dv;
    const QString v = attr(n);
    if (v.isEmpty()) return QColor();
    const QColor c = QColor::fromString(v);
    if (!c.isValid()) fail(QStringLiteral("cor \"%1\" inválida em %2").arg(v, QString::fromLatin1(n)));
    return c;
  }
  // Returns false only when the attribute is missing, leaving `out` as it was; an unknown text
  // throws. Callers that need the attribute test the result, the others rely on the value already
  // in `out`.
  template <typename E>
  bool readEnum(const Names<E>& names, const char* n, E& out) {
    if (!has(n)) return false;
    if (!names.value(attr(n), out))
      fail(QStringLiteral("valor \"%1\" inválido em %2").arg(attr(n), QString::fromLatin1(n)));
    return true;
  }

  void readBand(TReportBand& band, TBandKind kind) {
    // The event handler is code and has no XML form, so it is moved aside before the band is
    // replaced by an empty one of the right kind. The replacement also drops the old regions and
    // elements, which would otherwise mix with those read below.
    TBandEvent keep = std::move(band.BeforePrint);
    band = TReportBand(kind);
    band.BeforePrint = std::move(keep);
    band.Height = attrDouble("height", 0);
    band.Visible = attrBool("visible", true);
    band.Stretch = attrBool("stretch", false);
    while (nextChild()) {
      if (r_.name() == QLatin1String("region")) {
        TReportRegion reg;
        reg.Name = attr("name");
        reg.Top = attrDouble("top", 0);
        reg.Height = attrDouble("height", 0);
        reg.Visible = attrBool("visible", true);
        band.Regions.push_back(reg);
        r_.skipCurrentElement();
        continue;
      }
      if (r_.name() != QLatin1String("element"))
        fail(QStringLiteral("elemento \"%1\" inesperado na faixa").arg(r_.name()));
      band.Elements.push_back(readElement());
    }
  }

  TReportElement readElement() {
    // Starts from the defaults writeElement compares against, which is what gives omitted
    // attributes their value.
    TReportElement e;
    if (!readEnum(kKinds, "kind", e.Kind)) fail(QStringLiteral("elemento sem tipo"));
    e.Name = attr("name");
    e.Left = attrDouble("left", e.Left);
    e.Top = attrDouble("top", e.Top);
    e.Width = attrDouble("width", e.Width);
    e.Height = attrDouble("height", e.Height);
    e.Visible = attrBool("visible", e.Visible);
    // Guarded by has(), so a missing text keeps the default while text="" clears it.
    if (has("text")) e.Text = attr("text");
    readEnum(kAligns, "align", e.Alignment);
    e.WordWrap = attrBool("wordWrap", e.WordWrap);
    e.AutoSize = attrBool("autoSize", e.AutoSize);
    e.Stretch = attrBool("stretch", e.Stretch);
    e.Transparent = attrBool("transparent", e.Transparent);
    e.Background = attrColour("background", e.Background);
    // The strings read with plain attr() have no fallback: when missing they become empty. For
    // these members, omission on writing is only reversible while their default in TReportElement
    // is empty.
    e.Pipeline = attr("pipeline");
    e.Field = attr("field");
    e.DisplayFormat = attr("format");
    e.BlankWhenZero = attrBool("blankWhenZero", e.BlankWhenZero);
    readEnum(kVars, "variable", e.Variable);
    readEnum(kFuncs, "function", e.Function);
    e.ResetGroup = attr("resetGroup");
    e.LookAhead = attrBool("lookAhead", e.LookAhead);
    e.KeepAspect = attrBool("keepAspect", e.KeepAspect);
    e.StretchImage = attrBool("stretchImage", e.StretchImage);
    readEnum(kLines, "lineStyle", e.LineStyle);
    readEnum(kShapes, "shape", e.Shape);
    e.PenWidth = attrDouble("penWidth", e.PenWidth);
    e.PenColor = attrColour("penColor", e.PenColor);
    e.BrushColor = attrColour("brushColor", e.BrushColor);
    e.Region = attr("region");
    e.ShiftRelativeTo = attr("shiftRelativeTo");
    e.LinkField = attr("linkField");
    while (nextChild()) {
      // A nested report is accepted only under a sub-report element; under another kind it reaches
      // the error branch below. readReport consumes it up to its end tag, so no skip is needed.
      if (r_.name() == QLatin1String("kaloReport") && e.Kind == TElementKind::SubReport) {
        e.Child = std::make_shared<TReport>();
        readReport(*e.Child);
        continue;
      }
      // A font element replaces the default font as a whole: styles not given are off and a
      // missing colour is black, though a missing size keeps the default.
      if (r_.name() == QLatin1String("font")) {
        e.Font.Family = attr("family");
        e.Font.Size = attrDouble("size", e.Font.Size);
        e.Font.Bold = attrBool("bold", false);
        e.Font.Italic = attrBool("italic", false);
        e.Font.Underline = attrBool("underline", false);
        e.Font.Color = attrColour("color", Qt::black);
        r_.skipCurrentElement();
      } else if (r_.name() == QLatin1String("picture")) {
        // readElementText already moves the cursor to the end tag, and it raises an error when the
        // picture contains child elements, which the next line reports.
        const QByteArray data = QByteArray::fromBase64(r_.readElementText().trimmed().toLatin1());
        if (r_.hasError()) fail(r_.errorString());
        // An empty picture element leaves the picture null; data that is present must decode as
        // PNG.
        if (!data.isEmpty() && !e.Picture.loadFromData(data, "PNG")) fail(QStringLiteral("imagem inválida"));
      } else {
        fail(QStringLiteral("elemento \"%1\" inesperado").arg(r_.name()));
      }
    }
    return e;
  }

  QXmlStreamReader r_;
  int depth_ = 0;
};

}  // namespace

// Produces UTF-8 indented by one space per level. The added whitespace is harmless on reading,
// because nextChild passes over text between elements.
QByteArray write(const TReport& report) {
  QByteArray out;
  QXmlStreamWriter w(&out);
  w.setAutoFormatting(true);
  w.setAutoFormattingIndent(1);
  w.writeStartDocument();
  writeReport(w, report);
  w.writeEndDocument();
  return out;
}

// Turns the ParseError thrown anywhere in the reader into the false result; other exceptions pass
// through. `error` may be null and is not touched on success.
bool read(const QByteArray& xml, TReport& out, QString* error) {
  try {
    Reader(xml).read(out);
    return true;
  } catch (const ParseError& e) {
    if (error)
      *error = QStringLiteral("Layout de relatório inválido: %1").arg(QString::fromStdString(e.what()));
    return false;
  }
}

bool loadInto(TReport& report, const QByteArray& xml, QString* error) {
  // Parsing into a fresh report means a failure halfway leaves `report` unchanged, and parts
  // absent from the XML arrive with TReport's defaults, not with the values `report` had before.
  TReport parsed;
  if (!read(xml, parsed, error)) return false;
  report.assignLayout(parsed);
  report.Output = parsed.Output;
  return true;
}

}  // namespace ReportXml
