#pragma once

#include "platform/base/RuntimeClass.h"

#include <QString>
#include <QStringList>

// One analysis column of a longitudinal report: its cohort query, the students present in
// every year analysed up to the column, and their number. Rebuilt by every computation,
// never stored.
class CLongitudinalColumn : public CObject
{
    JOV_DECLARE_DYNAMIC(CLongitudinalColumn)
public:
    QString m_strQuery;
    // The same students read back from where the running computation keeps them (a table of
    // the connection's own), so that its statements need not find them again; empty when
    // they are not kept.
    QString m_strKeptQuery;
    int m_nKey = 0;
    // The students for the operators' record check, read from the database at its first
    // question (m_bStudentIdsRead); the computation's statements never read them into memory.
    QStringList m_aStudentIds;
    bool m_bStudentIdsRead = false;
    int m_nRetained = 0;
    int m_nRetainedPercent = 0;
    int m_nYearCount = 0;

    // "[Student ID] IN (...)" of the cohort for a statement of the running computation.
    QString GetStudentCondition() const
    {
        return QStringLiteral("[Student ID] IN (%1)").arg(m_strKeptQuery.isEmpty() ? m_strQuery : m_strKeptQuery);
    }
};
