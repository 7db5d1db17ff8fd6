// A ".rpt" file holding the table kinds beside the five basic charts.

#include "TableFixture.h"
#include "support/ArchiveBytes.h"

#include "app/groups/Filter.h"
#include "app/groups/Operator.h"
#include "app/reports/BarChart.h"
#include "app/reports/Gauge.h"
#include "app/reports/Histogram.h"
#include "app/reports/PercentileBarChart.h"
#include "app/reports/Pie.h"
#include "app/reports/ReportCollection.h"
#include "app/tables/CrossTab.h"
#include "app/tables/FrequencyTable.h"
#include "app/tables/QuestionsTable.h"
#include "app/tables/RealCrossTab.h"
#include "app/tables/SurrealCrosstab.h"
#include "app/tables/Table.h"

namespace {

// Checks that a collection of reports written to an archive comes back with the same classes,
// names, computed flags and table results. SetUp fills the project with students, Fill builds
// eleven reports over them through Named, and Saved and Open pass the collection through bytes in
// memory. The test stores one collection, loads a second from those bytes, stores that one again
// and compares. It then draws some of the loaded tables without calling Compute on them, the last
// three after a database view has been dropped. The positions used in the test depend on the order
// in which Fill adds the reports.
class TableArchiveTest : public TableReportTest
{
protected:
    void SetUp() override
    {
        TableReportTest::SetUp();
        // Kind runs over 1 to 3 and school over 1 to 2, so each pairing gets 5 of the 30 students
        // and each kind 10, above the cutoff of 3 set below. For i = 4 the student has kind 2,
        // cohort 1990, school 1 and score 124 % 101 = 23. As 101 is prime, no two scores are
        // equal.
        for (int i = 0; i < 30; ++i) {
            const QString id = AddPerson(1 + i % 3, 1990 + i % 4);
            AddYear(id, kYear, 1 + i % 2, (i * 31) % 101);
        }
        OpenCursor();
        m_host.SetRecordCutoff(3);
        // Must follow the base SetUp, which turns Cohort into a Number column in this dictionary.
        m_doc.m_filters.CreateVariableFilters(&m_doc.m_dictionary);
    }

    // Takes ownership of the report and hands it back ready for AddReport. A failed Compute is
    // recorded with EXPECT_TRUE because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    template <class T> std::unique_ptr<T> Named(std::unique_ptr<T> pReport, const QString &name, bool compute)
    {
        Adopt(*pReport);
        pReport->SetName(name);
        if (compute) {
            EXPECT_TRUE(pReport->Compute()) << name.toStdString();
        }
        return pReport;
    }

