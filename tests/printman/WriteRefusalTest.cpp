// A reports database the print manager cannot write: refused when it is opened, and a write
// refused while a batch prints stops the loop with a message, once.

#include "PrintManFixture.h"

#include "support/KillableChild.h"

#include "printman/PrintManLog.h"
#include "printman/ui/PrintManApp.h"
#include "printman/ui/PrintManDlg.h"

#include "platform/base/LogFile.h"
#include "platform/base/ProjectLock.h"
#include "platform/ui/MessageBox.h"
#include "rdatalib/JobStatus.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QTimer>
#include <QTreeWidget>
#include <QUuid>

#include <cstdio>
#include <utility>

#include <grp.h>
#include <unistd.h>
#include <sys/stat.h>

namespace {

QByteArray Digest(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

// Permissions bind everybody but the superuser: run as root, the child takes the rights of
// an ordinary user first.
bool DropToOrdinaryUser()
{
    if (geteuid() != 0)
        return true;
    constexpr uid_t kNobody = 65534;
    return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

// In the child: the print manager started on the database, and then the same database chosen
// with the main window's command; the boxes it showed, one a line, what the choice gave and
// whether the database was left open, written to fd.
void StartAndChoose(const QString &path, int fd)
{
    if (!DropToOrdinaryUser())
        _exit(3);
    QStringList shown;
    CMessageBox::SetResponder([&shown](const CMessageBox::Request &request) {
        shown << request.caption + QLatin1Char(':') + request.text;
        return CMessageBox::Result::Cancel;
    });
    // Should the database be taken, its window is closed again.
    QTimer close;
    QObject::connect(&close, &QTimer::timeout, [] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<CPrintManDlg *>(widget))
                dialog->done(QDialog::Accepted);
    });
    close.start(1500);
    CPrintManApp app;
    app.m_strInstanceKey = QStringLiteral("JOVPrintMan-refusal-%1").arg(getpid());
    app.Run({path});
    bool chosen = false;
    app.m_chooseDatabaseFile = [&](const QString &) { return std::exchange(chosen, true) ? QString() : path; };
    shown << QStringLiteral("chosen=%1").arg(app.SelectDatabase());
    shown << QStringLiteral("open=%1").arg(app.m_db.IsOpen() ? 1 : 0);
    const QByteArray text = shown.join(QLatin1Char('\n')).toUtf8();
    (void)!write(fd, text.constData(), size_t(text.size()));
}

// Runs work(fd) in a child process; its end and what it wrote to fd.
std::pair<ChildEnd, QString> RunWritingChild(const std::function<void(int)> &work)
{
    int ends[2];
    if (pipe(ends) != 0)
        return {ChildEnd{}, QString()};
    const ChildEnd end = RunKillableChild([] {}, [&] { work(ends[1]); });
    close(ends[1]);
    QByteArray text;
    char buffer[4096];
    for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, n);
    close(ends[0]);
    return {end, QString::fromUtf8(text)};
}

// StartAndChoose in a child process; what it wrote.
QString StartOnDatabase(const QString &path)
{
    const auto [end, text] = RunWritingChild([&](int fd) { StartAndChoose(path, fd); });
    if (end.exitCode != 0)
        return QStringLiteral("child ended with %1").arg(end.exitCode);
    return text;
}

