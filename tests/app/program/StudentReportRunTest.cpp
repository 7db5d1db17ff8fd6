// The individual student report run as the program runs it: the writer the program joins in,
// the project's own report database made from the shipped template, and the print manager's
// start recorded instead of done.

#include "../studentreports/StudentReportFixture.h"

#include "app/program/JOVProgram.h"
#include "rctrllib/Ink.h"
#include "rctrllib/ReportTree.h"
#include "rctrllib/SqlRows.h"

#include "rctrllib/RCtrlCompareList.h"
#include "rctrllib/RCtrlFloatBar.h"
#include "rctrllib/RCtrlLabel.h"
#include "rctrllib/RCtrlLayout.h"
#include "rctrllib/RCtrlMultiBar.h"
#include "rctrllib/RCtrlReport.h"
#include "rctrllib/RCtrlTextField.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/DrawnTexts.h"
#include "xrpt/ERIndividualStudent.h"

#include <cmath>
#include <map>
#include <set>

namespace {

const QString kReportID = QString::fromLatin1(kIndividualStudentReportID);
// The tables that hold a sheet's values, with the job's ID as [Instance ID]. The tests add up
// their rows to see that a sheet is whole, and count them again to see that nothing is left after
// a failed run.
const QStringList kInstanceTables = {QStringLiteral("_DATA_Label"), QStringLiteral("_DATA_TextField"),
                                     QStringLiteral("_DATA_CompareList"), QStringLiteral("_DATA_MultiBar"),
                                     QStringLiteral("_DATA_FloatBar")};

} // namespace

// Thirty students of school 1 with a row in both years, picked by a group; the report's
// writer, confirmation and print manager start as the program lends them.
class StudentReportRunTest : public StudentReportTest
{
protected:
    void SetUp() override
    {
        StudentReportTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // asked for here before its data is used.
        if (HasFatalFailure())
            return;
        // Moves two students to another school. The group on school 1 set below then leaves the
        // thirty that the count of m_expected asks for.
        Exec(QStringLiteral("UPDATE [AnnualBackground] SET [School ID] = 2 WHERE [Student ID] IN ('S32', 'S33')"));
        // Puts an apostrophe, double quotes and accented letters into one name, to show that they
        // pass through SQL and onto the sheet unchanged. The doubled apostrophe is SQL's way of
        // writing one.
        Exec(QStringLiteral("UPDATE [StudentBackground] SET [Last Name] = 'O''Brien-Müller \"Jr.\"', "
                            "[First Name] = 'Zoë' WHERE [Student ID] = 'S1'"));
        // A last name of 200 wide letters cannot fit its place. The margin check on the drawn page
        // later shows whether it runs out of the frame.
        Exec(QStringLiteral("UPDATE [StudentBackground] SET [Last Name] = '%1' WHERE [Student ID] = 'S10'")
                 .arg(QString(200, QChar(u'W'))));
        m_doc.m_schoolProfile.SetUserInfo({{}, {}, {}, {}, {}, m_school, {}, {}, {}});
        AddEqualsGroup(m_report.m_globalGroups, QStringLiteral("School 1"), kSchool, 1);
        // Medians, as the wizard sets the sections for the comparison with the school's middle.
        m_report.m_nComparison = 0;
        for (ISRSectionInfo &section : m_report.m_aSectionInfo)
            section.m_bUseAverage = FALSE;
        // Read after the two students have been moved, or they would be counted too. The order of
        // this list is the order in which the sheets are expected.
        m_expected = StudentsOfBothYears(2002, 2003, QStringLiteral("a.[School ID] = 1"));
        ASSERT_EQ(m_expected.size(), 30);

        // Joins the program's writer in first. The services are then copied, two of them replaced
        // and the whole set handed back, so the real writer stays in use while confirmation and
        // program start are recorded. Joining afterwards could put the program's own versions
        // back.
        CJOVProgram::JoinStudentReports(nullptr);
        CStudentReportServices services = StudentReportServices();
        services.confirm = [this](const QString &text) {
            m_confirmTexts << text;
            return ISRPrintChoice::Print;
        };
        // Each start adds the program, its arguments and the folder to one flat list. Returning
        // true tells the report that the start succeeded, though nothing is run.
        services.startProgram = [this](const QString &program, const QStringList &arguments, const QString &folder) {
            m_started << program << arguments << folder;
            return true;
        };
        SetStudentReportServices(std::move(services));
    }

