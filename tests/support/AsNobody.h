#pragma once

// Work that must meet the permissions as an ordinary user does: the super-user's writes are not
// stopped by them, so a forked child gives up its rights and works as "nobody".

#include <QByteArray>

#include <functional>
#include <optional>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs work in a forked child as "nobody" and returns what it gave; none when this process is
// not the super-user or the user is missing. Fork before opening what the work uses.
inline std::optional<QByteArray> RunAsNobody(const std::function<QByteArray()> &work)
{
    const passwd *nobody = getpwnam("nobody");
    int ends[2];
    if (geteuid() != 0 || !nobody || pipe(ends) != 0)
        return std::nullopt;
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    const pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        QByteArray out;
        if (setgroups(0, nullptr) == 0 && setresgid(gid, gid, gid) == 0 && setresuid(uid, uid, uid) == 0) {
            try {
                out = work();
            } catch (...) {
            }
        }
        (void)!write(ends[1], out.constData(), size_t(out.size()));
        _exit(0);
    }
    close(ends[1]);
    QByteArray in;
    char buffer[512];
    for (ssize_t n; pid > 0 && (n = read(ends[0], buffer, sizeof buffer)) > 0;)
        in.append(buffer, n);
    close(ends[0]);
    int status = 0;
    while (pid > 0 && waitpid(pid, &status, 0) < 0) {
    }
    if (pid < 0)
        return std::nullopt;
    return in;
}
