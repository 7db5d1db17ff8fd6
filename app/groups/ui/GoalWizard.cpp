/*
 * Runs a goal sheet modally, either as a wizard for a new goal or as a tabbed sheet on an existing
 * one, and turns what the pages hold into a goal. Both entry points fill the page fields and link
 * the pages to the document, the sheet and the summary page before DoModal, because a page sets up
 * its controls from those fields at its first showing. After Finish or OK, ReadPages gathers the
 * fields into one form, which FillNewGoal or ApplyGoalEdit then applies. On Cancel the form is
 * never built, so neither is called.
 */
#include "app/groups/ui/GoalWizard.h"

#include "app/document/JOVDoc.h"
#include "app/groups/Goal.h"
#include "app/groups/ui/GoalEditing.h"
#include "app/groups/ui/GoalSheet.h"
#include "app/groups/ui/PropPageGoalNew1.h"
#include "app/groups/ui/PropPageGoalNewSummary.h"
#include "app/groups/ui/PropPageGoalNewTarget.h"

#include <memory>

namespace {

// Collects the goal page's fields and those of up to targetCount target pages. The form borrows
// the goal page's group list by pointer, so it must be used while that page is alive; both callers
// use it within the same statement.
CGoalForm ReadPages(const CPropPageGoalNew1 &goalPage, int targetCount, bool editing)
{
    CGoalForm form;
    form.name = goalPage.m_strName;
    form.monitor = goalPage.m_strMonitor;
    form.plan = goalPage.m_strPlan;
    form.priority = goalPage.m_nPriority;
    form.area = goalPage.m_nArea;
    form.startYear = goalPage.m_nStartYear;
    form.endYear = goalPage.m_nEndYear;
    form.pGroups = &goalPage.m_groups;
    for (int i = 0; i < targetCount; ++i) {
        const CPropPageGoalNewTarget *page = goalPage.GetTargetPage(i);
        // Target pages are read from index 0 without gaps: the first missing one ends the loop,
        // and the form then has fewer targets than asked for.
        if (!page)
            break;
        CGoalTargetForm target;
        target.column = page->m_nColumn;
        // In edit mode the code comes from the page's operator object, for a new goal from its
        // plain number.
        target.operatorCode = editing ? page->m_operator.GetCode() : page->m_nOperator;
        target.name = page->m_strName;
        target.monitor = page->m_strMonitor;
        target.plan = page->m_strPlan;
        target.startYear = page->m_nStartYear;
        target.endYear = page->m_nEndYear;
        target.valueText = page->m_strValue;
        target.secondValueText = page->m_strSecondValue;
        target.priority = page->m_nPriority;
        target.area = page->m_nArea;
        target.description = page->m_strDescription;
        form.targets.push_back(target);
    }
    return form;
}

} // namespace

bool AskNewGoal(CJOVDoc &doc, CGoal &goal, QWidget *parent)
{
    // The pages outlive the sheet, which hands them back when it goes.
    CPropPageGoalNew1 goalPage;
    CPropPageGoalNewSummary summaryPage;
    CGoalSheet sheet(true, parent);
    goalPage.m_nArea = 0;
    goalPage.m_nPriority = 0;
    goalPage.m_nGroup = 0;
    goalPage.m_nTargetCountIndex = 0;
    goalPage.m_nMaxYear = doc.GetMaxYear();
    goalPage.m_pDoc = &doc;
    goalPage.m_pSheet = &sheet;
    goalPage.m_pSummaryPage = &summaryPage;
    summaryPage.m_pSheet = &sheet;
    sheet.AddPage(&goalPage);
    sheet.AddPage(&summaryPage);
    if (sheet.DoModal() != QDialog::Accepted)
        return false;
    // The field is a zero-based index, so 2 stands for three targets and pages 0 to 2 are read.
    FillNewGoal(goal, ReadPages(goalPage, goalPage.m_nTargetCountIndex + 1, false), doc.m_dictionary);
    return true;
}

