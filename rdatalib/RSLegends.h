/*
 * Holds the heading data of one legend, whose texts are kept apart in CRSLegendItems rows.
 */
#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// A shared legend of the charts.
class JOVRDATALIB_EXPORT CRSLegends : public CDaoRecordset
{
public:
    explicit CRSLegends(CDaoDatabase *pDatabase = nullptr);
    ~CRSLegends() override;

    // Joins to the member of the same name in CRSLegendItems.
    QString m_strLegendID;
    QString m_strDescription;
    QString m_strTitle;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
