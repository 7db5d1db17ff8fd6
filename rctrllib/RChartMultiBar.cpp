/*
 * Stores a grouped bar chart as a list of groups, each with its labels and one value per bar. The
 * bar count is kept apart from the groups, and ResizeBarValueArrays brings each group's array to
 * that length after either count changes. Values are addressed by group first and bar second.
 */
#include "rctrllib/RChartMultiBar.h"

JOV_IMPLEMENT_DYNCREATE(CRChartMultiBar, CRChart)

CRChartMultiBar::CRChartMultiBar() : m_aGroups(1)
{
    ResizeBarValueArrays();
}

CRChartMultiBar::~CRChartMultiBar() = default;

void CRChartMultiBar::ResizeBarValueArrays()
{
    // New entries are 0 and entries past the count are lost: with 3 bars, {4, 9} becomes {4, 9,
    // 0}.
    for (CMultiBarGroup &group : m_aGroups)
        group.m_aValues.resize(std::size_t(m_nBarCount), 0);
}

int CRChartMultiBar::SetGroupCount(int count)
{
    if (count < 1)
        return 0;
    m_aGroups.resize(std::size_t(count));
    // Added groups start with empty value arrays, which GetBarValue would index out of range
    // without this step.
    ResizeBarValueArrays();
    return 1;
}

int CRChartMultiBar::SetBarCount(int count)
{
    if (count < 1)
        return 0;
    m_nBarCount = count;
    ResizeBarValueArrays();
    return 1;
}

int CRChartMultiBar::GetGroupLabel(int group, QString &label) const
{
    return chart_items::Get(m_aGroups, group, &CMultiBarGroup::m_strLabel, label);
}

int CRChartMultiBar::GetGroupSubLabel(int group, QString &label) const
{
    return chart_items::Get(m_aGroups, group, &CMultiBarGroup::m_strSubLabel, label);
}

int CRChartMultiBar::SetGroupLabel(int group, const QString &label)
{
    return chart_items::Set(m_aGroups, group, &CMultiBarGroup::m_strLabel, label);
}

int CRChartMultiBar::SetGroupSubLabel(int group, const QString &label)
{
    return chart_items::Set(m_aGroups, group, &CMultiBarGroup::m_strSubLabel, label);
}

int CRChartMultiBar::GetBarValue(int group, int bar, int &value) const
{
    if (IsBadGroup(group) || IsBadBar(bar))
        return 0;
    value = m_aGroups[std::size_t(group)].m_aValues[std::size_t(bar)];
    return 1;
}

int CRChartMultiBar::SetBarValue(int group, int bar, int value)
{
    if (IsBadGroup(group) || IsBadBar(bar))
        return 0;
    m_aGroups[std::size_t(group)].m_aValues[std::size_t(bar)] = value;
    return 1;
}

int CRChartMultiBar::SetBarToSpaceRatio(float ratio)
{
    // A ratio that IsRatio turns down leaves the stored one in force.
    if (!IsRatio(ratio))
        return 0;
    m_fBarToSpaceRatio = ratio;
    return 1;
}
