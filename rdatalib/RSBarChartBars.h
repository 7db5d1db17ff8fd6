#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// Definition of one bar of a bar chart control.
// Rows of one control are those of its [BarChart ID], read in the order [Sort].
class JOVRDATALIB_EXPORT CRSBarChartBars : public CDaoRecordset
{
public:
    explicit CRSBarChartBars(CDaoDatabase *pDatabase = nullptr);
    ~CRSBarChartBars() override;

    QString m_strBarChartID;
    QString m_strLabel;
    QString m_strSubLabel;
    short m_nValue = 0;
    unsigned char m_bySort = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
