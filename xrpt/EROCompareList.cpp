/*
 * Writes a compare list as one row with the column labels and one contents row for each entry.
 * CEROCompareList::WriteRecord fills the first and passes m_aEntries to WriteListRows for the
 * rest. A label is stored only while its use flag is on.
 */
#include "xrpt/EROCompareList.h"

#include "xrpt/OpenRecord.h"

#include "rdatalib/DSCompareList.h"
#include "rdatalib/DSCompareListContents.h"
#include "rdatalib/ValueDecimals.h"

CEROCompareListEntry::CEROCompareListEntry(const QString &label, int priVal, int cmpVal, int sort, int decimals)
    : m_nPriVal(priVal), m_nCmpVal(cmpVal), m_nSort(sort), m_nDecimals(decimals)
{
    // SetText also marks the label as used, without which WriteRecord would leave it out.
    SetText(label);
}

CEROCompareListEntry::CEROCompareListEntry(const CEROCompareListEntry &other) : CExternalReportObject()
{
    *this = other;
}

CEROCompareListEntry &CEROCompareListEntry::operator=(const CEROCompareListEntry &other)
{
    // A target that already has a label keeps it when the source has none.
    if (other.m_bUseText)
        SetText(other.m_strText);
    m_nPriVal = other.m_nPriVal;
    m_nCmpVal = other.m_nCmpVal;
    m_nSort = other.m_nSort;
    m_nDecimals = other.m_nDecimals;
    return *this;
}

int CEROCompareListEntry::WriteRecord(CDaoRecordset *rs)
{
    return AddListRow<CDSCompareListContents>(rs, QStringLiteral(__FILE__), __LINE__, [&](CDSCompareListContents &row) {
        row.m_strInstanceID = m_InstanceID.GetIDString();
        // In an entry, m_ReportID holds the control identifier of its list.
        row.m_strCompareListID = m_ReportID.GetIDString();
        if (m_bUseText)
            row.m_strLabel = m_strText;
        row.m_lPriVal = m_nPriVal;
        row.m_lCmpVal = m_nCmpVal;
        // Sorts above 255 wrap: 300 is stored as 44.
        row.m_bySort = static_cast<unsigned char>(m_nSort & 0xFF);
        row.m_byDecimals = ValueDecimalsToStore(row, m_nDecimals);
    });
}

void CEROCompareList::SetPriLabel(const QString &label)
{
    m_strPriLabel = label;
    m_bUsePriLabel = TRUE;
}

void CEROCompareList::SetCmpLabel(const QString &label)
{
    m_strCmpLabel = label;
    m_bUseCmpLabel = TRUE;
}

std::unique_ptr<CDaoRecordset> CEROCompareList::OpenTable(CDaoDatabase *pDatabase)
{
    return OpenRecord<CDSCompareList>(pDatabase, QStringLiteral(__FILE__), __LINE__);
}

int CEROCompareList::WriteRecord(CDaoRecordset *pRecordset)
{
    // The cast relies on the recordset being the CDSCompareList that OpenTable makes.
    auto *rs = static_cast<CDSCompareList *>(pRecordset);
    const bool row = XRPT_GUARD(rs->m_pDatabase, [&] {
        rs->m_strInstanceID = m_InstanceID.GetIDString();
        rs->m_strControlID = m_ControlID.GetIDString();
        if (m_bUsePriLabel) {
            rs->m_strPriValLabel = m_strPriLabel;
            rs->m_bUsePriValLabel = TRUE;
        }
        if (m_bUseCmpLabel) {
            rs->m_strCmpValLabel = m_strCmpLabel;
            rs->m_bUseCmpValLabel = TRUE;
        }
    });
    // The list is written even if filling the row failed, but both must succeed for a result of 1.
    const int list =
        WriteListRows<CDSCompareListContents>(rs->m_pDatabase, m_aEntries, *this, QStringLiteral(__FILE__), __LINE__);
    return row && list ? 1 : 0;
}
