/*
 * Turns what the goal sheet collected into changes of the document's goals and of the groups that
 * stand for them. Value texts pass through GoalValueFromText on their way into a target, and
 * GoalValueToText makes the text to edit again. ApplyGoalEdit and DeleteGoalAndItsGroups find
 * groups by criteria built from the goal, so the search has to come before the goal is changed or
 * removed. Both then mark the document modified and tell the views. The functions in GoalSheetText
 * only join strings and touch no document.
 */
#include "app/groups/ui/GoalEditing.h"

#include "app/base/JOVApp.h"
#include "app/database/ColumnSchema.h"
#include "app/database/DBDesc.h"
#include "app/document/CommandPrompts.h"
#include "app/document/JOVDoc.h"
#include "app/groups/Goal.h"

#include <cstdlib>

namespace {

const QString kSource = QStringLiteral("GoalEditing");

bool IsDecimal(const CDatabaseDesc &dictionary, int column)
{
    // The test for a negative column comes first, so GetColumnDesc is not asked about the -1 that
    // a form holds until a variable is chosen.
    return column >= 0 && dictionary.GetColumnDesc(column).GetType() == CT_DECIMAL;
}

void TellViews(CJOVDoc &doc)
{
    // A document may have no prompts object; then there is nothing to tell and the change itself
    // still stands.
    if (CCommandPrompts *prompts = doc.GetCommandPrompts())
        prompts->UpdateAllViews();
}

// The one group of that kind the criteria find; null for none or several.
template <class T> T *FindOnly(const CFilterList &groups, const CFilterCriteria &criteria, int type)
{
    std::vector<CFilter *> found;
    groups.FindFiltersByName(found, criteria);
    // The type test is what makes the static_cast below valid, so T and type must name the same
    // kind of group, such as CGoalFilter with FT_GOAL.
    if (found.size() != 1 || found.front()->GetType() != type)
        return nullptr;
    return static_cast<T *>(found.front());
}

void SetTargetFromForm(CGoalTarget &target, const CGoalTargetForm &form, const CDatabaseDesc &dictionary)
{
    target.SetName(form.name);
    target.SetPriority(form.priority);
    target.SetArea(form.area);
    target.SetStartYear(form.startYear);
    target.SetEndYear(form.endYear);
    target.SetMonitor(form.monitor);
    target.SetPlan(form.plan);
    // Both values are converted with the form's column, not the target's, which still holds the
    // old column until SetColumn below.
    target.SetValue(GoalValueFromText(dictionary, form.column, form.valueText));
    target.SetSecondValue(GoalValueFromText(dictionary, form.column, form.secondValueText));
    target.SetOperator(CCompareOperator(form.operatorCode));
    target.SetColumn(form.column);
}

void SetGoalFromForm(CGoal &goal, const CGoalForm &form)
{
    goal.SetName(form.name);
    goal.SetPriority(form.priority);
    // With a null pGroups the goal keeps the group list it already has.
    if (form.pGroups)
        goal.m_groups.Copy(*form.pGroups);
    goal.SetArea(form.area);
    goal.SetStartYear(form.startYear);
    goal.SetEndYear(form.endYear);
    goal.SetMonitor(form.monitor);
    goal.SetPlan(form.plan);
}

} // namespace

int GoalValueFromText(const CDatabaseDesc &dictionary, int column, const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    // The column type decides how the text is read: "12.7" gives 12 for a non-decimal column,
    // since atoi stops at the point, while a decimal column passes 12.7 through ToStoredValue.
    // Text that starts with no number gives 0 in both readings.
    if (IsDecimal(dictionary, column))
        return dictionary.GetColumnDesc(column).ToStoredValue(static_cast<float>(std::atof(bytes.constData())));
    return std::atoi(bytes.constData());
}

QString GoalValueToText(const CDatabaseDesc &dictionary, int column, int stored)
{
    // A decimal column's stored value is scaled back first and shown with two places, so a display
    // value of 7.5 becomes "7.50"; the text can be given to GoalValueFromText again.
    if (IsDecimal(dictionary, column))
        return QString::asprintf("%1.2f", static_cast<double>(dictionary.GetColumnDesc(column).ToDisplayValue(stored)));
    return QString::asprintf("%i", stored);
}

