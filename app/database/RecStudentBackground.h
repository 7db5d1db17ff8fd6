#pragma once

#include "app/database/StudentTableFields.h"
#include "platform/dao/DaoRecordset.h"

#include <QString>

// One row of [StudentBackground]: the perennial background of a student, found by [Student ID].
// The recordset does not own its database.
class CRecStudentBackground : public CDaoRecordset, public CStudentBackgroundFields
{
public:
    explicit CRecStudentBackground(CDaoDatabase *pDatabase = nullptr);
    ~CRecStudentBackground() override;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;

    static constexpr int kFieldCount = 23;

    // Bound fields, in binding order: the key, then the table's own fields.
    QString m_strStudentID;
};
