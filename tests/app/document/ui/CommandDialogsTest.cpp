/*
 * Tests the command dialogs at three levels: alone, through the prompts that show them, and driven
 * by document commands and menu actions on a real database. No dialog waits for a user:
 * ScriptedDialogs replaces the function that runs a dialog, takes the next step from a queue and
 * returns the result that step left behind. Message boxes are caught by a recorder, which has to
 * exist before the call that shows them. A step for the wrong kind of dialog, or a dialog without
 * a step, fails the test.
 */
#include "UiTestSupport.h"

#include "app/document/CommandsFixture.h"
#include "app/document/ui/DialogCommandPrompts.h"
#include "app/document/ui/DlgAddStudent.h"
#include "app/document/ui/DlgDeleteGoal.h"
#include "app/document/ui/DlgDeleteReport.h"
#include "app/document/ui/DlgDeleteStudent.h"
#include "app/document/ui/DlgRenameLabel.h"
#include "app/document/ui/DlgSelectGoal.h"
#include "app/document/ui/DocumentCommands.h"
#include "app/document/ui/FrameCommands.h"
#include "app/document/ui/MainFrame.h"
#include "app/groups/Goal.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace {

// One answer to one dialog, which must be of type D.
using Step = std::function<void(QDialog &)>;

// Turns an answer for one dialog type into a step for any dialog. The type is checked when the
// dialog appears, so a wrong order in the script is reported with both class names.
template <class D> Step On(std::function<void(D &)> answer)
{
    // The answer is captured by value because the step is kept in a queue and runs after this
    // function has returned.
    return [answer](QDialog &dialog) {
        auto *typed = qobject_cast<D *>(&dialog);
        if (!typed) {
            ADD_FAILURE() << "expected " << D::staticMetaObject.className() << ", shown "
                          << dialog.metaObject()->className();
            // Rejecting lets the command under test finish as if cancelled, after the failure has
            // been noted.
            dialog.reject();
            return;
        }
        answer(*typed);
    };
}

// The accept may be refused by the dialog's own checks, so a caller that expects a refusal should
// look at the result afterwards.
Step EnterStudent(const QString &id, const QString &year)
{
    return On<CDlgAddStudent>([id, year](CDlgAddStudent &dialog) {
        dialog.StudentIDEdit()->setText(id);
        dialog.YearEdit()->setText(year);
        dialog.accept();
    });
}

Step Cancel()
{
    return [](QDialog &dialog) { dialog.reject(); };
}

// The prompts with their dialogs answered from a script; the dialogs shown are kept.
class ScriptedDialogs
{
public:
    explicit ScriptedDialogs(CDialogCommandPrompts &prompts)
    {
        // The runner keeps a pointer to this object, so it must stay in place for as long as the
        // prompts may show a dialog.
        prompts.SetDialogRunner([this](QDialog &dialog) {
            shown << QString::fromLatin1(dialog.metaObject()->className());
            if (steps.empty()) {
                ADD_FAILURE() << "unexpected dialog " << dialog.metaObject()->className();
                dialog.reject();
            } else {
                // The step is taken off the queue before it runs, so a dialog opened from within
                // it would get the next step and not the same one again.
                const Step step = std::move(steps.front());
                steps.pop_front();
                step(dialog);
            }
            // A dialog that refused the accept still has its initial result, which is Rejected, so
            // the prompts see it as cancelled.
            return dialog.result();
        });
    }

    std::deque<Step> steps;
    QStringList shown;
};

} // namespace

TEST(CommandDialogsTest, AddStudentRefusesAYearOutsideItsRangeAndAnEmptyID)
{
    struct Case
    {
        const char *id;
        const char *year;
        // Where both entries are wrong, the year's message is expected alone, which fixes the
        // order of the checks. A single blank counts as an ID.
        const char *message; // null: accepted
    };
    const Case cases[] = {
        {"7", "1969", "Please enter a year\nbetween 1970 and 2099."},
        {"7", "2100", "Please enter a year\nbetween 1970 and 2099."},
        {"", "2003", "Please enter a Student ID."},
        {"", "1969", "Please enter a year\nbetween 1970 and 2099."},
        {"7", "1970", nullptr},
        {"7", "2099", nullptr},
        {" ", "2003", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.id) + "/" + c.year);
        CDlgAddStudent dialog;
        dialog.StudentIDEdit()->setText(QString::fromLatin1(c.id));
        dialog.YearEdit()->setText(QString::fromLatin1(c.year));
        // A new recorder for each case starts empty, so the counts below belong to this case
        // alone.
        const CMessageBoxRecorder boxes;
        dialog.accept();
        if (c.message) {
            ASSERT_EQ(boxes.Requests().size(), 1u);
            EXPECT_EQ(boxes.Requests().front().text, QString::fromLatin1(c.message));
            EXPECT_EQ(boxes.Requests().front().icon, CMessageBox::Icon::Stop);
            EXPECT_NE(dialog.result(), QDialog::Accepted);
        } else {
            EXPECT_TRUE(boxes.Requests().empty());
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            // The entries are read from the dialog's fields, which are checked only after an
            // accept that went through.
            EXPECT_EQ(dialog.m_strStudentID, QString::fromLatin1(c.id));
            EXPECT_EQ(dialog.m_nYear, QString::fromLatin1(c.year).toInt());
        }
    }
}

