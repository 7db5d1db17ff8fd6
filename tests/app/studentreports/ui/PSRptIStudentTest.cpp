/*
 * Drives the student report wizard page by page without a user, and checks what it refuses, what
 * it copies between pages and what it writes back. SetUp puts a stub in place of the variable
 * chooser. Edit does the same for the modal runner and the cut-point dialogs and then starts the
 * edit, so a test's lambda runs while the wizard is open. The lambda's return value becomes the
 * dialog result, and the checks after Edit look at the report that is left. TearDown puts the
 * previous runner and chooser back.
 */
#include "../StudentReportFixture.h"
#include "app/document/ui/UiTestSupport.h"

#include "app/document/ui/ComboVariables.h"
#include "app/document/ui/ComboYears.h"
#include "app/document/ui/ListVariables.h"
#include "app/document/ui/VariableChooser.h"
#include "app/groups/ui/ComboGroups.h"
#include "app/groups/ui/ListGroups.h"
#include "app/groups/ui/ModalRunner.h"
#include "app/studentreports/ui/PSRptIStudent.h"
#include "app/studentreports/ui/StudentReportDialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// The wizard over the charts' project; each test drives it through the runner.
class WizardTest : public StudentReportTest
{
protected:
    // The stub reads m_nextColumn at the moment it is asked, so a test can change the answer
    // between two choices.
    void SetUp() override
    {
        StudentReportTest::SetUp();
        m_previousChooser = CVariableChooser::Install([this](const CVariableRequest &request) {
            m_requests.push_back(request);
            return std::optional<CVariableAnswer>(CVariableAnswer{m_nextColumn});
        });
    }
    // The chooser stub captures this, so it must be taken out before the test object goes away.
    // m_previousRunner is filled by Edit, which each test here calls once.
    void TearDown() override
    {
        CModalRunner::Install(std::move(m_previousRunner));
        CVariableChooser::Install(std::move(m_previousChooser));
        StudentReportTest::TearDown();
    }

    // Runs the edit with the drive standing in for the user; the drive's answer ends it.
    BOOL Edit(CRptIndividualStudent &report, std::function<int(CPSRptIStudent &)> drive)
    {
        // A second Edit in the same test would save the first drive's runner here, and TearDown
        // would then restore that one instead of the real one.
        m_previousRunner = CModalRunner::Install([drive](QDialog &dialog) {
            // The cast is to a reference, so any other dialog reaching the runner throws
            // std::bad_cast instead of being driven as a wizard.
            auto &wizard = dynamic_cast<CPSRptIStudent &>(dialog);
            wizard.show();
            // The drive takes the place of exec(), so the first page is made current by hand
            // before the drive looks at currentPage().
            wizard.restart();
            return drive(wizard);
        });
        // The cut points are answered here: the sliced variable keeps what it holds.
        return EditIndividualStudent(report, [this](QWidget *, QDialog &dialog) {
            // The class name tells which kind of cut-point dialog was asked for. TRUE accepts the
            // dialog with nothing changed in it.
            m_cutPointDialogs << QString::fromUtf8(dialog.metaObject()->className());
            return TRUE;
        });
    }

    static void Save(QWidget &widget, const char *name)
    {
        // The pictures are for a person to look at: the result of save() is dropped, so a folder
        // that cannot be written does not fail a test.
        widget.grab().save(QStringLiteral(JOV_BIN_DIR "/../../") + QLatin1String(name));
    }

    CModalRunner::Runner m_previousRunner;
    CVariableChooser::Function m_previousChooser;
    std::vector<CVariableRequest> m_requests;
    // Class names of the cut-point dialogs, in the order they were asked for.
    QStringList m_cutPointDialogs;
    int m_nextColumn = kScore;
};

} // namespace

