/*
 * Checks how groups and goals behave when they are deleted, searched, combined, copied or rebuilt
 * from a target. In the group tests, groups are added to the fixture's list, named there by index,
 * and judged by their SQL text or by what the list reports afterwards. Index 0 stands for no group
 * and index 1 holds the built-in group of all students, so the first group a test adds lands at
 * index 2. Deleting a group empties its slot without moving the others, which is why leftover
 * references and the choice of a new current group need tests.
 */
#include "GroupsFixture.h"

#include "../../support/ReferenceCollation.h"

#include "app/groups/Goal.h"

TEST_F(GroupsDictionaryTest, AGroupTakingAnEmptiedSlotIsNotPickedUpByFormerReferences)
{
    CSimpleFilter *male = Simple(kGender, 0, 1);
    CSimpleFilter *high = Simple(kScore, 2, 50);
    CCompoundFilter *both = m_list.NewCompoundFilter();
    both->SetFirstFilter(male);
    both->SetSecondFilter(high);
    const int maleIndex = m_list.IndexOf(male);
    // Deletes the group directly on the group itself, without setting up a confirmation, although
    // another group uses it.
    ASSERT_TRUE(male->Delete(FALSE, FALSE, FALSE));
    // The text must be taken between the deletion and the new group: it is the baseline for a
    // compound group that has lost one operand.
    const QString withoutMale = Where(both);

    // The new group is on another variable, so its condition would be visible in the compound
    // group's text if the old index were still followed.
    CSimpleFilter *newcomer = Simple(kYesNo, 0, 1);
    ASSERT_EQ(m_list.IndexOf(newcomer), maleIndex) << "the emptied slot is taken again";
    EXPECT_EQ(Where(both), withoutMale);
    EXPECT_FALSE(both->References(newcomer));
    EXPECT_FALSE(both->DependsOn(newcomer));
}

TEST_F(GroupsDictionaryTest, DeletingWithDependantsAsksAndRemovesTheGroupsBuiltOnIt)
{
    CSimpleFilter *male = Simple(kGender, 0, 1);
    male->SetName(QStringLiteral("Boys"));
    CSimpleFilter *high = Simple(kScore, 2, 50);
    CCompoundFilter *both = m_list.NewCompoundFilter();
    both->SetFirstFilter(male);
    both->SetSecondFilter(high);
    both->SetVisible();
    both->SetName(QStringLiteral("Boys high"));
    // Depends on the first group only through the compound group, so removing it requires
    // following dependants of dependants. It is given neither a name nor visibility.
    CCompoundFilter *outer = m_list.NewCompoundFilter();
    outer->SetFirstFilter(both);
    m_list.SetCurrentFilter(male);

    std::vector<QString> shown;
    m_list.SetDeleteConfirmation([&](const CFilter &, const std::vector<CFilter *> &groups) {
        for (const CFilter *g : groups)
            shown.push_back(g->GetName());
        return FALSE;
    });
    // Answering FALSE must leave the list whole: all students, two simple groups and two compound
    // groups make five. The callback is shown the visible compound group but not the outer one.
    EXPECT_FALSE(m_list.DeleteFilter(male));
    EXPECT_EQ(shown, std::vector<QString>{QStringLiteral("Boys high")});
    EXPECT_EQ(m_list.GetFilterCount(), 5);

    m_list.SetDeleteConfirmation([](const CFilter &, const std::vector<CFilter *> &) { return TRUE; });
    // Three groups go: the deleted one, the compound group built on it and the outer group built
    // on that, which takes the count from 5 to 2.
    EXPECT_TRUE(m_list.DeleteFilter(male));
    EXPECT_EQ(m_list.GetFilterCount(), 2) << "all students and the unrelated simple group remain";
    EXPECT_TRUE(m_list.Contains(high));
    EXPECT_EQ(m_list.GetCurrentIndex(), 1) << "the first visible group becomes current";
}

