// The user guide's pictures of every report kind: each settings dialog as the program shows it,
// filled in as the guide tells, and the report it makes, drawn in its window from a small
// sample district imported through the program.

#include "app/program/QuickTourFixture.h"

#include "app/charts/ui/DlgRptFloatBarSelect.h"
#include "app/charts/ui/DlgRptSliceBarSelect.h"
#include "app/charts/ui/DlgScatterPlot.h"
#include "app/reports/options/DlgGauge.h"
#include "app/reports/options/DlgHistogram.h"
#include "app/reports/options/DlgPie.h"
#include "app/reports/options/DlgRptPercentileBar.h"
#include "app/tables/ui/DlgAdvancedTable.h"
#include "app/tables/ui/DlgCrosstab.h"
#include "app/tables/ui/DlgFrequencyTable.h"
#include "app/tables/ui/DlgQuestionsTable.h"

#include "app/document/ui/JOVView.h"
#include "app/document/ui/RecordListCtrl.h"

#include <QCheckBox>

using namespace FrameCommands;

namespace {

// Each helper here ties a dialog's class name to a handler in m_answers, or is called from such a
// handler. A handler has to be registered before the command that opens its dialog is triggered,
// since the dialog is answered while the command is still running.
class GuidePicturesTest : public CQuickTourFixture
{
protected:
    // The settings dialog's picture, then OK (or the button that goes on).
    static void Settle(QDialog &dialog, const char *kind, QAbstractButton *ok = nullptr)
    {
        // The picture comes first because the click or accept ends this page and may bring up the
        // next dialog. The kind becomes part of the name, so "pie_chart" is saved as
        // settings_pie_chart.
        SavePictures(dialog, QStringLiteral("settings_%1").arg(QLatin1String(kind)));
        if (ok)
            ok->click();
        else
            dialog.accept();
    }

    // The dialog of that class, pictured as it opens and left with Cancel.
    void PictureOf(const char *dialogClass, const QString &picture)
    {
        // The picture name is captured by value because the handler runs later, when the caller's
        // string may be gone. Rejecting the dialog leaves the project as it was.
        m_answers.Set(dialogClass, [picture](QDialog &dialog) {
            SavePictures(dialog, picture);
            dialog.reject();
        });
    }

    // The first page of a report's settings, pictured and left with Cancel.
    void PictureOnly(int command, const char *dialogClass, const char *kind)
    {
        PictureOf(dialogClass, QStringLiteral("settings_%1").arg(QLatin1String(kind)));
        Frame()->Action(command)->trigger();
        // Without this check a command that opened no dialog would pass unnoticed, as the handler
        // would simply not run.
        EXPECT_TRUE(m_answers.Shown().contains(QLatin1String(dialogClass))) << Story();
    }

    // A cut-point dialog of a sliced chart, pictured as it opens and confirmed.
    void AnswerCutPoints(const char *kind)
    {
        // Only the pointer is captured, so kind must outlive the handler; the callers pass string
        // literals. Both sliced charts use this same dialog class, so each registers its own
        // handler to get its own picture name.
        m_answers.Set("CDlgRptFloatBarCutPoint", [kind](QDialog &dialog) {
            SavePictures(dialog, QStringLiteral("cut_points_%1").arg(QLatin1String(kind)));
            dialog.accept();
        });
    }
};

} // namespace

