#include "rctrllib/RChartHistogram.h"

JOV_IMPLEMENT_DYNCREATE(CRChartHistogram, CRChart)

CRChartHistogram::CRChartHistogram() : m_aHeights(1, 0) {}
CRChartHistogram::~CRChartHistogram() = default;

int CRChartHistogram::SetBarCount(int count)
{
    if (count < 1)
        return 0;
    m_aHeights.resize(std::size_t(count), 0);
    return 1;
}

int CRChartHistogram::GetBarHeight(int index, int &height) const
{
    if (IsBad(index))
        return 0;
    height = m_aHeights[std::size_t(index)];
    return 1;
}

int CRChartHistogram::SetBarHeight(int index, int height)
{
    if (IsBad(index))
        return 0;
    m_aHeights[std::size_t(index)] = height;
    return 1;
}

int CRChartHistogram::SetBarHeights(const std::vector<int> &heights)
{
    if (heights.size() != m_aHeights.size())
        return 0;
    m_aHeights = heights;
    return 1;
}
