/*
 * Checks that the goal view mirrors the document's goals as table rows. Each test builds a
 * document and a view on it, then reads the cells back through the view's list control. Goals
 * added or removed in the document are followed by OnUpdate before the rows are compared.
 */
#include "app/document/JOVDoc.h"
#include "app/groups/ui/GoalListCtrl.h"
#include "app/groups/ui/JOVGoalView.h"

#include <QHeaderView>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// A cell without an item counts as an empty string, so the result has one entry per column.
QStringList RowTexts(const QTableWidget &list, int row)
{
    QStringList texts;
    for (int column = 0; column < list.columnCount(); ++column)
        texts << (list.item(row, column) ? list.item(row, column)->text() : QString());
    return texts;
}

CGoal MakeGoal(const QString &name, int start, int end, int priority, int area)
{
    CGoal goal;
    goal.SetName(name);
    goal.SetStartYear(start);
    goal.SetEndYear(end);
    goal.SetPriority(priority);
    goal.SetArea(area);
    return goal;
}

} // namespace

TEST(JOVGoalViewTest, WithoutGoalsShowsTheSixHeadingsOnly)
{
    CJOVDoc doc;
    CJOVGoalView view(&doc);
    const CGoalListCtrl &list = *view.GetGoalList();
    QStringList headings;
    for (int column = 0; column < list.columnCount(); ++column) {
        headings << list.horizontalHeaderItem(column)->text();
        EXPECT_EQ(list.columnWidth(column), 100);
    }
    EXPECT_EQ(headings, (QStringList{"Name", "Start Year", "End Year", "Priority", "Type", "Group"}));
    EXPECT_EQ(list.rowCount(), 0);
}

TEST(JOVGoalViewTest, AnUpdateListsTheGoalsInOrder)
{
    CJOVDoc doc;
    CJOVGoalView view(&doc);
    doc.m_goals.AddGoal(MakeGoal(QStringLiteral("Reading"), 2001, 2004, 2, 0));
    doc.m_goals.AddGoal(MakeGoal(QStringLiteral("Math"), 2002, 2003, 0, 1));
    view.OnUpdate();

    const CGoalListCtrl &list = *view.GetGoalList();
    ASSERT_EQ(list.rowCount(), 2);
    // Read from the first goal but expected in both rows: new goals must start with a current
    // group of the same name.
    const QString group = doc.m_goals.GetGoal(0)->m_groups.GetCurrentFilter()->GetName();
    EXPECT_EQ(RowTexts(list, 0), (QStringList{"Reading", "2001", "2004", GoalPriorityText(2), GoalAreaText(0), group}));
    EXPECT_EQ(RowTexts(list, 1), (QStringList{"Math", "2002", "2003", GoalPriorityText(0), GoalAreaText(1), group}));
    // The rows above are compared through the same text functions, so this pins one of them to a
    // literal.
    EXPECT_EQ(GoalPriorityText(2), QStringLiteral("High"));

    // The second update has to replace the rows, not append to them: one row is left, and Math
    // moves from row 1 to row 0.
    doc.m_goals.RemoveGoal(0);
    view.OnUpdate();
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.item(0, 0)->text(), QStringLiteral("Math"));
}
