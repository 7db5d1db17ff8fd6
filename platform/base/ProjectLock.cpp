#include "platform/base/ProjectLock.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

const QString CProjectLock::kFileName = QStringLiteral("JOV.lock");
const QString CProjectLock::kPrintManFileName = QStringLiteral("JOVPrintMan.lock");
const QString CProjectLock::kUpdateFileName = QStringLiteral("JOVDBUpdate.lock");

namespace {

// Close-on-exec: a program started from here must not hold the project for us.
constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW;
constexpr mode_t kEveryone = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;

int OpenRetrying(const QByteArray &path, int flags, mode_t mode = 0)
{
    int fd;
    do
        fd = ::open(path.constData(), flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

int OpenLockFile(const QByteArray &path)
{
    int fd = OpenRetrying(path, O_RDWR | kFlags | O_CREAT | O_EXCL, kEveryone);
    if (fd >= 0) {
        // Whoever made the file, every user who may work on the project opens it for writing.
        ::fchmod(fd, kEveryone);
        return fd;
    }
    if (errno != EEXIST)
        return -1;
    fd = OpenRetrying(path, O_RDWR | kFlags);
    // A file made narrower (by an older version, a umask, a restore) is widened by whoever may:
    // a change of its mode leaves every lock on it as it was.
    if (struct stat file{};
        fd >= 0 && ::fstat(fd, &file) == 0 && S_ISREG(file.st_mode) && (file.st_mode & kEveryone) != kEveryone)
        ::fchmod(fd, (file.st_mode & 07777) | kEveryone);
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

} // namespace

bool CProjectLock::IsReadOnlyMedium(int error) const
{
    struct statvfs fileSystem
    {};
    return error == EROFS ||
           (::statvfs(m_folder.constData(), &fileSystem) == 0 && (fileSystem.f_flag & ST_RDONLY) != 0);
}

namespace {

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString UserName(uid_t uid)
{
    passwd entry{};
    passwd *found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QStringLiteral("number %1").arg(uid);
}

// The path as one word of a shell command.
QString ShellWord(QString path)
{
    return QLatin1Char('\'') + path.replace(QLatin1Char('\''), QLatin1String("'\\''")) + QLatin1Char('\'');
}

} // namespace

CProjectLock::CProjectLock(const QString &folder) : CProjectLock(folder, kFileName, Mode::kExclusive) {}

CProjectLock::CProjectLock(const QString &folder, const QString &fileName, Mode mode, Access access)
    : m_folder(QFile::encodeName(folder)), m_path(QFile::encodeName(QDir(folder).filePath(fileName)))
{
    Take(mode, access);
}

void CProjectLock::Take(Mode mode, Access access)
{
    // Why this user cannot write the folder, for a holder that then only reads; 0 otherwise.
    int unwritable = 0;
    if (access == Access::kReadWhereUnwritable && ::faccessat(AT_FDCWD, m_folder.constData(), W_OK, AT_EACCESS) != 0 &&
        (errno == EROFS || errno == EACCES || errno == EPERM))
        unwritable = errno;
    // A file removed between its opening and the lock is opened again; a few rounds at most.
    for (int round = 0; round < 8; ++round) {
        m_fd = unwritable != 0 ? OpenRetrying(m_path, O_RDONLY | kFlags) : OpenLockFile(m_path);
        if (m_fd < 0) {
            const int error = unwritable != 0 ? unwritable : errno;
            if (unwritable != 0 && IsReadOnlyMedium(unwritable))
                HoldForReading(unwritable);
            else
                m_strCause = OpenFailure(error);
            return;
        }
        // A reader's lock is shared whatever was asked: it keeps every writer out all the same.
        struct flock whole
        {};
        whole.l_type = mode == Mode::kShared || unwritable != 0 ? F_RDLCK : F_WRLCK;
        whole.l_whence = SEEK_SET;
        int rc;
        do
            rc = ::fcntl(m_fd, F_OFD_SETLK, &whole);
        while (rc != 0 && errno == EINTR);
        const int error = errno;
        if (rc == 0 && IsAtPath(m_fd, m_path)) {
            if (unwritable != 0)
                HoldForReading(unwritable);
            else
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
        // No program can change the files of a read-only file system: no lock is needed there.
        if (unwritable != 0 && IsReadOnlyMedium(unwritable)) {
            HoldForReading(unwritable);
            return;
        }
        m_strCause = QStringLiteral("the file system refused the lock on %1: %2")
                         .arg(QDir::toNativeSeparators(GetPath()), SystemReason(error));
        return;
    }
    m_strCause =
        QStringLiteral("the lock file %1 was removed each time it was locked").arg(QDir::toNativeSeparators(GetPath()));
}

QString CProjectLock::OpenFailure(int error) const
{
    const QString shown = QDir::toNativeSeparators(GetPath());
    struct stat file
    {};
    // Another user's file that others may not write: its owner, or an administrator, mends it
    // in place, which no holder of it notices.
    if ((error == EACCES || error == EPERM) && ::lstat(m_path.constData(), &file) == 0 && S_ISREG(file.st_mode) &&
        file.st_uid != ::geteuid()) {
        const QString owner = UserName(file.st_uid);
        return QStringLiteral("the lock file %1 cannot be opened for writing: %2. It belongs to the user %3 and does "
                              "not let other users write to it; the command \"chmod a+rw %4\", run by %3 or by an "
                              "administrator, lets every user who works on the project lock it")
            .arg(shown, SystemReason(error), owner, ShellWord(shown));
    }
    return QStringLiteral("the lock file %1 cannot be created or opened for writing: %2")
        .arg(shown, SystemReason(error));
}

void CProjectLock::HoldForReading(int error)
{
    m_state = State::kHeld;
    m_bReadOnly = true;
    m_strCause = QStringLiteral("its folder %1 cannot be written: %2")
                     .arg(QDir::toNativeSeparators(QFile::decodeName(m_folder)), SystemReason(error));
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
    return m_state == State::kHeld && !m_bReadOnly && ::unlink(m_path.constData()) == 0;
}
