/*
 * Starts the previewer inside the test through CJOVPrintPreviewApp::InitInstance, with command
 * lines that must work and ones that must be refused, and checks the report on show, the window,
 * the messages and the lock on the database's folder. The job {JOB-1} and its report "Start" come
 * from the fixture. Tests whose names begin with Child need a screen or X server of their own: a
 * second test starts them, and they skip themselves otherwise. The tests on read-only folders
 * compare the files' bytes before and after, to show that nothing was written.
 */
#include "PreviewFixture.h"

#include "printpreview/ReportsDatabase.h"
#include "printpreview/ui/JOVPrintPreviewDoc.h"
#include "printpreview/ui/MainFrame.h"

#include "platform/base/ProjectLock.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/print/PreviewShown.h"
#include "rdatalib/RSReports.h"
#include "support/AsNobody.h"
#include "support/LeftInTheLog.h"
#include "support/ReadOnlyMount.h"
#include "support/KilledRuns.h"
#include "support/ScratchXServer.h"
#include "support/ScreenOfSize.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QScreen>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <cerrno>
#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <optional>

namespace {

// Each refusal of a start without a job says how the designer is reached instead.
const QString kReachedFrom = QStringLiteral(
    "The designer opens on a print job: print an Individual Student Report in JOV, and the print manager shows the "
    "batch's first sheet here. File > Open then opens any report of that reports database.");
// Built from kReachedFrom, so it must stay below it: these strings are initialised from top to
// bottom, and above it the text would be joined to a string not yet constructed.
const QString kUsage =
    QStringLiteral("Print preview: USAGE:\n\nJOVPrintPreview /d [DatabasePath] /j [ReportJobID]\n\n") + kReachedFrom;
// The common start of two messages; the cases append the reason, which names the path that was
// tried.
const QString kNoMdb = QStringLiteral(
    "Print preview: Cannot open the specified MDB.  Make sure you specify a valid pathname on the command line.");
// Ends with a blank line because a reason follows in each case: no job given, or a job that the
// database does not hold.
const QString kNoJob = QStringLiteral("Print preview: Cannot find the specified report job.  Make sure you specify a "
                                      "valid report job ID on the command line.\n\n");

TEST_F(PreviewTest, StartUpRefusesWhatItCannotShow)
{
    struct Case
    {
        QStringList arguments;
        QString message;
    };
    // The cases go one step further each time: no arguments, a request for help that wins over a
    // good path and job, no path, a path without a file, no job, and an unknown job. The last one
    // also uses dashes and capitals for the switches.
    const Case cases[] = {
        {{}, kUsage},
        {{"/?", "/d", m_path, "/j", "{JOB-1}"}, kUsage},
        {{"/j", "{JOB-1}"}, kNoMdb + QStringLiteral("\n\nCould not find file ''.")},
        {{"/d", m_dir.filePath("missing.mdb"), "/j", "{JOB-1}"},
         kNoMdb + QStringLiteral("\n\nCould not find file '%1'.").arg(m_dir.filePath("missing.mdb"))},
        {{"/d", m_path}, kNoJob + QStringLiteral("No print job was given after /j. ") + kReachedFrom},
        {{"-D", m_path, "-J", "{JOB-2}"},
         kNoJob +
             QStringLiteral("The reports database \"%1\" holds no print job \"{JOB-2}\": it may have been printed and "
                            "cleared since. ")
                 .arg(m_path) +
             kReachedFrom},
    };
    for (const Case &c : cases) {
        m_messages.clear();
        // A new application for each case, so that nothing of an earlier start carries over.
        CJOVPrintPreviewApp app;
        EXPECT_FALSE(app.InitInstance(c.arguments)) << c.arguments.join(' ').toStdString();
        // The whole list is compared, so a second message after the right one fails as well.
        EXPECT_EQ(m_messages, QStringList{c.message}) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(app.Frame(), nullptr);
    }
}

TEST_F(PreviewTest, StartUpShowsTheJobsReport)
{
    CJOVPrintPreviewApp app;
    // One switch with a dash and one with a slash and a capital: both forms may be mixed on one
    // command line.
    ASSERT_TRUE(app.InitInstance({"-d", m_path, "/J", "{JOB-1}"}));
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('\n').toStdString();
    EXPECT_EQ(app.Doc()->Report()->m_strReportID, m_startID);
    EXPECT_EQ(app.Doc()->Report()->m_strName, QStringLiteral("Start"));
}

// A job id is a value: a quote in it neither breaks the lookup nor widens it.
TEST_F(PreviewTest, JobIdWithAQuoteFindsExactlyThatJob)
{
    CRCtrlReport other;
    other.m_strName = QStringLiteral("Other");
    ASSERT_GE(other.Save(&m_db), 0);
    CRCtrlReport quoted;
    quoted.m_strName = QStringLiteral("Quoted");
    ASSERT_GE(quoted.Save(&m_db), 0);
    // This is the id that doubling the quote in O'Brien would give. With a report of its own
    // behind each id, a lookup that escapes the value once too often finds "Other" instead of
    // "Quoted".
    AddJob(QStringLiteral("O''Brien"), other.m_strReportID);
    AddJob(QStringLiteral("O'Brien"), quoted.m_strReportID);

    EXPECT_EQ(ReportsDatabase::FindJobReport(&m_db, QStringLiteral("O'Brien")), quoted.m_strReportID);
    EXPECT_EQ(ReportsDatabase::FindJobReport(&m_db, QStringLiteral("O''Brien")), other.m_strReportID);
    // Pasted into the SQL text this would match all jobs, and the lone quote below would break the
    // statement. As values they match no job, which gives an empty id.
    EXPECT_EQ(ReportsDatabase::FindJobReport(&m_db, QStringLiteral("x' OR '1'='1")), QString());
    EXPECT_EQ(ReportsDatabase::FindJobReport(&m_db, QStringLiteral("'")), QString());

    CJOVPrintPreviewApp app;
    ASSERT_TRUE(app.InitInstance({"/d", m_path, "/j", "O'Brien"}));
    EXPECT_EQ(app.Doc()->Report()->m_strName, QStringLiteral("Quoted"));
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('\n').toStdString();
}

// Started by the print manager, the previewer comes up maximized and says when its window is
// on the screen: the manager asks about the preview only then. Started otherwise it makes no
// file and keeps its own size.
TEST_F(PreviewTest, StartedByThePrintManagerItTellsWhenItsWindowIsShown)
{
    const QString shown = m_dir.filePath(QStringLiteral("shown"));
    // The environment belongs to the whole process, so both variables are set before the
    // application starts and taken away again before the second start, which must not see them.
    qputenv(kPreviewShownVariable, QFile::encodeName(shown));
    qputenv(kPreviewShowVariable, kPreviewShowMaximized);
    {
        CJOVPrintPreviewApp app;
        ASSERT_TRUE(app.InitInstance({"/d", m_path, "/j", "{JOB-1}"}));
        EXPECT_FALSE(QFileInfo::exists(shown)); // not before the window could be drawn
        QElapsedTimer waited;
        waited.start();
        // qWait runs the event loop, without which the window would never be exposed and the file
        // never made. The limit of 10 seconds keeps a failure from hanging the run.
        while (!QFileInfo::exists(shown) && waited.elapsed() < 10000)
            QTest::qWait(20);
        ASSERT_TRUE(QFileInfo::exists(shown));
        EXPECT_TRUE(app.Frame()->isVisible());
        EXPECT_TRUE(app.Frame()->windowHandle()->isExposed());
        EXPECT_TRUE(app.Frame()->isMaximized());
        // The whole window on the screen, and all of the screen the desktop leaves it.
        const QRect screen = app.Frame()->screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(app.Frame()->frameGeometry())) << screen.width() << "x" << screen.height();
        // The window without its frame is measured, so some room is left for borders and title
        // bar: on an area of 1280 by 720 it must be wider than 1152 and higher than 576.
        EXPECT_GT(app.Frame()->width(), screen.width() * 9 / 10);
        EXPECT_GT(app.Frame()->height(), screen.height() * 8 / 10);
    }
    qunsetenv(kPreviewShownVariable);
    qunsetenv(kPreviewShowVariable);
    // Removed so that a file found after the second start can only come from that start.
    QFile::remove(shown);
    CJOVPrintPreviewApp app;
    ASSERT_TRUE(app.InitInstance({"/d", m_path, "/j", "{JOB-1}"}));
    // Gives the second application time to make the file by mistake; a check straight after the
    // start would pass too early.
    QTest::qWait(200);
    // The pattern also catches a file whose name merely begins with "shown".
    EXPECT_EQ(QDir(m_dir.path()).entryList({QStringLiteral("shown*")}), QStringList());
    EXPECT_FALSE(app.Frame()->isMaximized());
}

