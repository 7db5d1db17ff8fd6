// The school performance report: set-up through lent dialogs, the question texts and variable
// choices of "Config.MDB", the eight question builders and the children they leave in the
// report collection.

#include "../charts/ChartsFixture.h"

#include "app/charts/RptFloatingBar.h"
#include "app/groups/Operator.h"
#include "app/reports/BarChart.h"
#include "app/reports/Histogram.h"
#include "app/reports/PercentileBarChart.h"
#include "app/reports/Pie.h"
#include "app/reports/ReportArchivePart.h"
#include "app/studentreports/RptSchoolPerformance.h"
#include "app/studentreports/SchoolPerformanceDialogs.h"
#include "app/tables/CrossTab.h"
#include "app/tables/QuestionsTable.h"
#include "app/tables/SurrealCrosstab.h"
#include "app/tables/Table.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QLocale>

#include <map>
#include <set>

namespace {

// Column numbers in the document's dictionary. SetUp writes the first two to StudentBackground, by
// student, and the last two to AnnualBackground, by student and year, so SetCategories has to go
// through two kinds of column description.
constexpr int kEthnicity = 7;
constexpr int kLunch = 11;
constexpr int kGrade = 26;
constexpr int kLanguage = 27;
// Lies just past the codes 88 to 99 that the questions offer, so finding it in a child proves that
// a chosen or stored column was used. SetUp gives it bounds and values like the other scores, so
// it can be computed.
constexpr int kOtherScore = 100; // "Opt Score 09"

// The position in a list fixes the stored code: SetCategories numbers the names from 1, so "Asian"
// is 1 and "White" is 3. The names are also in alphabetical order, the order in which the tests
// expect the groups.
const QStringList kEthnicities = {"Asian", "Black", "White"};
const QStringList kLunches = {"Free", "Paid"};
const QStringList kGrades = {"Grade 3", "Grade 4", "Grade 5"};
const QStringList kLanguages = {"English", "Spanish"};

// What the fake dialogs answer.
struct DialogAnswers
{
    bool setupOk = true;
    int question = 1;
    int year = ChartsTest::kLastYear;
    BOOL editCharts = FALSE;
    bool variablesOk = true;
    // Rows count from 0 in the order of the dialog's anColumns, so {1, 100} for question 3
    // replaces its second variable, code 89.
    std::map<int, int> chosen; // row -> column; other rows keep theirs
    QString questionText; // empty: unchanged
};

// The children's settings dialogs: counts the reports offered, cancels the one asked to.
class CountingEditor : public CReportEditor
{
public:
    // The count runs from the last time a test cleared the edited list. A cancelAt of 0 refuses no
    // report, because the list already holds the current one when the sizes are compared.
    BOOL EditReport(CReport &report) override
    {
        edited.push_back(&report);
        return static_cast<int>(edited.size()) == cancelAt ? FALSE : TRUE;
    }
    std::vector<CReport *> edited;
    int cancelAt = 0;
};

// Every test starts with known categories, scores, groups, a private configuration and an empty
// collection with "School" as its current folder. A test sets m_answers, calls Build, and then
// looks at the children, at what the dialogs were shown and at the rows in the configuration.
class SchoolPerformanceTest : public ChartsTest
{
protected:
    void SetUp() override
    {
        ChartsTest::SetUp();
        // A failed ASSERT in the base set-up leaves only that function, so without this check the
        // set-up would go on with a half-built document.
        if (HasFatalFailure())
            return;
        SetCategories(kEthnicity, kEthnicities);
        SetCategories(kLunch, kLunches);
        SetCategories(kGrade, kGrades);
        SetCategories(kLanguage, kLanguages);
        // These are the limits that the plain SQL of the agreement tests repeats as BETWEEN 0 AND
        // 100. Changing one side alone can make the medians and averages differ.
        for (int column = 88; column <= 100; ++column)
            SetBounds(column, 0, 100);
        // The project's groups of each category, which the crosstabs count.
        m_doc.m_filters.CreateVariableFilters(&m_doc.m_dictionary);
        // The codes depend only on the student's number, so the groups are the same in each run.
        // Student 4 gets ethnicity 4 % 3 + 1 = 2 (Black) and lunch 4 % 2 + 1 = 1 (Free).
        for (int i = 1; i <= kStudents; ++i) {
            const QString id = QuoteSqlText(QStringLiteral("S%1").arg(i));
            Exec(QStringLiteral("UPDATE [StudentBackground] SET [Ethnicity] = %1, [Lunch] = %2 WHERE [Student ID] = %3")
                     .arg(i % 3 + 1)
                     .arg(i % 2 + 1)
                     .arg(id));
            for (int year = kFirstYear; year <= kLastYear; ++year) {
                // The division by 3 keeps the grade from following the ethnicity: nine consecutive
                // students starting at a multiple of 9 cover the nine ethnicity and grade pairs
                // once. With i % 3 here as well, six of the nine cells of the advanced table would
                // stay empty.
                Exec(QStringLiteral("UPDATE [AnnualBackground] SET [Grade Level] = %1, [Language Proficiency] = %2 "
                                    "WHERE [Student ID] = %3 AND [Year] = %4")
                         .arg((i / 3) % 3 + 1)
                         .arg(i % 5 == 0 ? 2 : 1)
                         .arg(id)
                         .arg(year));
                // NRT Math is not in this list, so it keeps the values it already had from the
                // base set-up. The agreement tests read it straight from the tables and do not
                // depend on how it was filled.
                QStringList sets = {QStringLiteral("[NRT Language Arts] = %1").arg(Other(i, year, 1)),
                                    QStringLiteral("[PBA Language Arts] = %1").arg(Other(i, year, 2)),
                                    QStringLiteral("[PBA Math] = %1").arg(Other(i, year, 3))};
                // The shift to k + 3 gives the optional outcomes the keys 4 to 12, clear of the 1
                // to 3 used above, so no two columns get their values from the same formula.
                for (int k = 1; k <= 9; ++k)
                    sets << QStringLiteral("[Optional Outcome %1] = %2").arg(k).arg(Other(i, year, k + 3));
                Exec(QStringLiteral("UPDATE [AnnualOutcome] SET %1 WHERE [Student ID] = %2 AND [Year] = %3")
                         .arg(sets.join(QStringLiteral(", ")), id)
                         .arg(year));
            }
        }
        // The updates above went straight to the tables, so the join image is closed and the
        // cursor opened again after them. The document's own image is opened last, when the rows
        // have their final values.
        m_host.GetJoinImage()->Close();
        OpenCursor();
        ASSERT_TRUE(m_doc.m_joinImage.Open(m_doc.GetDatabase()));

        const QString config = m_dir.filePath(QStringLiteral("Config.MDB"));
        // The tests insert, delete and even drop tables, so they work on a copy and leave the
        // configuration in JOV_BIN_DIR as it is.
        ASSERT_TRUE(QFile::copy(QStringLiteral(JOV_BIN_DIR "/Config.MDB"), config));
        // QFile::copy carries the permissions over, and a read-only source would give a copy that
        // the tests could not write to.
        QFile::setPermissions(config, QFile::ReadOwner | QFile::WriteOwner);
        m_doc.m_pConfigDatabase = std::make_unique<CDaoDatabase>();
        m_doc.m_pConfigDatabase->Open(config);

        auto pCollection = std::make_unique<CReportArchivePart>(&m_doc);
        // The document takes ownership two lines below. This plain pointer serves the tests and
        // stays valid until TearDown replaces the collection with nullptr.
        m_pCollection = pCollection.get();
        m_pCollection->SetEditor(&m_editor);
        m_doc.SetReportCollection(std::move(pCollection));
        m_pCollection->AddFolder(QStringLiteral("School"));
        // The children go into the folder that is current while they are built, so this has to
        // come before the first Build.
        m_pCollection->SetCurrentFolder(QStringLiteral("School"));

        CSchoolPerformanceDialogs dialogs;
        dialogs.runSetup = [this](CJOVDoc &, SchoolEvalSetup &setup) -> BOOL {
            // The copy is taken before the answers are written, so m_shownSetups holds what the
            // report offered and not what the user chose. A cancelled dialog is recorded too.
            m_shownSetups.push_back(setup);
            if (!m_answers.setupOk)
                return FALSE;
            setup.nQuestion = m_answers.question;
            setup.nYear = m_answers.year;
            setup.bEditCharts = m_answers.editCharts;
            setup.strTitle = QStringLiteral("Question %1").arg(m_answers.question);
            return TRUE;
        };
        dialogs.runVariables = [this](CJOVDoc &, SchoolVariablesChoice &choice) -> BOOL {
            m_shownChoices.push_back(choice);
            if (!m_answers.variablesOk)
                return FALSE;
            // Starting from the offered columns makes an untouched row answer with its current
            // column, including one loaded from the configuration. The rows in m_answers.chosen
            // must exist in anColumns, since indexing a QList does not make it grow.
            choice.anChosen = choice.anColumns;
            for (const auto &[row, column] : m_answers.chosen)
                choice.anChosen[row] = column;
            // An empty answer stands for a user who leaves the text alone, so this fake cannot
            // play a user who clears it.
            if (!m_answers.questionText.isEmpty())
                choice.strQuestion = m_answers.questionText;
            return TRUE;
        };
        m_previousDialogs = SetSchoolPerformanceDialogs(std::move(dialogs));
    }

