// The five table kinds over one generated district (JOV_BENCH_STUDENTS students, 100 000
// unless set, five years each), each with a typical set-up of about 10 groups (schools; the
// Crosstab's 9 ethnicities) and 3 scores or 3 genders, and the Advanced Table also with
// column groups of two fields as a user picks them (Male, Female and one school, over the
// grade levels): the kind's Compute against the fewest SQL statements that give the same
// cells through [StudentJoinQuery] by the C API, in the same run, after a check that both
// give the same values over groups that are not empty. The data are made once.

#include "app/groups/FilterList.h"
#include "app/groups/Operator.h"
#include "app/groups/VariableFilter.h"
#include "app/tables/CrossTab.h"
#include "app/tables/FrequencyTable.h"
#include "app/tables/QuestionsTable.h"
#include "app/tables/SurrealCrosstab.h"
#include "app/tables/Table.h"

#include <QGuiApplication>

#include "BenchDocument.h"
#include "BenchHarness.h"
#include "BenchSql.h"
#include "BenchStudents.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using BenchDictionary::kEthnicity;
using BenchDictionary::kGender;
using BenchDictionary::kGradeLevel;
using BenchDictionary::kSchoolId;
using BenchSql::Each;
const int kStudents = BenchStudents::StudentCount();
constexpr int kSchools = 10;
constexpr int kGenders = 3;
constexpr int kGrades = 13; // prime to the schools and genders: every grade has each of them
constexpr int kPickedSchool = 3; // the mixed columns: genders 1 and 2, then this school
constexpr int kMixedColumns = 3;
constexpr int kYear = BenchStudents::kLastYear;
constexpr int kEthnicities = 9;
constexpr int kScores[] = {89, 90, 91};
const char *const kFields[] = {"NRT Math", "PBA Language Arts", "PBA Math"};
constexpr int kMeasures = 3;

// Student s in school s mod 10 + 1 and grade level s mod 13 + 1 every year, gender s mod 3 + 1
// (one in forty without), of ethnicity (s div 3) mod 9 + 1 (the Crosstab's rows: it takes at
// most 9 categories), three scores 0-100 a year of which about one in fifty is missing.
void Fill(const QString &path)
{
    BenchStudents::Layout layout;
    layout.schools = kSchools;
    layout.gradeLevels = kGrades;
    layout.background = true;
    layout.scores = kMeasures;
    layout.lowest = 0;
    layout.highest = 100;
    BenchStudents::InsertStudents(path, layout);
}

// The document with the scores bounded 0-100, school and gender as categories with their
// groups, and one report of each kind.
class Project : public BenchDocument::Document
{
public:
    Project()
        : Document(Fill, [](Document &document) {
              for (const int column : kScores)
                  BenchDictionary::Bound(document.Dictionary(), column, 0, 100);
              BenchDictionary::MakeCategories(document.Dictionary(), kSchoolId, kSchools, true);
              BenchDictionary::MakeCategories(document.Dictionary(), kGender, kGenders, false);
              BenchDictionary::MakeCategories(document.Dictionary(), kEthnicity, kEthnicities, false);
              document.Doc().m_filters.CreateVariableFilters(&document.Dictionary());
          })
    {
        for (CReport *pReport : std::initializer_list<CReport *>{&m_table, &m_advanced, &m_mixed, &m_questions,
                                                                 &m_crosstab, &m_frequencies}) {
            Adopt(*pReport);
            pReport->SetName(QStringLiteral("Schools"));
        }
        SetUpTable();
        SetUpAdvancedTable();
        SetUpMixedTable();
        SetUpQuestionsTable();
        m_crosstab.SetRowVariable(kEthnicity);
        m_crosstab.SetColumnVariable(kGender);
        m_crosstab.SetCrosstabYear(kYear);
        m_crosstab.m_bPercentInRow = TRUE;
        m_crosstab.m_bPercentInColumn = TRUE;
        m_frequencies.m_nVariable = kSchoolId;
        m_frequencies.m_nYear = kYear;
    }