// Run by PreviewScreen.TheWindowsFitALaptopScreen on a small screen.
TEST_F(PreviewTest, ChildOnALaptopScreen)
{
    const QSize asked = ScreenOfSize::Asked();
    // No size was asked for, so this is an ordinary run of the suite and not the child on the
    // small screen.
    if (asked.isEmpty())
        GTEST_SKIP() << "started by PreviewScreen.TheWindowsFitALaptopScreen";
    CJOVPrintPreviewApp app;
    QStringList misfits;
    // Collects the misfits instead of failing at the first, so one run names all windows that are
    // too large, with their place and size. The frame counts, not just the contents.
    const auto check = [&misfits](const QWidget &window) {
        const QRect available = window.screen()->availableGeometry();
        const QRect frame = ScreenOfSize::FrameOf(window);
        if (!available.contains(frame))
            misfits << QStringLiteral("%1: its frame is %2x%3 at %4,%5")
                           .arg(window.windowTitle())
                           .arg(frame.width())
                           .arg(frame.height())
                           .arg(frame.x())
                           .arg(frame.y());
    };
    // Stands in for running a dialog: it is shown, the pending events are handled so that it has
    // its place, and it is measured. Rejected lets the caller go on without changing the report.
    app.m_runner = [&check](QDialog &dialog) {
        dialog.show();
        QCoreApplication::processEvents();
        check(dialog);
        return int(QDialog::Rejected);
    };
    ASSERT_TRUE(app.InitInstance({"/d", m_path, "/j", "{JOB-1}"}));
    QCoreApplication::processEvents();
    // Guards the test itself: on a larger screen the windows would fit and the checks would say
    // nothing about a laptop.
    ASSERT_EQ(app.Frame()->screen()->availableGeometry().size(), asked);
    check(*app.Frame());
    app.OnReportProperties();
    EXPECT_TRUE(misfits.isEmpty()) << misfits.join('\n').toStdString();
}

