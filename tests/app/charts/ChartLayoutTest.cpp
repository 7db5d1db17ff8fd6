// Every chart kind keeps its ink inside the rectangle it is given, at window sizes from small
// to large and on a printed page, with long group names, category names and title; and the
// title stays a legible size instead of shrinking with its length.

#include "ChartsFixture.h"

#include "app/charts/LineGraph.h"
#include "app/charts/RptFloatingBar.h"
#include "app/charts/RptSliceBar.h"
#include "app/charts/ScatterPlot.h"
#include "app/reports/BarChart.h"
#include "app/reports/CutPoints.h"
#include "app/reports/Gauge.h"
#include "app/reports/Histogram.h"
#include "app/reports/PercentileBarChart.h"
#include "app/reports/Pie.h"

#include <QDir>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>

#include <functional>

namespace {

const QString kLongTitle = QStringLiteral("Average mathematics scores of every group of students in all the schools "
                                          "of the district, compared with the year before and the goal");
const QString kKindNames[3] = {QStringLiteral("Students of the first kind in every school of the district"),
                               QStringLiteral("Students of the second kind in every school of the district"),
                               QStringLiteral("Students of the third kind in every school of the district")};
const QString kMainGroup = QStringLiteral("Every student enrolled in the first school of the district");

// The background outside the drawing: any other colour there is ink that spilled.
constexpr QRgb kOutside = qRgb(255, 0, 255);

// Builds every chart kind on the same test data and measures the pixels of the result. The factory
// methods are public and share one signature, so that the kKinds table outside the class can point
// to them and a single test can go through them all.
class ChartLayoutTest : public ChartsTest
{
protected:
    void SetUp() override
    {
        ChartsTest::SetUp();
        // A fatal failure in the base's SetUp returns from that function only, so it is asked for
        // here before m_doc is used.
        if (HasFatalFailure())
            return;
        // The kinds' category names are the pie's legend.
        CPerennialColumnDesc kind;
        ASSERT_TRUE(m_doc.m_dictionary.GetPerennialColumnDesc(kKind, kind));
        CCategoryArray categories;
        categories.AddMissingValues();
        // Name i belongs to category value i + 1, the same value AddKinds filters by, so legend
        // texts and group names agree.
        for (int i = 0; i < 3; ++i)
            categories.Add(i + 1, QString::number(i + 1), kKindNames[i]);
        kind.SetCategoryArray(categories);
        // kind is a local description, so the new categories reach the dictionary only by being
        // set again.
        ASSERT_TRUE(m_doc.m_dictionary.SetPerennialColumnDesc(kKind, kind));
        m_host.SetRecordCutoff(5);
    }

public:
    // The three kinds as visible groups of the list, with their positions.
    static std::vector<int> AddKinds(CFilterList &list)
    {
        std::vector<int> indexes;
        for (int i = 0; i < 3; ++i) {
            CFilter *pGroup = AddEqualsGroup(list, kKindNames[i], kKind, i + 1);
            pGroup->SetVisible();
            // The position is asked of the list and not taken to be i: a new list already has a
            // filter 1, which PercentileBarChart hides before it adds the kinds.
            indexes.push_back(list.IndexOf(pGroup));
        }
        return indexes;
    }

    std::unique_ptr<CReport> BarChart()
    {
        auto pChart = std::make_unique<CBarChart>();
        // The indexes are positions in this very list, so the kinds are added to the chart's own
        // groups and not to a copy.
        pChart->m_aGroupIndexes = AddKinds(pChart->m_groupsOfInterest);
        pChart->SetOperator(COperator::CreateOperator(OT_MEAN));
        pChart->SetVariable(kScore);
        pChart->m_nChartYear = kLastYear;
        return pChart;
    }

    std::unique_ptr<CReport> PercentileBarChart()
    {
        auto pChart = std::make_unique<CPercentileBarChart>();
        CFilterList groups;
        // Present in the list from the start; hidden so that it does not count as a visible group
        // beside the kinds.
        groups.GetFilter(1)->Hide();
        const std::vector<int> indexes = AddKinds(groups);
        // The list and the indexes go in together, since the positions mean nothing without the
        // list they came from.
        pChart->SetGroups(groups, indexes);
        pChart->SetVariable(kScore);
        pChart->SetYear(kLastYear);
        pChart->SetSectionCount(4);
        pChart->m_bShowCounts = TRUE;
        return pChart;
    }

