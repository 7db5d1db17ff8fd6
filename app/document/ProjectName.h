#pragma once

#include <QString>

// A project name is the name of the project's folder directly under the base directory and
// the base name of its files. Any name that could reach another folder, or hide the project
// from the project list, is refused. The dialogs and the project operations share these
// checks.
class CProjectName
{
public:
    // Why the (already trimmed) name cannot be a project name; empty when it can.
    static QString Check(const QString &name);
    // As Check, and no file or folder of that name may exist under the base directory.
    static QString CheckNew(const QString &baseDirectory, const QString &name);

    static QString EmptyMessage() { return QStringLiteral("You must enter a project name."); }
    static QString InUseMessage() { return QStringLiteral("You must enter a different project name."); }
    // The same for a name whose folder (or file) exists at the path, saying so.
    static QString InUseMessage(const QString &path);
    static QString ForbiddenCharactersMessage();
    static QString NotAFolderNameMessage();
    static QString TooLongMessage();

    // The longest name in UTF-8 bytes: a file name holds 255, and the project's files add
    // their extension and the suffixes of backups, pending saves and the database journal.
    static constexpr int kMaxNameBytes = 200;
};
