#include "printman/PrintManSettings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {

QVariant Setting(const QString &key)
{
    const QSettings settings(QStringLiteral("Ozmark"), QStringLiteral("JOV"));
    return settings.value(key);
}

} // namespace

namespace PrintManSettings {

bool CanReadSettings()
{
    const QSettings settings(QStringLiteral("Ozmark"), QStringLiteral("JOV"));
    return settings.status() == QSettings::NoError;
}

QString ReadDatabaseSetting()
{
    // The stored value was read into 255 characters.
    return Setting(QStringLiteral("PrintManager/ReportsDB")).toString().left(254);
}

bool WriteDatabaseSetting(const QString &path)
{
    QSettings settings(QStringLiteral("Ozmark"), QStringLiteral("JOV"));
    settings.setValue(QStringLiteral("PrintManager/ReportsDB"), path);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QString PdfFolder()
{
    const QString stored = Setting(QStringLiteral("PrintManager/PDF Folder")).toString();
    if (!stored.isEmpty())
        return stored;
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    return QDir(documents).filePath(QStringLiteral("JOV Printouts"));
}

} // namespace PrintManSettings