    // Uses its own read-only connection to the reports database, so it sees what has been
    // committed and not the pending rows of a run. Columns come back separated by | and rows by
    // line breaks, which the tests rely on when they split the job IDs.
    QString Reports(const QString &sql)
    {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(QFile::encodeName(m_doc.GetReportsDatabase()->GetName()).constData(), &db, SQLITE_OPEN_READONLY,
                        nullptr);
        const QString rows = SqlRows(db, sql.toUtf8().constData());
        sqlite3_close(db);
        return rows;
    }

    // The texts of a loaded sheet as drawn onto a page at 96 dpi, in drawing order.
    static QStringList DrawnPageTexts(CRCtrlReport &report)
    {
        // The sheet is 1000 by 750 hundredths of an inch, which at 96 dots per inch makes 960 by
        // 720 pixels; 4 more are added each way.
        DrawnTexts page(1000 * 96 / 100 + 4, 750 * 96 / 100 + 4, 96);
        {
            // The inner block ends the device context, and with it the drawing, before the texts
            // are read.
            CDC dc(page);
            report.m_pBaseLayout->Draw(&dc, CRect(0, 0, 1000, 750));
        }
        return page.all();
    }

    // Cuts the median down to a whole number, so 56.5 becomes 56. The limits 0 and 100 are passed
    // along as the range of valid scores. The decimal test has a median of its own that rounds
    // instead.
    int Median(int year, const QString &condition)
    {
        return static_cast<int>(std::trunc(SqlMedian(QStringLiteral("NRT Math"), 0, 100, year, condition)));
    }

    const QString m_school = QStringLiteral("Lincoln \"Élémentaire\" d'Été School");
    QStringList m_expected;
};

