/*
 * Keeps the shared settings file readable by its owner alone around every write, whether Save is
 * called or the object just goes out of scope.
 */
#include "platform/base/InstallationSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

} // namespace

CInstallationSettings::CInstallationSettings() : QSettings(QStringLiteral("Ozmark"), QStringLiteral("JOV")) {}

CInstallationSettings::~CInstallationSettings()
{
    // Has to run before the base destructor, which would otherwise write pending changes itself
    // without the owner-only steps.
    Save();
}

void CInstallationSettings::Save()
{
    const QString path = fileName();
    // Made empty and owner-only first: the write that follows keeps the mode it finds.
    if (!QFileInfo::exists(path) && !allKeys().isEmpty()) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // NewOnly makes the open fail if another program created the file since the check, so its
        // contents are not truncated.
        file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly);
    }
    sync();
    if (QFileInfo::exists(path))
        QFile::setPermissions(path, kOwnerOnly);
}
