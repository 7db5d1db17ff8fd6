/*
 * Runs individual student reports against a small test database and checks the texts that select
 * the students, the sheets filled for them, the job rows written and the start of the print
 * manager. Compute drives the whole run: it counts the students, asks for confirmation, walks one
 * cursor per section year side by side, records a sheet per student, then writes the batch row and
 * starts the print manager. The fixture supplies the report, the confirmation answer and the
 * recorder m_run, which can also be told to fail. Expected values come from separate SQL or from
 * the fixture's own score formulas. Tests that compute twice must clear m_run between the runs,
 * because its sheets add up.
 */
#include "StudentReportFixture.h"

#include "../../support/BusyStatementPlans.h"
#include "../../support/ReferenceCollation.h"

#include "app/studentreports/PrintManagerStart.h"
#include "platform/base/TimeFormat.h"

#include <QLocale>

#include <cmath>

namespace {

// A row of AnnualBackground carries one year, so no single row can meet a condition on two years.
// Being present in a year is therefore asked of the student through a subquery, which can be
// joined with AND to a condition on the row itself.
const QString kIn2002 =
    QStringLiteral("[Student ID] IN (SELECT [Student ID] FROM [AnnualBackground] WHERE ([Year] = 2002))");
const QString kIn2003 =
    QStringLiteral("[Student ID] IN (SELECT [Student ID] FROM [AnnualBackground] WHERE ([Year] = 2003))");
const QString kCountPrefix = QStringLiteral("SELECT DISTINCT [Student ID] from [StudentJoinQuery] WHERE ");

} // namespace

// ---------------------------------------------------------------- selection

TEST_F(StudentReportTest, SelectionTextsFollowTheYearsAndTheGroup)
{
    // One choice of years and group, with the three texts it must give: the count of students, and
    // the row filter of each section's cursor.
    struct Case
    {
        unsigned int y1, y2;
        bool group;
        QString count, cursor1, cursor2;
    };
    const QString g = QStringLiteral("([Gender]  =  2)");
    // With equal years a plain year condition is enough. With 2002 and 2003 the count needs both
    // subqueries, while each cursor reads the rows of its own year and asks for the other by
    // subquery: the first takes 2002 rows of students who are also in 2003. That keeps students of
    // one year out of both cursors. A group goes in front of the year condition.
    const Case cases[] = {
        {2003, 2003, false, kCountPrefix + "([Year] = 2003)", "([Year] = 2003)", "([Year] = 2003)"},
        {2002, 2003, false, kCountPrefix + "(" + kIn2002 + ") AND (" + kIn2003 + ")",
         "([Year] = 2002) AND (" + kIn2003 + ")", "([Year] = 2003) AND (" + kIn2002 + ")"},
        {2003, 2003, true, kCountPrefix + g + " AND ([Year] = 2003)", g + " AND ([Year] = 2003)",
         g + " AND ([Year] = 2003)"},
    };
    for (const Case &c : cases) {
        CRptIndividualStudent report;
        Adopt(report);
        report.m_aSectionInfo[0].m_nSectionYear = c.y1;
        report.m_aSectionInfo[1].m_nSectionYear = c.y2;
        if (c.group)
            AddEqualsGroup(report.m_globalGroups, QStringLiteral("Beta"), kKind, 2);
        const QString where = report.GetGroupWhere();
        // GetGroupWhere gives the condition without its outer parentheses, and the selection texts
        // add them. This is an ASSERT because the expected texts of the case are built from g and
        // mean nothing if the group's own text differs.
        if (c.group) {
            ASSERT_EQ("(" + where + ")", g) << "the group's own text";
        }
        EXPECT_EQ(report.BuildCountSQL(), c.count);
        EXPECT_EQ(report.BuildCursorFilter(0), c.cursor1);
        EXPECT_EQ(report.BuildCursorFilter(1), c.cursor2);
    }
}

// No document is attached here: the year text, the type and the default chart kinds come from the
// report alone. Two different years are joined by a semicolon, and a year that both sections share
// is written once.
TEST(StudentReportKindTest, YearTextAndKindOfReport)
{
    CRptIndividualStudent report;
    report.m_aSectionInfo[0].m_nSectionYear = 2000;
    report.m_aSectionInfo[1].m_nSectionYear = 2001;
    EXPECT_EQ(report.GetYearText(), QStringLiteral("2000; 2001"));
    report.m_aSectionInfo[1].m_nSectionYear = 2000;
    EXPECT_EQ(report.GetYearText(), QStringLiteral("2000"));
    EXPECT_EQ(report.GetTypeCode(), 14);
    EXPECT_EQ(report.GetTypeName(), QStringLiteral("Individual Student Report"));
    EXPECT_EQ(report.m_aSectionInfo[0].m_nChartKind, 1);
    EXPECT_EQ(report.m_aSectionInfo[1].m_nChartKind, 0);
    EXPECT_FALSE(report.IsSingleYear());
}

