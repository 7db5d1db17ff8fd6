#pragma once

#include "xrpt/ExternalReport.h"

// One row of a compare list: a label with a primary and a comparison value.
class JOVXRPT_EXPORT CEROCompareListEntry : public CExternalReportObject
{
public:
    CEROCompareListEntry() = default;
    CEROCompareListEntry(const QString &label, int priVal, int cmpVal, int sort, int decimals = 0);
    // The label only when the source's is used; identifiers are not copied.
    CEROCompareListEntry(const CEROCompareListEntry &other);
    CEROCompareListEntry &operator=(const CEROCompareListEntry &other);

    int WriteRecord(CDaoRecordset *rs) override;

    int m_nPriVal = 0;
    int m_nCmpVal = 0;
    int m_nSort = 0; // stored as its low byte
    // How many decimals both values carry: each is the shown value times ten to that power.
    int m_nDecimals = 0;
};

// The instance of a compare-list control: the two column labels and the list, whose rows
// replace the definition's.
class JOVXRPT_EXPORT CEROCompareList : public CExternalReportObject
{
public:
    CEROCompareList() = default;

    void SetPriLabel(const QString &label);
    void SetCmpLabel(const QString &label);
    void ClearPriLabel() { m_bUsePriLabel = FALSE; }
    void ClearCmpLabel() { m_bUseCmpLabel = FALSE; }

    std::vector<CEROCompareListEntry> m_aEntries;

protected:
    std::unique_ptr<CDaoRecordset> OpenTable(CDaoDatabase *pDatabase) override;
    int WriteRecord(CDaoRecordset *rs) override;

    QString m_strPriLabel;
    BOOL m_bUsePriLabel = FALSE;
    QString m_strCmpLabel;
    BOOL m_bUseCmpLabel = FALSE;
};
