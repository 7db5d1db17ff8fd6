// Mean, extremes, standard deviation, percent at or above a cut score, and the set-up-only
// operator.

#include "app/groups/OperatorValue.h"

#include "platform/base/Archive.h"

#include <cmath>
#include <new>

JOV_IMPLEMENT_SERIAL(CMean, COperator, 0)
JOV_IMPLEMENT_SERIAL(CMax, COperator, 0)
JOV_IMPLEMENT_SERIAL(CMin, COperator, 0)
JOV_IMPLEMENT_SERIAL(CStandardDeviation, COperator, 0)
JOV_IMPLEMENT_SERIAL(CPercentAbove, COperator, 0)
JOV_IMPLEMENT_SERIAL(COpBetween, COperator, 0)

namespace {

// Starting point of the extremes, negated for the maximum. A cell that meets no value keeps it as
// its result.
constexpr double kNoValue = 2000000000.0;

// Per-cell lists sized for the grid; false when memory runs out.
template <class T> bool SizeCells(std::vector<T> &cells, int count, T value)
{
    try {
        cells.assign(static_cast<size_t>(count), value);
    } catch (const std::bad_alloc &) {
        return false;
    }
    return true;
}

} // namespace

CMean::CMean() : COperator(OT_MEAN) {}
CMean::CMean(int, COperatorHost *pDoc, const CRowFilter *pRowGroup) : COperator(OT_MEAN, pDoc, pRowGroup) {}
CMax::CMax() : COperator(OT_MAX) {}
CMax::CMax(int, COperatorHost *pDoc, const CRowFilter *pRowGroup) : COperator(OT_MAX, pDoc, pRowGroup) {}
CMin::CMin() : COperator(OT_MIN) {}
CMin::CMin(int, COperatorHost *pDoc, const CRowFilter *pRowGroup) : COperator(OT_MIN, pDoc, pRowGroup) {}
CStandardDeviation::CStandardDeviation() : COperator(OT_STANDARD_DEVIATION) {}
CStandardDeviation::CStandardDeviation(int, COperatorHost *pDoc, const CRowFilter *pRowGroup)
    : COperator(OT_STANDARD_DEVIATION, pDoc, pRowGroup)
{}
// Starts with room for one variable whose cut score is not set, so Compute refuses until
// SetCutScore has been called.
CPercentAbove::CPercentAbove() : COperator(OT_PERCENT_ABOVE), m_aCutScores(1, kNoCutScore) {}
CPercentAbove::CPercentAbove(int, COperatorHost *pDoc, const CRowFilter *pRowGroup)
    : COperator(OT_PERCENT_ABOVE, pDoc, pRowGroup), m_aCutScores(1, kNoCutScore)
{}
COpBetween::COpBetween() : COperator(OT_BETWEEN) {}
COpBetween::COpBetween(int, COperatorHost *pDoc, const CRowFilter *pRowGroup) : COperator(OT_BETWEEN, pDoc, pRowGroup)
{}

// ---- Mean

BOOL CMean::Compute(COperatorProgress *pProgress)
{
    m_pProgress = pProgress;
    // A negative answer means the planner does not apply and the walk below must do the work.
    // FALSE is also an answer and is returned as it stands.
    if (const int planned = ComputeByPlan(EStatistic::Average); planned >= 0)
        return planned;
    if (!Prepare())
        return FALSE;
    std::vector<int> counts;
    std::vector<double> sums;
    // Prepare has succeeded by now, so this exit and the later ones go through EndWalk.
    if (!LastTypeIsNumeric() || !SizeCells(counts, GetCellCount(), 0) || !SizeCells(sums, GetCellCount(), 0.0)) {
        EndWalk();
        return FALSE;
    }
    ForEachCellValue([&](int i, int v, double x) {
        if (!IsValidValue(v, x))
            return;
        sums[static_cast<size_t>(i)] += x;
        ++counts[static_cast<size_t>(i)];
    });
    for (size_t i = 0; i < counts.size(); ++i) {
        // An empty cell gets 0 instead of a division by zero; its count of 0 goes to SampleFlag.
        const double mean = counts[i] ? sums[i] / counts[i] : 0.0;
        m_aFlags[i] = SampleFlag(counts[i]);
        m_aFloatValues[i] = mean;
        m_aIntValues[i] = TruncateToInt(mean);
    }
    return EndWalk();
}

// ---- Extremes

