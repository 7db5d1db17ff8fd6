/*
 * Drives the goal list inside a goal view: hit testing, the row menu, double click, duplicate and
 * delete. Goals are put into the document through a form, together with their groups, and a view
 * is then built over that document. Commands act on the selected row, so a row is selected before
 * OnCommand is called. Dialog answers have to be queued before the command that opens the dialog,
 * and the checks then look at the goals, the groups and the rows together.
 */
#include "GroupsUiFixture.h"

#include "app/document/ui/DlgDeleteGoal.h"
#include "app/groups/Goal.h"
#include "app/groups/ui/GoalEditing.h"
#include "app/groups/ui/GoalListCtrl.h"
#include "app/groups/ui/GoalSheet.h"
#include "app/groups/ui/JOVGoalView.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QWidgetAction>

#include <QtTest/QTest>

// Works on the document's own goal and group lists, so a test can compare them before and after a
// command.
class GoalListTest : public GroupsUiTest
{
protected:
    // A goal on NRT Math with one target per value, and its groups in the project's list.
    int AddGoal(const QString &name, const std::vector<int> &values)
    {
        CGoalForm form;
        form.name = name;
        form.startYear = 2004;
        form.endYear = 2006;
        form.priority = 1;
        form.area = 2;
        for (int value : values) {
            CGoalTargetForm target;
            target.column = kNrtMath;
            // Code 4 is >=, in line with the name and description set below.
            target.operatorCode = 4;
            target.name = QStringLiteral("At least %1").arg(value);
            target.valueText = QString::number(value);
            target.description = QStringLiteral("NRT Math  >=  %1").arg(value);
            form.targets.push_back(target);
        }
        CGoal goal;
        FillNewGoal(goal, form, m_doc.m_dictionary);
        return m_doc.AddGoalWithGroups(goal, FALSE);
    }

    // typeMask may combine several FT_ flags with |. The groups come back in name order, not in
    // the order they were added: "Goal:  Copy of Reading" precedes "Goal:  Reading".
    std::vector<CFilter *> Groups(int typeMask)
    {
        CFilterCriteria criteria;
        criteria.SetTypeMask(typeMask);
        std::vector<CFilter *> groups;
        m_doc.m_filters.FindFiltersByName(groups, criteria);
        return groups;
    }

    QStringList Names(int typeMask)
    {
        QStringList names;
        for (CFilter *group : Groups(typeMask))
            names << group->GetName();
        return names;
    }

    // Queues the answer for a delete dialog that opens later. The lambda copies the pointer, not
    // the string, so question must outlive the command that shows the dialog.
    void AnswerDeleteConfirmation(int answer, QString *question = nullptr)
    {
        Expect<CDlgDeleteGoal>([=](CDlgDeleteGoal &dialog) {
            if (question)
                *question = dialog.m_strQuestion;
            return answer;
        });
    }
};