TEST_F(GroupsDictionaryTest, SearchesByNameAndCriteria)
{
    // The names land at indexes 2, 3 and 4 in this order, so the search result cannot match by
    // accident: "a" comes first by name but was added last.
    for (const char *name : {"b", "B", "a"})
        Simple(kGender, 0, 1)->SetName(QString::fromLatin1(name));
    CFilterCriteria simple;
    simple.SetTypeMask(FT_SIMPLE);
    std::vector<CFilter *> found;
    m_list.FindFiltersByName(found, simple);
    std::vector<QString> names;
    for (const CFilter *g : found)
        names.push_back(g->GetName());
    EXPECT_EQ(names, (std::vector<QString>{"a", "b", "B"})); // case aside, in the order they came
    EXPECT_EQ(m_list.FindByName(QStringLiteral("a")), 4);

    // The current slot emptied: the first group from index 1 on becomes current.
    m_list.SetCurrentFilter(found[2]);
    // This removes "B" from index 3. The group "a" keeps index 4, which the next lines rely on
    // when they make it current and delete it too.
    found[2]->Delete(FALSE, FALSE, FALSE);
    m_list.SetCurrentFilter(m_list.GetFilter(4));
    m_list.GetFilter(4)->Delete(FALSE, FALSE, FALSE);
    EXPECT_EQ(m_list.GetCurrentFilter(), m_list.GetFilter(1));
}

// The groups' lists (the groups dialog, a table's rows) come in the reading locale's order.
TEST_F(GroupsDictionaryTest, GroupsByNameComeAsTheLocaleReadsThem)
{
    const QStringList names = NamesOfManyLanguages();
    // The macro declares expected, sorted by a separate reference, so the list's own ordering is
    // not measured against itself.
    JOV_SORT_AS_THE_C_LIBRARY(names, expected);
    for (const QString &name : names)
        Simple(kGender, 0, 1)->SetName(name);
    CFilterCriteria simple;
    simple.SetTypeMask(FT_SIMPLE);
    std::vector<CFilter *> found;
    m_list.FindFiltersByName(found, simple);
    QStringList listed;
    for (const CFilter *g : found)
        listed << g->GetName();
    EXPECT_EQ(listed, expected);
}

TEST_F(GroupsDictionaryTest, AMultiGroupOrsMembersOnOneVariableAndAndsTheVariables)
{
    CSimpleFilter *male = Simple(kGender, 0, 1);
    male->SetName(QStringLiteral("Male"));
    CSimpleFilter *female = Simple(kGender, 0, 2);
    female->SetName(QStringLiteral("Female"));
    CSimpleFilter *yes = Simple(kYesNo, 0, 1);
    yes->SetName(QStringLiteral("Yes"));
    CMultiFilter *multi = m_list.NewMultiFilter();
    // The built-in group of all students is refused as a member, and so is a group that belongs to
    // another list.
    EXPECT_FALSE(multi->AddFilter(m_list.GetFilter(1)));
    CFilterList other;
    EXPECT_FALSE(multi->AddFilter(other.NewSimpleFilter()));

    ASSERT_TRUE(multi->AddFilter(male));
    ASSERT_TRUE(multi->AddFilter(female));
    // Members on the same variable are joined by a comma. The word "and" appears once a member on
    // a second variable is added.
    EXPECT_EQ(multi->GetDescription(), QStringLiteral("Male, Female"));
    ASSERT_TRUE(multi->AddFilter(yes));
    EXPECT_EQ(multi->GetDescription(), QStringLiteral("Male, Female and Yes"));
    // The two Gender conditions are joined by OR in their own brackets, and the Attendance
    // condition is then attached by AND.
    EXPECT_EQ(
        Where(multi).toStdString(),
        std::string(" (  (  (  (  ( [Gender]  =  1 )  OR  ( [Gender]  =  2 ) )  )  AND  ( [Attendance]  =  1 ) )  ) "));

    multi->Clear();
    // Without members the text is still a complete condition, so it can be placed in a larger
    // clause without leaving a gap.
    EXPECT_EQ(Where(multi), QStringLiteral(" (  ( [Student ID] >= -2000000000 )  ) "));
}

