// A project is open in one copy of the program at a time, and the database updater leaves an
// open project alone. Each copy holding a project is a real process: this test binary again,
// running only the Child test, which opens the project and then does what it is told.

#include "LifecycleFixture.h"

#include "dbupdate/UpdateFixture.h"
#include "platform/base/ProjectLock.h"
#include "support/AsNobody.h"
#include "support/KilledRuns.h"

#include <QProcess>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>

namespace {

const char *kBaseVariable = "JOV_LOCK_CHILD_BASE";
const char *kDatabasePasswordVariable = "JOV_LOCK_CHILD_DB_PASSWORD";
// Set to the installation's folder: the child runs the database updater instead.
const char *kUpdateVariable = "JOV_LOCK_CHILD_UPDATE";
// What the preloaded library makes of the lock calls (see NfsClientLocks.cpp).
const char *kNfsLockErrorVariable = "JOV_NFS_LOCK_ERROR";

const QString kOpenElsewhere =
    QStringLiteral("Project Elm is open in another copy of JOV, or the database updater is working on it.\nClose "
                   "it there first, then open it here.");
// The main program's refusal of a project it cannot lock, for that cause.
QString LockUnavailable(const QString &cause)
{
    return QStringLiteral(
               "Project Elm cannot be opened: it could not be locked, %1.\nJOV opens a project only while it "
               "holds its lock, so that no other copy of JOV or the database updater changes it meanwhile. "
               "Make sure that the project's folder can be written and that the file share allows locks, "
               "then open it again.")
        .arg(cause);
}

const QString kLeftOpen = QStringLiteral(
    "The project is open in JOV; it is left as it was. Close it in JOV first, then run the update again.");

} // namespace

class ProjectLockTest : public LifecycleTest
{
protected:
    // Another copy of the program with the project Elm open. Its commands: "delete" (one
    // report less, then Save), "close" (closes the project); each answers when done.
    class OtherCopy
    {
    public:
        // extra: variables added to the child's environment.
        explicit OtherCopy(const QString &base, const QProcessEnvironment &extra = {})
        {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(extra);
            env.insert(kBaseVariable, base);
            env.insert(kDatabasePasswordVariable, CDatabasePassword::Get());
            m_process = StartTestChild(env, QStringLiteral("ProjectLockTest.Child"));
        }
        ~OtherCopy() { Kill(); }

        // Waits until the child has written the answer; FALSE when it ended first.
        bool WaitFor(const QByteArray &answer)
        {
            while (!m_output.contains(answer + '\n')) {
                if (m_process->state() == QProcess::NotRunning)
                    return false;
                m_process->waitForReadyRead(1000);
                m_output += m_process->readAllStandardOutput();
            }
            m_output.remove(0, m_output.indexOf(answer + '\n') + answer.size() + 1);
            return true;
        }
        bool Tell(const QByteArray &command, const QByteArray &answer)
        {
            m_process->write(command + '\n');
            m_process->waitForBytesWritten();
            return WaitFor(answer);
        }
        // Waits until it has ended on its own; FALSE when it had not after two minutes.
        bool Finish() { return m_process->waitForFinished(120000) && m_process->exitStatus() == QProcess::NormalExit; }
        // Ends it as a power cut would: nothing of it is closed.
        void Kill()
        {
            if (m_process->state() == QProcess::NotRunning)
                return;
            m_process->kill();
            m_process->waitForFinished();
        }
        // Everything it wrote so far, on both channels.
        QString Output()
        {
            m_output += m_process->readAllStandardOutput();
            m_errors += m_process->readAllStandardError();
            return QString::fromUtf8(m_output + m_errors);
        }

    private:
        std::unique_ptr<QProcess> m_process;
        QByteArray m_output, m_errors;
    };

    // Elm with three reports, closed.
    void PrepareElmWithReports()
    {
        OpenElm();
        m_pReports->count = 3;
        m_doc.SetModifiedFlag();
        ASSERT_TRUE(m_doc.OnFileSave());
        m_doc.CloseProject();
        m_messages.clear();
    }

    // A child whose lock calls are those of a network file system's client; lockError, when
    // given, is what that client answers to every lock (a share without a lock service).
    static QProcessEnvironment OnFileShare(const QString &lockError = {})
    {
        QProcessEnvironment env;
        env.insert("LD_PRELOAD", QStringLiteral(JOV_NFS_CLIENT_LOCKS));
        if (!lockError.isEmpty())
            env.insert(kNfsLockErrorVariable, lockError);
        return env;
    }
    QProcessEnvironment Updater(QProcessEnvironment env) const
    {
        env.insert(kUpdateVariable, m_dir.path());
        return env;
    }

