// Individual student reports stored in the older record layouts, beside a school performance
// report of an older schema: the file loads and the sheets print as from a new report.

#include "StudentReportFixture.h"
#include "../reports/OldReportFile.h"

#include "app/reports/ReportCollection.h"
#include "app/studentreports/RptSchoolPerformance.h"

namespace {

// Writes one section field by field in the order the older layouts hold it. The number of columns
// goes ahead of the columns themselves, as an int, because nothing else marks where the list ends.
// The groups and the slices store themselves at the end. The order is the format: a field moved
// here shifts every value behind it.
void WriteSection(CArchive &ar, ISRSectionInfo &section)
{
    ar << section.m_strSectionTitle << section.m_nSectionYear << section.m_nHeadingColumn
       << static_cast<int>(section.m_aColumns.size());
    for (const int column : section.m_aColumns)
        ar << column;
    ar << section.m_nChartKind << section.m_nChartColumn;
    section.m_ComparisonGroups.Serialize(ar);
    section.m_SlicedVariable.Serialize(ar);
}

TEST_F(StudentReportTest, OlderRecordsLoadAndPrint)
{
    const QStringList students = StudentsOfBothYears(2002, 2003);
    // The three layouts share one body and one expected student list. The recorder is replaced and
    // both job tables are emptied on each pass, since the sheets of the pass before would
    // otherwise still be there when the printed IDs are compared.
    for (const int record : {2, 3, 4}) {
        SCOPED_TRACE("record " + std::to_string(record));
        m_run = RecordedRun();
        for (const char *table : {"Report_Jobs", "Batch_Jobs"})
            m_doc.m_pReportsDatabase->Execute(QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(table)),
                                              dbFailOnError);
        CFilterList global;
        // The performance report writes no body of its own. It stands first, so the sheets report
        // behind it is read right only when the reader leaves the archive at the proper place
        // after it.
        const OldReportObject performance{"CRptSchoolPerformance", 0, [](CArchive &) {}};
        OldReportRecord common;
        common.recordVersion = record;
        common.name = QStringLiteral("Spring sheets");
        common.pGlobalGroups = &global;
        const OldReportObject sheets{"CRptIndividualStudent", 256, [&](CArchive &ar) {
                                         common.Write(ar);
                                         ar << 2;
                                         for (ISRSectionInfo &section : m_report.m_aSectionInfo)
                                             WriteSection(ar, section);
                                         ar << 1; // the school's average
                                     }};
        CReportCollection collection;
        collection.SetDocument(&m_doc);
        // Both objects go through the collection's own Serialize, as a whole file would, so the
        // folder name, the order and the classes of the reports are checked along with their
        // fields.
        LoadBytes(OldReportFile({performance, sheets}), [&](CArchive &ar) { collection.Serialize(ar); });
        ASSERT_EQ(collection.GetCount(), 2);
        EXPECT_EQ(collection.GetFolderName(0), QStringLiteral("Kept"));
        auto *pPerformance = dynamic_cast<CRptSchoolPerformance *>(collection.GetAt(0));
        ASSERT_NE(pPerformance, nullptr);
        EXPECT_TRUE(pPerformance->GetChildReports().empty());
        auto *pReport = dynamic_cast<CRptIndividualStudent *>(collection.GetAt(1));
        ASSERT_NE(pReport, nullptr);
        Adopt(*pReport);
        EXPECT_EQ(pReport->GetName(), QStringLiteral("Spring sheets"));
        EXPECT_EQ(pReport->m_nComparison, 1);
        for (size_t s = 0; s < 2; ++s) {
            const ISRSectionInfo &stored = m_report.m_aSectionInfo[s];
            const ISRSectionInfo &read = pReport->m_aSectionInfo[s];
            EXPECT_EQ(read.m_strSectionTitle, stored.m_strSectionTitle);
            EXPECT_EQ(read.m_nSectionYear, stored.m_nSectionYear);
            EXPECT_EQ(read.m_aColumns, stored.m_aColumns);
            EXPECT_EQ(read.m_nChartColumn, stored.m_nChartColumn);
            EXPECT_EQ(read.m_SlicedVariable.GetLabels(), stored.m_SlicedVariable.GetLabels());
        }

        // Reading the fields back is half of the check. The loaded report must also run to the end
        // and print one sheet for each student of both years, in the same order as the plain query
        // gives them.
        ASSERT_TRUE(pReport->Compute());
        QStringList ids;
        for (const CStudentSheet &sheet : m_run.sheets)
            ids << sheet.m_TextField1.text;
        EXPECT_EQ(ids, students);
        // The sheet draws nothing in a window: its window closes at the first paint.
        EXPECT_FALSE(pReport->Draw(nullptr, CRect()));
    }
}

} // namespace