void FillNewGoal(CGoal &goal, const CGoalForm &form, const CDatabaseDesc &dictionary)
{
    SetGoalFromForm(goal, form);
    // Targets the goal already had are dropped, so the numbering below starts at 1 with an empty
    // list.
    goal.RemoveAllTargets();
    // Form targets beyond kMaxTargets are left out without a message.
    for (size_t i = 0; i < form.targets.size() && i < static_cast<size_t>(CGoal::kMaxTargets); ++i) {
        const CGoalTargetForm &page = form.targets[i];
        const int number = static_cast<int>(i) + 1;
        CGoalTarget target(page.column, CCompareOperator(page.operatorCode), page.name, page.monitor, page.plan,
                           page.startYear, page.endYear, GoalValueFromText(dictionary, page.column, page.valueText),
                           GoalValueFromText(dictionary, page.column, page.secondValueText), page.priority, page.area);
        target.m_strDescription = page.description;
        target.SetNumber(number);
        // The argument differs for each target of the goal: targets 1, 2 and 3 pass 25, 50 and 75.
        // DuplicateGoal uses the same steps.
        target.GenerateID(25 * number);
        goal.AddTarget(target);
    }
}

BOOL ApplyGoalEdit(CJOVDoc &doc, int index, const CGoalForm &form)
{
    // The goal is changed in place through this pointer, so the index stays the same after the
    // edit.
    CGoal *goal = doc.m_goals.GetGoal(index);
    if (!goal)
        return FALSE;
    // The groups are found under the ids the goal has before it changes.
    CFilterCriteria goalCriteria;
    goalCriteria.SetTypeMask(FT_GOAL);
    goalCriteria.AddGoal(goal);
    // A missing or ambiguous goal group is logged but does not stop the edit; the goal is still
    // changed and only the refresh of that group is skipped.
    CGoalFilter *goalGroup = FindOnly<CGoalFilter>(doc.m_filters, goalCriteria, FT_GOAL);
    if (!goalGroup)
        CJOVApp::LogError(QStringLiteral("No Goal Filter Found for the edited Goal"), kSource, __LINE__);
    // Holds one entry per target, null where no single group was found, so that position i here
    // belongs to target i when the groups are refreshed below.
    std::vector<CGoalTargetFilter *> targetGroups;
    for (int i = 0; i < goal->GetTargetCount(); ++i) {
        // The criteria get the address of this local copy, so they must be used up within the same
        // pass of the loop.
        const CGoalTarget target = goal->GetTarget(i);
        CFilterCriteria criteria;
        criteria.SetTypeMask(FT_GOALTARGET);
        criteria.AddGoalTarget(&target);
        targetGroups.push_back(FindOnly<CGoalTargetFilter>(doc.m_filters, criteria, FT_GOALTARGET));
    }

    SetGoalFromForm(*goal, form);
    for (int i = 0; i < goal->GetTargetCount() && i < static_cast<int>(form.targets.size()); ++i)
        SetTargetFromForm(goal->TargetAt(i), form.targets[static_cast<size_t>(i)], doc.m_dictionary);
    // The goal id follows the goal's fields; it must not become another goal's.
    doc.m_goals.MakeIDsUnique(*goal, goal);

    // The groups are refreshed only after the fields and the unique id are settled, so they take
    // over the goal's final state.
    for (int i = 0; i < goal->GetTargetCount(); ++i)
        if (CGoalTargetFilter *group = targetGroups[static_cast<size_t>(i)])
            group->SetFromTarget(goal->GetTarget(i));
    if (goalGroup)
        goalGroup->SetFromGoal(*goal, &doc.m_dictionary);
    doc.SetModifiedFlag(TRUE);
    TellViews(doc);
    return TRUE;
}

int DuplicateGoal(CJOVDoc &doc, int index)
{
    const CGoal *goal = doc.m_goals.GetGoal(index);
    if (!goal)
        return -1;
    // Works on a copy, so the original goal keeps its name and its target ids. The modified flag
    // and the views are not handled here, but are left to AddGoalWithGroups.
    CGoal copy(*goal);
    copy.SetName(QStringLiteral("Copy of ") + goal->GetName());
    for (int i = 0; i < copy.GetTargetCount(); ++i)
        copy.TargetAt(i).GenerateID(25 * (i + 1));
    return doc.AddGoalWithGroups(copy, FALSE);
}

