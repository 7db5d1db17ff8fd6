#include "platform/base/ProjectLock.h"

#include "support/AsNobody.h"
#include "support/ReachableByOthers.h"
#include "support/ReadOnlyMount.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include <pwd.h>
#include <sys/stat.h>

namespace {

// What a lock object found.
struct CFound
{
    CProjectLock::State state = CProjectLock::State::kUnavailable;
    bool readOnly = false;
    QString cause;
};

CFound Found(const CProjectLock &lock)
{
    return {lock.GetState(), lock.IsReadOnly(), lock.GetCause()};
}

// What the exclusive lock of that file in the folder finds as the user "nobody". None when that
// cannot be done here.
std::optional<CFound> LockAsNobody(const QString &folder, const QString &fileName,
                                   CProjectLock::Access access = CProjectLock::Access::kWrite)
{
    if (!ReachableByOthers(folder))
        return std::nullopt;
    const std::optional<QByteArray> in = RunAsNobody([&] {
        const CFound found = Found(CProjectLock(folder, fileName, CProjectLock::Mode::kExclusive, access));
        return QByteArray::number(int(found.state)) + '\0' + (found.readOnly ? "1" : "0") + '\0' + found.cause.toUtf8();
    });
    const QList<QByteArray> parts = in.value_or(QByteArray()).split('\0');
    if (parts.size() != 3)
        return std::nullopt;
    return CFound{CProjectLock::State(parts[0].toInt()), parts[1] == "1", QString::fromUtf8(parts[2])};
}

QString Reason(int error)
{
    return QString::fromLocal8Bit(strerror(error));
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
    EXPECT_EQ(missing->state, CProjectLock::State::kUnavailable);
    EXPECT_EQ(missing->cause,
              QStringLiteral("the lock file %1 cannot be created or opened for writing: %2")
                  .arg(QDir(dir.path()).filePath("JOV.lock"), QString::fromLocal8Bit(strerror(EACCES))));
    const auto made = LockAsNobody(dir.path(), CProjectLock::kPrintManFileName);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->state, CProjectLock::State::kHeld) << made->cause.toStdString();
}

// A reader of a folder it cannot write takes a shared lock on the lock file it finds there,
// which keeps every writer out while it reads, or none where the file system itself is
// read-only; a writer there is refused as before. Nothing is made on the medium.
TEST(ProjectLock, AFolderThatCannotBeWrittenIsHeldForReading)
{
    using Access = CProjectLock::Access;
    using Mode = CProjectLock::Mode;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("medium"));
    ASSERT_TRUE(QDir().mkpath(source));
    ASSERT_TRUE(CProjectLock(source).IsHeld());
    const QStringList files = QDir(source).entryList(QDir::Files | QDir::Hidden);
    const QString mounted = dir.filePath(QStringLiteral("mounted"));
    {
        CReadOnlyMount mount(source, mounted);
        if (!mount.IsMounted())
            GTEST_SKIP() << "needs a read-only mount: " << mount.GetFailure().toStdString();
        const QString readOnly = QStringLiteral("its folder %1 cannot be written: %2").arg(mounted, Reason(EROFS));

        EXPECT_EQ(CProjectLock(mounted).GetCause(),
                  QStringLiteral("the lock file %1 cannot be created or opened for writing: %2")
                      .arg(QDir(mounted).filePath("JOV.lock"), Reason(EROFS)))
            << "a writer is refused there";
        std::optional<CProjectLock> reader(std::in_place, mounted, CProjectLock::kFileName, Mode::kExclusive,
                                           Access::kReadWhereUnwritable);
        EXPECT_TRUE(reader->IsHeld());
        EXPECT_TRUE(reader->IsReadOnly());
        EXPECT_EQ(reader->GetCause(), readOnly);
        EXPECT_TRUE(CProjectLock(source).IsHeldElsewhere()) << "a writer through a writable path is kept out";
        EXPECT_TRUE(
            CProjectLock(mounted, CProjectLock::kFileName, Mode::kExclusive, Access::kReadWhereUnwritable).IsHeld())
            << "readers share";
        reader.reset();
        EXPECT_TRUE(CProjectLock(source).IsHeld());

        // No lock file: nothing can change the files of a read-only file system.
        const CProjectLock without(mounted, CProjectLock::kPrintManFileName, Mode::kShared,
                                   Access::kReadWhereUnwritable);
        EXPECT_TRUE(without.IsHeld());
        EXPECT_TRUE(without.IsReadOnly());
        EXPECT_EQ(without.GetCause(), readOnly);
    }
    EXPECT_EQ(QDir(source).entryList(QDir::Files | QDir::Hidden), files);

    // A folder this user may only read, on a file system others write: the lock file there is
    // locked shared, and a writer holding it keeps the reader out; without a lock file there is
    // no lock to take.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadOther | QFile::ExeOther));
    ASSERT_TRUE(QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadOther | QFile::ExeOther));
    const auto reading = LockAsNobody(source, CProjectLock::kFileName, Access::kReadWhereUnwritable);
    if (!reading)
        GTEST_SKIP() << "needs the super-user, the user nobody and a temporary folder others can reach";
    EXPECT_EQ(reading->state, CProjectLock::State::kHeld) << reading->cause.toStdString();
    EXPECT_TRUE(reading->readOnly);
    EXPECT_EQ(reading->cause, QStringLiteral("its folder %1 cannot be written: %2").arg(source, Reason(EACCES)));
    {
        const CProjectLock writer(source);
        ASSERT_TRUE(writer.IsHeld());
        EXPECT_EQ(LockAsNobody(source, CProjectLock::kFileName, Access::kReadWhereUnwritable)->state,
                  CProjectLock::State::kHeldElsewhere);
    }
    const auto missing = LockAsNobody(source, CProjectLock::kPrintManFileName, Access::kReadWhereUnwritable);
    EXPECT_EQ(missing->state, CProjectLock::State::kUnavailable);
    EXPECT_EQ(missing->cause, QStringLiteral("the lock file %1 cannot be created or opened for writing: %2")
                                  .arg(QDir(source).filePath("JOVPrintMan.lock"), Reason(EACCES)));
}

