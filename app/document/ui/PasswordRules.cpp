/*
 * Screens a password typed twice, alone or after the current one has been verified against the
 * dictionary. The first check that fails decides the message.
 */
#include "app/document/ui/PasswordRules.h"

#include "app/database/DBDesc.h"

QString CPasswordRules::CheckNewPassword(const QString &password, const QString &confirmation)
{
    if (password != confirmation)
        return QStringLiteral("Passwords must match.");
    // The message spells out the 8, so changing kMinimumLength means changing the text here and in
    // CheckChange as well.
    if (password.size() < kMinimumLength)
        return QStringLiteral("Passwords must have at least 8 characters.");
    return {};
}

QString CPasswordRules::CheckChange(CDatabaseDesc &dictionary, const QString &current, const QString &password,
                                    const QString &confirmation)
{
    if (!dictionary.CheckPassword(current, 0))
        return QStringLiteral("The Current Password you entered is incorrect");
    if (password != confirmation)
        return QStringLiteral("The New Passwords must match");
    if (password.size() < kMinimumLength)
        return QStringLiteral("Passwords must be at least 8 characters long.");
    return {};
}
