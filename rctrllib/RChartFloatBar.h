#pragma once

#include "rctrllib/ChartItems.h"
#include "rctrllib/RChart.h"

#include <vector>

struct CChartFloatBarItem
{
    int m_nMin = 0;
    QString m_strLabel = QStringLiteral("Label");
    QString m_strSubLabel = QStringLiteral("SubLabel");
    std::vector<int> m_aSectionHeights; // section 0 first
};

// A chart of floating bars: each bar starts at its own minimum and stacks the same number of
// sections. It keeps and stores its bars; it draws nothing of its own.
class JOVRCTRLLIB_EXPORT CRChartFloatBar : public CRChart
{
    JOV_DECLARE_DYNCREATE(CRChartFloatBar)

public:
    CRChartFloatBar();
    ~CRChartFloatBar() override;

    int GetBarCount() const { return int(m_aBars.size()); }
    int SetBarCount(int count);
    int GetSectionCount() const { return m_nSectionCount; }
    int SetSectionCount(int count);
    int GetBarMin(int bar, int &value) const;
    int GetBarLabel(int bar, QString &label) const;
    int GetBarSubLabel(int bar, QString &text) const;
    int GetSectionHeight(int bar, int section, int &height) const;
    int SetBarMin(int bar, int value);
    int SetBarLabel(int bar, const QString &label);
    int SetBarSubLabel(int bar, const QString &text);
    int SetSectionHeight(int bar, int section, int height);
    float GetBarToSpaceRatio() const { return m_fBSRatio; }
    int SetBarToSpaceRatio(float ratio);

    void SetDefaultValues() override;

    BOOL m_bAutoFitSections = FALSE;
    BOOL m_bShowSubLabels = TRUE;

protected:
    long OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID) override;
    long OnSave(CDaoDatabase *pDatabase) const override;
    long LoadContents(CDaoDatabase *pDatabase, QString controlID, QString instanceID) override;
    long SaveContents(CDaoDatabase *pDatabase) const override;
    void ResizeSectionHeightArrays();
    // The bar's heights as "%d" joined by ", ".
    int GetSectionHeights(int bar, QString &text) const;

private:
    bool IsBadBar(int bar) const { return chart_items::IsBad(m_aBars, bar); }
    bool IsBadSection(int section) const { return section < 0 || section >= m_nSectionCount; }

    float m_fBSRatio = 0.667f;
    std::vector<CChartFloatBarItem> m_aBars;
    int m_nSectionCount = 1;
};