// The fixture has already attached m_report, so what is checked is the state attaching leaves
// behind. Filter 1 must be hidden in both lists, the global groups and the groups of interest.
TEST_F(StudentReportTest, AttachHidesAllStudents)
{
    EXPECT_FALSE(m_report.m_globalGroups.GetFilter(1)->IsVisible());
    EXPECT_FALSE(m_report.m_groupsOfInterest.GetFilter(1)->IsVisible());
}

// ---------------------------------------------------------------- the run

TEST_F(StudentReportTest, PrintWritesOneSheetPerStudentOfBothYearsThenTheBatchAndStartsThePrintManager)
{
    // This one call runs everything from the count to the start of the print manager, so all the
    // checks below look at what it left behind.
    ASSERT_TRUE(m_report.Compute());
    const QStringList expected = StudentsOfBothYears(2002, 2003);
    ASSERT_EQ(expected.size(), 35) << "student 6 has no row in 2003";
    EXPECT_EQ(m_report.m_nStudentCount, 35);
    EXPECT_EQ(m_confirmTexts,
              QStringList{QStringLiteral("The report will print 35 Individual Student Report Sheets.")});
    ASSERT_EQ(m_run.sheets.size(), 35u);
    QStringList ids;
    for (const CStudentSheet &sheet : m_run.sheets)
        ids << sheet.m_TextField1.text;
    EXPECT_EQ(ids, expected);
    EXPECT_FALSE(ids.contains(QStringLiteral("S6")));
    // The batch is opened before the first sheet and its row is written after the last one. The
    // failure tests further down rest on this order: a run that stops among the sheets has no
    // batch row yet.
    EXPECT_EQ(m_run.calls.first(), QStringLiteral("batch"));
    EXPECT_EQ(m_run.calls.last(), QStringLiteral("batch row"));
    EXPECT_EQ(m_run.calls.count(QStringLiteral("batch row")), 1);
    EXPECT_FALSE(m_run.owner.isEmpty());
    // The recorder shows what the report asked for, the tables show what was stored. Both are
    // checked, as a sheet can be recorded and still leave no row.
    EXPECT_EQ(ReportsRows(QStringLiteral("Report_Jobs")), 35);
    EXPECT_EQ(ReportsRows(QStringLiteral("Batch_Jobs")), 1);

    // The start is recorded as three strings: the program, then the reports database, then the
    // directory. Each is an argument of its own.
    ASSERT_EQ(m_started.size(), 3);
    EXPECT_EQ(m_started[0], CPrintManagerStart::ProgramPath());
    EXPECT_TRUE(m_started[0].endsWith(QStringLiteral("/JOVPrintMan")));
    EXPECT_EQ(m_started[1], m_doc.GetReportsDatabase()->GetName()) << "the path alone, unquoted, as one argument";
    EXPECT_EQ(m_started[2], m_dir.path());
    EXPECT_TRUE(m_report.IsComputed());
    EXPECT_TRUE(m_report.m_bShown);
    // The window the view opens closes at its first paint.
    EXPECT_FALSE(m_report.Draw(nullptr, CRect()));
    EXPECT_FALSE(m_report.IsComputed());
}

// Student IDs with letters come in the order people read them: "émile-3" beside "Emil-2", not
// after "S9"; the cursors put the keys alone in that order, and walk statements that sort no row.
TEST_F(StudentReportTest, SheetsComeInTheReadingOrderOfTheStudentIDs)
{
    // S6 is left out of the renaming because it has no row in 2003 and so gets no sheet. The new
    // names mix accents, capitals and letters outside ASCII, where an order by character code and
    // a reading order part ways.
    const char *renamed[][2] = {{"S1", "Émile-1"}, {"S2", "Emil-2"}, {"S3", "émile-3"},
                                {"S4", "Ørn-4"},   {"S5", "zoë-5"},  {"S7", "Åsa-7"}};
    // The ID joins the two tables, so both get the new one. Renaming in one table alone would drop
    // the student from the joined query.
    for (const auto &[from, to] : renamed)
        for (const char *table : {"StudentBackground", "AnnualBackground"})
            Exec(QStringLiteral("UPDATE [%1] SET [Student ID] = %2 WHERE [Student ID] = %3")
                     .arg(QLatin1String(table), QuoteSqlText(QString::fromUtf8(to)),
                          QuoteSqlText(QString::fromLatin1(from))));
    const QStringList ids = StudentsOfBothYears(2002, 2003);
    ASSERT_EQ(ids.size(), 35);
    JOV_SORT_AS_THE_C_LIBRARY(ids, expected);
    QString plans;
    // The plans are taken at the first sheet, while the cursors are still being walked. After
    // Compute no cursor would be busy and there would be nothing to list. The isEmpty test keeps
    // the first capture and spares the later sheets the work.
    m_run.onSheet = [&] {
        if (plans.isEmpty())
            plans = BusyStatementPlans(m_doc.GetDatabase()->Handle());
    };
    ASSERT_TRUE(m_report.Compute());
    QStringList printed;
    for (const CStudentSheet &sheet : m_run.sheets)
        printed << sheet.m_TextField1.text;
    EXPECT_EQ(printed, expected);
    // An empty plan text would pass the check on the next line without proving anything, so the
    // text must first name a table the cursors read. "TEMP B-TREE" is how SQLite's plan tells that
    // rows are sorted in a temporary structure instead of being read in index order.
    EXPECT_TRUE(plans.contains(QLatin1String("StudentBackground"))) << plans.toStdString();
    EXPECT_FALSE(plans.contains(QLatin1String("TEMP B-TREE"))) << plans.toStdString();
}

