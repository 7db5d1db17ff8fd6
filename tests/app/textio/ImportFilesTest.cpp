/*
 * Runs whole imports through the ImportTest fixture and checks the stored rows with plain SQL,
 * along with the dictionary's names and bounds and the problems listed. A test first scripts the
 * wizard's answers in m_pages, then calls Import, then looks at the results. The script stays in
 * m_pages between imports, so a test that imports several times has to change or reset whatever
 * should differ. Refused files are checked from both sides: what was listed, and that no student
 * was added.
 */
#include "ImportFixture.h"

#include "app/database/DBDesc.h"

namespace {

// Every stored value of the four fixture students, read with plain SQL.
QStringList Contents(const RawDatabase &raw)
{
    // In SQL, || with a NULL part gives NULL, so a row matches its expected text only if every
    // column holds a value. The inner joins drop a student who lacks a row of the same year in
    // either annual table, and typeof tells the integer 172 from the text '172'.
    QStringList rows = raw.Texts(QStringLiteral(
        "SELECT b.[Student ID] || '|' || b.[First Name] || '|' || b.[Last Name] || '|' || b.[Gender] || '|' || "
        "b.[Date of Birth] || '|' || b.[Home City] || '|' || a.[Year] || '|' || a.[Attendance] || '|' || "
        "o.[Optional Background 19] || '|' || typeof(a.[Attendance]) "
        "FROM [StudentBackground] b JOIN [AnnualBackground] a ON a.[Student ID] = b.[Student ID] "
        "JOIN [AnnualOptionalBackground] o ON o.[Student ID] = b.[Student ID] AND o.[Year] = a.[Year] "
        "ORDER BY b.[Student ID]"));
    // None of the columns above comes from AnnualOutcome, so its row count is appended as one more
    // entry, the "4" that ends kExpected.
    rows << QString::number(raw.Scalar(QStringLiteral("SELECT COUNT(*) FROM [AnnualOutcome] WHERE [Year] = 2005")));
    return rows;
}

// Decimals are stored in hundredths, so 350 stands for 3.5 and -125 for -1.25. The attendance
// 2000000000 of S003 is the code for a missing number, while the 0 of S004 is a real value.
const QStringList kExpected = {
    QStringLiteral("S001|Zoë|O'Brien|1|36965|Springfield, IL|2005|172|350|integer"),
    QStringLiteral("S002|José|Núñez|2|36832|Montréal|2005|180|-125|integer"),
    QStringLiteral("S003|Ann \"Annie\"|Smith|1|36161|Paris|2005|2000000000|1000|integer"),
    QStringLiteral("S004|Émile|Côté|2|37256|Québec|2005|0|5|integer"),
    QStringLiteral("4"),
};

struct FileCase
{
    const char *file;
    // An index for TextParser::SeparatorAt, not a character.
    int itemSeparator;
    bool header;
};

class ImportFiles : public ImportTest, public ::testing::WithParamInterface<FileCase>
{};

TEST_P(ImportFiles, EveryFileGivesTheSameDatabase)
{
    const FileCase &c = GetParam();
    m_pages.header = c.header ? 1 : 0;
    if (!c.header) {
        m_pages.pairInMatch = [](CImportMatch &match) {
            // Without a header there are no names to match, so the columns are paired by position:
            // file column 0 with variable 0, column 1 with variable 2, and so on to column 7 with
            // variable 49. The order must follow the columns of noheader.csv.
            const int variables[] = {0, 2, 4, 5, 6, 14, 30, 49};
            for (int i = 0; i < 8; ++i)
                EXPECT_TRUE(match.Select(i, variables[i])) << i;
        };
    }
    ASSERT_TRUE(Import(FixturePath(c.file), c.itemSeparator)) << m_pages.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Contents(Raw()), kExpected) << c.file;
    // The categories found in the file, numbered after the variable's own.
    CColumnDesc gender = m_doc.m_dictionary.GetColumnDesc(kGender);
    // These must agree with the Gender codes stored in kExpected, where S001 has 1 and S002 has 2;
    // otherwise the dictionary would show the wrong category for a stored row.
    EXPECT_EQ(gender.GetDBValueForStringValue(QStringLiteral("F")), 1);
    EXPECT_EQ(gender.GetDBValueForStringValue(QStringLiteral("M")), 2);
    EXPECT_TRUE(m_pages.errors.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(OtherPrograms, ImportFiles,
                         ::testing::Values(FileCase{"spreadsheet.csv", 1, true}, FileCase{"python.csv", 1, true},
                                           FileCase{"tabs.txt", 6, true}, FileCase{"cp1252.csv", 1, true},
                                           FileCase{"noheader.csv", 1, false}));

TEST_F(ImportTest, AfterLoadingTheDictionaryKnowsTheYearAndBounds)
{
    ASSERT_TRUE(Import(FixturePath("python.csv")));
    EXPECT_EQ(m_nYear, 2005);
    CAnnualColumnDesc attendance;
    ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(kAttendance, attendance));
    EXPECT_TRUE(attendance.HasYear(2005));
    // The 0 comes from S004 and the 180 from S002. The missing code of S003 is left out, or the
    // upper bound would be 2000000000.
    EXPECT_EQ(attendance.GetOwnLowerBound(), 0);
    EXPECT_EQ(attendance.GetOwnUpperBound(), 180);
    EXPECT_EQ(attendance.GetSubTypeID(), 100);
    CAnnualColumnDesc decimal;
    ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(kDecimal, decimal));
    // Bounds of a Decimal variable are in hundredths like its stored values: -1.25 to 10.
    EXPECT_EQ(decimal.GetOwnLowerBound(), -125);
    EXPECT_EQ(decimal.GetOwnUpperBound(), 1000);
    EXPECT_EQ(decimal.GetSubTypeID(), 200);
    CPerennialColumnDesc city;
    ASSERT_TRUE(m_doc.m_dictionary.GetPerennialColumnDesc(kCity, city));
    EXPECT_TRUE(city.IsUsed());
    EXPECT_TRUE(m_doc.m_dictionary.GetColumnDesc(0).IsUsed());
}

