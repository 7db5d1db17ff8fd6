/*
 * Plays the user on the bar chart's options dialog and checks what reaches the chart. Most tests
 * first queue a function with Answer, which works the controls once the dialog opens, and then
 * call EditBarChart, which opens it; the queued function therefore runs inside that call, not
 * where it is written. Answer's last argument decides whether the dialog is accepted or cancelled,
 * and EditBarChart returns true or false to match. The picture tests build the dialog themselves
 * and fill it from the chart through LoadChart.
 */
#include "OptionsFixture.h"

#include "app/document/ui/ComboYears.h"
#include "app/groups/Operator.h"
#include "app/groups/ui/DlgDeleteGroups.h"
#include "app/groups/ui/ListGroups.h"
#include "app/reports/BarChart.h"
#include "app/reports/options/BasicChartDialogs.h"
#include "app/reports/options/DlgBarChart.h"
#include "app/reports/options/ReportDialogs.h"
#include "platform/ui/WindowPlacer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {

// Selects by the question's type code, not by its position, and then calls the change handler
// itself, so that the dependent controls are up to date when the test looks at them. A failed
// ASSERT leaves only this helper, and the caller goes on with the former question.
void ChooseQuestion(CDlgBarChart &dialog, int type)
{
    const int index = dialog.QuestionCombo()->findData(type);
    ASSERT_GE(index, 0) << type;
    dialog.QuestionCombo()->setCurrentIndex(index);
    dialog.OnQuestionChanged(index);
}

// Call it after ChooseQuestion: the question decides which variables the list offers, and a
// question without a variable offers none of them.
void ChooseVariable(CDlgBarChart &dialog, int column)
{
    const int index = dialog.VariableCombo()->findData(column);
    ASSERT_GE(index, 0) << column;
    dialog.VariableCombo()->setCurrentIndex(index);
}

} // namespace

// Each test starts with a chart that is attached to the document but not yet edited. Tests that
// need a filled one call SetUpChart, which goes through the dialog itself.
class BarChartDialogTest : public ChartOptionsTest
{
protected:
    void SetUp() override
    {
        ChartOptionsTest::SetUp();
        ASSERT_TRUE(m_chart.Attach(&m_doc));
    }

    // A chart set up once: average of NRT Math for the boys in 2002.
    void SetUpChart()
    {
        // A question, its variable, a bar group and a title are what the OK button waits for, so
        // the function has to supply all four.
        Answer<CDlgBarChart>(
            [this](CDlgBarChart &dialog) {
                ChooseQuestion(dialog, OT_MEAN);
                ChooseVariable(dialog, kNrtMath);
                PickSeveral({QStringLiteral("Boys")});
                dialog.OnAddGroups();
                dialog.TitleEdit()->setText(QStringLiteral("Math"));
            },
            true);
        ASSERT_TRUE(EditBarChart(m_chart));
    }

    // The dialog given the chart's settings, as the chart's Edit gives them.
    void LoadChart(CDlgBarChart &dialog)
    {
        // Has to run before OnInitDialog or show, which fill the controls from these members. Cut
        // score, year and caption are not passed on. The group lists are copied, so work in the
        // dialog does not touch the chart's own lists.
        dialog.m_pDoc = &m_doc;
        dialog.m_strTitle = m_chart.GetName();
        dialog.m_nQuestion = m_chart.GetQuestionType();
        dialog.m_nVariable = m_chart.m_nVariable;
        dialog.m_barGroups.Copy(m_chart.m_groupsOfInterest);
        dialog.m_mainGroups.Copy(m_chart.m_globalGroups);
    }

    CBarChart m_chart;
};

