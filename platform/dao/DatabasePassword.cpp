/*
 * Keeps one database password in the installation's settings, and makes and saves it when Get
 * finds none.
 */
#include "platform/dao/DatabasePassword.h"

#include "platform/base/InstallationSettings.h"

#include <QRandomGenerator>

namespace {

const QString kKey = QStringLiteral("Settings/Database Password");

} // namespace

QString CDatabasePassword::Get()
{
    CInstallationSettings settings;
    QString password = settings.value(kKey).toString();
    // An empty stored value counts as none, so after Set with an empty text the next Get makes a
    // new password.
    if (password.isEmpty()) {
        password = Generate();
        settings.setValue(kKey, password);
        settings.Save();
    }
    return password;
}

void CDatabasePassword::Set(const QString &password)
{
    CInstallationSettings settings;
    settings.setValue(kKey, password);
    settings.Save();
}

QString CDatabasePassword::ConnectString(const QString &password)
{
    return QStringLiteral(";PWD=") + password;
}

QString CDatabasePassword::Generate()
{
    // The index runs from 0 to 51, so a generated password has letters only and cannot break the
    // connect string.
    static const QLatin1StringView letters("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    QString password;
    password.reserve(kLength);
    for (int i = 0; i < kLength; ++i)
        password += QLatin1Char(letters[QRandomGenerator::system()->bounded(int(letters.size()))]);
    return password;
}
