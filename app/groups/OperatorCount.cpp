// Count and percent of rows per cell.

#include "app/groups/OperatorCount.h"

#include "platform/base/Archive.h"

#include <new>

// Counts the cursor's rows per cell and turns each count into a percent of its variable's
// population. Compute first offers the work to the statistics planner and walks the rows itself
// only when the planner declines; both ways fill m_aPopulation, which GetPopulationCount reads
// afterwards. CPercent shares all of this and differs by its type code, which picks the statistic
// and the flag rule.
JOV_IMPLEMENT_SERIAL(CCount, COperator, 0)
JOV_IMPLEMENT_SERIAL(CPercent, CCount, 0)

CCount::CCount() : CCount(OT_COUNT, nullptr, nullptr) {}

CCount::CCount(int, COperatorHost *pDoc, const CRowFilter *pRowGroup) : CCount(OT_COUNT, pDoc, pRowGroup) {}

CCount::CCount(OperatorType type, COperatorHost *pDoc, const CRowFilter *pRowGroup) : COperator(type, pDoc, pRowGroup)
{}

CPercent::CPercent() : CCount(OT_PERCENT, nullptr, nullptr) {}

CPercent::CPercent(int, COperatorHost *pDoc, const CRowFilter *pRowGroup) : CCount(OT_PERCENT, pDoc, pRowGroup) {}

int CCount::GetPopulationCount(int v) const
{
    return (v >= 0 && static_cast<size_t>(v) < m_aPopulation.size()) ? m_aPopulation[static_cast<size_t>(v)] : 0;
}

BOOL CCount::Compute(COperatorProgress *pProgress)
{
    m_pProgress = pProgress;
    // Only -1 leads on to the walk; a planned 0 is a failed computation and is returned as FALSE.
    if (const int planned =
            ComputeByPlan(m_nType == OT_COUNT ? EStatistic::Count : EStatistic::Percent, nullptr, &m_aPopulation);
        planned >= 0)
        return planned;
    if (!Prepare()) {
        EndWalk();
        return FALSE;
    }
    const int variables = VariablesUsed();
    const int rows = RowsUsed();
    const int columns = ColumnsUsed();
    try {
        m_aPopulation.assign(static_cast<size_t>(variables), 0);
    } catch (const std::bad_alloc &) {
        EndWalk();
        return FALSE;
    }
    // Prepare sizes the cells without resetting them, so counts of an earlier run would otherwise
    // be added to.
    std::fill(m_aIntValues.begin(), m_aIntValues.end(), 0);

    for (; !IsAtEnd(); NextRecord()) {
        for (int v = 0; v < variables; ++v) {
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < columns; ++c)
                    if (RecordMatches(v, r, c))
                        ++m_aIntValues[static_cast<size_t>(GetCellIndex(v, r, c))];
            // Indexes one past the last group ask for the whole population, so a row counts here
            // once, whether it falls in several groups or in none.
            if (RecordMatches(v, rows, columns))
                ++m_aPopulation[static_cast<size_t>(v)];
        }
    }

    for (int v = 0; v < variables; ++v) {
        const int population = m_aPopulation[static_cast<size_t>(v)];
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                // With 3 rows in the cell and a population of 8, the percent is 3 * 100.0 / 8 =
                // 37.5; the floating constant avoids integer division.
                const size_t i = static_cast<size_t>(GetCellIndex(v, r, c));
                // A share of nobody is no share: 0, and a percent shows it as too small.
                m_aFloatValues[i] = population ? m_aIntValues[i] * 100.0 / population : 0.0;
                m_aFlags[i] = (population || m_nType == OT_COUNT) ? 1 : 0;
            }
        }
    }
    EndWalk();
    return TRUE;
}

void CCount::Serialize(CArchive &ar)
{
    COperator::Serialize(ar);
    if (ar.IsStoring())
        ar << m_nReserved;
    else
        ar >> m_nReserved;
}
