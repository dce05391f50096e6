// Report layout: totals pass, band placement and page breaks.
#include "core/reporting/ReportEngine.h"

#include "core/reporting/DisplayFormat.h"
#include "core/reporting/LinkedPipeline.h"
#include "core/reporting/ReportPipeline.h"
#include "core/reporting/ReportText.h"

#include <algorithm>
#include <optional>

namespace {

// One record kept after the cursor moved on: group footers and the summary
// print the fields of the last record of what they close.
class TRecordSnapshot : public IReportPipeline {
 public:
  // Lays a report out in two passes over its main pipeline. The first, collectTotals, gathers
  // final totals and group heights; the second, in run, closes and opens groups, prints the detail
  // for each record and breaks pages. Bands are measured first and emitted afterwards at y_, while
  // running_ and vars_ carry the totals and variables reached so far. Page numbers are filled in
  // at the end, when the page count is known. A sub-report runs in a nested engine that returns
  // chunks for its parent to place. This snapshot stands in for the cursor once it has moved past
  // a record.
  void capture(IReportPipeline& p) {
    names_ = p.fieldNames();
    values_.clear();
    for (const QString& n : names_) values_.append(p.value(n));
    recNo_ = p.recNo();
    valid_ = true;
  }
  void first() override {}
  void next() override {}
  // Must be false after a capture, since fieldValue returns nothing for a pipeline at its end and
  // the group footers would print empty.
  bool eof() const override { return !valid_; }
  QVariant value(const QString& field) const override {
    for (qsizetype i = 0; i < names_.size(); ++i)
      if (names_[i].compare(field, Qt::CaseInsensitive) == 0) return values_[i];
    return {};
  }
  QStringList fieldNames() const override { return names_; }
  int recNo() const override { return recNo_; }

 private:
  QStringList names_;
  QVariantList values_;
  int recNo_ = 0;
  bool valid_ = false;
};

// Two nulls count as the same key, so consecutive records without a value stay in one group; a
// null next to a value is a break.
bool sameKey(const QVariant& a, const QVariant& b) {
  if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
  return a == b;
}

bool isTextKind(TElementKind k) {
  return k == TElementKind::Label || k == TElementKind::DBText || k == TElementKind::SystemVariable ||
         k == TElementKind::Calc || k == TElementKind::Variable;
}

}  // namespace

// An element laid out but not yet on a page: measureBand creates it and emitBand turns it into a
// drawing operation. The page-variable fields are kept because that text is written only after the
// last page exists.
struct TReportEngine::PlacedElement {
  TDrawOp Op;       // rect relative to the band (x from the left margin)
  double Grow = 0;  // how much a stretching text grew
  bool StretchWithBand = false;
  bool PageVar = false;
  TSystemVariable Var = TSystemVariable::PageNo;
  QString Prefix;
  QString Format;
};

// Elements with the same function, pipeline, field and reset group get one key and share one
// total, so a row is added once however many elements show it. Upper case keeps the key in line
// with names that match without case.
QString TReportEngine::totalKey(const TReportElement& e) const {
  return QString::number(static_cast<int>(e.Function)) + u'|' + e.Pipeline.toUpper() + u'|' +
         e.Field.toUpper() + u'|' + e.ResetGroup.toUpper();
}

// A Count without a field takes the row whatever it holds; everything else skips nulls. For
// functions other than Count, true also proves that data is not null, which the callers rely on
// when they read the value.
bool TReportEngine::countsRow(const TReportElement& e, IReportPipeline* data) {
  if (e.Function == TCalcFunction::Count && e.Field.isEmpty()) return true;
  const QVariant v = data ? data->value(e.Field) : QVariant();
  return v.isValid() && !v.isNull();
}

void TReportEngine::accumulate(IReportPipeline* data) {
  for (const auto& [key, e] : calcs_) {
    IReportPipeline* src = e.Pipeline.isEmpty() ? data : report_.namedPipeline(e.Pipeline);
    if (!countsRow(e, src)) continue;
    if (e.Function == TCalcFunction::Count) {
      running_[key] += Currency(1);
    } else if (const auto c = DisplayFormat::toCurrency(src->value(e.Field))) {
      running_[key] += *c;
    }
  }
}

