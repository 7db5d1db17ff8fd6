#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// Definition of one bar of a floating-bar chart control.
// Rows of one control are those of its [FloatBarChart ID], read in the order [Sort].
class JOVRDATALIB_EXPORT CRSFloatBarChartBars : public CDaoRecordset
{
public:
    explicit CRSFloatBarChartBars(CDaoDatabase *pDatabase = nullptr);
    ~CRSFloatBarChartBars() override;

    QString m_strFloatBarChartID;
    short m_nMin = 0;
    QString m_strLabel;
    QString m_strSubLabel;
    QString m_strSectionHeights;
    unsigned char m_bySort = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
