#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// One subgroup of a thermometer group control in one instance; any rows replace the definition's
// whole list.
// Rows of one control are those of its [ThermGroup ID] and [Instance ID], read in the order
// [Sort].
class JOVRDATALIB_EXPORT CDSThermGroupSubGroups : public CDaoRecordset
{
public:
    explicit CDSThermGroupSubGroups(CDaoDatabase *pDatabase = nullptr);
    ~CDSThermGroupSubGroups() override;

    QString m_strInstanceID;
    QString m_strThermGroupID;
    QString m_strSubGroup;
    unsigned char m_bySort = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
