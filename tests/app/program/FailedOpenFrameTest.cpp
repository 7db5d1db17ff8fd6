// A project whose student database is damaged, opened through File > Open while another project
// is on show: the main window must be left with no project, empty views and the commands that
// need a project disabled, never half of the old project.

#include "app/document/ui/UiTestSupport.h"
#include "app/program/ProjectCreationAnswers.h"

#include "app/document/JOVDoc.h"
#include "app/document/ui/DlgPasswordEnter.h"
#include "app/document/ui/DlgProjectOpen.h"
#include "app/document/ui/DocView.h"
#include "app/document/ui/FrameCommands.h"
#include "app/document/ui/JOVApplication.h"
#include "app/document/ui/JOVView.h"
#include "app/document/ui/RecordListCtrl.h"
#include "app/groups/ui/GoalListCtrl.h"
#include "app/document/ui/MainFrame.h"
#include "app/document/ui/ProjectCommands.h"
#include "app/groups/ui/ModalRunner.h"
#include "app/program/JOVProgram.h"
#include "app/reports/ReportCollection.h"
#include "app/reports/ui/JOVReportView.h"
#include "app/reports/ui/ReportListCtl.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace FrameCommands;

namespace {

class FailedOpenFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(
            UseScratchInstallation(m_dir.filePath(QStringLiteral("settings")), m_dir.filePath(QStringLiteral("base"))));
        CJOVApplication::StartOptions options = m_program.StartOptions(m_dir.path());
        options.minimumSplashMs = 0;
        options.showMainWindow = false;
        // "Broken" is made first and left behind; "Good" is the project on show.
        options.openFirstProject = [this](CJOVApplication &app) {
            m_program.Assemble(app);
            CJOVDoc *doc = app.GetDocument();
            for (const char *name : {"Broken", "Good"}) {
                const QString project = QString::fromLatin1(name);
                m_program.ProjectCommands().Prompts().SetDialogRunner(
                    [project](QDialog &dialog) { return AnswerProjectCreation(dialog, project); });
                const CMessageBoxRecorder noSave(CMessageBox::Result::No);
                if (!doc->CreateNewProject(FALSE))
                    return false;
            }
            m_program.ProjectCommands().Prompts().SetDialogRunner({});
            doc->AddStudentRecords(QStringLiteral("17"), 2003, TRUE);
            doc->AddStudentRecords(QStringLiteral("18"), 2003, TRUE);
            return true;
        };
        ASSERT_TRUE(m_app.InitInstance(options));
        m_previousRunner = CModalRunner::Install([this](QDialog &dialog) {
            m_dialogs << QString::fromLatin1(dialog.metaObject()->className());
            dialog.reject();
            return int(QDialog::Rejected);
        });
    }

    void TearDown() override { CModalRunner::Install(std::move(m_previousRunner)); }

    CMainFrame *Frame() const { return m_app.GetMainFrame(); }
    CJOVDoc *Doc() const { return m_app.GetDocument(); }

    // The rows of the view's list (the student grid once it has loaded all it will, the goal
    // list, the report list).
    int RowsShown(int mode) const
    {
        CDocView *view = Frame()->GetView(mode);
        if (!view)
            return -1;
        if (auto *grid = qobject_cast<CJOVView *>(view)) {
            while (grid->LoadNextRecord()) {
            }
            return grid->findChild<CRecordListCtrl *>()->model()->rowCount();
        }
        if (auto *reports = qobject_cast<CJOVReportView *>(view))
            return reports->GetReportList()->topLevelItemCount();
        return view->findChild<CGoalListCtrl *>()->rowCount();
    }

    // Every command of the view's menus and toolbars.
    static std::vector<int> CommandsOf(int mode)
    {
        std::vector<int> ids;
        for (const Menu &menu : LayoutOf(mode).menus)
            for (const auto *items : {&menu.items, &menu.submenu, &menu.secondSubmenu})
                for (const MenuItem &item : *items)
                    if (item.id != 0)
                        ids.push_back(item.id);
        for (const std::vector<int> *bar : {&MainToolBar(), &NewChartToolBar(), &NewReportToolBar()})
            for (const int id : *bar)
                if (id != 0 && std::find(ids.begin(), ids.end(), id) == ids.end())
                    ids.push_back(id);
        return ids;
    }

    QTemporaryDir m_dir;
    CJOVProgram m_program;
    CJOVApplication &m_app = m_program.Application();
    CModalRunner::Runner m_previousRunner;
    QStringList m_dialogs;
};