bool EditGoal(CJOVDoc &doc, int index, QWidget *parent)
{
    const CGoal *goal = doc.m_goals.GetGoal(index);
    if (!goal)
        return false;
    CPropPageGoalNew1 goalPage;
    CPropPageGoalNewSummary summaryPage;
    CGoalSheet sheet(false, parent);
    goalPage.m_pDoc = &doc;
    goalPage.m_pSheet = &sheet;
    goalPage.m_pSummaryPage = &summaryPage;
    goalPage.m_nMaxYear = doc.GetMaxYear();
    goalPage.m_nArea = goal->GetArea();
    goalPage.m_nPriority = goal->GetPriority();
    goalPage.m_nGroup = 0;
    // Count to index, the reverse of the step in AskNewGoal: a goal with three targets gives 2.
    goalPage.m_nTargetCountIndex = goal->GetTargetCount() - 1;
    goalPage.m_groups.Copy(goal->m_groups);
    goalPage.m_strPlan = goal->GetPlan();
    goalPage.m_strMonitor = goal->GetMonitor();
    goalPage.m_strName = goal->GetName();
    goalPage.m_nStartYear = goal->GetStartYear();
    goalPage.m_nEndYear = goal->GetEndYear();
    goalPage.m_bEditMode = TRUE;
    summaryPage.m_pSheet = &sheet;
    summaryPage.m_bEditMode = TRUE;
    // This one count governs making the pages, adding them and reading them back, so the three
    // loops stay in step.
    const int count = std::min(goal->GetTargetCount(), CGoal::kMaxTargets);
    for (int i = 0; i < count; ++i) {
        const CGoalTarget target = goal->GetTarget(i);
        auto page = std::make_unique<CPropPageGoalNewTarget>();
        page->m_strName = target.GetName();
        page->m_nPriority = target.GetPriority();
        page->m_strPriorityText = target.GetPriorityText();
        page->m_pDoc = &doc;
        page->m_pSheet = &sheet;
        page->m_nArea = target.GetArea();
        page->m_strAreaText = target.GetAreaText();
        page->m_nGoalStartYear = goal->GetStartYear();
        page->m_nGoalEndYear = goal->GetEndYear();
        page->m_nStartYear = target.GetStartYear();
        page->m_nEndYear = target.GetEndYear();
        page->m_strStartYearText = QString::asprintf("%i", target.GetStartYear());
        page->m_strEndYearText = QString::asprintf("%i", target.GetEndYear());
        page->m_strPlan = target.GetPlan();
        page->m_strMonitor = target.GetMonitor();
        page->m_nColumn = target.GetColumn();
        page->m_operator = target.GetOperator();
        page->m_nOperator = target.GetOperator().GetCode();
        page->m_strDescription = target.m_strDescription;
        page->m_nNumber = i + 1;
        // Values are edited as text; ReadPages later passes the same two text fields on in the
        // form.
        page->m_strValue = GoalValueToText(doc.m_dictionary, target.GetColumn(), target.GetValue());
        page->m_strSecondValue = GoalValueToText(doc.m_dictionary, target.GetColumn(), target.GetSecondValue());
        page->m_bEditMode = TRUE;
        page->SetCaption(QString::asprintf("Target %d", i + 1));
        // The goal page takes over the target page here. The sheet does not own its pages, so it
        // is later handed just the plain pointer from GetTargetPage.
        goalPage.SetTargetPage(i, std::move(page));
    }
    // The order of these calls is the order of the tabs: goal, targets by number, summary.
    sheet.AddPage(&goalPage);
    for (int i = 0; i < count; ++i)
        sheet.AddPage(goalPage.GetTargetPage(i));
    sheet.AddPage(&summaryPage);
    if (sheet.DoModal() != QDialog::Accepted)
        return false;
    return ApplyGoalEdit(doc, index, ReadPages(goalPage, count, true)) != FALSE;
}
