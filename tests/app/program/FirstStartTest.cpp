/*
 * Starts the whole program on scratch settings in a temporary folder and checks its toolbar
 * pictures, its help window and where its windows are placed. The fixture passes InitInstance a
 * callback that assembles the program and, on the first start, creates a project with scripted
 * answers. A test may drop m_program and call Start again on the same folder to see what survives
 * a restart. The last test starts no program and only compares rectangles.
 */
#include "app/document/ui/UiTestSupport.h"
#include "app/program/ProjectCreationAnswers.h"

#include "app/document/JOVDoc.h"
#include "app/document/ui/DlgPasswordNew.h"
#include "app/document/ui/DlgProjectName.h"
#include "app/document/ui/DlgUserInfo.h"
#include "app/document/ui/FrameCommands.h"
#include "app/document/ui/HelpWindow.h"
#include "app/document/ui/JOVApplication.h"
#include "app/document/ui/MainFrame.h"
#include "app/document/ui/ProjectCommands.h"
#include "app/program/JOVProgram.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

#include <gtest/gtest.h>

using namespace FrameCommands;

namespace {

int AnswerCreation(QDialog &dialog)
{
    return AnswerProjectCreation(dialog, QStringLiteral("First"));
}

// Pixels a picture actually covers.
int InkOf(const QImage &image)
{
    // Any alpha above 0 counts, faint edges included, so a fully transparent picture of the right
    // size gives 0.
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return ink;
}

// The program as it ships, started on settings of its own (a first start), its window shown.
class FirstStartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(
            UseScratchInstallation(m_dir.filePath(QStringLiteral("settings")), m_dir.filePath(QStringLiteral("base"))));
        Start();
    }

    // A later start opens no project, so that nothing asks about the one left behind.
    void Start(bool createProject = true)
    {
        // The program is stored first because the callback below reaches it through m_program. The
        // scratch folders are set up in SetUp alone, so a second call finds what the previous run
        // left.
        m_program = std::make_unique<CJOVProgram>();
        CJOVApplication::StartOptions options = m_program->StartOptions(m_dir.path());
        options.minimumSplashMs = 0;
        options.openFirstProject = [this, createProject](CJOVApplication &app) {
            m_program->Assemble(app);
            if (!createProject)
                return true;
            // The scripted answers are in place only while the project is created; the empty
            // runner afterwards takes them away.
            m_program->ProjectCommands().Prompts().SetDialogRunner(AnswerCreation);
            const bool opened = app.GetDocument()->CreateNewProject(FALSE);
            m_program->ProjectCommands().Prompts().SetDialogRunner({});
            return opened;
        };
        ASSERT_TRUE(m_program->Application().InitInstance(options));
    }

    CMainFrame *Frame() const { return m_program->Application().GetMainFrame(); }

    QTemporaryDir m_dir;
    // Declared after m_dir so that it is destroyed first, before the folder it works in is
    // removed.
    std::unique_ptr<CJOVProgram> m_program;
};

} // namespace

TEST_F(FirstStartTest, WindowOpensLargeWithPicturesAndItsHelp)
{
    CMainFrame *frame = Frame();
    ASSERT_TRUE(frame->isVisible());
    EXPECT_GE(frame->width(), CMainFrame::kMinimumWidth);
    EXPECT_GE(frame->height(), CMainFrame::kMinimumHeight);

    // Every button shows a drawn picture, sharp at twice and four times its size. The pictures
    // at 40 pixels and the window are saved under the build folder for a look.
    QImage sheet(10 * 44, 3 * 44, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int placed = 0;
    for (const QToolBar *bar : {frame->MainToolBar(), frame->NewChartToolBar(), frame->NewReportToolBar()}) {
        for (QAction *action : bar->actions()) {
            if (action->isSeparator())
                continue;
            SCOPED_TRACE(action->toolTip().toStdString());
            ASSERT_FALSE(action->icon().isNull());
            for (const int size : {20, 40, 80}) {
                const QImage picture = action->icon().pixmap(QSize(size, size)).toImage();
                EXPECT_EQ(picture.size(), QSize(size, size));
                // More than a twentieth of the area must be covered: over 20 pixels at size 20, 80
                // at 40 and 320 at 80.
                EXPECT_GT(InkOf(picture), size * size / 20);
            }
            // Ten cells of 44 pixels to a row, with a margin of 2: picture 13 goes to x = 2 + 3 *
            // 44 = 134, y = 2 + 44 = 46. The three rows hold 30 pictures.
            painter.drawPixmap(2 + placed % 10 * 44, 2 + placed / 10 * 44, action->icon().pixmap(QSize(40, 40)));
            ++placed;
        }
    }
    painter.end();
    EXPECT_TRUE(sheet.save(QStringLiteral("toolbar_pictures.png")));
    EXPECT_TRUE(frame->grab().save(QStringLiteral("first_start.png")));

    frame->Action(HelpTopics)->trigger();
    CHelpWindow *help = frame->HelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->Browser()->source().fileName(), QStringLiteral("JOVguide_1.htm"));
    EXPECT_TRUE(help->Browser()->toPlainText().contains(QStringLiteral("JOV User Guide")));
}

// However small the user made it: a laptop's screen has less room than the first start takes.
TEST_F(FirstStartTest, WindowKeepsItsSizeAndPlaceForTheNextStart)
{
    for (const QRect placed : {QRect(QPoint(40, 30), QSize(1100, 760)), QRect(QPoint(60, 90), QSize(820, 560))}) {
        SCOPED_TRACE(placed.height());
        Frame()->setGeometry(placed);
        {
            // Questions asked on closing are answered No. The old program is destroyed here
            // because Start, assigning over m_program, would build the new one while the old still
            // lived.
            CMessageBoxRecorder boxes(CMessageBox::Result::No);
            Frame()->close();
            m_program.reset();
        }
        Start(false);
        EXPECT_EQ(Frame()->geometry(), placed);
    }
}

TEST_F(FirstStartTest, DialogWithoutOwnerOpensCentredOnTheWindow)
{
    Frame()->setGeometry(QRect(QPoint(100, 50), QSize(1200, 800)));
    QDialog dialog;
    dialog.resize(300, 200);
    dialog.show();
    QApplication::processEvents();
    // Centres are rounded to whole pixels, so each axis may be off by one.
    EXPECT_LE((dialog.frameGeometry().center() - Frame()->frameGeometry().center()).manhattanLength(), 2);
}

TEST(MainFramePlacement, FirstStartTakesMostOfTheScreenAndRoomForTheViewsWhereItHasIt)
{
    struct Case
    {
        QRect available;
        QRect expected;
    };
    // Normally nine tenths of each side, centred: 1920 by 1040 gives 1728 by 936 with margins of
    // 96 and 52. At 1280 by 720 nine tenths of the height would be 648, but 700 is expected,
    // leaving 10 above and below. An 800 by 600 area is filled whole. The last area begins at x =
    // 1920, and the result keeps that offset.
    const Case cases[] = {
        {QRect(0, 0, 1920, 1040), QRect(96, 52, 1728, 936)},
        {QRect(0, 0, 800, 600), QRect(0, 0, 800, 600)},
        {QRect(0, 0, 1280, 720), QRect(64, 10, 1152, 700)},
        {QRect(1920, 0, 1280, 1000), QRect(1920 + 64, 50, 1152, 900)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CMainFrame::DefaultGeometry(c.available), c.expected) << c.available.width();
}