// The two answers differ in what Compute returns: Save counts as success though the report stays
// uncomputed, Cancel counts as failure. Neither reaches the recorder or the print manager, and the
// question is asked again on each call, hence two texts.
TEST_F(StudentReportTest, SaveAndCancelAtTheConfirmationWriteNothing)
{
    m_choice = ISRPrintChoice::Save;
    EXPECT_TRUE(m_report.Compute());
    EXPECT_FALSE(m_report.IsComputed());
    m_choice = ISRPrintChoice::Cancel;
    EXPECT_FALSE(m_report.Compute());
    EXPECT_TRUE(m_run.calls.isEmpty());
    EXPECT_TRUE(m_started.isEmpty());
    EXPECT_EQ(m_confirmTexts.size(), 2);
}

// The second section already stands at 2003, so setting the first one to it gives the case of
// equal years, where one condition on the year selects the students. The count and the number of
// sheets are both held against a query that joins the tables directly, so an error shared by the
// two would still show.
TEST_F(StudentReportTest, SameYearCountsDistinctStudentsOfThatYear)
{
    m_report.m_aSectionInfo[0].m_nSectionYear = 2003;
    AddEqualsGroup(m_report.m_globalGroups, QStringLiteral("Alpha"), kKind, 1);
    ASSERT_TRUE(m_report.Compute());
    const long long expected = Raw().Scalar(QStringLiteral(
        "SELECT COUNT(DISTINCT a.[Student ID]) FROM AnnualBackground a JOIN StudentBackground s ON s.[Student ID] = "
        "a.[Student ID] WHERE a.[Year] = 2003 AND s.[Gender] = 1"));
    EXPECT_EQ(m_report.m_nStudentCount, expected);
    EXPECT_EQ(static_cast<long long>(m_run.sheets.size()), expected);
}

// The group asks for kind 3, and the update then moves every student of that kind to kind 1. The
// group stays a valid condition that no row meets, which is the case wanted here: an empty
// selection, not a broken one.
TEST_F(StudentReportTest, NoStudentIsRefusedWithItsMessage)
{
    AddEqualsGroup(m_report.m_globalGroups, QStringLiteral("Nobody"), kKind, 3);
    Exec(QStringLiteral("UPDATE [StudentBackground] SET [Gender] = 1 WHERE [Gender] = 3"));
    EXPECT_FALSE(m_report.Compute());
    EXPECT_EQ(
        MessageCount(QStringLiteral("There was no data to compute. Please re-select variables or groups with data.")),
        1);
    EXPECT_FALSE(m_run.calls.contains(QStringLiteral("batch row")));
    EXPECT_TRUE(m_started.isEmpty());
}

// The recorder holds 17 sheets when the run stops, fewer than the 35 of a full run, so nothing was
// written after the refusal. The rows of the earlier sheets were already stored by then and must
// go again, or the tables would keep jobs that belong to no batch.
TEST_F(StudentReportTest, AFailedSheetStopsTheRunWithoutABatchRow)
{
    m_run.failAtSheet = 17;
    EXPECT_FALSE(m_report.Compute());
    EXPECT_EQ(m_run.sheets.size(), 17u);
    EXPECT_FALSE(m_run.calls.contains(QStringLiteral("batch row")));
    EXPECT_TRUE(m_started.isEmpty());
    EXPECT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages.value(0).contains(QStringLiteral("No sheets were queued")));
    EXPECT_FALSE(m_report.IsComputed());
    EXPECT_EQ(ReportsRows(QStringLiteral("Report_Jobs")), 0) << "the sheets before it are taken back";
    EXPECT_EQ(ReportsRows(QStringLiteral("Batch_Jobs")), 0);
}

// A database error in the middle of the run is told as plainly as a refused sheet.
TEST_F(StudentReportTest, AnErrorWhileWritingTheSheetsStopsTheRunAndSaysSo)
{
    // With the table gone the first sheet still reaches the recorder, and storing its row then
    // fails. That is why one sheet is recorded and not none. Only Batch_Jobs can be counted
    // afterwards.
    m_doc.GetReportsDatabase()->Execute(QStringLiteral("DROP TABLE [Report_Jobs]"), dbFailOnError);
    EXPECT_FALSE(m_report.Compute());
    EXPECT_EQ(m_run.sheets.size(), 1u);
    EXPECT_FALSE(m_run.calls.contains(QStringLiteral("batch row")));
    EXPECT_TRUE(m_started.isEmpty());
    EXPECT_EQ(m_messages,
              QStringList{QStringLiteral("The sheets could not be written. No sheets were queued for printing.")});
    EXPECT_EQ(ReportsRows(QStringLiteral("Batch_Jobs")), 0);
}

