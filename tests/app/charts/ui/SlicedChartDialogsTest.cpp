// The cut-point dialogs, the set-up dialogs of the floating bar and the slice bar, the road
// of both kinds through the frame's New Chart commands, and their pictures.

#include "ChartPictures.h"
#include "support/ArchiveBytes.h"

#include "app/charts/RptFloatingBar.h"
#include "app/charts/RptSliceBar.h"
#include "app/charts/ui/ChartDialogs.h"
#include "app/charts/ui/DlgRptFloatBarSelect.h"
#include "app/charts/ui/DlgRptSliceBarSelect.h"
#include "app/document/ui/ComboYears.h"
#include "app/groups/ui/DlgFilters.h"
#include "app/groups/ui/ListGroups.h"
#include "app/reports/options/DlgRptFloatBarCategoryCutPoint.h"
#include "app/reports/options/DlgRptFloatBarCutPoint.h"
#include "app/reports/options/ReportDialogs.h"
#include "app/reports/ReportCollection.h"
#include "platform/base/Archive.h"

#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The full text the cut-point dialog must put in its message box, compared as a whole, so a change
// of wording in the dialog has to be made here too.
const QString kDecreasing =
    QStringLiteral("You can not have higher cutpoints with lower values. Please re-check your cutpoints.");

// The report view with the chart dialogs lent to the collection and the three gender groups
// in the project; the score is in use in 2003.
class SlicedChartDialogsTest : public ChartPicturesTest
{
protected:
    // Builds on the base fixture's document and collection: the chart dialogs go to the
    // collection, the score gets the year the tests select, and three project groups are there for
    // PickGroups to find by name.
    void SetUp() override
    {
        ChartPicturesTest::SetUp();
        // A fatal assertion in the base set-up returns only from that function, so the check here
        // stops this one from using a document or collection that was not made.
        if (HasFatalFailure())
            return;
        RegisterChartDialogs(m_settingsDialogs);
        // The collection gets the address of the fixture's own member, which has to stay alive
        // while commands such as Edit Chart can still reach the dialogs through it.
        m_pCollection->SetEditor(&m_settingsDialogs);
        // The column's description is read into a local object, so the added year counts only once
        // SetAnnualColumnDesc has written it back to the dictionary.
        CAnnualColumnDesc desc;
        ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(kScore, desc));
        desc.AddYear(kYear);
        ASSERT_TRUE(m_doc.m_dictionary.SetAnnualColumnDesc(kScore, desc));
        AddGenderGroup(m_doc.m_filters, 1, QStringLiteral("Male"));
        AddGenderGroup(m_doc.m_filters, 2, QStringLiteral("Female"));
        AddGenderGroup(m_doc.m_filters, 3, QStringLiteral("Other"));
    }

    // Gives the score variable with no slices and no year: tests that need bands before a dialog
    // opens call SetDefaultSlices themselves, and the others leave the slicing to the dialog.
    CSlicedVariable ScoreVariable()
    {
        CSlicedVariable v;
        v.SetVariable(kScore, &m_doc.m_dictionary);
        return v;
    }

    // Reads the bounds from the edit boxes, whose rows count from 1, and not from the variable. It
    // suits whole numbers only: toInt turns a text such as "1.000000" into 0.
    static std::vector<std::pair<int, int>> Rows(const CDlgRptFloatBarCutPoint &dialog)
    {
        std::vector<std::pair<int, int>> rows;
        for (int k = 1; k <= dialog.GetCount(); ++k)
            rows.emplace_back(dialog.LowEdit(k)->text().toInt(), dialog.HighEdit(k)->text().toInt());
        return rows;
    }

    // The groups dialog picking groups of the project by name.
    void PickGroups(const QStringList &names)
    {
        // The answer is only queued here and runs when the dialog opens, after this method has
        // returned, so the names are captured by value. Queue it just before the step that opens
        // the groups dialog. The cast to a reference throws if another dialog comes up in its
        // place, so a wrong order cannot pass unnoticed.
        m_answers.push_back([names](QDialog &dialog) {
            auto &picker = dynamic_cast<CDlgFilters &>(dialog);
            picker.OnInitDialog();
            for (const QString &name : names) {
                const auto found = picker.CustomList()->findItems(name, Qt::MatchExactly);
                // A name must match exactly one row. With two groups of the same name only the
                // first would be selected, and a missing name is reported without reading an empty
                // list.
                EXPECT_EQ(found.size(), 1) << name.toStdString();
                if (!found.isEmpty())
                    found.first()->setSelected(true);
            }
            picker.accept();
            return picker.result();
        });
    }

    // The numeric cut-point dialog confirmed as it opens (or left with Back).
    void AnswerCutPoints(bool ok = true)
    {
        // With ok false the answer hands back Rejected and never calls accept, so nothing of the
        // cut points is confirmed. The value is cast to int because both returns of the lambda
        // must have the same type as result().
        m_answers.push_back([ok](QDialog &dialog) {
            auto &cut = dynamic_cast<CDlgRptFloatBarCutPoint &>(dialog);
            cut.OnInitDialog();
            if (!ok)
                return int(QDialog::Rejected);
            cut.accept();
            return cut.result();
        });
    }

    // A click in the button, as the user gives it.
    static void Click(QAbstractButton *button)
    {
        // Sends a real mouse press and release instead of calling the handler, so the button's
        // connection is tested as well. The point lies 8 pixels from the left edge at half height;
        // the button should be laid out and visible by then.
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
    }

    CReportDialogs m_settingsDialogs;
};