    // The test reads by position: the charts take 0 to 4, Table 5, Advanced 6, Older 7, Crosstab
    // 8, Frequency 9 and Questions 10. Add a new kind at the end, or adjust those numbers.
    void Fill(CReportCollection &collection)
    {
        collection.SetDocument(&m_doc);
        ASSERT_TRUE(collection.AddReport(Named(std::make_unique<CBarChart>(), QStringLiteral("Bars"), false)));
        ASSERT_TRUE(
            collection.AddReport(Named(std::make_unique<CPercentileBarChart>(), QStringLiteral("Sections"), false)));
        ASSERT_TRUE(collection.AddReport(Named(std::make_unique<CGauge>(), QStringLiteral("Share"), false)));
        ASSERT_TRUE(collection.AddReport(Named(std::make_unique<CHistogram>(), QStringLiteral("Spread"), false)));
        ASSERT_TRUE(collection.AddReport(Named(std::make_unique<CPie>(), QStringLiteral("Kinds"), false)));

        auto pTable = std::make_unique<CTable>();
        std::unique_ptr<COperator> pMean = COperator::CreateOperator(OT_MEAN);
        pMean->SetDocument(&m_host);
        pTable->SetOperator(std::move(pMean));
        // A yearly score beside the perennial Cohort column, which carries year 0 instead of
        // kYear.
        std::vector<CVariableItem> measures{{kScore, kYear, 0}, {kCohort, 0, -1}};
        pTable->SetMeasures(&measures, FALSE);
        CFilterList groups;
        AddEqualsGroup(groups, QStringLiteral("Alpha"), kKind, 1);
        AddEqualsGroup(groups, QStringLiteral("Beta"), kKind, 2);
        // Hidden before the list reaches a table, so the four tables built from groups start from
        // the same state.
        groups.GetFilter(1)->Hide();
        pTable->SetRowFilters(&groups, FALSE);
        pTable->m_bShowCount = TRUE;
        ASSERT_TRUE(collection.AddReport(Named(std::move(pTable), QStringLiteral("Table"), true)));

        auto pAdvanced = std::make_unique<CCrossTab>();
        std::unique_ptr<COperator> pMedian = COperator::CreateOperator(OT_MEDIAN);
        pMedian->SetDocument(&m_host);
        pMedian->SetVariable(kScore, 0);
        pMedian->SetYear(kYear, 0);
        pAdvanced->SetOperator(std::move(pMedian));
        CFilterList schools;
        // A braced list is evaluated left to right, so School 1 is added to schools before School
        // 2.
        std::vector<int> columns{schools.IndexOf(AddEqualsGroup(schools, QStringLiteral("School 1"), kSchool, 1)),
                                 schools.IndexOf(AddEqualsGroup(schools, QStringLiteral("School 2"), kSchool, 2))};
        std::vector<int> rows{2, 3};
        // TRUE sets the column groups, FALSE the row groups.
        pAdvanced->SetGroups(TRUE, &schools, &columns);
        pAdvanced->SetGroups(FALSE, &groups, &rows);
        ASSERT_TRUE(collection.AddReport(Named(std::move(pAdvanced), QStringLiteral("Advanced"), true)));

        auto pOlder = std::make_unique<CRealCrossTab>();
        pOlder->m_nYear = kYear;
        pOlder->m_rowGroups.Copy(groups);
        pOlder->m_aRowIndexes = rows;
        // columns holds positions within schools, so it suits this copy only while Copy keeps the
        // order of the filters.
        pOlder->m_columnGroups.Copy(schools);
        pOlder->m_aColumnIndexes = columns;
        ASSERT_TRUE(collection.AddReport(Named(std::move(pOlder), QStringLiteral("Older"), true)));

        auto pCrosstab = std::make_unique<CSurrealCrosstab>();
        // With kKind on both axes a student can fall only on the diagonal, ten for each of the
        // three kinds.
        pCrosstab->SetRowVariable(kKind);
        pCrosstab->SetColumnVariable(kKind);
        pCrosstab->SetCrosstabYear(kYear);
        pCrosstab->m_bPercentInRow = TRUE;
        ASSERT_TRUE(collection.AddReport(Named(std::move(pCrosstab), QStringLiteral("Crosstab"), true)));

        auto pFrequency = std::make_unique<CFrequencyTable>();
        pFrequency->m_nVariable = kKind;
        pFrequency->m_nYear = kYear;
        ASSERT_TRUE(collection.AddReport(Named(std::move(pFrequency), QStringLiteral("Frequency"), true)));

        auto pQuestions = std::make_unique<CQuestionsTable>();
        pQuestions->m_groupsOfInterest.Copy(groups);
        pQuestions->m_aGroupIndexes = rows;
        pQuestions->m_strTitle = QStringLiteral("Questions");
        pQuestions->SetVariable(kScore);
        pQuestions->m_nYear = kYear;
        pQuestions->m_bCounts = TRUE;
        pQuestions->m_bAverage = TRUE;
        ASSERT_TRUE(collection.AddReport(Named(std::move(pQuestions), QStringLiteral("Questions"), true)));
    }

    static QByteArray Saved(CReportCollection &collection)
    {
        // Saved and Open call the same Serialize; the archive they pass decides whether it writes
        // or reads.
        return StoreBytes([&](CArchive &ar) { collection.Serialize(ar); });
    }