TEST(PreviewScreen, TheWindowsFitALaptopScreen)
{
    // The child is picked by the full name of the test above, so renaming one means changing the
    // other.
    ScreenOfSize::RunOnScreen("1280x720", "PreviewTest.ChildOnALaptopScreen", 60000);
}

// Run by PreviewXServer.AWindowTheXServerDestroysEndsTheDesigner on an X server of its own.
TEST_F(PreviewTest, ChildWindowDestroyedByTheXServer)
{
    // Without the variable the test would destroy its window on the display the whole suite uses.
    if (qEnvironmentVariableIsEmpty("JOV_PREVIEW_DESTROY_CHILD"))
        GTEST_SKIP() << "started by PreviewXServer.AWindowTheXServerDestroysEndsTheDesigner";
    CJOVPrintPreviewApp app;
    ASSERT_TRUE(app.InitInstance({"/d", m_path, "/j", "{JOB-1}"}));
    CMainFrame *frame = app.Frame();
    QTimer poll;
    // The frame is the context of the connection, so the slot is not called again once the frame
    // is gone. The capture of poll by reference holds because exec below keeps this function
    // running.
    QObject::connect(&poll, &QTimer::timeout, frame, [frame, &poll] {
        // The window handle appears only when the window is created, and the window is exposed
        // later still; until both are true the timer simply comes round again after 20 ms.
        if (!frame->windowHandle() || !frame->windowHandle()->isExposed())
            return;
        // Stopped before the window is destroyed, so the attempt is made once whatever comes of
        // it.
        poll.stop();
        // endl flushes the word at once, so the parent can read it even if it has to kill this
        // process afterwards.
        if (CScratchXServer::DestroyWindow(*frame))
            std::cout << "destroyed" << std::endl;
    });
    poll.start(20);
    // Returns only when the application quits, so "ended" in the output means that losing the
    // window ended the event loop.
    QApplication::exec();
    std::cout << "ended" << std::endl;
}