// The bounds cover the rows of other years as well, as plain SQL finds them; a missing code,
// a fractional value and a text stored in the column by other means are taken as the engine
// orders them.
TEST_F(ImportTest, BoundsCoverEveryStoredRow)
{
    const struct
    {
        const char *id;
        const char *attendance;
    } earlier[] = {{"E1", "-5"}, {"E2", "2000000000"}, {"E3", "300.4"}, {"E4", "'n/a'"}, {"E5", "NULL"}};
    for (const auto &row : earlier) {
        AddStudent(QString::fromLatin1(row.id), QStringLiteral("Earlier"), {2003});
        // The attendance goes in as an SQL literal, so each value keeps its own type; that is why
        // 'n/a' brings its own quotes and NULL has none.
        Exec(QStringLiteral("UPDATE [AnnualBackground] SET [Attendance] = %1 WHERE [Student ID] = '%2'")
                 .arg(QLatin1String(row.attendance), QLatin1String(row.id)));
    }
    ASSERT_TRUE(Import(FixturePath("python.csv")));
    const RawDatabase raw = Raw();
    const long long lowest = raw.Scalar(QStringLiteral(
        "SELECT MIN([Attendance]) FROM [AnnualBackground] WHERE typeof([Attendance]) <> 'text' AND [Attendance] > -2000000000"));
    // SQLite orders text above numbers, so this condition leaves out 'n/a' as well as the missing
    // code of E2. The largest value left is 300.4, which rounds to 300.
    const long long highest = raw.Scalar(QStringLiteral(
        "SELECT CAST(ROUND(MAX([Attendance])) AS INTEGER) FROM [AnnualBackground] WHERE [Attendance] < 2000000000"));
    // Both values come from the 2003 rows and lie outside the file's own 0 to 180, so bounds taken
    // from the imported rows alone would fail below.
    EXPECT_EQ(lowest, -5);
    EXPECT_EQ(highest, 300);
    CAnnualColumnDesc attendance;
    ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(kAttendance, attendance));
    EXPECT_EQ(attendance.GetOwnLowerBound(), lowest);
    EXPECT_EQ(attendance.GetOwnUpperBound(), highest);

    // Without the text the one-pass scan gives the same.
    Exec(QStringLiteral("UPDATE [AnnualBackground] SET [Attendance] = NULL WHERE [Student ID] = 'E4'"));
    // The same file goes into the same year again, so the text of E4 is the only stored value that
    // differs from the first import.
    ASSERT_TRUE(Import(FixturePath("python.csv")));
    ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(kAttendance, attendance));
    EXPECT_EQ(attendance.GetOwnLowerBound(), -5);
    EXPECT_EQ(attendance.GetOwnUpperBound(), 300);
}