// Walks through one new slicing without confirming it. Setting the text of a line edit from code
// does not emit editingFinished, so the test calls the dialog's handlers itself after each change.
TEST_F(SlicedChartDialogsTest, NumericCutPointsOpenCountAndRechain)
{
    CSlicedVariable v = ScoreVariable();
    CDlgRptFloatBarCutPoint dialog;
    dialog.m_pDoc = &m_doc;
    dialog.m_pVariable = &v;
    dialog.m_bNewSlicing = TRUE;
    dialog.OnInitDialog();
    // A new slicing of the empty variable opens with four equal bands from 0 to 100. Neighbours
    // share a bound: the high value of one row is the low value of the next.
    EXPECT_EQ(Rows(dialog), (std::vector<std::pair<int, int>>{{0, 25}, {25, 50}, {50, 75}, {75, 100}}));
    EXPECT_EQ(dialog.LabelEdit(1)->text(), QStringLiteral("Academic Warning"));
    EXPECT_EQ(dialog.GetStandard(), 2);
    EXPECT_TRUE(dialog.StandardButton(2)->isChecked());
    EXPECT_FALSE(dialog.StandardLine(2)->isHidden());
    EXPECT_TRUE(dialog.StandardLine(1)->isHidden());
    // The low bound of row 2 is locked because it follows the high bound of row 1; a cut point is
    // thus typed in one place only.
    EXPECT_FALSE(dialog.LowEdit(2)->isEnabled());

    // Row 2's high bound moves; row 3 follows when the box loses the focus.
    dialog.HighEdit(2)->setText(QStringLiteral("40"));
    dialog.OnHighEdited(2);
    EXPECT_EQ(dialog.LowEdit(3)->text(), QStringLiteral("40"));

    // The standard of slice 5 moves to the top slice when only four remain.
    dialog.CountCombo()->setCurrentIndex(3);
    // The count box starts at three slices, so the index is the count minus 3: index 3 gives 6
    // slices here and index 1 gives 4 further down.
    dialog.OnCountChanged();
    EXPECT_EQ(dialog.GetCount(), 6);
    EXPECT_TRUE(dialog.HighEdit(6)->isEnabled());
    dialog.OnStandardClicked(5);
    dialog.CountCombo()->setCurrentIndex(1);
    dialog.OnCountChanged();
    // Standard 5 does not fit four slices and comes back as 3, one less than the count.
    EXPECT_EQ(dialog.GetStandard(), 3);
    EXPECT_TRUE(dialog.LabelEdit(5)->text().isEmpty());

    // Back: the caller's variable is as it was.
    dialog.reject();
    // The dialog keeps its edits to itself until accept. A count of 0 and a section count of -1
    // are the state of a variable that has not been sliced yet.
    EXPECT_EQ(v.GetSliceCount(), 0);
    EXPECT_EQ(v.m_iSectionCount, -1);
}

