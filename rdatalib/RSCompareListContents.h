#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// Definition of one row of a compare list control.
// Rows of one control are those of its [CompareList ID], read in the order [Sort].
class JOVRDATALIB_EXPORT CRSCompareListContents : public CDaoRecordset
{
public:
    explicit CRSCompareListContents(CDaoDatabase *pDatabase = nullptr);
    ~CRSCompareListContents() override;

    QString m_strCompareListID;
    QString m_strLabel;
    long m_lPriVal = 0;
    long m_lCmpVal = 0;
    unsigned char m_bySort = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
