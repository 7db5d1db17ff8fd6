/*
 * Runs recordsets against the fixture's database and checks what they read, write and refuse.
 * Tests typically add rows with AddStudent or SQL, open a recordset on m_db, move, find or edit,
 * then compare bound members or GetFieldValue with the expected row. Writes follow a fixed order:
 * AddNew or Edit, then values through members or SetFieldValue, then Update or CancelUpdate.
 * Results are often confirmed through a second recordset or a Requery, so that a value left in
 * memory can't pass for a stored one. Expected failures are compared by error code.
 */
#include "DaoFixture.h"

#include "platform/dao/DaoException.h"
#include "platform/dao/SqlText.h"
#include "platform/dao/Statement.h"

#include <sqlite3.h>

namespace {

// Turns a throwing call into a number that EXPECT_EQ can compare. Zero means no CDaoException came
// out; an exception of another type passes through and fails the test.
long errorCodeOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const CDaoException &e) {
        return e.GetErrorCode();
    }
    return 0;
}

// Counts through a recordset of its own, so the position and pending edits of the one under test
// are left alone. COUNT(*) gives one row even for an empty table, so no IsEOF check is needed
// before the read.
long countRows(CDaoDatabase &db, const QString &table)
{
    CDaoRecordset rs(&db);
    rs.Open(dbOpenSnapshot, QStringLiteral("SELECT COUNT(*) AS N FROM [%1]").arg(table));
    return rs.GetFieldValue(QStringLiteral("N")).ToLong();
}

} // namespace

TEST_F(DaoFixture, DynasetAddEditDeleteThroughBoundMembers)
{
    CRecStudents rs(&m_db);
    rs.Open();
    EXPECT_TRUE(rs.IsBOF() && rs.IsEOF());
    EXPECT_TRUE(rs.CanUpdate());

    rs.AddNew();
    rs.m_strStudentID = QStringLiteral("S1");
    rs.m_strLastName = QStringLiteral("Adams");
    rs.m_lCohort = 0; // an explicit zero is stored, not left null
    rs.m_dtBorn = COleDateTime(2001, 2, 3, 0, 0, 0);
    rs.m_bActive = TRUE;
    rs.Update();

    // Reloads the members from the table, so the checks below see stored values and not the ones
    // just assigned.
    rs.Requery();
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.m_strStudentID, QStringLiteral("S1"));
    EXPECT_EQ(rs.m_lCohort, 0);
    // The member alone can't prove that zero was stored, because it also reads 0 for a Null. The
    // variant's type tells the two apart.
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Cohort")).vt, VT_I4);
    EXPECT_EQ(rs.m_dtBorn.GetYear(), 2001);
    EXPECT_EQ(rs.m_bActive, TRUE);
    // No score was assigned, yet the field reads as a double and not as Null. The brackets around
    // the name are accepted in the lookup.
    EXPECT_TRUE(rs.GetFieldValue(QStringLiteral("[Score]")).vt == VT_R8);

    rs.Edit();
    rs.m_strLastName = QStringLiteral("Baker");
    rs.Update();
    // No Requery here: after Edit and Update the same row stays current and its members hold the
    // new values.
    EXPECT_EQ(rs.m_strLastName, QStringLiteral("Baker"));
    EXPECT_TRUE(m_db.IsOpen());

    // Yes/No keeps the engine's -1 for true.
    CDaoRecordset raw(&m_db);
    // Adding 0 makes A a computed number instead of the Yes/No column itself, so the stored -1
    // shows, where the bound member gave TRUE.
    raw.Open(dbOpenSnapshot, QStringLiteral("SELECT [Active] + 0 AS A, [Cohort] IS NULL AS N FROM [Students]"));
    EXPECT_EQ(raw.GetFieldValue(QStringLiteral("A")).ToLong(), -1);
    EXPECT_EQ(raw.GetFieldValue(QStringLiteral("N")).ToLong(), 0);

    // Delete leaves the recordset on the deleted row, and it takes a move to get off it. As this
    // was the only row, MoveNext ends at EOF.
    rs.Delete();
    EXPECT_TRUE(rs.IsDeleted());
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_EQ(countRows(m_db, QStringLiteral("Students")), 0);
}