TEST_F(BarChartDialogTest, OkGivesTheChartEverySetting)
{
    Answer<CDlgBarChart>(
        [this](CDlgBarChart &dialog) {
            EXPECT_EQ(dialog.Years()->findText(QStringLiteral("All Years")), -1);
            EXPECT_EQ(dialog.Years()->currentText(), QStringLiteral("2003")) << "no year yet: the latest";
            EXPECT_EQ(dialog.GroupCombo()->itemText(0), QStringLiteral("All students"));
            EXPECT_EQ(dialog.GroupCombo()->itemText(1), QStringLiteral("Set Group"));
            EXPECT_FALSE(dialog.OkButton()->isEnabled());
            ChooseQuestion(dialog, OT_PERCENT_ABOVE);
            ChooseVariable(dialog, kNrtMath);
            dialog.ScoreEdit()->setText(QStringLiteral("62.5"));
            dialog.Years()->SelectYear(2002);
            // The choice is prepared before OnAddGroups, because that call opens the picker and
            // needs the answer at once.
            PickSeveral({QStringLiteral("Boys"), QStringLiteral("Girls")});
            dialog.OnAddGroups();
            PickOne(QStringLiteral("High math"));
            dialog.GroupCombo()->setCurrentIndex(1);
            dialog.OnGroupChanged(1);
            EXPECT_EQ(dialog.GroupCombo()->itemText(0), QStringLiteral("High math"));
            EXPECT_EQ(dialog.GroupCombo()->currentIndex(), 0);
            dialog.TitleEdit()->setText(QStringLiteral("Scores"));
            dialog.CaptionEdit()->setText(QStringLiteral("Spring"));
            dialog.ThreeD()->setChecked(false);
            dialog.PrintDescriptions()->setChecked(true);
            EXPECT_TRUE(dialog.OkButton()->isEnabled());
        },
        true);
    ASSERT_TRUE(EditBarChart(m_chart));

    EXPECT_EQ(m_chart.GetName(), QStringLiteral("Scores"));
    EXPECT_EQ(m_chart.m_strCaption, QStringLiteral("Spring"));
    EXPECT_EQ(m_chart.GetQuestionType(), OT_PERCENT_ABOVE);
    EXPECT_EQ(m_chart.m_nVariable, kNrtMath);
    EXPECT_FLOAT_EQ(m_chart.m_fCutScore, 62.5f);
    EXPECT_EQ(m_chart.m_nChartYear, 2002);
    EXPECT_FALSE(m_chart.m_b3D);
    EXPECT_TRUE(m_chart.m_bPrintDescriptions);
    EXPECT_EQ(m_chart.m_globalGroups.GetCurrentFilter()->GetName(), QStringLiteral("High math"));
    EXPECT_EQ(VisibleNames(m_chart.m_groupsOfInterest), (QStringList{QStringLiteral("Boys"), QStringLiteral("Girls")}));
    ASSERT_EQ(m_chart.m_aGroupIndexes.size(), 2u);
    // m_aGroupIndexes holds positions in m_groupsOfInterest, so the group is looked up there
    // before its name is compared.
    EXPECT_EQ(m_chart.m_groupsOfInterest.GetFilter(m_chart.m_aGroupIndexes[0])->GetName(), QStringLiteral("Boys"));
    EXPECT_NE(m_chart.m_dtCreated.m_dt, 0.0);
    // The operator has to work through the chart's own host.
    EXPECT_EQ(m_chart.GetOperator()->GetDocument(), m_chart.GetHost());
}

TEST_F(BarChartDialogTest, EachQuestionSetsItsControls)
{
    // What each question should leave on screen: whether a variable and a cut score can be
    // entered, and whether the range box is there.
    struct Case
    {
        int type;
        bool variable;
        bool score;
        bool range;
        // Whether the percentile column is on offer: the median, the total and the percentage
        // above a score take it, the mean does not.
        bool percentileRank;
    };
    const Case cases[] = {
        {OT_MEAN, true, false, true, false},    {OT_MEDIAN, true, false, true, true},
        {OT_TOTAL, true, false, true, true},    {OT_PERCENT_ABOVE, true, true, false, true},
        {OT_COUNT, false, false, false, false}, {OT_PERCENT, false, false, false, false},
    };
    Answer<CDlgBarChart>(
        [&cases](CDlgBarChart &dialog) {
            EXPECT_EQ(dialog.QuestionCombo()->count(), 6);
            for (const Case &c : cases) {
                // Typed anew before each change so that a reset can be seen: only the question
                // with a cut score keeps the 7, the others put it back to 0.
                dialog.ScoreEdit()->setText(QStringLiteral("7"));
                ChooseQuestion(dialog, c.type);
                EXPECT_EQ(dialog.VariableCombo()->isEnabled(), c.variable) << c.type;
                EXPECT_EQ(dialog.ScoreEdit()->isEnabled(), c.score) << c.type;
                EXPECT_EQ(dialog.ScoreEdit()->text(), c.score ? QStringLiteral("7") : QStringLiteral("0")) << c.type;
                EXPECT_EQ(dialog.RangeBox()->isEnabled(), c.range) << c.type;
                // isHidden reports what was set on the box itself; isVisible would also be false
                // whenever the dialog is not on screen.
                EXPECT_EQ(dialog.RangeBox()->isHidden(), !c.range) << c.type;
                EXPECT_EQ(dialog.VariableCombo()->findData(kPercentile) >= 0, c.percentileRank) << c.type;
                EXPECT_EQ(dialog.VariableCombo()->findData(kNrtMath) >= 0, c.variable) << c.type;
                EXPECT_EQ(dialog.VariableCombo()->findData(kGender), -1) << "Category is never offered";
            }
            // The question already in force keeps its cut score.
            ChooseQuestion(dialog, OT_PERCENT_ABOVE);
            dialog.ScoreEdit()->setText(QStringLiteral("9"));
            ChooseQuestion(dialog, OT_PERCENT_ABOVE);
            EXPECT_EQ(dialog.ScoreEdit()->text(), QStringLiteral("9"));
        },
        false);
    EXPECT_FALSE(EditBarChart(m_chart));
}

