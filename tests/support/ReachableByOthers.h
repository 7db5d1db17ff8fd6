#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

// Whether another user can reach path: it and every folder above it let others through (a
// build under /root does not, nor a private TMPDIR). Tests that hand work to another user (a
// run as an ordinary user, the backends of a scheduler started as root) need it.
inline bool ReachableByOthers(const QString &path)
{
    QFileInfo info(path);
    if (!(info.permissions() & QFileDevice::ExeOther))
        return false;
    for (QDir dir = info.absoluteDir(); !dir.isRoot(); dir.cdUp())
        if (!(QFileInfo(dir.absolutePath()).permissions() & QFileDevice::ExeOther))
            return false;
    return true;
}