    CTable m_table;
    CCrossTab m_advanced;
    CCrossTab m_mixed;
    CQuestionsTable m_questions;
    CSurrealCrosstab m_crosstab;
    CFrequencyTable m_frequencies;

private:
    static std::vector<int> AddSchoolGroups(CFilterList &list)
    {
        return BenchDocument::AddValueGroups(list, kSchoolId, kSchools, QStringLiteral("School %1"), false);
    }
    void SetUpTable()
    {
        std::unique_ptr<COperator> pMean = COperator::CreateOperator(OT_MEAN);
        pMean->SetDocument(&Host());
        m_table.SetOperator(std::move(pMean));
        std::vector<CVariableItem> measures;
        for (const int column : kScores)
            measures.push_back({column, kYear, 0});
        m_table.SetMeasures(&measures, FALSE);
        m_table.m_anRowGroups = AddSchoolGroups(m_table.m_RowGroups);
    }
    void SetUpAdvancedTable()
    {
        std::vector<int> rows = AddSchoolGroups(m_rows);
        std::vector<int> columns =
            BenchDocument::AddValueGroups(m_columns, kGender, kGenders, QStringLiteral("Gender %1"), false);
        m_advanced.SetGroups(FALSE, &m_rows, &rows);
        m_advanced.SetGroups(TRUE, &m_columns, &columns);
        std::unique_ptr<COperator> pMean = COperator::CreateOperator(OT_MEAN);
        pMean->SetDocument(&Host());
        pMean->SetVariable(kScores[0], 0);
        pMean->SetYear(kYear, 0);
        m_advanced.SetOperator(std::move(pMean));
        m_advanced.m_nYear = kYear;
    }
    // Rows of the grade levels, columns the document's groups a user picks: Male, Female and
    // one school, copied into the list as the dialog's group list copies them.
    void SetUpMixedTable()
    {
        std::vector<int> rows =
            BenchDocument::AddValueGroups(m_gradeRows, kGradeLevel, kGrades, QStringLiteral("Grade %1"), false);
        std::vector<int> columns;
        for (const auto &[column, value] :
             {std::pair{kGender, 1}, std::pair{kGender, 2}, std::pair{kSchoolId, kPickedSchool}}) {
            const CVariableFilter *pPicked = Doc().m_filters.FindCategoryFilter(column, VS_CATEGORY, value);
            if (!pPicked)
                throw std::runtime_error("no category group to pick");
            columns.push_back(pPicked->CopyTo(&m_mixedColumns, FALSE));
        }
        m_mixed.SetGroups(FALSE, &m_gradeRows, &rows);
        m_mixed.SetGroups(TRUE, &m_mixedColumns, &columns);
        std::unique_ptr<COperator> pMean = COperator::CreateOperator(OT_MEAN);
        pMean->SetDocument(&Host());
        pMean->SetVariable(kScores[0], 0);
        pMean->SetYear(kYear, 0);
        m_mixed.SetOperator(std::move(pMean));
        m_mixed.m_nYear = kYear;
    }
    void SetUpQuestionsTable()
    {
        AddSchoolGroups(m_questions.m_groupsOfInterest);
        m_questions.SetVariable(kScores[0]);
        m_questions.m_nYear = kYear;
        m_questions.m_bPercent = TRUE;
        m_questions.m_bAverage = TRUE;
        m_questions.m_bMiddleScore = TRUE;
    }

    CFilterList m_rows;
    CFilterList m_columns;
    CFilterList m_gradeRows;
    CFilterList m_mixedColumns;
};

Project &GetProject()
{
    static Project project;
    return project;
}

// ---- the fewest statements

QByteArray Field(int m)
{
    return QByteArray("[") + kFields[m] + "]";
}

QByteArray Valid(const QByteArray &field)
{
    return field + " <> 2000000000 AND " + field + " BETWEEN 0 AND 100";
}

const QByteArray kYearCondition = "[Year] = " + QByteArray::number(kYear);

// Values and their counts by key: the average (or median) of each cell and its valid values.
struct Cell
{
    double value = 0;
    long long count = 0;
};
using Cells = std::map<std::pair<int, int>, Cell>;

// Table: the three scores' averages per school, one GROUP BY.
Cells TableSql()
{
    Cells cells;
    sqlite3 *db = BenchStudents::OpenReadOnly(GetProject().DatabasePath());
    QByteArray items;
    for (int m = 0; m < kMeasures; ++m) {
        const QByteArray valid = "CASE WHEN " + Valid(Field(m)) + " THEN " + Field(m) + " END";
        items += ", AVG(" + valid + "), COUNT(" + valid + ")";
    }
    Each(db, "SELECT [School ID]" + items + " FROM [StudentJoinQuery] WHERE " + kYearCondition + " GROUP BY 1",
         [&](sqlite3_stmt *stmt) {
             for (int m = 0; m < kMeasures; ++m)
                 cells[{sqlite3_column_int(stmt, 0), m}] = {sqlite3_column_double(stmt, 1 + 2 * m),
                                                            sqlite3_column_int64(stmt, 2 + 2 * m)};
         });
    sqlite3_close(db);
    return cells;
}

// Advanced Table: the first score's average per school and gender, one GROUP BY.
Cells AdvancedTableSql()
{
    Cells cells;
    sqlite3 *db = BenchStudents::OpenReadOnly(GetProject().DatabasePath());
    Each(db,
         "SELECT [School ID], [Gender], AVG(" + Field(0) + "), COUNT(" + Field(0) + ") FROM [StudentJoinQuery] WHERE " +
             kYearCondition + " AND " + Valid(Field(0)) + " GROUP BY 1, 2",
         [&](sqlite3_stmt *stmt) {
             cells[{sqlite3_column_int(stmt, 0), sqlite3_column_int(stmt, 1)}] = {sqlite3_column_double(stmt, 2),
                                                                                  sqlite3_column_int64(stmt, 3)};
         });
    sqlite3_close(db);
    return cells;
}

