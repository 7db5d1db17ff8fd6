#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// Definition of one subgroup of a thermometer group control.
// Rows of one control are those of its [ThermGroup ID], read in the order [Sort].
class JOVRDATALIB_EXPORT CRSThermGroupSubGroups : public CDaoRecordset
{
public:
    explicit CRSThermGroupSubGroups(CDaoDatabase *pDatabase = nullptr);
    ~CRSThermGroupSubGroups() override;

    unsigned char m_bySort = 0;
    QString m_strSubGroup;
    QString m_strThermGroupID;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
