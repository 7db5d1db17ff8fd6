// The student database template "JOV.mdb": its five tables, their keys and kinds, the joined
// query and the version stamp.

#include "RawDatabase.h"

#include "platform/dao/DaoDatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// Both ends are included: "Teacher ID %1" from 1 to 7 gives seven names. A range whose start lies
// after its end gives an empty list.
QStringList Numbered(const QString &pattern, int from, int to)
{
    QStringList names;
    for (int n = from; n <= to; ++n)
        names << pattern.arg(n);
    return names;
}

// n = 1, 10, 11, ... 19, 2, 20, 3, ... 9: the numbers in the order of their text.
QStringList NumberedAsText(const QString &pattern, int from, int to)
{
    QStringList names = Numbered(pattern, from, to);
    // The names differ only in their number, so the digits decide, compared character by
    // character: "1" comes before "10" as its beginning, and "10" before "2" because 1 is less
    // than 2.
    std::sort(names.begin(), names.end());
    return names;
}

// 16 named fields, 3 numbered ones, 1 date and 3 strings make the 23 that the table test counts.
// The order matters as much as the names, since the list is compared whole with the table.
const QStringList &StudentBackgroundFields()
{
    static const QStringList fields =
        QStringList{"Student ID",    "Cohort",    "First Name",       "Middle Name",       "Last Name", "Gender",
                    "Date of Birth", "Ethnicity", "Primary Language", "Disability Status", "Lunch",     "Migratory",
                    "Special ED",    "Gifted",    "Home ZIP",         "Home City"} +
        Numbered("Optional Perennial Background %1", 1, 3) + QStringList{"Optional Perennial Date 1"} +
        Numbered("Optional Perennial Background String %1", 1, 3);
    return fields;
}

// 5 fields, 7 teacher numbers and 4 more make 16. The teacher numbers are the one group of this
// table that does not reappear in the joined query.
const QStringList &AnnualBackgroundFields()
{
    static const QStringList fields =
        QStringList{"Student ID", "Year", "School ID", "Years at Current School", "Grade Level"} +
        Numbered("Teacher ID %1", 1, 7) + QStringList{"Language Proficiency", "AFDC Recipient", "Bussed", "Attendance"};
    return fields;
}

// The two key fields come first, then 20 + 5 + 2 + 30 numbered ones, 59 in all.
const QStringList &AnnualOptionalBackgroundFields()
{
    static const QStringList fields = QStringList{"Student ID", "Year"} + Numbered("Optional Background %1", 1, 20) +
                                      Numbered("Optional Background String %1", 1, 5) +
                                      Numbered("Optional Background Date %1", 1, 2) +
                                      Numbered("Optional Background Category %1", 1, 30);
    return fields;
}

// 6 named fields and 20 + 2 + 5 + 25 numbered ones make 58.
const QStringList &AnnualOutcomeFields()
{
    static const QStringList fields =
        QStringList{"Student ID", "Year", "NRT Language Arts", "NRT Math", "PBA Language Arts", "PBA Math"} +
        Numbered("Optional Outcome %1", 1, 20) + Numbered("Optional Outcome String %1", 1, 2) +
        Numbered("Optional Decimal Score %1", 1, 5) + Numbered("Optional Score %1", 1, 25);
    return fields;
}

// The only list here whose fields stay out of the joined query altogether.
const QStringList &TeachersFields()
{
    static const QStringList fields =
        QStringList{"Teacher ID", "Teacher Name", "Class ID"} + Numbered("Optional Teacher %1", 1, 10) +
        Numbered("Optional Teacher String %1", 1, 2) + QStringList{"Optional Teacher Date 1"};
    return fields;
}

