/*
 * Checks the multi bar chart from its in-memory rules to its pictures and its storage. The first
 * tests drive the setters and bar list and compare a one-line summary of the bars. The next draw a
 * fixed-size chart and probe single pixels or recorded texts at positions worked out from the
 * scale. The last group stores definitions and instances in a test database and checks the order
 * in which limits, colours and bars are applied, as well as what a failed load leaves and logs.
 */
#include "Ink.h"
#include "SqlRows.h"

#include "rctrllib/ControlTypes.h"
#include "rctrllib/Messages.h"
#include "rctrllib/RCtrlMultiBar.h"

#include "platform/gdi/Canvas.h"
#include "platform/gdi/DrawnTexts.h"
#include "rdatalib/ReportsDb.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Writes the bars in index order as label=value/colour, the colour in hexadecimal, so one string
// comparison covers order, values and colours together. The starting values 0 and 1 would show up
// if a getter wrote nothing.
QString Bars(const CRCtrlMultiBar &bars)
{
    QStringList out;
    for (int i = 0; i < bars.GetBarCount(); ++i) {
        QString label;
        int value = 0;
        COLORREF colour = 1;
        bars.GetBarLabel(i, label);
        bars.GetBarValue(i, value);
        bars.GetBarColor(i, colour);
        out << QStringLiteral("%1=%2/%3").arg(label).arg(value).arg(colour, 0, 16);
    }
    return out.join(QLatin1Char(' '));
}

// Gives the message of a CCustomException, or "nothing" when the call returns normally. Other
// exception types pass through and fail the test.
QString Thrown(const std::function<void()> &f)
{
    try {
        f();
    } catch (const CCustomException &e) {
        return e.GetErrorMessage();
    }
    return QStringLiteral("nothing");
}

TEST(MultiBar, RangeStaysOpenAndClampsTheBars)
{
    CRCtrlMultiBar bars;
    EXPECT_EQ(bars.m_strName, "MultiBar");
    EXPECT_EQ(bars.m_strTitle, "MultiBar");
    EXPECT_EQ(bars.m_strScaleTitle, "score");
    EXPECT_EQ(bars.m_nTickInterval, 10);
    // The limit set last wins and pushes the other away by one: a maximum of 0 meets the minimum 0
    // and moves it to -1, and a minimum of 100 moves the maximum to 101.
    bars.SetMax(0);
    EXPECT_EQ(bars.GetMin(), -1);
    CRCtrlMultiBar other;
    other.SetMin(100);
    EXPECT_EQ(other.GetMax(), 101);

    CRCtrlMultiBar b;
    // On the default scale 0 to 100, 150 is stored as 100 and -5 as 0. A label already in use is
    // refused, and the fourth argument inserts at that index, so "b" lands in front of "a".
    EXPECT_TRUE(b.AddBar("a", 150, 0));
    EXPECT_FALSE(b.AddBar("a", 10, 0));
    EXPECT_TRUE(b.AddBar("b", -5, 0, 0));
    EXPECT_TRUE(b.AddBar("c", 40, 0, 2)); // the count: appended
    EXPECT_EQ(Bars(b), "b=0/0 a=100/0 c=40/0");
    // Changing a limit clamps the bars already present: "a" falls from 100 to 50, "b" rises from 0
    // to 10, and "c" at 40 is untouched.
    b.SetMax(50);
    b.SetMin(10);
    EXPECT_EQ(Bars(b), "b=10/0 a=50/0 c=40/0");
    EXPECT_TRUE(b.SetBarValue(0, 999)); // unclamped
    EXPECT_FALSE(b.SetBarValue(3, 1));
    // A target past the end means the last place, whereas a source index past the end is refused.
    EXPECT_TRUE(b.MoveBar(0, 99));
    EXPECT_FALSE(b.MoveBar(3, 0));
    // Renaming to another bar's label is refused, but a bar may be given the label it already has.
    EXPECT_FALSE(b.SetBarLabel(0, "c"));
    EXPECT_TRUE(b.SetBarLabel(0, "a"));
    EXPECT_EQ(b.GetBarIndex("b"), 2);
    EXPECT_EQ(b.GetBarIndex("B"), -1);
    EXPECT_EQ(Bars(b), "a=50/0 c=40/0 b=999/0");
    EXPECT_TRUE(b.RemoveBar(0));
    EXPECT_FALSE(b.RemoveBar(2));
    EXPECT_EQ(b.GetBarCount(), 2);

    // The extremes of the integers still leave a scale of at least one unit.
    CRCtrlMultiBar edge;
    // There is no integer below this maximum for the minimum to move to, and none above the
    // minimum set next, so the limit being set has to yield.
    edge.SetMax(std::numeric_limits<int>::min());
    EXPECT_LT(edge.GetMin(), edge.GetMax());
    edge.SetMin(std::numeric_limits<int>::max());
    EXPECT_LT(edge.GetMin(), edge.GetMax());
}

