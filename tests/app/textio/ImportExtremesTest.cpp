#include "ImportFixture.h"

#include "app/database/DBDesc.h"

namespace {

// One import: its year and its rows of "Student ID,Years at Current School,Attendance,
// Optional Background 19,NRT Math".
struct YearFile
{
    int year;
    const char *rows;
};

struct ExtremesCase
{
    const char *name;
    std::vector<YearFile> imports;
    friend void PrintTo(const ExtremesCase &c, std::ostream *os) { *os << c.name; }
};

// Number variables of each annual table and a Decimal one, with their tables and fields.
struct Checked
{
    int column;
    const char *table;
    const char *field;
};
constexpr Checked kChecked[] = {{25, "AnnualBackground", "Years at Current School"},
                                {30, "AnnualBackground", "Attendance"},
                                {49, "AnnualOptionalBackground", "Optional Background 19"},
                                {89, "AnnualOutcome", "NRT Math"}};

class ImportExtremes : public ImportTest, public ::testing::WithParamInterface<ExtremesCase>
{};

// After every import each variable's bounds are the smallest and largest value stored in its
// column over every year, as plain SQL finds them over the whole table.
TEST_P(ImportExtremes, EqualAFullRescan)
{
    m_pages.pairInMatch = [](CImportMatch &match) {
        match.Automatch();
        for (int j = 0; j < 4; ++j)
            EXPECT_TRUE(match.Select(j + 1, kChecked[j].column));
    };
    int round = 0;
    for (const YearFile &import : GetParam().imports) {
        SCOPED_TRACE(import.year);
        m_pages.year = import.year;
        const QString file =
            WriteFile(QStringLiteral("year%1.csv").arg(round++), QByteArray("Student ID,c1,c2,c3,c4\n") + import.rows);
        ASSERT_TRUE(Import(file)) << m_pages.errors.join(QLatin1Char('|')).toStdString();
        const RawDatabase raw = Raw();
        for (const Checked &checked : kChecked) {
            SCOPED_TRACE(checked.field);
            const QString valid = QStringLiteral("FROM [%1] WHERE [%2] > -2000000000 AND [%2] < 2000000000")
                                      .arg(QLatin1String(checked.table), QLatin1String(checked.field));
            const long long lowest =
                raw.Scalar(QStringLiteral("SELECT IFNULL(MIN([%1]), 0) ").arg(QLatin1String(checked.field)) + valid);
            const long long highest =
                raw.Scalar(QStringLiteral("SELECT IFNULL(MAX([%1]), 0) ").arg(QLatin1String(checked.field)) + valid);
            const CColumnDesc &desc = m_doc.m_dictionary.GetColumnDesc(checked.column);
            EXPECT_EQ(desc.GetOwnLowerBound(), lowest);
            EXPECT_EQ(desc.GetOwnUpperBound(), highest);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Imports, ImportExtremes,
    ::testing::Values(
        // New years whose values lie above, below and within the earlier ones; an empty item
        // stores the missing code, which is no extreme.
        ExtremesCase{"NewYearsAboveAndBelow",
                     {{2003, "A,3,10,2.50,300\nB,4,20,3.00,310\n"},
                      {2004, "A,2,5,-1.25,400\nB,9,30,3.50,\nC,5,,1.00,250\n"},
                      {2005, "A,4,15,2.00,305\nB,5,12,2.75,301\n"}}},
        // The year that held both extremes is imported again with values within the others:
        // the bounds close in on what is stored now.
        ExtremesCase{"ReimportedYearLosesItsExtremes",
                     {{2003, "A,3,10,2.50,300\nB,4,20,3.00,310\n"},
                      {2004, "A,1,50,9.99,999\nB,8,1,-5.00,1\n"},
                      {2004, "A,3,12,2.60,305\nB,4,15,2.90,302\n"}}},
        // A student left out of the file keeps his row of the year, and its extremes.
        ExtremesCase{
            "ReimportKeepsAStudentLeftOut",
            {{2003, "A,3,10,2.50,300\n"}, {2004, "A,3,11,2.50,300\nB,7,90,8.00,900\n"}, {2004, "A,3,12,2.60,301\n"}}},
        // A student twice in a file (the key knows no case): the later row is the one stored.
        ExtremesCase{"StudentTwiceInAFile",
                     {{2003, "A,3,10,2.50,300\n"}, {2004, "b,1,1,-9.00,1\nA,3,11,2.50,302\nB,4,40,4.00,400\n"}}},
        // The earliest year imported last, into a project of later years.
        ExtremesCase{"EarlierYearAfterLater",
                     {{2005, "A,3,10,2.50,300\nB,4,20,3.00,310\n"}, {2002, "A,6,0,0.00,0\nC,2,60,-0.50,600\n"}}}),
    [](const ::testing::TestParamInfo<ExtremesCase> &info) { return std::string(info.param.name); });

} // namespace

// The other years' rows are read between the check's steps and, past the file's end, with the
// display still asked: a cancel there stores nothing; without one, the bounds take in every row.
TEST_F(ImportTest, OtherYearsReadAfterTheCheckCanBeCancelled)
{
    m_pages.pairInMatch = [](CImportMatch &match) {
        match.Automatch();
        for (int j = 0; j < 4; ++j)
            EXPECT_TRUE(match.Select(j + 1, kChecked[j].column));
    };
    // More stored rows than one step of the check reads.
    QByteArray many = "Student ID,c1,c2,c3,c4\n";
    for (int i = 0; i < 1500; ++i)
        many += QStringLiteral("S%1,3,%2,2.50,300\n").arg(i).arg(i == 1499 ? 5 : 100 + i % 600).toUtf8();
    m_pages.year = 2003;
    ASSERT_TRUE(Import(WriteFile(QStringLiteral("many.csv"), many)));

    m_pages.year = 2004;
    const QString one = WriteFile(QStringLiteral("one.csv"), "Student ID,c1,c2,c3,c4\nS1,3,900,2.50,300\n");
    m_pages.cancelCheckAtRow = 1;
    m_pages.progressSeen.clear();
    EXPECT_FALSE(Import(one));
    EXPECT_TRUE(m_pages.progressSeen.empty());
    EXPECT_EQ(Raw().Scalar(QStringLiteral("SELECT COUNT(*) FROM [AnnualBackground] WHERE [Year] = 2004")), 0);

    m_pages.cancelCheckAtRow = -1;
    ASSERT_TRUE(Import(one));
    const CColumnDesc &attendance = m_doc.m_dictionary.GetColumnDesc(kChecked[1].column);
    EXPECT_EQ(attendance.GetOwnLowerBound(), 5);
    EXPECT_EQ(attendance.GetOwnUpperBound(), 900);
}