TEST_F(GuidePicturesTest, EveryReportKindAndItsSettings)
{
    // The arguments ask for 400 students and the years 2023 and 2024; the import below must name
    // the same years.
    const QString sample = MakeSample({QStringLiteral("--students"), QStringLiteral("400"), QStringLiteral("--years"),
                                       QStringLiteral("2023"), QStringLiteral("2024")});
    // A fatal failure inside a helper returns only from that helper. The macro around each call
    // stops the test there, so later steps don't run on a project that is missing or half filled.
    ASSERT_NO_FATAL_FAILURE(StartNewProject());
    ASSERT_NO_FATAL_FAILURE(ImportYears(sample, 2023, 2024));

    // The Database view's windows: a student's record sheet, the export and the summary
    // extract; then the goal wizard.
    ASSERT_NO_FATAL_FAILURE(ExpectFullGrid(2024));
    // The grid has been checked for 2024 by now, so there is a first row to open.
    PictureOf("CSheetStudentEdit", QStringLiteral("record_sheet"));
    auto *database = dynamic_cast<CJOVView *>(Frame()->GetView(DatabaseMode));
    ASSERT_NE(database, nullptr);
    database->GetRecordList()->OnRecordDoubleClick(0);
    PictureOf("CDlgExportVariables", QStringLiteral("export"));
    Frame()->Action(Export)->trigger();
    PictureOf("CDlgSummaryExtract", QStringLiteral("summary_extract"));
    Frame()->Action(SummaryExtract)->trigger();
    // The goal view is brought up before its command is used, as the report view is further down.
    Frame()->Action(ViewGoals)->trigger();
    PictureOf("CGoalSheet", QStringLiteral("goal_wizard"));
    Frame()->Action(AddGoal)->trigger();
    // Checked together after all four commands, because a dialog that never opened would otherwise
    // only show as a missing picture.
    for (const char *shown : {"CSheetStudentEdit", "CDlgExportVariables", "CDlgSummaryExtract", "CGoalSheet"})
        EXPECT_TRUE(m_answers.Shown().contains(QLatin1String(shown))) << Story();

    Frame()->Action(ViewReports)->trigger();
    ASSERT_EQ(Frame()->GetViewMode(), ReportMode);
    PictureOf("CDlgMinimumSampleSize", QStringLiteral("minimum_sample_size"));
    Frame()->Action(MinimumSampleSize)->trigger();

    // The cast relies on the handler being registered under the name of the very class it casts
    // to; the two must be changed together.
    m_answers.Set("CDlgPie", [](QDialog &dialog) {
        auto &pie = static_cast<CDlgPie &>(dialog);
        // Choose looks for the exact text and also emits activated, so the dialog reacts as to a
        // user's click. If the text is missing, the failure leaves only Choose and the rest of the
        // handler still runs; the macro around MakeReport then ends the test.
        Choose(pie.VariableCombo(), QStringLiteral("Ethnicity"));
        pie.ShowCounts()->setChecked(true);
        pie.TitleEdit()->setText(QStringLiteral("Ethnicity"));
        Settle(dialog, "pie_chart");
    });
    // MakeReport comes after the handler is set, as it is what triggers the command and so opens
    // the dialog.
    ASSERT_NO_FATAL_FAILURE(MakeReport(NewPie, QStringLiteral("report_pie_chart"), {}));

    m_answers.Set("CDlgHistogram", [](QDialog &dialog) {
        auto &histogram = static_cast<CDlgHistogram &>(dialog);
        Choose(histogram.VariableCombo(), QStringLiteral("Reading Score"));
        histogram.ShowMeanSD()->setChecked(true);
        histogram.ShowNormalCurve()->setChecked(true);
        histogram.TitleEdit()->setText(QStringLiteral("Reading scores"));
        Settle(dialog, "histogram");
    });
    ASSERT_NO_FATAL_FAILURE(MakeReport(NewHistogram, QStringLiteral("report_histogram"), {}));

    m_answers.Set("CDlgGauge", [this](QDialog &dialog) {
        auto &gauge = static_cast<CDlgGauge &>(dialog);
        // Groups are written as variable/value. They are given before "Set Group" is chosen,
        // because that choice acts at once and needs them ready.
        PickGroups({QStringLiteral("Ethnicity/Hispanic")});
        Choose(gauge.SubGroupCombo(), QStringLiteral("Set Group"));
        gauge.RedlineEdit()->setText(QStringLiteral("40"));
        gauge.TitleEdit()->setText(QStringLiteral("Hispanic students"));
        Settle(dialog, "gauge");
    });
    ASSERT_NO_FATAL_FAILURE(MakeReport(NewGauge, QStringLiteral("report_gauge"), {}));

    m_answers.Set("CDlgRptPercentileBar", [this](QDialog &dialog) {
        auto &bar = static_cast<CDlgRptPercentileBar &>(dialog);
        Choose(bar.VariableCombo(), QStringLiteral("Math Score"));
        // Both groups are handed over first, then the click on Add takes them into the chart.
        PickGroups({QStringLiteral("Gender/F"), QStringLiteral("Gender/M")});
        bar.AddButton()->click();
        bar.ShowCount()->setChecked(true);
        bar.TitleEdit()->setText(QStringLiteral("Math"));
        Settle(dialog, "percentile_bar_chart");
    });
    ASSERT_NO_FATAL_FAILURE(MakeReport(NewPercentileBar, QStringLiteral("report_percentile_bar_chart"), {}));

    m_answers.Set("CDlgScatterPlot", [this](QDialog &dialog) {
        auto &scatter = static_cast<CDlgScatterPlot &>(dialog);
        // The comparison is switched on before its group is chosen, in the order a user would go
        // through the dialog.
        scatter.ComparisonCheck()->setChecked(true);
        PickGroups({QStringLiteral("Gender/F")});
        Choose(scatter.ComparisonCombo(), QStringLiteral("Set Group"));
        Choose(scatter.VariableXCombo(), QStringLiteral("Reading Score"));
        Choose(scatter.VariableYCombo(), QStringLiteral("Math Score"));
        scatter.TitleEdit()->setText(QStringLiteral("Reading and math"));
        Settle(dialog, "scatter_plot");
    });
    ASSERT_NO_FATAL_FAILURE(MakeReport(NewScatter, QStringLiteral("report_scatter_plot"), {}));

    m_answers.Set("CDlgRptFloatBarSelect", [this](QDialog &dialog) {
        auto &bar = static_cast<CDlgRptFloatBarSelect &>(dialog);
        Choose(bar.VariableCombo(), QStringLiteral("Reading Score"));
        // Two years were imported, so the chart is tied to one of them explicitly.
        EXPECT_TRUE(bar.YearCombo()->SelectYear(2024));
        PickGroups({QStringLiteral("Gender/F"), QStringLiteral("Gender/M")});
        bar.AddGroupsButton()->click();
        bar.TitleEdit()->setText(QStringLiteral("Reading bands"));
        // Registered from inside the running handler, before Settle clicks Next, because that
        // click leads on to the cut-point dialog and its answer must be waiting.
        AnswerCutPoints("floating_bar_chart");
        Settle(dialog, "floating_bar_chart", bar.NextButton());
    });
    ASSERT_NO_FATAL_FAILURE(MakeReport(NewFloatingBar, QStringLiteral("report_floating_bar_chart"), {}));

    m_answers.Set("CDlgRptSliceBarSelect", [this](QDialog &dialog) {
        auto &bar = static_cast<CDlgRptSliceBarSelect &>(dialog);
        Choose(bar.VariableCombo(), QStringLiteral("Math Score"));
        PickGroups({QStringLiteral("Gender/F"), QStringLiteral("Gender/M")});
        bar.AddButton()->click();
        bar.TitleEdit()->setText(QStringLiteral("Math slices"));
        // Replaces the floating bar's handler, so this picture is saved as
        // cut_points_slice_bar_chart.
        AnswerCutPoints("slice_bar_chart");
        Settle(dialog, "slice_bar_chart", bar.NextButton());
    });
    ASSERT_NO_FATAL_FAILURE(MakeReport(NewSliceBar, QStringLiteral("report_slice_bar_chart"), {}));

    m_answers.Set("CDlgCrosstab", [](QDialog &dialog) {
        auto &crosstab = static_cast<CDlgCrosstab &>(dialog);
        Choose(crosstab.RowVariable(), QStringLiteral("Gender"));
        Choose(crosstab.ColumnVariable(), QStringLiteral("Ethnicity"));
        crosstab.PercentInRow()->setChecked(true);
        crosstab.TitleEdit()->setText(QStringLiteral("Ethnicity by gender"));
        Settle(dialog, "crosstab");
    });
    ASSERT_NO_FATAL_FAILURE(MakeReport(NewCrosstab, QStringLiteral("report_crosstab"), {}));

    m_answers.Set("CDlgAdvancedTable", [this](QDialog &dialog) {
        auto &table = static_cast<CDlgAdvancedTable &>(dialog);
        Choose(table.QuestionCombo(), QStringLiteral("How many?"));
        // The picks serve one Add click at a time: two groups go to the rows, then four to the
        // columns, making a table of 2 by 4. Swapping the order of picks and clicks would mix them
        // up.
        PickGroups({QStringLiteral("Gender/F"), QStringLiteral("Gender/M")});
        table.AddRowsButton()->click();
        PickGroups({QStringLiteral("Ethnicity/White"), QStringLiteral("Ethnicity/Hispanic"),
                    QStringLiteral("Ethnicity/Black"), QStringLiteral("Ethnicity/Asian")});
        table.AddColumnsButton()->click();
        table.TitleEdit()->setText(QStringLiteral("Students"));
        Settle(dialog, "advanced_table");
    });
    ASSERT_NO_FATAL_FAILURE(MakeReport(NewAdvancedTable, QStringLiteral("report_advanced_table"), {}));

    m_answers.Set("CDlgQuestionsTable", [this](QDialog &dialog) {
        auto &table = static_cast<CDlgQuestionsTable &>(dialog);
        Choose(table.VariableCombo(), QStringLiteral("Reading Score"));
        // As in the charts, the picks come before the click that uses them.
        PickGroups({QStringLiteral("Gender/F"), QStringLiteral("Gender/M")});
        table.AddButton()->click();
        table.Average()->setChecked(true);
        table.MiddleScore()->setChecked(true);
        table.TitleEdit()->setText(QStringLiteral("Reading questions"));
        Settle(dialog, "questions_table");
    });
    ASSERT_NO_FATAL_FAILURE(MakeReport(NewQuestionsTable, QStringLiteral("report_questions_table"), {}));

    m_answers.Set("CDlgFrequencyTable", [](QDialog &dialog) {
        auto &table = static_cast<CDlgFrequencyTable &>(dialog);
        Choose(table.VariableCombo(), QStringLiteral("Ethnicity"));
        table.TitleEdit()->setText(QStringLiteral("Ethnicity"));
        Settle(dialog, "frequency_table");
    });
    ASSERT_NO_FATAL_FAILURE(MakeReport(NewFrequencyTable, QStringLiteral("report_frequency_table"), {}));

    // These two reports are pictured at their first page only and cancelled, so no report picture
    // is made for them.
    ASSERT_NO_FATAL_FAILURE(PictureOnly(NewIndividualStudent, "CPSRptIStudent", "individual_student_report"));
    ASSERT_NO_FATAL_FAILURE(PictureOnly(NewSchoolPerformance, "CDlgRptSchoolEval", "school_performance_report"));
    // Checked last so that a message raised by any of the steps above still fails the test, with
    // the story of the run printed.
    EXPECT_TRUE(m_boxes.isEmpty()) << Story();
}