TEST_F(BarChartDialogTest, OkWaitsForQuestionGroupAndTitle)
{
    Answer<CDlgBarChart>(
        [this](CDlgBarChart &dialog) {
            dialog.TitleEdit()->setText(QStringLiteral("Count"));
            ChooseQuestion(dialog, OT_COUNT);
            EXPECT_FALSE(dialog.OkButton()->isEnabled()) << "no bar group";
            PickSeveral({QStringLiteral("Girls")});
            dialog.OnAddGroups();
            EXPECT_TRUE(dialog.OkButton()->isEnabled()) << "counts need no variable";
            dialog.TitleEdit()->clear();
            EXPECT_FALSE(dialog.OkButton()->isEnabled());
            dialog.TitleEdit()->setText(QStringLiteral("Count"));
            ChooseQuestion(dialog, OT_MEAN);
            // Switching to the count emptied the variable list; returning to the mean selects the
            // variable the chart held when the dialog opened.
            EXPECT_EQ(dialog.VariableCombo()->currentData().toInt(), kNrtMath) << "the chart's variable again";
            // No handler is called here, so clearing the selection must by itself reach the OK
            // button.
            dialog.VariableCombo()->setCurrentIndex(-1);
            EXPECT_FALSE(dialog.OkButton()->isEnabled()) << "the average needs a variable";
            // Back to a question without a variable, so that the dialog can be accepted.
            ChooseQuestion(dialog, OT_COUNT);
        },
        true);
    // Set before the edit begins, as the function above runs only inside EditBarChart and expects
    // to find this variable.
    m_chart.m_nVariable = kNrtMath;
    ASSERT_TRUE(EditBarChart(m_chart));
    // Accepting a count clears the variable the chart had, instead of leaving an unused one
    // behind.
    EXPECT_EQ(m_chart.m_nVariable, -1);
    EXPECT_EQ(m_chart.GetQuestionType(), OT_COUNT);
}

TEST_F(BarChartDialogTest, CancelChangesNothing)
{
    SetUpChart();
    // The stored bytes stand for the settings as a whole, so a change to any stored one shows up
    // without a check of its own.
    const QByteArray before = Stored(m_chart);
    // The pointer is kept because cancelling must leave the same operator in place, not an equal
    // new one.
    COperator *pOperator = m_chart.GetOperator();
    Answer<CDlgBarChart>(
        [this](CDlgBarChart &dialog) {
            EXPECT_EQ(dialog.TitleEdit()->text(), QStringLiteral("Math"));
            EXPECT_EQ(dialog.VariableCombo()->currentData().toInt(), kNrtMath);
            ChooseQuestion(dialog, OT_COUNT);
            PickOne(QStringLiteral("Girls"));
            dialog.OnGroupChanged(1);
            PickSeveral({QStringLiteral("High math")});
            dialog.OnAddGroups();
            // OnRemoveGroups works on the selected lines, so one is selected first.
            dialog.BarGroups()->topLevelItem(0)->setSelected(true);
            dialog.OnRemoveGroups();
            dialog.TitleEdit()->setText(QStringLiteral("Other"));
            dialog.VariableRange()->setChecked(true);
        },
        false);
    EXPECT_FALSE(EditBarChart(m_chart));
    EXPECT_EQ(m_chart.GetOperator(), pOperator);
    EXPECT_EQ(m_chart.GetQuestionType(), OT_MEAN);
    EXPECT_EQ(Stored(m_chart), before);
}

