// The student grid over 100 000 or 400 000 students with five years each (the argument): the
// time until the first screen of rows is in the grid's model, and until the grid is complete
// ("Done"), both through the database view's own loading; the same after a click on the Last
// Name heading, against the shell's sort of that column alone and against the grid sorting
// whole rows as it did; and the column's sort by the program's collation against NOCASE. The
// data of each size are made once per run.

#include "app/base/JOVApp.h"
#include "app/document/JOVDoc.h"
#include "app/document/ui/JOVView.h"
#include "app/database/ColumnSchema.h"
#include "app/document/ui/RecordListCtrl.h"
#include "platform/base/TextCollation.h"
#include "platform/dao/RowOrder.h"
#include "platform/dao/TextOrder.h"
#include "BenchHarness.h"
#include "BenchStudents.h"

#include <QApplication>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>
#include <stdexcept>

namespace {

using BenchStudents::kFirstScreenRows;
using BenchStudents::kYears;

const BenchStudents::Database &Dataset(int students)
{
    static std::map<int, std::unique_ptr<BenchStudents::Database>> datasets;
    std::unique_ptr<BenchStudents::Database> &dataset = datasets[students];
    if (!dataset)
        dataset = std::make_unique<BenchStudents::Database>(
            [students](const QString &path) { BenchStudents::InsertMany(path, students); });
    return *dataset;
}

int Students(const benchmark::State &state)
{
    return int(state.range(0));
}

// The document on the bench data with its database view, all years.
struct Grid
{
    explicit Grid(int students)
    {
        app.m_strCurrentProject = Dataset(students).Folder();
        if (!doc.OpenProjectDatabase(Dataset(students).Path()))
            throw std::runtime_error("cannot open the bench project");
        doc.m_dictionary.Initialize(QString(), nullptr, &doc);
        doc.m_preferences.m_bAllYears = TRUE;
        view = std::make_unique<CJOVView>(&doc);
    }
    ~Grid()
    {
        view.reset();
        doc.m_joinImage.Close();
        doc.CloseDatabases();
    }

    CRecordListModel *Model() const { return view->GetRecordList()->GetModel(); }
    // The grid shown again from its first row, loaded until it has rows rows (or is done).
    void LoadFirstRows(int rows)
    {
        doc.m_bRefreshList = TRUE;
        view->OnUpdate();
        while (Model()->rowCount() < rows && view->LoadNextRecord()) {
        }
    }

