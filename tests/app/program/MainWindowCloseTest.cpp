// Closing the main window ends the program, whatever other window of it is open. Each run is a
// real process: this test binary again, running only the Child test, which starts the program
// as main() does, opens the windows it is told, closes the main window as its close box does and
// runs the event loop until the program ends.

#include "app/document/ui/UiTestSupport.h"
#include "app/program/ProjectCreationAnswers.h"

#include "app/document/JOVDoc.h"
#include "app/document/ui/HelpWindow.h"
#include "app/document/ui/FrameCommands.h"
#include "app/document/ui/JOVApplication.h"
#include "app/document/ui/MainFrame.h"
#include "app/document/ui/ProjectCommands.h"
#include "app/program/JOVProgram.h"
#include "app/reports/Report.h"
#include "app/reports/ReportCollection.h"
#include "app/reports/ui/JOVReportView.h"
#include "platform/base/ProjectLock.h"
#include "support/KilledRuns.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <iostream>

namespace {

const char *kDirVariable = "JOV_CLOSE_CHILD_DIR";
const char *kWindowsVariable = "JOV_CLOSE_CHILD_WINDOWS";
const QString kProject = QStringLiteral("Elm");

int AnswerCreation(QDialog &dialog)
{
    return AnswerProjectCreation(dialog, kProject);
}

// A report that draws nothing but is drawn: its window opens and stays.
class CQuietReport : public CReport
{
public:
    BOOL Draw(CDC *, CRect) override { return TRUE; }
};

// Opens a window of the kind named, with the program started and its project open.
void OpenWindow(const QString &kind, CJOVProgram &program)
{
    CMainFrame *frame = program.Application().GetMainFrame();
    if (kind == QStringLiteral("guide")) {
        ASSERT_TRUE(frame->OnHelpTopics());
    } else if (kind == QStringLiteral("reports")) {
        frame->OnViewReports();
        auto *view = dynamic_cast<CJOVReportView *>(frame->GetActiveView());
        ASSERT_NE(view, nullptr);
        for (int i = 0; i < 3; ++i) {
            auto report = std::make_unique<CQuietReport>();
            report->SetComputed(TRUE);
            CReport *shown = report.get();
            view->GetCollection()->AddReport(std::move(report));
            ASSERT_TRUE(view->ShowReportWindow(shown));
        }
    } else if (kind == QStringLiteral("ownerless")) {
        // A window of the program left open without an owner, under the main window: what
        // closes with the main window alone by Qt's rule for the last window would keep the
        // program running unseen.
        auto *window = new CHelpWindow(nullptr);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        frame->raise();
    } else {
        FAIL() << "no window kind " << kind.toStdString();
    }
}

} // namespace

// The child's part; skipped when the test binary runs on its own.
TEST(MainWindowCloseChild, Run)
{
    if (qEnvironmentVariableIsEmpty(kDirVariable))
        GTEST_SKIP() << "runs only as a child of the other tests of MainWindowCloseTest";
    const QDir dir(qEnvironmentVariable(kDirVariable));
    ASSERT_TRUE(UseScratchInstallation(dir.filePath(QStringLiteral("settings")), dir.filePath(QStringLiteral("base"))));
    // The unsaved changes are saved when the program asks.
    CMessageBoxRecorder boxes(CMessageBox::Result::Yes);
    CJOVProgram program;
    CJOVApplication::StartOptions options = program.StartOptions(dir.path());
    options.minimumSplashMs = 0;
    options.openFirstProject = [&program](CJOVApplication &app) {
        program.Assemble(app);
        program.ProjectCommands().Prompts().SetDialogRunner(AnswerCreation);
        const bool opened = app.GetDocument()->CreateNewProject(FALSE);
        program.ProjectCommands().Prompts().SetDialogRunner({});
        return opened;
    };
    ASSERT_TRUE(program.Application().InitInstance(options));
    for (const QString &kind : qEnvironmentVariable(kWindowsVariable).split(QLatin1Char(','), Qt::SkipEmptyParts))
        OpenWindow(kind, program);
    std::cout << "opened" << std::endl;
    QTimer::singleShot(0, program.Application().GetMainFrame(), &QWidget::close);
    QApplication::exec();
}

class MainWindowCloseTest : public ::testing::TestWithParam<const char *>
{};

TEST_P(MainWindowCloseTest, EndsTheProgramAndFreesTheProject)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kDirVariable, dir.path());
    env.insert(kWindowsVariable, QString::fromLatin1(GetParam()));
    const std::unique_ptr<QProcess> child = StartTestChild(env, QStringLiteral("MainWindowCloseChild.Run"));
    // The program ends at once; the wait leaves room for a slow machine.
    const bool ended = child->waitForFinished(15000);
    // Asked before a program still running is ended here, which would free it.
    const bool free = CProjectLock(QDir(dir.filePath(QStringLiteral("base"))).filePath(kProject)).IsHeld();
    const QString output = QString::fromUtf8(child->readAllStandardOutput() + child->readAllStandardError());
    if (!ended) {
        child->kill();
        child->waitForFinished();
    }
    ASSERT_TRUE(output.contains(QStringLiteral("opened"))) << output.toStdString();
    EXPECT_TRUE(ended) << "still running after the main window closed";
    EXPECT_TRUE(free) << "the project is still locked";
    EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child->exitCode(), 0) << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EachKindOfWindow, MainWindowCloseTest,
                         ::testing::Values("", "guide", "reports", "ownerless", "guide,reports,ownerless"));
