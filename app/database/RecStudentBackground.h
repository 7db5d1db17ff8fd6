#pragma once

#include "platform/base/OleDate.h"
#include "platform/dao/DaoRecordset.h"

#include <QString>

// One row of [StudentBackground]: the perennial background of a student, found by [Student ID].
// The recordset does not own its database.
class CRecStudentBackground : public CDaoRecordset
{
public:
    explicit CRecStudentBackground(CDaoDatabase *pDatabase = nullptr);
    ~CRecStudentBackground() override;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;

    static constexpr int kFieldCount = 23;

    // Bound fields, in binding order.
    QString m_strStudentID;
    long m_lCohort = 0;
    QString m_strFirstName;
    QString m_strMiddleName;
    QString m_strLastName;
    long m_lGender = 0;
    COleDateTime m_dtDateOfBirth = 0.0;
    long m_lEthnicity = 0;
    long m_lPrimaryLanguage = 0;
    long m_lDisabilityStatus = 0;
    long m_lLunch = 0;
    long m_lMigratory = 0;
    long m_lSpecialED = 0;
    long m_lGifted = 0;
    long m_lHomeZIP = 0;
    QString m_strHomeCity;
    long m_lOptionalPerennialBackground1 = 0;
    long m_lOptionalPerennialBackground2 = 0;
    long m_lOptionalPerennialBackground3 = 0;
    COleDateTime m_dtOptionalPerennialDate1 = 0.0;
    QString m_strOptionalPerennialBackgroundString1;
    QString m_strOptionalPerennialBackgroundString2;
    QString m_strOptionalPerennialBackgroundString3;
};