TEST_F(BarChartDialogTest, ACutScoreThatIsNoNumberKeepsTheDialogOpen)
{
    Answer<CDlgBarChart>(
        [this](CDlgBarChart &dialog) {
            ChooseQuestion(dialog, OT_PERCENT_ABOVE);
            ChooseVariable(dialog, kNrtMath);
            PickSeveral({QStringLiteral("Boys")});
            dialog.OnAddGroups();
            dialog.TitleEdit()->setText(QStringLiteral("Above"));
            dialog.ScoreEdit()->setText(QStringLiteral("high"));
            dialog.accept();
            // The refused accept shows exactly one message box.
            EXPECT_EQ(m_boxes, QStringList{QStringLiteral("Please enter a number.")});
            // A QDialog's result is Rejected until an accept goes through, so this value shows
            // that the call above did not close it.
            EXPECT_EQ(dialog.result(), int(QDialog::Rejected)) << "still open";
            // A valid number is needed now, since the dialog is accepted once more after this
            // function ends.
            dialog.ScoreEdit()->setText(QStringLiteral("40"));
        },
        true);
    ASSERT_TRUE(EditBarChart(m_chart));
    EXPECT_FLOAT_EQ(m_chart.m_fCutScore, 40.0f);
}

TEST_F(BarChartDialogTest, TheBarGroupListTakesEightGroups)
{
    QStringList names;
    // Nine groups, one more than the list holds.
    for (int i = 1; i <= 9; ++i) {
        names << QStringLiteral("G%1").arg(i);
        AddSimple(names.back(), kNrtMath, 4, i);
    }
    Answer<CDlgBarChart>(
        [this, names](CDlgBarChart &dialog) {
            PickSeveral(names);
            dialog.OnAddGroups();
            EXPECT_EQ(dialog.BarGroups()->topLevelItemCount(), 8);
            EXPECT_FALSE(dialog.AddButton()->isEnabled());
            // Called directly, which passes by the disabled button. No choice is prepared this
            // time: a full list answers with the second message before any picker opens.
            dialog.OnAddGroups();
        },
        false);
    EXPECT_FALSE(EditBarChart(m_chart));
    EXPECT_EQ(
        m_boxes,
        (QStringList{
            QStringLiteral("This Group List can only hold 8 Groups, so not all of your selections were accepted."),
            QStringLiteral(
                "You may only select 8 Groups for this list.  Please delete some before trying to add more.")}));
}

TEST_F(BarChartDialogTest, AGroupDeletedWhileTheDialogHoldsItStaysAsTheChartsCopy)
{
    Answer<CDlgBarChart>(
        [this](CDlgBarChart &dialog) {
            // Both groups go into the dialog's list before Girls is deleted from the document,
            // which is the order this test is about.
            ChooseQuestion(dialog, OT_COUNT);
            PickSeveral({QStringLiteral("Boys"), QStringLiteral("Girls")});
            dialog.OnAddGroups();
            // "Set Group" opens the groups dialog, where the user deletes Girls and picks Boys.
            Expect<CDlgFilters>([this](CDlgFilters &picker) {
                // Fills the picker's lists first; the items looked up below do not exist before
                // that.
                picker.OnInitDialog();
                picker.OnCustomClicked(Item(picker.CustomList(), QStringLiteral("Girls")));
                // The confirmation is answered in advance, because OnDelete opens it and waits for
                // the result.
                Expect<CDlgDeleteGroups>([](CDlgDeleteGroups &) { return int(QDialog::Accepted); });
                picker.OnDelete();
                picker.OnCustomClicked(Item(picker.CustomList(), QStringLiteral("Boys")));
                picker.accept();
                return picker.result();
            });
            dialog.OnGroupChanged(1);
            dialog.TitleEdit()->setText(QStringLiteral("Both"));
        },
        true);
    ASSERT_TRUE(EditBarChart(m_chart));
    // 0 means that no group of that name is left in the document, while the chart still shows its
    // own copy.
    EXPECT_EQ(m_doc.m_filters.FindByName(QStringLiteral("Girls")), 0);
    EXPECT_EQ(VisibleNames(m_chart.m_groupsOfInterest), (QStringList{QStringLiteral("Boys"), QStringLiteral("Girls")}));
    EXPECT_EQ(m_chart.m_globalGroups.GetCurrentFilter()->GetName(), QStringLiteral("Boys"));
}