// The order in which the join recordset binds the 144 student fields.
const QStringList &JoinQueryFields()
{
    // Of the numbered groups only "Optional Background" and "Optional Outcome" run in text order
    // (1, 10, 11, ...); the others that pass 9 run in number order. The total can be checked from
    // the tables: 23 student fields, 7 annual ones without the keys and teacher numbers, 57
    // optional and 56 outcome ones without their keys, and [Year] once, which makes 144.
    static const QStringList fields =
        QStringList{"AFDC Recipient",
                    "Year",
                    "Attendance",
                    "Bussed",
                    "Cohort",
                    "Date of Birth",
                    "Disability Status",
                    "Ethnicity",
                    "First Name",
                    "Gender",
                    "Gifted",
                    "Grade Level",
                    "Home City",
                    "Home ZIP",
                    "Language Proficiency",
                    "Last Name",
                    "Lunch",
                    "Middle Name",
                    "Migratory",
                    "NRT Language Arts",
                    "NRT Math"} +
        NumberedAsText("Optional Background %1", 1, 20) + Numbered("Optional Background Date %1", 1, 2) +
        Numbered("Optional Background String %1", 1, 5) + Numbered("Optional Background Category %1", 1, 30) +
        NumberedAsText("Optional Outcome %1", 1, 20) + Numbered("Optional Outcome String %1", 1, 2) +
        Numbered("Optional Decimal Score %1", 1, 5) + Numbered("Optional Score %1", 1, 25) +
        Numbered("Optional Perennial Background %1", 1, 3) + Numbered("Optional Perennial Background String %1", 1, 3) +
        QStringList{"Optional Perennial Date 1",
                    "PBA Language Arts",
                    "PBA Math",
                    "Primary Language",
                    "School ID",
                    "Special ED",
                    "Student ID",
                    "Years at Current School"};
    return fields;
}

// The declared type that a field's storage kind gives: the texts and dates are few and named,
// [Year] is an Integer, everything else a Long.
QString ExpectedDeclaredType(const QString &field)
{
    // Fields are matched by their full name, and a name in neither list nor equal to "Year" is
    // expected to be a Long. A new text or date field therefore has to be entered here too, or the
    // tests will expect LONG for it.
    static const QStringList texts =
        QStringList{"Student ID", "First Name", "Middle Name", "Last Name", "Home City", "Teacher Name"} +
        Numbered("Optional Perennial Background String %1", 1, 3) + Numbered("Optional Background String %1", 1, 5) +
        Numbered("Optional Outcome String %1", 1, 2) + Numbered("Optional Teacher String %1", 1, 2);
    static const QStringList dates = {"Date of Birth", "Optional Perennial Date 1", "Optional Background Date 1",
                                      "Optional Background Date 2", "Optional Teacher Date 1"};
    if (texts.contains(field))
        return QStringLiteral("TEXT(255)");
    if (dates.contains(field))
        return QStringLiteral("DATETIME");
    // An exact comparison, so "Years at Current School" does not match and stays a Long.
    if (field == QLatin1String("Year"))
        return QStringLiteral("SHORT");
    return QStringLiteral("LONG");
}

struct StudentTable
{
    const char *name;
    // A pointer to the function that returns the list, so a list is built only when a test first
    // asks for it.
    const QStringList &(*fields)();
    // In key order, because it is compared with a list sorted by the position in the key.
    QStringList key;
};

// The table tests loop over this list, so a table entered here has its fields, key, types and
// collations checked without further code.
const std::vector<StudentTable> &StudentTables()
{
    static const std::vector<StudentTable> tables = {
        {"StudentBackground", StudentBackgroundFields, {"Student ID"}},
        {"AnnualBackground", AnnualBackgroundFields, {"Student ID", "Year"}},
        {"AnnualOptionalBackground", AnnualOptionalBackgroundFields, {"Student ID", "Year"}},
        {"AnnualOutcome", AnnualOutcomeFields, {"Student ID", "Year"}},
        {"Teachers", TeachersFields, {"Teacher ID"}},
    };
    return tables;
}

