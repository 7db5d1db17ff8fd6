/*
 * Tests the chart classes from plain data up to drawing and storage: defaults, refused counts and
 * indexes, sections built from a scale, the position of drawn text, and bar and float bar charts
 * loaded from and saved to a database. Small helpers flatten a chart into one string, so a single
 * comparison covers the number of bars, their order, labels and values. The drawing checks look
 * for dark pixels in given rows. The database tests insert rows with plain SQL, load or save a
 * chart, then compare its status, its contents and the text written to errors.txt.
 */
#include "SqlRows.h"

#include "rctrllib/RChartBar.h"
#include "rctrllib/RChartFloatBar.h"
#include "rctrllib/RChartHistogram.h"
#include "rctrllib/RChartLineGraph.h"
#include "rctrllib/RChartMultiBar.h"
#include "rctrllib/RChartScatterPlot.h"
#include "rctrllib/RChartSliceBar.h"

#include "platform/gdi/Canvas.h"
#include "rdatalib/ReportsDb.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Writes each bar as label/sublabel=value with a space between bars, such as "a/sa=-10 b/sb=20".
// The order in the string is the index order in the chart, so tests can see sorting too.
QString Bars(const CRChartBar &chart)
{
    QStringList out;
    for (int i = 0; i < chart.GetBarCount(); ++i) {
        int value = 0;
        QString label, sub;
        chart.GetBarValue(i, value);
        chart.GetBarLabel(i, label);
        chart.GetBarSubLabel(i, sub);
        // The two-string arg fills %1 and %2 in one pass and leaves %3 for the number.
        out << QStringLiteral("%1/%2=%3").arg(label, sub).arg(value);
    }
    return out.join(QLatin1Char(' '));
}

// Adds the bar's minimum after @ and its section heights after the colon: "one/o@5:10,20,30" is a
// bar that starts at 5 with three sections. The section count belongs to the chart, so the same
// number of heights is read for every bar.
QString Bars(const CRChartFloatBar &chart)
{
    QStringList out;
    for (int i = 0; i < chart.GetBarCount(); ++i) {
        int min = 0;
        QString label, sub;
        chart.GetBarMin(i, min);
        chart.GetBarLabel(i, label);
        chart.GetBarSubLabel(i, sub);
        QStringList heights;
        for (int s = 0; s < chart.GetSectionCount(); ++s) {
            int h = 0;
            chart.GetSectionHeight(i, s, h);
            heights << QString::number(h);
        }
        out << QStringLiteral("%1/%2@%3:%4").arg(label, sub).arg(min).arg(heights.join(QLatin1Char(',')));
    }
    return out.join(QLatin1Char(' '));
}

// A slice bar is a single stack, so the heights alone, joined by commas, describe it.
QString Sections(const CRChartSliceBar &chart)
{
    QStringList out;
    for (int i = 0; i < chart.GetSectionCount(); ++i) {
        int h = 0;
        chart.GetSectionHeight(i, h);
        out << QString::number(h);
    }
    return out.join(QLatin1Char(','));
}

TEST(Chart, NewBarChartHasOneDefaultBarAndItsResources)
{
    CRChartBar chart;
    EXPECT_EQ(Bars(chart), "Label/SubLabel=0");
    EXPECT_TRUE(chart.m_bShowSubLabels);
    EXPECT_FLOAT_EQ(chart.GetBarToSpaceRatio(), 0.667f);
    EXPECT_EQ(chart.m_strGroupName, "Group");
    EXPECT_EQ(chart.m_strVariableName, "Variable");
    ASSERT_TRUE(chart.m_pLegend && chart.m_pPalette && chart.m_pScale);
    // The palette of a new chart has an id of its own and is not the shared default palette.
    EXPECT_NE(chart.m_pPalette->m_strPaletteID, CRPalette::DefaultPaletteID());

    // The setters return 1 when they accept a value and 0 when they refuse it. A refused count
    // changes nothing, so a chart cannot be brought below one bar.
    EXPECT_EQ(chart.SetBarCount(0), 0);
    EXPECT_EQ(chart.SetBarCount(-2), 0);
    chart.SetBarValue(0, 7);
    // Growing keeps the existing bars, here the 7, and appends bars with the default labels and
    // value 0. Shrinking drops bars from the end.
    ASSERT_EQ(chart.SetBarCount(3), 1);
    EXPECT_EQ(Bars(chart), "Label/SubLabel=7 Label/SubLabel=0 Label/SubLabel=0");
    chart.SetBarCount(1);
    EXPECT_EQ(Bars(chart), "Label/SubLabel=7");

    // Both ends of 0..1 are allowed. The 0.25 comes last on purpose: it is the ratio that must
    // still be there after the refusals below.
    for (float ok : {0.0f, 1.0f, 0.25f})
        EXPECT_EQ(chart.SetBarToSpaceRatio(ok), 1) << ok;
    // NaN compares false with everything, so a test for "below 0 or above 1" alone would let it
    // through. That makes it a case of its own.
    for (float bad : {-0.01f, 1.01f, std::nanf("")})
        EXPECT_EQ(chart.SetBarToSpaceRatio(bad), 0) << bad;
    EXPECT_FLOAT_EQ(chart.GetBarToSpaceRatio(), 0.25f);
    // The 99 shows that a refused index leaves the output argument untouched. The chart has one
    // bar at this point, so index 1 is already out of range.
    int value = 99;
    EXPECT_EQ(chart.GetBarValue(-1, value), 0);
    EXPECT_EQ(chart.GetBarValue(1, value), 0);
    EXPECT_EQ(value, 99);
}