BOOL CMax::Compute(COperatorProgress *pProgress)
{
    m_pProgress = pProgress;
    if (const int planned = ComputeByPlan(EStatistic::Maximum); planned >= 0)
        return planned;
    if (!Prepare())
        return FALSE;
    std::vector<int> counts;
    std::vector<double> extremes;
    if (!LastTypeIsNumeric() || !SizeCells(counts, GetCellCount(), 0) ||
        !SizeCells(extremes, GetCellCount(), -kNoValue)) {
        EndWalk();
        return FALSE;
    }
    // Only missing values are left out, so a value outside the variable's bounds can become the
    // maximum. The mean and the deviation use IsValidValue instead.
    ForEachCellValue([&](int i, int v, double x) {
        if (IsMissing(v, x))
            return;
        ++counts[static_cast<size_t>(i)];
        if (x > extremes[static_cast<size_t>(i)])
            extremes[static_cast<size_t>(i)] = x;
    });
    for (size_t i = 0; i < counts.size(); ++i) {
        m_aFlags[i] = SampleFlag(counts[i]);
        m_aFloatValues[i] = extremes[i];
        m_aIntValues[i] = TruncateToInt(extremes[i]);
    }
    return EndWalk();
}

BOOL CMin::Compute(COperatorProgress *pProgress)
{
    m_pProgress = pProgress;
    if (const int planned = ComputeByPlan(EStatistic::Minimum); planned >= 0)
        return planned;
    if (!Prepare())
        return FALSE;
    std::vector<int> counts;
    std::vector<double> extremes;
    // The last variable's type is not tested here, unlike in the other walks, which matches the
    // planner's rule for the minimum.
    if (!SizeCells(counts, GetCellCount(), 0) || !SizeCells(extremes, GetCellCount(), kNoValue)) {
        EndWalk();
        return FALSE;
    }
    ForEachCellValue([&](int i, int v, double x) {
        if (IsMissing(v, x))
            return;
        ++counts[static_cast<size_t>(i)];
        if (x < extremes[static_cast<size_t>(i)])
            extremes[static_cast<size_t>(i)] = x;
    });
    for (size_t i = 0; i < counts.size(); ++i) {
        // The count, not the extreme, decides the flag, so a cell still holding kNoValue is passed
        // on with a count of 0.
        m_aFlags[i] = SampleFlag(counts[i]);
        m_aFloatValues[i] = extremes[i];
        m_aIntValues[i] = TruncateToInt(extremes[i]);
    }
    return EndWalk();
}

// ---- Standard deviation

BOOL CStandardDeviation::Compute(COperatorProgress *pProgress)
{
    m_pProgress = pProgress;
    if (const int planned = ComputeByPlan(EStatistic::StandardDeviation); planned >= 0)
        return planned;
    if (!Prepare())
        return FALSE;
    // Running mean and sum of squared deviations (Welford): no cancellation between a large
    // sum of squares and the squared sum, and never a negative variance.
    std::vector<int> counts;
    std::vector<double> means;
    std::vector<double> squares;
    if (!LastTypeIsNumeric() || !SizeCells(counts, GetCellCount(), 0) || !SizeCells(means, GetCellCount(), 0.0) ||
        !SizeCells(squares, GetCellCount(), 0.0)) {
        EndWalk();
        return FALSE;
    }
    ForEachCellValue([&](int i, int v, double x) {
        if (!IsValidValue(v, x))
            return;
        const size_t k = static_cast<size_t>(i);
        const int n = ++counts[k];
        // The difference is taken before the mean moves and multiplied by the one after it; both
        // are needed for the sum to come out right. For 2, 4, 6 the means run 2, 3, 4 and the
        // squares 0, 2, 8.
        const double delta = x - means[k];
        means[k] += delta / n;
        squares[k] += delta * (x - means[k]);
    });
    for (size_t i = 0; i < counts.size(); ++i) {
        // Sample deviation, dividing by n - 1: squares of 8 from three values give sqrt(8 / 2) =
        // 2. Fewer than two values give 0, which also avoids dividing by zero.
        const double deviation = counts[i] >= 2 ? std::sqrt(squares[i] / (counts[i] - 1)) : 0.0;
        m_aFlags[i] = SampleFlag(counts[i]);
        m_aFloatValues[i] = deviation;
        m_aIntValues[i] = TruncateToInt(deviation);
    }
    return EndWalk();
}

// ---- Percent at or above a cut score

int CPercentAbove::GetCutScore(int v) const
{
    // An index outside the list answers as a variable without a cut score, so callers need no
    // range check.
    return (v >= 0 && static_cast<size_t>(v) < m_aCutScores.size()) ? m_aCutScores[static_cast<size_t>(v)]
                                                                    : kNoCutScore;
}

