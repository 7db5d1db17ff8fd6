/*
 * Runs CDBArchive against the student database of the fixture and checks both the results and the
 * error log. The static calls take a database pointer and hand back an owned recordset or null;
 * since null can mean "no rows" as well as "failed", the log is what tells the two apart. The
 * version and save stamps belong to an archive object, which needs SetDatabase first. The log
 * grows during a test, so some checks compare it with a copy taken earlier.
 */
#include "StudentDatabaseFixture.h"

#include "app/base/UserMessage.h"
#include "app/database/DBArchive.h"
#include "platform/dao/DaoRecordset.h"

#include <vector>

namespace {

class DBArchiveTest : public StudentDatabaseTest
{
protected:
    // IDs run from 1 to count, and each Class ID is ten times the teacher's, so teacher 3 gets
    // class 30.
    void AddTeachers(int count)
    {
        for (int id = 1; id <= count; ++id)
            Exec(QStringLiteral("INSERT INTO [Teachers] ([Teacher ID], [Class ID]) VALUES (%1, %2)")
                     .arg(id)
                     .arg(10 * id));
    }

    std::vector<int> TeacherIDs()
    {
        std::vector<int> ids;
        std::unique_ptr<CDaoRecordset> rs =
            CDBArchive::RunSQL(&m_db, QStringLiteral("SELECT [Teacher ID] FROM [Teachers] ORDER BY [Teacher ID]"));
        // RunSQL returns null when no row matches, so the pointer is tested on each pass and an
        // empty table gives an empty list.
        for (; rs && !rs->IsEOF(); rs->MoveNext())
            ids.push_back(rs->GetFieldValue(0).ToLong());
        return ids;
    }
};

} // namespace

// The third argument decides what an empty table means: TRUE asks for at least one row and gives
// null, FALSE gives an open recordset that is already at its end. Neither counts as an error.
TEST_F(DBArchiveTest, GetTableOnAnEmptyTable)
{
    EXPECT_EQ(CDBArchive::GetTable(&m_db, QStringLiteral("Teachers"), TRUE), nullptr);
    EXPECT_EQ(ErrorLog(), QString());

    std::unique_ptr<CDaoRecordset> rs = CDBArchive::GetTable(&m_db, QStringLiteral("Teachers"), FALSE);
    ASSERT_NE(rs, nullptr);
    EXPECT_TRUE(rs->IsOpen());
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_EQ(rs->GetType(), dbOpenTable);
}

TEST_F(DBArchiveTest, GetTableStartsOnTheFirstRowAndLogsBadArguments)
{
    AddTeachers(3);
    std::unique_ptr<CDaoRecordset> rs =
        CDBArchive::GetTable(&m_db, QStringLiteral("Teachers"), TRUE, QStringLiteral("PrimaryKey"));
    ASSERT_NE(rs, nullptr);
    // With the primary key as current index, the first row is the one with the lowest Teacher ID.
    EXPECT_EQ(rs->GetFieldValue(QStringLiteral("Teacher ID")).ToLong(), 1);
    EXPECT_EQ(rs->GetCurrentIndex(), QStringLiteral("PrimaryKey"));
    EXPECT_EQ(ErrorLog(), QString());

    // A bad index is logged, but the table still opens.
    EXPECT_NE(CDBArchive::GetTable(&m_db, QStringLiteral("Teachers"), TRUE, QStringLiteral("NoSuchIndex")), nullptr);
    // Kept so that the missing table below can be seen to add to the log, which already holds the
    // index error.
    const QString afterIndex = ErrorLog();
    EXPECT_TRUE(afterIndex.contains(QStringLiteral("\tDBArchive (")));

    EXPECT_EQ(CDBArchive::GetTable(&m_db, QStringLiteral("NoSuchTable"), FALSE), nullptr);
    EXPECT_GT(ErrorLog().size(), afterIndex.size());

    // A database object that was never opened is treated like a null pointer: both log the same
    // message, hence the count of 2.
    CDaoDatabase closed;
    EXPECT_EQ(CDBArchive::GetTable(&closed, QStringLiteral("Teachers"), FALSE), nullptr);
    EXPECT_EQ(CDBArchive::GetTable(nullptr, QStringLiteral("Teachers"), FALSE), nullptr);
    EXPECT_EQ(ErrorLog().count(QStringLiteral("Unable to open a table in CDBArchive::GetTable(), because no database "
                                              "pointer was given.")),
              2);
}

