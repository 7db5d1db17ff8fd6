// The bar chart over 500 000 student-year rows (100 000 students, 5 years): the average of
// one score for 10 groups (one grade level each) in the last year, computed through the
// chart's own SQL aggregates, and the computed chart drawn on a 1000x600 image. The data are
// made once per run; each benchmark runs once.

#include "app/base/JOVApp.h"
#include "app/base/UserMessage.h"
#include "app/database/DBDesc.h"
#include "app/document/DocumentOperatorHost.h"
#include "app/document/JOVDoc.h"
#include "app/groups/Filter.h"
#include "app/groups/FilterList.h"
#include "app/groups/Operator.h"
#include "app/reports/BarChart.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/gdi/DC.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include "BenchStudents.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>
#include <stdexcept>
#include <utility>

namespace {

constexpr int kStudents = 100000;
constexpr int kYears = 5; // 500 000 student-year rows
constexpr int kFirstYear = 2001;
constexpr int kChartYear = kFirstYear + kYears - 1;
constexpr int kGroups = 10;
constexpr int kNrtMath = 89;
constexpr int kGradeLevel = 26;
constexpr int kWidth = 1000;
constexpr int kHeight = 600;

void exec(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// A copy of the student template: each student in one grade level 1-10 for five years, with
// one score a year, about one in fifty the missing code.
class Dataset
{
public:
    static const Dataset &Get()
    {
        static const Dataset dataset;
        return dataset;
    }

    QString Folder() const { return m_dir.path(); }
    QString Path() const { return m_dir.filePath(QStringLiteral("bench.mdb")); }

private:
    Dataset()
    {
        const QString path = Path();
        QFile::copy(QDir(QStringLiteral(JOV_BIN_DIR)).filePath(QStringLiteral("JOV.mdb")), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        sqlite3 *db = nullptr;
        if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
            throw std::runtime_error("cannot open the bench database");
        exec(db, "BEGIN");
        sqlite3_stmt *student = nullptr;
        sqlite3_stmt *year = nullptr;
        sqlite3_stmt *outcome = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO [StudentBackground] ([Student ID], [Last Name]) VALUES (?, 'Student')", -1,
                           &student, nullptr);
        sqlite3_prepare_v2(db,
                           "INSERT INTO [AnnualBackground] ([Student ID], [Year], [School ID], [Grade Level]) "
                           "VALUES (?, ?, 1, ?)",
                           -1, &year, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO [AnnualOutcome] ([Student ID], [Year], [NRT Math]) VALUES (?, ?, ?)", -1,
                           &outcome, nullptr);
        unsigned seed = 12345;
        for (int s = 0; s < kStudents; ++s) {
            const QByteArray id = QByteArray::number(100000 + s);
            sqlite3_bind_text(student, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
            sqlite3_step(student);
            sqlite3_reset(student);
            for (int y = 0; y < kYears; ++y) {
                seed = seed * 1103515245u + 12345u;
                const int score = (seed >> 16) % 50 == 0 ? 2000000000 : int((seed >> 8) % 800) + 100;
                for (sqlite3_stmt *stmt : {year, outcome}) {
                    sqlite3_bind_text(stmt, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
                    sqlite3_bind_int(stmt, 2, kFirstYear + y);
                }
                sqlite3_bind_int(year, 3, s % kGroups + 1);
                sqlite3_bind_int(outcome, 3, score);
                sqlite3_step(year);
                sqlite3_reset(year);
                sqlite3_step(outcome);
                sqlite3_reset(outcome);
            }
        }
        sqlite3_finalize(student);
        sqlite3_finalize(year);
        sqlite3_finalize(outcome);
        exec(db, "COMMIT");
        exec(db, "ANALYZE");
        sqlite3_close(db);
    }

    QTemporaryDir m_dir;
};

// The document on the dataset with the score bounded 0-1000, its cursor open, and the chart
// of the average score of the ten grade-level groups, lent the document's host.
class Project
{
public:
    Project() : m_host(&m_doc)
    {
        m_app.m_strCurrentProject = Dataset::Get().Folder();
        m_doc.m_pDatabase = std::make_unique<CDaoDatabase>();
        m_doc.m_pDatabase->Open(Dataset::Get().Path());
        m_doc.m_dictionary.Initialize(QString(), nullptr, nullptr);
        CAnnualColumnDesc score;
        m_doc.m_dictionary.GetAnnualColumnDesc(kNrtMath, score);
        score.SetLowerBound(0);
        score.SetUpperBound(1000);
        m_doc.m_dictionary.SetAnnualColumnDesc(kNrtMath, score);
        if (!m_host.GetJoinImage()->Open(m_doc.GetDatabase()))
            throw std::runtime_error("cannot open the cursor");
        m_previousSink = SetUserMessageSink([this](const QString &) { ++m_nMessages; });

        CFilterList &groups = m_chart.m_groupsOfInterest;
        for (int grade = 1; grade <= kGroups; ++grade) {
            CSimpleFilter *pGroup = groups.NewSimpleFilter();
            pGroup->SetColumn(kGradeLevel);
            pGroup->SetOperator(0); // equal to
            pGroup->SetValue(grade);
            pGroup->SetName(QStringLiteral("Grade %1").arg(grade));
            pGroup->SetVisible();
            m_chart.m_aGroupIndexes.push_back(groups.IndexOf(pGroup));
        }
        m_chart.SetOperator(COperator::CreateOperator(OT_MEAN));
        m_chart.SetVariable(kNrtMath);
        m_chart.m_nChartYear = kChartYear;
        m_chart.SetName(QStringLiteral("Math by grade"));
        m_chart.SetHost(&m_host);
        if (!m_chart.Attach(&m_doc))
            throw std::runtime_error("cannot attach the chart");
    }
    ~Project()
    {
        SetUserMessageSink(m_previousSink);
        m_host.GetJoinImage()->Close();
        m_doc.CloseDatabases();
    }

    CBarChart &Chart() { return m_chart; }
    // Messages shown since the last call (a sample warning or "no valid data" is a failure).
    int TakeMessages() { return std::exchange(m_nMessages, 0); }

private:
    CJOVApp m_app;
    CJOVDoc m_doc;
    CDocumentOperatorHost m_host;
    UserMessageSink m_previousSink;
    int m_nMessages = 0;
    CBarChart m_chart;
};

Project &GetProject()
{
    static Project project;
    return project;
}

// The same ten means and counts with one GROUP BY through the same view, by the C API.
struct GradeMeans
{
    std::vector<int> counts = std::vector<int>(kGroups, 0);
    std::vector<double> means = std::vector<double>(kGroups, 0.0);
};

GradeMeans GroupByGrade()
{
    GradeMeans result;
    sqlite3 *db = BenchStudents::OpenReadOnly(Dataset::Get().Path());
    sqlite3_stmt *stmt = nullptr;
    const QByteArray sql = QByteArrayLiteral("SELECT [Grade Level], COUNT([NRT Math]), AVG([NRT Math]) FROM "
                                             "[StudentJoinQuery] WHERE [Year] = ") +
                           QByteArray::number(kChartYear) +
                           " AND [NRT Math] BETWEEN 0 AND 1000 GROUP BY [Grade Level]";
    sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const int grade = sqlite3_column_int(stmt, 0);
        if (grade >= 1 && grade <= kGroups) {
            result.counts[size_t(grade - 1)] = sqlite3_column_int(stmt, 1);
            result.means[size_t(grade - 1)] = sqlite3_column_double(stmt, 2);
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
}

// The chart's Compute against the one GROUP BY that gives the same numbers; both must give
// ten non-empty bars with the same values before anything counts.
void BM_BarChartCompute(benchmark::State &state)
{
    Project &project = GetProject();
    CBarChart &chart = project.Chart();
    double jov = 0, sql = 0;
    GradeMeans expected;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!chart.Compute())
            state.SkipWithError("the computation failed");
        const auto t1 = std::chrono::steady_clock::now();
        expected = GroupByGrade();
        const auto t2 = std::chrono::steady_clock::now();
        jov += std::chrono::duration<double, std::milli>(t1 - t0).count();
        sql += std::chrono::duration<double, std::milli>(t2 - t1).count();
        benchmark::DoNotOptimize(chart.m_aValues.data());
    }
    if (project.TakeMessages() != 0 || chart.m_aValues.size() != size_t(kGroups))
        state.SkipWithError("the chart did not compute ten bars");
    for (size_t i = 0; i < chart.m_aValues.size() && i < size_t(kGroups); ++i)
        if (expected.counts[i] == 0 || chart.m_aCounts[i] != expected.counts[i] ||
            std::abs(chart.m_aValues[i] - float(expected.means[i])) > 1e-3f)
            state.SkipWithError("the chart's bars differ from the GROUP BY");
    state.counters["bars"] = double(chart.m_aValues.size());
    state.counters["jov_ms"] = jov / double(state.iterations());
    state.counters["groupby_ms"] = sql / double(state.iterations());
    state.counters["ratio"] = sql > 0 ? jov / sql : 0;
    state.SetItemsProcessed(state.iterations() * int64_t(kStudents) * kYears);
}
BENCHMARK(BM_BarChartCompute)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BarChartDraw(benchmark::State &state)
{
    Project &project = GetProject();
    CBarChart &chart = project.Chart();
    if (!chart.IsComputed() && !chart.Compute()) {
        state.SkipWithError("the computation failed");
        return;
    }
    if (chart.m_aCounts.size() != size_t(kGroups) ||
        std::find(chart.m_aCounts.begin(), chart.m_aCounts.end(), 0) != chart.m_aCounts.end()) {
        state.SkipWithError("the chart has empty bars");
        return;
    }
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        CDC dc(image);
        if (!chart.Draw(&dc, CRect(0, 0, kWidth, kHeight)))
            state.SkipWithError("the drawing failed");
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_BarChartDraw)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
