/*
 * Pins the float bar: a scale with a minimum and maximum, coloured sections stacked beside it,
 * comparison indicators and one primary value. The first tests drive the setters and compare the
 * lists as flat text. The drawing tests render at one pixel per unit and probe known rows, where
 * the scale runs from y 230 at the minimum up to y 30 at the maximum. The database tests load a
 * definition, lay an instance over it, and save a bar that must load back the same.
 */
#include "Ink.h"
#include "SqlRows.h"

#include "rctrllib/ControlTypes.h"
#include "rctrllib/RCtrlFloatBar.h"

#include "platform/gdi/Canvas.h"
#include "platform/gdi/DrawnTexts.h"
#include "rdatalib/ReportsDb.h"

#include <gtest/gtest.h>

namespace {

// Gives "a=10 b=20", in list order. Colours are left out; the drawing and saving tests check
// those.
QString Sections(const CRCtrlFloatBar &bar)
{
    QStringList out;
    for (int i = 0; i < bar.GetSectionCount(); ++i) {
        QString label;
        int size = 0;
        bar.GetSectionLabel(i, label);
        bar.GetSectionSize(i, size);
        out << QStringLiteral("%1=%2").arg(label).arg(size);
    }
    return out.join(QLatin1Char(' '));
}

// The same form for the comparison indicators, with the value in place of the size.
QString CmpInds(const CRCtrlFloatBar &bar)
{
    QStringList out;
    for (int i = 0; i < bar.GetCmpIndCount(); ++i) {
        QString label;
        int value = 0;
        bar.GetCmpIndLabel(i, label);
        bar.GetCmpIndValue(i, value);
        out << QStringLiteral("%1=%2").arg(label).arg(value);
    }
    return out.join(QLatin1Char(' '));
}

// Minimum and maximum may never meet: the setter called last keeps its value and pushes the other
// end one unit away.
TEST(FloatBar, RangeStaysOpenAndHoldsTheIndicators)
{
    CRCtrlFloatBar bar;
    EXPECT_EQ(bar.m_strScaleTitle, "score");
    EXPECT_EQ(bar.m_strTitle, "FloatBar");
    EXPECT_EQ(bar.m_nTickInterval, 10);
    bar.SetPriIndValue(150);
    EXPECT_EQ(bar.GetPriIndValue(), 100);
    bar.SetPriIndValue(-5);
    EXPECT_EQ(bar.GetPriIndValue(), 0);

    // Adding clamps to the range of the moment, 0 to 100, while SetCmpIndValue below stores 250 as
    // given.
    bar.AddCmpInd("high", 250);
    EXPECT_EQ(CmpInds(bar), "high=100");
    bar.SetCmpIndValue(0, 250);
    EXPECT_EQ(CmpInds(bar), "high=250");
    bar.SetPriIndValue(70);
    bar.SetMin(60);
    // 50 lies below the minimum of 60, so the minimum moves to 49. The indicator is pulled in to
    // 50, but the primary value keeps its 70: changing the range does not clamp it again.
    bar.SetMax(50);
    EXPECT_EQ(bar.GetMin(), 49);
    EXPECT_EQ(bar.GetMax(), 50);
    EXPECT_EQ(CmpInds(bar), "high=50");
    EXPECT_EQ(bar.GetPriIndValue(), 70);

    bar.SetMin(100);
    EXPECT_EQ(bar.GetMin(), 100);
    // The maximum was 50, so it had to move to 101.
    EXPECT_EQ(bar.GetMax(), 101);
    // The ends of the integers cannot close the range either.
    bar.SetMax(std::numeric_limits<int>::min());
    EXPECT_LT(bar.GetMin(), bar.GetMax());
    bar.SetMin(std::numeric_limits<int>::max());
    EXPECT_LT(bar.GetMin(), bar.GetMax());
}

TEST(FloatBar, ListsKeepUniqueLabelsEachOfTheirOwn)
{
    CRCtrlFloatBar bar;
    ASSERT_EQ(bar.AddSection("a", 10, RGB(1, 2, 3)), 1);
    ASSERT_EQ(bar.AddSection("b", 20, RGB(1, 2, 3)), 1);
    ASSERT_EQ(bar.AddSection("c", 30, RGB(1, 2, 3)), 1);
    EXPECT_EQ(bar.AddSection("b", 99, RGB(9, 9, 9), 0), 0);
    // Sections and indicators have separate label lists, so "b" may stand in both.
    EXPECT_EQ(bar.AddCmpInd("b", 5), 1);
    EXPECT_EQ(bar.AddSection("first", 1, 0, 0), 1);
    // "first" went in at position 0; a destination past the end puts it last.
    EXPECT_EQ(bar.MoveSection(0, 99), 1);
    // A source outside the list is refused, unlike a destination: with four sections, 4 is one too
    // many.
    EXPECT_EQ(bar.MoveSection(4, 0), 0);
    EXPECT_EQ(Sections(bar), "a=10 b=20 c=30 first=1");
    EXPECT_EQ(bar.SetSectionLabel(1, "b"), 1);
    EXPECT_EQ(bar.SetSectionLabel(1, "a"), 0);
    // Any value will do; it must survive the refused call.
    COLORREF colour = 7;
    EXPECT_EQ(bar.GetSectionColor(9, colour), 0);
    EXPECT_EQ(colour, 7u);
}

TEST(FloatBar, NormalizedSectionsFillTheRange)
{
    struct Case
    {
        std::vector<int> sizes;
        const char *normalized;
    };
    // Sizes are used up from the first section on, against a range of 100. After 30 and 50, the
    // third is cut from 40 to 20 and the fourth gets 0. If they fall short, the last one grows: 30
    // and 20 become 30 and 70. A negative size counts as it is, so -10 leaves 110.
    const Case cases[] = {
        {{30, 50, 40, 10}, "0=30 1=50 2=20 3=0"},
        {{30, 20}, "0=30 1=70"},
        {{100}, "0=100"},
        {{-10, 50}, "0=-10 1=110"},
        {{}, ""},
    };
    for (const Case &c : cases) {
        CRCtrlFloatBar bar;
        for (std::size_t i = 0; i < c.sizes.size(); ++i)
            bar.AddSection(QString::number(i), c.sizes[i], 0);
        bar.NormalizeSections();
        EXPECT_EQ(Sections(bar), c.normalized);
    }
}

// A placement 300 wide at 100 dpi whose scale ends at h 230; one unit one pixel.
QImage Picture(CRCtrlFloatBar &bar)
{
    // Ten units larger than the placement each way, so that drawing at the edges is not cut off.
    Canvas canvas(310, 240 + CRCtrlFloatBar::kRoomBelowScale, 100);
    bar.Draw(&canvas.dc(), CRect(0, 0, 300, 230 + CRCtrlFloatBar::kRoomBelowScale));
    return canvas.image();
}

// Looks down a single column, x 66, where the ticks cross. It starts below the top end tick; the
// bottom one can still turn up at 229, and the caller removes it.
std::vector<int> TickRows(const QImage &image)
{
    std::vector<int> rows;
    for (int y = 31; y < 230; ++y)
        if (Inked(image, 66, y, 67, y + 1))
            rows.push_back(y);
    return rows;
}

TEST(FloatBar, TicksStepUpTheScale)
{
    struct Case
    {
        int interval;
        std::vector<int> rows; // between the two end ticks, without the bottom one
    };
    // The scale is 200 pixels for 100 units. A positive interval is a step in values: 10 units are
    // 20 pixels, so ticks stand at 210, 190 and on up to 50. A negative one is the number of ticks
    // between the ends: -4 makes five parts of 40 pixels.
    const Case cases[] = {
        {10, {50, 70, 90, 110, 130, 150, 170, 190, 210}},
        {-4, {70, 110, 150, 190}},
        {0, {}},
        {-2000000000, {}}, // too many to tell apart: one per unit of height at most
    };
    for (const Case &c : cases) {
        CRCtrlFloatBar bar;
        bar.m_nTickInterval = c.interval;
        std::vector<int> rows = TickRows(Picture(bar));
        if (c.interval == -2000000000) {
            // Exact rows mean nothing at this density; what counts is that the drawing stays
            // bounded.
            EXPECT_LE(rows.size(), 200u);
            continue;
        }
        rows.erase(std::remove(rows.begin(), rows.end(), 229), rows.end());
        EXPECT_EQ(rows, c.rows) << c.interval;
    }
}

TEST(FloatBar, SectionsStackFromTheTopAndTheLegendSkipsARow)
{
    CRCtrlFloatBar bar;
    // At two pixels a unit, red covers y 30 to 70, green 70 to 130 and blue 130 to 230. The probes
    // sit well inside each.
    bar.AddSection("top", 20, RGB(255, 0, 0));
    bar.AddSection("middle", 30, RGB(0, 255, 0));
    bar.AddSection("bottom", 50, RGB(0, 0, 255));
    const QImage image = Picture(bar);
    EXPECT_EQ(LogicalColour(image, 90, 50), 0xFF0000u);
    EXPECT_EQ(LogicalColour(image, 90, 100), 0x00FF00u);
    EXPECT_EQ(LogicalColour(image, 90, 180), 0x0000FFu);
    EXPECT_EQ(LogicalColour(image, 157, 57), 0x00FF00u);

    CRCtrlFloatBar legend;
    legend.AddSection("one", 60, RGB(255, 0, 0));
    // A section of size 0 has no height in the bar but still gets its row in the legend.
    legend.AddSection("two", 0, RGB(0, 255, 0));
    // Legend rows are 20 apart. The sections take the rows at 30 and 50, the one at 70 stays
    // empty, and the six indicators follow from 90 to 190.
    for (int i = 0; i < 6; ++i)
        legend.AddCmpInd(QString::number(i), 40 + i);
    const QImage rows = Picture(legend);
    EXPECT_EQ(LogicalColour(rows, 157, 37), 0xFF0000u);
    EXPECT_EQ(LogicalColour(rows, 157, 57), 0x00FF00u);
    EXPECT_FALSE(Inked(rows, 150, 70, 166, 86)); // the empty row
    for (int y : {90, 110, 130, 150, 170})
        EXPECT_TRUE(Inked(rows, 150, y, 166, y + 15)) << y;
    EXPECT_FALSE(Inked(rows, 150, 190, 166, 205)); // the sixth indicator has no symbol
    EXPECT_TRUE(Inked(rows, 170, 190, 200, 205)); // but its label
    // The lower 40 per cent of the bar stays empty.
    EXPECT_EQ(LogicalColour(rows, 90, 200), 0xFFFFFFu);
}

// The scale's ends and the student's value are written with the bar's decimals; a student
// without a value gets no mark on the scale, wherever it starts, and dashes for the value.
TEST(FloatBar, ValuesShowTheirDecimalsAndAMissingValueHasNoMark)
{
    REQUIRE_FONTS();
    struct Case
    {
        int decimals, min, max, value;
        int markY; // where the mark is drawn; 0 for none
        QStringList texts; // the scale's top and bottom, the label, the value
    };
    // The mark's row is 230 - 200 * (value - min) / (max - min). For 349 of 400 that is 55.5,
    // drawn at 56; for 250 it is 105.
    const Case cases[] = {
        {2, 0, 400, 349, 56, {"4.00", "0.00", "Me", "3.49"}},
        {2, 0, 400, 250, 105, {"4.00", "0.00", "Me", "2.50"}},
        {0, 150, 300, kNoValue, 0, {"300", "150", "Me", "--"}},
        {2, 0, 400, kNoValue, 0, {"4.00", "0.00", "Me", "--"}},
    };
    for (const Case &c : cases) {
        CRCtrlFloatBar bar;
        // Both titles are emptied so that the page holds just the four texts compared below.
        bar.m_strTitle.clear();
        bar.m_strScaleTitle.clear();
        bar.m_bShowPriInd = TRUE;
        // The range has to be set before the value, because SetPriIndValue clamps: against the
        // default maximum of 100, 349 would become 100.
        bar.SetMin(c.min);
        bar.SetMax(c.max);
        bar.SetDecimals(c.decimals);
        bar.SetPriIndLabel("Me");
        bar.SetPriIndValue(c.value);
        DrawnTexts page(310, 240 + CRCtrlFloatBar::kRoomBelowScale, 100);
        {
            CDC dc(page);
            bar.Draw(&dc, CRect(0, 0, 300, 230 + CRCtrlFloatBar::kRoomBelowScale));
        }
        EXPECT_EQ(page.all(), c.texts) << c.texts.join(u' ').toStdString();

        // The mark runs from the bar's right edge (x 110) to x 140 on a scale from y 230 up to 30.
        const QImage image = Picture(bar);
        // Each row must be inked exactly when it is the mark's row. The loop starts at 28, so a
        // markY of 0 never matches and demands a blank scale.
        for (int y = 28; y <= 232; ++y)
            EXPECT_EQ(Inked(image, 115, y, 138, y + 1), y == c.markY) << c.texts.join(u' ').toStdString() << " y " << y;
    }
}

// Adds a stored bar {F} to the database fixture; tests that load {F} call Definition() first.
class FloatBarDb : public ReportsDbTest
{
protected:
    QString Sql(const QString &sql) { return SqlRows(m_db.Handle(), sql.toUtf8().constData()); }
    // The range is a parameter so that a test can store it reversed. The primary value 150 and
    // School's 300 lie above the default maximum on purpose, to show clamping on load.
    void Definition(int min = 0, int max = 100)
    {
        Sql(QStringLiteral("INSERT INTO [_CTRL_FloatBar] ([Control ID], [ShowPriInd], [PriIndLabel], [PriIndValue], "
                           "[TickInterval], [ScaleTitle], [Title], [Min], [Max]) "
                           "VALUES ('{F}', 1, 'You', 150, 5, 'points', 'Reading', %1, %2)")
                .arg(min)
                .arg(max));
        // Colours are stored as COLORREF numbers with red in the low byte: 255 is red, 65280 is
        // green. The order column puts High before Low.
        Sql("INSERT INTO [_CTRL_FloatBar Sections] VALUES ('{F}', 'Low', 255, 40, 1), ('{F}', 'High', 65280, 60, 0)");
        Sql("INSERT INTO [_CTRL_FloatBar CmpInds] VALUES ('{F}', 'School', 300, 0), ('{F}', 'State', 55, 1)");
    }
};

TEST_F(FloatBarDb, DefinitionLoadsInItsOrderClampedToTheRange)
{
    Definition();
    CRCtrlFloatBar bar;
    ASSERT_EQ(bar.Load(&m_db, QString(), "{F}", QString()), RC_OK);
    EXPECT_EQ(bar.m_strTitle, "Reading");
    EXPECT_EQ(bar.m_strScaleTitle, "points");
    EXPECT_EQ(bar.m_nTickInterval, 5);
    EXPECT_TRUE(bar.m_bShowPriInd);
    EXPECT_EQ(bar.GetPriIndValue(), 100);
    EXPECT_EQ(Sections(bar), "High=60 Low=40");
    EXPECT_EQ(CmpInds(bar), "School=100 State=55");
}

TEST_F(FloatBarDb, AReversedStoredRangeLoadsOpen)
{
    Definition(80, 20);
    CRCtrlFloatBar bar;
    ASSERT_EQ(bar.Load(&m_db, QString(), "{F}", QString()), RC_OK);
    EXPECT_EQ(bar.GetMin(), 80);
    // The stored minimum wins and the maximum follows it. Calling SetMin(80) and then SetMax(20)
    // on a bar would give 19 and 20 instead.
    EXPECT_EQ(bar.GetMax(), 81);
}

TEST_F(FloatBarDb, InstanceTakesFlaggedValuesAndEachListApart)
{
    Definition();
    // Only the title's flag is set, so the instance's maximum of 10 is ignored and the
    // definition's 100 stands.
    Sql("INSERT INTO [_DATA_FloatBar] ([Instance ID], [Control ID], [Title], [Max], [Min], [Use_Title]) "
        "VALUES ('{I}', '{F}', 'Mine', 10, 5, 1)");
    // Rows for the sections alone: they replace the definition's sections, while its indicators
    // stay because the instance has none.
    Sql("INSERT INTO [_DATA_FloatBar Sections] VALUES ('{I}', '{F}', 'Only', 0, 100, 0)");
    CRCtrlFloatBar bar;
    ASSERT_EQ(bar.Load(&m_db, QString(), "{F}", "{I}"), RC_OK);
    EXPECT_EQ(bar.m_strTitle, "Mine");
    EXPECT_EQ(bar.GetMax(), 100);
    EXPECT_EQ(bar.m_strScaleTitle, "points");
    EXPECT_EQ(Sections(bar), "Only=100");
    EXPECT_EQ(CmpInds(bar), "School=100 State=55");
}

TEST_F(FloatBarDb, MissingDefinitionKeepsDefaultsAndLists)
{
    CRCtrlFloatBar bar;
    bar.AddSection("kept", 5, 0);
    bar.SetMax(500);
    EXPECT_EQ(bar.Load(&m_db, QString(), "{NONE}", QString()), RC_ROW_MISSING);
    // The failed load puts the single values back to their defaults but does not clear the lists.
    EXPECT_EQ(bar.GetMax(), 100);
    EXPECT_EQ(Sections(bar), "kept=5");
}

TEST_F(FloatBarDb, SavingTwiceWritesEachListOnceAndLoadsBackTheSame)
{
    CRCtrlFloatBar bar;
    bar.m_strTitle = "Math";
    bar.m_bShowPriInd = TRUE;
    bar.SetMin(-50);
    bar.SetMax(50);
    bar.SetPriIndLabel("You");
    bar.SetPriIndValue(12);
    // A negative interval has a meaning of its own, so the sign has to survive the round trip.
    bar.m_nTickInterval = -3;
    bar.AddSection("up", 70, RGB(200, 10, 10));
    bar.AddSection("down", 30, RGB(10, 10, 200));
    bar.AddCmpInd("avg", -20);
    ASSERT_EQ(bar.Save(&m_db, QString()), RC_OK);
    // Without any change in between, the second save must replace the first one's rows and not add
    // to them.
    ASSERT_EQ(bar.Save(&m_db, QString()), RC_OK);
    EXPECT_EQ(Sql("SELECT [Label], [Color], [Size], [Sort] FROM [_CTRL_FloatBar Sections] ORDER BY [Sort]"),
              QStringLiteral("up|%1|70|0\ndown|%2|30|1").arg(RGB(200, 10, 10)).arg(RGB(10, 10, 200)));
    EXPECT_EQ(Sql("SELECT [Label], [Value], [Sort] FROM [_CTRL_FloatBar CmpInds]"), "avg|-20|0");

    CRCtrlFloatBar back;
    ASSERT_EQ(back.Load(&m_db, QString(), bar.m_strID, QString()), RC_OK);
    EXPECT_EQ(back.m_strTitle, "Math");
    EXPECT_EQ(back.GetPriIndLabel(), "You");
    EXPECT_EQ(back.GetPriIndValue(), 12);
    EXPECT_EQ(back.m_nTickInterval, -3);
    EXPECT_EQ(Sections(back), Sections(bar));
    EXPECT_EQ(CmpInds(back), CmpInds(bar));
    // The same picture also proves the section colours and the range, which the texts above leave
    // out.
    EXPECT_EQ(Picture(back), Picture(bar));
}

TEST_F(FloatBarDb, TheRegistryCreatesIt)
{
    EXPECT_EQ(GetControlClass(&m_db, 16), JOV_RUNTIME_CLASS(CRCtrlFloatBar));
}

} // namespace
