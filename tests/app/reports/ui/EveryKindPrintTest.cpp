// Print Preview and Print of every report kind drawn at the printer's resolution: the preview
// lays out the page that prints, orientation included.

#include "app/charts/ChartsFixture.h"
#include "PrintedPages.h"

#include "app/charts/LineGraph.h"
#include "app/charts/RptFloatingBar.h"
#include "app/charts/RptSliceBar.h"
#include "app/charts/ScatterPlot.h"
#include "app/groups/Operator.h"
#include "app/reports/BarChart.h"
#include "app/reports/CutPoints.h"
#include "app/reports/Gauge.h"
#include "app/reports/Histogram.h"
#include "app/reports/PercentileBarChart.h"
#include "app/reports/Pie.h"
#include "app/reports/ui/ReportPrint.h"
#include "app/studentreports/RptIndividualStudent.h"
#include "app/studentreports/RptSchoolPerformance.h"
#include "app/tables/CrossTab.h"
#include "app/tables/FrequencyTable.h"
#include "app/tables/QuestionsTable.h"
#include "app/tables/SurrealCrosstab.h"
#include "app/tables/Table.h"

#include <QPrinter>

namespace {

// At 100 dots per inch a Letter page of 8.5 by 11 inches comes to 850 by 1100 pixels, the size the
// test expects. The same value goes to the printers and to PdfPage, so that the preview and the
// printed page lie on one pixel grid.
constexpr int kDpi = 100;

class EveryKindPrintTest : public ChartsTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // looked up here before the document is used.
        ChartsTest::SetUp();
        if (HasFatalFailure())
            return;
        // The groups of each category, which the category tables count.
        m_doc.m_filters.CreateVariableFilters(&m_doc.m_dictionary);
    }

    // The three kinds of students as visible groups of the list, with their positions.
    static std::vector<int> AddKinds(CFilterList &list)
    {
        // The positions are read back with IndexOf rather than taken as 0, 1 and 2, because a list
        // may hold filters before the kinds are added, as a new list does in the percentile bar
        // chart below.
        std::vector<int> indexes;
        for (int kind = 1; kind <= 3; ++kind) {
            CFilter *pGroup = AddEqualsGroup(list, QStringLiteral("Kind %1").arg(kind), kKind, kind);
            pGroup->SetVisible();
            indexes.push_back(list.IndexOf(pGroup));
        }
        return indexes;
    }

    std::unique_ptr<COperator> Mean(int year)
    {
        // The caller owns the operator and passes it on to the report, so each report needs a call
        // of its own.
        std::unique_ptr<COperator> pOperator = COperator::CreateOperator(OT_MEAN);
        pOperator->SetDocument(&m_host);
        pOperator->SetVariable(kScore, 0);
        pOperator->SetYear(year, 0);
        return pOperator;
    }

    // A new report of the project, attached as the program attaches one before its dialog.
    template <class T> std::unique_ptr<T> New()
    {
        auto p = std::make_unique<T>();
        Adopt(*p);
        return p;
    }

    // A report of the kind set up on the project as its settings dialog would leave it.
    std::unique_ptr<CReport> Make(int type)
    {
        // The checks inside the cases are EXPECT and not ASSERT, since an ASSERT can't be used in
        // a function that returns a value. A failed setup step is therefore recorded and the
        // report is still returned.
        switch (type) {
        case RT_BARCHART: {
            // The kinds are added straight to the report's own list, so the stored indexes are
            // positions in that same list.
            auto p = New<CBarChart>();
            p->m_aGroupIndexes = AddKinds(p->m_groupsOfInterest);
            p->SetOperator(COperator::CreateOperator(OT_MEAN));
            p->SetVariable(kScore);
            p->m_nChartYear = kLastYear;
            return p;
        }
        case RT_PERCENTILEBARCHART: {
            auto p = New<CPercentileBarChart>();
            // This kind takes its groups through SetGroups, so list and indexes are prepared
            // outside the report and handed over together. The filter a new list already has at
            // position 1 is hidden first, while AddKinds makes its three groups visible.
            CFilterList groups;
            groups.GetFilter(1)->Hide();
            const std::vector<int> indexes = AddKinds(groups);
            p->SetGroups(groups, indexes);
            p->SetVariable(kScore);
            p->SetYear(kLastYear);
            p->SetSectionCount(4);
            return p;
        }
        case RT_FLOATINGBAR: {
            auto p = New<CRptFloatingBar>();
            p->SetYear(kLastYear);
            CSlicedVariable v;
            v.SetVariable(kScore, &m_doc.m_dictionary);
            // The call inside the check is the setup step itself. It needs the variable set on the
            // line before, and the finished slices are then put into the report's list.
            EXPECT_TRUE(v.SetDefaultSlices(4, 2, &m_doc));
            p->m_aVariables = {v};
            p->m_aGroupIndexes = AddKinds(p->m_groupsOfInterest);
            return p;
        }
        case RT_SLICEBAR: {
            auto p = New<CRptSliceBar>();
            p->SetYear(kLastYear);
            p->m_bAverageMode = TRUE;
            CSlicedVariable v;
            v.SetVariable(kScore, &m_doc.m_dictionary);
            // The cut points must be in v before it is assigned to the report, because later
            // changes to v would not reach the report's own member.
            CutPoints::SetDefaultCutPoints(0, 100, 4, FALSE, v);
            p->m_slicedVariable = v;
            AddEqualsGroup(p->m_globalGroups, QStringLiteral("School 1"), kSchool, 1);
            AddEqualsGroup(p->m_mainGroup, QStringLiteral("Kind 1"), kKind, 1);
            AddEqualsGroup(p->m_groupsOfInterest, QStringLiteral("Kind 2"), kKind, 2);
            p->m_strGlobalGroupName = QStringLiteral("School 1");
            p->m_strMainGroupName = QStringLiteral("Kind 1");
            return p;
        }
        case RT_HISTOGRAM: {
            auto p = New<CHistogram>();
            p->m_nColumn = kScore;
            p->m_nDataYear = kLastYear;
            p->m_nWidth = 10;
            p->m_bWidthChosen = TRUE;
            return p;
        }
        case RT_LINEGRAPH: {
            auto p = New<CLineGraph>();
            // The graph covers the years from first to last for one column. Variables mode is off,
            // and the positions returned by AddKinds are dropped because this report is given only
            // the list.
            p->m_nStartYear = kFirstYear;
            p->m_nEndYear = kLastYear;
            p->m_nQuestion = CLineGraph::kQuestionAverage;
            p->m_bVariablesMode = FALSE;
            p->m_aVariableColumns = {kScore};
            AddKinds(p->m_groups);
            return p;
        }
        case RT_SCATTERPLOT: {
            auto p = New<CScatterPlot>();
            // The score serves both axes, with its first year as X and its last year as Y.
            p->m_nVariableX = kScore;
            p->m_nYearX = kFirstYear;
            p->m_nVariableY = kScore;
            p->m_nYearY = kLastYear;
            return p;
        }
        case RT_PIE: {
            auto p = New<CPie>();
            p->SetVariable(kKind);
            p->m_nDataYear = kLastYear;
            return p;
        }
        case RT_GAUGE: {
            auto p = New<CGauge>();
            p->m_nGaugeYear = kLastYear;
            AddEqualsGroup(p->m_groupsOfInterest, QStringLiteral("Kind 2"), kKind, 2);
            return p;
        }
        case RT_SURREALCROSSTAB: {
            auto p = New<CSurrealCrosstab>();
            p->SetRowVariable(kKind);
            p->SetColumnVariable(kKind);
            p->SetCrosstabYear(kLastYear);
            return p;
        }
        case RT_TABLE: {
            // The row groups are created in the fixture's m_groups, which outlives the report, and
            // not in a list local to this block. AddFilter then enters each group in the report's
            // row list, and the position it returns is what m_anRowGroups keeps.
            auto p = New<CTable>();
            EXPECT_TRUE(p->SetOperator(Mean(kLastYear)));
            // Two measures of the same column, one for each year, whereas the operator above is
            // set to the last year only.
            const std::vector<CVariableItem> measures = {{kScore, kFirstYear, 0}, {kScore, kLastYear, 0}};
            EXPECT_TRUE(p->SetMeasures(&measures, FALSE));
            for (int kind = 1; kind <= 3; ++kind)
                p->m_anRowGroups.push_back(p->m_RowGroups.AddFilter(
                    AddEqualsGroup(m_groups, QStringLiteral("Kind %1").arg(kind), kKind, kind)));
            return p;
        }
        case RT_CROSSTAB: {
            // Three kinds as rows and two schools as columns give six cells. The first argument of
            // SetGroups tells the two lists apart: FALSE for the rows, TRUE for the columns.
            auto p = New<CCrossTab>();
            CFilterList rows;
            CFilterList columns;
            const std::vector<int> rowIndexes = AddKinds(rows);
            std::vector<int> columnIndexes;
            for (int school = 1; school <= 2; ++school)
                columnIndexes.push_back(
                    columns.IndexOf(AddEqualsGroup(columns, QStringLiteral("School %1").arg(school), kSchool, school)));
            p->SetGroups(FALSE, &rows, &rowIndexes);
            p->SetGroups(TRUE, &columns, &columnIndexes);
            p->SetOperator(Mean(kLastYear));
            p->m_nYear = kLastYear;
            return p;
        }
        case RT_QUESTIONSTABLE: {
            auto p = New<CQuestionsTable>();
            p->m_aGroupIndexes = AddKinds(p->m_groupsOfInterest);
            p->SetVariable(kScore);
            p->m_nYear = kLastYear;
            p->m_bCounts = TRUE;
            return p;
        }
        case RT_FREQUENCYTABLE: {
            auto p = New<CFrequencyTable>();
            p->m_nVariable = kKind;
            p->m_nYear = kLastYear;
            return p;
        }
        // These two kinds stay as New leaves them, because the test neither computes them nor
        // expects a drawing from them.
        case RT_INDIVIDUALSTUDENT: return New<CRptIndividualStudent>();
        case RT_SCHOOLPERFORMANCE: return New<CRptSchoolPerformance>();
        }
        // A type without a case ends here, and the test stops at it with the type's number.
        return nullptr;
    }

    // The printer as the user set it up: a Letter page upright.
    static void SetUp(QPrinter &printer)
    {
        // An overload for printers, apart from the fixture's own SetUp. The PDF format needs no
        // real printer, and the resolution set here replaces the much finer one of the
        // HighResolution mode the printers are made with.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(kDpi);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setPageOrientation(QPageLayout::Portrait);
    }

    CFilterList m_groups;
};

