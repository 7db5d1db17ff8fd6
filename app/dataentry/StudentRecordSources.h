#pragma once

#include "app/database/RecAnnualBackground.h"
#include "app/database/RecAnnualOptionalBackground.h"
#include "app/database/RecAnnualOutcome.h"
#include "app/database/RecStudentBackground.h"
#include "app/database/RecTeachers.h"

#include <QStringList>

#include <vector>

class CDaoDatabase;

// The recordsets of one run of the record sheet and the list of (student, year) pairs it
// steps through. Each move points the four student recordsets at the current pair; the
// teachers recordset is left for a teachers page to open. Everything opened is closed with
// the object.
class CStudentRecordSources
{
public:
    CStudentRecordSources(CDaoDatabase *pDatabase, QStringList ids, std::vector<int> years, int index);
    ~CStudentRecordSources();
    CStudentRecordSources(const CStudentRecordSources &) = delete;
    CStudentRecordSources &operator=(const CStudentRecordSources &) = delete;

    int GetCount() const { return static_cast<int>(m_aYears.size()); }
    int GetCurrent() const { return m_nCurrent; }
    // FALSE, and nothing moves, outside 0 to count-1.
    BOOL SetCurrent(int index);
    QString GetCurrentID() const { return m_aIDs.value(m_nCurrent); }
    int GetCurrentYear() const;

    // Filters the four student recordsets to the current pair (the ID as a quoted value) and
    // opens them again. FALSE, with those opened here closed again, when an open fails or a
    // table holds no row for the pair (nothing could be shown or saved).
    BOOL RequeryStudent();
    void CloseAll();

    // First [Middle] Last (ID) - Year of the current rows; the list's pair when no row is open.
    QString Caption() const;

    CRecStudentBackground m_studentBackground;
    CRecAnnualOutcome m_annualOutcome;
    CRecAnnualBackground m_annualBackground;
    CRecAnnualOptionalBackground m_annualOptionalBackground;
    CRecTeachers m_teachers;

private:
    QStringList m_aIDs;
    std::vector<int> m_aYears;
    int m_nCurrent = 0;
};
