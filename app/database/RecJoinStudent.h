#pragma once

#include "app/database/AnnualOptionalBackgroundFields.h"
#include "app/database/AnnualOutcomeFields.h"
#include "platform/base/OleDate.h"
#include "platform/base/Types.h"
#include "platform/dao/DaoRecordset.h"

#include <QString>

// One row of the stored query [StudentJoinQuery]: a student in one year, with the 144 fields
// of columns 0-143, each key once. Read-only. The fields of the annual outcome and optional
// background tables are those tables' own field lists.
// The recordset does not own its database.
class CRecJoinStudent : public CDaoRecordset, public CAnnualOutcomeFields, public CAnnualOptionalBackgroundFields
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

    // Bound fields, in binding order; the outcome and optional background lists follow
    // [Migratory].
    long m_lAFDCRecipient = 0;
    short m_nYear = 0;
    long m_lAttendance = 0;
    long m_lBussed = 0;
    long m_lCohort = 0;
    COleDateTime m_dtDateOfBirth = 0.0;
    long m_lDisabilityStatus = 0;
    long m_lEthnicity = 0;
    QString m_strFirstName;
    long m_lGender = 0;
    long m_lGifted = 0;
    long m_lGradeLevel = 0;
    QString m_strHomeCity;
    long m_lHomeZIP = 0;
    long m_lLanguageProficiency = 0;
    QString m_strLastName;
    long m_lLunch = 0;
    QString m_strMiddleName;
    long m_lMigratory = 0;
    long m_lOptionalPerennialBackground1 = 0;
    long m_lOptionalPerennialBackground2 = 0;
    long m_lOptionalPerennialBackground3 = 0;
    QString m_strOptionalPerennialBackgroundString1;
    QString m_strOptionalPerennialBackgroundString2;
    QString m_strOptionalPerennialBackgroundString3;
    COleDateTime m_dtOptionalPerennialDate1 = 0.0;
    long m_lPrimaryLanguage = 0;
    long m_lSchoolID = 0;
    long m_lSpecialED = 0;
    QString m_strStudentID;
    long m_lYearsAtCurrentSchool = 0;
};
