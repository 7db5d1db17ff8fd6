// The cells of a report in few statements: conditional aggregates in one pass per cohort,
// medians from one ordered pass per variable.

#include "app/groups/StatisticPlanner.h"

#include "app/base/JOVApp.h"
#include "app/database/ColumnDesc.h"
#include "app/database/ColumnSchema.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/SqlText.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

const QString kSource = QStringLiteral("StatisticPlanner");

// Count and Percent count rows whether or not the variable has a value in them. The other
// statistics read the variable, so they take only its valid values and may be read once per
// student.
bool ReadsValues(EStatistic statistic)
{
    return statistic != EStatistic::Count && statistic != EStatistic::Percent;
}

// Seventeen significant digits bring a double through the SQL text unchanged, so the mean written
// into the deviation query is the mean that was computed.
QString Number(double value)
{
    return QString::number(value, 'g', 17);
}

// Runs after a failed read as well as after a finished one. An exception from Close is dropped,
// since the caller has already settled its result by then.
void CloseQuietly(CDaoRecordset &rs)
{
    try {
        if (rs.IsOpen())
            rs.Close();
    } catch (const CException &) {
    }
}

// The expressions of one SELECT, each asked once however many cells want it.
class SelectList
{
public:
    // The index returned is also the field number in the recordset, so the order of adding is the
    // order of the SELECT. Asking for the same text again gives the earlier index: an Average and
    // a Total of the same rows share one SUM.
    int Add(const QString &expression)
    {
        const auto found = m_index.constFind(expression);
        if (found != m_index.constEnd())
            return *found;
        const int at = static_cast<int>(m_items.size());
        m_items << expression;
        m_index.insert(expression, at);
        return at;
    }
    bool IsEmpty() const { return m_items.isEmpty(); }
    int Size() const { return static_cast<int>(m_items.size()); }
    QString Text() const { return m_items.join(QStringLiteral(", ")); }

private:
    QStringList m_items;
    QHash<QString, int> m_index;
};

// Adds the value of rank k (from 1) of n ordered values to their median: the middle value, or
// each of the two middle ones at half weight.
void AddIfMiddle(double &median, qint64 n, qint64 k, long stored)
{
    // With n = 5, rank 3 is taken whole. With n = 4, ranks 2 and 3 add half each, so the middle
    // values 10 and 13 give 5 + 6.5 = 11.5. The count n must come from the same rows that the
    // ranks run over.
    if (n % 2 == 1 ? k == (n + 1) / 2 : (k == n / 2 || k == n / 2 + 1))
        median += n % 2 == 1 ? double(stored) : double(stored) / 2.0;
}

} // namespace

// An empty set gives an empty text, which limits nothing. asList keeps the IN form even for
// consecutive years, though a single year is still written as an equality.
QString YearSetCondition(std::vector<int> years, bool asList)
{
    std::sort(years.begin(), years.end());
    // Duplicates must go before the span is compared with the count: 2001, 2001, 2003 has three
    // entries and a span of three, yet 2002 was not asked for.
    years.erase(std::unique(years.begin(), years.end()), years.end());
    if (years.empty())
        return {};
    if (years.size() == 1)
        return QStringLiteral("[Year] = %1").arg(years.front());
    // Sorted and distinct: consecutive when the span is the count.
    if (!asList && qint64(years.back()) - years.front() + 1 == qint64(years.size()))
        return QStringLiteral("[Year] BETWEEN %1 AND %2").arg(years.front()).arg(years.back());
    QStringList list;
    for (const int year : years)
        list << QString::number(year);
    return QStringLiteral("[Year] IN (%1)").arg(list.join(QStringLiteral(", ")));
}

CStatVariable CStatVariable::FromColumn(const CColumnDesc &desc, int column, int year, bool effectiveBounds,
                                        bool boundsApply)
{
    CStatVariable variable;
    variable.field = desc.GetOriginalName();
    // A description without a name falls back on the built-in column table, with IsValidColumn
    // guarding the index.
    if (variable.field.isEmpty() && IsValidColumn(column))
        variable.field = QString::fromLatin1(BuiltInColumnTable[column].name);
    variable.year = year;
    switch (desc.GetType()) {
    case CT_NUMBER:
    case CT_DECIMAL:
        variable.missingCode = VALUE_MISSING;
        // Without boundsApply the variable keeps the bounds it was constructed with.
        // effectiveBounds chooses which of the column's two pairs of bounds is used.
        if (boundsApply) {
            variable.lower = effectiveBounds ? desc.GetLowerBound() : desc.GetOwnLowerBound();
            variable.upper = effectiveBounds ? desc.GetUpperBound() : desc.GetOwnUpperBound();
        }
        // A Decimal is stored in hundredths. Finish divides by this, so a stored average of
        // 20610.5 comes out as 206.105.
        variable.divisor = desc.GetType() == CT_DECIMAL ? 100.0 : 1.0;
        break;
    case CT_CATEGORY: variable.missingCode = -1; break;
    case CT_YESNO: variable.missingCode = 2; break;
    default: variable.missingCode = -2000000000; break;
    }
    return variable;
}

// Cells that share their rows: one cohort, and the tables' once-per-student reading or not.
struct CStatisticPlanner::Pass
{
    QString cohort;
    bool perStudent = false;
    // Indexes into m_aCells. The lists asked and seen in RunAggregates run parallel to this one,
    // so its order must not change while a pass runs.
    std::vector<int> cells;
};

CStatisticPlanner::CStatisticPlanner(CDaoDatabase *pDatabase) : m_pDatabase(pDatabase) {}

// The index returned is what a cell must hold as its variable; Compute refuses a cell whose index
// lies outside the list.
int CStatisticPlanner::AddVariable(const CStatVariable &variable)
{
    m_aVariables.push_back(variable);
    return static_cast<int>(m_aVariables.size()) - 1;
}