TEST(Chart, FloatBarChartKeepsEveryBarToTheSectionCount)
{
    CRChartFloatBar chart;
    EXPECT_EQ(Bars(chart), "Label/SubLabel@0:0");
    EXPECT_FALSE(chart.m_bAutoFitSections);
    EXPECT_TRUE(chart.m_bShowSubLabels);
    EXPECT_FLOAT_EQ(chart.GetBarToSpaceRatio(), 0.667f);
    // Unlike the plain bar chart, a new float bar chart has no legend, palette or scale, and its
    // names are empty.
    EXPECT_FALSE(chart.m_pLegend || chart.m_pPalette || chart.m_pScale);
    EXPECT_TRUE(chart.m_strGroupName.isEmpty());

    chart.SetSectionHeight(0, 0, 7);
    chart.SetSectionCount(3);
    EXPECT_EQ(Bars(chart), "Label/SubLabel@0:7,0,0");
    chart.SetSectionCount(1);
    EXPECT_EQ(Bars(chart), "Label/SubLabel@0:7");
    EXPECT_EQ(chart.SetSectionCount(0), 0);
    chart.SetSectionCount(3);
    // A bar added later gets as many sections as the chart has by then, all of height zero.
    chart.SetBarCount(2);
    EXPECT_EQ(Bars(chart), "Label/SubLabel@0:7,0,0 Label/SubLabel@0:0,0,0");
    // With three sections the valid indexes are 0 to 2, so 3 is the first one refused.
    EXPECT_EQ(chart.SetSectionHeight(0, 3, 5), 0);
    int h = 42;
    EXPECT_EQ(chart.GetSectionHeight(-1, 0, h), 0);
    EXPECT_EQ(h, 42);
    // Defaults shrink the heights too: growing the count again brings zeros, not old values.
    chart.SetSectionHeight(0, 2, 9);
    chart.SetDefaultValues();
    chart.SetSectionCount(3);
    // Before the reset bar 0 held 7,0,9. SetDefaultValues cuts each bar to one section, so the 9
    // is lost, while the 7 and the second bar remain.
    EXPECT_EQ(Bars(chart), "Label/SubLabel@0:7,0,0 Label/SubLabel@0:0,0,0");
}

TEST(Chart, DataKindsStartWithOneEntryAndRefuseBadCounts)
{
    CRChartHistogram histogram;
    // The vector starts with ten entries to show that GetBarHeights fits it to the number of bars
    // instead of only overwriting the front.
    std::vector<int> heights(10, 5);
    histogram.GetBarHeights(heights);
    EXPECT_EQ(heights, std::vector<int>{0});
    histogram.SetBarHeight(0, 9);
    EXPECT_EQ(histogram.SetBarCount(0), 0);
    ASSERT_EQ(histogram.SetBarCount(4), 1);
    histogram.GetBarHeights(heights);
    EXPECT_EQ(heights, (std::vector<int>{9, 0, 0, 0}));
    // The list must have exactly one height for each bar. Three heights are refused while there
    // are four bars and accepted once the count is three.
    EXPECT_EQ(histogram.SetBarHeights({1, 2, 3}), 0);
    histogram.SetBarCount(3);
    EXPECT_EQ(histogram.SetBarHeights({1, 2, 3}), 1);
    int h = -1;
    EXPECT_EQ(histogram.GetBarHeight(3, h), 0);
    EXPECT_EQ(histogram.GetBarHeight(2, h), 1);
    EXPECT_EQ(h, 3);

    CRChartLineGraph graph;
    QString label;
    graph.GetPointLabel(0, label);
    EXPECT_EQ(label, "Label");
    // The point count has to be set first, because SetLine takes only a list with one value for
    // each point.
    graph.SetPointCount(2);
    ASSERT_EQ(graph.SetLine(0, {4, 5}), 1);
    ASSERT_EQ(graph.SetLineCount(3), 1);
    std::vector<int> line;
    graph.GetLine(0, line);
    EXPECT_EQ(line, (std::vector<int>{4, 5}));
    graph.GetLine(2, line);
    EXPECT_EQ(line, (std::vector<int>{0, 0}));
    graph.SetLineValue(2, 1, 8);
    graph.SetLineCount(1);
    graph.SetLineCount(3);
    graph.GetLine(2, line);
    EXPECT_EQ(line, (std::vector<int>{0, 0}));
    EXPECT_EQ(graph.SetPointCount(0), 0);
    // The refused SetPointCount(0) left two points in place, so a list of one value does not fit.
    EXPECT_EQ(graph.SetLine(0, {1}), 0);
    int v = 0;
    EXPECT_EQ(graph.GetLineValue(3, 0, v), 0);
    graph.SetPointCount(4);
    graph.GetPointSubLabel(3, label);
    EXPECT_EQ(label, "SubLabel");

    CRChartMultiBar multi;
    multi.GetGroupLabel(0, label);
    EXPECT_TRUE(label.isEmpty());
    EXPECT_FLOAT_EQ(multi.GetBarToSpaceRatio(), 0.667f);
    EXPECT_EQ(multi.SetBarToSpaceRatio(1.01f), 0);
    EXPECT_EQ(multi.SetBarToSpaceRatio(0.0f), 1);
    multi.SetBarCount(2);
    multi.SetGroupCount(3);
    // The group index comes first and the bar index second. With three groups of two bars, (2, 1)
    // is the last valid pair and (0, 2) is out of range.
    EXPECT_EQ(multi.GetBarValue(2, 1, v), 1);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(multi.GetBarValue(0, 2, v), 0);
    EXPECT_EQ(multi.SetGroupCount(0), 0);
    EXPECT_EQ(multi.SetBarCount(0), 0);
    EXPECT_EQ(multi.GetGroupCount(), 3);

    CRChartScatterPlot plot;
    CRChartScatterPlot::CPointArray points{{1, 2}, {3, 4}, {-5, 6}};
    ASSERT_EQ(plot.SetPoints(0, points), 1);
    CRChartScatterPlot::CPointArray back;
    // Only group 0 exists yet, so group 1 is refused. Raising the count to three keeps the points
    // of group 0 and adds empty groups.
    EXPECT_EQ(plot.GetPoints(1, back), 0);
    plot.SetGroupCount(3);
    plot.GetPoints(0, back);
    EXPECT_EQ(back, points);
    plot.GetPoints(2, back);
    EXPECT_TRUE(back.empty());
    EXPECT_EQ(plot.SetGroupCount(0), 0);
    EXPECT_FALSE(plot.m_pHScale);

    CRChartSliceBar slice;
    EXPECT_EQ(Sections(slice), "0");
    EXPECT_EQ(slice.m_strPriIndLabel, "Primary Ind");
    EXPECT_EQ(slice.GetCmpIndCount(), 0);
    // A slice bar may start without comparison indicators, but asking for a count of 0 still
    // returns 0, as a refused count does elsewhere.
    EXPECT_EQ(slice.SetCmpIndCount(0), 0);
    slice.SetCmpIndCount(3);
    EXPECT_EQ(slice.GetCmpIndValue(2, v), 1);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(slice.GetSectionHeight(1, v), 0);
}