// The latest point at which writing can fail: all 35 sheets are done and their rows stored. The
// whole set has to be taken back, and the print manager must not be started for it.
TEST_F(StudentReportTest, AFailedBatchRowTakesTheSheetsBack)
{
    m_run.failBatchRow = true;
    EXPECT_FALSE(m_report.Compute());
    EXPECT_EQ(m_run.sheets.size(), 35u);
    EXPECT_EQ(ReportsRows(QStringLiteral("Report_Jobs")), 0);
    EXPECT_TRUE(m_started.isEmpty());
    EXPECT_EQ(m_messages,
              QStringList{QStringLiteral("The print batch could not be written. No sheets were queued for printing.")});
}

// By the time the start fails the sheets and the batch row are complete. Compute therefore returns
// TRUE and the batch row stays, and the user gets one message about the print manager.
TEST_F(StudentReportTest, APrintManagerThatDoesNotStartIsReportedAndTheRunCounts)
{
    m_startWorks = false;
    EXPECT_TRUE(m_report.Compute());
    EXPECT_EQ(MessageCount(CPrintManagerStart::kFailureMessage), 1);
    EXPECT_TRUE(CPrintManagerStart::kFailureMessage.startsWith(
        QStringLiteral("JOV encountered a problem trying to launch the print manager.\n Please make sure")));
    EXPECT_TRUE(m_run.calls.contains(QStringLiteral("batch row")));
}

TEST_F(StudentReportTest, ASecondCursorWithoutTheStudentGivesEmptyValuesAndTheNextStudentIsRight)
{
    // S10 is Alpha in 2002 only: the group holds for its 2002 row and not for its 2003 row.
    Exec(QStringLiteral("UPDATE [AnnualBackground] SET [School ID] = 2 WHERE [Student ID] = 'S10' AND [Year] = 2003"));
    // The filter is built by hand because it tests the school, which belongs to a year's row, and
    // not the gender, which is the same for a student in all years. Only such a group can hold for
    // one cursor and fail for the other.
    CSimpleFilter *pGroup = m_report.m_globalGroups.NewSimpleFilter();
    pGroup->SetName(QStringLiteral("School 1"));
    pGroup->SetColumn(kSchool);
    pGroup->SetOperator(0);
    pGroup->SetValue(1);
    m_report.m_globalGroups.SetCurrentFilter(pGroup);
    ASSERT_TRUE(m_report.Compute());
    // The position is looked up rather than fixed, and -1 stands for not found. The ASSERT below
    // stops the test before a negative index is turned into a huge unsigned one.
    int s10 = -1;
    for (size_t i = 0; i < m_run.sheets.size(); ++i) {
        if (m_run.sheets[i].m_TextField1.text == QStringLiteral("S10"))
            s10 = static_cast<int>(i);
    }
    ASSERT_GE(s10, 0);
    const CStudentSheet &missing = m_run.sheets[static_cast<size_t>(s10)];
    // The entry is still there, holding the invalid value, so the list keeps its length when the
    // second cursor has no row for the student.
    ASSERT_EQ(missing.m_CompareList2.entries.size(), 1u);
    EXPECT_EQ(missing.m_CompareList2.entries[0].priVal, ISRSectionInfo::kInvalidValue);
    EXPECT_EQ(missing.m_FloatingBar.priIndLabel, QStringLiteral("<No Name>"));
    // The second cursor stands at S11 already while the sheet of S10 is filled. If it were moved
    // on regardless, the sheet of S11 would show the values of a later student, so both its score
    // and its name are checked.
    const CStudentSheet &next = m_run.sheets[static_cast<size_t>(s10 + 1)];
    EXPECT_EQ(next.m_TextField1.text, QStringLiteral("S11"));
    EXPECT_EQ(next.m_CompareList2.entries[0].priVal, Score(11, 2003));
    EXPECT_EQ(next.m_FloatingBar.priIndLabel, QStringLiteral("Last11"));
}

// ---------------------------------------------------------------- header and names

TEST(StudentReportKindTest, StudentNames)
{
    // The two parts of a name and the text they give. The comma appears when both parts are there,
    // one part stands alone without it, and with neither a placeholder is shown instead of an
    // empty line.
    struct Case
    {
        const char *last, *first, *expected;
    };
    const Case cases[] = {
        {"Ng", "Ana", "Ng, Ana"}, {"", "Ana", "Ana"}, {"Ng", "", "Ng"}, {"", "", "<No Student Name>"}};
    for (const Case &c : cases)
        EXPECT_EQ(CRptIndividualStudent::StudentName(QString::fromUtf8(c.last), QString::fromUtf8(c.first)),
                  QString::fromUtf8(c.expected));
}

