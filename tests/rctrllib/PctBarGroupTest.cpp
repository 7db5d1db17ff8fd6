/*
 * Drives a bar group through its row list, its drawing and its database storage, and reads the
 * state back through two helpers that collect the values or labels in index order. The first three
 * tests need no database: they build rows with Add, then normalize, edit or draw them. The fixture
 * tests save a group, load it into a fresh one and query the stored rows directly, so a mistake
 * shared by Save and Load would still show.
 */
#include "SqlRows.h"

#include "rctrllib/RCtrlPctBarGroup.h"

#include "platform/gdi/Canvas.h"
#include "rdatalib/RDataLib.h"
#include "rdatalib/ReportsDb.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

QList<int> Values(const CRCtrlPctBarGroup &group)
{
    QList<int> values;
    for (int i = 0; i < group.GetCount(); ++i) {
        int v = 0;
        group.GetValue(i, v);
        values << v;
    }
    return values;
}

QStringList Labels(const CRCtrlPctBarGroup &group)
{
    QStringList labels;
    for (int i = 0; i < group.GetCount(); ++i) {
        QString label;
        group.GetLabel(i, label);
        labels << label;
    }
    return labels;
}

TEST(PctBarGroup, NormalizeAddsTheRoundingToTheLastRow)
{
    struct Case
    {
        QList<int> before;
        int total;
        QList<int> after;
    };
    // Each value becomes value * total / sum, rounded down, and the last row takes what is left: 1
    // of 3 gives 33, 33 and then 100 - 66 = 34. Rows that sum to zero share the total equally
    // instead of dividing by zero, and an empty group stays empty.
    const Case cases[] = {
        {{1, 1, 1}, 100, {33, 33, 34}},    {{0, 0, 0}, 100, {33, 33, 34}}, {{0}, 100, {100}}, {{}, 100, {}},
        {{50, 50, 50}, 100, {33, 33, 34}}, {{10, 30}, 100, {25, 75}},
    };
    for (const Case &c : cases) {
        CRCtrlPctBarGroup group;
        for (int i = 0; i < c.before.size(); ++i)
            group.Add(QStringLiteral("Row %1").arg(i), c.before[i], -1);
        group.NormalizeBarSizes(c.total);
        EXPECT_EQ(Values(group), c.after) << c.before.size();
    }
}

TEST(PctBarGroup, RowsKeepUniqueLabelsAndTheirOrder)
{
    CRCtrlPctBarGroup group;
    EXPECT_EQ(group.m_strName, QStringLiteral("PctBarGroup"));
    EXPECT_EQ(group.m_crBar, RGB(128, 128, 128));
    EXPECT_TRUE(group.Add(QStringLiteral("A"), 10, -1));
    EXPECT_TRUE(group.Add(QStringLiteral("B"), 20, -1));
    EXPECT_TRUE(group.Add(QStringLiteral("C"), 30, 0));
    EXPECT_FALSE(group.Add(QStringLiteral("A"), 99, -1));
    EXPECT_TRUE(group.Add(QStringLiteral("a"), 5, 7)); // exact comparison; a bad index appends
    // C was added at index 0 and so went in front of A and B, while index 7 lay past the end and
    // put "a" last.
    EXPECT_EQ(Labels(group), QStringList({"C", "A", "B", "a"}));
    // A row may be given the label it already has; only another row's label counts as a duplicate.
    EXPECT_TRUE(group.SetLabel(1, QStringLiteral("A")));
    EXPECT_FALSE(group.SetLabel(1, QStringLiteral("B")));
    EXPECT_FALSE(group.SetLabel(4, QStringLiteral("Z")));
    // The target is the index the row has afterwards: C leaves 0 and ends at 2, with A and B
    // closing up before it.
    EXPECT_TRUE(group.Move(0, 2));
    EXPECT_EQ(Labels(group), QStringList({"A", "B", "C", "a"}));
    EXPECT_TRUE(group.Move(0, -1));
    EXPECT_EQ(Labels(group), QStringList({"B", "C", "a", "A"}));
    EXPECT_FALSE(group.Move(4, 0));
    EXPECT_EQ(group.GetIndex(QStringLiteral("a")), 2);
    EXPECT_EQ(group.GetIndex(QStringLiteral("Q")), -1);
    EXPECT_TRUE(group.Remove(0));
    EXPECT_FALSE(group.Remove(3));
    // The order before the removal was B, C, a, A, so dropping index 0 leaves 30, 5 and 10, and
    // index 3 is then out of range.
    EXPECT_EQ(Values(group), QList<int>({30, 5, 10}));
}

