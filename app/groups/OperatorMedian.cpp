// Median per cell by counting and ranking over the sorted cursor.

#include "app/groups/OperatorMedian.h"

#include "app/database/DBDesc.h"
#include "app/database/JoinImage.h"

#include <new>
#include <vector>

JOV_IMPLEMENT_SERIAL(CMedian, COperator, 0)

CMedian::CMedian() : COperator(OT_MEDIAN) {}

CMedian::CMedian(int, COperatorHost *pDoc, const CRowFilter *pRowGroup) : COperator(OT_MEDIAN, pDoc, pRowGroup) {}

BOOL CMedian::Compute(COperatorProgress *pProgress)
{
    m_pProgress = pProgress;
    if (const int planned = ComputeByPlan(EStatistic::Median); planned >= 0)
        return planned;
    if (!Prepare())
        return FALSE;
    const int cells = GetCellCount();
    std::vector<int> counts;
    std::vector<int> ranks;
    std::vector<double> medians;
    try {
        counts.assign(static_cast<size_t>(cells), 0);
        ranks.assign(static_cast<size_t>(cells), 0);
        medians.assign(static_cast<size_t>(cells), 0.0);
    } catch (const std::bad_alloc &) {
        EndWalk();
        return FALSE;
    }
    if (!LastTypeIsNumeric()) {
        EndWalk();
        return FALSE;
    }

    const int rows = RowsUsed();
    const int columns = ColumnsUsed();
    auto eachValidCell = [&](int v, auto visit) {
        for (; !IsAtEnd(); NextRecord())
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < columns; ++c)
                    if (RecordMatches(v, r, c)) {
                        const double x = GetValue(v);
                        if (IsValidValue(v, x))
                            visit(static_cast<size_t>(GetCellIndex(v, r, c)), x);
                    }
    };
    for (int v = 0; v < VariablesUsed(); ++v) {
        // The median does not depend on the direction, so the toggle of the shared sort
        // order does no harm. The narrow query takes the cursor's new order at once; the
        // cursor itself is requeried only when it is next moved.
        const QString field = GetColumnDesc(v).GetOriginalName();
        if (WalksQueryRows())
            GetCursor()->SortByColumnLater(GetDictionary(), GetVariable(v), field, 2);
        else
            GetCursor()->SortByColumn(GetDictionary(), GetVariable(v), field, 2);
        RestartWalk();
        if (WalksQueryRows()) {
            // The query's rows come sorted: one walk keeps each cell's values in order, and
            // the middle ones are taken from them as the ranking walk would take them.
            std::vector<std::vector<double>> values(static_cast<size_t>(cells));
            eachValidCell(v, [&](size_t i, double x) { values[i].push_back(x); });
            // The progress counts the ranking walk as done too.
            if (m_pProgress)
                m_pProgress->Advance(QString(), m_nRecordCount);
            for (size_t i = 0; i < values.size(); ++i) {
                const std::vector<double> &sorted = values[i];
                const size_t n = sorted.size();
                if (n == 0)
                    continue;
                counts[i] = static_cast<int>(n);
                if (n % 2 == 1) {
                    medians[i] = sorted[(n + 1) / 2 - 1];
                } else {
                    medians[i] += sorted[n / 2 - 1] / 2.0;
                    medians[i] += sorted[n / 2] / 2.0;
                }
            }
            continue;
        }
        eachValidCell(v, [&](size_t i, double) { ++counts[i]; });
        RestartWalk();
        // Ranks are counted in integers: the middle one (n odd) or the two middle ones at
        // half weight (n even).
        eachValidCell(v, [&](size_t i, double x) {
            const int k = ++ranks[i];
            const int n = counts[i];
            if (n % 2 == 1) {
                if (k == (n + 1) / 2)
                    medians[i] = x;
            } else if (k == n / 2 || k == n / 2 + 1) {
                medians[i] += x / 2.0;
            }
        });
    }
    for (size_t i = 0; i < counts.size(); ++i) {
        const float median = static_cast<float>(medians[i]);
        m_aFlags[i] = SampleFlag(counts[i]);
        m_aFloatValues[i] = median;
        m_aIntValues[i] = TruncateToInt(median);
    }
    return EndWalk();
}