// Confirms the same dialog twice, first with bounds that go down and then with corrected ones: a
// refusal must leave the dialog usable and the variable untouched.
TEST_F(SlicedChartDialogsTest, NumericCutPointsRefuseDecreasingBounds)
{
    CSlicedVariable v = ScoreVariable();
    CDlgRptFloatBarCutPoint dialog;
    dialog.m_pDoc = &m_doc;
    dialog.m_pVariable = &v;
    dialog.m_bNewSlicing = TRUE;
    dialog.OnInitDialog();
    dialog.HighEdit(2)->setText(QStringLiteral("15"));
    // Row 2 now runs from 20 to 15, and row 1 still ends at 25. The edit handlers are not called,
    // so the boxes hold just what was typed when accept checks them.
    dialog.LowEdit(2)->setText(QStringLiteral("20"));
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(BoxTexts(), QStringList{kDecreasing});
    EXPECT_EQ(v.GetSliceCount(), 0);

    // Row 1 now ends at 10 and row 2 runs from 10 to 15, so the bounds rise again and the second
    // accept goes through.
    dialog.HighEdit(1)->setText(QStringLiteral("10"));
    dialog.LowEdit(2)->setText(QStringLiteral("10"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(v.GetSliceCount(), 4);
    // Edit rows count from 1 but m_aSlices from 0, so index 1 is row 2 with its high bound of 15.
    // The section count of 2 is the standard the dialog opened with.
    EXPECT_EQ(v.m_aSlices[1].m_nHigh, 15);
    EXPECT_EQ(v.m_iSectionCount, 2);
}

// A decimal variable shows its bounds with six decimals but stores them as whole hundredths, so
// the dialog has to convert in both directions.
TEST_F(SlicedChartDialogsTest, DecimalCutPointsShowDisplayValues)
{
    CSlicedVariable v;
    v.SetVariable(kDecimal, &m_doc.m_dictionary);
    CDlgRptFloatBarCutPoint dialog;
    dialog.m_pDoc = &m_doc;
    dialog.m_pVariable = &v;
    dialog.m_bNewSlicing = TRUE;
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.HighEdit(1)->text(), QStringLiteral("1.000000"));
    dialog.HighEdit(1)->setText(QStringLiteral("0.5"));
    dialog.OnHighEdited(1);
    // The typed "0.5" reaches the next row in the display format, as "0.500000".
    EXPECT_EQ(dialog.LowEdit(2)->text(), QStringLiteral("0.500000"));
    dialog.accept();
    ASSERT_EQ(v.GetSliceCount(), 4);
    // 0.5 is stored as 0.5 x 100 = 50, both as the top of the first slice and as the bottom of the
    // second.
    EXPECT_EQ(v.m_aSlices[0].m_nHigh, 50);
    EXPECT_EQ(v.m_aSlices[1].m_nLow, 50);
}

// The list shows the slices from the top down, so with n categories row r is slice n - 1 - r. The
// stored labels therefore read in the opposite order to the list.
TEST_F(SlicedChartDialogsTest, CategoryCutPointsOrderTheCategories)
{
    CSlicedVariable v;
    v.SetVariable(kGender, &m_doc.m_dictionary);
    ASSERT_TRUE(v.m_bCategorical);
    CDlgRptFloatBarCategoryCutPoint dialog;
    dialog.m_pDoc = &m_doc;
    dialog.m_pVariable = &v;
    dialog.m_bFirstSlicing = TRUE;
    dialog.m_nStandard = 0;
    dialog.OnInitDialog();
    ASSERT_EQ(dialog.CategoryList()->count(), 3);
    EXPECT_EQ(dialog.CategoryList()->item(0)->text(), QStringLiteral("Male"));
    // Standard 0 is the lowest slice, which the combo box shows last: 3 - 1 - 0 = row 2.
    EXPECT_EQ(dialog.StandardCombo()->currentIndex(), 2);
    // The top line moves down once: it becomes slice n-2.
    dialog.CategoryList()->setCurrentRow(0);
    // FALSE moves the line down. The list goes from Male, Female, Other to Female, Male, Other;
    // read from the bottom up, that is the stored order Other, Male, Female.
    dialog.OnChangeOrder(FALSE);
    dialog.accept();
    EXPECT_EQ(v.GetLabels(), (QStringList{"Other", "Male", "Female"}));
    EXPECT_EQ(dialog.m_nStandard, 0);

    // Reopened, the stored order comes back; Back leaves the slices.
    CDlgRptFloatBarCategoryCutPoint again;
    again.m_pDoc = &m_doc;
    again.m_pVariable = &v;
    // With FALSE the dialog takes the order from the variable's slices, so Female, the last slice,
    // comes up in row 0. Standard 1 is row 3 - 1 - 1 = 1, which is Male.
    again.m_bFirstSlicing = FALSE;
    again.m_nStandard = 1;
    again.OnInitDialog();
    EXPECT_EQ(again.CategoryList()->item(0)->text(), QStringLiteral("Female"));
    EXPECT_EQ(again.StandardCombo()->currentText(), QStringLiteral("Male"));
    again.OnChangeOrder(FALSE);
    again.reject();
    EXPECT_EQ(v.GetLabels(), (QStringList{"Other", "Male", "Female"}));
}

// Follows a floating bar from the New Chart command to its pictures. Answers are nested: the one
// for the set-up dialog queues those for the dialogs it is about to open, each just before the
// call that opens it.
TEST_F(SlicedChartDialogsTest, NewFloatingBarThroughTheFrame)
{
    m_answers.push_back([this](QDialog &dialog) {
        auto &select = dynamic_cast<CDlgRptFloatBarSelect &>(dialog);
        select.OnInitDialog();
        EXPECT_TRUE(select.GroupsRadio()->isChecked());
        EXPECT_FALSE(select.NextButton()->isEnabled());
        select.VariableCombo()->setCurrentIndex(select.VariableCombo()->findData(kScore));
        EXPECT_TRUE(select.YearCombo()->SelectYear(kYear));
        PickGroups({QStringLiteral("Male"), QStringLiteral("Female")});
        select.OnAddGroups();
        select.TitleEdit()->setText(QStringLiteral("Bands"));
        EXPECT_TRUE(select.NextButton()->isEnabled());
        // Queued before accept, because accept on the set-up dialog opens the cut-point dialog and
        // takes its answer before it returns.
        AnswerCutPoints();
        select.accept();
        return select.result();
    });
    Command(FrameCommands::NewFloatingBar);
    ASSERT_EQ(m_pCollection->GetCount(), 1);
    auto *pBar = dynamic_cast<CRptFloatingBar *>(m_pCollection->GetAt(0));
    ASSERT_NE(pBar, nullptr);
    EXPECT_TRUE(pBar->IsComputed());
    EXPECT_EQ(pBar->GetYear(), kYear);
    EXPECT_EQ(pBar->m_aGroupNames, (QStringList{"Male", "Female"}));
    // Male 10 ... 100, Female six 40s and six 80s, cut at 25, 50 and 75.
    EXPECT_EQ(pBar->GetBarCounts(0), (std::vector<int>{2, 3, 2, 3}));
    // A value on a cut point belongs to the band below it. Male's 10 and 20 fall in the first
    // band, 30, 40 and 50 in the second, 60 and 70 in the third, and 80, 90 and 100 in the fourth.
    EXPECT_EQ(pBar->GetBarCounts(1), (std::vector<int>{0, 6, 0, 6}));
    EXPECT_EQ(m_pView->GetReportWindows().size(), 1u);
    EXPECT_TRUE(pBar->m_strTextVersion.startsWith(QStringLiteral("Title           :\t\t\tBands, 2003")));

    pBar->CopyToClipboard(QSize(800, 480));
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());

    // Edit Chart shows the settings; Cancel keeps the report as it was.
    m_pView->OnUpdate();
    // Edit Chart works on the chosen report, so the view is brought up to date first and the new
    // chart is then picked by its name.
    Choose(QStringLiteral("Bands"));
    // A copy, not a reference: it must keep the positions from before the edit to show that Cancel
    // has not changed them.
    const std::vector<int> indexes = pBar->m_aGroupIndexes;
    m_answers.push_back([](QDialog &dialog) {
        auto &select = dynamic_cast<CDlgRptFloatBarSelect &>(dialog);
        select.OnInitDialog();
        EXPECT_EQ(select.GroupsList()->topLevelItemCount(), 2);
        EXPECT_EQ(select.TitleEdit()->text(), QStringLiteral("Bands"));
        // Switches the mode and the title before leaving, so that the checks after the command
        // would notice if either reached the report in spite of the Cancel.
        select.VariablesRadio()->click();
        select.TitleEdit()->setText(QStringLiteral("Changed"));
        return int(QDialog::Rejected);
    });
    Command(FrameCommands::EditChart);
    EXPECT_EQ(pBar->GetName(), QStringLiteral("Bands"));
    EXPECT_FALSE(pBar->m_bVariablesMode);
    EXPECT_EQ(pBar->m_aGroupIndexes, indexes);
    EXPECT_EQ(pBar->m_aVariables.front().GetSliceCount(), 4);

    pBar->m_bShowCount = TRUE;
    SaveChartPictures(*pBar, QStringLiteral("floatingbar"));
    pBar->m_b3D = FALSE;
    SavePicture(Render(*pBar, 1000, 600, 96), QStringLiteral("floatingbar_flat.png"));
}

