/*
 * Drives the main window, the stored settings and the application's start-up through their public
 * calls and checks the state a user would meet. The frame tests share a fixture that owns a
 * CMainFrame and counts its ViewsUpdated signals, so a test switches views by action or by slot
 * and then compares menus, panes, toolbars or that count. The settings tests work on the QSettings
 * store itself, which their fixture clears before and after each test, and use a temporary
 * directory as the program folder. Two plain tests at the end cover the message box recorder and
 * the label font.
 */
#include "UiTestSupport.h"

#include "app/document/ui/AppSettings.h"
#include "app/document/ui/FrameCommands.h"
#include "app/document/ui/JOVApplication.h"
#include "app/document/ui/JOVView.h"
#include "app/document/ui/MainFrame.h"
#include "app/base/UserMessage.h"
#include "platform/ui/LabelFont.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolBar>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using namespace FrameCommands;

class MainFrameFixture : public ::testing::Test
{
protected:
    MainFrameFixture()
    {
        // The frame is already constructed here, so signals from its constructor are not counted
        // and each test starts from 0. Capturing this is sound because the frame that sends the
        // signal is a member of the same object.
        QObject::connect(&m_frame, &CMainFrame::ViewsUpdated, [this] { ++m_nUpdates; });
        m_frame.resize(900, 600);
    }

    CMainFrame m_frame;
    int m_nUpdates = 0;
};

TEST_F(MainFrameFixture, StartsOnTheDatabaseView)
{
    EXPECT_EQ(m_frame.GetViewMode(), DatabaseMode);
    EXPECT_NE(qobject_cast<CJOVView *>(m_frame.GetActiveView()), nullptr);
    EXPECT_EQ(m_frame.MenuTitles(), (QStringList{"&File", "&Edit", "&View", "Database", "&Preferences", "&Help"}));
    EXPECT_EQ(m_frame.GetVisiblePaneCount(), 6);
    // Indexed by pane number. Panes 1 and 2 hold the year and group texts, which
    // DatabaseViewShowsTheDocumentsYearAndGroup changes through the frame's fields.
    const QStringList panes = {"", "All Years", "All Students", "0", "0", "Done"};
    for (int pane = 0; pane < 6; ++pane)
        EXPECT_EQ(m_frame.GetPaneText(pane), panes[pane]);
    EXPECT_TRUE(m_frame.Action(ViewDatabase)->isChecked());
}

TEST_F(MainFrameFixture, SwitchesMenusPanesAndToolbars)
{
    struct Case
    {
        int mode;
        QStringList menus;
        int panes;
        bool reportBars;
    };
    // Row order matters. The frame starts on the Database view, so beginning with Goals makes each
    // row a real switch, which gives the three updates counted at the end.
    const Case cases[] = {
        {GoalMode, {"&File", "&Edit", "&View", "Goals", "&Help"}, 1, false},
        {ReportMode, {"&File", "&Edit", "&View", "&Reports", "&Preferences", "&Help"}, 2, true},
        {DatabaseMode, {"&File", "&Edit", "&View", "Database", "&Preferences", "&Help"}, 6, false},
    };
    // QWidget::isVisible is true only when the parents are shown as well, so without this call the
    // toolbar checks of the Reports row would fail.
    m_frame.show();
    for (const Case &c : cases) {
        m_frame.Action(c.mode == GoalMode ? ViewGoals : c.mode == ReportMode ? ViewReports : ViewDatabase)->trigger();
        EXPECT_EQ(m_frame.GetViewMode(), c.mode);
        EXPECT_EQ(m_frame.MenuTitles(), c.menus);
        EXPECT_EQ(m_frame.GetVisiblePaneCount(), c.panes);
        EXPECT_EQ(m_frame.NewChartToolBar()->isVisible(), c.reportBars);
        EXPECT_EQ(m_frame.NewReportToolBar()->isVisible(), c.reportBars);
        EXPECT_EQ(m_frame.GetActiveView(), m_frame.GetView(c.mode));
        // Each view words its commands its own way ("About JOV..." in the Goals view only).
        for (const Menu &menu : LayoutOf(c.mode).menus) {
            for (const MenuItem &item : menu.items) {
                // Entries with id 0 are left out. For the others the action's text must have been
                // changed to the wording of the view now shown, since one action serves several
                // views.
                if (item.id != 0) {
                    EXPECT_EQ(m_frame.Action(item.id)->text(), QString::fromUtf8(item.text)) << c.mode;
                }
            }
        }
        EXPECT_EQ(m_frame.Action(About)->text(), c.mode == GoalMode ? "&About JOV..." : "&About JOV");
    }
    // The Database view is showing again at this point, so non-null pointers mean the other two
    // views outlived the switch away from them.
    EXPECT_NE(m_frame.GetView(GoalMode), nullptr);
    EXPECT_NE(m_frame.GetView(ReportMode), nullptr);
    EXPECT_EQ(m_nUpdates, 3);
}

