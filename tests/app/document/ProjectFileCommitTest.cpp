// The record of a committed save names files of the project folder only: a damaged or
// hostile record can never move a file from or to another place.

#include "app/base/JOVApp.h"
#include "app/document/ProjectFileCommit.h"
#include "platform/dao/DaoDatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(ProjectFileCommitTest, RecoveryRenamesOnlyRecordedPlainNamesAndRemovesTheRest)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CJOVApp app;
    const QDir outside(dir.path());
    ASSERT_TRUE(outside.mkdir("Elm"));
    const QDir folder(outside.filePath("Elm"));
    CDaoDatabase db;
    db.Create(folder.filePath("Elm.mdb"));

    Write(folder.filePath("Elm.gol"), "old goals");
    Write(CProjectFileCommit::PendingPath(folder.filePath("Elm.gol")), "new goals");
    Write(outside.filePath("secret"), "kept");
    Write(CProjectFileCommit::PendingPath(outside.filePath("secret")), "planted");
    Write(folder.filePath("Elm.flt"), "old groups");
    Write(CProjectFileCommit::PendingPath(folder.filePath("Elm.flt")), "groups of another save");
    db.SetProperty("PendingSave", "Elm.gol\n../secret\n..\n/etc/passwd");

    EXPECT_TRUE(CProjectFileCommit::Recover(folder, db));
    EXPECT_EQ(Read(folder.filePath("Elm.gol")), "new goals");
    EXPECT_EQ(Read(outside.filePath("secret")), "kept");
    EXPECT_EQ(Read(CProjectFileCommit::PendingPath(outside.filePath("secret"))), "planted");
    // Not recorded: a save that never committed.
    EXPECT_EQ(Read(folder.filePath("Elm.flt")), "old groups");
    EXPECT_TRUE(folder.entryList({"*.pending*"}, QDir::Files).isEmpty());
    EXPECT_TRUE(db.GetProperty("PendingSave").isEmpty());

    // Nothing recorded: the pending files go and every target stays.
    Write(CProjectFileCommit::PendingPath(folder.filePath("Elm.gol")), "cut save");
    EXPECT_TRUE(CProjectFileCommit::Recover(folder, db));
    EXPECT_EQ(Read(folder.filePath("Elm.gol")), "new goals");
    EXPECT_TRUE(folder.entryList({"*.pending*"}, QDir::Files).isEmpty());
}
