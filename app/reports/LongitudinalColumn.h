#pragma once

#include "platform/base/RuntimeClass.h"

#include <QString>
#include <QStringList>

// One analysis column of a longitudinal report: its cohort query and the students present
// in every year analysed up to the column. Rebuilt by every computation, never stored.
class CLongitudinalColumn : public CObject
{
    JOV_DECLARE_DYNAMIC(CLongitudinalColumn)
public:
    QString m_strQuery;
    int m_nKey = 0;
    QStringList m_aStudentIds;
    int m_nRetained = 0;
    int m_nRetainedPercent = 0;
    int m_nYearCount = 0;
};
