#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// One bar of a percent-bar group control in one instance; any rows replace the definition's whole
// list.
// Rows of one control are those of its [PctBarGroup ID] and [Instance ID], read in the order
// [Sort].
class JOVRDATALIB_EXPORT CDSPctBarGroupContents : public CDaoRecordset
{
public:
    explicit CDSPctBarGroupContents(CDaoDatabase *pDatabase = nullptr);
    ~CDSPctBarGroupContents() override;

    QString m_strInstanceID;
    QString m_strPctBarGroupID;
    QString m_strLabel;
    unsigned char m_byValue = 0;
    unsigned char m_bySort = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
