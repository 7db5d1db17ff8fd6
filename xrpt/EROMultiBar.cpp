/*
 * Fills the rows of one multi-bar chart: a main row with the chart's used settings and one row for
 * each bar in m_aEntries. Setters raise a use flag beside the value, and WriteRecord copies such a
 * value only when its flag is set. The bars are written through their own recordset while the main
 * row is still pending, so a 0 from WriteRecord is what lets Write cancel that row and roll the
 * bars back.
 */
#include "xrpt/EROMultiBar.h"

#include "xrpt/OpenRecord.h"

#include "rdatalib/DSMultiBar.h"
#include "rdatalib/DSMultiBarContents.h"
#include "rdatalib/ValueDecimals.h"

CEROMultiBarEntry::CEROMultiBarEntry(const QString &name, int value, COLORREF color, int sort)
    : m_nValue(value), m_crColor(color), m_nSort(sort)
{
    SetText(name);
}

CEROMultiBarEntry::CEROMultiBarEntry(const CEROMultiBarEntry &other) : CExternalReportObject()
{
    *this = other;
}

// Nothing is cleared: if the source has no name, the target keeps the name it had, while value,
// colour and sort are replaced.
CEROMultiBarEntry &CEROMultiBarEntry::operator=(const CEROMultiBarEntry &other)
{
    if (other.m_bUseText)
        SetText(other.m_strText);
    m_nValue = other.m_nValue;
    m_crColor = other.m_crColor;
    m_nSort = other.m_nSort;
    return *this;
}

int CEROMultiBarEntry::WriteRecord(CDaoRecordset *rs)
{
    return AddListRow<CDSMultiBarContents>(rs, QStringLiteral(__FILE__), __LINE__, [&](CDSMultiBarContents &row) {
        row.m_strInstanceID = m_InstanceID.GetIDString();
        // The chart's control GUID, which WriteListRows puts in m_ReportID just before this call.
        row.m_strMultiBarID = m_ReportID.GetIDString();
        row.m_lColor = static_cast<long>(m_crColor);
        if (m_bUseText)
            row.m_strName = m_strText;
        row.m_lValue = m_nValue;
        // Only the low byte fits: 257 is stored as 1, so bars 256 apart share a sort value.
        row.m_bySort = static_cast<unsigned char>(m_nSort & 0xFF);
    });
}

void CEROMultiBar::SetTickInterval(int interval)
{
    m_nTickInterval = interval;
    m_bUseTickInterval = TRUE;
}

void CEROMultiBar::SetMin(int min)
{
    m_nMin = min;
    m_bUseMin = TRUE;
}

void CEROMultiBar::SetMax(int max)
{
    m_nMax = max;
    m_bUseMax = TRUE;
}

void CEROMultiBar::SetPriColor(COLORREF color)
{
    m_crPriColor = color;
    m_bUsePriColor = TRUE;
}

void CEROMultiBar::SetCmpColor(COLORREF color)
{
    m_crCmpColor = color;
    m_bUseCmpColor = TRUE;
}

void CEROMultiBar::SetBiColor(int biColor)
{
    m_nBiColor = biColor;
    m_bUseBiColor = TRUE;
}

void CEROMultiBar::ClearMin()
{
    // Zeroes the value as well, though the flag alone decides whether WriteRecord stores it.
    m_nMin = 0;
    m_bUseMin = FALSE;
}

void CEROMultiBar::ClearMax()
{
    m_nMax = 0;
    m_bUseMax = FALSE;
}

void CEROMultiBar::ClearPriColor()
{
    m_crPriColor = 0;
    m_bUsePriColor = FALSE;
}

void CEROMultiBar::ClearCmpColor()
{
    m_crCmpColor = 0;
    m_bUseCmpColor = FALSE;
}

std::unique_ptr<CDaoRecordset> CEROMultiBar::OpenTable(CDaoDatabase *pDatabase)
{
    return OpenRecord<CDSMultiBar>(pDatabase, QStringLiteral(__FILE__), __LINE__);
}

int CEROMultiBar::WriteRecord(CDaoRecordset *pRecordset)
{
    auto *rs = static_cast<CDSMultiBar *>(pRecordset);
    const bool row = XRPT_GUARD(rs->m_pDatabase, [&] {
        rs->m_strInstanceID = m_InstanceID.GetIDString();
        rs->m_strControlID = m_ControlID.GetIDString();
        if (m_bUseText) {
            rs->m_strTitle = m_strText;
            rs->m_bUseTitle = TRUE;
        }
        if (m_bUseMax) {
            rs->m_lMax = m_nMax;
            rs->m_bUseMax = TRUE;
        }
        if (m_bUseMin) {
            rs->m_lMin = m_nMin;
            rs->m_bUseMin = TRUE;
        }
        if (m_bUseTickInterval) {
            rs->m_lTickInterval = m_nTickInterval;
            rs->m_bUseTickInterval = TRUE;
        }
        if (m_bUseBiColor) {
            // A used 0 is stored as FALSE with its flag, which differs from leaving the setting
            // unused.
            rs->m_bBiColor = m_nBiColor != 0 ? TRUE : FALSE;
            rs->m_bUseBiColor = TRUE;
        }
        // The table keeps no flag for the colours: a colour written is a colour used.
        if (m_bUsePriColor)
            rs->m_lPriColor = static_cast<long>(m_crPriColor);
        if (m_bUseCmpColor)
            rs->m_lCmpColor = static_cast<long>(m_crCmpColor);
        rs->m_byDecimals = ValueDecimalsToStore(*rs, m_nDecimals);
    });
    // Runs even when filling the main row failed; the result is then 0 anyway. With no bars it
    // gives 1 if the table opens and closes.
    const int list =
        WriteListRows<CDSMultiBarContents>(rs->m_pDatabase, m_aEntries, *this, QStringLiteral(__FILE__), __LINE__);
    return row && list ? 1 : 0;
}
