#pragma once

#include "rctrllib/RChart.h"

#include <memory>
#include <vector>

// One bar cut into sections of given heights with comparison indicators against it and a
// legend of their own, held in memory; only that legend is read from the database, on request.
class JOVRCTRLLIB_EXPORT CRChartSliceBar : public CRChart
{
    JOV_DECLARE_DYNCREATE(CRChartSliceBar)

public:
    CRChartSliceBar();
    ~CRChartSliceBar() override;

    int GetSectionCount() const { return int(m_aSectionHeights.size()); }
    int SetSectionCount(int count);
    int GetSectionHeight(int index, int &height) const;
    int SetSectionHeight(int index, int height);
    int GetCmpIndCount() const { return int(m_aCmpIndValues.size()); }
    int SetCmpIndCount(int count);
    int GetCmpIndValue(int index, int &value) const;
    int SetCmpIndValue(int index, int value);
    // One section between each pair of neighbouring ticks of the chart's scale.
    int CreateSectionsFromScale();
    // Loads into the present indicator legend, made when there is none.
    long LoadCmpIndLegend(CDaoDatabase *pDatabase, QString legendID);
    void ClearCmpIndLegend() { m_pCmpIndLegend.reset(); }

    QString m_strPriIndLabel = QStringLiteral("Primary Ind");
    std::unique_ptr<CRLegend> m_pCmpIndLegend;

private:
    std::vector<int> m_aSectionHeights;
    std::vector<int> m_aCmpIndValues;
};
