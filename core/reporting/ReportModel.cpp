// Report model: paper sizes, look-ups by name and layout replacement.
#include "core/reporting/ReportModel.h"

#include <utility>

namespace {
// Gives the upright size, width first; the callers swap the two for landscape.
void paperMm(TPaperSize p, double& w, double& h) {
  switch (p) {
    case TPaperSize::A4:
      w = 210;
      h = 297;
      return;
    case TPaperSize::Letter:
      w = 215.9;
      h = 279.4;
      return;
    case TPaperSize::Legal:
      w = 215.9;
      h = 355.6;
      return;
  }
  // A value outside the enum falls back to A4, so w and h are set on every path.
  w = 210;
  h = 297;
}
}  // namespace

double TPageSetup::pageWidth() const {
  double w, h;
  paperMm(Paper, w, h);
  // Landscape takes the paper's long side as the width: A4 gives 297 here and 210 from
  // pageHeight().
  return Orientation == TPageOrientation::Portrait ? w : h;
}

double TPageSetup::pageHeight() const {
  double w, h;
  paperMm(Paper, w, h);
  return Orientation == TPageOrientation::Portrait ? h : w;
}

// Case is ignored and the first match wins. The pointer leads into Elements, so adding to the band
// can invalidate it.
TReportElement* TReportBand::element(const QString& name) {
  for (auto& e : Elements)
    if (e.Name.compare(name, Qt::CaseInsensitive) == 0) return &e;
  return nullptr;
}

TReportRegion* TReportBand::region(const QString& name) {
  for (auto& r : Regions)
    if (r.Name.compare(name, Qt::CaseInsensitive) == 0) return &r;
  return nullptr;
}

TReportVariable& TReport::addVariable(const QString& name, const QString& resetGroup,
                                      std::function<QVariant(const QVariant&, IReportPipeline*)> onCalc) {
  // The returned reference holds only until Variables grows again, since the vector may then move
  // its entries.
  Variables.push_back({name, resetGroup, std::move(onCalc)});
  return Variables.back();
}

// Call in nesting order, outermost first. As with addVariable, a later call may invalidate the
// returned reference.
TReportGroup& TReport::addGroup(const QString& name, const QString& breakField) {
  TReportGroup g;
  g.Name = name;
  g.BreakField = breakField;
  Groups.push_back(std::move(g));
  return Groups.back();
}

TReportGroup* TReport::group(const QString& name) {
  for (auto& g : Groups)
    if (g.Name.compare(name, Qt::CaseInsensitive) == 0) return &g;
  return nullptr;
}

std::vector<TReportBand*> TReport::bands() {
  std::vector<TReportBand*> out{&TitleBand, &PageHeader, &ColumnHeader};
  for (auto& g : Groups) out.push_back(&g.Header);
  out.push_back(&Detail);
  // Footers run innermost first, mirroring the headers: groups A and B give header A, header B,
  // detail, footer B, footer A.
  for (auto it = Groups.rbegin(); it != Groups.rend(); ++it) out.push_back(&it->Footer);
  out.push_back(&Summary);
  out.push_back(&PageFooter);
  return out;
}

TReportElement* TReport::element(const QString& name) {
  // With duplicate names the band order decides, so a title element hides a detail element of the
  // same name.
  for (TReportBand* b : bands())
    if (TReportElement* e = b->element(name)) return e;
  return nullptr;
}

IReportPipeline* TReport::namedPipeline(const QString& name) const {
  if (name.isEmpty()) return pipeline_;
  // The map's keys are case-sensitive but this search is not; of two names differing only in case,
  // the first in key order is returned.
  for (const auto& [key, p] : named_)
    if (key.compare(name, Qt::CaseInsensitive) == 0) return p;
  return nullptr;
}

void TReport::assignLayout(const TReport& other) {
  // The data module's band events belong to the band kind (and group name),
  // not to the layout, so a stored variant keeps the module's behaviour.
  auto keep = [](TReportBand& dst, const TReportBand& src) {
    // The event has to be taken out first, because the assignment below overwrites the whole band.
    TBandEvent ev = std::move(dst.BeforePrint);
    dst = src;
    // Without an event of its own, the band keeps the one copied from src.
    if (ev) dst.BeforePrint = std::move(ev);
  };
  Name = other.Name.isEmpty() ? Name : other.Name;
  Title = other.Title;
  Page = other.Page;
  keep(TitleBand, other.TitleBand);
  keep(PageHeader, other.PageHeader);
  keep(ColumnHeader, other.ColumnHeader);
  keep(Detail, other.Detail);
  keep(Summary, other.Summary);
  keep(PageFooter, other.PageFooter);
  // Copied elements share their sub-report (Child) with the other report, as it is held by
  // shared_ptr.
  std::vector<TReportGroup> groups = other.Groups;
  for (auto& g : groups) {
    // Looks in the current Groups, so this must run before they are replaced below. Groups missing
    // from the other layout are dropped with their events.
    if (TReportGroup* mine = group(g.Name)) {
      // An event already on the incoming group wins; the current one only fills an empty place.
      if (mine->Header.BeforePrint && !g.Header.BeforePrint) g.Header.BeforePrint = mine->Header.BeforePrint;
      if (mine->Footer.BeforePrint && !g.Footer.BeforePrint) g.Footer.BeforePrint = mine->Footer.BeforePrint;
    }
  }
  Groups = std::move(groups);
}

QString bandKindName(TBandKind k) {
  switch (k) {
    case TBandKind::Title:
      return QStringLiteral("title");
    case TBandKind::PageHeader:
      return QStringLiteral("pageHeader");
    case TBandKind::ColumnHeader:
      return QStringLiteral("columnHeader");
    case TBandKind::GroupHeader:
      return QStringLiteral("groupHeader");
    case TBandKind::Detail:
      return QStringLiteral("detail");
    case TBandKind::GroupFooter:
      return QStringLiteral("groupFooter");
    case TBandKind::Summary:
      return QStringLiteral("summary");
    case TBandKind::PageFooter:
      return QStringLiteral("pageFooter");
  }
  // Reached only by a value outside the enum, which yields a null string.
  return {};
}
