#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// Definition of one thermometer of a horizontal thermometer group control.
// Rows of one control are those of its [HorzThermGroup ID], read in the order [Sort].
class JOVRDATALIB_EXPORT CRSHorzThermGroupContents : public CDaoRecordset
{
public:
    explicit CRSHorzThermGroupContents(CDaoDatabase *pDatabase = nullptr);
    ~CRSHorzThermGroupContents() override;

    QString m_strHorzThermGroupID;
    long m_lColor = 0;
    QString m_strLabel;
    short m_nValue = 0;
    unsigned char m_bySort = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
