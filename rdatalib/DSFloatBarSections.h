#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// One section of a floating bar control in one instance; any rows replace the definition's whole
// list.
// Rows of one control are those of its [FloatBar ID] and [Instance ID], read in the order [Sort].
class JOVRDATALIB_EXPORT CDSFloatBarSections : public CDaoRecordset
{
public:
    explicit CDSFloatBarSections(CDaoDatabase *pDatabase = nullptr);
    ~CDSFloatBarSections() override;

    QString m_strInstanceID;
    QString m_strFloatBarID;
    QString m_strLabel;
    long m_lColor = 0;
    long m_lSize = 0;
    unsigned char m_bySort = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
