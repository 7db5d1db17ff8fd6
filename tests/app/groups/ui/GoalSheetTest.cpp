/*
 * Tests the goal sheet in both of its roles: as a wizard run by Add Goal and as a tabbed sheet for
 * editing a goal. A test queues a handler for the next dialog of a given class, then runs the
 * command; the handler works the pages' controls and returns the dialog result. Handlers run
 * inside that command, so local variables they write to are filled once it returns. Finish or OK
 * must carry the pages into the goal and its groups, whereas a rejected sheet must leave both as
 * they were.
 */
#include "GroupsUiFixture.h"

#include "app/database/ColumnSchema.h"
#include "app/document/ui/ComboVariables.h"
#include "app/document/ui/DialogCommandPrompts.h"
#include "app/document/ui/DocumentCommands.h"
#include "app/document/ui/FrameCommands.h"
#include "app/document/ui/MainFrame.h"
#include "app/groups/Goal.h"
#include "app/groups/ui/DlgFilters.h"
#include "app/groups/ui/GoalEditing.h"
#include "app/groups/ui/GoalListCtrl.h"
#include "app/groups/ui/GoalSheet.h"
#include "app/groups/ui/GoalWizard.h"
#include "app/groups/ui/JOVGoalView.h"
#include "app/groups/ui/PropPageGoalNew1.h"
#include "app/groups/ui/PropPageGoalNewSummary.h"
#include "app/groups/ui/PropPageGoalNewTarget.h"
#include "platform/base/Archive.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

// Readable failures.
static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

