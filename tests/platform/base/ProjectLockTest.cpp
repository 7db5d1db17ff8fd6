#include "platform/base/ProjectLock.h"

#include "support/AsNobody.h"
#include "support/ReachableByOthers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace {

// The state and cause of the lock of that file in the folder, as the user "nobody" finds it.
// None when that cannot be done here.
std::optional<std::pair<CProjectLock::State, QString>> LockAsNobody(const QString &folder, const QString &fileName)
{
    if (!ReachableByOthers(folder))
        return std::nullopt;
    const std::optional<QByteArray> in = RunAsNobody([&] {
        const CProjectLock lock(folder, fileName, CProjectLock::Mode::kExclusive);
        return QByteArray::number(int(lock.GetState())) + '\0' + lock.GetCause().toUtf8();
    });
    const QList<QByteArray> parts = in.value_or(QByteArray()).split('\0');
    if (parts.size() != 2)
        return std::nullopt;
    return std::pair{CProjectLock::State(parts[0].toInt()), QString::fromUtf8(parts[1])};
}

// One holder at a time, whoever asks; the lock goes with its holder, and a folder that
// cannot carry the lock file gives none.
TEST(ProjectLock, OneHolderAtATimeUntilItIsDestroyed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::optional<CProjectLock> first(std::in_place, dir.path());
    EXPECT_EQ(first->GetState(), CProjectLock::State::kHeld);
    EXPECT_TRUE(QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("JOV.lock"))));
    EXPECT_EQ(CProjectLock(dir.path()).GetState(), CProjectLock::State::kHeldElsewhere);
    first.reset();
    const CProjectLock second(dir.path());
    EXPECT_EQ(second.GetState(), CProjectLock::State::kHeld);

    EXPECT_EQ(CProjectLock(dir.filePath(QStringLiteral("missing"))).GetState(), CProjectLock::State::kUnavailable);
}

// The print managers' lock: any number of shared holders, beside the main program's lock and
// without it; an exclusive holder (the updater) only alone.
TEST(ProjectLock, SharedHoldersShareAndKeepAnExclusiveOneOut)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString &name = CProjectLock::kPrintManFileName;
    using Mode = CProjectLock::Mode;
    const CProjectLock mainProgram(dir.path());
    ASSERT_TRUE(mainProgram.IsHeld());
    std::optional<CProjectLock> first(std::in_place, dir.path(), name, Mode::kShared);
    std::optional<CProjectLock> second(std::in_place, dir.path(), name, Mode::kShared);
    EXPECT_TRUE(first->IsHeld());
    EXPECT_TRUE(second->IsHeld());
    EXPECT_TRUE(CProjectLock(dir.path(), name, Mode::kExclusive).IsHeldElsewhere());
    first.reset();
    EXPECT_TRUE(CProjectLock(dir.path(), name, Mode::kExclusive).IsHeldElsewhere());
    second.reset();
    std::optional<CProjectLock> exclusive(std::in_place, dir.path(), name, Mode::kExclusive);
    EXPECT_TRUE(exclusive->IsHeld());
    EXPECT_TRUE(CProjectLock(dir.path(), name, Mode::kShared).IsHeldElsewhere());
    // Each file is a lock of its own.
    EXPECT_TRUE(CProjectLock(dir.path(), CProjectLock::kUpdateFileName, Mode::kExclusive).IsHeld());
    exclusive.reset();
    EXPECT_TRUE(CProjectLock(dir.path(), name, Mode::kShared).IsHeld());
}

// A program started while the lock is held does not take it along: the project is free again
// as soon as its holder lets go, though the program runs on.
TEST(ProjectLock, AProgramStartedMeanwhileDoesNotHoldIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess program;
    {
        const CProjectLock lock(dir.path());
        ASSERT_TRUE(lock.IsHeld());
        program.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        ASSERT_TRUE(program.waitForStarted());
    }
    EXPECT_TRUE(CProjectLock(dir.path()).IsHeld());
    program.kill();
    program.waitForFinished();
}

// A user who may not write the folder cannot make the lock file there: no lock, and the cause
// names the file and the system's reason. A lock file another user made is every user's lock.
TEST(ProjectLock, AFolderWhereTheLockFileCannotBeMadeGivesNoneAndSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadOther | QFile::ExeOther));
    ASSERT_TRUE(CProjectLock(dir.path(), CProjectLock::kPrintManFileName, CProjectLock::Mode::kShared).IsHeld());
    const auto missing = LockAsNobody(dir.path(), CProjectLock::kFileName);
    if (!missing)
        GTEST_SKIP() << "needs the super-user, the user nobody and a temporary folder others can reach";
    EXPECT_EQ(missing->first, CProjectLock::State::kUnavailable);
    EXPECT_EQ(missing->second,
              QStringLiteral("the lock file %1 cannot be created or opened for writing: %2")
                  .arg(QDir(dir.path()).filePath("JOV.lock"), QString::fromLocal8Bit(strerror(EACCES))));
    const auto made = LockAsNobody(dir.path(), CProjectLock::kPrintManFileName);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->first, CProjectLock::State::kHeld) << made->second.toStdString();
}

} // namespace
