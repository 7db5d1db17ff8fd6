/*
 * Lets the user change the settings of four chart kinds through modal dialogs. Registration ties a
 * report type code to a lambda that casts the general report to its chart class and hands it to
 * the matching edit function. An edit function loads the chart's settings into a dialog object,
 * runs it, and copies the fields back only after acceptance, so the dialog works on its own values
 * in between. The result tells the caller whether settings were accepted. The two bar chart
 * functions also reset the chart's computed flag on acceptance.
 */
#include "app/charts/ui/ChartDialogs.h"

#include "app/charts/LineGraph.h"
#include "app/charts/RptFloatingBar.h"
#include "app/charts/RptSliceBar.h"
#include "app/charts/ScatterPlot.h"
#include "app/charts/ui/DlgRptFloatBarSelect.h"
#include "app/charts/ui/DlgRptSliceBarSelect.h"
#include "app/charts/ui/DlgLineGraph.h"
#include "app/charts/ui/DlgScatterPlot.h"
#include "app/document/JOVDoc.h"
#include "app/groups/ui/ModalRunner.h"
#include "app/reports/options/ReportDialogs.h"

// The type code alone doesn't prove the class of the object passed in, so each lambda uses a
// checked cast. A report of another class gives a null pointer and the answer FALSE, the same
// answer as a cancelled dialog. A new chart kind needs its own registration here.
void RegisterChartDialogs(CReportDialogs &dialogs)
{
    dialogs.Register(RT_LINEGRAPH, [](CReport &report) -> BOOL {
        auto *pGraph = dynamic_cast<CLineGraph *>(&report);
        return pGraph ? EditLineGraph(*pGraph) : FALSE;
    });
    dialogs.Register(RT_SCATTERPLOT, [](CReport &report) -> BOOL {
        auto *pPlot = dynamic_cast<CScatterPlot *>(&report);
        return pPlot ? EditScatterPlot(*pPlot) : FALSE;
    });
    dialogs.Register(RT_FLOATINGBAR, [](CReport &report) -> BOOL {
        auto *pChart = dynamic_cast<CRptFloatingBar *>(&report);
        return pChart ? EditFloatingBar(*pChart) : FALSE;
    });
    // Like the floating bar entry, this passes no cut point runner of its own to the edit
    // function.
    dialogs.Register(RT_SLICEBAR, [](CReport &report) -> BOOL {
        auto *pChart = dynamic_cast<CRptSliceBar *>(&report);
        return pChart ? EditSliceBar(*pChart) : FALSE;
    });
}

// A setting has to appear in both halves of this function: missing from the first, the dialog
// opens with its own default; missing from the second, the user's choice is dropped.
BOOL EditLineGraph(CLineGraph &graph)
{
    CDlgLineGraph dialog;
    dialog.m_pDoc = graph.GetDocument();
    dialog.m_nStartYear = graph.m_nStartYear;
    dialog.m_nEndYear = graph.m_nEndYear;
    dialog.m_strTitle = graph.GetName();
    dialog.m_strCaption = graph.GetCaption();
    dialog.m_nQuestion = graph.m_nQuestion;
    dialog.m_bVariablesMode = graph.m_bVariablesMode;
    dialog.m_bLineStyle = graph.m_bLineStyle;
    dialog.m_bLongitudinal = graph.m_bLongitudinal;
    dialog.m_bShowPercent = graph.m_bShowPercent;
    dialog.m_bPrintDescriptions = graph.m_bPrintDescriptions;
    dialog.m_bUseVariableRange = graph.m_bUseVariableRange;
    dialog.m_aVariables = graph.m_aVariableColumns;
    dialog.m_globalGroups.Copy(graph.m_globalGroups);
    dialog.m_groups.Copy(graph.m_groups);
    // Nothing has been written to the graph up to here, so cancelling leaves its settings as they
    // were.
    if (CModalRunner::Run(dialog) != QDialog::Accepted)
        return FALSE;

    // The report's general year follows the start year of the range. For a graph from 1995 to 1999
    // it becomes 1995, and the end year is held only in the graph's own field.
    graph.SetYear(dialog.m_nStartYear);
    graph.m_nStartYear = dialog.m_nStartYear;
    graph.m_nEndYear = dialog.m_nEndYear;
    graph.SetName(dialog.m_strTitle);
    graph.SetCaption(dialog.m_strCaption);
    graph.m_nQuestion = dialog.m_nQuestion;
    graph.m_bVariablesMode = dialog.m_bVariablesMode;
    graph.m_bLineStyle = dialog.m_bLineStyle;
    graph.m_aVariableColumns = dialog.m_aVariables;
    // In variables mode the graph keeps its earlier groups, and group edits in the dialog are not
    // taken over. Otherwise the list is replaced first and the filter at index 1 hidden
    // afterwards, because hiding it before the copy would act on the old list. The null check
    // covers a list without such a filter.
    if (!dialog.m_bVariablesMode) {
        graph.m_groups.Copy(dialog.m_groups);
        if (CFilter *pAll = graph.m_groups.GetFilter(1))
            pAll->Hide();
    }
    graph.m_globalGroups.Copy(dialog.m_globalGroups);
    graph.m_bLongitudinal = dialog.m_bLongitudinal;
    graph.m_bShowPercent = dialog.m_bShowPercent;
    graph.m_bUseVariableRange = dialog.m_bUseVariableRange;
    graph.m_bPrintDescriptions = dialog.m_bPrintDescriptions;
    return TRUE;
}

