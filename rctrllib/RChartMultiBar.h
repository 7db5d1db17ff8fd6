#pragma once

#include "rctrllib/ChartItems.h"
#include "rctrllib/RChart.h"

#include <vector>

struct CMultiBarGroup
{
    QString m_strLabel;
    QString m_strSubLabel;
    std::vector<int> m_aValues; // entry b: bar b's value in this group
};

// The groups of a grouped bar chart, held in memory only: the same number of bars in every
// group, one value each.
class JOVRCTRLLIB_EXPORT CRChartMultiBar : public CRChart
{
    JOV_DECLARE_DYNCREATE(CRChartMultiBar)

public:
    CRChartMultiBar();
    ~CRChartMultiBar() override;

    int GetGroupCount() const { return int(m_aGroups.size()); }
    int SetGroupCount(int count);
    int GetBarCount() const { return m_nBarCount; }
    int SetBarCount(int count);
    int GetGroupLabel(int group, QString &label) const;
    int GetGroupSubLabel(int group, QString &label) const;
    int SetGroupLabel(int group, const QString &label);
    int SetGroupSubLabel(int group, const QString &label);
    int GetBarValue(int group, int bar, int &value) const;
    int SetBarValue(int group, int bar, int value);
    float GetBarToSpaceRatio() const { return m_fBarToSpaceRatio; }
    int SetBarToSpaceRatio(float ratio);

protected:
    void ResizeBarValueArrays();

private:
    bool IsBadGroup(int group) const { return chart_items::IsBad(m_aGroups, group); }
    bool IsBadBar(int bar) const { return bar < 0 || bar >= m_nBarCount; }

    float m_fBarToSpaceRatio = 0.667f;
    int m_nBarCount = 1;
    std::vector<CMultiBarGroup> m_aGroups;
};