// A lock file that only its owner may write (made by an older version, under a restrictive
// umask, restored from a backup): the owner's next lock opens it to every user, and any other
// user is told whose file it is and the command that mends it. At no moment do two hold it.
TEST(ProjectLock, ALockFileOnlyItsOwnerMayWriteIsWidenedByTheOwnerAndNamedToOthers)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
    const passwd *nobody = getpwnam("nobody");
    if (!ReachableByOthers(dir.path()) || geteuid() != 0 || !nobody)
        GTEST_SKIP() << "needs the super-user, the user nobody and a temporary folder others can reach";
    const auto narrow = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) &&
               file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    };
    const auto mode = [](const QString &path) {
        struct stat file
        {};
        return ::stat(QFile::encodeName(path).constData(), &file) == 0 ? int(file.st_mode & 0777) : -1;
    };
    for (const QString &name :
         {CProjectLock::kFileName, CProjectLock::kPrintManFileName, CProjectLock::kUpdateFileName}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = QDir(dir.path()).filePath(name);
        ASSERT_TRUE(narrow(path));

        const auto other = LockAsNobody(dir.path(), name);
        ASSERT_TRUE(other);
        EXPECT_EQ(other->state, CProjectLock::State::kUnavailable);
        EXPECT_EQ(other->cause.toStdString(),
                  QStringLiteral("the lock file %1 cannot be opened for writing: %2. It belongs to the user root and "
                                 "does not let other users write to it; the command \"chmod a+rw '%1'\", run by root "
                                 "or by an administrator, lets every user who works on the project lock it")
                      .arg(path, Reason(EACCES))
                      .toStdString());
        EXPECT_EQ(mode(path), 0644);
        {
            const CProjectLock owner(dir.path(), name, CProjectLock::Mode::kExclusive);
            ASSERT_TRUE(owner.IsHeld()) << owner.GetCause().toStdString();
            EXPECT_EQ(mode(path), 0666);
            EXPECT_EQ(LockAsNobody(dir.path(), name)->state, CProjectLock::State::kHeldElsewhere);
        }
        EXPECT_EQ(LockAsNobody(dir.path(), name)->state, CProjectLock::State::kHeld);

        // The same file made by the other user: its own next lock widens it.
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(narrow(path));
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid), 0);
        EXPECT_EQ(LockAsNobody(dir.path(), name)->state, CProjectLock::State::kHeld);
        EXPECT_EQ(mode(path), 0666);
    }
}

} // namespace
