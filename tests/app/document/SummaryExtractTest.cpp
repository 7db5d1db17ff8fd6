/*
 * Writes summary extracts for two small students and checks the resulting text, cell by cell where
 * the layout matters. The fixture fills the database and a ready-made choice of columns, years and
 * path; each test adjusts that choice and hands it to CSummaryExtract or to the document's
 * command. The full file is read back through Python's csv module, so its quoting is judged by an
 * independent reader and not by the code that wrote it.
 */
#include "CommandsFixture.h"

#include "app/database/CategoryValue.h"
#include "app/document/SummaryExtract.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <algorithm>

namespace {

constexpr int kNrtMath = 89; // Number
constexpr int kSchoolID = 24; // Category

// The rows of a comma-separated file as Python's csv module reads them.
QList<QStringList> PythonCsvRows(const QString &path)
{
    // The script prints the parsed rows as JSON, which carries commas, quotes and line breaks
    // inside cells back unharmed. Strict mode turns malformed quoting into an error, and the empty
    // newline argument keeps line breaks inside cells as they are.
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, json, sys\n"
                                 "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                 "    print(json.dumps(list(csv.reader(f, strict=True))))\n"),
                  path});
    // A missing interpreter, a timeout or a script error fails the test and gives an empty list,
    // so callers must check for that before they index into the rows.
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        ADD_FAILURE() << "python: " << python.readAllStandardError().toStdString();
        return {};
    }
    QList<QStringList> rows;
    for (const QJsonValue &row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList cells;
        for (const QJsonValue &cell : row.toArray())
            cells << cell.toString();
        rows << cells;
    }
    return rows;
}

} // namespace

// Two students over 2001-2003: S1 in 2001 and 2003 (a real NRT Math of -3 in 2003), S2 in
// 2001 with a missing NRT Math. School ID's first category has a comma in its name.
class SummaryExtractTest : public CommandsTest
{
protected:
    void SetUp() override
    {
        CommandsTest::SetUp();
        CAnnualColumnDesc desc;
        ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(kSchoolID, desc));
        CCategoryArray categories;
        categories.AddMissingValues();
        categories.Add(1, QStringLiteral("1"), QStringLiteral("North, East"));
        categories.Add(2, QStringLiteral("2"), QStringLiteral("South"));
        desc.SetCategoryArray(categories);
        // The changes were made to a local description and count only once it is set back into the
        // dictionary.
        ASSERT_TRUE(m_doc.m_dictionary.SetAnnualColumnDesc(kSchoolID, desc));
        Row(QStringLiteral("S1"), QStringLiteral("Smith, Jr"), 2001, 10, 1, true);
        // S1 already has a background row from the call above, so this call adds only the annual
        // rows.
        Row(QStringLiteral("S1"), QStringLiteral("Smith, Jr"), 2003, -3, 2, false);
        // 2000000000 is the code for a missing number, so S2 counts for School ID but not for NRT
        // Math.
        Row(QStringLiteral("S2"), QStringLiteral("Two"), 2001, 2000000000, 1, true);
        m_choice.columns = {kNrtMath, kSchoolID};
        m_choice.multipleYears = true;
        m_choice.firstYear = 2001;
        m_choice.lastYear = 2003;
        m_choice.path = m_dir.filePath(QStringLiteral("extract.csv"));
    }

    void Row(const QString &id, const QString &lastName, int year, int nrtMath, int school, bool first)
    {
        // The background row belongs to the student and not to a year, so it is written on the
        // first call only.
        if (first)
            Exec(QStringLiteral(
                     "INSERT INTO [StudentBackground] ([Student ID], [Last Name], [First Name]) VALUES (%1, %2, 'Ann')")
                     .arg(QuoteSqlText(id), QuoteSqlText(lastName)));
        Exec(QStringLiteral("INSERT INTO [AnnualBackground] ([Student ID], [Year], [School ID]) VALUES (%1, %2, %3)")
                 .arg(QuoteSqlText(id))
                 .arg(year)
                 .arg(school));
        Exec(QStringLiteral("INSERT INTO [AnnualOutcome] ([Student ID], [Year], [NRT Math]) VALUES (%1, %2, %3)")
                 .arg(QuoteSqlText(id))
                 .arg(year)
                 .arg(nrtMath));
    }

    // Headings are built from the dictionary's own names, so the expected rows follow a renamed
    // column.
    QString Name(int column) const { return m_doc.m_dictionary.GetColumnDesc(column).GetColName(); }

    CSummaryExtractChoice m_choice;
};

