#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// One tick value of a scale with irregular ticks.
class JOVRDATALIB_EXPORT CRSScaleTicks : public CDaoRecordset
{
public:
    explicit CRSScaleTicks(CDaoDatabase *pDatabase = nullptr);
    ~CRSScaleTicks() override;

    QString m_strScaleID;
    short m_nValue = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
