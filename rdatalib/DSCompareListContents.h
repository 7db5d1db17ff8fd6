#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// One row of a compare list control in one instance; any rows replace the definition's whole list.
// Rows of one control are those of its [CompareList ID] and [Instance ID], read in the order
// [Sort].
class JOVRDATALIB_EXPORT CDSCompareListContents : public CDaoRecordset
{
public:
    explicit CDSCompareListContents(CDaoDatabase *pDatabase = nullptr);
    ~CDSCompareListContents() override;

    QString m_strInstanceID;
    QString m_strCompareListID;
    QString m_strLabel;
    long m_lPriVal = 0;
    long m_lCmpVal = 0;
    unsigned char m_bySort = 0;
    // How many decimals the values carry (ValueDecimals.h); 0 in a database without the column.
    unsigned char m_byDecimals = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
