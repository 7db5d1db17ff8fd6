/*
 * Reads and writes the print manager's values, each call through a settings object of its own, so
 * nothing is cached here between calls.
 */
#include "printman/PrintManSettings.h"

#include "platform/base/InstallationSettings.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QVariant Setting(const QString &key)
{
    const CInstallationSettings settings;
    return settings.value(key);
}

} // namespace

namespace PrintManSettings {

bool CanReadSettings()
{
    const CInstallationSettings settings;
    return settings.status() == QSettings::NoError;
}

QString ReadDatabaseSetting()
{
    // The stored value was read into 255 characters.
    return Setting(QStringLiteral("PrintManager/ReportsDB")).toString().left(254);
}

bool WriteDatabaseSetting(const QString &path)
{
    CInstallationSettings settings;
    settings.setValue(QStringLiteral("PrintManager/ReportsDB"), path);
    // The status is read only after Save, so that an error recorded while saving counts in the
    // answer.
    settings.Save();
    return settings.status() == QSettings::NoError;
}

QString PdfFolder()
{
    const QString stored = Setting(QStringLiteral("PrintManager/PDF Folder")).toString();
    if (!stored.isEmpty())
        return stored;
    // Qt gives an empty path when it can determine no documents folder; the home folder then
    // stands in.
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    // Only the path is built here; the folder itself is not created.
    return QDir(documents).filePath(QStringLiteral("JOV Printouts"));
}

} // namespace PrintManSettings