TEST_F(DBArchiveTest, DeleteToEndKeepsTheRowsBeforeTheCurrentOne)
{
    AddTeachers(5);
    std::unique_ptr<CDaoRecordset> rs =
        CDBArchive::GetTable(&m_db, QStringLiteral("Teachers"), TRUE, QStringLiteral("PrimaryKey"));
    ASSERT_NE(rs, nullptr);
    // Two steps from teacher 1 lead to teacher 3. DeleteToEnd removes the current row as well, so
    // 3, 4 and 5 go and 1 and 2 stay. The index given above fixes this order.
    rs->MoveNext();
    rs->MoveNext();
    CDBArchive::DeleteToEnd(rs.get());
    rs->Close();
    EXPECT_EQ(TeacherIDs(), (std::vector<int>{1, 2}));

    CDBArchive::DeleteToEnd(nullptr);
    CDBArchive::DeleteToEnd(rs.get()); // closed: nothing happens
    EXPECT_EQ(TeacherIDs(), (std::vector<int>{1, 2}));
    EXPECT_EQ(ErrorLog(), QString());
}

// Null has three causes here: no matching row, which leaves the log empty; a failing statement,
// which is logged; and no database, which is logged and also shown to the user.
TEST_F(DBArchiveTest, RunSQLGivesRowsOrNull)
{
    AddTeachers(2);
    std::unique_ptr<CDaoRecordset> rs = CDBArchive::RunSQL(&m_db, QStringLiteral("SELECT * FROM [Teachers]"));
    ASSERT_NE(rs, nullptr);
    EXPECT_FALSE(rs->CanUpdate());

    EXPECT_EQ(CDBArchive::RunSQL(&m_db, QStringLiteral("SELECT * FROM [Teachers] WHERE [Teacher ID] = 9")), nullptr);
    EXPECT_EQ(ErrorLog(), QString()); // no row is not an error

    EXPECT_EQ(CDBArchive::RunSQL(&m_db, QStringLiteral("SELECT [Nothing] FROM [NoSuchTable]")), nullptr);
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("\tDBArchive (")));

    QStringList shown;
    // The sink refers to the local list, so the previous one must be put back before the list goes
    // out of scope.
    const UserMessageSink previous = SetUserMessageSink([&shown](const QString &text) { shown << text; });
    EXPECT_EQ(CDBArchive::RunSQL(nullptr, QStringLiteral("SELECT * FROM [Teachers]")), nullptr);
    SetUserMessageSink(previous);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Database not yet open - error!")});
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("\r\nUnable to run SQL because Database is not open.\r\n")));
}

TEST_F(DBArchiveTest, ClearTableEmptiesOnlyThatTable)
{
    AddTeachers(3);
    AddStudent(QStringLiteral("S1"));
    EXPECT_TRUE(CDBArchive::ClearTable(&m_db, QStringLiteral("Teachers")));
    EXPECT_TRUE(TeacherIDs().empty());
    // Asking for rows with TRUE makes this a check that the student is still there, as an empty
    // table would give null.
    EXPECT_NE(CDBArchive::GetTable(&m_db, QStringLiteral("StudentBackground"), TRUE), nullptr);
    EXPECT_EQ(ErrorLog(), QString());

    EXPECT_FALSE(CDBArchive::ClearTable(&m_db, QStringLiteral("NoSuchTable")));
    EXPECT_FALSE(CDBArchive::ClearTable(nullptr, QStringLiteral("Teachers")));
    EXPECT_NE(ErrorLog(), QString());
}

// The dictionary counts as stored when the save stamp is at least 1 and not above the version.
// With version 6, stamps 1 and 6 pass, while 0, -3 and 7 do not; version 0 leaves no valid stamp.
TEST_F(DBArchiveTest, DictionaryIsInTheDatabaseWhenTheSaveStampIsAValidVersion)
{
    const struct
    {
        int version;
        int save;
        BOOL inDatabase;
    } cases[] = {
        {6, 0, FALSE}, {6, -3, FALSE}, {6, 7, FALSE}, {6, 6, TRUE}, {6, 1, TRUE}, {0, 0, FALSE},
    };
    for (const auto &c : cases) {
        Exec(QStringLiteral("UPDATE [_VERSION] SET [_DB_VERSION] = %1, [_DB_SAVE] = %2").arg(c.version).arg(c.save));
        // A new archive for each case makes it read the stamps just written.
        CDBArchive archive;
        EXPECT_TRUE(archive.SetDatabase(&m_db));
        EXPECT_EQ(archive.GetVersionStamp(), c.version);
        EXPECT_EQ(archive.GetSaveStamp(), c.save);
        EXPECT_EQ(archive.IsDictionaryInDatabase(), c.inDatabase) << c.version << " " << c.save;
    }
}

