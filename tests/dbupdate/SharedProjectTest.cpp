// The updater meets other programs on a project's files, each a real process: a print manager
// or the report designer (the built programs) with the project's reports database open, the
// main program's lock held beside it, and a second update while the first is filling a database.

#include "UpdateFixture.h"

#include "platform/base/ProjectLock.h"
#include "platform/dao/JournalChoice.h"
#include "support/HasOpen.h"

#include <QElapsedTimer>
#include <QProcess>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace dbtest;

namespace {

const QString kLeftHeading = QStringLiteral("Projects Left as They Were: \n");
const QString kHeldByReportsProgram =
    QStringLiteral(" Alpha:    The project's reports are open in the print manager or the report designer; it is left "
                   "as it was. Close them first, then run the update again.\n");
const QString kHeldByMainProgram = QStringLiteral(
    " Alpha:    The project is open in JOV; it is left as it was. Close it in JOV first, then run the update again.\n");
const QString kHeldByUpdate =
    QStringLiteral("Another update is working on the projects; it is left as it was. Run the update again once that "
                   "one has finished.\n");

ino_t Inode(const QString &path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

class SharedProjectTest : public UpdateTest
{
protected:
    void SetUp() override
    {
        UpdateTest::SetUp();
        ASSERT_TRUE(m_scratch.isValid());
        MakeOldProject("Alpha");
        MakeOldProject("Beta");
        // A reports database the print manager takes as it is, one version behind its template.
        m_reports = Db("Alpha", "Reports.MDB");
        ASSERT_TRUE(QFile::remove(m_reports));
        ASSERT_TRUE(QFile::copy(Bin("Reports.MDB"), m_reports));
        QFile::setPermissions(m_reports, QFile::ReadOwner | QFile::WriteOwner);
        Exec(m_reports, QStringLiteral("UPDATE [_VERSION] SET [_DB_VERSION] = 3;"
                                       "UPDATE [MSysDbProperties] SET [Value] = '3' WHERE [Name] = 'dbVersion';"));
        // Already in the journal the print manager chooses for it: it opens the file without
        // writing to it, so any change to the file is the updater's.
        const auto fileSystem = JournalChoice::StatFileSystem(m_reports);
        const bool log = fileSystem && JournalChoice::CanHoldSharedLog(*fileSystem);
        EXPECT_EQ(Column(m_reports, log ? "PRAGMA journal_mode = WAL" : "PRAGMA journal_mode = DELETE"),
                  QStringList{log ? "wal" : "delete"});
    }

    void TearDown() override
    {
        if (m_program.state() != QProcess::NotRunning) {
            m_program.kill();
            m_program.waitForFinished();
        }
        UpdateTest::TearDown();
    }

    // The built print manager on the database; returns once it has the file open.
    void StartPrintManager(const QString &database)
    {
        StartProgram(QStringLiteral(JOV_PRINTMAN_PROGRAM), {database}, database);
    }

    // The built designer on a job of the database, as the print manager starts it; returns once
    // it has the file open.
    void StartDesigner(const QString &database)
    {
        Exec(database, QStringLiteral("INSERT INTO [Report_Jobs] ([Job ID], [Batch ID], [Report ID]) SELECT "
                                      "'{JOB-1}', 'B', [Report ID] FROM [Reports] LIMIT 1"));
        StartProgram(QStringLiteral(JOV_PRINTPREVIEW_PROGRAM), {"/d", database, "/j", "{JOB-1}"}, database);
    }

    // The program off screen, with a home, a temporary folder (the print manager's
    // single-instance socket) and a printer setting of its own; returns once it has the
    // database open.
    void StartProgram(const QString &program, const QStringList &arguments, const QString &database)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *variable : {"HOME", "TMPDIR"}) {
            const QString folder = m_scratch.filePath(QString::fromLatin1(variable));
            ASSERT_TRUE(QDir().mkpath(folder));
            env.insert(QString::fromLatin1(variable), folder);
        }
        for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
            env.remove(QString::fromLatin1(variable));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Never the machine's scheduler: the PDF-folder printer only.
        env.insert(QStringLiteral("CUPS_SERVER"), m_scratch.filePath(QStringLiteral("no-cupsd.sock")));
        m_program.setProcessEnvironment(env);
        m_program.setProcessChannelMode(QProcess::MergedChannels);
        m_program.start(program, arguments);
        ASSERT_TRUE(m_program.waitForStarted(10000)) << m_program.errorString().toStdString();
        QElapsedTimer clock;
        clock.start();
        while (!HasOpen(m_program.processId(), database)) {
            ASSERT_FALSE(m_program.waitForFinished(20))
                << program.toStdString() << " ended: " << m_program.readAll().toStdString();
            ASSERT_LT(clock.elapsed(), 30000) << program.toStdString() << " did not open " << database.toStdString();
        }
    }

    void KillProgram()
    {
        m_program.kill();
        ASSERT_TRUE(m_program.waitForFinished(10000));
    }

