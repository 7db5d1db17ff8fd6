#include "platform/base/ProjectLock.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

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

} // namespace