// A row is hit across the full width of the list, also to the right of its last column, where
// there is no cell. Without a selected row there is no menu to build.
TEST_F(GoalListTest, ABandOfARowHitsItAndItsMenuIsHeadedByTheGoalsName)
{
    AddGoal(QStringLiteral("Reading"), {50});
    AddGoal(QStringLiteral("Math"), {60});
    CJOVGoalView view(&m_doc);
    view.resize(900, 400);
    // Sized and shown first, because the row rectangles and viewport width used below depend on
    // the layout.
    view.show();
    CGoalListCtrl &list = *view.GetGoalList();
    ASSERT_EQ(list.rowCount(), 2);
    const QRect second = list.visualRect(list.model()->index(1, 0));
    const int rightOfColumns = list.horizontalHeader()->length() + 20;
    // Guards the next check: the point has to lie inside the viewport, or it would say nothing
    // about the empty band beside the columns.
    ASSERT_LT(rightOfColumns, list.viewport()->width());
    EXPECT_EQ(list.RowAt(QPoint(rightOfColumns, second.center().y())), 1);
    // The second row is the last one, so 30 pixels under it there is no row, which is reported as
    // -1.
    EXPECT_EQ(list.RowAt(QPoint(5, second.bottom() + 30)), -1);

    list.SetSelectedRow(-1);
    EXPECT_EQ(list.MakeGoalMenu(), nullptr);
    list.SetSelectedRow(1);
    std::unique_ptr<QMenu> menu = list.MakeGoalMenu();
    ASSERT_NE(menu, nullptr);
    const QList<QAction *> actions = menu->actions();
    // Heading, separator and three commands. The heading is a disabled label that carries the
    // goal's name.
    ASSERT_EQ(actions.size(), 5);
    auto *heading = qobject_cast<QWidgetAction *>(actions[0]);
    ASSERT_NE(heading, nullptr);
    EXPECT_FALSE(heading->isEnabled());
    EXPECT_EQ(qobject_cast<QLabel *>(heading->defaultWidget())->text(), QStringLiteral("Math"));
    EXPECT_TRUE(actions[1]->isSeparator());
    const QStringList texts{actions[2]->text(), actions[3]->text(), actions[4]->text()};
    EXPECT_EQ(texts, (QStringList{"Edit Goal", "Duplicate Goal", "Delete Goal"}));
    // The ids are written as numbers, so renumbering the command constants fails here.
    EXPECT_EQ(actions[2]->data().toInt(), 32848);
    EXPECT_EQ(actions[3]->data().toInt(), 32887);
    EXPECT_EQ(actions[4]->data().toInt(), 32849);
}

TEST_F(GoalListTest, DoubleClickOnARowEditsThatGoal)
{
    AddGoal(QStringLiteral("Reading"), {50});
    AddGoal(QStringLiteral("Math"), {60});
    CJOVGoalView view(&m_doc);
    view.resize(700, 300);
    view.show();
    CGoalListCtrl &list = *view.GetGoalList();
    QString edited;
    // The handler reads the first line edit of the goal page, which holds the goal's name, and
    // then cancels, so the goal stays as it was.
    Expect<CGoalSheet>([&edited](CGoalSheet &sheet) {
        sheet.Start();
        edited = sheet.GetPage(0)->findChild<QLineEdit *>()->text();
        return int(QDialog::Rejected);
    });
    // Uses the third column, because a click in a cell other than the name has to open the goal as
    // well.
    const QRect second = list.visualRect(list.model()->index(1, 2));
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(list.GetSelectedRow(), 1);
    EXPECT_EQ(edited, QStringLiteral("Math"));
    // Below the rows: no goal, no sheet.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, QPoint(5, second.bottom() + 40));
    // The click below the rows also clears the selection that the first double click made.
    EXPECT_EQ(list.GetSelectedRow(), -1);
}

TEST_F(GoalListTest, DuplicateAddsACopyWithNewTargetIdsAndGroupsOfItsOwn)
{
    AddGoal(QStringLiteral("Reading"), {10, 20, 30});
    // A copy by value, so the later comparison is with the goal as it was before the command.
    const CGoal original = *m_doc.m_goals.GetGoal(0);
    const QStringList targetGroupsBefore = Names(FT_GOALTARGET);
    ASSERT_EQ(targetGroupsBefore.size(), 3);
    CJOVGoalView view(&m_doc);
    CGoalListCtrl &list = *view.GetGoalList();
    // Cleared so that the modified flag checked at the end can be put down to the duplicate
    // command.
    m_doc.SetModifiedFlag(FALSE);

    list.SetSelectedRow(0);
    list.OnCommand(CGoalListCtrl::IDM_DUPLICATEGOAL);

    ASSERT_EQ(m_doc.m_goals.GetCount(), 2);
    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.item(1, 0)->text(), QStringLiteral("Copy of Reading"));
    const CGoal &copy = *m_doc.m_goals.GetGoal(1);
    EXPECT_NE(copy.GetID(), original.GetID());
    ASSERT_EQ(copy.GetTargetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        CGoalTarget a = original.GetTarget(i);
        const CGoalTarget b = copy.GetTarget(i);
        EXPECT_NE(a.GetID(), b.GetID());
        EXPECT_EQ(b.GetNumber(), i + 1);
        // The ids have just been shown to differ. Giving both targets the same id lets the
        // comparison cover the remaining fields.
        a.SetID(b.GetID());
        EXPECT_TRUE(a == b) << i;
    }
    // Three target groups for each of the two goals; the copy does not share those of its source.
    EXPECT_EQ(Groups(FT_GOALTARGET).size(), 6u);
    EXPECT_EQ(Names(FT_GOAL), (QStringList{"Goal:  Copy of Reading", "Goal:  Reading"}));
    // The original's groups still find it and only it.
    CFilterCriteria originals;
    originals.SetTypeMask(FT_GOALTARGET | FT_GOAL);
    originals.AddGoal(m_doc.m_goals.GetGoal(0));
    m_doc.m_goals.GetGoal(0)->AddTargetsTo(&originals);
    std::vector<CFilter *> found;
    m_doc.m_filters.FindFiltersByName(found, originals);
    // Eight groups match the two types, and the criteria for the first goal must pick four: its
    // three target groups and its goal group.
    EXPECT_EQ(found.size(), 4u);
    EXPECT_TRUE(m_doc.IsModified());
}

