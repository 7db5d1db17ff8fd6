/*
 * Checks that a group selects the same students whether its condition runs as SQL or is tested row
 * by row on the cursor. The first test builds groups of many kinds in one shared filter list and
 * compares both selections for each. The later tests fix exact rows for text with apostrophes and
 * for a cursor narrowed by a group and a year. Groups that refer to others in the list must be
 * made after them.
 */
#include "GroupsFixture.h"

#include "app/groups/Goal.h"

#include <string>

namespace {

// Joins the rows into one text so that a failed comparison prints them. A std::set is ordered, so
// equal sets give equal texts.
std::string Show(const std::set<QString> &rows)
{
    std::string text;
    for (const QString &row : rows)
        text += row.toStdString() + " ";
    return text;
}

} // namespace

TEST_F(GroupsDatabaseTest, TheSqlConditionAndTheRowCheckSelectTheSameStudentsForEveryKind)
{
    // Creates the state and category groups of both columns in the list; the FindVariableFilter
    // and FindCategoryFilter calls further down look them up there.
    m_list.CreateVariableFiltersForColumn(&m_dictionary, kScore);
    m_list.CreateVariableFiltersForColumn(&m_dictionary, kGender);

    std::vector<std::pair<std::string, const CFilter *>> groups = {
        {"all students", m_list.GetFilter(1)},
        {"text equal with apostrophe", Simple(kLastName, 0, 0, 0, QStringLiteral("O'Brien"))},
        {"text not equal", Simple(kLastName, 1, 0, 0, QStringLiteral("O'Brien"))},
        {"text between", Simple(kLastName, 6, 0, 0, QStringLiteral("A"))},
        {"number equal", Simple(kScore, 0, 50)},
        {"number not equal", Simple(kScore, 1, 50)},
        {"number greater", Simple(kScore, 2, 50)},
        {"number greater than negative", Simple(kScore, 2, -5)},
        {"number less", Simple(kScore, 3, 50)},
        {"number between", Simple(kScore, 6, 10, 20)},
        {"number between past the bound", Simple(kScore, 6, 10, 200)},
        {"category equal", Simple(kGender, 0, 1)},
        {"category not equal", Simple(kGender, 1, 1)},
        {"category not applicable", Simple(kGender, 0, 0)},
        {"yes", Simple(kYesNo, 0, 1)},
        {"no", Simple(kYesNo, 0, 0)},
        {"not yes", Simple(kYesNo, 1, 1)},
    };
    CSimpleFilter *male = Simple(kGender, 0, 1);
    CSimpleFilter *high = Simple(kScore, 4, 50);
    CSimpleFilter *yes = Simple(kYesNo, 0, 1);
    CCompoundFilter *maleAndHigh = m_list.NewCompoundFilter();
    maleAndHigh->SetFirstFilter(male);
    maleAndHigh->SetSecondFilter(high);
    CCompoundFilter *maleOrYes = m_list.NewCompoundFilter();
    maleOrYes->SetFirstFilter(male);
    maleOrYes->SetSecondFilter(yes);
    // Connector 1 makes this group an OR; maleAndHigh leaves the connector as created and is the
    // AND case.
    maleOrYes->SetConnector(1);
    // A compound group without operands must also mean the same to the SQL condition and to the
    // row check.
    CCompoundFilter *empty = m_list.NewCompoundFilter();
    groups.insert(groups.end(), {{"AND", maleAndHigh}, {"OR", maleOrYes}, {"no operands", empty}});

    CMultiFilter *multi = m_list.NewMultiFilter();
    // AddFilter can refuse a member, so each call is asserted; otherwise the group could be
    // compared with fewer members than intended.
    ASSERT_TRUE(multi->AddFilter(male));
    ASSERT_TRUE(multi->AddFilter(Simple(kGender, 0, 2)));
    ASSERT_TRUE(multi->AddFilter(yes));
    groups.emplace_back("multi", multi);

    CGoalTarget target(kScore, CCompareOperator(6), QStringLiteral("Reading"), {}, {}, 2003, 2005, 40, 80, 1, 0);
    target.SetNumber(1);
    target.SetID(77);
    CGoalTargetFilter *targetGroup = m_list.NewGoalTargetFilter();
    // The target gets its number and ID before the group is made from it, and the same target goes
    // into the goal below. This lets the goal find this group again.
    targetGroup->SetFromTarget(target);
    groups.emplace_back("goal target", targetGroup);
    CGoal goal;
    goal.SetName(QStringLiteral("Boys read"));
    goal.AddTarget(target);
    goal.m_groups.AddFilter(static_cast<const CFilter *>(male));
    CGoalFilter *goalGroup = m_list.NewGoalFilter();
    goalGroup->SetFromGoal(goal, &m_dictionary);
    // The goal names its student group by an index into the list. Comparing the conditions checks
    // that the index leads to a group meaning the same as male.
    ASSERT_EQ(Where(m_list.GetFilter(goalGroup->GetGroupIndex())), Where(male));
    // The goal's member is the index of the target group already in the list, so SetFromTarget has
    // to run before SetFromGoal.
    ASSERT_EQ(goalGroup->GetMembers(), std::vector<int>{m_list.IndexOf(targetGroup)});
    groups.emplace_back("goal", goalGroup);

    for (int state : {VS_MISSING, VS_OUT_OF_RANGE_HIGH, VS_OUT_OF_RANGE_LOW, VS_OUT_OF_RANGE, VS_VALID, VS_INVALID})
        groups.emplace_back("score state " + std::to_string(state), m_list.FindVariableFilter(kScore, state));
    for (int state : {VS_CATEGORY_MISSING, VS_CATEGORY_NA, VS_VALID, VS_INVALID})
        groups.emplace_back("gender state " + std::to_string(state), m_list.FindVariableFilter(kGender, state));
    groups.emplace_back("female", m_list.FindCategoryFilter(kGender, VS_CATEGORY, 2));

    for (const auto &[label, group] : groups) {
        // A lookup that found no group ends the test here, before the pointer is used.
        ASSERT_NE(group, nullptr) << label;
        const auto bySql = SelectedBySql(group);
        // The label and the SQL condition go into the message, since one loop serves all kinds.
        EXPECT_EQ(Show(bySql), Show(SelectedByRowCheck(group))) << label << ": " << Where(group).toStdString();
    }
}

