/*
 * Edits the settings of the basic chart kinds in modal dialogs. RegisterBasicChartDialogs ties
 * each report type to its Edit function; that function fills a dialog from the chart, runs it
 * through Accepted and, on OK, carries the values back. Groups are edited in the dialog's own
 * filter lists, so Cancel leaves the chart's groups as they were. What a function sets on the
 * chart before the dialog opens, such as a default year, stays even after Cancel.
 */
#include "app/reports/options/BasicChartDialogs.h"

#include "app/database/ColumnSchema.h"
#include "app/database/DBDesc.h"
#include "app/document/ui/ComboYears.h"
#include "app/groups/Operator.h"
#include "app/groups/ui/ModalRunner.h"
#include "app/reports/BarChart.h"
#include "app/reports/Gauge.h"
#include "app/reports/Histogram.h"
#include "app/reports/PercentileBarChart.h"
#include "app/reports/Pie.h"
#include "app/reports/options/DlgBarChart.h"
#include "app/reports/options/DlgGauge.h"
#include "app/reports/options/DlgHistogram.h"
#include "app/reports/options/DlgPie.h"
#include "app/reports/options/DlgRptPercentileBar.h"
#include "app/reports/options/OptionControls.h"
#include "app/reports/options/ReportDialogs.h"

using namespace ReportOptions;

namespace {

BOOL Accepted(QDialog &dialog)
{
    return CModalRunner::Run(dialog) == QDialog::Accepted ? TRUE : FALSE;
}

// A copy of the set, or a new list when the set has no current group.
void CopyWhenCurrent(CFilterList &target, CFilterList &source)
{
    if (source.GetCurrentFilter())
        target.Copy(source);
}

} // namespace

void RegisterBasicChartDialogs(CReportDialogs &dialogs)
{
    dialogs.RegisterKind<CBarChart>(RT_BARCHART, EditBarChart);
    dialogs.RegisterKind<CPercentileBarChart>(RT_PERCENTILEBARCHART, EditPercentileBarChart);
    dialogs.RegisterKind<CGauge>(RT_GAUGE, EditGauge);
    dialogs.RegisterKind<CHistogram>(RT_HISTOGRAM, EditHistogram);
    dialogs.RegisterKind<CPie>(RT_PIE, EditPie);
}

BOOL EditBarChart(CBarChart &chart)
{
    CDlgBarChart dialog;
    dialog.m_pDoc = chart.GetDocument();
    dialog.m_strTitle = chart.GetName();
    dialog.m_strCaption = chart.m_strCaption;
    dialog.m_bPrintDescriptions = chart.m_bPrintDescriptions;
    dialog.m_b3D = chart.m_b3D;
    dialog.m_fCutScore = chart.m_fCutScore;
    dialog.m_nVariable = chart.m_nVariable;
    // The dialog picks one of two modes by index, so a nonzero setting opens as mode 1.
    dialog.m_nRangeMode = chart.m_bVariableRange != 0 ? 1 : 0;
    dialog.m_nYear = OpeningYear(chart, chart.m_nChartYear);
    dialog.m_nQuestion = chart.GetQuestionType();
    dialog.m_mainGroups.Copy(chart.m_globalGroups);
    dialog.m_barGroups.Copy(chart.m_groupsOfInterest);
    if (!Accepted(dialog))
        return FALSE;

    // The dialog object lives until the function returns, so its year control can still be asked
    // after it has closed.
    chart.m_nChartYear = dialog.Years()->GetSelectedYear();
    chart.m_strCaption = dialog.m_strCaption;
    chart.SetName(dialog.m_strTitle);
    chart.m_nVariable = dialog.m_nVariable;
    chart.m_b3D = dialog.m_b3D;
    chart.m_fCutScore = dialog.m_fCutScore;
    // A negative mode means no choice was made, and the chart keeps its own.
    if (dialog.m_nRangeMode >= 0)
        chart.m_bVariableRange = dialog.m_nRangeMode;
    // The operator is replaced only for a different question, so an edit that leaves the question
    // alone keeps the present one. When none can be created for the new question, the old one
    // stays as well.
    if (dialog.m_nQuestion != chart.GetQuestionType()) {
        if (std::unique_ptr<COperator> pOperator = COperator::CreateOperator(dialog.m_nQuestion)) {
            // The new operator gets its host and year setting before the chart takes it over,
            // because the pointer is empty after the move.
            pOperator->SetDocument(chart.GetHost());
            pOperator->SetUseYear(chart.m_bSingleYear);
            chart.SetOperator(std::move(pOperator));
        }
    }
    chart.m_globalGroups.Copy(dialog.m_mainGroups);
    // The bars found by the last computation belong to the groups replaced here.
    chart.m_aBarGroups.clear();
    chart.m_groupsOfInterest.Copy(dialog.m_barGroups);
    // The indexes come from the same dialog run as the bar groups copied above, so both have to be
    // taken together.
    chart.m_aGroupIndexes = dialog.m_aGroupIndexes;
    chart.StampDate();
    chart.m_bPrintDescriptions = dialog.m_bPrintDescriptions;
    return TRUE;
}