TEST_F(MainFrameFixture, KeepsViewsAliveAndIgnoresTheShownOne)
{
    // The pointers are kept to compare identity: coming back to a view must give the same object,
    // not a newly built one.
    CDocView *database = m_frame.GetActiveView();
    m_frame.OnViewDatabase();
    EXPECT_EQ(m_nUpdates, 0);

    m_frame.OnViewGoals();
    CDocView *goals = m_frame.GetActiveView();
    m_frame.OnViewDatabase();
    m_frame.OnViewGoals();
    EXPECT_EQ(m_frame.GetActiveView(), goals);
    m_frame.OnViewDatabase();
    EXPECT_EQ(m_frame.GetActiveView(), database);
}

TEST_F(MainFrameFixture, DatabaseViewShowsTheDocumentsYearAndGroup)
{
    // Requesting the view already shown causes no update, so the test leaves the Database view
    // before it sets the texts. The switch back must then carry them into panes 1 and 2.
    m_frame.OnViewReports();
    m_frame.m_strYearText = "2001";
    m_frame.m_strGroupText = "Grade 5";
    m_frame.OnViewDatabase();
    EXPECT_EQ(m_frame.GetPaneText(1), "2001");
    EXPECT_EQ(m_frame.GetPaneText(2), "Grade 5");
}

TEST_F(MainFrameFixture, CommandsWithoutAHandlerAreDisabled)
{
    EXPECT_FALSE(m_frame.Action(AddStudent)->isEnabled());
    EXPECT_FALSE(m_frame.Action(Undo)->isEnabled());
    int runs = 0;
    // Setting a handler is what enables the action. The lambda refers to a local counter while the
    // frame outlives the test body, so the action must not be triggered after the body ends.
    m_frame.SetCommandHandler(AddStudent, [&runs] { ++runs; });
    EXPECT_TRUE(m_frame.Action(AddStudent)->isEnabled());
    m_frame.Action(AddStudent)->trigger();
    EXPECT_EQ(runs, 1);
}

TEST_F(MainFrameFixture, PrintSetupOfEveryMenuChoosesThePageThePrintCommandsStartFrom)
{
    int shown = 0;
    // The runner is handed the dialog and decides its result, so no modal window waits for input.
    // The reference cast throws if the command passes another kind of dialog, which fails the
    // test.
    m_frame.SetPrintSetupRunner([&shown](QDialog &dialog) {
        auto &setup = dynamic_cast<QPageSetupDialog &>(dialog);
        setup.printer()->setPageOrientation(QPageLayout::Landscape);
        ++shown;
        return int(QDialog::Accepted);
    });
    for (const int id : {PrintSetupDatabase, PrintSetup}) {
        ASSERT_TRUE(m_frame.Action(id)->isEnabled());
        m_frame.Action(id)->trigger();
    }
    EXPECT_EQ(shown, 2);
    // A new QPrinter normally starts in portrait, so landscape here shows that the choice accepted
    // in the dialog was kept by the frame and copied over.
    QPrinter printer;
    m_frame.ApplyPrintSetup(printer);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
}