TEST_F(WizardTest, EachPageRefusesToBeLeftWithoutItsSettings)
{
    CRptIndividualStudent report;
    Adopt(report);
    CMessageBoxRecorder boxes;
    const BOOL result = Edit(report, [&](CPSRptIStudent &wizard) {
        CPPRptISRIntro &intro = wizard.m_pageIntro;
        EXPECT_EQ(wizard.currentPage(), &intro);
        EXPECT_EQ(intro.TitleEdit()->text(), QStringLiteral("Individual Student Report"));
        EXPECT_EQ(intro.QuestionCombo()->count(), 2);
        EXPECT_EQ(intro.QuestionCombo()->itemText(0), QStringLiteral("What is the middle score?"));
        EXPECT_EQ(intro.QuestionCombo()->itemText(1), QStringLiteral("What is the average?"));
        // Title and question are both empty at the first next(), yet one box comes, about the
        // question. The title is complained of at the second try, once a question is set.
        intro.TitleEdit()->clear();
        intro.QuestionCombo()->setCurrentIndex(-1);
        wizard.next();
        intro.QuestionCombo()->setCurrentIndex(1);
        wizard.next();
        EXPECT_EQ(wizard.currentPage(), &intro);
        // 0xD800 is a high surrogate with no low one after it, so this text has no valid UTF-8
        // form. A title that is not empty can thus still hold the page back.
        intro.TitleEdit()->setText(QStringLiteral("Spring") + QChar(0xD800));
        wizard.next();
        EXPECT_EQ(wizard.currentPage(), &intro);
        intro.TitleEdit()->setText(QStringLiteral("Spring"));
        wizard.next();

        CPPRptISRSectionA &a1 = *wizard.m_aPagesA[0];
        EXPECT_EQ(wizard.currentPage(), &a1);
        EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Section 1"));
        EXPECT_EQ(a1.VariablesLabel()->text(), QStringLiteral("Variables 1"));
        EXPECT_FALSE(a1.YearCombo()->m_bAllYears);
        EXPECT_EQ(a1.HeadingCombo()->m_nTypeMask, 4u);
        EXPECT_EQ(a1.HeadingCombo()->m_nTables, 2u);
        EXPECT_EQ(a1.VariableList()->m_nTypeMask, 34u);
        // The section title is still empty. The three next() calls on this page are refused in
        // turn for no title, for a lone low surrogate (0xDC00) and for an empty variable list.
        wizard.next();
        a1.TitleEdit()->setText(QChar(0xDC00) + QStringLiteral("Reading"));
        wizard.next();
        EXPECT_EQ(wizard.currentPage(), &a1);
        a1.TitleEdit()->setText(QStringLiteral("Reading"));
        wizard.next();
        EXPECT_EQ(wizard.currentPage(), &a1);
        // Eight variables, then the list refuses a ninth.
        for (int i = 0; i < 9; ++i)
            a1.VariableList()->AddVariables(FALSE);
        // The chooser stub answers kScore every time, so the limit counts entries, not different
        // columns: the same column stands in the list eight times.
        EXPECT_EQ(a1.VariableList()->topLevelItemCount(), 8);
        wizard.next();

        CPPRptISRSectionB &b1 = *wizard.m_aPagesB[0];
        EXPECT_EQ(wizard.currentPage(), &b1);
        EXPECT_EQ(b1.NameEdit()->text(), QStringLiteral("Reading"));
        EXPECT_EQ(b1.ChartTitle()->text(), QStringLiteral("Bar Chart"));
        EXPECT_EQ(b1.GroupList()->GetMaximum(), 3u);
        EXPECT_EQ(b1.VariableCombo()->m_nTypeMask, 34u);
        // Neither a variable nor a group is set, and the variable is asked for first. ShowColumn
        // settles that, so the next refusal is about the groups.
        wizard.next();
        b1.VariableCombo()->ShowColumn(kScore, &m_doc);
        wizard.next();
        EXPECT_EQ(wizard.currentPage(), &b1);
        return static_cast<int>(QDialog::Rejected);
    });
    EXPECT_FALSE(result);
    // One ordered list is compared, so an extra box, or two checks that change places, fails the
    // test as well.
    EXPECT_EQ(boxes.Texts(),
              (QStringList{QStringLiteral("Please select a Question to ask before continuing."),
                           QStringLiteral("Please give this report a Title before continuing."),
                           QStringLiteral("The report name holds a character that cannot be stored as typed."),
                           QStringLiteral("Please select a Title for this section before continuing."),
                           QStringLiteral("The section title holds a character that cannot be stored as typed."),
                           QStringLiteral("Please select Sub-Variables before continuing."),
                           QStringLiteral("You may only select 8 Variables for this list.  Please delete "
                                          "some before trying to add more."),
                           QStringLiteral("Please select a Variable before continuing."),
                           QStringLiteral("Please select Comparison Groups before continuing.")}));
    // The full list is left out of the icon check; every refusal to leave a page must be a Stop
    // box.
    for (const CMessageBox::Request &request : boxes.Requests()) {
        if (!request.text.startsWith(QStringLiteral("You may only"))) {
            EXPECT_EQ(request.icon, CMessageBox::Icon::Stop) << request.text.toStdString();
        }
    }
    EXPECT_TRUE(report.GetName().isEmpty()) << "Cancel changes nothing";
}

