/*
 * Fills the rows of one floating bar instance: a main row with the settings flagged as used, then
 * one row for each comparison indicator and each section. CExternalReportObject::Write drives it,
 * opening the table, adding an empty main row and calling the bar's WriteRecord, which hands both
 * lists to WriteListRows. That helper stamps the bar's identifiers on every entry before calling
 * the entry's own WriteRecord. A 0 from the bar's WriteRecord makes Write cancel the main row and
 * roll the list rows back.
 */
#include "xrpt/EROFloatingBar.h"

#include "xrpt/OpenRecord.h"

#include "rdatalib/DSFloatBar.h"
#include "rdatalib/DSFloatBarCmpInds.h"
#include "rdatalib/DSFloatBarSections.h"
#include "rdatalib/ValueDecimals.h"

// ---------------------------------------------------------------- sections

CEROFloatingBarSection::CEROFloatingBarSection(const QString &label, COLORREF color, int size, int sort)
    : m_crColor(color), m_nSize(size), m_nSort(sort)
{
    SetText(label);
}

// The base is default-constructed, so the copy starts with new random identifiers and no used
// label; WriteListRows replaces the instance and report ones before the row is written.
CEROFloatingBarSection::CEROFloatingBarSection(const CEROFloatingBarSection &other) : CExternalReportObject()
{
    *this = other;
}

CEROFloatingBarSection &CEROFloatingBarSection::operator=(const CEROFloatingBarSection &other)
{
    // A source without a label leaves the target's label in place: assigning one to a section
    // labelled Low replaces the colour, size and sort only.
    if (other.m_bUseText)
        SetText(other.m_strText);
    m_crColor = other.m_crColor;
    m_nSize = other.m_nSize;
    m_nSort = other.m_nSort;
    return *this;
}

int CEROFloatingBarSection::WriteRecord(CDaoRecordset *rs)
{
    return AddListRow<CDSFloatBarSections>(rs, QStringLiteral(__FILE__), __LINE__, [&](CDSFloatBarSections &row) {
        row.m_strInstanceID = m_InstanceID.GetIDString();
        row.m_strFloatBarID = m_ReportID.GetIDString();
        if (m_bUseText)
            row.m_strLabel = m_strText;
        row.m_lColor = static_cast<long>(m_crColor);
        row.m_lSize = m_nSize;
        // Sort numbers outside 0 to 255 wrap: 256 is stored as 0 and -1 as 255.
        row.m_bySort = static_cast<unsigned char>(m_nSort & 0xFF);
    });
}

// ---------------------------------------------------------------- indicators

CEROFloatingBarIndicator::CEROFloatingBarIndicator(const QString &label, int value, int sort)
    : m_nValue(value), m_nSort(sort)
{
    SetText(label);
}

CEROFloatingBarIndicator::CEROFloatingBarIndicator(const CEROFloatingBarIndicator &other) : CExternalReportObject()
{
    *this = other;
}

CEROFloatingBarIndicator &CEROFloatingBarIndicator::operator=(const CEROFloatingBarIndicator &other)
{
    if (other.m_bUseText)
        SetText(other.m_strText);
    m_nValue = other.m_nValue;
    m_nSort = other.m_nSort;
    return *this;
}

int CEROFloatingBarIndicator::WriteRecord(CDaoRecordset *rs)
{
    return AddListRow<CDSFloatBarCmpInds>(rs, QStringLiteral(__FILE__), __LINE__, [&](CDSFloatBarCmpInds &row) {
        row.m_strInstanceID = m_InstanceID.GetIDString();
        row.m_strFloatBarID = m_ReportID.GetIDString();
        if (m_bUseText)
            row.m_strLabel = m_strText;
        row.m_lValue = m_nValue;
        row.m_bySort = static_cast<unsigned char>(m_nSort & 0xFF);
    });
}

// ---------------------------------------------------------------- the bar

