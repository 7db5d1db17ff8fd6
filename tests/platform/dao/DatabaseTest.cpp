#include "DaoFixture.h"

#include "platform/dao/DaoException.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/JournalChoice.h"
#include "platform/dao/SqlText.h"

#include "support/KillableChild.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <optional>

#include <sqlite3.h>

namespace {

COleVariant scalar(CDaoDatabase &db, const QString &sql)
{
    CDaoRecordset rs(&db);
    rs.Open(dbOpenSnapshot, sql);
    return rs.IsEOF() ? COleVariant() : rs.GetFieldValue(0);
}

QString errorText(const std::function<void()> &call)
{
    try {
        call();
    } catch (const CDaoException &e) {
        return e.GetErrorMessage();
    }
    return {};
}

} // namespace

TEST_F(DaoFixture, PasswordIsCheckedOnOpen)
{
    EXPECT_FALSE(m_db.HasPassword());
    m_db.NewPassword(QString(), QStringLiteral("Secret123"));
    EXPECT_TRUE(m_db.HasPassword());
    m_db.Close();

    CDaoDatabase db;
    EXPECT_EQ(errorText([&] { db.Open(m_path, FALSE, FALSE, QStringLiteral(";PWD=wrong")); }),
              QStringLiteral("Not a valid password."));
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(errorText([&] { db.Open(m_path); }), QStringLiteral("Not a valid password."));
    db.Open(m_path, FALSE, FALSE, QStringLiteral(";PWD=Secret123"));
    EXPECT_TRUE(db.IsOpen());

    // The password is kept only as a salted digest.
    QFile file(m_path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("Secret123"));

    EXPECT_EQ(errorText([&] { db.NewPassword(QStringLiteral("bad"), QStringLiteral("x")); }),
              QStringLiteral("Not a valid password."));
    db.NewPassword(QStringLiteral("Secret123"), QString()); // cleared
    db.Close();
    db.Open(m_path, FALSE, FALSE, QStringLiteral(";PWD=anything"));
    EXPECT_TRUE(db.IsOpen());
}