TEST(CommandDialogsTest, AddStudentWithALockedYearShowsItDisabledAndHandsItBack)
{
    CDialogCommandPrompts prompts;
    ScriptedDialogs dialogs(prompts);
    dialogs.steps = {On<CDlgAddStudent>([](CDlgAddStudent &dialog) {
        EXPECT_FALSE(dialog.YearEdit()->isEnabled());
        EXPECT_EQ(dialog.YearEdit()->text(), QStringLiteral("2004"));
        dialog.StudentIDEdit()->setText(QStringLiteral("N9"));
        dialog.accept();
    })};
    QString id;
    int year = 2004;
    // The last argument locks the year: the edit shows 2004 but is disabled, and the same year
    // comes back.
    ASSERT_TRUE(prompts.AskNewStudent(id, year, true));
    EXPECT_EQ(id, QStringLiteral("N9"));
    EXPECT_EQ(year, 2004);

    // A cancelled dialog is reported as false, so the caller knows not to use the entries.
    dialogs.steps = {Cancel()};
    EXPECT_FALSE(prompts.AskNewStudent(id, year, false));
}

TEST(CommandDialogsTest, ConfirmationsNameTheirGoalAndReportAndCloseCountsAsCancelled)
{
    CGoal goal;
    goal.SetName(QStringLiteral("Reading 2005"));
    CDlgDeleteGoal goalDialog;
    goalDialog.SetGoal(&goal);
    EXPECT_EQ(goalDialog.QuestionLabel()->text(),
              QStringLiteral("Are you sure you want to delete the goal 'Reading 2005'?"));

    CDlgDeleteReport reportDialog;
    reportDialog.SetReportTitle(QStringLiteral("Math 2003"));
    EXPECT_EQ(reportDialog.QuestionLabel()->text(),
              QStringLiteral("Are you sure you want to delete the report 'Math 2003'?"));
    reportDialog.show();
    reportDialog.close();
    // Closing the window without pressing a button must count as a cancel, or the report would be
    // deleted.
    EXPECT_EQ(reportDialog.m_bCancelled, 1);

    CGoalList goals;
    goals.AddGoal(goal);
    // The same object is added again under a new name, and the list must then offer two goals.
    goal.SetName(QStringLiteral("Math"));
    goals.AddGoal(goal);
    CDialogCommandPrompts prompts;
    ScriptedDialogs dialogs(prompts);
    // The first step accepts with nothing selected, which gives -1; the second picks the second
    // entry, which gives 1.
    dialogs.steps = {On<CDlgSelectGoal>([](CDlgSelectGoal &dialog) {
                         EXPECT_EQ(dialog.GoalCombo()->count(), 2);
                         EXPECT_EQ(dialog.GoalCombo()->currentIndex(), -1);
                         dialog.accept();
                     }),
                     On<CDlgSelectGoal>([](CDlgSelectGoal &dialog) {
                         dialog.GoalCombo()->setCurrentIndex(1);
                         dialog.accept();
                     })};
    EXPECT_EQ(prompts.ChooseGoal(goals), -1);
    EXPECT_EQ(prompts.ChooseGoal(goals), 1);
}

