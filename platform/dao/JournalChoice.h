#pragma once

#include "platform/base/Types.h"

#include <QString>

#include <functional>
#include <optional>

class CDaoDatabase;

// Which journal a database file can keep where it lies. The write-ahead log shares memory
// between the programs through its "-shm" file, which only a local file system gives: a
// school's file share (NFS, SMB, a FUSE mount such as sshfs, 9p, AFS, ...) does not, and a
// read-only medium cannot hold the log at all. Such a file keeps the rollback journal.
namespace JournalChoice {

// The file system a file lies on: its statfs type and whether it is mounted read-only.
struct FileSystem
{
    unsigned long type = 0;
    bool readOnly = false;
};

// Tells the file system of a path; none when it cannot be told.
using FileSystemOf = std::function<std::optional<FileSystem>(const QString &path)>;

// statfs() of the path.
std::optional<FileSystem> StatFileSystem(const QString &path);

// Only the local file systems that are known here; an unknown one keeps the journal.
bool CanHoldSharedLog(const FileSystem &fileSystem);

// Puts the open database into the write-ahead log where its file can keep it, else into the
// rollback journal (a file that the log holds on a share goes back to its journal); a file
// system that cannot be told counts as one that cannot keep the log. TRUE when the file is in
// the chosen mode afterwards; FALSE when it stays as it was (read-only connection, another
// connection holding the file).
BOOL Choose(CDaoDatabase &db, const FileSystemOf &fileSystemOf = StatFileSystem);

} // namespace JournalChoice