void CPercentAbove::SetCutScore(int score, int v)
{
    // An index outside the list is ignored. For a further variable SetVariableCount must therefore
    // come first, or its score is lost.
    if (v >= 0 && static_cast<size_t>(v) < m_aCutScores.size())
        m_aCutScores[static_cast<size_t>(v)] = score;
}

BOOL CPercentAbove::SetVariableCount(int n)
{
    try {
        // Scores of remaining variables are kept and new ones start unset; a negative count is
        // taken as 0. The list is resized before the base class changes its own count, so running
        // out of memory here leaves the base untouched.
        m_aCutScores.resize(static_cast<size_t>(n > 0 ? n : 0), kNoCutScore);
    } catch (const std::bad_alloc &) {
        return FALSE;
    }
    return COperator::SetVariableCount(n);
}

BOOL CPercentAbove::Compute(COperatorProgress *pProgress)
{
    m_pProgress = pProgress;
    if (const int planned = ComputeByPlan(EStatistic::PercentInRange, &m_aCutScores); planned >= 0)
        return planned;
    if (!Prepare())
        return FALSE;
    std::vector<int> valid;
    // Only variable 0 must have a cut score; the others are settled cell by cell after the walk.
    if (!LastTypeIsNumeric() || GetCutScore(0) == kNoCutScore || !SizeCells(valid, GetCellCount(), 0)) {
        EndWalk();
        return FALSE;
    }
    // During the walk m_aIntValues holds the number of values at or above the cut score, so it has
    // to start at 0. The last loop replaces it with the truncated percent.
    std::fill(m_aIntValues.begin(), m_aIntValues.end(), 0);
    ForEachCellValue([&](int i, int v, double x) {
        if (!IsValidValue(v, x))
            return;
        if (x >= GetCutScore(v))
            ++m_aIntValues[static_cast<size_t>(i)];
        // Counts every valid value, whether or not it reached the cut score, as the base of the
        // percent.
        ++valid[static_cast<size_t>(i)];
    });
    const int variables = VariablesUsed();
    for (size_t i = 0; i < valid.size(); ++i) {
        // Relies on the variable being the fastest running part of the cell index: with 3
        // variables, cell 7 belongs to variable 1.
        const int v = static_cast<int>(i) % variables;
        if (GetCutScore(v) == kNoCutScore) {
            // Without a cut score every value would count as above it.
            m_aFlags[i] = 0;
            m_aFloatValues[i] = 0.0;
            m_aIntValues[i] = 0;
            continue;
        }
        // Multiplying by 100.0 makes the division a floating one: 3 of 8 values give 37.5, and the
        // integer result is then 37.
        const double percent = valid[i] ? m_aIntValues[i] * 100.0 / valid[i] : 0.0;
        m_aFlags[i] = SampleFlag(valid[i]);
        m_aFloatValues[i] = percent;
        m_aIntValues[i] = TruncateToInt(percent);
    }
    return EndWalk();
}

// The base record comes first, then the number of cut scores and the scores themselves. Reading
// must keep the same order as writing.
void CPercentAbove::Serialize(CArchive &ar)
{
    COperator::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<qsizetype>(m_aCutScores.size()));
        for (int score : m_aCutScores)
            ar << score;
        return;
    }
    // Loading replaces the scores already held, including the single unset one from the
    // constructor.
    m_aCutScores.clear();
    const qsizetype count = ar.ReadCount();
    for (qsizetype i = 0; i < count; ++i) {
        int score = 0;
        ar >> score;
        m_aCutScores.push_back(score);
    }
    // Fits the list to the variables held after the base record was read: surplus scores are
    // dropped and absent ones become unset.
    m_aCutScores.resize(m_aVariables.size(), kNoCutScore);
}

// ---- Set up only

BOOL COpBetween::Compute(COperatorProgress *pProgress)
{
    // The planner is not asked and no row is visited; only the preparation and the type test
    // decide whether this succeeds.
    m_pProgress = pProgress;
    if (!Prepare())
        return FALSE;
    if (!LastTypeIsNumeric()) {
        EndWalk();
        return FALSE;
    }
    // Each cell is flagged 1 whatever its data, and both value lists get the same fixed number in
    // place of a statistic.
    std::fill(m_aFlags.begin(), m_aFlags.end(), 1);
    std::fill(m_aIntValues.begin(), m_aIntValues.end(), -2000000000);
    std::fill(m_aFloatValues.begin(), m_aFloatValues.end(), -2000000000.0);
    return EndWalk();
}