TEST(WriteRefusal, AReportsDatabaseThatCannotBeWrittenIsRefusedWhenItIsOpened)
{
    const struct
    {
        const char *what;
        QFile::Permissions file;
        mode_t folder;
        QString reason;
        bool lockFile; // the print manager's lock file is there from before
    } cases[] = {
        {"read-only file", QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther, 0777,
         QStringLiteral("the file or its disk is read-only"), false},
        {"read-only folder",
         QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther |
             QFile::WriteOther,
         0555, QStringLiteral("its folder is read-only"), true},
        {"read-only folder without a lock file",
         QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther |
             QFile::WriteOther,
         0555, QString(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString folder = QDir(dir.path()).filePath(QStringLiteral("School"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = QDir(folder).filePath(QStringLiteral("Reports.MDB"));
        ASSERT_TRUE(QFile::copy(QDir(QStringLiteral(JOV_BIN_DIR)).filePath(QStringLiteral("Reports.MDB")), path));
        ASSERT_TRUE(QFile::setPermissions(path, c.file));
        if (c.lockFile) {
            ASSERT_TRUE(CProjectLock(folder, CProjectLock::kPrintManFileName, CProjectLock::Mode::kShared).IsHeld());
        }
        chmod(QFile::encodeName(dir.path()).constData(), 0755);
        chmod(QFile::encodeName(folder).constData(), c.folder);
        const QByteArray before = Digest(path);

        // A folder that cannot be written takes no new lock file either: the database is not opened.
        const QString box =
            c.reason.isEmpty()
                ? QStringLiteral("Cannot lock database:The reports database \"%1\" cannot be opened: it could not be "
                                 "locked, the lock file %2 cannot be created or opened for writing: Permission "
                                 "denied.\nThe print manager opens a database only while it holds its lock, so that "
                                 "the database updater does not replace it meanwhile. Make sure that its folder can "
                                 "be written and that the file share allows locks, or click OK to select another "
                                 "working database.")
                      .arg(path, QDir(folder).filePath(CProjectLock::kPrintManFileName))
                : QStringLiteral("Read-only database:The reports database \"%1\" cannot be written: %2.\nThe print "
                                 "manager records there which reports it has printed. Copy the project to a disk that "
                                 "can be written, or click OK to select another working database.")
                      .arg(path, c.reason);
        const QString expected =
            QStringList({box, box, QStringLiteral("chosen=0"), QStringLiteral("open=0")}).join(QLatin1Char('\n'));
        EXPECT_EQ(StartOnDatabase(path).toStdString(), expected.toStdString());
        chmod(QFile::encodeName(folder).constData(), 0755);
        EXPECT_EQ(Digest(path), before);
        // Beside the database only the print manager's lock, where the folder can take it.
        QStringList files = QDir(folder).entryList(QDir::Files);
        files.removeOne(CProjectLock::kPrintManFileName);
        EXPECT_EQ(files, QStringList({QStringLiteral("Reports.MDB")}));
    }
}

TEST(WriteRefusal, TheLogGoesToTheUsersOwnWhenTheDatabasesFolderCannotTakeIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString database = dir.filePath(QStringLiteral("Reports.MDB"));
    // Where the log beside the database would go, nothing can be written.
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("errors.txt"))));
    const QString fallback = FallbackErrorLogPath();
    ASSERT_FALSE(fallback.isEmpty());
    const QString text = QStringLiteral("Could not open the printer device: ") + QUuid::createUuid().toString();
    EXPECT_TRUE(PrintManLog::LogError(PrintManLog::LogFilePath(database), QStringLiteral("JOVPrintManDlg"), 7, text));
    QFile log(fallback);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(written.contains(QStringLiteral("\tJOVPrintManDlg (7)\r\n") + text + QStringLiteral("\r\n")))
        << written.toStdString();
}

// A batch of four prints its first job; then the database refuses the next write: replaced
// by another file (as an update would put one in place), or refused by the engine as a full
// disk would. The batch ends in Error, the window says so once, and the loop stops instead
// of failing on every tick.
class WriteRefusalLoopTest : public PrintManBoxTest
{
protected:
    void SetUp() override
    {
        PrintManBoxTest::SetUp();
        // As on a school's share.
        ASSERT_TRUE(m_db.UseRollbackJournal());
    }

    // What the box says of the batch, as the file holds it after the refusal.
    enum class Batch { MarkedError, StillPrinting, None };
    static QString StoppedMessage(const QString &path, Batch batch)
    {
        const QString said[] = {
            QStringLiteral(" and the batch is marked Error"),
            QStringLiteral(". The batch could not be marked Error either: the database still shows it as Printing"),
            QString()};
        return QStringLiteral("Printing stopped:The reports database \"%1\" could not record the status of a print "
                              "job, so printing has stopped%2.\nMake sure the database can be written (it is not "
                              "read-only, and its disk is not full), then choose \"Select working database...\" in "
                              "the Manager menu.")
            .arg(path, said[int(batch)]);
    }

    int LogEntries()
    {
        QFile log(LogFile());
        return log.open(QIODevice::ReadOnly) ? int(log.readAll().count("\tJOVPrintManDlg (")) : 0;
    }

    // In the child: the batch's first job printed, the share made read-only, and four ticks
    // more; the boxes shown, the batch's status and the jobs handed over, written to fd.
    void PrintUntilTheShareIsReadOnly(const QString &share, const QString &path, const QString &temp, int fd)
    {
        if (!DropToOrdinaryUser())
            _exit(3);
        // The printer's pages go to a temporary folder the ordinary user can write.
        qputenv("TMPDIR", QFile::encodeName(temp));
        CDaoWorkspace workspace;
        CDaoDatabase db(&workspace);
        db.Open(path);
        CFakePrintService service;
        CFakePrompts prompts;
        CPrintManager manager(db, service, prompts, QDir(share).filePath(QStringLiteral("errors.txt")));
        manager.SetPreviewProgram(QStringLiteral("/opt/jov/JOVPrintPreview"));
        CPrintManDlg dialog(manager, {});
        manager.Init();
        manager.OnTimer();
        manager.OnTimer();
        chmod(QFile::encodeName(share).constData(), 0555);
        for (int tick = 0; tick < 4; ++tick) {
            manager.OnTimer();
            QCoreApplication::processEvents();
        }
        const long status = manager.Batches().empty() ? -1 : manager.Batches()[0].item.nStatus;
        const QByteArray text = (m_asked.join(QLatin1Char('\n')) +
                                 QStringLiteral("\nstatus=%1 handed=%2").arg(status).arg(service.state.titles.size()))
                                    .toUtf8();
        (void)!write(fd, text.constData(), size_t(text.size()));
    }
};

TEST_F(WriteRefusalLoopTest, AWriteRefusedMidBatchEndsItInErrorWithOneMessage)
{
    const struct
    {
        const char *what;
        bool replaced;
    } cases[] = {{"replaced", true}, {"refused by the engine", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(LogFile());
        m_asked.clear();
        m_service.state = CFakePrinter::State();
        Exec(QStringLiteral("DELETE FROM [Batch_Jobs]"));
        const QString batch = AddBatch(4);
        auto manager = MakeManager();
        ASSERT_TRUE(manager->Init());
        CPrintManDlg dialog(*manager, {});
        manager->OnTimer();
        manager->OnTimer();
        ASSERT_EQ(JobStatuses(batch), QStringLiteral("1,0,0,0"));

        const QString copy = m_dir.filePath(QStringLiteral("Reports copy.MDB"));
        if (c.replaced) {
            ASSERT_TRUE(QFile::copy(m_path, copy));
            ASSERT_EQ(std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(m_path).constData()), 0);
        } else {
            Exec(QStringLiteral("CREATE TRIGGER [refuse] BEFORE UPDATE ON [Report_Jobs] BEGIN SELECT "
                                "RAISE(ABORT, 'database or disk is full'); END"));
        }
        for (int tick = 0; tick < 4; ++tick) {
            manager->OnTimer();
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(m_asked,
                  QStringList({StoppedMessage(m_path, c.replaced ? Batch::StillPrinting : Batch::MarkedError)}));
        ASSERT_EQ(manager->Batches().size(), 1u);
        EXPECT_EQ(manager->Batches()[0].item.nStatus, JOB_ERROR);
        EXPECT_EQ(dialog.BatchList()->topLevelItem(0)->text(CPrintManager::BC_STATUS), QStringLiteral("Error"));
        EXPECT_EQ(LogEntries(), 1);
        // Only the one handed over reached the printer.
        EXPECT_EQ(m_service.state.titles.size(), 1);
        if (!c.replaced) {
            // The batch's own row still takes the status.
            EXPECT_EQ(BatchStatus(batch), QStringLiteral("5|Error"));
            Exec(QStringLiteral("DROP TRIGGER [refuse]"));
        } else {
            // The file put in place is left as it was put there.
            CDaoDatabase now;
            now.Open(m_path);
            EXPECT_EQ(SqlRows(now.Handle(),
                              QStringLiteral("SELECT [Status] FROM [Report_Jobs] WHERE [Batch ID] = "
                                             "'%1' ORDER BY [Job No]")
                                  .arg(batch)
                                  .toUtf8()
                                  .constData(),
                              QLatin1Char(',')),
                      QStringLiteral("1,0,0,0"));
            // As the box says: the batch is still Printing there.
            EXPECT_EQ(SqlRows(now.Handle(), QStringLiteral("SELECT [Status] FROM [Batch_Jobs] WHERE [Batch ID] = '%1'")
                                                .arg(batch)
                                                .toUtf8()
                                                .constData()),
                      QString::number(JOB_PRINTING));
            now.Close();
            m_db.Close();
            m_db.Open(m_path);
            ASSERT_TRUE(m_db.UseRollbackJournal());
        }
    }
}

// The share a project lies on is made read-only while a batch prints: the journal the next
// write needs cannot be made beside the database. As in the other cases the batch ends in
// Error with the one message; run as an ordinary user, whom the folder's rights bind.
TEST_F(WriteRefusalLoopTest, AFolderMadeReadOnlyMidBatchEndsItInErrorWithOneMessage)
{
    AddBatch(4);
    const QString share = m_dir.filePath(QStringLiteral("Share"));
    ASSERT_TRUE(QDir().mkpath(share));
    const QString path = QDir(share).filePath(QStringLiteral("Reports.MDB"));
    ASSERT_TRUE(QFile::copy(m_path, path));
    chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
    const QString temp = m_dir.filePath(QStringLiteral("Temp"));
    ASSERT_TRUE(QDir().mkpath(temp));
    if (geteuid() == 0) {
        constexpr uid_t kNobody = 65534;
        for (const QString &owned : {share, path, temp})
            ASSERT_EQ(chown(QFile::encodeName(owned).constData(), kNobody, kNobody), 0);
    }
    const auto [end, text] = RunWritingChild([&](int fd) { PrintUntilTheShareIsReadOnly(share, path, temp, fd); });
    chmod(QFile::encodeName(share).constData(), 0755);
    ASSERT_EQ(end.exitCode, 0);
    EXPECT_EQ(text.toStdString(),
              (StoppedMessage(path, Batch::StillPrinting) + QStringLiteral("\nstatus=%1 handed=1").arg(JOB_ERROR))
                  .toStdString());
}

// A run that ended with a job printing leaves it to the next start, whose first write settles
// it; refused there (a full disk), the start shows why and stays up instead of ending on an
// uncaught error.
TEST_F(WriteRefusalLoopTest, AWriteRefusedAtTheStartIsSaid)
{
    const QString batch = AddBatch(2);
    m_db.Execute(QStringLiteral("UPDATE [Batch_Jobs] SET [Status] = %1").arg(JOB_PRINTING), dbFailOnError);
    m_db.Execute(QStringLiteral("UPDATE [Report_Jobs] SET [Status] = %1 WHERE [Job No] = 1").arg(JOB_PRINTING),
                 dbFailOnError);
    m_db.Execute(QStringLiteral("CREATE TRIGGER [Full] BEFORE UPDATE ON [Report_Jobs] BEGIN SELECT "
                                "RAISE(ABORT, 'database or disk is full'); END"),
                 dbFailOnError);
    m_db.Close();
    chmod(QFile::encodeName(m_dir.path()).constData(), 0777);
    chmod(QFile::encodeName(m_path).constData(), 0666);
    const QString shown = StartOnDatabase(m_path);
    EXPECT_TRUE(shown.startsWith(StoppedMessage(m_path, Batch::None))) << shown.toStdString();
    m_db.Open(m_path);
}

} // namespace
