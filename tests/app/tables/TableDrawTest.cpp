#include "TableFixture.h"

#include "app/groups/Filter.h"
#include "app/groups/Operator.h"
#include "app/tables/CrossTab.h"
#include "app/tables/Table.h"

#include <QTransform>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Pictures of the table kinds at screen and printer resolutions, saved in the build folder
// to look at, with checks that the texts stay in their regions.
class TableDrawTest : public TableReportTest
{
protected:
    void SetUp() override
    {
        TableReportTest::SetUp();
        for (int i = 0; i < 40; ++i) {
            const QString id = AddPerson(1 + i % 3, 1990 + i % 5);
            AddYear(id, 2002, 1 + i % 2, (i * 37) % 101, (i * 41) % 401);
            AddYear(id, 2003, 1 + i % 2, (i * 53) % 101, (i * 29) % 401);
        }
        OpenCursor();
        m_host.SetRecordCutoff(5);
    }

    // An Advanced Table of the mean of 2003's scores.
    void AdoptMeanOfScores2003(CCrossTab &table)
    {
        Adopt(table);
        std::unique_ptr<COperator> pOperator = COperator::CreateOperator(OT_MEAN);
        pOperator->SetDocument(&m_host);
        pOperator->SetVariable(kScore, 0);
        pOperator->SetYear(2003, 0);
        table.SetOperator(std::move(pOperator));
    }

    static void ExpectInkOnlyInside(const QImage &image, const CRect &page, const char *what)
    {
        const CRect inked = Inked(image, CRect(0, 0, image.width(), image.height()));
        EXPECT_GE(inked.left, page.left) << what;
        EXPECT_GE(inked.top, page.top) << what;
        EXPECT_LE(inked.right, page.right) << what;
        EXPECT_LE(inked.bottom, page.bottom) << what;
    }

    // Each row label's lines of ink, and the first column caption's turned level, at least as
    // high as ReadableInk asks beside the values of the grid's second row; no row label
    // across the top of its row.
    static void ExpectReadableLabels(const QImage &image, const CTablePageLayout &layout, int dpi,
                                     const std::string &file)
    {
        const int readable = ReadableInk(image, layout.GetCellRect(1, 0), dpi);
        ASSERT_GT(readable, 0) << file;
        const int rowRight = layout.GetRowAxisBar().left;
        for (int r = 0; r < layout.m_nRows; ++r) {
            const CRect cell = layout.GetCellRect(r, 0);
            const std::vector<int> bands =
                InkBands(image, CRect(layout.m_rectRowCaptions.left, cell.top, rowRight, cell.bottom));
            EXPECT_GE(Tallest(bands), readable) << file << " row " << r;
            int crossing = 0;
            for (int x = layout.m_rectRowCaptions.left; x < rowRight; ++x)
                crossing += IsInk(image, x, cell.top);
            EXPECT_EQ(crossing, 0) << file << " row " << r;
        }
        // The first caption rises at 45 degrees from the centre of its column; a picture of
        // its column's width, turned, shows its lines level.
        CRect captions = layout.m_rectColumnCaptions;
        captions.bottom = layout.GetColumnAxisBar().top;
        const int x = layout.GetCellRect(0, 0).CenterPoint().x;
        const QImage caption = image.copy(QRect(x - 2, captions.top, layout.m_sizeCell.cx, captions.Height()))
                                   .convertToFormat(QImage::Format_ARGB32)
                                   .transformed(QTransform().rotate(45), Qt::SmoothTransformation);
        EXPECT_GE(Tallest(InkBands(caption, CRect(0, 0, caption.width(), caption.height()))), readable)
            << file << " first caption";
    }

    CFilterList m_groups;
};