// Runs when a group instance opens. Variables go back to null rather than 0, so their next
// calculation starts as it did on the first row; those without a reset group run on through the
// whole report.
void TReportEngine::resetRunning(const QString& group) {
  for (const auto& [key, e] : calcs_)
    if (e.ResetGroup.compare(group, Qt::CaseInsensitive) == 0) running_[key] = Currency();
  for (const TReportVariable& v : report_.Variables)
    if (!group.isEmpty() && v.ResetGroup.compare(group, Qt::CaseInsensitive) == 0)
      vars_[v.Name.toUpper()] = QVariant();
}

void TReportEngine::calcVariables(IReportPipeline* data) {
  for (const TReportVariable& v : report_.Variables) {
    QVariant& value = vars_[v.Name.toUpper()];
    // OnCalc receives the previous value and returns the new one. Without a handler the variable
    // is a row counter: null reads as 0 and gives 1, then 2, and so on.
    value = v.OnCalc ? v.OnCalc(value, data) : QVariant(value.toInt() + 1);
  }
}

// A dry run over the data that fills finals_, with one total per key and group instance, and
// groupHeights_, with the height of each instance. It leaves the pipeline at its end, so run has
// to rewind it before printing.
void TReportEngine::collectTotals() {
  calcs_.clear();
  finals_.clear();
  for (TReportBand* b : report_.bands())
    for (const TReportElement& e : b->Elements)
      if (e.Kind == TElementKind::Calc) calcs_.emplace(totalKey(e), e);

  const size_t n = report_.Groups.size();
  groupHeights_.assign(n, {});
  IReportPipeline* p = report_.pipeline();
  if (!p) return;
  std::vector<QVariant> keys(n);
  std::vector<int> inst(n, -1);
  auto scopeIndex = [&](const TReportElement& e) -> int {
    for (size_t g = 0; g < n; ++g)
      if (report_.Groups[g].Name.compare(e.ResetGroup, Qt::CaseInsensitive) == 0)
        return static_cast<int>(inst[g]);
    // A total whose reset group matches no group covers the whole report and uses slot 0.
    return 0;
  };
  for (p->first(); !p->eof(); p->next()) {
    // Becomes the outermost group whose key changed, or stays n when none did. The groups inside
    // it start again even if their own key is equal: with groups year and department, a new year
    // also opens a new department instance.
    size_t level = n;
    for (size_t g = 0; g < n; ++g) {
      const QVariant k = p->value(report_.Groups[g].BreakField);
      if (inst[g] < 0 || !sameKey(k, keys[g])) {
        level = g;
        break;
      }
    }
    for (size_t g = level; g < n; ++g) {
      keys[g] = p->value(report_.Groups[g].BreakField);
      ++inst[g];
      groupHeights_[g].push_back(0);
    }
    for (size_t g = level; g < n; ++g) {
      const double hf = std::max(0.0, measureBand(report_.Groups[g].Header, p, nullptr)) +
                        std::max(0.0, measureBand(report_.Groups[g].Footer, p, nullptr));
      // A header and footer also count towards the groups that enclose them, so the height of an
      // outer group includes its inner ones.
      for (size_t o = 0; o <= g; ++o) groupHeights_[o][inst[o]] += hf;
    }
    // A hidden band measures -1, which must not be subtracted from the group's height.
    const double hd = std::max(0.0, measureBand(report_.Detail, p, nullptr));
    for (size_t g = 0; g < n; ++g) groupHeights_[g][inst[g]] += hd;

    for (const auto& [key, e] : calcs_) {
      auto& v = finals_[key];
      const size_t idx = static_cast<size_t>(std::max(0, scopeIndex(e)));
      // The slot is made before the row is tested, so an instance holding only nulls still has a
      // total of zero.
      if (v.size() <= idx) v.resize(idx + 1);
      IReportPipeline* src = e.Pipeline.isEmpty() ? p : report_.namedPipeline(e.Pipeline);
      if (!countsRow(e, src)) continue;
      if (e.Function == TCalcFunction::Count)
        v[idx] += Currency(1);
      else if (const auto c = DisplayFormat::toCurrency(src->value(e.Field)))
        v[idx] += *c;
    }
  }
}

