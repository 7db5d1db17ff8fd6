#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// Definition of one thermometer of a thermometer group control.
// Rows of one control are those of its [ThermGroup ID], read in the order [SubGroup Sort], [Therm
// Sort].
class JOVRDATALIB_EXPORT CRSThermGroupTherms : public CDaoRecordset
{
public:
    explicit CRSThermGroupTherms(CDaoDatabase *pDatabase = nullptr);
    ~CRSThermGroupTherms() override;

    unsigned char m_bySubGroupSort = 0;
    QString m_strSubGroup;
    QString m_strThermID;
    unsigned char m_byThermSort = 0;
    QString m_strThermGroupID;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