TEST_F(MainFrameFixture, StatusPromptsAndToolTipsAreTheCommandsOwn)
{
    // An empty prompt means the command must have no status tip. The trailing space in the Edit
    // Variable prompt is part of the expected text.
    const struct
    {
        int id;
        const char *prompt;
        const char *tip; // null: not on a toolbar
    } cases[] = {{AddStudent, "Add a new student to the database", nullptr},
                 {SortRecords, "Sorts the records in the database", nullptr},
                 {DeleteAllStudents, "", nullptr},
                 {ShowGroup, "Select different groups of students to display", "Groups"},
                 {ViewReports, "Switch to Report View", "Reports"},
                 {ViewGoals, "Switch to Goal View", "Goals"},
                 {EditVariable, "Edit Variable ", "Edit Variable"},
                 {SchoolProfile, "", nullptr}};
    for (const auto &c : cases) {
        EXPECT_EQ(m_frame.Action(c.id)->statusTip(), QString::fromUtf8(c.prompt)) << c.id;
        // A QAction without its own tool tip returns one derived from its text, so rows with a
        // null tip are skipped rather than compared with an empty string.
        if (c.tip) {
            EXPECT_EQ(m_frame.Action(c.id)->toolTip(), QString::fromUtf8(c.tip)) << c.id;
        }
    }
}

TEST_F(MainFrameFixture, HelpOpensTheTopicPage)
{
    QTemporaryDir help;
    QFile page(QDir(help.path()).filePath("JOVguide_1.htm"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();

    QUrl opened;
    // Records the address instead of opening a browser; the returned true counts as a successful
    // opening.
    m_frame.SetHelpOpener([&opened](const QUrl &url) {
        opened = url;
        return true;
    });
    // The first folder does not exist, so the search has to move on to the second, where the page
    // was created.
    m_frame.SetHelpFolders({help.path() + "/none", help.path()});
    EXPECT_TRUE(m_frame.OnHelpTopics());
    EXPECT_EQ(opened.toLocalFile(), QFileInfo(page).absoluteFilePath());

    // With no folder left that holds the page, the call must report failure.
    m_frame.SetHelpFolders({help.path() + "/none"});
    EXPECT_FALSE(m_frame.OnHelpTopics());
}

TEST_F(MainFrameFixture, Screenshot)
{
    m_frame.show();
    m_frame.OnViewReports();
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath("../mainframe-reports.png");
    EXPECT_TRUE(m_frame.grab().save(path));
    m_frame.OnViewDatabase();
    // Lets events queued by the view switch, such as layout requests, be handled before the window
    // is grabbed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(
        m_frame.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("../mainframe-database.png")));
}

class SettingsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clearing first as well as in TearDown keeps values left by an aborted run from changing
        // what counts as a first start. A failed assertion in SetUp makes GoogleTest skip the test
        // body.
        QSettings(QStringLiteral("Ozmark"), QStringLiteral("JOV")).clear();
        ASSERT_TRUE(m_program.isValid());
    }
    void TearDown() override { QSettings(QStringLiteral("Ozmark"), QStringLiteral("JOV")).clear(); }

    static void Write(const QString &key, const QString &value)
    {
        // The temporary QSettings object passes its change on when it is destroyed, so a later
        // Load through another object sees it.
        QSettings(QStringLiteral("Ozmark"), QStringLiteral("JOV")).setValue(key, value);
    }

    QTemporaryDir m_program;
};

TEST_F(SettingsFixture, FirstStartTakesTheDocumentsFolderAndTheProgramsBin)
{
    CJOVApp app;
    CAppSettings::Load(app, m_program.path());
    EXPECT_EQ(app.m_strBaseDirectory, CAppSettings::DefaultBaseDirectory());
    EXPECT_TRUE(app.m_strBaseDirectory.endsWith(QStringLiteral("JOV Projects")));
    EXPECT_EQ(app.m_strBinPath, QDir(m_program.path()).filePath("Bin"));
    // A project that was never stored loads as a single space, whereas one dropped for a missing
    // file loads as an empty string, as the next test shows. Code testing for "no project" meets
    // both.
    EXPECT_EQ(app.m_strShortProject, " ");
    EXPECT_EQ(app.m_strCurrentProject, " ");
    EXPECT_EQ(app.m_strDatabaseName, " ");

    const CAppSettings::Preferences preferences = CAppSettings::LoadPreferences();
    EXPECT_EQ(preferences.recomputeReports, 1);
    EXPECT_EQ(preferences.recordCutoff, 10);
}

