/*
 * Covers two kinds of change that must reach the groups as well as the main data: recoding the
 * categories of a variable, and deleting a goal. The first fixture sets up a column with
 * categories, their groups and six stored values, so a test can compare the whole column as one
 * string. The second adds two goals of the same shape beside a group of the user's, so that what
 * goes and what stays can be counted.
 */
#include "CommandsFixture.h"

#include "app/database/CategoryValue.h"
#include "app/groups/Filter.h"
#include "app/groups/FilterList.h"
#include "app/groups/Goal.h"

namespace {

constexpr int kSchoolID = 24; // Category, AnnualBackground

} // namespace

// School ID with the categories 1 North, 2 South, 3 East and their variable groups; six
// student-years with the values 1 1 2 3 3 -1.
class CategoryRecodeTest : public CommandsTest
{
protected:
    void SetUp() override
    {
        CommandsTest::SetUp();
        CAnnualColumnDesc desc;
        ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(kSchoolID, desc));
        CCategoryArray categories;
        categories.AddMissingValues();
        categories.Add(1, QStringLiteral("1"), QStringLiteral("North"));
        categories.Add(2, QStringLiteral("2"), QStringLiteral("South"));
        categories.Add(3, QStringLiteral("3"), QStringLiteral("East"));
        desc.SetCategoryArray(categories);
        ASSERT_TRUE(m_doc.m_dictionary.SetAnnualColumnDesc(kSchoolID, desc));
        // The groups are made from the column's categories, so these must already be set in the
        // dictionary.
        m_doc.m_filters.CreateVariableFiltersForColumn(&m_doc.m_dictionary, kSchoolID);
        const int values[] = {1, 1, 2, 3, 3, -1};
        // Students S0 to S5 take the values in order. The 3 in the neighbouring column lets a test
        // see whether a recode touches more than its own column.
        for (int i = 0; i < 6; ++i)
            Exec(QStringLiteral(
                     "INSERT INTO [AnnualBackground] ([Student ID], [Year], [School ID], [Years At Current School]) "
                     "VALUES ('S%1', 2001, %2, 3)")
                     .arg(i)
                     .arg(values[i]));
        // Cleared last, so that a set flag in a test can only come from the command under test.
        m_doc.m_bRefreshList = FALSE;
    }

    QString StoredValues()
    {
        QStringList out;
        for (int i = 0; i < 6; ++i)
            out << QString::number(m_doc.ExecuteScalar(
                QStringLiteral("SELECT [School ID] FROM [AnnualBackground] WHERE [Student ID] = 'S%1'").arg(i),
                QStringLiteral("School ID")));
        return out.join(QLatin1Char(' '));
    }

    bool HasCategoryGroup(int value) const
    {
        return m_doc.m_filters.FindCategoryFilter(kSchoolID, VS_CATEGORY, value) != nullptr;
    }
};

TEST_F(CategoryRecodeTest, RecodingChangesExactlyTheStoredValuesAndKeepsGroupsInStep)
{
    ASSERT_TRUE(HasCategoryGroup(3));
    struct Case
    {
        // Each pair holds the old value and then the new one.
        std::vector<std::pair<int, int>> pairs;
        const char *stored;
    };
    // A merge (East into North), then a swap of North and South in one recode.
    const Case cases[] = {{{{3, 1}}, "1 1 2 1 1 -1"}, {{{1, 2}, {2, 1}}, "2 2 1 2 2 -1"}};
    // The second case starts from the rows the first one left. The swap must go by the old values:
    // changing 1 to 2 and then 2 to 1 in turn would make all five valid values 1.
    for (const Case &c : cases) {
        EXPECT_TRUE(m_doc.RecodeCategoryValues(kSchoolID, c.pairs, TRUE, TRUE));
        EXPECT_EQ(StoredValues().toStdString(), c.stored);
    }
    EXPECT_TRUE(m_doc.m_bRefreshList);
    EXPECT_EQ(Count(QStringLiteral("AnnualBackground"), QStringLiteral("[Years At Current School] = 3")), 6);
    EXPECT_FALSE(HasCategoryGroup(3)); // merged away
    EXPECT_TRUE(HasCategoryGroup(1));
    EXPECT_TRUE(HasCategoryGroup(2));
}