TEST(CommandDialogsTest, RenameLabelRenamesTheSelectedEntryAsItIsTyped)
{
    CDlgRenameLabel dialog;
    dialog.m_strLabels = {"One", "Two", "Three", "Four", "Five", "Six"};
    // The labels are set directly in the field, so the controls must be told to show them.
    dialog.UpdateControls();
    EXPECT_EQ(dialog.NameEdit()->text(), QStringLiteral("One"));

    dialog.LabelCombo()->setCurrentIndex(2);
    EXPECT_EQ(dialog.NameEdit()->text(), QStringLiteral("Three"));
    // As typed: the edit keeps at most 16 characters and tells of the edit.
    dialog.NameEdit()->setText(QStringLiteral("Seventeen letters"));
    // QLineEdit sends textEdited for typing only, not for setText, so the test sends it by hand.
    // The text has 17 characters and is cut to 16 by the edit, which is the length the combo box
    // and the field must then hold.
    emit dialog.NameEdit()->textEdited(dialog.NameEdit()->text());
    EXPECT_EQ(dialog.NameEdit()->text(), QStringLiteral("Seventeen letter"));
    EXPECT_EQ(dialog.LabelCombo()->itemText(2), QStringLiteral("Seventeen letter"));
    EXPECT_EQ(dialog.m_strLabels[2], QStringLiteral("Seventeen letter"));
    // A neighbouring label shows that only the selected entry was renamed.
    EXPECT_EQ(dialog.m_strLabels[1], QStringLiteral("Two"));

    // Without a selection there is nothing to rename, so the edit is emptied and disabled.
    dialog.LabelCombo()->setCurrentIndex(-1);
    EXPECT_FALSE(dialog.NameEdit()->isEnabled());
    EXPECT_TRUE(dialog.NameEdit()->text().isEmpty());
}

// A copy of JOV.mdb with two students, the document asking through the dialog prompts.
class DialogCommandsTest : public CommandsTest
{
protected:
    void SetUp() override
    {
        CommandsTest::SetUp();
        // From here on the document asks through real dialogs and no longer through the base
        // fixture's scripted prompts.
        m_doc.SetCommandPrompts(&m_dialogPrompts);
        AddStudent(QStringLiteral("100"), QStringLiteral("Hill"), {2001, 2002});
        AddStudent(QStringLiteral("200"), QStringLiteral("Dale"), {2001});
    }

    // Student 100 has one background row and two years in three annual tables, 7 in all; student
    // 200 has one year and so 4.
    int RowsOf(const QString &id)
    {
        int rows = 0;
        for (const QString &table : kStudentTableNames)
            rows += CountOf(table, id);
        return rows;
    }

    CDialogCommandPrompts m_dialogPrompts;
    // Must stay declared after m_dialogPrompts, which it needs when it is built; members are built
    // in the order they are declared.
    ScriptedDialogs m_dialogs{m_dialogPrompts};
};

TEST_F(DialogCommandsTest, DeleteStudentDeletesExactlyTheSelectedStudentAfterOK)
{
    m_doc.m_strCurrentStudentID = QStringLiteral("100");
    m_dialogs.steps = {Cancel()};
    m_doc.OnDeleteStudent();
    // All rows are still there, so the cancel came before the first delete.
    EXPECT_EQ(RowsOf(QStringLiteral("100")), 7);

    QString question;
    // Capturing the local string by reference is fine here, since the step runs inside the
    // OnDeleteStudent call below.
    m_dialogs.steps = {On<CDlgDeleteStudent>([&question](CDlgDeleteStudent &dialog) {
        question = dialog.QuestionLabel()->text();
        dialog.accept();
    })};
    m_doc.OnDeleteStudent();
    EXPECT_EQ(question, QStringLiteral("Delete entire record for Ann  Hill (student ID #100)?"));
    EXPECT_EQ(RowsOf(QStringLiteral("100")), 0);
    EXPECT_EQ(RowsOf(QStringLiteral("200")), 4);
    EXPECT_TRUE(m_doc.m_bRefreshList);
    // One dialog per command shows that neither run asked a second time.
    EXPECT_EQ(m_dialogs.shown, (QStringList{"CDlgDeleteStudent", "CDlgDeleteStudent"}));
}

TEST_F(DialogCommandsTest, AddStudentAsksAboutAnExistingIDAndShowsTheEntriesAgain)
{
    m_doc.m_preferences.m_bAllYears = TRUE;
    // The helper is called directly inside this step, so its refused accept and the second try
    // happen in one and the same dialog. The year 2003 typed by the helper stays in the edit.
    m_dialogs.steps = {On<CDlgAddStudent>([](CDlgAddStudent &dialog) {
                           // An empty ID keeps the dialog open; the user then types one.
                           EnterStudent(QString(), QStringLiteral("2003"))(dialog);
                           EXPECT_NE(dialog.result(), QDialog::Accepted);
                           dialog.StudentIDEdit()->setText(QStringLiteral("100"));
                           dialog.accept();
                       }),
                       // Cancel on the conflict shows the entries again.
                       On<CDlgAddStudent>([](CDlgAddStudent &dialog) {
                           EXPECT_EQ(dialog.StudentIDEdit()->text(), QStringLiteral("100"));
                           EXPECT_EQ(dialog.YearEdit()->text(), QStringLiteral("2003"));
                           dialog.reject();
                       })};

    // Cancel answers every box. It makes no difference to the first, which only informs, but it
    // declines the second and so leads back to the dialog.
    const CMessageBoxRecorder boxes(CMessageBox::Result::Cancel);
    m_doc.OnAddStudent();
    EXPECT_EQ(boxes.Texts(), (QStringList{"Please enter a Student ID.",
                                          "100 conflicts with a student already in the database.\nDo you "
                                          "want to add data for year 2003 to this student?"}));
    EXPECT_EQ(boxes.Requests().back().buttons, CMessageBox::Buttons::OkCancel);
    EXPECT_EQ(RowsOf(QStringLiteral("100")), 7);
    // An empty queue proves that the dialog was really shown a second time.
    EXPECT_TRUE(m_dialogs.steps.empty());
}

