// Counts of one variable's values per interval.

#include "app/groups/OperatorHistogram.h"

#include "app/database/CategoryValue.h"
#include "app/database/ColumnDesc.h"
#include "platform/base/Archive.h"

#include <cmath>
#include <new>

// Sorts one variable's values into equal intervals and works out their mean and standard
// deviation. Compute walks the rows of cell (0, 0, 0), while ComputeFromValues takes values
// already grouped with their row counts; both need the interval fields set beforehand and start
// with CheckBins, which clears the old results. GetStoredBinIndex picks the interval in both, and
// one extra slot behind the intervals collects whatever has no place in them.
JOV_IMPLEMENT_SERIAL(CHistogramOperator, COperator, 0)

CHistogramOperator::CHistogramOperator() : COperator(OT_HISTOGRAM) {}

// Returns m_nBinCount, the extra slot, for a value outside the bounds. A value inside them is
// clamped to the nearest interval: with origin 0, width 10 and 5 intervals, an upper bound of 50
// puts the value 50 into interval 4.
int CHistogramOperator::GetBinIndex(float x) const
{
    const int extra = m_nBinCount > 0 ? m_nBinCount : 0;
    // The negated comparison also turns away a width that is not a number.
    if (x > m_fUpperBound || x < m_fLowerBound || !(m_fBinWidth > 0.0f) || m_nBinCount < 1)
        return extra;
    float t = x - m_fOrigin;
    t = t / m_fBinWidth;
    if (t < 0.0f)
        return 0;
    if (t >= static_cast<float>(m_nBinCount))
        return m_nBinCount - 1;
    return static_cast<int>(t);
}

// Takes the value as stored, a Decimal in hundredths, and finds its interval with integers, so
// that a value on an interval's end goes to the interval starting there.
int CHistogramOperator::GetStoredBinIndex(qint64 stored, bool decimal) const
{
    const float x = static_cast<float>(decimal ? static_cast<double>(stored) / 100.0 : static_cast<double>(stored));
    const int extra = m_nBinCount > 0 ? m_nBinCount : 0;
    if (x > m_fUpperBound || x < m_fLowerBound || !(m_fBinWidth > 0.0f) || m_nBinCount < 1)
        return extra;
    // A three-hundredth of a shown unit holds every end of a Decimal interval exactly: a
    // single-precision quotient puts a value on an end such as 0.30 into the interval below.
    const double units = decimal ? 300.0 : 1.0;
    // For a Decimal with origin 0 and width 0.1, the width becomes 30 units; stored 30 (0.30)
    // becomes 90 units, and 90 / 30 gives interval 3.
    const double origin = static_cast<double>(m_fOrigin) * units;
    const double width = static_cast<double>(m_fBinWidth) * units;
    const double gridOrigin = std::round(origin);
    const double gridWidth = std::round(width);
    constexpr double kOffGrid = 0.01;
    constexpr double kLargest = 1e15;
    // Integers are used only when origin and width lie on the grid and fit a qint64 with room to
    // spare. A Decimal width of 0.001 is 0.3 units, rounds to 0 and would divide by zero, so it
    // takes the floating way.
    if (!(gridWidth >= 1.0) || std::fabs(origin - gridOrigin) > kOffGrid || std::fabs(width - gridWidth) > kOffGrid ||
        std::fabs(gridOrigin) > kLargest || gridWidth > kLargest)
        return GetBinIndex(x);
    const qint64 offset = (decimal ? stored * 3 : stored) - static_cast<qint64>(gridOrigin);
    // Integer division truncates toward zero, so values below the origin are settled before it.
    if (offset < 0)
        return 0;
    const qint64 bin = offset / static_cast<qint64>(gridWidth);
    return bin >= m_nBinCount ? m_nBinCount - 1 : static_cast<int>(bin);
}

// Index m_nBinCount is valid too and gives the extra slot; -1 means no such slot or nothing
// computed.
int CHistogramOperator::GetBinFrequency(int i) const
{
    return (i >= 0 && static_cast<size_t>(i) < m_aBinCounts.size()) ? m_aBinCounts[static_cast<size_t>(i)] : -1;
}

BOOL CHistogramOperator::CheckBins()
{
    m_aBinCounts.clear();
    m_nValid = 0;
    m_dMean = m_dDeviation = 0.0;
    // A width of 0 would divide by zero, and an unbounded variable asks for billions of bins.
    if (!(m_fBinWidth > 0.0f) || !std::isfinite(m_fBinWidth) || !std::isfinite(m_fOrigin) || m_nBinCount < 1 ||
        m_nBinCount > kMaxBinCount)
        return FALSE;
    try {
        m_aBinCounts.assign(static_cast<size_t>(m_nBinCount) + 1, 0);
    } catch (const std::bad_alloc &) {
        return FALSE;
    }
    return TRUE;
}

