// One report of every kind in a ".rpt" file: what is read stores as the same bytes, whatever
// the report's operator held when it was saved.

#include "../charts/ChartsFixture.h"

#include "app/charts/LineGraph.h"
#include "app/charts/RptFloatingBar.h"
#include "app/charts/RptSliceBar.h"
#include "app/charts/ScatterPlot.h"
#include "app/groups/Operator.h"
#include "app/reports/BarChart.h"
#include "app/reports/Gauge.h"
#include "app/reports/Histogram.h"
#include "app/reports/PercentileBarChart.h"
#include "app/reports/Pie.h"
#include "app/reports/ReportCollection.h"
#include "app/studentreports/RptIndividualStudent.h"
#include "app/studentreports/RptSchoolPerformance.h"
#include "app/tables/CrossTab.h"
#include "app/tables/FrequencyTable.h"
#include "app/tables/QuestionsTable.h"
#include "app/tables/RealCrossTab.h"
#include "app/tables/SurrealCrosstab.h"
#include "app/tables/Table.h"

#include "support/ArchiveBytes.h"
#include "support/FuzzSeed.h"

#include "platform/gdi/DC.h"

#include <QFile>
#include <QImage>

#include <functional>

namespace {

// The operators whose use-year flag a report keeps: one report holding each.
const int kOperators[] = {OT_MAX, OT_FREQUENCY, OT_HISTOGRAM, OT_STANDARD_DEVIATION, OT_PERCENT, OT_MEAN};

// A report whose operator was made for the other year setting than the report's: as a report
// whose single-year flag was changed after its operator was chosen, never attached since.
std::unique_ptr<COperator> OtherYearOperator(int type, BOOL singleYear)
{
    std::unique_ptr<COperator> pOperator = COperator::CreateOperator(type);
    pOperator->SetVariableCount(1);
    pOperator->SetVariable(ChartReportTest::kScore, 0);
    pOperator->SetUseYear(!singleYear);
    return pOperator;
}

// Every kind, made as the program makes one: attached to the project. Each report holding an
// operator is given one whose use-year flag disagrees with the report's single-year flag, as
// an older file can hold it or as the flag stands when the year setting changed after the
// operator was chosen.
std::vector<std::unique_ptr<CReport>> EveryKind(const std::function<void(CReport &)> &adopt)
{
    std::vector<std::unique_ptr<CReport>> reports;
    for (int type : kOperators) {
        for (BOOL single : {TRUE, FALSE}) {
            auto pBars = std::make_unique<CBarChart>();
            adopt(*pBars);
            pBars->SetSingleYear(single);
            pBars->SetOperator(OtherYearOperator(type, single));
            reports.push_back(std::move(pBars));
        }
        auto pTable = std::make_unique<CTable>();
        adopt(*pTable);
        pTable->SetSingleYear(TRUE);
        pTable->SetOperator(OtherYearOperator(type, TRUE));
        reports.push_back(std::move(pTable));
        auto pCross = std::make_unique<CCrossTab>();
        adopt(*pCross);
        pCross->SetSingleYear(TRUE);
        pCross->SetOperator(OtherYearOperator(type, TRUE));
        reports.push_back(std::move(pCross));
    }
    reports.push_back(std::make_unique<CPercentileBarChart>());
    reports.push_back(std::make_unique<CGauge>());
    reports.push_back(std::make_unique<CHistogram>());
    reports.push_back(std::make_unique<CPie>());
    reports.push_back(std::make_unique<CLineGraph>());
    reports.push_back(std::make_unique<CScatterPlot>());
    reports.push_back(std::make_unique<CRptFloatingBar>());
    reports.push_back(std::make_unique<CRptSliceBar>());
    reports.push_back(std::make_unique<CFrequencyTable>());
    reports.push_back(std::make_unique<CQuestionsTable>());
    reports.push_back(std::make_unique<CRealCrossTab>());
    reports.push_back(std::make_unique<CSurrealCrosstab>());
    reports.push_back(std::make_unique<CRptIndividualStudent>());
    reports.push_back(std::make_unique<CRptSchoolPerformance>());
    for (size_t i = std::size(kOperators) * 4; i < reports.size(); ++i)
        adopt(*reports[i]);
    return reports;
}

class EveryKindArchiveTest : public ChartsTest
{
protected:
    QByteArray Store(CReportCollection &collection)
    {
        return StoreBytes([&](CArchive &ar) { collection.Serialize(ar); });
    }
};

} // namespace

