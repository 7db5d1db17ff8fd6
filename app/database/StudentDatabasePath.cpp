/*
 * Builds the path afresh at each call: base directory C:/Data and project North give
 * C:/Data/North/North.mdb.
 */
#include "app/database/StudentDatabasePath.h"

#include "app/base/JOVApp.h"

#include <QDir>

QString StudentDatabasePath()
{
    const CJOVApp *app = CJOVApp::Current();
    if (!app || app->m_strShortProject.trimmed().isEmpty())
        return {};
    const QDir project(QDir(app->m_strBaseDirectory).filePath(app->m_strShortProject));
    return project.filePath(app->m_strShortProject + QStringLiteral(".mdb"));
}