TEST_F(ImportTest, FileNamesBecomeVariableNamesWhenChosen)
{
    const QByteArray text = "Student ID,score\nS1,5\n";
    m_pages.pairInMatch = [](CImportMatch &match) {
        match.Automatch();
        // The heading "score" is paired by hand with variable 30, which has another name until the
        // import renames it.
        EXPECT_TRUE(match.Select(1, 30));
    };
    // The scripted default is kCurrentNames, so taking the file's headings has to be asked for.
    m_pages.names = CImportPages::kFileNames;
    ASSERT_TRUE(Import(WriteFile("names.csv", text)));
    EXPECT_EQ(m_doc.m_dictionary.GetColName(30), QStringLiteral("score"));
}

TEST_F(ImportTest, ExistingStudentIsEditedAndNewYearAdded)
{
    AddStudent(QStringLiteral("S001"), QStringLiteral("Old"), {2004});
    Exec(QStringLiteral(
        "UPDATE [StudentBackground] SET [Home City] = 'Kept', [Middle Name] = 'Q' WHERE [Student ID] = 'S001'"));
    // Only the ID and the last name: other stored values stay.
    ASSERT_TRUE(Import(WriteFile("edit.csv", "Student ID,Last Name,Home City\ns001,New,\n")));
    const RawDatabase raw = Raw();
    // The file's "s001" finds the stored "S001", since IDs are matched without regard to case, and
    // the stored spelling stays. The name is replaced, the empty Home City item keeps 'Kept', and
    // Middle Name, which the file lacks, keeps 'Q'. A single result also shows that no second
    // student was added.
    EXPECT_EQ(raw.Texts(QStringLiteral(
                  "SELECT [Student ID] || [Last Name] || [Middle Name] || [Home City] FROM [StudentBackground]")),
              QStringList{QStringLiteral("S001NewQKept")});
    // The file has no annual column at all, yet the import adds a row for its year beside that of
    // 2004.
    EXPECT_EQ(raw.Texts(QStringLiteral("SELECT [Year] FROM [AnnualOutcome] ORDER BY 1")),
              (QStringList{QStringLiteral("2004"), QStringLiteral("2005")}));
    // A new annual row holds the missing codes of its numeric columns.
    EXPECT_EQ(raw.Scalar(QStringLiteral("SELECT [Attendance] FROM [AnnualBackground] WHERE [Year] = 2005")),
              2000000000);
}

struct BadItem
{
    const char *header;
    // Only the second item of the bad row; the test puts "S2," before it.
    const char *row;
    int variable;
    const char *message;
};

class BadItems : public ImportTest, public ::testing::WithParamInterface<BadItem>
{};

// Strict items: each is refused before the load with its row, column and text, and nothing is stored.
TEST_P(BadItems, AreRefusedWithRowColumnAndText)
{
    const BadItem &c = GetParam();
    const int variable = c.variable;
    m_pages.pairInMatch = [variable](CImportMatch &match) {
        // Automatch isn't called, so the ID column has to be paired here.
        EXPECT_TRUE(match.Select(0, 0));
        // Paired as the user does, past the page's own checks.
        match.State().columns[1].m_nColumn = variable;
        match.State().columns[1].m_nType = CT_NUMBER;
        match.State().columns[1].m_strVarName = QStringLiteral("Score");
        // RunMatch goes on to CheckNext after this script, so the column paired by hand must no
        // longer count as unpaired.
        match.State().unpaired.clear();
    };
    const QByteArray text = QByteArray(c.header) + "\nS1,1\nS2," + c.row + "\n";
    ASSERT_FALSE(Import(WriteFile("bad.csv", text)));
    // Bad items arrive through ShowProblems; ShowError isn't used for them.
    EXPECT_TRUE(m_pages.errors.isEmpty());
    // The third row of the file, the header counted.
    EXPECT_EQ(ListedProblems(m_pages.problems),
              std::string("3 2 Score <") + c.row + "> " + c.message + " [Not a number]");
    // S1 has a good row, but one bad item refuses the whole file, so not even S1 is stored.
    EXPECT_EQ(Raw().Scalar(QStringLiteral("SELECT COUNT(*) FROM [StudentBackground]")), 0);
}