    CJOVApp app;
    CJOVDoc doc;
    std::unique_ptr<CJOVView> view;
};

void BM_GridFirstScreen(benchmark::State &state)
{
    Grid grid(Students(state));
    CRecordListModel *model = grid.Model();
    for (auto _ : state) {
        grid.LoadFirstRows(kFirstScreenRows);
        if (model->rowCount() < kFirstScreenRows)
            state.SkipWithError("the first screen is not complete");
        benchmark::DoNotOptimize(model->rowCount());
    }
}
BENCHMARK(BM_GridFirstScreen)->Unit(benchmark::kMillisecond)->Arg(100000)->Arg(400000);

// The C API stepping the grid's query and reading the grid's columns of every row as text.
int64_t ReadGridColumnsWithCApi(int students, const std::vector<QByteArray> &fields, int64_t *bytes)
{
    sqlite3 *db = BenchStudents::OpenReadOnly(Dataset(students).Path());
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM [StudentJoinQuery]", -1, &stmt, nullptr);
    std::vector<int> columns;
    for (const QByteArray &field : fields)
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            if (field == sqlite3_column_name(stmt, c))
                columns.push_back(c);
    int64_t rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++rows;
        for (int c : columns)
            if (const unsigned char *text = sqlite3_column_text(stmt, c))
                *bytes += sqlite3_column_bytes(stmt, c) + (text[0] != 0);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The grid to "Done" against the C API reading the same rows and columns; the peak memory of
// the process against the size of the student database file.
void BM_GridUntilDone(benchmark::State &state)
{
    const int students = Students(state);
    Grid grid(students);
    CRecordListModel *model = grid.Model();
    const CColumnLayout &layout = grid.doc.m_preferences.m_layoutGrid;
    std::vector<QByteArray> fields;
    for (int position = 0; position < layout.GetCount(); ++position)
        fields.push_back(QByteArray(BuiltInColumnTable[layout.GetColumn(position)].name));
    if (fields.empty())
        state.SkipWithError("the grid shows no column");
    const double before = PeakMegabytes();
    BenchHarness::Comparison timing("jov", {"capi"});
    for (auto _ : state) {
        timing.System([&] {
            grid.doc.m_bRefreshList = TRUE;
            grid.view->OnUpdate();
            while (grid.view->LoadNextRecord()) {
            }
        });
        int64_t bytes = 0;
        const int64_t rows = timing.Alternative([&] { return ReadGridColumnsWithCApi(students, fields, &bytes); });
        if (model->rowCount() != students * kYears || rows != model->rowCount() || bytes == 0)
            state.SkipWithError("the grid is not complete");
    }
    const double file = double(QFileInfo(Dataset(students).Path()).size()) / (1024.0 * 1024.0);
    state.counters["rows"] = model->rowCount();
    state.counters["columns"] = double(fields.size());
    timing.Report(state);
    state.counters["file_mb"] = file;
    state.counters["peak_mb"] = PeakMegabytes();
    state.counters["peak_before_mb"] = before;
    state.counters["memory_ratio"] = file > 0 ? PeakMegabytes() / file : 0;
}
BENCHMARK(BM_GridUntilDone)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(100000)->Arg(400000);

// ---------------------------------------------------------------- sorting by Last Name

// The collation registered as it was before it took UTF-8, under a name of its own: SQLite then
// turns both texts into UTF-16 at each comparison.
int CompareUtf16(void *collation, int lengthA, const void *a, int lengthB, const void *b)
{
    return static_cast<const CTextCollation *>(collation)->Compare(
        QStringView(static_cast<const char16_t *>(a), lengthA / 2),
        QStringView(static_cast<const char16_t *>(b), lengthB / 2));
}

// A connection as the program opens it (the collation registered), with the collation as it was
// as "LOCALE16".
struct SortConnection
{
    explicit SortConnection(int students) : db(BenchStudents::OpenReadOnly(Dataset(students).Path()))
    {
        RegisterTextOrder(db);
        sqlite3_create_collation_v2(db, "LOCALE16", SQLITE_UTF16_ALIGNED, &collation, CompareUtf16, nullptr);
    }
    ~SortConnection() { sqlite3_close(db); }
    SortConnection(const SortConnection &) = delete;
    SortConnection &operator=(const SortConnection &) = delete;

    // The last names of every row in the collation's order; names, when given, takes them.
    int64_t SortLastNames(const char *collation, std::vector<QByteArray> *names = nullptr) const
    {
        const QByteArray sql =
            QByteArray("SELECT [Last Name] FROM [StudentJoinQuery] ORDER BY [Last Name] COLLATE ") + collation;
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        int64_t rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            if (names)
                names->emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)),
                                    sqlite3_column_bytes(stmt, 0));
        }
        sqlite3_finalize(stmt);
        return rows;
    }

    sqlite3 *db;
    CTextCollation collation;
};

// Whether each text comes before or with the next by the collation itself.
template <class Text> bool InCollationOrder(const std::vector<Text> &texts, QString (*toString)(const Text &))
{
    const CTextCollation collation;
    for (size_t i = 1; i < texts.size(); ++i)
        if (collation.Compare(toString(texts[i - 1]), toString(texts[i])) > 0)
            return false;
    return true;
}

QString FromUtf8(const QByteArray &text)
{
    return QString::fromUtf8(text);
}

QString Same(const QString &text)
{
    return text;
}

// The column's texts alone sorted by the program's collation against the same sort by NOCASE,
// and against the collation as it was registered before (UTF-16).
void BM_SortLastNameByLocale(benchmark::State &state)
{
    const int students = Students(state);
    const SortConnection connection(students);
    std::vector<QByteArray> locale, utf16;
    connection.SortLastNames("LOCALE", &locale);
    connection.SortLastNames("LOCALE16", &utf16);
    if (int64_t(locale.size()) != int64_t(students) * kYears || locale != utf16 ||
        !InCollationOrder(locale, &FromUtf8)) {
        state.SkipWithError("the sort by the collation is not the collation's order");
        return;
    }
    BenchHarness::Comparison timing("locale", {"nocase", "utf16"});
    for (auto _ : state) {
        const int64_t rows = timing.System([&] { return connection.SortLastNames("LOCALE"); });
        const int64_t nocase = timing.Alternative(0, [&] { return connection.SortLastNames("NOCASE"); });
        const int64_t before = timing.Alternative(1, [&] { return connection.SortLastNames("LOCALE16"); });
        if (rows != int64_t(students) * kYears || nocase != rows || before != rows)
            state.SkipWithError("a sort lost rows");
    }
    timing.Report(state);
    state.counters["rows"] = double(locale.size());
}
BENCHMARK(BM_SortLastNameByLocale)->Unit(benchmark::kMillisecond)->Arg(100000)->Arg(400000);