TEST(Goals, IdsFollowTheFieldsAndTheListKeepsThemApart)
{
    CGoal goal;
    goal.SetArea(5);
    goal.SetEndYear(2005);
    goal.SetPriority(2);
    // The id is a sum: 5 + 2005 + 2 = 2012. The first target adds 1000 to give 3012, and the same
    // target in second place adds 2000 to give 5012.
    EXPECT_EQ(goal.GetID(), 2012);
    CGoalTarget target;
    target.SetID(1000);
    goal.AddTarget(target);
    EXPECT_EQ(goal.GetID(), 3012);
    goal.AddTarget(target);
    EXPECT_EQ(goal.GetID(), 5012);
    EXPECT_EQ(GoalAreaText(3), QStringLiteral("Safety and Security"));
    // Codes outside the tables give an empty text.
    EXPECT_EQ(GoalAreaText(6), QString());
    EXPECT_EQ(GoalPriorityText(3), QString());

    CGoalList list;
    CGoal single;
    single.SetEndYear(2005);
    CGoalTarget first;
    first.SetID(500);
    single.AddTarget(first);
    list.AddGoal(single);
    list.AddGoal(single); // the same goal twice: same ids
    // The list now has four targets, whose ids would be 500, 500, 1000 and 1000 if they were kept
    // as they came. It must hand out new ones both between goals and within one goal.
    list.AddGoal(goal); // its two targets share an id
    ASSERT_EQ(list.GetCount(), 3);
    std::set<int> goalIds;
    std::set<int> targetIds;
    int targets = 0;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CGoal *g = list.GetGoal(i);
        goalIds.insert(g->GetID());
        EXPECT_EQ(list.FindGoalByID(g->GetID()), g);
        // The running total spans all goals. The set has the same size as the total only when no
        // target id occurs twice.
        for (int t = 0; t < g->GetTargetCount(); ++t, ++targets)
            targetIds.insert(g->GetTarget(t).GetID());
    }
    EXPECT_EQ(goalIds.size(), 3u);
    EXPECT_EQ(targetIds.size(), static_cast<size_t>(targets));
    EXPECT_EQ(list.GetGoal(0)->GetTarget(0).GetID(), 500) << "the first goal keeps its ids";

    // The list holds copies, so this goal still has its own two targets. The third is accepted and
    // its index 2 returned; a fourth is refused with -1.
    EXPECT_EQ(goal.AddTarget(target), 2);
    EXPECT_EQ(goal.AddTarget(target), -1);
    // Index 3 is one past the last of three goals and must be refused without removing anything.
    EXPECT_FALSE(list.RemoveGoal(3));
    EXPECT_TRUE(list.RemoveGoal(0));
    EXPECT_EQ(list.GetCount(), 2);
}

TEST(Goals, ACopiedGoalOwnsCopiesOfItsGroups)
{
    CGoal goal;
    CSimpleFilter *group = goal.m_groups.NewSimpleFilter();
    group->SetName(QStringLiteral("Original"));
    CGoal copy = goal;
    // One built-in group plus the one added above; the added group keeps index 2 in the copy.
    ASSERT_EQ(copy.m_groups.GetFilterCount(), 2);
    CFilter *copied = copy.m_groups.GetFilter(2);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, group);
    // Renaming the copy would change the original too if the two goals shared the group.
    copied->SetName(QStringLiteral("Changed"));
    EXPECT_EQ(group->GetName(), QStringLiteral("Original"));
}

TEST_F(GroupsDictionaryTest, AGoalTargetGroupKeepsItsSimpleGroupAndRepairsALostOne)
{
    CGoalTarget target(kScore, CCompareOperator(6), QStringLiteral("Reading"), {}, {}, 2003, 2005, 40, 80, 1, 0);
    target.SetNumber(1);
    CGoalTargetFilter *group = m_list.NewGoalTargetFilter();
    // Creates a hidden simple group that carries the condition, with 40 and 80 as the two ends of
    // the comparison.
    group->SetFromTarget(target);
    CSimpleFilter *simple = group->GetSimpleFilter();
    ASSERT_NE(simple, nullptr);
    EXPECT_FALSE(simple->IsVisible());
    EXPECT_EQ(simple->GetName(), QStringLiteral("Child of Goal Target Target 1:  Reading"));
    EXPECT_EQ(simple->GetSecondValue(), 80);
    target.SetName(QStringLiteral("Writing"));
    // A second call must reuse the simple group and not add another. The goal-target group takes
    // the new name, while the simple group keeps the name it was created with.
    group->SetFromTarget(target);
    EXPECT_EQ(group->GetSimpleFilter(), simple);
    EXPECT_EQ(group->GetName(), QStringLiteral("Target 1:  Writing"));
    EXPECT_EQ(simple->GetName(), QStringLiteral("Child of Goal Target Target 1:  Reading"));

    // The goal-target group has now lost the group that carries its condition. The next
    // SetFromTarget has to make a new one, and the SQL text proves that it has the right column
    // and limits.
    simple->Delete(FALSE, FALSE, FALSE);
    group->SetFromTarget(target);
    ASSERT_NE(group->GetSimpleFilter(), nullptr);
    EXPECT_EQ(Where(group).toStdString(), std::string(" ( [NRT Language Arts]  between  40 AND 80  ) "));
}
