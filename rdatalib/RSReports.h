/*
 * Holds a report's own data only; the layout is reached through an ID, not stored in the row.
 */
#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// One report layout: its name, page orientation and root control.
class JOVRDATALIB_EXPORT CRSReports : public CDaoRecordset
{
public:
    explicit CRSReports(CDaoDatabase *pDatabase = nullptr);
    ~CRSReports() override;

    QString m_strName;
    QString m_strDescription;
    BOOL m_bLandscape = FALSE;
    QString m_strReportID;
    // Refers to the root control; left empty until a row is read.
    QString m_strBaseLayoutID;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