    QTemporaryDir m_scratch;
    QString m_reports;
    // The print manager or the designer the test started.
    QProcess m_program;
};

// The print manager prints from the file it opened: replaced under it, every status it writes
// would be refused. Once it is gone (killed here) the next run updates the project.
TEST_F(SharedProjectTest, AReportsDatabaseAPrintManagerHoldsIsLeftAsItIsAndUpdatedAfterItsEnd)
{
    const QByteArray bytes = Bytes(m_reports);
    const ino_t inode = Inode(m_reports);
    const QByteArray main = Bytes(MainDb("Alpha"));
    ASSERT_NO_FATAL_FAILURE(StartPrintManager(m_reports));

    ASSERT_TRUE(Run());
    EXPECT_EQ(Inode(m_reports), inode);
    EXPECT_EQ(Bytes(m_reports), bytes);
    EXPECT_EQ(Bytes(MainDb("Alpha")), main);
    EXPECT_FALSE(QFile::exists(Db("Alpha", "Reports.bak")));
    EXPECT_TRUE(m_summary.contains(kLeftHeading + kHeldByReportsProgram)) << m_summary.toStdString();
    // The project beside it is updated all the same.
    EXPECT_EQ(Version(MainDb("Beta")), Version(Bin("JOV.mdb")));
    EXPECT_EQ(m_program.state(), QProcess::Running) << m_program.readAll().toStdString();

    ASSERT_NO_FATAL_FAILURE(KillProgram());
    ASSERT_TRUE(Run());
    EXPECT_FALSE(m_summary.contains("Failed")) << m_summary.toStdString();
    EXPECT_EQ(Version(m_reports), Version(Bin("Reports.MDB")));
    EXPECT_EQ(Version(MainDb("Alpha")), Version(Bin("JOV.mdb")));
    EXPECT_EQ(Column(m_reports, "PRAGMA integrity_check"), QStringList{"ok"});
}

// The designer holds the project while it has the reports database open: none of the project's
// databases is touched, not its main database or Config.MDB either, and the summary names the
// project once, apart from the databases that failed. Once it is gone the next run updates all.
TEST_F(SharedProjectTest, TheDesignerOnTheReportsDatabaseKeepsTheWholeProjectAsItIs)
{
    ASSERT_NO_FATAL_FAILURE(StartDesigner(m_reports));
    std::map<QString, QByteArray> before;
    for (const char *file : kTemplates) {
        const QString path = QString(file) == "JOV.mdb" ? MainDb("Alpha") : Db("Alpha", file);
        before[path] = Bytes(path);
    }

    ASSERT_TRUE(Run());
    for (const auto &[path, bytes] : before) {
        EXPECT_EQ(Bytes(path), bytes) << path.toStdString();
        for (const char *work : {".new", ".part"})
            EXPECT_FALSE(QFile::exists(path + work)) << path.toStdString();
    }
    EXPECT_TRUE(QDir(Main("Alpha")).entryList({"*.bak", "*.bak.part"}).isEmpty());
    EXPECT_EQ(m_summary.count(kHeldByReportsProgram), 1) << m_summary.toStdString();
    EXPECT_TRUE(m_summary.contains(kLeftHeading + kHeldByReportsProgram)) << m_summary.toStdString();
    EXPECT_FALSE(m_summary.contains("Failed")) << m_summary.toStdString();
    EXPECT_EQ(Version(MainDb("Beta")), Version(Bin("JOV.mdb")));
    EXPECT_EQ(m_program.state(), QProcess::Running) << m_program.readAll().toStdString();

    ASSERT_NO_FATAL_FAILURE(KillProgram());
    ASSERT_TRUE(Run());
    EXPECT_FALSE(m_summary.contains("Failed")) << m_summary.toStdString();
    EXPECT_FALSE(m_summary.contains(kLeftHeading)) << m_summary.toStdString();
    for (const char *file : kTemplates) {
        const QString path = QString(file) == "JOV.mdb" ? MainDb("Alpha") : Db("Alpha", file);
        EXPECT_EQ(Version(path), Version(Bin(file))) << path.toStdString();
    }
}