Currency TReportEngine::calcValue(const TReportElement& e, TBandKind where) const {
  const QString key = totalKey(e);
  // Titles and group headers show what is ahead of them: the final total.
  const bool ahead = e.LookAhead || where == TBandKind::Title || where == TBandKind::GroupHeader;
  if (!ahead) {
    const auto it = running_.find(key);
    return it == running_.end() ? Currency() : it->second;
  }
  // The instance number counted while printing selects the slot filled by collectTotals, so both
  // loops must detect group breaks by the same rule. An index without a slot gives zero.
  int idx = 0;
  for (size_t g = 0; g < report_.Groups.size(); ++g)
    if (report_.Groups[g].Name.compare(e.ResetGroup, Qt::CaseInsensitive) == 0 && g < groups_.size())
      idx = groups_[g].instance;
  const auto it = finals_.find(key);
  if (it == finals_.end() || idx < 0 || static_cast<size_t>(idx) >= it->second.size()) return Currency();
  return it->second[static_cast<size_t>(idx)];
}

QVariant TReportEngine::fieldValue(const TReportElement& e, IReportPipeline* data) const {
  IReportPipeline* src = e.Pipeline.isEmpty() ? data : report_.namedPipeline(e.Pipeline);
  if (!src || src->eof()) return {};
  return src->value(e.Field);
}