TEST_F(StudentReportTest, HeaderTextsComeFromTheProfileTheDictionaryAndTheSections)
{
    CStudentSheet sheet;
    m_report.m_aSectionInfo[0].ComputeSchoolValues(&m_doc);
    m_report.m_aSectionInfo[1].ComputeSchoolValues(&m_doc);
    m_report.FillSheetHeader(&sheet);
    // No profile has been filled in yet, so the placeholder stands. The name set further down
    // takes its place in the second sheet.
    EXPECT_EQ(sheet.m_Label2, QStringLiteral("<No School Name>"));
    // The C locale gives English month names on whatever machine the test runs, which is how the
    // sheet must show them too.
    const QString today = QLocale::c().toString(QDate::currentDate(), QStringLiteral("MMMM dd, yyyy"));
    EXPECT_EQ(sheet.m_Label3, today);
    const CDatabaseDesc &dictionary = m_doc.m_dictionary;
    EXPECT_EQ(sheet.m_TextField1.title, QStringLiteral("Student ID"));
    EXPECT_EQ(sheet.m_TextField2.title, dictionary.GetColumnDesc(5).GetColName());
    EXPECT_EQ(sheet.m_TextField3.title, dictionary.GetColumnDesc(26).GetColName());
    EXPECT_EQ(sheet.m_TextField4.title, dictionary.GetColumnDesc(1).GetColName());
    EXPECT_EQ(sheet.m_TextField5.title, dictionary.GetColumnDesc(7).GetColName());
    EXPECT_EQ(sheet.m_TextField6.title, dictionary.GetColumnDesc(6).GetColName());
    EXPECT_EQ(sheet.m_Label4, QStringLiteral("Reading"));
    EXPECT_EQ(sheet.m_Label5, QStringLiteral("2002"));
    EXPECT_EQ(sheet.m_TextField7.title, dictionary.GetColumnDesc(kKind).GetColName());
    EXPECT_EQ(sheet.m_Label6, QStringLiteral("Math"));
    EXPECT_EQ(sheet.m_Label7, QStringLiteral("2003"));
    EXPECT_EQ(sheet.m_TextField8.title, QStringLiteral(" ")) << "no heading column: one blank";
    EXPECT_EQ(sheet.m_CompareList1.priLabel, QStringLiteral("Score"));
    EXPECT_EQ(sheet.m_CompareList1.cmpLabel, QStringLiteral("Sch. Mid."));
    EXPECT_EQ(sheet.m_MultiBar.text, dictionary.GetColumnDesc(kScore).GetColName());
    EXPECT_EQ(sheet.m_FloatingBar.text, dictionary.GetColumnDesc(kScore).GetColName());

    // An apostrophe, double quotes, accented letters and a length well over 180 characters: the
    // name has to reach the sheet unchanged, neither cut nor escaped.
    const QString school = QStringLiteral("St. Mary's \"École\" ") + QString(180, QChar(u'é'));
    m_doc.m_schoolProfile.SetUserInfo({{}, {}, {}, {}, {}, school, {}, {}, {}});
    // The comparison chooses the short label: 0 gave "Sch. Mid." for the median above, 1 gives
    // "Sch. Avg." for the average.
    m_report.m_nComparison = 1;
    CStudentSheet second;
    m_report.FillSheetHeader(&second);
    EXPECT_EQ(second.m_Label2, school);
    EXPECT_EQ(second.m_CompareList2.cmpLabel, QStringLiteral("Sch. Avg."));
}

TEST_F(StudentReportTest, StudentFieldsAndNameLabels)
{
    // S2 loses the last name alone and S3 loses both, while S1 stays whole, so one run covers the
    // three forms of the name label.
    Exec(QStringLiteral("UPDATE [StudentBackground] SET [Last Name] = '' WHERE [Student ID] = 'S2'"));
    Exec(
        QStringLiteral("UPDATE [StudentBackground] SET [Last Name] = '', [First Name] = '' WHERE [Student ID] = 'S3'"));
    ASSERT_TRUE(m_report.Compute());
    // The map points into m_run.sheets and is good as long as that vector is left alone; another
    // Compute could move the sheets. Its at() throws for an ID without a sheet, which fails the
    // test instead of adding an empty entry.
    std::map<QString, const CStudentSheet *> byId;
    for (const CStudentSheet &sheet : m_run.sheets)
        byId[sheet.m_TextField1.text] = &sheet;
    EXPECT_EQ(byId.at(QStringLiteral("S1"))->m_Label1, QStringLiteral("Last1, First1"));
    EXPECT_EQ(byId.at(QStringLiteral("S2"))->m_Label1, QStringLiteral("First2"));
    EXPECT_EQ(byId.at(QStringLiteral("S3"))->m_Label1, QStringLiteral("<No Student Name>"));
    // The placeholders differ by place: the sheet's label and the multi bar say "<No Student
    // Name>", the floating bar, which shows the last name, says "<No Name>".
    EXPECT_EQ(byId.at(QStringLiteral("S3"))->m_MultiBar.entries[0].name, QStringLiteral("<No Student Name>"));
    EXPECT_EQ(byId.at(QStringLiteral("S3"))->m_FloatingBar.priIndLabel, QStringLiteral("<No Name>"));
    // Gender is a category: its name; S1 is kind 2.
    EXPECT_EQ(byId.at(QStringLiteral("S1"))->m_TextField2.text, QStringLiteral("Beta"));
    // textSet tells a text that was set, even to nothing, from one that was never touched. The
    // text alone could not show the difference for the eighth field.
    EXPECT_TRUE(byId.at(QStringLiteral("S1"))->m_TextField7.textSet);
    EXPECT_EQ(byId.at(QStringLiteral("S1"))->m_TextField7.text, QStringLiteral("Beta"));
    EXPECT_TRUE(byId.at(QStringLiteral("S1"))->m_TextField8.textSet)
        << "the empty heading still replaces the definition's";
    EXPECT_TRUE(byId.at(QStringLiteral("S1"))->m_TextField8.text.isEmpty());
}

