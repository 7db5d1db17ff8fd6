#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// Definition of one bar of a percent-bar group control.
// Rows of one control are those of its [PctBarGroup ID], read in the order [Sort].
class JOVRDATALIB_EXPORT CRSPctBarGroupContents : public CDaoRecordset
{
public:
    explicit CRSPctBarGroupContents(CDaoDatabase *pDatabase = nullptr);
    ~CRSPctBarGroupContents() override;

    QString m_strPctBarGroupID;
    QString m_strLabel;
    unsigned char m_byValue = 0;
    unsigned char m_bySort = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