QStringList Items(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Picks the item as the user does, so that the combo's handlers run.
void Pick(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    // A fatal assertion leaves just this helper. The calling test goes on with the old selection.
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Looks the variable up by the column id stored with the item, so it does not depend on the
// displayed name.
void PickColumn(CComboVariablesAll *combo, int column)
{
    const int index = combo->findData(column);
    ASSERT_GE(index, 0) << column;
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Both ends are included: 2004 to 2013 gives ten entries.
QStringList Years(int first, int last)
{
    QStringList years;
    for (int year = first; year <= last; ++year)
        years << QString::number(year);
    return years;
}

// Takes the goal by value, so that serializing works on a copy and cannot alter the goal under
// test.
QByteArray Stored(CGoal goal)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    goal.Serialize(ar);
    ar.Close();
    return buffer.data();
}

} // namespace

// The groups fixture with an annual category (AFDC: "Yes" stored as 5, "No" as 9) and an
// annual Decimal variable in use, and annual background data up to 2004.
class GoalSheetTest : public GroupsUiTest
{
protected:
    static constexpr int kAfdc = 28; // Category, annual
    static constexpr int kDecimal = 31; // made Decimal, annual

    void SetUp() override
    {
        GroupsUiTest::SetUp();
        // These rows make 2004 the latest year with annual background data, and the start years
        // offered by the wizard begin there.
        for (const char *id : {"S1", "S2", "S3"})
            Exec(QStringLiteral("INSERT INTO [AnnualBackground] ([Student ID], [Year], [AFDC Recipient]) "
                                "VALUES (%1, 2004, 9)")
                     .arg(QuoteSqlText(QString::fromLatin1(id))));
        CAnnualColumnDesc afdc;
        ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(kAfdc, afdc));
        // The stored values 5 and 9 differ from the positions in the list, so code that saves a
        // position instead of a value is caught.
        CCategoryArray categories;
        categories.AddMissingValues();
        categories.Add(5, QStringLiteral("Y"), QStringLiteral("Yes"));
        categories.Add(9, QStringLiteral("N"), QStringLiteral("No"));
        afdc.SetCategoryArray(categories);
        afdc.AddYear(2004);
        ASSERT_TRUE(m_doc.m_dictionary.SetAnnualColumnDesc(kAfdc, afdc));
        CAnnualColumnDesc decimal;
        ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(kDecimal, decimal));
        decimal.SetType(CT_DECIMAL);
        // The added year puts the variable in use, which the target page requires before it offers
        // it.
        decimal.AddYear(2004);
        ASSERT_TRUE(m_doc.m_dictionary.SetAnnualColumnDesc(kDecimal, decimal));
        m_prompts.SetNewGoalAction([this](CGoal &goal) { return AskNewGoal(m_doc, goal); });
        m_doc.SetCommandPrompts(&m_prompts);
    }

    void TearDown() override
    {
        // The document must not keep a pointer to m_prompts, which is destroyed before the base
        // class's members.
        m_doc.SetCommandPrompts(nullptr);
        GroupsUiTest::TearDown();
    }

    // The goal page is page 0 in the wizard and in the edit sheet alike, whichever page is active.
    static CPropPageGoalNew1 &GoalPage(CGoalSheet &sheet)
    {
        return *dynamic_cast<CPropPageGoalNew1 *>(sheet.GetPage(0));
    }
    // Gives null while the goal page or the summary is active. Callers that dereference it first
    // have to move on to a target page.
    static CPropPageGoalNewTarget *TargetPage(CGoalSheet &sheet)
    {
        return dynamic_cast<CPropPageGoalNewTarget *>(sheet.GetActivePage());
    }

    // Fills the goal page: "Reading", High, "Safety and Security", 2005 to 2006, n targets.
    static void FillGoalPage(CGoalSheet &sheet, int targets)
    {
        // The indexes pick High (2) and "Safety and Security" (3). The start year goes first,
        // because choosing it refills the list of end years and would undo an end year picked
        // earlier. The radios count from 0, so two targets means radio 1, and click is used to run
        // its handler.
        CPropPageGoalNew1 &page = GoalPage(sheet);
        page.NameEdit()->setText(QStringLiteral("Reading"));
        page.PriorityCombo()->setCurrentIndex(2);
        page.AreaCombo()->setCurrentIndex(3);
        Pick(page.StartCombo(), QStringLiteral("2005"));
        Pick(page.EndCombo(), QStringLiteral("2006"));
        page.MonitorEdit()->setText(QStringLiteral("Tests"));
        page.PlanEdit()->setPlainText(QStringLiteral("Tutoring"));
        page.TargetRadio(targets - 1)->click();
    }

    // Target page: NRT Math > 50.
    static void FillNumberTarget(CPropPageGoalNewTarget &page)
    {
        // The variable comes first, since it decides which operators are offered. Setting the text
        // from code is followed by a direct call of the change handler, which updates the page and
        // the wizard buttons.
        PickColumn(page.VariableCombo(), kNrtMath);
        Pick(page.OperatorCombo(), QStringLiteral(" > "));
        page.ValueEdit()->setText(QStringLiteral("50"));
        page.OnValueChanged();
    }

    // Target page: AFDC is "No".
    static void FillCategoryTarget(CPropPageGoalNewTarget &page)
    {
        // The operator is left alone: a category variable starts with "is".
        PickColumn(page.VariableCombo(), kAfdc);
        Pick(page.CategoryCombo(), QStringLiteral("No"));
    }

    // Answers the wizard with a goal of two targets and Finish.
    void ExpectTwoTargetWizard(QString *summary = nullptr, bool *thirdEnabled = nullptr)
    {
        // Captures the two pointers by value and runs later, when a command opens the sheet, so
        // the variables they point to must still exist then.
        Expect<CGoalSheet>([=](CGoalSheet &sheet) {
            EXPECT_TRUE(sheet.IsWizardMode());
            FillGoalPage(sheet, 2);
            // Two targets make four pages, hence three steps: first target, second target,
            // summary.
            sheet.Next();
            FillNumberTarget(*TargetPage(sheet));
            sheet.Next();
            FillCategoryTarget(*TargetPage(sheet));
            sheet.Next();
            auto *summaryPage = dynamic_cast<CPropPageGoalNewSummary *>(sheet.GetActivePage());
            // EXPECT and not ASSERT, because a fatal assertion needs a void function and this
            // lambda returns the dialog result. The null checks that follow take over the
            // protection.
            EXPECT_NE(summaryPage, nullptr);
            if (summaryPage && summary)
                *summary = summaryPage->m_strGoalText;
            if (summaryPage && thirdEnabled)
                *thirdEnabled = summaryPage->TargetRadio(2)->isEnabled();
            sheet.Finish();
            return sheet.result();
        });
    }

    // Adds a goal with two targets through the document's Add Goal command.
    void AddTwoTargetGoal()
    {
        // Queued before the command, since OnAddGoal opens the sheet and waits for its answer.
        ExpectTwoTargetWizard();
        m_doc.OnAddGoal();
        ASSERT_EQ(m_doc.m_goals.GetCount(), 1);
    }

    std::vector<CFilter *> Groups(int typeMask)
    {
        CFilterCriteria criteria;
        criteria.SetTypeMask(typeMask);
        std::vector<CFilter *> groups;
        m_doc.m_filters.FindFiltersByName(groups, criteria);
        return groups;
    }

    CDialogCommandPrompts m_prompts;
};

