#pragma once

#include "platform/base/Types.h"

#include <QString>

#include <vector>

class CDatabaseDesc;
class CFilterList;
class CGoal;
class CJOVDoc;

// What the goal sheet collected for one target, as its owner reads it from a target page.
struct CGoalTargetForm
{
    int column = -1;
    int operatorCode = 0;
    QString name;
    QString monitor;
    QString plan;
    int startYear = 0;
    int endYear = 0;
    QString valueText;
    QString secondValueText;
    int priority = 0;
    int area = 0;
    QString description;
};

// What the goal sheet collected for the goal; the group list is the page's (not owned).
struct CGoalForm
{
    QString name;
    QString monitor;
    QString plan;
    int priority = 0;
    int area = 0;
    int startYear = 0;
    int endYear = 0;
    const CFilterList *pGroups = nullptr;
    std::vector<CGoalTargetForm> targets;
};

// A target page's value text as the stored value of the column: Decimal columns scaled,
// any other column read as an integer; an empty or unreadable text gives 0.
int GoalValueFromText(const CDatabaseDesc &dictionary, int column, const QString &text);
// The reverse, for editing: "%1.2f" of the shown value for Decimal columns, else "%i".
QString GoalValueToText(const CDatabaseDesc &dictionary, int column, int stored);

// Fills a new goal from the form: its fields, a copy of the form's group list and one
// target per form target, numbered from 1, each with a fresh id.
void FillNewGoal(CGoal &goal, const CGoalForm &form, const CDatabaseDesc &dictionary);

// Applies the edited form to the goal at index, and refreshes its goal group and goal-target
// groups found under the goal's ids before the change. Targets keep their number and
// description; the form must hold one entry per target. FALSE for an index with no goal.
BOOL ApplyGoalEdit(CJOVDoc &doc, int index, const CGoalForm &form);

// Appends "Copy of " the goal at index, with new target ids and groups of its own; the
// document is marked modified and its views told. The new index, -1 for no goal.
int DuplicateGoal(CJOVDoc &doc, int index);

// Removes the goal at index with what it owns in the document's group list: its
// goal-target groups (with their attached simple groups) and its goal group. Groups that
// use them stay. Marks the document modified and tells its views. FALSE for no goal.
BOOL DeleteGoalAndItsGroups(CJOVDoc &doc, int index);

// The texts the goal sheet pages show.
namespace GoalSheetText {

// The automatic target name from the shown texts of the page's controls; operator is the
// selected operator's text (empty: none selected) and firstOperator whether the first item
// is selected.
QString AutoName(bool category, const QString &variable, const QString &op, bool firstOperator,
                 const QString &categoryName, const QString &value, const QString &secondValue);
// The condition as the target page keeps it when it is left.
QString Description(bool category, const QString &variable, const QString &op, const QString &categoryName,
                    const QString &value, bool between, const QString &secondValue);
QString GoalSummary(const QString &name, const QString &area, const QString &priority, const QString &group,
                    const QString &dates, const QString &monitor, const QString &plan);
QString TargetSummary(const QString &name, const QString &area, const QString &priority, const QString &startYear,
                      const QString &endYear, const QString &monitor, const QString &plan, const QString &description);

} // namespace GoalSheetText
