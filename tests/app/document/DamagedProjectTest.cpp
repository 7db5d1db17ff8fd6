// Projects whose files hold what no save writes: hostile archives and databases that cannot
// be used. The project either opens with the damaged part started anew, or it is refused
// with a message naming the file; the files are never replaced.

#include "LifecycleFixture.h"

#include "app/groups/Goal.h"
#include "support/ArchiveBytes.h"
#include "support/AsNobody.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

QByteArray Store(const std::function<void(CArchive &)> &write)
{
    return StoreBytes(write);
}

QByteArray Ints(std::initializer_list<int> values)
{
    return IntBytes(values);
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// One goal whose groups hold a compound group that is its own operand.
QByteArray SelfReferringGoals()
{
    CFilterList groups;
    CCompoundFilter *p = groups.NewCompoundFilter();
    p->SetFirstIndex(groups.IndexOf(p));
    // A copy of the list would refuse the group, so the goal is written by hand around it.
    return Store([&](CArchive &ar) {
        ar << 1 << QStringLiteral("Loop") << 0 << 0 << 0 << QString() << 0 << QString() << 0;
        groups.Serialize(ar);
    });
}

} // namespace

TEST_F(LifecycleTest, HostileArchivesOpenTheProjectWithThePartStartedAnew)
{
    struct Case
    {
        const char *what;
        const char *extension;
        QByteArray bytes;
    };
    CFilterList chain;
    int previous = chain.IndexOf(chain.NewSimpleFilter());
    for (int i = 0; i < 40; ++i) {
        CCompoundFilter *p = chain.NewCompoundFilter();
        p->SetFirstIndex(previous);
        p->SetSecondIndex(previous);
        previous = chain.IndexOf(p);
    }
    const Case cases[] = {
        {"self-referring goal groups", ".gol", SelfReferringGoals()},
        {"a goal count far beyond the file", ".gol", Ints({0x7FFFFFF0})},
        {"a 40-group chain sharing its operands", ".flt", Store([&](CArchive &ar) { chain.Serialize(ar); })},
        {"a slot count far beyond the file", ".flt", Ints({1 << 19, -1})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(QDir(m_app.m_strBaseDirectory).filePath(QStringLiteral("Elm"))).removeRecursively();
        PrepareElm();
        WriteAll(File("Elm", QStringLiteral("Elm") + QString::fromLatin1(c.extension)), c.bytes);
        ASSERT_TRUE(Reopen("Elm", kPassword));
        EXPECT_EQ(m_doc.m_goals.GetCount(), 0);
        EXPECT_EQ(m_doc.m_filters.GetCurrentFilter(), m_doc.m_filters.GetFilter(1));
        m_doc.CloseProject();
    }
}

TEST_F(LifecycleTest, HugeCountsInTheDdfAreRefusedWithoutEndingTheProgram)
{
    OpenElm();
    const int widths = m_doc.m_preferences.m_layoutReportList.GetCount();
    m_doc.CloseProject();
    const QString ddf = File("Elm", QStringLiteral("Elm.ddf"));
    QByteArray bytes = ReadAll(ddf);
    ASSERT_GT(bytes.size(), 2 + 4 * widths);
    // The report list's column widths close the file: a count of 0x7FFFFFFF in their place.
    bytes.chop(2 + 4 * widths);
    bytes += QByteArray::fromHex("FFFFFFFFFF7F");
    WriteAll(ddf, bytes);
    Reopen("Elm", kPassword);
    // Still running, and the damaged file was not rewritten.
    EXPECT_EQ(ReadAll(ddf), bytes);
}

TEST_F(LifecycleTest, UnusableStudentDatabasesAreNamedAndLeftAsTheyAre)
{
    struct Case
    {
        const char *what;
        std::function<QByteArray(const QByteArray &)> damage;
    };
    const Case cases[] = {
        {"empty", [](const QByteArray &) { return QByteArray(); }},
        {"truncated", [](const QByteArray &good) { return good.left(good.size() / 3); }},
        {"not a database", [](const QByteArray &) { return QByteArray(4096, 'x'); }},
        {"damaged header", [](const QByteArray &good) { return QByteArray(100, '\x5A') + good.mid(100); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(QDir(m_app.m_strBaseDirectory).filePath(QStringLiteral("Elm"))).removeRecursively();
        PrepareElm();
        const QString path = File("Elm", QStringLiteral("Elm.mdb"));
        const QByteArray damaged = c.damage(ReadAll(path));
        WriteAll(path, damaged);
        m_messages.clear();
        EXPECT_FALSE(Reopen("Elm", kPassword));
        ASSERT_FALSE(m_messages.isEmpty());
        EXPECT_TRUE(m_messages.join(QLatin1Char('\n')).contains(QStringLiteral("Elm.mdb")))
            << m_messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(ReadAll(path), damaged);
    }
}

TEST_F(LifecycleTest, AnUnusableConfigDatabaseIsNamedNotCalledOutOfDate)
{
    PrepareElm();
    const QString path = File("Elm", QStringLiteral("Config.MDB"));
    const QByteArray damaged(8192, 'z');
    WriteAll(path, damaged);
    m_messages.clear();
    EXPECT_FALSE(Reopen("Elm", kPassword));
    const QString shown = m_messages.join(QLatin1Char('\n'));
    EXPECT_TRUE(shown.contains(QStringLiteral("Config.MDB"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("supplementary"))) << shown.toStdString();
    EXPECT_EQ(ReadAll(path), damaged);
}

// Another program holds a write lock on the student database for the whole save.
TEST_F(LifecycleTest, ASaveIntoALockedStudentDatabaseFailsWithAMessage)
{
    OpenElm();
    m_doc.m_schoolProfile.SetField(0, QStringLiteral("9 New Road"));
    m_doc.SetModifiedFlag();
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(File("Elm", QStringLiteral("Elm.mdb"))).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    m_messages.clear();
    EXPECT_FALSE(m_doc.OnFileSave());
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(m_messages.join(QLatin1Char('\n')).contains(QStringLiteral("Your changes have not been saved")))
        << m_messages.join(QLatin1Char('|')).toStdString();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

// A save killed half-way leaves its unfinished files; the next open removes them and keeps
// the archives and every other file.
TEST_F(LifecycleTest, OpeningRemovesTheFilesOfASaveThatDidNotFinish)
{
    PrepareElm();
    const QString stray = File("Elm", QStringLiteral("Elm.gol.AbC123"));
    const QString other = File("Elm", QStringLiteral("Elm.gol.notes"));
    WriteAll(stray, QByteArray("half"));
    WriteAll(other, QByteArray("kept"));
    const QByteArray gol = ReadAll(File("Elm", QStringLiteral("Elm.gol")));
    ASSERT_TRUE(Reopen("Elm", kPassword));
    EXPECT_FALSE(QFileInfo::exists(stray));
    EXPECT_EQ(ReadAll(other), QByteArray("kept"));
    EXPECT_EQ(ReadAll(File("Elm", QStringLiteral("Elm.gol"))), gol);
}

namespace {

// A student database another program holds with a lock that keeps readers out.
struct ForeignLock
{
    explicit ForeignLock(const QString &path)
    {
        EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~ForeignLock() { Release(); }
    void Release()
    {
        if (!db)
            return;
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        db = nullptr;
    }
    sqlite3 *db = nullptr;
};

} // namespace

// A lock that goes within a few seconds is waited for; one that stays gives a message naming
// the file, and the file is left as it was.
TEST_F(LifecycleTest, AStudentDatabaseLockedAtOpenIsWaitedForThenNamed)
{
    for (const bool released : {true, false}) {
        SCOPED_TRACE(released ? "lock released after 300 ms" : "lock held");
        QDir(QDir(m_app.m_strBaseDirectory).filePath(QStringLiteral("Elm"))).removeRecursively();
        PrepareElm();
        const QString path = File("Elm", QStringLiteral("Elm.mdb"));
        const QByteArray bytes = ReadAll(path);
        ForeignLock lock(path);
        std::thread releaser;
        if (released)
            releaser = std::thread([&lock] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                lock.Release();
            });
        m_messages.clear();
        const BOOL opened = Reopen("Elm", kPassword);
        if (releaser.joinable())
            releaser.join();
        lock.Release();
        const QString shown = m_messages.join(QLatin1Char('\n'));
        if (released) {
            EXPECT_TRUE(opened) << shown.toStdString();
            m_doc.CloseProject();
        } else {
            EXPECT_FALSE(opened);
            EXPECT_TRUE(shown.contains(QStringLiteral("Elm.mdb")) && shown.contains(QStringLiteral("locked")))
                << shown.toStdString();
            EXPECT_EQ(ReadAll(path), bytes);
        }
    }
}

// With a file of the project read-only the project opens, but a save fails with a message,
// writes nothing, leaves no file of its own and keeps the project marked modified.
TEST_F(LifecycleTest, ASaveIntoAReadOnlyDatabaseOrArchiveFailsAndChangesNothing)
{
    const QStringList projectFiles = {"Elm.mdb", "Config.MDB", "Reports.MDB", "Elm.ddf",
                                      "Elm.gol", "Elm.flt",    "Elm.rpt"};
    // The checks run as "nobody" when this is the super-user: the project lies where that user
    // can reach it.
    std::unique_ptr<QTemporaryDir> reachable;
    if (geteuid() == 0) {
        QString why;
        reachable = FolderNobodyReaches(why);
        if (!reachable)
            GTEST_SKIP() << why.toStdString();
        m_app.m_strBaseDirectory = reachable->filePath(QStringLiteral("base"));
        // The installation's settings hold the database password.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           reachable->filePath(QStringLiteral("settings")));
    }
    const QString scratch = reachable ? reachable->path() : m_dir.path();
    for (const char *readOnly : {"Elm.mdb", "Config.MDB", "Elm.gol"}) {
        SCOPED_TRACE(readOnly);
        QDir(QDir(m_app.m_strBaseDirectory).filePath(QStringLiteral("Elm"))).removeRecursively();
        PrepareElm();
        const QString locked = File("Elm", readOnly);
        ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const QString home = QDir(scratch).filePath(QStringLiteral("home"));
        ASSERT_TRUE(QDir().mkpath(home));
        CheckAsNobody({m_dir.path(), scratch}, home, [&] {
            m_messages.clear();
            ASSERT_TRUE(Reopen("Elm", kPassword)) << m_messages.join(QLatin1Char('|')).toStdString();
            QList<QByteArray> before;
            for (const QString &name : projectFiles)
                before.append(ReadAll(File("Elm", name)));

            m_doc.m_dictionary.AddPassword(QStringLiteral("otherpass9"), 0);
            m_doc.m_schoolProfile.SetField(0, QStringLiteral("9 New Road"));
            m_doc.m_preferences.m_nYear = 2031;
            m_doc.SetModifiedFlag();
            m_messages.clear();
            EXPECT_FALSE(m_doc.OnFileSave());
            EXPECT_TRUE(m_doc.IsModified());
            EXPECT_TRUE(m_messages.join(QLatin1Char('\n')).contains(QStringLiteral("Your changes have not been saved")))
                << m_messages.join(QLatin1Char('|')).toStdString();
            for (int i = 0; i < projectFiles.size(); ++i)
                EXPECT_EQ(ReadAll(File("Elm", projectFiles[i])), before[i]) << projectFiles[i].toStdString();
            EXPECT_TRUE(QDir(File("Elm", QString())).entryList({QStringLiteral("*.pending*")}).isEmpty());

            m_doc.CloseProject();
            EXPECT_TRUE(Reopen("Elm", kPassword)) << "the old password still opens the project";
            EXPECT_NE(m_doc.m_schoolProfile.GetField(0), QStringLiteral("9 New Road"));
            m_doc.CloseProject();
        });
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner);
    }
}
