/*
 * Prints student report sheets into a test database, loads them back through the report engine and
 * checks the rows, values and drawn pages. MakeSheet builds a sheet in memory, Print writes it as
 * a job, and CRCtrlReport::Load reads that job back by its job ID, after which the tests look up
 * controls by name or draw the page. The job ID links the written rows to the loaded report, and
 * the batch ID groups jobs. Some tests provoke failures with triggers or with dropped tables or
 * columns, and then expect no partial sheet.
 */
#include "XRptDb.h"

#include "rctrllib/ReportTree.h"

#include "xrpt/ERIndividualStudent.h"

#include "rctrllib/RCtrlCompareList.h"
#include "rctrllib/RCtrlFloatBar.h"
#include "rctrllib/RCtrlLabel.h"
#include "rctrllib/RCtrlLayout.h"
#include "rctrllib/RCtrlMultiBar.h"
#include "rctrllib/RCtrlReport.h"
#include "rctrllib/RCtrlTextField.h"

#include "platform/gdi/DrawnTexts.h"
#include "rdatalib/ValueDecimals.h"

#include <QDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>

namespace {

const QString kReport = QString::fromLatin1(kIndividualStudentReportID);

// The values that differ between students. MakeSheet puts reading into both compare lists and the
// multi bar, and math into both compare lists and the floating bar, so a test can tell from a
// wrong number which control went astray.
struct Student
{
    QString name;
    QString id;
    int reading;
    int math;
};

// A sheet filled the way the student report fills it.
std::unique_ptr<CERIndividualStudent> MakeSheet(const QString &batch, const Student &s,
                                                const QString &school = QStringLiteral("Lincoln Elementary"))
{
    auto sheet = std::make_unique<CERIndividualStudent>(batch);
    sheet->m_Label1.SetText(s.name);
    sheet->m_Label2.SetText(school);
    sheet->m_Label3.SetText(QStringLiteral("March 14, 2024"));
    // titles, values and fields are parallel arrays of six, matched by index in the loop below. A
    // new field needs an entry in each of them and a higher loop bound.
    const char *titles[] = {"Student ID", "Gender", "Grade", "Cohort", "Ethnicity", "Date of Birth"};
    const QString values[] = {s.id,
                              QStringLiteral("Female"),
                              QStringLiteral("4"),
                              QStringLiteral("2020"),
                              QStringLiteral("Hispanic"),
                              QStringLiteral("05/02/2015")};
    CEROTextField *fields[] = {&sheet->m_TextField1, &sheet->m_TextField2, &sheet->m_TextField3,
                               &sheet->m_TextField4, &sheet->m_TextField5, &sheet->m_TextField6};
    for (int i = 0; i < 6; ++i) {
        fields[i]->SetTitle(QString::fromLatin1(titles[i]));
        fields[i]->SetText(values[i]);
    }
    sheet->m_Label4.SetText(QStringLiteral("Reading and Math"));
    sheet->m_Label5.SetText(QStringLiteral("2024"));
    sheet->m_TextField7.SetTitle(QStringLiteral("Scale scores"));
    // Both lists get identical rows, so the content rows can be told apart by their control ID
    // alone. The second number is the comparison value and the last one the sort position.
    for (CEROCompareList *list : {&sheet->m_CompareList1, &sheet->m_CompareList2}) {
        list->SetPriLabel(QStringLiteral("Score"));
        list->SetCmpLabel(QStringLiteral("Sch. Avg."));
        list->m_aEntries.emplace_back(QStringLiteral("Reading"), s.reading, 205, 0);
        list->m_aEntries.emplace_back(QStringLiteral("Math"), s.math, 198, 1);
    }
    CEROMultiBar &bar = sheet->m_MultiBar;
    bar.SetText(QStringLiteral("Reading Score"));
    bar.SetBiColor(1);
    bar.SetPriColor(0x148959);
    bar.SetCmpColor(0xA0EDD2);
    bar.SetMin(0);
    bar.SetMax(300);
    bar.SetTickInterval(50);
    // The bar label takes at most the first 20 characters of the name, so a 200-character name
    // reaches this chart shortened while m_Label1 keeps it whole.
    bar.m_aEntries.emplace_back(s.name.left(20), s.reading, 0xFFFFFF, 0);
    bar.m_aEntries.emplace_back(QStringLiteral("Grade 4"), 205, 0, 1);
    bar.m_aEntries.emplace_back(QStringLiteral("Girls"), 211, 0, 2);
    bar.m_aEntries.emplace_back(QStringLiteral("School"), 208, 0, 3);
    sheet->m_Label6.SetText(QStringLiteral("Math Bands"));
    sheet->m_Label7.SetText(QStringLiteral("2024"));
    sheet->m_TextField8.SetTitle(QStringLiteral("Math Score against the standards"));
    CEROFloatingBar &fb = sheet->m_FloatingBar;
    fb.SetText(QStringLiteral("Math Score"));
    fb.SetMin(0);
    fb.SetMax(300);
    fb.SetTickInterval(50);
    fb.SetPriInd(1);
    fb.SetPriIndLabel(QStringLiteral("Student"));
    fb.SetPriIndValue(s.math);
    // The section sizes add up to the bar's range: 60 + 60 + 90 + 90 = 300, which is max minus
    // min. Changing one of them means changing another or the maximum.
    fb.m_aSections.emplace_back(QStringLiteral("Exceeds Standards"), 0xCC6633, 60, 0);
    fb.m_aSections.emplace_back(QStringLiteral("Meets Standards"), 0x6ABB66, 60, 1);
    fb.m_aSections.emplace_back(QStringLiteral("Below Standards"), 0x33CCFF, 90, 2);
    fb.m_aSections.emplace_back(QStringLiteral("Academic Warning"), 0x3333FF, 90, 3);
    fb.m_aIndicators.emplace_back(QStringLiteral("School"), 198, 0);
    fb.m_aIndicators.emplace_back(QStringLiteral("Girls"), 203, 1);
    return sheet;
}

// Makes n distinct students by formula, so a test can call it again and get the same values. Index
// 0 is "Student1, Pat", S1000, 150 and 140; index 2 has 156 and 148. With 30 students the highest
// scores are 237 and 256, still under the charts' maximum of 300.
std::vector<Student> Class(int n)
{
    std::vector<Student> students;
    for (int i = 0; i < n; ++i)
        students.push_back({QStringLiteral("Student%1, Pat").arg(i + 1), QStringLiteral("S%1").arg(1000 + i),
                            150 + 3 * i, 140 + 4 * i});
    return students;
}

// Adds page drawing and picture saving to the database fixture, which supplies m_db and the Sql,
// Count and Log helpers. Sql returns its result as text, with columns joined by "|" and rows by a
// line break, and the expected strings below rely on that.
class Sheets : public XRptDb
{
protected:
    static void Collect(CRCtrl *ctrl, std::map<QString, CRCtrl *> &out) { CollectControls(ctrl, out); }
    // The texts of the loaded sheet as drawn onto its page at 96 dpi, in drawing order.
    static QStringList DrawnPageTexts(CRCtrlReport &report)
    {
        // Layout units are hundredths of an inch, so 1000 by 750 units become 960 by 720 pixels at
        // 96 dpi, plus 4 pixels each way. The inner block ends the device context before the
        // collected texts are read.
        DrawnTexts page(1000 * 96 / 100 + 4, 750 * 96 / 100 + 4, 96);
        {
            CDC dc(page);
            report.m_pBaseLayout->Draw(&dc, CRect(0, 0, 1000, 750));
        }
        return page.all();
    }
    // Writes the page as an image into xrpt_pages under the working directory, for looking at by
    // eye. The ASSERT needs a void function and leaves just this one, so the calling test goes on
    // after a failed mkpath.
    void SavePicture(CRCtrlReport &report, const QString &name)
    {
        const QString folder = QDir::current().filePath(QStringLiteral("xrpt_pages"));
        ASSERT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(DrawPage(report, 96).save(QDir(folder).filePath(name)));
    }
};

TEST_F(Sheets, TheTemplateDefinesTheSheetWithEachControlAsItsOwnClass)
{
    CRCtrlReport report;
    // No job has been printed yet and the job ID is empty, so what is loaded here is the bare
    // definition.
    ASSERT_EQ(report.Load(&m_db, kReport, QString()), RC_OK);
    EXPECT_TRUE(report.m_bLandscape);
    std::map<QString, CRCtrl *> controls;
    Collect(report.m_pBaseLayout, controls);
    std::map<QString, int> classes;
    // Counts by runtime class name. A control whose class was not recognised would show up under
    // CRCtrlUnknown, and looking up an absent name in the map gives 0, which is what that check
    // expects.
    for (const auto &[name, ctrl] : controls)
        ++classes[ctrl->GetRuntimeClass()->GetClassName()];
    EXPECT_EQ(classes["CRCtrlLabel"], 7);
    EXPECT_EQ(classes["CRCtrlTextField"], 8);
    EXPECT_EQ(classes["CRCtrlCompareList"], 2);
    EXPECT_EQ(classes["CRCtrlMultiBar"], 1);
    EXPECT_EQ(classes["CRCtrlFloatBar"], 1);
    EXPECT_EQ(classes["CRCtrlLayout"], 3);
    EXPECT_EQ(classes["CRCtrlUnknown"], 0);
    // Every control the sheet fills is on the page under its fixed identifier.
    CERIndividualStudent sheet;
    // The map is keyed by control name, but the sheet addresses its controls by identifier, so the
    // identifiers are gathered separately for the comparison.
    QStringList ids;
    for (const auto &[name, ctrl] : controls)
        ids << ctrl->m_strID;
    for (const CERIndividualStudent::Slot &slot : sheet.Objects())
        EXPECT_TRUE(ids.contains(QString::fromLatin1(slot.controlID))) << slot.controlID;
    SavePicture(report, QStringLiteral("definition.png"));
}

TEST_F(Sheets, OneSheetIsOneJobWithNineteenInstancesUnderItsJobGuid)
{
    CExternalReportBatch batch;
    auto sheet =
        MakeSheet(batch.m_BatchID.GetIDString(), {QStringLiteral("Example, Ann"), QStringLiteral("S1"), 212, 198});
    // A second sheet in the same batch. Its rows lie in the same tables, so the counts below hold
    // only if the two jobs are kept apart by their job GUIDs.
    CERIndividualStudent unfilled(batch.m_BatchID.GetIDString());
    ASSERT_EQ(sheet->Print(&m_db), 1);
    ASSERT_EQ(unfilled.Print(&m_db), 1);
    const QString job = sheet->m_JobID.GetIDString();
    EXPECT_EQ(Sql("SELECT [Batch ID], [Report ID], [Status], [Status_Text] FROM [Report_Jobs] WHERE [Job ID] = '" +
                  job + "'"),
              batch.m_BatchID.GetIDString() + "|" + kReport + "|0|Pending");
    // Sums one row per control over the five instance tables: 7 labels, 8 text fields, 2 compare
    // lists, 1 multi bar and 1 float bar make 19.
    int rows = 0;
    for (const char *table :
         {"_DATA_Label", "_DATA_TextField", "_DATA_CompareList", "_DATA_MultiBar", "_DATA_FloatBar"})
        rows += Count(QString::fromLatin1(table), "[Instance ID] = '" + job + "'");
    EXPECT_EQ(rows, 19);
    // The total alone could hide one control written twice and another left out, so each slot must
    // also be found exactly once across the five tables.
    for (const CERIndividualStudent::Slot &slot : sheet->Objects()) {
        int found = 0;
        for (const char *table :
             {"_DATA_Label", "_DATA_TextField", "_DATA_CompareList", "_DATA_MultiBar", "_DATA_FloatBar"})
            found += Count(QString::fromLatin1(table), "[Instance ID] = '" + job + "' AND [Control ID] = '" +
                                                           QString::fromLatin1(slot.controlID) + "'");
        EXPECT_EQ(found, 1) << slot.controlID;
    }
    // Each compare list keeps its rows under its own control.
    EXPECT_EQ(Sql("SELECT [CompareList ID], COUNT(*) FROM [_DATA_CompareList Contents] WHERE [Instance ID] = '" + job +
                  "' GROUP BY [CompareList ID] ORDER BY 1"),
              "{10E95F5D-127F-4E35-8FFC-E0204213DDD8}|2\n{8559D038-CE02-4FAF-A04D-C59E285B007E}|2");
    // An unfilled sheet still writes its nineteen rows, with no value used.
    const QString empty = unfilled.m_JobID.GetIDString();
    EXPECT_EQ(Count("_DATA_Label", "[Instance ID] = '" + empty + "' AND [Use_Text] = 0"), 7);
    EXPECT_EQ(Count("_DATA_TextField", "[Instance ID] = '" + empty + "' AND [Use_Text] = 0 AND [Use_Title] = 0"), 8);
    EXPECT_EQ(Count("_DATA_FloatBar Sections", "[Instance ID] = '" + empty + "'"), 0);
}

TEST_F(Sheets, ALoadedJobDrawsTheStudentsValues)
{
    CExternalReportBatch batch;
    batch.m_strOwner = QStringLiteral("teacher");
    std::vector<std::unique_ptr<CERIndividualStudent>> sheets;
    for (const Student &s : Class(3)) {
        // The sheets are made without a batch ID. batch.Print puts them under its own, which the
        // count by [Batch ID] below confirms.
        sheets.push_back(MakeSheet(QString(), s));
        // The batch holds plain pointers while sheets owns the objects, so sheets must live until
        // Print is done. Growth of the vector moves the owning pointers, not the sheets
        // themselves.
        batch.m_aReports.push_back(sheets.back().get());
    }
    ASSERT_EQ(batch.Print(&m_db), 1);
    EXPECT_EQ(Sql("SELECT [Owner], [Status], [Status_Text] FROM [Batch_Jobs]"), "teacher|0|Pending");
    EXPECT_EQ(Count("Report_Jobs", "[Batch ID] = '" + batch.m_BatchID.GetIDString() + "'"), 3);

    for (size_t i = 0; i < sheets.size(); ++i) {
        CRCtrlReport report;
        ASSERT_EQ(report.Load(&m_db, kReport, sheets[i]->m_JobID.GetIDString()), RC_OK);
        std::map<QString, CRCtrl *> c;
        Collect(report.m_pBaseLayout, c);
        const Student s = Class(3)[i];
        // The names must match the definition exactly. Looking up a missing name with operator[]
        // inserts a null pointer, which would then be dereferenced here.
        EXPECT_EQ(static_cast<CRCtrlLabel *>(c["StudentName"])->m_strText, s.name);
        EXPECT_EQ(static_cast<CRCtrlLabel *>(c["SchoolName"])->m_strText, "Lincoln Elementary");
        EXPECT_EQ(static_cast<CRCtrlTextField *>(c["StudentID"])->m_strText, s.id);
        EXPECT_EQ(c["StudentID"]->m_strTitle, "Student ID");
        auto *list = static_cast<CRCtrlCompareList *>(c["Section1List"]);
        int value = 0;
        ASSERT_EQ(list->GetItemCount(), 2);
        list->GetItemPriVal(0, value);
        EXPECT_EQ(value, s.reading);
        // Row 1 is Math, so the comparison value is the fixed school average 198, not a number
        // taken from the student.
        list->GetItemCmpVal(1, value);
        EXPECT_EQ(value, 198);
        auto *bar = static_cast<CRCtrlMultiBar *>(c["Section1Chart"]);
        EXPECT_EQ(bar->GetBarCount(), 4);
        EXPECT_EQ(bar->GetMax(), 300);
        bar->GetBarValue(0, value);
        EXPECT_EQ(value, s.reading);
        auto *fb = static_cast<CRCtrlFloatBar *>(c["Section2Chart"]);
        EXPECT_EQ(fb->GetSectionCount(), 4);
        EXPECT_EQ(fb->GetCmpIndCount(), 2);
        EXPECT_EQ(fb->GetPriIndValue(), s.math);
        EXPECT_TRUE(fb->m_bShowPriInd);
        SavePicture(report, QStringLiteral("sheet%1.png").arg(i + 1));
    }
}

// A failure at the seventeenth sheet of a run leaves nothing of the run: no job, no instance
// row, no batch.
TEST_F(Sheets, AFailureAtTheSeventeenthSheetLeavesNoJobAndNoBatch)
{
    // A sheet writes one float bar row, so the insert for the seventeenth sheet finds 16 rows and
    // fails. RAISE(ABORT) undoes just the failing statement and leaves an open transaction open,
    // so the empty tables checked below depend on Print rolling back the sixteen earlier sheets
    // too.
    Sql("CREATE TRIGGER [stop17] BEFORE INSERT ON [_DATA_FloatBar] "
        "WHEN (SELECT COUNT(*) FROM [_DATA_FloatBar]) >= 16 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    CExternalReportBatch batch;
    std::vector<std::unique_ptr<CERIndividualStudent>> sheets;
    for (const Student &s : Class(30)) {
        sheets.push_back(MakeSheet(QString(), s));
        batch.m_aReports.push_back(sheets.back().get());
    }
    EXPECT_EQ(batch.Print(&m_db), 0);
    EXPECT_EQ(Count("Batch_Jobs"), 0);
    EXPECT_EQ(Count("Report_Jobs"), 0);
    for (const QString &table : m_db.GetTableDefNames()) {
        if (table.startsWith(QLatin1String("_DATA_"))) {
            EXPECT_EQ(Count(table), 0) << table.toStdString();
        }
    }
    EXPECT_TRUE(Log().contains("disk full")) << Log().toStdString();
    // The database is usable afterwards: the same run, without the fault, goes through whole.
    Sql("DROP TRIGGER [stop17]");
    // The same batch object is printed again with the same sheets, so a failed Print must leave
    // them fit for a second run. Rows left over from the first attempt would show up in the
    // counts.
    EXPECT_EQ(batch.Print(&m_db), 1);
    EXPECT_EQ(Count("Report_Jobs"), 30);
    EXPECT_EQ(Count("Batch_Jobs", "[Status_Text] = 'Pending'"), 1);
}

// A caller that prints its sheets one by one and meets a failure: the failing sheet leaves
// nothing, and the sheets before it can be taken back with the batch's RemoveJobs.
TEST_F(Sheets, SheetByShheetRunTakenBack)
{
    // A sheet writes four bar rows, so two sheets leave 8. The third sheet's first bar still goes
    // in as the ninth row and its second bar fails, which means the sheet is stopped in the middle
    // of its rows and must take back what it has already written.
    Sql("CREATE TRIGGER [stop3] BEFORE INSERT ON [_DATA_MultiBar Contents] "
        "WHEN (SELECT COUNT(*) FROM [_DATA_MultiBar Contents]) >= 9 BEGIN SELECT RAISE(ABORT, 'no room'); END");
    CExternalReportBatch batch;
    int printed = 0;
    for (const Student &s : Class(5)) {
        auto sheet = MakeSheet(batch.m_BatchID.GetIDString(), s);
        if (!sheet->Print(&m_db))
            break;
        ++printed;
    }
    // Two whole sheets remain: 2 jobs, 2 multi bars, 2 x 4 = 8 bar rows and 2 x 7 = 14 labels. A
    // ninth bar row would be a remnant of the third sheet.
    EXPECT_EQ(printed, 2);
    EXPECT_EQ(Count("Report_Jobs"), 2);
    EXPECT_EQ(Count("_DATA_MultiBar"), 2);
    EXPECT_EQ(Count("_DATA_MultiBar Contents"), 8);
    EXPECT_EQ(Count("_DATA_Label"), 14);
    // Another batch's job stays.
    CERIndividualStudent other(CUIDGUID().GetIDString());
    Sql("DROP TRIGGER [stop3]");
    ASSERT_EQ(other.Print(&m_db), 1);
    // Removal goes by batch ID, and the batch itself was never printed, so this also shows that
    // RemoveJobs works without a [Batch_Jobs] row. The 7 labels left belong to the other job,
    // which is unfilled and so has no bar rows.
    EXPECT_EQ(batch.RemoveJobs(&m_db), 1);
    EXPECT_EQ(Count("Report_Jobs"), 1);
    EXPECT_EQ(Count("_DATA_Label"), 7);
    EXPECT_EQ(Count("_DATA_MultiBar Contents"), 0);
    EXPECT_EQ(Count("Batch_Jobs"), 0);
}

// The engine's work, in steps of its virtual machine, while f runs.
template <class F> long long EngineSteps(sqlite3 *db, F &&f)
{
    long long steps = 0;
    // SQLite calls the handler about once every 10 virtual machine instructions, so the result is
    // roughly a tenth of the instructions run. It serves for comparing two runs, not as an
    // absolute figure. Counting instructions instead of time keeps the outcome independent of the
    // machine's speed.
    sqlite3_progress_handler(
        db, 10,
        [](void *count) {
            ++*static_cast<long long *>(count);
            // Zero lets the statement continue; any other value would interrupt it.
            return 0;
        },
        &steps);
    f();
    // The handler points at the local counter, so it has to be removed before this function
    // returns.
    sqlite3_progress_handler(db, 0, nullptr, nullptr);
    return steps;
}

// A district's batch is thousands of sheets: writing one more sheet, and loading one to print
// it, must not read the jobs already queued.
TEST_F(Sheets, WritingAndLoadingASheetCostTheSameHoweverManyJobsAreQueued)
{
    const std::vector<Student> students = Class(2);
    // Prints and loads one sheet and returns its job ID, with the engine's steps for each half in
    // write and load. The ASSERTs sit in inner lambdas because they need a void function, and a
    // failed one leaves just that inner lambda.
    auto measure = [&](const Student &student, long long *write, long long *load) {
        auto sheet = MakeSheet(CUIDGUID().GetIDString(), student);
        *write = EngineSteps(m_db.Handle(), [&] { ASSERT_EQ(sheet->Print(&m_db), 1); });
        CRCtrlReport report;
        *load = EngineSteps(m_db.Handle(),
                            [&] { ASSERT_EQ(report.Load(&m_db, kReport, sheet->m_JobID.GetIDString()), RC_OK); });
        std::map<QString, CRCtrl *> c;
        Collect(report.m_pBaseLayout, c);
        EXPECT_EQ(static_cast<CRCtrlLabel *>(c["StudentName"])->m_strText, student.name);
        return sheet->m_JobID.GetIDString();
    };
    long long write1 = 0, load1 = 0;
    const QString first = measure(students[0], &write1, &load1);
    // 3 000 more jobs, copies of the first with their own GUIDs, queued the quick way.
    for (const QString &table : m_db.GetTableDefNames()) {
        // The job table is keyed by [Job ID] and the _DATA_ tables by [Instance ID], and both hold
        // the same GUID. The copies must therefore get the same suffix in every table to stay
        // whole jobs.
        const bool job = table == QLatin1String("Report_Jobs");
        if (!job && !table.startsWith(QLatin1String("_DATA_")))
            continue;
        const QString key = job ? QStringLiteral("[Job ID]") : QStringLiteral("[Instance ID]");
        QStringList columns, values;
        for (const QString &column : Sql("SELECT name FROM pragma_table_info('" + table + "')").split('\n')) {
            // [Job No] is left out of the insert, so the copies do not repeat the first job's
            // number.
            if (column == QLatin1String("Job No"))
                continue;
            columns << "[" + column + "]";
            // The key column becomes the first job's GUID with "-1" to "-3000" appended, and other
            // columns are copied unchanged. A job with 7 labels thus gains 7 x 3000 rows, giving 7
            // x 3001 in all.
            values << ("[" + column + "]" == key ? key + " || '-' || n.i" : "[" + column + "]");
        }
        Sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) INSERT INTO [" + table +
            "] (" + columns.join(", ") + ") SELECT " + values.join(", ") + " FROM [" + table + "], n WHERE " + key +
            " = '" + first + "'");
    }
    ASSERT_EQ(Count("Report_Jobs"), 3001);
    ASSERT_EQ(Count("_DATA_Label"), 7 * 3001);
    long long write2 = 0, load2 = 0;
    // The second student's sheet has the same number of rows as the first, so a difference in
    // steps comes from the size of the tables and not from the sheet.
    measure(students[1], &write2, &load2);
    // The indexes grow a level or so deeper; nothing more.
    EXPECT_LT(write2, write1 * 5 / 4) << write1;
    // The limit is a quarter more than the first run: 1000 counted steps would allow up to 1249.
    // Reading through 3001 jobs would go far beyond that.
    EXPECT_LT(load2, load1 * 5 / 4) << load1;
}

TEST_F(Sheets, ADatabaseWithoutAnInstanceTableWritesNoHalfSheet)
{
    // With one of the five instance tables gone the sheet cannot be completed, so the job row and
    // the rows for the tables that do exist must be absent as well.
    Sql("DROP TABLE [_DATA_MultiBar]");
    auto sheet = MakeSheet(QString(), {QStringLiteral("Example, Ann"), QStringLiteral("S1"), 212, 198});
    EXPECT_EQ(sheet->Print(&m_db), 0);
    EXPECT_EQ(Count("Report_Jobs"), 0);
    EXPECT_EQ(Count("_DATA_Label"), 0);
    EXPECT_EQ(Count("_DATA_CompareList Contents"), 0);
    EXPECT_TRUE(Log().contains("_DATA_MultiBar")) << Log().toStdString();
    CERIndividualStudent closed;
    // A database object that was never opened must make Print return 0 instead of failing harder.
    CDaoDatabase none;
    EXPECT_EQ(closed.Print(&none), 0);
}

// A sheet whose values carry decimals is written with them and drawn with them.
TEST_F(Sheets, DecimalsGoWithTheirValuesOntoThePage)
{
    auto sheet = MakeSheet(QString(), {QStringLiteral("Example, Ann"), QStringLiteral("S1"), 212, 198});
    // The last two arguments are sort position 2 and 2 decimals. Values are stored as whole
    // numbers scaled by the decimals, so 250 stands for 2.50 and 349 for 3.49. The two rows added
    // by MakeSheet keep no decimals.
    sheet->m_CompareList1.m_aEntries.emplace_back(QStringLiteral("GPA"), 250, 349, 2, 2);
    CEROMultiBar &bar = sheet->m_MultiBar;
    bar.SetMin(0);
    bar.SetMax(400);
    // The decimals apply to the bar's whole scale, so the maximum 400 is drawn as 4.00 and the
    // minimum as 0.00. The plain 212 and 198 looked for below come from the compare lists, which
    // shows that decimals do not spread to other controls.
    bar.SetDecimals(2);
    bar.m_aEntries.clear();
    bar.m_aEntries.emplace_back(QStringLiteral("Example"), 250, 0xFFFFFF, 0);
    bar.m_aEntries.emplace_back(QStringLiteral("School"), 349, 0, 1);
    ASSERT_EQ(sheet->Print(&m_db), 1) << Log().toStdString();
    EXPECT_EQ(Sql("SELECT [Min], [Max], [Decimals] FROM [_DATA_MultiBar]"), "0|400|2");
    EXPECT_EQ(Sql("SELECT [Label], [Decimals] FROM [_DATA_CompareList Contents] WHERE [Sort] = 2"), "GPA|2");

    CRCtrlReport report;
    ASSERT_EQ(report.Load(&m_db, kReport, sheet->m_JobID.GetIDString()), RC_OK);
    std::map<QString, CRCtrl *> c;
    Collect(report.m_pBaseLayout, c);
    EXPECT_EQ(static_cast<CRCtrlMultiBar *>(c["Section1Chart"])->GetDecimals(), 2);
    const QStringList drawn = DrawnPageTexts(report);
    for (const char *text : {"4.00", "0.00", "2.50", "3.49", "212", "198"})
        EXPECT_TRUE(drawn.contains(QString::fromLatin1(text))) << text << ": " << drawn.join(u'|').toStdString();
    SavePicture(report, QStringLiteral("decimals.png"));
}

// A reports database of today's format (version 6: no [Decimals]) still takes sheets in
// whole units and prints them; a sheet with decimals is refused whole, never written in the
// wrong unit.
TEST_F(Sheets, AReportsDatabaseWithoutDecimalsTakesAndDrawsWholeSheetsAndRefusesDecimals)
{
    for (const char *table : {"_DATA_CompareList Contents", "_DATA_MultiBar", "_DATA_FloatBar"})
        Sql(QStringLiteral("ALTER TABLE [%1] DROP COLUMN [Decimals]").arg(QString::fromLatin1(table)));
    Sql("UPDATE [_VERSION] SET [_DB_VERSION] = 6");
    // Makes sure the altered database is really recognised as one without decimals; otherwise the
    // rest of the test would prove nothing.
    ASSERT_FALSE(DatabaseKeepsValueDecimals(&m_db));

    auto whole = MakeSheet(QString(), {QStringLiteral("Example, Ann"), QStringLiteral("S1"), 212, 198});
    ASSERT_EQ(whole->Print(&m_db), 1) << Log().toStdString();
    CRCtrlReport report;
    ASSERT_EQ(report.Load(&m_db, kReport, whole->m_JobID.GetIDString()), RC_OK);
    std::map<QString, CRCtrl *> c;
    Collect(report.m_pBaseLayout, c);
    int value = 0;
    static_cast<CRCtrlMultiBar *>(c["Section1Chart"])->GetBarValue(0, value);
    EXPECT_EQ(value, 212);
    EXPECT_EQ(static_cast<CRCtrlFloatBar *>(c["Section2Chart"])->GetPriIndValue(), 198);
    const QStringList drawn = DrawnPageTexts(report);
    for (const char *text : {"300", "0", "212", "198", "205"})
        EXPECT_TRUE(drawn.contains(QString::fromLatin1(text))) << text << ": " << drawn.join(u'|').toStdString();

    auto decimals = MakeSheet(QString(), {QStringLiteral("Example, Bo"), QStringLiteral("S2"), 250, 349});
    // One control with decimals is enough to refuse the sheet, although the others hold whole
    // numbers. Written without its decimals, 349 would later be read as 349 instead of 3.49.
    decimals->m_FloatingBar.SetDecimals(2);
    EXPECT_EQ(decimals->Print(&m_db), 0);
    EXPECT_EQ(Count("Report_Jobs"), 1) << "only the whole sheet";
    EXPECT_EQ(Count("_DATA_FloatBar"), 1);
    EXPECT_TRUE(Log().contains("no [Decimals] column")) << Log().toStdString();
}

TEST_F(Sheets, PrintWithoutADatabaseUsesTheOneSetBefore)
{
    CERIndividualStudent sheet;
    sheet.SetDatabase(&m_db);
    // A null argument falls back to the database given to SetDatabase, and the job must be found
    // there.
    EXPECT_EQ(sheet.Print(nullptr), 1);
    EXPECT_EQ(Count("Report_Jobs", "[Job ID] = '" + sheet.m_JobID.GetIDString() + "'"), 1);
    CExternalReport base;
    // The base class has no report of its own to write, so Print returns 0 even with an open
    // database and the job count stays at 1.
    EXPECT_EQ(base.Print(&m_db), 0);
    EXPECT_EQ(Count("Report_Jobs"), 1);
    // A batch without reports is its one Pending row.
    CExternalReportBatch batch;
    EXPECT_EQ(batch.Print(&m_db), 1);
    EXPECT_EQ(Sql("SELECT [Batch ID], [Status], [Status_Text], [Issued] > 0 FROM [Batch_Jobs]"),
              batch.m_BatchID.GetIDString() + "|0|Pending|1");
}

TEST_F(Sheets, AwkwardNamesAreWrittenAndDrawnWhole)
{
    // The apostrophe and double quote would break an SQL text put together without escaping, and
    // the accented letters would be damaged by a narrow character conversion.
    const QString quotes = QStringLiteral("O'Brien-D\"Arcy, Zoë Ångström");
    const QString school = QStringLiteral("École Saint-Jean d'Arc ") + QString(177, QLatin1Char('x'));
    // The prefix has 23 characters, and 23 + 177 = 200. The check guards that length should the
    // prefix be edited.
    ASSERT_EQ(school.size(), 200);
    const QString longName = QString(200, QChar(0x00E9));
    for (const QString &name : {quotes, longName}) {
        auto sheet = MakeSheet(QString(), {name, QStringLiteral("S'1"), 212, 198}, school);
        ASSERT_EQ(sheet->Print(&m_db), 1);
        const QString job = sheet->m_JobID.GetIDString();
        CRCtrlReport report;
        ASSERT_EQ(report.Load(&m_db, kReport, job), RC_OK);
        std::map<QString, CRCtrl *> c;
        Collect(report.m_pBaseLayout, c);
        EXPECT_EQ(static_cast<CRCtrlLabel *>(c["StudentName"])->m_strText, name);
        EXPECT_EQ(static_cast<CRCtrlLabel *>(c["SchoolName"])->m_strText, school);
        EXPECT_EQ(static_cast<CRCtrlTextField *>(c["StudentID"])->m_strText, "S'1");
        const QImage page = DrawPage(report, 96);
        // The header's text stays in the header: section 2, which shows no name, is drawn as
        // on a sheet with short names.
        CRCtrlReport plain;
        // The reference differs only in name and school. ID and scores are the same, so section 2
        // has to come out identical.
        auto reference =
            MakeSheet(QString(), {QStringLiteral("A"), QStringLiteral("S'1"), 212, 198}, QStringLiteral("B"));
        ASSERT_EQ(reference->Print(&m_db), 1);
        ASSERT_EQ(plain.Load(&m_db, kReport, reference->m_JobID.GetIDString()), RC_OK);
        const QImage base = DrawPage(plain, 96);
        // The section's layout position and size turned into pixels with integer division: x 502 x
        // 96 / 100 = 481, y 229, width 441, height 460. The comparison is exact to the pixel, so a
        // header text running down into this area would fail it.
        const QRect section2((498 + 4) * 96 / 100, (235 + 4) * 96 / 100, 460 * 96 / 100, 480 * 96 / 100);
        EXPECT_TRUE(page.copy(section2) == base.copy(section2));
        SavePicture(report, name == quotes ? QStringLiteral("quotes.png") : QStringLiteral("long.png"));
    }
}

} // namespace