TEST(MultiBar, SettersRefuseValuesOutsideTheirSets)
{
    CRCtrlMultiBar bars;
    bars.SetBarToSpaceRatio(1.0f);
    EXPECT_EQ(bars.GetBarToSpaceRatio(), 1.0f);
    // NaN is tried because it compares false with both 0 and 1, so a test that merely looks for
    // values below or above the range would accept it.
    for (float bad : {1.01f, -0.01f, std::nanf("")})
        EXPECT_EQ(Thrown([&] { bars.SetBarToSpaceRatio(bad); }),
                  "CRCtrlMultiBar::SetBarToSpaceRatio()\nBarToSpaceRatio must be between 0 and 1.");
    EXPECT_EQ(bars.GetBarToSpaceRatio(), 1.0f);
    EXPECT_EQ(Thrown([&] { bars.SetColorScheme(2, 1, 2); }),
              "CRCtrlMultiBar::SetColorScheme()\nColorScheme must be set to MULTICOLOR or BICOLOR.");
    COLORREF pri = 0, cmp = 0;
    // The refused scheme 2 changed neither the scheme nor the two colours, which still read as the
    // defaults.
    EXPECT_EQ(bars.GetColorScheme(&pri, &cmp), BICOLOR);
    EXPECT_EQ(pri, 0x808080u);
    EXPECT_EQ(cmp, 0xC0C0C0u);
    bars.SetColorScheme(MULTICOLOR, 1, 2); // the colours belong to the other scheme
    EXPECT_EQ(bars.GetColorScheme(&pri, nullptr), MULTICOLOR);
    EXPECT_EQ(pri, 0x808080u);

    // The one-byte [Sort] orders at most 256 bars: a further bar is refused, not wrapped.
    for (int i = 0; i < 256; ++i)
        ASSERT_TRUE(bars.AddBar(QString::number(i), i, 0));
    EXPECT_FALSE(bars.AddBar("one too many", 1, 0));
}

// A 400 by 300 placement at 100 dpi: the scale runs from y 220 (minimum) up to y 30.
QImage Picture(CRCtrlMultiBar &bars)
{
    // On a scale of 0 to 100 the 190 units of height put a value v at y = 220 - 1.9 * v, so 10 is
    // at 201 and 50 at 125.
    Canvas canvas(410, 310, 100);
    bars.Draw(&canvas.dc(), CRect(0, 0, 400, 300));
    return canvas.image();
}

// Looks one row to either side of y, so a tick moved by rounding still counts.
bool TickAt(const QImage &image, int y)
{
    return Inked(image, 66, y - 1, 69, y + 2);
}

