/*
 * Exercises a two-colour bar in memory, on an off-screen canvas and through its database rows. The
 * drawing tests share Picture, whose fixed placement lets pixel columns be worked out in advance.
 * The database tests put rows in with plain SQL or with Save, then load them into a fresh bar, so
 * that what they read comes from the tables.
 */
#include "Ink.h"
#include "SqlRows.h"

#include "rctrllib/ControlTypes.h"
#include "rctrllib/DrawHelpers.h"
#include "rctrllib/ErrorLog.h"
#include "rctrllib/RCtrl5050Bar.h"

#include "platform/gdi/Canvas.h"
#include "rdatalib/ReportsDb.h"

#include <gtest/gtest.h>

namespace {

TEST(SplitBar, SplitValueStaysAPercentage)
{
    CRCtrl5050Bar bar;
    EXPECT_EQ(bar.GetSplitValue(), 50);
    EXPECT_EQ(bar.m_strName, "5050Bar");
    bar.SetSplitValue(0);
    bar.SetSplitValue(100);
    // The value before the loop is 100, so a refused -1 or 101 must leave 100 behind: the range is
    // checked before anything is stored.
    for (int bad : {-1, 101}) {
        try {
            bar.SetSplitValue(bad);
            ADD_FAILURE() << bad;
        } catch (const CCustomException &e) {
            EXPECT_EQ(e.GetErrorMessage(), "CRCtrl5050Bar::SetSplitValue\nThe SplitValue must be between 0 and 100.");
        }
        EXPECT_EQ(bar.GetSplitValue(), 100);
    }
}

TEST(SplitBar, DrawSpaceKeepsTheDeviceProportions)
{
    // The extent grows to the device's shape and neither side shrinks. A 450 by 75 device is 6 to
    // 1, so 225 by 75 widens to 450; a square device keeps the 225 and raises the height instead.
    EXPECT_EQ(FitExtent(225, 75, 450, 75), CSize(450, 75));
    EXPECT_EQ(FitExtent(225, 75, 225, 225), CSize(225, 225));
}

// A 450 by 75 placement at 100 dpi: W is 450.
QImage Picture(CRCtrl5050Bar &bar)
{
    Canvas canvas(460, 85, 100);
    bar.Draw(&canvas.dc(), CRect(0, 0, 450, 75));
    return canvas.image();
}

TEST(SplitBar, TheTwoColoursMeetAtTheSplit)
{
    struct Case
    {
        int split;
        int leftEnd; // the last column of the first colour
    };
    // The ends 15 and 431 fix the scale: a split of 30 gives 15 + 0.3 * 416, about 140. Samples at
    // 139 and 143 leave room for rounding at the seam.
    for (const Case &c : {Case{50, 224}, Case{0, 15}, Case{100, 431}, Case{30, 140}}) {
        CRCtrl5050Bar bar;
        bar.m_crColor1 = RGB(255, 0, 0);
        bar.m_crColor2 = RGB(0, 0, 255);
        bar.SetSplitValue(c.split);
        const QImage image = Picture(bar);
        // At 0 there is no first colour to sample, and at 100 no second.
        if (c.split > 0) {
            EXPECT_EQ(LogicalColour(image, c.leftEnd - 1, 25), 0xFF0000u) << c.split;
        }
        if (c.split < 100) {
            EXPECT_EQ(LogicalColour(image, c.leftEnd + 3, 25), 0x0000FFu) << c.split;
        }
        // The centre marks above and below the bar.
        EXPECT_TRUE(Inked(image, 225, 2, 226, 11));
        EXPECT_TRUE(Inked(image, 225, 41, 226, 50));
    }
}

class SplitBarDb : public ReportsDbTest
{
protected:
    QString Sql(const QString &sql) { return SqlRows(m_db.Handle(), sql.toUtf8().constData()); }
};

TEST_F(SplitBarDb, InstanceWithOnlyItsTitleFlagChangesOnlyTheTitle)
{
    Sql("INSERT INTO [_CTRL_5050Bar] ([Control ID], [Split], [Title], [Label1], [Label2], [Color1], [Color2]) "
        "VALUES ('{S}', 30, 'Girls and boys', 'Girls', 'Boys', 255, 65280)");
    // Split and Label1 also differ here but come without their Use_ flags, so the definition's 30
    // and 'Girls' must win.
    Sql("INSERT INTO [_DATA_5050Bar] ([Instance ID], [Control ID], [Split], [Title], [Label1], [Use_Title]) "
        "VALUES ('{I}', '{S}', 90, 'Mine', 'Other', 1)");
    CRCtrl5050Bar bar;
    ASSERT_EQ(bar.Load(&m_db, QString(), "{S}", "{I}"), RC_OK);
    EXPECT_EQ(bar.m_strTitle, "Mine");
    EXPECT_EQ(bar.m_strLabel1, "Girls");
    EXPECT_EQ(bar.GetSplitValue(), 30);
    EXPECT_EQ(bar.m_crColor2, COLORREF(65280));
}

TEST_F(SplitBarDb, AStoredSplitAbove100FailsTheLoadCleanly)
{
    Sql("INSERT INTO [_CTRL_5050Bar] ([Control ID], [Split], [Title]) VALUES ('{S}', 101, 'Broken')");
    CRCtrl5050Bar bar;
    EXPECT_EQ(bar.Load(&m_db, QString(), "{S}", QString()), E_FAIL);
    // 50 is the value of a new bar: the refused 101 is not kept.
    EXPECT_EQ(bar.GetSplitValue(), 50);
    QFile log(QFileInfo(m_path).absoluteDir().filePath("errors.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("The SplitValue must be between 0 and 100."));
}

TEST_F(SplitBarDb, MissingDefinitionKeepsTheDefaults)
{
    CRCtrl5050Bar bar;
    // A changed label shows that Load resets the fields even when it finds no row.
    bar.m_strLabel1 = "changed";
    EXPECT_EQ(bar.Load(&m_db, QString(), "{NONE}", QString()), RC_ROW_MISSING);
    EXPECT_EQ(bar.m_strLabel1, "");
    EXPECT_EQ(bar.m_crColor1, RGB(192, 192, 192));
}

TEST_F(SplitBarDb, SaveThenLoadGivesTheSameBar)
{
    CRCtrl5050Bar bar;
    bar.SetSplitValue(73);
    bar.m_strTitle = "Passed";
    bar.m_strLabel1 = "yes";
    bar.m_strLabel2 = "no";
    bar.m_crColor1 = RGB(10, 200, 10);
    ASSERT_EQ(bar.Save(&m_db, QString()), RC_OK);
    // The second save must update the row already there, hence the count of 1 below.
    ASSERT_EQ(bar.Save(&m_db, QString()), RC_OK);
    EXPECT_EQ(Sql("SELECT COUNT(*), [Split] FROM [_CTRL_5050Bar]"), "1|73");
    CRCtrl5050Bar back;
    ASSERT_EQ(back.Load(&m_db, QString(), bar.m_strID, QString()), RC_OK);
    EXPECT_EQ(back.GetSplitValue(), 73);
    EXPECT_EQ(back.m_strLabel2, "no");
    // Equal pictures also cover the colours and the title, which are not compared singly.
    EXPECT_EQ(Picture(back), Picture(bar));
    EXPECT_EQ(GetControlClass(&m_db, 10), JOV_RUNTIME_CLASS(CRCtrl5050Bar));
}

} // namespace
