// The operators' cells through the statistics planner.

#include "app/groups/Operator.h"

#include "app/database/DBDesc.h"
#include "app/database/JoinImage.h"
#include "app/database/RecJoinStudent.h"
#include "app/database/RowFilter.h"
#include "app/groups/OperatorRows.h"

#include <type_traits>

namespace {

// Marks a variable without a cut score. It is a plain int value, so it can be compared directly
// with the entries of the cut score list.
constexpr int kNoCutScore = 2000000000;
constexpr double kNoValue = 2000000000.0;

} // namespace

// Answers in three ways: -1 means the plan does not apply and nothing was prepared, so the caller
// walks the rows itself; FALSE means the computation was refused or failed; otherwise the result
// of EndWalk comes back. Callers test for planned >= 0, so a failure after Prepare is final and is
// not retried by a walk.
int COperator::ComputeByPlan(EStatistic statistic, const std::vector<int> *pCutScores, std::vector<int> *pPopulations)
{
    // A cohort is a check of the report's, not a condition: those cells are walked.
    if (m_pReport || !m_pDoc)
        return -1;
    CDatabaseDesc *pDictionary = m_pDoc->GetDictionary();
    CJoinImage *pCursor = m_pDoc->GetJoinImage();
    CRecJoinStudent *pRows = pCursor ? pCursor->GetFieldRecordset() : nullptr;
    if (!pDictionary || !pRows || !pRows->IsOpen() || !pRows->m_pDatabase ||
        !COperatorRows::CanWalk(*pDictionary, m_aRowGroups, m_aColumnGroups, m_aVariables))
        return -1;

    // The flag is up only while Prepare runs. It comes down before the result is tested, so a
    // failed Prepare does not leave it set for a later walk.
    m_bPlanning = true;
    const BOOL prepared = Prepare();
    m_bPlanning = false;
    if (!prepared)
        return FALSE;
    // The minimum, count and percent also accept a last variable that is not numeric;
    // CMin::Compute makes no type test in its walk either.
    const bool numeric =
        statistic != EStatistic::Minimum && statistic != EStatistic::Count && statistic != EStatistic::Percent;
    // Only the first variable must have a cut score. Later variables without one are let through
    // here and get value 0 and flag 0 below.
    if ((numeric && !LastTypeIsNumeric()) ||
        (statistic == EStatistic::PercentInRange &&
         (!pCutScores || pCutScores->empty() || (*pCutScores)[0] == kNoCutScore))) {
        EndWalk();
        return FALSE;
    }

    CStatisticPlanner planner(pRows->m_pDatabase);
    // The cursor's own filter is handed over, so the planner's statistics cover the same narrowed
    // rows that a walk over the cursor would meet.
    planner.SetScope(pRows->m_strFilter);
    planner.SetMinimumSample(m_nMinimumSample);
    const int variables = VariablesUsed(), rows = RowsUsed(), columns = ColumnsUsed();
    // The extremes leave out only missing values; the others take values within the bounds.
    const bool boundsApply = statistic != EStatistic::Minimum && statistic != EStatistic::Maximum;
    for (int v = 0; v < variables; ++v)
        planner.AddVariable(CStatVariable::FromColumn(GetColumnDesc(v), m_aVariables[static_cast<size_t>(v)],
                                                      m_aYears[static_cast<size_t>(v)], false, boundsApply));
    // Adds the groups in list order, so entry r of the returned indexes belongs to group r of the
    // list.
    const auto addGroups = [&](const std::vector<const CRowFilter *> &groups) {
        std::vector<int> indexes;
        for (const CRowFilter *pGroup : groups) {
            QString where;
            if (pGroup)
                pGroup->GetWhereClause(where, pDictionary);
            // A position without a group takes no row.
            indexes.push_back(planner.AddGroup(pGroup ? where : QStringLiteral("0")));
        }
        return indexes;
    };
    const std::vector<int> rowGroups = addGroups(m_aRowGroups);
    const std::vector<int> columnGroups = addGroups(m_aColumnGroups);
    // A variable beyond the end of the list counts as having no cut score.
    const auto cutScore = [&](int v) {
        return pCutScores && static_cast<size_t>(v) < pCutScores->size() ? (*pCutScores)[static_cast<size_t>(v)]
                                                                         : kNoCutScore;
    };
    // A count is asked for as a percent, because that result carries the count and the population
    // together; the two differ only in how they are flagged.
    const EStatistic asked = statistic == EStatistic::Count ? EStatistic::Percent : statistic;
    std::vector<int> cellOfIndex(static_cast<size_t>(GetCellCount()), -1);
    for (int v = 0; v < variables; ++v)
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                // For a cut score of 75 the cell's low becomes 7500 on a CT_DECIMAL column and 75
                // on other types. The product is taken in double, so even kNoCutScore times 100
                // does not overflow.
                CStatCell cell;
                cell.statistic = asked;
                cell.variable = v;
                // RowsUsed and ColumnsUsed may exceed the number of groups; such a position passes
                // -1 instead of indexing past the list.
                cell.rowGroup = r < GetRowCount() ? rowGroups[static_cast<size_t>(r)] : -1;
                cell.columnGroup = c < GetColumnCount() ? columnGroups[static_cast<size_t>(c)] : -1;
                // A cut score is a whole number of shown units.
                if (asked == EStatistic::PercentInRange)
                    cell.low = double(cutScore(v)) * (GetColumnDesc(v).GetType() == CT_DECIMAL ? 100.0 : 1.0);
                cellOfIndex[static_cast<size_t>(GetCellIndex(v, r, c))] = planner.AddCell(cell);
            }
    const BOOL computed = planner.Compute();
    if (!computed) {
        EndWalk();
        return FALSE;
    }

    using Result = std::decay_t<decltype(m_aFloatValues[0])>;
    if (pPopulations)
        pPopulations->assign(static_cast<size_t>(variables), 0);
    for (int v = 0; v < variables; ++v)
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const size_t i = static_cast<size_t>(GetCellIndex(v, r, c));
                const CStatResult &result = planner.GetResult(cellOfIndex[i]);
                const int count = static_cast<int>(result.count);
                double value = result.value;
                // The flag follows the cell's count and the minimum sample, as in the walks;
                // counts and percents replace it with their own rule.
                int flag = SampleFlag(count);
                switch (statistic) {
                case EStatistic::Count:
                case EStatistic::Percent:
                    if (pPopulations)
                        (*pPopulations)[static_cast<size_t>(v)] = static_cast<int>(result.population);
                    m_aIntValues[i] = count;
                    m_aFloatValues[i] = static_cast<Result>(result.value);
                    // A count is shown even when it is 0, while a percent needs a population to
                    // divide by. The continue skips the shared assignments below, which would
                    // overwrite the count in m_aIntValues with the truncated percent.
                    m_aFlags[i] = (result.population || statistic == EStatistic::Count) ? 1 : 0;
                    continue;
                // A cell without values reports 2000000000 as minimum and -2000000000 as maximum,
                // the same values the walks in CMin and CMax start from.
                case EStatistic::Minimum: value = count ? value : kNoValue; break;
                case EStatistic::Maximum: value = count ? value : -kNoValue; break;
                case EStatistic::PercentInRange:
                    // Without a cut score every value would count as above it.
                    if (cutScore(v) == kNoCutScore) {
                        value = 0.0;
                        flag = 0;
                    }
                    break;
                default: break;
                }
                const Result shown = static_cast<Result>(value);
                m_aFlags[i] = flag;
                m_aFloatValues[i] = shown;
                m_aIntValues[i] = TruncateToInt(shown);
            }
    if (statistic == EStatistic::Median) {
        // The shared cursor ends sorted by the last variable, as a walk over it leaves it.
        for (int v = 0; v < variables; ++v)
            pCursor->SortByColumnLater(pDictionary, GetVariable(v), GetColumnDesc(v).GetOriginalName(), 2);
    }
    // No rows were walked one by one, so the whole share of the progress is advanced in one step.
    if (m_pProgress)
        m_pProgress->Advance(QString(), GetProgressTotal());
    return EndWalk();
}
