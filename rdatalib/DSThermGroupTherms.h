#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// One thermometer of a thermometer group control in one instance; any rows replace the
// definition's whole list.
// Rows of one control are those of its [ThermGroup ID] and [Instance ID], read in the order
// [SubGroup Sort], [Therm Sort].
class JOVRDATALIB_EXPORT CDSThermGroupTherms : public CDaoRecordset
{
public:
    explicit CDSThermGroupTherms(CDaoDatabase *pDatabase = nullptr);
    ~CDSThermGroupTherms() override;

    QString m_strInstanceID;
    QString m_strThermGroupID;
    QString m_strSubGroup;
    unsigned char m_bySubGroupSort = 0;
    QString m_strThermID;
    unsigned char m_byThermSort = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
