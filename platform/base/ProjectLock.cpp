#include "platform/base/ProjectLock.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const QString CProjectLock::kFileName = QStringLiteral("JOV.lock");
const QString CProjectLock::kPrintManFileName = QStringLiteral("JOVPrintMan.lock");
const QString CProjectLock::kUpdateFileName = QStringLiteral("JOVDBUpdate.lock");

namespace {

int OpenLockFile(const QByteArray &path)
{
    // Close-on-exec: a program started from here must not hold the project for us.
    constexpr int kFlags = O_RDWR | O_CLOEXEC | O_NOFOLLOW;
    int fd;
    do
        fd = ::open(path.constData(), kFlags | O_CREAT | O_EXCL, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd >= 0) {
        // Whoever made the file, every user who may work on the project opens it for writing.
        ::fchmod(fd, 0666);
        return fd;
    }
    if (errno != EEXIST)
        return -1;
    do
        fd = ::open(path.constData(), kFlags);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Whether the descriptor's file is still the one at the path.
bool IsAtPath(int fd, const QByteArray &path)
{
    struct stat opened
    {
    }, named{};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

CProjectLock::CProjectLock(const QString &folder) : CProjectLock(folder, kFileName, Mode::kExclusive) {}

CProjectLock::CProjectLock(const QString &folder, const QString &fileName, Mode mode)
    : m_path(QFile::encodeName(QDir(folder).filePath(fileName)))
{
    Take(mode);
}

void CProjectLock::Take(Mode mode)
{
    // A file removed between its opening and the lock is opened again; a few rounds at most.
    for (int round = 0; round < 8; ++round) {
        m_fd = OpenLockFile(m_path);
        if (m_fd < 0) {
            m_strCause = QStringLiteral("the lock file %1 cannot be created or opened for writing: %2")
                             .arg(QDir::toNativeSeparators(GetPath()), SystemReason(errno));
            return;
        }
        struct flock whole
        {};
        whole.l_type = mode == Mode::kShared ? F_RDLCK : F_WRLCK;
        whole.l_whence = SEEK_SET;
        int rc;
        do
            rc = ::fcntl(m_fd, F_OFD_SETLK, &whole);
        while (rc != 0 && errno == EINTR);
        const int error = errno;
        if (rc == 0 && IsAtPath(m_fd, m_path)) {
            m_state = State::kHeld;
            return;
        }
        ::close(m_fd);
        m_fd = -1;
        if (rc == 0)
            continue;
        if (error == EAGAIN || error == EACCES) {
            m_state = State::kHeldElsewhere;
            return;
        }
        m_strCause = QStringLiteral("the file system refused the lock on %1: %2")
                         .arg(QDir::toNativeSeparators(GetPath()), SystemReason(error));
        return;
    }
    m_strCause =
        QStringLiteral("the lock file %1 was removed each time it was locked").arg(QDir::toNativeSeparators(GetPath()));
}

CProjectLock::~CProjectLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString CProjectLock::GetPath() const
{
    return QFile::decodeName(m_path);
}

bool CProjectLock::RemoveFile()
{
    return m_state == State::kHeld && ::unlink(m_path.constData()) == 0;
}