TEST_F(DaoFixture, OpeningMissingOrForeignFilesFails)
{
    CDaoDatabase db;
    try {
        db.Open(m_dir.filePath(QStringLiteral("missing.mdb")));
        FAIL();
    } catch (const CDaoException &e) {
        EXPECT_EQ(e.GetErrorCode(), DaoError::CannotOpenFile);
    }
    QFile junk(m_dir.filePath(QStringLiteral("junk.mdb")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_THROW(db.Open(junk.fileName()), CDaoException);
    EXPECT_FALSE(db.IsOpen());
}

TEST_F(DaoFixture, RollbackUndoesEveryTableOfEveryDatabase)
{
    AddStudent(QStringLiteral("S1"), QStringLiteral("Adams"), 2001);
    CDaoDatabase other(m_db.m_pWorkspace);
    other.Create(m_dir.filePath(QStringLiteral("other.mdb")));
    other.Execute(QStringLiteral("CREATE TABLE [T] ([V] LONG)"));

    m_db.m_pWorkspace->BeginTrans();
    m_db.Execute(QStringLiteral("UPDATE [Students] SET [Cohort] = 1"));
    m_db.Execute(QStringLiteral("INSERT INTO [Scores] VALUES ('S1', 2001, 50)"));
    {
        CRecStudents rs(&m_db);
        rs.Open();
        rs.Edit();
        rs.m_strLastName = QStringLiteral("Changed");
        rs.Update();
    }
    other.Execute(QStringLiteral("INSERT INTO [T] VALUES (1)"));
    m_db.m_pWorkspace->Rollback();

    EXPECT_EQ(scalar(m_db, QStringLiteral("SELECT [Cohort] FROM [Students]")).ToLong(), 2001);
    EXPECT_EQ(scalar(m_db, QStringLiteral("SELECT [Last Name] FROM [Students]")).ToString(), QStringLiteral("Adams"));
    EXPECT_EQ(scalar(m_db, QStringLiteral("SELECT COUNT(*) FROM [Scores]")).ToLong(), 0);
    EXPECT_EQ(scalar(other, QStringLiteral("SELECT COUNT(*) FROM [T]")).ToLong(), 0);

    m_db.m_pWorkspace->BeginTrans();
    m_db.Execute(QStringLiteral("INSERT INTO [Scores] VALUES ('S1', 2002, 60)"));
    m_db.m_pWorkspace->CommitTrans();
    EXPECT_EQ(scalar(m_db, QStringLiteral("SELECT COUNT(*) FROM [Scores]")).ToLong(), 1);
}

// A commit refused at its release (here a deferred foreign key) leaves no transaction open:
// what it wrote is gone and the next transaction commits normally.
TEST_F(DaoFixture, RefusedCommitUndoesTheTransaction)
{
    m_db.Execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    m_db.Execute(QStringLiteral("CREATE TABLE [Parent] ([ID] LONG PRIMARY KEY)"));
    m_db.Execute(
        QStringLiteral("CREATE TABLE [Child] ([PID] LONG REFERENCES [Parent] ([ID]) DEFERRABLE INITIALLY DEFERRED)"));
    m_db.m_pWorkspace->BeginTrans();
    m_db.Execute(QStringLiteral("INSERT INTO [Child] VALUES (99)"));
    EXPECT_THROW(m_db.m_pWorkspace->CommitTrans(), CDaoException);
    EXPECT_NE(sqlite3_get_autocommit(m_db.Handle()), 0);
    EXPECT_EQ(scalar(m_db, QStringLiteral("SELECT COUNT(*) FROM [Child]")).ToLong(), 0);

    m_db.m_pWorkspace->BeginTrans();
    m_db.Execute(QStringLiteral("INSERT INTO [Parent] VALUES (1)"));
    m_db.Execute(QStringLiteral("INSERT INTO [Child] VALUES (1)"));
    m_db.m_pWorkspace->CommitTrans();
    EXPECT_NE(sqlite3_get_autocommit(m_db.Handle()), 0);
    EXPECT_EQ(scalar(m_db, QStringLiteral("SELECT COUNT(*) FROM [Child]")).ToLong(), 1);
}

TEST_F(DaoFixture, FailingExecuteChangesNothing)
{
    AddStudent(QStringLiteral("S1"), QStringLiteral("Adams"), 2001);
    EXPECT_THROW(m_db.Execute(QStringLiteral("UPDATE [Students] SET [Cohort] = 5; INSERT INTO [Nope] VALUES (1)"),
                              dbFailOnError),
                 CDaoException);
    EXPECT_EQ(scalar(m_db, QStringLiteral("SELECT [Cohort] FROM [Students]")).ToLong(), 2001);
}

// The Jet dialect the program writes, statement by statement.
TEST_F(DaoFixture, JetSyntaxRunsUnchanged)
{
    AddStudent(QStringLiteral("S1"), QStringLiteral("Adams"), 2001, 3);
    AddStudent(QStringLiteral("S2"), QStringLiteral("Baker"), 2002, 4);
    m_db.Execute(QStringLiteral("UPDATE [Students] SET [Active] = True WHERE [Student ID] = 'S1'"));
    m_db.Execute(QStringLiteral("UPDATE [Students] SET [Born] = #2/29/2000# WHERE [Student ID] = 'S2'"));

    struct Case
    {
        const char *sql;
        COleVariant expected;
    };
    const Case cases[] = {
        {"SELECT COUNT(*) FROM [Students] WHERE [Active] = Yes", COleVariant(1)},
        {"SELECT COUNT(*) FROM [Students] WHERE [Active] = False", COleVariant(0)},
        {"SELECT COUNT(*) FROM [Students] WHERE IsNull([Active])", COleVariant(1)},
        {"SELECT MAX(LEN([Last Name])) FROM [Students]", COleVariant(5)},
        {"SELECT [Grade] / 2 FROM [Students] WHERE [Student ID] = 'S1'", COleVariant(1.5)},
        {"SELECT [Last Name] & '-' & [Student ID] FROM [Students] WHERE [Cohort] = 2001",
         COleVariant(QStringLiteral("Adams-S1"))},
        {"SELECT TOP 1 [Student ID] FROM [Students] ORDER BY [Cohort] DESC", COleVariant(QStringLiteral("S2"))},
        {"SELECT DISTINCTROW [Student ID] FROM [Students] WHERE [Last Name] Like 'B*'",
         COleVariant(QStringLiteral("S2"))},
        {"SELECT COUNT(*) FROM [Students] WHERE [Last Name] Like '?dams'", COleVariant(1)},
        {"SELECT [Student ID] FROM [Students] WHERE [Born] = #2/29/2000#", COleVariant(QStringLiteral("S2"))},
        {"SELECT IIf([Cohort] > 2001, \"late\", \"early\") FROM [Students] WHERE [Student ID] = 'S1'",
         COleVariant(QStringLiteral("early"))},
        {"SELECT Val('  12abc') + Nz(NULL, 1) FROM [Students] WHERE [Student ID] = 'S1'", COleVariant(13.0)},
        {"SELECT Mid('abcdef', 2, 3) FROM [Students] WHERE [Student ID] = 'S1'", COleVariant(QStringLiteral("bcd"))},
        {"SELECT COUNT(*) FROM [Students] WHERE NOT [Grade] = 3", COleVariant(1)},
    };
    for (const Case &c : cases) {
        const COleVariant got = scalar(m_db, QString::fromUtf8(c.sql));
        if (c.expected.vt == VT_BSTR)
            EXPECT_EQ(got.ToString(), c.expected.ToString()) << c.sql;
        else
            EXPECT_DOUBLE_EQ(got.ToDouble(), c.expected.ToDouble()) << c.sql;
    }

    // Jet's table-qualified SET and its DELETE *.
    m_db.Execute(QStringLiteral(
        "UPDATE Students SET Students.[Cohort] = 1999 WHERE (((Students.[Grade])=3 Or (Students.[Grade])=9));"));
    EXPECT_EQ(scalar(m_db, QStringLiteral("SELECT [Cohort] FROM [Students] WHERE [Student ID] = 'S1'")).ToLong(), 1999);
    m_db.Execute(QStringLiteral("DELETE * FROM [Students] WHERE [Student ID] = 'S1'"));
    EXPECT_EQ(scalar(m_db, QStringLiteral("SELECT COUNT(*) FROM [Students]")).ToLong(), 1);

    // Jet's division is in floating point even when it updates an integer field.
    m_db.Execute(QStringLiteral("UPDATE [Students] SET [Cohort] = ([Grade]/-10)*-10"));
    EXPECT_EQ(scalar(m_db, QStringLiteral("SELECT [Cohort] FROM [Students]")).ToLong(), 4);
}

TEST_F(DaoFixture, InsertIntoAnotherFile)
{
    AddStudent(QStringLiteral("S1"), QStringLiteral("Adams"), 2001);
    const QString target = m_dir.filePath(QStringLiteral("copy.mdb"));
    {
        CDaoDatabase copy;
        copy.Create(target);
        copy.Execute(QStringLiteral("CREATE TABLE [Students] ([Student ID] TEXT(20), [Last Name] TEXT(255))"));
    }
    m_db.Execute(QStringLiteral("INSERT INTO [Students] ([Student ID], [Last Name])  IN '%1' SELECT [Student ID], "
                                "[Last Name] FROM [Students]")
                     .arg(target));
    CDaoDatabase copy;
    copy.Open(target);
    EXPECT_EQ(scalar(copy, QStringLiteral("SELECT [Last Name] FROM [Students]")).ToString(), QStringLiteral("Adams"));
}

TEST_F(DaoFixture, QueryDefsTemporaryAndStored)
{
    AddStudent(QStringLiteral("S1"), QStringLiteral("Adams"), 2001);
    CDaoQueryDef temp(&m_db);
    temp.Create(QString(), QStringLiteral("SELECT [Student ID], [Cohort] FROM [Students]"));
    CDaoRecordset rs(&m_db);
    rs.Open(&temp, dbOpenSnapshot, dbReadOnly);
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Cohort")).ToLong(), 2001);
    EXPECT_FALSE(m_db.QueryExists(QStringLiteral("")));

    CDaoQueryDef stored(&m_db);
    stored.Create(QStringLiteral("CohortQuery"), QStringLiteral("SELECT [Student ID], [Cohort] FROM [Students]"));
    stored.Append();
    EXPECT_TRUE(m_db.QueryExists(QStringLiteral("CohortQuery")));
    CDaoRecordset view(&m_db);
    view.Open(dbOpenSnapshot, QStringLiteral("[CohortQuery]"));
    EXPECT_EQ(view.GetFieldValue(QStringLiteral("Student ID")).ToString(), QStringLiteral("S1"));
    CDaoFieldInfo info;
    view.GetFieldInfo(QStringLiteral("Cohort"), info);
    EXPECT_EQ(info.m_nType, dbLong); // a view's fields keep their table's kinds
}

TEST_F(DaoFixture, TableDefListsFieldsWithTheirTypes)
{
    CDaoTableDef td(&m_db);
    td.Open(QStringLiteral("Students"));
    ASSERT_EQ(td.GetFieldCount(), 7);
    const std::pair<const char *, short> expected[] = {
        {"Student ID", dbText}, {"Last Name", dbText}, {"Cohort", dbLong}, {"Grade", dbInteger},
        {"Born", dbDate},       {"Active", dbBoolean}, {"Score", dbDouble}};
    for (int i = 0; i < 7; ++i) {
        CDaoFieldInfo info;
        td.GetFieldInfo(i, info);
        EXPECT_EQ(info.m_strName, QString::fromUtf8(expected[i].first));
        EXPECT_EQ(info.m_nType, expected[i].second) << expected[i].first;
    }
    CDaoFieldInfo id;
    td.GetFieldInfo(QStringLiteral("[Student ID]"), id);
    EXPECT_EQ(id.m_lSize, 20);
    EXPECT_TRUE(id.m_bRequired);
    EXPECT_EQ(m_db.GetTableDefNames(), QStringList({"Jobs", "Scores", "Students"}));
}

TEST(SqlText, QuotingAndJoining)
{
    EXPECT_EQ(QuoteSqlText(QStringLiteral("x' OR ''='")), QStringLiteral("'x'' OR ''''='''"));
    EXPECT_EQ(QuoteSqlText(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
    EXPECT_EQ(QuoteSqlText(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("'b")),
              QStringLiteral("('a' || char(0) || '''b')"));
    EXPECT_EQ(BracketName(QStringLiteral("a]b")), QStringLiteral("[a]]b]"));
    EXPECT_EQ(JoinConditions({QStringLiteral(" [A] = 1 "), QString(), QStringLiteral("  "), QStringLiteral("[B] = 2")}),
              QStringLiteral("([A] = 1) AND ([B] = 2)"));
    EXPECT_EQ(JoinConditions({QString(), QString()}), QString());
    EXPECT_EQ(JoinConditions({QStringLiteral("[A] = 1")}, QStringLiteral(" OR ")), QStringLiteral("([A] = 1)"));
}

TEST(JetSql, QuotedTextAndNamesPassThrough)
{
    EXPECT_EQ(TranslateJetSql(QStringLiteral("SELECT [a/b] FROM [T] WHERE [x] = 'true & 1/2 *'")).sql,
              QStringLiteral("SELECT [a/b] FROM [T] WHERE [x] = 'true & 1/2 *'"));
}

TEST_F(DaoFixture, SingleStatementsRunOutsideASavepoint)
{
    m_db.Execute(QStringLiteral("PRAGMA synchronous = NORMAL"));
    m_db.Execute(QStringLiteral("UPDATE [Students] SET [Cohort] = 1;"));
    EXPECT_EQ(m_db.GetRecordsAffected(), 0);
}

namespace {

// The file's format bytes: 1 for a journal, 2 for the shared log.
int FileFormat(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray header = file.read(20);
    return header.size() == 20 && header[18] == header[19] ? int(header[18]) : -1;
}

} // namespace

TEST_F(DaoFixture, InTheSharedLogAProgramCutOffKeepsWhatItCommittedForTheNext)
{
    ASSERT_TRUE(m_db.UseWriteAheadLog());
    AddStudent(QStringLiteral("S1"), QStringLiteral("Adams"), 2020);
    m_db.Close();
    EXPECT_EQ(FileFormat(m_path), 2) << "the file keeps the mode";

    // Three commits of their own, then the program is gone without closing anything.
    const ChildEnd end = RunKillableChild(
        [] {},
        [&] {
            CDaoWorkspace workspace;
            CDaoDatabase db(&workspace);
            db.Open(m_path);
            for (int i = 2; i <= 4; ++i)
                db.Execute(
                    QStringLiteral("INSERT INTO [Students] ([Student ID], [Last Name]) VALUES ('S%1', 'Cut')").arg(i));
            KillSelf();
        });
    ASSERT_TRUE(end.killed);
    EXPECT_GT(QFileInfo(m_path + QStringLiteral("-wal")).size(), 0) << "the commits are still only in the log";

    CDaoDatabase next;
    next.Open(m_path);
    EXPECT_EQ(scalar(next, QStringLiteral("SELECT COUNT(*) FROM [Students] WHERE [Last Name] = 'Cut'")).ToLong(), 3);
    EXPECT_EQ(scalar(next, QStringLiteral("SELECT COUNT(*) FROM [Students]")).ToLong(), 4);
    sqlite3_stmt *check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(next.Handle(), "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
}

TEST_F(DaoFixture, AFileThatCannotTakeTheSharedLogStaysAsItWas)
{
    struct Case
    {
        const char *what;
        std::function<void(CDaoDatabase &)> open;
    };
    const Case cases[] = {
        {"opened read-only", [&](CDaoDatabase &db) { db.Open(m_path, FALSE, TRUE); }},
        {"inside a transaction",
         [&](CDaoDatabase &db) {
             db.Open(m_path);
             db.m_pWorkspace->BeginTrans();
             db.Execute(QStringLiteral("UPDATE [Students] SET [Cohort] = 2021"));
         }},
    };
    AddStudent(QStringLiteral("S1"), QStringLiteral("Adams"), 2020);
    m_db.Close();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CDaoWorkspace workspace;
        CDaoDatabase db(&workspace);
        c.open(db);
        EXPECT_FALSE(db.UseWriteAheadLog());
        if (workspace.InTransaction()) {
            workspace.CommitTrans();
            EXPECT_EQ(scalar(db, QStringLiteral("SELECT [Cohort] FROM [Students]")).ToLong(), 2021)
                << "the transaction goes on";
        }
        db.Close();
        EXPECT_EQ(FileFormat(m_path), 1);
        EXPECT_FALSE(QFileInfo::exists(m_path + QStringLiteral("-wal")));
    }
}

namespace {

using JournalChoice::FileSystem;

constexpr int kJournal = 1;
constexpr int kSharedLog = 2;

} // namespace

// The file system's type decides: the log only on a local one that can be written, and a
// file that the log holds elsewhere goes back to its journal.
TEST_F(DaoFixture, TheSharedLogOnlyWhereTheFileSystemIsLocalAndWritable)
{
    struct Case
    {
        const char *what;
        std::optional<FileSystem> fileSystem;
        int expected;
    };
    const Case cases[] = {
        {"ext4", FileSystem{0xEF53, false}, kSharedLog},
        {"xfs", FileSystem{0x58465342, false}, kSharedLog},
        {"btrfs", FileSystem{0x9123683E, false}, kSharedLog},
        {"tmpfs", FileSystem{0x01021994, false}, kSharedLog},
        {"ext4 mounted read-only", FileSystem{0xEF53, true}, kJournal},
        {"NFS", FileSystem{0x6969, false}, kJournal},
        {"SMB", FileSystem{0x517B, false}, kJournal},
        {"CIFS", FileSystem{0xFF534D42, false}, kJournal},
        {"SMB2", FileSystem{0xFE534D42, false}, kJournal},
        {"FUSE (sshfs)", FileSystem{0x65735546, false}, kJournal},
        {"9p", FileSystem{0x01021997, false}, kJournal},
        {"AFS", FileSystem{0x5346414F, false}, kJournal},
        {"kAFS", FileSystem{0x6B414653, false}, kJournal},
        {"ISO 9660", FileSystem{0x9660, true}, kJournal},
        {"not told", std::nullopt, kJournal},
    };
    AddStudent(QStringLiteral("S1"), QStringLiteral("Adams"), 2020);
    m_db.Close();
    for (const Case &c : cases) {
        for (const bool startInLog : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (startInLog ? ", in the log before" : ", journal before"));
            CDaoDatabase db;
            db.Open(m_path);
            ASSERT_TRUE(startInLog ? db.UseWriteAheadLog() : db.UseRollbackJournal());
            QStringList asked;
            EXPECT_TRUE(JournalChoice::Choose(db, [&](const QString &path) {
                asked << path;
                return c.fileSystem;
            }));
            EXPECT_EQ(asked, QStringList{m_path});
            // What was written stays readable in either mode.
            db.Execute(QStringLiteral("UPDATE [Students] SET [Cohort] = 2021"));
            db.Close();
            EXPECT_EQ(FileFormat(m_path), c.expected);
            EXPECT_FALSE(QFileInfo::exists(m_path + QStringLiteral("-wal")));
            EXPECT_FALSE(QFileInfo::exists(m_path + QStringLiteral("-shm")));
        }
    }
    CDaoDatabase db;
    db.Open(m_path, FALSE, TRUE);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT [Cohort] FROM [Students]")).ToLong(), 2021);
}

// A file another connection is reading in the log cannot leave it now: it stays as it was.
TEST_F(DaoFixture, AFileHeldByAnotherConnectionKeepsItsLogOnAShare)
{
    ASSERT_TRUE(m_db.UseWriteAheadLog());
    ASSERT_EQ(sqlite3_exec(m_db.Handle(), "BEGIN; SELECT COUNT(*) FROM [Students]", nullptr, nullptr, nullptr),
              SQLITE_OK);
    CDaoDatabase other;
    other.Open(m_path);
    EXPECT_FALSE(JournalChoice::Choose(other, [](const QString &) { return FileSystem{0x6969, false}; }));
    other.Close();
    sqlite3_exec(m_db.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    m_db.Close();
    EXPECT_EQ(FileFormat(m_path), kSharedLog);
}

TEST(JournalChoiceTest, TheFileSystemOfARealFolderIsTold)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto fileSystem = JournalChoice::StatFileSystem(dir.path());
    ASSERT_TRUE(fileSystem.has_value());
    EXPECT_NE(fileSystem->type, 0ul);
    EXPECT_FALSE(fileSystem->readOnly);
    EXPECT_FALSE(JournalChoice::StatFileSystem(dir.filePath(QStringLiteral("missing/file"))).has_value());
}
