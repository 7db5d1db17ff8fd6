#include "platform/base/InstallationPaths.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {

QString Setting(const QString &name)
{
    const QSettings settings(QStringLiteral("Ozmark"), QStringLiteral("JOV"));
    return settings.value(QStringLiteral("Settings/") + name).toString();
}

} // namespace

QString CInstallationPaths::BaseDirectory()
{
    const QString base = Setting(QStringLiteral("Base Directory"));
    return base.isEmpty() ? DefaultBaseDirectory() : base;
}

QString CInstallationPaths::DefaultBaseDirectory()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("JOV Projects"));
}

QString CInstallationPaths::BinPath(const QString &programFolder)
{
    const QString bin = Setting(QStringLiteral("Bin Path"));
    return bin.isEmpty() ? DefaultBinPath(programFolder) : bin;
}

QString CInstallationPaths::DefaultBinPath(const QString &programFolder)
{
    return QDir(QDir::cleanPath(programFolder)).filePath(QStringLiteral("Bin"));
}
