/*
 * Takes one running program through a whole user session: a sample folder, a new project, four
 * imported years, three kinds of report, then the print command and the help window. Dialogs are
 * answered by handlers kept in m_answers under the dialog's class name, so a handler has to be set
 * before the action that opens its dialog is triggered. Each step builds on the project state left
 * by the one before, which is why the helpers run inside ASSERT_NO_FATAL_FAILURE: a failed step
 * ends the test there. Two last checks want every dialog answered and no message box shown.
 */
#include "app/program/QuickTourFixture.h"

using namespace FrameCommands;

namespace {

using QuickTourTest = CQuickTourFixture;

} // namespace

TEST_F(QuickTourTest, FromTheSampleToThreeReports)
{
    const QString sample = MakeSample();
    ASSERT_TRUE(QFileInfo::exists(sample + QStringLiteral("/district_2024.csv")));

    // Step 2: the first start asks for a project; New creates one. Step 3: every year through
    // File > Import...
    ASSERT_NO_FATAL_FAILURE(StartNewProject());
    ASSERT_NO_FATAL_FAILURE(ImportYears(sample, 2021, 2024));
    ASSERT_NO_FATAL_FAILURE(ExpectFullGrid(2024));
    ASSERT_NO_FATAL_FAILURE(SavePictures(*Frame(), QStringLiteral("main_window")));

    // Not a step of the tour: the guide's pictures of the variable and groups dialogs.
    m_answers.Set("CDlgVariableSelectNew", [](QDialog &dialog) {
        auto &picker = static_cast<CDlgVariableSelectNew &>(dialog);
        EXPECT_TRUE(PickVariable(picker, QStringLiteral("Reading Score")));
        // This handler runs when the action is triggered further down, so the answer for the
        // properties dialog can still be registered after it. The chooser itself is then rejected
        // and its choice is not taken over.
        picker.EditButton()->click();
        picker.reject();
    });
    m_answers.Set("CFieldPropertiesDlg", [](QDialog &dialog) {
        SavePictures(dialog, QStringLiteral("variable_dialog"));
        dialog.reject();
    });
    Frame()->Action(EditVariable)->trigger();
    m_answers.Set("CDlgFilters", [](QDialog &dialog) {
        SavePictures(dialog, QStringLiteral("group_dialog"));
        dialog.reject();
    });
    Frame()->Action(ShowGroup)->trigger();
    EXPECT_TRUE(m_answers.Unanswered().isEmpty()) << Story();
    AnswerPicker(QStringLiteral("Math Score"));

    // Steps 4 to 6: three reports from the Reports view.
    Frame()->Action(ViewReports)->trigger();
    ASSERT_EQ(Frame()->GetViewMode(), ReportMode);
    m_answers.Set("CDlgBarChart", [this](QDialog &dialog) {
        auto &bar = static_cast<CDlgBarChart &>(dialog);
        FillReadingBarChart(bar);
        SavePictures(bar, QStringLiteral("settings_bar_chart"));
        bar.accept();
    });
    ASSERT_NO_FATAL_FAILURE(MakeReport(
        NewBar, QStringLiteral("report_bar_chart"),
        {Average(2024, "Reading Score", QStringLiteral("F")), Average(2024, "Reading Score", QStringLiteral("M"))}));
    m_answers.Set("CDlgTable", [this](QDialog &dialog) {
        auto &table = static_cast<CDlgTable &>(dialog);
        FillMathTable(table);
        SavePictures(table, QStringLiteral("settings_table"));
        table.accept();
    });
    ASSERT_NO_FATAL_FAILURE(MakeReport(NewTable, QStringLiteral("report_table"), {}));
    // The table was made with the math score as the picker's answer; the line graph needs the
    // reading score, so the answer is changed before its Add Variable button is clicked.
    AnswerPicker(QStringLiteral("Reading Score"));
    m_answers.Set("CDlgLineGraph", [](QDialog &dialog) {
        auto &line = static_cast<CDlgLineGraph &>(dialog);
        EXPECT_TRUE(line.VariablesButton()->isChecked());
        Choose(line.QuestionCombo(), QStringLiteral("What is the average?"));
        line.AddVariableButton()->click();
        // The range 2021 to 2024 covers the four imported years, hence the four averages expected
        // below, one for each year.
        EXPECT_TRUE(line.StartYears()->SelectYear(2021));
        EXPECT_TRUE(line.EndYears()->SelectYear(2024));
        line.TitleEdit()->setText(QStringLiteral("Reading by year"));
        SavePictures(line, QStringLiteral("settings_line_graph"));
        line.accept();
    });
    ASSERT_NO_FATAL_FAILURE(MakeReport(NewLineGraph, QStringLiteral("report_line_graph"),
                                       {Average(2021, "Reading Score"), Average(2022, "Reading Score"),
                                        Average(2023, "Reading Score"), Average(2024, "Reading Score")}));

    // Step 7: the report on show prints; Help Topics opens the guide.
    EXPECT_TRUE(Frame()->Action(Print)->isEnabled());
    Frame()->Action(HelpTopics)->trigger();
    ASSERT_NE(Frame()->HelpWindow(), nullptr);
    EXPECT_TRUE(Frame()->HelpWindow()->isVisible());
    EXPECT_TRUE(m_answers.Unanswered().isEmpty()) << Story();
    EXPECT_TRUE(m_boxes.isEmpty()) << Story();
}