// Follows the values typed in the wizard to the places they end up in: the goal, its targets, the
// target groups, the goal group and a row of the goal view.
TEST_F(GoalSheetTest, TheWizardMakesAGoalWithTargetsOnGroupsListedInTheGoalView)
{
    QString summary;
    // Starts as true, so the check below passes only if the summary page was reached and its third
    // radio is off for a goal with two targets.
    bool thirdEnabled = true;
    ExpectTwoTargetWizard(&summary, &thirdEnabled);
    m_doc.OnAddGoal();

    ASSERT_EQ(m_doc.m_goals.GetCount(), 1);
    const CGoal &goal = *m_doc.m_goals.GetGoal(0);
    EXPECT_EQ(goal.GetName(), QStringLiteral("Reading"));
    EXPECT_EQ(goal.GetPriority(), 2);
    EXPECT_EQ(goal.GetArea(), 3);
    EXPECT_EQ(goal.GetStartYear(), 2005);
    EXPECT_EQ(goal.GetEndYear(), 2006);
    EXPECT_EQ(goal.GetMonitor(), QStringLiteral("Tests"));
    EXPECT_EQ(goal.GetPlan(), QStringLiteral("Tutoring"));
    EXPECT_EQ(summary, QStringLiteral("Name:\tReading\r\nArea:\tSafety and Security\r\nPriority:\tHigh\r\n"
                                      "Group:\tAll students\r\nDates:\t2005 - 2006\r\nMonitor:\tTests\r\n"
                                      "Plan:\tTutoring"));
    EXPECT_FALSE(thirdEnabled);

    ASSERT_EQ(goal.GetTargetCount(), 2);
    const CGoalTarget math = goal.GetTarget(0);
    const CGoalTarget afdc = goal.GetTarget(1);
    EXPECT_EQ(math.GetNumber(), 1);
    EXPECT_EQ(afdc.GetNumber(), 2);
    EXPECT_NE(math.GetID(), afdc.GetID());
    EXPECT_EQ(math.GetColumn(), kNrtMath);
    // Code 2 is the operator " > ".
    EXPECT_EQ(math.GetOperator().GetCode(), 2);
    EXPECT_EQ(math.GetValue(), 50);
    // The automatic name puts two spaces on each side of the operator text, the description one.
    // The operator text has spaces of its own, so the name shows three in a row.
    EXPECT_EQ(math.GetName(), QStringLiteral("NRT Math  "
                                             " > "
                                             "  50"));
    EXPECT_EQ(math.m_strDescription, QStringLiteral("NRT Math "
                                                    " > "
                                                    " 50"));
    EXPECT_EQ(math.GetStartYear(), 2005);
    // The category's stored value, not its position in the list.
    EXPECT_EQ(afdc.GetColumn(), kAfdc);
    EXPECT_EQ(afdc.GetValue(), 9);
    EXPECT_EQ(afdc.m_strDescription, QStringLiteral("AFDC is No"));

    // The names begin with "Target 1" and "Target 2", so name order is also target order and index
    // i fits both lists.
    const std::vector<CFilter *> targetGroups = Groups(FT_GOALTARGET);
    ASSERT_EQ(targetGroups.size(), 2u);
    for (size_t i = 0; i < targetGroups.size(); ++i) {
        const auto *group = static_cast<CGoalTargetFilter *>(targetGroups[i]);
        const CGoalTarget target = goal.GetTarget(static_cast<int>(i));
        // A target group is tied to its target by id. The condition itself sits in an attached
        // simple group that is kept invisible.
        EXPECT_EQ(group->GetTargetID(), target.GetID());
        EXPECT_EQ(group->GetName(), QStringLiteral("Target %1:  ").arg(i + 1) + target.GetName());
        ASSERT_NE(group->GetSimpleFilter(), nullptr);
        EXPECT_FALSE(group->GetSimpleFilter()->IsVisible());
    }
    const QString mathWhere = Where(targetGroups[0]);
    EXPECT_TRUE(mathWhere.contains(QStringLiteral("[NRT Math]  >  50"))) << mathWhere.toStdString();
    const std::vector<CFilter *> goalGroups = Groups(FT_GOAL);
    ASSERT_EQ(goalGroups.size(), 1u);
    const auto *goalGroup = static_cast<CGoalFilter *>(goalGroups[0]);
    EXPECT_EQ(goalGroup->GetGoalID(), goal.GetID());
    EXPECT_EQ(goalGroup->GetName(), QStringLiteral("Goal:  Reading"));
    // Members are indexes into the project's group list, in target order.
    EXPECT_EQ(goalGroup->GetMembers(), (std::vector<int>{targetGroups[0]->GetIndex(), targetGroups[1]->GetIndex()}));

    CJOVGoalView view(&m_doc);
    const CGoalListCtrl &list = *view.GetGoalList();
    ASSERT_EQ(list.rowCount(), 1);
    QStringList row;
    for (int column = 0; column < list.columnCount(); ++column)
        row << list.item(0, column)->text();
    EXPECT_EQ(row, (QStringList{"Reading", "2005", "2006", "High", "Safety and Security", "All students"}));
}

