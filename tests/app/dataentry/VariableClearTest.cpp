/*
 * Tests clearing one variable for the whole project, first the value and statement chosen for a
 * type, then the effect on a real database. The last argument of Clear decides how far it goes:
 * FALSE empties the column only, TRUE also removes the goals and groups that use it and resets its
 * definition. Data is read back through a separate SQLite connection, so it shows what reached the
 * file. The last test reopens the database read-only to see that a failed clear changes nothing.
 */
#include "VariableEditingFixture.h"

#include "app/dataentry/VariableClear.h"
#include "app/groups/Filter.h"

TEST(VariableClearRules, EachTypeIsClearedToItsEmptyValue)
{
    // The empty value depends on the type: 2000000000 for numbers and decimals, -1 for categories,
    // 0 for dates and NULL for text. CT_YESNO has no cleared value, so no statement is built for
    // it.
    const std::pair<int, const char *> cases[] = {
        {CT_TEXT, "NULL"}, {CT_NUMBER, "2000000000"}, {CT_DECIMAL, "2000000000"}, {CT_CATEGORY, "-1"}, {CT_DATE, "0"},
        {CT_YESNO, ""}};
    for (const auto &[type, value] : cases)
        EXPECT_EQ(CVariableClear::ClearedValue(type), QString::fromLatin1(value)) << type;
    EXPECT_EQ(CVariableClear::ClearStatement(16, QStringLiteral("F"), CT_CATEGORY),
              QStringLiteral("UPDATE [StudentBackground] SET [F] = -1"));
    EXPECT_TRUE(CVariableClear::ClearStatement(16, QStringLiteral("F"), CT_YESNO).isEmpty());
}

TEST_F(VariableEditingTest, ClearingWritesTheClearedValueOfEachTypeIntoEveryRow)
{
    struct Case
    {
        int column;
        const char *table;
        const char *field;
        const char *cleared; // the condition every row must meet afterwards
    } cases[] = {
        {kScore, "AnnualOutcome", "Optional Outcome 1", "= 2000000000"},
        {kDecimal, "AnnualOutcome", "Optional Outcome 19", "= 2000000000"},
        {kProfile, "StudentBackground", "Optional Perennial Background 1", "= -1"},
        {kText, "StudentBackground", "Optional Perennial Background String 1", "IS NULL"},
        {kDate, "StudentBackground", "Optional Perennial Date 1", "= 0"},
    };
    for (const Case &c : cases) {
        auto desc = WorkingCopy(c.column);
        const CVariableClear::Result result = CVariableClear::Clear(m_doc, c.column, *desc, FALSE);
        ASSERT_TRUE(result.done) << c.column << ": " << result.error.toStdString();
        // The result also counts rows that were missing already: the fixture stores 7 in only two
        // of its five score rows, yet five are expected.
        const long long rows = RawCount(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(QLatin1String(c.table)));
        EXPECT_EQ(result.rows, rows) << c.column;
        EXPECT_EQ(RawCount(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [%2] %3")
                               .arg(QLatin1String(c.table), QLatin1String(c.field), QLatin1String(c.cleared))),
                  rows)
            << c.column;
    }
}