TEST_F(SettingsFixture, ProjectWithoutItsDdfIsForgotten)
{
    const QDir folder(QDir(m_program.path()).filePath("North"));
    ASSERT_TRUE(folder.mkpath("."));
    QFile mdb(folder.filePath("North.mdb"));
    ASSERT_TRUE(mdb.open(QIODevice::WriteOnly));
    mdb.close();
    Write("Settings/Current Project", folder.path());
    Write("Settings/Database Name", mdb.fileName());
    Write("Settings/Short Project", "North");

    {
        // The first Load blanks the fields of this object but leaves the stored keys alone: once
        // the .ddf exists, the second Load finds North again without anything being rewritten.
        CJOVApp app;
        CAppSettings::Load(app, m_program.path());
        EXPECT_EQ(app.m_strShortProject, "");
        EXPECT_EQ(app.m_strDatabaseName, "");
    }

    QFile ddf(folder.filePath("North.ddf"));
    ASSERT_TRUE(ddf.open(QIODevice::WriteOnly));
    ddf.close();
    CJOVApp app;
    CAppSettings::Load(app, m_program.path());
    EXPECT_EQ(app.m_strShortProject, "North");
    EXPECT_EQ(app.m_strDatabaseName, mdb.fileName());

    app.m_strShortProject = "South";
    CAppSettings::WriteProject(app);
    EXPECT_EQ(QSettings("Ozmark", "JOV").value("Settings/Short Project").toString(), "South");
}

TEST_F(SettingsFixture, ApplicationStartsWithTheFrameAndMessageBoxSink)
{
    CJOVApplication app;
    EXPECT_EQ(app.GetCurrentDocument(), nullptr);
    CJOVApplication::StartOptions options;
    options.programFolder = m_program.path();
    options.minimumSplashMs = 0;
    options.showMainWindow = false;
    bool asked = false;
    // The assignment both notes the call and yields true. The callback's result decides the start:
    // the second application below returns false from it and InitInstance fails.
    options.openFirstProject = [&asked](CJOVApplication &) { return asked = true; };
    ASSERT_TRUE(app.InitInstance(options));
    EXPECT_TRUE(asked);
    EXPECT_EQ(app.GetCurrentDocument(), app.GetDocument());
    EXPECT_EQ(app.MainWindowTitle(), "JOV");
    // The title follows the field at the time of the call: North gives "North - JOV", while
    // without a project it is the bare program name.
    app.m_strShortProject = "North";
    EXPECT_EQ(app.MainWindowTitle(), "North - JOV");
    EXPECT_TRUE(CJOVApplication::PumpWaitingMessages());

    // InitInstance has run by now, so a message sent through ShowUserMessage must arrive as a
    // message box, where the recorder catches its text.
    CMessageBoxRecorder boxes;
    ShowUserMessage("Unable to Open Supplementary MDB Files.", "Test", 1);
    EXPECT_EQ(boxes.Texts(), QStringList{"Unable to Open Supplementary MDB Files."});

    CJOVApplication refused;
    options.openFirstProject = [](CJOVApplication &) { return false; };
    EXPECT_FALSE(refused.InitInstance(options));
}

TEST(MessageBox, ResponderAnswersOnlyWithTheBoxsButtons)
{
    // Yes is the preset answer, but it is given only where the box has that button. The Ok box
    // therefore returns Ok, and the OkCancel box returns Cancel.
    CMessageBoxRecorder yes(CMessageBox::Result::Yes);
    EXPECT_EQ(CMessageBox::Show("Sure?", CMessageBox::Buttons::YesNo, CMessageBox::Icon::Question),
              CMessageBox::Result::Yes);
    EXPECT_EQ(CMessageBox::Show("Done", CMessageBox::Buttons::Ok), CMessageBox::Result::Ok);
    EXPECT_EQ(CMessageBox::Show("Go on?", CMessageBox::Buttons::OkCancel), CMessageBox::Result::Cancel);
    EXPECT_EQ(yes.Requests().front().icon, CMessageBox::Icon::Question);
}

TEST(LabelFont, IsSixteenPixelsDemiBold)
{
    const QFont font = LabelFont();
    EXPECT_EQ(font.pixelSize(), 16);
    // 600 is QFont::DemiBold on Qt's weight scale, while the style name asks for the face called
    // Bold; the two are set independently.
    EXPECT_EQ(font.weight(), 600);
    EXPECT_EQ(font.families(), (QStringList{"DejaVu Sans"}));
    EXPECT_EQ(font.styleName(), "Bold");
}

} // namespace
