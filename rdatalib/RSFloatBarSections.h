#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// Definition of one section of a floating bar control.
// Rows of one control are those of its [FloatBar ID], read in the order [Sort].
class JOVRDATALIB_EXPORT CRSFloatBarSections : public CDaoRecordset
{
public:
    explicit CRSFloatBarSections(CDaoDatabase *pDatabase = nullptr);
    ~CRSFloatBarSections() override;

    QString m_strFloatBarID;
    QString m_strLabel;
    long m_lColor = 0;
    long m_lSize = 0;
    unsigned char m_bySort = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