TEST_F(VariableEditingTest, ClearWithEliminateRemovesTheGoalsAndGroupsAndResetsTheDefinition)
{
    // One goal on the cleared column and one on another show that only the first goes, together
    // with its groups.
    CGoal usesProfile;
    usesProfile.SetName(QStringLiteral("Profile goal"));
    usesProfile.AddTarget(
        CGoalTarget(kProfile, CCompareOperator(), QStringLiteral("t"), QString(), QString(), 2001, 2002, 1, 1, 0, 0));
    CGoal other;
    other.SetName(QStringLiteral("Score goal"));
    other.AddTarget(
        CGoalTarget(kScore, CCompareOperator(), QStringLiteral("t"), QString(), QString(), 2001, 2002, 1, 1, 0, 0));
    m_doc.AddGoalWithGroups(usesProfile, FALSE);
    m_doc.AddGoalWithGroups(other, FALSE);
    // Renamed first, as otherwise finding the default name at the end would prove nothing.
    CPerennialColumnDesc renamed;
    ASSERT_TRUE(m_doc.m_dictionary.GetPerennialColumnDesc(kProfile, renamed));
    renamed.SetColName(QStringLiteral("Renamed"));
    ASSERT_TRUE(m_doc.m_dictionary.SetPerennialColumnDesc(kProfile, renamed));

    auto desc = WorkingCopy(kProfile);
    const CVariableClear::Result result = CVariableClear::Clear(m_doc, kProfile, *desc, TRUE);
    ASSERT_TRUE(result.done) << result.error.toStdString();
    ASSERT_EQ(m_doc.m_goals.GetCount(), 1);
    EXPECT_EQ(m_doc.m_goals.GetGoal(0)->GetName(), QStringLiteral("Score goal"));
    EXPECT_EQ(GroupsUsing(kProfile), 0u);
    EXPECT_GT(GroupsUsing(kScore), 0u);
    EXPECT_EQ(desc->GetColName(), QStringLiteral("Opt Profile 1"));
    EXPECT_EQ(m_doc.m_dictionary.GetColName(kProfile), QStringLiteral("Opt Profile 1"));
    EXPECT_EQ(RawCount(QStringLiteral(
                  "SELECT COUNT(*) FROM StudentBackground WHERE [Optional Perennial Background 1] <> -1")),
              0);
}

TEST_F(VariableEditingTest, ClearWithoutEliminateKeepsTheGroupsAndTheDefinition)
{
    const size_t before = GroupsUsing(kProfile);
    auto desc = WorkingCopy(kProfile);
    ASSERT_TRUE(CVariableClear::Clear(m_doc, kProfile, *desc, FALSE).done);
    EXPECT_EQ(GroupsUsing(kProfile), before);
    // 4 is Alpha and Beta plus what AddMissingValues put in, just as the fixture left them.
    EXPECT_EQ(desc->GetCategoryCount(), 4);
}

TEST_F(VariableEditingTest, ARefusedClearLeavesDataDefinitionGoalsAndGroupsAsTheyWere)
{
    CGoal usesProfile;
    usesProfile.AddTarget(
        CGoalTarget(kProfile, CCompareOperator(), QStringLiteral("t"), QString(), QString(), 2001, 2002, 1, 1, 0, 0));
    m_doc.AddGoalWithGroups(usesProfile, FALSE);
    CPerennialColumnDesc renamed;
    ASSERT_TRUE(m_doc.m_dictionary.GetPerennialColumnDesc(kProfile, renamed));
    renamed.SetColName(QStringLiteral("Renamed"));
    ASSERT_TRUE(m_doc.m_dictionary.SetPerennialColumnDesc(kProfile, renamed));
    // Cleared after the rename, so that a modified flag at the end could only come from the
    // refused Clear.
    m_doc.m_dictionary.SetModified(FALSE);
    const size_t groups = GroupsUsing(kProfile);
    // Comes after the preparation, because from here on writes to the database are refused.
    MakeReadOnly();

    auto desc = WorkingCopy(kProfile);
    const CVariableClear::Result result = CVariableClear::Clear(m_doc, kProfile, *desc, TRUE);
    EXPECT_FALSE(result.done);
    EXPECT_FALSE(result.error.isEmpty());
    // Only S1 holds category 1 in the fixture, so a count of 1 shows that the old data is still
    // there.
    EXPECT_EQ(
        RawCount(QStringLiteral("SELECT COUNT(*) FROM StudentBackground WHERE [Optional Perennial Background 1] = 1")),
        1);
    EXPECT_EQ(m_doc.m_dictionary.GetColName(kProfile), QStringLiteral("Renamed"));
    EXPECT_EQ(desc->GetColName(), QStringLiteral("Renamed"));
    EXPECT_FALSE(m_doc.m_dictionary.IsModified());
    EXPECT_EQ(m_doc.m_goals.GetCount(), 1);
    EXPECT_EQ(GroupsUsing(kProfile), groups);
}