    void TearDown() override
    {
        // The lent dialogs capture this fixture, so they are taken back before it goes away. The
        // image and the collection are then released while the document they belong to still
        // exists; the base class finishes after them.
        SetSchoolPerformanceDialogs(std::move(m_previousDialogs));
        m_doc.m_joinImage.Close();
        m_doc.SetReportCollection(nullptr);
        ChartsTest::TearDown();
    }

    // For years from 2000 on the result lies between 2 and 98, inside the bounds of 0 to 100, so
    // no value is dropped as out of range. Student 1 in 2002 with k = 1 gives 4 + 26 + 7 = 37, and
    // 37 % 97 + 2 = 39.
    static int Other(int i, int year, int k) { return (i * (k + 3) + (year - 2000) * 13 + k * 7) % 97 + 2; }

    // Replaces the whole category array of the column and leaves the rest of its description as
    // read. An empty list of names leaves just the missing values. The ASSERTs inside end this
    // helper, not the test that called it.
    void SetCategories(int column, const QStringList &names)
    {
        CCategoryArray categories;
        categories.AddMissingValues();
        // The stored code, its text and the name go in together: the first ethnicity becomes 1,
        // "1", "Asian". The codes have to match those that SetUp writes into the tables.
        for (int k = 0; k < names.size(); ++k)
            categories.Add(k + 1, QString::number(k + 1), names.at(k));
        if (CDatabaseDesc::IsPerennialColumn(column)) {
            CPerennialColumnDesc desc;
            ASSERT_TRUE(m_doc.m_dictionary.GetPerennialColumnDesc(column, desc));
            desc.SetCategoryArray(categories);
            ASSERT_TRUE(m_doc.m_dictionary.SetPerennialColumnDesc(column, desc));
        } else {
            CAnnualColumnDesc desc;
            ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(column, desc));
            desc.SetCategoryArray(categories);
            ASSERT_TRUE(m_doc.m_dictionary.SetAnnualColumnDesc(column, desc));
        }
    }

    // A new report of the question, set up through the fake dialogs; its result in ok.
    std::unique_ptr<CRptSchoolPerformance> Build(int question, BOOL *pOk = nullptr)
    {
        auto pReport = std::make_unique<CRptSchoolPerformance>();
        EXPECT_TRUE(pReport->Attach(&m_doc));
        // Just the question is set here. The year, the chosen rows and the text carry over from
        // one Build to the next, which is why tests that build twice clear them in between.
        m_answers.question = question;
        // One call to Edit runs the whole path: the set-up dialog, the variables dialog where the
        // question has one, and the building of the children.
        const BOOL ok = pReport->Edit();
        // A caller that passes pOk expects a possible refusal and checks it itself; for the others
        // a refused Edit is a test failure.
        if (pOk)
            *pOk = ok;
        else
            EXPECT_TRUE(ok) << "question " << question;
        return pReport;
    }

    // A separate connection from the document's, opened anew at each call, so a test sees what has
    // reached the file and not what the report holds in memory.
    RawDatabase Config() { return RawDatabase(m_dir.filePath(QStringLiteral("Config.MDB"))); }
    void ConfigExec(const QString &sql) { RawDatabase(m_dir.filePath(QStringLiteral("Config.MDB")), false).Exec(sql); }

