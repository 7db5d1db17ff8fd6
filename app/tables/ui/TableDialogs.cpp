/*
 * Connects the table reports with their settings dialogs. RegisterTableDialogs hands the registry
 * one edit function per report type, and each of these follows the same path: load a dialog on the
 * stack from the report, run it through Accepted, then copy the fields back. The dialog dies with
 * the call, so whatever the report is to keep must be copied out before the return. EditTable and
 * EditAdvancedTable also pass through ChooseOperator, because there the chosen statistic decides
 * which operator object the report owns.
 */
#include "app/tables/ui/TableDialogs.h"

#include "app/base/UserMessage.h"
#include "app/document/JOVDoc.h"
#include "app/groups/Filter.h"
#include "app/groups/Operator.h"
#include "app/groups/ui/ModalRunner.h"
#include "app/reports/options/OptionControls.h"
#include "app/reports/options/ReportDialogs.h"
#include "app/tables/CrossTab.h"
#include "app/tables/FrequencyTable.h"
#include "app/tables/QuestionsTable.h"
#include "app/tables/RealCrossTab.h"
#include "app/tables/SurrealCrosstab.h"
#include "app/tables/Table.h"
#include "app/tables/ui/DlgAdvancedTable.h"
#include "app/tables/ui/DlgCrosstab.h"
#include "app/tables/ui/DlgFrequencyTable.h"
#include "app/tables/ui/DlgQuestionsTable.h"
#include "app/tables/ui/DlgRealCrossTab.h"
#include "app/tables/ui/DlgTable.h"

namespace {

// Every edit function runs its dialog through here, so any result other than Accepted counts as
// Cancel.
BOOL Accepted(QDialog &dialog)
{
    return CModalRunner::Run(dialog) == QDialog::Accepted ? TRUE : FALSE;
}

// The report's operator asks the chosen question: its own when it already does, else a new
// one. Null when the question has no operator.
template <class Kind> COperator *ChooseOperator(Kind &report, int type)
{
    // An operator of the same type is kept as it is, with the settings it already has; callers
    // then overwrite just those they care about.
    if (report.GetOperator() && report.GetOperator()->GetType() == type)
        return report.GetOperator();
    if (std::unique_ptr<COperator> pNew = COperator::CreateOperator(type)) {
        // The document must be set before the move, since pNew is empty afterwards. That is also
        // why the pointer returned is fetched from the report again.
        pNew->SetDocument(report.GetHost());
        report.SetOperator(std::move(pNew));
        return report.GetOperator();
    }
    // The report still has its former operator here, so callers test for null and skip the
    // operator settings.
    return nullptr;
}

} // namespace

void RegisterTableDialogs(CReportDialogs &dialogs)
{
    dialogs.RegisterKind<CTable>(RT_TABLE, EditTable);
    dialogs.RegisterKind<CCrossTab>(RT_CROSSTAB, EditAdvancedTable);
    // The older crosstab shares the base's type code; the cast tells it from other kinds.
    dialogs.RegisterKind<CRealCrossTab>(RT_REALCROSSTAB, EditRealCrossTab);
    dialogs.RegisterKind<CSurrealCrosstab>(RT_SURREALCROSSTAB, EditCrosstab);
    dialogs.RegisterKind<CFrequencyTable>(RT_FREQUENCYTABLE, EditFrequencyTable);
    dialogs.RegisterKind<CQuestionsTable>(RT_QUESTIONSTABLE, EditQuestionsTable);
}