TEST(MultiBar, TicksFollowTheInterval)
{
    CRCtrlMultiBar bars;
    bars.m_strScaleTitle.clear();
    bars.m_nTickInterval = -1; // two parts: one tick half way
    QImage image = Picture(bars);
    EXPECT_TRUE(TickAt(image, 125));
    EXPECT_FALSE(TickAt(image, 201)); // where 10 would be
    bars.m_nTickInterval = 10;
    image = Picture(bars);
    EXPECT_TRUE(TickAt(image, 201));
    EXPECT_TRUE(TickAt(image, 125));
    // Row 190 lies between the ticks for 10 at 201 and 20 at 182, so ink here would mean an extra
    // tick.
    EXPECT_FALSE(TickAt(image, 190));
    bars.m_nTickInterval = 0;
    image = Picture(bars);
    EXPECT_FALSE(TickAt(image, 125));
    EXPECT_TRUE(TickAt(image, 220)); // the end ticks stay
    EXPECT_TRUE(TickAt(image, 30));
}

TEST(MultiBar, ExtremeRangesAndIntervalsEndAndStayOnTheScale)
{
    const int lo = std::numeric_limits<int>::min();
    const int hi = std::numeric_limits<int>::max();
    // The full range spans 4294967295, more than an int holds, so differences and tick steps taken
    // in int would overflow. The intervals include the smallest step, the largest, and the
    // negative value that has no positive counterpart in int.
    for (int interval : {1, 7, hi, -1, -2, lo}) {
        CRCtrlMultiBar bars;
        bars.SetMax(hi);
        bars.SetMin(lo);
        bars.m_nTickInterval = interval;
        bars.AddBar("low", lo, 0);
        bars.AddBar("high", hi, 1);
        const QImage image = Picture(bars); // returns: no endless walk
        EXPECT_TRUE(Inked(image, 66, 32, 69, 218)) << interval; // some tick between the ends
        EXPECT_FALSE(Inked(image, 60, 0, 70, 20)) << interval; // nothing above the scale's top label
    }
    CRCtrlMultiBar narrow;
    narrow.SetMin(50);
    // The maximum comes last and pushes the minimum down to 49. Dividing that single unit by a
    // huge negative interval must still end; there is nothing else to check in the picture.
    narrow.SetMax(50); // 49..50
    narrow.m_nTickInterval = -2147483647;
    narrow.AddBar("x", 50, 1);
    Picture(narrow);
}

TEST(MultiBar, BarsUnderTwoColoursUseThePrimaryAndComparisonColours)
{
    CRCtrlMultiBar bars;
    bars.SetColorScheme(BICOLOR, RGB(200, 0, 0), RGB(0, 0, 200));
    bars.AddBar("me", 50, 0x0000FF);
    bars.AddBar("them", 100, 0);
    // Under BICOLOR a bar with a non-zero colour reads as white and is drawn in the primary
    // colour, and a zero colour marks a comparison bar. The colour given is kept underneath: "me"
    // reads ff again once the scheme is MULTICOLOR.
    EXPECT_EQ(Bars(bars), "me=50/ffffff them=100/0");
    // Bar area 330 wide, ratio 0.667: spaces of 36, bars of 110; the first from x 106 to 216.
    QImage image = Picture(bars);
    // COLORREF keeps red in its low byte and QRgb keeps it in the third, so RGB(200, 0, 0) is read
    // from the picture as 0xC80000, and 0x0000FF further down as 0xFF0000.
    EXPECT_EQ(LogicalColour(image, 160, 200), 0xC80000u);
    EXPECT_EQ(LogicalColour(image, 160, 120), 0xFFFFFFu); // above its height of 95
    EXPECT_EQ(LogicalColour(image, 300, 40), 0x0000C8u);
    bars.SetColorScheme(MULTICOLOR, 0, 0);
    EXPECT_EQ(Bars(bars), "me=50/ff them=100/0");
    image = Picture(bars);
    EXPECT_EQ(LogicalColour(image, 160, 200), 0xFF0000u);
    EXPECT_EQ(LogicalColour(image, 300, 40), 0x000000u);
}