    std::unique_ptr<CReport> Histogram()
    {
        auto pChart = std::make_unique<CHistogram>();
        pChart->m_nColumn = kScore;
        pChart->m_nDataYear = kLastYear;
        pChart->m_nWidth = 10;
        pChart->m_bWidthChosen = TRUE;
        // No kinds are compared here, so the long group name comes from the global group.
        AddEqualsGroup(pChart->m_globalGroups, kMainGroup, kSchool, 1);
        return pChart;
    }

    std::unique_ptr<CReport> Pie()
    {
        auto pChart = std::make_unique<CPie>();
        // Charting kKind itself brings in the three long category names that SetUp stored.
        pChart->SetVariable(kKind);
        pChart->m_nDataYear = kLastYear;
        AddEqualsGroup(pChart->m_globalGroups, kMainGroup, kSchool, 1);
        return pChart;
    }

    std::unique_ptr<CReport> Gauge()
    {
        auto pChart = std::make_unique<CGauge>();
        pChart->m_nGaugeYear = kLastYear;
        AddEqualsGroup(pChart->m_globalGroups, kMainGroup, kSchool, 1);
        // The second kind within the first school, so the gauge has two long group names to place,
        // besides the long redline label set below.
        AddEqualsGroup(pChart->m_groupsOfInterest, kKindNames[1], kKind, 2);
        pChart->m_fRedline = 0.4f;
        pChart->m_bUseLabel = TRUE;
        pChart->m_strRedlineLabel = QStringLiteral("The district's goal for the second kind of students");
        return pChart;
    }

    std::unique_ptr<CReport> LineGraph()
    {
        auto pChart = std::make_unique<CLineGraph>();
        pChart->m_nStartYear = kFirstYear;
        pChart->m_nEndYear = kLastYear;
        pChart->m_nQuestion = CLineGraph::kQuestionAverage;
        // One column and three groups: the long names to place come from the groups, not from the
        // variables.
        pChart->m_bVariablesMode = FALSE;
        pChart->m_aVariableColumns = {kScore};
        AddKinds(pChart->m_groups);
        return pChart;
    }

    std::unique_ptr<CReport> ScatterPlot()
    {
        auto pChart = std::make_unique<CScatterPlot>();
        // The same score on both axes, 2001 across and 2002 upwards, for the students of one
        // school.
        pChart->m_nVariableX = kScore;
        pChart->m_nYearX = 2001;
        pChart->m_nVariableY = kScore;
        pChart->m_nYearY = 2002;
        AddEqualsGroup(pChart->m_globalGroups, kMainGroup, kSchool, 1);
        return pChart;
    }

    std::unique_ptr<CReport> FloatingBar()
    {
        auto pChart = std::make_unique<CRptFloatingBar>();
        pChart->SetYear(kLastYear);
        CSlicedVariable v;
        v.SetVariable(kScore, &m_doc.m_dictionary);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and would not
        // compile in a function that returns a pointer.
        EXPECT_TRUE(v.SetDefaultSlices(4, 2, &m_doc));
        pChart->m_aVariables = {v};
        pChart->m_aGroupIndexes = AddKinds(pChart->m_groupsOfInterest);
        return pChart;
    }

    std::unique_ptr<CReport> SliceBar()
    {
        auto pChart = std::make_unique<CRptSliceBar>();
        pChart->SetYear(kLastYear);
        pChart->m_bAverageMode = TRUE;
        CSlicedVariable v;
        v.SetVariable(kScore, &m_doc.m_dictionary);
        CutPoints::SetDefaultCutPoints(0, 100, 4, FALSE, v);
        pChart->m_slicedVariable = v;
        AddEqualsGroup(pChart->m_globalGroups, kMainGroup, kSchool, 1);
        AddEqualsGroup(pChart->m_mainGroup, kKindNames[0], kKind, 1);
        AddEqualsGroup(pChart->m_groupsOfInterest, kKindNames[1], kKind, 2);
        AddEqualsGroup(pChart->m_groupsOfInterest, kKindNames[2], kKind, 3);
        // The chart holds these names as strings of their own beside the filter lists, so both are
        // given the same long text.
        pChart->m_strGlobalGroupName = kMainGroup;
        pChart->m_strMainGroupName = kKindNames[0];
        return pChart;
    }

protected:
    // Ink outside the rectangle: pixels that are not the background, beyond a ring of
    // `ring` pixels around it that anti-aliasing of its edge may touch.
    static int InkOutside(const QImage &image, const QRect &inside, int ring)
    {
        // For the printed page, whose drawing spans columns 96 to 959, a ring of 2 keeps columns
        // 94 to 961 out of the count; a ring of 0 keeps exactly the rectangle.
        const QRect kept = inside.adjusted(-ring, -ring, ring, ring);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (kept.contains(x, y))
                    continue;
                // Counts all spilled pixels instead of stopping at the first, so a failure shows
                // how much ink is outside.
                n += !IsBackground(image.pixel(x, y));
            }
        return n;
    }