TEST_F(EveryKindPrintTest, PreviewShowsThePageThatPrintsForEveryKind)
{
    // The loop relies on the type codes running without a gap from RT_BARCHART to
    // RT_SCHOOLPERFORMANCE, each with a case in Make. A new code between them needs a case there
    // too.
    for (int type = RT_BARCHART; type <= RT_SCHOOLPERFORMANCE; ++type) {
        std::unique_ptr<CReport> pReport = Make(type);
        ASSERT_NE(pReport, nullptr) << type;
        pReport->SetName(QStringLiteral("Kind %1").arg(type));
        const QString kind = pReport->GetTypeName();
        SCOPED_TRACE(kind.toStdString());
        // The sheets and the school report are printed elsewhere; their page stays empty.
        const bool draws = type != RT_INDIVIDUALSTUDENT && type != RT_SCHOOLPERFORMANCE;
        if (draws) {
            // The report is computed once, before both the preview and the print, so the two draw
            // the same results.
            EXPECT_TRUE(pReport->Compute());
            EXPECT_TRUE(pReport->IsComputed());
        }

        // The preview dialog keeps using this printer, so it is declared first and is destroyed
        // after the dialog.
        QPrinter previewed(QPrinter::HighResolution);
        SetUp(previewed);
        const std::unique_ptr<QPrintPreviewDialog> dialog = MakeReportPreview(previewed, *pReport, nullptr);
        dialog->resize(900, 700);
        // The preview lays out its pages when it is shown, and the pending events are handled
        // before PreviewPages reads the scene.
        dialog->show();
        QCoreApplication::processEvents();
        const std::vector<QImage> pages = printed::PreviewPages(*dialog);
        dialog->close();

        // A second printer with the same setup keeps the print independent of whatever the preview
        // changed on the first one, such as the orientation.
        QPrinter printer(QPrinter::HighResolution);
        SetUp(printer);
        const QString pdf = m_dir.filePath(QStringLiteral("kind%1.pdf").arg(type));
        printer.setOutputFileName(pdf);
        // The two kinds that don't draw must return FALSE, yet their PDF still has to hold a
        // readable empty page, as the checks below ask.
        EXPECT_EQ(PrintReport(printer, *pReport), draws ? TRUE : FALSE);
        const QImage print = printed::PdfPage(pdf, kDpi);

        ASSERT_EQ(pages.size(), 1u);
        ASSERT_FALSE(print.isNull());
        const QImage &preview = pages[0];
        // Saved ahead of the comparisons, so that the pictures are there to look at when one of
        // them fails.
        printed::SavePair(preview, print, QStringLiteral("kind%1").arg(type));
        // A Letter page at the printer's resolution, turned for the crosstab only.
        const bool landscape = kind == QStringLiteral("Crosstab");
        EXPECT_EQ(print.size(), landscape ? QSize(1100, 850) : QSize(850, 1100));
        EXPECT_EQ(preview.size(), print.size());
        // The same drawing at the same place.
        const QRect ink = printed::InkBounds(print);
        // For an empty page both rectangles should be null and their edges equal, so the loop
        // below passes for the kinds that don't draw as well.
        EXPECT_EQ(ink.isEmpty(), !draws);
        const QRect previewInk = printed::InkBounds(preview);
        for (const auto &[a, b] :
             {std::pair(ink.left(), previewInk.left()), std::pair(ink.top(), previewInk.top()),
              std::pair(ink.right(), previewInk.right()), std::pair(ink.bottom(), previewInk.bottom())})
            EXPECT_NEAR(a, b, 2) << "ink of the print " << ink.x() << ',' << ink.y() << ' ' << ink.width() << 'x'
                                 << ink.height() << ", of the preview " << previewInk.x() << ',' << previewInk.y()
                                 << ' ' << previewInk.width() << 'x' << previewInk.height();
        // Half a percent of the page may differ: 850 * 1100 / 200 is 4675 pixels. DifferingPixels
        // compares only the area the two pictures share, so the size check above has to go with
        // it.
        EXPECT_LT(printed::DifferingPixels(preview, print), print.width() * print.height() / 200);
    }
}

} // namespace