// The band kind matters only for calculated elements, where calcValue uses it to choose between
// the running and the final total.
QString TReportEngine::elementText(const TReportElement& e, TBandKind where, IReportPipeline* data) const {
  switch (e.Kind) {
    case TElementKind::Label:
      return e.Text;
    case TElementKind::DBText: {
      const QVariant v = fieldValue(e, data);
      if (e.BlankWhenZero) {
        const auto c = DisplayFormat::toCurrency(v);
        if (c && c->isZero()) return {};
      }
      return DisplayFormat::format(v, e.DisplayFormat);
    }
    case TElementKind::Calc: {
      const Currency c = calcValue(e, where);
      if (e.BlankWhenZero && c.isZero()) return {};
      // A count is held as an amount scaled by kOne; dividing the raw value gives a plain integer,
      // so three rows print as "3" without decimals.
      if (e.Function == TCalcFunction::Count && e.DisplayFormat.isEmpty())
        return QString::number(c.raw() / Currency::kOne);
      return DisplayFormat::formatFloat(e.DisplayFormat, c);
    }
    case TElementKind::Variable: {
      const auto it = vars_.find(e.Field.toUpper());
      return it == vars_.end() ? QString() : DisplayFormat::format(it->second, e.DisplayFormat);
    }
    case TElementKind::SystemVariable: {
      const QString fmt = e.DisplayFormat;
      switch (e.Variable) {
        case TSystemVariable::PrintDate:
          return e.Text + DisplayFormat::formatDateTime(fmt.isEmpty() ? QStringLiteral("dd/mm/yyyy") : fmt,
                                                        printTime_);
        case TSystemVariable::PrintTime:
          return e.Text +
                 DisplayFormat::formatDateTime(fmt.isEmpty() ? QStringLiteral("hh:nn:ss") : fmt, printTime_);
        case TSystemVariable::PrintDateTime:
          return e.Text + DisplayFormat::formatDateTime(
                              fmt.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn") : fmt, printTime_);
        default:
          return {};  // page variables are filled once the page count is known
      }
    }
    default:
      return {};
  }
}

namespace {
QString pageVarText(TSystemVariable v, const QString& prefix, int page, int count) {
  switch (v) {
    case TSystemVariable::PageNo:
      return prefix + QString::number(page);
    case TSystemVariable::PageCount:
      return prefix + QString::number(count);
    default:
      // With an empty prefix, page 3 of 12 reads "Página 3 de 12".
      return (prefix.isEmpty() ? QStringLiteral("Página ") : prefix) + QString::number(page) +
             QStringLiteral(" de ") + QString::number(count);
  }
}
}  // namespace

// Lays the band out relative to its own top left corner and returns its height, or -1 when it is
// hidden. With out null it only measures, as the totals pass needs; otherwise the placed elements
// are moved into out. It fires no BeforePrint, so callers that print must do that first.
double TReportEngine::measureBand(const TReportBand& band, IReportPipeline* data,
                                  std::vector<PlacedElement>* out) {
  if (!band.Visible) return -1;
  // Hidden regions: their elements do not print and what lies below them
  // moves up by their height.
  double hiddenHeight = 0;
  auto regionHidden = [&](const QString& name) {
    if (name.isEmpty()) return false;
    for (const TReportRegion& r : band.Regions)
      if (r.Name.compare(name, Qt::CaseInsensitive) == 0) return !r.Visible;
    return false;
  };
  // Adds up the hidden regions that end at or above the given top. With a hidden region from 5 to
  // 15 mm, an element at 20 moves up to 10, while one at 12 stays. The small tolerance absorbs
  // rounding in the sum.
  auto pullUp = [&](double top) {
    double up = 0;
    for (const TReportRegion& r : band.Regions)
      if (!r.Visible && top >= r.Top + r.Height - 1e-6) up += r.Height;
    return up;
  };
  for (const TReportRegion& r : band.Regions)
    if (!r.Visible) hiddenHeight += r.Height;

  std::vector<PlacedElement> mine;
  std::vector<const TReportElement*> source;
  std::map<QString, double> grown;  // growth of each stretching element, by name
  for (const TReportElement& e : band.Elements) {
    if (!e.Visible || regionHidden(e.Region) || e.Kind == TElementKind::SubReport) continue;
    double grow = 0;
    PlacedElement pe;
    TDrawOp& op = pe.Op;
    op.Rect = QRectF(e.Left, e.Top, e.Width, e.Height);
    if (isTextKind(e.Kind)) {
      op.Type = TDrawOp::Kind::Text;
      op.Font = e.Font;
      op.Alignment = e.Alignment;
      op.Opaque = !e.Transparent;
      op.Background = e.Background;
      op.LineHeight = ReportText::lineHeight(e.Font);
      const bool pageVar =
          e.Kind == TElementKind::SystemVariable &&
          (e.Variable == TSystemVariable::PageNo || e.Variable == TSystemVariable::PageNoDesc ||
           e.Variable == TSystemVariable::PageCount);
      QString text;
      if (pageVar) {
        pe.PageVar = true;
        pe.Var = e.Variable;
        pe.Prefix = e.Text;
        text = pageVarText(e.Variable, e.Text, 999, 999);  // room for the widest number
      } else {
        text = elementText(e, band.Kind, data);
      }
      // The box takes the width of the text and keeps its alignment edge: left 10, width 40 and a
      // right-aligned text of 25 start at 25. The left edge is set first because setLeft keeps the
      // right edge and so changes the width, which setWidth then corrects.
      if (e.AutoSize && !e.WordWrap) {
        const double w = ReportText::textWidth(e.Font, text);
        if (e.Alignment == TTextAlign::Right)
          op.Rect.setLeft(e.Left + e.Width - w);
        else if (e.Alignment == TTextAlign::Center)
          op.Rect.setLeft(e.Left + (e.Width - w) / 2);
        op.Rect.setWidth(w);
      }
      op.Lines = ReportText::lines(e.Font, text, op.Rect.width(), e.WordWrap);
      if (e.Stretch) {
        const double needed = op.LineHeight * static_cast<double>(op.Lines.size());
        // A text box grows but never shrinks: three lines of 4 mm in a 5 mm box need 12, so grow
        // is 7.
        if (needed > e.Height) {
          op.Rect.setHeight(needed);
          grow = needed - e.Height;
        }
      }
    } else if (e.Kind == TElementKind::Image) {
      op.Type = TDrawOp::Kind::Image;
      op.KeepAspect = e.KeepAspect;
      op.StretchImage = e.StretchImage;
      if (e.Field.isEmpty()) {
        op.Picture = e.Picture;
      } else {
        // The field may hold a decoded image or the bytes of an encoded one; with other contents
        // the picture stays null and renderPage draws nothing.
        const QVariant v = fieldValue(e, data);
        if (v.metaType() == QMetaType::fromType<QImage>())
          op.Picture = v.value<QImage>();
        else if (v.metaType().id() == QMetaType::QByteArray)
          op.Picture = QImage::fromData(v.toByteArray());
      }
    } else if (e.Kind == TElementKind::Line) {
      op.Type = TDrawOp::Kind::Line;
      op.PenWidth = e.PenWidth;
      op.PenColor = e.PenColor;
      // The line lies on one edge of the element's box, so one side of its rectangle is zero.
      switch (e.LineStyle) {
        case TLineStyle::Top:
          op.Rect = QRectF(e.Left, e.Top, e.Width, 0);
          break;
        case TLineStyle::Bottom:
          op.Rect = QRectF(e.Left, e.Top + e.Height, e.Width, 0);
          break;
        case TLineStyle::Left:
          op.Rect = QRectF(e.Left, e.Top, 0, e.Height);
          break;
        case TLineStyle::Right:
          op.Rect = QRectF(e.Left + e.Width, e.Top, 0, e.Height);
          break;
      }
      pe.StretchWithBand = (e.LineStyle == TLineStyle::Left || e.LineStyle == TLineStyle::Right) &&
                           e.Top <= 0 && e.Height >= band.Height;
    } else {
      op.Type = TDrawOp::Kind::Shape;
      op.Shape = e.Shape;
      op.PenWidth = e.PenWidth;
      op.PenColor = e.PenColor;
      op.BrushColor = e.BrushColor;
      // A shape as tall as its band (frames, the shading of every second
      // line) grows with the band.
      pe.StretchWithBand = e.Top <= 0 && e.Height >= band.Height;
    }
    pe.Op.Rect.translate(0, -pullUp(e.Top));
    // Growth is recorded by name, because ShiftRelativeTo refers to names; an unnamed text can
    // grow the band but cannot push other elements down.
    if (!e.Name.isEmpty() && grow > 0) grown[e.Name.toUpper()] = grow;
    pe.Grow = grow;
    mine.push_back(std::move(pe));
    // Kept parallel to mine, entry by entry, since the shift loop below pairs them by index.
    source.push_back(&e);
  }
  // Elements placed below a memo move down as much as it grew (and as much
  // as the memo itself moved, when it follows another one).
  std::map<QString, double> shifted;
  // Returns how far an element placed below the named one moves. If A grew 7 and B, which follows
  // A, grew 3, an element following B moves 10. Results are cached in shifted, and the depth limit
  // ends a chain of names that refers back to itself.
  std::function<double(const QString&, int)> shiftOf = [&](const QString& name, int depth) -> double {
    if (name.isEmpty() || depth > 32) return 0;
    const QString key = name.toUpper();
    if (const auto it = shifted.find(key); it != shifted.end()) return it->second;
    double own = 0;
    for (const TReportElement* e : source)
      if (e->Name.compare(name, Qt::CaseInsensitive) == 0) {
        own = shiftOf(e->ShiftRelativeTo, depth + 1);
        break;
      }
    const auto g = grown.find(key);
    const double v = own + (g == grown.end() ? 0 : g->second);
    shifted[key] = v;
    return v;
  };
  double grow = 0;
  for (size_t i = 0; i < mine.size(); ++i) {
    const double down = shiftOf(source[i]->ShiftRelativeTo, 0);
    mine[i].Op.Rect.translate(0, down);
    // The band grows by the largest displacement, not the sum, since texts side by side share the
    // same extra height.
    grow = std::max(grow, down + mine[i].Grow);
  }
  if (out)
    for (PlacedElement& pe : mine) out->push_back(std::move(pe));
  return std::max(0.0, band.Height - hiddenHeight) + grow;
}

double TReportEngine::bodyBottom() const {
  // In flow mode the limit is so far down that no band reaches it; page breaks are left to the
  // report that places the chunks.
  if (flow_) return 1e12;
  const TPageSetup& pg = report_.Page;
  double footer = 0;
  if (report_.PageFooter.Visible) footer = report_.PageFooter.Height;
  // The lowest point the body may reach: a 297 mm page with a 10 mm margin and an 8 mm footer
  // gives 279.
  return pg.pageHeight() - pg.MarginBottom - footer;
}

void TReportEngine::emitBand(const std::vector<PlacedElement>& placed, double top, double height) {
  if (flow_) {
    // Sub-report: each band is a chunk, placed by the report that holds it.
    TFlowChunk chunk;
    chunk.Height = height;
    for (const PlacedElement& pe : placed) {
      TDrawOp op = pe.Op;
      if (pe.StretchWithBand) op.Rect.setHeight(height - op.Rect.top());
      chunk.Ops.push_back(std::move(op));
    }
    flow_->push_back(std::move(chunk));
    return;
  }
  const double left = report_.Page.MarginLeft;
  TReportPage& page = doc_.Pages.back();
  for (const PlacedElement& pe : placed) {
    TDrawOp op = pe.Op;
    // Must come before the translation, while the top is still relative to the band; otherwise the
    // page position would be taken off the height.
    if (pe.StretchWithBand) op.Rect.setHeight(height - op.Rect.top());
    op.Rect.translate(left, top);
    page.Ops.push_back(std::move(op));
    // Stores the page number, counted from 1, and the operation's index rather than a pointer,
    // because the vectors may reallocate as they grow.
    if (pe.PageVar) pageVars_.push_back({doc_.pageCount(), page.Ops.size() - 1, pe.Prefix, pe.Var});
  }
}

// Places a band at y_ without testing for room. newPage needs this for titles and headers, as a
// page break from here would call newPage again. It leaves bodyUsed_ alone, so a page with nothing
// but these bands still counts as fresh.
void TReportEngine::placeUnchecked(TReportBand& band, IReportPipeline* data) {
  if (!band.Visible) return;
  if (band.BeforePrint) band.BeforePrint(band, data);
  std::vector<PlacedElement> placed;
  const double h = measureBand(band, data, &placed);
  if (h < 0) return;
  emitBand(placed, y_, h);
  y_ += h;
}

bool TReportEngine::printBand(TReportBand& band, IReportPipeline* data, bool isDetail) {
  if (!band.Visible) return false;
  if (band.BeforePrint) band.BeforePrint(band, data);
  if (!band.Visible) return false;  // the event may hide it
  // The row is added before measuring, because its own text may show totals that include it. These
  // copies allow that to be undone if the band moves to another page.
  const auto saved = running_;
  const auto savedVars = vars_;
  if (isDetail) {
    accumulate(data);
    calcVariables(data);
  }
  std::vector<PlacedElement> placed;
  const double h = measureBand(band, data, &placed);
  if (h < 0) return false;
  if (h <= 0 && placed.empty()) return true;
  // bodyUsed_ stops a band taller than a page from causing break after break: on a fresh page it
  // is placed even though it overflows.
  if (y_ + h > bodyBottom() + 1e-6 && bodyUsed_) {
    // The row moves to the next page: the footer of this one must not count it.
    if (isDetail) {
      running_ = saved;
      vars_ = savedVars;
    }
    finishPage();
    newPage();
    if (isDetail) {
      // The row is added again after the old page's footer was printed without it. OnCalc
      // therefore runs twice for such a row, so its result must depend only on the value and
      // record it receives.
      accumulate(data);
      calcVariables(data);
    }
  }
  const double top = y_;
  emitBand(placed, y_, h);
  y_ += h;
  bodyUsed_ = true;
  printSubReports(band, data, top, h);
  return true;
}

// Puts one band of a sub-report at the current position, x to the right of the margin. A chunk is
// never split: it moves whole to the next page when it does not fit. Inside another sub-report it
// is passed up instead, with x added, so nested offsets accumulate.
void TReportEngine::placeChunk(const TFlowChunk& chunk, double x) {
  if (flow_) {
    TFlowChunk moved = chunk;
    for (TDrawOp& op : moved.Ops) op.Rect.translate(x, 0);
    flow_->push_back(std::move(moved));
    return;
  }
  if (y_ + chunk.Height > bodyBottom() + 1e-6 && bodyUsed_) {
    finishPage();
    newPage();
  }
  TReportPage& page = doc_.Pages.back();
  for (const TDrawOp& op : chunk.Ops) {
    page.Ops.push_back(op);
    page.Ops.back().Rect.translate(report_.Page.MarginLeft + x, y_);
  }
  y_ += chunk.Height;
  bodyUsed_ = true;
}

void TReportEngine::printSubReports(TReportBand& band, IReportPipeline* data, double bandTop,
                                    double bandHeight) {
  for (const TReportElement& e : band.Elements) {
    if (e.Kind != TElementKind::SubReport || !e.Visible || !e.Child) continue;
    TReport& child = *e.Child;
    IReportPipeline* own = child.pipeline();
    // The child's own pipeline has priority; the pipeline named by the element is used only when
    // the child has none.
    IReportPipeline* src = own;
    if (!src && !e.Pipeline.isEmpty()) src = report_.namedPipeline(e.Pipeline);
    std::optional<TLinkedPipeline> linked;
    if (src && !e.LinkField.isEmpty())
      linked.emplace(*src, e.LinkField, data ? data->value(e.Field) : QVariant());
    IReportPipeline* dados = linked ? &*linked : src;
    // A sub-report over data without records (a contract without
    // amendments) prints nothing, not even its title or totals.
    if (dados && dados->isEmpty()) continue;
    // While it prints, the sub-report also reads the report's named
    // pipelines it does not have itself; they are not left behind in it.
    QStringList lent;
    for (const auto& [name, p] : report_.namedPipelines())
      if (!child.namedPipeline(name)) {
        child.setNamedPipeline(name, p);
        lent << name;
      }
    // Needed after success and failure alike: the child outlives this loop, while the linked
    // pipeline it was given is destroyed at the end of the pass.
    auto giveBack = [&] {
      child.setPipeline(own);
      for (const QString& name : lent) child.setNamedPipeline(name, nullptr);
    };
    child.setPipeline(dados);
    std::vector<TFlowChunk> chunks;
    try {
      TReportEngine sub(child);
      // The sub-report shows the same print time as its parent instead of reading the clock again.
      sub.setPrintTime(printTime_);
      sub.runFlow(chunks);
    } catch (...) {
      giveBack();
      throw;
    }
    giveBack();
    const int page = doc_.pageCount();
    // The sub-report starts at its place inside the band, not below it, so y_ steps back before
    // the chunks are placed.
    if (!flow_) y_ = bandTop + e.Top;
    for (const TFlowChunk& c : chunks) placeChunk(c, e.Left);
    // On the same page the next band must not start above this one's bottom: a band from 50 to 60
    // whose sub-report ends at 57 continues at 60. After a page break y_ is already right.
    if (!flow_ && doc_.pageCount() == page) y_ = std::max(y_, bandTop + bandHeight);
  }
}

void TReportEngine::newPage() {
  if (flow_) {
    // One endless page: title and column header once, no page header.
    doc_.Pages.emplace_back();
    y_ = 0;
    bodyUsed_ = false;
    placeUnchecked(report_.TitleBand, current_);
    placeUnchecked(report_.ColumnHeader, current_);
    freshTop_ = y_;
    return;
  }
  doc_.Pages.emplace_back();
  y_ = report_.Page.MarginTop;
  bodyUsed_ = false;
  placeUnchecked(report_.PageHeader, current_);
  if (doc_.pageCount() == 1) placeUnchecked(report_.TitleBand, current_);
  placeUnchecked(report_.ColumnHeader, current_);
  // Repeats the headers of groups that continue from the page before. A group being opened is not
  // marked open until its header is printed, so a break at that moment does not print it twice.
  for (size_t g = 0; g < groups_.size(); ++g)
    if (groups_[g].open && report_.Groups[g].ReprintHeader)
      placeUnchecked(report_.Groups[g].Header, current_);
  // Marks where the body of a fresh page begins; run uses it to decide whether a whole group could
  // fit on one page.
  freshTop_ = y_;
}

void TReportEngine::finishPage() {
  if (doc_.Pages.empty() || flow_) return;
  TReportBand& f = report_.PageFooter;
  if (!f.Visible) return;
  if (f.BeforePrint) f.BeforePrint(f, current_);
  std::vector<PlacedElement> placed;
  const double h = measureBand(f, current_, &placed);
  if (h < 0) return;
  const TPageSetup& pg = report_.Page;
  // The footer is set from the bottom of the paper, whatever y_ is, so it stays in place on a
  // half-empty page.
  emitBand(placed, pg.pageHeight() - pg.MarginBottom - h, h);
}

double TReportEngine::groupHeight(size_t groupIndex, int instance) const {
  if (groupIndex >= groupHeights_.size() || instance < 0) return 0;
  const auto& v = groupHeights_[groupIndex];
  // An unknown instance has height 0, which never triggers a keep-together break.
  return static_cast<size_t>(instance) < v.size() ? v[static_cast<size_t>(instance)] : 0;
}

TReportDocument TReportEngine::run() {
  doc_ = TReportDocument();
  const TPageSetup& pg = report_.Page;
  doc_.PageWidth = pg.pageWidth();
  doc_.PageHeight = pg.pageHeight();
  doc_.Orientation = pg.Orientation;
  doc_.Paper = pg.Paper;
  doc_.Title = report_.Title;
  if (!printTime_.isValid()) printTime_ = QDateTime::currentDateTime();
  pageVars_.clear();
  running_.clear();
  vars_.clear();
  const size_t n = report_.Groups.size();
  groups_.assign(n, {});

  for (const auto& [name, np] : report_.namedPipelines())
    if (np) np->first();
  // Has to precede newPage, because the title and group headers print final totals.
  collectTotals();

  IReportPipeline* p = report_.pipeline();
  TRecordSnapshot prev;
  if (p) p->first();
  current_ = p;
  newPage();
  if (!p) {
    // Without a pipeline the detail band is printed once, with no record behind it.
    printBand(report_.Detail, nullptr, true);
  } else {
    bool havePrev = false;
    while (!p->eof()) {
      size_t level = n;
      for (size_t g = 0; g < n; ++g) {
        if (!groups_[g].open || !sameKey(p->value(report_.Groups[g].BreakField), groups_[g].key)) {
          level = g;
          break;
        }
      }
      if (havePrev) {
        // The cursor is already on the next group's first record, so footers read the snapshot.
        // current_ follows it, so that page headers and footers caused by a break here show the
        // closing group's record too.
        current_ = &prev;
        for (size_t g = n; g-- > level;) {
          // Closed before its footer prints, so a page break caused by the footer does not reprint
          // the header. Groups close from the innermost outwards.
          groups_[g].open = false;
          printBand(report_.Groups[g].Footer, &prev);
        }
        current_ = p;
      }
      for (size_t g = level; g < n; ++g) {
        TReportGroup& grp = report_.Groups[g];
        groups_[g].key = p->value(grp.BreakField);
        // The instance and the reset must precede the header, which may show this instance's final
        // total.
        ++groups_[g].instance;
        resetRunning(grp.Name);
        const double space = bodyBottom() - y_;
        const double whole = groupHeight(g, groups_[g].instance);
        // KeepTogether breaks only if it helps: with 40 mm left and 230 on a fresh page, a 60 mm
        // group moves, while a 300 mm group starts here and is split anyway. A fresh page is never
        // left for another.
        if (bodyUsed_ &&
            (grp.NewPage || (grp.KeepTogether && whole > space && whole <= bodyBottom() - freshTop_))) {
          finishPage();
          newPage();
        }
        printBand(grp.Header, p);
        groups_[g].open = true;
      }
      printBand(report_.Detail, p, true);
      // Must happen before next(), as this is the last moment the record can be read for the
      // footers and the summary.
      prev.capture(*p);
      havePrev = true;
      p->next();
    }
    if (havePrev) {
      current_ = &prev;
      for (size_t g = n; g-- > 0;) {
        groups_[g].open = false;
        printBand(report_.Groups[g].Footer, &prev);
      }
    }
  }
  // After records, current_ is the snapshot, so the summary reads the last one; with an empty
  // pipeline its data fields print blank.
  printBand(report_.Summary, current_);
  finishPage();

  const int count = doc_.pageCount();
  // Replaces the placeholder texts now that the count is final. The stored indices still hold
  // because operations were only appended, never removed or reordered.
  for (const PendingPageVar& v : pageVars_) {
    TDrawOp& op = doc_.Pages[static_cast<size_t>(v.page - 1)].Ops[v.op];
    op.Lines = QStringList{pageVarText(v.var, v.prefix, v.page, count)};
  }
  return std::move(doc_);
}

// Runs the same layout with emitBand and placeChunk writing to chunks instead of pages; the
// document run returns is discarded. flow_ points to the caller's vector, so it is cleared on both
// ways out.
void TReportEngine::runFlow(std::vector<TFlowChunk>& chunks) {
  flow_ = &chunks;
  try {
    run();
  } catch (...) {
    flow_ = nullptr;
    throw;
  }
  flow_ = nullptr;
}