// Advanced Table of mixed columns: the first score's average per grade level, one GROUP BY on
// the rows with a conditional average for each column (key: grade, column from 1).
Cells MixedTableSql()
{
    const QByteArray f = Field(0);
    QByteArray items;
    for (const QByteArray &column : {QByteArray("[Gender] = 1"), QByteArray("[Gender] = 2"),
                                     "[School ID] = " + QByteArray::number(kPickedSchool)}) {
        const QByteArray value = "CASE WHEN " + column + " THEN " + f + " END";
        items += ", AVG(" + value + "), COUNT(" + value + ")";
    }
    Cells cells;
    sqlite3 *db = BenchStudents::OpenReadOnly(GetProject().DatabasePath());
    Each(db,
         "SELECT [Grade Level]" + items + " FROM [StudentJoinQuery] WHERE " + kYearCondition + " AND " + Valid(f) +
             " GROUP BY 1",
         [&](sqlite3_stmt *stmt) {
             for (int c = 0; c < kMixedColumns; ++c)
                 cells[{sqlite3_column_int(stmt, 0), c + 1}] = {sqlite3_column_double(stmt, 1 + 2 * c),
                                                                sqlite3_column_int64(stmt, 2 + 2 * c)};
         });
    sqlite3_close(db);
    return cells;
}

// Question Table: per school the enrolled (key 0), the tested with their average (key 1) and
// the median (key 2): one GROUP BY and one ordered pass.
Cells QuestionsSql()
{
    Cells cells;
    sqlite3 *db = BenchStudents::OpenReadOnly(GetProject().DatabasePath());
    const QByteArray f = Field(0);
    const QByteArray valid = "CASE WHEN " + Valid(f) + " THEN " + f + " END";
    Each(db,
         "SELECT [School ID], COUNT(CASE WHEN " + f + " BETWEEN -2000000000 AND 2000000000 THEN 1 END), AVG(" + valid +
             "), COUNT(" + valid + ") FROM [StudentJoinQuery] WHERE " + kYearCondition + " GROUP BY 1",
         [&](sqlite3_stmt *stmt) {
             const int school = sqlite3_column_int(stmt, 0);
             cells[{school, 0}] = {0, sqlite3_column_int64(stmt, 1)};
             cells[{school, 1}] = {sqlite3_column_double(stmt, 2), sqlite3_column_int64(stmt, 3)};
         });
    std::map<int, std::vector<int>> values;
    Each(db,
         "SELECT [School ID], " + f + " FROM [StudentJoinQuery] WHERE " + kYearCondition + " AND " + Valid(f) +
             " ORDER BY 1, 2",
         [&](sqlite3_stmt *stmt) { values[sqlite3_column_int(stmt, 0)].push_back(sqlite3_column_int(stmt, 1)); });
    for (const auto &[school, sorted] : values) {
        const size_t n = sorted.size();
        cells[{school, 2}] = {n % 2 ? double(sorted[n / 2]) : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0,
                              static_cast<long long>(n)};
    }
    sqlite3_close(db);
    return cells;
}

// Crosstab and Frequency Table: the students per ethnicity and gender, per school.
Cells CountsSql(bool byGender)
{
    Cells cells;
    sqlite3 *db = BenchStudents::OpenReadOnly(GetProject().DatabasePath());
    Each(db,
         QByteArray("SELECT ") + (byGender ? "[Ethnicity], [Gender]" : "[School ID], 0") +
             ", COUNT(*) FROM [StudentJoinQuery] WHERE " + kYearCondition + " GROUP BY 1, 2",
         [&](sqlite3_stmt *stmt) {
             cells[{sqlite3_column_int(stmt, 0), sqlite3_column_int(stmt, 1)}] = {0, sqlite3_column_int64(stmt, 2)};
         });
    sqlite3_close(db);
    return cells;
}

// ---- the checks: the same values (as shown, whichever way a shown value is rounded), no group empty

bool Near(const QString &shown, double value)
{
    bool ok = false;
    const double x = shown.toDouble(&ok);
    return ok && std::fabs(x - value) <= 0.0051;
}

bool TableAgrees(CTable &table, const Cells &cells)
{
    for (int g = 0; g < kSchools; ++g)
        for (int m = 0; m < kMeasures; ++m) {
            const Cell &cell = cells.at({g + 1, m});
            if (cell.count == 0 || table.m_anCounts[size_t(g * kMeasures + m)] != cell.count ||
                !Near(table.GetCellText(g + 1, m + 1), cell.value))
                return false;
        }
    return true;
}