// The window destroyed by the X server itself, not closed through the window manager, ends the
// designer as File > Exit does.
TEST(PreviewXServer, AWindowTheXServerDestroysEndsTheDesigner)
{
    // Declared before the child process, so it is destroyed after it and the child never loses its
    // display early.
    const CScratchXServer server;
    if (server.Display().isEmpty())
        GTEST_SKIP() << "no Xvfb to start an X server";
    QProcessEnvironment env = server.ChildEnvironment();
    env.insert(QStringLiteral("JOV_PREVIEW_DESTROY_CHILD"), QStringLiteral("1"));
    // The name must match the test above in full, and the variable set just before is what keeps
    // that test from skipping.
    const std::unique_ptr<QProcess> child =
        StartTestChild(env, QStringLiteral("PreviewTest.ChildWindowDestroyedByTheXServer"));
    // It ends at once; the wait leaves room for a slow machine.
    const bool ended = child->waitForFinished(15000);
    // A child that still runs is killed, so that its output can be read to the end and no process
    // stays behind.
    if (!ended) {
        child->kill();
        child->waitForFinished();
    }
    const std::string output = (child->readAllStandardOutput() + child->readAllStandardError()).toStdString();
    // Without this word the window was never destroyed, and the remaining checks would be about
    // something else; the child's output then tells what went wrong.
    ASSERT_NE(output.find("destroyed"), std::string::npos) << output;
    EXPECT_TRUE(ended) << "still running after its window was destroyed";
    EXPECT_NE(output.find("ended"), std::string::npos) << output;
    // A crash or an exit on an X error also ends the process, so a normal exit with code 0 is
    // asked for as well.
    EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child->exitCode(), 0) << output;
}

TEST_F(PreviewTest, FrameTitleFollowsTheReportName)
{
    CJOVPrintPreviewApp app;
    ASSERT_TRUE(app.InitInstance({"/d", m_path, "/j", "{JOB-1}"}));
    app.Frame()->resize(800, 600);
    // Paints the window and its children into an image, so the drawing of the report runs too
    // before the title is read.
    app.Frame()->grab();
    EXPECT_EQ(app.Frame()->windowTitle(), QStringLiteral("Start - JOV Report Viewer"));
}

} // namespace

