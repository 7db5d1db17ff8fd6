/*
 * Triggers actions of the main frame and checks which dialogs open, which settings change in the
 * document and which actions are enabled. The fixture starts the frame and then replaces the
 * dialog runner, so a dialog's class name is noted in m_shown and a scripted answer stands in for
 * the user. A test adds students, opens the join image again so that the views can see them, and
 * then triggers the action.
 */
#include "DataEntryFixture.h"

#include "app/dataentry/StudentRecordSources.h"
#include "app/dataentry/ui/DataEntryCommands.h"
#include "app/dataentry/ui/SheetStudentEdit.h"
#include "app/document/ui/ComboYears.h"
#include "app/document/ui/DlgAddStudent.h"
#include "app/document/ui/DlgShowDataYears.h"
#include "app/document/ui/DocumentCommands.h"
#include "app/document/ui/FrameCommands.h"
#include "app/document/ui/MainFrame.h"
#include "app/groups/ui/DlgFilters.h"

#include <QAction>

using namespace FrameCommands;

namespace {

class PreferenceCommandsTest : public DataEntryTest
{
protected:
    void SetUp() override
    {
        DataEntryTest::SetUp();
        StartFrame();
        // The lambda looks up m_answer when a dialog opens, not here, so a test can set it after
        // SetUp. While it is empty a dialog counts as rejected, which is enough for a test that
        // asks just which dialog was opened.
        m_commands->SetDialogRunner([this](QDialog &dialog) {
            m_shown << QString::fromLatin1(dialog.metaObject()->className());
            return m_answer ? m_answer(dialog) : int(QDialog::Rejected);
        });
    }
    std::function<int(QDialog &)> m_answer;
    QStringList m_shown;
};

TEST_F(PreferenceCommandsTest, ShowYearRefusesAnEmptyDatabaseAndOtherwiseSetsTheYear)
{
    ASSERT_TRUE(m_doc.m_joinImage.Open(m_doc.GetDatabase()));
    {
        CMessageBoxRecorder boxes;
        m_frame->Action(ShowYear)->trigger();
        EXPECT_EQ(boxes.Texts(), QStringList{"There are currently no records in the database.  Please import data "
                                             "before accessing this function."});
        // The refusal comes as a message box, which the recorder catches; the year dialog itself
        // must not have reached the runner.
        EXPECT_TRUE(m_shown.isEmpty());
    }
    AddStudent("17", "Lee", {2003, 2004});
    m_doc.m_joinImage.Open(m_doc.GetDatabase());
    m_answer = [](QDialog &dialog) {
        // A cast to a reference throws std::bad_cast if another dialog arrives, so a wrong dialog
        // cannot pass unnoticed.
        auto &years = dynamic_cast<CDlgShowDataYears &>(dialog);
        years.OnOneYear();
        years.YearCombo()->SelectYear(2004);
        return int(QDialog::Accepted);
    };
    m_frame->Action(ShowYear)->trigger();
    EXPECT_EQ(m_shown, QStringList{"CDlgShowDataYears"});
    EXPECT_FALSE(m_doc.m_preferences.m_bAllYears);
    EXPECT_EQ(m_doc.m_preferences.m_nYear, 2004);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(PreferenceCommandsTest, ReportsAndGoalsOpenFromTheGridOnceItHasARecord)
{
    ASSERT_TRUE(m_doc.m_joinImage.Open(m_doc.GetDatabase()));
    m_frame->UpdateAllViews();
    EXPECT_FALSE(m_frame->Action(ViewReports)->isEnabled());
    EXPECT_FALSE(m_frame->Action(ViewGoals)->isEnabled());
    AddStudent("17", "Lee", {2003});
    m_doc.m_joinImage.Open(m_doc.GetDatabase());
    m_doc.m_bRefreshList = TRUE;
    m_frame->UpdateAllViews();
    EXPECT_TRUE(m_frame->Action(ViewReports)->isEnabled());
    EXPECT_TRUE(m_frame->Action(ViewGoals)->isEnabled());
    m_frame->Action(ViewReports)->trigger();
    EXPECT_TRUE(m_frame->Action(ViewReports)->isChecked());
    EXPECT_TRUE(m_frame->Action(ViewGoals)->isEnabled());
}

TEST_F(PreferenceCommandsTest, ShowGroupIsOfferedWithTheGridOnly)
{
    AddStudent("17", "Lee", {2003});
    ASSERT_TRUE(m_doc.m_joinImage.Open(m_doc.GetDatabase()));
    m_frame->UpdateAllViews();
    EXPECT_TRUE(m_frame->Action(ShowGroup)->isEnabled());
    m_frame->Action(ShowGroup)->trigger();
    EXPECT_EQ(m_shown, QStringList{"CDlgFilters"});
    m_frame->Action(ViewGoals)->trigger();
    EXPECT_FALSE(m_frame->Action(ShowGroup)->isEnabled());
    m_frame->Action(ViewDatabase)->trigger();
    EXPECT_TRUE(m_frame->Action(ShowGroup)->isEnabled());
}

TEST_F(PreferenceCommandsTest, AddStudentOpensTheSheetOnTheNewStudent)
{
    ASSERT_TRUE(m_doc.m_joinImage.Open(m_doc.GetDatabase()));
    // The Add Student dialog runs through the document commands' prompts, not through m_commands,
    // so the fixture's runner does not see it and it needs one of its own.
    m_documentCommands->Prompts().SetDialogRunner([](QDialog &dialog) {
        auto &add = dynamic_cast<CDlgAddStudent &>(dialog);
        add.m_strStudentID = QStringLiteral("O'Neil");
        add.m_nYear = 2005;
        return int(QDialog::Accepted);
    });
    QString opened;
    m_commands->SetSheetRunner([&](CSheetStudentEdit &sheet) {
        // The sheet is read while it is open, as its state is reached through the reference given
        // to the runner.
        opened = sheet.GetRecordSources()->GetCurrentID() + QStringLiteral("/") + QString::number(sheet.CurrentYear());
        sheet.accept();
        return sheet.result();
    });
    m_frame->Action(FrameCommands::AddStudent)->trigger();
    EXPECT_EQ(opened, "O'Neil/2005");
}

} // namespace