TEST_F(BarChartDialogTest, TheDialogOpensOnTheChartsOrTheSelectedYear)
{
    // A year stored in the chart wins. With chart year 0 the preferences decide: all years gives
    // the latest, 2003, and otherwise the selected year, 2002, is shown.
    struct Case
    {
        BOOL allYears;
        int chartYear;
        const char *shown;
    };
    const Case cases[] = {{TRUE, 0, "2003"}, {TRUE, 2002, "2002"}, {FALSE, 0, "2002"}, {FALSE, 2003, "2003"}};
    m_doc.m_preferences.m_nYear = 2002;
    for (const Case &c : cases) {
        m_doc.m_preferences.m_bAllYears = c.allYears;
        // A fresh chart for each case, so that nothing carries over from the one before.
        CBarChart chart;
        ASSERT_TRUE(chart.Attach(&m_doc));
        chart.m_nChartYear = c.chartYear;
        Answer<CDlgBarChart>(
            [&c](CDlgBarChart &dialog) {
                EXPECT_EQ(dialog.Years()->currentText(), QString::fromLatin1(c.shown))
                    << c.allYears << " " << c.chartYear;
            },
            false);
        EXPECT_FALSE(EditBarChart(chart));
    }
}

TEST_F(BarChartDialogTest, TheRegisteredEditorOpensTheKindsDialog)
{
    CReportDialogs dialogs;
    RegisterBasicChartDialogs(dialogs);
    for (const int type : {int(RT_BARCHART), int(RT_PERCENTILEBARCHART), int(RT_GAUGE), int(RT_HISTOGRAM), int(RT_PIE)})
        EXPECT_TRUE(dialogs.HasDialog(type)) << type;
    // The answer is meant for CDlgBarChart, so the registry has to lead from the chart's type to
    // that dialog. Cancelling it makes EditReport return false.
    Answer<CDlgBarChart>([](CDlgBarChart &) {}, false);
    EXPECT_FALSE(dialogs.EditReport(m_chart));
}

TEST_F(BarChartDialogTest, Picture)
{
    SetUpChart();
    CDlgBarChart dialog;
    LoadChart(dialog);
    // The dialog is never shown here, so its set-up is called by hand and its size taken from the
    // layout's hint; grab can draw a widget that is not on screen.
    dialog.OnInitDialog();
    dialog.resize(dialog.sizeHint());
    const QImage image = dialog.grab().toImage();
    EXPECT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(QStringLiteral("bar_chart_dialog.png")));
}

// Opened as the program opens it (placed by the window placer as it shows, its controls filled
// then), the Question box shows each question whole.
TEST_F(BarChartDialogTest, TheQuestionBoxShowsEveryQuestionWhole)
{
    SetUpChart();
    // Has to exist before show, since it places the dialog as that happens, and it lives until the
    // test ends.
    const CWindowPlacer placer;
    CDlgBarChart dialog;
    LoadChart(dialog);
    dialog.show();
    // Lets pending show and layout events run, so that the widths measured below are the final
    // ones.
    QCoreApplication::processEvents();
    QComboBox *question = dialog.QuestionCombo();
    ASSERT_EQ(question->count(), 6);
    EXPECT_TRUE(dialog.grab().save(QStringLiteral("bar_chart_dialog_shown.png")));
    QStyleOptionComboBox option;
    option.initFrom(question);
    // The style gives the part of the box that is left for text, without the arrow; the width of
    // the whole box would let a cut-off question pass.
    const QRect field =
        question->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, question);
    // EXPECT instead of ASSERT, so that one run names each question that does not fit.
    for (int i = 0; i < question->count(); ++i)
        EXPECT_GE(field.width(), question->fontMetrics().horizontalAdvance(question->itemText(i)))
            << question->itemText(i).toStdString();
}
