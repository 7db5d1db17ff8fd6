/*
 * Holds one point array per group, starting with a single empty group, and creates its horizontal
 * scale only when one is first loaded.
 */
#include "rctrllib/RChartScatterPlot.h"

JOV_IMPLEMENT_DYNCREATE(CRChartScatterPlot, CRChart)

CRChartScatterPlot::CRChartScatterPlot() : m_aGroups(1) {}
CRChartScatterPlot::~CRChartScatterPlot() = default;

int CRChartScatterPlot::SetGroupCount(int count)
{
    if (count < 1)
        return 0;
    m_aGroups.resize(std::size_t(count));
    return 1;
}

int CRChartScatterPlot::GetPoints(int group, CPointArray &points) const
{
    return chart_items::Get(m_aGroups, group, points);
}

int CRChartScatterPlot::SetPoints(int group, CPointArray points)
{
    if (IsBadGroup(group))
        return 0;
    m_aGroups[std::size_t(group)] = std::move(points);
    return 1;
}

long CRChartScatterPlot::LoadHScale(CDaoDatabase *pDatabase, QString scaleID)
{
    // An existing scale object is reused, so its address stays the same across loads; a new one
    // stays in place even if Load reports failure.
    if (!m_pHScale)
        m_pHScale = std::make_unique<CRScale>();
    return m_pHScale->Load(pDatabase, scaleID);
}
