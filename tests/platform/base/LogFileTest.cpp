// A log entry counts as written only once it is on the disk: a disk that refuses it sends it to
// the per-user log instead, and leaves no part of it behind.

#include "platform/base/LogFile.h"

#include "support/KillableChild.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A text no other test writes: the per-user log is shared by the tests of a run.
QString Unique(const char *text)
{
    return QString::fromLatin1(text) + QLatin1Char(' ') + QUuid::createUuid().toString();
}

constexpr const char *kFullDevice = "/dev/full";

} // namespace

// The device takes every open and write into its buffer, and refuses the bytes when they reach
// it, as a disk that has filled up does.
TEST(LogFile, AnEntryTheDiskRefusesGoesToThePerUserLog)
{
    ASSERT_TRUE(QFile::exists(QString::fromLatin1(kFullDevice)));
    const QString full = QString::fromLatin1(kFullDevice);
    EXPECT_FALSE(AppendToFile(full, QStringLiteral("lost\r\n")));

    const QString fallback = FallbackErrorLogPath();
    ASSERT_FALSE(fallback.isEmpty());
    const QString entry = Unique("refused by a full disk") + QStringLiteral("\r\n");
    EXPECT_TRUE(AppendToErrorLog(full, entry));
    EXPECT_TRUE(ReadAll(fallback).contains(entry.toUtf8()));
}

// A real file that can grow by a few bytes only: the entry does not fit, the file keeps what it
// held before, and the next entry that fits follows it cleanly.
TEST(LogFile, AnEntryThatDoesNotFitLeavesNoPartOfItInTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("errors.txt"));
    const QByteArray earlier = "earlier entry\r\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(earlier), earlier.size());
    }
    const QString tooLong = QString(200, QLatin1Char('x')) + QStringLiteral("\r\n");
    const QString fits = QStringLiteral("ok\r\n");

    // In a child, whose file size limit stands for the disk's free room.
    const auto fillTheRoom = [&] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(earlier.size() + 16), rlim_t(earlier.size() + 16)};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(3);
        const bool refused = !AppendToFile(path, tooLong);
        const bool taken = AppendToFile(path, fits);
        _exit(refused && taken ? 0 : 4);
    };
    const ChildEnd end = RunKillableChild([] {}, fillTheRoom);
    EXPECT_EQ(end.exitCode, 0);
    EXPECT_EQ(ReadAll(path), earlier + fits.toUtf8());
}