TEST(Chart, SectionsFromTheScaleEndOnEveryStoredInterval)
{
    CRChartSliceBar slice;
    slice.SetSectionHeight(0, 4);
    // There is no scale to build from yet, so the call returns 0 and the section of height 4 stays
    // as it was.
    EXPECT_EQ(slice.CreateSectionsFromScale(), 0);
    EXPECT_EQ(Sections(slice), "4");
    // The loop below writes straight through m_pScale, so the scale must exist by then.
    // SetDefaultValues provides it.
    slice.SetDefaultValues();

    struct Case
    {
        int min, max, interval;
        const char *sections; // empty: only the count and the sum are checked
        int count;
    };
    // A positive interval is a step, and the last section takes the rest: 0..95 by 10 gives nine
    // tens and a 5. A negative interval is a number of ticks between the ends: -4 cuts 100 into
    // five sections of 20. Zero gives one section for the whole range, and an empty or reversed
    // range gives none. The last two rows ask for far more sections than allowed and are held to
    // CRScale::kMaxTicks.
    const Case cases[] = {
        {0, 100, 10, "10,10,10,10,10,10,10,10,10,10", 10},
        {0, 95, 10, "10,10,10,10,10,10,10,10,10,5", 10},
        {0, 100, -4, "20,20,20,20,20", 5},
        {0, 100, 0, "100", 1},
        {50, 50, 10, "", 0},
        {80, 20, 10, "", 0},
        {0, 30000, -2000000000, nullptr, CRScale::kMaxTicks},
        {-32768, 32767, 1, nullptr, CRScale::kMaxTicks},
    };
    for (const Case &c : cases) {
        slice.m_pScale->m_nMin = c.min;
        slice.m_pScale->m_nMax = c.max;
        slice.m_pScale->m_nTickInterval = c.interval;
        ASSERT_EQ(slice.CreateSectionsFromScale(), 1);
        EXPECT_EQ(slice.GetSectionCount(), c.count) << c.min << ".." << c.max << " by " << c.interval;
        // A null pointer skips the comparison of the text, whereas "" is compared and means that
        // no sections are left.
        if (c.sections)
            EXPECT_EQ(Sections(slice), c.sections);
        else {
            int sum = 0;
            for (int i = 0; i < slice.GetSectionCount(); ++i) {
                int h = 0;
                slice.GetSectionHeight(i, h);
                sum += h;
            }
            // Even when the number of sections is capped, together they still cover the whole
            // range, so the last one must end at the maximum.
            EXPECT_EQ(sum, c.max - c.min);
        }
    }
}

// Leftmost and rightmost dark column at or right of x0 in the logical rows y0..y1 (100 dpi,
// two-unit margin).
std::pair<int, int> InkColumns(const QImage &image, int y0, int y1, int x0 = 0)
{
    // These starting values also serve as the answer for empty rows: the result is then {width,
    // -1}, and callers test for the -1.
    int left = image.width(), right = -1;
    // The 2 added here is the margin, and it is taken off again when a column is recorded, so
    // callers pass and receive chart coordinates. Row y1 itself is not looked at.
    for (int y = y0 + 2; y < y1 + 2; ++y)
        for (int x = x0 + 2; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x - 2);
                right = std::max(right, x - 2);
            }
    return {left, right};
}

// Draws on a new canvas each time, so two pictures can be compared pixel by pixel. The canvas is
// 10 units larger than the chart both ways, which leaves room for the margin.
QImage Picture(CRChartBar &chart)
{
    Canvas canvas(610, 310, 100);
    chart.Draw(&canvas.dc(), CRect(0, 0, 600, 300));
    return canvas.image();
}

