// A project on a medium that cannot be written (a read-only mount, a folder this user may only
// read) opens read-only, whatever journal its databases were left in, and says so. Nothing is
// written there, by the open, a save or the close.

#include "LifecycleFixture.h"

#include "platform/base/ProjectLock.h"
#include "support/AsNobody.h"
#include "support/LeftInTheLog.h"
#include "support/ReadOnlyMount.h"

#include <cerrno>
#include <cstring>

namespace {

const QStringList kDatabases = {QStringLiteral("Elm.mdb"), QStringLiteral("Config.MDB"), QStringLiteral("Reports.MDB")};
const QString kStudent = QStringLiteral("INSERT INTO [StudentBackground] ([Student ID]) VALUES ('L1')");

enum class Journal { kRollback, kLogWithSharedMemory, kLogOnly, kLogWithoutFiles };

struct JournalCase
{
    const char *what;
    Journal journal;
};
const JournalCase kJournals[] = {
    {"in the rollback journal", Journal::kRollback},
    {"in the log, with its log and shared-memory files", Journal::kLogWithSharedMemory},
    {"in the log, with its log only", Journal::kLogOnly},
    {"closed in the log by an older program", Journal::kLogWithoutFiles},
};

bool Exec(const QString &path, const QString &sql)
{
    sqlite3 *db = nullptr;
    const bool ok =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// Leaves the database as a program that wrote to it in that journal left it: with a student
// more in the student database, a new version stamp in the others.
void Leave(const QString &path, bool students, Journal journal)
{
    const QString write = students ? kStudent : QStringLiteral("PRAGMA user_version = 7");
    if (journal == Journal::kRollback) {
        ASSERT_TRUE(Exec(path, write));
        return;
    }
    const ChildEnd end = CommitInTheLogAndStop(path, write);
    ASSERT_TRUE(end.killed) << end.exitCode;
    ASSERT_GT(QFileInfo(path + QStringLiteral("-wal")).size(), 0);
    if (journal == Journal::kLogOnly) {
        ASSERT_TRUE(QFile::remove(path + QStringLiteral("-shm")));
    }
    if (journal == Journal::kLogWithoutFiles) {
        // An older program closes it and leaves it in the log, without the log's files.
        ASSERT_TRUE(Exec(path, QStringLiteral("SELECT COUNT(*) FROM [MSysDbProperties]")));
        ASSERT_FALSE(QFileInfo::exists(path + QStringLiteral("-wal")));
    }
}

QString Notice(const QString &folder, int error)
{
    return QStringLiteral("Project Elm is opened read-only: its folder %1 cannot be written: %2.\nYou can look at its "
                          "students and reports, but no change can be saved there. To work on the project, copy its "
                          "folder to a disk that can be written and open the copy.")
        .arg(folder, QString::fromLocal8Bit(std::strerror(error)));
}

} // namespace

class ReadOnlyProjectTest : public LifecycleTest
{
protected:
    // Elm with its databases left in the journal, and the number of students a program that can
    // write the folder finds in it.
    std::string PrepareElmIn(Journal journal)
    {
        QDir(Folder()).removeRecursively();
        PrepareElm();
        for (const QString &name : kDatabases)
            Leave(File("Elm", name), name == kDatabases[0], journal);
        const QString writable = m_dir.filePath(QStringLiteral("writable"));
        QDir(writable).removeRecursively();
        CopyFolder(Folder(), writable);
        return PlainRows(QDir(writable).filePath(kDatabases[0]),
                         QStringLiteral("SELECT COUNT(*) FROM [StudentBackground]"));
    }

    // Opens Elm from the folder, whose files lie in medium: it opens read-only with the notice,
    // shows the students of the log, and neither a save nor the close writes anything there.
    void CheckOpensReadOnly(const QString &medium, const std::string &students, const QString &notice)
    {
        const auto before = FolderDigests(medium);
        m_messages.clear();
        ASSERT_TRUE(Reopen("Elm", kPassword)) << m_messages.join('|').toStdString();
        EXPECT_EQ(m_messages, QStringList{notice});
        EXPECT_EQ(std::to_string(m_doc.ExecuteScalar(QStringLiteral("SELECT COUNT(*) AS N FROM [StudentBackground]"),
                                                     QStringLiteral("N"))),
                  students);
        for (CDaoDatabase *db : {m_doc.GetDatabase(), m_doc.GetConfigDatabase(), m_doc.GetReportsDatabase()})
            EXPECT_FALSE(db->CanUpdate()) << db->GetName().toStdString();
        EXPECT_TRUE(CProjectLock(medium).IsHeldElsewhere()) << "a program that writes is kept out meanwhile";
        m_pReports->count = 4;
        m_doc.SetModifiedFlag();
        EXPECT_FALSE(m_doc.OnFileSave());
        m_doc.CloseProject();
        EXPECT_TRUE(CProjectLock(medium).IsHeld());
        EXPECT_EQ(FolderDigests(medium), before);
        EXPECT_EQ(QDir(medium).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), int(before.size()));
    }
};

// On a read-only mount, as a CD or a share mounted read-only: no lock is taken or needed.
TEST_F(ReadOnlyProjectTest, OnAReadOnlyMountTheProjectOpensReadOnlyInEveryJournal)
{
    const QString medium = m_dir.filePath(QStringLiteral("medium"));
    for (const JournalCase &c : kJournals) {
        SCOPED_TRACE(c.what);
        const std::string students = PrepareElmIn(c.journal);
        ASSERT_EQ(students, "1");
        QDir(medium).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(medium));
        ASSERT_TRUE(QDir().rename(Folder(), QDir(medium).filePath(QStringLiteral("Elm"))));
        CReadOnlyMount mount(QDir(medium).filePath(QStringLiteral("Elm")), Folder());
        if (!mount.IsMounted())
            GTEST_SKIP() << "needs a read-only mount: " << mount.GetFailure().toStdString();
        CheckOpensReadOnly(QDir(medium).filePath(QStringLiteral("Elm")), students, Notice(Folder(), EROFS));
        mount.Unmount();
        ASSERT_TRUE(QDir().rmdir(Folder()));
        ASSERT_TRUE(QDir().rename(QDir(medium).filePath(QStringLiteral("Elm")), Folder()));
    }
}

// A folder this user may only read, on a share others write: the shared lock on its lock file
// keeps the updater out while the project is open.
TEST_F(ReadOnlyProjectTest, InAFolderTheUserMayOnlyReadTheProjectOpensReadOnlyInEveryJournal)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs the super-user, whose child reads as \"nobody\": the super-user writes any folder";
    const QString home = m_dir.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    const QFile::Permissions reachable =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    for (const QString &folder : {m_dir.path(), m_app.m_strBaseDirectory})
        ASSERT_TRUE(QFile::setPermissions(folder, reachable));
    for (const JournalCase &c : kJournals) {
        SCOPED_TRACE(c.what);
        const std::string students = PrepareElmIn(c.journal);
        ASSERT_TRUE(QFile::setPermissions(Folder(), reachable));
        for (const QFileInfo &entry : QDir(Folder()).entryInfoList(QDir::Files | QDir::Hidden)) {
            if (entry.fileName() != CProjectLock::kFileName) {
                ASSERT_TRUE(
                    QFile::setPermissions(entry.filePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
            }
        }
        CheckAsNobody({home}, home, [&] { CheckOpensReadOnly(Folder(), students, Notice(Folder(), EACCES)); });
    }
}
