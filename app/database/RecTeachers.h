#pragma once

#include "platform/base/OleDate.h"
#include "platform/dao/DaoRecordset.h"

#include <QString>

// One row of [Teachers], found by [Teacher ID].
// The recordset does not own its database.
class CRecTeachers : public CDaoRecordset
{
public:
    explicit CRecTeachers(CDaoDatabase *pDatabase = nullptr);
    ~CRecTeachers() override;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;

    static constexpr int kFieldCount = 16;

    // Bound fields, in binding order.
    long m_lTeacherID = 0;
    QString m_strTeacherName;
    long m_lClassID = 0;
    long m_lOptionalTeacher1 = 0;
    long m_lOptionalTeacher2 = 0;
    long m_lOptionalTeacher3 = 0;
    long m_lOptionalTeacher4 = 0;
    long m_lOptionalTeacher5 = 0;
    long m_lOptionalTeacher6 = 0;
    long m_lOptionalTeacher7 = 0;
    long m_lOptionalTeacher8 = 0;
    long m_lOptionalTeacher9 = 0;
    long m_lOptionalTeacher10 = 0;
    QString m_strOptionalTeacherString1;
    QString m_strOptionalTeacherString2;
    COleDateTime m_dtOptionalTeacherDate1 = 0.0;
};
