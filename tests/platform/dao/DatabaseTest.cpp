/*
 * Tests the DAO layer over SQLite from opening to closing: passwords, transactions, Jet SQL,
 * stored queries, and the choice between SQLite's rollback journal and its write-ahead log. Values
 * are read either through the layer or over an independent SQLite connection, which shows what has
 * really reached the file. The log tests add further connections and child processes, one kind of
 * which is killed on purpose, and then look at the mode from outside. Tests that start such a
 * child close the fixture's database first, since an SQLite connection must not be carried across
 * a fork.
 */
#include "DaoFixture.h"

#include "platform/dao/DaoException.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/JournalChoice.h"
#include "platform/dao/SqlText.h"

#include "support/AsNobody.h"
#include "support/HeldRead.h"
#include "support/KillableChild.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <string>

#include <grp.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// Returns the first field of the first row. A query without rows gives a default COleVariant, so
// tests that expect nothing to be there ask for COUNT(*), which gives one row even on an empty
// table.
COleVariant scalar(CDaoDatabase &db, const QString &sql)
{
    CDaoRecordset rs(&db);
    rs.Open(dbOpenSnapshot, sql);
    return rs.IsEOF() ? COleVariant() : rs.GetFieldValue(0);
}

// Turns a CDaoException into its message, so that a refusal can be compared in one expression. An
// empty result means that nothing was thrown; exceptions of other types pass through and fail the
// test.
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
    // The old password comes first: empty here because none is set yet. Further down an empty new
    // password takes the protection away.
    m_db.NewPassword(QString(), QStringLiteral("Secret123"));
    EXPECT_TRUE(m_db.HasPassword());
    m_db.Close();

    CDaoDatabase db;
    // One object serves for the refused opens and for the successful one, so a refusal has to
    // leave it closed and ready for another try.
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

    // An open connection is not enough to change the password: the old one is checked again.
    EXPECT_EQ(errorText([&] { db.NewPassword(QStringLiteral("bad"), QStringLiteral("x")); }),
              QStringLiteral("Not a valid password."));
    db.NewPassword(QStringLiteral("Secret123"), QString()); // cleared
    db.Close();
    // With no password set, whatever PWD the connect string carries is accepted.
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
        // A missing file has an error code of its own and is not created, although SQLite's plain
        // open call would create it.
        EXPECT_EQ(e.GetErrorCode(), DaoError::CannotOpenFile);
    }
    QFile junk(m_dir.filePath(QStringLiteral("junk.mdb")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The size would suit a database page, but SQLite's header is missing. SQLite itself notices
    // this only when it first reads the file, so Open must read something before it reports
    // success.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_THROW(db.Open(junk.fileName()), CDaoException);
    EXPECT_FALSE(db.IsOpen());
}

TEST_F(DaoFixture, RollbackUndoesEveryTableOfEveryDatabase)
{
    AddStudent(QStringLiteral("S1"), QStringLiteral("Adams"), 2001);
    // Sharing the workspace ties the two files together: BeginTrans and Rollback act on the
    // workspace, and so on both databases.
    CDaoDatabase other(m_db.m_pWorkspace);
    other.Create(m_dir.filePath(QStringLiteral("other.mdb")));
    other.Execute(QStringLiteral("CREATE TABLE [T] ([V] LONG)"));

    m_db.m_pWorkspace->BeginTrans();
    m_db.Execute(QStringLiteral("UPDATE [Students] SET [Cohort] = 1"));
    m_db.Execute(QStringLiteral("INSERT INTO [Scores] VALUES ('S1', 2001, 50)"));
    {
        // An edit through a recordset must fall under the same transaction as the Execute calls
        // around it, so the rollback has to bring back 'Adams' as well.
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

    // A second round shows that the rollback left the workspace able to begin and commit again.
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
    // There is no parent 99, but the deferred constraint lets the insert pass and is checked only
    // at the commit.
    m_db.Execute(QStringLiteral("INSERT INTO [Child] VALUES (99)"));
    EXPECT_THROW(m_db.m_pWorkspace->CommitTrans(), CDaoException);
    // Non-zero means that no transaction is open. SQLite keeps the transaction after such a
    // violation, so CommitTrans has to roll it back itself before it throws.
    EXPECT_NE(sqlite3_get_autocommit(m_db.Handle()), 0);
    EXPECT_EQ(scalar(m_db, QStringLiteral("SELECT COUNT(*) FROM [Child]")).ToLong(), 0);

    m_db.m_pWorkspace->BeginTrans();
    m_db.Execute(QStringLiteral("INSERT INTO [Parent] VALUES (1)"));
    m_db.Execute(QStringLiteral("INSERT INTO [Child] VALUES (1)"));
    m_db.m_pWorkspace->CommitTrans();
    EXPECT_NE(sqlite3_get_autocommit(m_db.Handle()), 0);
    EXPECT_EQ(scalar(m_db, QStringLiteral("SELECT COUNT(*) FROM [Child]")).ToLong(), 1);
}

// A commit refused because another program reads the file (its read lock keeps the commit
// from writing) leaves no transaction open either: the next one, once the reader has gone,
// reaches the file.
TEST_F(DaoFixture, CommitRefusedWhileAnotherProgramReadsLeavesNoTransactionOpen)
{
    AddStudent(QStringLiteral("S1"), QStringLiteral("Adams"), 2001);
    // Without a waiting time the commit fails at once on the reader's lock instead of retrying.
    sqlite3_busy_timeout(m_db.Handle(), 0);
    CHeldRead reader(m_path, "SELECT [Cohort] FROM [Students]");
    ASSERT_TRUE(reader.Held());

    m_db.m_pWorkspace->BeginTrans();
    // The update succeeds beside the reader: in journal mode a writer may prepare its change while
    // others read, and needs the file to itself only when the commit writes to it.
    m_db.Execute(QStringLiteral("UPDATE [Students] SET [Cohort] = 2002"));
    EXPECT_THROW(m_db.m_pWorkspace->CommitTrans(), CDaoException);
    EXPECT_NE(sqlite3_get_autocommit(m_db.Handle()), 0);
    reader.Release();

    m_db.m_pWorkspace->BeginTrans();
    m_db.Execute(QStringLiteral("UPDATE [Students] SET [Cohort] = 2003"));
    m_db.m_pWorkspace->CommitTrans();
    sqlite3_stmt *reading = nullptr;
    // Asked over the reader's connection and not over m_db, since the writer would see its own
    // change even if it had not reached the file.
    sqlite3_prepare_v2(reader.Connection(), "SELECT [Cohort] FROM [Students]", -1, &reading, nullptr);
    ASSERT_EQ(sqlite3_step(reading), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(reading, 0), 2003);
    sqlite3_finalize(reading);
}

TEST_F(DaoFixture, FailingExecuteChangesNothing)
{
    AddStudent(QStringLiteral("S1"), QStringLiteral("Adams"), 2001);
    // The first statement is valid and would set the cohort to 5; the second names a table that
    // does not exist. The batch has to be undone as a whole, so 2001 must still be there.
    EXPECT_THROW(m_db.Execute(QStringLiteral("UPDATE [Students] SET [Cohort] = 5; INSERT INTO [Nope] VALUES (1)"),
                              dbFailOnError),
                 CDaoException);
    EXPECT_EQ(scalar(m_db, QStringLiteral("SELECT [Cohort] FROM [Students]")).ToLong(), 2001);
}

// Another connection holds the write lock: a statement that writes after the transaction has
// read is refused at once, and says so as a recordset's write does, so that callers can tell a
// lock they may wait out from a refusal.
TEST_F(DaoFixture, AStatementRefusedForAnotherConnectionsLockSaysTheDatabaseIsLocked)
{
    AddStudent(QStringLiteral("S1"), QStringLiteral("Adams"), 2001);
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(m_path).constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock without writing, and other connections can still read,
    // which the query below depends on.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    m_db.m_pWorkspace->BeginTrans();
    // This read comes first on purpose: the transaction now holds a read lock, and the update has
    // to raise it to a write lock while the other connection has that one.
    EXPECT_EQ(scalar(m_db, QStringLiteral("SELECT [Cohort] FROM [Students]")).ToLong(), 2001);
    try {
        m_db.Execute(QStringLiteral("UPDATE [Students] SET [Cohort] = 5"), dbFailOnError);
        ADD_FAILURE() << "the write was taken under another connection's lock";
    } catch (const CDaoException &e) {
        EXPECT_EQ(e.GetErrorCode(), DaoError::DatabaseLocked) << e.GetErrorMessage().toStdString();
    }
    m_db.m_pWorkspace->Rollback();
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close_v2(other);
    EXPECT_EQ(scalar(m_db, QStringLiteral("SELECT [Cohort] FROM [Students]")).ToLong(), 2001);
}

// The Jet dialect the program writes, statement by statement.
TEST_F(DaoFixture, JetSyntaxRunsUnchanged)
{
    AddStudent(QStringLiteral("S1"), QStringLiteral("Adams"), 2001, 3);
    AddStudent(QStringLiteral("S2"), QStringLiteral("Baker"), 2002, 4);
    // Each of these updates touches one student, so Active stays NULL for S2 and Born for S1. NULL
    // is neither True nor False, which is why the cases below count one Yes, no False and one
    // IsNull.
    m_db.Execute(QStringLiteral("UPDATE [Students] SET [Active] = True WHERE [Student ID] = 'S1'"));
    m_db.Execute(QStringLiteral("UPDATE [Students] SET [Born] = #2/29/2000# WHERE [Student ID] = 'S2'"));

    struct Case
    {
        const char *sql;
        COleVariant expected;
    };
    // The values are chosen so that a missing translation shows. Grade 3 divided by 2 must give
    // 1.5, where SQLite's integer division gives 1, and Val reads 12 from '  12abc', which with
    // the 1 from Nz makes 13.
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
        // Numbers may arrive as integers or as doubles depending on the expression, so they are
        // compared as doubles and only texts as text.
        if (c.expected.vt == VT_BSTR)
            EXPECT_EQ(got.ToString(), c.expected.ToString()) << c.sql;
        else
            EXPECT_DOUBLE_EQ(got.ToDouble(), c.expected.ToDouble()) << c.sql;
    }

    // Jet's table-qualified SET and its DELETE *.
    m_db.Execute(QStringLiteral(
        "UPDATE Students SET Students.[Cohort] = 1999 WHERE (((Students.[Grade])=3 Or (Students.[Grade])=9));"));
    // S1 has grade 3 and matches the first half of the condition; the table prefix before the
    // column in SET is Jet syntax that SQLite does not take.
    EXPECT_EQ(scalar(m_db, QStringLiteral("SELECT [Cohort] FROM [Students] WHERE [Student ID] = 'S1'")).ToLong(), 1999);
    m_db.Execute(QStringLiteral("DELETE * FROM [Students] WHERE [Student ID] = 'S1'"));
    EXPECT_EQ(scalar(m_db, QStringLiteral("SELECT COUNT(*) FROM [Students]")).ToLong(), 1);

    // Jet's division is in floating point even when it updates an integer field.
    m_db.Execute(QStringLiteral("UPDATE [Students] SET [Cohort] = ([Grade]/-10)*-10"));
    // Only S2 with grade 4 is left: 4 / -10 is -0.4, and times -10 that is 4 again. Integer
    // division would give 0 and store 0.
    EXPECT_EQ(scalar(m_db, QStringLiteral("SELECT [Cohort] FROM [Students]")).ToLong(), 4);
}

TEST_F(DaoFixture, InsertIntoAnotherFile)
{
    AddStudent(QStringLiteral("S1"), QStringLiteral("Adams"), 2001);
    const QString target = m_dir.filePath(QStringLiteral("copy.mdb"));
    {
        // The block ends this connection before the insert below reaches the file by its path
        // alone.
        CDaoDatabase copy;
        copy.Create(target);
        copy.Execute(QStringLiteral("CREATE TABLE [Students] ([Student ID] TEXT(20), [Last Name] TEXT(255))"));
    }
    m_db.Execute(QStringLiteral("INSERT INTO [Students] ([Student ID], [Last Name])  IN '%1' SELECT [Student ID], "
                                "[Last Name] FROM [Students]")
                     .arg(target));
    CDaoDatabase copy;
    // A new connection on the target shows that the row was written to that file and committed
    // there.
    copy.Open(target);
    EXPECT_EQ(scalar(copy, QStringLiteral("SELECT [Last Name] FROM [Students]")).ToString(), QStringLiteral("Adams"));
}

TEST_F(DaoFixture, QueryDefsTemporaryAndStored)
{
    AddStudent(QStringLiteral("S1"), QStringLiteral("Adams"), 2001);
    CDaoQueryDef temp(&m_db);
    // The empty name makes the query temporary: a recordset can open it, but nothing is stored,
    // and QueryExists must answer no for an empty name.
    temp.Create(QString(), QStringLiteral("SELECT [Student ID], [Cohort] FROM [Students]"));
    CDaoRecordset rs(&m_db);
    rs.Open(&temp, dbOpenSnapshot, dbReadOnly);
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Cohort")).ToLong(), 2001);
    EXPECT_FALSE(m_db.QueryExists(QStringLiteral("")));

    CDaoQueryDef stored(&m_db);
    stored.Create(QStringLiteral("CohortQuery"), QStringLiteral("SELECT [Student ID], [Cohort] FROM [Students]"));
    // Create fills in the object; Append stores it in the database under its name, after which it
    // can be opened like a table.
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
    // ASSERT, because the loop below reads seven fields by index.
    ASSERT_EQ(td.GetFieldCount(), 7);
    const std::pair<const char *, short> expected[] = {
        {"Student ID", dbText}, {"Last Name", dbText}, {"Cohort", dbLong}, {"Grade", dbInteger},
        {"Born", dbDate},       {"Active", dbBoolean}, {"Score", dbDouble}};
    for (int i = 0; i < 7; ++i) {
        CDaoFieldInfo info;
        td.GetFieldInfo(i, info);
        // Fields come in the order of CREATE TABLE. In DAO's naming dbInteger is the 16-bit kind,
        // so SHORT maps to it and LONG to dbLong.
        EXPECT_EQ(info.m_strName, QString::fromUtf8(expected[i].first));
        EXPECT_EQ(info.m_nType, expected[i].second) << expected[i].first;
    }
    CDaoFieldInfo id;
    // A name may be given in its SQL brackets as well as bare.
    td.GetFieldInfo(QStringLiteral("[Student ID]"), id);
    EXPECT_EQ(id.m_lSize, 20);
    EXPECT_TRUE(id.m_bRequired);
    // The AUTOINCREMENT column of Jobs makes SQLite keep a table of its own, sqlite_sequence,
    // which must not show up among the names.
    EXPECT_EQ(m_db.GetTableDefNames(), QStringList({"Jobs", "Scores", "Students"}));
}

TEST(SqlText, QuotingAndJoining)
{
    // Doubling the inner quotes keeps the whole text one literal, so its OR stays text and does
    // not become part of a condition.
    EXPECT_EQ(QuoteSqlText(QStringLiteral("x' OR ''='")), QStringLiteral("'x'' OR ''''='''"));
    EXPECT_EQ(QuoteSqlText(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
    // A NUL character could end the SQL text early, so it is spliced in as char(0). The
    // parentheses keep the joined pieces one operand wherever the result is inserted.
    EXPECT_EQ(QuoteSqlText(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("'b")),
              QStringLiteral("('a' || char(0) || '''b')"));
    EXPECT_EQ(BracketName(QStringLiteral("a]b")), QStringLiteral("[a]]b]"));
    // Blank conditions drop out and the others are trimmed and put in parentheses, so that an OR
    // inside one cannot reach into the next. If none is left the result is empty, and the caller
    // has to leave out WHERE as well.
    EXPECT_EQ(JoinConditions({QStringLiteral(" [A] = 1 "), QString(), QStringLiteral("  "), QStringLiteral("[B] = 2")}),
              QStringLiteral("([A] = 1) AND ([B] = 2)"));
    EXPECT_EQ(JoinConditions({QString(), QString()}), QString());
    EXPECT_EQ(JoinConditions({QStringLiteral("[A] = 1")}, QStringLiteral(" OR ")), QStringLiteral("([A] = 1)"));
}

TEST(JetSql, QuotedTextAndNamesPassThrough)
{
    // The slash, the word true, the ampersand and the star would each be candidates for
    // translation in open SQL; inside brackets or quotes they are data and must stay.
    EXPECT_EQ(TranslateJetSql(QStringLiteral("SELECT [a/b] FROM [T] WHERE [x] = 'true & 1/2 *'")).sql,
              QStringLiteral("SELECT [a/b] FROM [T] WHERE [x] = 'true & 1/2 *'"));
}

TEST_F(DaoFixture, SingleStatementsRunOutsideASavepoint)
{
    // SQLite refuses to change this setting inside a transaction, and an outermost savepoint opens
    // one, so the statement would fail if Execute wrapped it.
    m_db.Execute(QStringLiteral("PRAGMA synchronous = NORMAL"));
    // The closing semicolon does not make this a batch of two. The table is empty, so no rows are
    // affected.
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
    // Bytes 18 and 19 of an SQLite header are the write and the read version, which agree in a
    // settled file. A file that cannot be opened, is too short or has two different values gives
    // -1.
    const QByteArray header = file.read(20);
    return header.size() == 20 && header[18] == header[19] ? int(header[18]) : -1;
}

// A query of a plain connection of its own: the first column of the first row, as text.
std::string PlainScalar(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    // This text comes back when any step fails, so that a comparison fails readably. The query
    // must give a non-null first column. Finalize and close both accept the null pointers that an
    // early failure leaves.
    std::string value = "(no answer)";
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        value = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

// The journal mode a plain connection finds the file in ("delete" or "wal").
std::string PlainJournalMode(const QString &path)
{
    return PlainScalar(path, "PRAGMA journal_mode");
}

// A child that puts the file into the log, commits three students there and is killed.
ChildEnd KillInTheLog(const QString &path)
{
    return RunKillableChild(
        [] {},
        [&] {
            CDaoWorkspace workspace;
            CDaoDatabase db(&workspace);
            db.Open(path);
            // Its own exit code tells a refused mode change from the expected kill when a test
            // prints the child's end.
            if (!db.UseWriteAheadLog())
                _exit(3);
            for (int i = 2; i <= 4; ++i)
                db.Execute(
                    QStringLiteral("INSERT INTO [Students] ([Student ID], [Last Name]) VALUES ('S%1', 'Cut')").arg(i));
            // The kill has to come while db is still alive: its destructor would close the
            // connection, and the last close takes the file back to its journal.
            KillSelf();
        });
}

} // namespace

TEST_F(DaoFixture, InTheSharedLogAProgramCutOffKeepsWhatItCommittedForTheNext)
{
    AddStudent(QStringLiteral("S1"), QStringLiteral("Adams"), 2020);
    m_db.Close();

    // Three commits of their own in the log, then the program is gone without closing anything.
    const ChildEnd end = KillInTheLog(m_path);
    ASSERT_TRUE(end.killed) << end.exitCode;
    EXPECT_EQ(FileFormat(m_path), 2) << "the file is left in the log";
    EXPECT_GT(QFileInfo(m_path + QStringLiteral("-wal")).size(), 0) << "the commits are still only in the log";

    CDaoDatabase next;
    // Nothing is said about the log here: SQLite learns the mode from the file's header and
    // recovers the committed changes from the log left beside it.
    next.Open(m_path);
    EXPECT_EQ(scalar(next, QStringLiteral("SELECT COUNT(*) FROM [Students] WHERE [Last Name] = 'Cut'")).ToLong(), 3);
    EXPECT_EQ(scalar(next, QStringLiteral("SELECT COUNT(*) FROM [Students]")).ToLong(), 4);
    sqlite3_stmt *check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(next.Handle(), "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    next.Close();
    EXPECT_EQ(FileFormat(m_path), 1) << "the next program to close it takes it back to its journal";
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
             // SQLite cannot switch into the log while a transaction is open, so the request must
             // be turned down without disturbing the update that follows.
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
        // The refusal may not end or undo the caller's transaction: the earlier update still
        // commits and reads back as 2021.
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

// The same numbers that FileFormat reads from the header.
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
    // The numbers are the type codes Linux reports for the named file systems. The log coordinates
    // its users through shared memory, which works only between programs on one machine, so
    // network types get the journal. FUSE does too, as does a file system that cannot be
    // determined.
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
            // Both starting modes are tried, because Choose has to move a file in either direction
            // and also leave one that is already right.
            ASSERT_TRUE(startInLog ? db.UseWriteAheadLog() : db.UseRollbackJournal());
            QStringList asked;
            // The lookup is passed in, so the test can claim a file system without mounting it.
            // The recorded paths show that it is asked once, and for the database file itself.
            EXPECT_TRUE(JournalChoice::Choose(db, [&](const QString &path) {
                asked << path;
                return c.fileSystem;
            }));
            EXPECT_EQ(asked, QStringList{m_path});
            // What was written stays readable in either mode.
            db.Execute(QStringLiteral("UPDATE [Students] SET [Cohort] = 2021"));
            // The mode has to be asked while db is open: its Close takes the file back to the
            // journal in either case.
            EXPECT_EQ(PlainJournalMode(m_path), c.expected == kSharedLog ? "wal" : "delete");
            db.Close();
            EXPECT_EQ(FileFormat(m_path), kJournal) << "closed, the file is back in its journal";
            EXPECT_FALSE(QFileInfo::exists(m_path + QStringLiteral("-wal")));
            EXPECT_FALSE(QFileInfo::exists(m_path + QStringLiteral("-shm")));
        }
    }
    CDaoDatabase db;
    // A file that went through these changes must still open read-only with the last value.
    db.Open(m_path, FALSE, TRUE);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT [Cohort] FROM [Students]")).ToLong(), 2021);
}

// A file another connection is reading in the log cannot leave it now: it stays as it was
// until that connection, the last, closes it.
TEST_F(DaoFixture, AFileHeldByAnotherConnectionKeepsItsLogOnAShare)
{
    ASSERT_TRUE(m_db.UseWriteAheadLog());
    // The query runs to its end here, but the surrounding transaction keeps its read lock until
    // the ROLLBACK, and that stops the other connection from leaving the log.
    ASSERT_EQ(sqlite3_exec(m_db.Handle(), "BEGIN; SELECT COUNT(*) FROM [Students]", nullptr, nullptr, nullptr),
              SQLITE_OK);
    CDaoDatabase other;
    other.Open(m_path);
    // The type is the one listed above for NFS, so the journal is wanted; false reports that the
    // change could not be made.
    EXPECT_FALSE(JournalChoice::Choose(other, [](const QString &) { return FileSystem{0x6969, false}; }));
    other.Close();
    sqlite3_exec(m_db.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    EXPECT_EQ(PlainJournalMode(m_path), "wal");
    // m_db is now the last connection, so its close makes the change that the other one could not.
    m_db.Close();
    EXPECT_EQ(FileFormat(m_path), kJournal);
}

namespace {

// A second program on a file: a child process, forked before this one opens the file, that
// opens and reads it when told, and closes it when told.
class CChildConnection
{
public:
    explicit CChildConnection(const QString &path)
    {
        // On a failed pipe or fork m_pid stays -1, and OpenAndRead and Close then report failure
        // without waiting for an answer.
        if (pipe(m_toChild) != 0 || pipe(m_fromChild) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            // Each process closes the ends it does not use. If the child kept its copy of the
            // parent's write end, its read would not see the end of the pipe when the parent goes
            // away.
            close(m_toChild[1]);
            close(m_fromChild[0]);
            char byte = 0;
            // Exit code 2 stands for a child that got no order or met an exception; 0 is set only
            // after the file was read and the second order waited for.
            int code = 2;
            if (read(m_toChild[0], &byte, 1) == 1) {
                try {
                    CDaoWorkspace workspace;
                    CDaoDatabase db(&workspace);
                    db.Open(path);
                    // The answer is 1 if there are rows and 0 if not, and OpenAndRead treats 0
                    // like a broken pipe.
                    byte = scalar(db, QStringLiteral("SELECT COUNT(*) FROM [Students]")).ToLong() > 0 ? 1 : 0;
                    (void)!write(m_fromChild[1], &byte, 1);
                    // The child stops here with the file open, which is the state the tests need,
                    // until Close() writes the second byte.
                    if (read(m_toChild[0], &byte, 1) == 1)
                        db.Close();
                    code = 0;
                } catch (...) {
                }
            }
            // _exit ends the child without running the exit handlers and static destructors it
            // inherited from the test program, or writing out copied output buffers a second time.
            _exit(code);
        }
        close(m_toChild[0]);
        close(m_fromChild[1]);
    }
    // The object owns a process and two pipe ends; a copy would kill and close them twice.
    CChildConnection(const CChildConnection &) = delete;
    CChildConnection &operator=(const CChildConnection &) = delete;
    ~CChildConnection()
    {
        // Reached with a live child when a test ends early. It would otherwise go on waiting for
        // its order, so it is killed and reaped; after Close() m_pid is -1 and this is skipped.
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            Reap();
        }
        close(m_toChild[1]);
        close(m_fromChild[0]);
    }

    // TRUE when the child has the file open and read its rows.
    bool OpenAndRead()
    {
        char byte = 1;
        return m_pid > 0 && write(m_toChild[1], &byte, 1) == 1 && read(m_fromChild[0], &byte, 1) == 1 && byte == 1;
    }

    // The child's exit code after it closed the file.
    int Close()
    {
        const char byte = 1;
        if (m_pid <= 0 || write(m_toChild[1], &byte, 1) != 1)
            return -1;
        return Reap();
    }

private:
    int Reap()
    {
        int status = 0;
        // A signal can interrupt the wait, so it is repeated. Callers check that m_pid names a
        // child not yet reaped, and setting it to -1 keeps it from being waited for or killed
        // again. A child ended by a signal gives -1.
        while (waitpid(m_pid, &status, 0) < 0) {
        }
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    int m_toChild[2] = {-1, -1};
    int m_fromChild[2] = {-1, -1};
    pid_t m_pid = -1;
};

} // namespace

// The log is for the programs that share the file while they run: at rest the file is in its
// journal, whoever closed it last, so that a copy of it opens anywhere.
TEST_F(DaoFixture, TheLastConnectionToCloseTakesTheFileBackToItsJournal)
{
    enum class End { Closed, Destroyed, ClosedInsideATransaction, AnotherConnectionHoldsIt, AnotherProgramHoldsIt };
    const std::pair<const char *, End> cases[] = {
        {"closed", End::Closed},
        {"destroyed without a close", End::Destroyed},
        {"closed inside a transaction", End::ClosedInsideATransaction},
        {"another connection of this program holds it", End::AnotherConnectionHoldsIt},
        {"another program holds it", End::AnotherProgramHoldsIt},
    };
    AddStudent(QStringLiteral("S1"), QStringLiteral("Adams"), 2020);
    m_db.Close();
    for (const auto &[what, end] : cases) {
        SCOPED_TRACE(what);
        std::optional<CChildConnection> program;
        // The fork has to happen before db opens the file, so the child starts here and opens it
        // only when told.
        if (end == End::AnotherProgramHoldsIt)
            program.emplace(m_path);
        CDaoWorkspace workspace;
        // Held by pointer so that one case can destroy it without calling Close. The workspace is
        // declared first and so outlives it.
        auto db = std::make_unique<CDaoDatabase>(&workspace);
        db->Open(m_path);
        ASSERT_TRUE(db->UseWriteAheadLog());
        db->Execute(QStringLiteral("UPDATE [Students] SET [Cohort] = 2021"));
        // A workspace of its own keeps this connection out of the transaction that one case begins
        // below.
        CDaoWorkspace otherWorkspace;
        CDaoDatabase other(&otherWorkspace);
        if (end == End::AnotherConnectionHoldsIt) {
            other.Open(m_path);
            EXPECT_EQ(scalar(other, QStringLiteral("SELECT [Cohort] FROM [Students]")).ToLong(), 2021);
        }
        if (program) {
            // This waits for the child's answer, so the file is certain to be held elsewhere
            // before db closes.
            ASSERT_TRUE(program->OpenAndRead());
        }
        if (end == End::ClosedInsideATransaction) {
            workspace.BeginTrans();
            db->Execute(QStringLiteral("UPDATE [Students] SET [Cohort] = 1999"));
        }
        ASSERT_EQ(PlainJournalMode(m_path), "wal");

        if (end == End::Destroyed)
            db.reset();
        else
            db->Close();

        if (end == End::AnotherConnectionHoldsIt || program) {
            EXPECT_EQ(PlainJournalMode(m_path), "wal") << "the file stays in the log while it is held";
            // The remaining holder only opened the file and did not ask for the log itself, yet
            // its close has to bring the journal back: the duty falls to whoever is last.
            if (program)
                EXPECT_EQ(program->Close(), 0);
            else
                other.Close();
        }
        EXPECT_EQ(PlainJournalMode(m_path), "delete");
        EXPECT_EQ(FileFormat(m_path), kJournal);
        EXPECT_FALSE(QFileInfo::exists(m_path + QStringLiteral("-wal")));
        EXPECT_FALSE(QFileInfo::exists(m_path + QStringLiteral("-shm")));
        EXPECT_EQ(PlainScalar(m_path, "SELECT [Cohort] FROM [Students]"), "2021")
            << "the committed change is in the file, the uncommitted one is not";
    }
}

namespace {

// What a program that opens a database as it does for its work sees.
struct CReading
{
    QString openError;
    // Stays -1 when the open was refused, which a count of rows cannot be.
    long rows = -1;
    // Empty when the write succeeded, and also when the file did not open and no write was tried.
    QString writeError;
};

// Opens the file without asking for read-only access and then tries a write. On a file that can be
// written this really changes the cohorts, so use it on copies.
CReading ReadStudents(const QString &path)
{
    CReading reading;
    CDaoWorkspace workspace;
    CDaoDatabase db(&workspace);
    reading.openError = errorText([&] { db.Open(path); });
    if (db.IsOpen()) {
        reading.rows = scalar(db, QStringLiteral("SELECT COUNT(*) FROM [Students]")).ToLong();
        reading.writeError = errorText([&] { db.Execute(QStringLiteral("UPDATE [Students] SET [Cohort] = 1")); });
    }
    return reading;
}

// Reads as a user who may only read the folder. The super-user's writes are not stopped by the
// permissions: as the super-user, a child process gives up its rights and reads as "nobody".
// None when that cannot be done here.
std::optional<CReading> ReadWithoutWriteRights(const QString &path)
{
    if (geteuid() != 0)
        return ReadStudents(path);
    const std::optional<QByteArray> in = RunAsNobody([&path] {
        // Folders above the file may shut this user out. The empty answer then splits into one
        // part instead of three, and the caller gets nullopt instead of a false refusal.
        if (access(QFile::encodeName(path).constData(), R_OK) != 0)
            return QByteArray();
        const CReading reading = ReadStudents(path);
        // The result crosses the process border as bytes, the three fields separated by NUL
        // characters.
        return reading.openError.toUtf8() + '\0' + QByteArray::number(qint64(reading.rows)) + '\0' +
               reading.writeError.toUtf8();
    });
    const QList<QByteArray> parts = in.value_or(QByteArray()).split('\0');
    if (parts.size() != 3)
        return std::nullopt;
    return CReading{QString::fromUtf8(parts[0]), parts[1].toLong(), QString::fromUtf8(parts[2])};
}

} // namespace

// A program stopped in the middle leaves the file in the log; copied so to a medium that
// cannot be written (here a folder of read-only permissions), the file opens for reading
// with every commit it holds, or is refused with the cause.
TEST_F(DaoFixture, AFileLeftInTheLogOpensForReadingFromAFolderThatCannotBeWritten)
{
    AddStudent(QStringLiteral("S1"), QStringLiteral("Adams"), 2020);
    m_db.Close();
    const ChildEnd end = KillInTheLog(m_path);
    ASSERT_TRUE(end.killed) << end.exitCode;
    ASSERT_GT(QFileInfo(m_path + QStringLiteral("-wal")).size(), 0);
    const QDir dir(m_dir.path());
    const QString left = dir.filePath(QStringLiteral("left"));
    ASSERT_TRUE(dir.mkdir(QStringLiteral("left")));
    // The copy has to be made before another connection opens the original, whose close would fold
    // the log into the file and delete it.
    for (const char *suffix : {"", "-wal", "-shm"})
        ASSERT_TRUE(
            QFile::copy(m_path + QLatin1String(suffix), left + QStringLiteral("/test.mdb") + QLatin1String(suffix)));
    // An older program closed it in the log: the file alone holds everything.
    {
        // A plain SQLite connection, as the last to close, moves the log's content into the file
        // and deletes the log but leaves the header in log mode, which the two assertions after
        // this block confirm.
        sqlite3 *older = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(m_path).constData(), &older, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(older, "SELECT COUNT(*) FROM [Students]", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(older);
    }
    ASSERT_EQ(FileFormat(m_path), kSharedLog);
    ASSERT_FALSE(QFileInfo::exists(m_path + QStringLiteral("-wal")));

    struct Case
    {
        const char *what;
        QString from;
        QStringList suffixes;
        long rows; // -1: refused
    };
    const QString file = left + QStringLiteral("/test.mdb");
    // S1 was in the file before the log began and the three 'Cut' rows are only in the log: hence
    // 4 rows with it and 1 without. The shared-memory file is an index that can be rebuilt from
    // the log, so its absence alone loses nothing.
    const Case cases[] = {
        {"with its log and its shared-memory file", file, {"", "-wal", "-shm"}, 4},
        {"with its log", file, {"", "-wal"}, 4},
        {"without its log", file, {""}, 1},
        {"closed in the log by an older program", m_path, {""}, 4},
        {"with a log that cannot be read", file, {"", "-wal"}, -1},
        {"with a shared-memory file and no log", file, {"", "-shm"}, -1},
    };
    // The super-user's child reads as another user: the folders on the way must let it in.
    QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFile::ReadOther | QFile::ExeOther);
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A name that would change the way the file is opened, were it not a name only.
        const QString stick = dir.filePath(QStringLiteral("Stick %1 ?mode=rwc&immutable=0#%41").arg(++n));
        // In a file URI the question mark and the hash would start parameters, and '%41' would
        // turn into 'A'. arg() fills only the lowest-numbered marker, so '%41' stays in the name.
        ASSERT_TRUE(QDir().mkdir(stick));
        const QString copy = stick + QStringLiteral("/test.mdb");
        for (const QString &suffix : c.suffixes) {
            ASSERT_TRUE(QFile::copy(c.from + suffix, copy + suffix));
            QFile::setPermissions(copy + suffix, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        }
        // For the refused case with a log, that log loses its permissions after the copy is made;
        // the database file stays readable.
        if (c.rows < 0 && c.suffixes.contains("-wal"))
            QFile::setPermissions(copy + QStringLiteral("-wal"), QFile::Permissions());
        // The same files where they can be written, read by a plain connection.
        const QString writable = dir.filePath(QStringLiteral("writable-%1").arg(n));
        // The comparison needs a folder of its own, since a plain connection makes and removes log
        // files beside the database.
        ASSERT_TRUE(QDir().mkdir(writable));
        for (const QString &suffix : c.suffixes)
            ASSERT_TRUE(QFile::copy(c.from + suffix, writable + QStringLiteral("/test.mdb") + suffix));
        const std::string plainRows =
            PlainScalar(writable + QStringLiteral("/test.mdb"), "SELECT COUNT(*) FROM [Students]");
        // The folder loses its write permission only now, when its files are in place. The listing
        // taken next is compared with a later one to show that reading created nothing.
        QFile::setPermissions(stick, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                         QFile::ReadOther | QFile::ExeOther);
        const QStringList before = QDir(stick).entryList(QDir::Files | QDir::Hidden);

        const std::optional<CReading> reading = ReadWithoutWriteRights(copy);

        const QStringList after = QDir(stick).entryList(QDir::Files | QDir::Hidden);
        // Permissions come back before a skip or a failed check can leave the loop, because the
        // temporary folder can be removed only if its contents may be deleted. Where there is no
        // log the second call just fails without effect.
        QFile::setPermissions(stick, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(copy + QStringLiteral("-wal"), QFile::ReadOwner | QFile::WriteOwner);
        if (!reading)
            GTEST_SKIP() << "no user without rights to read as";
        EXPECT_EQ(after, before) << "nothing is made in the folder";
        if (c.rows < 0) {
            EXPECT_EQ(reading->rows, -1);
            EXPECT_EQ(reading->openError.toStdString(),
                      QStringLiteral("The database '%1' cannot be opened: a program that was stopped left it in the "
                                     "write-ahead log mode, and its log files 'test.mdb-wal' and 'test.mdb-shm' cannot "
                                     "be read in this folder, which cannot be written. Open it from a copy in a folder "
                                     "that can be written.")
                          .arg(copy)
                          .toStdString());
            // A refused file has no rows to compare, and the plain connection's count comes from a
            // folder where writing was possible.
            continue;
        }
        EXPECT_EQ(reading->openError.toStdString(), "");
        EXPECT_EQ(reading->rows, c.rows);
        // The count must also equal what plain SQLite finds in the same files where it may write.
        EXPECT_EQ(std::to_string(reading->rows), plainRows);
        EXPECT_EQ(reading->writeError.toStdString(), "Cannot update.  Database or object is read-only.");
    }
}

TEST(JournalChoiceTest, TheFileSystemOfARealFolderIsTold)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // This asks the real system instead of an invented answer, on a temporary folder that was just
    // created and so lies on a writable file system.
    const auto fileSystem = JournalChoice::StatFileSystem(dir.path());
    ASSERT_TRUE(fileSystem.has_value());
    EXPECT_NE(fileSystem->type, 0ul);
    EXPECT_FALSE(fileSystem->readOnly);
    // A path that does not exist gives no answer, which Choose treats as a reason for the journal.
    EXPECT_FALSE(JournalChoice::StatFileSystem(dir.filePath(QStringLiteral("missing/file"))).has_value());
}
