/*
 * Holds one entry at a time; the entries of one legend share its ID, the key that CRSLegends also
 * carries.
 */
#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// One entry of a shared legend.
class JOVRDATALIB_EXPORT CRSLegendItems : public CDaoRecordset
{
public:
    explicit CRSLegendItems(CDaoDatabase *pDatabase = nullptr);
    ~CRSLegendItems() override;

    QString m_strLegendID;
    // A byte, so 0 to 255 are the possible positions.
    unsigned char m_bySort = 0;
    QString m_strText;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
