#pragma once

#include "xrpt/ExternalReport.h"

// One bar of a multi-bar chart; its name is the main text.
class JOVXRPT_EXPORT CEROMultiBarEntry : public CExternalReportObject
{
public:
    CEROMultiBarEntry() = default;
    CEROMultiBarEntry(const QString &name, int value, COLORREF color, int sort);
    // The name only when the source's is used; identifiers are not copied.
    CEROMultiBarEntry(const CEROMultiBarEntry &other);
    CEROMultiBarEntry &operator=(const CEROMultiBarEntry &other);

    int WriteRecord(CDaoRecordset *rs) override;

    int m_nValue = 0;
    COLORREF m_crColor = 0;
    int m_nSort = 0; // stored as its low byte
};

// The instance of a multi-bar chart: its overridden settings and its bars; the title is the
// main text.
class JOVXRPT_EXPORT CEROMultiBar : public CExternalReportObject
{
public:
    CEROMultiBar() = default;

    void SetTickInterval(int interval);
    void SetMin(int min);
    void SetMax(int max);
    void SetPriColor(COLORREF color);
    void SetCmpColor(COLORREF color);
    void SetBiColor(int biColor);
    // How many decimals the scale and the bars' values carry: each is the shown value times
    // ten to that power.
    void SetDecimals(int decimals) { m_nDecimals = decimals; }
    void ClearTickInterval() { m_bUseTickInterval = FALSE; }
    void ClearMin();
    void ClearMax();
    void ClearPriColor();
    void ClearCmpColor();
    void ClearBiColor() { m_bUseBiColor = FALSE; }

    std::vector<CEROMultiBarEntry> m_aEntries;

protected:
    std::unique_ptr<CDaoRecordset> OpenTable(CDaoDatabase *pDatabase) override;
    int WriteRecord(CDaoRecordset *rs) override;

    int m_nTickInterval = 0;
    BOOL m_bUseTickInterval = FALSE;
    int m_nMin = 0;
    BOOL m_bUseMin = FALSE;
    int m_nMax = 0;
    BOOL m_bUseMax = FALSE;
    COLORREF m_crPriColor = 0;
    BOOL m_bUsePriColor = FALSE;
    COLORREF m_crCmpColor = 0;
    BOOL m_bUseCmpColor = FALSE;
    int m_nBiColor = 0;
    BOOL m_bUseBiColor = FALSE;
    int m_nDecimals = 0;
};