TEST_F(WizardTest, FinishReadsEveryPageBackAndCopiesFollowChanges)
{
    // The fixture's report has two filled sections, so each next() passes and the way is intro,
    // 1A, 1B, 2A, 2B, summary.
    m_report.SetName(QStringLiteral("Spring sheets"));
    // Starts at the first question, so that the switch to index 1 below shows up in the report
    // after Finish.
    m_report.m_nComparison = 0;
    CMessageBoxRecorder boxes;
    const BOOL result = Edit(m_report, [&](CPSRptIStudent &wizard) {
        EXPECT_EQ(wizard.m_pageIntro.QuestionCombo()->currentIndex(), 0);
        Save(wizard, "isr-wizard-intro.png");
        wizard.m_pageIntro.QuestionCombo()->setCurrentIndex(1);
        wizard.next();
        CPPRptISRSectionA &a1 = *wizard.m_aPagesA[0];
        EXPECT_EQ(a1.TitleEdit()->text(), QStringLiteral("Reading"));
        EXPECT_EQ(a1.YearCombo()->GetSelectedYear(), 2002);
        EXPECT_EQ(a1.VariableList()->topLevelItemCount(), 2);
        Save(wizard, "isr-wizard-section1a.png");
        wizard.next();
        CPPRptISRSectionB &b1 = *wizard.m_aPagesB[0];
        EXPECT_EQ(b1.YearEdit()->text(), QStringLiteral("2002"));
        EXPECT_EQ(b1.GroupList()->topLevelItemCount(), 2);
        Save(wizard, "isr-wizard-section1b.png");
        // The first step reaches section 2's first page, the second its chart page.
        wizard.next();
        wizard.next();
        CPPRptISRSectionB &b2 = *wizard.m_aPagesB[1];
        EXPECT_EQ(wizard.currentPage(), &b2);
        EXPECT_EQ(b2.ChartTitle()->text(), QStringLiteral("Slice Bar"));
        wizard.next();
        CPPRptISRSummary &summary = wizard.m_pageSummary;
        EXPECT_EQ(wizard.currentPage(), &summary);
        EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Summary"));
        EXPECT_EQ(summary.SectionTitle(1)->text(), QStringLiteral("Math"));
        // Back to section 2's first page, a new title, forward again: both copies follow.
        wizard.back();
        wizard.back();
        wizard.m_aPagesA[1]->TitleEdit()->setText(QStringLiteral("Numbers"));
        wizard.next();
        // The chart page was already visited with the old title, so this fails if the copy is made
        // only on the first visit.
        EXPECT_EQ(b2.NameEdit()->text(), QStringLiteral("Numbers"));
        wizard.next();
        EXPECT_EQ(summary.SectionTitle(1)->text(), QStringLiteral("Numbers"));
        EXPECT_EQ(summary.SectionYear(0)->text(), QStringLiteral("2002"));
        EXPECT_EQ(summary.SectionYear(1)->text(), QStringLiteral("2003"));
        EXPECT_EQ(summary.TitleEdit()->text(), QStringLiteral("Spring sheets"));
        Save(wizard, "isr-wizard-summary.png");
        // No group chosen: Finish stays.
        summary.GroupCombo()->setCurrentIndex(-1);
        // The page is asked directly, so the refusal can be seen while the wizard stays open. Its
        // box is the only one expected in the whole run.
        EXPECT_FALSE(summary.validatePage());
        summary.GroupCombo()->setCurrentIndex(0);
        EXPECT_TRUE(summary.GroupCombo()->HasSelection());
        wizard.accept();
        return wizard.result();
    });
    ASSERT_TRUE(result);
    EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("Please select a Group before hitting Finish.")});
    EXPECT_EQ(m_report.GetName(), QStringLiteral("Spring sheets"));
    EXPECT_EQ(m_report.m_nComparison, 1);
    // Section 1 was only walked through, so its columns, heading and year must survive the trip
    // through the widgets. In section 2 the new title must arrive while the slices stay.
    const ISRSectionInfo &first = m_report.m_aSectionInfo[0];
    const ISRSectionInfo &second = m_report.m_aSectionInfo[1];
    EXPECT_TRUE(first.m_bUseAverage);
    EXPECT_EQ(first.m_aColumns, (std::vector<int>{kScore, kDecimal}));
    EXPECT_EQ(first.m_nHeadingColumn, kKind);
    EXPECT_EQ(first.m_nSectionYear, 2002u);
    EXPECT_EQ(second.m_strSectionTitle, QStringLiteral("Numbers"));
    EXPECT_EQ(second.m_SlicedVariable.GetSliceCount(), 4);
    std::vector<CFilter *> groups;
    // Only visible groups are counted, so a hidden one in the list would not disturb the 2, which
    // is also the number of rows the page showed.
    CFilterCriteria visible;
    visible.SetVisible(TRUE);
    first.m_ComparisonGroups.FindFilters(groups, visible);
    EXPECT_EQ(groups.size(), 2u);
}

