#pragma once

#include "rctrllib/ChartItems.h"
#include "rctrllib/RChart.h"

#include <memory>
#include <vector>

// Groups of (x, y) points with a horizontal scale of their own, held in memory; only the
// horizontal scale is read from the database, on request.
class JOVRCTRLLIB_EXPORT CRChartScatterPlot : public CRChart
{
    JOV_DECLARE_DYNCREATE(CRChartScatterPlot)

public:
    using CPointArray = std::vector<CPoint>;

    CRChartScatterPlot();
    ~CRChartScatterPlot() override;

    int GetGroupCount() const { return int(m_aGroups.size()); }
    int SetGroupCount(int count);
    int GetPoints(int group, CPointArray &points) const;
    int SetPoints(int group, CPointArray points);
    // Loads into the present horizontal scale, made when there is none.
    long LoadHScale(CDaoDatabase *pDatabase, QString scaleID);
    void ClearHScale() { m_pHScale.reset(); }

    std::unique_ptr<CRScale> m_pHScale;

private:
    bool IsBadGroup(int group) const { return chart_items::IsBad(m_aGroups, group); }

    std::vector<CPointArray> m_aGroups;
};