TEST(Chart, BarChartDrawsItsTitleAndNamesAboveTheScale)
{
    CRChartBar chart;
    chart.m_strTitle = "Reading Scores";
    chart.m_strGroupName = "All";
    chart.m_strVariableName = "V";
    const QImage image = Picture(chart);
    const auto [titleLeft, titleRight] = InkColumns(image, 0, 22);
    // The middle of the title is expected at 320, not at 300, the middle of the 600 wide
    // rectangle. Three units of slack allow for differences in glyph widths.
    EXPECT_NEAR((titleLeft + titleRight) / 2.0, 320, 3);
    // The variable name starts at the left edge, the group name sits centred under the title.
    EXPECT_LE(InkColumns(image, 30, 46).first, 2);
    EXPECT_LT(InkColumns(image, 30, 46).second, 400);
    // Starting at column 100 leaves out the variable name at the left edge, so only the group name
    // is measured.
    const auto [groupLeft, groupRight] = InkColumns(image, 30, 46, 100);
    EXPECT_GT(groupLeft, 290);
    EXPECT_NEAR((groupLeft + groupRight) / 2.0, 320, 3);
    // The scale fills the plot area below; nothing is drawn between the names and it.
    EXPECT_EQ(InkColumns(image, 50, 70).second, -1);
    EXPECT_GT(InkColumns(image, 75, 225).second, 500);

    // Any stored range and interval draws, and the title stays in place.
    struct Range
    {
        int min, max, interval;
    };
    // An empty range, a reversed one, a huge number of ticks and an interval of zero: Draw has to
    // return for each of them and still put the title in the same place.
    for (const Range &r : {Range{50, 50, 10}, Range{80, 20, 10}, Range{0, 30000, -2000000000}, Range{0, 100, 0}}) {
        chart.m_pScale->m_nMin = r.min;
        chart.m_pScale->m_nMax = r.max;
        chart.m_pScale->m_nTickInterval = r.interval;
        const QImage drawn = Picture(chart);
        EXPECT_NEAR((InkColumns(drawn, 0, 22).first + InkColumns(drawn, 0, 22).second) / 2.0, 320, 3) << r.interval;
    }
}