BOOL EditPercentileBarChart(CPercentileBarChart &chart)
{
    // Set before the dialog runs, so it holds after Cancel too. CReport::DrawTitle adds the year
    // to the title while this flag is FALSE.
    chart.m_bSingleYear = FALSE;
    CDlgRptPercentileBar dialog;
    dialog.m_nYear = OpeningYear(chart, chart.m_nChartYear);
    dialog.m_bAllYears = FALSE;
    dialog.m_b3D = chart.m_b3D;
    // Choice 0 stands for four sections and choice 1 for five. A chart with any other count opens
    // as choice 1, and OK then stores 5.
    dialog.m_nSections = chart.m_nSectionCount == 4 ? 0 : 1;
    dialog.m_pDoc = chart.GetDocument();
    dialog.m_chartGroups.Copy(chart.m_chartGroups);
    dialog.m_mainGroups.Copy(chart.m_globalGroups);
    dialog.m_strCaption = chart.m_strCaption;
    dialog.m_strTitle = chart.GetName();
    dialog.m_nVariable = chart.m_nVariable;
    dialog.m_bShowCount = chart.m_bShowCounts;
    dialog.m_bPrintDescriptions = chart.m_bPrintDescriptions;
    if (!Accepted(dialog))
        return FALSE;

    chart.m_nChartYear = dialog.Years()->GetSelectedYear();
    // m_nYear is the year DrawTitle prints, so it has to follow the year chosen for the chart.
    chart.m_nYear = chart.m_nChartYear;
    chart.m_strCaption = dialog.m_strCaption;
    chart.m_bShowCounts = dialog.m_bShowCount;
    chart.SetName(dialog.m_strTitle);
    chart.m_nSectionCount = dialog.m_nSections == 0 ? 4 : 5;
    chart.m_bPrintDescriptions = dialog.m_bPrintDescriptions;
    chart.m_b3D = dialog.m_b3D;
    chart.m_nVariable = dialog.m_nVariable;
    chart.m_globalGroups.Copy(dialog.m_mainGroups);
    chart.m_chartGroups.Copy(dialog.m_chartGroups);
    chart.m_aGroupIndexes = dialog.m_aGroupIndexes;
    chart.StampDate();
    return TRUE;
}