BOOL CHistogramOperator::Compute(COperatorProgress *pProgress)
{
    m_pProgress = pProgress;
    m_aBinCounts.clear();
    if (!Prepare()) {
        EndWalk();
        return FALSE;
    }
    if (!CheckBins()) {
        EndWalk();
        return FALSE;
    }
    // There is a single result cell, marked as shown whatever the number of values.
    m_aFlags[0] = 1;
    m_aIntValues[0] = 0;
    m_aFloatValues[0] = 0.0;
    const bool decimal = GetColumnDesc(0).GetType() == CT_DECIMAL;
    // Running mean and squared deviations (Welford).
    double squares = 0.0;
    for (; !IsAtEnd(); NextRecord()) {
        if (!RecordMatches(0, 0, 0))
            continue;
        const double x = GetValue(0);
        const bool valid = IsValidValue(0, x);
        // GetValue answers in shown units, so a Decimal is scaled back to hundredths. Rounding
        // matters: 0.29 * 100.0 falls just below 29 and a plain cast would give 28.
        const int bin = valid ? GetStoredBinIndex(std::llround(decimal ? x * 100.0 : x), decimal) : m_nBinCount;
        ++m_aBinCounts[static_cast<size_t>(bin)];
        // A valid value outside the histogram's bounds is counted in the extra slot, yet still
        // enters the mean and deviation.
        if (valid) {
            // The first factor uses the mean before this value and the second the mean after it.
            // For 2 then 4, delta is 2, the mean moves to 3 and squares becomes 2 * 1 = 2.
            const double delta = x - m_dMean;
            m_dMean += delta / ++m_nValid;
            squares += delta * (x - m_dMean);
        }
    }
    m_dDeviation = m_nValid >= 2 ? std::sqrt(squares / (m_nValid - 1)) : 0.0;
    return EndWalk();
}

// Needs no cursor or Prepare: each entry brings a stored value and the number of rows holding it,
// which weights every sum below.
BOOL CHistogramOperator::ComputeFromValues(const std::vector<CValueRows> &rows, const CColumnDesc &desc)
{
    if (!CheckBins())
        return FALSE;
    const bool decimal = desc.GetType() == CT_DECIMAL;
    // Valid as the walk takes a value: present, not a code, within the column's own bounds.
    const auto valid = [&](const CValueRows &r) {
        return r.present && r.value != VALUE_MISSING && !(decimal && r.value == VALUE_NONE) &&
               desc.IsValidValue(static_cast<int>(r.value));
    };
    qint64 n = 0;
    qint64 sum = 0; // stored units: exact
    for (const CValueRows &r : rows) {
        if (!valid(r)) {
            m_aBinCounts[static_cast<size_t>(m_nBinCount)] += static_cast<int>(r.rows);
            continue;
        }
        m_aBinCounts[static_cast<size_t>(GetStoredBinIndex(r.value, decimal))] += static_cast<int>(r.rows);
        n += r.rows;
        sum += r.value * r.rows;
    }
    // Without valid values the mean and deviation stay at the 0 set by CheckBins, and the result
    // still counts as computed.
    if (n == 0)
        return TRUE;
    // Squares about the mean, not about zero: a small spread of large values survives.
    const double mean = static_cast<double>(sum) / static_cast<double>(n);
    double squares = 0.0;
    for (const CValueRows &r : rows)
        if (valid(r)) {
            const double d = static_cast<double>(r.value) - mean;
            squares += d * d * static_cast<double>(r.rows);
        }
    // Sums are in stored units and scaled only here. Decimals 150 twice and 300 once have mean
    // 200, shown as 2.0, and squares 15000, so the deviation is sqrt(7500) / 100, about 0.87.
    const double scale = decimal ? 100.0 : 1.0;
    m_nValid = static_cast<int>(n);
    m_dMean = mean / scale;
    m_dDeviation = n >= 2 ? std::sqrt(squares / static_cast<double>(n - 1)) / scale : 0.0;
    return TRUE;
}

void CHistogramOperator::Serialize(CArchive &ar)
{
    // Only the interval settings are stored; the slot counts, mean and deviation must be computed
    // again after reading.
    COperator::Serialize(ar);
    if (ar.IsStoring())
        ar << m_fBinWidth << m_fUpperBound << m_fLowerBound << m_nBinCount << m_fOrigin;
    else
        ar >> m_fBinWidth >> m_fUpperBound >> m_fLowerBound >> m_nBinCount >> m_fOrigin;
}