// ---------------------------------------------------------------- values against plain SQL

TEST_F(StudentReportTest, SectionValuesEqualPlainSqlOverTheSameStudentAndGroups)
{
    // Comparison 0 is the median and 1 the average. The flag m_bUseAverage of each section is set
    // along with it, and m_run is replaced so that the second pass does not look at the sheets of
    // the first.
    for (const int comparison : {0, 1}) {
        m_run = RecordedRun();
        m_report.m_nComparison = comparison;
        for (ISRSectionInfo &section : m_report.m_aSectionInfo)
            section.m_bUseAverage = comparison == 1 ? TRUE : FALSE;
        ASSERT_TRUE(m_report.Compute());
        // Whole stored units (a Number's units, a Decimal's hundredths), rounded half away
        // from zero: Beta's 2002 average and median 50.5 show 51, Alpha's average 48.67
        // shows 49 (both were cut).
        auto school = [&](const QString &field, int low, int high, int year) {
            // The limits low and high leave values outside the column's range out of the figure,
            // and the empty condition takes the whole school.
            const double v =
                comparison == 1 ? SqlAverage(field, low, high, year, {}) : SqlMedian(field, low, high, year, {});
            return static_cast<int>(std::round(v));
        };
        // The same figure narrowed to one gender. This is what a comparison group must show,
        // always over the score column and its range of 0 to 100.
        auto group = [&](int kind, int year) {
            const QString condition = QStringLiteral("s.[Gender] = %1").arg(kind);
            const double v = comparison == 1 ? SqlAverage(QStringLiteral("NRT Math"), 0, 100, year, condition)
                                             : SqlMedian(QStringLiteral("NRT Math"), 0, 100, year, condition);
            return static_cast<int>(std::round(v));
        };
        for (const CStudentSheet &sheet : m_run.sheets) {
            // IDs are "S" and a number, so "S12" gives 12, from which the fixture's formulas give
            // the student's stored values.
            const int i = sheet.m_TextField1.text.mid(1).toInt();
            const std::vector<CSheetCompareEntry> &list1 = sheet.m_CompareList1.entries;
            ASSERT_EQ(list1.size(), 2u);
            // Student 5 has no usable score in 2002, and the sheet must carry the invalid marker
            // for it, not the number that is stored or a zero. In 2003 the score of the same
            // student is valid, so the second section needs no such case.
            const int score2002 = i == 5 ? ISRSectionInfo::kInvalidValue : Score(i, 2002);
            EXPECT_EQ(list1[0], (CSheetCompareEntry{QStringLiteral("NRT Math"), score2002,
                                                    school(QStringLiteral("NRT Math"), 0, 100, 2002), 0}));
            // The Decimal in hundredths, with its two decimals.
            EXPECT_EQ(list1[1].priVal, Decimal(i, 2002) <= 400 ? Decimal(i, 2002) : ISRSectionInfo::kInvalidValue);
            // The range of 0 to 400 is 0.00 to 4.00 in hundredths. A value above it counts neither
            // for the student, who gets the invalid marker, nor in the school's figure.
            EXPECT_EQ(list1[1].cmpVal, school(QStringLiteral("Optional Decimal Score 1"), 0, 400, 2002));
            EXPECT_EQ(list1[1].sort, 1);
            EXPECT_EQ(list1[1].decimals, 2);

            const std::vector<CSheetMultiBarEntry> &bars = sheet.m_MultiBar.entries;
            ASSERT_EQ(bars.size(), 3u) << "the student, then the two groups";
            // The student's bar carries white and comes first, the groups carry 0 and follow in
            // their order, which the last number of each entry keeps. It shows the same score as
            // the first list, so both must treat student 5 alike.
            EXPECT_EQ(bars[0], (CSheetMultiBarEntry{QStringLiteral("Last%1").arg(i),
                                                    i == 5 ? ISRSectionInfo::kInvalidValue : Score(i, 2002),
                                                    RGB(255, 255, 255), 0}));
            EXPECT_EQ(bars[1], (CSheetMultiBarEntry{QStringLiteral("Alpha kids"), group(1, 2002), 0, 1}));
            EXPECT_EQ(bars[2], (CSheetMultiBarEntry{QStringLiteral("Beta kids"), group(2, 2002), 0, 2}));

            EXPECT_EQ(sheet.m_CompareList2.entries[0].priVal, Score(i, 2003));
            EXPECT_EQ(sheet.m_FloatingBar.priIndValue, Score(i, 2003));
            ASSERT_EQ(sheet.m_FloatingBar.indicators.size(), 1u);
            // The second section has one visible group, kind 3, and takes its figure from 2003,
            // the year of that section, not from 2002 like the bars above.
            EXPECT_EQ(sheet.m_FloatingBar.indicators[0],
                      (CSheetFloatIndicator{QStringLiteral("Gamma kids"), group(3, 2003), 1}));
        }
    }
}

