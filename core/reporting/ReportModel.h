// The report model of the program's own report engine: page setup, bands and
// the elements placed on them, all measured in millimetres. A report's data
// module builds its compiled-in layout in code with these types; ReportXml
// writes and reads the same model as the layout variants kept in
// RB_RELATORIOS. ReportEngine lays a model out into pages.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class IReportPipeline;
class TReport;
struct TReportBand;

enum class TPaperSize { A4, Letter, Legal };
enum class TPageOrientation { Portrait, Landscape };

struct TPageSetup {
  TPaperSize Paper = TPaperSize::A4;
  TPageOrientation Orientation = TPageOrientation::Portrait;
  double MarginLeft = 6.35;
  double MarginTop = 6.35;
  double MarginRight = 6.35;
  double MarginBottom = 6.35;

  // Paper size in millimetres, turned for landscape.
  double pageWidth() const;
  double pageHeight() const;
  double printableWidth() const { return pageWidth() - MarginLeft - MarginRight; }
  double printableHeight() const { return pageHeight() - MarginTop - MarginBottom; }
};

// SubReport: a report of its own printed inside a band (a list of the
// record's items, the signature blocks); Variable: the value of a report
// variable (TReportVariable) kept by the engine.
enum class TElementKind { Label, DBText, SystemVariable, Calc, Image, Line, Shape, SubReport, Variable };
enum class TTextAlign { Left, Center, Right, Justify };
// Page number alone, "Página 1 de 2", the page count, the date, the time, both.
enum class TSystemVariable { PageNo, PageNoDesc, PageCount, PrintDate, PrintTime, PrintDateTime };
enum class TCalcFunction { Sum, Count };
enum class TLineStyle { Top, Bottom, Left, Right };  // where the line lies in its box
enum class TShapeKind { Rectangle, RoundRect, Ellipse };

struct TReportFont {
  QString Family = QStringLiteral("DejaVu Sans");
  double Size = 8.0;  // points
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  QColor Color = Qt::black;

  friend bool operator==(const TReportFont&, const TReportFont&) = default;
};

// One element; which members matter depends on Kind (a single struct keeps
// the XML form and copying of layouts simple).
struct TReportElement {
  TElementKind Kind = TElementKind::Label;
  QString Name;  // component name, used by callers to fill or hide elements
  double Left = 0, Top = 0, Width = 20, Height = 4;  // mm, relative to the band
  bool Visible = true;

  // Text elements (Label, DBText, SystemVariable, Calc).
  QString Text;  // Label text; for a system variable an optional prefix
  TReportFont Font;
  TTextAlign Alignment = TTextAlign::Left;
  bool WordWrap = false;
  bool AutoSize = false;  // width follows a single-line text
  bool Stretch = false;   // height grows with wrapped text (memo); the band follows
  bool Transparent = true;
  QColor Background = Qt::white;

  // Data: the field of a pipeline (empty pipeline name = the report's own).
  QString Pipeline;
  QString Field;
  QString DisplayFormat;  // "#,##0.00", "dd/mm/yyyy", "00.000.000/0000-00"...
  bool BlankWhenZero = false;

  TSystemVariable Variable = TSystemVariable::PageNoDesc;

  TCalcFunction Function = TCalcFunction::Sum;
  QString ResetGroup;      // empty: the whole report; else restart at that group's break
  bool LookAhead = false;  // show the final total of its scope (group headers, titles)

  // Image: a fixed picture stored with the layout, or a blob field of a pipeline.
  QImage Picture;
  bool KeepAspect = true;
  bool StretchImage = true;

  // Region of the band the element belongs to (empty: none); a hidden region
  // hides its elements and the band closes up over it.
  QString Region;
  // The element moves down by as much as that stretching element (a memo)
  // grew above it.
  QString ShiftRelativeTo;

  // SubReport: its layout and data. The data is the sub-report's own main
  // pipeline, or else the report's named pipeline `Pipeline`; with LinkField
  // set only its records whose LinkField equals the field `Field` of the
  // current record print (master and detail). The sub-report's bands flow
  // in the page of the report, from the element's position down, breaking
  // pages between its bands; its page header and footer are not printed.
  std::shared_ptr<TReport> Child;
  QString LinkField;

  // Line and Shape.
  TLineStyle LineStyle = TLineStyle::Top;
  TShapeKind Shape = TShapeKind::Rectangle;
  double PenWidth = 0.2;  // mm
  QColor PenColor = Qt::black;
  QColor BrushColor;  // invalid: not filled

  // Builders of the common elements of compiled-in layouts (sizes in mm).
  static TReportElement label(const QString& name, const QString& text, double left, double top, double width,
                              double height = 4) {
    TReportElement e;
    e.Kind = TElementKind::Label;
    e.Name = name;
    e.Text = text;
    e.Left = left;
    e.Top = top;
    e.Width = width;
    e.Height = height;
    return e;
  }
  static TReportElement dbText(const QString& name, const QString& field, double left, double top,
                               double width, double height = 4) {
    TReportElement e = label(name, {}, left, top, width, height);
    e.Kind = TElementKind::DBText;
    e.Field = field;
    return e;
  }
  static TReportElement systemVariable(const QString& name, TSystemVariable variable, double left, double top,
                                       double width, TTextAlign alignment = TTextAlign::Left) {
    TReportElement e = label(name, {}, left, top, width);
    e.Kind = TElementKind::SystemVariable;
    e.Variable = variable;
    e.Alignment = alignment;
    return e;
  }
  static TReportElement line(const QString& name, double top, double width, double penWidth = 0.2) {
    TReportElement e = label(name, {}, 0, top, width, 1);
    e.Kind = TElementKind::Line;
    e.PenWidth = penWidth;
    return e;
  }
};