TEST_F(DaoFixture, FieldsSetByNameMergeWithBoundMembers)
{
    AddStudent(QStringLiteral("S1"), QStringLiteral("Adams"), 1999);
    CRecStudents rs(&m_db);
    rs.Open();
    rs.Edit();
    rs.SetFieldValue(QStringLiteral("Cohort"), COleVariant(2005.0f)); // a float into a Long field
    // Setting a field by name updates its bound member at once, before Update is called.
    EXPECT_EQ(rs.m_lCohort, 2005);
    // From here the pending edit holds one change made by name and two made through members.
    // Update must write all three, without the old member values overwriting the named one.
    rs.m_strLastName = QStringLiteral("Clark");
    rs.m_dtBorn = COleDateTime(1990, 1, 1, 0, 0, 0);
    rs.Update();
    rs.Requery();
    EXPECT_EQ(rs.m_lCohort, 2005);
    EXPECT_EQ(rs.m_strLastName, QStringLiteral("Clark"));
    EXPECT_EQ(rs.m_dtBorn.GetYear(), 1990);

    // A number written into a text field goes in as its text.
    rs.Edit();
    rs.SetFieldValue(QStringLiteral("Last Name"), COleVariant(5.0f));
    rs.Update();
    EXPECT_EQ(rs.m_strLastName, QStringLiteral("5"));

    // Without Edit or AddNew there is nothing to set.
    EXPECT_EQ(errorCodeOf([&] { rs.SetFieldValue(QStringLiteral("Cohort"), COleVariant(1)); }),
              DaoError::UpdateWithoutEdit);
    // The earlier Update ended the edit, so a second one fails with the same code as setting a
    // field does.
    EXPECT_EQ(errorCodeOf([&] { rs.Update(); }), DaoError::UpdateWithoutEdit);
}

TEST_F(DaoFixture, CancelUpdateRestoresMembersAndWritesNothing)
{
    AddStudent(QStringLiteral("S1"), QStringLiteral("Adams"), 1999);
    CRecStudents rs(&m_db);
    rs.Open();
    rs.Edit();
    rs.m_strLastName = QStringLiteral("Zed");
    rs.CancelUpdate();
    EXPECT_EQ(rs.m_strLastName, QStringLiteral("Adams"));
    rs.AddNew();
    rs.m_strStudentID = QStringLiteral("S2");
    rs.CancelUpdate();
    // Cancelling an AddNew brings back the row that was current before it, not a blank record.
    EXPECT_EQ(rs.m_strStudentID, QStringLiteral("S1"));
    EXPECT_EQ(countRows(m_db, QStringLiteral("Students")), 1);
}

TEST_F(DaoFixture, DuplicateKeyAndOverflowRaiseEngineErrors)
{
    AddStudent(QStringLiteral("S1"), QStringLiteral("Adams"), 1999);
    CRecStudents rs(&m_db);
    rs.Open();
    rs.AddNew();
    rs.m_strStudentID = QStringLiteral("s1"); // keys compare without regard to case
    EXPECT_EQ(errorCodeOf([&] { rs.Update(); }), DaoError::DuplicateKey);
    // Drops the refused new row, so that the Edit below starts from S1 again.
    rs.CancelUpdate();

    rs.Edit();
    // 40000 is above 32767, the top of a 16-bit field. Setting it here doesn't throw; the range
    // error comes from Update.
    rs.SetFieldValue(QStringLiteral("Grade"), COleVariant(40000));
    EXPECT_EQ(errorCodeOf([&] { rs.Update(); }), 3349);
    rs.CancelUpdate();
    rs.Edit();
    // A plain member assignment can't check length, so the 21-character ID is refused only when
    // Update runs.
    rs.m_strStudentID = QString(21, QLatin1Char('x'));
    EXPECT_EQ(errorCodeOf([&] { rs.Update(); }), 3163);
}

