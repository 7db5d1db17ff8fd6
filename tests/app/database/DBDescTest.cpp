/*
 * Checks how CDatabaseDesc turns a column number or a teacher field code into a member of a record
 * object or a field of an open recordset, and how it converts values on the way. Some tests use
 * records built without a database and look at the members; others write to or read from real
 * tables. The return value tells whether the column and kind of value were accepted, which is not
 * the same as whether anything was written. Clearing a record depends on the column types of a
 * dictionary object, so Initialize must come first. The last tests cover the text forms of integer
 * lists, column types and variants.
 */
#include "StudentDatabaseFixture.h"

#include "app/database/DBDesc.h"
#include "app/database/RecAnnualOptionalBackground.h"
#include "app/database/RecAnnualOutcome.h"
#include "app/database/RecJoinStudent.h"
#include "app/database/RecStudentBackground.h"
#include "app/database/RecTeachers.h"

namespace {

// Gives the OLE date number: whole days plus the time as a fraction of a day. Day(2000, 1, 1) is
// 36526.0, and 15:30 on that day adds 15.5 / 24, about 0.646.
double Day(int year, int month, int day, int hour = 0, int minute = 0)
{
    return COleDateTime(year, month, day, hour, minute, 0).m_dt;
}

} // namespace

// The setter compares days, not times. With 15:30 stored, 8:00 on the same day is accepted but
// leaves 15:30 in place, while a new day is stored together with its time, as 8:56 on 3 October
// 2001 is. A column that is not a date, such as 58, and a missing record both give FALSE and
// change nothing.
TEST(DBDesc, DateSetterChangesOnlyAcceptedColumnsAndNewDays)
{
    const struct
    {
        int column;
        bool withRecordset;
        double stored;
        CTime value;
        BOOL result;
        double expected;
    } cases[] = {
        {58, true, Day(2000, 1, 1), CTime(2001, 10, 3, 8, 56, 0), FALSE, Day(2000, 1, 1)},
        {6, true, Day(2000, 1, 1, 15, 30), CTime(2000, 1, 1, 8, 0, 0), TRUE, Day(2000, 1, 1, 15, 30)},
        {6, true, 0.0, CTime(0), TRUE, 0.0},
        // Clearing a date stores day 0 in every time zone, never the day the time 0 falls on.
        {6, true, Day(2000, 1, 1), CTime(0), TRUE, 0.0},
        {22, true, Day(1969, 12, 31, 16, 0), CTime(0), TRUE, Day(1969, 12, 31, 16, 0)},
        {6, true, 0.0, CTime(2001, 10, 3, 8, 56, 0), TRUE, Day(2001, 10, 3, 8, 56)},
        {22, true, Day(2000, 1, 1), CTime(1960, 5, 6, 0, 0, 0), TRUE, Day(1960, 5, 6)},
        {51, true, Day(2000, 1, 1), CTime(2000, 1, 2, 0, 0, 0), TRUE, Day(2000, 1, 2)},
        {52, false, Day(2000, 1, 1), CTime(2000, 1, 2, 0, 0, 0), FALSE, Day(2000, 1, 1)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        CRecStudentBackground sb(nullptr);
        CRecAnnualOptionalBackground aob(nullptr);
        // The last branch serves column 51 and also 58, where the member is watched only to see
        // that a refused call leaves it alone.
        COleDateTime *member = c.column == 6    ? &sb.m_dtDateOfBirth
                               : c.column == 22 ? &sb.m_dtOptionalPerennialDate1
                               : c.column == 52 ? &aob.m_dtOptionalBackgroundDate2
                                                : &aob.m_dtOptionalBackgroundDate1;
        *member = COleDateTime(c.stored);
        // Both records are passed together, so the setter itself has to pick the right one from
        // the column number.
        EXPECT_EQ(CDatabaseDesc::SetFieldDate(c.column, c.value, c.withRecordset ? &sb : nullptr, nullptr, nullptr,
                                              c.withRecordset ? &aob : nullptr),
                  c.result);
        EXPECT_DOUBLE_EQ(member->m_dt, c.expected);
    }
}

// Field codes are a numbering of their own, not column numbers: code 103 reaches
// m_lOptionalTeacher10, although Optional Teacher 10 is column 156 in the schema. Each code from
// the table takes at most one kind of access, and 90 and 107 lie just outside the range and take
// none.
TEST(DBDesc, TeacherAccessorsByFieldCode)
{
    CRecTeachers teacher(nullptr);
    // The teacher ID is a number behind a text accessor. Leading blanks are skipped and reading
    // stops at the first character that is no digit, so "  42ab" is stored as 42 and comes back as
    // "42".
    EXPECT_TRUE(CDatabaseDesc::SetTeacherString(91, QStringLiteral("  42ab"), &teacher));
    EXPECT_EQ(teacher.m_lTeacherID, 42);
    QString text;
    EXPECT_TRUE(CDatabaseDesc::GetTeacherString(91, &text, &teacher));
    EXPECT_EQ(text, QStringLiteral("42"));

    const struct
    {
        int code;
        BOOL value;
        BOOL text;
        BOOL date;
    } codes[] = {
        {90, FALSE, FALSE, FALSE}, {91, FALSE, TRUE, FALSE},  {92, FALSE, TRUE, FALSE},
        {93, TRUE, FALSE, FALSE},  {103, TRUE, FALSE, FALSE}, {104, FALSE, TRUE, FALSE},
        {105, FALSE, TRUE, FALSE}, {106, FALSE, FALSE, TRUE}, {107, FALSE, FALSE, FALSE},
    };
    for (const auto &c : codes) {
        SCOPED_TRACE(c.code);
        int value = 0;
        CTime date;
        // Each code is stored as its own value, so a code that reached the wrong member would show
        // up in the checks after the loop.
        EXPECT_EQ(CDatabaseDesc::SetTeacherValue(c.code, c.code, &teacher), c.value);
        EXPECT_EQ(CDatabaseDesc::GetTeacherValue(c.code, &value, &teacher), c.value);
        if (c.value) {
            EXPECT_EQ(value, c.code);
        }
        // Code 91 was checked above with digits; the text "t" could not come back from a numeric
        // member.
        if (c.code != 91) {
            EXPECT_EQ(CDatabaseDesc::SetTeacherString(c.code, QStringLiteral("t"), &teacher), c.text);
            EXPECT_EQ(CDatabaseDesc::GetTeacherString(c.code, &text, &teacher), c.text);
        }
        // The getter gives the day only: 10:00 goes in and midnight comes back.
        EXPECT_EQ(CDatabaseDesc::SetTeacherDate(c.code, CTime(1965, 3, 4, 10, 0, 0), &teacher), c.date);
        EXPECT_EQ(CDatabaseDesc::GetTeacherDate(c.code, &date, &teacher), c.date);
        if (c.date) {
            EXPECT_EQ(date, CTime(1965, 3, 4, 0, 0, 0)); // kept, though before 1970
        }
        // Without a record the getter fails for every code, including those that hold a value.
        EXPECT_FALSE(CDatabaseDesc::GetTeacherValue(c.code, &value, nullptr));
    }
    EXPECT_EQ(teacher.m_lOptionalTeacher10, 103);
    EXPECT_EQ(teacher.m_strOptionalTeacherString2, QStringLiteral("t"));
}

// Clearing a teacher record overwrites what it held. The ID becomes 0 and not a missing value,
// text becomes empty, and the other numbers get the missing value that fits their type.
TEST(DBDesc, ClearedTeacherRecordHoldsMissingValues)
{
    CRecTeachers teacher(nullptr);
    teacher.m_lTeacherID = 5;
    teacher.m_strTeacherName = QStringLiteral("Ada");
    teacher.m_strOptionalTeacherString1 = QStringLiteral("x");
    CDatabaseDesc dictionary;
    dictionary.Initialize(QString(), nullptr, nullptr); // clearing goes by the dictionary's types
    dictionary.ClearTeacherRecord(&teacher);
    EXPECT_EQ(teacher.m_lTeacherID, 0);
    EXPECT_TRUE(teacher.m_strTeacherName.isEmpty());
    EXPECT_TRUE(teacher.m_strOptionalTeacherString1.isEmpty());
    EXPECT_EQ(teacher.m_lClassID, kMissingNumber);
    EXPECT_EQ(teacher.m_lOptionalTeacher1, kMissingCategory);
    EXPECT_EQ(teacher.m_lOptionalTeacher10, kMissingCategory);
    // No date: day 0 in every time zone, read back as the time 0.
    EXPECT_DOUBLE_EQ(teacher.m_dtOptionalTeacherDate1.m_dt, 0.0);
    // Starts at a time other than 0, so that the check proves the getter wrote the 0.
    CTime date(12345);
    EXPECT_TRUE(CDatabaseDesc::GetTeacherDate(106, &date, &teacher));
    EXPECT_EQ(date.GetTime(), 0);
}

TEST(DBDesc, ValueOperationsRefuseWhatTheyCannotHold)
{
    CRecStudentBackground sb(nullptr);
    // A refused read must leave the caller's variable as it was; the last line of the test checks
    // that the 7 is still there.
    int value = 7;
    QString text;
    CTime date;
    // Columns outside the schema, teacher columns and types without a storage kind.
    EXPECT_FALSE(CDatabaseDesc::SetFieldValue(-1, 1, &sb, nullptr, nullptr, nullptr));
    EXPECT_FALSE(CDatabaseDesc::SetFieldValue(160, 1, &sb, nullptr, nullptr, nullptr));
    // The last argument overrides the column's type. Column 5 takes integers otherwise, so it is
    // the type 8 that is refused.
    EXPECT_FALSE(CDatabaseDesc::SetFieldValue(5, 1, &sb, nullptr, nullptr, nullptr, 8));
    EXPECT_FALSE(CDatabaseDesc::SetFieldString(1, QStringLiteral("x"), &sb, nullptr, nullptr, nullptr));
    EXPECT_FALSE(CDatabaseDesc::GetFieldValue(160, &value, &sb, nullptr, nullptr, nullptr));
    EXPECT_FALSE(CDatabaseDesc::GetFieldValue(145, &value, &sb, nullptr, nullptr, nullptr));
    EXPECT_FALSE(CDatabaseDesc::GetFieldString(1, &text, &sb, nullptr, nullptr, nullptr));
    EXPECT_FALSE(CDatabaseDesc::GetFieldDate(1, &date, &sb, nullptr, nullptr, nullptr));
    EXPECT_FALSE(CDatabaseDesc::GetRecordsetValue(3, &value, nullptr));
    // Nothing to write to is not a failure: column 23 is in no StudentBackground field.
    EXPECT_TRUE(CDatabaseDesc::SetFieldValue(23, 2001, &sb, nullptr, nullptr, nullptr));
    // Writing to a teacher column is passed over with TRUE, whereas reading one, as with 145
    // above, gives FALSE.
    EXPECT_TRUE(CDatabaseDesc::SetFieldValue(150, 1, &sb, nullptr, nullptr, nullptr));
    EXPECT_EQ(value, 7);
}

// Reads the same kinds of value in two ways: with the Get...Field calls, which choose among the
// records passed in, and with the GetRecordset calls, which look up the column in a single joined
// recordset. The columns left out of the INSERT are null and serve as the null cases.
TEST_F(StudentDatabaseTest, FieldReadsByColumn)
{
    Exec(QStringLiteral("INSERT INTO [StudentBackground] ([Student ID], [Date of Birth], [Optional Perennial Date 1], "
                        "[Gender], [First Name]) VALUES ('A', %1, %2, 2, 'Ann')")
             .arg(Day(1965, 3, 4))
             .arg(Day(2000, 1, 1, 15, 0)));
    AddYear(QStringLiteral("A"), 2001);
    Exec(QStringLiteral("INSERT INTO [AnnualOptionalBackground] ([Student ID], [Year]) VALUES ('A', 2001)"));
    CRecStudentBackground sb(&m_db);
    CRecAnnualOptionalBackground aob(&m_db);
    CRecJoinStudent join(&m_db);
    try {
        sb.Open();
        aob.Open();
        join.Open();
    } catch (const CException &e) {
        FAIL() << e.GetErrorMessage().toStdString();
    }

    // Starts at another time to show that the getter really writes 0 for the 1965 birth date; the
    // call still returns TRUE.
    CTime date(12345);
    EXPECT_TRUE(CDatabaseDesc::GetFieldDate(6, &date, &sb, nullptr, nullptr, nullptr));
    EXPECT_EQ(date, CTime(0)); // before 1970
    EXPECT_TRUE(CDatabaseDesc::GetFieldDate(22, &date, &sb, nullptr, nullptr, nullptr));
    // The stored 15:00 is dropped, as the getter returns midnight of the day.
    EXPECT_EQ(date, CTime(2000, 1, 1, 0, 0, 0));
    EXPECT_FALSE(CDatabaseDesc::GetFieldDate(51, &date, &sb, nullptr, nullptr, nullptr)); // no such recordset
    EXPECT_FALSE(CDatabaseDesc::GetFieldDate(2, &date, &sb, nullptr, nullptr, nullptr)); // a text value

    date = CTime(12345);
    // A null date returns TRUE but leaves the variable untouched, so callers have to set a
    // starting value. A null text, tested below, does empty its variable.
    EXPECT_TRUE(CDatabaseDesc::GetFieldDate(51, &date, nullptr, nullptr, nullptr, &aob)); // null field
    EXPECT_EQ(date, CTime(12345));

    int value = 0;
    QString text = QStringLiteral("old");
    EXPECT_TRUE(CDatabaseDesc::GetFieldValue(5, &value, &sb, nullptr, nullptr, nullptr));
    EXPECT_EQ(value, 2);
    EXPECT_TRUE(CDatabaseDesc::GetFieldString(2, &text, &sb, nullptr, nullptr, nullptr));
    EXPECT_EQ(text, QStringLiteral("Ann"));
    text = QStringLiteral("old");
    EXPECT_TRUE(CDatabaseDesc::GetFieldString(3, &text, &sb, nullptr, nullptr, nullptr)); // null field
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(CDatabaseDesc::GetFieldString(5, &text, &sb, nullptr, nullptr, nullptr)); // a number

    // The two typed getters go by what the field holds. A null field makes both return FALSE,
    // unlike GetFieldString above, which accepts it. GetRecordsetVariant accepts all five columns,
    // the null and the date included.
    const struct
    {
        int column;
        BOOL asValue;
        BOOL asString;
    } single[] = {
        {23, TRUE, FALSE}, // 16-bit Year
        {5, TRUE, FALSE}, // 32-bit
        {7, FALSE, FALSE}, // null
        {2, FALSE, TRUE}, // text
        {6, FALSE, FALSE}, // date
    };
    for (const auto &c : single) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(CDatabaseDesc::GetRecordsetValue(c.column, &value, &join), c.asValue);
        EXPECT_EQ(CDatabaseDesc::GetRecordsetString(c.column, &text, &join), c.asString);
        COleVariant variant;
        EXPECT_TRUE(CDatabaseDesc::GetRecordsetVariant(c.column, &variant, &join));
    }
    EXPECT_TRUE(CDatabaseDesc::GetRecordsetValue(23, &value, &join));
    EXPECT_EQ(value, 2001);
    EXPECT_EQ(ErrorLog(), QString()); // record access never logs
}

