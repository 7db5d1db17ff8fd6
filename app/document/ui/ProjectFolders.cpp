/*
 * Finds project folders by looking on disk for their two files, and vets names before a folder is
 * created under them. Name syntax and message texts come from CProjectName; what is added here is
 * the handling of empty names and the look at the base directory.
 */
#include "app/document/ui/ProjectFolders.h"

#include "app/document/ProjectName.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool IsProjectFolder(const QDir &base, const QString &name)
{
    const QDir folder(base.filePath(name));
    // For a folder "Demo" both Demo/Demo.ddf and Demo/Demo.mdb must exist, so a renamed folder
    // drops out of the list.
    return QFileInfo::exists(folder.filePath(name + QStringLiteral(".ddf"))) &&
           QFileInfo::exists(folder.filePath(name + QStringLiteral(".mdb")));
}

} // namespace

QStringList CProjectFolders::ListProjects() const
{
    QStringList projects;
    // QDir takes an empty path as the working directory, whose folders would otherwise be listed.
    if (m_strBaseDirectory.trimmed().isEmpty())
        return projects;
    const QDir base(m_strBaseDirectory);
    const QStringList folders = base.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString &name : folders) {
        if (name == QStringLiteral("Bin") || name.startsWith(QLatin1Char('.')))
            continue;
        if (IsProjectFolder(base, name))
            projects.append(name);
    }
    return projects;
}

QString CProjectFolders::ProjectFolder(const QString &name) const
{
    return QDir(m_strBaseDirectory).filePath(name);
}

QString CProjectFolders::ForbiddenCharactersMessage()
{
    return CProjectName::ForbiddenCharactersMessage();
}

QString CProjectFolders::NotAFolderNameMessage()
{
    return CProjectName::NotAFolderNameMessage();
}

// The document's rule; an empty name is the dialogs' own question.
QString CProjectFolders::CheckName(const QString &name)
{
    return name.isEmpty() ? QString() : CProjectName::Check(name);
}

QString CProjectFolders::CheckSaveAsName(const QString &name) const
{
    if (const QString problem = CheckName(name); !problem.isEmpty())
        return problem;
    // An empty name is the base directory itself, which exists: refused as a name in use.
    if (name.isEmpty())
        return NameInUseMessage();
    // Any file or folder of that name blocks it, whether or not it holds a project.
    if (QFileInfo::exists(ProjectFolder(name)))
        return CProjectName::InUseMessage(ProjectFolder(name));
    return {};
}

QString CProjectFolders::NameInUseMessage()
{
    return CProjectName::InUseMessage();
}