// The rows' keys put in order by Last Name as the program sorts them (the grid, Sort Records and
// the sheets), in the collation's order against the same sort by NOCASE.
void BM_OrderRowsByLastName(benchmark::State &state)
{
    const int students = Students(state);
    const SortConnection connection(students);
    CRowOrder order(connection.db, {QStringLiteral("[Student ID]"), QStringLiteral("[Year]")});
    const QString rows = QStringLiteral("SELECT * FROM [StudentJoinQuery]");
    auto namesInOrder = [&] {
        std::vector<QByteArray> names;
        sqlite3_stmt *stmt = nullptr;
        const QByteArray sql = QStringLiteral("SELECT [Last Name] FROM (%1)").arg(order.RowsInOrder(rows)).toUtf8();
        sqlite3_prepare_v2(connection.db, sql.constData(), -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            names.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)),
                               sqlite3_column_bytes(stmt, 0));
        sqlite3_finalize(stmt);
        return names;
    };
    std::vector<QByteArray> bySql;
    connection.SortLastNames("LOCALE", &bySql);
    order.Fill(rows, TextOrderTerm(QStringLiteral("[Last Name]")));
    if (namesInOrder() != bySql) {
        state.SkipWithError("the rows are not in the collation's order");
        return;
    }
    BenchHarness::Comparison timing("locale", {"nocase"});
    for (auto _ : state) {
        timing.System([&] { order.Fill(rows, TextOrderTerm(QStringLiteral("[Last Name]"))); });
        timing.Alternative([&] { order.Fill(rows, QStringLiteral("[Last Name] COLLATE NOCASE")); });
    }
    timing.Report(state);
    state.counters["rows"] = double(bySql.size());
}
BENCHMARK(BM_OrderRowsByLastName)->Unit(benchmark::kMillisecond)->Arg(100000)->Arg(400000);

// The grid's column of Last Name and the column number the dictionary gives it.
struct LastNameColumn
{
    explicit LastNameColumn(const Grid &grid)
    {
        const CColumnLayout &layout = grid.doc.m_preferences.m_layoutGrid;
        for (int p = 0; p < layout.GetCount(); ++p)
            if (std::strcmp(BuiltInColumnTable[layout.GetColumn(p)].name, "Last Name") == 0) {
                position = p;
                column = layout.GetColumn(p);
            }
    }
    int position = -1;
    int column = -1;
};

// A click on the Last Name heading (past its question): the grid ordered by the column and shown
// again from its first row, loaded until it has rows rows or is complete.
void ClickLastName(Grid &grid, const LastNameColumn &lastName, int rows)
{
    grid.doc.m_joinImage.SortByColumn(&grid.doc.m_dictionary, lastName.column, QStringLiteral("Last Name"), 0);
    grid.LoadFirstRows(rows);
}

// The grid's recordset sorting whole rows, as it did, or by the rows' keys.
void SortWholeRows(Grid &grid, bool whole)
{
    grid.doc.m_rsJoin.SetSortByKeys(whole ? QStringList()
                                          : QStringList{QStringLiteral("[Student ID]"), QStringLiteral("[Year]")});
}

// The names of the grid's first rows rows (every row when rows is -1).
std::vector<QString> ShownLastNames(const Grid &grid, const LastNameColumn &lastName, int rows = -1)
{
    std::vector<QString> names;
    for (int row = 0; row < grid.Model()->rowCount() && row != rows; ++row)
        names.push_back(grid.Model()->GetText(row, lastName.position));
    return names;
}

double SqliteHighwaterMegabytes()
{
    return double(sqlite3_memory_highwater(0)) / (1024.0 * 1024.0);
}