    // Adds up the differences of the three channels and allows 48 in total: (240, 16, 240) differs
    // by 15 + 16 + 15 = 46 and is background, while (238, 16, 239) differs by 49 and is ink.
    static bool IsBackground(QRgb p)
    {
        return std::abs(qRed(p) - qRed(kOutside)) + std::abs(qGreen(p) - qGreen(kOutside)) +
                   std::abs(qBlue(p) - qBlue(kOutside)) <=
               48;
    }

    // Height of the first run of rows with dark ink from the top of the rectangle: the
    // title's first line, which begins with a capital and holds a descender. A chart may
    // leave the background around its frame: that is no ink.
    static int FirstInkLineHeight(const QImage &image, const QRect &inside)
    {
        const auto inked = [&](int y) {
            // The background test is needed beside the gray one: qGray gives pure magenta (255 *
            // 11 + 255 * 5) / 32 = 127, just under 128, so bare background would pass for dark
            // ink.
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (qGray(image.pixel(x, y)) < 128 && !IsBackground(image.pixel(x, y)))
                    return true;
            return false;
        };
        int y = inside.top();
        while (y <= inside.bottom() && !inked(y))
            ++y;
        // Counts the unbroken run of inked rows from y. If no row has ink, y is already past the
        // bottom and the result is 0, which fails the legibility check.
        int rows = 0;
        while (y + rows <= inside.bottom() && inked(y + rows))
            ++rows;
        return rows;
    }
};

// A kind's factory with the short name used in picture file names and failure traces.
struct ChartKind
{
    const char *name;
    std::unique_ptr<CReport> (ChartLayoutTest::*make)();
};

// The test takes its kinds from this table alone, so a new chart kind is covered once its factory
// has a row here.
const ChartKind kKinds[] = {
    {"barchart", &ChartLayoutTest::BarChart},   {"percentilebar", &ChartLayoutTest::PercentileBarChart},
    {"histogram", &ChartLayoutTest::Histogram}, {"pie", &ChartLayoutTest::Pie},
    {"gauge", &ChartLayoutTest::Gauge},         {"linegraph", &ChartLayoutTest::LineGraph},
    {"scatter", &ChartLayoutTest::ScatterPlot}, {"floatingbar", &ChartLayoutTest::FloatingBar},
    {"slicebar", &ChartLayoutTest::SliceBar},
};

struct DrawingSize
{
    const char *name;
    int width, height; // the window's client area; 0 for a printed Letter page
};

// The narrow window is the only size taller than it is wide, and leaves long texts the least
// width.
const DrawingSize kSizes[] = {
    {"small", 480, 320},
    {"narrow", 420, 640},
    {"large", 1600, 1000},
    {"printed", 0, 0},
};

// A legible title: its first line at least three quarters of a 7 point font high at 96 dpi
// (the height of a capital with a descender below it is about 0.94 of the font's size).
constexpr int kLegibleInk = 7 * 96 * 3 / (72 * 4);

