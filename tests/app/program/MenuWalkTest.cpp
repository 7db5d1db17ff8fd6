#include "app/document/ui/UiTestSupport.h"
#include "app/program/OneStudentProject.h"

#include "app/document/JOVDoc.h"
#include "app/document/ui/DlgPasswordNew.h"
#include "app/document/ui/DlgProjectName.h"
#include "app/document/ui/DlgUserInfo.h"
#include "app/document/ui/DocView.h"
#include "app/document/ui/FrameCommands.h"
#include "app/document/ui/JOVApplication.h"
#include "app/document/ui/MainFrame.h"
#include "app/document/ui/ProjectCommands.h"
#include "app/program/JOVProgram.h"
#include "app/reports/ui/ViewFactory.h"
#include "app/studentreports/SchoolPerformanceDialogs.h"
#include "platform/dao/DaoDatabase.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace FrameCommands;

namespace {

// Commands whose work belongs to parts of the program not built yet: they must be shown
// disabled, never enabled doing nothing.
const std::set<int> kNotBuilt = {Undo, Cut, Paste};
// Enabled only while there is something to act on (Copy: a report on show; Print and
// Print Preview: a view that prints, which the goal view is not).
const std::set<int> kNeedsSelection = {Copy, Print, PrintPreview};

// The program as main() puts it together, on a fresh copy of the student database, with
// every dialog and message box answered by closing it.
class MenuWalkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(
            UseScratchInstallation(m_dir.filePath(QStringLiteral("settings")), m_dir.filePath(QStringLiteral("base"))));
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("help"))));
        QFile help(m_dir.filePath(QStringLiteral("help/JOVguide_1.htm")));
        ASSERT_TRUE(help.open(QIODevice::WriteOnly));
        help.close();

        CJOVApplication::StartOptions options;
        options.programFolder = m_dir.path();
        options.minimumSplashMs = 0;
        options.showMainWindow = false;
        options.viewFactory = MakeJOVView;
        options.helpFolders = {m_dir.filePath(QStringLiteral("help"))};
        options.openFirstProject = [this](CJOVApplication &app) {
            return AssembleOneStudentProject(m_program, app, QStringLiteral("Walk"));
        };
        ASSERT_TRUE(m_app.InitInstance(options));
        Frame()->SetHelpFolders({m_dir.filePath(QStringLiteral("help"))});
        Frame()->SetHelpOpener([this](const QUrl &) {
            ++m_nEffects;
            return true;
        });
    }

    CMainFrame *Frame() const { return m_app.GetMainFrame(); }

    // Triggers the command and tells whether anything came of it: a dialog or message box,
    // another view, a changed check mark or document.
    bool Runs(int id)
    {
        QAction *action = Frame()->Action(id);
        m_nEffects = 0;
        // Saving shows in the modified flag it clears.
        if (id == FileSave)
            m_app.GetDocument()->SetModifiedFlag(TRUE);
        const int mode = Frame()->GetViewMode();
        const bool checked = action->isChecked();
        const BOOL modified = m_app.GetDocument()->IsModified();
        QTimer closer;
        closer.setInterval(5);
        QObject::connect(&closer, &QTimer::timeout, [this] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                ++m_nEffects;
                dialog->done(QDialog::Rejected);
            }
        });
        closer.start();
        CMessageBoxRecorder boxes(CMessageBox::Result::Cancel);
        action->trigger();
        closer.stop();
        m_nEffects += static_cast<int>(boxes.Requests().size());
        return m_nEffects > 0 || Frame()->GetViewMode() != mode || action->isChecked() != checked ||
               m_app.GetDocument()->IsModified() != modified;
    }

    QTemporaryDir m_dir;
    CJOVProgram m_program;
    CJOVApplication &m_app = m_program.Application();
    int m_nEffects = 0;
};

TEST_F(MenuWalkTest, EveryShownCommandIsEnabledExactlyWhenItsWorkIsBuiltAndDoesIt)
{
    // Commands that end or replace the session are checked for being served only.
    const std::set<int> notTriggered = {Exit, FileNew, FileOpen, SaveAs, ClearIsrPrintJobs};
    QStringList idle, wronglyDisabled, wronglyEnabled;
    for (const int mode : {DatabaseMode, GoalMode, ReportMode}) {
        Frame()->Action(mode == DatabaseMode ? ViewDatabase : mode == GoalMode ? ViewGoals : ViewReports)->trigger();
        ASSERT_EQ(Frame()->GetViewMode(), mode);
        const QString where = QStringLiteral("view %1: ").arg(mode);
        std::vector<int> ids;
        for (const Menu &menu : LayoutOf(mode).menus) {
            for (const auto *items : {&menu.items, &menu.submenu, &menu.secondSubmenu})
                for (const MenuItem &item : *items)
                    if (item.id != 0)
                        ids.push_back(item.id);
        }
        // The toolbars on show with the view.
        std::vector<const std::vector<int> *> bars = {&MainToolBar()};
        if (LayoutOf(mode).reportToolBars)
            bars.insert(bars.end(), {&NewChartToolBar(), &NewReportToolBar()});
        for (const std::vector<int> *bar : bars) {
            for (const int id : *bar) {
                if (id != 0 && std::find(ids.begin(), ids.end(), id) == ids.end())
                    ids.push_back(id);
            }
        }
        for (const int id : ids) {
            const QString name = where + QString::fromUtf8(TextOf(id));
            QAction *action = Frame()->Action(id);
            ASSERT_NE(action, nullptr);
            // The school performance report waits for the dialogs the program lends it.
            const bool builtHere =
                !kNotBuilt.count(id) && (id != NewSchoolPerformance || SchoolPerformanceDialogs().runSetup);
            if (!action->isEnabled()) {
                const bool waits = (kNeedsSelection.count(id) && (id == Copy || mode == GoalMode)) ||
                                   (id == ShowGroup && mode != DatabaseMode);
                if (builtHere && !waits)
                    wronglyDisabled << name;
                continue;
            }
            if (!builtHere) {
                wronglyEnabled << name;
                continue;
            }
            // The view commands of the view on show change nothing, by design.
            const bool ownView = (id == ViewDatabase && mode == DatabaseMode) ||
                                 (id == ViewGoals && mode == GoalMode) || (id == ViewReports && mode == ReportMode);
            if (notTriggered.count(id) || ownView)
                continue;
            if (!Runs(id))
                idle << name;
            // A command may have switched the view: go back to the one walked.
            Frame()
                ->Action(mode == DatabaseMode ? ViewDatabase
                         : mode == GoalMode   ? ViewGoals
                                              : ViewReports)
                ->trigger();
        }
    }
    EXPECT_TRUE(idle.isEmpty()) << "enabled but doing nothing: " << idle.join(", ").toStdString();
    EXPECT_TRUE(wronglyDisabled.isEmpty()) << "disabled although built: " << wronglyDisabled.join(", ").toStdString();
    EXPECT_TRUE(wronglyEnabled.isEmpty()) << "enabled although not built: " << wronglyEnabled.join(", ").toStdString();
}

} // namespace