// The R x C cells of an Advanced Table, keyed (row, column) from 1.
bool CrossCellsAgree(CCrossTab &table, const Cells &cells, int R, int C)
{
    if (table.GetRowCount() != R || table.GetColumnCount() != C)
        return false;
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c) {
            const auto found = cells.find({r + 1, c + 1});
            if (found == cells.end() || found->second.count == 0 ||
                table.m_anCounts[size_t(r * C + c)] != found->second.count ||
                !Near(table.m_astrCells.value((C + 1) * (r + 1) + c + 1), found->second.value))
                return false;
        }
    return true;
}

bool AdvancedAgrees(CCrossTab &table, const Cells &cells)
{
    return CrossCellsAgree(table, cells, kSchools, kGenders);
}

bool MixedAgrees(CCrossTab &table, const Cells &cells)
{
    return CrossCellsAgree(table, cells, kGrades, kMixedColumns);
}

bool QuestionsAgree(CQuestionsTable &table, const Cells &cells)
{
    // Columns: groups, enrolled, tested, percent, average, middle score; groups by name.
    for (int g = 0; g < kSchools; ++g) {
        const int school = table.GetCell(0, g + 1).section(QLatin1Char(' '), 1).toInt();
        const Cell &enrolled = cells.at({school, 0});
        const Cell &tested = cells.at({school, 1});
        const Cell &median = cells.at({school, 2});
        if (tested.count == 0 || table.GetCell(1, g + 1) != QString::number(enrolled.count) ||
            table.GetCell(2, g + 1) != QString::number(tested.count) ||
            !Near(table.GetCell(3, g + 1), 100.0 * tested.count / enrolled.count) ||
            !Near(table.GetCell(4, g + 1), tested.value) || !Near(table.GetCell(5, g + 1), median.value))
            return false;
    }
    return true;
}

bool CrosstabAgrees(const CSurrealCrosstab &crosstab, const Cells &cells)
{
    if (crosstab.GetRowCount() != kEthnicities + 1 || crosstab.GetColumnCount() != kGenders + 1)
        return false;
    for (int r = 0; r < kEthnicities; ++r)
        for (int c = 0; c < kGenders; ++c) {
            const auto found = cells.find({r + 1, c + 1});
            if (found == cells.end() || found->second.count == 0 ||
                crosstab.GetCell(r, c, 0) != QString::number(found->second.count))
                return false;
        }
    return true;
}

bool FrequenciesAgree(const CFrequencyTable &table, const Cells &cells)
{
    if (table.m_aRows.size() < size_t(kSchools))
        return false;
    for (int i = 0; i < kSchools; ++i) {
        // Rows of the categories "Value 1" ... by their value.
        const int school = table.m_aRows[size_t(i)].m_strLabel.section(QLatin1Char(' '), -1).toInt();
        const auto found = cells.find({school, 0});
        if (found == cells.end() || found->second.count == 0 ||
            table.m_aRows[size_t(i)].m_nCount != found->second.count)
            return false;
    }
    return true;
}

template <class Report, class Sql, class Agrees>
void Compare(benchmark::State &state, Report &report, Sql sql, Agrees agrees)
{
    const auto differs = [&](const Cells &cells) {
        return agrees(report, cells) ? nullptr : "the report's cells differ from plain SQL";
    };
    BenchDocument::Compare(state, GetProject(), {"kind", {"sql"}}, report, differs, sql);
    state.counters["students"] = kStudents;
}

void BM_Table(benchmark::State &state)
{
    Compare(state, GetProject().m_table, TableSql, TableAgrees);
}
void BM_AdvancedTable(benchmark::State &state)
{
    Compare(state, GetProject().m_advanced, AdvancedTableSql, AdvancedAgrees);
}
void BM_AdvancedTableMixedColumns(benchmark::State &state)
{
    Compare(state, GetProject().m_mixed, MixedTableSql, MixedAgrees);
}
void BM_QuestionTable(benchmark::State &state)
{
    Compare(state, GetProject().m_questions, QuestionsSql, QuestionsAgree);
}
void BM_Crosstab(benchmark::State &state)
{
    Compare(
        state, GetProject().m_crosstab, [] { return CountsSql(true); }, CrosstabAgrees);
}
void BM_FrequencyTable(benchmark::State &state)
{
    Compare(
        state, GetProject().m_frequencies, [] { return CountsSql(false); }, FrequenciesAgree);
}
BENCHMARK(BM_Table)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AdvancedTable)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AdvancedTableMixedColumns)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_QuestionTable)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Crosstab)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FrequencyTable)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

JOV_BENCHMARK_MAIN(QGuiApplication)
