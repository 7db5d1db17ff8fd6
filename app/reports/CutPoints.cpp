/*
 * Turns a value range or a category list into the slices of a CSlicedVariable, and checks and
 * repairs rows while their bounds are edited. Numeric bounds go from SetDefaultCutPoints through
 * RowsOf into Row copies, which NeedsAdjusting, AdjustCutPoints and FindDecreasingRow work on;
 * nothing here writes those copies back. Category lists run from the top down while slices run
 * from the bottom up, so CategoryOrder and WriteCategorySlices both reverse the order.
 */
#include "app/reports/CutPoints.h"

#include "app/reports/SlicedVariable.h"

#include <algorithm>

namespace CutPoints {

void SetDefaultCutPoints(int low, int high, int n, BOOL keepLabels, CSlicedVariable &variable)
{
    n = std::clamp(n, 1, kMaxSlices);
    if (static_cast<long long>(high) - low + 1 < n)
        high = low + n - 1;
    variable.ResizeSlices(n);
    // The division drops the remainder and the last slice takes it: 0 to 10 in 3 slices gives step
    // 3 and the slices 0-3, 3-6 and 6-10.
    const long long step = (static_cast<long long>(high) - low + 1) / n;
    for (int k = 1; k <= n; ++k) {
        CSliceRange &slice = variable.m_aSlices[static_cast<size_t>(k - 1)];
        slice.m_nLow = k == 1 ? low : variable.m_aSlices[static_cast<size_t>(k - 2)].m_nHigh;
        slice.m_nHigh = k == n ? high : static_cast<int>(slice.m_nLow + step);
        if (!keepLabels || slice.m_strLabel.isEmpty())
            slice.m_strLabel = DefaultSliceLabel(k);
    }
}

std::vector<Row> RowsOf(const CSlicedVariable &variable, int n)
{
    // The result has kMaxSlices rows whatever n is; rows past the slices in use stay blank with
    // bounds 0.
    std::vector<Row> rows(static_cast<size_t>(kMaxSlices));
    for (int i = 0; i < n && i < variable.GetSliceCount() && i < kMaxSlices; ++i) {
        const CSliceRange &slice = variable.m_aSlices[static_cast<size_t>(i)];
        rows[static_cast<size_t>(i)] = {slice.m_strLabel, slice.m_nLow, slice.m_nHigh};
    }
    return rows;
}

void AdjustCutPoints(std::vector<Row> &rows, int count, int k)
{
    count = std::min(count, static_cast<int>(rows.size()));
    if (k < 1 || k > count)
        return;
    auto r = [&rows](int j) -> Row & { return rows[static_cast<size_t>(j - 1)]; };
    if (k < count) {
        // Pushes upward until a row still has room: with 0-3, 3-6, 6-10 and row 1's high bound now
        // 8, row 2 becomes 8-10 and row 3 becomes 10-12.
        for (int j = k; j < count; ++j) {
            if (j > 1 && r(j).high <= r(j - 1).high)
                r(j).high = r(j - 1).high + 1;
            r(j + 1).low = r(j).high;
            if (r(j + 1).high > r(j + 1).low)
                break;
            r(j + 1).high = r(j + 1).low + 2;
        }
    }
    for (int j = k; j >= 1; --j) {
        if (j > 1 && r(j).high <= r(j - 1).high)
            r(j).high = r(j - 1).high + 1;
        if (r(j).high > r(j).low)
            break;
        // A row without room gives way at its low bound: row 1 edited to 0-0 becomes -1 to 0.
        r(j).low = r(j).high - 1;
        if (j == 1 || k == 1)
            break;
        r(j - 1).high = r(j).low;
        if (r(j - 1).high > r(j - 1).low + 1)
            break;
    }
}

bool NeedsAdjusting(const std::vector<Row> &rows, int count, int k)
{
    count = std::min(count, static_cast<int>(rows.size()));
    if (k < 1 || k > count)
        return false;
    const Row &row = rows[static_cast<size_t>(k - 1)];
    if (k < count)
        return rows[static_cast<size_t>(k)].low != row.high;
    return row.high < row.low || (k > 1 && row.high <= rows[static_cast<size_t>(k - 2)].high);
}

int FindDecreasingRow(const std::vector<Row> &rows, int count)
{
    // Starting at 0 makes a negative first low bound count as a decrease; equal bounds pass.
    int bound = 0;
    for (int i = 0; i < count && i < static_cast<int>(rows.size()); ++i) {
        const Row &row = rows[static_cast<size_t>(i)];
        if (row.low < bound || row.high < row.low)
            return i + 1;
        bound = row.high;
    }
    return 0;
}

int StandardForCount(int standard, int count)
{
    return standard >= count ? count - 1 : standard;
}

QStringList CategoryOrder(const QStringList &categories, const CSlicedVariable &variable)
{
    QStringList order;
    for (int i = variable.GetSliceCount() - 1; i >= 0; --i)
        order << variable.m_aSlices[static_cast<size_t>(i)].m_strLabel;
    // The column may have gained categories since it was sliced; they follow below.
    for (const QString &name : categories) {
        // Tested against the growing list, so a name that categories holds twice is added once.
        if (!order.contains(name))
            order << name;
    }
    return order;
}

int SliceIndexOfPosition(int position, int n)
{
    // Counting from the other end is its own inverse: with 4 lines, position 0 is slice 3 and
    // slice 3 is position 0.
    return position < 0 || position >= n ? -1 : n - 1 - position;
}

int PositionOfSliceIndex(int index, int n)
{
    return index < 0 || index >= n ? -1 : n - 1 - index;
}

void WriteCategorySlices(const QStringList &order, CSlicedVariable &variable)
{
    const int n = static_cast<int>(order.size());
    variable.m_aSlices.assign(static_cast<size_t>(n), CSliceRange());
    variable.m_nSliceCount = n;
    for (int i = 0; i < n; ++i) {
        CSliceRange &slice = variable.m_aSlices[static_cast<size_t>(i)];
        slice.m_strLabel = order[n - 1 - i];
        slice.m_nLow = -1;
        slice.m_nHigh = -1;
    }
}

} // namespace CutPoints