BOOL EditTable(CTable &table)
{
    CDlgTable dialog;
    dialog.m_pDoc = table.GetDocument();
    dialog.m_strTitle = table.GetName();
    dialog.m_strCaption = table.m_strCaption;
    dialog.m_bPrintDescriptions = table.m_bPrintDescriptions;
    dialog.m_bLongitudinal = table.m_bLongitudinal;
    dialog.m_bShowPercent = table.m_bShowPercent;
    dialog.m_bShowCount = table.m_bShowCount;
    // A table without an operator opens on the average.
    dialog.m_nQuestion = table.GetOperator() ? table.GetOperator()->GetType() : OT_MEAN;
    dialog.m_globalGroups.Copy(table.m_globalGroups);
    dialog.m_rowGroups.Copy(table.m_RowGroups);
    // Triples are filled by position: column, year, value. The loop that writes them back relies
    // on the same order.
    for (const CVariableItem &item : table.m_aMeasures)
        dialog.m_aMeasures.push_back({item.nColumn, item.nYear, item.nValue});
    const bool accepted = Accepted(dialog);
    // The document's own longitudinal flag is cleared after OK and Cancel alike, so this has to
    // stay above the first return. The table's flag is separate and is written further down.
    if (CJOVDoc *pDoc = table.GetDocument())
        pDoc->m_bLongitudinal = FALSE;
    if (!accepted)
        return FALSE;
    // Checked before the first write to the table, so an empty choice leaves its settings
    // untouched, just as Cancel does.
    if (dialog.m_aMeasures.empty()) {
        ShowUserMessage(QStringLiteral("You must choose at least one measure."), QStringLiteral("Table"), __LINE__);
        return FALSE;
    }

    // A table is never tied to one year.
    table.m_bSingleYear = FALSE;
    table.m_nYear = 0;
    table.m_bLongitudinal = dialog.m_bLongitudinal;
    table.m_bShowPercent = dialog.m_bShowPercent;
    // Each measure carries its own year, so the operator is given no default year and is told not
    // to use one. If no operator can be made, the remaining settings are still written.
    if (COperator *pOperator = ChooseOperator(table, dialog.m_nQuestion)) {
        pOperator->SetDefaultYear(0);
        pOperator->SetUseYear(FALSE);
    }
    table.m_globalGroups.Copy(dialog.m_globalGroups);
    table.m_RowGroups.Copy(dialog.m_rowGroups);
    // The row groups and their index vector come from the same run of the dialog and are replaced
    // together.
    table.m_anRowGroups = dialog.m_anRowGroups;
    std::vector<CVariableItem> measures;
    for (const auto &[column, year, value] : dialog.m_aMeasures)
        measures.push_back({column, year, value});
    table.m_aMeasures = measures;
    table.SetName(dialog.m_strTitle);
    table.m_strCaption = dialog.m_strCaption;
    table.StampDate();
    table.m_bShowCount = dialog.m_bShowCount;
    table.m_bPrintDescriptions = dialog.m_bPrintDescriptions;
    return TRUE;
}

BOOL EditAdvancedTable(CCrossTab &table)
{
    CDlgAdvancedTable dialog;
    dialog.m_pDoc = table.GetDocument();
    dialog.m_strTitle = table.GetName();
    dialog.m_bPrintDescriptions = table.m_bPrintDescriptions;
    dialog.m_bShowCount = table.m_bShowCount;
    dialog.m_nYear = table.m_nYear;
    // The operator's year wins over the table's unless it is 0 or the operator only counts. With
    // table year 2004 and operator year 2006, an average opens with 2006 and a count with 2004;
    // with operator year 0 both open with 2004.
    if (const COperator *pOperator = table.GetOperator()) {
        dialog.m_nQuestion = pOperator->GetType();
        dialog.m_nVariable = pOperator->GetVariable(0);
        if (dialog.m_nQuestion != OT_COUNT && pOperator->GetYear(0) != 0)
            dialog.m_nYear = pOperator->GetYear(0);
    }
    dialog.m_globalGroups.Copy(table.m_globalGroups);
    dialog.m_rowGroups.Copy(table.m_rowGroups);
    dialog.m_columnGroups.Copy(table.m_columnGroups);
    if (!Accepted(dialog))
        return FALSE;

    table.m_bSingleYear = FALSE;
    // Set before the operator is configured, because SetDefaultYear below reads the year back from
    // the table.
    table.m_nYear = dialog.m_nYear;
    if (COperator *pCurrent = ChooseOperator(table, dialog.m_nQuestion)) {
        // A count has no variable or year of its own, so these settings are skipped for it. The
        // other statistics take both in slot 0, the slot read when the dialog was filled.
        if (dialog.m_nQuestion != OT_COUNT) {
            pCurrent->SetVariable(dialog.m_nVariable, 0);
            pCurrent->SetYear(dialog.m_nYear, 0);
            pCurrent->SetDefaultYear(table.m_nYear);
            pCurrent->SetUseYear(FALSE);
        }
    }
    // The first argument picks the side: FALSE replaces the rows, TRUE the columns. Groups and
    // indexes go in as a pair, so neither is replaced without the other.
    table.SetGroups(FALSE, &dialog.m_rowGroups, &dialog.m_aRowIndexes);
    table.SetGroups(TRUE, &dialog.m_columnGroups, &dialog.m_aColumnIndexes);
    table.m_globalGroups.Copy(dialog.m_globalGroups);
    table.m_bPrintDescriptions = dialog.m_bPrintDescriptions;
    table.SetName(dialog.m_strTitle);
    table.m_bShowCount = dialog.m_bShowCount;
    table.StampDate();
    return TRUE;
}

