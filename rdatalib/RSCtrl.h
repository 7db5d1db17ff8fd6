#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// Common view of every definition record: the control key.
class JOVRDATALIB_EXPORT CRSCtrl : public CDaoRecordset
{
public:
    explicit CRSCtrl(CDaoDatabase *pDatabase = nullptr);
    ~CRSCtrl() override;

    QString m_strControlID;

    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
