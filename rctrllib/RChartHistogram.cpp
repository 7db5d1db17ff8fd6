/*
 * Keeps one int per bar in a vector whose length is the bar count, starting with a single bar of
 * height 0.
 */
#include "rctrllib/RChartHistogram.h"

#include "rctrllib/ChartItems.h"

JOV_IMPLEMENT_DYNCREATE(CRChartHistogram, CRChart)

CRChartHistogram::CRChartHistogram() : m_aHeights(1, 0) {}
CRChartHistogram::~CRChartHistogram() = default;

int CRChartHistogram::SetBarCount(int count)
{
    if (count < 1)
        return 0;
    // Kept bars hold their heights: {5, 7} grown to 3 becomes {5, 7, 0}, and cut to 1 it becomes
    // {5}.
    m_aHeights.resize(std::size_t(count), 0);
    return 1;
}

int CRChartHistogram::GetBarHeight(int index, int &height) const
{
    return chart_items::Get(m_aHeights, index, height);
}

int CRChartHistogram::SetBarHeight(int index, int height)
{
    return chart_items::Set(m_aHeights, index, height);
}

int CRChartHistogram::SetBarHeights(const std::vector<int> &heights)
{
    if (heights.size() != m_aHeights.size())
        return 0;
    m_aHeights = heights;
    return 1;
}
