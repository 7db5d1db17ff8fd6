#pragma once

#include <QString>
#include <QStringList>

#include <utility>

// The rules for project folders under the base directory: which folders hold a project and
// which names may become one. A project name is a folder name and the base name of the
// project's files, so it must name a direct child of the base directory and nothing else.
class CProjectFolders
{
public:
    explicit CProjectFolders(QString baseDirectory) : m_strBaseDirectory(std::move(baseDirectory)) {}

    // The folders that hold a project (a "<name>.ddf" and a "<name>.mdb" of their own), in
    // name order; "Bin" and names beginning with "." are never projects.
    QStringList ListProjects() const;

    // The folder of a project of that name.
    QString ProjectFolder(const QString &name) const;

    // Why a name cannot be a project name; empty when it can. The empty name passes: the
    // caller trims and refuses it.
    static QString CheckName(const QString &name);

    // The check of a new name given in Save As: a valid name under which nothing exists yet.
    QString CheckSaveAsName(const QString &name) const;

    static QString ForbiddenCharactersMessage();
    static QString NotAFolderNameMessage();
    static QString NameInUseMessage();

private:
    QString m_strBaseDirectory;
};