    QString ErrorLog() const
    {
        QFile file(m_dir.filePath(QStringLiteral("errors.txt")));
        // A log that does not exist yet reads as empty, so tests can also check that a message is
        // absent.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QString ColName(int column) const { return m_doc.m_dictionary.GetColName(column); }

    CReportArchivePart *m_pCollection = nullptr;
    CountingEditor m_editor;
    DialogAnswers m_answers;
    // These two lists get one entry for each time the dialog is shown, so index 1 belongs to the
    // second showing in the test.
    std::vector<SchoolEvalSetup> m_shownSetups;
    std::vector<SchoolVariablesChoice> m_shownChoices;
    CSchoolPerformanceDialogs m_previousDialogs;
};

QStringList VisibleNames(const CFilterList &groups, const std::vector<int> &indexes)
{
    QStringList names;
    // The names follow the order of the indexes, not that of the list. An index without a group is
    // skipped, so a lost group shows up as a shorter result.
    for (const int index : indexes)
        if (const CFilter *pGroup = groups.GetFilter(index))
            names << pGroup->GetName();
    return names;
}

// The groups a child shows, whatever its kind; empty for kinds without groups.
QStringList ShownGroups(CReport &child)
{
    if (auto *p = dynamic_cast<CTable *>(&child))
        return VisibleNames(p->m_RowGroups, p->m_anRowGroups);
    if (auto *p = dynamic_cast<CRptFloatingBar *>(&child))
        return VisibleNames(p->m_groupsOfInterest, p->m_aGroupIndexes);
    if (auto *p = dynamic_cast<CQuestionsTable *>(&child))
        return VisibleNames(p->m_groupsOfInterest, p->m_aGroupIndexes);
    if (auto *p = dynamic_cast<CBarChart *>(&child))
        return VisibleNames(p->m_groupsOfInterest, p->m_aGroupIndexes);
    // Row names come first and column names after them, which is why BuilderDetails expects the
    // ethnicities followed by the grades.
    if (auto *p = dynamic_cast<CCrossTab *>(&child))
        return VisibleNames(p->m_rowGroups, p->m_aRowIndexes) + VisibleNames(p->m_columnGroups, p->m_aColumnIndexes);
    if (auto *p = dynamic_cast<CPercentileBarChart *>(&child))
        return VisibleNames(p->m_chartGroups, p->m_aGroupIndexes);
    return {};
}

// The year a child's own setting names; -1 for kinds whose years live elsewhere.
int KindYear(CReport &child)
{
    if (auto *p = dynamic_cast<CPie *>(&child))
        return p->m_nDataYear;
    if (auto *p = dynamic_cast<CSurrealCrosstab *>(&child))
        return p->m_nYear;
    // A table without measures answers 0, which is neither the expected year nor -1, so the year
    // check fails for it instead of passing unnoticed.
    if (auto *p = dynamic_cast<CTable *>(&child))
        return p->m_aMeasures.empty() ? 0 : p->m_aMeasures.front().nYear;
    if (auto *p = dynamic_cast<CHistogram *>(&child))
        return p->m_nDataYear;
    // In variables mode the year sits in the variables, and the first one speaks for them all.
    // Otherwise the report's own year counts; the qualified call reads the base class's value even
    // where GetYear is overridden.
    if (auto *p = dynamic_cast<CRptFloatingBar *>(&child))
        return p->m_bVariablesMode ? p->m_aVariables.front().m_nYear : p->CReport::GetYear();
    if (auto *p = dynamic_cast<CQuestionsTable *>(&child))
        return p->m_nYear;
    if (auto *p = dynamic_cast<CBarChart *>(&child))
        return p->m_nChartYear;
    if (auto *p = dynamic_cast<CPercentileBarChart *>(&child))
        return p->m_nChartYear;
    return -1;
}

TEST_F(SchoolPerformanceTest, EachQuestionRegistersItsChildrenOnceInTheCurrentFolder)
{
    // The numbers add up to 61. Each parent is destroyed at the end of its round while its
    // children stay in the collection, so the running total keeps growing.
    const std::map<int, int> counts = {{1, 8}, {2, 6}, {3, 9}, {4, 9}, {5, 5}, {6, 7}, {7, 10}, {8, 7}};
    const std::set<QString> forbidden = {QStringLiteral("All students"), QStringLiteral("Missing"),
                                         QStringLiteral("Not Applicable")};
    int total = 0;
    for (const auto &[question, count] : counts) {
        auto pReport = Build(question);
        const std::vector<CReport *> children = pReport->GetChildReports();
        ASSERT_EQ(static_cast<int>(children.size()), count) << "question " << question;
        EXPECT_EQ(pReport->GetProgressStepCount(), count);
        total += count;
        EXPECT_EQ(m_pCollection->GetCount(), total);
        for (CReport *pChild : children) {
            const std::string what = "question " + std::to_string(question) + " " + pChild->GetName().toStdString();
            // The children must be the newest entries, in building order. After question 2 the
            // collection holds 8 + 6 = 14 reports, so its six children have to be at 14 - 6 = 8 up
            // to 13.
            EXPECT_EQ(m_pCollection->IndexOf(pChild),
                      m_pCollection->GetCount() - count +
                          static_cast<int>(std::find(children.begin(), children.end(), pChild) - children.begin()))
                << what;
            EXPECT_EQ(pChild->m_nChildReport, 1) << what;
            EXPECT_EQ(pChild->GetFolder(), QStringLiteral("School")) << what;
            EXPECT_EQ(pChild->GetYear(), kLastYear) << what;
            const int kindYear = KindYear(*pChild);
            // The value -1 comes from kinds that KindYear does not know, such as the advanced
            // tables; for those GetYear above is the check.
            EXPECT_TRUE(kindYear == kLastYear || kindYear == -1) << what << " year " << kindYear;
            for (const QString &group : ShownGroups(*pChild))
                EXPECT_FALSE(forbidden.count(group)) << what << " shows " << group.toStdString();
        }
    }
}

TEST_F(SchoolPerformanceTest, EveryChildComputesAndDraws)
{
    for (int question = 1; question <= CRptSchoolPerformance::kQuestionCount; ++question) {
        auto pReport = Build(question);
        for (CReport *pChild : pReport->GetChildReports()) {
            const std::string what = "question " + std::to_string(question) + " " + pChild->GetName().toStdString();
            // Cleared for each child, so that the text printed on a failure belongs to the report
            // that failed.
            m_messages.clear();
            EXPECT_TRUE(pChild->Compute()) << what << ": " << m_messages.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(pChild->IsComputed()) << what;
            QImage image(900, 650, QImage::Format_RGB32);
            image.fill(Qt::white);
            {
                // The block ends the device context before the image may be saved below, so the
                // drawing is finished by then.
                CDC dc(image);
                EXPECT_TRUE(pChild->Draw(&dc, CRect(0, 0, image.width(), image.height()))) << what;
            }
            // These pictures are for looking at; no expectation depends on them. The number is the
            // position in the collection: questions 1 to 6 leave 44 reports, so the files of
            // question 7 run from 44 to 53.
            if (question == 7) {
                const int n = static_cast<int>(m_pCollection->IndexOf(pChild));
                image.save(QStringLiteral(JOV_BIN_DIR "/../../school-q7-%1.png").arg(n, 2, 10, QLatin1Char('0')));
            }
        }
    }
}

TEST_F(SchoolPerformanceTest, TableMediansPerEthnicityAgreeWithPlainSql)
{
    auto pReport = Build(2);
    auto *pTable = dynamic_cast<CTable *>(pReport->GetChildReports().front());
    ASSERT_NE(pTable, nullptr);
    EXPECT_EQ(VisibleNames(pTable->m_RowGroups, pTable->m_anRowGroups),
              (QStringList{"Asian", "Black", "Valid " + ColName(kEthnicity), "White"}));
    EXPECT_EQ(pTable->GetStatistic(), OT_MEDIAN);
    ASSERT_TRUE(pTable->Compute());
    // One condition for each table row, in the order of the names expected above. The "Valid" row
    // takes every real code, hence >= 1, and it sorts between Black and White, so the condition
    // for code 3 comes last.
    const QStringList conditions = {"[Ethnicity] = 1", "[Ethnicity] = 2", "[Ethnicity] >= 1", "[Ethnicity] = 3"};
    for (int row = 0; row < conditions.size(); ++row) {
        const QString rows = QStringLiteral("SELECT [NRT Math] AS v FROM [StudentJoinQuery] WHERE %1 AND [NRT Math] "
                                            "BETWEEN 0 AND 100 AND [Year] = %2")
                                 .arg(conditions.at(row))
                                 .arg(kLastYear);
        // The median as an average of the middle rows: LIMIT is 2 for an even count and 1 for an
        // odd one, and OFFSET uses integer division. Five values give limit 1 and offset 2, the
        // third value; four give limit 2 and offset 1, the mean of the second and third.
        const double median =
            Raw()
                .Texts(QStringLiteral("SELECT AVG(v) FROM (SELECT v FROM (%1) ORDER BY v LIMIT 2 - (SELECT COUNT(*) "
                                      "FROM (%1)) % 2 OFFSET ((SELECT COUNT(*) FROM (%1)) - 1) / 2)")
                           .arg(rows))
                .value(0)
                .toDouble();
        ASSERT_GT(median, 0.0);
        // Row 0 and column 0 hold the headings, hence the + 1. The cell is formatted text, so the
        // tolerance is half a unit of the second decimal.
        EXPECT_NEAR(pTable->GetCellText(row + 1, 1).toDouble(), median, 0.005) << conditions.at(row).toStdString();
    }
}

TEST_F(SchoolPerformanceTest, AdvancedTableAveragesPerEthnicityAndGradeAgreeWithPlainSql)
{
    auto pReport = Build(7);
    auto *pTable = dynamic_cast<CCrossTab *>(pReport->GetChildReports()[3]);
    ASSERT_NE(pTable, nullptr);
    // Four students a cell: below the usual minimum sample.
    auto *pHost = dynamic_cast<CDocumentOperatorHost *>(pTable->GetHost());
    ASSERT_NE(pHost, nullptr);
    // Has to come before Compute, because the cutoff decides which cells get a value.
    pHost->SetRecordCutoff(1);
    ASSERT_TRUE(pTable->Compute());
    const int C = static_cast<int>(kGrades.size());
    for (int r = 0; r < kEthnicities.size(); ++r)
        for (int c = 0; c < C; ++c) {
            const double average =
                Raw()
                    .Texts(QStringLiteral("SELECT AVG([NRT Math]) FROM [StudentJoinQuery] WHERE [Ethnicity] = %1 AND "
                                          "[Grade Level] = %2 AND [NRT Math] BETWEEN 0 AND 100 AND [Year] = %3")
                               .arg(r + 1)
                               .arg(c + 1)
                               .arg(kLastYear))
                    .value(0)
                    .toDouble();
            ASSERT_GT(average, 0.0);
            // The cells lie row by row in one flat list, with a heading row and a heading column,
            // so each row takes C + 1 places. With C = 3, ethnicity 1 and grade 2 are at 4 * 2 + 2
            // + 1 = 11. An index past the end reads as 0 and fails against the positive average.
            EXPECT_NEAR(pTable->m_astrCells.value((C + 1) * (r + 1) + c + 1).toDouble(), average, 0.005)
                << r << " " << c;
        }
}

TEST_F(SchoolPerformanceTest, BuilderDetails)
{
    auto pQ7 = Build(7);
    const std::vector<CReport *> q7 = pQ7->GetChildReports();
    const QString prefix7 = ColName(kEthnicity) + " Performance: ";
    // The positions used in this test are part of what it checks: percentile charts at 0 to 2, an
    // average table at 3, the plain table at 6 and the cut score charts at 7 to 9. Reordering a
    // builder's children breaks it.
    for (int i = 0; i < 3; ++i) {
        auto *pChart = dynamic_cast<CPercentileBarChart *>(q7[size_t(i)]);
        ASSERT_NE(pChart, nullptr) << i;
        EXPECT_EQ(pChart->m_nSectionCount, 5);
        EXPECT_FALSE(pChart->m_bShowCounts);
        EXPECT_EQ(VisibleNames(pChart->m_chartGroups, pChart->m_aGroupIndexes), kEthnicities);
    }
    EXPECT_EQ(q7[6]->GetName(), prefix7 + ColName(89) + ", " + ColName(98) + ", " + ColName(88));
    EXPECT_NE(dynamic_cast<CTable *>(q7[6]), nullptr);
    for (int i = 7; i < 10; ++i) {
        auto *pChart = dynamic_cast<CBarChart *>(q7[size_t(i)]);
        ASSERT_NE(pChart, nullptr) << i;
        EXPECT_TRUE(pChart->GetName().endsWith(" >= 75")) << pChart->GetName().toStdString();
        EXPECT_EQ(pChart->GetQuestionType(), OT_PERCENT_ABOVE);
        // An exact comparison is fine here, since 75 has an exact float representation.
        EXPECT_EQ(pChart->m_fCutScore, 75.0f);
        EXPECT_EQ(VisibleNames(pChart->m_groupsOfInterest, pChart->m_aGroupIndexes), kEthnicities);
    }
    auto *pAverages = dynamic_cast<CCrossTab *>(q7[3]);
    ASSERT_NE(pAverages, nullptr);
    EXPECT_EQ(pAverages->GetQuestion(), OT_MEAN);
    EXPECT_EQ(ShownGroups(*pAverages), kEthnicities + kGrades);

    auto pQ1 = Build(1);
    const std::vector<CReport *> q1 = pQ1->GetChildReports();
    EXPECT_EQ(q1[0]->GetName(), "Demographics: " + ColName(kGrade));
    auto *pCrosstab = dynamic_cast<CSurrealCrosstab *>(q1[6]);
    ASSERT_NE(pCrosstab, nullptr);
    EXPECT_EQ(pCrosstab->GetName(), "Demographics: " + ColName(kEthnicity) + " by " + ColName(5));
    EXPECT_EQ(pCrosstab->m_nRowVariable, kEthnicity);
    EXPECT_EQ(pCrosstab->m_nColumnVariable, 5);
    // The flags are joined with "or" under EXPECT_FALSE, so one that is set is enough to fail.
    EXPECT_FALSE(pCrosstab->m_bRowMissing || pCrosstab->m_bPercentInRow || pCrosstab->m_bColumnNotApplicable);
    auto *pPie = dynamic_cast<CPie *>(q1[4]);
    ASSERT_NE(pPie, nullptr);
    EXPECT_EQ(pPie->m_nColumn, kLunch);
    EXPECT_TRUE(pPie->m_bShowCounts && pPie->m_bIgnoreBlank);

    auto pQ2 = Build(2);
    auto *pBars = dynamic_cast<CRptFloatingBar *>(pQ2->GetChildReports()[1]);
    ASSERT_NE(pBars, nullptr);
    EXPECT_TRUE(pBars->m_bVariablesMode);
    ASSERT_EQ(pBars->m_aVariables.size(), 4u);
    EXPECT_EQ(pBars->m_aVariables[2].m_nColumn, 92);
    EXPECT_EQ(pBars->m_aVariables[0].GetLabels(),
              (QStringList{"Academic Warning", "Below Standards", "Meets Standards", "Exceeds Standards"}));
    EXPECT_EQ(pBars->m_aVariables[0].m_iSectionCount, 2);

    auto pQ3 = Build(3);
    auto *pGradeBars = dynamic_cast<CRptFloatingBar *>(pQ3->GetChildReports()[1]);
    ASSERT_NE(pGradeBars, nullptr);
    // The same kind of chart as in question 2, but comparing groups in place of variables, so its
    // grades appear in the group list and its year comes from the report itself.
    EXPECT_FALSE(pGradeBars->m_bVariablesMode);
    EXPECT_EQ(ShownGroups(*pGradeBars), kGrades);
    auto *pQuestions = dynamic_cast<CQuestionsTable *>(pQ3->GetChildReports()[5]);
    ASSERT_NE(pQuestions, nullptr);
    EXPECT_EQ(pQuestions->m_strTitle, "Reading/Math: " + ColName(89));
    EXPECT_FALSE(pQuestions->m_bAverage);
    EXPECT_TRUE(pQuestions->m_bCounts && pQuestions->m_bMiddleScore && pQuestions->m_bPercent);
}

TEST_F(SchoolPerformanceTest, ACategoryColumnWithoutCategoriesGivesNoGroups)
{
    // SetUp has already made the document's groups with Free and Paid in them. The change comes
    // later and touches the dictionary alone, and the children must still come out without lunch
    // groups.
    SetCategories(kLunch, {});
    auto pReport = Build(8);
    for (CReport *pChild : pReport->GetChildReports()) {
        // The advanced tables still have the grades as their columns.
        if (dynamic_cast<CCrossTab *>(pChild)) {
            EXPECT_EQ(ShownGroups(*pChild), kGrades) << pChild->GetName().toStdString();
        } else {
            EXPECT_TRUE(ShownGroups(*pChild).isEmpty()) << pChild->GetName().toStdString();
        }
    }
}

TEST_F(SchoolPerformanceTest, ChosenColumnIsStoredPerQuestionAndUsedByTheNextBuild)
{
    // Row 2 of question 3 is code 89.
    m_answers.chosen = {{1, kOtherScore}};
    auto pQ3 = Build(3);
    ASSERT_EQ(m_shownChoices.size(), 1u);
    // The recorded choice is what the dialog was offered, so it still has 89 in the second place
    // although 100 was answered. The masks below are 4 for the category column and 34 for the
    // scores.
    EXPECT_EQ(m_shownChoices[0].anColumns, (QList<int>{26, 89, 88, 91, 90}));
    EXPECT_EQ(m_shownChoices[0].anTypeMasks, (QList<int>{4, 34, 34, 34, 34}));
    EXPECT_EQ(m_shownChoices[0].astrNames,
              (QStringList{"Current Grade", "NRT Math", "NRT Language Arts", "PBA Math", "PBA Language Arts"}));
    // Just the changed row is stored, under the key 3 * 1000 + 89 = 3089; the four variables left
    // alone get no row.
    EXPECT_EQ(Config().Texts("SELECT [ID] || ',' || [WUZ Question] || ',' || [OriginalVariable] || ',' || "
                             "[NewVariable] FROM [WUZVariables]"),
              QStringList{QStringLiteral("3089,3,89,%1").arg(kOtherScore)});
    auto *pTable = dynamic_cast<CTable *>(pQ3->GetChildReports().front());
    ASSERT_NE(pTable, nullptr);
    EXPECT_EQ(pTable->m_aMeasures.front().nColumn, kOtherScore);
    EXPECT_EQ(pTable->GetName(),
              "Reading/Math: " + ColName(kOtherScore) + ", " + ColName(88) + ", " + ColName(91) + ", " + ColName(90));

    // The next report of question 3 opens with the stored column and writes the row back.
    m_answers.chosen.clear();
    // With no chosen row the fake answers with the offered columns, which now contain 100. The row
    // is written again under the same key, so the count below stays at 1.
    auto pAgain = Build(3);
    EXPECT_EQ(m_shownChoices[1].anColumns, (QList<int>{26, kOtherScore, 88, 91, 90}));
    EXPECT_EQ(Config().Scalar("SELECT COUNT(*) FROM [WUZVariables]"), 1);
    // Question 2 keeps the built-in column.
    auto pQ2 = Build(2);
    EXPECT_EQ(m_shownChoices[2].anColumns.front(), 89);
    EXPECT_EQ(dynamic_cast<CTable *>(pQ2->GetChildReports().front())->m_aMeasures.front().nColumn, 89);
}

TEST_F(SchoolPerformanceTest, AStoredColumnForQuestion8ChangesOnlyItsOwnChildren)
{
    // Written before the report is built, since the builder has to find it. The key 8089 is
    // question 8 and code 89.
    ConfigExec(QStringLiteral("INSERT INTO [WUZVariables] ([ID], [WUZ Question], [OriginalVariable], [NewVariable]) "
                              "VALUES (8089, 8, 89, %1)")
                   .arg(kOtherScore));
    auto pQ8 = Build(8);
    const std::vector<CReport *> q8 = pQ8->GetChildReports();
    const QString prefix = ColName(kLunch) + ": ";
    auto *pBars = dynamic_cast<CBarChart *>(q8[0]);
    ASSERT_NE(pBars, nullptr);
    EXPECT_EQ(pBars->m_nVariable, kOtherScore);
    EXPECT_EQ(pBars->GetName(), prefix + ColName(kOtherScore) + " >= 75");
    EXPECT_EQ(dynamic_cast<CBarChart *>(q8[1])->m_nVariable, 98);
    auto *pTable = dynamic_cast<CTable *>(q8[3]);
    ASSERT_NE(pTable, nullptr);
    EXPECT_EQ(pTable->m_aMeasures.front().nColumn, kOtherScore);
    EXPECT_EQ(pTable->GetName(), prefix + ColName(kOtherScore) + ", " + ColName(98) + ", " + ColName(88));
    auto *pAdvanced = dynamic_cast<CCrossTab *>(q8[4]);
    ASSERT_NE(pAdvanced, nullptr);
    EXPECT_EQ(pAdvanced->GetOperator()->GetVariable(0), kOtherScore);
    EXPECT_EQ(pAdvanced->GetName(), prefix + ColName(kOtherScore));

    // Question 7 uses code 89 as well, so a lookup that ignored the question number would bring
    // the stored column in here.
    auto pQ7 = Build(7);
    for (CReport *pChild : pQ7->GetChildReports())
        EXPECT_FALSE(pChild->UsesVariable(kOtherScore)) << pChild->GetName().toStdString();
}

TEST_F(SchoolPerformanceTest, QuestionTextsFallBackToTheirDefaults)
{
    CRptSchoolPerformance report;
    ASSERT_TRUE(report.Attach(&m_doc));
    EXPECT_EQ(report.GetQuestionText(1), QStringLiteral("What does our school population look like?"));
    EXPECT_EQ(report.GetQuestionText(8), QStringLiteral("How did free and reduced meals program students perform?"));
    // Numbers outside 1 to 8 give an empty text instead of an error.
    EXPECT_EQ(report.GetQuestionText(0), QString());
    EXPECT_EQ(report.GetQuestionText(9), QString());

    report.SetQuestionText(3, QStringLiteral("How do our readers do?"));
    EXPECT_EQ(report.GetQuestionText(3), QStringLiteral("How do our readers do?"));
    EXPECT_EQ(report.GetQuestionText(2), CRptSchoolPerformance::GetDefaultQuestionText(2));
    // A second text for the same question replaces the first, so there is still one row
    // afterwards.
    report.SetQuestionText(3, QStringLiteral("Second wording"));
    EXPECT_EQ(Config().Scalar("SELECT COUNT(*) FROM [WUZQuestions]"), 1);
    EXPECT_EQ(report.GetQuestionText(3), QStringLiteral("Second wording"));

    // A row with an empty text counts like no row at all, so the question keeps a readable
    // wording.
    ConfigExec(QStringLiteral("INSERT INTO [WUZQuestions] ([QuestionID], [QuestionText]) VALUES (4, '')"));
    EXPECT_EQ(report.GetQuestionText(4), CRptSchoolPerformance::GetDefaultQuestionText(4));

    // "Reset Questions" empties the table: every question has its default again.
    ConfigExec(QStringLiteral("DELETE FROM [WUZQuestions]"));
    // The rows were deleted through another connection while the report was alive, so this holds
    // only as long as the text is read from the table at each call.
    EXPECT_EQ(report.GetQuestionText(3), CRptSchoolPerformance::GetDefaultQuestionText(3));
}

TEST_F(SchoolPerformanceTest, TheVariablesDialogShowsAndWritesTheQuestionText)
{
    ConfigExec(QStringLiteral("INSERT INTO [WUZQuestions] ([QuestionID], [QuestionText]) VALUES (3, 'Our readers')"));
    m_answers.questionText = QStringLiteral("Our readers and counters");
    auto pReport = Build(3);
    ASSERT_EQ(m_shownChoices.size(), 1u);
    // The dialog opens with the stored text and not with the default; the new wording reaches the
    // table only after the dialog is accepted.
    EXPECT_EQ(m_shownChoices[0].strQuestion, QStringLiteral("Our readers"));
    EXPECT_EQ(Config().Texts("SELECT [QuestionID] || ':' || [QuestionText] FROM [WUZQuestions]"),
              QStringList{"3:Our readers and counters"});

    // An unchanged text writes nothing.
    m_answers.questionText.clear();
    auto pOther = Build(5);
    EXPECT_EQ(m_shownChoices[1].strQuestion, CRptSchoolPerformance::GetDefaultQuestionText(5));
    EXPECT_EQ(m_shownChoices[1].astrNames.size(), 3);
    // Still the single row of question 3: accepting question 5 with its default text must not
    // store that default.
    EXPECT_EQ(Config().Scalar("SELECT COUNT(*) FROM [WUZQuestions]"), 1);
}

TEST_F(SchoolPerformanceTest, AConfigurationWithoutTheTablesStillBuilds)
{
    ConfigExec(QStringLiteral("DROP TABLE [WUZVariables]"));
    ConfigExec(QStringLiteral("DROP TABLE [WUZQuestions]"));
    m_answers.chosen = {{1, kOtherScore}};
    m_answers.questionText = QStringLiteral("Changed wording");
    auto pReport = Build(3);
    EXPECT_EQ(pReport->GetChildReports().size(), 9u);
    EXPECT_EQ(m_shownChoices[0].strQuestion, CRptSchoolPerformance::GetDefaultQuestionText(3));
    // The choice holds for this build only.
    EXPECT_EQ(dynamic_cast<CTable *>(pReport->GetChildReports().front())->m_aMeasures.front().nColumn, kOtherScore);
    // Missing tables go to the error log and must not bring up a message for the user.
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("Unable to find the table WUZQuestions in the Config.mdb!")));
    EXPECT_EQ(pReport->GetQuestionText(3), CRptSchoolPerformance::GetDefaultQuestionText(3));
}

