#pragma once

#include "platform/base/Types.h"

#include <QString>
#include <QtGlobal>

#include <limits>
#include <vector>

class CColumnDesc;
class CDaoDatabase;

// What a cell asks of its values.
enum class EStatistic {
    Count, // rows of the cell (values not read)
    ValueCount, // valid values of the cell
    Percent, // rows of the cell per hundred rows of its variable's year and cohort
    Average,
    Median, // the middle value, or the mean of the two middle ones
    Minimum,
    Maximum,
    Total,
    StandardDeviation, // sample deviation (divisor n - 1)
    PercentInRange, // valid values within [low, high] per hundred valid values: percent at or
                    // above a cut score, the share of a slice
};

// A variable of the cells: a field of [StudentJoinQuery] with the values it accepts. A value
// is taken when it is present (not NULL), is not the missing code and lies within the bounds.
struct CStatVariable
{
    QString field; // database field name, without brackets
    int year = 0; // 0: every year
    int lower = std::numeric_limits<int>::min(); // bounds, in stored units
    int upper = std::numeric_limits<int>::max();
    int missingCode = 2000000000;
    double divisor = 1.0; // shown = stored / divisor: 100 for a Decimal column
    // A perennial field as the tables take it: one value per student, whatever the number of
    // the student's years that meet the cell.
    bool oncePerStudent = false;
    // The variable's cohort (empty: none), a condition on [StudentJoinQuery]; cells of one
    // cohort share their statements.
    QString cohort;

    // The column as its description gives it: its field, and for Number and Decimal columns
    // the missing code, the scale and the bounds (the description's own bounds, as the
    // operators check values, or its effective ones, as the tables' range does). boundsApply
    // false keeps only the missing code out (the extremes of the operators).
    static CStatVariable FromColumn(const CColumnDesc &desc, int column, int year, bool effectiveBounds,
                                    bool boundsApply = true);
};

// One cell: a statistic of a variable over the rows of a row group and a column group.
struct CStatCell
{
    EStatistic statistic = EStatistic::Count;
    int variable = 0; // index of AddVariable
    int rowGroup = -1; // index of AddGroup; -1: no group
    int columnGroup = -1;
    // PercentInRange: the range, in stored units, both ends included.
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
};

struct CStatResult
{
    double value = 0.0; // in shown units; 0 for a cell without values
    double stored = 0.0; // the same in stored units (value for counts and percents)
    qint64 count = 0; // the values behind it: rows for Count and Percent, else valid values
    qint64 population = 0; // Percent: the rows it is a share of; PercentInRange: the valid values
    BOOL sufficient = FALSE; // count reaches the minimum sample (Count: always; Percent: a population)
};

// The rows of one stored value of a field; present false for the rows without a whole
// number, and empty true for those whose field holds nothing at all.
struct CValueRows
{
    bool present = false;
    bool empty = false;
    qint64 value = 0;
    qint64 rows = 0;
};

// The rows of a set of years: "[Year] = y" for one, "[Year] BETWEEN first AND last" for years
// that follow each other (unless asList), else "[Year] IN (...)". Where rows are looked up by
// student, as a cohort's are, a range reads each student's years in one seek of the key
// (student, year), a list in one seek per year; where every student is read, the list lets
// SQLite walk the students in key order, a range makes it read the year index out of order.
QString YearSetCondition(std::vector<int> years, bool asList = false);

// Computes the cells of a report in as few statements over [StudentJoinQuery] as the cells
// allow: one SELECT of conditional aggregates for every cell of one cohort (counts, 64-bit
// sums, extremes; a GROUP BY where the groups are values of one field), for deviations a
// second SELECT of the squares about each cell's mean in double precision, and for medians
// one ordered pass per variable over all of its cells. A group is any condition text on
// [StudentJoinQuery] made by the group classes; the planner puts each in parentheses and never
// builds one from user text.
class CStatisticPlanner
{
public:
    explicit CStatisticPlanner(CDaoDatabase *pDatabase);

    // The rows every cell is taken from (the report's global group, the cursor's narrowing).
    void SetScope(const QString &where) { m_strScope = where; }
    // "Record Cutoff".
    void SetMinimumSample(int minimum) { m_nMinimumSample = minimum; }

    int AddVariable(const CStatVariable &variable);
    int AddGroup(const QString &where);
    // A group of the rows whose field (without brackets) holds one of the stored values: a
    // variable's category groups and their totals. When every group of a pass's cells is such
    // a group, of one field for the rows and one for the columns, one GROUP BY on the fields
    // serves them all; where is the group's condition for everything else.
    int AddValueGroup(const QString &field, const std::vector<int> &values, const QString &where);
    int AddCell(const CStatCell &cell);
    int GetCellCount() const { return static_cast<int>(m_aCells.size()); }

    // Runs the statements. FALSE when one failed (logged): every result is then empty.
    BOOL Compute();
    const CStatResult &GetResult(int cell) const;
    // Every row of a group (AddGroup's index; -1: every row) in the variable's year and
    // cohort, counted by the stored value of its field in one GROUP BY, whatever the value: a
    // distribution that intervals are counted from. FALSE when the statement failed (logged).
    BOOL CountByValue(int variable, int group, std::vector<CValueRows> &rows);
    // The statements the last Compute ran.
    int GetStatementCount() const { return m_nStatements; }

private:
    struct Pass;
    // How a pass tells its groups apart. A side whose groups are all values of one field (or
    // which has no groups) is told by a GROUP BY on that field; the groups of the other side
    // stay conditions inside each aggregate.
    struct Keys
    {
        QString rowField; // empty: no GROUP BY on the rows' side
        QString columnField;
        bool rows = false; // the rows' groups need no condition
        bool columns = false;
        bool Grouped() const { return !rowField.isEmpty() || !columnField.isEmpty(); }
    };
    Keys GroupKeys(const Pass &pass) const;
    bool RunAggregates(const Pass &pass);
    bool RunDeviations(const Pass &pass);
    bool RunMedians(const Pass &pass, int variable);
    // The same where the groups of a side are groups of values: the keyed fields, a flag for
    // each group of a side without a key and the value read, ordered by the value, each row
    // counted for the cells its fields' values and flags meet. Not counted (no aggregate pass
    // before it), it counts the cells' values itself.
    bool RunGroupedMedians(const Pass &pass, int variable, const Keys &groupKeys, bool counted);
    QString GroupCondition(int group) const; // empty for none
    QString CellCondition(const CStatCell &cell) const;
    // The FROM source of a pass and the WHERE text that goes with it.
    QString PassSource(const Pass &pass, std::vector<QString> &flags, QString &outerWhere) const;
    void Finish();

    CDaoDatabase *m_pDatabase = nullptr;
    QString m_strScope;
    int m_nMinimumSample = 10;
    std::vector<CStatVariable> m_aVariables;
    std::vector<QString> m_aGroups;
    struct ValueSet
    {
        QString field; // empty: a condition only
        std::vector<int> values; // sorted
    };
    std::vector<ValueSet> m_aValueSets; // one per group
    std::vector<CStatCell> m_aCells;
    std::vector<CStatResult> m_aResults;
    // Per cell, what the aggregate pass read.
    struct Sums
    {
        qint64 count = 0;
        qint64 inRange = 0;
        double sum = 0.0;
        double squares = 0.0; // squared deviations from the mean
        double extreme = 0.0;
        qint64 population = 0;
        double median = 0.0;
    };
    std::vector<Sums> m_aSums;
    int m_nStatements = 0;
};
