#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// One bar of a bar chart control in one instance; any rows replace the definition's whole list.
// Rows of one control are those of its [BarChart ID] and [Instance ID], read in the order [Sort].
class JOVRDATALIB_EXPORT CDSBarChartBars : public CDaoRecordset
{
public:
    explicit CDSBarChartBars(CDaoDatabase *pDatabase = nullptr);
    ~CDSBarChartBars() override;

    QString m_strInstanceID;
    QString m_strBarChartID;
    QString m_strLabel;
    QString m_strSubLabel;
    short m_nValue = 0;
    unsigned char m_bySort = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