// Fills new rows by column number, clears them, saves them and reads them back. Values set before
// the clearing survive it, here the names, dates, year and text, and only the fields not yet set
// receive missing values. This differs from ClearTeacherRecord, which overwrites.
TEST_F(StudentDatabaseTest, IntegersGoInByTheColumnTypeAndClearingSetsMissingValues)
{
    CDatabaseDesc dictionary;
    dictionary.Initialize(QString(), nullptr, nullptr); // clearing goes by the dictionary's types
    CRecStudentBackground sb(&m_db);
    CRecAnnualOutcome ao(&m_db);
    try {
        sb.Open();
        sb.AddNew();
        ASSERT_TRUE(CDatabaseDesc::SetFieldString(0, QStringLiteral("B"), &sb, nullptr, nullptr, nullptr));
        ASSERT_TRUE(CDatabaseDesc::SetFieldString(2, QStringLiteral("Bea"), &sb, nullptr, nullptr, nullptr));
        // An integer written to a date column is taken as a day number: 36526 is 1 January 2000.
        ASSERT_TRUE(CDatabaseDesc::SetFieldValue(6, 36526, &sb, nullptr, nullptr, nullptr)); // a date
        // The date setter writes the bound member beside the by-name writes.
        ASSERT_TRUE(CDatabaseDesc::SetFieldDate(22, CTime(2001, 10, 3, 8, 56, 0), &sb, nullptr, nullptr, nullptr));
        // Has to run between the writes and Update, so that the fields nobody set are saved with
        // their missing values.
        dictionary.ClearStudentBackgroundRecord(&sb);
        sb.Update();
        ao.Open();
        ao.AddNew();
        ASSERT_TRUE(CDatabaseDesc::SetFieldString(0, QStringLiteral("B"), nullptr, nullptr, &ao, nullptr));
        ASSERT_TRUE(CDatabaseDesc::SetFieldValue(23, 2001, nullptr, nullptr, &ao, nullptr));
        ASSERT_TRUE(CDatabaseDesc::SetFieldString(112, QStringLiteral("kept"), nullptr, nullptr, &ao, nullptr));
        dictionary.ClearAnnualOutcomeRecord(&ao);
        ao.Update();

        // Reads the row again, so the checks below see what was stored and not what was left in
        // the members.
        sb.Requery();
        ASSERT_FALSE(sb.IsEOF());
        EXPECT_EQ(sb.m_strFirstName, QStringLiteral("Bea"));
        EXPECT_DOUBLE_EQ(sb.m_dtDateOfBirth.m_dt, 36526.0);
        EXPECT_DOUBLE_EQ(sb.m_dtOptionalPerennialDate1.m_dt, Day(2001, 10, 3, 8, 56));
        // The dictionary's type selects the missing value, and the built-in table would call this
        // column a number.
        EXPECT_EQ(sb.m_lCohort, kMissingCategory); // Category in a new dictionary
        EXPECT_EQ(sb.m_lGender, kMissingCategory);
        EXPECT_EQ(sb.m_lOptionalPerennialBackground3, kMissingCategory);
        EXPECT_TRUE(sb.m_strHomeCity.isEmpty());

        ao.Requery();
        ASSERT_FALSE(ao.IsEOF());
        EXPECT_EQ(ao.m_nYear, 2001);
        EXPECT_EQ(ao.m_strOptionalOutcomeString1, QStringLiteral("kept"));
        EXPECT_EQ(ao.m_lNRTLanguageArts, kMissingNumber);
        // A decimal column uses the same missing value as a plain number.
        EXPECT_EQ(ao.m_lOptionalOutcome19, kMissingNumber); // Decimal
        EXPECT_EQ(ao.m_lOptionalDecimalScore5, kMissingNumber);
        EXPECT_EQ(ao.m_lOptionalScore25, kMissingNumber);
    } catch (const CException &e) {
        FAIL() << e.GetErrorMessage().toStdString();
    }
    dictionary.ClearAnnualBackgroundRecord(nullptr); // nothing to do
}