TEST_F(WizardTest, ChoosingTheSliceBarVariableOpensTheCutPointsOfItsKind)
{
    CMessageBoxRecorder boxes;
    Edit(m_report, [&](CPSRptIStudent &wizard) {
        // Four steps from the intro: 1A, 1B, 2A, 2B.
        for (int i = 0; i < 4; ++i)
            wizard.next();
        CPPRptISRSectionB &b2 = *wizard.m_aPagesB[1];
        EXPECT_EQ(wizard.currentPage(), &b2);
        m_nextColumn = kDecimal;
        // Qt sends activated only for a user's choice, not for setCurrentIndex, so the signal is
        // raised by hand. The stub then answers with kDecimal.
        b2.VariableCombo()->activated(1);
        m_nextColumn = kKind;
        // The same choice with a category column must open the other dialog.
        b2.VariableCombo()->activated(1);
        // On the bar-chart page a choice asks for nothing more.
        wizard.m_aPagesB[0]->VariableCombo()->activated(1);
        return static_cast<int>(QDialog::Rejected);
    });
    // Two names for three choices: the one on the bar-chart page must not add a third.
    EXPECT_EQ(m_cutPointDialogs, (QStringList{QStringLiteral("CDlgRptFloatBarCutPoint"),
                                              QStringLiteral("CDlgRptFloatBarCategoryCutPoint")}));
    EXPECT_TRUE(boxes.Texts().isEmpty());
}