TEST_F(GroupsDatabaseTest, ATextWithAnApostropheSelectsExactlyTheStudentsWhoseValueHasIt)
{
    // Rows are written as student/year, so one student with two years gives two entries.
    EXPECT_EQ(SelectedBySql(Simple(kLastName, 0, 0, 0, QStringLiteral("O'Brien"))), (Rows{"S1/2003", "S1/2004"}));
    // A value made to close the quote stays a plain value.
    EXPECT_EQ(SelectedBySql(Simple(kLastName, 0, 0, 0, QStringLiteral("x' OR '1'='1"))), Rows{});
}

TEST_F(GroupsDatabaseTest, TheCursorNarrowedByAGroupWalksItsStudentsAndMatchesInYear)
{
    CSimpleFilter *yes = Simple(kYesNo, 0, 1);
    ASSERT_TRUE(m_cursor.SetFilterAndYear(&m_dictionary, yes, 2003));
    Rows walked;
    // SetFilterAndYear already stands on the first match, so the row is read before moving on. The
    // set holds student IDs here, without years.
    do
        walked.insert(m_rs.m_strStudentID);
    while (m_cursor.MoveNextMatching(&m_dictionary, yes, 2003));
    EXPECT_EQ(walked, (Rows{"S1", "S3", "S5"}));

    // A null group lifts the narrowing, so the loop below walks rows of other years too and
    // MatchesInYear has to turn them away by itself.
    ASSERT_TRUE(m_cursor.SetFilter(&m_dictionary, nullptr));
    const CFilter *all = m_list.GetFilter(1);
    Rows in2004;
    for (m_cursor.MoveFirst(); !m_rs.IsEOF(); m_cursor.MoveNext())
        if (all->MatchesInYear(&m_dictionary, &m_cursor, 2004))
            in2004.insert(m_rs.m_strStudentID);
    EXPECT_EQ(in2004, Rows{"S1"});
}
