/*
 * Carries the application's paths, the window geometry and the report preferences between memory
 * and the persistent settings. Load reads the five paths, then replaces those that are missing or
 * point at files that are gone. Its corrections stay in the application object until WriteProject
 * stores the three project values; the base directory and Bin path are read here but not written.
 * The functions share no state except the store and its key names, so a key must be spelled alike
 * in its reader and writer.
 */
#include "app/document/ui/AppSettings.h"

#include "app/base/JOVApp.h"
#include "platform/base/InstallationPaths.h"
#include "platform/base/InstallationSettings.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {

// Each call makes a new settings object, so a group begun by one function cannot carry over into
// another. That is why the writers may return with their group still open.
std::unique_ptr<CInstallationSettings> Store()
{
    return std::make_unique<CInstallationSettings>();
}

} // namespace

QString CAppSettings::DefaultBaseDirectory()
{
    return CInstallationPaths::DefaultBaseDirectory();
}

void CAppSettings::Load(CJOVApp &app, const QString &programFolder)
{
    const auto settings = Store();
    settings->beginGroup(QStringLiteral("Settings"));
    app.m_strBinPath = settings->value(QStringLiteral("Bin Path")).toString();
    app.m_strCurrentProject = settings->value(QStringLiteral("Current Project")).toString();
    app.m_strBaseDirectory = settings->value(QStringLiteral("Base Directory")).toString();
    app.m_strDatabaseName = settings->value(QStringLiteral("Database Name")).toString();
    app.m_strShortProject = settings->value(QStringLiteral("Short Project")).toString();
    settings->endGroup();

    // Projects live under the user's documents (the program's own folder may not be
    // writable); the templates ship beside the program.
    if (app.m_strBaseDirectory.isEmpty())
        app.m_strBaseDirectory = DefaultBaseDirectory();

    // The value tells the caller what went wrong: one blank when the database is unnamed or gone,
    // an empty string when the database exists but its ".ddf" does not. Trimming these strings
    // would lose the difference.
    auto resetProject = [&app](const QString &value) {
        app.m_strDatabaseName = value;
        app.m_strCurrentProject = value;
        app.m_strShortProject = value;
    };
    // Built before any reset, because resetProject overwrites both parts. Current Project
    // "C:/Jobs/Demo" with Short Project "Demo" gives "C:/Jobs/Demo/Demo.ddf".
    const QString ddf = QDir(app.m_strCurrentProject).filePath(app.m_strShortProject + QStringLiteral(".ddf"));
    if (app.m_strDatabaseName.isEmpty() || !QFileInfo::exists(app.m_strDatabaseName))
        resetProject(QStringLiteral(" "));
    else if (!QFileInfo::exists(ddf))
        resetProject(QString());

    if (app.m_strBinPath.isEmpty())
        app.m_strBinPath = CInstallationPaths::DefaultBinPath(programFolder);
}

void CAppSettings::WriteProject(const CJOVApp &app)
{
    const auto settings = Store();
    settings->beginGroup(QStringLiteral("Settings"));
    settings->setValue(QStringLiteral("Current Project"), app.m_strCurrentProject);
    settings->setValue(QStringLiteral("Database Name"), app.m_strDatabaseName);
    settings->setValue(QStringLiteral("Short Project"), app.m_strShortProject);
}

QByteArray CAppSettings::LoadWindowGeometry()
{
    return Store()->value(QStringLiteral("Settings/Window Placement")).toByteArray();
}

void CAppSettings::WriteWindowGeometry(const QByteArray &geometry)
{
    Store()->setValue(QStringLiteral("Settings/Window Placement"), geometry);
}

// The defaults 1 and 10 apply when a key is absent; a stored text that is not a number comes back
// from toInt as 0. They repeat the initial values in Preferences, so change both together.
CAppSettings::Preferences CAppSettings::LoadPreferences()
{
    const auto settings = Store();
    settings->beginGroup(QStringLiteral("Preferences"));
    Preferences preferences;
    preferences.recomputeReports = settings->value(QStringLiteral("Recompute Reports"), 1).toInt();
    preferences.recordCutoff = settings->value(QStringLiteral("Record Cutoff"), 10).toInt();
    return preferences;
}

void CAppSettings::WritePreferences(const Preferences &preferences)
{
    const auto settings = Store();
    settings->beginGroup(QStringLiteral("Preferences"));
    settings->setValue(QStringLiteral("Recompute Reports"), preferences.recomputeReports);
    settings->setValue(QStringLiteral("Record Cutoff"), preferences.recordCutoff);
}
