#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// Definition of one comparison indicator of a floating bar control.
// Rows of one control are those of its [FloatBar ID], read in the order [Sort].
class JOVRDATALIB_EXPORT CRSFloatBarCmpInds : public CDaoRecordset
{
public:
    explicit CRSFloatBarCmpInds(CDaoDatabase *pDatabase = nullptr);
    ~CRSFloatBarCmpInds() override;

    QString m_strFloatBarID;
    QString m_strLabel;
    long m_lValue = 0;
    unsigned char m_bySort = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