// The first screen after the click, against the shell's sort of the column alone by NOCASE
// (stepped with the C API: the shell less its printing) and against the grid sorting whole rows.
void BM_HeadingClickFirstScreen(benchmark::State &state)
{
    const int students = Students(state);
    Grid grid(students);
    const LastNameColumn lastName(grid);
    const SortConnection shell(students);
    if (lastName.position < 0) {
        state.SkipWithError("the grid shows no Last Name");
        return;
    }
    // The click comes on a grid already shown.
    grid.LoadFirstRows(kFirstScreenRows);
    BenchHarness::Comparison timing("jov", {"shell_nocase", "whole_rows"});
    for (auto _ : state) {
        timing.System([&] { ClickLastName(grid, lastName, kFirstScreenRows); });
        const std::vector<QString> shown = ShownLastNames(grid, lastName, kFirstScreenRows);
        const int64_t rows = timing.Alternative(0, [&] { return shell.SortLastNames("NOCASE"); });
        SortWholeRows(grid, true);
        timing.Alternative(1, [&] { ClickLastName(grid, lastName, kFirstScreenRows); });
        SortWholeRows(grid, false);
        if (int(shown.size()) < kFirstScreenRows || rows != int64_t(students) * kYears ||
            shown != ShownLastNames(grid, lastName, kFirstScreenRows) || !InCollationOrder(shown, &Same))
            state.SkipWithError("the first screen is not the collation's first names");
    }
    timing.Report(state);
}
BENCHMARK(BM_HeadingClickFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(100000)->Arg(400000);

// The whole grid after the click, sorting keys and sorting whole rows; the peak of SQLite's own
// memory on each side and of the process.
void BM_HeadingClickUntilDone(benchmark::State &state)
{
    const int students = Students(state);
    Grid grid(students);
    const LastNameColumn lastName(grid);
    if (lastName.position < 0) {
        state.SkipWithError("the grid shows no Last Name");
        return;
    }
    // The click comes on a grid already shown.
    grid.LoadFirstRows(kFirstScreenRows);
    BenchHarness::Comparison timing("jov", {"whole_rows"});
    double keysMb = 0, wholeMb = 0;
    for (auto _ : state) {
        sqlite3_memory_highwater(1);
        timing.System([&] { ClickLastName(grid, lastName, students * kYears); });
        keysMb = SqliteHighwaterMegabytes();
        const std::vector<QString> shown = ShownLastNames(grid, lastName);
        SortWholeRows(grid, true);
        sqlite3_memory_highwater(1);
        timing.Alternative([&] { ClickLastName(grid, lastName, students * kYears); });
        wholeMb = SqliteHighwaterMegabytes();
        SortWholeRows(grid, false);
        if (int64_t(shown.size()) != int64_t(students) * kYears || shown != ShownLastNames(grid, lastName) ||
            !InCollationOrder(shown, &Same))
            state.SkipWithError("the grid is not complete in the collation's order");
    }
    timing.Report(state);
    state.counters["rows"] = grid.Model()->rowCount();
    state.counters["sqlite_peak_mb"] = keysMb;
    state.counters["whole_rows_sqlite_peak_mb"] = wholeMb;
    state.counters["peak_mb"] = PeakMegabytes();
}
BENCHMARK(BM_HeadingClickUntilDone)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(100000)->Arg(400000);

// The process's peak memory through a click and the whole grid, sorting keys (0) or whole rows
// as before (1): run each alone (--benchmark_filter), as the peak is the process's. The
// reference is the same grid unsorted, loaded to the end first in the same process.
void BM_HeadingClickPeakMemory(benchmark::State &state)
{
    const int students = Students(state);
    const bool whole = state.range(1) != 0;
    Grid grid(students);
    const LastNameColumn lastName(grid);
    if (lastName.position < 0) {
        state.SkipWithError("the grid shows no Last Name");
        return;
    }
    grid.LoadFirstRows(students * kYears);
    const double unsorted = PeakMegabytes();
    SortWholeRows(grid, whole);
    for (auto _ : state) {
        ClickLastName(grid, lastName, students * kYears);
        if (grid.Model()->rowCount() != students * kYears)
            state.SkipWithError("the grid is not complete");
    }
    state.counters["peak_mb"] = PeakMegabytes();
    state.counters["unsorted_peak_mb"] = unsorted;
    state.counters["sort_mb"] = PeakMegabytes() - unsorted;
}
BENCHMARK(BM_HeadingClickPeakMemory)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Args({400000, 0})
    ->Args({400000, 1});

} // namespace

JOV_BENCHMARK_MAIN(QApplication)
