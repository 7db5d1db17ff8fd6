#pragma once

// A folder seen through a read-only bind mount, as a CD or a share mounted read-only shows it:
// every write there fails with "Read-only file system", the super-user's too. Mounting needs
// the super-user; where it cannot be done, GetFailure says why (tests skip with it).

#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>
#include <unistd.h>

class CReadOnlyMount
{
public:
    // Shows the folder source at mountPoint, an empty folder that is made when missing.
    CReadOnlyMount(const QString &source, const QString &mountPoint) : m_point(QFile::encodeName(mountPoint))
    {
        if (geteuid() != 0) {
            m_strFailure = QStringLiteral("mounting needs the super-user");
            return;
        }
        if (!QDir().mkpath(mountPoint)) {
            m_strFailure = QStringLiteral("the mount point cannot be made");
            return;
        }
        const QByteArray from = QFile::encodeName(source);
        if (::mount(from.constData(), m_point.constData(), nullptr, MS_BIND, nullptr) != 0) {
            m_strFailure =
                QStringLiteral("the bind mount was refused: %1").arg(QString::fromLocal8Bit(strerror(errno)));
            return;
        }
        m_bMounted = true;
        if (::mount(nullptr, m_point.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            m_strFailure =
                QStringLiteral("the mount cannot be made read-only: %1").arg(QString::fromLocal8Bit(strerror(errno)));
    }
    ~CReadOnlyMount() { Unmount(); }
    CReadOnlyMount(const CReadOnlyMount &) = delete;
    CReadOnlyMount &operator=(const CReadOnlyMount &) = delete;

    bool IsMounted() const { return m_bMounted && m_strFailure.isEmpty(); }
    const QString &GetFailure() const { return m_strFailure; }

    // Ends the mount; a file still open there (a program killed meanwhile) leaves it detached.
    void Unmount()
    {
        if (m_bMounted && ::umount2(m_point.constData(), 0) != 0)
            ::umount2(m_point.constData(), MNT_DETACH);
        m_bMounted = false;
    }

private:
    QByteArray m_point;
    bool m_bMounted = false;
    QString m_strFailure;
};