// The main program starts the print manager while it holds the project: both hold it at once,
// and the updater names the main program.
TEST_F(SharedProjectTest, TheMainProgramAndAPrintManagerHoldTheProjectAtOnce)
{
    const QString folder = QFileInfo(m_reports).path();
    auto mainProgram = std::make_unique<CProjectLock>(folder);
    ASSERT_TRUE(mainProgram->IsHeld());
    ASSERT_NO_FATAL_FAILURE(StartPrintManager(m_reports));
    EXPECT_TRUE(
        CProjectLock(folder, CProjectLock::kPrintManFileName, CProjectLock::Mode::kExclusive).IsHeldElsewhere());
    // A second print manager shares it too; a second copy of the main program does not.
    EXPECT_TRUE(CProjectLock(folder, CProjectLock::kPrintManFileName, CProjectLock::Mode::kShared).IsHeld());
    EXPECT_TRUE(CProjectLock(folder).IsHeldElsewhere());

    const QByteArray bytes = Bytes(m_reports);
    ASSERT_TRUE(Run());
    EXPECT_TRUE(m_summary.contains(kLeftHeading + kHeldByMainProgram)) << m_summary.toStdString();
    EXPECT_EQ(Bytes(m_reports), bytes);

    // The project closed in the main program: the print manager still has it.
    mainProgram.reset();
    ASSERT_TRUE(Run());
    EXPECT_TRUE(m_summary.contains(kLeftHeading + kHeldByReportsProgram)) << m_summary.toStdString();
    EXPECT_EQ(Bytes(m_reports), bytes);
    EXPECT_EQ(m_program.state(), QProcess::Running) << m_program.readAll().toStdString();
}

// Two updates at once: the first, in a child process, is stopped while it fills Alpha's new
// main database until this process has run a whole second update. The second leaves every
// project to the first, its work files too, and says why; the first goes on and updates
// everything.
TEST_F(SharedProjectTest, ASecondUpdateLeavesTheFirstOnesProjectAndItsWorkFilesAlone)
{
    const QString fresh = MainDb("Alpha") + ".new";
    int paused[2];
    int resume[2];
    ASSERT_EQ(pipe(paused), 0);
    ASSERT_EQ(pipe(resume), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(paused[0]);
        close(resume[1]);
        RecordingDisplay display;
        bool stopped = false;
        display.onTick = [&](int) {
            if (stopped || !display.captions.last().startsWith("Updating: ") || !QFile::exists(fresh))
                return;
            stopped = true;
            char byte = 1;
            (void)!write(paused[1], &byte, 1);
            (void)!read(resume[0], &byte, 1);
        };
        CProcessCode run(display, m_dir.path(), QString());
        const bool done = run.RunUpdate();
        _exit(done && stopped && !run.SummaryText().contains("Failed") ? 0 : 3);
    }
    close(paused[1]);
    close(resume[0]);
    char byte = 0;
    const bool stopped = read(paused[0], &byte, 1) == 1;
    close(paused[0]);
    EXPECT_TRUE(stopped) << "the first update ended before it filled Alpha";
    if (stopped) {
        EXPECT_TRUE(QFile::exists(fresh));
        Run();
        EXPECT_TRUE(QFile::exists(fresh)) << "the second update removed the first one's work file";
        // Each project named once, with the reason once.
        EXPECT_EQ(m_summary, "\n\n" + kLeftHeading + " Alpha:    " + kHeldByUpdate + " Beta:    " + kHeldByUpdate);
    }
    close(resume[1]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the first update failed a database";
    for (const char *file : kTemplates) {
        const QString path = QString(file) == "JOV.mdb" ? MainDb("Alpha") : Db("Alpha", file);
        EXPECT_EQ(Version(path), Version(Bin(file))) << path.toStdString();
        EXPECT_EQ(Column(path, "PRAGMA integrity_check"), QStringList{"ok"});
    }
    EXPECT_EQ(Count(MainDb("Alpha"), "StudentBackground"), 40);
    EXPECT_EQ(Version(MainDb("Beta")), Version(Bin("JOV.mdb")));
    EXPECT_FALSE(QFile::exists(fresh));
}

// The updater's own lock of the projects folder cannot be taken (here a folder stands in the lock
// file's place): no project is worked on, and the summary gives that lock's cause once, as the
// run's, then names the projects it left.
TEST_F(SharedProjectTest, WithoutItsOwnLockTheUpdateSaysItsCauseOnceAndLeavesEveryProject)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(CProjectLock::kUpdateFileName + "/inside"));
    const QString cause =
        CProjectLock(m_dir.path(), CProjectLock::kUpdateFileName, CProjectLock::Mode::kExclusive).GetCause();
    ASSERT_TRUE(cause.contains(CProjectLock::kUpdateFileName)) << cause.toStdString();
    std::map<QString, QByteArray> before;
    for (const char *project : {"Alpha", "Beta"})
        for (const QString &file : QDir(Main(project)).entryList(QDir::Files | QDir::Hidden))
            before[Db(project, file)] = Bytes(Db(project, file));

    ASSERT_TRUE(Run());
    const QString expected = "\n\n" + kLeftHeading + " The update could not lock the projects folder: " + cause +
                             "; every project is left as it was. Make sure that the projects folder can be written "
                             "and that the file share allows locks, then run the update again.\n Alpha\n Beta\n";
    EXPECT_EQ(m_summary.toStdString(), expected.toStdString());
    std::map<QString, QByteArray> after;
    for (const char *project : {"Alpha", "Beta"})
        for (const QString &file : QDir(Main(project)).entryList(QDir::Files | QDir::Hidden))
            after[Db(project, file)] = Bytes(Db(project, file));
    EXPECT_EQ(after, before);
}
