#pragma once

#include "app/database/StudentTableFields.h"
#include "platform/dao/DaoRecordset.h"

#include <QString>

// One row of [AnnualOutcome]: a student's outcomes (scores) in one year.
// The recordset does not own its database.
class CRecAnnualOutcome : public CDaoRecordset, public CAnnualOutcomeFields
{
public:
    explicit CRecAnnualOutcome(CDaoDatabase *pDatabase = nullptr);
    ~CRecAnnualOutcome() override;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;

    static constexpr int kFieldCount = 58;

    // Bound fields, in binding order: the keys, then the table's own fields.
    QString m_strStudentID;
    short m_nYear = 0;
};
