#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// One bar of a floating-bar chart control in one instance; any rows replace the definition's whole
// list.
// Rows of one control are those of its [FloatBarChart ID] and [Instance ID], read in the order
// [Sort].
class JOVRDATALIB_EXPORT CDSFloatBarChartBars : public CDaoRecordset
{
public:
    explicit CDSFloatBarChartBars(CDaoDatabase *pDatabase = nullptr);
    ~CDSFloatBarChartBars() override;

    QString m_strInstanceID;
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
