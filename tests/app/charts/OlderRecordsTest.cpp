// Floating bars, slice bars and line graphs stored in the older record layouts: each loads
// from a ".rpt" file written field by field, computes on the small project and draws; the
// current layout stores and reads back unchanged.

#include "ChartsFixture.h"
#include "../reports/OldReportFile.h"

#include "app/charts/LineGraph.h"
#include "app/charts/RptFloatingBar.h"
#include "app/charts/RptSliceBar.h"
#include "app/reports/CutPoints.h"
#include "app/reports/ReportCollection.h"

namespace {

// A record version and the kind's data version stored with it (implied 1 before record
// version 4, which stored none).
struct Form
{
    int record;
    // Decides which fields follow the common part: from data version 2 on, a floating bar stores
    // its 3-D flag and a line graph its range choice. It moves apart from the record version, as
    // record 4 occurs with both 1 and 2.
    int classData;
};

// The loops over the forms pass this to SCOPED_TRACE, so that a failed check names the form it
// failed on.
std::string Describe(const Form &form)
{
    return "record " + std::to_string(form.record) + ", data " + std::to_string(form.classData);
}

// Fills only what each older record needs; a test adds the caption, the computed mark or the group
// lists afterwards. Group lists are handed over by address, so they have to live until the record
// is written.
OldReportRecord Common(const Form &form, const QString &name, int year)
{
    OldReportRecord common;
    common.recordVersion = form.record;
    common.classDataVersion = form.classData;
    common.name = name;
    common.year = year;
    return common;
}

class OlderRecordsTest : public ChartsTest
{
protected:
    // The one report of the file, read as a project's reports are, then lent this project.
    template <class T> T *LoadOne(CReportCollection &collection, const OldReportObject &object)
    {
        // The document is set before Serialize runs, so the collection has it while the report is
        // being read.
        collection.SetDocument(&m_doc);
        LoadBytes(OldReportFile({object}), [&](CArchive &ar) { collection.Serialize(ar); });
        EXPECT_EQ(collection.GetFolderCount(), 1);
        // A report that reads one field too many or too few leaves the archive at the wrong place,
        // and the folder name then comes out wrong. This catches layout errors that the report's
        // own fields may not show.
        EXPECT_EQ(collection.GetFolderName(0), QStringLiteral("Kept")) << "the report did not read its own bytes";
        // With no report, or more than one, there is nothing to test; the callers stop at the null
        // pointer.
        if (collection.GetCount() != 1)
            return nullptr;
        // The cast gives null when the stored class name produced another type. The pointer is
        // borrowed from the collection, so the caller's collection has to outlive its use.
        T *pReport = dynamic_cast<T *>(collection.GetAt(0));
        if (pReport)
            Adopt(*pReport);
        return pReport;
    }

    // Year 0 leaves the choice of year to the report: the bars built from it are compared with SQL
    // counts for the report's own year.
    CSlicedVariable DefaultScore(int year)
    {
        CSlicedVariable v;
        v.m_nYear = year;
        v.SetVariable(kScore, &m_doc.m_dictionary);
        EXPECT_TRUE(v.SetDefaultSlices(4, 2, &m_doc));
        return v;
    }

    // Counts the scores of slice j with plain SQL. The first slice starts at its own low bound,
    // each later one just above its predecessor's high bound: with highs of 24 and 49, slice 1 is
    // 25 to 49. Scores are whole numbers, so adding 1 leaves no gap. The index j is not checked.
    long long SqlSliceCount(const CSlicedVariable &v, int j, int year, const QString &condition)
    {
        const CSliceRange &slice = v.m_aSlices[static_cast<size_t>(j)];
        const int low = j == 0 ? slice.m_nLow : v.m_aSlices[static_cast<size_t>(j - 1)].m_nHigh + 1;
        return SqlCount(QStringLiteral("NRT Math"), low, slice.m_nHigh, year, condition);
    }