TEST_F(DaoFixture, EmptyRecordsetThrowsOnEveryMove)
{
    CRecStudents rs(&m_db);
    rs.Open();
    // The four moves share one signature, so a list of member pointers can run the same check on
    // each.
    for (auto move :
         {&CDaoRecordset::MoveFirst, &CDaoRecordset::MoveLast, &CDaoRecordset::MoveNext, &CDaoRecordset::MovePrev}) {
        EXPECT_EQ(errorCodeOf([&] { (rs.*move)(); }), DaoError::NoCurrentRecord);
    }
    EXPECT_EQ(errorCodeOf([&] { rs.Edit(); }), DaoError::NoCurrentRecord);
    EXPECT_EQ(rs.GetRecordCount(), 0);
    // The loop has already shown that MoveFirst throws, so this block only has to check the
    // message text.
    try {
        rs.MoveFirst();
    } catch (const CDaoException &e) {
        EXPECT_EQ(e.GetErrorMessage(), QStringLiteral("No current record."));
    }
}

TEST_F(DaoFixture, RecordCountCountsVisitedRowsUntilMoveLast)
{
    for (int i = 0; i < 5; ++i)
        AddStudent(QStringLiteral("S%1").arg(i), QStringLiteral("N%1").arg(i), 2000 + i);
    for (int type : {dbOpenDynaset, dbOpenSnapshot}) {
        CRecStudents rs(&m_db);
        rs.Open(type);
        // Open visits the first row, so the count starts at 1 and not at 5.
        EXPECT_EQ(rs.GetRecordCount(), 1) << type;
        rs.MoveNext();
        EXPECT_EQ(rs.GetRecordCount(), 2) << type;
        rs.MoveLast();
        EXPECT_EQ(rs.GetRecordCount(), 5) << type;
        // Going back doesn't lower the count: it holds the furthest row reached, here all 5.
        rs.MoveFirst();
        EXPECT_EQ(rs.GetRecordCount(), 5) << type;
        rs.MoveNext();
        rs.MoveNext();
        // Positions start at 0, so two steps from the first row give 2.
        EXPECT_EQ(rs.GetAbsolutePosition(), 2) << type;
        // Moving 10 from position 2 overshoots the 5 rows and stops at EOF without an error. Only
        // a further MoveNext from there throws.
        rs.Move(10);
        EXPECT_TRUE(rs.IsEOF()) << type;
        EXPECT_EQ(errorCodeOf([&] { rs.MoveNext(); }), DaoError::NoCurrentRecord) << type;
        // From EOF, one step back lands on the last row, S4.
        rs.MovePrev();
        EXPECT_EQ(rs.m_strStudentID, QStringLiteral("S4")) << type;
    }
    // A query's rows behave alike.
    CDaoRecordset q(&m_db);
    // Cohorts run from 2000 to 2004, so 2002, 2003 and 2004 match, which gives the 3 below.
    q.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM [Students] WHERE [Cohort] > 2001"));
    EXPECT_EQ(q.GetRecordCount(), 1);
    q.MoveLast();
    EXPECT_EQ(q.GetRecordCount(), 3);
    EXPECT_FALSE(q.CanUpdate());
    EXPECT_EQ(errorCodeOf([&] { q.Edit(); }), DaoError::NotUpdatable);
    // A table-type recordset knows its total at once.
    CRecStudents t(&m_db);
    t.Open(dbOpenTable);
    EXPECT_EQ(t.GetRecordCount(), 5);
}

TEST_F(DaoFixture, FilterSortAndRequery)
{
    AddStudent(QStringLiteral("S1"), QStringLiteral("clark"), 2001);
    AddStudent(QStringLiteral("S2"), QStringLiteral("Adams"), 2002);
    AddStudent(QStringLiteral("S3"), QStringLiteral("Baker"), 2001);
    CRecStudents rs(&m_db);
    rs.m_strFilter = QStringLiteral("[Cohort] = 2001");
    rs.m_strSort = QStringLiteral("[Last Name] DESC");
    rs.Open();
    EXPECT_EQ(rs.m_strLastName, QStringLiteral("clark")); // sorts without regard to case
    rs.MoveNext();
    EXPECT_EQ(rs.m_strLastName, QStringLiteral("Baker"));
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());

    // Changing the filter or sort member does nothing to the open rows; Requery picks both up.
    rs.m_strFilter = QStringLiteral("[Last Name] = 'ADAMS'"); // text compares without regard to case
    rs.m_strSort.clear();
    rs.Requery();
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.m_strStudentID, QStringLiteral("S2"));

    rs.m_strFilter = QStringLiteral("[No Such Field] = 1");
    // An unknown field name goes unnoticed on assignment and fails when the query is run again.
    EXPECT_THROW(rs.Requery(), CDaoException);
}

