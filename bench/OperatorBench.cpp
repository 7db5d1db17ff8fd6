// Each statistics operator over 500 000 student-year rows in 10 groups (one grade level
// each): one walk of the document's cursor fills the ten cells (the median walks twice
// over the sorted cursor; the histogram counts one group). The data are made once per run.

#include "app/base/JOVApp.h"
#include "app/database/DBDesc.h"
#include "app/document/JOVDoc.h"
#include "app/groups/Filter.h"
#include "app/groups/FilterList.h"
#include "app/groups/OperatorCount.h"
#include "app/groups/OperatorHistogram.h"
#include "app/groups/OperatorHost.h"
#include "app/groups/OperatorMedian.h"
#include "app/groups/OperatorValue.h"
#include "platform/dao/DaoDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kStudents = 100000;
constexpr int kYears = 5; // 500 000 student-year rows
constexpr int kGroups = 10;
constexpr int kNrtMath = 89;
constexpr int kGradeLevel = 26;

void exec(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// A copy of the student template: each student in one grade level 1-10 for five years,
// with one score a year, about one in fifty the missing code.
class Dataset
{
public:
    static const Dataset &Get()
    {
        static const Dataset dataset;
        return dataset;
    }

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
                    sqlite3_bind_int(stmt, 2, 2001 + y);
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

// The document on the dataset with the score bounded 0-1000, its cursor open over every
// row, and one group per grade level.
class Project
{
public:
    Project() : m_host(&m_doc)
    {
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
        for (int grade = 1; grade <= kGroups; ++grade) {
            CSimpleFilter *pGroup = m_groups.NewSimpleFilter();
            pGroup->SetColumn(kGradeLevel);
            pGroup->SetOperator(0); // equal to
            pGroup->SetValue(grade);
            m_aGroups.push_back(pGroup);
        }
    }
    ~Project() { m_host.GetJoinImage()->Close(); }

    CJoinImage &Cursor() { return *m_host.GetJoinImage(); }
    CDatabaseDesc &Dictionary() { return m_doc.m_dictionary; }
    const std::vector<CSimpleFilter *> &Groups() const { return m_aGroups; }

    // The score of every year, one row group per grade level.
    void SetUp(COperator &op, int groups = kGroups)
    {
        op.SetDocument(&m_host);
        op.SetVariable(kNrtMath, 0);
        op.SetRowCount(groups);
        for (int i = 0; i < groups; ++i)
            op.SetRowFilter(m_aGroups[size_t(i)], i);
    }

private:
    CJOVApp m_app;
    CJOVDoc m_doc;
    CDocumentOperatorHost m_host;
    CFilterList m_groups;
    std::vector<CSimpleFilter *> m_aGroups;
};

Project &GetProject()
{
    static Project project;
    return project;
}

// What every operator pays before it computes anything: the cursor's rows, and the rows
// with the ten group checks.
void CursorWalk(benchmark::State &state)
{
    CJoinImage &cursor = GetProject().Cursor();
    for (auto _ : state) {
        int rows = 0;
        for (bool more = cursor.MoveFirst(); more && !cursor.GetRecordset()->IsEOF(); more = cursor.MoveNext())
            ++rows;
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kStudents) * kYears);
}

void CursorWalkWithGroupChecks(benchmark::State &state)
{
    Project &project = GetProject();
    CJoinImage &cursor = project.Cursor();
    for (auto _ : state) {
        int matches = 0;
        for (bool more = cursor.MoveFirst(); more && !cursor.GetRecordset()->IsEOF(); more = cursor.MoveNext())
            for (const CSimpleFilter *pGroup : project.Groups())
                matches += pGroup->Matches(&project.Dictionary(), &cursor);
        benchmark::DoNotOptimize(matches);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kStudents) * kYears);
}

template <class Op> void RunOperator(benchmark::State &state, Op &op)
{
    for (auto _ : state) {
        if (!op.Compute(nullptr))
            state.SkipWithError("the computation failed");
        benchmark::DoNotOptimize(op.GetFloatValue(0, 0, 0));
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kStudents) * kYears);
}

template <class Op> void Operator(benchmark::State &state)
{
    Op op;
    GetProject().SetUp(op);
    RunOperator(state, op);
}

void PercentAbove(benchmark::State &state)
{
    CPercentAbove op;
    GetProject().SetUp(op);
    op.SetCutScore(500, 0);
    RunOperator(state, op);
}

void Histogram(benchmark::State &state)
{
    CHistogramOperator op;
    GetProject().SetUp(op, 1);
    op.SetOrigin(100.0f);
    op.SetBinWidth(50.0f);
    op.SetBinCount(16);
    op.SetLowerBound(100.0f);
    op.SetUpperBound(899.0f);
    RunOperator(state, op);
}

} // namespace

BENCHMARK(CursorWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(CursorWalkWithGroupChecks)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Operator, CCount)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Operator, CPercent)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Operator, CMean)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Operator, CMin)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Operator, CMax)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Operator, CStandardDeviation)->Unit(benchmark::kMillisecond);
BENCHMARK(PercentAbove)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Operator, CMedian)->Unit(benchmark::kMillisecond);
BENCHMARK(Histogram)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