void CEROFloatingBar::SetPriInd(int show)
{
    // Any nonzero value becomes TRUE. A 0 is still a used setting, stored as FALSE with its flag
    // set, unlike ClearPriInd, which leaves both fields out of the row.
    m_bShowPriInd = show ? TRUE : FALSE;
    m_bUseShowPriInd = TRUE;
}

void CEROFloatingBar::SetPriIndLabel(const QString &label)
{
    m_strPriIndLabel = label;
    m_bUsePriIndLabel = TRUE;
}

void CEROFloatingBar::SetPriIndValue(int value)
{
    m_nPriIndValue = value;
    m_bUsePriIndValue = TRUE;
}

void CEROFloatingBar::SetTickInterval(int interval)
{
    m_nTickInterval = interval;
    m_bUseTickInterval = TRUE;
}

void CEROFloatingBar::SetMin(int min)
{
    m_nMin = min;
    m_bUseMin = TRUE;
}

void CEROFloatingBar::SetMax(int max)
{
    m_nMax = max;
    m_bUseMax = TRUE;
}

void CEROFloatingBar::SetScaleTitle(const QString &title)
{
    m_strScaleTitle = title;
    m_bUseScaleTitle = TRUE;
}

std::unique_ptr<CDaoRecordset> CEROFloatingBar::OpenTable(CDaoDatabase *pDatabase)
{
    return OpenRecord<CDSFloatBar>(pDatabase, QStringLiteral(__FILE__), __LINE__);
}

int CEROFloatingBar::WriteRecord(CDaoRecordset *pRecordset)
{
    // The cast holds because OpenTable opened this same record type; change both together.
    auto *rs = static_cast<CDSFloatBar *>(pRecordset);
    CDaoDatabase *db = rs->m_pDatabase;
    const bool row = XRPT_GUARD(db, [&] {
        rs->m_strInstanceID = m_InstanceID.GetIDString();
        rs->m_strControlID = m_ControlID.GetIDString();
        // A setting without its flag is not assigned, so its field and flag keep what AddNew left
        // in the new row.
        if (m_bUseText) {
            rs->m_strTitle = m_strText;
            rs->m_bUseTitle = TRUE;
        }
        if (m_bUseShowPriInd) {
            rs->m_bShowPriInd = m_bShowPriInd;
            rs->m_bUseShowPriInd = TRUE;
        }
        if (m_bUsePriIndLabel) {
            rs->m_strPriIndLabel = m_strPriIndLabel;
            rs->m_bUsePriIndLabel = TRUE;
        }
        if (m_bUsePriIndValue) {
            rs->m_lPriIndValue = m_nPriIndValue;
            rs->m_bUsePriIndValue = TRUE;
        }
        if (m_bUseTickInterval) {
            rs->m_lTickInterval = m_nTickInterval;
            rs->m_bUseTickInterval = TRUE;
        }
        if (m_bUseMin) {
            rs->m_lMin = m_nMin;
            rs->m_bUseMin = TRUE;
        }
        if (m_bUseMax) {
            rs->m_lMax = m_nMax;
            rs->m_bUseMax = TRUE;
        }
        if (m_bUseScaleTitle) {
            rs->m_strScaleTitle = m_strScaleTitle;
            rs->m_bUseScaleTitle = TRUE;
        }
        // Written for every bar, as decimals have no use flag. Values go out unscaled: with 1
        // decimal, a maximum shown as 12.5 must reach SetMax as 125.
        rs->m_byDecimals = ValueDecimalsToStore(*rs, m_nDecimals);
    });
    // A failed indicator list ends the bar before its sections.
    const int indicators =
        WriteListRows<CDSFloatBarCmpInds>(db, m_aIndicators, *this, QStringLiteral(__FILE__), __LINE__);
    if (!indicators)
        return 0;
    // An empty list counts as success as long as its table opens and closes.
    const int sections = WriteListRows<CDSFloatBarSections>(db, m_aSections, *this, QStringLiteral(__FILE__), __LINE__);
    // A failure while filling the main row does not stop the lists, but it still turns the result
    // to 0.
    return row && sections ? 1 : 0;
}
