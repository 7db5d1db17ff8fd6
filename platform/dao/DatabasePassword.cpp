#include "platform/dao/DatabasePassword.h"

#include <QRandomGenerator>
#include <QSettings>

namespace {

const QString kKey = QStringLiteral("Settings/Database Password");

} // namespace

QString CDatabasePassword::Get()
{
    QSettings settings(QStringLiteral("Ozmark"), QStringLiteral("JOV"));
    QString password = settings.value(kKey).toString();
    if (password.isEmpty()) {
        password = Generate();
        settings.setValue(kKey, password);
        settings.sync();
    }
    return password;
}

void CDatabasePassword::Set(const QString &password)
{
    QSettings settings(QStringLiteral("Ozmark"), QStringLiteral("JOV"));
    settings.setValue(kKey, password);
    settings.sync();
}

QString CDatabasePassword::ConnectString(const QString &password)
{
    return QStringLiteral(";PWD=") + password;
}

QString CDatabasePassword::Generate()
{
    static const QLatin1StringView letters("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    QString password;
    password.reserve(kLength);
    for (int i = 0; i < kLength; ++i)
        password += QLatin1Char(letters[QRandomGenerator::system()->bounded(int(letters.size()))]);
    return password;
}
