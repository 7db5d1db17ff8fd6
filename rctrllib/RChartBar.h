/*
 * Declares a chart control whose bars are reached by zero-based index and whose load, save and
 * draw steps are overrides called by the base classes. The setters for the bar count and the ratio
 * return 1 when they take the value and 0 when they refuse it and change nothing.
 */
#pragma once

#include "rctrllib/RChart.h"

#include "platform/gdi/Font.h"

#include <vector>

// The order of the members matters, because LoadContents fills an item by position: value, label,
// sub-label.
struct CChartBarItem
{
    // Wider than the stored column, so a value may be set here that OnSave later refuses.
    int m_nValue = 0;
    QString m_strLabel = QStringLiteral("Label");
    QString m_strSubLabel = QStringLiteral("SubLabel");
};

// A chart of bars, each a value with a label and a sub-label. Drawing shows the title, the
// group and variable names and the scale; the bars are kept, not drawn.
class JOVRCTRLLIB_EXPORT CRChartBar : public CRChart
{
    JOV_DECLARE_DYNCREATE(CRChartBar)

public:
    CRChartBar();
    ~CRChartBar() override;

    int GetBarCount() const { return int(m_aBars.size()); }
    int SetBarCount(int count);
    int GetBarValue(int index, int &value) const;
    int GetBarLabel(int index, QString &label) const;
    int GetBarSubLabel(int index, QString &text) const;
    int SetBarValue(int index, int value);
    int SetBarLabel(int index, const QString &label);
    int SetBarSubLabel(int index, const QString &text);
    float GetBarToSpaceRatio() const { return m_fBSRatio; }
    int SetBarToSpaceRatio(float ratio);

    void SetDefaultValues() override;

    BOOL m_bShowSubLabels = TRUE;

protected:
    long OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID) override;
    long OnSave(CDaoDatabase *pDatabase) const override;
    void OnBeforeDraw(CDC *pDC) override;
    void OnDraw(CDC *pDC) override;
    long LoadContents(CDaoDatabase *pDatabase, QString controlID, QString instanceID) override;
    long SaveContents(CDaoDatabase *pDatabase) const override;
    void DrawBars(CDC *pDC, const CRect &rect) const;

private:
    // Kept within 0..1 by SetBarToSpaceRatio, through which loaded values pass too.
    float m_fBSRatio = 0.667f;
    std::vector<CChartBarItem> m_aBars;

    static CFont m_foTitle;
    static CFont m_foSubTitle;
    static CFont m_foCaption;
    static CFont m_foSubCaption;
    // Number of live instances; the shared fonts exist while it is above zero.
    static unsigned m_nRefCount;
};