TEST_F(DaoFixture, StudentIdWithQuotesIsFoundExactly)
{
    const QString tricky = QStringLiteral("O'Brien");
    // Put between plain quotes, this text would turn the filter into [Student ID] = 'x' OR ''='',
    // which is true for all three rows. Doubling the inner quotes keeps it one value.
    const QString injection = QStringLiteral("x' OR ''='");
    AddStudent(tricky, QStringLiteral("Obrien"), 2001);
    AddStudent(injection, QStringLiteral("Inject"), 2002);
    AddStudent(QStringLiteral("S3"), QStringLiteral("Other"), 2003);

    CRecStudents rs(&m_db);
    rs.m_strFilter = QStringLiteral("[Student ID] = ") + QuoteSqlText(injection);
    rs.Open();
    // The count covers visited rows only, so without MoveLast it would read 1 even if the filter
    // let more rows through.
    rs.MoveLast();
    EXPECT_EQ(rs.GetRecordCount(), 1);
    EXPECT_EQ(rs.m_strStudentID, injection);

    rs.m_strFilter.clear();
    rs.Requery();
    EXPECT_TRUE(rs.FindFirst(QStringLiteral("[Student ID] = ") + QuoteSqlText(tricky)));
    EXPECT_EQ(rs.m_strLastName, QStringLiteral("Obrien"));
    // FindNext starts after the current row, so the row just found doesn't match again.
    EXPECT_FALSE(rs.FindNext(QStringLiteral("[Student ID] = ") + QuoteSqlText(tricky)));
    EXPECT_EQ(rs.m_strLastName, QStringLiteral("Obrien")); // a failed find leaves the row as it was
}

// A stored text with NUL characters (from an old file or an import) is still found exactly,
// and only it: the quoted text must not end at the first NUL.
TEST_F(DaoFixture, StudentIdWithNulIsFoundAndDeletedExactly)
{
    // Cut at the first NUL, both of these IDs would become "A", the same as the plain ID added
    // later. A shortened literal would therefore pick the wrong row.
    const QString withNul = QStringLiteral("A") + QChar(u'\0') + QStringLiteral("B");
    const QString trailing = QStringLiteral("A") + QChar(u'\0');
    // Stored through a bound parameter, as the record sheet stores it.
    for (const auto &[id, last] :
         {std::pair{withNul, QStringLiteral("Nul")}, std::pair{trailing, QStringLiteral("Trailing")}}) {
        CRecStudents add(&m_db);
        add.Open();
        add.AddNew();
        add.m_strStudentID = id;
        add.m_strLastName = last;
        add.m_lCohort = 2001;
        add.Update();
        add.Close();
    }
    AddStudent(QStringLiteral("A"), QStringLiteral("Plain"), 2003);

    CRecStudents rs(&m_db);
    rs.m_strFilter = QStringLiteral("[Student ID] = ") + QuoteSqlText(withNul);
    rs.Open();
    rs.MoveLast();
    EXPECT_EQ(rs.GetRecordCount(), 1);
    EXPECT_EQ(rs.m_strLastName, QStringLiteral("Nul"));
    rs.Close();

    m_db.Execute(QStringLiteral("DELETE FROM [Students] WHERE [Student ID] = ") + QuoteSqlText(trailing),
                 dbFailOnError);
    // One row affected means that "A" and the ID with a B after the NUL were spared; the count of
    // 2 at the end confirms it.
    EXPECT_EQ(m_db.GetRecordsAffected(), 1);
    rs.m_strFilter.clear();
    rs.Open();
    rs.MoveLast();
    EXPECT_EQ(rs.GetRecordCount(), 2);
}

