// Projects whose files hold what no save writes: hostile archives and databases that cannot
// be used. The project either opens with the damaged part started anew, or it is refused
// with a message naming the file; the files are never replaced.

#include "LifecycleFixture.h"

#include "app/groups/Goal.h"
#include "support/ArchiveBytes.h"

#include <QCryptographicHash>

#include <sqlite3.h>

namespace {

QByteArray Store(const std::function<void(CArchive &)> &write) { return StoreBytes(write); }

QByteArray Ints(std::initializer_list<int> values) { return IntBytes(values); }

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
