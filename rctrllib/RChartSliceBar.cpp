/*
 * Holds the section heights of one bar and a separate list of indicator values, each sized by its
 * own count. Sections can be set by hand or derived from the ticks of the chart's scale, which
 * replaces the whole list.
 */
#include "rctrllib/RChartSliceBar.h"

#include "rctrllib/ChartItems.h"

#include <algorithm>
#include <limits>

JOV_IMPLEMENT_DYNCREATE(CRChartSliceBar, CRChart)

CRChartSliceBar::CRChartSliceBar() : m_aSectionHeights(1, 0) {}
CRChartSliceBar::~CRChartSliceBar() = default;

int CRChartSliceBar::SetSectionCount(int count)
{
    if (count < 1)
        return 0;
    m_aSectionHeights.resize(std::size_t(count), 0);
    return 1;
}

int CRChartSliceBar::GetSectionHeight(int index, int &height) const
{
    return chart_items::Get(m_aSectionHeights, index, height);
}
int CRChartSliceBar::SetSectionHeight(int index, int height)
{
    return chart_items::Set(m_aSectionHeights, index, height);
}

int CRChartSliceBar::SetCmpIndCount(int count)
{
    if (count < 1)
        return 0;
    // This list starts empty, unlike the sections, so there is no indicator to set until a count
    // has been given.
    m_aCmpIndValues.resize(std::size_t(count), 0);
    return 1;
}

int CRChartSliceBar::GetCmpIndValue(int index, int &value) const
{
    return chart_items::Get(m_aCmpIndValues, index, value);
}
int CRChartSliceBar::SetCmpIndValue(int index, int value)
{
    return chart_items::Set(m_aCmpIndValues, index, value);
}

int CRChartSliceBar::CreateSectionsFromScale()
{
    // Without a scale the present sections are kept.
    if (!m_pScale)
        return 0;
    // The scale bounds its own ticks, whatever its stored range and interval.
    std::vector<int> ticks;
    m_pScale->GetTickArray(ticks);
    m_aSectionHeights.clear();
    // Starts at 1 because each height is a tick minus the one before: ticks 0, 10, 25 give heights
    // 10 and 15. Fewer than two ticks give no sections.
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        // Subtracted in 64 bits because two ints can lie further apart than an int can hold: from
        // -2000000000 to 2000000000 is 4000000000, which is then clamped to 2147483647.
        const long long height = (long long)ticks[i] - ticks[i - 1];
        m_aSectionHeights.push_back(
            int(std::clamp<long long>(height, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    }
    return 1;
}

long CRChartSliceBar::LoadCmpIndLegend(CDaoDatabase *pDatabase, QString legendID)
{
    if (!m_pCmpIndLegend)
        m_pCmpIndLegend = std::make_unique<CRLegend>();
    return m_pCmpIndLegend->Load(pDatabase, legendID);
}
