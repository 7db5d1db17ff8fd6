#pragma once

#include "platform/base/OleDate.h"
#include "platform/dao/DaoRecordset.h"

#include <QString>

// One row of [AnnualBackground]: a student's background in one year, found by [Student ID] and [Year].
// [Teacher ID 1] ... [Teacher ID 7] belong to no column number.
// The recordset does not own its database.
class CRecAnnualBackground : public CDaoRecordset
{
public:
    explicit CRecAnnualBackground(CDaoDatabase *pDatabase = nullptr);
    ~CRecAnnualBackground() override;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;

    static constexpr int kFieldCount = 16;

    // Bound fields, in binding order.
    QString m_strStudentID;
    short m_nYear = 0;
    long m_lSchoolID = 0;
    long m_lYearsAtCurrentSchool = 0;
    long m_lGradeLevel = 0;
    long m_lTeacherID1 = 0;
    long m_lTeacherID2 = 0;
    long m_lTeacherID3 = 0;
    long m_lTeacherID4 = 0;
    long m_lTeacherID5 = 0;
    long m_lTeacherID6 = 0;
    long m_lTeacherID7 = 0;
    long m_lLanguageProficiency = 0;
    long m_lAFDCRecipient = 0;
    long m_lBussed = 0;
    long m_lAttendance = 0;
};
