#pragma once

#include "rctrllib/RChart.h"

#include <vector>

// The bar heights of a histogram, held in memory only: no tables, no drawing.
class JOVRCTRLLIB_EXPORT CRChartHistogram : public CRChart
{
    JOV_DECLARE_DYNCREATE(CRChartHistogram)

public:
    CRChartHistogram();
    ~CRChartHistogram() override;

    int GetBarCount() const { return int(m_aHeights.size()); }
    int SetBarCount(int count);
    int GetBarHeight(int index, int &height) const;
    int SetBarHeight(int index, int height);
    void GetBarHeights(std::vector<int> &heights) const { heights = m_aHeights; }
    // Refused unless the array has exactly one entry per bar.
    int SetBarHeights(const std::vector<int> &heights);

private:
    std::vector<int> m_aHeights;
};