TEST(StudentTemplate, TablesHoldTheirFieldsInBindingOrderWithTheirKeys)
{
    RawDatabase db(BinFile("JOV.mdb"));
    for (const StudentTable &table : StudentTables()) {
        SCOPED_TRACE(table.name);
        // QStringList equality includes the order, so two swapped fields fail even though both
        // exist.
        EXPECT_EQ(db.Fields(table.name), table.fields());
        EXPECT_EQ(db.PrimaryKey(table.name), table.key);
    }
    // These counts guard the expected lists themselves: a wrong range in a numbered group shows up
    // as a number here, which is easier to read than two long lists that differ.
    EXPECT_EQ(StudentBackgroundFields().size(), 23);
    EXPECT_EQ(AnnualOptionalBackgroundFields().size(), 59);
    EXPECT_EQ(AnnualOutcomeFields().size(), 58);
}

TEST(StudentTemplate, FieldsDeclareTheirStorageKindAndTextsIgnoreCase)
{
    RawDatabase db(BinFile("JOV.mdb"));
    for (const StudentTable &table : StudentTables()) {
        for (const auto &[field, declared] : db.DeclaredTypes(table.name)) {
            // Names the table and the field in a failure message, since the expectations below are
            // the same lines for every field.
            SCOPED_TRACE((QString(table.name) + '.' + field).toStdString());
            EXPECT_EQ(declared, ExpectedDeclaredType(field));
            if (declared.startsWith(QLatin1String("TEXT"))) {
                // NOCASE is what lets SQLite compare the column without regard to the case of
                // ASCII letters.
                EXPECT_EQ(db.Collation(table.name, field), "NOCASE");
            }
        }
    }
    // A view column keeps the declared type of the table column it passes through, so the same
    // rule can be applied to the joined query. Collation is left out because the lookup in
    // RawDatabase works on tables only.
    for (const auto &[field, declared] : db.DeclaredTypes("StudentJoinQuery")) {
        SCOPED_TRACE(field.toStdString());
        EXPECT_EQ(declared, ExpectedDeclaredType(field));
    }
}

TEST(StudentTemplate, JoinQueryCarriesTheStudentFieldsInBindingOrder)
{
    RawDatabase db(BinFile("JOV.mdb"));
    // Checks the expected list before the database is looked at, so a slip in the list is not
    // mistaken for a wrong view.
    ASSERT_EQ(JoinQueryFields().size(), 144);
    EXPECT_EQ(db.Fields("StudentJoinQuery"), JoinQueryFields());
}

// The layer must read every declared type back as the DAO kind the recordsets bind.
TEST(StudentTemplate, TheLayerListsTheJoinedFieldsWithTheirKinds)
{
    CDaoDatabase db;
    db.Open(BinFile("JOV.mdb"), FALSE, TRUE);
    // Covers the four types that ExpectedDeclaredType can return. A fifth one would make the at()
    // below throw, so a new type has to be added in both places.
    const std::map<QString, short> kinds = {
        {"TEXT(255)", dbText}, {"LONG", dbLong}, {"SHORT", dbInteger}, {"DATETIME", dbDate}};
    const auto fields = db.GetFieldInfos("StudentJoinQuery");
    ASSERT_EQ(fields.size(), 144u);
    for (const CDaoFieldInfo &field : fields) {
        SCOPED_TRACE(field.m_strName.toStdString());
        // The expected kind is found in two steps: [Year], for example, gives "SHORT" and that
        // gives dbInteger.
        EXPECT_EQ(field.m_nType, kinds.at(ExpectedDeclaredType(field.m_strName)));
    }
}