// The scale's ends and each bar's value are written with the chart's decimals; a bar without
// a value is left out and its value reads as dashes, wherever the scale starts.
TEST(MultiBar, ValuesShowTheirDecimalsAndAMissingValueDrawsNoBar)
{
    REQUIRE_FONTS();
    struct Case
    {
        int decimals, min, max;
        int values[3];
        QStringList texts; // the scale's top and bottom, then each bar's label and value
    };
    // Values are whole numbers counted in the last decimal place: 250 with two decimals is written
    // 2.50, and -5 is written -0.05 with its sign kept. The second case starts at 150, so a
    // missing value that was clamped would wrongly read as 150.
    const Case cases[] = {
        {2, 0, 400, {250, 349, kNoValue}, {"4.00", "0.00", "a", "2.50", "b", "3.49", "c", "--"}},
        {0, 150, 300, {kNoValue, 200, 300}, {"300", "150", "a", "--", "b", "200", "c", "300"}},
        {2, -100, 100, {-5, 0, 100}, {"1.00", "-1.00", "a", "-0.05", "b", "0.00", "c", "1.00"}},
    };
    for (const Case &c : cases) {
        CRCtrlMultiBar bars;
        bars.m_strTitle.clear();
        bars.m_strScaleTitle.clear();
        bars.SetMin(c.min);
        bars.SetMax(c.max);
        bars.SetDecimals(c.decimals);
        for (int i = 0; i < 3; ++i)
            bars.AddBar(QString(QChar(u'a' + i)), c.values[i], 0);
        DrawnTexts page(410, 310, 100);
        {
            CDC dc(page);
            bars.Draw(&dc, CRect(0, 0, 400, 300));
        }
        // The comparison covers the order of drawing as well as the texts.
        EXPECT_EQ(page.all(), c.texts) << c.texts.join(u' ').toStdString();

        // Bar area 330 wide, ratio 0.667, three bars: spaces of 27, bars of 73 from x 97, 197
        // and 297; the bars stand on y 220. A bar reaching its base shows its colour there.
        const QImage image = Picture(bars);
        for (int i = 0; i < 3; ++i) {
            // The middle of each bar: bars of 73 and spaces of 27 repeat every 100 units, giving x
            // 133, 233 and 333.
            const int x = 97 + 100 * i + 36;
            // A bar at the scale's minimum would have no height, so it counts as not drawn, like a
            // missing value.
            const bool drawn = c.values[i] != kNoValue && c.values[i] > c.min;
            EXPECT_EQ(LogicalColour(image, x, 215) != 0xFFFFFFu, drawn)
                << "bar " << i << " of " << c.texts[2 * i + 3].toStdString();
        }
    }
}