namespace {

TEST_F(PreviewTest, SelectDatabaseAsksAgainUntilAFileOpens)
{
    CJOVPrintPreviewApp app;
    ASSERT_TRUE(app.InitInstance({"/d", m_path, "/j", "{JOB-1}"}));
    QStringList answers;
    // Takes the place of the file dialog. Each call uses up one answer, and an empty text, given
    // when none is left, counts as Cancel.
    app.m_fileChooser = [&answers](QWidget *) { return answers.isEmpty() ? QString() : answers.takeFirst(); };

    // Cancelled: the database stays closed, and the next Save asks for one again.
    EXPECT_FALSE(app.OnSelectDatabase());
    EXPECT_FALSE(app.m_database.IsOpen());

    const QString text = m_dir.filePath(QStringLiteral("notes.mdb"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // SQLite would take an empty file for an empty database, so the file needs contents that do
    // not begin like one.
    file.write("not a database at all, just some text to fill a page of the disk..........");
    file.close();
    answers = QStringList{text, m_path};
    app.Doc()->Report()->m_strName = QStringLiteral("Saved after asking");
    // The database is closed, so Save first asks for one: notes.mdb is refused with a message,
    // m_path opens, and the save then goes on without being asked again.
    app.OnFileSave();
    EXPECT_EQ(m_messages, QStringList{"Not a database: The selected file is not a Microsoft Access database."});
    EXPECT_TRUE(app.m_database.IsOpen());
    EXPECT_TRUE(answers.isEmpty());
    sqlite3_stmt *statement = nullptr;
    // Read through the fixture's own connection, so the row counts only if the save was committed
    // to the file and not merely pending in the application.
    sqlite3_prepare_v2(m_db.Handle(), "SELECT COUNT(*) FROM [Reports] WHERE [Name] = 'Saved after asking'", -1,
                       &statement, nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statement, 0), 1);
    sqlite3_finalize(statement);
}

// The designer holds the print managers' shared lock of the database's folder for as long as it
// has the database open, so the updater leaves that project alone; a database whose folder the
// updater holds, or whose folder cannot be locked, is not opened, at start-up or when chosen.
TEST_F(PreviewTest, TheDesignerHoldsTheReportsFolderAndOpensNoDatabaseTheUpdaterHolds)
{
    // What the updater finds when it tries the folder's lock.
    const auto updaterFinds = [](const QString &folder) {
        // The lock is tried and let go again within this statement, so looking changes nothing for
        // the checks that follow. kHeld means that the folder was free, kHeldElsewhere that
        // another lock stands in the way. The two sides clash although both live in this process.
        return CProjectLock(folder, CProjectLock::kPrintManFileName, CProjectLock::Mode::kExclusive).GetState();
    };
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    const QString otherPath = other.filePath(QStringLiteral("Reports.MDB"));
    ASSERT_TRUE(QFile::copy(m_path, otherPath));
    const QString beingUpdated = QStringLiteral(
        "The reports database \"%1\" is being updated by the database updater.\nWait until the update has finished, "
        "then open it again.");
    {
        // The inner block ends the application's life before the check after it, which wants its
        // lock gone as well.
        CJOVPrintPreviewApp app;
        ASSERT_TRUE(app.InitInstance({"/d", m_path, "/j", "{JOB-1}"}));
        EXPECT_EQ(updaterFinds(m_dir.path()), CProjectLock::State::kHeldElsewhere);
        QStringList answers{otherPath};
        app.m_fileChooser = [&answers](QWidget *) { return answers.isEmpty() ? QString() : answers.takeFirst(); };
        // Choosing another database moves the lock: the old folder is free for the updater
        // afterwards and the new one is held.
        ASSERT_TRUE(app.OnSelectDatabase());
        EXPECT_EQ(updaterFinds(m_dir.path()), CProjectLock::State::kHeld);
        EXPECT_EQ(updaterFinds(other.path()), CProjectLock::State::kHeldElsewhere);

        // Chosen while the updater works on it: refused with why, and the next choice opens.
        const CProjectLock update(m_dir.path(), CProjectLock::kPrintManFileName, CProjectLock::Mode::kExclusive);
        ASSERT_TRUE(update.IsHeld());
        // The first choice lies in the folder locked just above and is refused with a message, so
        // the second is taken; both answers have to be used up.
        answers = QStringList{m_path, otherPath};
        ASSERT_TRUE(app.OnSelectDatabase());
        EXPECT_EQ(m_messages, QStringList{"Database being updated: " + beingUpdated.arg(m_path)});
        EXPECT_TRUE(answers.isEmpty());
        EXPECT_EQ(updaterFinds(other.path()), CProjectLock::State::kHeldElsewhere);
    }
    EXPECT_EQ(updaterFinds(other.path()), CProjectLock::State::kHeld);

    struct Case
    {
        const char *what;
        std::function<void()> hold;
        QString message;
    };
    // Held outside the cases, so the lock taken by the first hold() lasts through the start it is
    // meant to block and can be dropped by the second.
    std::optional<CProjectLock> update;
    const Case cases[] = {
        {"the updater at work",
         [&] { update.emplace(m_dir.path(), CProjectLock::kPrintManFileName, CProjectLock::Mode::kExclusive); },
         beingUpdated.arg(m_path)},
        // Where the lock file cannot be made.
        {"no lock to take",
         [&] {
             // The lock goes first, then its file, and a directory takes the file's name. No user
             // can open a directory for writing, not even the super-user, whom file permissions
             // would not stop, so the case does not depend on who runs the tests.
             update.reset();
             QFile::remove(m_dir.filePath(CProjectLock::kPrintManFileName));
             QDir(m_dir.path()).mkdir(CProjectLock::kPrintManFileName);
         },
         QStringLiteral("The reports database \"%1\" is not opened: its folder cannot be locked against the database "
                        "updater, which could replace the file while it is open: the lock file %2 cannot be created "
                        "or opened for writing: Is a directory.\nMake sure that the folder exists and that you can "
                        "write to it.")
             .arg(m_path, m_dir.filePath(CProjectLock::kPrintManFileName))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.hold();
        m_messages.clear();
        CJOVPrintPreviewApp app;
        EXPECT_FALSE(app.InitInstance({"/d", m_path, "/j", "{JOB-1}"}));
        // At start-up the refusal has the caption "Print preview"; for a database chosen later, as
        // above, it is "Database being updated".
        EXPECT_EQ(m_messages, QStringList{"Print preview: " + c.message});
        EXPECT_FALSE(app.m_database.IsOpen());
    }
}

TEST_F(PreviewTest, OpenOnADatabaseWithoutReportsAsksForAnother)
{
    CJOVPrintPreviewApp app;
    ASSERT_TRUE(app.InitInstance({"/d", m_path, "/j", "{JOB-1}"}));
    const QString empty = m_dir.filePath(QStringLiteral("Empty.mdb"));
    {
        // The block closes the new database before the application opens it. It was created
        // without a Reports table, so it opens as a database but has no reports to offer.
        CDaoDatabase db;
        db.Create(empty);
    }
    // One answer for two questions: OnSelectDatabase uses it, and when OnFileOpen asks again the
    // chooser gives an empty text, which is Cancel.
    QStringList answers{empty};
    app.m_fileChooser = [&answers](QWidget *) { return answers.isEmpty() ? QString() : answers.takeFirst(); };
    ASSERT_TRUE(app.OnSelectDatabase());
    app.OnFileOpen();
    EXPECT_EQ(m_messages,
              QStringList{"Invalid Database: The current database is not valid.  Please select a different one."});
    // The second choice was cancelled: the report on show stays.
    EXPECT_EQ(app.Doc()->Report()->m_strName, QStringLiteral("Start"));
}

// The files of a folder with their bytes.
std::map<QString, QByteArray> FolderContents(const QString &folder)
{
    // Keyed by name, so two snapshots compare equal whatever order the folder lists its files in.
    std::map<QString, QByteArray> files;
    // Hidden and system files count too, and so do files SQLite puts beside the database: a new
    // "-shm" or a shortened "-wal" makes the snapshots differ.
    for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile file(entry.filePath());
        // A file that cannot be read keeps its place under a marker instead of dropping out, so
        // its appearing or vanishing is still seen.
        files[entry.fileName()] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }
    return files;
}

QString ReadOnlyNotice(const QString &path, const QString &folder, int error)
{
    // The three texts are put in by one call of arg, so a percent sign with a digit in a path is
    // not taken for a further place to fill. The reason comes from strerror, so it matches the
    // system's own wording for the error number.
    return QStringLiteral(
               "Read-only database: The reports database \"%1\" is opened read-only: its folder %2 cannot be "
               "written: %3.\nIts reports can be shown and printed, but no change to them can be saved "
               "there.")
        .arg(path, folder, QString::fromLocal8Bit(strerror(error)));
}

// A copy of the reports database in a folder of its own, with the print managers' lock file
// when asked, and the job's report renamed by a program stopped in the write-ahead log.
void LeaveInTheLog(const QString &from, const QString &folder, bool lockFile)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("Reports.MDB"));
    ASSERT_TRUE(QFile::copy(from, path));
    if (lockFile) {
        // Taking the lock creates the file. The lock itself is let go at the end of the statement,
        // and the file stays behind for the designer to find.
        ASSERT_TRUE(CProjectLock(folder, CProjectLock::kPrintManFileName, CProjectLock::Mode::kShared).IsHeld());
    }
    // There is no WHERE, so all reports get the new name, whichever of them is read first later
    // on.
    const ChildEnd end = CommitInTheLogAndStop(path, QStringLiteral("UPDATE [Reports] SET [Name] = 'In the log'"));
    // Killed is what the test needs: a program that closes the database normally would move the
    // log into the main file and leave nothing behind.
    ASSERT_TRUE(end.killed) << end.exitCode;
    // The new name is in the log alone while the main file still says "Start", so the name a
    // reader sees tells whether it read the log.
    ASSERT_GT(QFileInfo(path + QStringLiteral("-wal")).size(), 0);
}

