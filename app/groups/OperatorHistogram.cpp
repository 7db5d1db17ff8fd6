// Counts of one variable's values per interval.

#include "app/groups/OperatorHistogram.h"

#include "platform/base/Archive.h"

#include <cmath>
#include <new>

JOV_IMPLEMENT_SERIAL(CHistogramOperator, COperator, 0)

CHistogramOperator::CHistogramOperator() : COperator(OT_HISTOGRAM) {}

int CHistogramOperator::GetBinIndex(float x) const
{
    const int extra = m_nBinCount > 0 ? m_nBinCount : 0;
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

int CHistogramOperator::GetBinFrequency(int i) const
{
    return (i >= 0 && static_cast<size_t>(i) < m_aBinCounts.size()) ? m_aBinCounts[static_cast<size_t>(i)] : -1;
}

BOOL CHistogramOperator::Compute(COperatorProgress *pProgress)
{
    m_pProgress = pProgress;
    m_aBinCounts.clear();
    if (!Prepare()) {
        EndWalk();
        return FALSE;
    }
    // A width of 0 would divide by zero, and an unbounded variable asks for billions of bins.
    if (!(m_fBinWidth > 0.0f) || !std::isfinite(m_fBinWidth) || !std::isfinite(m_fOrigin) || m_nBinCount < 1 ||
        m_nBinCount > kMaxBinCount) {
        EndWalk();
        return FALSE;
    }
    try {
        m_aBinCounts.assign(static_cast<size_t>(m_nBinCount) + 1, 0);
    } catch (const std::bad_alloc &) {
        EndWalk();
        return FALSE;
    }
    m_aFlags[0] = 1;
    m_aIntValues[0] = 0;
    m_aFloatValues[0] = 0.0;
    for (; !IsAtEnd(); NextRecord()) {
        if (!RecordMatches(0, 0, 0))
            continue;
        const double x = GetValue(0);
        const int bin = IsValidValue(0, x) ? GetBinIndex(static_cast<float>(x)) : m_nBinCount;
        ++m_aBinCounts[static_cast<size_t>(bin)];
    }
    return EndWalk();
}

void CHistogramOperator::Serialize(CArchive &ar)
{
    COperator::Serialize(ar);
    if (ar.IsStoring())
        ar << m_fBinWidth << m_fUpperBound << m_fLowerBound << m_nBinCount << m_fOrigin;
    else
        ar >> m_fBinWidth >> m_fUpperBound >> m_fLowerBound >> m_nBinCount >> m_fOrigin;
}