// The text is the count followed by "q" and a number for each entry. An empty list becomes "0"
// without a "q", which the reader refuses, so reading it back leaves the target list as it was.
TEST(DBDesc, IntegerListText)
{
    EXPECT_EQ(IntArrayToText({1999, 2000, 2001}), QStringLiteral("3q1999q2000q2001"));
    EXPECT_EQ(IntArrayToText({}), QStringLiteral("0"));

    // The count before the first "q" sets the length of the list. Numbers that are missing become
    // 0, so "3q1999" gives 1999, 0, 0; a negative count gives an empty list, and an absurdly large
    // one is refused before the list is touched.
    const struct
    {
        const char *text;
        BOOL ok;
        std::vector<int> values;
    } cases[] = {
        {"0", FALSE, {7}}, // no "q": the list is kept
        {"2q1999q2000", TRUE, {1999, 2000}},
        {"3q1999q2000q2001", TRUE, {1999, 2000, 2001}},
        {"3q1999", TRUE, {1999, 0, 0}}, // fewer numbers than the count
        {"1q 42x", TRUE, {42}},
        {"0q", TRUE, {}},
        {"-2q5", TRUE, {}},
        {"999999999q1", FALSE, {7}}, // a damaged count
    };
    for (const auto &c : cases) {
        // The starting 7 tells a list that was kept from one that was emptied.
        std::vector<int> values{7};
        EXPECT_EQ(TextToIntArray(QString::fromLatin1(c.text), &values), c.ok) << c.text;
        EXPECT_EQ(values, c.values) << c.text;
    }
    std::vector<int> back;
    EXPECT_TRUE(TextToIntArray(IntArrayToText({-5, 0, 32767}), &back));
    EXPECT_EQ(back, (std::vector<int>{-5, 0, 32767}));
}