// The plot has a year for each axis, so both are carried separately and the report's general year
// isn't set here.
BOOL EditScatterPlot(CScatterPlot &plot)
{
    CDlgScatterPlot dialog;
    dialog.m_pDoc = plot.GetDocument();
    dialog.m_strTitle = plot.GetName();
    dialog.m_strCaption = plot.GetCaption();
    dialog.m_nVariableX = plot.m_nVariableX;
    dialog.m_nVariableY = plot.m_nVariableY;
    dialog.m_nYearX = plot.m_nYearX;
    dialog.m_nYearY = plot.m_nYearY;
    dialog.m_bComparison = plot.m_bComparison;
    dialog.m_bPrintDescriptions = plot.m_bPrintDescriptions;
    dialog.m_globalGroups.Copy(plot.m_globalGroups);
    dialog.m_comparisonGroups.Copy(plot.m_comparisonGroups);
    if (CModalRunner::Run(dialog) != QDialog::Accepted)
        return FALSE;

    plot.m_nYearX = dialog.m_nYearX;
    plot.m_nYearY = dialog.m_nYearY;
    plot.m_bPrintDescriptions = dialog.m_bPrintDescriptions;
    plot.m_nVariableX = dialog.m_nVariableX;
    plot.m_nVariableY = dialog.m_nVariableY;
    plot.SetCaption(dialog.m_strCaption);
    plot.m_bComparison = dialog.m_bComparison;
    plot.m_globalGroups.Copy(dialog.m_globalGroups);
    // Copied even when the comparison is switched off. GetComparisonGroup() then returns null
    // whatever the list holds, so the chosen group is kept for when the comparison is switched on
    // again.
    plot.m_comparisonGroups.Copy(dialog.m_comparisonGroups);
    plot.SetName(dialog.m_strTitle);
    return TRUE;
}

namespace {

// The year a sliced chart's dialog opens with: its own, else the selected year unless the
// document follows all years.
int SlicedChartYear(const CReport &report)
{
    // Zero stands for no year of its own. A report with year 1998 gives 1998; one with year 0
    // gives the host's selected year, or 0 if the host shows all years or there is no host.
    if (report.GetYear() != 0)
        return report.GetYear();
    const COperatorHost *pHost = report.GetHost();
    return pHost && !pHost->ShowsAllYears() ? pHost->GetSelectedYear() : 0;
}

// Falls back to a fixed text when the list has no current filter, so the caller gets a name to
// store in either case.
QString CurrentGroupOrAll(CFilterList &groups)
{
    const CFilter *pGroup = groups.GetCurrentFilter();
    return pGroup ? pGroup->GetName() : QStringLiteral("All students");
}

} // namespace