namespace {

// "[field] = value", as the group classes write a group of one stored value.
bool ParseEquality(const QString &text, QString *field, int *value)
{
    // The opening and closing parentheses are optional independently, because AddGroup splits at
    // ") OR (": "([Grade] = 3) OR ([Grade] = 4)" becomes "([Grade] = 3" and "[Grade] = 4)", each
    // with one parenthesis left.
    static const QRegularExpression kEquality(
        QStringLiteral("^\\s*\\(?\\s*\\[([^\\[\\]]+)\\]\\s*=\\s*(-?\\d{1,10})\\s*\\)?\\s*$"));
    const QRegularExpressionMatch match = kEquality.match(text);
    if (!match.hasMatch())
        return false;
    bool ok = false;
    const qlonglong number = match.captured(2).toLongLong(&ok);
    // Ten digits can still pass the range of an int, as 3000000000 does. Such a text is no value
    // group and stays an ordinary condition.
    if (!ok || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return false;
    *field = match.captured(1);
    *value = static_cast<int>(number);
    return true;
}

} // namespace

// The text is kept as the group's condition in every case. The value set is a second reading of
// it, which lets a GROUP BY take the condition's place; a text that cannot be read that way leaves
// the set empty. m_aGroups and m_aValueSets grow together, so one index serves both.
int CStatisticPlanner::AddGroup(const QString &where)
{
    m_aGroups.push_back(where);
    m_aValueSets.emplace_back();
    // A condition of one value, or of several of one field joined by OR, is a group of values.
    QString field;
    std::vector<int> values;
    const QStringList pieces = where.trimmed().split(QStringLiteral(") OR ("));
    for (const QString &piece : pieces) {
        QString pieceField;
        int value = 0;
        if (!ParseEquality(pieces.size() > 1 ? piece : where, &pieceField, &value) ||
            (!field.isEmpty() && pieceField != field)) {
            // One piece that is no equality, or that names another field, spoils the whole set:
            // [Grade] = 3 joined with [Sex] = 1 cannot be told by the value of a single key field.
            values.clear();
            break;
        }
        field = pieceField;
        values.push_back(value);
    }
    if (!values.empty()) {
        // The binary searches in RunAggregates and RunGroupedMedians need the values in ascending
        // order.
        std::sort(values.begin(), values.end());
        m_aValueSets.back() = {field, values};
    }
    return static_cast<int>(m_aGroups.size()) - 1;
}

// The caller must see to it that where selects exactly the rows whose field holds one of the
// values, since either form may be used: the set where a GROUP BY tells the groups apart, the text
// elsewhere. The set given here replaces whatever AddGroup read from the text.
int CStatisticPlanner::AddValueGroup(const QString &field, const std::vector<int> &values, const QString &where)
{
    const int g = AddGroup(where);
    ValueSet &set = m_aValueSets.back();
    set.field = field;
    set.values = values;
    std::sort(set.values.begin(), set.values.end());
    return g;
}

// Decides for the row groups and the column groups separately whether the value of one field can
// tell them apart. A side that does not qualify keeps its conditions as SQL text, while the other
// may still be grouped.
CStatisticPlanner::Keys CStatisticPlanner::GroupKeys(const Pass &pass) const
{
    Keys keys;
    // The source of such a pass has one row per student, with the groups already turned into
    // flags, so there is nothing to group by.
    if (pass.perStudent)
        return keys;
    // A side qualifies when each of its groups is none or a value group, all of one field.
    const auto side = [this, &pass](int CStatCell::*group, QString &field) {
        for (int i : pass.cells) {
            const int g = m_aCells[static_cast<size_t>(i)].*group;
            // A cell without a group on this side does not spoil the key. It later gathers from
            // the rows of all key values.
            if (g < 0 || static_cast<size_t>(g) >= m_aValueSets.size())
                continue;
            const ValueSet &set = m_aValueSets[static_cast<size_t>(g)];
            if (set.field.isEmpty() || (!field.isEmpty() && field != set.field)) {
                field.clear();
                return false;
            }
            field = set.field;
        }
        return true;
    };
    // When no cell has a group on a side, that side qualifies with an empty field, which adds
    // nothing to the GROUP BY.
    keys.rows = side(&CStatCell::rowGroup, keys.rowField);
    keys.columns = side(&CStatCell::columnGroup, keys.columnField);
    return keys;
}

// Nothing is checked here; Compute checks the variable, and a group index outside the list means
// no group. The index returned is the one to give to GetResult.
int CStatisticPlanner::AddCell(const CStatCell &cell)
{
    m_aCells.push_back(cell);
    return static_cast<int>(m_aCells.size()) - 1;
}

// The results get their size in Compute, so a cell asked for before that, or added since, reads as
// the empty result. The reference points into the list and must not be kept across another
// Compute.
const CStatResult &CStatisticPlanner::GetResult(int cell) const
{
    static const CStatResult kEmpty;
    return cell >= 0 && static_cast<size_t>(cell) < m_aResults.size() ? m_aResults[static_cast<size_t>(cell)] : kEmpty;
}

namespace {

// Year 0 means no limit, here and in PassSource, where one such cell opens the whole pass to every
// year.
QString YearCondition(int year)
{
    return year != 0 ? QStringLiteral("[Year] = %1").arg(year) : QString();
}

// The values a variable takes: present, not its missing code, within its bounds.
QString ValidCondition(const CStatVariable &v)
{
    const QString field = BracketName(v.field);
    // In SQL a comparison with NULL is not true, so this one test leaves out empty fields along
    // with the missing code.
    QStringList parts{QStringLiteral("%1 <> %2").arg(field).arg(v.missingCode)};
    // The two ends of the int range stand for no bound and are left out of the text.
    if (v.lower != std::numeric_limits<int>::min())
        parts << QStringLiteral("%1 >= %2").arg(field).arg(v.lower);
    if (v.upper != std::numeric_limits<int>::max())
        parts << QStringLiteral("%1 <= %2").arg(field).arg(v.upper);
    return JoinConditions(parts);
}

// Both ends are inclusive and an infinite end is no limit. The limits are compared with the field
// as stored, so for a Decimal they must be in stored units: 206.1 is passed as 20610.
QString RangeCondition(const CStatVariable &v, double low, double high)
{
    const QString field = BracketName(v.field);
    QStringList parts;
    if (std::isfinite(low))
        parts << QStringLiteral("%1 >= %2").arg(field, Number(low));
    if (std::isfinite(high))
        parts << QStringLiteral("%1 <= %2").arg(field, Number(high));
    return JoinConditions(parts);
}

// A CASE without ELSE gives NULL where the condition fails, and COUNT, SUM, MIN and MAX pass over
// NULL, so each aggregate sees just its own cell's rows. With ELSE 0, COUNT would count every row
// and MIN could fall to 0.
QString When(const QString &condition, const QString &then)
{
    return condition.isEmpty() ? then : QStringLiteral("CASE WHEN %1 THEN %2 END").arg(condition, then);
}

} // namespace

// An index outside the list, -1 among them, means no limit on that side and is no error.
QString CStatisticPlanner::GroupCondition(int group) const
{
    return group >= 0 && static_cast<size_t>(group) < m_aGroups.size() ? m_aGroups[static_cast<size_t>(group)]
                                                                       : QString();
}

// PassSource stores this text beside its flag and InPass finds the flag by comparing texts, so
// both must get the condition from here. The cohort is not part of it, since the WHERE of the pass
// already holds it.
QString CStatisticPlanner::CellCondition(const CStatCell &cell) const
{
    const CStatVariable &v = m_aVariables[static_cast<size_t>(cell.variable)];
    return JoinConditions({GroupCondition(cell.rowGroup), GroupCondition(cell.columnGroup), YearCondition(v.year)});
}

// Sorts the cells into passes, runs the statements of each and lets Finish turn the gathered sums
// into results. m_aResults and m_aSums run parallel to m_aCells and are reset first, so a second
// call starts afresh. The order within a pass matters: deviations need the means, and medians
// found by rank need the counts, both of which come from RunAggregates. When a statement fails,
// all results are emptied, so a caller does not see half a report.
BOOL CStatisticPlanner::Compute()
{
    m_nStatements = 0;
    m_aResults.assign(m_aCells.size(), CStatResult());
    m_aSums.assign(m_aCells.size(), Sums());
    if (m_aCells.empty())
        return TRUE;
    if (!m_pDatabase) {
        CJOVApp::LogError(QStringLiteral("Unable to run SQL because Database is not open."), kSource, __LINE__);
        return FALSE;
    }
    // The code below indexes m_aVariables without a check, so a bad index is refused here, before
    // any statement runs.
    for (const CStatCell &cell : m_aCells)
        if (cell.variable < 0 || static_cast<size_t>(cell.variable) >= m_aVariables.size()) {
            CJOVApp::LogError(QStringLiteral("A cell names no variable."), kSource, __LINE__);
            return FALSE;
        }

    // One pass per cohort and way of reading, in the order the cells first ask for them.
    std::vector<Pass> passes;
    for (size_t i = 0; i < m_aCells.size(); ++i) {
        const CStatVariable &v = m_aVariables[static_cast<size_t>(m_aCells[i].variable)];
        // Count and Percent read the joined rows even for a once-per-student variable, so the
        // cells of one variable may end up in two passes.
        const bool perStudent = v.oncePerStudent && ReadsValues(m_aCells[i].statistic);
        auto found = std::find_if(passes.begin(), passes.end(),
                                  [&](const Pass &p) { return p.cohort == v.cohort && p.perStudent == perStudent; });
        if (found == passes.end()) {
            passes.push_back({v.cohort, perStudent, {}});
            // push_back may move the list, so the iterator is taken anew.
            found = passes.end() - 1;
        }
        found->cells.push_back(static_cast<int>(i));
    }
    for (const Pass &pass : passes) {
        // Medians alone over groups of values count their values in their own ordered pass.
        const Keys keys = GroupKeys(pass);
        const bool mediansOnly = keys.Grouped() && std::all_of(pass.cells.begin(), pass.cells.end(), [this](int i) {
                                     return m_aCells[static_cast<size_t>(i)].statistic == EStatistic::Median;
                                 });
        // RunDeviations uses the sums and counts that RunAggregates leaves in m_aSums, so the two
        // cannot change places; after a failure of the first, the second is not run.
        if (!mediansOnly && (!RunAggregates(pass) || !RunDeviations(pass))) {
            m_aResults.assign(m_aCells.size(), CStatResult());
            return FALSE;
        }
        std::vector<int> medianVariables;
        for (int i : pass.cells) {
            const CStatCell &cell = m_aCells[static_cast<size_t>(i)];
            if (cell.statistic == EStatistic::Median &&
                std::find(medianVariables.begin(), medianVariables.end(), cell.variable) == medianVariables.end())
                medianVariables.push_back(cell.variable);
        }
        // Without the aggregates there are no counts yet, so RunGroupedMedians is told to find
        // them itself.
        for (int variable : medianVariables)
            if (mediansOnly ? !RunGroupedMedians(pass, variable, keys, false) : !RunMedians(pass, variable)) {
                m_aResults.assign(m_aCells.size(), CStatResult());
                return FALSE;
            }
    }
    Finish();
    return TRUE;
}

// The rows of a pass as a FROM source. Read once per student, each condition of its cells
// becomes a flag of the student's rows (any row meets it), written into flags by condition.
QString CStatisticPlanner::PassSource(const Pass &pass, std::vector<QString> &flags, QString &outerWhere) const
{
    // Only the years the cells ask for, when all ask for one.
    std::vector<int> years;
    bool everyYear = false;
    for (int i : pass.cells) {
        const int year = m_aVariables[static_cast<size_t>(m_aCells[static_cast<size_t>(i)].variable)].year;
        everyYear = everyYear || year == 0;
        years.push_back(year);
    }
    const QString yearScope = everyYear ? QString() : YearSetCondition(years, pass.cohort.isEmpty());
    const QString where = JoinConditions({m_strScope, pass.cohort, yearScope});
    const QString whereText = where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where;
    flags.clear();
    outerWhere.clear();
    // Here the caller puts the conditions into its own WHERE. In the other form they stand inside
    // the derived table and outerWhere stays empty, because the table passes on no more than the
    // student, the flags and the fields read.
    if (!pass.perStudent) {
        outerWhere = where;
        return QStringLiteral("[StudentJoinQuery]");
    }

    QStringList items{QStringLiteral("[Student ID]")};
    QStringList fields;
    std::vector<QString> conditions;
    for (int i : pass.cells) {
        const CStatCell &cell = m_aCells[static_cast<size_t>(i)];
        const QString condition = CellCondition(cell);
        // Cells with the same condition share one flag.
        if (std::find(conditions.begin(), conditions.end(), condition) == conditions.end())
            conditions.push_back(condition);
        const QString field = BracketName(m_aVariables[static_cast<size_t>(cell.variable)].field);
        if (!fields.contains(field))
            fields << field;
    }
    for (size_t k = 0; k < conditions.size(); ++k) {
        const QString name = QStringLiteral("[jov_flag_%1]").arg(k);
        // The MAX of ones and zeros is 1 as soon as one of the student's rows meets the condition:
        // rows of 0, 1, 0 give 1. A cell without a condition gets 1 for each student.
        items << QStringLiteral("MAX(%1) AS %2")
                     .arg(conditions[k].isEmpty() ? QStringLiteral("1")
                                                  : QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END").arg(conditions[k]),
                          name);
        // The list runs in pairs, the condition and then the test that replaces it, which is why
        // InPass steps by two.
        flags.push_back(conditions[k]);
        flags.push_back(name + QStringLiteral(" = 1"));
    }
    // Each field keeps its own name outside the derived table, so the same expressions read it
    // from either source. The MAX is taken over all the student's rows inside the WHERE, not just
    // those that meet a cell's condition.
    for (const QString &field : fields)
        items << QStringLiteral("MAX(%1) AS %1").arg(field);
    return QStringLiteral("(SELECT %1 FROM [StudentJoinQuery]%2 GROUP BY [Student ID])")
        .arg(items.join(QStringLiteral(", ")), whereText);
}

namespace {

// A cell's condition in the pass's own terms: as it stands, or the flag of the student.
QString InPass(const QString &condition, const std::vector<QString> &flags)
{
    // A pass over the joined rows has no flags, so its conditions come back as they are.
    for (size_t k = 0; k + 1 < flags.size(); k += 2)
        if (flags[k] == condition)
            return flags[k + 1];
    return condition;
}

} // namespace

// Puts the aggregates of all the cells into one SELECT, then adds each row of the answer to the
// sums of the cells it belongs to. Without a GROUP BY that is a single row. With one, a cell
// gathers from several: a group of the values 3 and 4 adds the row for 3 and the row for 4.
// Counts, sums and extremes can be put together this way but means cannot, so the division waits
// until Finish.
bool CStatisticPlanner::RunAggregates(const Pass &pass)
{
    std::vector<QString> flags;
    QString where;
    const QString source = PassSource(pass, flags, where);
    // Groups of values are told apart by a GROUP BY on their fields; other groups by their
    // conditions inside each aggregate.
    const Keys keys = GroupKeys(pass);
    const bool grouped = keys.Grouped();
    QStringList groupBy;
    // Rows and columns may be grouped by the same field, which is then a single key.
    for (const QString &field : {keys.rowField, keys.columnField})
        if (!field.isEmpty() && !groupBy.contains(BracketName(field)))
            groupBy << BracketName(field);
    // What every row of the pass must meet is asked once a row in the WHERE rather than once
    // an aggregate: the one year of all the cells (the WHERE holds it already), and the valid
    // values of the one variable all the cells read.
    int year = -1;
    QString valid;
    bool allRead = !pass.perStudent;
    for (int i : pass.cells) {
        const CStatCell &cell = m_aCells[static_cast<size_t>(i)];
        const CStatVariable &v = m_aVariables[static_cast<size_t>(cell.variable)];
        // -1 means no cell seen yet and -2 means different years: 2004, 2004 stays 2004, while a
        // following 2005 gives -2, which no later cell can undo. Only a positive year lets the
        // cells leave out their own year condition.
        year = year == -1 || year == v.year ? v.year : -2;
        const QString taken = ValidCondition(v);
        // One Count or Percent cell is enough to rule this out, since it needs the rows without a
        // valid value too. So is a second variable with other valid values.
        allRead = allRead && ReadsValues(cell.statistic) && (valid.isEmpty() || valid == taken);
        valid = taken;
    }
    const bool yearInWhere = !pass.perStudent && year > 0;
    if (allRead)
        where = JoinConditions({where, valid});
    SelectList select;
    // The keys go in first, so that the leading fields of each row are the keys in the order of
    // groupBy and all later ones are aggregates. The reading loop relies on this.
    for (const QString &field : groupBy)
        select.Add(field);
    struct Asked
    {
        // Field numbers in the SELECT; -1 means not asked for, which the reading loop turns into
        // 0.
        int count = -1, sum = -1, extreme = -1, inRange = -1, population = -1;
    };
    std::vector<Asked> asked(pass.cells.size());
    for (size_t k = 0; k < pass.cells.size(); ++k) {
        const CStatCell &cell = m_aCells[static_cast<size_t>(pass.cells[k])];
        const CStatVariable &v = m_aVariables[static_cast<size_t>(cell.variable)];
        // Read once per student, the cell's condition is a flag of the student.
        const QString condition = pass.perStudent
                                      ? InPass(CellCondition(cell), flags)
                                      : JoinConditions({keys.rows ? QString() : GroupCondition(cell.rowGroup),
                                                        keys.columns ? QString() : GroupCondition(cell.columnGroup),
                                                        yearInWhere ? QString() : YearCondition(v.year)});
        const QString field = BracketName(v.field);
        Asked &a = asked[k];
        if (!ReadsValues(cell.statistic)) {
            a.count = select.Add(QStringLiteral("COUNT(%1)").arg(When(condition, QStringLiteral("1"))));
            // The population leaves out the cell's groups and keeps only its year: a group of 40
            // rows in a population of 160 is 25 percent.
            if (cell.statistic == EStatistic::Percent)
                a.population =
                    select.Add(QStringLiteral("COUNT(%1)")
                                   .arg(When(yearInWhere ? QString() : YearCondition(v.year), QStringLiteral("1"))));
            continue;
        }
        const QString taken = allRead ? condition : JoinConditions({condition, ValidCondition(v)});
        // Every statistic that reads values asks for its count as well, since Finish compares it
        // with the minimum sample and divides by it.
        a.count = select.Add(QStringLiteral("COUNT(%1)").arg(When(taken, QStringLiteral("1"))));
        switch (cell.statistic) {
        case EStatistic::Average:
        case EStatistic::Total: a.sum = select.Add(QStringLiteral("SUM(%1)").arg(When(taken, field))); break;
        case EStatistic::StandardDeviation:
            // The sum gives the mean; the squares follow in RunDeviations, once the mean is known.
            a.sum = select.Add(QStringLiteral("SUM(%1)").arg(When(taken, field)));
            break;
        case EStatistic::Minimum: a.extreme = select.Add(QStringLiteral("MIN(%1)").arg(When(taken, field))); break;
        case EStatistic::Maximum: a.extreme = select.Add(QStringLiteral("MAX(%1)").arg(When(taken, field))); break;
        case EStatistic::PercentInRange:
            // Holds the cell's own condition too, so the number in range cannot exceed the count
            // it is divided by.
            a.inRange = select.Add(
                QStringLiteral("COUNT(%1)")
                    .arg(When(JoinConditions({taken, RangeCondition(v, cell.low, cell.high)}), QStringLiteral("1"))));
            break;
        default: break;
        }
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(select.Text(), source);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (grouped)
        sql += QStringLiteral(" GROUP BY ") + groupBy.join(QStringLiteral(", "));

    // Whether a row of the GROUP BY belongs to a group: its field's value is one of the group's.
    const auto inGroup = [this, &groupBy](int g, const std::vector<long> &key, const std::vector<bool> &present) {
        // A cell without a group on this side takes in every key value.
        if (g < 0 || static_cast<size_t>(g) >= m_aValueSets.size())
            return true;
        const ValueSet &set = m_aValueSets[static_cast<size_t>(g)];
        // The field is sure to be found: a group is tested only on a side that qualified, and the
        // one field of that side is among the keys.
        const size_t k = static_cast<size_t>(groupBy.indexOf(BracketName(set.field)));
        // A row whose key is NULL belongs to no group of values.
        return present[k] && std::binary_search(set.values.begin(), set.values.end(), static_cast<int>(key[k]));
    };
    // Whether a cell has an extreme yet. No number could serve as the mark, since a minimum or
    // maximum may itself be 0.
    std::vector<bool> seen(pass.cells.size(), false);
    const size_t fields = static_cast<size_t>(select.Size());
    CDaoRecordset rs(m_pDatabase);
    rs.SetForwardReading({});
    bool ok = true;
    try {
        // Counted before the opening, so a statement that fails is counted too.
        ++m_nStatements;
        rs.Open(dbOpenSnapshot, sql, dbReadOnly);
        std::vector<double> values(fields, 0.0);
        std::vector<bool> present(fields, false);
        std::vector<long> key(static_cast<size_t>(groupBy.size()), 0);
        std::vector<bool> keyPresent(key.size(), false);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            for (size_t f = 0; f < key.size(); ++f)
                keyPresent[f] = rs.GetFieldInteger(static_cast<int>(f), &key[f]) ? true : false;
            for (size_t f = key.size(); f < fields; ++f) {
                const COleVariant value = rs.GetFieldValue(static_cast<int>(f));
                // SUM, MIN and MAX over no values are NULL, which is read as 0 here.
                present[f] = !value.IsEmptyOrNull();
                values[f] = present[f] ? value.ToDouble() : 0.0;
            }
            const auto read = [&](int f) { return f >= 0 ? values[static_cast<size_t>(f)] : 0.0; };
            for (size_t k = 0; k < pass.cells.size(); ++k) {
                const CStatCell &cell = m_aCells[static_cast<size_t>(pass.cells[k])];
                Sums &s = m_aSums[static_cast<size_t>(pass.cells[k])];
                const Asked &a = asked[k];
                // Every row of the pass counts towards a share's population.
                s.population += static_cast<qint64>(read(a.population));
                // Must follow the population, which also takes the rows of other groups. Without a
                // GROUP BY the conditions inside the aggregates have already kept the groups
                // apart.
                if (grouped && !((!keys.rows || inGroup(cell.rowGroup, key, keyPresent)) &&
                                 (!keys.columns || inGroup(cell.columnGroup, key, keyPresent))))
                    continue;
                const qint64 count = static_cast<qint64>(read(a.count));
                // Without this test, a key row that holds none of the cell's values would offer
                // its 0 as an extreme, and a minimum of 310 would turn into 0.
                if (count == 0)
                    continue;
                s.count += count;
                s.sum += read(a.sum);
                s.inRange += static_cast<qint64>(read(a.inRange));
                if (a.extreme >= 0) {
                    const double x = read(a.extreme);
                    const bool better = cell.statistic == EStatistic::Minimum ? x < s.extreme : x > s.extreme;
                    if (!seen[k] || better)
                        s.extreme = x;
                    seen[k] = true;
                }
            }
        }
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
        ok = false;
    }
    CloseQuietly(rs);
    return ok;
}

// The squared deviations from each cell's mean, in double precision: a second pass, since
// the squares of large values about zero would cancel away a small spread.
bool CStatisticPlanner::RunDeviations(const Pass &pass)
{
    std::vector<QString> flags;
    QString where;
    const QString source = PassSource(pass, flags, where);
    SelectList select;
    std::vector<std::pair<int, int>> asked; // cell, field
    for (int i : pass.cells) {
        const CStatCell &cell = m_aCells[static_cast<size_t>(i)];
        const Sums &s = m_aSums[static_cast<size_t>(i)];
        // With fewer than two values the divisor n - 1 would be 0 or less; Finish gives such cells
        // 0 without asking for squares.
        if (cell.statistic != EStatistic::StandardDeviation || s.count < 2)
            continue;
        const CStatVariable &v = m_aVariables[static_cast<size_t>(cell.variable)];
        // The cells are told apart by their full conditions here, even where RunAggregates used a
        // GROUP BY, because each expression holds the mean of its own cell.
        const QString taken = JoinConditions({InPass(CellCondition(cell), flags), ValidCondition(v)});
        // Both the field and the mean are in stored units. The values 10, 12 and 14 have the mean
        // 12 and the squares 4 + 0 + 4 = 8, from which Finish takes the root of 8 / 2, which is 2.
        const QString deviation =
            QStringLiteral("(CAST(%1 AS REAL) - %2)").arg(BracketName(v.field), Number(s.sum / double(s.count)));
        asked.emplace_back(
            i, select.Add(QStringLiteral("SUM(%1)").arg(When(taken, deviation + QStringLiteral(" * ") + deviation))));
    }
    if (asked.empty())
        return true;
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(select.Text(), source);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    CDaoRecordset rs(m_pDatabase);
    bool ok = true;
    try {
        ++m_nStatements;
        rs.Open(dbOpenSnapshot, sql, dbReadOnly);
        // There is no GROUP BY, so one row holds the squares of all the cells.
        if (!rs.IsEOF())
            for (const auto &[cell, field] : asked)
                m_aSums[static_cast<size_t>(cell)].squares = rs.GetFieldValue(field).ToDouble();
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
        ok = false;
    }
    CloseQuietly(rs);
    return ok;
}

// Reads the values of one variable in ascending order and counts a rank for each distinct cell
// condition; the values at the middle ranks make the median. Which ranks those are follows from
// the counts in m_aSums, so RunAggregates must have run first, over the same rows. Groups that key
// fields can tell apart go to RunGroupedMedians instead.
bool CStatisticPlanner::RunMedians(const Pass &pass, int variable)
{
    if (const Keys keys = GroupKeys(pass); keys.Grouped())
        return RunGroupedMedians(pass, variable, keys, true);
    std::vector<QString> flags;
    QString where;
    const QString source = PassSource(pass, flags, where);
    const CStatVariable &v = m_aVariables[static_cast<size_t>(variable)];
    const QString field = BracketName(v.field);
    // One flag per distinct condition; each cell follows the rank of its flag.
    SelectList select;
    QStringList conditions;
    bool everyRow = false;
    struct Wanted
    {
        int cell;
        int flag;
    };
    std::vector<Wanted> wanted;
    for (int i : pass.cells) {
        const CStatCell &cell = m_aCells[static_cast<size_t>(i)];
        // Cells with no values have no middle, and their conditions would only widen the query.
        if (cell.statistic != EStatistic::Median || cell.variable != variable ||
            m_aSums[static_cast<size_t>(i)].count == 0)
            continue;
        const QString condition = InPass(CellCondition(cell), flags);
        // A cell without a condition wants all the valid rows, so the WHERE cannot then be
        // narrowed to the conditions of the others.
        everyRow = everyRow || condition.isEmpty();
        if (!condition.isEmpty() && !conditions.contains(condition))
            conditions << condition;
        wanted.push_back(
            {i, select.Add(condition.isEmpty() ? QStringLiteral("1")
                                               : QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END").arg(condition))});
    }
    if (wanted.empty())
        return true;
    // Added last, so its field number is also the number of flags before it.
    const int valueField = select.Add(field);
    // Only rows of some cell are read.
    const QString anyCell = everyRow ? QString() : JoinConditions(conditions, QStringLiteral(" OR "));
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                            .arg(select.Text(), source, JoinConditions({where, ValidCondition(v), anyCell}), field);

    // Per flag: the rank reached and the cells that read it.
    const int flagCount = valueField;
    std::vector<qint64> ranks(static_cast<size_t>(flagCount), 0);
    std::vector<std::vector<int>> cellsOfFlag(static_cast<size_t>(flagCount));
    for (const Wanted &w : wanted)
        cellsOfFlag[static_cast<size_t>(w.flag)].push_back(w.cell);
    CDaoRecordset rs(m_pDatabase);
    rs.SetForwardReading({});
    bool ok = true;
    try {
        ++m_nStatements;
        rs.Open(dbOpenSnapshot, sql, dbReadOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            long stored = 0;
            if (!rs.GetFieldInteger(valueField, &stored))
                continue;
            for (int f = 0; f < flagCount; ++f) {
                long in = 0;
                if (!rs.GetFieldInteger(f, &in) || in != 1)
                    continue;
                // Equal values each take a rank of their own: 5, 5, 8 has ranks 1, 2, 3 and the
                // median 5.
                const qint64 k = ++ranks[static_cast<size_t>(f)];
                // Cells that share a flag share their condition and variable, so one rank serves
                // them all.
                for (int i : cellsOfFlag[static_cast<size_t>(f)])
                    AddIfMiddle(m_aSums[static_cast<size_t>(i)].median, m_aSums[static_cast<size_t>(i)].count, k,
                                stored);
            }
        }
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
        ok = false;
    }
    CloseQuietly(rs);
    return ok;
}

// Reads the key fields beside each value, in place of a flag per cell, and looks up the cells that
// the row belongs to. The SQL has no GROUP BY, since a median needs the single values. With
// counted set, m_aSums already holds the counts and each value is weighed as its rank comes up.
// Otherwise the values are kept, and both the count and the median are found after the last row.
bool CStatisticPlanner::RunGroupedMedians(const Pass &pass, int variable, const Keys &groupKeys, bool counted)
{
    std::vector<QString> flags;
    QString where;
    const QString source = PassSource(pass, flags, where);
    const CStatVariable &v = m_aVariables[static_cast<size_t>(variable)];
    std::vector<int> wanted;
    for (int i : pass.cells) {
        const CStatCell &cell = m_aCells[static_cast<size_t>(i)];
        // With counts known, empty cells are left out at once. Without them every Median cell of
        // the variable is wanted, and one that meets no row simply never gets a list.
        if (cell.statistic == EStatistic::Median && cell.variable == variable &&
            (!counted || m_aSums[static_cast<size_t>(i)].count > 0))
            wanted.push_back(i);
    }
    if (wanted.empty())
        return true;
    QStringList keys;
    for (const QString &field : {groupKeys.rowField, groupKeys.columnField})
        if (!field.isEmpty() && !keys.contains(BracketName(field)))
            keys << BracketName(field);
    // The groups of a side the GROUP BY does not tell are flags of the row, one per condition.
    QStringList flagConditions;
    const auto flagOf = [&](int g, bool keyed) {
        const QString condition = keyed ? QString() : GroupCondition(g).trimmed();
        // No flag is needed where the key decides or the group has no condition; flagged takes -1
        // as met.
        if (condition.isEmpty())
            return -1;
        if (!flagConditions.contains(condition))
            flagConditions << condition;
        return static_cast<int>(flagConditions.indexOf(condition));
    };
    std::map<int, std::pair<int, int>> flagsOfCell; // row flag, column flag; -1: none
    for (int i : wanted) {
        const CStatCell &cell = m_aCells[static_cast<size_t>(i)];
        flagsOfCell[i] = {flagOf(cell.rowGroup, groupKeys.rows), flagOf(cell.columnGroup, groupKeys.columns)};
    }
    QStringList items = keys;
    for (const QString &condition : flagConditions)
        items << QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END").arg(condition);
    const QString field = BracketName(v.field);
    // The order is that of the value alone, across all the keys. The rows of any one cell are then
    // in ascending order among themselves, which the ranks and the kept lists depend on.
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 ORDER BY %2")
                            .arg(items.join(QStringLiteral(", ")), field, source,
                                 JoinConditions({where, YearCondition(v.year), ValidCondition(v)}));
    const auto inGroup = [this, &keys](int g, const std::vector<long> &key, const std::vector<bool> &present) {
        if (g < 0 || static_cast<size_t>(g) >= m_aValueSets.size())
            return true;
        const ValueSet &set = m_aValueSets[static_cast<size_t>(g)];
        const size_t k = static_cast<size_t>(keys.indexOf(BracketName(set.field)));
        return present[k] && std::binary_search(set.values.begin(), set.values.end(), static_cast<int>(key[k]));
    };
    // The cells of each combination of key values, found once.
    std::map<std::vector<long>, std::vector<int>> cellsOfKey;
    // Indexed by the cell's number in m_aCells, not by its place in wanted.
    std::vector<qint64> ranks(m_aCells.size(), 0);
    // Without counts, each cell keeps its values (in order) until the pass ends.
    std::map<int, std::vector<long>> kept;
    const size_t keyCount = static_cast<size_t>(keys.size());
    const size_t flagCount = static_cast<size_t>(flagConditions.size());
    // Each row holds the keys, then the flags, then the value: with two keys and one flag, the
    // value is field 3.
    const int valueField = static_cast<int>(keyCount + flagCount);
    CDaoRecordset rs(m_pDatabase);
    rs.SetForwardReading({});
    bool ok = true;
    try {
        ++m_nStatements;
        rs.Open(dbOpenSnapshot, sql, dbReadOnly);
        std::vector<long> key(keyCount, 0);
        std::vector<bool> present(keyCount, false);
        // Two places for each key, its presence and its value, then one for each flag. The
        // presence mark keeps an empty key apart from a stored 0, which would otherwise share an
        // entry and so the same cells.
        std::vector<long> mapKey(2 * keyCount + flagCount, 0);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            long stored = 0;
            if (!rs.GetFieldInteger(valueField, &stored))
                continue;
            for (size_t f = 0; f < keyCount; ++f) {
                present[f] = rs.GetFieldInteger(static_cast<int>(f), &key[f]) ? true : false;
                mapKey[2 * f] = present[f] ? 1 : 0;
                mapKey[2 * f + 1] = present[f] ? key[f] : 0;
            }
            for (size_t f = 0; f < flagCount; ++f) {
                long flag = 0;
                mapKey[2 * keyCount + f] = rs.GetFieldInteger(static_cast<int>(keyCount + f), &flag) && flag == 1;
            }
            const auto flagged = [&](int flag) { return flag < 0 || mapKey[2 * keyCount + size_t(flag)] != 0; };
            auto found = cellsOfKey.find(mapKey);
            // The first row of a combination is tested against all wanted cells; later rows use
            // the list found then, even an empty one. This holds because the test depends on
            // nothing outside mapKey.
            if (found == cellsOfKey.end()) {
                std::vector<int> cells;
                for (int i : wanted) {
                    const CStatCell &cell = m_aCells[static_cast<size_t>(i)];
                    const auto [rowFlag, columnFlag] = flagsOfCell[i];
                    if ((!groupKeys.rows || inGroup(cell.rowGroup, key, present)) &&
                        (!groupKeys.columns || inGroup(cell.columnGroup, key, present)) && flagged(rowFlag) &&
                        flagged(columnFlag))
                        cells.push_back(i);
                }
                found = cellsOfKey.emplace(mapKey, std::move(cells)).first;
            }
            for (int i : found->second) {
                if (!counted) {
                    // The rows come in ascending order, so the list needs no sorting.
                    kept[i].push_back(stored);
                    continue;
                }
                Sums &s = m_aSums[static_cast<size_t>(i)];
                AddIfMiddle(s.median, s.count, ++ranks[static_cast<size_t>(i)], stored);
            }
        }
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
        ok = false;
    }
    CloseQuietly(rs);
    // Empty when the counts were known beforehand. A list exists only once a value was put into
    // it, so n is at least 1 and n / 2 - 1 cannot fall below 0. The values 4, 6, 7, 9 give (6 + 7)
    // / 2 = 6.5.
    for (const auto &[i, values] : kept) {
        Sums &s = m_aSums[static_cast<size_t>(i)];
        const size_t n = values.size();
        s.count = static_cast<qint64>(n);
        s.median = n % 2 == 1 ? double(values[n / 2]) : (double(values[n / 2 - 1]) + double(values[n / 2])) / 2.0;
    }
    return ok;
}

// Works apart from Compute: it needs a variable and perhaps a group, and leaves cells and results
// alone. The variable's year and cohort apply, but its valid-value condition does not, so the
// missing code and values outside the bounds get entries of their own. A group index outside the
// list means all groups.
BOOL CStatisticPlanner::CountByValue(int variable, int group, std::vector<CValueRows> &rows)
{
    rows.clear();
    if (!m_pDatabase || variable < 0 || static_cast<size_t>(variable) >= m_aVariables.size()) {
        CJOVApp::LogError(QStringLiteral("Unable to count values without a database and a variable."), kSource,
                          __LINE__);
        return FALSE;
    }
    const CStatVariable &v = m_aVariables[static_cast<size_t>(variable)];
    const QString groupWhere =
        group >= 0 && static_cast<size_t>(group) < m_aGroups.size() ? m_aGroups[static_cast<size_t>(group)] : QString();
    const QString field = BracketName(v.field);
    const QString where = JoinConditions({m_strScope, v.cohort, YearCondition(v.year), groupWhere});
    QString sql = QStringLiteral("SELECT %1, COUNT(*) FROM [StudentJoinQuery]").arg(field);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    // SQL puts all NULLs into one group, so the empty fields make a single entry.
    sql += QStringLiteral(" GROUP BY ") + field;
    CDaoRecordset rs(m_pDatabase);
    rs.SetForwardReading({});
    bool ok = true;
    try {
        ++m_nStatements;
        rs.Open(dbOpenSnapshot, sql, dbReadOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            CValueRows entry;
            long value = 0;
            // A value that is no whole number is none.
            entry.present = rs.GetFieldInteger(0, &value) != FALSE;
            // Tells an empty field from one that holds something other than a whole number; both
            // have the value 0.
            entry.empty = !entry.present && rs.GetFieldValue(0).IsEmptyOrNull();
            entry.value = entry.present ? value : 0;
            entry.rows = static_cast<qint64>(rs.GetFieldValue(1).ToDouble());
            rows.push_back(entry);
        }
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
        // A list read halfway is not handed out.
        rows.clear();
        ok = false;
    }
    CloseQuietly(rs);
    return ok ? TRUE : FALSE;
}

// Makes each cell's statistic from its sums, without the database, once all passes have filled
// m_aSums. stored stays in the column's units and value is the one to show. Where a division would
// have no values to divide by, the result is 0, and the count tells that 0 from a real one.
void CStatisticPlanner::Finish()
{
    for (size_t i = 0; i < m_aCells.size(); ++i) {
        const CStatCell &cell = m_aCells[i];
        const CStatVariable &v = m_aVariables[static_cast<size_t>(cell.variable)];
        const Sums &s = m_aSums[i];
        CStatResult &r = m_aResults[i];
        r.count = s.count;
        // A cell with exactly the minimum sample is sufficient. Two statistics set this again
        // below: a Count is sufficient at any size, and a Percent as soon as it has a population.
        r.sufficient = s.count >= m_nMinimumSample ? TRUE : FALSE;
        const double n = static_cast<double>(s.count);
        // Shares and counts have no units; the other statistics are found in stored units
        // and shown in the variable's.
        bool scaled = true;
        switch (cell.statistic) {
        case EStatistic::Count:
            r.stored = n;
            r.sufficient = TRUE;
            scaled = false;
            break;
        case EStatistic::ValueCount:
            r.stored = n;
            scaled = false;
            break;
        case EStatistic::Percent:
            r.population = s.population;
            r.stored = s.population ? n * 100.0 / static_cast<double>(s.population) : 0.0;
            r.sufficient = s.population ? TRUE : FALSE;
            scaled = false;
            break;
        case EStatistic::PercentInRange:
            // The base is the cell's own valid values, not the rows of the year as for Percent: 30
            // in range out of 120 values is 25 percent.
            r.population = s.count;
            r.stored = s.count ? static_cast<double>(s.inRange) * 100.0 / n : 0.0;
            scaled = false;
            break;
        case EStatistic::Average: r.stored = s.count ? s.sum / n : 0.0; break;
        case EStatistic::Total: r.stored = s.sum; break;
        case EStatistic::Median: r.stored = s.median; break;
        case EStatistic::Minimum:
        case EStatistic::Maximum: r.stored = s.count ? s.extreme : 0.0; break;
        case EStatistic::StandardDeviation:
            r.stored = s.count < 2 ? 0.0 : std::sqrt(std::max(0.0, s.squares / (n - 1.0)));
            break;
        }
        // One divisor fits all the scaled statistics, the standard deviation included, since the
        // root of the squares is back in the units of the values.
        r.value = scaled ? r.stored / v.divisor : r.stored;
    }
}