// A region of a band: a strip of it (Top, Height) whose elements show or
// hide together. Hiding it pulls the elements below it up and shortens the
// band by its height.
struct TReportRegion {
  QString Name;
  double Top = 0, Height = 0;  // mm
  bool Visible = true;
};

enum class TBandKind {
  Title,
  PageHeader,
  ColumnHeader,
  GroupHeader,
  Detail,
  GroupFooter,
  Summary,
  PageFooter
};

// Called before a band is laid out, with the current record; it may change the
// band's elements (text, visibility, position), which then stay changed.
using TBandEvent = std::function<void(TReportBand& band, IReportPipeline* data)>;

struct TReportBand {
  TReportBand() = default;
  explicit TReportBand(TBandKind k) : Kind(k) {}

  TBandKind Kind = TBandKind::Detail;
  bool Visible = true;
  double Height = 0;     // mm; 0 with no elements: the band takes no room
  bool Stretch = false;  // grows with its stretching elements
  std::vector<TReportElement> Elements;
  std::vector<TReportRegion> Regions;
  TBandEvent BeforePrint;  // not part of the XML form

  TReportElement& add(const TReportElement& e) {
    Elements.push_back(e);
    return Elements.back();
  }
  TReportElement* element(const QString& name);
  TReportRegion* region(const QString& name);
};

struct TReportGroup {
  QString Name;
  QString BreakField;          // a field of the report's pipeline
  bool NewPage = false;        // each group starts on a new page
  bool KeepTogether = false;   // moved to a new page when it does not fit the rest of one
  bool ReprintHeader = false;  // the header is repeated on the pages it continues on
  TReportBand Header{TBandKind::GroupHeader};
  TReportBand Footer{TBandKind::GroupFooter};
};

// A report variable: a value the engine keeps while it walks the records,
// shown by Variable elements (Field = the variable's name). OnCalc gets the
// value so far and the current record at each detail record and returns the
// new value; without OnCalc the variable counts the records. It restarts
// empty at each break of ResetGroup (empty: never). Variables are code of
// the report's data module, not part of the stored layout.
struct TReportVariable {
  QString Name;
  QString ResetGroup;
  std::function<QVariant(const QVariant& value, IReportPipeline* data)> OnCalc;
};

enum class TNoDataBehavior { BlankReport, ShowMessage };

// Output settings the shared print routine puts on every report.
struct TReportOutputSettings {
  QString DeviceType;    // "Screen", "PDF", "XLSX", "Printer"; empty: the caller decides
  QString TextFileName;  // output file of the PDF and XLSX devices
  bool ShowPrintDialog = true;
  QString PdfAuthor;
  bool PdfA = false;
  int PreviewZoom = 100;
  bool PreviewContinuous = false;
  TNoDataBehavior NoData = TNoDataBehavior::BlankReport;
  // The spreadsheet export ("XLSX" device, the preview's "Salvar como
  // Planilha"): the file is opened once written when set.
  bool OpenAfterExport = false;
};

class TReport {
 public:
  QString Name;   // component name (COMPONENTE of RB_RELATORIOS)
  QString Title;  // document title of a PDF
  TPageSetup Page;
  TReportBand TitleBand{TBandKind::Title};
  TReportBand PageHeader{TBandKind::PageHeader};
  TReportBand ColumnHeader{TBandKind::ColumnHeader};
  TReportBand Detail{TBandKind::Detail};
  TReportBand Summary{TBandKind::Summary};
  TReportBand PageFooter{TBandKind::PageFooter};
  std::vector<TReportGroup> Groups;  // outermost first
  TReportOutputSettings Output;
  std::vector<TReportVariable> Variables;

  TReportVariable& addVariable(const QString& name, const QString& resetGroup = {},
                               std::function<QVariant(const QVariant&, IReportPipeline*)> onCalc = {});

  TReportGroup& addGroup(const QString& name, const QString& breakField);
  TReportGroup* group(const QString& name);
  // The first element of that name in any band, or nullptr.
  TReportElement* element(const QString& name);
  // Every band in print order of the layout (title ... page footer).
  std::vector<TReportBand*> bands();

  // Data: the main pipeline drives the detail band; named pipelines (the
  // logo, the client record) are read at their current record. Not owned.
  void setPipeline(IReportPipeline* p) { pipeline_ = p; }
  IReportPipeline* pipeline() const { return pipeline_; }
  void setNamedPipeline(const QString& name, IReportPipeline* p) { named_[name] = p; }
  IReportPipeline* namedPipeline(const QString& name) const;
  const std::map<QString, IReportPipeline*>& namedPipelines() const { return named_; }

  // The layout only (page, bands, groups, elements); events, variables and
  // pipelines stay.
  void assignLayout(const TReport& other);

 private:
  IReportPipeline* pipeline_ = nullptr;
  std::map<QString, IReportPipeline*> named_;
};

QString bandKindName(TBandKind k);
