// Preloaded into a child process, this library gives its lock calls the behaviour of a
// network file system's client:
// - flock() is carried out as a whole-file byte-range lock, which the server keeps: an
//   exclusive one needs the file open for writing, a shared one open for reading, else the
//   call fails with EBADF; a granted one conflicts with byte-range locks of other holders.
// - With JOV_NFS_LOCK_ERROR set to an errno name ("ENOLCK": a mount without a lock service),
//   every byte-range lock asked of a "*.lock" file fails with that error.
// Other calls, and the locks of the databases, go to the system unchanged.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using FcntlFunction = int (*)(int, int, ...);

FcntlFunction RealFcntl(const char *name)
{
    return reinterpret_cast<FcntlFunction>(dlsym(RTLD_NEXT, name));
}

int InjectedError()
{
    const char *name = std::getenv("JOV_NFS_LOCK_ERROR");
    if (!name || !*name)
        return 0;
    if (std::strcmp(name, "ENOLCK") == 0)
        return ENOLCK;
    if (std::strcmp(name, "EIO") == 0)
        return EIO;
    return EINVAL;
}

bool IsLockFile(int fd)
{
    char link[64];
    char path[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n < 5)
        return false;
    path[n] = '\0';
    return std::strcmp(path + n - 5, ".lock") == 0;
}

bool IsLockCommand(int cmd)
{
    return cmd == F_SETLK || cmd == F_SETLKW || cmd == F_GETLK || cmd == F_OFD_SETLK || cmd == F_OFD_SETLKW ||
           cmd == F_OFD_GETLK;
}

int Fcntl(const char *name, int fd, int cmd, void *argument)
{
    if (IsLockCommand(cmd) && IsLockFile(fd)) {
        if (const int error = InjectedError()) {
            errno = error;
            return -1;
        }
    }
    return RealFcntl(name)(fd, cmd, argument);
}

} // namespace

extern "C" {

int fcntl(int fd, int cmd, ...)
{
    va_list list;
    va_start(list, cmd);
    void *argument = va_arg(list, void *);
    va_end(list);
    return Fcntl("fcntl", fd, cmd, argument);
}

// The same call under its large-file name, which callers built for large files reach.
int fcntl64(int fd, int cmd, ...) __attribute__((alias("fcntl")));

int flock(int fd, int operation)
{
    const int access = RealFcntl("fcntl")(fd, F_GETFL) & O_ACCMODE;
    struct flock whole
    {};
    whole.l_whence = SEEK_SET;
    switch (operation & ~LOCK_NB) {
    case LOCK_EX:
        if (access == O_RDONLY) {
            errno = EBADF;
            return -1;
        }
        whole.l_type = F_WRLCK;
        break;
    case LOCK_SH:
        if (access == O_WRONLY) {
            errno = EBADF;
            return -1;
        }
        whole.l_type = F_RDLCK;
        break;
    case LOCK_UN: whole.l_type = F_UNLCK; break;
    default: errno = EINVAL; return -1;
    }
    const int rc = Fcntl("fcntl", fd, (operation & LOCK_NB) ? F_OFD_SETLK : F_OFD_SETLKW, &whole);
    if (rc != 0 && errno == EAGAIN)
        errno = EWOULDBLOCK;
    return rc;
}

} // extern "C"
