#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// One thermometer of a horizontal thermometer group control in one instance; any rows replace the
// definition's whole list.
// Rows of one control are those of its [HorzThermGroup ID] and [Instance ID], read in the order
// [Sort].
class JOVRDATALIB_EXPORT CDSHorzThermGroupContents : public CDaoRecordset
{
public:
    explicit CDSHorzThermGroupContents(CDaoDatabase *pDatabase = nullptr);
    ~CDSHorzThermGroupContents() override;

    QString m_strInstanceID;
    QString m_strHorzThermGroupID;
    long m_lColor = 0;
    QString m_strLabel;
    short m_nValue = 0;
    unsigned char m_bySort = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