TEST_F(StudentReportTest, MultiBarSettingsAndColours)
{
    ASSERT_TRUE(m_report.Compute());
    // These settings come from the section and not from the student, so one sheet is enough. The
    // scale runs from 0 to 100, the valid range of the score.
    const CSheetMultiBar &bar = m_run.sheets.front().m_MultiBar;
    EXPECT_EQ(bar.min, 0);
    EXPECT_EQ(bar.max, 100);
    EXPECT_EQ(bar.biColor, 1);
    EXPECT_EQ(bar.priColor, RGB(89, 137, 20));
    EXPECT_EQ(bar.cmpColor, RGB(210, 237, 160));
}

TEST_F(StudentReportTest, SlicesBecomeSectionsFromTheTopSlice)
{
    ISRSectionInfo &section = m_report.m_aSectionInfo[1];
    // Slices are given from the bottom, sections come from the top. Each section reaches from the
    // upper end of the slice below it to its own upper end: 39 - 29, 29 - 19 and 19 - 9 give 10,
    // and the lowest has 9 - 0 = 9. Together they are 39, exactly the range from min to max, so
    // the bar is filled without a gap.
    SetSlices(section, {{0, 9}, {10, 19}, {20, 29}, {30, 39}});
    CSheetFloatingBar bar;
    section.FillFloatingBar(&m_doc.m_dictionary, nullptr, &bar, nullptr);
    EXPECT_EQ(bar.min, 0);
    EXPECT_EQ(bar.max, 39);
    const std::vector<CSheetFloatSection> expected = {{QStringLiteral("Band 4"), RGB(51, 153, 204), 10, 0},
                                                      {QStringLiteral("Band 3"), RGB(0, 204, 0), 10, 1},
                                                      {QStringLiteral("Band 2"), RGB(255, 204, 0), 10, 2},
                                                      {QStringLiteral("Band 1"), RGB(255, 51, 51), 9, 3}};
    EXPECT_EQ(bar.sections, expected);
    EXPECT_EQ(bar.priIndValue, ISRSectionInfo::kInvalidValue) << "no row: no value";
    EXPECT_EQ(bar.priInd, 1);
    const COLORREF colours[] = {RGB(255, 51, 51),  RGB(255, 204, 0),   RGB(0, 204, 0),
                                RGB(51, 153, 204), RGB(170, 100, 155), RGB(128, 0, 148)};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ISRSectionInfo::GetSliceColor(i), colours[i]);
    // The index wraps around: 6 takes the first colour again, so any number of slices gets a
    // colour.
    EXPECT_EQ(ISRSectionInfo::GetSliceColor(6), colours[0]) << "more slices than colours";
}

TEST_F(StudentReportTest, DecimalSlicesKeepTheirHundredthsAndSpanTheirEdgesInWholeUnits)
{
    // 0.00-0.99, 1.00-2.49, 2.50-4.00 on a 0.00-4.00 scale, in hundredths from the top.
    ISRSectionInfo &section = m_report.m_aSectionInfo[1];
    // The column is changed before the bar is filled, because the number of decimals comes from
    // the column. The sizes follow the upper ends as before: 400 - 249 = 151, 249 - 99 = 150 and
    // 99 - 0 = 99, which add up to 400.
    section.m_nChartColumn = kDecimal;
    SetSlices(section, {{0, 99}, {100, 249}, {250, 400}});
    CStudentSheet sheet;
    // A reference into the sheet, not a copy: ToWholeUnits below works on the whole sheet, and its
    // result is then read through the same name.
    CSheetFloatingBar &bar = sheet.m_FloatingBar;
    section.FillFloatingBar(&m_doc.m_dictionary, nullptr, &bar, nullptr);
    EXPECT_EQ(bar.min, 0);
    EXPECT_EQ(bar.max, 400);
    EXPECT_EQ(bar.decimals, 2);
    EXPECT_EQ(bar.sections, (std::vector<CSheetFloatSection>{{QStringLiteral("Band 3"), RGB(0, 204, 0), 151, 0},
                                                             {QStringLiteral("Band 2"), RGB(255, 204, 0), 150, 1},
                                                             {QStringLiteral("Band 1"), RGB(255, 51, 51), 99, 2}}));

    // For a reports database without decimals: the edges show 0, 1, 2 and 4 in whole units,
    // so the sections are 2, 1 and 1 high and fill the scale (each size rounded alone would
    // add up to 5 over a range of 4).
    sheet.ToWholeUnits();
    EXPECT_EQ(bar.min, 0);
    EXPECT_EQ(bar.max, 4);
    EXPECT_EQ(bar.decimals, 0);
    EXPECT_EQ(bar.sections, (std::vector<CSheetFloatSection>{{QStringLiteral("Band 3"), RGB(0, 204, 0), 2, 0},
                                                             {QStringLiteral("Band 2"), RGB(255, 204, 0), 1, 1},
                                                             {QStringLiteral("Band 1"), RGB(255, 51, 51), 1, 2}}));
}

