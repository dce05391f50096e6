// Lays a report out into pages. One pass over the main pipeline gathers the
// totals (so group headers and titles can show them ahead of their lines),
// a second pass places the bands: page header, title (first page), column
// header, group headers, detail, group footers, summary and page footer;
// a band that does not fit the rest of a page moves to the next one. The
// page count is known at the end and filled into "Página n de m".
// Sub-reports are laid out by an engine of their own into a strip of bands
// that flows into the pages of the report holding them; report variables
// are recalculated at each detail record.
#pragma once

#include "core/data/Currency.h"
#include "core/reporting/ReportDocument.h"
#include "core/reporting/ReportModel.h"

#include <QDateTime>
#include <QVariantMap>

#include <map>
#include <vector>

class TReportEngine {
 public:
  explicit TReportEngine(TReport& report) : report_(report) {}

  // The moment printed by the date and time variables (now when not set).
  void setPrintTime(const QDateTime& t) { printTime_ = t; }

  // Lays the report out. Exceptions of band events and pipelines pass through.
  TReportDocument run();

 private:
  struct PlacedElement;
  // A band of a sub-report as laid out: drawing operations relative to its
  // top left corner, and its height.
  struct TFlowChunk {
    std::vector<TDrawOp> Ops;
    double Height = 0;
  };
  // Lays the report out as a sub-report: one strip of bands, no pages.
  void runFlow(std::vector<TFlowChunk>& chunks);
  void placeChunk(const TFlowChunk& chunk, double x);
  void printSubReports(TReportBand& band, IReportPipeline* data, double bandTop, double bandHeight);
  void calcVariables(IReportPipeline* data);
  struct GroupState {
    QVariant key;
    int instance = -1;
    bool open = false;
  };

  void collectTotals();
  QString totalKey(const TReportElement& e) const;
  static bool countsRow(const TReportElement& e, IReportPipeline* data);

  // Measures, breaks the page when needed and draws a band; returns false
  // when the band was not visible.
  bool printBand(TReportBand& band, IReportPipeline* data, bool isDetail = false);
  double measureBand(const TReportBand& band, IReportPipeline* data, std::vector<PlacedElement>* out);
  void emitBand(const std::vector<PlacedElement>& placed, double top, double height);
  void placeUnchecked(TReportBand& band, IReportPipeline* data);
  void newPage();
  void finishPage();
  double bodyBottom() const;
  double groupHeight(size_t groupIndex, int instance) const;

  QString elementText(const TReportElement& e, TBandKind where, IReportPipeline* data) const;
  QVariant fieldValue(const TReportElement& e, IReportPipeline* data) const;
  Currency calcValue(const TReportElement& e, TBandKind where) const;
  void accumulate(IReportPipeline* data);
  void resetRunning(const QString& group);

  TReport& report_;
  QDateTime printTime_;
  TReportDocument doc_;
  double y_ = 0;
  bool bodyUsed_ = false;  // something besides headers on the current page
  bool inFooter_ = false;
  std::vector<GroupState> groups_;
  IReportPipeline* current_ = nullptr;  // record for page headers and footers
  // Final totals by calculation key: one value per instance of the scope.
  std::map<QString, std::vector<Currency>> finals_;
  std::map<QString, Currency> running_;
  // Estimated height of each group instance, for keep-together.
  std::vector<std::vector<double>> groupHeights_;
  struct PendingPageVar {
    int page;
    size_t op;
    QString prefix;
    TSystemVariable var;
  };
  std::vector<PendingPageVar> pageVars_;
  std::map<QString, TReportElement> calcs_;  // one per calculation key
  double freshTop_ = 0;                      // where the body of the current page began
  std::map<QString, QVariant> vars_;         // report variables by upper-cased name
  std::vector<TFlowChunk>* flow_ = nullptr;  // set while laid out as a sub-report
};