TEST_F(DialogCommandsTest, AddStudentProposesAYearItAcceptsAndRefusesAnIDTooLongToStore)
{
    m_doc.m_preferences.m_bAllYears = TRUE;
    constexpr int kLongest = CDlgAddStudent::kMaxStudentIDLength;
    struct Case
    {
        int preferred;
        int proposed;
    };
    // A preferred year of 0 is outside the range the dialog accepts, so the current year is
    // proposed instead.
    const Case cases[] = {{2004, 2004}, {0, QDate::currentDate().year()}};
    for (const Case &c : cases) {
        m_doc.m_preferences.m_nYear = c.preferred;
        m_dialogs.steps = {On<CDlgAddStudent>([&c](CDlgAddStudent &dialog) {
            EXPECT_EQ(dialog.YearEdit()->text(), QString::number(c.proposed));
            dialog.StudentIDEdit()->setText(QString(kLongest + 1, QLatin1Char('7')));
            dialog.accept();
            EXPECT_NE(dialog.result(), QDialog::Accepted);
            // The entry is neither cut nor cleared, because a shortened ID could silently name
            // another student.
            EXPECT_EQ(dialog.StudentIDEdit()->text().size(), kLongest + 1) << "kept for mending";
            // The longest ID that fits passes with the proposed year.
            dialog.StudentIDEdit()->setText(QString(kLongest, QLatin1Char('7')));
            dialog.accept();
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(dialog.m_nYear, c.proposed);
            // The runner returns this result, so the command sees a cancel and stores nothing. The
            // second case can then use the same ID without meeting a conflict.
            dialog.setResult(QDialog::Rejected);
        })};
        const CMessageBoxRecorder boxes(CMessageBox::Result::Cancel);
        m_doc.OnAddStudent();
        // Exactly one box means that the longest permitted ID raised no complaint.
        EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("The Student ID may have at most 255 characters.")});
        EXPECT_TRUE(m_dialogs.steps.empty());
    }
}

TEST_F(DialogCommandsTest, TheDatabaseMenuRunsTheDocumentsCommandsWithTheDialogs)
{
    CMainFrame frame;
    CDocumentCommands commands(m_doc, frame);
    // Building the commands object puts its own prompts in place of those set by the fixture, so
    // the script below has to be attached to these.
    EXPECT_EQ(m_doc.GetCommandPrompts(), &commands.Prompts());
    ScriptedDialogs dialogs(commands.Prompts());

    m_doc.m_strCurrentStudentID = QStringLiteral("200");
    dialogs.steps = {On<CDlgDeleteStudent>([](CDlgDeleteStudent &dialog) { dialog.accept(); })};
    // Triggering the action takes the same path as a menu click, through the commands object to
    // the document.
    frame.Action(FrameCommands::DeleteStudent)->trigger();
    EXPECT_EQ(RowsOf(QStringLiteral("200")), 0);
    EXPECT_EQ(RowsOf(QStringLiteral("100")), 7);

    {
        // Delete All Students: No to the first question keeps every row.
        const CMessageBoxRecorder boxes(CMessageBox::Result::No);
        frame.Action(FrameCommands::DeleteAllStudents)->trigger();
        // One recorded question shows that No ended the command before the second one was asked.
        EXPECT_EQ(boxes.Texts(), QStringList{"Are you sure you want to delete all students from all years?"});
        // With No as the default, pressing Enter by habit deletes nothing.
        EXPECT_EQ(boxes.Requests().front().defaultButton, CMessageBox::Result::No);
    }
    // Student 200 was deleted through the menu above, so student 100's rows are the ones that show
    // the refusal.
    EXPECT_EQ(RowsOf(QStringLiteral("100")), 7);
    EXPECT_TRUE(frame.Action(FrameCommands::AddStudent)->isEnabled());
    EXPECT_TRUE(frame.Action(FrameCommands::SortRecords)->isEnabled());
}
