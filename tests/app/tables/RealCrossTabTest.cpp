#include "TableFixture.h"

#include "app/groups/Filter.h"
#include "app/tables/RealCrossTab.h"

namespace {

// 100 students in 2003: 25 of school 1 and gender 1, 25 of school 1 and gender 2, 50 of
// school 2 and gender 1; an older crosstab of schools against genders, as a project of an
// earlier version stores it.
class RealCrossTabTest : public TableReportTest
{
protected:
    void SetUp() override
    {
        TableReportTest::SetUp();
        for (int i = 0; i < 100; ++i)
            AddYear(AddPerson(i < 25 || i >= 50 ? 1 : 2, 2000), kYear, i < 50 ? 1 : 2, 50);
        OpenCursor();
        m_stored.SetName(QStringLiteral("Old"));
        m_stored.m_nYear = kYear;
        for (int school = 1; school <= 2; ++school)
            m_stored.m_aRowIndexes.push_back(m_stored.m_rowGroups.IndexOf(
                AddEqualsGroup(m_stored.m_rowGroups, QStringLiteral("School %1").arg(school), kSchool, school)));
        for (int kind = 1; kind <= 3; ++kind)
            m_stored.m_aColumnIndexes.push_back(m_stored.m_columnGroups.IndexOf(
                AddEqualsGroup(m_stored.m_columnGroups, QStringLiteral("Kind %1").arg(kind), kKind, kind)));
    }

    CRealCrossTab m_stored;
};

TEST_F(RealCrossTabTest, StoredRecordReadsComputesAndDraws)
{
    std::unique_ptr<CRealCrossTab> pLoaded = Load<CRealCrossTab>(Store(m_stored));
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(pLoaded->GetTypeName(), QStringLiteral("Crosstab"));
    EXPECT_EQ(pLoaded->GetTypeCode(), -1);
    EXPECT_EQ(pLoaded->m_nYear, kYear);
    EXPECT_EQ(pLoaded->GetRowCount(), 2);
    ASSERT_TRUE(pLoaded->Compute());
    ASSERT_EQ(pLoaded->m_astrCells.size(), 3 * 4);
    EXPECT_EQ(pLoaded->m_astrCells[1], QStringLiteral("Kind 1"));
    EXPECT_EQ(pLoaded->m_astrCells[4], QStringLiteral("School 1"));
    // The counts and shares agree with plain SQL.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            const double n = *Sql(QStringLiteral("SELECT COUNT(*) FROM [StudentJoinQuery] WHERE [School ID] = %1 AND "
                                                 "[Gender] = %2 AND [Year] = %3")
                                      .arg(r + 1)
                                      .arg(c + 1)
                                      .arg(kYear));
            EXPECT_EQ(pLoaded->m_astrCells[4 * (r + 1) + c + 1],
                      QString::asprintf("%d,   %.1f%%", static_cast<int>(n), n * 100.0 / 100.0))
                << r << "," << c;
        }
    EXPECT_EQ(pLoaded->m_astrCells[5], QStringLiteral("25,   25.0%"));

    // Two row groups and three column groups: a grid of 5 x 4 cells of 120 x 90, the row
    // names two cells wide, lines under the title and header rows and right of the names.
    pLoaded->SetComputed(TRUE);
    const QImage image = Render(*pLoaded, 600, 360, 96);
    SavePicture(image, "realcrosstab.png");
    EXPECT_EQ(At(image, 300, 90), RGB(0, 0, 0));
    EXPECT_EQ(At(image, 300, 180), RGB(0, 0, 0));
    EXPECT_EQ(At(image, 240, 300), RGB(0, 0, 0));
    EXPECT_EQ(At(image, 240, 60), RGB(255, 255, 255));
    // Each text sits in its own cell.
    EXPECT_FALSE(Inked(image, CRect(360, 200, 480, 270)).IsRectEmpty());
}

TEST_F(RealCrossTabTest, SavedAndReloadedKeepsEverything)
{
    Adopt(m_stored);
    ASSERT_TRUE(m_stored.Compute());
    const QByteArray bytes = Store(m_stored);
    std::unique_ptr<CRealCrossTab> pLoaded = Load<CRealCrossTab>(bytes);
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(Store(*pLoaded), bytes);
    EXPECT_EQ(pLoaded->m_astrCells, m_stored.m_astrCells);
    EXPECT_EQ(pLoaded->m_aColumnIndexes, m_stored.m_aColumnIndexes);
    EXPECT_EQ(pLoaded->Duplicate(), nullptr);
}

} // namespace