TEST_F(DaoFixture, FindWalksInRecordsetOrder)
{
    // The remainder gives S1, S3 and S5 the cohort 2001, and the even IDs 2000.
    for (int i = 0; i < 6; ++i)
        AddStudent(QStringLiteral("S%1").arg(i), QStringLiteral("N"), 2000 + i % 2);
    for (int type : {dbOpenDynaset, dbOpenSnapshot}) {
        CDaoRecordset rs(&m_db);
        rs.m_strSort = QStringLiteral("[Student ID] DESC");
        rs.Open(type,
                type == dbOpenDynaset ? QStringLiteral("[Students]") : QStringLiteral("SELECT * FROM [Students]"));
        const QString odd = QStringLiteral("[Cohort] = 2001");
        QStringList found;
        // Each FindNext goes on from the last match, and the first failed find ends the loop. With
        // the descending sort the matches come as S5, S3, S1.
        for (BOOL ok = rs.FindFirst(odd); ok; ok = rs.FindNext(odd))
            found << rs.GetFieldValue(QStringLiteral("Student ID")).ToString();
        EXPECT_EQ(found, QStringList({"S5", "S3", "S1"})) << type;
        // Last means last in sort order, so this lands on S1, and the match before it is S3.
        EXPECT_TRUE(rs.FindLast(odd));
        EXPECT_TRUE(rs.FindPrev(odd));
        EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Student ID")).ToString(), QStringLiteral("S3")) << type;
    }
}

TEST_F(DaoFixture, TableTypeSeeksOnItsIndex)
{
    AddStudent(QStringLiteral("S1"), QStringLiteral("Clark"), 2001);
    AddStudent(QStringLiteral("S2"), QStringLiteral("Adams"), 2002);
    AddStudent(QStringLiteral("S3"), QStringLiteral("Baker"), 2003);
    CDaoTableDef td(&m_db);
    td.Open(QStringLiteral("Students"));
    CDaoRecordset rs(&m_db);
    rs.Open(&td, dbOpenTable);
    // Choosing an index sets the row order and moves to its first row, here Adams. It also decides
    // which field Seek compares with its key.
    rs.SetCurrentIndex(QStringLiteral("LastName"));
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Last Name")).ToString(), QStringLiteral("Adams"));
    const COleVariant baker(QStringLiteral("baker"));
    EXPECT_TRUE(rs.Seek(QStringLiteral("="), &baker));
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Student ID")).ToString(), QStringLiteral("S3"));
    const COleVariant b(QStringLiteral("B"));
    // With ">=" Seek stops at the first key not below "B". Adams sorts before it, so Baker is
    // found.
    EXPECT_TRUE(rs.Seek(QStringLiteral(">="), &b));
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Last Name")).ToString(), QStringLiteral("Baker"));
    const COleVariant none(QStringLiteral("Zulu"));
    EXPECT_FALSE(rs.Seek(QStringLiteral("="), &none));

    // The same Seek call now matches student IDs, because the current index has changed.
    rs.SetCurrentIndex(QStringLiteral("PrimaryKey"));
    const COleVariant s2(QStringLiteral("S2"));
    EXPECT_TRUE(rs.Seek(QStringLiteral("="), &s2));
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Last Name")).ToString(), QStringLiteral("Adams"));
    EXPECT_EQ(errorCodeOf([&] { rs.SetCurrentIndex(QStringLiteral("Nope")); }), DaoError::NoIndex);
}

TEST_F(DaoFixture, BookmarksReturnToTheirRow)
{
    for (int i = 0; i < 4; ++i)
        AddStudent(QStringLiteral("S%1").arg(i), QStringLiteral("N"), 2000);
    CRecStudents rs(&m_db);
    rs.Open();
    rs.MoveNext();
    rs.MoveNext();
    const COleVariant mark = rs.GetBookmark();
    rs.MoveFirst();
    rs.SetBookmark(mark);
    EXPECT_EQ(rs.m_strStudentID, QStringLiteral("S2"));
    rs.SetAbsolutePosition(3);
    EXPECT_EQ(rs.m_strStudentID, QStringLiteral("S3"));
}