TEST_F(StudentReportRunTest, ThirtyStudentsMakeThirtyWholeJobsAndOnePendingBatchThatDrawTheirValues)
{
    ASSERT_TRUE(m_report.Compute()) << m_messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m_confirmTexts,
              QStringList{QStringLiteral("The report will print 30 Individual Student Report Sheets.")});
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(QLatin1Char('\n')).toStdString();

    const QString batch = Reports(QStringLiteral("SELECT [Batch ID] FROM [Batch_Jobs]"));
    ASSERT_EQ(Reports(QStringLiteral("SELECT COUNT(*), [Status_Text] FROM [Batch_Jobs]")), QStringLiteral("1|Pending"));
    EXPECT_EQ(
        Reports(QStringLiteral("SELECT COUNT(*) FROM [Report_Jobs] WHERE [Batch ID] = '%1' AND [Report ID] = '%2' "
                               "AND [Status_Text] = 'Pending'")
                    .arg(batch, kReportID)),
        QStringLiteral("30"));
    // Ordering by rowid gives the jobs in the order they were written, which lets job n be
    // compared with student n of m_expected.
    const QStringList jobs = Reports(QStringLiteral("SELECT [Job ID] FROM [Report_Jobs] ORDER BY rowid")).split(u'\n');
    ASSERT_EQ(jobs.size(), 30);
    // A whole sheet has 19 rows over the five instance tables. Counting for each job shows a sheet
    // written in part, which a grand total could hide.
    for (const QString &job : jobs) {
        int rows = 0;
        for (const QString &table : kInstanceTables)
            rows +=
                Reports(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [Instance ID] = '%2'").arg(table, job)).toInt();
        EXPECT_EQ(rows, 19) << job.toStdString();
    }
    // Three entries mean one start with a single argument. That argument, the middle entry, is the
    // path of the reports database.
    ASSERT_EQ(m_started.size(), 3);
    EXPECT_EQ(m_started[1], m_doc.GetReportsDatabase()->GetName());

    // The comparison values are worked out from the raw data once, since they are the same on all
    // sheets. An empty condition takes no group, which gives the school's own value.
    const int alpha2002 = Median(2002, QStringLiteral("s.[Gender] = 1"));
    const int school2002 = Median(2002, {});
    const int gamma2003 = Median(2003, QStringLiteral("s.[Gender] = 3"));
    const QString pages = QDir::current().filePath(QStringLiteral("student_sheets"));
    ASSERT_TRUE(QDir().mkpath(pages));
    bool sawMissing = false;
    for (int n = 0; n < jobs.size(); ++n) {
        CRCtrlReport report;
        ASSERT_EQ(report.Load(m_doc.GetReportsDatabase(), kReportID, jobs[n]), RC_OK) << n;
        // Controls are looked up by name. Asking the map for a name that is not on the sheet would
        // add a null pointer, and the static casts check nothing, so names and kinds have to match
        // the report template.
        std::map<QString, CRCtrl *> c;
        CollectControls(report.m_pBaseLayout, c);
        const QString id = static_cast<CRCtrlTextField *>(c["StudentID"])->m_strText;
        EXPECT_EQ(id, m_expected[n]) << "sheets follow the students in order";
        const QString where = QStringLiteral("[Student ID] = '%1'").arg(id);
        const QStringList names = Raw().Texts(QStringLiteral("SELECT [Last Name] || ', ' || [First Name] FROM "
                                                             "[StudentBackground] WHERE ") +
                                              where);
        EXPECT_EQ(static_cast<CRCtrlLabel *>(c["StudentName"])->m_strText, names.value(0));
        EXPECT_EQ(static_cast<CRCtrlLabel *>(c["SchoolName"])->m_strText, m_school);
        const int score2002 = static_cast<int>(
            Raw().Scalar(QStringLiteral("SELECT [NRT Math] FROM [AnnualOutcome] WHERE [Year] = 2002 AND ") + where));
        const int score2003 = static_cast<int>(
            Raw().Scalar(QStringLiteral("SELECT [NRT Math] FROM [AnnualOutcome] WHERE [Year] = 2003 AND ") + where));
        // A score outside 0 to 100 counts as no score. The sheet then has to carry kInvalidValue
        // and not the stored number, in the list as well as in the chart.
        const bool valid2002 = score2002 >= 0 && score2002 <= 100;

        int value = 0;
        auto *list = static_cast<CRCtrlCompareList *>(c["Section1List"]);
        ASSERT_EQ(list->GetItemCount(), 2);
        list->GetItemPriVal(0, value);
        EXPECT_EQ(value, valid2002 ? score2002 : ISRSectionInfo::kInvalidValue) << id.toStdString();
        list->GetItemCmpVal(0, value);
        EXPECT_EQ(value, school2002);
        auto *bar = static_cast<CRCtrlMultiBar *>(c["Section1Chart"]);
        ASSERT_EQ(bar->GetBarCount(), 3);
        bar->GetBarValue(0, value);
        EXPECT_EQ(value, valid2002 ? score2002 : ISRSectionInfo::kInvalidValue) << id.toStdString();
        bar->GetBarValue(1, value);
        EXPECT_EQ(value, alpha2002);
        if (!valid2002) {
            // Drawn alone into 4 by 3 inches (three bars 73 wide from x 97, 197 and 297, on
            // y 220): the student's place stays empty and its value says there is no score.
            Canvas canvas(410, 310, 100);
            bar->Draw(&canvas.dc(), CRect(0, 0, 400, 300));
            const QImage image = canvas.image();
            // Looks at the middle of a bar, 5 above its foot: 97 + 36 = 133 for the student and
            // 197 + 36 = 233 for the first group, with 2 added for the canvas offset. White at the
            // first point means that no bar was drawn there.
            EXPECT_EQ(image.pixel(2 + 133, 2 + 215) & 0xFFFFFF, 0xFFFFFFu) << id.toStdString();
            EXPECT_NE(image.pixel(2 + 233, 2 + 215) & 0xFFFFFF, 0xFFFFFFu) << "the groups' bars stay";
            DrawnTexts texts(410, 310, 100);
            {
                CDC dc(texts);
                bar->Draw(&dc, CRect(0, 0, 400, 300));
            }
            const QStringList drawn = texts.all();
            const QString last =
                Raw().Texts(QStringLiteral("SELECT [Last Name] FROM [StudentBackground] WHERE ") + where).value(0);
            // The texts come in drawing order and a bar's value directly follows its name, so the
            // entry after the student's last name has to be the dashes.
            const qsizetype name = drawn.indexOf(last);
            ASSERT_GE(name, 0) << drawn.join(u'|').toStdString();
            EXPECT_EQ(drawn.value(name + 1), QStringLiteral("--")) << drawn.join(u'|').toStdString();
            sawMissing = true;
        }
        auto *floating = static_cast<CRCtrlFloatBar *>(c["Section2Chart"]);
        // The second section uses the 2003 score, which is compared as stored, without the range
        // check applied to 2002.
        EXPECT_EQ(floating->GetPriIndValue(), score2003) << id.toStdString();
        EXPECT_EQ(floating->GetSectionCount(), 4);
        ASSERT_EQ(floating->GetCmpIndCount(), 1);
        floating->GetCmpIndValue(0, value);
        EXPECT_EQ(value, gamma2003);

        // The awkward names, one plain sheet and one without a score.
        if (id == QStringLiteral("S1") || id == QStringLiteral("S10") || id == QStringLiteral("S2") ||
            id == QStringLiteral("S5")) {
            const QImage page = DrawPage(report, 96);
            EXPECT_TRUE(page.save(QDir(pages).filePath(id + QStringLiteral(".png"))));
            // Nothing is drawn in the page's right margin, beside the sections' frames.
            int inked = 0;
            // Counts the pixels that are not white in a strip at the right edge, from x 945 to the
            // end of the picture and over the height of the sections. One pixel is enough to fail,
            // as when the 200-letter name is not cut off at its frame.
            for (int y = 240; y < 690; ++y) {
                for (int x = 945; x < page.width(); ++x)
                    inked += page.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
            }
            EXPECT_EQ(inked, 0) << id.toStdString();
        }
    }
    // Without this, data in which every student had a score would skip the checks on empty bars
    // and still pass.
    EXPECT_TRUE(sawMissing) << "a student without a 2002 score is among the sheets";
}

