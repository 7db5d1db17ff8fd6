#include "printpreview/PreviewCommandLineInfo.h"

void CPreviewCommandLineInfo::Parse(const QStringList &arguments)
{
    for (const QString &argument : arguments)
        ParseParam(argument);
}

void CPreviewCommandLineInfo::ParseParam(const QString &param)
{
    // Paths begin with "/" here, so a "/" switch is one character long ("/d", "/?").
    const bool isSwitch =
        param.startsWith(QLatin1Char('-')) || (param.startsWith(QLatin1Char('/')) && param.size() <= 2);
    if (isSwitch) {
        // An unknown switch leaves nothing expected, so the value after it is dropped too.
        m_nExpected = None;
        const QString name = param.mid(1).toUpper();
        if (name == QLatin1String("D"))
            m_nExpected = DatabasePath;
        else if (name == QLatin1String("J"))
            m_nExpected = JobID;
        else if (name == QLatin1String("?"))
            m_bShowUsage = true;
        return;
    }
    if (m_nExpected == DatabasePath)
        m_strDatabasePath = param;
    else if (m_nExpected == JobID)
        m_strJobID = param;
}
