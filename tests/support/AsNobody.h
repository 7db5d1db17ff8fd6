#pragma once

// Work that must meet the permissions as an ordinary user does: the super-user's writes are not
// stopped by them, so a forked child gives up its rights and works as "nobody".

#include "support/ReachableByOthers.h"

#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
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

// Gives path, and everything under it, to "nobody".
inline bool HandOverToNobody(const QString &path)
{
    const passwd *nobody = getpwnam("nobody");
    if (!nobody)
        return false;
    const auto give = [nobody](const QString &entry) {
        return lchown(QFile::encodeName(entry).constData(), nobody->pw_uid, nobody->pw_gid) == 0;
    };
    if (!give(path))
        return false;
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        if (!give(it.next()))
            return false;
    return true;
}

// A scratch folder "nobody" can reach, for the files a check as that user works on: in the
// temporary folder when every folder above it lets others through, else in the first of /tmp
// and /var/tmp that does (a TMPDIR under /root does not). Null, with the reason in why, when
// there is none.
inline std::unique_ptr<QTemporaryDir> FolderNobodyReaches(QString &why)
{
    QStringList tried;
    for (const QString &parent : {QDir::tempPath(), QStringLiteral("/tmp"), QStringLiteral("/var/tmp")}) {
        if (tried.contains(parent))
            continue;
        tried << parent;
        if (!QFileInfo(parent).isDir() || !ReachableByOthers(parent))
            continue;
        auto folder = std::make_unique<QTemporaryDir>(QDir(parent).filePath(QStringLiteral("jov-nobody-XXXXXX")));
        if (folder->isValid())
            return folder;
    }
    why = QStringLiteral("no folder \"nobody\" can reach to work in: none of %1 lets other users through, or "
                         "none can be written")
              .arg(tried.join(QStringLiteral(", ")));
    return nullptr;
}

// Runs a test's checks as an ordinary user: here when this process is not the super-user, else
// as "nobody" in a forked child (RunAsNobody) once handOver is given to that user. No program is
// started, so the build and the folders above handOver need not be reachable by others. The
// child's failures are reported in the test; home, when given, is the child's HOME.
inline void CheckAsNobody(const QStringList &handOver, const QString &home, const std::function<void()> &check)
{
    if (geteuid() != 0) {
        check();
        return;
    }
    for (const QString &path : handOver)
        ASSERT_TRUE(HandOverToNobody(path)) << path.toStdString();
    const ::testing::TestResult *result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    const int before = result->total_part_count();
    // "ok" when every check passed: an empty answer is a child that could not become "nobody".
    const std::optional<QByteArray> report = RunAsNobody([&] {
        if (!home.isEmpty())
            qputenv("HOME", QFile::encodeName(home));
        QByteArray failures;
        try {
            check();
        } catch (...) {
            failures += "the checks ended on an exception\n";
        }
        for (int i = before; i < result->total_part_count(); ++i) {
            const ::testing::TestPartResult &part = result->GetTestPartResult(i);
            if (part.failed())
                failures += QByteArray(part.file_name() ? part.file_name() : "?") + ':' +
                            QByteArray::number(part.line_number()) + ": " + part.summary() + '\n';
        }
        return failures.isEmpty() ? QByteArray("ok") : failures;
    });
    ASSERT_TRUE(report.has_value()) << "no child as \"nobody\"";
    EXPECT_EQ(report->toStdString(), "ok") << "as \"nobody\"";
}