TEST_F(StudentReportRunTest, AFailureAtTheSeventeenthStudentLeavesNothingOfTheRunAndSaysSo)
{
    // The trigger stops an insert into the float bar table once 17 jobs exist, so sixteen sheets
    // are written and the seventeenth breaks off after its job row. ABORT undoes just the failing
    // statement and leaves the transaction open, so the earlier sheets disappear only if the run
    // itself rolls back.
    m_doc.GetReportsDatabase()->Execute(
        QStringLiteral("CREATE TRIGGER [stop17] BEFORE INSERT ON [_DATA_FloatBar] WHEN (SELECT COUNT(*) FROM "
                       "[Report_Jobs]) >= 17 BEGIN SELECT RAISE(ABORT, 'disk full'); END"),
        dbFailOnError);
    EXPECT_FALSE(m_report.Compute());
    // Index 16 is the seventeenth student, the one whose sheet broke off, and the message has to
    // name that student.
    EXPECT_EQ(m_messages, QStringList{QStringLiteral("The sheet of student %1 could not be written. No sheets were "
                                                     "queued for printing.")
                                          .arg(m_expected[16])});
    EXPECT_TRUE(m_started.isEmpty());
    EXPECT_EQ(Reports(QStringLiteral("SELECT COUNT(*) FROM [Report_Jobs]")), QStringLiteral("0"));
    EXPECT_EQ(Reports(QStringLiteral("SELECT COUNT(*) FROM [Batch_Jobs]")), QStringLiteral("0"));
    for (const QString &table : kInstanceTables) {
        EXPECT_EQ(Reports(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table)), QStringLiteral("0"))
            << table.toStdString();
    }

    // Nothing is left open on any of the project's databases: the same run goes through
    // whole once the fault is gone.
    EXPECT_NE(sqlite3_get_autocommit(m_doc.GetReportsDatabase()->Handle()), 0);
    EXPECT_NE(sqlite3_get_autocommit(m_doc.GetDatabase()->Handle()), 0);
    m_doc.GetReportsDatabase()->Execute(QStringLiteral("DROP TRIGGER [stop17]"), dbFailOnError);
    // The first run's message is cleared so that a failure of the second run is reported by
    // itself. The count of exactly 30 jobs also shows that the first run added none.
    m_messages.clear();
    ASSERT_TRUE(m_report.Compute()) << m_messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Reports(QStringLiteral("SELECT COUNT(*) FROM [Report_Jobs]")), QStringLiteral("30"));
    EXPECT_EQ(Reports(QStringLiteral("SELECT COUNT(*), [Status_Text] FROM [Batch_Jobs]")), QStringLiteral("1|Pending"));
}

