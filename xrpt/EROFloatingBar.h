#pragma once

#include "xrpt/ExternalReport.h"

// One coloured section of a floating bar; its label is the main text.
class JOVXRPT_EXPORT CEROFloatingBarSection : public CExternalReportObject
{
public:
    CEROFloatingBarSection() = default;
    CEROFloatingBarSection(const QString &label, COLORREF color, int size, int sort);
    // The label only when the source's is used; identifiers are not copied.
    CEROFloatingBarSection(const CEROFloatingBarSection &other);
    CEROFloatingBarSection &operator=(const CEROFloatingBarSection &other);

    int WriteRecord(CDaoRecordset *rs) override;

    COLORREF m_crColor = 0;
    int m_nSize = 0;
    int m_nSort = 0; // stored as its low byte
};

// One comparison indicator of a floating bar; its label is the main text.
class JOVXRPT_EXPORT CEROFloatingBarIndicator : public CExternalReportObject
{
public:
    CEROFloatingBarIndicator() = default;
    CEROFloatingBarIndicator(const QString &label, int value, int sort);
    CEROFloatingBarIndicator(const CEROFloatingBarIndicator &other);
    CEROFloatingBarIndicator &operator=(const CEROFloatingBarIndicator &other);

    int WriteRecord(CDaoRecordset *rs) override;

    int m_nValue = 0;
    int m_nSort = 0; // stored as its low byte
};

// The instance of a floating bar: its overridden settings, its comparison indicators and its
// sections; the title is the main text. A clear operation drops the flag and keeps the value.
class JOVXRPT_EXPORT CEROFloatingBar : public CExternalReportObject
{
public:
    CEROFloatingBar() = default;

    void SetPriInd(int show);
    void SetPriIndLabel(const QString &label);
    void SetPriIndValue(int value);
    void SetTickInterval(int interval);
    void SetMin(int min);
    void SetMax(int max);
    void SetScaleTitle(const QString &title);
    // How many decimals the scale, the sections and the indicators' values carry: each is the
    // shown value times ten to that power.
    void SetDecimals(int decimals) { m_nDecimals = decimals; }
    void ClearPriInd() { m_bUseShowPriInd = FALSE; }
    void ClearPriIndLabel() { m_bUsePriIndLabel = FALSE; }
    void ClearPriIndValue() { m_bUsePriIndValue = FALSE; }
    void ClearTickInterval() { m_bUseTickInterval = FALSE; }
    void ClearMin() { m_bUseMin = FALSE; }
    void ClearMax() { m_bUseMax = FALSE; }
    void ClearScaleTitle() { m_bUseScaleTitle = FALSE; }

    std::vector<CEROFloatingBarSection> m_aSections;
    std::vector<CEROFloatingBarIndicator> m_aIndicators;

protected:
    std::unique_ptr<CDaoRecordset> OpenTable(CDaoDatabase *pDatabase) override;
    int WriteRecord(CDaoRecordset *rs) override;

    BOOL m_bShowPriInd = FALSE;
    BOOL m_bUseShowPriInd = FALSE;
    QString m_strPriIndLabel;
    BOOL m_bUsePriIndLabel = FALSE;
    int m_nPriIndValue = 0;
    BOOL m_bUsePriIndValue = FALSE;
    int m_nTickInterval = 0;
    BOOL m_bUseTickInterval = FALSE;
    int m_nMin = 0;
    BOOL m_bUseMin = FALSE;
    int m_nMax = 0;
    BOOL m_bUseMax = FALSE;
    QString m_strScaleTitle;
    BOOL m_bUseScaleTitle = FALSE;
    int m_nDecimals = 0;
};