TEST(CsvCellTest, QuotesOnlyWhatNeedsIt)
{
    EXPECT_EQ(CsvCell(QStringLiteral("plain 1.00")), QStringLiteral("plain 1.00"));
    EXPECT_EQ(CsvCell(QStringLiteral("a,b")), QStringLiteral("\"a,b\""));
    // A quote inside a cell is doubled and the whole cell is then quoted, so say "hi" gets three
    // quotes at its end: two for the inner one and one that closes the cell.
    EXPECT_EQ(CsvCell(QStringLiteral("say \"hi\"")), QStringLiteral("\"say \"\"hi\"\"\""));
    EXPECT_EQ(CsvCell(QStringLiteral("two\r\nlines")), QStringLiteral("\"two\r\nlines\""));
}

TEST_F(SummaryExtractTest, TheFileOpensAsCsvWithItsHeaderAndValues)
{
    CSummaryExtract extract(m_doc, nullptr, m_choice);
    ASSERT_EQ(extract.Write(), CSummaryExtract::kWritten);
    const QByteArray bytes = FileBytes(m_choice.path);
    EXPECT_TRUE(bytes.startsWith("Main Filter:,All Students\r\nYears:,2001,to,2003\r\n\r\n"));
    // The last row has no line break after it.
    EXPECT_FALSE(bytes.endsWith("\r\n"));

    const QList<QStringList> rows = PythonCsvRows(m_choice.path);
    ASSERT_FALSE(rows.isEmpty());
    // Numerical block: the one valid 2001 value, no 2002 data, the -3 of 2003.
    const qsizetype overall =
        rows.indexOf(QStringList{QStringLiteral("Overall Scores:"), Name(kNrtMath) + QStringLiteral(" 2001"),
                                 Name(kNrtMath) + QStringLiteral(" 2002"), Name(kNrtMath) + QStringLiteral(" 2003")});
    // The row must be found before its neighbour is read, since a failed search gives -1 and the
    // next index would point at the first row.
    ASSERT_GE(overall, 0);
    EXPECT_EQ(rows.at(overall + 1).first(), QStringLiteral("All Students"));
    // The number in brackets counts the values used: S1's 10 is in, S2's missing code is out.
    EXPECT_EQ(rows.at(overall + 1).at(1), QStringLiteral("10.00 (1)"));
    // Categorical block: the first category row goes on from the group's name.
    const qsizetype categories = rows.indexOf(QStringList{QStringLiteral("All Students"), QStringLiteral("North, East"),
                                                          QStringLiteral("100.00% (2)"), QStringLiteral("0.00% (0)"),
                                                          QStringLiteral("0.00% (0)")});
    // Both students are in category 1 in 2001, which makes 100% (2). In 2003 only S1 has data, in
    // category 2, so the 100% (1) moves to the South row.
    ASSERT_GE(categories, 0);
    EXPECT_EQ(rows.at(categories + 1), (QStringList{QString(), QStringLiteral("South"), QStringLiteral("0.00% (0)"),
                                                    QStringLiteral("0.00% (0)"), QStringLiteral("100.00% (1)")}));

    const qsizetype header = rows.indexOf(QStringList{QStringLiteral("Individual Student Scores:"), QString()});
    ASSERT_GE(header, 0);
    // The title, the column names and two students make four rows, and nothing may follow them.
    ASSERT_EQ(rows.size(), header + 4);
    QStringList names{QStringLiteral("Name:")};
    // Columns are grouped by year and then by variable, so two variables over three years give six
    // cells after the name.
    for (int year = 2001; year <= 2003; ++year)
        names << Name(kNrtMath) + QStringLiteral(" %1").arg(year) << Name(kSchoolID) + QStringLiteral(" %1").arg(year);
    EXPECT_EQ(rows.at(header + 1), names);
    // Empty cells for the year without data and for the missing code; -3 is a real value.
    EXPECT_EQ(rows.at(header + 2),
              (QStringList{QStringLiteral("Ann Smith, Jr"), QStringLiteral("10.00"), QStringLiteral("North, East"),
                           QString(), QString(), QStringLiteral("-3.00"), QStringLiteral("South")}));
    // S2 has one filled cell: the 2001 number is missing and the other two years have no rows at
    // all.
    EXPECT_EQ(rows.at(header + 3), (QStringList{QStringLiteral("Ann Two"), QString(), QStringLiteral("North, East"),
                                                QString(), QString(), QString(), QString()}));
}