TEST_F(FailedOpenFrameTest, ADamagedProjectLeavesEmptyViewsAndDisabledCommands)
{
    // "Good" on show with its students, a goal list, a report folder, the report view open.
    ASSERT_TRUE(Doc()->IsProjectOpen());
    ASSERT_TRUE(Doc()->GetReportCollection<CReportCollection>()->AddFolder(QStringLiteral("Math")));
    Frame()->UpdateAllViews();
    EXPECT_EQ(RowsShown(DatabaseMode), 2);
    Frame()->Action(ViewGoals)->trigger();
    Frame()->Action(ViewReports)->trigger();
    ASSERT_EQ(Frame()->GetViewMode(), ReportMode);
    EXPECT_EQ(RowsShown(ReportMode), 1);
    EXPECT_TRUE(Frame()->Action(NewBar)->isEnabled());

    QFile damaged(QDir(m_dir.filePath(QStringLiteral("base/Broken"))).filePath(QStringLiteral("Broken.mdb")));
    ASSERT_TRUE(damaged.exists());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write(QByteArray(4096, 'x'));
    damaged.close();

    // File > Open, "Broken" chosen; the save question answered No.
    CMessageBoxRecorder boxes(CMessageBox::Result::No);
    QStringList prompts;
    m_program.ProjectCommands().Prompts().SetDialogRunner([&prompts](QDialog &dialog) {
        prompts << QString::fromLatin1(dialog.metaObject()->className());
        if (auto *chooser = qobject_cast<CDlgProjectOpen *>(&dialog)) {
            chooser->ProjectList()->setCurrentIndex(chooser->ProjectList()->findText(QStringLiteral("Broken")));
            dialog.accept();
        } else {
            dialog.reject();
        }
        return dialog.result();
    });
    Frame()->Action(FileOpen)->trigger();
    m_program.ProjectCommands().Prompts().SetDialogRunner({});

    EXPECT_EQ(prompts, QStringList{QStringLiteral("CDlgProjectOpen")}) << "no password is asked for";
    EXPECT_FALSE(Doc()->IsProjectOpen());
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("JOV"));
    EXPECT_FALSE(boxes.Texts().isEmpty()) << "the failure is told";
    EXPECT_FALSE(boxes.Texts().contains(QStringLiteral("Database not yet open - error!")))
        << boxes.Texts().join(" | ").toStdString();

    // The grid is on show, and every view is empty: no students, goals, reports or folders of
    // the old project, no report window.
    EXPECT_EQ(Frame()->GetViewMode(), DatabaseMode);
    for (const int mode : {DatabaseMode, GoalMode, ReportMode})
        EXPECT_EQ(RowsShown(mode), 0) << "view " << mode;
    auto *reports = qobject_cast<CJOVReportView *>(Frame()->GetView(ReportMode));
    ASSERT_NE(reports, nullptr);
    EXPECT_TRUE(reports->GetReportWindows().empty());

    // Only the commands that start or end a session, show a view or help stay enabled, on
    // every view (each is brought up directly: from an empty grid the menu offers none).
    for (const int mode : {DatabaseMode, GoalMode, ReportMode}) {
        if (mode == DatabaseMode)
            Frame()->OnViewDatabase();
        else if (mode == GoalMode)
            Frame()->OnViewGoals();
        else
            Frame()->OnViewReports();
        ASSERT_EQ(Frame()->GetViewMode(), mode);
        EXPECT_EQ(RowsShown(mode), 0) << "view " << mode;
        for (const int id : CommandsOf(mode)) {
            const QAction *action = Frame()->Action(id);
            ASSERT_NE(action, nullptr) << id;
            if (NeedsProject(id)) {
                EXPECT_FALSE(action->isEnabled()) << "view " << mode << ": " << TextOf(id);
            }
        }
        for (const int id : {FileNew, FileOpen, Exit, HelpTopics})
            EXPECT_TRUE(Frame()->Action(id)->isEnabled()) << TextOf(id);
    }

    // With the report view on show, a chart command reached anyway (a shortcut, a stale
    // button) opens no dialog and shows no message.
    ASSERT_EQ(Frame()->GetViewMode(), ReportMode);
    const size_t boxesBefore = boxes.Requests().size();
    for (const int id : {NewBar, NewTable, NewLineGraph, NewHistogram, ShowChart})
        Frame()->Action(id)->trigger();
    EXPECT_TRUE(m_dialogs.isEmpty()) << m_dialogs.join(", ").toStdString();
    EXPECT_EQ(boxes.Requests().size(), boxesBefore) << boxes.Texts().join(" | ").toStdString();

    // The next open of a sound project brings the commands back.
    m_program.ProjectCommands().Prompts().SetDialogRunner([](QDialog &dialog) {
        if (auto *chooser = qobject_cast<CDlgProjectOpen *>(&dialog))
            chooser->ProjectList()->setCurrentIndex(chooser->ProjectList()->findText(QStringLiteral("Good")));
        else if (auto *password = qobject_cast<CDlgPasswordEnter *>(&dialog))
            password->PasswordEdit()->setText(QStringLiteral("goodpass1"));
        dialog.accept();
        return dialog.result();
    });
    Frame()->Action(FileOpen)->trigger();
    m_program.ProjectCommands().Prompts().SetDialogRunner({});
    EXPECT_TRUE(Doc()->IsProjectOpen());
    EXPECT_EQ(RowsShown(DatabaseMode), 2);
    for (const int id : {FileSave, SaveAs, SchoolProfile})
        EXPECT_TRUE(Frame()->Action(id)->isEnabled()) << TextOf(id);
}

} // namespace