TEST_F(StudentReportTest, HiddenComparisonGroupsGiveNoValues)
{
    // A section made from scratch has no visible comparison group. ComputeGroupValues returns
    // FALSE for it, and the bar can still be filled: it then holds the student's entry and nothing
    // else.
    ISRSectionInfo section;
    section.m_nChartColumn = kScore;
    section.m_nSectionYear = 2002;
    EXPECT_FALSE(section.ComputeGroupValues(&m_doc));
    CSheetMultiBar bar;
    section.FillMultiBar(&m_doc.m_dictionary, nullptr, &bar, nullptr);
    ASSERT_EQ(bar.entries.size(), 1u) << "only the student";
}

// ---------------------------------------------------------------- stored form

TEST_F(StudentReportTest, StoredFormAndDuplicateKeepBothSectionsAndTheComparison)
{
    m_report.m_nComparison = 1;
    m_report.SetName(QStringLiteral("Spring sheets"));
    // Store and Duplicate are two separate ways to carry a report over, and a new field must be
    // added to both. The loaded report and the copy therefore go through the same comparison with
    // the original.
    const QByteArray bytes = Store(m_report);
    std::unique_ptr<CRptIndividualStudent> pLoaded = Load<CRptIndividualStudent>(bytes);
    ASSERT_TRUE(pLoaded);
    std::unique_ptr<CReport> pDuplicate = m_report.Duplicate();
    auto *pCopy = dynamic_cast<CRptIndividualStudent *>(pDuplicate.get());
    ASSERT_TRUE(pCopy);
    for (const CRptIndividualStudent *pReport : {static_cast<const CRptIndividualStudent *>(pLoaded.get()),
                                                 static_cast<const CRptIndividualStudent *>(pCopy)}) {
        EXPECT_EQ(pReport->m_nComparison, 1);
        for (int s = 0; s < 2; ++s) {
            const ISRSectionInfo &a = m_report.m_aSectionInfo[static_cast<size_t>(s)];
            const ISRSectionInfo &b = pReport->m_aSectionInfo[static_cast<size_t>(s)];
            EXPECT_EQ(b.m_strSectionTitle, a.m_strSectionTitle);
            EXPECT_EQ(b.m_nSectionYear, a.m_nSectionYear);
            EXPECT_EQ(b.m_nHeadingColumn, a.m_nHeadingColumn);
            EXPECT_EQ(b.m_aColumns, a.m_aColumns);
            EXPECT_EQ(b.m_nChartKind, a.m_nChartKind);
            EXPECT_EQ(b.m_nChartColumn, a.m_nChartColumn);
            EXPECT_EQ(b.m_SlicedVariable.GetSliceCount(), a.m_SlicedVariable.GetSliceCount());
            std::vector<CFilter *> groups;
            CFilterCriteria visible;
            visible.SetVisible(TRUE);
            // Hidden groups are passed over by the visible criterion, which leaves the two groups
            // of the first section and the one of the second. The vector is made anew for each
            // section, so the counts do not add up.
            b.m_ComparisonGroups.FindFilters(groups, visible);
            EXPECT_EQ(groups.size(), s == 0 ? 2u : 1u);
        }
    }
    EXPECT_EQ(pLoaded->GetName(), QStringLiteral("Spring sheets"));
    // A loaded report keeps its name, while a duplicate gets "Copy of " in front.
    EXPECT_EQ(pCopy->GetName(), QStringLiteral("Copy of Spring sheets"));
    // Storing the loaded report again must give the same bytes. This also catches stored fields
    // that are not compared one by one above.
    EXPECT_EQ(Store(*pLoaded), bytes);
}

TEST_F(StudentReportTest, UsesTheColumnsOfBothSections)
{
    // The three columns play different parts in the sections: kKind is a heading, kDecimal stands
    // in the list of values and kScore is charted. The school is in neither section, so it must
    // not count as used.
    EXPECT_TRUE(m_report.UsesVariable(kKind));
    EXPECT_TRUE(m_report.UsesVariable(kDecimal));
    EXPECT_TRUE(m_report.UsesVariable(kScore));
    EXPECT_FALSE(m_report.UsesVariable(kSchool));
}