    // Elm's student database a version older than the template's: the updater updates it.
    QString MakeElmOlder()
    {
        const QString older = QString::number(dbtest::Version(QStringLiteral(JOV_BIN_DIR "/JOV.mdb")).toInt() - 1);
        dbtest::Exec(
            File("Elm", "Elm.mdb"),
            QStringLiteral("UPDATE [MSysDbProperties] SET [Value] = '%1' WHERE [Name] = 'dbVersion'").arg(older));
        return older;
    }

    // Opens Elm here; the document's state tells the rest.
    BOOL OpenHere()
    {
        m_messages.clear();
        m_pReports->count = 0;
        return Reopen("Elm", kPassword);
    }
};

// The child's part; skipped when the test binary runs on its own.
TEST_F(ProjectLockTest, Child)
{
    if (qEnvironmentVariableIsEmpty(kBaseVariable))
        GTEST_SKIP() << "runs only as a child of the other tests of ProjectLockTest";
    m_app.m_strBaseDirectory = qEnvironmentVariable(kBaseVariable);
    CDatabasePassword::Set(qEnvironmentVariable(kDatabasePasswordVariable));
    if (!qEnvironmentVariableIsEmpty(kUpdateVariable)) {
        RecordingDisplay display;
        CProcessCode run(
            display,
            CInstallation{qEnvironmentVariable(kUpdateVariable), QStringLiteral(JOV_BIN_DIR), m_app.m_strBaseDirectory},
            CDatabasePassword::Get());
        EXPECT_TRUE(run.RunUpdate());
        std::cout << run.SummaryText().toStdString() << std::endl;
        return;
    }
    ASSERT_TRUE(Reopen("Elm", kPassword)) << m_messages.join('|').toStdString();
    std::cout << "opened" << std::endl;
    for (std::string command; std::getline(std::cin, command);) {
        if (command == "delete") {
            --m_pReports->count;
            m_doc.SetModifiedFlag();
            ASSERT_TRUE(m_doc.OnFileSave()) << m_messages.join('|').toStdString();
            std::cout << "saved" << std::endl;
        } else if (command == "close") {
            m_doc.CloseProject();
            std::cout << "closed" << std::endl;
        }
    }
}

// Copy A deletes a report and saves; copy B is refused the project and so cannot save its
// own older state over A's. Once A has closed the project, or was killed, B opens it.
TEST_F(ProjectLockTest, ASecondCopyIsRefusedTheProjectUntilTheFirstHasClosedItOrWasKilled)
{
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "the first copy killed" : "the first copy closed the project");
        m_app.m_strBaseDirectory = m_dir.filePath(killed ? "killed" : "closed");
        PrepareElmWithReports();
        OtherCopy first(m_app.m_strBaseDirectory);
        ASSERT_TRUE(first.WaitFor("opened")) << first.Output().toStdString();
        ASSERT_TRUE(first.Tell("delete", "saved")) << first.Output().toStdString();
        const auto saved = FolderDigests(Folder());

        EXPECT_FALSE(OpenHere());
        EXPECT_EQ(m_messages, QStringList{kOpenElsewhere});
        EXPECT_FALSE(m_doc.IsProjectOpen());
        // Nothing of the project was touched, and there is nothing here to save over it.
        EXPECT_FALSE(m_doc.OnFileSave());
        EXPECT_EQ(FolderDigests(Folder()), saved);

        if (killed)
            first.Kill();
        else
            ASSERT_TRUE(first.Tell("close", "closed")) << first.Output().toStdString();
        ASSERT_TRUE(OpenHere()) << m_messages.join('|').toStdString();
        EXPECT_EQ(m_pReports->count, 2) << "the report deleted by the first copy stays deleted";
        // While this copy has it open, the other is refused in its turn.
        OtherCopy second(m_app.m_strBaseDirectory);
        EXPECT_FALSE(second.WaitFor("opened"));
        EXPECT_TRUE(second.Output().contains(kOpenElsewhere)) << second.Output().toStdString();
        m_doc.CloseProject();
    }
}

