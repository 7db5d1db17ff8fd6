#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// Definition of one thermometer of a thermometer group control.
// Rows of one control are those of its [ThermGroup ID], read in the order [SubGroup Sort], [Therm
// Sort].
class JOVRDATALIB_EXPORT CRSThermGroupContents : public CDaoRecordset
{
public:
    explicit CRSThermGroupContents(CDaoDatabase *pDatabase = nullptr);
    ~CRSThermGroupContents() override;

    QString m_strThermGroupID;
    QString m_strSubGroup;
    unsigned char m_bySubGroupSort = 0;
    QString m_strThermID;
    unsigned char m_byThermSort = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