    void ExpectDrawn(CReport &report, const char *picture)
    {
        // An empty ink rectangle means that nothing was drawn. The check does not end the test, so
        // the picture is saved for viewing either way.
        const QImage image = Render(report, 1000, 600, 96);
        EXPECT_FALSE(Inked(image, CRect(0, 0, 1000, 600)).IsRectEmpty());
        SavePicture(image, picture);
    }
};

TEST_F(OlderRecordsTest, FloatingBarOfEveryOlderForm)
{
    // Record 4 appears with both data versions and record 5 with data 1, so a reader that took the
    // data version from the record version would not pass every form.
    for (const Form form : {Form{2, 1}, Form{3, 1}, Form{4, 1}, Form{4, 2}, Form{5, 1}}) {
        SCOPED_TRACE(Describe(form));
        CFilterList groups;
        // The record stores groups by their position in the list, not by name, so the positions
        // are taken from the list itself.
        std::vector<int> indexes;
        for (int kind = 1; kind <= 2; ++kind)
            indexes.push_back(groups.IndexOf(AddEqualsGroup(groups, QStringLiteral("Kind %1").arg(kind), kKind, kind)));
        CSlicedVariable v = DefaultScore(0);
        OldReportRecord common = Common(form, QStringLiteral("Bands"), kLastYear);
        common.caption = QStringLiteral("Bands by kind");
        common.pGroupsOfInterest = &groups;
        common.groupIndexes = indexes;
        // The writer captures by reference and runs only when LoadOne builds the file, so the
        // groups, the variable and the common part have to stay in scope until then. The class
        // name selects the type that is created on reading.
        const OldReportObject object{"CRptFloatingBar", 0, [&](CArchive &ar) {
                                         common.Write(ar);
                                         // After the caption come the variables mode (0), the
                                         // numerical flag (1), the show-count flag (1) and the
                                         // number of variables (1). Exactly one sliced variable
                                         // must therefore follow.
                                         ar << QStringLiteral("Bands by kind") << 0 << 1 << 1 << 1;
                                         v.Serialize(ar);
                                         // The flag sits between the variables and the groups.
                                         // Written for data version 1 as well, it would shift the
                                         // group list and all that follows it.
                                         if (form.classData >= 2)
                                             ar << 0; // flat
                                         groups.Serialize(ar);
                                         ar.WriteCount(static_cast<qsizetype>(indexes.size()));
                                         for (const int index : indexes)
                                             ar << index;
                                     }};
        CReportCollection collection;
        auto *pBar = LoadOne<CRptFloatingBar>(collection, object);
        ASSERT_NE(pBar, nullptr);
        EXPECT_EQ(pBar->GetName(), QStringLiteral("Bands"));
        EXPECT_EQ(pBar->GetCaption(), QStringLiteral("Bands by kind"));
        // Record version 2 has to come back with descriptions off, versions 3 to 5 with them on.
        EXPECT_EQ(pBar->m_bPrintDescriptions != 0, form.record >= 3);
        EXPECT_FALSE(pBar->m_bVariablesMode);
        EXPECT_TRUE(pBar->m_bShowCount);
        // Before its data version 2 a chart had no flat form.
        EXPECT_EQ(pBar->m_b3D != 0, form.classData < 2);
        EXPECT_EQ(pBar->m_aGroupIndexes, indexes);
        ASSERT_EQ(pBar->m_aVariables.size(), 1u);
        // The labels stand for the slices as a whole: a slice lost or misread in the archive would
        // change them.
        EXPECT_EQ(pBar->m_aVariables.front().GetLabels(), v.GetLabels());

        ASSERT_TRUE(pBar->Compute());
        for (int b = 0; b < 2; ++b) {
            // Bar 0 is kind 1 and bar 1 is kind 2, the order in which the group positions were
            // stored.
            const QString kind = QStringLiteral("s.[Gender] = %1").arg(b + 1);
            const std::vector<int> counts = pBar->GetBarCounts(b);
            // Stops here on a wrong size, since the loop below indexes four counts without a
            // check.
            ASSERT_EQ(counts.size(), 4u);
            for (int j = 0; j < 4; ++j)
                EXPECT_EQ(counts[static_cast<size_t>(j)], SqlSliceCount(v, j, kLastYear, kind)) << b << "/" << j;
        }
        ExpectDrawn(*pBar, "older_floatingbar.png");

        // Stored again, it is in the current form and reads back the same.
        auto pAgain = Load<CRptFloatingBar>(Store(*pBar));
        ASSERT_NE(pAgain, nullptr);
        EXPECT_EQ(pAgain->m_b3D, pBar->m_b3D);
        EXPECT_EQ(pAgain->m_aGroupIndexes, indexes);
    }
}

TEST_F(OlderRecordsTest, SliceBarOfEveryOlderForm)
{
    // Data version 1 throughout, the form that has no average or median choice; only the record
    // version varies.
    for (const Form form : {Form{2, 1}, Form{3, 1}, Form{4, 1}, Form{5, 1}}) {
        SCOPED_TRACE(Describe(form));
        CFilterList global;
        AddEqualsGroup(global, QStringLiteral("School 1"), kSchool, 1);
        CFilterList comparison;
        AddEqualsGroup(comparison, QStringLiteral("Kind 2"), kKind, 2);
        AddEqualsGroup(comparison, QStringLiteral("Kind 3"), kKind, 3);
        CFilterList main;
        AddEqualsGroup(main, QStringLiteral("Kind 1"), kKind, 1);
        CSlicedVariable v;
        v.SetVariable(kScore, &m_doc.m_dictionary);
        CutPoints::SetDefaultCutPoints(0, 100, 4, FALSE, v);
        OldReportRecord common = Common(form, QStringLiteral("Slices"), kLastYear);
        // The global and comparison groups travel in the common part, while the main group's list
        // is written later, among the slice bar's own fields.
        common.pGlobalGroups = &global;
        common.pGroupsOfInterest = &comparison;
        const OldReportObject object{"CRptSliceBar", 0, [&](CArchive &ar) {
                                         common.Write(ar);
                                         ar << QStringLiteral("Scores by kind") << 0 << 0 << QStringLiteral("School 1")
                                            << QStringLiteral("Kind 1") << 1;
                                         main.Serialize(ar);
                                         v.Serialize(ar);
                                         // The stored results name one comparison group and hold
                                         // the value 4200, while the group list has two groups.
                                         // The checks after Compute therefore pass only when names
                                         // and values are rebuilt from the groups.
                                         ar.WriteCount(1);
                                         ar << QStringLiteral("Kind 2");
                                         ar.WriteCount(0); // reserved records
                                         WriteInts(ar, {4200});
                                         ar.WriteCount(0); // reserved values
                                         WriteInts(ar, {4200});
                                     }};
        CReportCollection collection;
        auto *pBar = LoadOne<CRptSliceBar>(collection, object);
        ASSERT_NE(pBar, nullptr);
        EXPECT_EQ(pBar->m_strCaption, QStringLiteral("Scores by kind"));
        EXPECT_TRUE(pBar->m_bShowCounts);
        // The first data version stored no question: it is the average.
        EXPECT_TRUE(pBar->m_bAverageMode);
        EXPECT_EQ(pBar->m_strMainGroupName, QStringLiteral("Kind 1"));
        EXPECT_EQ(pBar->m_slicedVariable.GetLabels(), v.GetLabels());

        ASSERT_TRUE(pBar->Compute());
        EXPECT_EQ(pBar->m_aComparisonNames, (QStringList{"Kind 2", "Kind 3"}));
        // The comparison groups are kinds 2 and 3, so position p stands for kind p + 2. The global
        // group narrows each of them to school 1.
        for (int p = 0; p < 2; ++p) {
            const QString condition = QStringLiteral("a.[School ID] = 1 AND s.[Gender] = %1").arg(p + 2);
            // Scores are kept as whole hundredths: an average of 57.333 is 5733.3 here against a
            // stored 5733, and the tolerance of 1 takes up that rounding.
            EXPECT_NEAR(pBar->m_aComparisonValues[static_cast<size_t>(p)],
                        SqlAverage(QStringLiteral("NRT Math"), 0, 100, kLastYear, condition) * 100, 1.0)
                << p;
        }
        EXPECT_NEAR(pBar->m_nMainValue,
                    SqlAverage(QStringLiteral("NRT Math"), 0, 100, kLastYear, "a.[School ID] = 1 AND s.[Gender] = 1") *
                        100,
                    1.0);
        ExpectDrawn(*pBar, "older_slicebar.png");

        // Unlike a floating bar's counts, the comparison values are part of the stored form, so
        // they can be compared without computing again.
        auto pAgain = Load<CRptSliceBar>(Store(*pBar));
        ASSERT_NE(pAgain, nullptr);
        EXPECT_TRUE(pAgain->m_bAverageMode);
        EXPECT_EQ(pAgain->m_aComparisonValues, pBar->m_aComparisonValues);
    }
}

TEST_F(OlderRecordsTest, LineGraphOfEveryOlderForm)
{
    for (const Form form : {Form{2, 1}, Form{3, 1}, Form{4, 1}, Form{4, 2}, Form{5, 2}}) {
        SCOPED_TRACE(Describe(form));
        CFilterList groups;
        AddEqualsGroup(groups, QStringLiteral("Alpha"), kKind, 1)->SetVisible();
        AddEqualsGroup(groups, QStringLiteral("Beta"), kKind, 2)->SetVisible();
        OldReportRecord common = Common(form, QStringLiteral("Scores over time"), kFirstYear);
        // Marks the stored points as valid results, which lets the graph be checked and drawn
        // below before Compute has run.
        common.computed = 1;
        const OldReportObject object{"CLineGraph", 0, [&](CArchive &ar) {
                                         common.Write(ar);
                                         ar << 100 << 0 << 1 << kFirstYear << kLastYear << CLineGraph::kQuestionAverage;
                                         // Three years times two lines make six points, each
                                         // stored as a year and a value. They run year by year
                                         // with both lines inside a year, so the second year's
                                         // first line is the third point, 4000 + 1 = 4001.
                                         ar.WriteCount(6);
                                         for (int year = kFirstYear; year <= kLastYear; ++year)
                                             ar << year << 4000 + year - kFirstYear << year << 5000;
                                         groups.Serialize(ar);
                                         ar.WriteCount(1);
                                         ar << kScore;
                                         ar.WriteCount(2);
                                         ar << QStringLiteral("Alpha") << QStringLiteral("Beta");
                                         // One student count per point in the same order; the 11
                                         // is the third, which GetCount(1, 0) has to find.
                                         WriteInts(ar, {12, 12, 11, 12, 12, 12});
                                         // The field comes last and exists only from data version
                                         // 2; without it the graph has to read as not using the
                                         // variable's range.
                                         if (form.classData >= 2)
                                             ar << 1; // the variable's range
                                     }};
        CReportCollection collection;
        auto *pGraph = LoadOne<CLineGraph>(collection, object);
        ASSERT_NE(pGraph, nullptr);
        EXPECT_EQ(pGraph->m_nStartYear, kFirstYear);
        EXPECT_EQ(pGraph->m_nEndYear, kLastYear);
        EXPECT_EQ(pGraph->m_aVariableColumns, std::vector<int>{kScore});
        EXPECT_EQ(pGraph->m_bUseVariableRange != 0, form.classData >= 2);
        // The stored points come back as they were computed, a 0 there meaning no value.
        EXPECT_TRUE(pGraph->IsComputed());
        ASSERT_EQ(pGraph->m_aPoints.size(), 6u);
        EXPECT_EQ(pGraph->GetPoint(1, 0)->y, 4001);
        EXPECT_TRUE(pGraph->GetPoint(1, 0)->valid);
        EXPECT_EQ(pGraph->GetCount(1, 0), 11);
        // Drawn from the stored points alone; the second picture, after Compute, shows the values
        // counted from the project.
        ExpectDrawn(*pGraph, "older_linegraph_stored.png");

        ASSERT_TRUE(pGraph->Compute());
        ASSERT_EQ(pGraph->m_astrLineNames, (QStringList{"Alpha", "Beta"}));
        for (int j = 0; j < 3; ++j)
            for (int kind = 1; kind <= 2; ++kind) {
                const double expected = SqlAverage(QStringLiteral("NRT Math"), 0, 100, kFirstYear + j,
                                                   QStringLiteral("s.[Gender] = %1").arg(kind));
                // Points are whole hundredths, so each may lie up to 0.01 from the SQL average;
                // the extra 0.001 allows for floating-point error.
                EXPECT_NEAR(pGraph->GetPoint(j, kind - 1)->y / 100.0, expected, 0.011) << j << " " << kind;
            }
        ExpectDrawn(*pGraph, "older_linegraph.png");

        // Written back in the current form, with the range choice.
        auto pAgain = Load<CLineGraph>(Store(*pGraph));
        ASSERT_NE(pAgain, nullptr);
        EXPECT_EQ(pAgain->m_bUseVariableRange, pGraph->m_bUseVariableRange);
        EXPECT_EQ(pAgain->m_aPoints.size(), 6u);
    }
}

TEST_F(OlderRecordsTest, CurrentFormsStoreAndReadBackUnchanged)
{
    auto pBar = std::make_unique<CRptFloatingBar>();
    Adopt(*pBar);
    pBar->SetName(QStringLiteral("Bands"));
    pBar->SetYear(kLastYear);
    // Flat is the value that a record without this field does not give, so finding it again at the
    // end of the test proves that it was stored. The slice bar's median mode and the graph's range
    // choice serve in the same way.
    pBar->m_b3D = FALSE;
    pBar->m_aVariables = {DefaultScore(0)};
    for (int kind = 1; kind <= 2; ++kind)
        pBar->m_aGroupIndexes.push_back(pBar->m_groupsOfInterest.IndexOf(
            AddEqualsGroup(pBar->m_groupsOfInterest, QStringLiteral("Kind %1").arg(kind), kKind, kind)));
    ASSERT_TRUE(pBar->Compute());

    auto pSlices = std::make_unique<CRptSliceBar>();
    Adopt(*pSlices);
    pSlices->SetName(QStringLiteral("Slices"));
    pSlices->SetYear(kLastYear);
    pSlices->m_bAverageMode = FALSE;
    pSlices->m_slicedVariable = DefaultScore(0);
    AddEqualsGroup(pSlices->m_groupsOfInterest, QStringLiteral("Kind 2"), kKind, 2);
    ASSERT_TRUE(pSlices->Compute());

    auto pGraph = std::make_unique<CLineGraph>();
    Adopt(*pGraph);
    pGraph->SetName(QStringLiteral("Scores over time"));
    pGraph->m_nStartYear = kFirstYear;
    pGraph->m_nEndYear = kLastYear;
    pGraph->m_nQuestion = CLineGraph::kQuestionMedian;
    pGraph->m_bVariablesMode = FALSE;
    pGraph->m_bUseVariableRange = TRUE;
    pGraph->m_aVariableColumns = {kScore};
    AddEqualsGroup(pGraph->m_groups, QStringLiteral("Alpha"), kKind, 1)->SetVisible();
    ASSERT_TRUE(pGraph->Compute());

    // The three charts go through one loop as plain reports; the list only borrows them, and the
    // unique pointers keep ownership.
    for (CReport *pReport : std::initializer_list<CReport *>{pBar.get(), pSlices.get(), pGraph.get()}) {
        SCOPED_TRACE(pReport->GetTypeName().toStdString());
        // The first read drops what is never stored (counts, the computed mark of the
        // bars); from then on a load and a save change nothing.
        const QByteArray first = Store(*Load<CReport>(Store(*pReport)));
        auto pRead = Load<CReport>(first);
        ASSERT_NE(pRead, nullptr);
        EXPECT_EQ(pRead->m_nClassDataVersion, pReport->GetClassDataVersion());
        EXPECT_EQ(Store(*pRead), first);
        // The archive puts the class name directly before the object's data. The eight bytes after
        // it are two four-byte integers, the record version and then the chart's data version.
        EXPECT_EQ(first.mid(first.indexOf(pReport->GetRuntimeClass()->GetClassName().toLatin1()) +
                                pReport->GetRuntimeClass()->GetClassName().size(),
                            8),
                  IntBytes({CReport::kRecordVersion, pReport->GetClassDataVersion()}));
    }
    auto pGraphRead = Load<CLineGraph>(Store(*pGraph));
    ASSERT_NE(pGraphRead, nullptr);
    EXPECT_EQ(pGraphRead->m_aPoints.size(), pGraph->m_aPoints.size());
    // Compares the valid mark as well as the value, since the older layout wrote only a year and a
    // value for each point.
    for (size_t i = 0; i < pGraph->m_aPoints.size(); ++i) {
        EXPECT_EQ(pGraphRead->m_aPoints[i].y, pGraph->m_aPoints[i].y) << i;
        EXPECT_EQ(pGraphRead->m_aPoints[i].valid, pGraph->m_aPoints[i].valid) << i;
    }
    EXPECT_TRUE(pGraphRead->m_bUseVariableRange);
    auto pSlicesRead = Load<CRptSliceBar>(Store(*pSlices));
    ASSERT_NE(pSlicesRead, nullptr);
    EXPECT_FALSE(pSlicesRead->m_bAverageMode);
    auto pBarRead = Load<CRptFloatingBar>(Store(*pBar));
    ASSERT_NE(pBarRead, nullptr);
    EXPECT_FALSE(pBarRead->m_b3D);
}

} // namespace
