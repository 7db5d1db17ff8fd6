#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// One comparison indicator of a floating bar control in one instance; any rows replace the
// definition's whole list.
// Rows of one control are those of its [FloatBar ID] and [Instance ID], read in the order [Sort].
class JOVRDATALIB_EXPORT CDSFloatBarCmpInds : public CDaoRecordset
{
public:
    explicit CDSFloatBarCmpInds(CDaoDatabase *pDatabase = nullptr);
    ~CDSFloatBarCmpInds() override;

    QString m_strInstanceID;
    QString m_strFloatBarID;
    QString m_strLabel;
    long m_lValue = 0;
    unsigned char m_bySort = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