// Refuses the question first and accepts it next, so the same selection shows that nothing goes
// before the answer is yes. The goal takes its goal group, its target groups and their attached
// simple groups with it.
TEST_F(GoalListTest, DeleteRemovesTheGoalAndWhatItOwnedOnly)
{
    AddGoal(QStringLiteral("Reading"), {10, 20});
    AddGoal(QStringLiteral("Math"), {30});
    // A combined group built on one of Reading's goal-target groups stays.
    CCompoundFilter *combined = m_doc.m_filters.NewCompoundFilter();
    combined->SetName(QStringLiteral("Uses a target"));
    // Built on a target group that is about to be deleted. The combined group belongs to no goal
    // and must outlive its operand.
    combined->SetFirstIndex(Groups(FT_GOALTARGET).front()->GetIndex());
    combined->SetSecondIndex(1);
    const int simpleBefore = static_cast<int>(Groups(FT_SIMPLE).size());
    CJOVGoalView view(&m_doc);
    CGoalListCtrl &list = *view.GetGoalList();
    list.SetSelectedRow(0);

    QString question;
    AnswerDeleteConfirmation(QDialog::Rejected, &question);
    list.OnCommand(CGoalListCtrl::IDM_DELETEGOAL);
    EXPECT_EQ(question, QStringLiteral("Are you sure you want to delete the goal 'Reading'?"));
    EXPECT_EQ(m_doc.m_goals.GetCount(), 2);
    EXPECT_EQ(Groups(FT_GOALTARGET).size(), 3u);

    AnswerDeleteConfirmation(QDialog::Accepted);
    list.OnCommand(CGoalListCtrl::IDM_DELETEGOAL);
    ASSERT_EQ(m_doc.m_goals.GetCount(), 1);
    EXPECT_EQ(m_doc.m_goals.GetGoal(0)->GetName(), QStringLiteral("Math"));
    EXPECT_EQ(list.rowCount(), 1);
    EXPECT_EQ(Names(FT_GOALTARGET), QStringList{"Target 1:  At least 30"});
    EXPECT_EQ(Names(FT_GOAL), QStringList{"Goal:  Math"});
    // Two attached simple groups went with their goal-target groups.
    EXPECT_EQ(static_cast<int>(Groups(FT_SIMPLE).size()), simpleBefore - 2);
    EXPECT_TRUE(m_doc.m_filters.Contains(combined));

    AnswerDeleteConfirmation(QDialog::Accepted);
    // Selected anew after the deletion, when row 0 has become "Math".
    list.SetSelectedRow(0);
    list.OnCommand(CGoalListCtrl::IDM_DELETEGOAL);
    EXPECT_EQ(m_doc.m_goals.GetCount(), 0);
    EXPECT_TRUE(Groups(FT_GOALTARGET | FT_GOAL).empty());
    EXPECT_EQ(list.rowCount(), 0);
}

