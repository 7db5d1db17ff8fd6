#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// Common view of every instance record: the instance and control keys.
class JOVRDATALIB_EXPORT CDSCtrl : public CDaoRecordset
{
public:
    explicit CDSCtrl(CDaoDatabase *pDatabase = nullptr);
    ~CDSCtrl() override;

    QString m_strInstanceID;
    QString m_strControlID;

    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