// Runs through one wizard session step by step, so the checks build on each other. The goal page
// is the same object throughout, while the target pages are replaced when another number of
// targets is chosen.
TEST_F(GoalSheetTest, GoalPageOffersTenYearsAndRebuildsTargetPagesOnlyWhenTheCountChanges)
{
    Expect<CGoalSheet>([](CGoalSheet &sheet) {
        CPropPageGoalNew1 &page = GoalPage(sheet);
        EXPECT_EQ(Items(page.StartCombo()), Years(2004, 2013));
        EXPECT_EQ(Items(page.EndCombo()), Years(2004, 2013));
        EXPECT_EQ(Items(page.GroupCombo()), (QStringList{"All students", "Set Group"}));
        EXPECT_EQ(sheet.GetWizardButtons(), CGoalSheet::PSWIZB_NEXT);
        Pick(page.StartCombo(), QStringLiteral("2007"));
        // Choosing a start year moves the end years along, and an end year now too early becomes
        // the start year.
        EXPECT_EQ(Items(page.EndCombo()), Years(2007, 2016));
        EXPECT_EQ(page.EndCombo()->currentText(), QStringLiteral("2007"));

        page.NameEdit()->setText(QStringLiteral("Math"));
        page.TargetRadio(2)->click();
        EXPECT_FALSE(page.TargetRadio(0)->isChecked());
        sheet.Next();
        // The goal page, three target pages and the summary.
        EXPECT_EQ(sheet.GetPageCount(), 5);
        EXPECT_EQ(TargetPage(sheet)->m_nGoalStartYear, 2007);
        // A target must lie within the goal's years. The goal starts and ends in 2007, which
        // leaves one year to choose.
        EXPECT_EQ(Items(TargetPage(sheet)->StartCombo()), Years(2007, 2007));
        // Incomplete: Back only.
        EXPECT_EQ(sheet.GetWizardButtons(), CGoalSheet::PSWIZB_BACK);
        FillNumberTarget(*TargetPage(sheet));
        EXPECT_EQ(sheet.GetWizardButtons(), CGoalSheet::PSWIZB_BACK | CGoalSheet::PSWIZB_NEXT);
        // Keeps the address of the page, so the check after Back and Next can tell a kept page
        // from a new one with the same text.
        CPropPageGoalNewTarget *typedOn = TargetPage(sheet);
        sheet.Back();
        // Next without changing the count keeps what was typed.
        sheet.Next();
        EXPECT_EQ(TargetPage(sheet), typedOn);
        EXPECT_EQ(TargetPage(sheet)->ValueEdit()->text(), QStringLiteral("50"));
        sheet.Back();
        // Going from three targets to one does rebuild the pages: the total falls to three and the
        // typed 50 is gone.
        page.TargetRadio(0)->click();
        sheet.Next();
        EXPECT_EQ(sheet.GetPageCount(), 3);
        EXPECT_TRUE(TargetPage(sheet)->ValueEdit()->text().isEmpty());
        // Target pages are counted from 0, so this asks for a second target that no longer exists.
        EXPECT_EQ(page.GetTargetPage(1), nullptr);
        return int(QDialog::Rejected);
    });
    m_doc.OnAddGoal();
    EXPECT_EQ(m_doc.m_goals.GetCount(), 0);
}

// The name is left empty and Next refuses to move. The page count of 2 shows that the check comes
// before the target pages are made, as just the goal page and the summary exist.
TEST_F(GoalSheetTest, AnEmptyGoalNameKeepsTheWizardOnTheGoalPage)
{
    Expect<CGoalSheet>([this](CGoalSheet &sheet) {
        sheet.Next();
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        EXPECT_EQ(m_boxes, QStringList{"Please enter a goal name."});
        EXPECT_EQ(sheet.GetPageCount(), 2);
        return int(QDialog::Rejected);
    });
    m_doc.OnAddGoal();
}