BOOL EditRealCrossTab(CRealCrossTab &crosstab)
{
    CDlgRealCrossTab dialog;
    dialog.m_pDoc = crosstab.GetDocument();
    dialog.m_strTitle = crosstab.GetName();
    dialog.m_nYear = crosstab.m_nYear;
    dialog.m_bSingleYear = crosstab.m_bSingleYear;
    dialog.m_rowGroups.Copy(crosstab.m_rowGroups);
    // Here the index vectors go into the dialog along with their groups; EditTable and
    // EditAdvancedTable only read them back.
    dialog.m_aRowIndexes = crosstab.m_aRowIndexes;
    dialog.m_columnGroups.Copy(crosstab.m_columnGroups);
    dialog.m_aColumnIndexes = crosstab.m_aColumnIndexes;
    if (!Accepted(dialog))
        return FALSE;
    crosstab.m_rowGroups.Copy(dialog.m_rowGroups);
    crosstab.m_aRowIndexes = dialog.m_aRowIndexes;
    crosstab.m_columnGroups.Copy(dialog.m_columnGroups);
    crosstab.m_aColumnIndexes = dialog.m_aColumnIndexes;
    crosstab.GetCountOperator().SetDefaultYear(crosstab.GetYear());
    crosstab.GetCountOperator().SetUseYear(crosstab.IsSingleYear());
    crosstab.SetName(dialog.m_strTitle);
    crosstab.m_nYear = dialog.m_nYear;
    return TRUE;
}

BOOL EditCrosstab(CSurrealCrosstab &crosstab)
{
    CDlgCrosstab dialog;
    dialog.m_pDoc = crosstab.GetDocument();
    dialog.m_strTitle = crosstab.GetName();
    dialog.m_strCaption = crosstab.m_strCaption;
    dialog.m_bPrintDescriptions = crosstab.m_bPrintDescriptions;
    // Year 0 means that none has been chosen yet. The default goes into the dialog's copy alone,
    // so after Cancel the report still holds 0.
    dialog.m_nYear = crosstab.m_nYear != 0 ? crosstab.m_nYear : ReportOptions::DefaultYear(crosstab);
    dialog.m_bColumnMissing = crosstab.m_bColumnMissing;
    dialog.m_bColumnNotApplicable = crosstab.m_bColumnNotApplicable;
    dialog.m_bPercentInColumn = crosstab.m_bPercentInColumn;
    dialog.m_bRowMissing = crosstab.m_bRowMissing;
    dialog.m_bRowNotApplicable = crosstab.m_bRowNotApplicable;
    dialog.m_bPercentInRow = crosstab.m_bPercentInRow;
    dialog.m_nRowVariable = crosstab.m_nRowVariable;
    dialog.m_nColumnVariable = crosstab.m_nColumnVariable;
    dialog.m_globalGroups.Copy(crosstab.m_globalGroups);
    if (!Accepted(dialog))
        return FALSE;

    crosstab.SetName(dialog.m_strTitle);
    crosstab.m_nYear = dialog.m_nYear;
    crosstab.m_strCaption = dialog.m_strCaption;
    crosstab.m_bColumnMissing = dialog.m_bColumnMissing;
    crosstab.m_bColumnNotApplicable = dialog.m_bColumnNotApplicable;
    crosstab.m_bPercentInColumn = dialog.m_bPercentInColumn;
    crosstab.m_bRowMissing = dialog.m_bRowMissing;
    crosstab.m_bRowNotApplicable = dialog.m_bRowNotApplicable;
    crosstab.m_bPercentInRow = dialog.m_bPercentInRow;
    crosstab.m_nRowVariable = dialog.m_nRowVariable;
    crosstab.m_nColumnVariable = dialog.m_nColumnVariable;
    crosstab.m_bPrintDescriptions = dialog.m_bPrintDescriptions;
    crosstab.m_globalGroups.Copy(dialog.m_globalGroups);
    // The qualifier selects the flag of the CReport base, whatever the derived class may declare
    // under that name.
    crosstab.CReport::m_bSingleYear = FALSE;
    // Needs the assignment of m_nYear above: it passes on the year just chosen, not the one the
    // report had before.
    crosstab.SetYear(crosstab.m_nYear);
    return TRUE;
}