class MultiBarDb : public ReportsDbTest
{
protected:
    QString Sql(const QString &sql) { return SqlRows(m_db.Handle(), sql.toUtf8().constData()); }
    QString Log()
    {
        QFile file(QFileInfo(m_path).absoluteDir().filePath(QStringLiteral("errors.txt")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Stores a two-colour chart whose maximum comes before its minimum in the row, hence the
    // swapped order in arg(). The bars are inserted out of order and with "Me" twice, so the
    // loaded list depends on the last column, the sort order, and on the refusal of repeated
    // labels.
    void Definition(const char *min = "0", const char *max = "100")
    {
        Sql(QStringLiteral("INSERT INTO [_CTRL_MultiBar] VALUES ('{M}', 1, 0.5, 255, %1, %2, 65280, 'points', 20, "
                           "'Reading')")
                .arg(max, min));
        Sql("INSERT INTO [_CTRL_MultiBar Contents] VALUES ('{M}', 'Class', 60, 0, 1), ('{M}', 'Me', 80, 255, 0), "
            "('{M}', 'Me', 10, 0, 2)");
    }
};

TEST_F(MultiBarDb, DefinitionLoadsItsRangeSchemeAndBars)
{
    Definition();
    CRCtrlMultiBar bars;
    ASSERT_EQ(bars.Load(&m_db, QString(), "{M}", QString()), RC_OK);
    EXPECT_EQ(bars.m_strTitle, "Reading");
    EXPECT_EQ(bars.m_strScaleTitle, "points");
    EXPECT_EQ(bars.m_nTickInterval, 20);
    EXPECT_EQ(bars.GetBarToSpaceRatio(), 0.5f);
    COLORREF pri = 0, cmp = 0;
    EXPECT_EQ(bars.GetColorScheme(&pri, &cmp), BICOLOR);
    EXPECT_EQ(pri, 65280u);
    EXPECT_EQ(cmp, 255u);
    EXPECT_EQ(Bars(bars), "Me=80/ffffff Class=60/0"); // a repeated name is skipped
}

TEST_F(MultiBarDb, InstanceValuesAndBarsReplaceTheDefinitions)
{
    Definition();
    // Job {I} flags its limits, scale title and scheme but not its title; job {J} has a row with
    // no flag set and no bars of its own.
    Sql("INSERT INTO [_DATA_MultiBar] ([Instance ID], [Control ID], [Max], [Use_Max], [Min], [Use_Min], [Title], "
        "[Use_ScaleTitle], [ScaleTitle], [BiColor], [Use_BiColor]) VALUES ('{I}', '{M}', 10, 1, 50, 1, 'not used', "
        "1, 'own', 0, 1), ('{J}', '{M}', 0, 0, 0, 0, '', 0, '', 0, 0)");
    Sql("INSERT INTO [_DATA_MultiBar Contents] VALUES ('{I}', '{M}', 'Own', 99, 255, 0)");
    CRCtrlMultiBar mine;
    ASSERT_EQ(mine.Load(&m_db, QString(), "{M}", "{I}"), RC_OK);
    // With the maximum first, 10 is accepted over the minimum 0, then the minimum 50 pushes it to
    // 51. The other order would end at 9 to 10.
    EXPECT_EQ(mine.GetMin(), 50); // the maximum is applied first
    EXPECT_EQ(mine.GetMax(), 51);
    EXPECT_EQ(mine.m_strTitle, "Reading");
    EXPECT_EQ(mine.m_strScaleTitle, "own");
    EXPECT_EQ(mine.GetColorScheme(nullptr, nullptr), MULTICOLOR);
    // The instance's bar list replaces the definition's as a whole, and its 99 is clamped to the
    // new maximum 51.
    EXPECT_EQ(Bars(mine), "Own=51/ff");
    CRCtrlMultiBar other;
    ASSERT_EQ(other.Load(&m_db, QString(), "{M}", "{J}"), RC_OK);
    EXPECT_EQ(other.GetMax(), 100);
    // Without bars for the job, the definition's list stays.
    EXPECT_EQ(Bars(other), "Me=80/ffffff Class=60/0");
}

TEST_F(MultiBarDb, EqualStoredLimitsOpenTheScale)
{
    Definition("50", "50");
    CRCtrlMultiBar bars;
    ASSERT_EQ(bars.Load(&m_db, QString(), "{M}", QString()), RC_OK);
    EXPECT_EQ(bars.GetMin(), 50);
    EXPECT_EQ(bars.GetMax(), 51);
    // The stored 80 and 60 are both clamped to 51, so the limits have to be in place before the
    // bars are added.
    EXPECT_EQ(Bars(bars), "Me=51/ffffff Class=51/0");
    Picture(bars);
}

TEST_F(MultiBarDb, WithoutTheInstanceBarTableTheControlHasNoBarsAndFails)
{
    Definition();
    Sql("DROP TABLE [_DATA_MultiBar Contents]");
    CRCtrlMultiBar bars;
    // No instance is asked for, yet the missing instance bar table fails the load, and the
    // definition's bars are not kept either.
    EXPECT_EQ(bars.Load(&m_db, QString(), "{M}", QString()), RC_CHILD_LOAD_FAILED);
    EXPECT_EQ(bars.GetBarCount(), 0);
    const QString log = Log();
    const qsizetype open = log.indexOf(QStringLiteral("[_DATA_MultiBar Contents]"));
    const QString contents = FormatResString(IDS_CONTENTS_LOAD, StatusBits(RC_OPEN_FAILED),
                                             QStringLiteral("[_CTRL_MultiBar]"), QStringLiteral("{M}"));
    ASSERT_GE(open, 0) << log.toStdString();
    // The failure to open the table has to be logged before the summary that names the control, so
    // the log reads from cause to effect.
    EXPECT_GT(log.indexOf(contents), open) << log.toStdString();
}

TEST_F(MultiBarDb, AStoredRatioOutsideItsRangeFailsTheLoadCleanly)
{
    Definition();
    Sql("UPDATE [_CTRL_MultiBar] SET [BSRatio] = 1.5");
    CRCtrlMultiBar bars;
    // The setter refuses 1.5, and its message must reach the log while the load returns a negative
    // status rather than throwing.
    EXPECT_LT(bars.Load(&m_db, QString(), "{M}", QString()), 0);
    EXPECT_TRUE(Log().contains("BarToSpaceRatio must be between 0 and 1."));
}

TEST_F(MultiBarDb, SavingTwiceWritesTheDefinitionOnceAndLoadsBackTheSame)
{
    CRCtrlMultiBar bars;
    bars.m_strTitle = "Math";
    bars.m_strScaleTitle = "points";
    bars.m_nTickInterval = -4;
    // The minimum goes below zero before the bars are added; otherwise "class" at -10 would be
    // clamped to 0.
    bars.SetMin(-20);
    bars.SetBarToSpaceRatio(0.25f);
    bars.SetColorScheme(BICOLOR, RGB(1, 2, 3), RGB(4, 5, 6));
    bars.AddBar("me", 30, 0x0000FF);
    bars.AddBar("class", -10, 0);
    ASSERT_EQ(bars.Save(&m_db, QString()), RC_OK);
    ASSERT_EQ(bars.Save(&m_db, QString()), RC_OK);
    EXPECT_EQ(Sql("SELECT [BiColor], [BSRatio], [CmpColor], [Max], [Min], [PriColor], [ScaleTitle], [TickInterval], "
                  "[Title] FROM [_CTRL_MultiBar]"),
              QStringLiteral("-1|0.25|%1|100|-20|%2|points|-4|Math").arg(RGB(4, 5, 6)).arg(RGB(1, 2, 3)));
    // The primary bar is stored as white, 16777215, not as the 255 it was given, because the
    // scheme is BICOLOR when it is saved. The second save leaves two rows, not four.
    EXPECT_EQ(Sql("SELECT [Name], [Value], [Color], [Sort] FROM [_CTRL_MultiBar Contents] ORDER BY [Sort]"),
              "me|30|16777215|0\nclass|-10|0|1");
    CRCtrlMultiBar back;
    ASSERT_EQ(back.Load(&m_db, QString(), bars.m_strID, QString()), RC_OK);
    EXPECT_EQ(back.m_nTickInterval, -4);
    EXPECT_EQ(back.GetBarToSpaceRatio(), 0.25f);
    EXPECT_EQ(Bars(back), Bars(bars));
    // Identical pictures also cover the titles and the scheme's two colours, which are not
    // compared field by field after the load.
    EXPECT_EQ(Picture(back), Picture(bars));
    EXPECT_EQ(Sql("SELECT [ControlType] FROM [Control Types] WHERE [ClassName] = 'MultiBar'"), "15");
    // The stored type number has to lead back to the chart's runtime class.
    EXPECT_EQ(GetControlClass(&m_db, 15), JOV_RUNTIME_CLASS(CRCtrlMultiBar));
}

} // namespace
