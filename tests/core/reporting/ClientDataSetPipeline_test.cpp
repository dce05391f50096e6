// A report over one of the program's client datasets: the dataset's cursor
// and fields feed the engine, a filter of the dataset limits the report.
#include "core/data/ClientDataSet.h"
#include "core/reporting/ClientDataSetPipeline.h"
#include "core/reporting/ReportEngine.h"
#include "tests/core/reporting/ReportFixtures.h"

#include <gtest/gtest.h>

namespace {

// Loads three records into an in-memory dataset, wraps it in a pipeline and compares the printed
// texts of a grouped report, first over all records and then under a filter. The pipeline is built
// once, before the filter is set and the dataset closed, so both changes must show through it at
// the next read. Each run uses a new engine over the same report.
TEST(ClientDataSetPipeline, FeedsTheReportThroughTheDatasetCursor) {
  TClientDataSet cds(TClientDataSet::Kind::Plain);
  cds.FieldDefs.Add(QStringLiteral("FONTE"), TFieldType::ftString, 10);
  cds.FieldDefs.Add(QStringLiteral("VALOR"), TFieldType::ftCurrency);
  cds.CreateDataSet();
  cds.AppendRecord({QStringLiteral("01"), QVariant::fromValue(money("1.5"))});
  cds.AppendRecord({QStringLiteral("01"), QVariant::fromValue(money("2"))});
  cds.AppendRecord({QStringLiteral("02"), QVariant::fromValue(money("10"))});

  TClientDataSetPipeline pipe(cds);
  EXPECT_EQ(pipe.fieldNames(), (QStringList{QStringLiteral("FONTE"), QStringLiteral("VALOR")}));
  TReport rep;
  rep.setPipeline(&pipe);
  TReportGroup& g = rep.addGroup(QStringLiteral("grp"), QStringLiteral("FONTE"));
  g.Footer.Height = 5;
  g.Footer.add(calc(QStringLiteral("calcFonte"), QStringLiteral("VALOR"), QStringLiteral("grp")));
  rep.Detail.Height = 5;
  rep.Detail.add(dbText(QStringLiteral("txtFonte"), QStringLiteral("FONTE")));
  rep.Summary.Height = 5;
  // No group is named here, so this sum covers the whole report: 3,50 + 10,00 = 13,50.
  rep.Summary.add(calc(QStringLiteral("calcGeral"), QStringLiteral("VALOR")));

  EXPECT_EQ(TReportEngine(rep).run().pageTexts(0),
            (QStringList{QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("3,50"),
                         QStringLiteral("02"), QStringLiteral("10,00"), QStringLiteral("13,50")}));

  // Only the 02 record is left, so its group total and the report total are both 10,00. A sum
  // carried over from the first run would show here.
  cds.setFilter(QStringLiteral("FONTE = '02'"));
  cds.setFiltered(true);
  EXPECT_EQ(TReportEngine(rep).run().pageTexts(0),
            (QStringList{QStringLiteral("02"), QStringLiteral("10,00"), QStringLiteral("10,00")}));

  cds.Close();
  EXPECT_TRUE(pipe.isEmpty());  // a closed dataset prints blank, it does not fail
}

}  // namespace