// Each report is computed once and then drawn at every size in turn, so the layout has to follow
// the rectangle passed to Draw and must not depend on an earlier drawing.
TEST_F(ChartLayoutTest, LabelsLegendsAndTitleStayInsideTheDrawing)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    ASSERT_FALSE(pdftoppm.isEmpty()) << "pdftoppm (poppler-utils) is needed to read the printed page";
    // The pictures stay in this folder under the current directory after the test, one or two
    // files for each kind and size.
    const QDir pictures(QDir::current().filePath(QStringLiteral("chart-layout")));
    ASSERT_TRUE(pictures.mkpath(QStringLiteral(".")));

    for (const ChartKind &kind : kKinds) {
        std::unique_ptr<CReport> pReport = (this->*kind.make)();
        Adopt(*pReport);
        pReport->SetName(kLongTitle);
        ASSERT_TRUE(pReport->Compute()) << kind.name;
        pReport->BuildTextVersion();
        for (const DrawingSize &size : kSizes) {
            SCOPED_TRACE(std::string(kind.name) + " " + size.name);
            const QString file = pictures.filePath(QStringLiteral("%1-%2").arg(kind.name, size.name));
            QImage image;
            QRect inside;
            if (size.width) {
                // A margin of background around the window's drawing.
                constexpr int margin = 40;
                image = QImage(size.width + 2 * margin, size.height + 2 * margin, QImage::Format_RGB32);
                // A new QImage has undefined pixels; filling it first makes everything Draw leaves
                // alone read as background.
                image.fill(kOutside);
                // QImage keeps its resolution in dots per meter: 96 / 0.0254 rounds to 3780, which
                // makes font sizes in points come out as on a 96 dpi screen.
                image.setDotsPerMeterX(qRound(96 / 0.0254));
                image.setDotsPerMeterY(qRound(96 / 0.0254));
                inside = QRect(margin, margin, size.width, size.height);
                CDC dc(image);
                // QRect::right() is the last column inside, while CRect's right lies one past it,
                // hence the + 1: a width of 480 from column 40 gives right() 519 and a CRect from
                // 40 to 520.
                EXPECT_TRUE(
                    pReport->Draw(&dc, CRect(inside.left(), inside.top(), inside.right() + 1, inside.bottom() + 1)));
            } else {
                // A landscape Letter page at 300 dpi, an inch of background around the drawing.
                constexpr int dpi = 300;
                {
                    // The writer lives in a block of its own: the PDF is complete only when dc and
                    // pdf are destroyed, and pdftoppm reads it right after.
                    QPdfWriter pdf(file + QStringLiteral(".pdf"));
                    pdf.setPageSize(QPageSize(QPageSize::Letter));
                    pdf.setPageOrientation(QPageLayout::Landscape);
                    // Without margins the page rectangle is the whole sheet, so the background
                    // painted below reaches its edges.
                    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
                    pdf.setResolution(dpi);
                    CDC dc(pdf);
                    // Makes sure the report is drawn as on a printer; otherwise this size would
                    // only repeat the window case.
                    ASSERT_TRUE(dc.IsPrinting());
                    const CRect page(0, 0, pdf.width(), pdf.height());
                    // Painted before the report, since a PDF page has no background color of its
                    // own for InkOutside to recognize.
                    dc.FillSolidRect(page, RGB(qRed(kOutside), qGreen(kOutside), qBlue(kOutside)));
                    CRect drawing = page;
                    drawing.DeflateRect(dpi, dpi, dpi, dpi);
                    EXPECT_TRUE(pReport->Draw(&dc, drawing));
                    // Converts page units at 300 dpi to pixels of the 96 dpi picture: the left
                    // edge goes from 300 to 96, and the width of 2700 on a page 3300 wide becomes
                    // 864.
                    inside = QRect(drawing.left * 96 / dpi, drawing.top * 96 / dpi, drawing.Width() * 96 / dpi,
                                   drawing.Height() * 96 / dpi);
                }
                // With -singlefile no page number is added to the name, so the picture is found
                // under the name loaded next.
                ASSERT_EQ(
                    QProcess::execute(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"),
                                                 QStringLiteral("-singlefile"), file + QStringLiteral(".pdf"), file}),
                    0);
                image = QImage(file + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
                ASSERT_FALSE(image.isNull());
            }
            // Saved before the checks, so that the picture is there to look at when one of them
            // fails.
            image.save(file + QStringLiteral(".png"));
            // A window's rectangle lies on whole pixels and gets no tolerance; the page is scaled
            // down from 300 to 96 dpi, which can blend its edge into neighboring pixels.
            EXPECT_EQ(InkOutside(image, inside, size.width ? 0 : 2), 0);
            // The limit works out to 7 * 96 * 3 / 288 = 7 rows, and serves for the printed page
            // too because that picture is also made at 96 dpi.
            EXPECT_GE(FirstInkLineHeight(image, inside), kLegibleInk);
        }
    }
}

} // namespace