// A goal without targets hands over an empty list of targets. Read as "no limit on the target",
// that list would match the two target groups of "Math" and delete them too.
TEST_F(GoalListTest, DeletingAGoalWithoutTargetsLeavesOtherGoalsGroups)
{
    AddGoal(QStringLiteral("Math"), {30, 40});
    AddGoal(QStringLiteral("Empty"), {});
    AddGoal(QStringLiteral("Empty too"), {});
    CJOVGoalView view(&m_doc);
    CGoalListCtrl &list = *view.GetGoalList();
    list.SetSelectedRow(1);
    AnswerDeleteConfirmation(QDialog::Accepted);
    list.OnCommand(CGoalListCtrl::IDM_DELETEGOAL);
    EXPECT_EQ(m_doc.m_goals.GetCount(), 2);
    EXPECT_EQ(Groups(FT_GOALTARGET).size(), 2u);
    EXPECT_EQ(Names(FT_GOAL), (QStringList{"Goal:  Empty too", "Goal:  Math"}));

    // The document's own Delete Goal command keeps them too.
    EXPECT_TRUE(m_doc.DeleteGoal(1));
    // With "Empty" gone, index 1 was "Empty too", which has no targets either.
    EXPECT_EQ(Groups(FT_GOALTARGET).size(), 2u);
    EXPECT_EQ(Names(FT_GOAL), QStringList{"Goal:  Math"});
}

// Needs no project, since these functions build their text from their arguments alone.
TEST(GoalSheetTextTest, AutomaticNamesAndDescriptions)
{
    struct Case
    {
        bool category;
        const char *op;
        bool first;
        const char *categoryName;
        const char *value;
        const char *second;
        const char *name;
    };
    // The flag first decides the gaps around a number's operator: one space on each side if set,
    // else two. As " = " brings its own spaces, the result is "Math  =  7", while " > " without
    // the flag gives "Math   >   50". An empty operator falls back to " = " for a number and to
    // the bare variable name for a category. The part after " --> " appears once there is a second
    // value.
    const Case cases[] = {
        {false, " > ", false, "", "50", "", "Math   >   50"},
        {false, " = ", true, "", "7", "", "Math  =  7"},
        {false, "", false, "", "", "", "Math  = "},
        {false, " between ", false, "", "1", "9", "Math   between   1 --> 9"},
        {false, " between ", false, "", "1", "", "Math   between   1"},
        {true, "is", true, "", "", "Yes", "Math  is "},
        {true, "is not", false, "Yes", "", "", "Math  is not   Yes"},
        {true, "", false, "", "", "", "Math"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GoalSheetText::AutoName(c.category, QStringLiteral("Math"), QString::fromLatin1(c.op), c.first,
                                          QString::fromLatin1(c.categoryName), QString::fromLatin1(c.value),
                                          QString::fromLatin1(c.second))
                      .toStdString(),
                  c.name);
    EXPECT_EQ(GoalSheetText::Description(false, QStringLiteral("Math"), QStringLiteral(" > "), QString(),
                                         QStringLiteral("50"), false, QString()),
              QStringLiteral("Math  >  50"));
    // For a category the chosen name is used and the value text "5" is ignored.
    EXPECT_EQ(GoalSheetText::Description(true, QStringLiteral("AFDC"), QStringLiteral("is not"), QStringLiteral("Yes"),
                                         QStringLiteral("5"), false, QString()),
              QStringLiteral("AFDC is not Yes"));
    // Label and value are split by a tab and lines by CR LF, with the two years joined into one
    // line.
    EXPECT_EQ(GoalSheetText::TargetSummary("T", "A", "Low", "2004", "2005", "M", "P", "D"),
              QStringLiteral("Name:\tT\r\nArea:\tA\r\nPriority:\tLow\r\nDates:\t2004 - 2005\r\nMonitor:\tM\r\n"
                             "Plan:\tP\r\nTarget:\tD"));
}
