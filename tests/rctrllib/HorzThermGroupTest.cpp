/*
 * Checks a group of horizontal bars in memory, as pixels and through the database. Therms turns
 * the bars into one line of text and Picture turns the group into an image, so that whole groups
 * can be compared at once; FillEnd reads from such an image how far a track is filled. The
 * database tests use the fixture's m_db, where Definition stores a control with the ID {H}.
 * Instance rows have to name the same control ID to override it.
 */
#include "Ink.h"
#include "SqlRows.h"

#include "rctrllib/ControlTypes.h"
#include "rctrllib/RCtrlHorzThermGroup.h"

#include "platform/gdi/Canvas.h"
#include "rdatalib/ReportsDb.h"

#include <gtest/gtest.h>

namespace {

// Lists the bars in their order as label=value/colour. The colour starts at 9, which is no valid
// code, so a getter that left it untouched would show up in the text.
QString Therms(const CRCtrlHorzThermGroup &group)
{
    QStringList out;
    for (int i = 0; i < group.GetThermCount(); ++i) {
        QString label;
        int value = 0;
        unsigned colour = 9;
        group.GetThermLabel(i, label);
        group.GetThermValue(i, value);
        group.GetThermColor(i, colour);
        out << QStringLiteral("%1=%2/%3").arg(label).arg(value).arg(colour);
    }
    return out.join(QLatin1Char(' '));
}

TEST(HorzThermGroup, BarsKeepTheirColourCodesAndTheRange)
{
    CRCtrlHorzThermGroup group;
    EXPECT_EQ(group.m_strTitle, "HorzThermGroup");
    EXPECT_TRUE(group.m_bShowAvg);
    EXPECT_EQ(group.AddTherm("grey", 150, CLR_GREY), 1);
    // AddTherm returns 0 and adds nothing for a colour code above 3 or for a label that the group
    // already has. The last argument is the index to insert at, so "red" goes in front and "grey"
    // moves to index 1.
    EXPECT_EQ(group.AddTherm("bad", 10, 4), 0);
    EXPECT_EQ(group.AddTherm("grey", 10, CLR_RED, 0), 0);
    EXPECT_EQ(group.AddTherm("red", 50, CLR_RED, 0), 1);
    // A value below the minimum is accepted but raised to it, so -5 is stored as 0. A bad colour
    // is refused and the old one stays.
    EXPECT_EQ(group.SetThermValue(1, -5), 1);
    EXPECT_EQ(group.SetThermColor(1, 7), 0);
    EXPECT_EQ(Therms(group), "red=50/0 grey=0/3");
    // Lowering the maximum leaves stored values alone: "red" stays at 50 although the range now
    // ends at 10.
    group.SetMax(10);
    EXPECT_EQ(group.GetMin(), 0);
    EXPECT_EQ(Therms(group), "red=50/0 grey=0/3");
    // A target of -1 moves the bar to the end. Index 2 does not exist in a group of two, so that
    // move returns 0.
    EXPECT_EQ(group.MoveTherm(0, -1), 1);
    EXPECT_EQ(group.MoveTherm(2, 0), 0);
    EXPECT_EQ(Therms(group), "grey=0/3 red=50/0");
}

// A 400 by 200 placement at 100 dpi: w is 400, the tracks run from x 130 to x 365.
QImage Picture(CRCtrlHorzThermGroup &group)
{
    Canvas canvas(410, 210, 100);
    group.Draw(&canvas.dc(), CRect(0, 0, 400, 200));
    return canvas.image();
}

// The last green x on row y of the track, or -1 when nothing is filled. The scan stays inside the
// track's edges at 130 and 365.
int FillEnd(const QImage &image, int y)
{
    int end = -1;
    for (int x = 131; x < 365; ++x)
        if (LogicalColour(image, x, y) == 0x00B000u)
            end = x;
    return end;
}

TEST(HorzThermGroup, TracksStartUnderTheTitleAndFillToTheirValue)
{
    for (const char *title : {"", "Scores"}) {
        CRCtrlHorzThermGroup group;
        group.m_strTitle = title;
        group.m_bShowAvg = FALSE;
        group.SetMin(50);
        group.AddTherm("half", 75, CLR_GREEN);
        group.AddTherm("none", 50, CLR_GREEN);
        const QImage image = Picture(group);
        // A title takes 40 units, so the first track starts at 55 instead of 15. The second track
        // lies 25 lower.
        const int top = *title ? 55 : 15;
        EXPECT_FALSE(Inked(image, 200, top - 5, 300, top - 1)) << title;
        EXPECT_TRUE(Inked(image, 200, top - 1, 300, top + 1)) << title;
        // Half way: to x 130 + (400 - 165) / 2 = 247.
        const int end = FillEnd(image, top + 7);
        EXPECT_GE(end, 245) << title;
        EXPECT_LE(end, 247) << title;
        // A value equal to the minimum fills nothing.
        EXPECT_EQ(FillEnd(image, top + 25 + 7), -1) << title;
    }
}

// With minimum and maximum both 0 there is no range to divide by, and the track must stay empty
// even though the bar was added with 50.
TEST(HorzThermGroup, AnEmptyRangeDrawsEmptyTracks)
{
    CRCtrlHorzThermGroup group;
    group.AddTherm("x", 50, CLR_GREEN);
    group.SetMax(0);
    group.SetMin(0);
    EXPECT_EQ(FillEnd(Picture(group), 55 + 7), -1);
}

class HorzThermGroupDb : public ReportsDbTest
{
protected:
    QString Sql(const QString &sql) { return SqlRows(m_db.Handle(), sql.toUtf8().constData()); }
    void Definition()
    {
        Sql("INSERT INTO [_CTRL_HorzThermGroup] ([Control ID], [ShowAvg], [ShowMinMax], [Title], [Max], [Min]) "
            "VALUES ('{H}', 1, 1, 'Goals', 100, 0)");
        // The bars are stored out of order, so a load has to sort them by the last column. One
        // value lies far below the minimum and one colour code is outside the set.
        Sql("INSERT INTO [_CTRL_HorzThermGroup Contents] VALUES ('{H}', 2, 'Reading', 80, 1), "
            "('{H}', 0, 'Math', -32768, 0), ('{H}', 4, 'Bad colour', 10, 2)");
    }
};

TEST_F(HorzThermGroupDb, DefinitionBarsClampedAndBadColoursDropped)
{
    Definition();
    CRCtrlHorzThermGroup group;
    ASSERT_EQ(group.Load(&m_db, QString(), "{H}", QString()), RC_OK);
    EXPECT_EQ(group.m_strTitle, "Goals");
    EXPECT_EQ(Therms(group), "Math=0/0 Reading=80/2");
}

// A column of the instance row counts only when its Use_ flag is set: ShowMinMax and Min are taken
// over, ShowAvg is not. Bars have no flags. Those of {I} replace the definition's as a whole,
// while {J} has none and keeps the definition's. The value -40 survives because the instance's own
// minimum applies to it.
TEST_F(HorzThermGroupDb, InstanceFlagsAndBarsReplaceTheDefinitions)
{
    Definition();
    Sql("INSERT INTO [_DATA_HorzThermGroup] ([Instance ID], [Control ID], [ShowAvg], [ShowMinMax], [Use_ShowMinMax], "
        "[Min], [Use_Min]) VALUES ('{I}', '{H}', 0, 0, 1, -32768, 1), ('{J}', '{H}', 0, 0, 0, 0, 0)");
    Sql("INSERT INTO [_DATA_HorzThermGroup Contents] VALUES ('{I}', '{H}', 1, 'Own', -40, 0)");
    CRCtrlHorzThermGroup mine;
    ASSERT_EQ(mine.Load(&m_db, QString(), "{H}", "{I}"), RC_OK);
    EXPECT_FALSE(mine.m_bShowMinMax);
    EXPECT_TRUE(mine.m_bShowAvg);
    EXPECT_EQ(mine.GetMin(), -32768);
    EXPECT_EQ(Therms(mine), "Own=-40/1");
    CRCtrlHorzThermGroup other;
    ASSERT_EQ(other.Load(&m_db, QString(), "{H}", "{J}"), RC_OK);
    EXPECT_TRUE(other.m_bShowMinMax);
    EXPECT_EQ(Therms(other), "Math=0/0 Reading=80/2");
}

TEST_F(HorzThermGroupDb, MissingDefinitionKeepsTheDefaults)
{
    CRCtrlHorzThermGroup group;
    // The changed maximum shows that a failed load puts the defaults back instead of keeping what
    // the object held before.
    group.SetMax(7);
    EXPECT_EQ(group.Load(&m_db, QString(), "{NONE}", QString()), RC_ROW_MISSING);
    EXPECT_EQ(group.GetMax(), 100);
    EXPECT_EQ(group.GetThermCount(), 0);
}

// 40000 and 39000 are above 32767, the largest 16-bit value. Save must fail as a whole and leave
// no row in either table.
TEST_F(HorzThermGroupDb, ValuesThatDoNotFitTheirColumnsAreRefused)
{
    CRCtrlHorzThermGroup group;
    group.SetMax(40000);
    group.AddTherm("big", 39000, CLR_RED);
    EXPECT_EQ(group.Save(&m_db, QString()), E_FAIL);
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM [_CTRL_HorzThermGroup]"), "0");
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM [_CTRL_HorzThermGroup Contents]"), "0");
}

TEST_F(HorzThermGroupDb, SavingTwiceWritesEachBarOnceAndLoadsBackTheSame)
{
    CRCtrlHorzThermGroup group;
    group.m_strTitle = "Targets";
    group.m_bShowAvg = FALSE;
    // The minimum goes down before the bars are added, because a value below it would be raised.
    group.SetMin(-20);
    group.AddTherm("a", -10, CLR_YELLOW);
    group.AddTherm("b", 90, CLR_GREEN);
    ASSERT_EQ(group.Save(&m_db, QString()), RC_OK);
    // The second save has to replace the rows of the first; otherwise each bar would be listed
    // twice below.
    ASSERT_EQ(group.Save(&m_db, QString()), RC_OK);
    EXPECT_EQ(Sql("SELECT [Color], [Label], [Value], [Sort] FROM [_CTRL_HorzThermGroup Contents] ORDER BY [Sort]"),
              "1|a|-10|0\n2|b|90|1");
    CRCtrlHorzThermGroup back;
    ASSERT_EQ(back.Load(&m_db, QString(), group.m_strID, QString()), RC_OK);
    EXPECT_EQ(back.GetMin(), -20);
    EXPECT_FALSE(back.m_bShowAvg);
    EXPECT_EQ(Therms(back), Therms(group));
    // Comparing the pictures also covers settings that the single checks do not name.
    EXPECT_EQ(Picture(back), Picture(group));
    EXPECT_EQ(GetControlClass(&m_db, 17), JOV_RUNTIME_CLASS(CRCtrlHorzThermGroup));
}

} // namespace