// The same lock is taken by a copy that makes a project or saves one under a new name, and
// given back when it closes the project.
TEST_F(ProjectLockTest, ANewProjectAndASavedAsCopyAreHeldWhileOpen)
{
    OpenElm();
    EXPECT_TRUE(CProjectLock(Folder()).IsHeldElsewhere());
    m_prompts.passwords = {kPassword};
    ASSERT_TRUE(m_doc.SaveProjectAs("Oak"));
    EXPECT_FALSE(CProjectLock(Folder()).IsHeldElsewhere()) << "Elm was closed";
    EXPECT_TRUE(CProjectLock(QDir(m_app.m_strBaseDirectory).filePath("Oak")).IsHeldElsewhere());
    Create("Pine");
    EXPECT_FALSE(CProjectLock(QDir(m_app.m_strBaseDirectory).filePath("Oak")).IsHeldElsewhere());
    EXPECT_TRUE(CProjectLock(QDir(m_app.m_strBaseDirectory).filePath("Pine")).IsHeldElsewhere());
    m_doc.CloseProject();
    EXPECT_TRUE(CProjectLock(QDir(m_app.m_strBaseDirectory).filePath("Pine")).IsHeld());
}

// The updater leaves the project another process has open exactly as it was, says why, and
// updates the rest; the open project goes on saving. Once that program was killed, the next
// run updates the project too, and it opens.
TEST_F(ProjectLockTest, TheUpdaterLeavesAProjectOpenInTheProgramAndUpdatesTheRest)
{
    PrepareElmWithReports();
    const QString base = m_app.m_strBaseDirectory;
    const QString oak = QDir(base).filePath("Oak");
    CopyFolder(Folder(), oak);
    ASSERT_TRUE(QFile::rename(QDir(oak).filePath("Elm.mdb"), QDir(oak).filePath("Oak.mdb")));
    const QString current = dbtest::Version(QStringLiteral(JOV_BIN_DIR "/JOV.mdb"));
    const QString older = QString::number(current.toInt() - 1);
    const QStringList mains = {File("Elm", "Elm.mdb"), File("Oak", "Oak.mdb")};
    for (const QString &main : mains) {
        dbtest::Exec(
            main, QStringLiteral("UPDATE [MSysDbProperties] SET [Value] = '%1' WHERE [Name] = 'dbVersion'").arg(older));
        ASSERT_EQ(dbtest::Version(main), older);
    }
    const auto update = [&](RecordingDisplay &display) {
        CProcessCode run(display, CInstallation{m_dir.path(), QStringLiteral(JOV_BIN_DIR), base},
                         CDatabasePassword::Get());
        EXPECT_TRUE(run.RunUpdate());
        return run.SummaryText();
    };

    OtherCopy program(base);
    ASSERT_TRUE(program.WaitFor("opened")) << program.Output().toStdString();
    const auto held = FolderDigests(Folder());
    RecordingDisplay display;
    const QString summary = update(display);
    EXPECT_EQ(FolderDigests(Folder()), held);
    EXPECT_EQ(dbtest::Version(mains[1]), current);
    EXPECT_TRUE(summary.contains("Databases Updated Successfully: \n Oak\n")) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("Projects Left as They Were: \n Elm:    %1\n").arg(kLeftOpen)))
        << summary.toStdString();
    EXPECT_EQ(summary.count(kLeftOpen), 1) << summary.toStdString();
    EXPECT_TRUE(display.messages.constLast().contains(kLeftOpen));
    // The open project's connection writes on: its file was not replaced under it.
    EXPECT_TRUE(program.Tell("delete", "saved")) << program.Output().toStdString();

    program.Kill();
    RecordingDisplay rerun;
    const QString after = update(rerun);
    EXPECT_FALSE(after.contains("Failed")) << after.toStdString();
    EXPECT_EQ(dbtest::Version(mains[0]), current);
    ASSERT_TRUE(OpenHere()) << m_messages.join('|').toStdString();
    EXPECT_EQ(m_pReports->count, 2);
}

// On a file share the lock calls are the share client's: the first copy holds the project
// there, a second copy is refused it, and the updater leaves it as it was while the first
// copy goes on saving.
TEST_F(ProjectLockTest, OnAFileShareTheProjectIsHeldAgainstASecondCopyAndTheUpdater)
{
    PrepareElmWithReports();
    const QString older = MakeElmOlder();
    OtherCopy first(m_app.m_strBaseDirectory, OnFileShare());
    ASSERT_TRUE(first.WaitFor("opened")) << first.Output().toStdString();
    const auto held = FolderDigests(Folder());

    OtherCopy second(m_app.m_strBaseDirectory, OnFileShare());
    EXPECT_FALSE(second.WaitFor("opened"));
    EXPECT_TRUE(second.Output().contains(kOpenElsewhere)) << second.Output().toStdString();
    OtherCopy updater(m_app.m_strBaseDirectory, Updater(OnFileShare()));
    EXPECT_TRUE(updater.Finish()) << updater.Output().toStdString();
    EXPECT_TRUE(updater.Output().contains("Projects Left as They Were: \n Elm:    " + kLeftOpen + "\n"))
        << updater.Output().toStdString();
    EXPECT_EQ(dbtest::Version(File("Elm", "Elm.mdb")), older);
    EXPECT_EQ(FolderDigests(Folder()), held);
    EXPECT_TRUE(first.Tell("delete", "saved")) << first.Output().toStdString();
}