// The last two cases fail for different reasons: 2000000000 fits a 32-bit integer but equals the
// missing code, while 99999999999 doesn't fit and already fails as a conversion.
INSTANTIATE_TEST_SUITE_P(
    Numbers, BadItems,
    ::testing::Values(BadItem{"Student ID,Score", "12abc", 30, "couldn't convert string 12abc to integer."},
                      BadItem{"Student ID,Score", "5.0", 30, "couldn't convert string 5.0 to integer."},
                      BadItem{"Student ID,Score", "$5", 30, "couldn't convert string $5 to integer."},
                      BadItem{"Student ID,Score", "N/A", 30, "couldn't convert string N/A to integer."},
                      BadItem{"Student ID,Score", "1e3", 30, "couldn't convert string 1e3 to integer."},
                      BadItem{"Student ID,Score", "-", 30, "couldn't convert string - to integer."},
                      BadItem{"Student ID,Score", "2000000000", 30,
                              "the number 2000000000 is too large to store (it would read as a missing value)."},
                      BadItem{"Student ID,Score", "99999999999", 30,
                              "couldn't convert string 99999999999 to integer."}));

TEST_F(ImportTest, NumberTextChecks)
{
    struct Case
    {
        const char *text;
        bool ok;
        int value;
    };
    // Leading minus signs cancel in pairs, so "--5" is 5 and "---5" is -5. The limits of
    // 1999999999 either way stop one short of the missing code's magnitude.
    const Case cases[] = {{"--5", true, 5},
                          {"-5", true, -5},
                          {"---5", true, -5},
                          {"0", true, 0},
                          {"1999999999", true, 1999999999},
                          {"-1999999999", true, -1999999999},
                          {"5.0", false, 0},
                          {"5-", false, 0},
                          {" 5", false, 0},
                          {"", false, 0}};
    for (const Case &c : cases) {
        int value = 0;
        QString reason;
        EXPECT_EQ(TextParser::ParseNumber(QString::fromLatin1(c.text), value, reason), c.ok) << c.text;
        // The value is compared only on success; what a failed parse leaves in it is not laid down
        // here.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    // ParseDecimal returns hundredths and refuses a third decimal place. "19999999.99" gives
    // 1999999999, the largest value allowed; "20000000" would give 2000000000, which is the
    // missing code.
    const Case decimals[] = {{"3.5", true, 350},    {"-1.25", true, -125},
                             {"0.05", true, 5},     {"10", true, 1000},
                             {".5", true, 50},      {"5.", true, 500},
                             {"1.234", false, 0},   {"3,5", false, 0},
                             {".", false, 0},       {"19999999.99", true, 1999999999},
                             {"20000000", false, 0}};
    for (const Case &c : decimals) {
        int value = 0;
        QString reason;
        EXPECT_EQ(TextParser::ParseDecimal(QString::fromLatin1(c.text), value, reason), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    // Text with signs but no digits gives the missing code rather than 0.
    EXPECT_EQ(TextParser::ToInteger(QStringLiteral("--")), 2000000000);
    EXPECT_EQ(TextParser::CountDecimals(QStringLiteral("1.234")), 3);
    EXPECT_FLOAT_EQ(TextParser::ToFloat(QStringLiteral("-2.5")), -2.5f);
}

TEST_F(ImportTest, EmptyItemsStoreMissingCodesOrKeepText)
{
    // No years are given, so the student starts without annual rows, and the queries below can do
    // without a WHERE.
    AddStudent(QStringLiteral("S1"), QStringLiteral("Kept"), {});
    m_pages.pairInMatch = [](CImportMatch &match) {
        match.Automatch();
        EXPECT_TRUE(match.Select(3, 30)); // "Score" into Attendance
    };
    ASSERT_TRUE(Import(WriteFile("empty.csv", "Student ID,Last Name,Gender,Score\nS1,,,\n")));
    const RawDatabase raw = Raw();
    EXPECT_EQ(raw.Texts(QStringLiteral("SELECT [Last Name] FROM [StudentBackground]")),
              QStringList{QStringLiteral("Kept")});
    // An empty item of a category variable stores -1, whereas a number variable such as Attendance
    // stores 2000000000. Text differs from both: the stored name stays.
    EXPECT_EQ(raw.Scalar(QStringLiteral("SELECT [Gender] FROM [StudentBackground]")), -1);
    EXPECT_EQ(raw.Scalar(QStringLiteral("SELECT [Attendance] FROM [AnnualBackground]")), 2000000000);
}

TEST_F(ImportTest, LongItemsAndMissingIDsFail)
{
    const QByteArray fifty(50, 'x');
    // The limit counts the item without its quotes: 50 letters pass although the file holds 52
    // characters for them.
    ASSERT_TRUE(Import(WriteFile("fifty.csv", "Student ID,Last Name\nS1,\"" + fifty + "\"\n")));
    EXPECT_EQ(Raw().Texts(QStringLiteral("SELECT [Last Name] FROM [StudentBackground]")),
              QStringList{QString::fromLatin1(fifty)});

    // One letter more makes 51, and the item is refused rather than cut to fit.
    ASSERT_FALSE(Import(WriteFile("long.csv", "Student ID,Last Name\nS2," + fifty + "y\n")));
    EXPECT_EQ(ListedProblems(m_pages.problems), "2 2 Last Name <" + fifty.toStdString() +
                                                    "y> the item is longer than 50 "
                                                    "characters: " +
                                                    fifty.toStdString() + "y [Longer than 50 characters]");
    // m_pages.problems is replaced by each list shown, so the earlier one needs no clearing before
    // this import.
    ASSERT_FALSE(Import(WriteFile("noid.csv", "Student ID,Last Name\n,Nobody\n")));
    EXPECT_EQ(ListedProblems(m_pages.problems), "2 1 Student ID <> Student ID info doesn't exist. [No Student ID]");
    EXPECT_TRUE(m_pages.errors.isEmpty()) << m_pages.errors.join(QLatin1Char('|')).toStdString();
    // Only S1 of the first import is there; neither refused file added a student.
    EXPECT_EQ(Raw().Scalar(QStringLiteral("SELECT COUNT(*) FROM [StudentBackground]")), 1);
}

// Each flag is switched off again before the next import, so every run gets one page further:
// header, match, then review.
TEST_F(ImportTest, CancelOnAnyPageEndsSilently)
{
    m_pages.cancelHeader = true;
    EXPECT_FALSE(Import(FixturePath("python.csv")));
    m_pages.cancelHeader = false;
    m_pages.cancelMatch = true;
    EXPECT_FALSE(Import(FixturePath("python.csv")));
    m_pages.cancelMatch = false;
    m_pages.reviews = {CImportPages::kReviewCancel};
    EXPECT_FALSE(Import(FixturePath("python.csv")));
    // The errors gather over all three imports, so one check covers every cancel.
    EXPECT_TRUE(m_pages.errors.isEmpty());
    EXPECT_EQ(Raw().Scalar(QStringLiteral("SELECT COUNT(*) FROM [StudentBackground]")), 0);
}

TEST_F(ImportTest, BackFromTheReviewShowsTheEarlierPairs)
{
    m_pages.reviews = {CImportPages::kReviewBack, CImportPages::kReviewOK};
    ASSERT_TRUE(Import(FixturePath("python.csv")));
    // The fixture pairs columns only on the first run of the match page. Pairs seen on the second
    // run must therefore come from the state kept while going back, which is what the comparison
    // below relies on.
    ASSERT_EQ(m_pages.matchRuns, 2);
    ASSERT_EQ(m_pages.pairsSeen.size(), 2u);
    EXPECT_EQ(m_pages.pairsSeen[1], m_pages.pairsSeen[0]);
    EXPECT_EQ(m_pages.pairsSeen[0].size(), 8);
    EXPECT_EQ(m_pages.pairsSeen[0][0], (QStringList{"Student ID", "Student ID"}));
}

// A row of another length than the first is no reason to stop before the pages: it is told in
// the list with the rest, and the row's start shows which it is.
TEST_F(ImportTest, RowsOfAnotherLengthAreListedWithTheirStart)
{
    struct Case
    {
        const char *name;
        QByteArray text;
        std::string listed;
    };
    const std::string tooFew = " [Wrong number of items in the row]";
    // A problem of the whole row has column 0 and no column name, hence the two spaces after the
    // 0. An empty line counts as one empty item, so it is told as "1 item", while the line break
    // that ends the last row starts no further row. The row "S3" is checked although no line break
    // follows it.
    const Case cases[] = {
        {"a short row", "Student ID,Last Name,Home City\nS1,A,B\nS2,Smith\nS3,C,D\n",
         "3 0  <S2,Smith> The row has 2 items; the first row has 3." + tooFew},
        {"a long row and a short last row", "Student ID,Last Name\nS1,Smith, John\nS2,Jones\nS3",
         "2 0  <S1,Smith,John> The row has 3 items; the first row has 2." + tooFew +
             "|4 0  <S3> The row has 1 item; the first row has 2." + tooFew},
        {"an empty line", "Student ID,Last Name\nS1,A\n\n",
         "3 0  <> The row has 1 item; the first row has 2." + tooFew},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set by the script below, to show that the match page was reached before the file was
        // refused.
        bool paired = false;
        m_pages.pairInMatch = [&paired](CImportMatch &match) {
            match.Automatch();
            match.IgnoreRest();
            paired = true;
        };
        // Cleared because m_pages keeps the last list: an import that showed none would otherwise
        // be compared with the list of the case before.
        m_pages.problems = CImportProblems();
        ASSERT_FALSE(Import(WriteFile("rows.csv", c.text)));
        EXPECT_TRUE(paired);
        EXPECT_TRUE(m_pages.errors.isEmpty()) << m_pages.errors.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(ListedProblems(m_pages.problems), c.listed);
        EXPECT_EQ(Raw().Scalar(QStringLiteral("SELECT COUNT(*) FROM [StudentBackground]")), 0);
    }
}

// A file whose every row is bad: the list holds the first 1 000 in file order and says how many
// there are in all and of each kind.
TEST_F(ImportTest, AFileOfEveryRowBadIsRefusedWithACappedList)
{
    constexpr int kRows = 100000;
    QByteArray text = "Student ID,Last Name,Attendance\n";
    // Odd IDs get a fourth item and even ones a number that can't be read, so each row has exactly
    // one problem and the two kinds alternate. Each kind then makes up 50000 of the total and 500
    // of the first 1000.
    for (int i = 1; i <= kRows; ++i)
        text += "ID" + QByteArray::number(i) + (i % 2 ? ",Name,5,extra\n" : ",Name,x5\n");
    m_pages.pairInMatch = [](CImportMatch &match) {
        match.Automatch();
        // Attendance as the review's edit may leave it, past the pairing check that refuses it.
        match.State().columns[2].m_nColumn = kAttendance;
        match.State().columns[2].m_nType = CT_NUMBER;
        match.State().columns[2].m_bAnnual = 1;
        match.State().unpaired.clear();
    };
    ASSERT_FALSE(Import(WriteFile("allbad.csv", text)));
    const CImportProblems &problems = m_pages.problems;
    // The totals go on counting after the list is full, so they cover the whole file and not only
    // the listed rows.
    EXPECT_EQ(problems.Total(), kRows);
    EXPECT_EQ(problems.CountOf(CImportProblems::kItemCount), kRows / 2);
    EXPECT_EQ(problems.CountOf(CImportProblems::kNotNumber), kRows / 2);
    ASSERT_EQ(problems.Listed().size(), 1000u);
    // The header is row 1, so the first bad row is 2 and the thousandth is 1001.
    EXPECT_EQ(problems.Listed().front().row, 2);
    EXPECT_EQ(problems.Listed().back().row, 1001);
    EXPECT_EQ(problems.Summary(),
              QStringLiteral("The file has 100000 problems, so nothing was imported. The first 1000 "
                             "are listed. Correct the file and import it again."));
    const QStringList lines = problems.ToText(m_dir.filePath("allbad.csv")).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Not a number: 50000 (500 listed)")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Wrong number of items in the row: 50000 (500 listed)")));
    // The column headings of the two kinds, and one line per listed problem.
    EXPECT_EQ(lines.filter(QStringLiteral("\t")).size(), 2 + 1000);
    EXPECT_EQ(Raw().Scalar(QStringLiteral("SELECT COUNT(*) FROM [StudentBackground]")), 0);
}

} // namespace