// Starts with two variables of four slices each, changes the first to six and goes back in the
// second. None of this may reach the chart, since the set-up dialog is cancelled in the end.
TEST_F(SlicedChartDialogsTest, FloatingBarBackInACutPointDialogKeepsTheVariables)
{
    CRptFloatingBar bar;
    bar.Attach(&m_doc);
    bar.SetName(QStringLiteral("Bands"));
    bar.m_bVariablesMode = TRUE;
    CSlicedVariable v = ScoreVariable();
    v.m_nYear = kYear;
    ASSERT_TRUE(v.SetDefaultSlices(4, 2, &m_doc));
    v.m_aSlices[0].m_strLabel = QStringLiteral("Far below");
    // The list holds two separate copies of v, both with the changed first label, which the second
    // cut-point dialog has to show again.
    bar.m_aVariables = {v, v};
    m_answers.push_back([](QDialog &dialog) {
        auto &select = dynamic_cast<CDlgRptFloatBarSelect &>(dialog);
        select.OnInitDialog();
        EXPECT_EQ(select.VariablesList()->count(), 2);
        select.accept();
        // Back in the second cut-point dialog: the set-up stays open; it is then cancelled.
        EXPECT_NE(select.result(), QDialog::Accepted);
        return int(QDialog::Rejected);
    });
    int runs = 0;
    // The callback runs the cut-point dialogs here, while the set-up dialog still takes its answer
    // from m_answers. It returns TRUE for a confirmed dialog and FALSE for Back.
    EXPECT_FALSE(EditFloatingBar(bar, [&runs](QWidget *, QDialog &dialog) {
        auto &cut = dynamic_cast<CDlgRptFloatBarCutPoint &>(dialog);
        cut.OnInitDialog();
        // The second variable follows the first: labels and count are locked.
        if (++runs == 2) {
            EXPECT_FALSE(cut.LabelEdit(1)->isEnabled());
            EXPECT_FALSE(cut.CountCombo()->isEnabled());
            // Six slices, although this variable came with four: the second dialog takes its count
            // from what was just confirmed for the first, along with the labels.
            EXPECT_EQ(cut.GetCount(), 6);
            EXPECT_EQ(cut.LabelEdit(1)->text(), QStringLiteral("Far below"));
            EXPECT_EQ(cut.LabelEdit(6)->text(), QStringLiteral("Category6"));
            return FALSE;
        }
        cut.CountCombo()->setCurrentIndex(3);
        cut.OnCountChanged();
        cut.accept();
        return cut.result() == QDialog::Accepted ? TRUE : FALSE;
    }));
    // Once for each variable: Back in the second dialog ends the round without starting another.
    EXPECT_EQ(runs, 2);
    ASSERT_EQ(bar.m_aVariables.size(), 2u);
    EXPECT_EQ(bar.m_aVariables[0].GetSliceCount(), 4);
    EXPECT_EQ(bar.m_aVariables[1].GetSliceCount(), 4);
    EXPECT_EQ(bar.GetName(), QStringLiteral("Bands"));
}