BOOL DeleteGoalAndItsGroups(CJOVDoc &doc, int index)
{
    const CGoal *goal = doc.m_goals.GetGoal(index);
    if (!goal)
        return FALSE;
    // Without targets the criteria would name no target, and so pass every goal-target group.
    if (goal->GetTargetCount() > 0) {
        CFilterCriteria criteria;
        criteria.SetTypeMask(FT_GOALTARGET);
        goal->AddTargetsTo(&criteria);
        std::vector<CFilter *> found;
        doc.m_filters.FindFiltersByName(found, criteria);
        // The list was collected beforehand, and deleting one group can take others out of the
        // document with it. Contains looks the pointer up before it is used, so a group that is
        // already gone is skipped.
        for (CFilter *group : found)
            if (doc.m_filters.Contains(group))
                group->Delete(FALSE, FALSE, TRUE);
    }
    CFilterCriteria goalCriteria;
    goalCriteria.SetTypeMask(FT_GOAL);
    goalCriteria.AddGoal(goal);
    std::vector<CFilter *> found;
    // Unlike FindOnly, this takes the first match even when there are several. The last argument
    // of Delete is FALSE here and TRUE for the goal-target groups above.
    if (doc.m_filters.FindFiltersByName(found, goalCriteria) > 0 && !found.empty())
        found.front()->Delete(FALSE, FALSE, FALSE);
    // Comes after both searches because their criteria are built from this goal; the goal pointer
    // must not be used from here on.
    doc.m_goals.RemoveGoal(index);
    doc.SetModifiedFlag(TRUE);
    TellViews(doc);
    return TRUE;
}

namespace GoalSheetText {

QString AutoName(bool category, const QString &variable, const QString &op, bool firstOperator,
                 const QString &categoryName, const QString &value, const QString &secondValue)
{
    QString name = variable;
    // A category never shows a value: "Sex", "=" and "Male" give "Sex  =   Male", and a part that
    // is empty is left out together with its blanks.
    if (category) {
        if (!op.isEmpty())
            name += QStringLiteral("  ") + op + QStringLiteral(" ");
        if (!categoryName.isEmpty())
            name += QStringLiteral("  ") + categoryName;
        return name;
    }
    // No operator and the first operator both show as "=", whatever the first item's own text is;
    // "Age" with value "5" then gives "Age  =  5".
    const QString shown = op.isEmpty() || firstOperator ? QStringLiteral("=") : op;
    name += QStringLiteral("  ") + shown + QStringLiteral(" ");
    if (!value.isEmpty())
        name += QStringLiteral(" ") + value;
    // The comparison includes the blanks around the word, so the operator text must match exactly.
    // With values 5 and 9 the name then ends in "5 --> 9".
    if (shown == QStringLiteral(" between ") && !secondValue.isEmpty())
        name += QStringLiteral(" --> ") + secondValue;
    return name;
}

QString Description(bool category, const QString &variable, const QString &op, const QString &categoryName,
                    const QString &value, bool between, const QString &secondValue)
{
    // Empty variable or operator texts are left out with their blank. "Age", "between", "5" and
    // "9" give "Age between 5 and 9" when between is set; here the caller's flag decides, not the
    // operator text as in AutoName.
    QString text;
    if (!variable.isEmpty())
        text += variable + QStringLiteral(" ");
    if (!op.isEmpty())
        text += op + QStringLiteral(" ");
    text += category ? categoryName : value;
    if (between)
        text += QStringLiteral(" and ") + secondValue;
    return text;
}

QString GoalSummary(const QString &name, const QString &area, const QString &priority, const QString &group,
                    const QString &dates, const QString &monitor, const QString &plan)
{
    // Each line is a label, a tab and the text, parted by "\r\n" with none after the last. Empty
    // texts keep their label, so the number of lines is fixed.
    return QStringLiteral("Name:\t") + name + QStringLiteral("\r\nArea:\t") + area + QStringLiteral("\r\nPriority:\t") +
           priority + QStringLiteral("\r\nGroup:\t") + group + QStringLiteral("\r\nDates:\t") + dates +
           QStringLiteral("\r\nMonitor:\t") + monitor + QStringLiteral("\r\nPlan:\t") + plan;
}

QString TargetSummary(const QString &name, const QString &area, const QString &priority, const QString &startYear,
                      const QString &endYear, const QString &monitor, const QString &plan, const QString &description)
{
    // The two years share one line, so "2020" and "2022" give "2020 - 2022"; the description
    // closes the text as the "Target:" line.
    return QStringLiteral("Name:\t") + name + QStringLiteral("\r\nArea:\t") + area + QStringLiteral("\r\nPriority:\t") +
           priority + QStringLiteral("\r\nDates:\t") + startYear + QStringLiteral(" - ") + endYear +
           QStringLiteral("\r\nMonitor:\t") + monitor + QStringLiteral("\r\nPlan:\t") + plan +
           QStringLiteral("\r\nTarget:\t") + description;
}

} // namespace GoalSheetText