BOOL EditGauge(CGauge &gauge)
{
    gauge.m_bSingleYear = FALSE;
    // Year 0 means none has been set yet. The default goes into the gauge itself, not just the
    // dialog, so later edits start from it.
    if (gauge.m_nGaugeYear == 0)
        gauge.m_nGaugeYear = DefaultYear(gauge);
    CDlgGauge dialog;
    dialog.m_pDoc = gauge.GetDocument();
    dialog.m_nYear = gauge.m_nGaugeYear;
    dialog.m_strTitle = gauge.GetName();
    dialog.m_strCaption = gauge.m_strGaugeCaption;
    dialog.m_bUseLabel = gauge.m_bUseLabel;
    dialog.m_strRedlineLabel = gauge.m_strRedlineLabel;
    // The question starts empty at every edit instead of showing the gauge's present one; after OK
    // the gauge takes whatever text the dialog then holds.
    dialog.m_strQuestion.clear();
    dialog.m_bPrintDescriptions = gauge.m_bPrintDescriptions;
    CopyWhenCurrent(dialog.m_globalGroups, gauge.m_globalGroups);
    CopyWhenCurrent(dialog.m_groupsOfInterest, gauge.m_groupsOfInterest);
    // The redline is a fraction in the gauge and a whole percentage in the dialog. Adding 0.5
    // rounds instead of cutting off: 0.576 becomes 58, and OK writes back 0.58, so a finer
    // fraction does not survive an accepted edit.
    dialog.m_nRedlinePercent = static_cast<unsigned int>(gauge.m_fRedline * 100.0f + 0.5f);
    if (!Accepted(dialog))
        return FALSE;

    gauge.m_bPrintDescriptions = dialog.m_bPrintDescriptions;
    gauge.SetName(dialog.m_strTitle);
    gauge.m_strGaugeCaption = dialog.m_strCaption;
    // Both lists are copied back without the test for a current group that was made on the way in.
    gauge.m_globalGroups.Copy(dialog.m_globalGroups);
    gauge.m_groupsOfInterest.Copy(dialog.m_groupsOfInterest);
    gauge.m_bUseLabel = dialog.m_bUseLabel;
    gauge.m_strRedlineLabel = dialog.m_strRedlineLabel;
    gauge.m_fRedline = static_cast<float>(dialog.m_nRedlinePercent) / 100.0f;
    gauge.m_nGaugeYear = dialog.Years()->GetSelectedYear();
    gauge.m_strQuestion = dialog.m_strQuestion;
    gauge.StampDate();
    return TRUE;
}

BOOL EditHistogram(CHistogram &histogram)
{
    histogram.m_bSingleYear = FALSE;
    if (histogram.m_nDataYear == 0)
        histogram.m_nDataYear = DefaultYear(histogram);
    histogram.m_nYear = histogram.m_nDataYear;
    // Once a fraction has been chosen, the step follows from it and is set again before each edit.
    if (histogram.m_bFractionChosen)
        histogram.m_fStep = histogram.GetFractionStep();

    CDlgHistogram dialog;
    dialog.m_bSingleYear = histogram.m_bSingleYear;
    dialog.m_nYear = histogram.m_nDataYear;
    dialog.m_pDoc = histogram.GetDocument();
    dialog.m_strCaption = histogram.m_strCaption;
    dialog.m_strTitle = histogram.GetName();
    dialog.m_globalGroups.Copy(histogram.m_globalGroups);
    dialog.m_nVariable = histogram.m_nColumn;
    dialog.m_bPrintDescriptions = histogram.m_bPrintDescriptions;
    dialog.m_bShowMeanSD = histogram.m_bShowMeanSD;
    dialog.m_bShowNormalCurve = histogram.m_bShowNormalCurve;
    dialog.m_bDecimal = histogram.m_bDecimal;
    dialog.m_fMax = histogram.m_fMax;
    dialog.m_fMin = histogram.m_fMin;
    dialog.m_nWidth = histogram.m_nWidth;
    dialog.m_nFractionIndex = histogram.m_nFractionIndex;
    dialog.m_bWidthChosen = histogram.m_bWidthChosen;
    if (!Accepted(dialog))
        return FALSE;

    // A negative variable means none was selected, and the histogram keeps its column while the
    // other settings are still taken.
    if (dialog.m_nVariable >= 0)
        histogram.m_nColumn = dialog.m_nVariable;
    histogram.m_bPrintDescriptions = dialog.m_bPrintDescriptions;
    histogram.m_nDataYear = dialog.Years()->GetSelectedYear();
    histogram.m_strCaption = dialog.m_strCaption;
    histogram.SetName(dialog.m_strTitle);
    // The range below is that of the chosen group's students.
    histogram.m_globalGroups.Copy(dialog.m_globalGroups);
    // The type of the column now in force decides, not the dialog's flag, since the user may have
    // moved between a whole-number and a decimal column. Without a dictionary the column counts as
    // whole-number.
    const CDatabaseDesc *pDictionary = histogram.GetDictionary();
    histogram.m_bDecimal =
        (pDictionary && pDictionary->GetColumnDesc(histogram.m_nColumn).GetType() == CT_DECIMAL) ? TRUE : FALSE;
    // Column, year, groups and decimal flag are all in place by now, and the range has to be
    // computed after them. The step returned here is the one used for a column that is not
    // decimal.
    float step = histogram.CalculateRange();
    histogram.m_nYear = histogram.m_nDataYear;
    histogram.m_bShowMeanSD = dialog.m_bShowMeanSD;
    histogram.m_bShowNormalCurve = dialog.m_bShowNormalCurve;
    histogram.m_nWidth = dialog.m_nWidth;
    histogram.m_bWidthChosen = dialog.m_bWidthChosen;
    if (histogram.m_bDecimal) {
        // The index is checked before it reaches the fraction lookups, which take valid positions
        // from 0 to kFractionCount - 1.
        const int index = dialog.m_nFractionIndex;
        if (index < 0 || index >= CHistogram::kFractionCount)
            return FALSE;
        histogram.m_nFractionIndex = index;
        histogram.m_fFraction = CHistogram::GetFraction(index);
        // For a decimal column the step of the chosen fraction takes the place of the one from the
        // range.
        step = CHistogram::GetFractionStepAt(index);
        histogram.m_fStep = step;
        histogram.m_bFractionChosen = TRUE;
    }
    // Comes last because it needs the final step; its answer is also the answer of the whole edit.
    return histogram.SetIntervalWidth(step);
}

