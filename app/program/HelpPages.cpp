/*
 * Finds the guide page for a window by comparing class names with a fixed table. The search runs
 * in two directions: up the class hierarchy through Qt's meta objects, and, when no class of the
 * window matches, on to the window that holds its parent, where it starts again. Names are
 * compared as text, so the table needs none of the dialogs' headers. The price is that the
 * compiler does not check them: a renamed class no longer matches its row and gets the page of a
 * base class or of its opener, if there is one.
 */
#include "app/program/HelpPages.h"

#include <QMetaObject>
#include <QWidget>

#include <cstring>

namespace {

// One row of the table. Both pointers refer to string literals, so the table can be constexpr and
// owns nothing.
struct HelpPage
{
    // Has to match QMetaObject::className() exactly, including case and any namespace. A class
    // without its own Q_OBJECT reports the name of its nearest base that has one, so a row under
    // its own name would not be found.
    const char *className;
    // A bare file name without a folder, read as Latin-1 when it is returned. Several classes may
    // share one page.
    const char *page;
};

// By the classes' own names: the windows live in every library of the program.
constexpr HelpPage kPages[] = {
    // Projects
    {"CDlgProjectOpen", "JOVguide_project.htm"},
    {"CDlgProjectName", "JOVguide_project.htm"},
    {"CDlgUserInfo", "JOVguide_project.htm"},
    {"CDlgCurrentData", "JOVguide_project.htm"},
    {"CDlgPasswordNew", "JOVguide_project.htm"},
    {"CDlgPasswordEnter", "JOVguide_project.htm"},
    {"CDlgInvalidPassword", "JOVguide_project.htm"},
    {"CDlgChangePassword", "JOVguide_project.htm"},
    {"CDlgSaveProjectAs", "JOVguide_project.htm"},
    // Import and export
    {"CDlgImportExport", "JOVguide_import.htm"},
    {"CDlgImportSeparators", "JOVguide_import.htm"},
    {"CDlgImportHeaderRow", "JOVguide_import.htm"},
    {"CDlgImportMatch", "JOVguide_import.htm"},
    {"CDlgDateFormat", "JOVguide_import.htm"},
    {"CDlgImportColumnItems", "JOVguide_import.htm"},
    {"CDlgImportVariableNames", "JOVguide_import.htm"},
    {"CDlgImportProblems", "JOVguide_import.htm"},
    {"CDlgImportProgress", "JOVguide_import.htm"},
    {"CDlgExportVariables", "JOVguide_export.htm"},
    {"CDlgExportCategories", "JOVguide_export.htm"},
    {"CDlgSummaryExtract", "JOVguide_export.htm"},
    // The record sheet and the grid
    {"CDlgAddStudent", "JOVguide_records.htm"},
    {"CSheetStudentEdit", "JOVguide_records.htm"},
    {"CDlgDeleteStudent", "JOVguide_records.htm"},
    {"CDlgSortRecords", "JOVguide_records.htm"},
    {"CDlgShowDataYears", "JOVguide_records.htm"},
    {"CDlgSwapVariable", "JOVguide_records.htm"},
    // Variables
    {"CFieldPropertiesDlg", "JOVguide_variables.htm"},
    {"CDlgVariableDefine", "JOVguide_variables.htm"},
    {"CDlgVariableErase", "JOVguide_variables.htm"},
    {"CDlgDeleteVariableWarning", "JOVguide_variables.htm"},
    {"CDlgNumericSubtype", "JOVguide_variables.htm"},
    {"CDlgVariableSubtypeList", "JOVguide_variables.htm"},
    {"CDlgVariableSubtypeCategoryEdit", "JOVguide_variables.htm"},
    {"CDlgCategoryMerge", "JOVguide_variables.htm"},
    {"CDlgCategoryValue", "JOVguide_variables.htm"},
    {"CDlgRenameLabel", "JOVguide_variables.htm"},
    // Groups and goals
    {"CDlgFilters", "JOVguide_groups.htm"},
    {"CDlgNewGroup", "JOVguide_groups.htm"},
    {"CDlgSimpleGroup", "JOVguide_groups.htm"},
    {"CDlgComboGroup", "JOVguide_groups.htm"},
    {"CDlgDeleteGroups", "JOVguide_groups.htm"},
    {"CDlgEliminateGroups", "JOVguide_groups.htm"},
    {"CGoalSheet", "JOVguide_goals.htm"},
    {"CDlgSelectGoal", "JOVguide_goals.htm"},
    {"CDlgDeleteGoal", "JOVguide_goals.htm"},
    // The settings of each kind of report
    {"CDlgBarChart", "JOVguide_bar.htm"},
    {"CDlgRptPercentileBar", "JOVguide_percentilebar.htm"},
    {"CDlgRptFloatBarSelect", "JOVguide_floatingbar.htm"},
    {"CDlgRptFloatBarCutPoint", "JOVguide_floatingbar.htm"},
    {"CDlgRptFloatBarCategoryCutPoint", "JOVguide_floatingbar.htm"},
    {"CDlgRptSliceBarSelect", "JOVguide_slicebar.htm"},
    {"CDlgHistogram", "JOVguide_histogram.htm"},
    {"CDlgLineGraph", "JOVguide_linegraph.htm"},
    {"CDlgScatterPlot", "JOVguide_scatter.htm"},
    {"CDlgPie", "JOVguide_pie.htm"},
    {"CDlgGauge", "JOVguide_gauge.htm"},
    {"CDlgCrosstab", "JOVguide_crosstab.htm"},
    {"CDlgRealCrossTab", "JOVguide_crosstab.htm"},
    {"CDlgTable", "JOVguide_table.htm"},
    {"CDlgAdvancedTable", "JOVguide_advancedtable.htm"},
    {"CDlgQuestionsTable", "JOVguide_questions.htm"},
    {"CDlgFrequencyTable", "JOVguide_frequency.htm"},
    {"CDlgRptSchoolEval", "JOVguide_spr.htm"},
    {"CDlgRptSchoolVariables", "JOVguide_spr.htm"},
    {"CPSRptIStudent", "JOVguide_isr.htm"},
    {"CPPRptISRIntro", "JOVguide_isr.htm"},
    {"CPPRptISRSectionA", "JOVguide_isr.htm"},
    {"CPPRptISRSectionB", "JOVguide_isr.htm"},
    {"CPPRptISRSummary", "JOVguide_isr.htm"},
    {"CDlgRptPrintConfirm", "JOVguide_printman.htm"},
    {"CReportOptionsDialog", "JOVguide_reports.htm"},
    // The report list and the report windows
    {"CDlgFolderName", "JOVguide_reports.htm"},
    {"CDlgMoveToFolder", "JOVguide_reports.htm"},
    {"CDlgDeleteReport", "JOVguide_reports.htm"},
    {"CDlgReportExtrapolate", "JOVguide_reports.htm"},
    {"CDlgMinimumSampleSize", "JOVguide_numbers.htm"},
    {"CDlgTextVersion", "JOVguide_print.htm"},
    {"QPrintDialog", "JOVguide_print.htm"},
    {"QPageSetupDialog", "JOVguide_print.htm"},
    {"QPrintPreviewDialog", "JOVguide_print.htm"},
};

} // namespace

// The class loop sits inside the window loop, so a page of a base class wins over a page of the
// opener: a class derived from QPrintDialog with no row of its own gets the print page even when a
// table's dialog opened it. The step outwards goes through parentWidget()->window() because the
// parent may be a button or pane inside the opening window. Each class name has one row, so the
// order of the rows does not matter.
QString HelpPageOf(const QWidget &window)
{
    // A window without a page of its own (a variable picker, a file dialog) is part of the
    // work of the window that opened it.
    for (const QWidget *shown = &window; shown;
         shown = shown->parentWidget() ? shown->parentWidget()->window() : nullptr)
        for (const QMetaObject *meta = shown->metaObject(); meta; meta = meta->superClass())
            for (const HelpPage &entry : kPages)
                if (std::strcmp(meta->className(), entry.className) == 0)
                    return QString::fromLatin1(entry.page);
    // Reached once a window without a parent widget has been tried and neither it nor the windows
    // below it matched a row.
    return {};
}