TEST(DBDesc, NormalizedColumnTypes)
{
    // Types are held within 0 to 7: -3 becomes 0 and 9 becomes 7, while the values between stay as
    // they are.
    const std::pair<int, int> cases[] = {{-3, 0}, {0, 0}, {1, 1}, {6, 6}, {7, 7}, {9, 7}};
    for (const auto &[type, stored] : cases)
        EXPECT_EQ(NormalizeColumnType(type), stored) << type;
}

TEST(DBDesc, VariantDisplayText)
{
    // Sets only the type tag and no content, which is enough for types that are shown by name
    // alone.
    auto kind = [](VARTYPE vt) {
        COleVariant v;
        v.vt = vt;
        return v;
    };
    // Dates show just the parts they have: 36526.0 has no time, 0.25 has no day and is six
    // o'clock, and 36526.5 shows both. Floating-point numbers use the exponent form with six
    // decimals, a byte two hex digits. Arrays are described by element type and not by content, so
    // the bytes "ab" give "Array of VT_UI1".
    const struct
    {
        COleVariant value;
        const char *text;
    } cases[] = {
        {COleVariant(), ""},
        {COleVariant::Null(), ""},
        {COleVariant(static_cast<short>(-7)), "-7"},
        {COleVariant(2000000000), "2000000000"},
        {COleVariant(1.5), "1.500000e+00"},
        {COleVariant(0.25f), "2.500000e-01"},
        {COleVariant(COleDateTime(36526.0)), "01/01/00"},
        {COleVariant(COleDateTime(36526.5)), "01/01/00 12:00:00"},
        {COleVariant(COleDateTime(0.25)), "06:00:00"},
        {COleVariant(QStringLiteral("Ann")), "Ann"},
        {COleVariant::Bool(true), "TRUE"},
        {COleVariant::Bool(false), "FALSE"},
        {COleVariant(static_cast<unsigned char>(10)), "0x0A"},
        {kind(VT_DISPATCH), "VT_DISPATCH"},
        {kind(VT_CLSID), "VT_CLSID"},
        {kind(VT_DECIMAL), "Fish"},
        {COleVariant(QByteArray("ab")), "Array of VT_UI1"},
        {kind(VT_BYREF | VT_I4), "FishPointer to VT_I4"},
        {kind(VT_ARRAY | VT_BYREF | VT_BSTR), "Array of Pointer to VT_BSTR"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VariantToString(c.value), QString::fromLatin1(c.text)) << c.text;
}