BOOL EditFrequencyTable(CFrequencyTable &table)
{
    CDlgFrequencyTable dialog;
    dialog.m_pDoc = table.GetDocument();
    dialog.m_strTitle = table.GetName();
    dialog.m_bPrintDescriptions = table.m_bPrintDescriptions;
    dialog.m_nYear = table.m_nYear != 0 ? table.m_nYear : ReportOptions::DefaultYear(table);
    dialog.m_nVariable = table.m_nVariable;
    // Set for the dialog only; nothing is read back from it after OK.
    dialog.m_bYearSelectable = TRUE;
    dialog.m_globalGroups.Copy(table.m_globalGroups);
    if (!Accepted(dialog))
        return FALSE;

    table.m_nYear = dialog.m_nYear;
    table.SetName(dialog.m_strTitle);
    table.m_nVariable = dialog.m_nVariable;
    table.m_bPrintDescriptions = dialog.m_bPrintDescriptions;
    table.m_globalGroups.Copy(dialog.m_globalGroups);
    table.CReport::m_bSingleYear = FALSE;
    return TRUE;
}

BOOL EditQuestionsTable(CQuestionsTable &table)
{
    CDlgQuestionsTable dialog;
    dialog.m_pDoc = table.GetDocument();
    // A table without a title of its own shows its report name instead. After OK the title and the
    // name both receive the dialog's text, so from then on they agree.
    dialog.m_strTitle = table.m_strTitle.isEmpty() ? table.GetName() : table.m_strTitle;
    dialog.m_nYear = table.m_nYear != 0 ? table.m_nYear : ReportOptions::DefaultYear(table);
    dialog.m_nVariable = table.m_nVariable;
    dialog.m_bPercent = table.m_bPercent;
    dialog.m_bMiddleScore = table.m_bMiddleScore;
    dialog.m_bAverage = table.m_bAverage;
    dialog.m_bPrintDescriptions = table.m_bPrintDescriptions;
    dialog.m_globalGroups.Copy(table.m_globalGroups);
    // The dialog's list holds the rows in their order; every student only when it is a row.
    dialog.m_groups.GetFilter(1)->Hide();
    for (const CFilter *pGroup : table.GetRowGroups()) {
        // The dialog's list already has this group as item 1, so a row of this type makes that
        // item visible again instead of adding a second one. Other groups are appended in row
        // order.
        if (pGroup->GetType() == FT_ALLSTUDENTS)
            dialog.m_groups.GetFilter(1)->SetVisible();
        else
            dialog.m_groups.AddFilter(pGroup);
    }
    if (!Accepted(dialog))
        return FALSE;

    // The groups and the index vector are taken from the same dialog and replaced together.
    table.m_groupsOfInterest.Copy(dialog.m_groups);
    table.m_aGroupIndexes = dialog.m_aGroupIndexes;
    table.m_nVariable = dialog.m_nVariable;
    table.m_nYear = dialog.m_nYear;
    // Counts are switched on at each OK; the dialog is given no setting for them.
    table.m_bCounts = TRUE;
    table.m_bPercent = dialog.m_bPercent;
    table.m_bMiddleScore = dialog.m_bMiddleScore;
    table.m_bAverage = dialog.m_bAverage;
    table.m_bPrintDescriptions = dialog.m_bPrintDescriptions;
    table.m_strTitle = dialog.m_strTitle;
    table.SetName(dialog.m_strTitle);
    table.m_globalGroups.Copy(dialog.m_globalGroups);
    table.CReport::m_bSingleYear = FALSE;
    // Runs after m_nYear has been assigned, so that SetYear receives the new year.
    table.SetYear(table.m_nYear);
    return TRUE;
}
