#pragma once

class CGoal;
class CJOVDoc;
class QWidget;

// The goal wizard for a new goal. On Finish the scratch goal receives the goal page's
// fields, a copy of its group list and one numbered target with a fresh id per target
// page; the caller adds it with its groups (CJOVDoc::AddGoalWithGroups). FALSE, with the
// goal unchanged, after Cancel.
bool AskNewGoal(CJOVDoc &doc, CGoal &goal, QWidget *parent = nullptr);

// The tabbed goal sheet on the document's goal at index. OK changes the goal and refreshes
// its goal group and goal-target groups; Cancel changes nothing. FALSE for Cancel or an
// index with no goal.
bool EditGoal(CJOVDoc &doc, int index, QWidget *parent = nullptr);
