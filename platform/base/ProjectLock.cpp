#include "platform/base/ProjectLock.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

const QString CProjectLock::kFileName = QStringLiteral("JOV.lock");
const QString CProjectLock::kPrintManFileName = QStringLiteral("JOVPrintMan.lock");
const QString CProjectLock::kUpdateFileName = QStringLiteral("JOVDBUpdate.lock");

CProjectLock::CProjectLock(const QString &folder) : CProjectLock(folder, kFileName, Mode::kExclusive) {}

CProjectLock::CProjectLock(const QString &folder, const QString &fileName, Mode mode)
{
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(fileName));
    // Read access is enough for flock(), so a file another user made serves every user.
    // Close-on-exec: a program started from here must not hold the project for us.
    do
        m_fd = ::open(path.constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0)
        return;
    int rc;
    do
        rc = ::flock(m_fd, (mode == Mode::kShared ? LOCK_SH : LOCK_EX) | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        m_state = State::kHeld;
        return;
    }
    m_state = errno == EWOULDBLOCK ? State::kHeldElsewhere : State::kUnavailable;
    ::close(m_fd);
    m_fd = -1;
}

CProjectLock::~CProjectLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}