    static void Open(CReportCollection &collection, const QByteArray &bytes)
    {
        LoadBytes(bytes, [&](CArchive &ar) { collection.Serialize(ar); });
    }
};

TEST_F(TableArchiveTest, EveryKindReadsBackAndStoresTheSameBytes)
{
    CReportCollection stored;
    Fill(stored);
    const QByteArray bytes = Saved(stored);

    CReportCollection loaded;
    loaded.SetDocument(&m_doc);
    Open(loaded, bytes);
    // Fatal on a mismatch, since the loop below uses the same index in both collections.
    ASSERT_EQ(loaded.GetCount(), stored.GetCount());
    for (int i = 0; i < stored.GetCount(); ++i) {
        EXPECT_EQ(loaded.GetAt(i)->GetRuntimeClass(), stored.GetAt(i)->GetRuntimeClass()) << i;
        EXPECT_EQ(loaded.GetAt(i)->GetName(), stored.GetAt(i)->GetName()) << i;
        EXPECT_EQ(loaded.GetAt(i)->IsComputed(), stored.GetAt(i)->IsComputed()) << i;
    }
    // Storing again also covers fields that the three getters above do not show. It runs before
    // Adopt and Render touch the loaded reports, so it compares them just as they were read.
    EXPECT_EQ(Saved(loaded), bytes);

    // The loaded tables draw from what they stored.
    auto *pTable = dynamic_cast<CTable *>(loaded.GetAt(5));
    ASSERT_NE(pTable, nullptr);
    // The loaded table has been neither adopted nor computed here, so its cells can only come from
    // the archive.
    EXPECT_EQ(pTable->m_astrCells, dynamic_cast<CTable *>(stored.GetAt(5))->m_astrCells);
    auto *pOlder = dynamic_cast<CRealCrossTab *>(loaded.GetAt(7));
    ASSERT_NE(pOlder, nullptr);
    Adopt(*pOlder);
    SavePicture(Render(*pOlder, 600, 360, 96), "archive_older_crosstab.png");
    // Compared after drawing, so a Render that cleared or changed the cells would fail here too.
    EXPECT_EQ(pOlder->m_astrCells, dynamic_cast<CRealCrossTab *>(stored.GetAt(7))->m_astrCells);

    // So do the crosstab, the frequency table and the question table, without a query.
    for (int i = 8; i < 11; ++i)
        Adopt(*loaded.GetAt(i));
    // From here on a statement that reads this view fails, so the loaded tables below cannot get
    // their results through it. Adopt comes before the drop, and Fill has already computed the
    // stored tables they are compared with.
    Exec(QStringLiteral("DROP VIEW [StudentJoinQuery]"));
    auto *pCrosstab = dynamic_cast<CSurrealCrosstab *>(loaded.GetAt(8));
    ASSERT_NE(pCrosstab, nullptr);
    EXPECT_EQ(pCrosstab->GetClipboardText(), dynamic_cast<CSurrealCrosstab *>(stored.GetAt(8))->GetClipboardText());
    auto *pFrequency = dynamic_cast<CFrequencyTable *>(loaded.GetAt(9));
    ASSERT_NE(pFrequency, nullptr);
    EXPECT_EQ(pFrequency->m_aRows.size(), dynamic_cast<CFrequencyTable *>(stored.GetAt(9))->m_aRows.size());
    auto *pQuestions = dynamic_cast<CQuestionsTable *>(loaded.GetAt(10));
    ASSERT_NE(pQuestions, nullptr);
    EXPECT_EQ(pQuestions->m_astrCells, dynamic_cast<CQuestionsTable *>(stored.GetAt(10))->m_astrCells);
    for (int i = 8; i < 11; ++i) {
        Render(*loaded.GetAt(i), 760, 456, 96);
        // Checked after Render, so a table that lost its computed state while drawing is caught.
        EXPECT_TRUE(loaded.GetAt(i)->IsComputed()) << i;
    }
}

} // namespace
