#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// Definition of one bar of a multi-bar control.
// Rows of one control are those of its [MultiBar ID], read in the order [Sort].
class JOVRDATALIB_EXPORT CRSMultiBarContents : public CDaoRecordset
{
public:
    explicit CRSMultiBarContents(CDaoDatabase *pDatabase = nullptr);
    ~CRSMultiBarContents() override;

    QString m_strMultiBarID;
    QString m_strName;
    long m_lValue = 0;
    long m_lColor = 0;
    unsigned char m_bySort = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
