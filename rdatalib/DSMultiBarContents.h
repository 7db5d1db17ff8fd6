#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// One bar of a multi-bar control in one instance; any rows replace the definition's whole list.
// Rows of one control are those of its [MultiBar ID] and [Instance ID], read in the order [Sort].
class JOVRDATALIB_EXPORT CDSMultiBarContents : public CDaoRecordset
{
public:
    explicit CDSMultiBarContents(CDaoDatabase *pDatabase = nullptr);
    ~CDSMultiBarContents() override;

    QString m_strInstanceID;
    QString m_strMultiBarID;
    QString m_strName;
    long m_lValue = 0;
    long m_lColor = 0;
    unsigned char m_bySort = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