TEST_F(DaoFixture, NewRowsTakeTableDefaultsAndAutoNumbers)
{
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, QStringLiteral("[Jobs]"));
    for (int i = 0; i < 2; ++i) {
        rs.AddNew();
        // Only the name is set; the job number and status must be filled in by the table.
        rs.SetFieldValue(QStringLiteral("Name"), COleVariant(QStringLiteral("job")));
        rs.Update();
    }
    rs.Requery();
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Job No")).ToLong(), 1);
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Status")).ToLong(), 0);
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Status")).vt, VT_I4);
    rs.MoveNext();
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Job No")).ToLong(), 2);
    CDaoFieldInfo info;
    rs.GetFieldInfo(QStringLiteral("Job No"), info);
    // The attributes are a bit mask, so the flag is tested with & and not by equality.
    EXPECT_TRUE(info.m_lAttributes & dbAutoIncrField);
}

// A writer that only adds rows must not pay for the rows already there.
TEST_F(DaoFixture, AnAppendOnlyDynasetReadsNoneOfTheTablesRowsAndAddsItsOwn)
{
    AddStudent(QStringLiteral("A1"), QStringLiteral("Adams"), 2020);
    AddStudent(QStringLiteral("B2"), QStringLiteral("Baker"), 2021);
    CRecStudents rs(&m_db);
    rs.Open(AFX_DAO_USE_DEFAULT_TYPE, {}, dbAppendOnly);
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_TRUE(rs.IsBOF());
    EXPECT_TRUE(rs.CanAppend());
    // A1 has cohort 2020 in the table, but the append-only recordset never loaded it, so the find
    // fails.
    EXPECT_FALSE(rs.FindFirst(QStringLiteral("[Cohort] = 2020")));
    rs.AddNew();
    rs.m_strStudentID = QStringLiteral("C3");
    rs.m_lCohort = 2022;
    rs.Update();
    // A requery keeps to the rows added here.
    rs.Requery();
    EXPECT_TRUE(rs.IsEOF());
    rs.Close();
    // The recordset above shows no row even after its Requery, so the new row has to be confirmed
    // by a count and by an ordinary recordset.
    EXPECT_EQ(countRows(m_db, QStringLiteral("Students")), 3);
    CRecStudents all(&m_db);
    all.m_strFilter = QStringLiteral("[Student ID] = 'C3'");
    all.Open();
    ASSERT_FALSE(all.IsEOF());
    EXPECT_EQ(all.m_lCohort, 2022);
}

TEST_F(DaoFixture, ClosingTheDatabaseClosesItsRecordsets)
{
    AddStudent(QStringLiteral("S1"), QStringLiteral("A"), 1);
    CRecStudents rs(&m_db);
    rs.Open();
    // The recordset outlives the open database here, so it must report itself closed and throw on
    // a move, and its destructor runs later still.
    m_db.Close();
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_THROW(rs.MoveNext(), CDaoException);
}

