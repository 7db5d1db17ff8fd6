#include "UiTestSupport.h"

#include "app/document/ui/DlgProgress.h"
#include "app/document/ui/HelpWindow.h"
#include "app/document/ui/JOVApplication.h"
#include "app/document/ui/MainFrame.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

QRect Available(const QWidget &window)
{
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen->availableGeometry();
}

// Whole on its screen, and at least as large as its layout asks (where the screen has room).
void ExpectWhole(const QWidget &window, const char *what)
{
    SCOPED_TRACE(what);
    const QRect available = Available(window);
    EXPECT_TRUE(available.contains(window.frameGeometry()))
        << window.frameGeometry().x() << "," << window.frameGeometry().y() << " " << window.frameGeometry().width()
        << "x" << window.frameGeometry().height() << " on " << available.width() << "x" << available.height();
    const QSize wanted = window.sizeHint().expandedTo(window.minimumSizeHint()).boundedTo(available.size());
    EXPECT_GE(window.width(), wanted.width());
    EXPECT_GE(window.height(), wanted.height());
}

// The program's application started with its window shown, on settings of its own.
class WindowPlacementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("settings")));
        QSettings(QStringLiteral("Ozmark"), QStringLiteral("JOV")).clear();
        CJOVApplication::StartOptions options;
        options.programFolder = m_dir.path();
        options.minimumSplashMs = 0;
        options.openFirstProject = [](CJOVApplication &) { return true; };
        ASSERT_TRUE(m_app.InitInstance(options));
        ASSERT_NE(m_app.GetMainFrame(), nullptr);
        ASSERT_TRUE(m_app.GetMainFrame()->isVisible());
    }

    void TearDown() override { QSettings(QStringLiteral("Ozmark"), QStringLiteral("JOV")).clear(); }

    // The frame dragged towards the screen's bottom right corner, partly off it.
    CMainFrame *FrameInTheCorner()
    {
        CMainFrame *frame = m_app.GetMainFrame();
        const QRect available = Available(*frame);
        frame->move(available.right() - frame->width() / 3, available.bottom() - frame->height() / 3);
        return frame;
    }

    QTemporaryDir m_dir;
    CJOVApplication m_app;
};

} // namespace

TEST_F(WindowPlacementTest, TheHelpWindowOpensWholeOnTheScreen)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("help")));
    QFile page(m_dir.filePath(QStringLiteral("help/JOVguide_1.htm")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><head><title>JOV User Guide</title></head><body><h1>JOV User Guide</h1></body></html>");
    page.close();
    CMainFrame *frame = FrameInTheCorner();
    frame->SetHelpFolders({m_dir.filePath(QStringLiteral("help"))});
    ASSERT_TRUE(frame->OnHelpTopics());
    CHelpWindow *help = frame->HelpWindow();
    ASSERT_NE(help, nullptr);
    ExpectWhole(*help, "help window");
    EXPECT_TRUE(help->grab().save(QStringLiteral("placement_help_window.png")));
}

TEST_F(WindowPlacementTest, AProgressWindowOpensAtTheSizeOfItsContent)
{
    CDlgProgress progress(nullptr);
    ExpectWhole(progress, "progress window");
    // A step of a slice bar with a long caption and its detail lines: the window grows with them.
    progress.SetStepCount(2, QStringLiteral("Slicebar Chart"));
    progress.BeginStep(3, QStringLiteral("Counting the students of every slice of every comparison group"));
    progress.Advance(QStringLiteral("Main Group: All students\nComparison: Female\nSlices: 4"), 1);
    QCoreApplication::processEvents();
    ExpectWhole(progress, "progress window under way");
    EXPECT_TRUE(progress.grab().save(QStringLiteral("placement_progress.png")));
}

// A dialog made without an owner (the report kinds' settings) opens over the main window and
// stays in front of it, wherever the main window is.
TEST_F(WindowPlacementTest, ADialogWithoutOwnerOpensWholeInFrontOfTheMainWindow)
{
    CMainFrame *frame = FrameInTheCorner();
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *text = new QLabel(QStringLiteral("A line long enough to need a dialog wider than it was made at the start"));
    layout->addWidget(text);
    dialog.resize(120, 40);
    dialog.show();
    ExpectWhole(dialog, "owner-less dialog");
    ASSERT_NE(dialog.windowHandle(), nullptr);
    EXPECT_EQ(dialog.windowHandle()->transientParent(), frame->windowHandle());
}