BOOL EditPie(CPie &pie)
{
    pie.m_bSingleYear = FALSE;
    CDlgPie dialog;
    dialog.m_strTitle = pie.GetName();
    // The dialog gets just the current group, not the pie's whole set, and its list stays empty
    // when there is none.
    if (CFilter *pCurrent = pie.m_globalGroups.GetCurrentFilter())
        dialog.m_groups.AddFilter(pCurrent);
    if (pie.m_nDataYear == 0)
        pie.m_nDataYear = DefaultYear(pie);
    pie.m_nYear = pie.m_nDataYear;
    dialog.m_pDoc = pie.GetDocument();
    dialog.m_bIgnoreBlank = pie.m_bIgnoreBlank;
    dialog.m_nVariable = pie.m_nColumn;
    dialog.m_nYear = pie.m_nDataYear;
    dialog.m_bYearEnabled = TRUE;
    dialog.m_bShowCounts = pie.m_bShowCounts;
    dialog.m_strCaption = pie.m_strCaption;
    dialog.m_bPrintDescriptions = pie.m_bPrintDescriptions;
    // OK without a variable counts as Cancel: none of the dialog's values reach the pie.
    if (!Accepted(dialog) || dialog.m_nVariable < 0)
        return FALSE;

    pie.SetVariable(dialog.m_nVariable);
    pie.SetName(dialog.m_strTitle);
    pie.m_strCaption = dialog.m_strCaption;
    pie.m_bIgnoreBlank = dialog.m_bIgnoreBlank;
    pie.m_bShowCounts = dialog.m_bShowCounts;
    pie.m_bPrintDescriptions = dialog.m_bPrintDescriptions;
    // Only a newly chosen group is added: the set would otherwise gain a copy of its own
    // current group at every edit.
    if (CFilter *pChosen = dialog.m_groups.GetCurrentFilter(); pChosen && dialog.m_bGroupChosen)
        pie.m_globalGroups.AddFilter(pChosen);
    pie.m_nDataYear = dialog.Years()->GetSelectedYear();
    // Keeps the year printed in the title equal to the year of the data, as was done before the
    // dialog opened.
    pie.m_nYear = pie.m_nDataYear;
    pie.StampDate();
    return TRUE;
}