TEST_F(DaoFixture, LongQueryResultsWalkBothWaysBeyondTheRowWindow)
{
    // Sets the row budget for this test and puts the old value back on any exit, including a
    // throw. It is declared before the recordset, so it is restored after that is destroyed.
    struct Budget
    {
        qint64 old = SetQueryRowBudget(1024);
        ~Budget() { SetQueryRowBudget(old); }
    } budget;
    // One transaction covers the 10000 inserts; otherwise each would be committed on its own,
    // which is slow.
    m_db.m_pWorkspace->BeginTrans();
    for (int i = 0; i < 10000; ++i)
        m_db.Execute(
            QStringLiteral("INSERT INTO [Scores] VALUES ('S%1', 2001, %2)").arg(i, 5, 10, QLatin1Char('0')).arg(i));
    m_db.m_pWorkspace->CommitTrans();
    CDaoRecordset rs(&m_db);
    // Sorting by Math makes each value equal to its row position, so the jumps below can be
    // checked by value alone.
    rs.Open(dbOpenSnapshot, QStringLiteral("SELECT [Math] FROM [Scores] ORDER BY [Math]"));
    long sum = 0;
    for (; !rs.IsEOF(); rs.MoveNext())
        sum += rs.GetFieldValue(0).ToLong();
    EXPECT_EQ(sum, 10000L * 9999 / 2);
    EXPECT_EQ(rs.GetRecordCount(), 10000);
    // The loop ended at EOF, so this steps back onto the last row, 9999.
    rs.MovePrev();
    EXPECT_EQ(rs.GetFieldValue(0).ToLong(), 9999);
    rs.SetAbsolutePosition(5);
    EXPECT_EQ(rs.GetFieldValue(0).ToLong(), 5);
    const COleVariant mark = rs.GetBookmark();
    rs.MoveLast();
    // From position 9999, going back 6000 rows gives 3999.
    rs.Move(-6000);
    EXPECT_EQ(rs.GetFieldValue(0).ToLong(), 3999);
    rs.SetBookmark(mark);
    EXPECT_EQ(rs.GetFieldValue(0).ToLong(), 5);
    // The search runs forward from row 5, where the bookmark returned, across almost 7000 rows.
    EXPECT_TRUE(rs.FindNext(QStringLiteral("[Math] = 7000")));
    EXPECT_EQ(rs.GetAbsolutePosition(), 7000);
}

// A number that the column's integer kind cannot hold (a huge or infinite REAL, an integer too
// wide) reads as Null, through the bound member and by name alike; numbers it holds read as
// before.
TEST_F(DaoFixture, StoredNumbersOutsideAnIntegerColumnsRangeReadAsNull)
{
    // The numbers are kept as SQL text because a long or short could not hold the bad ones. SQLite
    // reads 9e999 as infinity; 3000000000 is above the 32-bit limit of 2147483647, and 70000 is
    // above 32767.
    const struct
    {
        const char *id;
        const char *cohort; // LONG
        const char *grade; // SHORT
        bool cohortNull;
        bool gradeNull;
        // Fractions are rounded, not cut off: 7.75 reads as 8. The half in 2.5 goes to the even
        // neighbour, 2.
        long cohortValue;
        short gradeValue;
    } cases[] = {
        {"huge", "1e300", "-1e300", true, true, 0, 0},
        {"infinite", "9e999", "-9e999", true, true, 0, 0},
        {"wide", "3000000000", "70000", true, true, 0, 0},
        {"edge", "2147483647", "-32768", false, false, 2147483647L, -32768},
        {"fraction", "2.5e0", "7.75", false, false, 2, 8},
    };
    for (const auto &c : cases)
        m_db.Execute(QStringLiteral("INSERT INTO [Students] ([Student ID], [Cohort], [Grade]) VALUES ('%1', %2, %3)")
                         .arg(QString::fromLatin1(c.id), QString::fromLatin1(c.cohort), QString::fromLatin1(c.grade)));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        CRecStudents rs(&m_db);
        rs.m_strFilter = QStringLiteral("[Student ID] = '%1'").arg(QString::fromLatin1(c.id));
        rs.Open();
        ASSERT_FALSE(rs.IsEOF());
        EXPECT_EQ(rs.GetFieldValue(QStringLiteral("[Cohort]")).IsEmptyOrNull(), c.cohortNull);
        EXPECT_EQ(rs.GetFieldValue(QStringLiteral("[Grade]")).IsEmptyOrNull(), c.gradeNull);
        // IsFieldNull finds the field by the address of its bound member. The comparison with
        // FALSE turns the BOOL into a bool to match the table.
        EXPECT_EQ(rs.IsFieldNull(&rs.m_lCohort) != FALSE, c.cohortNull);
        // For a Null the member reads 0, so only the check above tells it from a stored zero.
        EXPECT_EQ(rs.m_lCohort, c.cohortValue);
        EXPECT_EQ(rs.m_nGrade, c.gradeValue);
    }
}
