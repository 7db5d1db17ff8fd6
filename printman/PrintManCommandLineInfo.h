#pragma once

#include "platform/base/Types.h"

#include <QString>
#include <QStringList>

// The print manager's command line: an optional reports-database path (the last plain
// parameter wins) and the switch "S" ("/S" or "-S", any case), which also stores the path.
class CPrintManCommandLineInfo
{
public:
    void ParseParam(const QString &param, BOOL flag, BOOL last);
    // Every argument after the program name, as the system hands them over.
    void ParseCommandLine(const QStringList &arguments);

    QString m_strDatabaseArg;
    BOOL m_bStoreDatabase = FALSE;
};
