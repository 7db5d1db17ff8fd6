/*
 * Answers where the projects and the programs' Bin folder are by reading a stored setting and
 * falling back to a computed default when it is empty.
 */
#include "platform/base/InstallationPaths.h"

#include "platform/base/InstallationSettings.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QString Setting(const QString &name)
{
    // Opened anew for each lookup, so nothing is cached here. Its destructor runs Save, so even a
    // lookup puts an existing file back to owner-only.
    const CInstallationSettings settings;
    // A missing key reads as an empty string, so missing and empty both lead to the default.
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
    // Cleaning drops a trailing slash and resolves "..": "/opt/jov/bin/.." gives "/opt/jov/Bin".
    return QDir(QDir::cleanPath(programFolder)).filePath(QStringLiteral("Bin"));
}