BOOL EditFloatingBar(CRptFloatingBar &chart, const CutPointRunner &runCutPoints)
{
    // Set before the dialog runs, so it stays in force even if the user cancels.
    chart.SetSingleYear(FALSE);
    CDlgRptFloatBarSelect dialog;
    dialog.m_pDoc = chart.GetDocument();
    dialog.m_strTitle = chart.GetName();
    dialog.m_strCaption = chart.GetCaption();
    dialog.m_bVariablesMode = chart.m_bVariablesMode;
    dialog.m_bNumerical = chart.m_bNumerical;
    dialog.m_bShowCount = chart.m_bShowCount;
    dialog.m_bPrintDescriptions = chart.m_bPrintDescriptions;
    dialog.m_b3D = chart.m_b3D;
    dialog.m_bTakeGroupsByName = chart.m_bTakeGroupsByName;
    dialog.m_nYear = SlicedChartYear(chart);
    dialog.m_aVariables = chart.m_aVariables;
    dialog.m_globalGroups.Copy(chart.m_globalGroups);
    dialog.m_groups.Copy(chart.m_groupsOfInterest);
    // The stored indexes count only when groups are not taken by name; otherwise the list starts
    // empty and is filled from the visible groups below.
    dialog.m_aGroupIndexes = chart.m_bTakeGroupsByName ? std::vector<int>() : chart.m_aGroupIndexes;
    if (chart.m_bTakeGroupsByName) {
        // A duplicate's bars are its visible groups by name until the settings are confirmed.
        CFilterCriteria visible;
        visible.SetVisible(TRUE);
        std::vector<CFilter *> groups;
        chart.m_groupsOfInterest.FindFiltersByName(groups, visible);
        // Turns the matching filters into positions. If the second and fourth filters are visible,
        // the dialog gets those two positions. They are looked up in the chart's list but go with
        // the dialog's copy, so both must have the same order.
        for (const CFilter *pGroup : groups)
            dialog.m_aGroupIndexes.push_back(chart.m_groupsOfInterest.IndexOf(pGroup));
    }
    dialog.m_runCutPoints = runCutPoints;
    if (CModalRunner::Run(dialog) != QDialog::Accepted)
        return FALSE;

    chart.SetName(dialog.m_strTitle);
    chart.SetCaption(dialog.m_strCaption);
    chart.m_bVariablesMode = dialog.m_bVariablesMode;
    chart.m_bTakeGroupsByName = dialog.m_bTakeGroupsByName;
    chart.m_bNumerical = dialog.m_bNumerical;
    chart.m_bShowCount = dialog.m_bShowCount;
    chart.SetYear(dialog.m_nYear);
    chart.m_b3D = dialog.m_b3D;
    chart.m_aVariables = dialog.m_aVariables;
    chart.m_bPrintDescriptions = dialog.m_bPrintDescriptions;
    chart.m_globalGroups.Copy(dialog.m_globalGroups);
    // The indexes are positions in the group list, so the two are replaced together. From then on
    // the bars follow the confirmed indexes, which is why the by-name flag taken over above is
    // overridden here. In variables mode the chart keeps its old groups and indexes, and the flag
    // keeps the dialog's value.
    if (!dialog.m_bVariablesMode) {
        chart.m_groupsOfInterest.Copy(dialog.m_groups);
        chart.m_aGroupIndexes = dialog.m_aGroupIndexes;
        chart.m_bTakeGroupsByName = FALSE;
    }
    chart.SetComputed(FALSE);
    return TRUE;
}

// Unlike the floating bar, this has no mode that holds back the groups: after acceptance all three
// filter lists are replaced.
BOOL EditSliceBar(CRptSliceBar &chart, const CutPointRunner &runCutPoints)
{
    chart.SetSingleYear(FALSE);
    CDlgRptSliceBarSelect dialog;
    dialog.m_pDoc = chart.GetDocument();
    dialog.m_strTitle = chart.GetName();
    dialog.m_strCaption = chart.GetCaption();
    dialog.m_bShowCounts = chart.m_bShowCounts;
    dialog.m_bPrintDescriptions = chart.m_bPrintDescriptions;
    dialog.m_nYear = SlicedChartYear(chart);
    dialog.m_nReserved = chart.m_nSliceReserved;
    dialog.m_bAverageMode = chart.m_bAverageMode;
    dialog.m_variable = chart.m_slicedVariable;
    dialog.m_globalGroups.Copy(chart.m_globalGroups);
    dialog.m_groups.Copy(chart.m_groupsOfInterest);
    dialog.m_mainGroup.Copy(chart.m_mainGroup);
    dialog.m_runCutPoints = runCutPoints;
    if (CModalRunner::Run(dialog) != QDialog::Accepted)
        return FALSE;

    chart.SetName(dialog.m_strTitle);
    chart.SetCaption(dialog.m_strCaption);
    chart.m_nSliceReserved = dialog.m_nReserved;
    chart.m_slicedVariable = dialog.m_variable;
    chart.m_bAverageMode = dialog.m_bAverageMode;
    chart.m_bShowCounts = dialog.m_bShowCounts;
    chart.SetYear(dialog.m_nYear);
    chart.m_globalGroups.Copy(dialog.m_globalGroups);
    chart.m_groupsOfInterest.Copy(dialog.m_groups);
    chart.m_mainGroup.Copy(dialog.m_mainGroup);
    // Both names are read from the chart's own lists, so these lines must stay after the copies
    // above; earlier they would store the names of the previous selection.
    chart.m_strGlobalGroupName = CurrentGroupOrAll(chart.m_globalGroups);
    chart.m_strMainGroupName = CurrentGroupOrAll(chart.m_mainGroup);
    chart.m_bPrintDescriptions = dialog.m_bPrintDescriptions;
    chart.SetComputed(FALSE);
    return TRUE;
}