// A Decimal variable is stored in hundredths and shows two decimals, as in every report: the
// sheet's integers carry hundredths and its controls write them with two decimals, the
// student's, the school's and the groups' values and the scales alike (S31's 0.50 in 2002,
// S16's 3.50 in 2003). A student without a valid value (S7 in 2003) has no mark and dashes.
TEST_F(StudentReportRunTest, DecimalVariablesGoOnTheSheetWithTheirTwoDecimals)
{
    // The value lies far above the top of the scale, 400 hundredths, so S7 has a score stored for
    // 2003 but none that is valid.
    Exec(QStringLiteral("UPDATE [AnnualOutcome] SET [Optional Decimal Score 1] = 2000000000 WHERE [Year] = 2003 AND "
                        "[Student ID] = 'S7'"));
    ISRSectionInfo &first = m_report.m_aSectionInfo[0];
    first.m_nChartColumn = kDecimal;
    ISRSectionInfo &second = m_report.m_aSectionInfo[1];
    // Puts the decimal column before the whole-number one, so in the second list item 0 is the
    // decimal and item 1 the score. In the first section, left as it was, the decimal is item 1.
    second.m_aColumns = {kDecimal, kScore};
    second.m_nChartColumn = kDecimal;
    // 0.00-1.00, 1.01-2.00, 2.01-3.00, 3.01-4.00
    SetSlices(second, {{0, 100}, {101, 200}, {201, 300}, {301, 400}});
    ASSERT_TRUE(m_report.Compute()) << m_messages.join(QLatin1Char('\n')).toStdString();

    const QString field = QStringLiteral("Optional Decimal Score 1");
    // Hundredths, the statistic rounded half away from zero; and their text through SQL.
    auto median = [&](int year, const QString &condition) {
        return static_cast<int>(std::round(SqlMedian(field, 0, 400, year, condition)));
    };
    // Lets SQL write the text so that the expected form does not come from the code under test: 50
    // hundredths become 0.50.
    auto text = [&](int hundredths) {
        return Raw().Texts(QStringLiteral("SELECT printf('%.2f', %1 / 100.0)").arg(hundredths)).value(0);
    };
    const int school2002 = median(2002, {});
    const int school2003 = median(2003, {});
    const int alpha2002 = median(2002, QStringLiteral("s.[Gender] = 1"));
    const int beta2002 = median(2002, QStringLiteral("s.[Gender] = 2"));
    const int gamma2003 = median(2003, QStringLiteral("s.[Gender] = 3"));
    const QString pages = QDir::current().filePath(QStringLiteral("student_sheets"));
    ASSERT_TRUE(QDir().mkpath(pages));

    const QStringList jobs = Reports(QStringLiteral("SELECT [Job ID] FROM [Report_Jobs] ORDER BY rowid")).split(u'\n');
    ASSERT_EQ(jobs.size(), 30);
    std::set<int> halves;
    bool sawMissing = false;
    for (const QString &job : jobs) {
        CRCtrlReport report;
        ASSERT_EQ(report.Load(m_doc.GetReportsDatabase(), kReportID, job), RC_OK);
        std::map<QString, CRCtrl *> c;
        CollectControls(report.m_pBaseLayout, c);
        const QString id = static_cast<CRCtrlTextField *>(c["StudentID"])->m_strText;
        // Gives the student's value in hundredths, or kInvalidValue outside 0 to 400. On the way
        // it notes the year of any stored value that ends in 50, such as 50 or 350, so that the
        // test can show at its end that half-way values occurred in both years.
        auto student = [&](int year) {
            const QString where =
                QStringLiteral(" FROM [AnnualOutcome] WHERE [Year] = %1 AND [Student ID] = '%2'").arg(year).arg(id);
            const int stored = static_cast<int>(Raw().Scalar(QStringLiteral("SELECT [%1]").arg(field) + where));
            if (stored % 100 == 50)
                halves.insert(year);
            return stored >= 0 && stored <= 400 ? stored : ISRSectionInfo::kInvalidValue;
        };
        const int student2002 = student(2002);
        const int student2003 = student(2003);

        int value = 0;
        auto *list1 = static_cast<CRCtrlCompareList *>(c["Section1List"]);
        ASSERT_EQ(list1->GetItemCount(), 2);
        list1->GetItemPriVal(1, value);
        EXPECT_EQ(value, student2002) << id.toStdString();
        list1->GetItemCmpVal(1, value);
        EXPECT_EQ(value, school2002);

        auto *bar = static_cast<CRCtrlMultiBar *>(c["Section1Chart"]);
        EXPECT_EQ(bar->GetMin(), 0);
        EXPECT_EQ(bar->GetMax(), 400);
        ASSERT_EQ(bar->GetBarCount(), 3);
        // The bars stand in this order: the student, then the group with gender 1, then the one
        // with gender 2. All three are 2002 values.
        const int bars[] = {student2002, alpha2002, beta2002};
        for (int b = 0; b < 3; ++b) {
            bar->GetBarValue(b, value);
            EXPECT_EQ(value, bars[b]) << id.toStdString() << " bar " << b;
        }

        auto *list2 = static_cast<CRCtrlCompareList *>(c["Section2List"]);
        ASSERT_EQ(list2->GetItemCount(), 2);
        list2->GetItemPriVal(0, value);
        EXPECT_EQ(value, student2003) << id.toStdString();
        list2->GetItemCmpVal(0, value);
        EXPECT_EQ(value, school2003);
        // The Number column beside it keeps its stored value and whole units.
        list2->GetItemPriVal(1, value);
        EXPECT_EQ(value, Raw().Scalar(QStringLiteral("SELECT [NRT Math] FROM [AnnualOutcome] WHERE [Year] = 2003 AND "
                                                     "[Student ID] = '%1'")
                                          .arg(id)));

        auto *floating = static_cast<CRCtrlFloatBar *>(c["Section2Chart"]);
        EXPECT_EQ(floating->GetMin(), 0);
        EXPECT_EQ(floating->GetMax(), 400);
        EXPECT_EQ(floating->GetPriIndValue(), student2003) << id.toStdString();
        ASSERT_EQ(floating->GetSectionCount(), 4);
        for (int s = 0; s < 4; ++s) {
            // The edges 0, 100, 200, 300 and 400 cut the scale into four equal parts. Although a
            // slice starts at 101, its size counts from the end of the one before, 200 - 100 =
            // 100.
            floating->GetSectionSize(s, value);
            EXPECT_EQ(value, 100) << "one unit a slice, in hundredths: section " << s;
        }
        ASSERT_EQ(floating->GetCmpIndCount(), 1);
        floating->GetCmpIndValue(0, value);
        EXPECT_EQ(value, gamma2003);

        // What the page says: each value as SQL writes it with two decimals, the scales from
        // 0.00 to 4.00, and dashes for a value that is not there.
        const QStringList drawn = DrawnPageTexts(report);
        auto times = [&](const QString &t) { return static_cast<int>(drawn.count(t)); };
        // The top label of each of the two scales and nothing else may read 4.00. The zero label
        // is asked for at least twice, since a value on the sheet may be 0.00 as well.
        EXPECT_EQ(times(QStringLiteral("4.00")), 2) << id.toStdString();
        EXPECT_EQ(times(QStringLiteral("0.00")) >= 2, true) << id.toStdString();
        EXPECT_TRUE(drawn.contains(text(school2002))) << id.toStdString();
        EXPECT_TRUE(drawn.contains(text(alpha2002)) && drawn.contains(text(beta2002))) << id.toStdString();
        EXPECT_GE(times(text(student2002)), 2) << id.toStdString() << ": the list and the bar";
        if (student2003 == ISRSectionInfo::kInvalidValue) {
            sawMissing = true;
            // The count compares whole texts, so dashes with a trailing blank and without one are
            // different entries and have to be added up.
            EXPECT_GE(times(QStringLiteral("-- ")) + times(QStringLiteral("--")), 2)
                << "the list and the slice bar say there is no score";
        } else {
            EXPECT_GE(times(text(student2003)), 2) << id.toStdString() << ": the list and the slice bar";
        }
        if (id == QStringLiteral("S31") || id == QStringLiteral("S7")) {
            EXPECT_TRUE(DrawPage(report, 96).save(QDir(pages).filePath(id + QStringLiteral("-decimal.png"))));
            // Both 0.00-4.00 scales tick every 0.50, in their places on the sheet: 430 by 220.
            for (CRCtrl *chart : {c["Section1Chart"], c["Section2Chart"]}) {
                Canvas canvas(434, 224, 100);
                chart->Draw(&canvas.dc(), CRect(0, 0, 430, 220));
                // From 0.00 to 4.00 in steps of 0.50 there are eight steps, and with both ends
                // nine marks.
                EXPECT_EQ(TickMarkRows(canvas.image()).size(), 9u) << chart->m_strName.toStdString();
            }
        }
    }
    EXPECT_EQ(halves, (std::set<int>{2002, 2003})) << "the half-way values are among the sheets";
    EXPECT_TRUE(sawMissing);
}