// A reports database on a medium that cannot be written, left in the write-ahead log by a
// program that was stopped: the designer opens it read-only and says so, shows the job's report
// as the log holds it, and writes nothing there, not even when asked to save. A print manager's
// lock file there is held shared meanwhile, which keeps the updater out.
TEST_F(PreviewTest, OnAReadOnlyMountTheDesignerOpensTheDatabaseReadOnly)
{
    // LeaveInTheLog copies the main file alone, so the fixture's connection is closed first and
    // nothing can be left pending beside it.
    m_db.Close();
    QTemporaryDir medium;
    ASSERT_TRUE(medium.isValid());
    for (const bool lockFile : {true, false}) {
        SCOPED_TRACE(lockFile ? "with the print managers' lock file" : "without a lock file");
        const QString folder = medium.filePath(lockFile ? QStringLiteral("with") : QStringLiteral("without"));
        LeaveInTheLog(m_path, folder, lockFile);
        // Taken after the log was left there, so the log is part of what must stay unchanged.
        const auto before = FolderContents(folder);

        const QString mounted = medium.filePath(lockFile ? QStringLiteral("cd-with") : QStringLiteral("cd-without"));
        CReadOnlyMount mount(folder, mounted);
        if (!mount.IsMounted())
            GTEST_SKIP() << "needs a read-only mount: " << mount.GetFailure().toStdString();
        const QString path = QDir(mounted).filePath(QStringLiteral("Reports.MDB"));
        m_messages.clear();
        {
            // The application lives in this block so that its files are closed before the unmount,
            // which an open file would hold up.
            CJOVPrintPreviewApp app;
            ASSERT_TRUE(app.InitInstance({"/d", path, "/j", "{JOB-1}"}));
            EXPECT_EQ(m_messages, QStringList{ReadOnlyNotice(path, mounted, EROFS)});
            EXPECT_FALSE(app.m_database.CanUpdate());
            app.Frame()->resize(800, 600);
            app.Frame()->grab();
            // A reader that ignored the log would show "Start" here.
            EXPECT_EQ(app.Frame()->windowTitle(), QStringLiteral("In the log - JOV Report Viewer"));
            if (lockFile) {
                // Tried through the writable folder behind the mount, where the lock file is the
                // same one, as the updater would. Without a lock file there is nothing to hold, so
                // that round skips this check.
                EXPECT_TRUE(CProjectLock(folder, CProjectLock::kPrintManFileName, CProjectLock::Mode::kExclusive)
                                .IsHeldElsewhere());
            }
            app.Doc()->Report()->m_strName = QStringLiteral("Saved on the medium");
            app.OnFileSave();
            // The notice about the read-only database is still first in the list, so the refusal
            // of the save is looked for at the end.
            EXPECT_TRUE(m_messages.constLast().startsWith(QStringLiteral("Report not saved: ")))
                << m_messages.join(QLatin1Char('\n')).toStdString();
        }
        mount.Unmount();
        EXPECT_TRUE(FolderContents(folder) == before) << "the medium's files changed";
    }
}