// Two more groups bring the project to five, one more than the comparison list takes.
TEST_F(SlicedChartDialogsTest, SliceBarTakesAtMostFourComparisonGroups)
{
    AddGenderGroup(m_doc.m_filters, 1, QStringLiteral("Boys"));
    AddGenderGroup(m_doc.m_filters, 2, QStringLiteral("Girls"));
    CRptSliceBar bar;
    bar.Attach(&m_doc);
    m_answers.push_back([this](QDialog &dialog) {
        auto &select = dynamic_cast<CDlgRptSliceBarSelect &>(dialog);
        select.OnInitDialog();
        EXPECT_EQ(select.ComparisonList()->topLevelItemCount(), 0);
        EXPECT_EQ(select.GroupCombo()->currentText(), QStringLiteral("All students"));
        EXPECT_EQ(select.MainGroupCombo()->currentText(), QStringLiteral("All students"));
        PickGroups({QStringLiteral("Male"), QStringLiteral("Female"), QStringLiteral("Other"), QStringLiteral("Boys"),
                    QStringLiteral("Girls")});
        select.OnAddGroups();
        // Of the five groups picked at once four are kept, and the Add button is then disabled, so
        // the limit holds both within one pick and for later ones.
        EXPECT_EQ(select.ComparisonList()->topLevelItemCount(), 4);
        EXPECT_FALSE(select.AddButton()->isEnabled());
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(EditSliceBar(bar));
    // Cancel: the report's groups are as they were.
    EXPECT_EQ(bar.m_groupsOfInterest.GetFilterCount(), 1);
}

// All students as the global, the main and a comparison group at once is refused: the
// copy is left out, the group picked with it stays, and the chart can go on.
TEST_F(SlicedChartDialogsTest, SliceBarLeavesOutAllStudentsAsAThirdGroup)
{
    const QString refused = QStringLiteral("All Students can not be selected for all three groups.");
    // The user's own group of every student, under the built-in group's name.
    AddGenderGroup(m_doc.m_filters, 0, QStringLiteral("All students"))->SetOperator(1);
    CRptSliceBar bar;
    bar.Attach(&m_doc);
    bar.SetYear(kYear);
    // Captures by reference are enough here, because the answer runs inside EditSliceBar while the
    // test's local variables still exist.
    m_answers.push_back([&](QDialog &dialog) {
        auto &select = dynamic_cast<CDlgRptSliceBarSelect &>(dialog);
        select.OnInitDialog();
        select.show();
        // The Add button is clicked with the mouse below, so the dialog is shown and the test
        // waits until its window is on the screen and laid out.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&select));
        select.VariableCombo()->setCurrentIndex(select.VariableCombo()->findData(kScore));
        select.OnVariableChanged();
        select.TitleEdit()->setText(QStringLiteral("Slices"));
        // The global and the main group both open as All students, so picking that name as a
        // comparison makes the third use. Female is picked along with it to show that only the one
        // group is refused.
        PickGroups({QStringLiteral("All students"), QStringLiteral("Female")});
        Click(select.AddButton());
        EXPECT_EQ(BoxTexts(), QStringList{refused});
        EXPECT_EQ(select.ComparisonList()->topLevelItemCount(), 1);
        EXPECT_EQ(select.ComparisonList()->topLevelItem(0)->text(0), QStringLiteral("Female"));
        EXPECT_TRUE(select.NextButton()->isEnabled());
        AnswerCutPoints();
        select.accept();
        return select.result();
    });
    ASSERT_TRUE(EditSliceBar(bar));
    ASSERT_TRUE(bar.Compute());
    EXPECT_EQ(bar.m_aComparisonNames, QStringList{"Female"});
}

// An existing chart's bars come back in its own order, and Next keeps that order.
TEST_F(SlicedChartDialogsTest, FloatingBarKeepsTheChartsBarOrder)
{
    CRptFloatingBar bar;
    bar.Attach(&m_doc);
    bar.SetName(QStringLiteral("Bands"));
    bar.SetYear(kYear);
    CSlicedVariable v = ScoreVariable();
    ASSERT_TRUE(v.SetDefaultSlices(4, 2, &m_doc));
    bar.m_aVariables = {v};
    // The positions are those inside the bar's own group collection, in the order Male, Female,
    // Other. The bar indexes must be taken from them and not assumed to start at 0.
    const std::vector<int> positions = AddGenderGroups(bar.m_groupsOfInterest);
    ASSERT_EQ(positions.size(), 3u);
    // Other, then Male; Female is no bar.
    bar.m_aGroupIndexes = {positions[2], positions[0]};
    ASSERT_EQ(bar.m_groupsOfInterest.GetFilter(positions[2])->GetName(), QStringLiteral("Other"));
    ASSERT_TRUE(bar.Compute());
    EXPECT_EQ(bar.m_aGroupNames, (QStringList{"Other", "Male"}));
    m_answers.push_back([](QDialog &dialog) {
        auto &select = dynamic_cast<CDlgRptFloatBarSelect &>(dialog);
        select.OnInitDialog();
        QStringList rows;
        for (int row = 0; row < select.GroupsList()->topLevelItemCount(); ++row)
            rows << select.GroupsList()->topLevelItem(row)->text(0);
        EXPECT_EQ(rows, (QStringList{"Other", "Male"}));
        select.accept();
        return select.result();
    });
    ASSERT_TRUE(EditFloatingBar(bar, [](QWidget *, QDialog &dialog) {
        auto &cut = dynamic_cast<CDlgRptFloatBarCutPoint &>(dialog);
        cut.OnInitDialog();
        cut.accept();
        return cut.result() == QDialog::Accepted ? TRUE : FALSE;
    }));
    QStringList bars;
    // Compared by group name and not by index, because what matters is which group each bar stands
    // for; the positions may differ after the dialog has been confirmed.
    for (const int index : bar.m_aGroupIndexes)
        bars << bar.m_groupsOfInterest.GetFilter(index)->GetName();
    EXPECT_EQ(bars, (QStringList{"Other", "Male"}));
    ASSERT_TRUE(bar.Compute());
    EXPECT_EQ(bar.m_aGroupNames, (QStringList{"Other", "Male"}));
}

// The same categorical variable is added twice, yet the cut-point dialog comes up once: the order
// and the standard set for the first variable are applied to the second too.
TEST_F(SlicedChartDialogsTest, CategoricalBarsShareTheFirstVariablesSlices)
{
    CRptFloatingBar bar;
    bar.Attach(&m_doc);
    bar.SetName(QStringLiteral("Kinds"));
    bar.m_bVariablesMode = TRUE;
    bar.m_bNumerical = FALSE;
    m_answers.push_back([this](QDialog &dialog) {
        auto &select = dynamic_cast<CDlgRptFloatBarSelect &>(dialog);
        select.OnInitDialog();
        EXPECT_TRUE(select.CategoricalRadio()->isChecked());
        EXPECT_TRUE(select.AddVariable(kGender, 0));
        EXPECT_TRUE(select.AddVariable(kGender, 0));
        select.accept();
        return select.result();
    });
    int runs = 0;
    ASSERT_TRUE(EditFloatingBar(bar, [&runs](QWidget *, QDialog &dialog) {
        ++runs;
        auto &cut = dynamic_cast<CDlgRptFloatBarCategoryCutPoint &>(dialog);
        cut.OnInitDialog();
        // Row 1 of three is slice 3 - 1 - 1 = 1, which is why both variables should end with a
        // section count of 1. The list order is left alone, so the labels are the categories from
        // the bottom up.
        cut.StandardCombo()->setCurrentIndex(1);
        cut.accept();
        return cut.result() == QDialog::Accepted ? TRUE : FALSE;
    }));
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(bar.m_aVariables.size(), 2u);
    EXPECT_EQ(bar.m_aVariables[0].GetLabels(), (QStringList{"Other", "Female", "Male"}));
    EXPECT_EQ(bar.m_aVariables[1].GetLabels(), bar.m_aVariables[0].GetLabels());
    EXPECT_EQ(bar.m_aVariables[1].m_iSectionCount, 1);
    // The text version writes no bounds for categories.
    ASSERT_TRUE(bar.Compute());
    bar.BuildTextVersion();
    EXPECT_TRUE(bar.m_strTextVersion.contains(QStringLiteral("\r\nLow             \t\t\t--")));
}

// Takes a slice bar through the frame, with one Back in the cut-point dialog on the way. The
// set-up dialog must stay open after it and accept a second confirmation with a changed question.
TEST_F(SlicedChartDialogsTest, NewSliceBarThroughTheFrame)
{
    m_answers.push_back([this](QDialog &dialog) {
        auto &select = dynamic_cast<CDlgRptSliceBarSelect &>(dialog);
        select.OnInitDialog();
        EXPECT_FALSE(select.NextButton()->isEnabled());
        EXPECT_EQ(select.QuestionCombo()->currentIndex(), 0);
        select.VariableCombo()->setCurrentIndex(select.VariableCombo()->findData(kScore));
        // The handler runs before a year is selected, so that the dialog has taken in the new
        // variable by the time the year box is used.
        select.OnVariableChanged();
        EXPECT_TRUE(select.YearCombo()->SelectYear(kYear));
        select.TitleEdit()->setText(QStringLiteral("Slices"));
        PickGroups({QStringLiteral("Female"), QStringLiteral("Other")});
        select.OnAddGroups();
        EXPECT_TRUE(select.NextButton()->isEnabled());
        // Back in the cut-point dialog keeps the set-up open.
        AnswerCutPoints(false);
        select.accept();
        EXPECT_NE(select.result(), QDialog::Accepted);
        select.QuestionCombo()->setCurrentIndex(1);
        // Index 0 asks for the average and index 1 for the median, so the finished chart has
        // m_bAverageMode off.
        select.OnQuestionChanged(1);
        AnswerCutPoints();
        select.accept();
        return select.result();
    });
    Command(FrameCommands::NewSliceBar);
    ASSERT_EQ(m_pCollection->GetCount(), 1);
    auto *pBar = dynamic_cast<CRptSliceBar *>(m_pCollection->GetAt(0));
    ASSERT_NE(pBar, nullptr);
    EXPECT_TRUE(pBar->IsComputed());
    EXPECT_FALSE(pBar->m_bAverageMode);
    // Names and values run in parallel. Female's two middle scores are 40 and 80, so the median is
    // 60, stored in hundredths as 6000. Other falls below the cutoff but keeps its place, with a
    // value of 0.
    EXPECT_EQ(pBar->m_aComparisonNames, (QStringList{"Female", "Other"}));
    // Medians: Female 40 and 80 six times each, Other 90 four times (below the cutoff).
    EXPECT_EQ(pBar->m_aComparisonValues, (std::vector<int>{6000, 0}));
    EXPECT_EQ(pBar->m_strGlobalGroupName, QStringLiteral("All students"));
    EXPECT_TRUE(pBar->m_strTextVersion.contains(QStringLiteral("What is the median? ")));

    m_pView->OnUpdate();
    Choose(QStringLiteral("Slices"));
    m_answers.push_back([](QDialog &dialog) {
        auto &select = dynamic_cast<CDlgRptSliceBarSelect &>(dialog);
        select.OnInitDialog();
        EXPECT_EQ(select.ComparisonList()->topLevelItemCount(), 2);
        EXPECT_EQ(select.QuestionCombo()->currentIndex(), 1);
        select.TitleEdit()->setText(QStringLiteral("Changed"));
        return int(QDialog::Rejected);
    });
    Command(FrameCommands::EditChart);
    EXPECT_EQ(pBar->GetName(), QStringLiteral("Slices"));
    EXPECT_EQ(pBar->m_aComparisonNames.size(), 2);

    pBar->m_bShowCounts = TRUE;
    pBar->m_bAverageMode = TRUE;
    // Going from the median to the average changes the values and not just the drawing, so the
    // chart is computed again before its pictures are saved.
    ASSERT_TRUE(pBar->Compute());
    SaveChartPictures(*pBar, QStringLiteral("slicebar"));
}

} // namespace

namespace {

// Both kinds through the collection's ".rpt" archive: they come back by class name, with
// their settings, and count again when first drawn.
TEST_F(SlicedChartDialogsTest, BothKindsComeBackFromTheArchive)
{
    CReportCollection collection;
    auto pFloating = std::make_unique<CRptFloatingBar>();
    pFloating->Attach(&m_doc);
    pFloating->SetName(QStringLiteral("Bands"));
    pFloating->SetYear(kYear);
    CSlicedVariable v;
    v.SetVariable(kScore, &m_doc.m_dictionary);
    ASSERT_TRUE(v.SetDefaultSlices(4, 2, &m_doc));
    pFloating->m_aVariables = {v};
    pFloating->m_aGroupIndexes = AddGenderGroups(pFloating->m_groupsOfInterest);
    ASSERT_TRUE(pFloating->Compute());
    // The counts are copied while pFloating still owns the report; after the move into the
    // collection the pointer is empty.
    const std::vector<int> counts = pFloating->GetBarCounts(1);
    auto pSlice = std::make_unique<CRptSliceBar>();
    pSlice->Attach(&m_doc);
    pSlice->SetName(QStringLiteral("Slices"));
    pSlice->SetYear(kYear);
    // A new chart opens with the average question, so FALSE is the setting that shows whether the
    // choice went through the archive.
    pSlice->m_bAverageMode = FALSE;
    pSlice->m_slicedVariable = v;
    AddGenderGroup(pSlice->m_groupsOfInterest, 2, QStringLiteral("Female"));
    ASSERT_TRUE(pSlice->Compute());
    ASSERT_TRUE(collection.AddReport(std::move(pFloating)));
    ASSERT_TRUE(collection.AddReport(std::move(pSlice)));
    CReportCollection loaded;
    // Writes the first collection to bytes and reads them into an empty second one, so the reports
    // checked below are new objects made by loading.
    LoadBytes(StoreBytes([&](CArchive &ar) { collection.Serialize(ar); }), [&](CArchive &ar) { loaded.Serialize(ar); });
    ASSERT_EQ(loaded.GetCount(), 2);
    auto *pBands = dynamic_cast<CRptFloatingBar *>(loaded.GetAt(0));
    auto *pSlices = dynamic_cast<CRptSliceBar *>(loaded.GetAt(1));
    ASSERT_NE(pBands, nullptr);
    ASSERT_NE(pSlices, nullptr);
    // The loaded reports are attached to the document again before use, since the floating bar
    // needs its data to count when it is drawn.
    pBands->Attach(&m_doc);
    pSlices->Attach(&m_doc);
    EXPECT_FALSE(pSlices->m_bAverageMode);
    EXPECT_EQ(pSlices->m_aComparisonNames, QStringList{"Female"});
    // The settings are loaded but the results are not taken as ready; this has to be checked
    // before the drawing below, which sets the state to computed.
    EXPECT_FALSE(pBands->IsComputed());
    // Drawn, the floating bar counts its bars again.
    EXPECT_TRUE(HasInk(Render(*pBands, 800, 480, 96), CRect(0, 0, 800, 480)));
    EXPECT_TRUE(pBands->IsComputed());
    EXPECT_EQ(pBands->GetBarCounts(1), counts);
}

} // namespace

namespace {

// The four dialogs as they open, saved to be looked at.
TEST_F(SlicedChartDialogsTest, DialogPictures)
{
    // The dialogs hold only pointers to these variables, so the variables live in the test itself
    // until the last picture is taken.
    CSlicedVariable score = ScoreVariable();
    CDlgRptFloatBarCutPoint cut;
    cut.m_pDoc = &m_doc;
    cut.m_pVariable = &score;
    cut.m_bNewSlicing = TRUE;
    cut.OnInitDialog();
    CSlicedVariable gender;
    gender.SetVariable(kGender, &m_doc.m_dictionary);
    CDlgRptFloatBarCategoryCutPoint categories;
    categories.m_pDoc = &m_doc;
    categories.m_pVariable = &gender;
    categories.OnInitDialog();
    CDlgRptFloatBarSelect floating;
    floating.m_pDoc = &m_doc;
    floating.m_strTitle = QStringLiteral("Bands");
    floating.OnInitDialog();
    CDlgRptSliceBarSelect slices;
    slices.m_pDoc = &m_doc;
    slices.OnInitDialog();
    const std::vector<std::pair<QDialog *, QString>> dialogs = {{&cut, QStringLiteral("dlg_cutpoints.png")},
                                                                {&categories, QStringLiteral("dlg_categories.png")},
                                                                {&floating, QStringLiteral("dlg_floatingbar.png")},
                                                                {&slices, QStringLiteral("dlg_slicebar.png")}};
    for (const auto &[pDialog, name] : dialogs) {
        // The dialogs are never shown, so each is brought to the size its layout asks for before
        // grab paints it into a picture.
        pDialog->adjustSize();
        const QImage image = pDialog->grab().toImage();
        EXPECT_FALSE(image.isNull()) << name.toStdString();
        SavePicture(image, name);
    }
}

} // namespace
