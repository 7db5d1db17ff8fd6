#pragma once

#include <QString>

class CDatabaseDesc;

// The checks a new project password passes before it is accepted.
class CPasswordRules
{
public:
    static constexpr int kMinimumLength = 8;
    static constexpr int kMaximumLength = 254;

    // A new password with its confirmation, as project creation and the password reset take
    // it: empty when accepted, else the message to show.
    static QString CheckNewPassword(const QString &password, const QString &confirmation);

    // Change Password: the current password must open the project, the new ones must match
    // and be long enough. Empty when the change may go ahead, else the message to show.
    static QString CheckChange(CDatabaseDesc &dictionary, const QString &current, const QString &password,
                               const QString &confirmation);
};
