#pragma once

#include <QString>
#include <QStringList>

// The texts of a report's printed header block: the report fills them (the base the school,
// main group and creation date; each kind its variables, year and question) and the printing
// routine reads them.
struct ReportHeaderInfo
{
    QString m_strSchool;
    QString m_strMainGroup;
    QStringList m_aVariables; // one line per variable
    QString m_strYear;
    QString m_strQuestion;
    QString m_strCreatedOn;
};