// Adds to the database fixture the rows that the bar chart tests have in common. Each test inserts
// what it needs through these helpers before it loads a chart.
class ChartDb : public ReportsDbTest
{
protected:
    QString Sql(const QString &sql) { return SqlRows(m_db.Handle(), sql.toUtf8().constData()); }
    // Returns everything logged so far in the test, or an empty string when the file cannot be
    // opened, as when nothing has been logged. The text piles up over several loads unless the
    // test removes the file.
    QString Log()
    {
        QFile file(QFileInfo(m_path).absoluteDir().filePath(QStringLiteral("errors.txt")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    void Scale(const char *id, int max)
    {
        Sql(QStringLiteral("INSERT INTO [Scales] ([Scale ID], [Min], [Max], [TickInterval], [SubTicks], [ShowLines], "
                           "[ShowValues]) VALUES ('%1', 0, %2, 5, 0, -1, -1)")
                .arg(QString::fromLatin1(id))
                .arg(max));
    }
    // A bar chart {B} with two bars, a scale {S} up to 50 and no legend or palette.
    void BarChart(const char *ratio = "0.5")
    {
        Scale("{S}", 50);
        // The ratio is put into the SQL as text, so a test can store one that the chart's own
        // setter would refuse, such as 1.5.
        Sql(QStringLiteral("INSERT INTO [_CTRL_BarChart] VALUES ('{B}', '', '', '{S}', 'Grade 5', 'Reading', 0, %1)")
                .arg(QString::fromLatin1(ratio)));
        // The rows go in against their Sort values, 'b' with 1 before 'a' with 0. Loading must
        // give a before b, which shows that Sort decides and not the order of insertion.
        Sql("INSERT INTO [_CTRL_BarChart Bars] VALUES ('{B}', 'b', 'sb', 20, 1), ('{B}', 'a', 'sa', -10, 0)");
    }
};

TEST_F(ChartDb, BarChartDefinitionLoadsWithItsResources)
{
    BarChart();
    CRChartBar chart;
    // The third argument names the control's definition and the last one an instance. An empty
    // instance loads the definition alone.
    ASSERT_EQ(chart.Load(&m_db, QString(), "{B}", QString()), RC_OK);
    EXPECT_EQ(Bars(chart), "a/sa=-10 b/sb=20");
    EXPECT_FLOAT_EQ(chart.GetBarToSpaceRatio(), 0.5f);
    EXPECT_FALSE(chart.m_bShowSubLabels);
    EXPECT_EQ(chart.m_strGroupName, "Grade 5");
    EXPECT_EQ(chart.m_strVariableName, "Reading");
    // A new chart starts with a legend and a palette, so their absence here shows that an empty id
    // in the row removes the object.
    EXPECT_FALSE(chart.m_pLegend);
    EXPECT_FALSE(chart.m_pPalette);
    ASSERT_TRUE(chart.m_pScale);
    EXPECT_EQ(chart.m_pScale->m_nMax, 50);
}

TEST_F(ChartDb, BarChartRefusedRatioIsLoggedAndTheRestLoads)
{
    BarChart("1.5");
    CRChartBar chart;
    // The refused ratio turns the result into a warning status but does not stop the load: the
    // ratio keeps its default of 0.667 while the flags and bars come from the database.
    EXPECT_EQ(chart.Load(&m_db, QString(), "{B}", QString()), RC_ROW_MISSING);
    EXPECT_TRUE(Log().contains("[_CTRL_BarChart].[BSRatio] = 1.500000")) << Log().toStdString();
    EXPECT_FLOAT_EQ(chart.GetBarToSpaceRatio(), 0.667f);
    EXPECT_FALSE(chart.m_bShowSubLabels);
    EXPECT_EQ(Bars(chart), "a/sa=-10 b/sb=20");
}

TEST_F(ChartDb, BarChartWithoutBarRowsFailsAndKeepsItsBars)
{
    BarChart();
    Sql("DELETE FROM [_CTRL_BarChart Bars]");
    CRChartBar chart;
    chart.SetBarValue(0, 3);
    EXPECT_EQ(chart.Load(&m_db, QString(), "{B}", QString()), RC_CHILD_LOAD_FAILED);
    const QString log = Log();
    EXPECT_TRUE(log.contains("Record not found") && log.contains("[_CTRL_BarChart Bars]")) << log.toStdString();
    EXPECT_TRUE(log.contains("There was an error loading the contents of a control: 0xC0000201"));
    // The bar set before the load survives, because no stored bars were found to replace it. The
    // ratio of 0.5 shows that the chart's own row had already been applied by then.
    EXPECT_EQ(Bars(chart), "Label/SubLabel=3");
    EXPECT_FLOAT_EQ(chart.GetBarToSpaceRatio(), 0.5f);
}

TEST_F(ChartDb, BarChartInstanceValuesReplaceTheDefinitionWhereFlagged)
{
    BarChart();
    Scale("{S2}", 80);
    const char *row = "INSERT INTO [_DATA_BarChart] ([Instance ID], [Control ID], [Legend ID], [Palette ID], "
                      "[Scale ID], [GroupName], [VariableName], [Use_Legend], [Use_Palette], [Use_Scale], "
                      "[Use_GroupName], [Use_VariableName], [ShowSubLabels], [BSRatio], [Use_ShowSubLabels], "
                      "[Use_BSRatio]) VALUES ";
    // Values count only where their Use_ flag is -1. {OFF} carries ids of a legend and a palette
    // that are not stored, which must go unnoticed. {NOSCALE} sets the flag with an empty id, and
    // that removes the definition's scale. {BADRATIO} flags a ratio of 2, which is refused, so the
    // definition's 0.5 stays.
    Sql(QString::fromLatin1(row) +
        "('{OFF}', '{B}', '{L?}', '{P?}', '', 'x', 'y', 0, 0, 0, 0, 0, -1, 0.9, 0, 0),"
        "('{ON}', '{B}', '', '', '{S2}', 'Grade 6', 'Math', 0, 0, -1, -1, -1, -1, 0.9, -1, -1),"
        "('{NOSCALE}', '{B}', '', '', '', '', '', 0, 0, -1, 0, 0, 0, 0, 0, 0),"
        "('{BARS}', '{B}', '', '', '', '', '', 0, 0, 0, 0, 0, 0, 0, 0, 0),"
        "('{BADRATIO}', '{B}', '', '', '', '', '', 0, 0, 0, 0, 0, 0, 2, 0, -1)");
    // Bars have no flag: an instance with bar rows of its own replaces the whole set, here two
    // bars by one, and an instance without such rows keeps those of the definition.
    Sql("INSERT INTO [_DATA_BarChart Bars] VALUES ('{BARS}', '{B}', 'only', 'one', 5, 0)");
    struct Case
    {
        const char *instance;
        long status;
        const char *names;
        float ratio;
        bool subLabels;
        int scaleMax; // -1: no scale
        const char *bars;
    };
    const Case cases[] = {
        {"{OFF}", RC_OK, "Grade 5/Reading", 0.5f, false, 50, "a/sa=-10 b/sb=20"},
        {"{ON}", RC_OK, "Grade 6/Math", 0.9f, true, 80, "a/sa=-10 b/sb=20"},
        {"{NOSCALE}", RC_OK, "Grade 5/Reading", 0.5f, false, -1, "a/sa=-10 b/sb=20"},
        {"{BARS}", RC_OK, "Grade 5/Reading", 0.5f, false, 50, "only/one=5"},
        {"{BADRATIO}", RC_ROW_MISSING, "Grade 5/Reading", 0.5f, false, 50, "a/sa=-10 b/sb=20"},
        // No instance row: the definition stands whole, bars included.
        {"{NONE}", RC_ROW_MISSING, "Grade 5/Reading", 0.5f, false, 50, "a/sa=-10 b/sb=20"},
    };
    for (const Case &c : cases) {
        // A new chart for each case keeps values of one instance from showing up in the next.
        CRChartBar chart;
        EXPECT_EQ(chart.Load(&m_db, QString(), "{B}", c.instance), c.status) << c.instance;
        EXPECT_EQ(chart.m_strGroupName + "/" + chart.m_strVariableName, c.names) << c.instance;
        EXPECT_FLOAT_EQ(chart.GetBarToSpaceRatio(), c.ratio) << c.instance;
        EXPECT_EQ(bool(chart.m_bShowSubLabels), c.subLabels) << c.instance;
        EXPECT_EQ(chart.m_pScale ? chart.m_pScale->m_nMax : -1, c.scaleMax) << c.instance;
        EXPECT_EQ(Bars(chart), c.bars) << c.instance;
    }
}

TEST_F(ChartDb, ALegendThatIsNotStoredWarnsAndKeepsTheObject)
{
    BarChart();
    Sql("UPDATE [_CTRL_BarChart] SET [Legend ID] = '{NO LEGEND}'");
    CRChartBar chart;
    // The address is kept to show that a failed load neither replaces nor clears the legend
    // object, and the title to show that its contents are not reset either.
    const CRLegend *before = chart.m_pLegend.get();
    chart.m_pLegend->m_strTitle = "kept";
    EXPECT_EQ(chart.Load(&m_db, QString(), "{B}", QString()), RC_RESOURCE_LOAD);
    EXPECT_EQ(chart.m_pLegend.get(), before);
    EXPECT_EQ(chart.m_pLegend->m_strTitle, "kept");
    EXPECT_TRUE(Log().contains("error loading the legend object")) << Log().toStdString();
    EXPECT_EQ(Bars(chart), "a/sa=-10 b/sb=20");
}

TEST_F(ChartDb, BarChartSavesItsRowsOnceAndLoadsBackTheSame)
{
    CRChartBar chart;
    chart.m_strTitle = "Scores";
    chart.m_strGroupName = "Boys";
    chart.m_strVariableName = "Math";
    chart.m_bShowSubLabels = FALSE;
    chart.SetBarToSpaceRatio(0.25f);
    chart.SetBarCount(2);
    // The values -32768 and 32767 are the ends of the signed 16-bit range, and both must be stored
    // exactly.
    chart.SetBarValue(0, -32768);
    chart.SetBarLabel(1, "second");
    chart.SetBarValue(1, 32767);
    chart.m_pLegend->m_strTitle = "Key";
    chart.m_pLegend->m_aItems = {"one", "two"};
    chart.m_pScale->m_nMax = 60;
    ASSERT_EQ(chart.Save(&m_db, QString()), RC_OK);
    // The second save must replace the rows of the first. The queries below have no WHERE clause,
    // so a doubled row would show up as an extra line.
    ASSERT_EQ(chart.Save(&m_db, QString()), RC_OK);
    EXPECT_EQ(Sql("SELECT [Control ID], [Legend ID], [Palette ID], [Scale ID], [GroupName], [VariableName], "
                  "[ShowSubLabels], [BSRatio] FROM [_CTRL_BarChart]"),
              QStringLiteral("%1|%2|%3|%4|Boys|Math|0|0.25")
                  .arg(chart.m_strID, chart.m_pLegend->m_strLegendID, chart.m_pPalette->m_strPaletteID,
                       chart.m_pScale->m_strScaleID));
    // The id is compared inside the query, so the leading 1 in each expected line means that the
    // bar row is linked to this chart.
    EXPECT_EQ(Sql("SELECT [BarChart ID] = '" + chart.m_strID +
                  "', [Label], [SubLabel], [Value], [Sort] "
                  "FROM [_CTRL_BarChart Bars] ORDER BY [Sort]"),
              "1|Label|SubLabel|-32768|0\n1|second|SubLabel|32767|1");
    EXPECT_EQ(Sql("SELECT [Title] FROM [Legends]"), "Key");
    EXPECT_EQ(Sql("SELECT [Max] FROM [Scales]"), "60");

    CRChartBar back;
    ASSERT_EQ(back.Load(&m_db, QString(), chart.m_strID, QString()), RC_OK);
    EXPECT_EQ(Bars(back), Bars(chart));
    EXPECT_FLOAT_EQ(back.GetBarToSpaceRatio(), 0.25f);
    EXPECT_FALSE(back.m_bShowSubLabels);
    EXPECT_EQ(back.m_strGroupName, "Boys");
    EXPECT_EQ(back.m_pLegend->m_aItems, chart.m_pLegend->m_aItems);
    EXPECT_EQ(back.m_pPalette->m_strPaletteID, chart.m_pPalette->m_strPaletteID);
    EXPECT_EQ(back.m_pScale->m_nMax, 60);
    // The title is not a chart column: the drawings agree once it is the same.
    back.m_strTitle = chart.m_strTitle;
    // Equal pictures also cover what the single checks above leave out, such as the colours of the
    // palette.
    EXPECT_EQ(Picture(back), Picture(chart));
}

TEST_F(ChartDb, AResourceThatFailsToSaveLeavesItsLinkEmpty)
{
    CRChartBar chart;
    // A legend of 257 items is refused when it is saved. The chart itself is still written, but
    // without a link to a legend row that does not exist.
    for (int i = 0; i < 257; ++i)
        chart.m_pLegend->m_aItems << QString::number(i);
    chart.ClearPalette();
    EXPECT_EQ(chart.Save(&m_db, QString()), RC_RESOURCE_SAVE);
    // The expected "||1" reads: no legend, because it failed; no palette, because it was cleared;
    // and a scale id that is not empty, because that resource was saved.
    EXPECT_EQ(Sql("SELECT [Legend ID], [Palette ID], [Scale ID] <> '' FROM [_CTRL_BarChart]"), "||1");
    EXPECT_TRUE(Log().contains("error saving the legend object")) << Log().toStdString();
}

TEST_F(ChartDb, ChartsThatDoNotFitTheirColumnsAreRefusedUnwritten)
{
    struct Case
    {
        const char *what;
        std::function<long()> save;
        const char *logged;
    };
    // The setters accept these values in memory, and only Save refuses them. The numbers lie just
    // outside the signed 16-bit range: 32768 is one above its top and -32769 one below its bottom.
    const Case cases[] = {
        {"bar value",
         [&] {
             CRChartBar c;
             c.SetBarValue(0, 32768);
             return c.Save(&m_db, QString());
         },
         "[Value] = 32768"},
        {"bar count",
         [&] {
             CRChartBar c;
             c.SetBarCount(257);
             return c.Save(&m_db, QString());
         },
         "257 bars"},
        {"bar min",
         [&] {
             CRChartFloatBar c;
             c.SetBarMin(0, -32769);
             return c.Save(&m_db, QString());
         },
         "[Min] = -32769"},
        {"section count",
         [&] {
             CRChartFloatBar c;
             c.SetSectionCount(256);
             return c.Save(&m_db, QString());
         },
         "[SectionCount] = 256"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.save(), E_FAIL) << c.what;
        // The log holds the messages of the earlier cases as well, so each case looks for a text
        // that the others do not produce.
        EXPECT_TRUE(Log().contains(c.logged)) << c.what;
    }
    // A plain bar chart brings its own legend and scale. Empty tables for these show that the size
    // checks come before the resources are saved, so a refusal leaves no orphaned rows.
    for (const char *table : {"[_CTRL_BarChart]", "[_CTRL_BarChart Bars]", "[_CTRL_FloatBarChart]",
                              "[_CTRL_FloatBarChart Bars]", "[Scales]", "[Legends]"})
        EXPECT_EQ(Sql(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))), "0") << table;
}

class FloatBarChartDb : public ChartDb
{
protected:
    // Stores a float bar chart {F} with the given section count and the given height list for its
    // first bar. The second bar has the list 1,2,3 in each case, so it shows whether a bad first
    // row disturbs its neighbour.
    void Definition(int sectionCount, const char *heights)
    {
        Sql(QStringLiteral("INSERT INTO [_CTRL_FloatBarChart] VALUES ('{F}', '', '', '', 'G', 'V', -1, 0, 0.4, %1)")
                .arg(sectionCount));
        Sql(QStringLiteral("INSERT INTO [_CTRL_FloatBarChart Bars] VALUES ('{F}', 5, 'one', 'o', '%1', 0), "
                           "('{F}', -7, 'two', 't', '1,2,3', 1)")
                .arg(QString::fromLatin1(heights)));
    }
};

TEST_F(FloatBarChartDb, SectionHeightsLoadTrimmedAndTheOddRowIsLogged)
{
    struct Case
    {
        int count;
        const char *heights;
        long status;
        const char *bars;
        const char *logged;
    };
    // Blanks around the numbers are ignored. A list of the wrong length or with an entry that is
    // not a number gives that bar zeros and a log line, while the load still succeeds. A stored
    // count of 0 is refused and leaves one section, so the list "4" fits and the second bar's
    // three heights no longer do.
    const Case cases[] = {
        {3, "10 , 20 , 30", RC_OK, "one/o@5:10,20,30 two/t@-7:1,2,3", nullptr},
        {3, "10, 20", RC_OK, "one/o@5:0,0,0 two/t@-7:1,2,3", "[SectionHeights]  Count = 2  Expected = 3"},
        {3, "10, x, 30", RC_OK, "one/o@5:0,0,0 two/t@-7:1,2,3", "[SectionHeights] = 10, x, 30"},
        {0, "4", RC_ROW_MISSING, "one/o@5:4 two/t@-7:0", "[SectionCount] = 0"},
    };
    for (const Case &c : cases) {
        Sql("DELETE FROM [_CTRL_FloatBarChart]");
        Sql("DELETE FROM [_CTRL_FloatBarChart Bars]");
        // The log is removed together with the rows, because the first case expects an empty log
        // and the others must find their own message in it.
        QFile::remove(QFileInfo(m_path).absoluteDir().filePath(QStringLiteral("errors.txt")));
        Definition(c.count, c.heights);
        CRChartFloatBar chart;
        EXPECT_EQ(chart.Load(&m_db, QString(), "{F}", QString()), c.status) << c.heights;
        EXPECT_EQ(Bars(chart), c.bars) << c.heights;
        EXPECT_FALSE(chart.m_bShowSubLabels);
        EXPECT_TRUE(chart.m_bAutoFitSections);
        EXPECT_FLOAT_EQ(chart.GetBarToSpaceRatio(), 0.4f);
        if (c.logged)
            EXPECT_TRUE(Log().contains(c.logged)) << Log().toStdString();
        else
            EXPECT_TRUE(Log().isEmpty()) << Log().toStdString();
    }
}

TEST_F(FloatBarChartDb, InstanceValuesReplaceTheDefinitionWhereFlagged)
{
    Definition(3, "10, 20, 30");
    // Both instances hold the same values and differ only in their flags, so each difference
    // between the two loaded charts comes from the flags.
    Sql("INSERT INTO [_DATA_FloatBarChart] ([Instance ID], [Control ID], [GroupName], [AutoFitSections], "
        "[ShowSubLabels], [BSRatio], [SectionCount], [Use_GroupName], [Use_AutoFitSections], [Use_ShowSubLabels], "
        "[Use_BSRatio], [Use_SectionCount]) VALUES "
        "('{OFF}', '{F}', 'mine', 0, -1, 1, 1, 0, 0, 0, 0, 0), ('{ON}', '{F}', 'mine', 0, -1, 1, 1, -1, -1, -1, -1, -1)");
    // This bar has a single height, which fits because the instance also sets the section count to
    // 1. With the definition's count of 3 the list would have the wrong length and load as zero.
    Sql("INSERT INTO [_DATA_FloatBarChart Bars] VALUES ('{ON}', '{F}', 9, 'inst', 'i', '6', 0)");
    CRChartFloatBar off;
    ASSERT_EQ(off.Load(&m_db, QString(), "{F}", "{OFF}"), RC_OK);
    EXPECT_EQ(off.m_strGroupName, "G");
    EXPECT_EQ(off.GetSectionCount(), 3);
    EXPECT_EQ(Bars(off), "one/o@5:10,20,30 two/t@-7:1,2,3");
    CRChartFloatBar on;
    ASSERT_EQ(on.Load(&m_db, QString(), "{F}", "{ON}"), RC_OK);
    EXPECT_EQ(on.m_strGroupName, "mine");
    EXPECT_FALSE(on.m_bAutoFitSections);
    EXPECT_TRUE(on.m_bShowSubLabels);
    EXPECT_FLOAT_EQ(on.GetBarToSpaceRatio(), 1.0f);
    EXPECT_EQ(Bars(on), "inst/i@9:6");
}

TEST_F(FloatBarChartDb, SavesItsRowsOnceAndLoadsBackTheSame)
{
    CRChartFloatBar chart;
    chart.m_strGroupName = "G";
    chart.m_bAutoFitSections = TRUE;
    chart.SetBarToSpaceRatio(0.5f);
    chart.SetSectionCount(3);
    chart.SetBarCount(2);
    chart.SetBarMin(1, -20);
    chart.SetBarLabel(1, "b");
    // Only the first bar gets heights, 10, 20 and 30. The second keeps its zeros, so the saved
    // rows show both a filled and an untouched list.
    for (int s = 0; s < 3; ++s)
        chart.SetSectionHeight(0, s, 10 * (s + 1));
    ASSERT_EQ(chart.Save(&m_db, QString()), RC_OK);
    ASSERT_EQ(chart.Save(&m_db, QString()), RC_OK);
    // The empty Legend ID matches a chart that has no legend object, and the two -1 values are how
    // TRUE is stored.
    EXPECT_EQ(Sql("SELECT [GroupName], [VariableName], [Legend ID], [AutoFitSections], [ShowSubLabels], [BSRatio], "
                  "[SectionCount] FROM [_CTRL_FloatBarChart]"),
              "G|||-1|-1|0.5|3");
    EXPECT_EQ(Sql("SELECT [Min], [Label], [SubLabel], [SectionHeights], [Sort] FROM [_CTRL_FloatBarChart Bars] "
                  "ORDER BY [Sort]"),
              "0|Label|SubLabel|10, 20, 30|0\n-20|b|SubLabel|0, 0, 0|1");
    CRChartFloatBar back;
    ASSERT_EQ(back.Load(&m_db, QString(), chart.m_strID, QString()), RC_OK);
    EXPECT_EQ(Bars(back), Bars(chart));
    EXPECT_TRUE(back.m_bAutoFitSections);
    EXPECT_FLOAT_EQ(back.GetBarToSpaceRatio(), 0.5f);
    EXPECT_FALSE(back.m_pScale);
}

TEST_F(ChartDb, DataKindsAreMadeByNameAndTouchNoTable)
{
    Scale("{S}", 70);
    for (const char *name : {"CRChartHistogram", "CRChartLineGraph", "CRChartMultiBar", "CRChartScatterPlot",
                             "CRChartSliceBar", "CRChartBar", "CRChartFloatBar"}) {
        // The lookup goes by the class name as text, so it works only for classes that are
        // registered for creation at run time.
        const CRuntimeClass *type = CRuntimeClass::FromName(name);
        ASSERT_TRUE(type && type->IsCreatable()) << name;
        std::unique_ptr<CObject> object = type->CreateObject();
        EXPECT_EQ(object->GetRuntimeClass(), type);
        // The plain bar and float bar charts do have tables, which the tests above cover. For them
        // only creation by name is checked here.
        if (QByteArray(name) == "CRChartBar" || QByteArray(name) == "CRChartFloatBar")
            continue;
        auto *chart = dynamic_cast<CRChart *>(object.get());
        ASSERT_TRUE(chart) << name;
        // SQLite counts all rows inserted, updated or deleted on this connection. An unchanged
        // number after Load and Save proves that neither wrote a row.
        const int changes = sqlite3_total_changes(m_db.Handle());
        // Neither {X} nor {I} is stored anywhere, and the result is still RC_OK, since these kinds
        // have no rows that could be missing.
        EXPECT_EQ(chart->Load(&m_db, QString(), "{X}", "{I}"), RC_OK) << name;
        EXPECT_EQ(chart->Save(&m_db, QString()), RC_OK) << name;
        EXPECT_EQ(sqlite3_total_changes(m_db.Handle()), changes) << name;
        EXPECT_FALSE(chart->m_pScale) << name;
    }

    CRChartScatterPlot plot;
    ASSERT_EQ(plot.LoadHScale(&m_db, "{S}"), RC_OK);
    const CRScale *first = plot.m_pHScale.get();
    ASSERT_EQ(plot.LoadHScale(&m_db, "{S}"), RC_OK);
    // A second load fills the scale object that is already there, so a pointer to it taken earlier
    // stays valid.
    EXPECT_EQ(plot.m_pHScale.get(), first);
    EXPECT_EQ(plot.m_pHScale->m_nMax, 70);
    plot.ClearHScale();
    EXPECT_FALSE(plot.m_pHScale);
    EXPECT_LT(plot.LoadHScale(&m_db, "{NONE}"), 0);
    // The scale was cleared before this failed load, yet an object is there afterwards. A caller
    // has to go by the result and not by the pointer to know whether the scale was found.
    EXPECT_TRUE(plot.m_pHScale);

    Sql("INSERT INTO [Legends] VALUES ('{L}', 'd', 'Schools')");
    CRChartSliceBar slice;
    ASSERT_EQ(slice.LoadCmpIndLegend(&m_db, "{L}"), RC_OK);
    EXPECT_EQ(slice.m_pCmpIndLegend->m_strTitle, "Schools");
    EXPECT_LT(slice.LoadCmpIndLegend(&m_db, "{NONE}"), 0);
    // A failed load leaves the earlier legend contents in place, so the title still comes from
    // {L}.
    EXPECT_EQ(slice.m_pCmpIndLegend->m_strTitle, "Schools");
    slice.ClearCmpIndLegend();
    EXPECT_FALSE(slice.m_pCmpIndLegend);
}

} // namespace