TEST_F(CategoryRecodeTest, AFailedUpdateChangesNothingAndTellsNobody)
{
    // Rows holding 1 are updated first; the row turning 3 into 2 is refused.
    Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON [AnnualBackground] WHEN NEW.[School ID] = 2 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_FALSE(m_doc.RecodeCategoryValues(kSchoolID, {{1, 5}, {3, 2}}, TRUE, FALSE));
    // Without a rollback the first two values would already be 5.
    EXPECT_EQ(StoredValues().toStdString(), "1 1 2 3 3 -1");
    // The groups must still match the unchanged rows, so they may not be told before the update
    // has succeeded.
    EXPECT_TRUE(HasCategoryGroup(1));
    EXPECT_TRUE(HasCategoryGroup(3));
    EXPECT_FALSE(m_doc.m_bRefreshList);
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("ERROR FSDCVD1:  Couldn't update database changing column")));
}

TEST_F(CategoryRecodeTest, WithoutTheDatabaseOnlyTheGroupsAreTold)
{
    EXPECT_TRUE(m_doc.RecodeCategory(kSchoolID, 3, 7, FALSE, FALSE));
    EXPECT_EQ(StoredValues().toStdString(), "1 1 2 3 3 -1");
    // The group follows the recode to 7 although the rows still hold 3.
    EXPECT_TRUE(HasCategoryGroup(7));
    EXPECT_FALSE(HasCategoryGroup(3));
}

// Two goals with one target each, and a group of the user's.
class GoalCommandsTest : public CommandsTest
{
protected:
    void SetUp() override
    {
        CommandsTest::SetUp();
        for (const char *name : {"Reading", "Maths"}) {
            CGoal goal;
            goal.SetName(QString::fromLatin1(name));
            CGoalTarget target(89, CCompareOperator(1), QString::fromLatin1(name), QString(), QString(), 2001, 2002, 50,
                               0, 0, 0);
            target.SetNumber(1);
            goal.AddTarget(target);
            m_doc.AddGoalWithGroups(goal);
        }
        // The document's filter list makes this group; the fixture only keeps a pointer, to look
        // for it later.
        m_user = m_doc.m_filters.NewSimpleFilter();
        m_user->SetName(QStringLiteral("Mine"));
        m_user->SetColumn(89);
    }

    int GroupsOfType(int type) const
    {
        int n = 0;
        // Counting starts at 1, so the group at index 0 is left out; empty places add nothing.
        for (int i = 1; i < m_doc.m_filters.GetSize(); ++i) {
            const CFilter *group = m_doc.m_filters.GetFilter(i);
            n += group && group->GetType() == type;
        }
        return n;
    }

    CSimpleFilter *m_user = nullptr;
};

TEST_F(GoalCommandsTest, DeletingAGoalRemovesItsGroupsAndNothingElse)
{
    ASSERT_EQ(m_doc.m_goals.GetCount(), 2);
    ASSERT_EQ(GroupsOfType(FT_GOAL), 2);
    const int targetGroups = GroupsOfType(FT_GOALTARGET);
    // Kept by ID because the second goal moves from index 1 to index 0 once the first is gone.
    const int otherGoalID = m_doc.m_goals.GetGoal(1)->GetID();

    m_prompts.chosenGoal = 0;
    m_doc.OnDeleteGoal();

    ASSERT_EQ(m_doc.m_goals.GetCount(), 1);
    EXPECT_EQ(m_doc.m_goals.GetGoal(0)->GetID(), otherGoalID);
    EXPECT_EQ(GroupsOfType(FT_GOAL), 1);
    // Both goals have one target built the same way, so half of the target groups belong to each.
    EXPECT_EQ(GroupsOfType(FT_GOALTARGET), targetGroups / 2);
    EXPECT_TRUE(m_doc.m_filters.Contains(m_user));
    CFilterCriteria criteria;
    criteria.SetTypeMask(FT_GOAL);
    criteria.AddGoal(m_doc.m_goals.GetGoal(0));
    std::vector<CFilter *> found;
    // The search goes by the goal that moved to index 0 and must still find its one group.
    EXPECT_EQ(m_doc.m_filters.FindFiltersByName(found, criteria), 1);
}

TEST_F(GoalCommandsTest, ACancelledGroupDeletionKeepsTheGoalAndEndsTheCommand)
{
    // Answering FALSE stands for a user who declines to delete the groups; the goal must then stay
    // too, or its groups would be left without it.
    m_doc.m_filters.SetDeleteConfirmation([](const CFilter &, const std::vector<CFilter *> &) { return FALSE; });
    EXPECT_FALSE(m_doc.DeleteGoal(0));
    EXPECT_EQ(m_doc.m_goals.GetCount(), 2);
    EXPECT_EQ(GroupsOfType(FT_GOAL), 2);
}