TEST(StudentTemplate, VersionRowAndPropertyAtTheRequiredVersionWithoutPassword)
{
    RawDatabase raw(BinFile("JOV.mdb"));
    // With exactly one row, the two values read next can come from nowhere else.
    EXPECT_EQ(raw.Scalar("SELECT COUNT(*) FROM [_VERSION]"), 1);
    EXPECT_EQ(raw.Scalar("SELECT [_DB_VERSION] FROM [_VERSION]"), 6);
    EXPECT_EQ(raw.Scalar("SELECT [_DB_SAVE] FROM [_VERSION]"), 0);

    CDaoDatabase db;
    db.Open(BinFile("JOV.mdb"), FALSE, TRUE);
    EXPECT_FALSE(db.HasPassword());
    // The property is a text, unlike the number 6 in the table, and both have to agree.
    EXPECT_EQ(db.GetProperty("dbVersion"), "6");
}

TEST(StudentTemplate, HoldsThePasswordAndProfileTablesEmpty)
{
    RawDatabase db(BinFile("JOV.mdb"));
    EXPECT_EQ(db.Fields("_PASSWORD"), QStringList{"Password"});
    const QStringList profile = db.Fields("SchoolProfile");
    // Has to stop the test on a wrong size, because the fixed positions read below are valid only
    // in a list that long.
    ASSERT_EQ(profile.size(), 33);
    EXPECT_EQ(profile.first(), "SchoolAddress");
    // Positions count from 0, so this is the ninth field. The first, the ninth and the last name
    // are checked as samples of the order.
    EXPECT_EQ(profile.at(8), "EmployeeName");
    EXPECT_EQ(profile.last(), "SchoolOptional6Name");
    // A table that is missing gives -1 from Scalar and so fails too.
    for (const QString &table : {QStringLiteral("_PASSWORD"), QStringLiteral("SchoolProfile")})
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table)), 0) << table.toStdString();
}

// A writable copy of the template, filled as the program fills a project.
class StudentDatabaseCopy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath("Project.mdb");
        // The tests write to the copy, so the template that other tests open stays as it was
        // built.
        ASSERT_TRUE(QFile::copy(BinFile("JOV.mdb"), m_path));
        // The false asks for a writable connection; RawDatabase opens read-only by default.
        m_db = std::make_unique<RawDatabase>(m_path, false);
    }

    // The id is put into the SQL as it is, so it must not contain an apostrophe.
    void AddStudent(const QString &id, int cohort)
    {
        m_db->Exec(QStringLiteral("INSERT INTO [StudentBackground] ([Student ID], [Cohort]) VALUES ('%1', %2)")
                       .arg(id)
                       .arg(cohort));
    }

    void AddYear(const QString &id, int year, bool withOptionalTables = true)
    {
        // Each table gets its own offset from the year, so a value read through the join tells
        // both its table and its year. For 2002 the school is 2003, the optional background 2004
        // and the math score 2005.
        m_db->Exec(QStringLiteral("INSERT INTO [AnnualBackground] ([Student ID], [Year], [School ID]) "
                                  "VALUES ('%1', %2, %2 + 1)")
                       .arg(id)
                       .arg(year));
        // Leaves the student with a year in AnnualBackground but no matching row in the optional
        // and outcome tables.
        if (!withOptionalTables)
            return;
        m_db->Exec(QStringLiteral("INSERT INTO [AnnualOptionalBackground] ([Student ID], [Year], "
                                  "[Optional Background 1]) VALUES ('%1', %2, %2 + 2)")
                       .arg(id)
                       .arg(year));
        m_db->Exec(QStringLiteral("INSERT INTO [AnnualOutcome] ([Student ID], [Year], [NRT Math]) "
                                  "VALUES ('%1', %2, %2 + 3)")
                       .arg(id)
                       .arg(year));
    }

    // Counts rows of the joined query, all of them when no condition is given. The condition goes
    // into the SQL unchanged, without the word WHERE.
    long long Count(const QString &where = {}) const
    {
        return m_db->Scalar("SELECT COUNT(*) FROM [StudentJoinQuery]" + (where.isEmpty() ? "" : " WHERE " + where));
    }

    QTemporaryDir m_dir;
    QString m_path;
    // Declared after the folder and so destroyed before it: the connection is closed by the time
    // the folder and the file in it are removed.
    std::unique_ptr<RawDatabase> m_db;
};

