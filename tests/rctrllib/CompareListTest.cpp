/*
 * Pins how a compare list keeps, draws, loads and saves rows that pair a label with two integers.
 * The in-memory tests add items and compare the result as flat text. The drawing tests render at
 * 100 dpi, where one logical unit is one pixel, and then probe small rectangles for ink or read
 * back the drawn texts. The database tests insert definition rows, sometimes with instance rows
 * that override them, before calling Load. The save test goes the other way, reading the tables
 * and then loading a second list from them.
 */
#include "Ink.h"
#include "SqlRows.h"

#include "rctrllib/ControlTypes.h"
#include "rctrllib/DrawHelpers.h"
#include "rctrllib/RCtrlCompareList.h"

#include "platform/gdi/Canvas.h"
#include "platform/gdi/DrawnTexts.h"
#include "rdatalib/ReportsDb.h"

#include <gtest/gtest.h>

namespace {

// Stands for an absent value. It is an ordinary int, stored in the tables as -2147483648, so a row
// can lack one value and keep the other.
constexpr int kMissing = CCompareListItem::kMissing;

// Gives "a=1/10 b=2/20" for two items, so one comparison covers order, labels and both values.
// Decimals are not part of the text; tests that care about them ask separately.
QString Items(const CRCtrlCompareList &list)
{
    QStringList out;
    for (int i = 0; i < list.GetItemCount(); ++i) {
        QString label;
        int pri = 0, cmp = 0;
        list.GetItemLabel(i, label);
        list.GetItemPriVal(i, pri);
        list.GetItemCmpVal(i, cmp);
        out << QStringLiteral("%1=%2/%3").arg(label).arg(pri).arg(cmp);
    }
    return out.join(QLatin1Char(' '));
}

// AddItem without a position appends, so the items land at 0, 1 and 2. The same list comes back,
// not a copy.
CRCtrlCompareList &ThreeItems(CRCtrlCompareList &list)
{
    list.AddItem("a", 1, 10);
    list.AddItem("b", 2, 20);
    list.AddItem("c", 3, 30);
    return list;
}

TEST(CompareList, DefaultsAndRefusedItemOperationsChangeNothing)
{
    CRCtrlCompareList list;
    EXPECT_EQ(list.m_strName, "CompareList");
    EXPECT_EQ(list.m_strPriValLabel, "primary");
    EXPECT_EQ(list.m_strCmpValLabel, "compare");
    ThreeItems(list);
    const QString before = Items(list);
    QString label;
    int value = 0;
    // The position 0 is valid; the label alone causes the refusal, and the stored 2/20 must not
    // become 9/9.
    EXPECT_EQ(list.AddItem("b", 9, 9, 0), 0);
    EXPECT_EQ(list.AddItem("B", 9, 9, 0), 1); // labels compare case-sensitively
    // Takes the accepted "B" out again, so the list must equal the snapshot.
    EXPECT_EQ(list.RemoveItem(0), 1);
    EXPECT_EQ(Items(list), before);
    // The nearest indexes outside three items: one below the first and one past the last.
    for (int bad : {-1, 3}) {
        EXPECT_EQ(list.GetItemLabel(bad, label), 0);
        EXPECT_EQ(list.GetItemPriVal(bad, value), 0);
        EXPECT_EQ(list.SetItemCmpVal(bad, 5), 0);
        EXPECT_EQ(list.SetItemLabel(bad, "x"), 0);
        EXPECT_EQ(list.RemoveItem(bad), 0);
        EXPECT_EQ(list.MoveItem(bad, 0), 0);
    }
    // An item's own label does not count as a duplicate, but another item's does.
    EXPECT_EQ(list.SetItemLabel(1, "b"), 1);
    EXPECT_EQ(list.SetItemLabel(1, "c"), 0);
    EXPECT_EQ(Items(list), before);
    EXPECT_EQ(list.GetItemIndex("c"), 2);
    EXPECT_EQ(list.GetItemIndex("C"), -1);
}

TEST(CompareList, AddAndMovePositions)
{
    // For "add", a is the insert position and b is unused; for "move", a is the source and b the
    // destination.
    struct Case
    {
        const char *op;
        int a, b;
        const char *order;
    };
    // A position outside the list means the end, for both operations. A move's destination counts
    // after the item has been taken out: moving 0 to 2 turns "a b c" into "b c a".
    const Case cases[] = {
        {"add", 0, 0, "x a b c"},  {"add", -1, 0, "a b c x"}, {"add", 3, 0, "a b c x"},
        {"add", 99, 0, "a b c x"}, {"add", 1, 0, "a x b c"},  {"move", 0, 99, "b c a"},
        {"move", 0, 2, "b c a"},   {"move", 2, 0, "c a b"},   {"move", 1, -1, "a c b"},
    };
    for (const Case &c : cases) {
        CRCtrlCompareList list;
        ThreeItems(list);
        // Wrapping the text in a QByteArray compares characters; == on two char pointers would
        // compare addresses.
        if (QByteArray(c.op) == "add")
            ASSERT_EQ(list.AddItem("x", 0, 0, c.a), 1);
        else
            ASSERT_EQ(list.MoveItem(c.a, c.b), 1);
        QStringList order;
        for (int i = 0; i < list.GetItemCount(); ++i) {
            QString label;
            list.GetItemLabel(i, label);
            order << label;
        }
        EXPECT_EQ(order.join(' '), c.order) << c.op << " " << c.a << " " << c.b;
    }
}

TEST(CompareList, ListsNoMoreItemsThanTheirOrderCanStore)
{
    CRCtrlCompareList list;
    // The counter doubles as the label, because a repeated label would be refused before the limit
    // is reached.
    for (int i = 0; i < CRCtrlCompareList::kMaxItems; ++i)
        ASSERT_EQ(list.AddItem(QString::number(i), i, i), 1);
    EXPECT_EQ(list.AddItem("one more", 0, 0), 0);
    // Written as a number, so that a change to kMaxItems fails here.
    EXPECT_EQ(list.GetItemCount(), 256);
}

TEST(CompareList, DrawSpaceKeepsTheDeviceProportions)
{
    struct Case
    {
        int w, h, cx, cy;
    };
    // The result is the smallest space that has the device's proportions and still holds 250 by
    // 20. A 500x20 device is 25 to 1, so height 20 needs width 500; a square device needs 250 by
    // 250.
    for (const Case &c : {Case{500, 20, 500, 20}, Case{250, 100, 250, 100}, Case{100, 100, 250, 250}}) {
        const CSize s = FitExtent(250, 20, c.w, c.h);
        EXPECT_EQ(s, CSize(c.cx, c.cy)) << c.w << "x" << c.h;
    }
}

TEST(CompareList, RuleRunsUnderTheHeadingsAndEveryRow)
{
    for (int rows : {0, 2}) {
        Canvas canvas(260, 110, 100);
        CRCtrlCompareList list;
        list.m_strCmpValLabel = "cmp"; // short enough to keep the design box 250 wide
        for (int i = 0; i < rows; ++i)
            list.AddItem(QString::number(i), i, kMissing);
        list.Draw(&canvas.dc(), CRect(0, 0, 250, 100));
        const QImage &image = canvas.image();
        // The headings take 25 units and each row 20, so the rule ends at 25 without rows and at
        // 65 with two.
        const int end = 25 + 20 * rows;
        EXPECT_TRUE(Inked(image, 200, 1, 201, end - 1)) << rows;
        // The strip is three pixels wide and starts just below the end, so a rule that is a pixel
        // off sideways is still caught.
        EXPECT_FALSE(Inked(image, 199, end + 1, 202, 95)) << rows;
        // The headings stand left and right of the rule.
        EXPECT_TRUE(Inked(image, 140, 5, 186, 20));
        EXPECT_TRUE(Inked(image, 215, 5, 245, 20));
    }
}

TEST(CompareList, MissingValuesDrawAsDashes)
{
    Canvas missing(260, 110, 100), present(260, 110, 100);
    CRCtrlCompareList a, b;
    a.AddItem("x", kMissing, kMissing);
    // Four wide digits reach further left than a dash. They prove that the strip checked below is
    // one a number would fill.
    b.AddItem("x", 8888, 8888);
    a.Draw(&missing.dc(), CRect(0, 0, 250, 100));
    b.Draw(&present.dc(), CRect(0, 0, 250, 100));
    // The dash stays short of the primary column's right edge: it carries a trailing blank.
    EXPECT_TRUE(Inked(missing.image(), 160, 27, 185, 42));
    EXPECT_FALSE(Inked(missing.image(), 140, 27, 160, 42));
    EXPECT_TRUE(Inked(present.image(), 140, 27, 160, 42));
}

// Each row's values are written with that row's decimals: a Decimal beside a Number.
TEST(CompareList, EachRowShowsItsOwnDecimals)
{
    REQUIRE_FONTS();
    CRCtrlCompareList list;
    list.m_strPriValLabel = "Score";
    list.m_strCmpValLabel = "School";
    // Values are whole numbers that the decimals scale for display: 250 with two decimals reads
    // 2.50, and -5 reads -0.05. Item 1 is given no decimals and shows 75 as it is.
    list.AddItem("GPA", 250, 349);
    list.AddItem("Math", 75, 80);
    list.AddItem("Missing", kMissing, -5);
    list.SetItemDecimals(0, 2);
    list.SetItemDecimals(2, 2);
    DrawnTexts page(260, 110, 100);
    {
        // The inner scope ends the device context before the page's texts are read.
        CDC dc(page);
        list.Draw(&dc, CRect(0, 0, 250, 100));
    }
    EXPECT_EQ(page.all(),
              (QStringList{"Score", "School", "GPA", "2.50", "3.49", "Math", "75", "80", "Missing", "-- ", "-0.05"}));
}

// Adds the compare list's rows to the database fixture. Definition() has to run before a Load that
// expects to find {C}.
class CompareListDb : public ReportsDbTest
{
protected:
    // The UTF-8 buffer is a temporary that lives until the call returns, so the pointer stays
    // valid while the statement runs.
    QString Sql(const QString &sql) { return SqlRows(m_db.Handle(), sql.toUtf8().constData()); }
    void Definition()
    {
        Sql("INSERT INTO [_CTRL_CompareList] VALUES ('{C}', 'Student', 'School')");
        // The last column is the order, deliberately not the insertion order. The second 'Math'
        // repeats a label, and {X} belongs to another control.
        Sql("INSERT INTO [_CTRL_CompareList Contents] VALUES ('{C}', 'Reading', 10, 20, 1), "
            "('{C}', 'Math', -2147483648, 5, 0), ('{C}', 'Math', 1, 1, 2), ('{X}', 'Other', 0, 0, 0)");
    }
};

TEST_F(CompareListDb, DefinitionRowsInTheirOrderDuplicatesDropped)
{
    Definition();
    CRCtrlCompareList list;
    EXPECT_EQ(list.Load(&m_db, QString(), "{C}", QString()), RC_OK);
    EXPECT_EQ(list.m_strID, "{C}");
    EXPECT_EQ(list.m_strPriValLabel, "Student");
    EXPECT_EQ(list.m_strCmpValLabel, "School");
    // Order 0 is Math and order 1 is Reading; the Math at order 2 is dropped because the first one
    // holds the label.
    EXPECT_EQ(Items(list), "Math=-2147483648/5 Reading=10/20");
}

TEST_F(CompareListDb, InstanceHeadingsFollowTheirFlagsAndItsRowsReplaceTheList)
{
    Definition();
    // The last two columns say whether the primary and the compare heading replace the
    // definition's. {I} has 0, 1 and takes only 'Them'; {J} has 1, 0 and takes only 'Me'.
    Sql("INSERT INTO [_DATA_CompareList] VALUES ('{I}', '{C}', 'Me', 'Them', 0, 1), "
        "('{J}', '{C}', 'Me', 'Them', 1, 0)");
    // These rows end with the order and then the decimals.
    Sql("INSERT INTO [_DATA_CompareList Contents] VALUES ('{I}', '{C}', 'Writing', 7, 8, 0, 0), "
        "('{I}', '{C}', 'Average', 250, 349, 1, 2)");
    CRCtrlCompareList i;
    EXPECT_EQ(i.Load(&m_db, QString(), "{C}", "{I}"), RC_OK);
    EXPECT_EQ(i.m_strPriValLabel, "Student");
    EXPECT_EQ(i.m_strCmpValLabel, "Them");
    EXPECT_EQ(Items(i), "Writing=7/8 Average=250/349");
    int decimals = -1;
    EXPECT_TRUE(i.GetItemDecimals(0, decimals));
    EXPECT_EQ(decimals, 0);
    EXPECT_TRUE(i.GetItemDecimals(1, decimals));
    EXPECT_EQ(decimals, 2) << "the instance row's decimals";
    CRCtrlCompareList j;
    EXPECT_EQ(j.Load(&m_db, QString(), "{C}", "{J}"), RC_OK);
    EXPECT_EQ(j.m_strPriValLabel, "Me");
    EXPECT_EQ(j.m_strCmpValLabel, "School");
    // {J} has no content rows of its own, so the definition's rows stay.
    EXPECT_EQ(Items(j), "Math=-2147483648/5 Reading=10/20");
}

TEST_F(CompareListDb, MissingDefinitionKeepsDefaultsAndItems)
{
    CRCtrlCompareList list;
    list.AddItem("kept", 1, 2);
    list.m_strPriValLabel = "changed";
    EXPECT_EQ(list.Load(&m_db, QString(), "{NONE}", QString()), RC_ROW_MISSING);
    // The heading goes back to its default although the load found no row, while the items are
    // left alone.
    EXPECT_EQ(list.m_strPriValLabel, "primary");
    EXPECT_EQ(Items(list), "kept=1/2");
}

TEST_F(CompareListDb, SavingTwiceWritesEachRowOnceAndLoadsBackTheSame)
{
    CRCtrlCompareList list;
    list.m_strPriValLabel = "You";
    list.m_strCmpValLabel = "Class";
    list.AddItem("Z", kMissing, -3);
    list.AddItem("A", 4, kMissing);
    ASSERT_EQ(list.Save(&m_db, QString()), RC_OK);
    // Swaps the rows between the saves, so leftovers of the first save would show as extra rows or
    // as the old order.
    list.MoveItem(0, 1);
    ASSERT_EQ(list.Save(&m_db, QString()), RC_OK);
    EXPECT_EQ(Sql("SELECT [Label], [PriVal], [CmpVal], [Sort] FROM [_CTRL_CompareList Contents] ORDER BY [Sort]"),
              "A|4|-2147483648|0\nZ|-2147483648|-3|1");
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM [_CTRL_CompareList]"), "1");

    CRCtrlCompareList back;
    ASSERT_EQ(back.Load(&m_db, QString(), list.m_strID, QString()), RC_OK);
    EXPECT_EQ(back.m_strPriValLabel, "You");
    EXPECT_EQ(back.m_strCmpValLabel, "Class");
    EXPECT_EQ(Items(back), Items(list));
    Canvas a(260, 110, 100), b(260, 110, 100);
    list.Draw(&a.dc(), CRect(0, 0, 250, 100));
    back.Draw(&b.dc(), CRect(0, 0, 250, 100));
    // Comparing the pictures also covers what the item text leaves out, such as the headings.
    EXPECT_EQ(a.image(), b.image());
}

TEST_F(CompareListDb, TheRegistryCreatesIt)
{
    EXPECT_EQ(GetControlClass(&m_db, 12), JOV_RUNTIME_CLASS(CRCtrlCompareList));
}

} // namespace
