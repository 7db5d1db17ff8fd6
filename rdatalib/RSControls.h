#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// One control of a report: its place in the control tree and its rectangle.
class JOVRDATALIB_EXPORT CRSControls : public CDaoRecordset
{
public:
    explicit CRSControls(CDaoDatabase *pDatabase = nullptr);
    ~CRSControls() override;

    QString m_strReportID;
    QString m_strParentID;
    unsigned char m_byType = 0;
    QString m_strControlID;
    QString m_strName;
    long m_lHeight = 0;
    long m_lLeft = 0;
    long m_lTop = 0;
    long m_lWidth = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