TEST_F(DBArchiveTest, SetDBSaveStampsTheDatabaseVersion)
{
    CDBArchive archive;
    EXPECT_FALSE(archive.SetDBSave(3)); // no database yet
    ASSERT_TRUE(archive.SetDatabase(&m_db));
    EXPECT_EQ(archive.GetVersionStamp(), 6);
    EXPECT_FALSE(archive.IsDictionaryInDatabase());
    // The argument -1 stands for the database's own version, so the save stamp becomes 6.
    EXPECT_TRUE(archive.SetDBSave(-1));
    EXPECT_EQ(archive.GetSaveStamp(), 6);
    EXPECT_TRUE(archive.IsDictionaryInDatabase());

    // A second archive shows that the stamp reached the table and is not just remembered by the
    // first object.
    CDBArchive reread;
    ASSERT_TRUE(reread.SetDatabase(&m_db));
    EXPECT_EQ(reread.GetSaveStamp(), 6);
    EXPECT_TRUE(reread.IsDictionaryInDatabase());
    EXPECT_EQ(ErrorLog(), QString());
}

// Both states read as -1, but saving differs: an update that matches no row still succeeds, while
// a missing table makes SetDBSave fail.
TEST_F(DBArchiveTest, MissingOrEmptyVersionTable)
{
    Exec(QStringLiteral("DELETE * FROM [_VERSION]"));
    {
        CDBArchive archive;
        EXPECT_TRUE(archive.SetDatabase(&m_db));
        EXPECT_EQ(archive.GetVersionStamp(), -1);
        EXPECT_TRUE(archive.SetDBSave(-1)); // changes no row
        EXPECT_EQ(archive.GetSaveStamp(), -1);
        EXPECT_FALSE(archive.IsDictionaryInDatabase());
    }
    Exec(QStringLiteral("DROP TABLE [_VERSION]"));
    CDBArchive archive;
    EXPECT_TRUE(archive.SetDatabase(&m_db));
    EXPECT_EQ(archive.GetVersionStamp(), -1);
    EXPECT_EQ(archive.GetSaveStamp(), -1);
    EXPECT_FALSE(archive.IsDictionaryInDatabase());
    EXPECT_FALSE(archive.SetDBSave(-1));

    // An archive without a database reports version 0, not the -1 of a database without a version
    // row.
    CDBArchive none;
    EXPECT_EQ(none.GetDBVersion(), 0);
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("\r\nNo Database available to get version.\r\n")));
}

// The field is read from the recordset given in the call, or else from the one set by
// SetRecordset. A missing recordset, a null field and an unknown name all give empty text; the
// unknown name also adds to the log.
TEST_F(DBArchiveTest, FieldTextOfTheCurrentRecordset)
{
    Exec(QStringLiteral("INSERT INTO [Teachers] ([Teacher ID]) VALUES (7)"));
    std::unique_ptr<CDaoRecordset> rs = CDBArchive::GetTable(&m_db, QStringLiteral("Teachers"), TRUE);
    ASSERT_NE(rs, nullptr);

    CDBArchive archive;
    EXPECT_EQ(archive.GetFieldString(QStringLiteral("Teacher ID")), QString()); // no recordset at all
    EXPECT_FALSE(archive.SetRecordset(nullptr));
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("\r\nSetRecordset() called without a valid recordset.\r\n")));
    ASSERT_TRUE(archive.SetRecordset(rs.get()));
    EXPECT_EQ(archive.GetFieldString(QStringLiteral("Teacher ID")), QStringLiteral("7"));
    EXPECT_EQ(archive.GetFieldString(QStringLiteral("Teacher Name")), QString()); // null field
    EXPECT_EQ(archive.GetFieldString(QStringLiteral("Teacher ID"), rs.get()), QStringLiteral("7"));

    const QString before = ErrorLog();
    EXPECT_EQ(archive.GetFieldString(QStringLiteral("No Such Field")), QString());
    EXPECT_GT(ErrorLog().size(), before.size());
}