TEST_F(StudentDatabaseCopy, OneRowPerStudentAndYear)
{
    AddStudent("S1", 1999);
    AddStudent("S2", 2000);
    AddYear("S1", 2001);
    AddYear("S1", 2002);
    AddYear("S2", 2001);

    // Two years of S1 and one of S2. A join on the student alone would pair the years of S1 with
    // each other and give more rows.
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(Count("[Student ID] = 'S1'"), 2);
    EXPECT_EQ(Count("[Year] = 2001"), 2);
    EXPECT_EQ(m_db->Scalar("SELECT COUNT(DISTINCT [Student ID]) FROM [StudentJoinQuery]"), 2);
}

TEST_F(StudentDatabaseCopy, EachRowJoinsTheTablesOfItsOwnYear)
{
    AddStudent("S1", 1999);
    AddYear("S1", 2001);
    AddYear("S1", 2002);

    // Narrows the query to one row, which Scalar needs because it returns the last row it reads.
    const QString row = "[Student ID] = 'S1' AND [Year] = 2002";
    EXPECT_EQ(m_db->Scalar("SELECT [Cohort] FROM [StudentJoinQuery] WHERE " + row), 1999);
    EXPECT_EQ(m_db->Scalar("SELECT [School ID] FROM [StudentJoinQuery] WHERE " + row), 2003);
    // A row joined from the wrong year would give 2003, from 2001 + 2.
    EXPECT_EQ(m_db->Scalar("SELECT [Optional Background 1] FROM [StudentJoinQuery] WHERE " + row), 2004);
    EXPECT_EQ(m_db->Scalar("SELECT [NRT Math] FROM [StudentJoinQuery] WHERE " + row), 2005);
}

TEST_F(StudentDatabaseCopy, AYearMissingItsOptionalRowsStaysAndAStudentWithoutYearsHasNone)
{
    AddStudent("S1", 1999);
    AddStudent("S2", 2000);
    AddYear("S1", 2001, false);

    // S1 keeps its year although two of the joined tables have nothing for it, while S2, with no
    // year at all, adds no row.
    EXPECT_EQ(Count(), 1);
    // The test for NULL is made in SQL because Scalar would return 0 for a NULL and for a stored 0
    // alike.
    EXPECT_EQ(m_db->Scalar("SELECT [NRT Math] IS NULL FROM [StudentJoinQuery]"), 1);
    EXPECT_EQ(Count("[Student ID] = 'S2'"), 0);
}

TEST_F(StudentDatabaseCopy, StudentIdsCompareWithoutCase)
{
    AddStudent("ab7", 1999);
    AddYear("ab7", 2001);

    EXPECT_EQ(Count("[Student ID] = 'AB7'"), 1);
    // OR IGNORE drops a row that breaks a unique key without raising an error. The key compares
    // without case, so "AB7" counts as a duplicate of "ab7" and the count below stays 1.
    m_db->Exec("INSERT OR IGNORE INTO [StudentBackground] ([Student ID]) VALUES ('AB7')");
    EXPECT_EQ(m_db->Scalar("SELECT COUNT(*) FROM [StudentBackground]"), 1);
}

TEST_F(StudentDatabaseCopy, TeacherIdsMatchAQuotedNumber)
{
    m_db->Exec("INSERT INTO [Teachers] ([Teacher ID], [Teacher Name]) VALUES (4711, 'Oak')");

    // SQLite gives a column declared LONG numeric affinity and applies it to the quoted text
    // before comparing, so '4711' is turned into the number 4711. In a text column the stored form
    // would decide instead.
    EXPECT_EQ(m_db->Scalar("SELECT COUNT(*) FROM [Teachers] WHERE [Teacher ID] = '4711'"), 1);
    EXPECT_EQ(m_db->Scalar("SELECT COUNT(*) FROM [Teachers] WHERE [Teacher ID] = 4711"), 1);
}

} // namespace
