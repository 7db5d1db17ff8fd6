#pragma once

#include "app/groups/Operator.h"
#include "app/groups/StatisticPlanner.h"

#include <vector>

// The values of variable 0 in cell (0, 0, 0) counted into N equal bins from the origin.
// Bounds are inclusive; a value inside the bounds beyond the last bin falls into bin N - 1;
// values that cannot be placed (missing, invalid, outside the bounds) go into the extra
// bin N. No minimum sample applies. The report decides the bins; a width of 0 or less, or
// more bins than kMaxBinCount, is refused by Compute. The valid values' number, mean and
// sample deviation come with the bins, in double precision.
class CHistogramOperator : public COperator
{
    JOV_DECLARE_SERIAL(CHistogramOperator)
public:
    static constexpr int kMaxBinCount = 10000;

    CHistogramOperator();

    void SetOrigin(float origin) { m_fOrigin = origin; }
    void SetBinWidth(float width) { m_fBinWidth = width; }
    void SetLowerBound(float bound) { m_fLowerBound = bound; }
    void SetUpperBound(float bound) { m_fUpperBound = bound; }
    void SetBinCount(int count) { m_nBinCount = count; }
    float GetOrigin() const { return m_fOrigin; }
    float GetBinWidth() const { return m_fBinWidth; }
    float GetLowerBound() const { return m_fLowerBound; }
    float GetUpperBound() const { return m_fUpperBound; }
    int GetBinCount() const { return m_nBinCount; }

    BOOL Compute(COperatorProgress *pProgress) override;
    // The same bins from the rows of each stored value of the variable (every row of the
    // cell), by the same rule, without a walk.
    BOOL ComputeFromValues(const std::vector<CValueRows> &rows, const CColumnDesc &desc);
    int GetValidCount() const { return m_nValid; }
    double GetMean() const { return m_dMean; }
    double GetStandardDeviation() const { return m_dDeviation; }
    // The count of bin i (N is the extra bin); -1 outside the bins of the last computation.
    int GetBinFrequency(int i) const;
    int GetBinIndex(float x) const;
    // The bin of a stored value. Where the origin and width lie on a grid of whole shown units,
    // hundredths or thirds (as the report's intervals do), the bin is found on that grid, so
    // that a value on an interval's lower end is in that interval; else by GetBinIndex.
    int GetStoredBinIndex(qint64 stored, bool decimal) const;

    // The base record, then width, upper bound, lower bound, bin count and origin.
    void Serialize(CArchive &ar) override;

private:
    float m_fOrigin = 0.0f;
    float m_fBinWidth = 0.0f;
    int m_nBinCount = 0;
    float m_fLowerBound = 0.0f;
    float m_fUpperBound = 0.0f;
    std::vector<int> m_aBinCounts;
    int m_nValid = 0;
    double m_dMean = 0.0;
    double m_dDeviation = 0.0;

    BOOL CheckBins();
};