TEST_F(SummaryExtractTest, ASingleYearWithoutStudentsEndsWithTheShortText)
{
    m_choice.multipleYears = false;
    m_choice.year = 1999;
    m_choice.columns = {kNrtMath};
    m_choice.average = false;
    CSummaryExtract extract(m_doc, nullptr, m_choice);
    // The result differs from kWritten, yet a file with the heading and the closing text is still
    // made.
    ASSERT_EQ(extract.Write(), CSummaryExtract::kNoStudents);
    const QByteArray bytes = FileBytes(m_choice.path);
    EXPECT_TRUE(bytes.startsWith("Main Filter:,All Students\r\nYear:,1999\r\n\r\nVariable Type:,Numerical\r\n"));
    // Turning the average off selects the middle score as the operator.
    EXPECT_TRUE(bytes.contains("Operator:,Middle Score\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\nNo students to write information about."));
}

TEST_F(SummaryExtractTest, TheCommandDrivesTheProgressWindowAndClosesIt)
{
    m_prompts.summaryChoice = m_choice;
    m_doc.OnSummaryExtract();
    const std::vector<int> &p = m_prompts.progress;
    // The least that can pass is a 0, one more step, 100 and the closing -1.
    ASSERT_GE(p.size(), 4u);
    EXPECT_EQ(p.front(), 0);
    EXPECT_EQ(p[p.size() - 2], 100);
    EXPECT_EQ(p.back(), -1) << "the window closes";
    // The closing -1 is left out of the check because it would break the rising order.
    EXPECT_TRUE(std::is_sorted(p.begin(), p.end() - 1));
    EXPECT_TRUE(m_messages.contains(QStringLiteral("Summary Extract Completed!")));
    EXPECT_TRUE(QFile::exists(m_choice.path));
}

TEST_F(SummaryExtractTest, ADecimalAverageFollowsTheDisplayRule)
{
    // 1234 and 1235 stored units average 12.345: shown 12.35 (cut to whole units it was 12.34).
    constexpr int kDecimal = 114;
    CAnnualColumnDesc desc;
    ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(kDecimal, desc));
    // The bounds must take in both stored values, 1234 and 1235, for them to count as valid.
    desc.SetLowerBound(0);
    desc.SetUpperBound(4000);
    ASSERT_TRUE(m_doc.m_dictionary.SetAnnualColumnDesc(kDecimal, desc));
    Exec(QStringLiteral(
        "UPDATE [AnnualOutcome] SET [Optional Decimal Score 1] = 1234 WHERE [Student ID] = 'S1' AND [Year] = 2001"));
    // S2 has a single outcome row, so no year is needed here.
    Exec(QStringLiteral("UPDATE [AnnualOutcome] SET [Optional Decimal Score 1] = 1235 WHERE [Student ID] = 'S2'"));
    m_choice.columns = {kDecimal};
    m_choice.multipleYears = false;
    m_choice.year = 2001;
    CSummaryExtract extract(m_doc, nullptr, m_choice);
    const QString text = extract.BuildText();
    // The leading comma ties the match to the start of a cell, and the 2 shows that both students
    // were averaged.
    EXPECT_TRUE(text.contains(QStringLiteral(",12.35 (2)"))) << text.toStdString();
    // This value is rightly in the text, so the test cannot simply demand that 12.34 be absent.
    EXPECT_TRUE(text.contains(QStringLiteral(",12.34"))) << "S1's own value";
}
