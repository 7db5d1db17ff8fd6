#pragma once

#include "app/database/StudentTableFields.h"
#include "platform/base/Types.h"
#include "platform/dao/DaoRecordset.h"

#include <QString>

// One row of the stored query [StudentJoinQuery]: a student in one year, with the 144 fields
// of columns 0-143, each key once. Read-only.
// The recordset does not own its database.
class CRecJoinStudent : public CDaoRecordset,
                        public CStudentBackgroundFields,
                        public CAnnualOutcomeFields,
                        public CAnnualOptionalBackgroundFields
{
public:
    explicit CRecJoinStudent(CDaoDatabase *pDatabase = nullptr);
    ~CRecJoinStudent() override;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;

    // Whether the query has a row of the student (of that year). Builds its own recordset
    // on this one's database, which is neither moved nor requeried; any database error
    // answers FALSE.
    BOOL StudentExists(const QString &studentID);
    BOOL StudentYearExists(const QString &studentID, int year);

    static constexpr int kFieldCount = 144;

    // Bound fields, in binding order: the fields of [AnnualBackground] but its teachers, with
    // the keys, then the field lists of the other three tables.
    long m_lAFDCRecipient = 0;
    short m_nYear = 0;
    long m_lAttendance = 0;
    long m_lBussed = 0;
    long m_lGradeLevel = 0;
    long m_lLanguageProficiency = 0;
    long m_lSchoolID = 0;
    QString m_strStudentID;
    long m_lYearsAtCurrentSchool = 0;
};