TEST_F(EveryKindArchiveTest, SavedReadAndSavedAgainGivesTheSameBytes)
{
    CReportCollection collection;
    collection.SetDocument(&m_doc);
    QStringList kinds;
    for (std::unique_ptr<CReport> &pReport : EveryKind([this](CReport &report) { Adopt(report); })) {
        kinds << pReport->GetRuntimeClass()->GetClassName();
        ASSERT_TRUE(collection.AddReport(std::move(pReport)));
    }
    const QByteArray first = Store(collection);
    KeepFuzzSeed("rpt", QStringLiteral("all-kinds.rpt"), first);

    // Read as the program reads a project's reports: each attached to the document.
    CReportCollection loaded;
    loaded.SetDocument(&m_doc);
    LoadBytes(first, [&](CArchive &ar) { loaded.Serialize(ar); });
    ASSERT_EQ(loaded.GetCount(), collection.GetCount());
    for (int i = 0; i < loaded.GetCount(); ++i)
        EXPECT_EQ(loaded.GetAt(i)->GetRuntimeClass()->GetClassName(), kinds[i]);
    const QByteArray second = Store(loaded);
    EXPECT_EQ(second.size(), first.size());
    qsizetype differs = 0;
    while (differs < std::min(first.size(), second.size()) && first[differs] == second[differs])
        ++differs;
    EXPECT_EQ(second, first) << "first difference at byte " << differs;

    // And once more: reading is idempotent.
    CReportCollection again;
    again.SetDocument(&m_doc);
    LoadBytes(second, [&](CArchive &ar) { again.Serialize(ar); });
    EXPECT_EQ(Store(again), first);
}

namespace {

QByteArray ReadKept(const char *name)
{
    QFile file(QStringLiteral(JOV_FUZZ_DIR "/seeds/rpt/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each report as it stands, in the order the collection holds them.
std::vector<QByteArray> EachReportsBytes(CReportCollection &collection)
{
    std::vector<QByteArray> bytes;
    for (int i = 0; i < collection.GetCount(); ++i)
        bytes.push_back(StoreBytes([&](CArchive &ar) { ar.WriteObject(collection.GetAt(i)); }));
    return bytes;
}

} // namespace

// A kept archive as a user meets it: read, every report shown as its window shows it (computed
// when it is not, then drawn), saved; read and saved again gives the same bytes, report by report.
TEST_F(EveryKindArchiveTest, KeptArchivesShownSavedAndReadBackSaveTheSameBytes)
{
    for (const char *name : {"all-kinds.rpt", "every-kind.rpt"}) {
        SCOPED_TRACE(name);
        const QByteArray kept = ReadKept(name);
        ASSERT_FALSE(kept.isEmpty());
        CReportCollection shown;
        shown.SetDocument(&m_doc);
        LoadBytes(kept, [&](CArchive &ar) { shown.Serialize(ar); });
        ASSERT_GT(shown.GetCount(), 0);
        for (int i = 0; i < shown.GetCount(); ++i) {
            CReport &report = *shown.GetAt(i);
            if (!report.IsComputed())
                report.Compute();
            QImage image(800, 600, QImage::Format_RGB32);
            image.fill(Qt::white);
            CDC dc(image);
            report.Draw(&dc, CRect(0, 0, 800, 600));
        }
        const QByteArray saved = Store(shown);

        CReportCollection loaded;
        loaded.SetDocument(&m_doc);
        LoadBytes(saved, [&](CArchive &ar) { loaded.Serialize(ar); });
        ASSERT_EQ(loaded.GetCount(), shown.GetCount());
        const std::vector<QByteArray> before = EachReportsBytes(shown);
        const std::vector<QByteArray> after = EachReportsBytes(loaded);
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_TRUE(after[i] == before[i])
                << loaded.GetAt(static_cast<int>(i))->GetRuntimeClass()->GetClassName().toStdString() << " of "
                << before[i].size() << " bytes saves " << after[i].size() << " bytes once read back";
        EXPECT_TRUE(Store(loaded) == saved);
    }
}