// A project whose reports database is of the format before decimals (version 6) still prints
// its sheets: a Decimal goes on them in whole units, rounded half away from zero, the slices
// spanning their edges' whole values (S31's 0.50 in 2002 shows 1).
TEST_F(StudentReportRunTest, AReportsDatabaseWithoutDecimalsStillPrintsDecimalsInWholeUnits)
{
    sqlite3 *reports = m_doc.GetReportsDatabase()->Handle();
    // Removing the column from these three tables gives the older layout. It has to happen before
    // Compute, which then finds no place to store the number of decimals.
    for (const char *table : {"_DATA_CompareList Contents", "_DATA_MultiBar", "_DATA_FloatBar"})
        ASSERT_EQ(sqlite3_exec(reports, QStringLiteral("ALTER TABLE [%1] DROP COLUMN [Decimals]").arg(table).toUtf8(),
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    ISRSectionInfo &first = m_report.m_aSectionInfo[0];
    first.m_nChartColumn = kDecimal;
    ISRSectionInfo &second = m_report.m_aSectionInfo[1];
    second.m_nChartColumn = kDecimal;
    // The edges are still given in hundredths, as in the test above; the change to whole units is
    // left to the run.
    SetSlices(second, {{0, 100}, {101, 200}, {201, 300}, {301, 400}});
    ASSERT_TRUE(m_report.Compute()) << m_messages.join(QLatin1Char('\n')).toStdString();

    // The sheets follow the students in order.
    const qsizetype n = m_expected.indexOf(QStringLiteral("S31"));
    ASSERT_GE(n, 0);
    const QString job =
        Reports(QStringLiteral("SELECT [Job ID] FROM [Report_Jobs] ORDER BY rowid LIMIT 1 OFFSET %1").arg(n));
    CRCtrlReport report;
    ASSERT_EQ(report.Load(m_doc.GetReportsDatabase(), kReportID, job), RC_OK);
    std::map<QString, CRCtrl *> c;
    CollectControls(report.m_pBaseLayout, c);
    const QString id = static_cast<CRCtrlTextField *>(c["StudentID"])->m_strText;
    ASSERT_EQ(id, QStringLiteral("S31"));
    // Dividing by 100.0 keeps the fraction: 50 / 100.0 is 0.5 and rounds to 1. Whole-number
    // division would give 0 and hide the rounding.
    const int whole2002 = static_cast<int>(Raw().Scalar(
        QStringLiteral("SELECT CAST(ROUND([Optional Decimal Score 1] / 100.0) AS INTEGER) FROM [AnnualOutcome] WHERE "
                       "[Year] = 2002 AND [Student ID] = 'S31'")));
    EXPECT_EQ(whole2002, 1);
    int value = 0;
    static_cast<CRCtrlCompareList *>(c["Section1List"])->GetItemPriVal(1, value);
    EXPECT_EQ(value, whole2002);
    auto *bar = static_cast<CRCtrlMultiBar *>(c["Section1Chart"]);
    // The top of the scale, 400 hundredths, is stored as 4, and no decimals are to be shown.
    EXPECT_EQ(bar->GetMax(), 4);
    EXPECT_EQ(bar->GetDecimals(), 0);
    bar->GetBarValue(0, value);
    EXPECT_EQ(value, whole2002);
    auto *floating = static_cast<CRCtrlFloatBar *>(c["Section2Chart"]);
    EXPECT_EQ(floating->GetMax(), 4);
    // The slices become 0 to 1, 1 to 2, 2 to 3 and 3 to 4, each one whole unit in size where the
    // decimal sheet has 100.
    for (int s = 0; s < floating->GetSectionCount(); ++s) {
        floating->GetSectionSize(s, value);
        EXPECT_EQ(value, 1) << "section " << s;
    }
    const QStringList drawn = DrawnPageTexts(report);
    // The scale's top label has to be plain 4. Finding 4.00 would mean that decimals were shown
    // although the database cannot hold them.
    EXPECT_TRUE(drawn.contains(QStringLiteral("4")) && !drawn.contains(QStringLiteral("4.00")))
        << drawn.join(u'|').toStdString();
}