TEST_F(GoalSheetTest, NamesAndValuesWithAControlCharacterKeepTheSheetOnTheirPage)
{
    // In the wizard, the goal's name.
    Expect<CGoalSheet>([this](CGoalSheet &sheet) {
        // QString keeps its own length, so a zero character can sit in the middle of the name
        // without ending it.
        GoalPage(sheet).NameEdit()->setText(QStringLiteral("Ma") + QChar(0) + QStringLiteral("th"));
        sheet.Next();
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        EXPECT_EQ(m_boxes, QStringList{"The goal name may not contain control characters."});
        return int(QDialog::Rejected);
    });
    m_doc.OnAddGoal();
    EXPECT_EQ(m_doc.m_goals.GetCount(), 0);

    // Editing, a target's value: OK shows the target's page and keeps the goal.
    AddTwoTargetGoal();
    const QByteArray before = Stored(*m_doc.m_goals.GetGoal(0));
    // Drops the message of the first part, so the next comparison sees just the one from editing.
    m_boxes.clear();
    Expect<CGoalSheet>([this](CGoalSheet &sheet) {
        sheet.SetActivePage(1);
        auto *target = dynamic_cast<CPropPageGoalNewTarget *>(sheet.GetActivePage());
        target->ValueEdit()->setText(QStringLiteral("9") + QChar(0));
        // Leaves the page with the bad value before OK. OK therefore has to check pages that are
        // not active, and bring the faulty one to the front.
        sheet.SetActivePage(0);
        sheet.Ok();
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        EXPECT_EQ(m_boxes, QStringList{"The value may not contain control characters."});
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(EditGoal(m_doc, 0));
    EXPECT_EQ(Stored(*m_doc.m_goals.GetGoal(0)), before);
}

// Switches the variable on one page from a category to a number and expects the operators, the
// value controls and the wizard buttons to follow. The buttons show when the page counts as
// complete.
TEST_F(GoalSheetTest, TargetPageOffersOperatorsAndValueControlsByVariableType)
{
    Expect<CGoalSheet>([](CGoalSheet &sheet) {
        GoalPage(sheet).NameEdit()->setText(QStringLiteral("Math"));
        sheet.Next();
        CPropPageGoalNewTarget &page = *TargetPage(sheet);
        EXPECT_EQ(page.Caption(), QStringLiteral("Target 1"));
        // Annual variables in use of the three kinds, no Year, no perennial ones.
        EXPECT_GE(page.VariableCombo()->findData(kNrtMath), 0);
        EXPECT_GE(page.VariableCombo()->findData(kAfdc), 0);
        EXPECT_GE(page.VariableCombo()->findData(kDecimal), 0);
        EXPECT_LT(page.VariableCombo()->findData(23), 0);
        EXPECT_LT(page.VariableCombo()->findData(kGender), 0);

        PickColumn(page.VariableCombo(), kAfdc);
        EXPECT_EQ(Items(page.OperatorCombo()), (QStringList{"is", "is not"}));
        EXPECT_TRUE(page.ValueEdit()->isHidden());
        EXPECT_FALSE(page.CategoryCombo()->isHidden());
        EXPECT_TRUE(page.RangeLabel()->isHidden());
        // A chosen category variable is complete.
        EXPECT_EQ(sheet.GetWizardButtons(), CGoalSheet::PSWIZB_BACK | CGoalSheet::PSWIZB_NEXT);

        PickColumn(page.VariableCombo(), kNrtMath);
        EXPECT_EQ(Items(page.OperatorCombo()), (QStringList{" = ", " <> ", " > ", " < ", " >= ", " <= ", " between "}));
        EXPECT_FALSE(page.RangeLabel()->isHidden());
        EXPECT_EQ(page.RangeText()->text(), QStringLiteral("40  to  40 "));
        // Without a value the automatic name ends after the operator.
        EXPECT_EQ(page.NameEdit()->text(), QStringLiteral("NRT Math  = "));
        Pick(page.OperatorCombo(), QStringLiteral(" between "));
        EXPECT_FALSE(page.SecondValueEdit()->isHidden());
        page.ValueEdit()->setText(QStringLiteral("10"));
        page.OnValueChanged();
        // Between needs both of its values, so Next stays off after the first.
        EXPECT_EQ(sheet.GetWizardButtons(), CGoalSheet::PSWIZB_BACK);
        page.SecondValueEdit()->setText(QStringLiteral("20"));
        page.OnValueChanged();
        EXPECT_EQ(page.NameEdit()->text(), QStringLiteral("NRT Math   between   10 --> 20"));
        EXPECT_EQ(sheet.GetWizardButtons(), CGoalSheet::PSWIZB_BACK | CGoalSheet::PSWIZB_NEXT);
        sheet.Next();
        // The description is read after Next. It joins the two values with "and", where the name
        // uses an arrow.
        EXPECT_EQ(page.m_strDescription, QStringLiteral("NRT Math  between  10 and 20"));
        Pick(page.OperatorCombo(), QStringLiteral(" = "));
        EXPECT_TRUE(page.SecondValueEdit()->isHidden());
        return int(QDialog::Rejected);
    });
    m_doc.OnAddGoal();
}

// The wizard is filled in as far as the summary, so nothing but the final answer separates this
// run from one that adds a goal.
TEST_F(GoalSheetTest, CancelOnTheWizardChangesNothing)
{
    // The size of the group list is compared, so a group created for a page and left behind would
    // be noticed.
    const int slotCount = m_doc.m_filters.GetSize();
    Expect<CGoalSheet>([](CGoalSheet &sheet) {
        FillGoalPage(sheet, 1);
        sheet.Next();
        FillNumberTarget(*TargetPage(sheet));
        sheet.Next();
        return int(QDialog::Rejected);
    });
    m_doc.SetModifiedFlag(FALSE);
    m_doc.OnAddGoal();
    EXPECT_EQ(m_doc.m_goals.GetCount(), 0);
    EXPECT_EQ(m_doc.m_filters.GetSize(), slotCount);
    EXPECT_FALSE(m_doc.IsModified());
}

// Compares the goal byte by byte and the groups by name and condition. The attached simple groups
// are included, since they hold the targets' values.
TEST_F(GoalSheetTest, EditThenCancelChangesNothing)
{
    AddTwoTargetGoal();
    const QByteArray before = Stored(*m_doc.m_goals.GetGoal(0));
    QStringList groupsBefore;
    for (CFilter *group : Groups(FT_GOAL | FT_GOALTARGET | FT_SIMPLE))
        groupsBefore << group->GetName() + QStringLiteral("|") + Where(group);
    m_doc.SetModifiedFlag(FALSE);

    Expect<CGoalSheet>([](CGoalSheet &sheet) {
        EXPECT_FALSE(sheet.IsWizardMode());
        // The goal page, two targets and the summary, available at once because the goal already
        // has its targets.
        EXPECT_EQ(sheet.GetPageCount(), 4);
        CPropPageGoalNew1 &page = GoalPage(sheet);
        page.NameEdit()->setText(QStringLiteral("Changed"));
        page.PriorityCombo()->setCurrentIndex(0);
        sheet.SetActivePage(1);
        auto *target = dynamic_cast<CPropPageGoalNewTarget *>(sheet.GetActivePage());
        target->ValueEdit()->setText(QStringLiteral("99"));
        // Moving to the summary makes the sheet leave the changed target page. What is taken over
        // at that moment must stay in the sheet and not reach the goal.
        sheet.SetActivePage(3);
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(EditGoal(m_doc, 0));

    EXPECT_EQ(Stored(*m_doc.m_goals.GetGoal(0)), before);
    QStringList groupsAfter;
    for (CFilter *group : Groups(FT_GOAL | FT_GOALTARGET | FT_SIMPLE))
        groupsAfter << group->GetName() + QStringLiteral("|") + Where(group);
    EXPECT_EQ(groupsAfter, groupsBefore);
    EXPECT_FALSE(m_doc.IsModified());
}

// Changes a goal through the sheet and checks what moves and what stays. The goal gets a new id
// and its group must follow, while the targets keep their ids and their groups are updated.
TEST_F(GoalSheetTest, EditShowsTheGoalAndOkRefreshesItsGroupsUnderTheNewId)
{
    AddTwoTargetGoal();
    CGoal &goal = *m_doc.m_goals.GetGoal(0);
    // A Decimal target stored as 1250, and the goal's priority Low.
    CGoalTarget &decimal = goal.TargetAt(0);
    // Set straight on the stored goal, so that the sheet opens on a value made for a Decimal
    // column: 1250 is shown as "12.50".
    decimal.SetColumn(kDecimal);
    decimal.SetValue(1250);
    goal.SetPriority(0);
    CGoalFilter *goalGroup = static_cast<CGoalFilter *>(Groups(FT_GOAL).front());
    // Ties the group to the goal's present id. The end of the test expects it to have moved on to
    // the new one.
    goalGroup->SetGoalID(goal.GetID());
    const int oldID = goal.GetID();
    const int afdcID = goal.GetTarget(1).GetID();

    Expect<CGoalSheet>([](CGoalSheet &sheet) {
        CPropPageGoalNew1 &page = GoalPage(sheet);
        // Edit mode: the radios are fixed on the goal's count.
        EXPECT_FALSE(page.TargetRadio(1)->isEnabled());
        EXPECT_TRUE(page.TargetRadio(1)->isChecked());
        EXPECT_EQ(page.NameEdit()->text(), QStringLiteral("Reading"));
        EXPECT_EQ(page.StartCombo()->currentText(), QStringLiteral("2005"));
        page.PriorityCombo()->setCurrentIndex(2);
        // Target 2 (the category) shows its stored value's category.
        sheet.SetActivePage(2);
        auto *afdc = dynamic_cast<CPropPageGoalNewTarget *>(sheet.GetActivePage());
        EXPECT_EQ(afdc->CategoryCombo()->currentText(), QStringLiteral("No"));
        EXPECT_EQ(afdc->OperatorCombo()->currentText(), QStringLiteral("is"));
        // "Yes" is stored as 5, the value expected below in the target and in its simple group.
        Pick(afdc->CategoryCombo(), QStringLiteral("Yes"));
        // The Decimal target's page is never shown: its text is "12.50".
        EXPECT_EQ(dynamic_cast<CPropPageGoalNewTarget *>(sheet.GetPage(1))->m_strValue, QStringLiteral("12.50"));
        // OK must therefore take this target from the page's member text instead of its controls,
        // and "12.50" has to turn back into 1250.
        EXPECT_FALSE(sheet.GetPage(1)->IsCreated());
        sheet.SetActivePage(3);
        auto *summary = dynamic_cast<CPropPageGoalNewSummary *>(sheet.GetActivePage());
        EXPECT_TRUE(summary->m_strGoalText.contains(QStringLiteral("Priority:\tHigh")));
        // The summary's radios choose which target is shown, counted from 0.
        summary->TargetRadio(1)->click();
        EXPECT_EQ(summary->TargetTitle()->text(), QStringLiteral("Target 2"));
        sheet.Ok();
        return sheet.result();
    });
    EXPECT_TRUE(EditGoal(m_doc, 0));

    const CGoal &edited = *m_doc.m_goals.GetGoal(0);
    EXPECT_EQ(edited.GetPriority(), 2);
    // One edit moves the goal's id on by two.
    EXPECT_EQ(edited.GetID(), oldID + 2);
    EXPECT_EQ(goalGroup->GetGoalID(), edited.GetID());
    EXPECT_EQ(edited.GetTarget(0).GetValue(), 1250);
    EXPECT_EQ(edited.GetTarget(1).GetValue(), 5);
    EXPECT_EQ(edited.GetTarget(1).GetID(), afdcID);
    // The description stays as it was made.
    EXPECT_EQ(edited.GetTarget(1).m_strDescription, QStringLiteral("AFDC is No"));
    const auto *afdcGroup = static_cast<CGoalTargetFilter *>(Groups(FT_GOALTARGET)[1]);
    // The hidden simple group has to carry the new value, or the target's group would go on
    // selecting "No".
    EXPECT_EQ(afdcGroup->GetSimpleFilter()->GetValue(), 5);
    EXPECT_TRUE(m_doc.IsModified());
}

// "Set Group" in the combo is a command and not a group: picking it opens the group dialog. The
// dialog is cancelled first and accepted next, with the same choice made in it both times, so the
// result alone decides.
TEST_F(GoalSheetTest, SetGroupTakesTheChosenGroupAndCancelKeepsThePagesGroup)
{
    AddSimple(QStringLiteral("High math"), kNrtMath, 2, 30);
    Expect<CGoalSheet>([this](CGoalSheet &sheet) {
        CPropPageGoalNew1 &page = GoalPage(sheet);
        // Queued from inside the sheet's handler, because the group dialog opens while the sheet
        // is still running.
        Expect<CDlgFilters>([](CDlgFilters &dialog) {
            // Called by hand before the list is searched, as this handler stands in for the
            // dialog's normal run.
            dialog.OnInitDialog();
            const auto found = dialog.CustomList()->findItems(QStringLiteral("High math"), Qt::MatchExactly);
            EXPECT_EQ(found.size(), 1);
            if (!found.isEmpty())
                dialog.OnCustomClicked(found.first());
            return int(QDialog::Rejected);
        });
        Pick(page.GroupCombo(), QStringLiteral("Set Group"));
        // After a cancel the command entry must not stay selected as if it were a group, and the
        // page keeps "All students".
        EXPECT_EQ(Items(page.GroupCombo()), (QStringList{"All students", "Set Group"}));
        EXPECT_EQ(page.m_groups.GetCurrentFilter()->GetName(), QStringLiteral("All students"));

        Expect<CDlgFilters>([](CDlgFilters &dialog) {
            dialog.OnInitDialog();
            const auto found = dialog.CustomList()->findItems(QStringLiteral("High math"), Qt::MatchExactly);
            if (!found.isEmpty())
                dialog.OnCustomClicked(found.first());
            return int(QDialog::Accepted);
        });
        Pick(page.GroupCombo(), QStringLiteral("Set Group"));
        // The chosen group takes the place of "All students" as the first entry and is the current
        // one.
        EXPECT_EQ(Items(page.GroupCombo()), (QStringList{"High math", "Set Group"}));
        EXPECT_EQ(page.GroupCombo()->currentIndex(), 0);

        // Fills the other fields after the group was chosen; it does not touch the group combo.
        FillGoalPage(sheet, 1);
        sheet.Next();
        FillNumberTarget(*TargetPage(sheet));
        sheet.Next();
        sheet.Finish();
        return sheet.result();
    });
    m_doc.OnAddGoal();
    ASSERT_EQ(m_doc.m_goals.GetCount(), 1);
    CGoal &goal = *m_doc.m_goals.GetGoal(0);
    EXPECT_EQ(goal.m_groups.GetCurrentFilter()->GetName(), QStringLiteral("High math"));
    // The goal group ANDs the goal's group (found in the project's list) with its target.
    const auto *goalGroup = static_cast<CGoalFilter *>(Groups(FT_GOAL).front());
    EXPECT_EQ(goalGroup->GetGroupIndex(), m_doc.m_filters.FindByName(QStringLiteral("High math")));
}

// Checks that the pages can be drawn and the images written, not how they look. The files go to a
// folder below the fixture's directory.
TEST_F(GoalSheetTest, PicturesOfTheWizardAndTheSheet)
{
    AddTwoTargetGoal();
    const QString folder = m_dir.filePath(QStringLiteral("pictures"));
    QDir().mkpath(folder);
    // Capturing by reference is fine here, since the handler runs during the call of OnAddGoal
    // below, while folder still exists.
    Expect<CGoalSheet>([&](CGoalSheet &sheet) {
        FillGoalPage(sheet, 2);
        sheet.resize(560, 460);
        EXPECT_TRUE(sheet.grab().save(folder + QStringLiteral("/wizard-goal.png")));
        sheet.Next();
        FillNumberTarget(*TargetPage(sheet));
        EXPECT_TRUE(sheet.grab().save(folder + QStringLiteral("/wizard-target.png")));
        sheet.Next();
        FillCategoryTarget(*TargetPage(sheet));
        sheet.Next();
        EXPECT_TRUE(sheet.grab().save(folder + QStringLiteral("/wizard-summary.png")));
        return int(QDialog::Rejected);
    });
    m_doc.OnAddGoal();
    // This second sheet edits the goal added at the start; the wizard in between was cancelled and
    // added none.
    Expect<CGoalSheet>([&](CGoalSheet &sheet) {
        sheet.resize(560, 480);
        sheet.SetActivePage(2);
        EXPECT_TRUE(sheet.grab().save(folder + QStringLiteral("/sheet-target.png")));
        return int(QDialog::Rejected);
    });
    EditGoal(m_doc, 0);
}

// A Decimal column stores hundredths, so "12.5" becomes 1250 and is shown as "12.50". A number
// column takes the leading digits, 7 from "7abc", and text without any gives 0, as does an empty
// text. Converting back therefore yields a normalized text, not always the one typed.
TEST(GoalEditingTest, ValueTextsFollowTheColumnType)
{
    CDatabaseDesc dictionary;
    // Uses a dictionary of its own without a project, so the type change made here stays within
    // this test.
    dictionary.Initialize(QString(), nullptr, nullptr);
    CAnnualColumnDesc decimal;
    ASSERT_TRUE(dictionary.GetAnnualColumnDesc(31, decimal));
    decimal.SetType(CT_DECIMAL);
    ASSERT_TRUE(dictionary.SetAnnualColumnDesc(31, decimal));
    struct Case
    {
        int column;
        const char *text;
        int stored;
        const char *shown;
    };
    const Case cases[] = {{31, "12.5", 1250, "12.50"}, {31, "", 0, "0.00"}, {89, "40", 40, "40"},
                          {89, "7abc", 7, "7"},        {89, "", 0, "0"},    {89, "x", 0, "0"}};
    for (const Case &c : cases) {
        EXPECT_EQ(GoalValueFromText(dictionary, c.column, QString::fromLatin1(c.text)), c.stored) << c.text;
        EXPECT_EQ(GoalValueToText(dictionary, c.column, c.stored), QString::fromLatin1(c.shown)) << c.text;
    }
}

// Goes through the frame's menu action instead of calling the document directly. The command
// object has prompts of its own, so the wizard must be connected there and not on the fixture's
// m_prompts.
TEST_F(GoalSheetTest, TheGoalsMenusAddGoalRunsTheWizard)
{
    CMainFrame frame;
    CDocumentCommands commands(m_doc, frame);
    commands.Prompts().SetNewGoalAction([this](CGoal &goal) { return AskNewGoal(m_doc, goal); });
    ExpectTwoTargetWizard();
    frame.Action(FrameCommands::AddGoal)->trigger();
    ASSERT_EQ(m_doc.m_goals.GetCount(), 1);
    EXPECT_EQ(m_doc.m_goals.GetGoal(0)->GetTargetCount(), 2);
}
