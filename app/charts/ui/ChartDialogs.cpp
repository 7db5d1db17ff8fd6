#include "app/charts/ui/ChartDialogs.h"

#include "app/charts/LineGraph.h"
#include "app/charts/ScatterPlot.h"
#include "app/charts/ui/DlgLineGraph.h"
#include "app/charts/ui/DlgScatterPlot.h"
#include "app/groups/ui/ModalRunner.h"
#include "app/reports/options/ReportDialogs.h"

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
}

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
    if (CModalRunner::Run(dialog) != QDialog::Accepted)
        return FALSE;

    graph.SetYear(dialog.m_nStartYear);
    graph.m_nStartYear = dialog.m_nStartYear;
    graph.m_nEndYear = dialog.m_nEndYear;
    graph.SetName(dialog.m_strTitle);
    graph.SetCaption(dialog.m_strCaption);
    graph.m_nQuestion = dialog.m_nQuestion;
    graph.m_bVariablesMode = dialog.m_bVariablesMode;
    graph.m_bLineStyle = dialog.m_bLineStyle;
    graph.m_aVariableColumns = dialog.m_aVariables;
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
    plot.m_comparisonGroups.Copy(dialog.m_comparisonGroups);
    plot.SetName(dialog.m_strTitle);
    return TRUE;
}
