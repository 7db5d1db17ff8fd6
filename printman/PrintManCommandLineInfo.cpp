/*
 * Sorts the arguments into switches and plain parameters and keeps the result in two public
 * members.
 */
#include "printman/PrintManCommandLineInfo.h"

#include <QFileInfo>

void CPrintManCommandLineInfo::ParseParam(const QString &param, BOOL flag, BOOL /*last*/)
{
    if (flag) {
        if (param.toUpper() == QLatin1String("S"))
            m_bStoreDatabase = TRUE;
        return;
    }
    m_strDatabaseArg = param;
}

void CPrintManCommandLineInfo::ParseCommandLine(const QStringList &arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        // A lone "/" or "-" is too short for a switch and stays a plain parameter.
        const bool flag = arg.size() > 1 && (arg.startsWith(QLatin1Char('/')) || arg.startsWith(QLatin1Char('-')));
        // A path that begins with "/" is an absolute path here, not a switch.
        const bool path =
            arg.startsWith(QLatin1Char('/')) && (arg.indexOf(QLatin1Char('/'), 1) > 0 || QFileInfo::exists(arg));
        // "-S" arrives as "S" with the flag set; "/data/r.db" has a second slash and arrives
        // whole.
        ParseParam(flag && !path ? arg.mid(1) : arg, flag && !path, i + 1 == arguments.size());
    }
}