TEST_F(SchoolPerformanceTest, CancelledDialogsChangeNothing)
{
    m_answers.setupOk = false;
    // Starts as TRUE, so the FALSE below can only come from the refused Edit.
    BOOL ok = TRUE;
    auto pReport = Build(3, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(pReport->m_nQuestion, -1);
    // Cancelling the set-up ends the path before the second dialog is shown, and the question
    // number stays at -1, its value before any set-up.
    EXPECT_TRUE(m_shownChoices.empty());

    m_answers.setupOk = true;
    // Now the set-up is accepted and the second dialog cancels. That has to stop the work before a
    // child is registered or a row is written, so the collection and both tables stay empty.
    m_answers.variablesOk = false;
    m_answers.chosen = {{1, kOtherScore}};
    m_answers.questionText = QStringLiteral("Never stored");
    pReport = Build(3, &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(pReport->GetChildReports().empty());
    EXPECT_EQ(m_pCollection->GetCount(), 0);
    EXPECT_EQ(Config().Scalar("SELECT COUNT(*) FROM [WUZVariables]"), 0);
    EXPECT_EQ(Config().Scalar("SELECT COUNT(*) FROM [WUZQuestions]"), 0);
}

TEST_F(SchoolPerformanceTest, SetUpOffersTheLatestYearAndTheReportsTexts)
{
    auto pReport = std::make_unique<CRptSchoolPerformance>();
    ASSERT_TRUE(pReport->Attach(&m_doc));
    EXPECT_EQ(pReport->GetName(),
              "School Performance " + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    pReport->SetCaption(QStringLiteral("Cap"));
    m_answers.question = 5;
    // Differs from the latest year that the dialog offers, so the checks below can tell the chosen
    // year from the default one.
    m_answers.year = 2002;
    ASSERT_TRUE(pReport->Edit());
    ASSERT_EQ(m_shownSetups.size(), 1u);
    EXPECT_EQ(m_shownSetups[0].nYear, kLastYear);
    EXPECT_EQ(m_shownSetups[0].nQuestion, -1);
    EXPECT_EQ(m_shownSetups[0].strCaption, QStringLiteral("Cap"));
    EXPECT_EQ(pReport->GetName(), QStringLiteral("Question 5"));
    EXPECT_EQ(pReport->m_nYear, 2002);
    // The year is kept in the report's own setting and in the base class. The qualified call reads
    // the second, so an update that reached just one of them is noticed.
    EXPECT_EQ(pReport->CReport::GetYear(), 2002);
    for (CReport *pChild : pReport->GetChildReports())
        EXPECT_EQ(pChild->GetYear(), 2002);
    EXPECT_FALSE(pReport->GetGroupsOfInterestList().GetFilter(1)->IsVisible());
    // The parent has nothing of its own to work out: Compute succeeds, yet there is no data to
    // show, and it cannot be duplicated.
    EXPECT_TRUE(pReport->Compute());
    EXPECT_FALSE(pReport->IsDataAvailable());
    EXPECT_EQ(pReport->Duplicate(), nullptr);
    EXPECT_FALSE(pReport->UsesVariable(89));
}

TEST_F(SchoolPerformanceTest, ALaterSetUpNeverRebuilds)
{
    auto pReport = Build(5);
    const std::vector<CReport *> first = pReport->GetChildReports();
    m_answers.question = 7;
    m_answers.year = 2001;
    ASSERT_TRUE(pReport->Edit());
    // The second set-up opens with the answers of the first, so question 5 and the latest year are
    // offered before 7 and 2001 are taken over.
    EXPECT_EQ(m_shownSetups.back().nQuestion, 5);
    EXPECT_EQ(m_shownSetups.back().nYear, kLastYear);
    EXPECT_EQ(pReport->m_nQuestion, 7);
    // The same pointers in the same order: once children exist, a new question changes the
    // parent's setting but builds, removes and asks for nothing more.
    EXPECT_EQ(pReport->GetChildReports(), first);
    EXPECT_EQ(m_pCollection->GetCount(), 5);
    EXPECT_EQ(m_shownChoices.size(), 1u);
}

TEST_F(SchoolPerformanceTest, EditChartsOffersEachChildUntilOneIsCancelled)
{
    m_answers.editCharts = TRUE;
    auto pReport = Build(5);
    EXPECT_EQ(m_editor.edited, pReport->GetChildReports());

    // Clearing the list restarts the count that cancelAt is compared with, so the second child of
    // this round is the one refused.
    m_editor.edited.clear();
    m_editor.cancelAt = 2;
    // The refusal ends the round, so the last three children are not offered and Edit reports
    // failure. The five reports stay in the collection.
    EXPECT_FALSE(pReport->Edit());
    ASSERT_EQ(m_editor.edited.size(), 2u);
    EXPECT_EQ(m_pCollection->GetCount(), 5);
}

TEST_F(SchoolPerformanceTest, DeletingEitherSideLeavesTheOtherSound)
{
    auto pReport = Build(5);
    std::vector<CReport *> children = pReport->GetChildReports();
    // A child deleted from the collection is forgotten.
    CReport *pGone = children[1];
    // From here on pGone must not be used; the parent has to drop its own pointer as well, or the
    // calls below would reach a report that has left the collection.
    EXPECT_NE(m_pCollection->RemoveReport(pGone), nullptr);
    children.erase(children.begin() + 1);
    EXPECT_EQ(pReport->GetChildReports(), children);
    EXPECT_EQ(pReport->GetProgressStepCount(), 4);
    m_editor.edited.clear();
    EXPECT_TRUE(pReport->EditChildReports());
    EXPECT_EQ(m_editor.edited, children);

    // The parent deleted: the children stay in the collection as they are.
    pReport.reset();
    EXPECT_EQ(m_pCollection->GetCount(), 4);
    for (CReport *pChild : children) {
        EXPECT_TRUE(m_pCollection->Contains(pChild));
        EXPECT_TRUE(pChild->Compute()) << pChild->GetName().toStdString();
    }
}

TEST_F(SchoolPerformanceTest, TheReportFileKeepsTheChildrenAsOrdinaryReports)
{
    auto pReport = Build(5);
    const std::vector<CReport *> children = pReport->GetChildReports();
    QStringList names;
    for (CReport *pChild : children)
        names << pChild->GetName();
    CRptSchoolPerformance *pParent = pReport.get();
    pParent->SetFolder(QStringLiteral("School"));
    // The parent goes in after its five children and so takes position 5, where it is looked up
    // after loading. Ownership moves to the collection here, leaving pReport empty.
    ASSERT_TRUE(m_pCollection->AddReport(std::move(pReport)));

    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        CArchive ar(&buffer, CArchive::store);
        m_pCollection->Serialize(ar);
        // Closing the archive writes out what it still buffers, so it has to happen while the
        // buffer is open and before the bytes are read back.
        ar.Close();
    }
    CReportArchivePart reopened(&m_doc);
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        CArchive ar(&buffer, CArchive::load);
        reopened.Serialize(ar);
    }
    ASSERT_EQ(reopened.GetCount(), 6);
    QStringList loadedNames;
    for (int i = 0; i < 5; ++i) {
        CReport *pChild = reopened.GetAt(i);
        loadedNames << pChild->GetName();
        EXPECT_EQ(pChild->m_nChildReport, 1);
        EXPECT_EQ(pChild->GetFolder(), QStringLiteral("School"));
        EXPECT_EQ(pChild->GetYear(), kLastYear);
    }
    EXPECT_EQ(loadedNames, names);
    auto *pLoaded = dynamic_cast<CRptSchoolPerformance *>(reopened.GetAt(5));
    ASSERT_NE(pLoaded, nullptr);
    // None of the parent's settings come back: it was saved as question 5 in the folder "School"
    // and loads like a new report, with no question, year, folder or children and with the default
    // name. The children before it keep theirs.
    EXPECT_EQ(pLoaded->m_nQuestion, -1);
    EXPECT_EQ(pLoaded->m_nYear, 0);
    EXPECT_TRUE(pLoaded->GetChildReports().empty());
    EXPECT_EQ(pLoaded->GetFolder(), QString());
    EXPECT_TRUE(pLoaded->GetName().startsWith(QStringLiteral("School Performance ")));
    EXPECT_EQ(pLoaded->Duplicate(), nullptr);
    EXPECT_TRUE(pLoaded->Compute());
}

TEST_F(SchoolPerformanceTest, CodesKeysAndTheirMessages)
{
    // The question sits in the thousands above the code: 3 and 89 make 3089, and the two getters
    // take that apart again. This works as long as the codes stay below 1000.
    EXPECT_EQ(CRptSchoolPerformance::MakeVariableKey(3, 89), 3089);
    EXPECT_EQ(CRptSchoolPerformance::GetKeyCode(3089), 89);
    EXPECT_EQ(CRptSchoolPerformance::GetKeyQuestion(3089), 3);
    const std::vector<std::tuple<int, const char *, int>> codes = {
        {5, "Gender", 4},     {7, "Ethnicity", 4},           {11, "Lunch Program", 4},    {26, "Current Grade", 4},
        {27, "Language", 4},  {88, "NRT Language Arts", 34}, {89, "NRT Math", 34},        {90, "PBA Language Arts", 34},
        {91, "PBA Math", 34}, {92, "Optional Score 1", 34},  {99, "Optional Score 8", 34}};
    for (const auto &[code, name, mask] : codes) {
        EXPECT_EQ(CRptSchoolPerformance::GetVariableCodeName(code), QLatin1String(name)) << code;
        EXPECT_EQ(CRptSchoolPerformance::GetOrigVarType(code), mask) << code;
    }
    // Checked before the unknown code is tried, so the message expected further down must come
    // from that call and not from one of the valid codes.
    EXPECT_FALSE(ErrorLog().contains(QStringLiteral("GetOrigVarType")));
    // Column 100 exists in the dictionary but is not a code of the questions, so it has no name
    // here and its mask is 0.
    EXPECT_EQ(CRptSchoolPerformance::GetVariableCodeName(100), QString());
    EXPECT_EQ(CRptSchoolPerformance::GetOrigVarType(100), 0);
    EXPECT_TRUE(ErrorLog().contains(
        QStringLiteral("A Variable not defined as being used in the WUZ was passed to GetOrigVarType()")));

    CRptSchoolPerformance report;
    ASSERT_TRUE(report.Attach(&m_doc));
    // The lists start with leftovers to show that they are emptied even when there is no question
    // to fill them from.
    QStringList names{"stale"};
    std::vector<int> codeList{1}, columns{1}, masks{1};
    report.GetQuestionVariables(names, codeList, columns, masks);
    EXPECT_TRUE(names.isEmpty() && codeList.empty() && columns.empty() && masks.empty());
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("No Question selected when GetQuestionVariables(...) called.")));
    // With no question selected and no stored replacement, a code stands for the column of the
    // same number.
    EXPECT_EQ(report.ResolveVariable(89), 89);
}

} // namespace