// In a folder the user may only read, on a file system others write, the database opens
// read-only under a shared lock of the print managers' lock file found there, and reads what
// the log holds; without that file there is no lock to take and it is not opened.
TEST_F(PreviewTest, InAFolderTheUserMayOnlyReadTheDatabaseOpensReadOnlyUnderTheLockFileThere)
{
    m_db.Close();
    QTemporaryDir medium;
    ASSERT_TRUE(medium.isValid());
    // Others may list and enter the folder but not write in it. A temporary folder is open to its
    // owner alone, so without this the other user could not even reach the database.
    const QFile::Permissions reachable =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(medium.path(), reachable));
    for (const bool lockFile : {true, false}) {
        SCOPED_TRACE(lockFile ? "with the print managers' lock file" : "without a lock file");
        const QString folder = medium.filePath(lockFile ? QStringLiteral("with") : QStringLiteral("without"));
        LeaveInTheLog(m_path, folder, lockFile);
        for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
            // The lock file keeps the permissions it was created with, as it would in a real
            // project; the database and its log are made readable for others here.
            if (entry.fileName() != CProjectLock::kPrintManFileName) {
                ASSERT_TRUE(
                    QFile::setPermissions(entry.filePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
            }
        }
        ASSERT_TRUE(QFile::setPermissions(folder, reachable));
        const auto before = FolderContents(folder);
        const QString path = QDir(folder).filePath(QStringLiteral("Reports.MDB"));

        // The work makes no checks of its own. It packs what it found into one text with bars
        // between the parts, and the text is compared outside, under the normal user.
        const std::optional<QByteArray> found = RunAsNobody([&] {
            CDaoDatabase database;
            std::unique_ptr<CProjectLock> lock;
            QString cause;
            const ReportsDatabase::Refusal refusal = ReportsDatabase::OpenLocked(database, lock, path, &cause);
            QByteArray out = QByteArray::number(int(refusal)) + '|' + cause.toUtf8();
            // The lock and the database are used only after a successful opening; a refusal
            // reports just its number and cause.
            if (refusal == ReportsDatabase::Refusal::kNone) {
                out += '|' + QByteArray(lock->IsReadOnly() ? "read-only" : "writable") + '|' +
                       lock->GetCause().toUtf8() + '|' + (database.CanUpdate() ? "can update" : "cannot update") + '|' +
                       ReportsDatabase::FindJobReport(&database, QStringLiteral("{JOB-1}")).toUtf8();
                CRSReports reports(&database);
                reports.Open();
                out += '|' + reports.m_strName.toUtf8();
            }
            return out;
        });
        if (!found || found->isEmpty())
            GTEST_SKIP() << "needs the super-user and the user nobody: the super-user writes any folder";
        // With the lock file the text begins "0||": no refusal and an empty cause, then the lock's
        // state and reason, the database's state, the job's report and the name from the log.
        // Without it there is just refusal number 2 and its cause. The reason is EACCES, where the
        // read-only mount gave EROFS.
        const QString expected =
            lockFile ? QStringLiteral("0||read-only|its folder %1 cannot be written: %2|cannot update|%3|In the log")
                           .arg(folder, QString::fromLocal8Bit(strerror(EACCES)), m_startID)
                     : QStringLiteral("2|the lock file %1 cannot be created or opened for writing: %2")
                           .arg(QDir(folder).filePath(CProjectLock::kPrintManFileName),
                                QString::fromLocal8Bit(strerror(EACCES)));
        EXPECT_EQ(QString::fromUtf8(*found), expected);
        // Holds for both rounds: neither the opening nor the refusal may leave a file behind or
        // change one.
        EXPECT_TRUE(FolderContents(folder) == before) << "the folder's files changed";
    }
}

} // namespace