TEST(PctBarGroup, BarsAreShareOfTheWidth)
{
    CRCtrlPctBarGroup group;
    group.m_crBar = RGB(0, 0, 255);
    group.Add(QStringLiteral("Reading"), 50, -1);
    group.Add(QStringLiteral("Math"), 100, -1);
    group.Add(QStringLiteral("Science"), 25, -1);
    group.Add(QStringLiteral("Below the box"), 75, -1);
    // 300 by 150 pixels: 150 by 75 units, two pixels each from (-2, -2).
    Canvas canvas(300, 150, 100);
    group.Draw(&canvas.dc(), CRect(0, 0, 300, 150));
    EXPECT_EQ(group.GetLogicalRect(), CRect(0, 0, 150, 75));
    const QImage image = canvas.image();
    const QString folder = QDir::current().filePath(QStringLiteral("rctrllib_pages"));
    QDir().mkpath(folder);
    image.save(QDir(folder).filePath(QStringLiteral("pctbargroup.png")));
    // Turns units into pixels, so (74, 17) reads pixel (152, 38), and masks off the alpha byte.
    // The result is in 0xRRGGBB order, the reverse of a COLORREF.
    auto at = [&](int x, int y) { return image.pixel((x + 2) * 2, (y + 2) * 2) & 0xFFFFFF; };
    // A bar's length is value / 100 of the 150 units: 50 gives 75, 100 gives 150 and 25 gives 37.
    // The pairs of points sit just either side of an end.
    EXPECT_EQ(at(74, 17), 0x0000FFu); // row 0 bar ends at 75
    EXPECT_EQ(at(76, 17), 0xFFFFFFu);
    EXPECT_EQ(at(140, 37), 0x0000FFu); // row 1 spans the width
    EXPECT_EQ(at(38, 57), 0xFFFFFFu); // row 2 ends at 37
}

class PctBarGroupDb : public ReportsDbTest
{
protected:
    QString Sql(const QString &sql) { return SqlRows(m_db.Handle(), sql.toUtf8().constData()); }
};

TEST_F(PctBarGroupDb, RowsRoundTripAndInstanceRowsReplaceThem)
{
    CRCtrlPctBarGroup group;
    group.m_crBar = RGB(10, 20, 30);
    group.Add(QStringLiteral("Big"), 300, -1);
    group.Add(QStringLiteral("Small"), 7, -1);
    ASSERT_EQ(group.Save(&m_db, QString()), RC_OK);
    ASSERT_EQ(group.Save(&m_db, QString()), RC_OK);
    // Values are stored in one byte, so 300 comes back as 300 - 256 = 44. Two rows after two saves
    // show that the second save replaced the first one's rows.
    EXPECT_EQ(Sql(QStringLiteral("SELECT [Label], [Value], [Sort] FROM [_CTRL_PctBarGroup Contents] ORDER BY [Sort]")),
              QStringLiteral("Big|44|0\nSmall|7|1"));
    CRCtrlPctBarGroup loaded;
    ASSERT_EQ(loaded.Load(&m_db, QString(), group.m_strID, QString()), RC_OK);
    EXPECT_EQ(loaded.m_crBar, RGB(10, 20, 30));
    EXPECT_EQ(Labels(loaded), QStringList({"Big", "Small"}));
    EXPECT_EQ(Values(loaded), QList<int>({44, 7}));

    // "Second" is inserted before "First" so that only ordering by [Sort] can give the expected
    // result.
    Sql(QStringLiteral(
            "INSERT INTO [_DATA_PctBarGroup Contents] ([Instance ID], [PctBarGroup ID], [Label], [Value], [Sort]) "
            "VALUES ('job', '%1', 'Second', 60, 1), ('job', '%1', 'First', 40, 0)")
            .arg(group.m_strID));
    CRCtrlPctBarGroup job;
    ASSERT_EQ(job.Load(&m_db, QString(), group.m_strID, QStringLiteral("job")), RC_OK);
    EXPECT_EQ(Labels(job), QStringList({"First", "Second"}));
    EXPECT_EQ(Values(job), QList<int>({40, 60}));
}

TEST_F(PctBarGroupDb, MissingDefinitionLeavesDefaultsAndNoRows)
{
    CRCtrlPctBarGroup group;
    group.Add(QStringLiteral("Stale"), 1, -1);
    group.m_crBar = RGB(1, 2, 3);
    // A failed load still clears the group first: the stale row and the colour must not survive as
    // if they had been read.
    EXPECT_EQ(group.Load(&m_db, QString(), QStringLiteral("{nothing}"), QString()), RC_ROW_MISSING);
    EXPECT_EQ(group.GetCount(), 0);
    EXPECT_EQ(group.m_crBar, RGB(128, 128, 128));
}

} // namespace