// A share that takes no lock at all: neither the program nor the updater works on the
// project, and each names the cause.
TEST_F(ProjectLockTest, WithoutALockNeitherTheProgramNorTheUpdaterWorksOnTheProject)
{
    PrepareElmWithReports();
    const QString older = MakeElmOlder();
    const auto before = FolderDigests(Folder());
    const QString cause = "the file system refused the lock on " + QDir(Folder()).filePath("JOV.lock") + ": " +
                          QString::fromLocal8Bit(std::strerror(ENOLCK));

    OtherCopy program(m_app.m_strBaseDirectory, OnFileShare("ENOLCK"));
    EXPECT_FALSE(program.WaitFor("opened"));
    EXPECT_TRUE(program.Output().contains("Project Elm cannot be opened: it could not be locked, " + cause + "."))
        << program.Output().toStdString();

    OtherCopy updater(m_app.m_strBaseDirectory, Updater(OnFileShare("ENOLCK")));
    EXPECT_TRUE(updater.Finish()) << updater.Output().toStdString();
    // The updater's own lock is refused first: its cause is said once, as the run's.
    const QString updateLock = QDir(m_app.m_strBaseDirectory).filePath("JOVDBUpdate.lock");
    EXPECT_TRUE(updater.Output().contains("Projects Left as They Were: \n The update could not lock the projects "
                                          "folder: the file system refused the lock on " +
                                          updateLock + ": " + QString::fromLocal8Bit(std::strerror(ENOLCK))))
        << updater.Output().toStdString();
    EXPECT_EQ(updater.Output().count(updateLock), 1) << updater.Output().toStdString();
    EXPECT_TRUE(updater.Output().contains("\n Elm\n")) << updater.Output().toStdString();
    EXPECT_FALSE(updater.Output().contains("Databases Updated Successfully: \n Elm")) << updater.Output().toStdString();
    EXPECT_EQ(dbtest::Version(File("Elm", "Elm.mdb")), older);
    EXPECT_EQ(FolderDigests(Folder()), before);
}

// Two users on one folder whose "JOV.lock" only the one who made it may write (an older
// version, a restrictive umask or a restore made it so): the other is told whose file is in
// the way and the command that mends it; the owner's next open opens it to every user.
TEST_F(ProjectLockTest, ALockFileOnlyItsOwnerMayWriteIsNamedToTheOtherUserAndWidenedByTheOwner)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs the super-user, whose child works as the second user \"nobody\"";
    PrepareElmWithReports();
    const QString lockFile = File("Elm", CProjectLock::kFileName);
    const QString home = m_dir.filePath("home");
    ASSERT_TRUE(QDir().mkpath(home));
    for (const QString &folder : {m_dir.path(), m_app.m_strBaseDirectory})
        ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadOther | QFile::ExeOther));
    ASSERT_TRUE(HandOverToNobody(Folder()));
    ASSERT_EQ(chown(QFile::encodeName(lockFile).constData(), 0, 0), 0);
    ASSERT_TRUE(
        QFile::setPermissions(lockFile, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    const auto before = FolderDigests(Folder());
    const QString refused =
        LockUnavailable(QStringLiteral("the lock file %1 cannot be opened for writing: %2. It belongs to the user root "
                                       "and does not let other users write to it; the command \"chmod a+rw '%1'\", "
                                       "run by root or by an administrator, lets every user who works on the project "
                                       "lock it")
                            .arg(lockFile, QString::fromLocal8Bit(std::strerror(EACCES))));

    CheckAsNobody({home}, home, [&] {
        EXPECT_FALSE(OpenHere());
        EXPECT_EQ(m_messages, QStringList{refused});
    });
    EXPECT_EQ(FolderDigests(Folder()), before);
    ASSERT_TRUE(OpenHere()) << m_messages.join('|').toStdString();
    m_doc.CloseProject();
    CheckAsNobody({home}, home, [&] {
        ASSERT_TRUE(OpenHere()) << m_messages.join('|').toStdString();
        EXPECT_EQ(m_pReports->count, 3);
        m_doc.CloseProject();
    });
}
