#pragma once

#include <QDateTime>
#include <QString>

// strftime-style formatting that always uses English month and day names and the
// C conventions for %x, %X and %c, whatever the user's locale is.
// Supported: %a %A %b %B %c %d %H %I %j %m %M %p %S %x %X %y %Y %%, and the '#' flag
// (as in "%#d") which drops leading zeros.
QString FormatTime(const QDateTime &time, const QString &format);