TEST_F(TableDrawTest, TableAtScreenAndPrinterResolution)
{
    CTable table;
    Adopt(table);
    std::unique_ptr<COperator> pOperator = COperator::CreateOperator(OT_MEAN);
    pOperator->SetDocument(&m_host);
    table.SetOperator(std::move(pOperator));
    std::vector<CVariableItem> measures{{kScore, 2002, 0}, {kScore, 2003, 0}, {kDecimal, 2002, 0}, {kDecimal, 2003, 0}};
    table.SetMeasures(&measures, FALSE);
    for (const auto &[name, kind] : {std::pair{"Alpha students", 1}, std::pair{"Beta", 2}, std::pair{"Gamma", 3}})
        table.m_anRowGroups.push_back(
            table.m_RowGroups.AddFilter(AddEqualsGroup(m_groups, QString::fromLatin1(name), kKind, kind)));
    table.SetName(QStringLiteral("Math and decimal scores"));
    table.m_bShowCount = TRUE;
    table.m_bLongitudinal = TRUE;
    table.m_bShowPercent = TRUE;
    ASSERT_TRUE(table.Compute());
    ASSERT_TRUE(table.m_bLongitudinal);

    for (const auto &[width, height, dpi, file] :
         {std::tuple{1300, 780, 96, "table_96.png"}, std::tuple{6500, 3900, 600, "table_600.png"}}) {
        const QImage image = Render(table, width, height, dpi);
        SavePicture(image, file);
        ExpectInkOnlyInside(image, CRect(0, 0, width, height), file);
        // The footer carries the question and the legend of retained percentages.
        EXPECT_FALSE(Inked(image, table.m_rectFooter).IsRectEmpty()) << file;
        EXPECT_EQ(table.BuildLongitudinalLegend(), 2);
        ASSERT_EQ(table.m_aLegend.size(), 2u);
        EXPECT_EQ(table.m_aLegend[0].strName, QStringLiteral("NRT Math "));
        // The column captions rise inside the caption region above the cells.
        CRect captions = table.m_rectColumnCaptions;
        captions.bottom = table.GetColumnAxisBar().top;
        EXPECT_FALSE(Inked(image, captions).IsRectEmpty()) << file;
        // Values end inside their cells: the strip right of the grid stays white.
        EXPECT_TRUE(Inked(image, CRect(table.m_rectCells.right + dpi / 8, table.m_rectCells.top, width,
                                       table.m_rectCells.bottom))
                        .IsRectEmpty())
            << file;
    }
}

TEST_F(TableDrawTest, AdvancedTableAtScreenAndPrinterResolution)
{
    CCrossTab table;
    AdoptMeanOfScores2003(table);
    CFilterList rows, columns;
    std::vector<int> rowIndexes, columnIndexes;
    for (const auto &[name, kind] : {std::pair{"Alpha", 1}, std::pair{"Beta", 2}, std::pair{"Gamma", 3}})
        rowIndexes.push_back(rows.IndexOf(AddEqualsGroup(rows, QString::fromLatin1(name), kKind, kind)));
    for (int school = 1; school <= 2; ++school)
        columnIndexes.push_back(
            columns.IndexOf(AddEqualsGroup(columns, QStringLiteral("School number %1").arg(school), kSchool, school)));
    table.SetGroups(FALSE, &rows, &rowIndexes);
    table.SetGroups(TRUE, &columns, &columnIndexes);
    table.SetName(QStringLiteral("Math by school"));
    table.m_bShowCount = TRUE;
    ASSERT_TRUE(table.Compute());
    for (const auto &[width, height, dpi, file] :
         {std::tuple{1000, 400, 96, "advanced_table_96.png"}, std::tuple{6500, 3900, 600, "advanced_table_600.png"}}) {
        const QImage image = Render(table, width, height, dpi);
        SavePicture(image, file);
        const CRect page = CTablePageLayout::FitTablePage(CRect(0, 0, width, height), FALSE);
        ExpectInkOnlyInside(image, page, file);
        // Even rows are shaded, odd rows are not.
        const CRect first = table.GetCellRect(0, 0);
        const CRect second = table.GetCellRect(1, 0);
        EXPECT_EQ(At(image, first.left + 3, first.top + 3), CTablePageLayout::kShade) << file;
        EXPECT_EQ(At(image, second.left + 3, second.top + 3), RGB(255, 255, 255)) << file;
    }
}

