#include "platform/dao/JournalChoice.h"

#include "platform/dao/DaoDatabase.h"

#include <QFile>

#include <algorithm>
#include <array>

#include <sys/statfs.h>
#include <sys/statvfs.h>

namespace JournalChoice {

namespace {

// statfs() f_type of the local file systems (linux/magic.h, and the kernels' own sources for
// the ones it lacks).
constexpr std::array<unsigned long, 18> kLocal = {
    0xEF53, // ext2, ext3, ext4
    0x58465342, // xfs
    0x9123683E, // btrfs
    0xF2F52010, // f2fs
    0x3153464A, // jfs
    0x52654973, // reiserfs
    0x2FC12FC1, // zfs
    0xCA451A4E, // bcachefs
    0x3434, // nilfs2
    0x01021994, // tmpfs
    0x858458F6, // ramfs
    0x794C7630, // overlayfs
    0x4D44, // vfat, msdos
    0x2011BAB0, // exfat
    0x7366746E, // ntfs3
    0x5346544E, // ntfs
    0x482B, // hfsplus
    0xF15F, // ecryptfs
};

} // namespace

std::optional<FileSystem> StatFileSystem(const QString &path)
{
    struct statfs info = {};
    if (statfs(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return FileSystem{static_cast<unsigned long>(info.f_type) & 0xFFFFFFFFul, (info.f_flags & ST_RDONLY) != 0};
}

bool CanHoldSharedLog(const FileSystem &fileSystem)
{
    return !fileSystem.readOnly && std::find(kLocal.begin(), kLocal.end(), fileSystem.type) != kLocal.end();
}

BOOL Choose(CDaoDatabase &db, const FileSystemOf &fileSystemOf)
{
    if (!db.IsOpen())
        return FALSE;
    const std::optional<FileSystem> fileSystem = fileSystemOf(db.GetName());
    if (fileSystem && CanHoldSharedLog(*fileSystem))
        return db.UseWriteAheadLog();
    // Where the file system cannot be told, the journal is the safe choice too.
    return db.UseRollbackJournal();
}

} // namespace JournalChoice
