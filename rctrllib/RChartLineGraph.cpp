/*
 * Stores a line graph as a list of points, each holding its labels and one value per line, so a
 * line is read or written by walking the points at a fixed index. Every change of either count
 * goes through ResizeLineValueArrays, which keeps each point's array exactly as long as the line
 * count. The range checks rely on that: once line and point pass, the indexing needs no further
 * test.
 */
#include "rctrllib/RChartLineGraph.h"

JOV_IMPLEMENT_DYNCREATE(CRChartLineGraph, CRChart)

CRChartLineGraph::CRChartLineGraph() : m_aPoints(1)
{
    ResizeLineValueArrays();
}

CRChartLineGraph::~CRChartLineGraph() = default;

void CRChartLineGraph::ResizeLineValueArrays()
{
    for (CLineGraphPoint &point : m_aPoints)
        point.m_aValues.resize(std::size_t(m_nLineCount), 0);
}

int CRChartLineGraph::SetLineCount(int count)
{
    if (count < 1)
        return 0;
    // The count must be stored first, because the resize reads it. Going from 1 line to 2 gives
    // each point a 0 at index 1; going back drops that value.
    m_nLineCount = count;
    ResizeLineValueArrays();
    return 1;
}

int CRChartLineGraph::SetPointCount(int count)
{
    if (count < 1)
        return 0;
    m_aPoints.resize(std::size_t(count));
    // Points added by the resize arrive with empty value arrays and need filling up to the line
    // count before they can be indexed.
    ResizeLineValueArrays();
    return 1;
}

int CRChartLineGraph::GetPointLabel(int point, QString &label) const
{
    return chart_items::Get(m_aPoints, point, &CLineGraphPoint::m_strLabel, label);
}

int CRChartLineGraph::GetPointSubLabel(int point, QString &label) const
{
    return chart_items::Get(m_aPoints, point, &CLineGraphPoint::m_strSubLabel, label);
}

int CRChartLineGraph::SetPointLabel(int point, const QString &label)
{
    return chart_items::Set(m_aPoints, point, &CLineGraphPoint::m_strLabel, label);
}

int CRChartLineGraph::SetPointSubLabel(int point, const QString &label)
{
    return chart_items::Set(m_aPoints, point, &CLineGraphPoint::m_strSubLabel, label);
}

int CRChartLineGraph::GetLineValue(int line, int point, int &value) const
{
    if (IsBadLine(line) || IsBadPoint(point))
        return 0;
    value = m_aPoints[std::size_t(point)].m_aValues[std::size_t(line)];
    return 1;
}

int CRChartLineGraph::SetLineValue(int line, int point, int value)
{
    if (IsBadLine(line) || IsBadPoint(point))
        return 0;
    m_aPoints[std::size_t(point)].m_aValues[std::size_t(line)] = value;
    return 1;
}

int CRChartLineGraph::GetLine(int line, std::vector<int> &values) const
{
    if (IsBadLine(line))
        return 0;
    // Cleared only after the line is accepted, so a refused call leaves the caller's array as it
    // was.
    values.clear();
    for (const CLineGraphPoint &point : m_aPoints)
        values.push_back(point.m_aValues[std::size_t(line)]);
    return 1;
}

int CRChartLineGraph::SetLine(int line, std::vector<int> values)
{
    // Both checks come before the first write, so a line is replaced whole or not at all.
    if (IsBadLine(line) || values.size() != m_aPoints.size())
        return 0;
    for (std::size_t p = 0; p < values.size(); ++p)
        m_aPoints[p].m_aValues[std::size_t(line)] = values[p];
    return 1;
}
