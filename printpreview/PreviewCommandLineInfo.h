#pragma once

#include <QString>
#include <QStringList>

// The preview's command line: "/d <database> /j <job>", "/?" for the usage. A switch starts
// with "-", or is "/" and one character, and is compared upper-cased; the plain parameter after
// it is its value.
class CPreviewCommandLineInfo
{
public:
    // Takes the parameters one by one, program name left out.
    void Parse(const QStringList &arguments);
    void ParseParam(const QString &param);

    bool m_bShowUsage = false;
    QString m_strDatabasePath;
    QString m_strJobID;

private:
    enum Expected { None = 0, DatabasePath = 1, JobID = 2 };
    int m_nExpected = None;
};
