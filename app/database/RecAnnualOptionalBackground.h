#pragma once

#include "app/database/StudentTableFields.h"
#include "platform/dao/DaoRecordset.h"

#include <QString>

// One row of [AnnualOptionalBackground]: a student's optional background in one year.
// The recordset does not own its database.
class CRecAnnualOptionalBackground : public CDaoRecordset, public CAnnualOptionalBackgroundFields
{
public:
    explicit CRecAnnualOptionalBackground(CDaoDatabase *pDatabase = nullptr);
    ~CRecAnnualOptionalBackground() override;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;

    static constexpr int kFieldCount = 59;

    // Bound fields, in binding order: the keys, then the table's own fields.
    QString m_strStudentID;
    short m_nYear = 0;
};