// Groups named as a district names them give long row labels. With four groups and with
// twenty-four, on screen and on a printer page, the lines of ink of each row label and of the
// first column caption (turned level) are at least three quarters as high as the values'
// digits, the table's body text, and never lower than a 7-point capital; no row label runs
// into the next row.
TEST_F(TableDrawTest, LongGroupNamesKeepReadableLabels)
{
    const char *names[] = {"Date of Birth greater than 01/01/2015", "Reading Score between 300 and 399",
                           "Date of Birth less than 01/01/1992", "Reading Score between 200 and 299"};
    for (const int groups : {4, 24}) {
        CTable table;
        Adopt(table);
        std::unique_ptr<COperator> pOperator = COperator::CreateOperator(OT_MEAN);
        pOperator->SetDocument(&m_host);
        table.SetOperator(std::move(pOperator));
        std::vector<CVariableItem> measures{{kScore, 2002, 0}, {kScore, 2003, 0}, {kDecimal, 2003, 0}};
        table.SetMeasures(&measures, FALSE);
        CFilterList list;
        for (int g = 0; g < groups; ++g) {
            const QString name =
                QString::fromLatin1(names[g % 4]) + (g < 4 ? QString() : QStringLiteral(" (%1)").arg(g));
            table.m_anRowGroups.push_back(table.m_RowGroups.AddFilter(AddEqualsGroup(list, name, kKind, 1 + g % 3)));
        }
        table.SetName(QStringLiteral("Scores by group"));
        ASSERT_TRUE(table.Compute());

        // The report window of a 1366 x 768 screen, and a landscape letter page at 600 dpi.
        for (const auto &[width, height, dpi] : {std::tuple{1100, 560, 96}, std::tuple{6300, 4800, 600}}) {
            const std::string file = "table_" + std::to_string(groups) + "_long_names_" + std::to_string(dpi) + ".png";
            const QImage image = Render(table, width, height, dpi);
            SavePicture(image, file.c_str());
            ExpectReadableLabels(image, table, dpi, file);
        }
    }
}

// The Advanced Table draws its labels by the same rule: long row and column group names stay
// readable on screen and on paper.
TEST_F(TableDrawTest, AdvancedTableLongGroupNamesKeepReadableLabels)
{
    CCrossTab table;
    AdoptMeanOfScores2003(table);
    CFilterList rows, columns;
    std::vector<int> rowIndexes, columnIndexes;
    for (int kind = 1; kind <= 3; ++kind)
        rowIndexes.push_back(rows.IndexOf(
            AddEqualsGroup(rows, QStringLiteral("Reading Score between %1 and %2").arg(kind * 100).arg(kind * 100 + 99),
                           kKind, kind)));
    for (int school = 1; school <= 2; ++school)
        columnIndexes.push_back(columns.IndexOf(
            AddEqualsGroup(columns, QStringLiteral("Lincoln Elementary School of the North District %1").arg(school),
                           kSchool, school)));
    table.SetGroups(FALSE, &rows, &rowIndexes);
    table.SetGroups(TRUE, &columns, &columnIndexes);
    table.SetName(QStringLiteral("Math by school"));
    ASSERT_TRUE(table.Compute());
    for (const auto &[width, height, dpi] : {std::tuple{1100, 560, 96}, std::tuple{6300, 4800, 600}}) {
        const std::string file = "advanced_table_long_names_" + std::to_string(dpi) + ".png";
        const QImage image = Render(table, width, height, dpi);
        SavePicture(image, file.c_str());
        ExpectReadableLabels(image, table, dpi, file);
    }
}

} // namespace
