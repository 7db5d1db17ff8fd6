#pragma once

// File permissions do not bind root. As root, a check of them runs in a forked child that has
// become the ordinary user "nobody" and works on files handed over to it; no program is started,
// so the build and the temporary folder above those files need not be reachable by others. The
// child's failures are reported in the test. Without root the check runs here.
// Fork before opening what the check uses: SQLite connections must not cross a fork.

#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

inline constexpr uid_t kOrdinaryUser = 65534; // nobody

// Gives path, and everything under it, to the ordinary user.
inline bool HandOverToOrdinaryUser(const QString &path)
{
    if (::chown(QFile::encodeName(path).constData(), kOrdinaryUser, kOrdinaryUser) != 0)
        return false;
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        if (::lchown(QFile::encodeName(it.next()).constData(), kOrdinaryUser, kOrdinaryUser) != 0)
            return false;
    return true;
}

// Runs check as the ordinary user: here when this process is not root, else in a forked child
// after handOver (folders) are given to that user. The child's home is home when given.
inline void RunAsOrdinaryUser(const QStringList &handOver, const QString &home, const std::function<void()> &check)
{
    if (::geteuid() != 0) {
        check();
        return;
    }
    for (const QString &path : handOver)
        ASSERT_TRUE(HandOverToOrdinaryUser(path)) << path.toStdString();
    const ::testing::TestResult *result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    const int before = result->total_part_count();
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(ends[0]);
        QByteArray report;
        if (::setgroups(0, nullptr) != 0 || ::setgid(kOrdinaryUser) != 0 || ::setuid(kOrdinaryUser) != 0) {
            report = "could not become the ordinary user";
        } else {
            if (!home.isEmpty())
                qputenv("HOME", QFile::encodeName(home));
            try {
                check();
            } catch (...) {
                report += "the check ended on an exception\n";
            }
            for (int i = before; i < result->total_part_count(); ++i) {
                const ::testing::TestPartResult &part = result->GetTestPartResult(i);
                if (part.failed())
                    report += QByteArray(part.file_name() ? part.file_name() : "?") + ':' +
                              QByteArray::number(part.line_number()) + ": " + part.summary() + '\n';
            }
        }
        (void)!::write(ends[1], report.constData(), size_t(report.size()));
        ::_exit(0);
    }
    ::close(ends[1]);
    QByteArray report;
    char buffer[4096];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, n);
    ::close(ends[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the ordinary user's child did not end normally";
    EXPECT_TRUE(report.isEmpty()) << "as the ordinary user:\n" << report.toStdString();
}
