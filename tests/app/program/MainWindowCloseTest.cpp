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
#include "support/ScratchXServer.h"

#include <QApplication>
#include <QWindow>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <iostream>

namespace {

const char *kDirVariable = "JOV_CLOSE_CHILD_DIR";
const char *kWindowsVariable = "JOV_CLOSE_CHILD_WINDOWS";
// Set: the first question about the unsaved changes is answered Cancel.
const char *kCancelFirstVariable = "JOV_CLOSE_CHILD_CANCEL_FIRST";
// Set: the main window is not closed but its X window destroyed, by the X server's own call.
const char *kDestroyVariable = "JOV_CLOSE_CHILD_DESTROY";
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
        // As a new report does: the project has unsaved changes.
        program.Application().GetDocument()->SetModifiedFlag(TRUE);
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
    // The unsaved changes are saved when the program asks (after a Cancel, when told).
    int questions = 0;
    const bool cancelFirst = !qEnvironmentVariableIsEmpty(kCancelFirstVariable);
    const CMessageBox::Responder previous = CMessageBox::SetResponder([&](const CMessageBox::Request &request) {
        if (request.buttons != CMessageBox::Buttons::YesNoCancel)
            return CMessageBox::Result::Ok;
        ++questions;
        return cancelFirst && questions == 1 ? CMessageBox::Result::Cancel : CMessageBox::Result::Yes;
    });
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
    CMainFrame *frame = program.Application().GetMainFrame();
    if (!qEnvironmentVariableIsEmpty(kDestroyVariable)) {
        // Destroyed once it is on the screen, as another client of the X server would.
        // A close cancelled puts the window back, in a new X window: that one is closed.
        auto *poll = new QTimer(frame);
        QObject::connect(poll, &QTimer::timeout, frame, [frame, poll, destroyed = WId(0)]() mutable {
            if (!frame->windowHandle() || !frame->windowHandle()->isExposed() || frame->winId() == destroyed)
                return;
            if (destroyed != 0) {
                poll->stop();
                std::cout << "shown again" << std::endl;
                frame->close();
                return;
            }
            destroyed = frame->winId();
            if (!CScratchXServer::DestroyWindow(*frame)) {
                poll->stop();
                return;
            }
            std::cout << "destroyed" << std::endl;
        });
        poll->start(20);
        QApplication::exec();
        std::cout << "asked " << questions << std::endl;
        CMessageBox::SetResponder(previous);
        return;
    }
    QTimer::singleShot(0, frame, [frame] {
        if (frame->close())
            return;
        // Cancelled: the program goes on as it was, until the next close.
        std::cout << (frame->isVisible() ? "kept open" : "hidden") << std::endl;
        QTimer::singleShot(100, frame, &QWidget::close);
    });
    QApplication::exec();
    std::cout << "asked " << questions << std::endl;
    CMessageBox::SetResponder(previous);
}

// Runs the child with the windows named open, until it has ended after its main window closed;
// whether it ended, whether the project was free then, and what it wrote.
struct ChildRun
{
    bool ended = false;
    bool projectFree = false;
    int exitCode = -1;
    QString output;
};

ChildRun RunChild(const QString &windows, bool cancelFirst = false,
                  QProcessEnvironment env = QProcessEnvironment::systemEnvironment())
{
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    env.insert(kDirVariable, dir.path());
    env.insert(kWindowsVariable, windows);
    if (cancelFirst)
        env.insert(kCancelFirstVariable, QStringLiteral("1"));
    const std::unique_ptr<QProcess> child = StartTestChild(env, QStringLiteral("MainWindowCloseChild.Run"));
    ChildRun run;
    // The program ends at once; the wait leaves room for a slow machine.
    run.ended = child->waitForFinished(15000);
    // Asked before a program still running is ended here, which would free it.
    run.projectFree = CProjectLock(QDir(dir.filePath(QStringLiteral("base"))).filePath(kProject)).IsHeld();
    if (!run.ended) {
        child->kill();
        child->waitForFinished();
    }
    run.output = QString::fromUtf8(child->readAllStandardOutput() + child->readAllStandardError());
    run.exitCode = child->exitStatus() == QProcess::NormalExit ? child->exitCode() : -1;
    return run;
}

class MainWindowCloseTest : public ::testing::TestWithParam<const char *>
{};

TEST_P(MainWindowCloseTest, EndsTheProgramAndFreesTheProject)
{
    const ChildRun run = RunChild(QString::fromLatin1(GetParam()));
    ASSERT_TRUE(run.output.contains(QStringLiteral("opened"))) << run.output.toStdString();
    EXPECT_TRUE(run.ended) << "still running after the main window closed";
    EXPECT_TRUE(run.projectFree) << "the project is still locked";
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
}

// The reports made it a project with unsaved changes: Cancel keeps the program and its window,
// and the next close asks again.
TEST(MainWindowCloseQuestion, CancelKeepsTheProgramAndTheNextCloseAsksAgain)
{
    const ChildRun run = RunChild(QStringLiteral("guide,reports,ownerless"), true);
    EXPECT_TRUE(run.output.contains(QStringLiteral("kept open"))) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("asked 2"))) << run.output.toStdString();
    EXPECT_TRUE(run.ended);
    EXPECT_TRUE(run.projectFree);
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
}

// The main window's X window destroyed by the X server itself, with no close asked through the
// window manager: Qt tells nothing, and the program went on with no window and the project locked.
TEST(MainWindowCloseByTheXServer, EndsTheProgramAndFreesTheProject)
{
    const CScratchXServer server;
    if (server.Display().isEmpty())
        GTEST_SKIP() << "no Xvfb to start an X server";
    QProcessEnvironment env = server.ChildEnvironment();
    env.insert(kDestroyVariable, QStringLiteral("1"));
    // The guide and reports open too: the project has unsaved changes, saved when asked.
    const ChildRun run = RunChild(QStringLiteral("guide,reports"), false, env);
    ASSERT_TRUE(run.output.contains(QStringLiteral("destroyed"))) << run.output.toStdString();
    EXPECT_TRUE(run.ended) << "still running after its main window was destroyed";
    EXPECT_TRUE(run.projectFree) << "the project is still locked";
    EXPECT_TRUE(run.output.contains(QStringLiteral("asked 1"))) << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();

    // Cancel at the question: the window is back on the screen, and its next close ends it.
    const ChildRun cancelled = RunChild(QStringLiteral("guide,reports"), true, env);
    EXPECT_TRUE(cancelled.output.contains(QStringLiteral("shown again"))) << cancelled.output.toStdString();
    EXPECT_TRUE(cancelled.output.contains(QStringLiteral("asked 2"))) << cancelled.output.toStdString();
    EXPECT_TRUE(cancelled.ended);
    EXPECT_TRUE(cancelled.projectFree);
    EXPECT_EQ(cancelled.exitCode, 0) << cancelled.output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EachKindOfWindow, MainWindowCloseTest,
                         ::testing::Values("", "guide", "reports", "ownerless", "guide,reports,ownerless"));
